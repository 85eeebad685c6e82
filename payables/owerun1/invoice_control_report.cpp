// The Enter Invoices control report; see invoice_control_report.h.
#include "payables/owerun1/invoice_control_report.h"

#include <cmath>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_reports.h"
#include "payables/lib/ap_shared.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

// Turns each posted invoice into fixed-column text lines and keeps running totals for one run. The
// heading, vendor, invoice and total functions only build text; the class sends it out and counts
// the lines in the shared payables state. Start has to come first, since Print and Finish do
// nothing while the report is off. Print decides on page and vendor breaks before it writes an
// invoice, then adds to the totals that Finish prints.
constexpr int kPageBreakAfter = 55;
constexpr const char* kInvoicePicture =
    "       \\                       \\ \\      \\ ##,###,###.##- ##,###,###.##- ###### ##,###,###.##-  \\\\   #/#   "
    "\\                       \\";
constexpr const char* kDatesPicture = " \\      \\       \\      \\";
constexpr const char* kDistributionPicture = "###### ##,###,###.##-";
constexpr const char* kJobCostPicture = "\\        \\  \\          \\ \\         \\ ###,###,###.##-";
constexpr int kDatesColumn = 47;
// The 1-based column of the account field in kInvoicePicture: 7+25+1+8+1+14+1+14+1 = 72 characters
// stand before it. If that picture changes, this must follow, or later distribution lines no
// longer stand under the first.
constexpr int kDistributionColumn = 73;
// A number of blanks, not a column as above, so job-cost text starts at column 80. Its
// 52-character picture then ends at 131, inside the 132-column width.
constexpr int kJobCostIndent = 79;

double Inv(int field, const std::string& r) { return FieldNumber(kInvoiceSlot, field, r); }
std::string Date(int field, const std::string& r) { return DateToText(static_cast<int16_t>(Inv(field, r))); }

// An amount without an account still counts as used, and so does an account with a zero amount.
bool LineUsed(const std::string& r, int j) { return Inv(kInvFirstAccount + j, r) != 0 || Inv(kInvFirstAmount + j, r) != 0; }

std::string DistributionText(const std::string& r, int j) {
  return FillPrintPicture(kDistributionPicture, {Inv(kInvFirstAccount + j, r), Inv(kInvFirstAmount + j, r)});
}

}  // namespace

std::vector<std::string> InvoiceReportHeadings() {
  return {"VENDOR     VENDOR NAME/          INVOICE          DUE      DISCOUNT        DISTRIBUTION      PRE-  ACCOUNT",
          "  ID       INVOICE NO.             DATE    AMOUNT/DATE    AMOUNT/DATE  ACCOUNT    AMOUNT     PAID   C/AP       "
          "COMMENT",
          "------ ------------------------- -------- -------------  ------------- ------- ------------- ----  -----  "
          "-------------------------"};
}

std::string InvoiceReportVendorLine(const std::string& vendorId, const std::string& name) {
  return FillPrintPicture("\\    \\ \\                       \\", {vendorId, name});
}

std::vector<std::string> InvoiceReportLines(const std::string& r, const JobCostLines* jobCost) {
  std::vector<std::string> lines;
  const bool first = LineUsed(r, 0);
  // The values follow the picture's fields in order. An unused first distribution line passes
  // empty values, so that no zeros are printed for it.
  lines.push_back(FillPrintPicture(
      kInvoicePicture,
      {GetField(kInvoiceSlot, kInvNumber, r), Date(kInvDate, r), Inv(kInvAmount, r), Inv(kInvDiscount, r),
       first ? PrintValue(Inv(kInvFirstAccount, r)) : PrintValue(), first ? PrintValue(Inv(kInvFirstAmount, r)) : PrintValue(),
       GetField(kInvoiceSlot, kInvPrePaid, r) == "Y" ? "Y" : "N", Inv(kInvCashCode, r), Inv(kInvAPCode, r),
       GetField(kInvoiceSlot, kInvComment, r)}));
  std::string second(static_cast<size_t>(kDatesColumn - 1), ' ');
  second += FillPrintPicture(kDatesPicture, {Date(kInvDueDate, r), Date(kInvDiscountDate, r)});
  // The second distribution line shares the row of the due and discount dates; the third and later
  // ones get rows of their own.
  if (LineUsed(r, 1)) PutAt(second, kDistributionColumn, DistributionText(r, 1));
  lines.push_back(TrimTrailingBlanks(second));
  for (int j = 2; j < kDistributionLines; ++j)
    if (LineUsed(r, j)) lines.push_back(std::string(kDistributionColumn - 1, ' ') + DistributionText(r, j));
  // A non-null but empty list still prints the two job-cost headings; only null leaves them out.
  if (jobCost != nullptr) {
    const std::string indent(kJobCostIndent, ' ');
    lines.push_back(indent + "JOB NUMBER   PHASE CODE   COST CODE     AMOUNT");
    lines.push_back(indent + "----------  ------------ ----------- ---------------");
    for (const JobCostLine& l : *jobCost)
      if (!IsBlankText(l.job) || std::fabs(l.amount) >= 0.01)
        lines.push_back(indent + FillPrintPicture(kJobCostPicture, {l.job, l.phase, l.costCode, l.amount}));
  }
  lines.emplace_back();
  return lines;
}

std::string InvoiceReportTotalLine(int count, double amount, double discount) {
  // The amount begins at column 43 and the discount at 58, under the same columns of the invoice
  // lines.
  return FillPrintPicture("    TOTAL INVOICES ADDED: #####           ##,###,###.##- ##,###,###.##-",
                          {static_cast<double>(count), amount, discount});
}

bool InvoiceControlReport::Start() {
  auto& ap = PayablesShared();
  on_ = AskControlReport(true, kInvoiceReportWidth) == -1;
  ap.ReportTitle = kInvoiceReportTitle;
  ap.ReportLines = 0;
  ap.ReportPages = 0;
  // Separate from on_: a run can go on with the report off.
  return SharedScreen().InputResult <= 1;
}

void InvoiceControlReport::Line(const std::string& text) {
  ReportLine(text);
  ++PayablesShared().ReportLines;
}

void InvoiceControlReport::Print(const std::string& vendorId, const std::string& vendorName,
                                 const std::string& invoice, const JobCostLines* jobCost) {
  if (!on_) return;
  auto& ap = PayablesShared();
  // Tested once per invoice, so this test does not split one: at 55 lines it still starts on the
  // current page and may run past it, at 56 it starts a new page.
  if (ap.ReportPages == 0 || ap.ReportLines > kPageBreakAfter) {
    PrintPayablesHeading(kInvoiceReportWidth, ap.ReportLines, ap.ReportPages, kInvoiceReportTitle);
    Line("");
    for (const std::string& heading : InvoiceReportHeadings()) Line(heading);
    // The padded ID is never empty, so clearing this repeats the vendor line under every new
    // heading.
    lastVendor_.clear();
  }
  if (PadText(vendorId, 6) != lastVendor_) {
    Line(InvoiceReportVendorLine(vendorId, vendorName));
    lastVendor_ = PadText(vendorId, 6);
  }
  for (const std::string& line : InvoiceReportLines(invoice, jobCost)) Line(line);
  ++count_;
  // Rounding at each addition keeps binary fractions from building up over a long run.
  amount_ = RoundCents(amount_ + Inv(kInvAmount, invoice));
  discount_ = RoundCents(discount_ + Inv(kInvDiscount, invoice));
}

void InvoiceControlReport::Finish() {
  if (!on_) return;
  auto& ap = PayablesShared();
  // With no invoice printed the count is still 0 from Start, and no total line appears.
  if (ap.ReportLines > 1) {
    Line("");
    Line(InvoiceReportTotalLine(count_, amount_, discount_));
  }
  PrintReportEnd(ap.ReportLines, kInvoiceReportTitle);
  on_ = false;
}

}  // namespace suite
