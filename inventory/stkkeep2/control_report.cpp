// The control report of a maintenance function; see control_report.h.
#include "inventory/stkkeep2/control_report.h"

#include "common/records/suite_records.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Prints a paged control report whose state rests on three flags. Choose asks for the report and
// its destination and calls Open, which sets active_; while that is false, Print and NewPage
// return at once, so callers need not test it. The first Print of a section turns to a new page,
// and EndSection clears started_ to bring that about again.
constexpr int kReportCancelled = 400;
constexpr int kControlReports = 1;  // the printer assignment of control reports

}  // namespace

ControlReport::ControlReport(std::string title, int width, int margin)
    : title_(std::move(title)), width_(width), margin_(margin) {}

bool ControlReport::Choose() {
  auto& screen = SharedScreen();
  const auto& in = InventoryShared();
  if (in.Options.forceControlReports != 'Y') {
    const bool print = AskInventoryQuestion("[CM0301KL]Print a Control Report? (Y/N): <Y000001>", -1);
    if (screen.InputResult > 1) return false;
    // Answering no still returns true: the function goes on with active_ false, and nothing is
    // printed.
    if (!print) return true;
  }
  ChooseReportOutput(kControlReports, std::string(in.ReportPrinterNumbers.begin(), in.ReportPrinterNumbers.end()));
  if (screen.InputResult == kReportCancelled || screen.InputResult > 1) return false;
  return Open();
}

bool ControlReport::Open() {
  SharedReport().Title = title_;
  SetReportWidth(width_);
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) {
    ShowInventoryMessage("", "The control report could not be opened (error " + std::to_string(status) + ").");
    return false;
  }
  active_ = true;
  return true;
}

void ControlReport::Heading() {
  ReportHeading(SuiteCopies().CompanyName, title_, ProgramShared().WorkingDate, lines_);
  if (!columnHeads) return;
  for (const std::string& line : columnHeads()) {
    ReportLine(line);
    // Column heads count as printed lines, so the next CheckPageFull sees the room they took.
    ++lines_;
  }
}

void ControlReport::NewPage() {
  if (!active_) return;
  started_ = printed_ = true;
  NewReportPage(lines_);
  Heading();
}

void ControlReport::Print(const std::vector<std::string>& lines) {
  if (!active_) return;
  // The block is measured whole before any of it is printed, which keeps its lines on one page.
  const int needed = static_cast<int>(lines.size());
  if (!started_) {
    NewPage();
  } else if (CheckPageFull(lines_, needed, margin_) == -1) {
    Heading();
  }
  for (const std::string& line : lines) ReportLine(line);
  lines_ += needed;
}

void ControlReport::EndSection(const std::vector<std::string>& endLines, std::string nextTitle,
                               std::function<std::vector<std::string>()> nextHeads) {
  if (active_ && started_) {
    for (const std::string& line : endLines) ReportLine(line);
    // printed_ stays true, so Close still closes the output properly when the next section prints
    // nothing.
    started_ = false;
  }
  title_ = std::move(nextTitle);
  columnHeads = std::move(nextHeads);
}

void ControlReport::Close(const std::vector<std::string>& endLines) {
  if (!active_) return;
  int status = 0;
  if (printed_) {
    // The close finishes the last page: the next report starts on a new one.
    if (started_)
      for (const std::string& line : endLines) ReportLine(line);
    CloseReportOutput(status);
  } else {
    FinishReportOutput(status);
  }
  active_ = false;
  started_ = printed_ = false;
}

}  // namespace suite
