// The frame the year-end schedules share: the assets of the shared range read once,
// the page of one schedule of one book (its heading on every page, page breaks, the
// output's line check), the class headings, the list of assets whose class is missing,
// the closing line, and the run of one schedule procedure over the books with the
// pause after a screen report.
//
// Invariants:
// - A schedule changes no file.
// - An asset whose class is not in the class table is never scheduled; every
//   schedule lists it at its end under "INVALID CLASS CODES".
// - The abort flag is set when the user breaks a screen report off at its pause or
//   the output fails; in year-end mode a screen break clears the year-end flag too.
// - Record data reaches a report only as printed text, never as markup.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/lib/fa_records.h"
#include "assets/lib/fa_tax_table.h"
#include "assets/lib/fa_year_figures.h"

namespace suite::fixlist2 {

inline constexpr int kScheduleWidth = 132;

// What the schedules read: the options, classes and tax tables, the current
// depreciation year, and the assets of the shared range in key-2 order.
struct ScheduleData {
  FixedAssetOptions options;
  ClassTable classes{};
  TaxTables tables;
  DepreciationYear year;
  std::vector<AssetRecord> assets;   // of a class of the class table
  std::vector<AssetRecord> invalid;  // whose class is missing
  bool empty = true;                 // nothing at all in the range
  YearContext Context() const { return {&options, &classes, &tables, year}; }
  const AssetClass& ClassOf(const AssetRecord& a) const { return *FindClass(classes, a.classCode); }
};
// Reads the data; false (the message shown, the abort flag set) when the asset file,
// the tax file or the fiscal year cannot be read.
bool LoadScheduleData(ScheduleData& data);

// One schedule of one book on the report output.
class SchedulePage {
 public:
  // `title` with the book's name appended; `headings` are printed under the
  // standard heading on every page (the subtitle and the column headings).
  SchedulePage(std::string title, std::vector<std::string> headings);
  const std::string& Title() const { return title_; }
  void Start();  // a new page with the heading
  void Line(const std::string& text = {});
  void Need(int lines);  // a new page first when fewer lines are left
  // "CLASS: " + code and its description, with the property kind on the tax book.
  void ClassHeading(const AssetClass& assetClass, int book);
  void InvalidClassCodes(const std::vector<AssetRecord>& invalid);
  void End();  // "*** END OF - " + title + " ***"

 private:
  void Heading();
  std::string title_;
  std::vector<std::string> headings_;
  int lines_ = 0;
};

// A class code without its trailing blanks.
std::string TrimClassCode(const std::string& code);

// "FOR FISCAL YEAR ENDING " + the fiscal year end.
std::string FiscalYearEndingText(const DepreciationYear& year);
// The three explanatory lines under "NOTE: AN ASSET HAS BEEN DISPOSED.".
const std::vector<std::string>& DisposalNoteLines();

// Runs one schedule procedure: reads the data, opens the output when no one has
// (outside the year end, and on the screen), prints `printBook` for each book of the
// options, closes what it opened, and on the screen asks whether to go on. Sets the
// abort flag as the file comment says.
void RunSchedule(const std::function<void(const ScheduleData&, int book)>& printBook);

// One book's schedule: a new page with the heading, then `body` ("NO ASSETS IN RANGE
// SPECIFIED" instead when the range is empty), the assets of missing classes and the
// closing line.
void PrintBookSchedule(const std::string& title, std::vector<std::string> headings, const ScheduleData& data,
                       const std::function<void(SchedulePage&)>& body);
// The headings of most schedules: the fiscal year ending, a blank line and two lines
// of column headings.
std::vector<std::string> FiscalYearHeadings(const DepreciationYear& year, std::string top, std::string bottom);

// A column heading of two lines over a number that ends at `lastColumn` (0-based).
struct ColumnHeading {
  int lastColumn;
  const char* top;
  const char* bottom;
};
void PlaceColumnHeadings(std::string& top, std::string& bottom, std::initializer_list<ColumnHeading> columns);

// The first columns of the lines about disposed assets (the disposition summary, the
// credit's recapture): code, description, the dates acquired and disposed, the
// estimated and the actual life; and their two heading lines.
void PlaceDisposalColumns(std::string& line, const AssetRecord& asset, const DispositionFigures& figures);
void PlaceDisposalHeadings(std::string& top, std::string& bottom);

// The body of a schedule, grouped by class in key-2 order: `linesOf` gives an asset's
// lines (none: not on this schedule) and its figures in `one` (a Totals); each class
// gets its heading and, after its assets, "CLASS " + code + " TOTALS"; the report's
// totals follow under `reportLabel`. `printTotals` prints a label and its totals.
// Returns the number of assets on the schedule.
template <typename Totals, typename LinesOf, typename PrintTotals>
int PrintByClass(SchedulePage& page, const ScheduleData& data, int book, const std::string& reportLabel,
                 LinesOf linesOf, PrintTotals printTotals) {
  Totals report, inClass;
  std::string currentClass;
  int assets = 0;
  const auto classTotals = [&] {
    if (!currentClass.empty()) printTotals("CLASS " + TrimClassCode(currentClass) + " TOTALS", inClass);
  };
  for (const AssetRecord& a : data.assets) {
    Totals one;
    const std::vector<std::string> lines = linesOf(a, one);
    if (lines.empty()) continue;
    if (a.classCode != currentClass) {
      classTotals();
      currentClass = a.classCode;
      inClass = Totals{};
      page.ClassHeading(data.ClassOf(a), book);
    }
    page.Need(static_cast<int>(lines.size()));
    for (const std::string& line : lines) page.Line(line);
    inClass.Add(one);
    report.Add(one);
    ++assets;
  }
  classTotals();
  page.Line();
  printTotals(reportLabel, report);
  return assets;
}

}  // namespace suite::fixlist2
