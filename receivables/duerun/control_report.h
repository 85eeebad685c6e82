// The control report of a DUERUN function: whether one is printed, its
// destination, the page heading (the run-time heading, then the function's
// column headings) and the end. Internal to receivables/duerun.
//
// Invariants: nothing is printed, and no page started, before the first line;
// a report that printed nothing is finished without a viewer or a form feed;
// every page carries the headings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace suite::duerun {

class ControlReport {
 public:
  ControlReport(std::string title, int width) : title_(std::move(title)), width_(width) {}

  // The column headings printed under the run-time heading of every page.
  void SetHeadings(std::vector<std::string> headings) { headings_ = std::move(headings); }
  // The date of the page heading.
  void SetDate(int16_t date) { date_ = date; }

  // "Print a Control Report? (Y/N)" and, on yes, the destination; false when the
  // user left either (the function ends). A report that cannot be opened is said
  // and the run goes on without one.
  bool Ask();
  // The destination (report number 1) and the open; false when the user left it
  // or the report could not be opened.
  bool ChooseAndOpen();

  bool On() const { return on_; }
  // Prints `lines`, starting a page first when `linesNeeded` more do not fit.
  void Print(const std::vector<std::string>& lines, int linesNeeded);
  // The closing lines (when a page was started) and the end of the output.
  void End(const std::vector<std::string>& closingLines);

 private:
  bool Open();
  void Heading();

  std::string title_;
  int width_;
  std::vector<std::string> headings_;
  int16_t date_ = 0;
  bool on_ = false;
  bool pageStarted_ = false;
  int lines_ = 0;
};

}  // namespace suite::duerun
