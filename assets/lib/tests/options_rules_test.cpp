// The rules of the fixed-asset options: the general options' checks, the accounts of
// the G/L interface, the distributions, the other codes and the password.
#include "assets/lib/options_rules.h"

#include <gtest/gtest.h>

#include "runtime/reports/printer_table.h"

namespace suite {
namespace {

// Calls the options checks one at a time and compares what they return: an empty string accepts
// the value, while a three-digit code or a full sentence refuses it. CheckGeneralOption judges the
// field it is asked about, so wrong values left in the form by earlier steps of a test do not
// disturb later ones. ApplyGeneralOptions then turns the answers into the fixed-width text of the
// record, and GeneralOptionsFormOf turns that text back into a form.
TEST(GeneralOptions, ChecksOfTheFieldsLeft) {
  GeneralOptionsForm f;
  f.firstAccountingYear = 90;
  f.lastDepreciationYear = 89;
  // The last year depreciated may be the one just before the first accounting year, as 89 is for
  // 90; 88 leaves a gap and is refused.
  EXPECT_EQ(CheckGeneralOption(GeneralOption::LastDepreciationYear, f), "");
  f.lastDepreciationYear = 88;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::LastDepreciationYear, f), "081");
  // Years of the 2000s: 00-49.
  f.firstAccountingYear = 5;
  f.lastDepreciationYear = 4;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::LastDepreciationYear, f), "");
  f.firstAccountingYear = 0;
  f.lastDepreciationYear = 99;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::LastDepreciationYear, f), "");
  // This is 2001 against 1999. As plain numbers 99 would lie well past 1 and be accepted, so this
  // pair shows that the century is applied before the comparison.
  f.firstAccountingYear = 1;
  f.lastDepreciationYear = 99;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::LastDepreciationYear, f), "081");
  f.transferTax = 'Y';
  f.taxFinancialSame = 'N';
  EXPECT_EQ(CheckGeneralOption(GeneralOption::TransferTax, f), "076");
  f.currentGlPeriod = 14;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::CurrentGlPeriod, f), "075");
  f.fiscalYearEndMonth = 0;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::FiscalYearEndMonth, f), "077");
  f.firstBusinessMonth = 13;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::FirstBusinessMonth, f), "077");
  f.convention = 4;
  EXPECT_EQ(CheckGeneralOption(GeneralOption::Convention, f), "078");
  f.useOptionalTax = 'N';
  f.optionalBookForAmt = 'Y';
  EXPECT_EQ(CheckGeneralOption(GeneralOption::UseOptionalTax, f), "114");
  EXPECT_EQ(CheckGeneralOption(GeneralOption::OptionalBookForAmt, f), "113");
}

TEST(GeneralOptions, AnswersGoIntoTheRecordInItsForms) {
  FixedAssetOptions o = OptionsLayout().Blank();
  GeneralOptionsForm f = GeneralOptionsFormOf(o);
  f.controllerPassword = "secret";
  f.currentGlPeriod = 3;
  f.fiscalYearEndMonth = 6;
  f.convention = 1;
  f.firstAccountingYear = 5;
  f.glTransferEndingDate = 12345;
  // Period, month and year become zero-padded text, but the date is right-aligned behind blanks.
  // The password is raised to capitals and padded to eight characters. The offsets checked below
  // rest on these widths.
  const FixedAssetOptions r = ApplyGeneralOptions(o, f);
  EXPECT_EQ(r.controllerPassword, "SECRET  ");
  EXPECT_EQ(r.currentGlPeriod, "03");
  EXPECT_EQ(r.fiscalYearEndMonth, "06");
  EXPECT_EQ(r.convention, '1');
  EXPECT_EQ(r.firstAccountingYear, "05");
  EXPECT_EQ(r.glTransferEndingDate, " 12345");
  const std::string bytes = OptionsLayout().Pack(r);
  EXPECT_EQ(bytes.substr(2, 8), "SECRET  ");
  EXPECT_EQ(bytes.substr(39, 6), " 12345");
  EXPECT_EQ(GeneralOptionsFormOf(r).glTransferEndingDate, 12345);
}

TEST(GlAccounts, TypedAccountsInTheFiveAndSixDigitFormats) {
  struct Case {
    long typed;
    char format;
    long kept;
  };
  // A kept value of 0 means refused. A number two digits short gets two zeros, so 123 becomes
  // 12300 in format 5 and 1234 becomes 123400 in format 6; one digit short is refused.
  const Case cases[] = {
      {123, '5', 12300}, {1234, '5', 0},     {99, '5', 0},       {12345, '5', 12345}, {123456, '5', 0},
      {123, '6', 0},     {1234, '6', 123400}, {12345, '6', 0},    {123456, '6', 123456},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseAccount(c.typed, c.format, false), c.kept) << c.typed << c.format;
  EXPECT_EQ(NormaliseAccount(12345, '5', true), 0);  // land has no accounts
  EXPECT_EQ(AccountText(12300), " 12300");
  EXPECT_EQ(AccountText(1234567), "234567");
  EXPECT_EQ(AccountNumber("     0"), 0);
  // Widened once: a 6-digit account is never multiplied again.
  EXPECT_EQ(WidenAccount(" 12300", '6'), "123000");
  EXPECT_EQ(WidenAccount("123000", '6'), "123000");
  EXPECT_EQ(WidenAccount(" 12300", '5'), " 12300");
  // The first six characters are the account. A 2 in the seventh place passes where a 1 does not,
  // and either a blank or a D may follow it.
  EXPECT_TRUE(IsPostingAccountEntry(" 123002 ", 12300));
  EXPECT_TRUE(IsPostingAccountEntry(" 123002D", 12300));
  EXPECT_FALSE(IsPostingAccountEntry(" 123001 ", 12300));
  EXPECT_FALSE(IsPostingAccountEntry(" 12400", 12300));
}

TEST(Distributions, PercentagesWithAccountsAddingUpToAHundred) {
  AssetClass k;
  k.code = "EQUIP ";
  k.propertyType = kPersonal;
  k.percent = {50, 30, 10};
  k.expenseAccount = {" 61500", " 61600", " 61700"};
  EXPECT_EQ(CheckDistributionTotal(k), "090");
  k.percent[2] = 20;
  EXPECT_EQ(CheckDistributionTotal(k), "");
  k.expenseAccount[2] = "     0";
  // A percentage and its account must come together: 20% without an account gives 088, an account
  // without a percentage gives 089.
  EXPECT_EQ(CheckDistribution(k, 2), "088");
  k.percent[2] = 0;
  k.expenseAccount[2] = " 61700";
  EXPECT_EQ(CheckDistribution(k, 2), "089");
  k.percent[2] = 101;
  EXPECT_EQ(CheckDistribution(k, 2), "085");
  EXPECT_EQ(CheckCreditAccount(k, "     0"), "088");
  // Land: the same percentages are accepted and need no accounts.
  k.propertyType = kLand;
  k.percent = {50, 30, 10};
  EXPECT_EQ(CheckDistributionTotal(k), "");
  EXPECT_EQ(CheckCreditAccount(k, "     0"), "");
}

TEST(ClassGrid, CodesDescriptionsAndTypes) {
  AssetClass k;
  k.code = "      ";
  k.description = "Tools";
  EXPECT_EQ(CheckClassRow(k), "083");
  k.code = "TOOLS ";
  k.propertyType = 'X';
  EXPECT_EQ(CheckPropertyType(k), "084");
  k.propertyType = 'N';
  EXPECT_EQ(CheckPropertyType(k), "");
  EXPECT_TRUE(HoldsQuotationMark("12\" pipe"));
}

TEST(OtherCodes, PercentagesBackupCodesPrintersAndPassword) {
  EXPECT_EQ(CheckDbPercent(0), "091");
  EXPECT_EQ(CheckDbPercent(256), "091");
  EXPECT_EQ(CheckDbPercent(255), "");
  EXPECT_EQ(CheckBackupCode('X'), "094");
  EXPECT_EQ(CheckBackupCode('O'), "");
  // The printer table is shared state, so it is cleared first; otherwise a name set elsewhere
  // could make printer 2 valid. Index 1 belongs to printer number 1. The change outlasts this
  // test.
  SharedPrinterTable() = PrinterTable{};
  SharedPrinterTable().Printers[1].Name = "Office laser";
  EXPECT_EQ(CheckPrinterNumber('1'), "");
  EXPECT_EQ(CheckPrinterNumber('2'), "Invalid printer number.  Printer number 2 not set up.");
  EXPECT_EQ(CheckPrinterNumber('5'), "Invalid printer number.  Printer numbers must be between 1 and 4.");
  EXPECT_TRUE(PasswordMatches("secret", "SECRET  "));
  // Case and trailing blanks do not count in a comparison, but a blank password never matches, not
  // even a blank one on file.
  EXPECT_FALSE(PasswordMatches("        ", "        "));
  EXPECT_FALSE(PasswordMatches("secre", "SECRET"));
}

}  // namespace
}  // namespace suite
