// The control report of an inventory function: whether one is printed and where
// (screen, disk or the workstation's control-report printer), its pages under the
// standard heading and the function's column headings, and its end line.
//
// Invariants:
// - Nothing is printed, and no page started, until the first block is; a report
//   that printed nothing ends without an end line or a viewer.
// - A block is never split across pages: a block that does not fit starts a new
//   page, headings first.
#pragma once

#include <string>
#include <vector>

namespace suite {

// A report of its own, printed whole: the destination asked for report
// `reportNumber` of the workstation's `printerNumbers`, `waitMarkup` shown while it
// prints, the standard page heading on every page, the lines, the end line.
struct WholeReport {
  std::string title;
  int width = 80;
  int reportNumber = 1;
  std::string printerNumbers;
  std::string companyName;
  std::string date;
  std::string waitMarkup;
};
void PrintWholeReport(const WholeReport& report, const std::vector<std::string>& lines);

class ControlReport {
 public:
  // Asks "Print a Control Report? (Y/N)" (unless the options force control reports)
  // and the destination, and opens the output. False when the user left either
  // question or the output could not be opened (the user was told why).
  bool Start(const std::string& title, int width, std::vector<std::string> headings);
  bool Printing() const { return printing_; }
  // The date the page headings show ("MM/DD/YY").
  void SetHeadingDate(const std::string& date) { date_ = date; }

  // Prints `lines` as one block; on a page of its own when `ownPage`.
  void Print(const std::vector<std::string>& lines, bool ownPage = false);
  // The lines still free on the current page (the whole page before the first block).
  int LinesLeft() const;
  // The end line ("*** End of <title> ***" unless another is given) and the close
  // (the viewer for the screen).
  void End(const std::string& endLine = {});

 private:
  void Heading();

  bool printing_ = false;
  bool pageStarted_ = false;
  int lines_ = 0;
  std::string title_;
  std::string date_;
  std::vector<std::string> headings_;
};

}  // namespace suite
