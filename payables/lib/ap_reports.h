// The control-report routines of the payables functions: the question whether to
// print one and its destination, the page heading, the end line and the check after
// a printed block. Page lengths and destinations are the report output's
// (runtime/reports/report_output.h).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace suite {

// "Print a Control Report? (Y/N):" with `defaultYes`; a yes asks the destination and
// opens the output in `width` columns. F10 or Shift-F10 at the question is copied
// into InputResult. Returns -1 when a report is being printed, else 0.
int AskControlReport(bool defaultYes, int width);
// A new page when `lines` is above 1, `pages` 1 when it was 0, the width, the
// standard heading with the title and the report date; `lines` becomes 5.
void PrintPayablesHeading(int width, int& lines, int& pages, std::string_view title);
// When `lines` is above 1: a blank line, "*** End of " + title + " ***", the width
// back to 80 and the output closed (a screen report is then shown); otherwise the
// output is closed without a line and nothing is shown.
void PrintReportEnd(int lines, std::string_view title);
// The line check after a printed block: its status (non-zero ends the print), and
// `lines` 1 when it failed.
int CheckReportBreak(int& lines);
// The destination of report `reportNumber` and the start of its output, unless the
// user cancelled (InputResult 400).
void StartReport(int reportNumber, std::string_view printerNumbers);

// The control report of one function inside a printout that its run keeps open: the
// run asked for it (AskControlReport), each function of the run prints its part (its
// own title, headings and totals, on new pages) and the run closes the printout
// (ClosePayablesReport), so the parts of one run go out together.
class PayablesControlReport {
 public:
  PayablesControlReport(std::string title, std::vector<std::string> headings, std::string vendorPicture,
                        int pageBreakAfter, int width = 132);
  // A new part: off unless the run's report is on; nothing printed yet.
  void Begin(bool on);
  bool On() const { return on_; }
  // One entry: the page heading and the column headings first on a new page (none
  // started in this part, or the line counter past the break), the vendor line
  // ("\    \ \ ... \" with ID and name) when the vendor changed, then the lines.
  void PrintEntry(const std::string& vendorId, const std::string& vendorName, const std::vector<std::string>& lines);
  // When the part printed an entry: a blank line, the totals line and the end line.
  void PrintTotals(const std::string& totalsLine);
  bool Printed() const { return pages_ > 0; }
  const std::string& Title() const { return title_; }

 private:
  void Line(const std::string& text);
  std::string title_;
  std::vector<std::string> headings_;
  std::string vendorPicture_;
  int pageBreakAfter_;
  int width_;
  bool on_ = false;
  int pages_ = 0;
  std::string lastVendor_;
};

// Ends the run's printout when the report was asked for (`on`): closed, and a screen
// report then shown; nothing is shown when nothing was printed. InputResult is kept.
void ClosePayablesReport(bool on);

// One value of a printed line: a text, a number, or nothing (the field stays blank).
using PrintValue = std::variant<std::monostate, std::string, double>;
// A report line from its picture, as the payables reports lay their lines out: "\  \"
// is a text field as wide as the backslashes and what lies between them (a longer
// text is cut); a run of "#" with "," and "." and an optional trailing "-" is a
// number, right-aligned, rounded to the picture's decimals (a number too wide is
// shown whole, never cut); everything else prints as it stands. The values fill the
// fields in order; fields without a value stay blank. A text given to a number field
// is right-aligned in it, a number given to a text field is its plain digits.
std::string FillPrintPicture(std::string_view picture, const std::vector<PrintValue>& values);

}  // namespace suite
