// The G/L distribution, its work lines and the transaction register; see
// gl_distribution.h.
#include "payroll/wagrun2/gl_distribution.h"

#include <cmath>
#include <cstdlib>

#include "payroll/pay/check_forms.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"

namespace suite {
namespace {

using namespace gl_slot;

constexpr int kStateFlag = 23;  // options position 269: the state tax and unemployment accounts
// Both pictures end in a place for the minus sign. kTotalMoney is two places wider than kMoney
// because TotalLine sums many lines and has to fit a larger figure.
constexpr const char* kMoney = "#######.##-";
constexpr const char* kTotalMoney = "#########.##-";

// atof skips leading blanks and gives 0 for text that is not a number, so a blank account and a
// zero account both come out as 0. Accounts are compared by this value, which makes their padding
// irrelevant.
double AccountValue(std::string_view text) {
  const std::string trimmed = TrimTrailingBlanks(text);
  return trimmed.empty() ? 0 : std::atof(trimmed.c_str());
}

bool IsZeroAccount(std::string_view text) { return AccountValue(text) == 0; }

double Cents(int64_t cents) { return CentsToMoney(cents); }

// Builds the entries of one employee. Run walks the pay record step by step and appends to
// entries_; the helpers below it build the keys and work out the employer's taxes. The setup and
// the records are held by reference, so they must outlive the object.
class Distribution {
 public:
  Distribution(const DistributionSetup& setup, const EmployeeRecord0& r0, const EmployeeRecord1& r1,
               const EmployeeRecord2& r2)
      : setup_(setup), r0_(r0), r1_(r1), r2_(r2), department_(PadText(r0.department, 2)) {}

  // Call once per object, since the entries are moved out at the end. The order of steps 2 to 11
  // sets the order of the entries, but step 12 has to come last because it posts what the others
  // left over.
  std::vector<DistributionEntry> Run() {
    double gross = 0;
    for (const double e : r1_.earnings) gross += e;
    // gross and net are running remainders that keep the entries in balance: a debit charged
    // elsewhere comes off gross, a credit owed elsewhere comes off net. With earnings of 1000.00,
    // a 300.00 distribution line, FICA of 76.50 and federal tax of 100.00, the debits are 300.00 +
    // 700.00 and the credits 76.50 + 100.00 + 823.50.
    double net = gross;

    // 1. The employer's FICA, unless the employee's FICA code exempts it.
    const double employerFica =
        std::string_view("!@#").find(r0_.federalStatus) == std::string_view::npos ? r1_.employerFica : 0;

    // 2. The gross-pay distribution lines (salaried and hourly employees).
    if (r0_.payType != 'D' && r0_.payType != 'C' &&
        (r1_.distribution[0].amount != 0 || r1_.distribution[10].amount != 0)) {
      const size_t lines = r0_.payType == 'H' ? 10 : 13;
      const double grossAccount = AccountValue(setup_.accounts[kGrossPay]);
      for (size_t k = 0; k < lines; ++k) {
        const DistributionLine& line = r1_.distribution[k];
        // A line on the gross-pay account itself is not split off. Its amount stays in gross and
        // is posted by step 12 under "GROSS PAY" instead of the alternate description. Negative
        // amounts are passed over too.
        if (line.amount <= 0.001 || AccountValue(line.account) == grossAccount) continue;
        // The line's account is used as entered: the department flags are not applied to it,
        // unlike the accounts that go through SlotAccount.
        Entry(PadText(line.account, 6) + department_ + Starred(25), line.amount);
        gross -= line.amount;
      }
    }

    // 3. Tips: paid through payroll they are an expense; otherwise they only pass through.
    const double tips = r1_.earnings[4];
    if (setup_.tipsThroughPayroll) {
      Slot(kTips, kTips, tips);
      gross -= tips;
    } else {
      // The two entries share one key and cancel out, yet the work line shows the amount on both
      // sides because AddToWorkLines keeps debits and credits apart. Net drops as well, since
      // these tips are not paid out by the check.
      Slot(kTips, kTips, tips);
      Slot(kTips, kTips, -tips);
      gross -= tips;
      net -= tips;
    }

    // 4. Miscellaneous incomes 1-3.
    for (size_t i = 0; i < 3; ++i) {
      const double amount = r1_.earnings[5 + i];
      const int slot = kMiscellaneous1 + static_cast<int>(i);
      if (setup_.miscNotDisbursed[i]) {
        // Income that is not disbursed is charged to gross pay and credited to its own account.
        // For 50.00 that is a debit and a credit of 50.00, and gross and net each fall by 50.00,
        // so the balance holds.
        Slot(kGrossPay, kGrossPay, amount);
        Slot(slot, slot, -amount);
        net -= amount;
      } else {
        Slot(slot, slot, amount);
      }
      gross -= amount;
    }

    // 5. Earned income credit, employee FICA, federal withholding.
    Slot(kEarnedIncomeCredit, kEarnedIncomeCredit, r1_.eic);
    // Withholdings are passed as negative amounts, which makes them credits; the credit paid to
    // the employee is a debit and raises net.
    Slot(kEmployeeFica, kEmployeeFica, -r1_.employeeFica);
    Slot(kFederalWithholding, kFederalWithholding, -r1_.federal);
    net += r1_.eic - r1_.employeeFica - r1_.federal;

    // 6. Deductions 1-6.
    for (size_t k = 0; k < 6; ++k) {
      const int slot = kDeduction1 + static_cast<int>(k);
      Slot(slot, slot, -r1_.deductions[k]);
      net -= r1_.deductions[k];
    }

    // 7. A draw is charged to the draw account.
    if (r0_.payType == 'D') {
      // Step 2 leaves out pay type "D", so these earnings are still whole in gross and are taken
      // out once. Net is not touched: the draw is still paid.
      Slot(kDrawExceedsCommission, kDrawExceedsCommission, r1_.earnings[0]);
      gross -= r1_.earnings[0];
    }

    // 8. Deferred and allocated deductions: they balance among themselves.
    const double allocated = r1_.allocatedDeductions, deferred = r1_.deferredDeductions,
                 tipsFica = r1_.deferredTipsFica;
    // From 18 on, slot and description numbers differ: the first picks the account, the second the
    // wording. With allocated 30.00, deferred 50.00 and tips FICA 5.00, the deferred account gets
    // -30.00 + 45.00 + 5.00 = 20.00 and net pay 30.00 - 50.00 = -20.00. The sum is 0, so gross and
    // net stay as they are.
    Slot(kDeferredDeductions, 18, -allocated);
    Slot(kNetPay, 21, allocated);
    Slot(kDeferredDeductions, 19, deferred - tipsFica);
    Slot(kNetPay, 20, -deferred);
    Slot(kDeferredDeductions, 22, tipsFica);

    // 9. The employer's FICA.
    Slot(kEmployerFicaExpense, kEmployerFicaExpense, employerFica);
    Slot(kEmployerFicaLiability, kEmployerFicaLiability, -employerFica);

    // 10. State and local withholding, with state unemployment where it is posted.
    for (size_t s = 0; s < 4; ++s) {
      const double amount = r1_.taxCodes[s];
      if (std::fabs(amount) < 0.01) continue;
      const int code = r0_.taxCodes[s].number;
      if (code >= kFirstTaxCode && code <= kLastTaxCode) {
        const PostingTaxCode& tax = setup_.taxCodes[static_cast<size_t>(code)];
        Entry(Departmental(tax.liabilityAccount, kStateFlag) + department_ + PadText(tax.name, 10), -amount);
        net -= amount;
        if (r0_.unemploymentPosted == 'Y') StateUnemployment(s, tax);
      } else {
        // A withholding under a code the tax file cannot hold is still owed: it is
        // credited to the federal withholding account under the code's number, so
        // the entry balances and the register shows it.
        Entry(SlotAccount(kFederalWithholding) + department_ + PadText("CODE " + std::to_string(code), 10), -amount);
        net -= amount;
      }
    }

    // 11. Industrial insurance and FUTA.
    IndustrialInsurance();
    Futa();

    // 12. Gross pay takes what is left of the earnings; net pay what is left to pay.
    Slot(kGrossPay, kGrossPay, gross);
    // A negative net turns into a debit under description 24: a net of -12.50 is posted as 12.50
    // debit on the net pay account. A positive net is a credit under "NET PAY".
    Slot(kNetPay, net < 0 ? 24 : 0, -net);
    return std::move(entries_);
  }

 private:
  // Ten characters: the star, two digits and seven blanks. With the account (6) and the department
  // (2) they fill the 18-character work key, and WorkLineDescription reads the digits back from
  // this place.
  static std::string Starred(int description) { return "*" + TwoDigits(description) + std::string(7, ' '); }

  // The flag index is the slot number, or kStateFlag for accounts that come from a tax code. With
  // flag "Y" and department "07", account "215000" becomes "215007".
  std::string Departmental(std::string_view account, size_t flag) const {
    std::string text = PadText(account, 6);
    if (flag < setup_.departmentFlags.size() && setup_.departmentFlags[flag] == 'Y') text.replace(4, 2, department_);
    return text;
  }
  std::string SlotAccount(int slot) const {
    return Departmental(setup_.accounts[static_cast<size_t>(slot)], static_cast<size_t>(slot));
  }

  void Entry(std::string key, double amount) { entries_.push_back({std::move(key), amount}); }
  void Slot(int slot, int description, double amount) {
    Entry(SlotAccount(slot) + department_ + Starred(description), amount);
  }

  // Wages subject to an unemployment tax: cash wages, the tips and incomes its flags
  // name, the EIC, less the deductions taken out of them; this period or to date.
  double UnemploymentWages(bool yearToDate, std::string_view earningsFlags,
                           const std::array<bool, 6>& deductionOut) const {
    // Indexes 0-7 mean the same earnings in both records. The EIC and the deductions are separate
    // fields in the period record but entries 8 and 15-20 of the year-to-date array, so they are
    // read apart.
    const auto earning = [&](size_t k) { return yearToDate ? r2_.yearToDate[k] : r1_.earnings[k]; };
    double wages = earning(0) + earning(1) + earning(2) + earning(3);
    for (size_t j = 0; j < 4; ++j)
      if (j < earningsFlags.size() && earningsFlags[j] == 'Y') wages += earning(4 + j);
    wages += yearToDate ? r2_.yearToDate[8] : r1_.eic;
    for (size_t k = 0; k < 6; ++k)
      if (deductionOut[k]) wages -= yearToDate ? r2_.yearToDate[15 + k] : r1_.deductions[k];
    return wages;
  }

  // The part of this period's wages that still fits under the wage limit. yearToDate must not
  // include this period yet, or wages near the limit would be counted twice. With a limit of 7000,
  // 6800 to date and wages of 500, 200 is taxable; with 7100 to date, nothing is.
  static double Taxable(double limit, double wages, double yearToDate) {
    const double room = limit - yearToDate;
    if (room <= 0) return 0;
    return std::min(room, wages);
  }

  void StateUnemployment(size_t s, const PostingTaxCode& tax) {
    if (r0_.taxCodes[s].status == '*') return;
    // Both accounts are needed, because an entry with only one of them would leave the employee
    // out of balance.
    if (IsZeroAccount(tax.unemploymentExpenseAccount) || IsZeroAccount(tax.unemploymentLiabilityAccount)) return;
    // The rate is stored in hundredths of a percent: 270.00 becomes 2.7, and taxable wages of
    // 200.00 then give 5.40.
    const double percent = tax.unemploymentRate / 100;
    if (std::fabs(percent) < 0.01) return;
    std::array<bool, 6> out{};
    for (size_t k = 0; k < 6; ++k) {
      const std::string& codes = r1_.deductionCodes[k];
      // The characters from index 4 on belong to the employee's four tax code places, so place s
      // reads index 4 + s. "N" takes the deduction out of the taxable wages; if the text is too
      // short, the deduction stays in them.
      out[k] = codes.size() > 4 + s && codes[4 + s] == 'N';
    }
    const double wages = UnemploymentWages(false, tax.unemploymentFlags, out);
    const double toDate = UnemploymentWages(true, tax.unemploymentFlags, out);
    const double amount = PercentOfAmount(Taxable(tax.unemploymentWageLimit, wages, toDate), percent);
    // The expense and the liability get the same tail. WorkLineDescription tells them apart by
    // whether the work line has a debit.
    const std::string tail = "!" + PadText(tax.name, 9);
    Entry(Departmental(tax.unemploymentExpenseAccount, kStateFlag) + department_ + tail, amount);
    Entry(Departmental(tax.unemploymentLiabilityAccount, kStateFlag) + department_ + tail, -amount);
  }

  void IndustrialInsurance() {
    const double rate = r0_.industrialInsuranceRate;
    if (std::fabs(rate) < 0.01) return;
    if (IsZeroAccount(setup_.accounts[kIndustrialExpense]) || IsZeroAccount(setup_.accounts[kIndustrialLiability]))
      return;
    double hours = 0;
    if (r0_.payType == 'H') {
      hours = r1_.hours[0];
    } else {
      // The factor is the number of weeks in a pay period; a cycle letter not tested here counts
      // as one week. Forty standard hours give 80 bi-weekly, 86.67 semi-monthly and 173.33 monthly
      // after rounding.
      double factor = 1;
      if (r0_.payCycle == 'B') factor = 2;
      if (r0_.payCycle == 'S') factor = 2.1666667;
      if (r0_.payCycle == 'M') factor = 4.3333335;
      hours = r1_.weeklyStandardHours[0] * factor;
    }
    hours += r1_.hours[1] + r1_.hours[2];
    if (hours <= 0) return;
    // PercentOfAmount divides by 100, so the rate works as cents per hour: 80 hours at a rate of
    // 25 make a premium of 20.00.
    const double premium = PercentOfAmount(RoundMoney(hours), rate);
    Slot(kIndustrialExpense, 28, premium);
    Slot(kIndustrialLiability, 29, -premium);
  }

  void Futa() {
    if (IsZeroAccount(setup_.accounts[kFutaLiability]) || r0_.federalStatus == '&') return;
    const double wages = UnemploymentWages(false, setup_.futaEarningsFlags, setup_.deductionOutOfUnemploymentWages);
    const double toDate = UnemploymentWages(true, setup_.futaEarningsFlags, setup_.deductionOutOfUnemploymentWages);
    // The rate is scaled as in StateUnemployment, so 60.00 stands for 0.6 percent and 200.00 of
    // taxable wages give 1.20. If the tax file gave no rate, the amount is 0 and AddToWorkLines
    // drops both entries.
    const double amount = PercentOfAmount(Taxable(setup_.futaWageLimit, wages, toDate), setup_.futaRate / 100);
    Slot(kFutaExpense, 26, amount);
    Slot(kFutaLiability, 27, -amount);
  }

  const DistributionSetup& setup_;
  const EmployeeRecord0& r0_;
  const EmployeeRecord1& r1_;
  const EmployeeRecord2& r2_;
  std::string department_;
  std::vector<DistributionEntry> entries_;
};

std::string Amount(int64_t cents, const char* picture) { return CheckPicture(Cents(cents), picture); }

// The wider total pictures take up the two blanks between the detail columns. The text before the
// amounts is 51 characters against 53 in a detail line, so 51 + 13 and 53 + 11 both end the debit
// column at 64.
std::string TotalLine(const std::string& name, const RegisterTotals& t) {
  return "  " + PadText(name, 5) + " TRANSACTIONS: " + CheckPicture(t.count, "#####") + std::string(24, ' ') +
         Amount(t.debitCents, kTotalMoney) + Amount(t.creditCents, kTotalMoney) + "  " +
         Amount(t.debitCents - t.creditCents, kMoney);
}

TempGLTransactionRecord Transfer(const std::string& account, int16_t date, const std::string& description,
                                 int64_t cents) {
  TempGLTransactionRecord r;
  r.account = PadText(account, 6);
  r.source = kPayrollGLSource;
  r.reference = std::string(8, ' ');
  r.date = date;
  r.description = PadText(description, 25);
  r.amount = Cents(cents);
  return r;
}

// The records of one line or account: the credit first, then the debit.
void AddTransfers(std::vector<TempGLTransactionRecord>& out, const std::string& account, int16_t date,
                  const std::string& description, int64_t debitCents, int64_t creditCents) {
  // The two sides are not netted: a line with 120.00 debit and 20.00 credit yields records of
  // -20.00 and 120.00. A side of zero yields no record.
  if (creditCents != 0) out.push_back(Transfer(account, date, description, -creditCents));
  if (debitCents != 0) out.push_back(Transfer(account, date, description, debitCents));
}

}  // namespace

double PercentOfAmount(double amount, double percent) {
  // The product is formed in decimal because a result such as 0.405 (2.7 percent of 15.00) has no
  // exact binary form and could round down; here it becomes 0.41.
  const ExactDecimal product = DecimalOfAmount(amount) * DecimalOfAmount(percent) * DecimalOfUnits(1, -2);
  return DecimalToDouble(RoundDecimal(product, 2));
}

std::string AccountText(double account) { return CheckPicture(account, "######"); }

std::array<std::string, kEntryDescriptions> EntryDescriptions(const DeductionDefinitions& deductions,
                                                              const PayrollOptions& options) {
  std::array<std::string, kEntryDescriptions> d = {
      "NET PAY",
      "EMPLOYEE FICA",
      "EMPLOYER FICA EXPENSE",
      "EMPLOYER FICA LIABILITY",
      "FEDERAL WITHHOLDING",
      "", "", "", "", "", "",
      "EARNED INCOME CREDIT",
      "DRAW EXCEEDS COMM.",
      "GROSS PAY",
      "TIPS",
      "", "", "",
      "ALLOCATED DEDUCTIONS",
      "DEFERRED DEDUCTIONS",
      "NET PAY ADJUST. - DEF",
      "NET PAY ADJUST. - ALOC",
      "DEF.DED.-FICA TIPS",
      "NET PAY ADJ.- FICA TIPS",
      "NET PAY ADJ. - DEF/ALOC",
      "ALTERNATE GROSS PAY DIST",
      "FEDERAL U/E EXPENSE",
      "FEDERAL U/E LIABILITY",
      "INDUSTRIAL INS. EXPENSE",
      "INDUSTRIAL INS. LIABILITY",
  };
  // Fills the places left empty above: 5-10 from the deduction names and 15-17 from the income
  // names. A third deduction without a name reads "DEDUCTION 3 DED.".
  for (size_t k = 0; k < 6; ++k) {
    std::string name = TrimTrailingBlanks(deductions.name[k]);
    if (name.empty()) name = "DEDUCTION " + std::to_string(k + 1);
    d[5 + k] = name + " DED.";
  }
  for (size_t i = 0; i < 3; ++i) {
    std::string name = TrimTrailingBlanks(options.miscIncomeName[i]);
    if (name.empty()) name = "MISC. " + std::to_string(i + 1);
    d[15 + i] = name + " INC.";
  }
  return d;
}

DistributionSetup BuildDistributionSetup(const PayrollOptions& options, const TaxRecordReader& read) {
  DistributionSetup setup;
  for (size_t s = 0; s < kDistributionSlots; ++s) setup.accounts[s] = AccountText(options.glAccounts[s]);
  setup.departmentFlags = PadText(options.glDepartmentFlags, 24);
  setup.tipsThroughPayroll = options.tipsThroughPayroll == 'Y';
  // Only "N" marks an income as not disbursed; a blank or another letter leaves it in the check.
  for (size_t i = 0; i < 3; ++i) setup.miscNotDisbursed[i] = options.miscNotThroughPayroll[i] == 'N';

  std::string record;
  DeductionDefinitions deductions;
  // If the record can't be read, the definitions keep their defaults. The size test below then
  // guards the access to the fourth flag.
  if (read(kDeductionRecord, record)) deductions = DeductionDefinitionsFromRecord(record);
  for (size_t k = 0; k < 6; ++k) setup.deductionOutOfUnemploymentWages[k] = deductions.flags[k].size() > 3 &&
                                                                           deductions.flags[k][3] == 'N';
  setup.descriptions = EntryDescriptions(deductions, options);
  if (read(kFederalRecord, record)) {
    const FederalTaxFigures federal = FederalTaxFiguresLayout().Unpack(record);
    setup.futaRate = federal.unemploymentRate;
    setup.futaWageLimit = federal.unemploymentWageLimit;
    // The start is capped at the record's length because substr throws when it begins past the
    // end; a short record gives blank flags, which count as not subject.
    setup.futaEarningsFlags = PadText(record.substr(std::min<size_t>(record.size(), 21), 4), 4);
  }
  for (int code = kFirstTaxCode; code <= kLastTaxCode; ++code) {
    // A code that is absent or not defined keeps its empty entry. Its blank unemployment accounts
    // count as zero, so StateUnemployment posts nothing for it.
    if (!read(code, record) || !TaxCodeDefined(record, code)) continue;
    const TaxCodeHeading heading = TaxCodeHeadingLayout().Unpack(record);
    PostingTaxCode& t = setup.taxCodes[static_cast<size_t>(code)];
    t.defined = true;
    t.name = PadText(heading.name, 10);
    t.liabilityAccount = PadText(heading.liabilityAccount, 6);
    t.unemploymentRate = heading.unemploymentRate;
    t.unemploymentWageLimit = heading.unemploymentWageLimit;
    t.unemploymentExpenseAccount = PadText(heading.unemploymentExpenseAccount, 6);
    t.unemploymentLiabilityAccount = PadText(heading.unemploymentLiabilityAccount, 6);
    t.unemploymentFlags = PadText(heading.unemploymentFlags, 4);
  }
  return setup;
}

std::vector<DistributionEntry> DistributeEmployee(const DistributionSetup& setup, const EmployeeRecord0& r0,
                                                  const EmployeeRecord1& r1, const EmployeeRecord2& r2) {
  return Distribution(setup, r0, r1, r2).Run();
}

void AddToWorkLines(WorkLines& lines, const std::vector<DistributionEntry>& entries) {
  for (const DistributionEntry& e : entries) {
    // The test comes before the map access, so an amount of zero doesn't create an empty work line
    // that would print and be counted.
    if (std::fabs(e.amount) < 0.01) continue;
    WorkLine& line = lines[PadText(e.key, kWorkKeyLength)];
    // Entries are turned into whole cents one at a time, which drops the small binary errors that
    // gross and net gather in Run. Entries of many employees with the same key add up in one line.
    const int64_t cents = MoneyToCents(std::fabs(e.amount));
    if (e.amount >= 0) line.debitCents += cents;
    else line.creditCents += cents;
  }
}

std::string WorkLineDescription(const std::string& key, const WorkLine& line,
                                const std::array<std::string, kEntryDescriptions>& descriptions) {
  // The tail follows the account and the department. Padding to the full key length guarantees ten
  // characters, so tail[0] exists even for a short key.
  const std::string tail = PadText(key, kWorkKeyLength).substr(8);
  if (tail[0] == '*') {
    const int d = std::atoi(tail.substr(1, 2).c_str());
    return d >= 0 && d < kEntryDescriptions ? descriptions[static_cast<size_t>(d)] : "";
  }
  if (tail[0] == '!')
    return TrimTrailingBlanks(tail.substr(1, 9)) + " SUTA " + (line.debitCents >= 1 ? "EXPENSE" : "LIABILITY");
  return tail + " TAX WH.";
}

// Relies on the map's key order: lines of one account are neighbours, so one pass forms the
// groups. Without work lines the body is a dash line and a TOTAL line of zeros, with no transfers.
TransactionRegister BuildTransactionRegister(const WorkLines& lines,
                                             const std::array<std::string, kEntryDescriptions>& descriptions,
                                             int16_t periodEnding, TransferMode mode) {
  TransactionRegister r;
  r.columnHeadings = {
      "ACCOUNT DP  SC         DESCRIPTION           DATE        DEBIT       CREDIT         NET",
      "------  --  -   ------------------------   --------  -----------  -----------  -----------"};
  const std::string date = DateToText(periodEnding);
  const std::string dashes = std::string(53, ' ') + "-----------  -----------  -----------";
  auto it = lines.begin();
  while (it != lines.end()) {
    const std::string account = it->first.substr(0, 6);
    RegisterTotals group;
    // Moves the same iterator as the outer loop, which therefore resumes at the first line of the
    // next account. A group covers the account's departments together.
    for (; it != lines.end() && it->first.compare(0, 6, account) == 0; ++it) {
      const WorkLine& line = it->second;
      const std::string description = WorkLineDescription(it->first, line, descriptions);
      r.lines.push_back(account + "  " + it->first.substr(6, 2) + "  " + std::string(1, kPayrollGLSource) + "   " +
                        PadText(description, 24) + "   " + PadText(date, 8) + "  " + Amount(line.debitCents, kMoney) +
                        "  " + Amount(line.creditCents, kMoney) + "  " +
                        Amount(line.debitCents - line.creditCents, kMoney));
      if (mode == TransferMode::Detail)
        AddTransfers(r.transfers, account, periodEnding, description, line.debitCents, line.creditCents);
      ++group.count;
      group.debitCents += line.debitCents;
      group.creditCents += line.creditCents;
    }
    r.lines.push_back(dashes);
    r.lines.push_back(TotalLine("", group));
    // Summary transfers carry the account's debit and credit sums as separate records, not their
    // difference. Under TransferMode::None neither branch runs and the transfers stay empty.
    if (mode == TransferMode::Summary)
      AddTransfers(r.transfers, account, periodEnding, "", group.debitCents, group.creditCents);
    r.totals.count += group.count;
    r.totals.debitCents += group.debitCents;
    r.totals.creditCents += group.creditCents;
  }
  r.lines.push_back(dashes);
  r.lines.push_back(TotalLine("TOTAL", r.totals));
  return r;
}

}  // namespace suite
