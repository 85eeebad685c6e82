// The control report of an inventory function; see control_report.h.
#include "inventory/lib/control_report.h"

#include "common/records/suite_records.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {
// Sends report lines to the output the user picks, either as one finished list through
// PrintWholeReport or block by block through ControlReport. For the latter, Start settles the
// destination, Print adds blocks and End closes. The printing_ flag turns Print and End into
// no-ops when no report was wanted, so callers need not test for it. lines_ tracks how much of the
// current page is used and decides where the next page begins.
constexpr int kReportCancelled = 400;
constexpr int kControlReports = 1;  // the printer assignments' first report
}  // namespace

void PrintWholeReport(const WholeReport& report, const std::vector<std::string>& lines) {
  auto& screen = SharedScreen();
  ChooseReportOutput(report.reportNumber, report.printerNumbers);
  if (screen.InputResult == kReportCancelled || screen.InputResult > 1) return;
  if (!report.waitMarkup.empty()) ShowMarkup(report.waitMarkup);
  SharedReport().Title = report.title;
  SetReportWidth(report.width);
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) {
    ShowInventoryMessage("", "The report could not be opened (error " + std::to_string(status) + ").");
    return;
  }
  int count = 0;
  NewReportPage(count);
  ReportHeading(report.companyName, report.title, report.date, count);
  for (const std::string& line : lines) {
    // A result of -1 means a new page has begun, which needs its heading before the line is
    // printed.
    if (CheckPageFull(count, 1) == -1) ReportHeading(report.companyName, report.title, report.date, count);
    ReportLine(line);
    ++count;
  }
  ReportLine("");
  ReportEnd(report.title);
  CloseReportOutput(status);
}

bool ControlReport::Start(const std::string& title, int width, std::vector<std::string> headings) {
  auto& screen = SharedScreen();
  title_ = title;
  headings_ = std::move(headings);
  printing_ = false;
  pageStarted_ = false;
  lines_ = 0;
  // Forcing the report skips only this question; the destination is still asked for below.
  bool print = InventoryShared().Options.forceControlReports == 'Y';
  if (!print) {
    print = AskInventoryQuestion("[CM0301KL]Print a Control Report? (Y/N): <Y000001>", -1);
    if (screen.InputResult > 1) return false;
  }
  // Declining is a success: the caller carries on with its work, and Printing() stays false.
  if (!print) return true;
  const auto& numbers = InventoryShared().ReportPrinterNumbers;
  ChooseReportOutput(kControlReports, std::string(numbers.begin(), numbers.end()));
  if (screen.InputResult == kReportCancelled || screen.InputResult > 1) return false;
  SharedReport().Title = title_;
  SetReportWidth(width);
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) {
    ShowInventoryMessage("", "The control report could not be opened (error " + std::to_string(status) + ").");
    return false;
  }
  printing_ = true;
  return true;
}

void ControlReport::Heading() {
  ReportHeading(SuiteCopies().CompanyName, title_, date_, lines_);
  for (const std::string& line : headings_) ReportLine(line);
  // The column headings take up page space, so they are counted before the next block is measured.
  lines_ += static_cast<int>(headings_.size());
}

void ControlReport::Print(const std::vector<std::string>& lines, bool ownPage) {
  if (!printing_) return;
  // Each string counts as one printed line, so a line break inside a string would upset the page
  // count.
  const int needed = static_cast<int>(lines.size());
  if (!pageStarted_ || ownPage) {
    pageStarted_ = true;
    NewReportPage(lines_);
    Heading();
  } else if (CheckPageFull(lines_, needed) == -1) {
    Heading();
  }
  for (const std::string& line : lines) ReportLine(line);
  lines_ += needed;
}

// With 60 lines to a page and 12 used, 48 are left. Before the first block the result is the full
// 60, with the headings not yet deducted.
int ControlReport::LinesLeft() const { return ReportPageLines() - (pageStarted_ ? lines_ : 0); }

void ControlReport::End(const std::string& endLine) {
  if (!printing_) return;
  int status = 0;
  if (pageStarted_) {
    if (endLine.empty())
      ReportEnd(title_);
    else
      ReportLine(endLine);
    CloseReportOutput(status);
  } else {
    // The output was opened but no page was started, so it is finished without an end line.
    FinishReportOutput(status);
  }
  printing_ = false;
}

}  // namespace suite
