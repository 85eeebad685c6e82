// The G/L distribution of posting, worked by hand: three employees (hourly with
// FUTA, salaried with a gross-pay distribution line, tips, a non-disbursed income,
// state withholding and unemployment, industrial insurance and a departmental gross
// pay account; commission with deductions beyond the earnings), their work lines,
// the transaction register and its transfer records in both modes.
#include <gtest/gtest.h>

#include <map>

#include "payroll/lib/packed_amount.h"
#include "payroll/wagrun2/gl_distribution.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Slot s posts to account 100000 + 1000 s; gross pay (13) is kept by department.
PayrollOptions Options() {
  PayrollOptions o = PayrollOptionsLayout().Blank();
  // The slot can be read from the account: slot 7 posts to 107000. The expected keys below rest on
  // this.
  for (size_t s = 0; s < kDistributionSlots; ++s) o.glAccounts[s] = 100000 + 1000.0 * static_cast<double>(s);
  o.glDepartmentFlags = std::string(24, 'N');
  // With the flag on, the department is added to the account: 113000 becomes 113001 for department
  // 01.
  o.glDepartmentFlags[13] = 'Y';
  o.tipsThroughPayroll = 'N';
  // Two names stay empty to bring out the substitute descriptions, such as "MISC. 2 INC.".
  o.miscIncomeName = {"BONUS", "", ""};
  // The 'N' in first place keeps the bonus out of the net pay, as the salaried case shows.
  o.miscNotThroughPayroll = {'N', 'Y', 'Y'};
  return o;
}

// Keyed by record number, the way DemoSetup looks them up.
std::map<int, std::string> TaxRecords() {
  std::map<int, std::string> records;
  std::string deductions(kTaxRecordLength, ' ');
  DeductionDefinitions d = DeductionDefinitionsFromRecord(deductions);
  d.name = {"HEALTH", "UNION", "401K", "", "", ""};
  d.flags = {"    ", "    ", "  NN", "    ", "    ", "    "};  // 401(k) out of the unemployment wages
  PutDeductionDefinitions(d, deductions);
  records[kDeductionRecord] = deductions;
  std::string federal(kTaxRecordLength, ' ');
  FederalTaxFigures f = FederalTaxFiguresLayout().Blank();
  // Rates are in hundredths of a percent: 60.00 is 0.6 % and 270.00 is 2.7 %.
  f.unemploymentRate = 60.00;  // 0.6 % after the credit
  f.unemploymentWageLimit = 7000.00;
  FederalTaxFiguresLayout().Pack(f, federal);
  // Offset 21 is position 22, the start of the four unemployment flags.
  federal.replace(21, 4, "YYYY");  // tips and incomes subject to FUTA
  records[kFederalRecord] = federal;
  std::string state = EmptyTaxCodeRecord();
  TaxCodeHeading h = TaxCodeHeadingLayout().Unpack(state);
  // The character matches the key 5 under which the record is stored and the number the salaried
  // employee carries.
  h.codeCharacter = static_cast<char>(5);
  h.name = "STATE A";
  h.liabilityAccount = "220500";
  h.unemploymentRate = 270.00;  // 2.7 %
  h.unemploymentWageLimit = 7000.00;
  h.unemploymentExpenseAccount = "510500";
  h.unemploymentLiabilityAccount = "220550";
  h.unemploymentFlags = "NNNN";
  TaxCodeHeadingLayout().Pack(h, state);
  records[5] = state;
  return records;
}

DistributionSetup DemoSetup() {
  const auto records = TaxRecords();
  // A number not in the map gives a blank record and still reports success, so the setup sees an
  // undefined code and not a read error.
  return BuildDistributionSetup(Options(), [&](int n, std::string& r) {
    const auto it = records.find(n);
    r = it == records.end() ? std::string(kTaxRecordLength, ' ') : it->second;
    return true;
  });
}

struct Employee {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Blank();
  Employee(const char* department, char type, char cycle) {
    r0.department = department;
    r0.employeeId = "0001";
    r0.payType = type;
    r0.payCycle = cycle;
    r0.federalStatus = 'S';
    // Only the salaried employee changes this to 'Y', so the other two give no state unemployment
    // lines.
    r0.unemploymentPosted = 'N';
    // Unused distribution lines carry the account "000000" and must give no entries; none of the
    // expected maps has one.
    for (auto& line : r1.distribution) line.account = "000000";
  }
};

// Weekly hourly: 900.00 + 168.75 overtime, FICA 81.76, federal 86.33.
Employee Hourly() {
  Employee e("01", 'H', 'W');
  e.r1.earnings[0] = 900.00;
  e.r1.earnings[1] = 168.75;
  // Nothing is brought forward in the year's figures, so all 1,068.75 lies under the FUTA wage
  // limit of 7,000.00.
  e.r1.employeeFica = 81.76;
  e.r1.federal = 86.33;
  e.r1.employerFica = 81.76;
  return e;
}

// Bi-weekly salaried in department 02: 2,400.00 with 400.00 distributed to 600000,
// 50.00 of tips (not paid through payroll), a 25.00 bonus that is not disbursed,
// 30.00 of state tax with unemployment on the last 500.00 below the wage limit, a
// 120.00 401(k) out of the state's unemployment wages, industrial insurance at
// 25 % per hour on 80 hours.
Employee Salaried() {
  Employee e("02", 'S', 'B');
  e.r0.federalStatus = 'M';
  e.r0.unemploymentPosted = 'Y';
  // Slot 0 points to tax record 5, which supplies the accounts and rates of STATE A.
  e.r0.taxCodes[0].number = 5;
  e.r0.taxCodes[0].status = ' ';
  e.r0.industrialInsuranceRate = 25.00;
  e.r1.earnings[0] = 2400.00;
  e.r1.earnings[4] = 50.00;
  e.r1.earnings[5] = 25.00;
  e.r1.employeeFica = 100.00;
  e.r1.federal = 200.00;
  e.r1.taxCodes[0] = 30.00;
  e.r1.deductions[2] = 120.00;
  e.r1.deductionCodes[2] = "    N   ";  // exempt from the state tax of slot 1
  e.r1.employerFica = 100.00;
  // 40 hours a week over a two-week period give the 80 hours of the insurance.
  e.r1.weeklyStandardHours[0] = 40;
  e.r1.distribution[0] = {"600000", 400.00};
  // 7,000.00 - 6,500.00 leaves 500.00 taxable for both unemployment taxes. The wages of the period
  // go well beyond that, so the 120.00 exemption does not change the tax.
  e.r2.yearToDate[0] = 6500.00;
  return e;
}

// Commission of 100.00 against a 150.00 deduction: 50.00 deferred, net -50.00.
Employee Commission() {
  // Nothing is withheld here, so the negative net comes from the deduction alone, and FUTA is 0.6
  // % of 100.00 = 0.60.
  Employee e("01", 'C', 'S');
  e.r1.earnings[3] = 100.00;
  e.r1.deductions[0] = 150.00;
  e.r1.deferredDeductions = 50.00;
  return e;
}

using Expected = std::map<std::string, std::pair<int64_t, int64_t>>;  // key: debit, credit cents

// Runs one employee through setup, distribution and work lines, each time from an empty set.
// Amounts are whole cents, and the result is compared as a map, so a missing line, an extra one or
// one cent of difference fails the test.
Expected LinesOf(const Employee& e) {
  WorkLines lines;
  AddToWorkLines(lines, DistributeEmployee(DemoSetup(), e.r0, e.r1, e.r2));
  Expected out;
  for (const auto& [key, line] : lines) out[key] = {line.debitCents, line.creditCents};
  return out;
}

// Builds the 18-character key: account 6, department 2, a star, a two-digit description number and
// 7 blanks. Tax code lines have the code's name in place of the last ten characters, with '!'
// before it for unemployment. The key also sets the sort order of the register.
std::string Star(const char* account, const char* department, int description) {
  char d[3];
  std::snprintf(d, sizeof d, "%02d", description);
  return std::string(account) + department + "*" + d + "       ";
}

TEST(GLDistribution, HourlyEmployeeWithFicaFederalAndFuta) {
  // FUTA 0.6 % of 1,068.75 = 6.4125: 6.41. Net 1,068.75 - 81.76 - 86.33 = 900.66.
  const Expected expected = {
      {Star("100000", "01", 0), {0, 90066}},   {Star("101000", "01", 1), {0, 8176}},
      {Star("102000", "01", 2), {8176, 0}},    {Star("103000", "01", 3), {0, 8176}},
      {Star("104000", "01", 4), {0, 8633}},    {Star("113001", "01", 13), {106875, 0}},
      {Star("118000", "01", 26), {641, 0}},    {Star("119000", "01", 27), {0, 641}},
  };
  // Both sides come to 1,156.92.
  EXPECT_EQ(LinesOf(Hourly()), expected);
}

TEST(GLDistribution, SalariedEmployeeWithDistributionTipsIncomeStateTaxAndInsurance) {
  // Gross 2,475.00 less the 400.00 line, the 50.00 of tips and the 25.00 bonus
  // leaves 2,000.00 for the gross-pay account, which also takes the bonus: 2,025.00.
  // Net 2,475.00 - 50 - 25 - 100 - 200 - 120 - 30 = 1,950.00.
  // State unemployment 2.7 % of 500.00 = 13.50; FUTA 0.6 % of 500.00 = 3.00;
  // industrial insurance 80 hours x 25 / 100 = 20.00.
  const Expected expected = {
      {Star("100000", "02", 0), {0, 195000}},
      {Star("101000", "02", 1), {0, 10000}},
      {Star("102000", "02", 2), {10000, 0}},
      {Star("103000", "02", 3), {0, 10000}},
      {Star("104000", "02", 4), {0, 20000}},
      {Star("107000", "02", 7), {0, 12000}},
      {Star("113002", "02", 13), {202500, 0}},
      {Star("114000", "02", 14), {5000, 5000}},
      {Star("115000", "02", 15), {0, 2500}},
      {Star("118000", "02", 26), {300, 0}},
      {Star("119000", "02", 27), {0, 300}},
      {Star("121000", "02", 28), {2000, 0}},
      {Star("122000", "02", 29), {0, 2000}},
      {std::string("22050002STATE A   "), {0, 3000}},
      {std::string("22055002!STATE A  "), {0, 1350}},
      {std::string("51050002!STATE A  "), {1350, 0}},
      {Star("600000", "02", 25), {40000, 0}},
  };
  // The tips account is debited and credited with the same 50.00 on one line, since the tips are
  // earned but not paid out here. Both sides come to 2,611.50.
  EXPECT_EQ(LinesOf(Salaried()), expected);
}

TEST(GLDistribution, DeductionsBeyondEarningsDeferAndPostTheNegativeNetAsADebit) {
  const Expected expected = {
      {Star("100000", "01", 20), {0, 5000}},  {Star("100000", "01", 24), {5000, 0}},
      {Star("105000", "01", 5), {0, 15000}},  {Star("113001", "01", 13), {10000, 0}},
      {Star("118000", "01", 26), {60, 0}},    {Star("119000", "01", 27), {0, 60}},
      {Star("120000", "01", 19), {5000, 0}},
  };
  // Account 100000 appears twice because the description is part of the key: a credit of 50.00
  // under 20 and a debit of 50.00 under 24. Merged into one line they would cancel out and vanish
  // from the register.
  EXPECT_EQ(LinesOf(Commission()), expected);
}

TEST(GLDistribution, EveryEmployeesEntriesBalance) {
  // Checks the rule behind the fixed figures above: whatever the mix of pay, each employee's
  // debits equal the credits to the cent.
  for (const Employee& e : {Hourly(), Salaried(), Commission()}) {
    int64_t debits = 0, credits = 0;
    for (const auto& [key, amounts] : LinesOf(e)) {
      debits += amounts.first;
      credits += amounts.second;
    }
    EXPECT_EQ(debits, credits) << e.r0.department << e.r0.payType;
  }
}

TEST(GLDistribution, EmployerFicaCodesAndTheFutaExemption) {
  Employee e = Hourly();
  e.r0.federalStatus = '&';  // no FUTA; employer FICA as calculated
  Expected lines = LinesOf(e);
  EXPECT_EQ(lines.count(Star("118000", "01", 26)), 0u);
  EXPECT_EQ(lines.count(Star("102000", "01", 2)), 1u);
  // The same employee is used again, so '#' replaces '&' and FUTA has to come back while employer
  // FICA goes.
  e.r0.federalStatus = '#';  // no employer FICA
  lines = LinesOf(e);
  EXPECT_EQ(lines.count(Star("102000", "01", 2)), 0u);
  EXPECT_EQ(lines.count(Star("118000", "01", 26)), 1u);
}

TEST(TransactionRegister, DetailLinesAccountTotalsAndTransfers) {
  const Employee e = Commission();
  WorkLines lines;
  AddToWorkLines(lines, DistributeEmployee(DemoSetup(), e.r0, e.r1, e.r2));
  const int16_t date = *DayNumberFromCivil({2026, 3, 13});
  const TransactionRegister r = BuildTransactionRegister(lines, DemoSetup().descriptions, date, TransferMode::Detail);
  ASSERT_GE(r.lines.size(), 3u);
  const auto line = [](const char* description, const char* debit, const char* credit, const char* net) {
    // Lays out a register line from its parts. The description is padded to 24 characters, and the
    // amounts are passed ready-made with their sign position so that the spacing is checked too.
    return "100000  01  P   " + PadText(description, 24) + "   03/13/26  " + debit + "  " + credit + "  " + net;
  };
  // Lines come in key order, description 20 before 24. The net column is debit less credit, with
  // the minus sign after it.
  EXPECT_EQ(r.lines[0], line("NET PAY ADJUST. - DEF", "      0.00 ", "     50.00 ", "     50.00-"));
  EXPECT_EQ(r.lines[1], line("NET PAY ADJ. - DEF/ALOC", "     50.00 ", "      0.00 ", "     50.00 "));
  EXPECT_EQ(r.lines[2], std::string(53, ' ') + "-----------  -----------  -----------");
  // The account's total line counts its two work lines, and their amounts cancel to a net of 0.00.
  EXPECT_EQ(r.lines[3], "        TRANSACTIONS:     2" + std::string(24, ' ') + "       50.00 " + "       50.00 " +
                            "  " + "      0.00 ");
  // Seven work lines in all: 50.00 + 100.00 + 0.60 + 50.00 = 200.60 of debits against 50.00 +
  // 150.00 + 0.60 of credits.
  EXPECT_EQ(r.lines.back(), "  TOTAL TRANSACTIONS:     7" + std::string(24, ' ') + "      200.60 " +
                                "      200.60 " + "  " + "      0.00 ");
  EXPECT_EQ(r.totals.debitCents, 20060);
  // Each line's credit first, then its debit, with its description.
  ASSERT_EQ(r.transfers.size(), 7u);
  EXPECT_EQ(r.transfers[0].account, "100000");
  EXPECT_EQ(r.transfers[0].source, 'P');
  EXPECT_EQ(r.transfers[0].reference, std::string(8, ' '));
  EXPECT_EQ(r.transfers[0].date, date);
  // Transfers pad the description to 25 characters, one more than the register line.
  EXPECT_EQ(r.transfers[0].description, "NET PAY ADJUST. - DEF    ");
  // A transfer holds one signed amount: credits are negative, debits positive.
  EXPECT_DOUBLE_EQ(r.transfers[0].amount, -50.00);
  EXPECT_EQ(r.transfers[1].description, "NET PAY ADJ. - DEF/ALOC  ");
  EXPECT_DOUBLE_EQ(r.transfers[1].amount, 50.00);
}

TEST(TransactionRegister, SummaryModeWritesOneCreditAndOneDebitPerAccount) {
  const Employee e = Salaried();
  WorkLines lines;
  AddToWorkLines(lines, DistributeEmployee(DemoSetup(), e.r0, e.r1, e.r2));
  const TransactionRegister r = BuildTransactionRegister(lines, DemoSetup().descriptions, 0, TransferMode::Summary);
  std::map<std::string, std::vector<double>> byAccount;
  for (const auto& t : r.transfers) {
    EXPECT_EQ(t.description, std::string(25, ' '));
    // Amounts stay in the order they were written, so the check on 114000 also proves that the
    // credit comes before the debit.
    byAccount[t.account].push_back(t.amount);
  }
  EXPECT_EQ(byAccount["114000"], (std::vector<double>{-50.00, 50.00})) << "the tips pass through";
  EXPECT_EQ(byAccount["113002"], (std::vector<double>{2025.00}));
  EXPECT_EQ(byAccount["220550"], (std::vector<double>{-13.50}));
  // Seventeen accounts with one work line each. Only 114000 has both a debit and a credit, which
  // makes one transfer more.
  EXPECT_EQ(r.transfers.size(), 18u);
  // The register still counts work lines, 17, not transfers.
  EXPECT_EQ(r.lines[r.lines.size() - 1].substr(0, 27), "  TOTAL TRANSACTIONS:    17");
}

TEST(TransactionRegister, DescriptionsOfTheTaxCodeLines) {
  const std::array<std::string, kEntryDescriptions> d = DemoSetup().descriptions;
  // Without '!' the line is tax withheld. With it, the side decides: a debit is the expense, a
  // credit the liability.
  EXPECT_EQ(WorkLineDescription("22050002STATE A   ", {0, 3000}, d), "STATE A    TAX WH.");
  EXPECT_EQ(WorkLineDescription("51050002!STATE A  ", {1350, 0}, d), "STATE A SUTA EXPENSE");
  EXPECT_EQ(WorkLineDescription("22055002!STATE A  ", {0, 1350}, d), "STATE A SUTA LIABILITY");
  // The third deduction sits in slot 7 and takes its name from the deduction record. The incomes
  // from slot 15 on take theirs from the options, and an empty name is replaced by its number.
  EXPECT_EQ(d[7], "401K DED.");
  EXPECT_EQ(d[15], "BONUS INC.");
  EXPECT_EQ(d[16], "MISC. 2 INC.");
}

TEST(GLDistribution, PercentOfAnAmountRoundsHalfAwayFromZeroOnTheDecimal) {
  EXPECT_DOUBLE_EQ(PercentOfAmount(1068.75, 0.6), 6.41);  // 6.4125
  // The exact product 0.035 has no exact binary form, so rounding the raw double could fall to
  // either side. The half must go up to 0.04, and for the negative amount to -0.04, so that a
  // reversal cancels its original.
  EXPECT_DOUBLE_EQ(PercentOfAmount(1.75, 2.0), 0.04);     // 0.035
  EXPECT_DOUBLE_EQ(PercentOfAmount(-1.75, 2.0), -0.04);
}

}  // namespace
}  // namespace suite
