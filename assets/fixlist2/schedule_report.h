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
  void Start();                          // a new page with the heading
  void Line(const std::string& text = {});
  void Need(int lines);                  // a new page first when fewer lines are left
  // "CLASS: " + code and its description, with the property kind on the tax book.
  void ClassHeading(const AssetClass& assetClass, int book);
  void InvalidClassCodes(const std::vector<AssetRecord>& invalid);
  void End();                            // "*** END OF - " + title + " ***"

 private:
  void Heading();
  std::string title_;
  std::vector<std::string> headings_;
  int lines_ = 0;
};

// "FOR FISCAL YEAR ENDING " + the fiscal year end.
std::string FiscalYearEndingText(const DepreciationYear& year);
// The three explanatory lines under "NOTE: AN ASSET HAS BEEN DISPOSED.".
const std::vector<std::string>& DisposalNoteLines();

// Runs one schedule procedure: reads the data, opens the output when no one has
// (outside the year end, and on the screen), prints `printBook` for each book of the
// options, closes what it opened, and on the screen asks whether to go on. Sets the
// abort flag as the file comment says.
void RunSchedule(const std::function<void(const ScheduleData&, int book)>& printBook);

// Prints "NO ASSETS IN RANGE SPECIFIED" on `page`; true when the range was empty.
bool PrintEmptyRange(const ScheduleData& data, SchedulePage& page);

}  // namespace suite::fixlist2
