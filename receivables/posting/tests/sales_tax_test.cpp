// Sales tax of a transaction: flat rates, brackets on the cents, the county and
// city maxima, and credits and negative freight taking the sign back.
#include <gtest/gtest.h>

#include "receivables/posting/sales_tax.h"

namespace suite {
namespace {

SalesTaxRecord FivePercentWithBrackets() {
  SalesTaxRecord tax = NewSalesTaxRecord("001");
  tax.parts[kStateTax].percent = 5;
  tax.useBrackets[kStateTax] = 'Y';
  tax.parts[kStateTax].brackets = {10, 29, 49, 69, 89, 99, 99, 99, 99, 99, 99};
  return tax;
}

struct TaxCase {
  const char* name;
  double net;
  double state, county, city;
};

TEST(SalesTax, FlatRatesOnTheNetAmount) {
  SalesTaxRecord tax = NewSalesTaxRecord("001");
  tax.parts[kStateTax].percent = 5;
  tax.parts[kCountyTax].percent = 1;
  tax.parts[kCityTax].percent = 0.5f;
  const TaxCase cases[] = {
      {"sale of 100.00", 100.00, 5.00, 1.00, 0.50},
      {"sale of 19.99 rounds each part", 19.99, 1.00, 0.20, 0.10},
      {"return of 100.00 gives negative taxes", -100.00, -5.00, -1.00, -0.50},
      {"sale of 0.10 rounds half away from zero", 0.10, 0.01, 0.00, 0.00},
  };
  for (const auto& c : cases) {
    const SalesTaxAmounts t = CalculateSalesTax(c.net, tax);
    EXPECT_DOUBLE_EQ(t[kStateTax], c.state) << c.name;
    EXPECT_DOUBLE_EQ(t[kCountyTax], c.county) << c.name;
    EXPECT_DOUBLE_EQ(t[kCityTax], c.city) << c.name;
  }
}

// 6.35 % of 550.00 is 34.925: the single nearest 6.35 is 6.3499999..., which gave 34.92.
TEST(SalesTax, ARateStoredAsAnInexactSingleTaxesAsItsDecimal) {
  SalesTaxRecord tax = NewSalesTaxRecord("001");
  tax.parts[kStateTax].percent = 6.35f;
  EXPECT_DOUBLE_EQ(CalculateSalesTax(550.00, tax)[kStateTax], 34.93);
  EXPECT_DOUBLE_EQ(CalculateSalesTax(-550.00, tax)[kStateTax], -34.93);
}

// Every amount from 0.01 to 2,000.00, as a sale and as a return, at three rates at
// once (one per part), checked against the rule worked in integers: tax in units of
// 10^-7 = cents x rate in thousandths of a percent, plus the rule's 0.0000005 (5
// units), rounded half away from zero to the cent.
TEST(SalesTax, FlatRatesAgreeWithExactDecimalArithmeticOverASweepOfAmounts) {
  struct Rates { float single[3]; int64_t thousandths[3]; };
  const Rates sets[] = {{{6.35f, 7.3f, 2.9f}, {6350, 7300, 2900}}, {{8.875f, 5.0f, 4.712f}, {8875, 5000, 4712}}};
  for (const Rates& set : sets) {
    SalesTaxRecord tax = NewSalesTaxRecord("001");
    for (size_t k = 0; k < 3; ++k) tax.parts[k].percent = set.single[k];
    int wrong = 0;
    for (int64_t cents = 1; cents <= 200000; ++cents) {
      const double amount = static_cast<double>(cents) / 100.0;
      const SalesTaxAmounts sale = CalculateSalesTax(amount, tax);
      const SalesTaxAmounts credit = CalculateSalesTax(-amount, tax);
      for (size_t k = 0; k < 3; ++k) {
        const int64_t units = cents * set.thousandths[k] + 5;
        const double expected = static_cast<double>((units + 50000) / 100000) / 100.0;
        if ((sale[k] != expected || credit[k] != -expected) && ++wrong <= 5)
          ADD_FAILURE() << set.single[k] << " % of " << amount << ": " << sale[k] << " not " << expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SalesTax, BracketsAddCentsForTheFractionOfADollar) {
  const SalesTaxRecord tax = FivePercentWithBrackets();
  const TaxCase cases[] = {
      {"10.37: 0.50 on the dollars, bracket 3 adds 0.02", 10.37, 0.52, 0, 0},
      {"10.00: no cents, first bracket", 10.00, 0.50, 0, 0},
      {"1.10: cents equal to the first threshold stay in it", 1.10, 0.05, 0, 0},
      {"1.29: cents equal to the second threshold", 1.29, 0.06, 0, 0},
      {"negative freight of 10.37 gets the same tax negated", -10.37, -0.52, 0, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CalculateSalesTax(c.net, tax)[kStateTax], c.state) << c.name;
}

TEST(SalesTax, CountyAndCityMaximaCapTheTaxButTheStateMaximumDoesNot) {
  SalesTaxRecord tax = NewSalesTaxRecord("001");
  tax.parts[kStateTax].percent = 5;
  tax.parts[kStateTax].maximumTaxable = 100;
  tax.parts[kCountyTax].percent = 1;
  tax.parts[kCountyTax].maximumTaxable = 500;
  tax.parts[kCityTax].percent = 2;
  tax.parts[kCityTax].maximumTaxable = 1000;
  const SalesTaxAmounts t = CalculateSalesTax(2000, tax);
  EXPECT_DOUBLE_EQ(t[kStateTax], 100.00);  // 5 % of 2000, state maximum ignored
  EXPECT_DOUBLE_EQ(t[kCountyTax], 5.00);   // 1 % of the 500 maximum
  EXPECT_DOUBLE_EQ(t[kCityTax], 20.00);    // 2 % of the 1000 maximum
  tax.useBrackets[kStateTax] = 'Y';
  tax.parts[kStateTax].brackets = {10, 29, 49, 69, 89, 99, 99, 99, 99, 99, 99};
  const SalesTaxAmounts withBrackets = CalculateSalesTax(-2000.37, tax);
  EXPECT_DOUBLE_EQ(withBrackets[kStateTax], -100.02);
  EXPECT_DOUBLE_EQ(withBrackets[kCountyTax], -5.00);  // the cap holds for credits too
}

}  // namespace
}  // namespace suite
