// A new company's receivables files: created with their options record and demo
// data, and never created over an existing company.
#include "receivables/lib/ar_company_setup.h"

#include <ctime>
#include <fstream>

#include "receivables/lib/ar_calculations.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_ledger.h"
#include "runtime/core/dates.h"
#include "receivables/lib/tests/ar_fixture.h"

namespace suite {
namespace {

using testing_ar::ArFileTest;

int CountEntries(int16_t slot) {
  auto& s = Shared();
  int count = 0;
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  for (SeekKey(); s.FileStatus == 0 || s.FileStatus == 101; SeekKey()) {
    ++count;
    s.RecordOperation = kSeekNext;
  }
  return count;
}

TEST_F(ArFileTest, NewCompanyGetsEveryFileAndItsOptions) {
  ASSERT_EQ(CreateReceivablesCompanyFiles("DATA/", "01", false), 0);
  for (const char* base : {"CUST", "TAX", "AUTO", "DIST", "SHIP", "TRAN", "TGLT", "SUP"}) {
    int result = 2;
    FileExists(ArDataFileName("DATA/", "01", base, "01").value(), result);
    EXPECT_EQ(result, 0) << base;
  }
  OpenInSlots({ArOptionsFileName("DATA/", "01").value()});
  auto& s = Shared();
  s.FileSlot = 1;
  s.Files.KeyNumber[1] = 1;
  s.Files.KeyValue[1] = "AR";
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  ASSERT_EQ(s.FileStatus, 0);
  ReadRecord();
  ASSERT_EQ(s.Files.RecordBuffer[1].size(), 287u);
  const ArOptionsRecord o = ArOptionsLayout().Unpack(s.Files.RecordBuffer[1]);
  EXPECT_EQ(o.periodCode, "01");
  EXPECT_EQ(o.termsDescriptions[1], "2% 10 Net30");
  EXPECT_FLOAT_EQ(o.termsDiscountPercents[1], 2.0f);
  EXPECT_EQ(o.termsDueDays[0], 30);
  EXPECT_EQ(o.nextInvoiceNumber, "001001");
  // Terms code 5 gives valid day-of-month dates with the defaults.
  int16_t discount = o.termsDiscountDays[4], due = o.termsDueDays[4];
  EXPECT_EQ(ComputeTermsDates(27000, discount, o.discountNextMonth == 'Y', due, o.dueNextMonth == 'Y'), -1);
}

TEST_F(ArFileTest, DemoCompanyHasCustomersTaxCodesAndDistribution) {
  ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
  OpenInSlots({ArDataFileName("", "01", "CUST", "01").value(), ArDataFileName("", "01", "TAX", "01").value(),
               ArDataFileName("", "01", "DIST", "01").value()});
  EXPECT_EQ(CountEntries(1), 7);
  EXPECT_EQ(CountEntries(2), 3);
  EXPECT_EQ(CountEntries(3), 25);
  // The customers are also under the name key.
  auto& s = Shared();
  s.FileSlot = 1;
  s.Files.KeyNumber[1] = 3;
  s.Files.KeyValue[1] = "Brightwate";
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  EXPECT_EQ(s.FileStatus, 0);
}

// Every type Enter Transactions takes can be tried on the demo: a distribution
// record for each type with products 1 and 2 (blank for the types without a
// product code), a tax code with state and county tax only, and an automatic
// transaction due at once.
TEST_F(ArFileTest, TheDemoLetsEveryTransactionTypeAndTheAutomaticGenerationBeTried) {
  ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
  OpenInSlots({ArDataFileName("", "01", "DIST", "01").value(), ArDataFileName("", "01", "TAX", "01").value(),
               ArDataFileName("", "01", "AUTO", "01").value()});
  const std::string entryTypes = "ADBBBDCICOCREPFRMCMDPARESASCST";
  const std::string withoutProduct = "CI CO ST FR SC BB";
  for (size_t k = 0; k < entryTypes.size(); k += 2) {
    const std::string type = entryTypes.substr(k, 2);
    const std::string products = withoutProduct.find(type) != std::string::npos ? " " : "12";
    for (char product : products)
      EXPECT_TRUE(ReadArRecordByKey(1, DistributionKey(type, product))) << type << " product '" << product << "'";
  }
  ASSERT_TRUE(ReadArRecordByKey(2, SalesTaxKey("DS2")));
  const SalesTaxRecord tax = SalesTaxLayout().Unpack(Shared().Files.RecordBuffer[2]);
  EXPECT_GT(tax.parts[kStateTax].percent, 0);
  EXPECT_GT(tax.parts[kCountyTax].percent, 0);
  EXPECT_EQ(tax.parts[kCityTax].percent, 0);
  EXPECT_EQ(tax.status, 'A');
  ASSERT_TRUE(ReadArRecordByKey(3, AutoTransactionKey("ALDER1", "01")));
  const AutoTransactionRecord automatic = AutoTransactionLayout().Unpack(Shared().Files.RecordBuffer[3]);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int16_t today = DayNumberFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}).value();
  EXPECT_EQ(automatic.status, 'A');
  EXPECT_GE(automatic.periodsToBill, 1);
  EXPECT_LE(automatic.beginningDate, today) << "due at the first run of the day the company is made";
  EXPECT_LE(automatic.lastBilledDate, 0) << "never billed";
  EXPECT_TRUE(ReadArRecordByKey(1, DistributionKey(automatic.transactionType, automatic.productCode)));
}

// The processing functions can be tried on the demo: an invoice still inside its
// early-payment discount date and an overdue one (payments, service charges), an
// invoice with a credit balance (open credits), a balance-forward account whose
// buckets add up to its balance, and service charges switched on. Every balance
// is the sum of the customer's transactions.
TEST_F(ArFileTest, TheDemoLetsPaymentsOpenCreditsServiceChargesAndTheCloseBeTried) {
  ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
  OpenInSlots({ArDataFileName("", "01", "CUST", "01").value(), ArDataFileName("", "01", "TRAN", "01").value(),
               ArOptionsFileName("", "01").value(), ArDataFileName("", "01", "DIST", "01").value()});
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int16_t today = DayNumberFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}).value();
  bool discountOpen = false, overdue = false, creditBalance = false;
  auto& s = Shared();
  for (const char* id : {"ELMWOD", "FERNHL", "GRANGE"}) {
    ASSERT_TRUE(ReadArRecordByKey(1, CustomerKey(id))) << id;
    const CustomerRecord c = CustomerLayout().Unpack(s.Files.RecordBuffer[1]);
    int16_t status = -1;
    const auto ledger = ReadCustomerLedger(2, id, status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(c.balance, LedgerTotal(ledger)) << id;
    for (const LedgerInvoice& invoice : ledger) {
      if (invoice.balance < 0 && invoice.number != "0     ") creditBalance = true;
      for (const LedgerEntry& e : invoice.entries) {
        if (e.record.transactionType != "SA") continue;
        if (e.record.discountDate > today + 1 && e.record.discountPercent > 0) discountOpen = true;
        if (e.record.dueDate < today - 1) overdue = true;
      }
    }
    EXPECT_DOUBLE_EQ(c.ageingCurrent + c.ageingFirst + c.ageingSecond + c.ageingOlder, c.balance) << id;
  }
  EXPECT_TRUE(discountOpen);
  EXPECT_TRUE(overdue);
  EXPECT_TRUE(creditBalance);
  ASSERT_TRUE(ReadArRecordByKey(3, "AR"));
  const ArOptionsRecord o = ArOptionsLayout().Unpack(s.Files.RecordBuffer[3]);
  EXPECT_EQ(o.serviceChargeCustomers, '3');
  EXPECT_GT(o.serviceChargeRates[0], 0);
  EXPECT_TRUE(ReadArRecordByKey(4, DistributionKey("SC", ' ')));
  EXPECT_TRUE(ReadArRecordByKey(4, DistributionKey("PA", ' ')));
  EXPECT_TRUE(ReadArRecordByKey(4, DistributionKey("EP", '1')));
}

TEST_F(ArFileTest, ExistingCompanyIsNeverOverwritten) {
  ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
  EXPECT_EQ(CreateReceivablesCompanyFiles("", "01", false), kStatusExists);
  OpenInSlots({ArDataFileName("", "01", "CUST", "01").value()});
  EXPECT_EQ(CountEntries(1), 7);
  EXPECT_EQ(CreateReceivablesCompanyFiles("../", "01", false), kStatusBadName);
  EXPECT_EQ(CreateReceivablesCompanyFiles("", "0/", false), kStatusBadName);
}

TEST_F(ArFileTest, AStrayKeyFileStopsTheSetUpBeforeAnyFileIsMade) {
  // A transaction key file left behind without its data file.
  std::ofstream(KeyFileName(ArDataFileName("", "01", "TRAN", "01").value())) << "left over";
  EXPECT_EQ(CreateReceivablesCompanyFiles("", "01", true), kStatusExists);
  for (const char* base : {"CUST", "TAX", "AUTO", "DIST", "SHIP"}) {
    int result = 0;
    FileExists(ArDataFileName("", "01", base, "01").value(), result);
    EXPECT_EQ(result, 2) << base << " must not be half set up";
  }
  int result = 0;
  FileExists(ArOptionsFileName("", "01").value(), result);
  EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace suite
