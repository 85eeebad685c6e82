// The control report of a DUERUN function; see control_report.h.
#include "receivables/duerun/control_report.h"

#include "common/records/suite_records.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/lib/ar_invoices.h"
#include "runtime/core/dates.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite::duerun {
namespace {
constexpr int kReportCancelled = 400;
}  // namespace

bool ControlReport::Ask() {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M0301KL]Print a Control Report? (Y/N): <Y000001>";
  screen.YesNoAnswer = -1;
  AskYesNo();
  if (screen.InputResult > 1) return false;
  // A no is still a true result: the function goes on with the report off, and Print() and End()
  // then do nothing.
  if (screen.YesNoAnswer != -1) return true;
  const auto& numbers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(1, std::string(numbers.begin(), numbers.end()));
  if (screen.InputResult == kReportCancelled || screen.InputResult > 1) return false;
  Open();
  return true;
}

bool ControlReport::ChooseAndOpen() {
  auto& screen = SharedScreen();
  const auto& numbers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(1, std::string(numbers.begin(), numbers.end()));
  if (screen.InputResult == kReportCancelled || screen.InputResult > 1) return false;
  return Open();
}

bool ControlReport::Open() {
  SharedReport().Title = title_;
  SetReportWidth(width_);
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) {
    Message("", "The control report could not be opened (error " + std::to_string(status) + ").");
    on_ = false;
    return false;
  }
  on_ = true;
  // Opening starts no page; the first Print() does, which is how End() can tell a report that
  // printed nothing.
  pageStarted_ = false;
  lines_ = 0;
  return true;
}

void ControlReport::Heading() {
  ReportHeading(SuiteCopies().CompanyName, title_, DateToText(date_), lines_);
  for (const auto& line : headings_) ReportLine(line);
  // `lines_` is the running line count that CheckPageBreak() works from, so the column headings
  // have to be added to it as well.
  lines_ += static_cast<int>(headings_.size());
}

void ControlReport::Print(const std::vector<std::string>& lines, int linesNeeded) {
  if (!on_) return;
  if (!pageStarted_) {
    pageStarted_ = true;
    NewReportPage(lines_);
    Heading();
  } else if (CheckPageBreak(linesNeeded, lines_) == -1) {
    Heading();
  }
  for (const auto& line : lines) ReportLine(line);
  lines_ += static_cast<int>(lines.size());
}

void ControlReport::End(const std::vector<std::string>& closingLines) {
  if (!on_) return;
  int status = 0;
  if (pageStarted_) {
    // Going through Print() gives the closing lines their own page check, with headings if they
    // move to a new page.
    Print(closingLines, static_cast<int>(closingLines.size()));
    CloseReportOutput(status);
  } else {
    FinishReportOutput(status);
  }
  on_ = false;
}

}  // namespace suite::duerun
