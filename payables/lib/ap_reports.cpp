// Payables control-report routines; see ap_reports.h.
#include "payables/lib/ap_reports.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/records/suite_records.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_shared.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/text.h"
#include "runtime/core/shared_block.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Runs the printed side of the payables functions: it asks for a report, opens its output, lays
// out lines from pictures, prints headings and closes the output. For a control report,
// AskControlReport opens the output and zeroes the shared counters, a PayablesControlReport prints
// its part through Begin, PrintEntry and PrintTotals, and ClosePayablesReport ends the run. The
// line counter in PayablesShared links these steps, deciding both page breaks and how the output
// is closed. Reports that keep their own counter use StartReport, PrintPayablesHeading,
// CheckReportBreak and PrintReportEnd instead.
std::string PrinterNumbers() {
  const auto& numbers = SuiteCopies().PrinterNumber;
  return std::string(numbers.begin(), numbers.end());
}

bool IsNumberPicture(char c) { return c == '#' || c == ',' || c == '.'; }

// A number in a text field: its whole digits, or with two decimals.
std::string PlainNumber(double value) {
  char text[64];
  // 12 gives "12" and 12.5 gives "12.50".
  std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.2f", value);
  return text;
}

}  // namespace

std::string FillPrintPicture(std::string_view picture, const std::vector<PrintValue>& values) {
  std::string line;
  size_t next = 0;
  // An empty value still uses up its turn, so a caller can blank one field without shifting the
  // later ones.
  const auto value = [&]() -> const PrintValue* { return next < values.size() ? &values[next++] : nullptr; };
  for (size_t at = 0; at < picture.size();) {
    const char c = picture[at];
    if (c == '\\') {
      const size_t close = picture.find('\\', at + 1);
      // A backslash without a partner counts as a field one character wide, so the scan still
      // moves on.
      const size_t width = close == std::string_view::npos ? 1 : close - at + 1;
      const PrintValue* v = value();
      std::string text;
      if (v != nullptr && std::holds_alternative<std::string>(*v)) text = std::get<std::string>(*v);
      if (v != nullptr && std::holds_alternative<double>(*v)) text = PlainNumber(std::get<double>(*v));
      line += PadText(text, width);
      at += width;
      continue;
    }
    if (c == '#') {
      size_t end = at;
      while (end < picture.size() && IsNumberPicture(picture[end])) ++end;
      // One minus right after the run belongs to the field, so "#,###.##-" is a single field of
      // nine. A full stop directly after "#" is taken in as well.
      if (end < picture.size() && picture[end] == '-') ++end;
      const std::string field(picture.substr(at, end - at));
      const PrintValue* v = value();
      std::string text(field.size(), ' ');
      if (v != nullptr && std::holds_alternative<double>(*v)) text = FormatPicture(std::get<double>(*v), field);
      if (v != nullptr && std::holds_alternative<std::string>(*v)) {
        const std::string& s = std::get<std::string>(*v);
        // A text too long for a number field is kept whole and pushes the rest of the line right,
        // whereas a text field cuts it.
        text = s.size() >= field.size() ? s : std::string(field.size() - s.size(), ' ') + s;
      }
      line += text;
      at = end;
      continue;
    }
    line += c;
    ++at;
  }
  return line;
}

int AskControlReport(bool defaultYes, int width) {
  auto& screen = SharedScreen();
  screen.MarkupLines.assign(kMarkupLineCount, "");
  screen.MarkupStart = 0;
  screen.MarkupText() = "{  0*0}[M0301KL]Print a Control Report? (Y/N): <Y000001>";
  // Yes is -1 and no is 0, both as the default set here and as the answer tested below.
  screen.YesNoAnswer = defaultYes ? -1 : 0;
  AskYesNo();
  if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
    screen.InputResult = screen.LastKey;
    return 0;
  }
  if (screen.InputResult > 1 || screen.YesNoAnswer != -1) return 0;
  ChooseReportOutput(1, PrinterNumbers());
  if (screen.InputResult == 400) {
    // A cancelled destination means going on without a report, so the code is cleared before the
    // caller can take it for leaving the function.
    screen.InputResult = 0;
    return 0;
  }
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) return 0;
  SetReportWidth(width);
  auto& ap = PayablesShared();
  ap.ReportLines = 0;
  ap.ReportPages = 0;
  ap.ReportWidth = width;
  return -1;
}

void PrintPayablesHeading(int width, int& lines, int& pages, std::string_view title) {
  // The first heading opens page 1 as a later one opens the next page.
  if (lines > 1 || SharedReport().PageNumber == 0) NewReportPage(lines);
  // This only marks that something was printed; it stays 1 on later pages, and the real page
  // number is the report output's.
  if (pages == 0) pages = 1;
  SetReportWidth(width);
  int headingLines = 0;
  ReportHeading(SuiteCopies().CompanyName, title, PayablesShared().ReportDate, headingLines);
  lines = 5;
}

void PrintReportEnd(int lines, std::string_view title) {
  if (lines <= 1) {
    // Nothing was printed: the output is closed all the same, without an end line.
    int status = 0;
    FinishReportOutput(status);
    SetReportWidth(80);
    if (status != 0) ShowPayablesMessage("", SharedReport().Problem);
    return;
  }
  ReportLine("");
  ReportEnd(title);
  SetReportWidth(80);
  int status = 0;
  CloseReportOutput(status);
}

int CheckReportBreak(int& lines) {
  auto& s = Shared();
  s.FileStatus = 0;
  int status = 0;
  CheckReportLine(status);
  s.FileStatus = static_cast<int16_t>(status);
  // A counter of 1 makes a following PrintReportEnd close the output without an end line.
  if (status != 0) lines = 1;
  return status;
}

void StartReport(int reportNumber, std::string_view printerNumbers) {
  auto& screen = SharedScreen();
  screen.MarkupLines.assign(kMarkupLineCount, "");
  ChooseReportOutput(reportNumber, printerNumbers);
  // InputResult keeps 400 here, so the caller can see the cancellation.
  if (screen.InputResult == 400) return;
  int status = 0;
  OpenReportOutput(status);
}

PayablesControlReport::PayablesControlReport(std::string title, std::vector<std::string> headings,
                                             std::string vendorPicture, int pageBreakAfter, int width)
    : title_(std::move(title)),
      headings_(std::move(headings)),
      vendorPicture_(std::move(vendorPicture)),
      pageBreakAfter_(pageBreakAfter),
      width_(width) {}

// The shared line counter is left alone, so a second part still finds it above 1 and its first
// heading opens a new page.
void PayablesControlReport::Begin(bool on) {
  on_ = on;
  pages_ = 0;
  lastVendor_.clear();
}

void PayablesControlReport::Line(const std::string& text) {
  ReportLine(text);
  ++PayablesShared().ReportLines;
}

void PayablesControlReport::PrintEntry(const std::string& vendorId, const std::string& vendorName,
                                       const std::vector<std::string>& lines) {
  if (!on_) return;
  auto& ap = PayablesShared();
  // The test comes before the entry, never inside it, so an entry's lines may run past the break.
  // With a break of 50, a counter of 50 still prints on this page and 51 starts the next.
  if (pages_ == 0 || ap.ReportLines > pageBreakAfter_) {
    ap.ReportTitle = title_;
    PrintPayablesHeading(width_, ap.ReportLines, pages_, title_);
    Line("");
    for (const std::string& heading : headings_) Line(heading);
    // Forgetting the vendor makes its line print again under the new heading.
    lastVendor_.clear();
  }
  // The padded ID is six characters even when empty, so it always differs from the cleared value
  // and the first entry gets its vendor line.
  const std::string vendor = PadText(vendorId, 6);
  if (vendor != lastVendor_) {
    Line(FillPrintPicture(vendorPicture_, {vendorId, vendorName}));
    lastVendor_ = vendor;
  }
  for (const std::string& line : lines) Line(line);
}

void PayablesControlReport::PrintTotals(const std::string& totalsLine) {
  if (!on_ || pages_ == 0) return;
  Line("");
  Line(totalsLine);
  Line("");
  ReportEnd(title_);
  // ReportEnd does not go through Line, so its line is counted by hand.
  ++PayablesShared().ReportLines;
}

void ClosePayablesReport(bool on) {
  if (!on) return;
  auto& screen = SharedScreen();
  // Closing or showing the report may change InputResult, so the function's own result is put back
  // afterwards.
  const int16_t kept = screen.InputResult;
  int status = 0;
  SetReportWidth(80);
  // A heading sets the counter to 5, so a value of 1 or less means nothing was printed.
  if (PayablesShared().ReportLines > 1) {
    CloseReportOutput(status);
  } else {
    FinishReportOutput(status);
    if (status != 0) ShowPayablesMessage("", SharedReport().Problem);
  }
  screen.InputResult = kept;
}

}  // namespace suite
