// The control report of a maintenance function: asked for once when the function
// starts (unless the options force control reports), started at the first line
// printed with the standard heading and the function's column heads, paged, and
// closed with its end lines when the function is left.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace suite {

class ControlReport {
 public:
  // `margin`: the lines a printer or disk page keeps free at its foot.
  ControlReport(std::string title, int width, int margin);
  ControlReport(const ControlReport&) = delete;
  ControlReport& operator=(const ControlReport&) = delete;

  // The column heads printed under the heading of every page.
  std::function<std::vector<std::string>()> columnHeads;

  // "Print a Control Report? (Y/N)" (not asked when the options force control
  // reports), then the destination. False when the user left (back to the menu).
  bool Choose();
  // Opens the destination already chosen (SharedReport().Destination); false when it
  // could not be opened (told).
  bool Open();
  // Whether the report is being made.
  bool Active() const { return active_; }
  // Whether a line has been printed.
  bool Started() const { return started_; }
  // The lines printed together on one page: the first starts the report, and a new
  // page (with heading) starts when they do not fit below what is printed.
  void Print(const std::vector<std::string>& lines);
  // Starts a new page with the heading.
  void NewPage();
  // The lines printed so far on this page.
  int Lines() const { return lines_; }
  // With a report started: `endLines`, then the output closed (the screen viewer for
  // "S"); a report that printed nothing is dropped.
  void Close(const std::vector<std::string>& endLines);
  // Ends one report of a function that prints several on one output: with lines
  // printed, `endLines`; the next line printed starts a new page under `nextTitle`.
  void EndSection(const std::vector<std::string>& endLines, std::string nextTitle,
                  std::function<std::vector<std::string>()> nextHeads);

 private:
  void Heading();

  std::string title_;
  int width_;
  int margin_;
  bool active_ = false;
  bool started_ = false;  // a line printed in this section (report)
  bool printed_ = false;  // a line printed on the output
  int lines_ = 0;
};

}  // namespace suite
