// The control reports of the credit and deletion functions; see credit_reports.h.
#include "payables/owerun1/credit_reports.h"

#include <cmath>
#include <cstdio>

#include "payables/lib/ap_deletion_posting.h"
#include "payables/lib/ap_layouts.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Turns entered and deleted credits, invoices and discounts not allowed into printed text: for
// each function a report object with its headings, the lines of one entry and a totals line. The
// line builders read a record or a struct, return finished strings and keep nothing between calls,
// so the caller sums the totals and passes them in. An entry's first line also carries its first
// distribution line; later ones are set at a fixed column further down. Signs are turned only
// where an open credit is entered; the other builders print what they are given.
constexpr int kPageBreakAfter = 44;
// The backslashes are the two ends of a text field and count in its width, so the fields take 6
// and 25 places, as many as the dashes of the vendor headings.
constexpr const char* kVendorPicture = "\\    \\ \\                       \\";
constexpr const char* kJobCostHeading = "JOB NUMBER   PHASE CODE   COST CODE     AMOUNT";
constexpr const char* kJobCostRule = "----------  ------------ ----------- ---------------";
// The four fields and their gaps take 52 columns (10 + 2 + 12 + 1 + 11 + 1 + 15), the same as the
// rule above, so heading, rule and picture must change together.
constexpr const char* kJobCostPicture = "\\        \\  \\          \\ \\         \\ ###,###,###.##-";

double Inv(int field, const std::string& r) { return FieldNumber(kInvoiceSlot, field, r); }
std::string Date(int16_t day) { return DateToText(day); }
// The record gives the day number as a double; it is narrowed to 16 bits because DateToText is fed
// a day of that size.
std::string InvDate(int field, const std::string& r) { return Date(static_cast<int16_t>(Inv(field, r))); }

// One of the two values is enough: a first distribution line with account 4000 and amount 0 still
// shows on the entry's line.
bool LineUsed(const std::string& r, int j) {
  return Inv(kInvFirstAccount + j, r) != 0 || Inv(kInvFirstAmount + j, r) != 0;
}
// Stricter than LineUsed: a later line with account 4000 and amount 0 is left out, so it takes no
// print line of its own.
bool LineHasBoth(const std::string& r, int j) {
  return Inv(kInvFirstAccount + j, r) != 0 && Inv(kInvFirstAmount + j, r) != 0;
}

// A line of `width` blanks with `text` at 1-based `column`.
std::string At(int column, const std::string& text) { return std::string(static_cast<size_t>(column - 1), ' ') + text; }

// The job-cost block after a credit: a blank line, the headings and each line with a
// job and an amount, all indented by `indent`.
void AddJobCostBlock(std::vector<std::string>& lines, const JobCostLines* jobCost, int indent) {
  // Null means the entry has no job-cost block at all, not even the blank line and the headings.
  if (jobCost == nullptr) return;
  const std::string pad(static_cast<size_t>(indent), ' ');
  lines.emplace_back();
  lines.push_back(pad + kJobCostHeading);
  lines.push_back(pad + kJobCostRule);
  // The size is tested without its sign, so -25.00 prints while 0.004 is dropped as less than a
  // cent. The headings above do not depend on any line passing.
  for (const JobCostLine& l : *jobCost)
    if (!IsBlankText(l.job) && std::fabs(l.amount) >= 0.01)
      lines.push_back(pad + FillPrintPicture(kJobCostPicture, {l.job, l.phase, l.costCode, l.amount}));
}

}  // namespace

// ---- Enter Open Credits ----------------------------------------------------------------

PayablesControlReport OpenCreditReport() {
  return PayablesControlReport(
      "Enter Open Credits Control Report",
      {" VENDOR     VENDOR NAME/                CREDIT                         DISTRIBUTION     ",
       "   ID       OPEN CREDIT NO.              DATE         CREDIT AMOUNT      ACCOUNT          AMOUNT                   "
       "COMMENT ",
       " ------ -------------------------      --------      --------------      -------       -------------       "
       "-------------------------"},
      kVendorPicture, kPageBreakAfter);
}

// The entry line comes first, then the other distribution lines, the job-cost block and the
// closing blank line; the caller prints them in this order.
std::vector<std::string> OpenCreditReportLines(const std::string& r, const JobCostLines* jobCost) {
  constexpr const char* kCredit =
      "       \\                       \\      \\      \\      ##,###,###.##-       ######       ##,###,###.##-      "
      "\\                       \\";
  constexpr const char* kDistribution = "######       ##,###,###.##-";
  constexpr int kDistributionColumn = 74;
  std::vector<std::string> lines;
  const bool first = LineUsed(r, 0);
  // The record holds the credit negative, so amounts are negated here: -150.00 on file prints as
  // 150.00. An unused first distribution line passes empty values, which keeps the comment the
  // last of the six arguments the picture expects.
  lines.push_back(FillPrintPicture(
      kCredit, {GetField(kInvoiceSlot, kInvNumber, r), InvDate(kInvDate, r), -Inv(kInvAmount, r),
                first ? PrintValue(Inv(kInvFirstAccount, r)) : PrintValue(),
                first ? PrintValue(-Inv(kInvFirstAmount, r)) : PrintValue(), GetField(kInvoiceSlot, kInvComment, r)}));
  for (int j = 1; j < kDistributionLines; ++j)
    if (LineHasBoth(r, j))
      lines.push_back(At(kDistributionColumn, FillPrintPicture(kDistribution, {Inv(kInvFirstAccount + j, r),
                                                                               -Inv(kInvFirstAmount + j, r)})));
  // An indent of 80 and the block's 52 columns end exactly at column 132, the report's width; a
  // wider block would not fit.
  AddJobCostBlock(lines, jobCost, 80);
  lines.emplace_back();
  return lines;
}

// The total is printed with the sign it comes with, so the caller has to sum the credits as
// positive amounts to match the entry lines.
std::string OpenCreditTotalLine(int count, double total) {
  return FillPrintPicture("             TOTAL CREDITS ADDED: #####             ##,###,###.##-",
                          {static_cast<double>(count), total});
}

// ---- Enter Specific Credits ------------------------------------------------------------

PayablesControlReport SpecificCreditReport() {
  // This report is set 7 columns further right, so it has its own vendor picture with 7 leading
  // blanks instead of kVendorPicture.
  return PayablesControlReport(
      "Enter Specific Credits Control Report",
      {"       VENDOR     VENDOR NAME/                 CREDIT            CREDIT         DISTRIBUTION",
       "         ID       INVOICE NO.                   DATE             AMOUNT           ACCOUNT           AMOUNT       "
       "   REFERENCE",
       "       ------ -------------------------       --------       --------------       -------       -------------     "
       "  ---------"},
      "       \\    \\ \\                       \\", kPageBreakAfter);
}

// Nothing is negated here: the struct carries the credit and its parts as they were entered, not
// as a record stores them.
std::vector<std::string> SpecificCreditReportLines(const SpecificCreditPrint& c, const JobCostLines* jobCost) {
  constexpr const char* kCredit =
      "              \\                       \\       \\      \\       ##,###,###.##-        ######      "
      "##,###,###.##-       \\       \\";
  constexpr const char* kDistribution = "######      ##,###,###.##-";
  constexpr int kDistributionColumn = 84;
  std::vector<std::string> lines;
  // Only the credit decides, not the account. With line credits of 0 and 40.00 the entry line
  // leaves its distribution fields empty and the 40.00 follows on its own line at column 84.
  const bool first = c.lineCredits[0] != 0;
  lines.push_back(FillPrintPicture(kCredit, {c.invoiceNumber, Date(c.date), c.credit,
                                             first ? PrintValue(c.accounts[0]) : PrintValue(),
                                             first ? PrintValue(c.lineCredits[0]) : PrintValue(), c.reference}));
  // Arrays count from 0 and index 0 belongs to the entry line. An account of the invoice that got
  // no part of the credit is skipped.
  for (size_t k = 1; k < c.accounts.size(); ++k)
    if (c.accounts[k] != 0 && c.lineCredits[k] != 0)
      lines.push_back(At(kDistributionColumn, FillPrintPicture(kDistribution, {c.accounts[k], c.lineCredits[k]})));
  AddJobCostBlock(lines, jobCost, 73);
  lines.emplace_back();
  return lines;
}

std::string SpecificCreditTotalLine(int count, double total) {
  return FillPrintPicture("     TOTAL CREDITS ADDED: #####                              ##,###,###.##-",
                          {static_cast<double>(count), total});
}

// ---- Delete Invoices, Discounts Not Allowed, Open Credits ------------------------------

PayablesControlReport EntryDeletionReport(int mode) {
  // The three kinds share headings and columns; the mode only selects the title.
  return PayablesControlReport(
      EntryKindTextsOf(mode).reportTitle,
      {"VENDOR     VENDOR NAME/            INVOICE                         DISCOUNT                DISTRIBUTION",
       "  ID       INVOICE NO.               DATE        AMOUNT/DATE      AMOUNT/DATE   ACCOUNT       AMOUNT              "
       "COMMENT",
       "------ -------------------------   --------    --------------   --------------  -------   --------------   "
       "------------------------"},
      kVendorPicture, kPageBreakAfter);
}

// Amounts keep the sign on file, so a deleted open credit of -150.00 prints as a negative amount,
// unlike in OpenCreditReportLines.
std::vector<std::string> EntryDeletionReportLines(const std::string& r) {
  constexpr const char* kEntry =
      "       \\                       \\   \\      \\    ##,###,###.##-   ##,###,###.##-   ######   ##,###,###.##-   "
      "\\                       \\";
  constexpr const char* kDates = "\\      \\         \\      \\";
  constexpr const char* kDistribution = "######   ##,###,###.##-";
  constexpr int kDatesColumn = 52;
  constexpr int kDistributionColumn = 82;
  const auto distribution = [&](int j) {
    return FillPrintPicture(kDistribution, {Inv(kInvFirstAccount + j, r), Inv(kInvFirstAmount + j, r)});
  };
  std::vector<std::string> lines;
  const bool first = LineUsed(r, 0);
  lines.push_back(FillPrintPicture(
      kEntry, {GetField(kInvoiceSlot, kInvNumber, r), InvDate(kInvDate, r), Inv(kInvAmount, r), Inv(kInvDiscount, r),
               first ? PrintValue(Inv(kInvFirstAccount, r)) : PrintValue(),
               first ? PrintValue(Inv(kInvFirstAmount, r)) : PrintValue(), GetField(kInvoiceSlot, kInvComment, r)}));
  std::string second = At(kDatesColumn, FillPrintPicture(kDates, {InvDate(kInvDueDate, r), InvDate(kInvDiscountDate, r)}));
  if (LineHasBoth(r, 1)) PutAt(second, kDistributionColumn, distribution(1));
  lines.push_back(TrimTrailingBlanks(second));
  for (int j = 2; j < kDistributionLines; ++j)
    if (LineHasBoth(r, j)) lines.push_back(At(kDistributionColumn, distribution(j)));
  lines.emplace_back();
  return lines;
}

std::string EntryDeletionTotalLine(int mode, int count, double amount, double discount) {
  char number[16];
  // The count is padded to 4 places, so 7 becomes three blanks and a 7, while 12345 simply takes
  // 5. The longest int with its sign needs 12 bytes with the terminator, which the buffer holds.
  std::snprintf(number, sizeof number, "%4d", count);
  return FillPrintPicture("\\                                            \\ ##,###,###.##-   ##,###,###.##-",
                          {std::string("TOTAL ") + EntryKindTextsOf(mode).plural + " DELETED" + number, amount, discount});
}

// ---- Delete Specific Credits -----------------------------------------------------------

PayablesControlReport CreditDeletionReport() {
  return PayablesControlReport(
      "Delete Specific Credits Control Report",
      {"VENDOR     VENDOR NAME/                     REF.            INVOICE                                                   "
       "DISTRIBUTION",
       "  ID       INVOICE NO.                      CODE              DATE                AMOUNT             ACCOUNT     "
       "        AMOUNT",
       "------ -------------------------          --------          --------          --------------         -------     "
       "    --------------"},
      kVendorPicture, kPageBreakAfter);
}

// The lines array is used from 1: accounts in 1 to 8, their amounts 8 places higher in 9 to 16.
std::vector<std::string> CreditDeletionReportLines(const CheckDetails& c) {
  constexpr const char* kEntry =
      "       \\                       \\          \\      \\          \\      \\          ##,###,###.##-         ######"
      "          ##,###,###.##-";
  constexpr const char* kDistribution = "######         ##,###,###.##-";
  constexpr int kDistributionColumn = 103;
  std::vector<std::string> lines;
  // Here the first line needs both account and amount, unlike the other reports, where one value
  // can be enough.
  const bool first = c.lines[1] != 0 && c.lines[9] != 0;
  // Amount and discount print as one sum: -90.00 and -10.00 give -100.00.
  lines.push_back(FillPrintPicture(kEntry, {c.invoiceNumber, c.reference, Date(c.date), c.amount + c.discount,
                                            first ? PrintValue(c.lines[1]) : PrintValue(),
                                            first ? PrintValue(c.lines[9]) : PrintValue()}));
  // For k = 3 the account is in lines[3] and its amount in lines[11]; going past 8 would read
  // amounts as accounts.
  for (size_t k = 2; k <= 8; ++k)
    if (c.lines[k] != 0 && c.lines[k + 8] != 0)
      lines.push_back(At(kDistributionColumn, FillPrintPicture(kDistribution, {c.lines[k], c.lines[k + 8]})));
  lines.emplace_back();
  return lines;
}

// The caller's total prints with its own sign, so credits summed as negative amounts give a
// negative total.
std::string CreditDeletionTotalLine(int count, double total) {
  return FillPrintPicture("  TOTAL CREDITS DELETED: #####                                                ##,###,###.##-",
                          {static_cast<double>(count), total});
}

}  // namespace suite
