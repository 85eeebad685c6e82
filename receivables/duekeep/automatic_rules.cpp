// Automatic-transaction rules; see automatic_rules.h.
#include "receivables/duekeep/automatic_rules.h"

#include "receivables/duekeep/report_format.h"
#include "receivables/lib/ar_calculations.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Columns count from 1. A short line is padded up to the column, a longer one is cut there, so
// fields must be placed left to right: whatever already stood at or beyond `column` is lost.
// `column` must be at least 1, since 0 would wrap in the unsigned subtraction.
std::string At(std::string line, size_t column, std::string_view text) {
  if (line.size() < column - 1) line.resize(column - 1, ' ');
  return line.substr(0, column - 1) + std::string(text);
}
// `text` ending at `endColumn`.
std::string EndingAt(const std::string& line, size_t endColumn, std::string_view text) {
  // "AMOUNT" ending at 41 starts at 41 + 1 - 6 = 36. The min keeps the start at column 1 or later
  // when the text is longer than `endColumn`.
  return At(line, endColumn + 1 - std::min(text.size(), endColumn), text);
}

double Rounded(const ExactDecimal& d) { return DecimalToDouble(RoundDecimal(d, 2)); }

}  // namespace

// A type outside these five, even an unknown one, counts as having a product code.
bool AutoTypeHasProductCode(std::string_view type) {
  return type != "ST" && type != "CO" && type != "CI" && type != "SC" && type != "FR";
}

bool AutoTypeCarriesTax(std::string_view type) { return IsInFixedList(kAutoUntaxedTypes, 2, type) != -1; }

AutoTransactionRecord NewMaintainedAutoTransaction(const CustomerRecord& customer, std::string_view autoId,
                                                   const SalesTaxRecord& tax, int16_t today) {
  // The ID comes from the customer and `autoId`; the lines below set what a first entry screen
  // needs before the user changes it.
  AutoTransactionRecord r = NewAutoTransactionRecord(customer.id, autoId);
  r.transactionType = "SA";
  r.productCode = ' ';
  r.status = 'A';
  r.amount = 0;
  // Only 'E' in the tax record makes the transaction exempt; any other value leaves it taxable.
  r.taxStatus = tax.salesTaxable == 'E' ? 'E' : 'T';
  // The amount starts at 0, so the taxes do too; AutoTransactionTaxes gives the real ones once an
  // amount is known.
  r.stateTax = r.countyTax = r.cityTax = 0;
  r.termsCode = customer.termsCode;
  r.comment = std::string(10, ' ');
  r.frequency = 'M';
  r.periodsToBill = 1;
  r.beginningDate = today;
  r.salesperson = customer.salesperson;
  r.lastInvoiceNumber = std::string(6, ' ');
  r.lastBilledDate = kDateNotSet;
  r.taxCode = PadText(customer.taxCode, 3);
  return r;
}

SalesTaxAmounts AutoTransactionTaxes(const AutoTransactionRecord& record, const SalesTaxRecord& tax) {
  // The tax record is the caller's choice: the record's own tax code is not compared with it here.
  if (!AutoTypeCarriesTax(record.transactionType) || record.taxStatus == 'E') return {};
  // The amount is rounded before the tax is worked out, so the tax rests on the amount as printed.
  return CalculateSalesTax(RoundMoney(record.amount), tax);
}

AutoTotals AutoTransactionTotals(const AutoTransactionRecord& r) {
  // Each figure is rounded before it is added or multiplied, so the totals agree with the printed
  // parts: three taxes of 1.004 give 3.00, not 3.01.
  const ExactDecimal amount = RoundDecimal(DecimalOfAmount(r.amount), 2);
  const ExactDecimal taxes = RoundDecimal(DecimalOfSingle(r.stateTax), 2) + RoundDecimal(DecimalOfSingle(r.countyTax), 2) +
                             RoundDecimal(DecimalOfSingle(r.cityTax), 2);
  const ExactDecimal periods = DecimalOfUnits(r.periodsToBill);
  AutoTotals t;
  t.amount = Rounded(amount);
  t.taxes = Rounded(taxes);
  t.total = Rounded(amount + taxes);
  // With 12 periods, an amount of 100.00 and taxes of 5.50, the run comes to 1200.00 + 66.00 =
  // 1266.00.
  t.completeAmount = Rounded(periods * amount);
  t.completeTaxes = Rounded(periods * taxes);
  t.completeTotal = Rounded(periods * (amount + taxes));
  return t;
}

std::vector<std::string> AutoListingHeadings() {
  // These columns must stay in step with those in AutoListingLine; the first heading line is a
  // literal spaced by hand to match.
  std::string second = At("", 1, "ID");
  second = At(second, 9, "ID");
  second = At(second, 15, "TYPE");
  second = At(second, 21, "CODE");
  second = At(second, 27, "ST");
  second = EndingAt(second, 41, "AMOUNT");
  second = At(second, 44, "T/E");
  second = EndingAt(second, 59, "TAX");
  second = EndingAt(second, 73, "TAX");
  second = EndingAt(second, 86, "TAX");
  second = At(second, 94, "CODE");
  second = At(second, 100, "COMMENT");
  second = At(second, 111, "FREQ");
  second = At(second, 117, "PERS");
  second = At(second, 124, "DATE");
  return {"CUST.   TRN.  TRN.  PROD           TRANS.             STATE        COUNTY         CITY       TRMS"
          "                   BILL   START",
          second};
}

std::string AutoListingLine(const AutoTransactionRecord& r) {
  std::string line = At("", 1, r.customerId);
  line = At(line, 9, r.autoId);
  line = At(line, 15, r.transactionType);
  line = At(line, 21, std::string(1, r.productCode));
  line = At(line, 27, std::string(1, r.status));
  // Numbers are placed by their last column, so they line up on the right under their headings.
  line = EndingAt(line, 41, FormatReportNumber(r.amount, 13));
  line = At(line, 44, std::string(1, r.taxStatus));
  line = EndingAt(line, 59, FormatReportNumber(r.stateTax, 10));
  line = EndingAt(line, 73, FormatReportNumber(r.countyTax, 10));
  line = EndingAt(line, 86, FormatReportNumber(r.cityTax, 10));
  line = At(line, 94, std::string(1, r.termsCode));
  // The next field starts at 111, so a comment longer than 11 characters loses its end.
  line = At(line, 100, r.comment);
  line = At(line, 111, std::string(1, r.frequency));
  // 12 periods fill columns 119 and 120, the right edge of the PERS heading.
  line = EndingAt(line, 120, std::to_string(r.periodsToBill));
  line = At(line, 124, DateToText(r.beginningDate));
  return TrimTrailingBlanks(line);
}

std::vector<std::string> AutoReportLines(const AutoTransactionRecord& r, const AutoTransactionRecord* before,
                                         bool deleted) {
  // New and old values come from the same list, so index k means the same field in both.
  auto values = [](const AutoTransactionRecord& a) {
    auto one = [](char c) { return std::string(1, c); };
    return std::vector<std::pair<std::string, std::string>>{
        {"Customer ID.......: ", a.customerId},     {"Auto Trans. ID....: ", a.autoId},
        {"Transaction Type..: ", a.transactionType}, {"Product Code......: ", one(a.productCode)},
        {"Status (A/I)......: ", one(a.status)},    {"Amount............: ", FormatReportAmount(a.amount)},
        {"Tax/Exempt (T/E)..: ", one(a.taxStatus)}, {"State Tax.........: ", FormatReportAmount(a.stateTax)},
        {"County Tax........: ", FormatReportAmount(a.countyTax)}, {"City Tax..........: ", FormatReportAmount(a.cityTax)},
        {"Terms Code (1-5)..: ", one(a.termsCode)}, {"Comment...........: ", a.comment},
        {"Frequency.........: ", one(a.frequency)}, {"Periods To Bill...: ", std::to_string(a.periodsToBill)},
        {"Beginning Date....: ", DateToText(a.beginningDate)}};
  };
  std::vector<std::string> lines;
  const auto now = values(r);
  // A `before` record decides for the change layout, whatever `deleted` says.
  if (before) {
    lines.push_back("MAINTAIN AUTOMATIC TRANSACTIONS CONTROL REPORT - CHANGE");
    lines.push_back(std::string(24, ' ') + PadText("NEW VALUE", 25) + "OLD VALUE");
    const auto old = values(*before);
    // Every field gets a line, changed or not; new values start at column 25 and old ones at
    // column 50.
    for (size_t k = 0; k < now.size(); ++k)
      lines.push_back(TrimTrailingBlanks(PadText(now[k].first, 24) + PadText(TrimTrailingBlanks(now[k].second), 25) +
                                         TrimTrailingBlanks(old[k].second)));
    return lines;
  }
  lines.push_back(deleted ? "** Deleted the following transaction: "
                          : "MAINTAIN AUTOMATIC TRANSACTIONS CONTROL REPORT - ADD");
  for (const auto& [label, value] : now) lines.push_back(TrimTrailingBlanks(label + value));
  return lines;
}

}  // namespace suite
