// The rules of Apply Service Charges; see service_charge_rules.h.
#include "receivables/duerun/service_charge_rules.h"

#include <algorithm>
#include <cmath>

#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Works out what a customer owes in service charges and shapes the results as posting records,
// invoices and report text. ComputeServiceCharges drives the calculation: it checks the account
// type, the days and the rate, gathers the counted ledger entries into one sum or into a table per
// day, and has ServiceChargeOf turn the resulting amount into a charge. The lines it returns feed
// the invoice builder, the report lines and the totals. Dates are day numbers, so subtracting two
// gives days. The functions hand back values or update their arguments and keep no state between
// calls.
bool BalanceForwardKind(char accountType) { return accountType == 'B' || accountType == 'T'; }

// The day of the table a counted transaction goes to.
int DayIndex(const TransactionRecord& t, int16_t from) { return t.dueDate < from ? 0 : t.dueDate - from; }

// What the balance forward adds: less the service charges charged when those are
// not charged on.
double BalanceForwardSubject(const CustomerRecord& customer, const ServiceChargeSettings& settings) {
  // A balance forward of 500.00 holding 20.00 of earlier charges adds 480.00 when charges are not
  // charged on, and 500.00 when they are.
  return RoundMoney(customer.balanceForward - (settings.onServiceCharges ? 0 : customer.serviceChargesAccumulated));
}

// a / b rounded half away from zero (b > 0).
int64_t DivideRounded(int64_t a, int64_t b) {
  const int64_t q = a / b;
  const int64_t r = a % b;
  // Division truncates toward zero and the remainder takes the sign of a, so the remainder is
  // compared by size and q moves away from zero. For -7 / 2, q is -3 and r is -1; twice 1 reaches
  // 2, so the result is -4.
  if (2 * (r < 0 ? -r : r) >= b) return q + (a < 0 ? -1 : 1);
  return q;
}

}  // namespace

ServiceChargeSettings ServiceChargeSettingsOf(const ArOptionsRecord& options) {
  ServiceChargeSettings s;
  s.customers = options.serviceChargeCustomers;
  // Any kind other than 'P' makes the rates flat amounts.
  s.annualPercent = options.serviceChargeRateKind == 'P';
  // The singles of the options are read as the decimals they were typed as.
  s.minimum = DecimalToDouble(DecimalOfSingle(options.minimumServiceCharge));
  s.onServiceCharges = options.chargeOnServiceCharges != 'N';
  s.endingBalance = options.serviceChargeMethod == 'E';
  for (size_t k = 0; k < 4; ++k) s.rates[k] = DecimalToDouble(DecimalOfSingle(options.serviceChargeRates[k]));
  return s;
}

// An unknown customers option falls to the default and charges nobody, the same as '0'.
bool ChargesAccountType(const ServiceChargeSettings& settings, char accountType) {
  switch (settings.customers) {
    case '1': return BalanceForwardKind(accountType);
    case '2': return !BalanceForwardKind(accountType);
    case '3': return true;
    default: return false;
  }
}

double RateOfCode(const ServiceChargeSettings& settings, char code) {
  if (code < '1' || code > '4') return 0;
  // The range check above keeps the index within 0 to 3; code '1' reads rates[0].
  return settings.rates[static_cast<size_t>(code - '1')];
}

// Starting at the last charge date keeps days already charged from being charged again. With a
// last date of 100 and a starting date of 90, the count begins at 100; if the ending date is also
// 100, no days are left and the customer is passed over.
int16_t ChargeFromDate(const CustomerRecord& customer, int16_t startingDate) {
  return customer.lastServiceChargeDate >= startingDate ? customer.lastServiceChargeDate : startingDate;
}

bool TransactionCounts(const TransactionRecord& t, char accountType, const ServiceChargeSettings& settings,
                       int16_t endingDate) {
  if (t.status == 'C') return false;
  // For these customers ComputeServiceCharges adds the stored balance forward separately.
  if (t.transactionType == "BB" && BalanceForwardKind(accountType)) return false;
  if (t.transactionType == "SC" && !settings.onServiceCharges) return false;
  // The strict comparison also protects the day tables: a counted entry falls at most on index
  // days - 1, inside their days + 1 slots.
  return t.dueDate < endingDate;
}

double AverageDailyBalance(const std::vector<double>& dayTable, int days) {
  if (days <= 0) return 0;
  int64_t waiting = 0;    // debits not yet met by a credit
  int64_t available = 0;  // credits not yet used
  int64_t weighted = 0;   // cents x days
  for (int day = 0; day <= days; ++day) {
    // Whole cents keep the matching of debits and credits exact; days past the end of the table
    // count as 0.
    const int64_t amount = day < static_cast<int>(dayTable.size()) ? MoneyToCents(dayTable[static_cast<size_t>(day)]) : 0;
    const int64_t weight = days - day;
    if (amount > 0) {
      weighted += amount * weight;
      waiting += amount;
    } else {
      available -= amount;
    }
    // After each day's matching, waiting or available is 0, so a credit is never used twice.
    const int64_t met = waiting > 0 && available > 0 ? std::min(waiting, available) : 0;
    if (met > 0) {
      // Over 30 days, a debit of 100.00 on day 0 weighs 10000 x 30 = 300000. A credit of 40.00 on
      // day 10 takes off 4000 x 20 = 80000, leaving 220000 / 30 = 7333 cents, or 73.33. With the
      // credit on day 0 and the debit on day 10, the match is made at weight 20: 200000 - 80000 =
      // 120000, or 40.00.
      weighted -= met * weight;
      waiting -= met;
      available -= met;
    }
  }
  return static_cast<double>(DivideRounded(weighted, days)) / 100.0;
}

double ServiceChargeOf(const ServiceChargeSettings& settings, double rate, int days, double amount) {
  // Tested before the minimum is applied, so a customer with nothing due or a credit balance is
  // not charged the minimum.
  if (RoundMoney(amount) < 0.01) return 0;
  // 36500 is 365 days times 100 for the percent. At 18 percent, 1000.00 over 30 days gives 540000
  // / 36500 = 14.79. A flat rate ignores both the days and the size of the amount.
  double charge = settings.annualPercent ? RoundMoney(rate * days * RoundMoney(amount) / 36500.0) : RoundMoney(rate);
  if (charge < settings.minimum) charge = RoundMoney(settings.minimum);
  return charge > 0 ? charge : 0;
}

std::vector<ServiceChargeLine> ComputeServiceCharges(const CustomerRecord& customer,
                                                     const std::vector<LedgerInvoice>& ledger,
                                                     const ServiceChargeSettings& settings, int16_t startingDate,
                                                     int16_t endingDate, int& days, double& rate) {
  // Both outputs are cleared first because the early returns leave them as they stand: an excluded
  // account type reports 0 and 0, while a customer without days keeps the zero or negative day
  // count and a rate of 0.
  days = 0;
  rate = 0;
  std::vector<ServiceChargeLine> lines;
  if (!ChargesAccountType(settings, customer.accountType)) return lines;
  const int16_t from = ChargeFromDate(customer, startingDate);
  days = endingDate - from;
  if (days <= 0) return lines;
  rate = RateOfCode(settings, customer.serviceChargeCode);
  // Leaving here keeps the minimum from being charged to a customer without a rate.
  if (rate <= 0) return lines;
  const bool forward = BalanceForwardKind(customer.accountType);
  // A balance forward closed after the ending date is left out of the run.
  const bool withForward = forward && endingDate >= customer.lastCloseDate;
  auto counts = [&](const TransactionRecord& t) {
    return TransactionCounts(t, customer.accountType, settings, endingDate);
  };

  // This method makes one charge for the whole customer, regular customers included, so credits on
  // one invoice reduce what is owed on another.
  if (settings.endingBalance) {
    double subject = 0;
    for (const LedgerInvoice& invoice : ledger)
      for (const LedgerEntry& e : invoice.entries)
        if (counts(e.record)) subject = RoundMoney(subject + RoundMoney(e.record.amount));
    if (withForward) subject = RoundMoney(subject + BalanceForwardSubject(customer, settings));
    const double charge = ServiceChargeOf(settings, rate, days, subject);
    if (charge > 0) lines.push_back({"", kNoDate, subject, customer.balance, charge});
    return lines;
  }

  // The extra slot, index days, takes a balance forward closed on the ending date itself; its
  // weight there is 0.
  const size_t tableSize = static_cast<size_t>(days) + 1;
  if (forward) {
    std::vector<double> table(tableSize, 0.0);
    for (const LedgerInvoice& invoice : ledger)
      for (const LedgerEntry& e : invoice.entries)
        if (counts(e.record)) table[static_cast<size_t>(DayIndex(e.record, from))] += RoundMoney(e.record.amount);
    if (withForward) {
      // A close before the from date counts from day 0. With from 100, ending date 130 and a close
      // on 110, the amount goes to index 10 and weighs 20 days.
      const int16_t closed = std::max(customer.lastCloseDate, from);
      table[static_cast<size_t>(closed - from)] += BalanceForwardSubject(customer, settings);
    }
    const double average = AverageDailyBalance(table, days);
    const double charge = average > 0 ? ServiceChargeOf(settings, rate, days, average) : 0;
    if (charge > 0) lines.push_back({"", kNoDate, average, customer.balance, charge});
    return lines;
  }
  // A regular customer: one charge per invoice.
  for (const LedgerInvoice& invoice : ledger) {
    // A fresh table per invoice keeps a credit on one invoice from cancelling debits on another.
    std::vector<double> table(tableSize, 0.0);
    bool any = false;
    int16_t firstDue = kNoDate;
    for (const LedgerEntry& e : invoice.entries) {
      if (!counts(e.record)) continue;
      any = true;
      // Takes the first dated entry in ledger order, which need not be the earliest due date.
      if (firstDue == kNoDate && e.record.dueDate != kNoDate) firstDue = e.record.dueDate;
      table[static_cast<size_t>(DayIndex(e.record, from))] += RoundMoney(e.record.amount);
    }
    if (!any) continue;
    const double average = AverageDailyBalance(table, days);
    const double charge = average > 0 ? ServiceChargeOf(settings, rate, days, average) : 0;
    if (charge > 0) lines.push_back({invoice.number, firstDue, average, invoice.balance, charge});
  }
  return lines;
}

// ---- What a final run writes ------------------------------------------------------
PostingEntry ServiceChargeEntry(const CustomerRecord& customer, const std::string& invoiceNumber,
                                const std::string& periodCode, int16_t endingDate, double total) {
  PostingEntry entry;
  TransactionRecord& t = entry.transaction;
  // Assigns the whole record, so it must come before the single fields below or it would overwrite
  // them.
  t = NewTransactionRecord(customer.id, invoiceNumber, "SC", periodCode);
  t.productCode = ' ';
  t.date = t.dueDate = t.discountDate = endingDate;
  t.discountPercent = 0;
  t.reference = "SER. CHG. ";
  // The sign of the total is dropped; the net amount is never negative.
  entry.netAmount = RoundMoney(std::fabs(total));
  entry.taxStatus = 'E';
  entry.glDescription = "SERV. CHG.";
  entry.fromServiceChargeRun = true;
  return entry;
}

ServiceChargeInvoice BuildServiceChargeInvoice(const CustomerRecord& customer, const std::string& invoiceNumber,
                                               int16_t startingDate, int16_t endingDate,
                                               const std::vector<ServiceChargeLine>& charges,
                                               const DistributionRecord& serviceCharge) {
  ServiceChargeInvoice invoice;
  double total = 0;
  for (const ServiceChargeLine& c : charges) total = RoundMoney(total + c.charge);
  InvoiceHeaderRecord& h = invoice.header;
  // Fills the whole header, so the amounts, the total and the accepted mark have to be set after
  // it.
  h = NewInvoiceHeader(customer, invoiceNumber, kKindInvoice, endingDate);
  h.amounts = {0, total, 0, 0};
  h.invoiceTotal = total;
  h.accepted = kInvoiceAccepted;
  const std::string text = " Service Charges For " + DateToText(startingDate) + " - " + DateToText(endingDate);
  for (const ServiceChargeLine& c : charges) {
    InvoiceDetailRecord l = InvoiceDetailLayout().Blank();
    l.status = kCurrentInvoice;
    // Copied from the header rather than the parameter, so the lines carry the number exactly as
    // the header holds it.
    l.invoiceNumber = h.invoiceNumber;
    l.recordMark = 'I';
    l.lineMark = 'L';
    l.lineType = "SC";
    l.description = text;
    l.productCode = ' ';
    l.amount = c.charge;
    l.creditAccount = serviceCharge.creditAccount;
    l.debitAccount = serviceCharge.debitAccount;
    l.taxStatus = 'E';
    invoice.lines.push_back(l);
  }
  return invoice;
}

// Returns a changed copy and leaves the balance alone. The new last charge date is what
// ChargeFromDate starts from in a later run.
CustomerRecord CustomerWithPendingInvoice(const CustomerRecord& customer, int16_t endingDate, double total) {
  CustomerRecord c = customer;
  c.invoicesPending = RoundMoney(c.invoicesPending + total);
  c.lastServiceChargeDate = endingDate;
  return c;
}

bool CreatesInvoiceFor(char invoiceCustomers, char accountType) {
  if (invoiceCustomers == 'B') return BalanceForwardKind(accountType);
  if (invoiceCustomers == 'R') return !BalanceForwardKind(accountType);
  // Any letter other than 'B' or 'R' means all customers, unlike ChargesAccountType, where an
  // unknown option means none.
  return true;
}

// ---- The control report ------------------------------------------------------------
namespace {
// Columns of the report, shared by the dashes, the detail lines and the totals. Each field ends
// before the next begins: the balance at 68 is 12 wide and the subject starts at 82. Widening one
// means moving those to its right, and also the heading texts, which partly use literal positions.
constexpr int kId = 1, kName = 9, kType = 36, kRate = 44, kApplied = 52, kAppliedDate = 59, kBalance = 68,
              kSubject = 82, kCharge = 96, kInvoice = 111, kInvoiceDate = 120, kWidth = 131;
// Twelve characters with the trailing minus, matching the 12 dashes under each amount heading.
const char* const kAmount = "########.##-";
}  // namespace

// Each text is seven characters, the width of the type column; any type other than 'B' or 'T'
// reads as regular, in step with BalanceForwardKind.
std::string AccountTypeText(char accountType) {
  if (accountType == 'B') return "BAL FWD";
  if (accountType == 'T') return "TEMP   ";
  return "REGULAR";
}

std::vector<std::string> ServiceChargeReportHeadings(const ServiceChargeReportTitle& title) {
  std::string upper, lower;
  PutAt(upper, 50, "APPLIED TO INVOICE");
  PutAt(upper, 72, "AMOUNT");
  PutAt(upper, 82, "AMOUNT SUBJECT");
  PutAt(upper, 97, "SERVICE CHG");
  PutAt(upper, 111, "S.C. INVOICE");
  PutAt(lower, kId, "   ID");
  PutAt(lower, kName, "CUSTOMER NAME");
  PutAt(lower, kType, "TYPE    S.C. %  NUMBER");
  PutAt(lower, 58, "    DATE         DUE      TO SVC CHGS      AMOUNT    INVOICE  INV.DATE");
  std::string dashes;
  PutAt(dashes, kId, std::string(6, '-'));
  PutAt(dashes, kName, std::string(25, '-'));
  PutAt(dashes, kType, std::string(7, '-'));
  PutAt(dashes, kRate, std::string(6, '-'));
  PutAt(dashes, kApplied, std::string(6, '-'));
  PutAt(dashes, kAppliedDate, std::string(8, '-'));
  PutAt(dashes, kBalance, std::string(12, '-'));
  PutAt(dashes, kSubject, std::string(12, '-'));
  PutAt(dashes, kCharge, std::string(12, '-'));
  PutAt(dashes, kInvoice, std::string(6, '-'));
  PutAt(dashes, kInvoiceDate, std::string(8, '-'));
  return {CentreText("SERVICE CHARGES FOR " + DateToText(title.startingDate) + " THROUGH " +
                         DateToText(title.endingDate),
                     kWidth),
          CentreText(title.finalRun ? "FINAL RUN" : "TRIAL RUN", kWidth),
          "S.C. CREDIT ACCOUNT " + title.creditAccount,
          "S.C. DEBIT  ACCOUNT " + title.debitAccount,
          "SERVICE CHARGE METHOD = " + std::string(title.endingBalance ? "ENDING" : "AVERAGE DAILY") + " BALANCE",
          "",
          upper,
          lower,
          dashes};
}

std::string ServiceChargeReportLine(const CustomerRecord& customer, double rate, const ServiceChargeLine& line,
                                    const std::string& invoiceNumber, int16_t invoiceDate) {
  std::string text;
  PutAt(text, kId, PadText(customer.id, 6));
  PutAt(text, kName, PadText(customer.name, 25));
  PutAt(text, kType, AccountTypeText(customer.accountType));
  PutAt(text, kRate, FormatPicture(rate, "###.##"));
  PutAt(text, kApplied, PadText(line.appliedTo, 6));
  PutAt(text, kAppliedDate, DateToText(line.appliedToDate));
  PutAt(text, kBalance, FormatPicture(line.balanceDue, kAmount));
  PutAt(text, kSubject, FormatPicture(line.subject, kAmount));
  PutAt(text, kCharge, FormatPicture(line.charge, kAmount));
  PutAt(text, kInvoice, PadText(invoiceNumber, 6));
  // Without an invoice number the date passed in is ignored and the column is left blank.
  PutAt(text, kInvoiceDate, invoiceNumber.empty() ? std::string(8, ' ') : DateToText(invoiceDate));
  return text;
}

void AddToTotals(ServiceChargeTotals& totals, const ServiceChargeLine& line) {
  // Rounding at each addition keeps binary fractions from building up over a long report.
  totals.subject = RoundMoney(totals.subject + line.subject);
  totals.balance = RoundMoney(totals.balance + line.balanceDue);
  totals.charges = RoundMoney(totals.charges + line.charge);
}

std::vector<std::string> ServiceChargeTotalLines(const ServiceChargeTotals& totals, bool report) {
  std::string rule, line;
  // The three rules are 12 wide with 2 blanks between, so they start at 68, 82 and 96, over the
  // balance, subject and charge. The report flag selects the double rule and the label; otherwise
  // the same figures print under a single rule.
  PutAt(rule, kBalance, report ? "============  ============  ============" : "------------  ------------  ------------");
  if (report) PutAt(line, kName, "REPORT TOTALS:");
  PutAt(line, kBalance, FormatPicture(totals.balance, kAmount));
  PutAt(line, kSubject, FormatPicture(totals.subject, kAmount));
  PutAt(line, kCharge, FormatPicture(totals.charges, kAmount));
  return {rule, line};
}

}  // namespace suite
