// The frame of the year-end schedules; see schedule_report.h.
#include "assets/fixlist2/schedule_report.h"

#include "assets/lib/fa_report_format.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite::fixlist2 {

// Reads the assets of the shared range, parts them by whether their class is known, and prints
// them book by book inside one page frame. RunSchedule loads first, then hands each book to its
// callback; PrintBookSchedule sets a body between the page heading and the closing line. A body
// has to print through SchedulePage, whose lines_ is the position the page-break test works from.
// Failures travel in FaShared().Aborted, which a caller must test because RunSchedule returns
// nothing.
bool LoadScheduleData(ScheduleData& data) {
  auto& s = Shared();
  auto& fa = FaShared();
  data.options = fa.Options;
  data.classes = fa.Classes;
  // The slot is tested first: a negative TaxSlot must not reach the cast, which would turn it into
  // a huge index.
  if (fa.TaxSlot < 1 || !ReadTaxTables(s.Files.FileHandle[static_cast<size_t>(fa.TaxSlot)], data.tables)) {
    ShowFaMessage("", "unable to read tax file");
    fa.Aborted = true;
    return false;
  }
  const int year = CurrentDepreciationYearOf(data.options);
  // Dates are 16-bit day numbers with 12/31/99 as 18261, so the highest, 32767, falls on
  // 09/18/2039; a fiscal year ending later gets no bounds.
  const auto bounds = FiscalYearBounds(year, data.options.FiscalYearEndMonthNumber());
  if (!bounds) {
    ShowFaMessage("", "The fiscal year " + std::to_string(year) +
                          " ends after 09/18/2039, the last date the Fixed Assets files can hold.");
    fa.Aborted = true;
    return false;
  }
  data.year = *bounds;
  data.assets.clear();
  data.invalid.clear();
  const int16_t status =
      PassOverKeyRange(fa.AssetSlot, 2, fa.Range.FromKey(), fa.Range.ToKey(), [&](const PassEntry& entry) {
        // This sorting lets ScheduleData::ClassOf dereference FindClass without a test: an asset
        // whose lookup gives null goes to invalid.
        const AssetRecord a = UnpackAssetRecord(entry.record);
        (FindClass(data.classes, a.classCode) ? data.assets : data.invalid).push_back(a);
        return true;
      });
  // After a failed read the lists may be part filled, so a false result means they must not be
  // printed.
  if (status != kStatusOk) {
    ShowFaMessage("003");
    fa.Aborted = true;
    return false;
  }
  data.empty = data.assets.empty() && data.invalid.empty();
  return true;
}

SchedulePage::SchedulePage(std::string title, std::vector<std::string> headings)
    : title_(std::move(title)), headings_(std::move(headings)) {}

void SchedulePage::Start() {
  NewReportPage(lines_);
  Heading();
}

void SchedulePage::Heading() {
  ReportHeading(SuiteCopies().CompanyName, title_, DateToText(FaShared().Range.reportDate), lines_);
  // Line would test for a page break and could come back here, so ReportLine is called directly
  // and the count is added by hand.
  for (const std::string& h : headings_) ReportLine(h);
  lines_ += static_cast<int>(headings_.size());
}

void SchedulePage::Line(const std::string& text) {
  Need(1);
  ReportLine(text);
  ++lines_;
}

void SchedulePage::Need(int lines) {
  if (CheckReportPageBreak(lines, lines_) == -1) Heading();
}

void SchedulePage::ClassHeading(const AssetClass& k, int book) {
  // Two lines are printed but three asked for, so the heading is not left alone at the foot of a
  // page.
  Need(3);
  Line();
  std::string text = "CLASS: " + PadText(k.code, 6) + "  " + TrimRight(k.description);
  if (book == kTaxBook) text += "   " + PropertyKindText(k.propertyType);
  Line(text);
}

void SchedulePage::InvalidClassCodes(const std::vector<AssetRecord>& invalid) {
  if (invalid.empty()) return;
  // Blank line, title and column heading take three of the five, leaving room for two assets below
  // them.
  Need(5);
  Line();
  Line("INVALID CLASS CODES");
  std::string heading;
  PlaceAt(heading, 0, "ASSET");
  PlaceAt(heading, 8, "ASSET DESCRIPTION");
  PlaceAt(heading, 36, "CLASS CODE");
  Line(heading);
  for (const AssetRecord& a : invalid) {
    std::string line;
    PlaceAt(line, 0, a.assetCode);
    PlaceAt(line, 8, PadText(a.description, 25));
    PlaceAt(line, 36, a.classCode);
    Line(line);
  }
}

void SchedulePage::End() {
  Line();
  Line("*** END OF - " + title_ + " ***");
}

std::string TrimClassCode(const std::string& code) { return TrimRight(code); }

void PlaceColumnHeadings(std::string& top, std::string& bottom, std::initializer_list<ColumnHeading> columns) {
  for (const ColumnHeading& c : columns) {
    PlaceEndingAt(top, c.lastColumn, c.top);
    PlaceEndingAt(bottom, c.lastColumn, c.bottom);
  }
}

// Dates take eight columns and lives four, so this fills the line up to column 52.
// PlaceDisposalHeadings relies on the same starts, such as 35 for DISPOSED and 49 for ACT.; move a
// column in both.
void PlaceDisposalColumns(std::string& line, const AssetRecord& a, const DispositionFigures& d) {
  PlaceAt(line, 0, a.assetCode);
  PlaceAt(line, 7, PadText(a.description, 18));
  PlaceAt(line, 26, DateToText(a.acquisitionDate));
  PlaceAt(line, 35, DateToText(a.dispositionDate));
  PlaceAt(line, 44, FaPicture(d.estimatedLife, "##.#"));
  PlaceAt(line, 49, FaPicture(d.actualLife, "##.#"));
}

void PlaceDisposalHeadings(std::string& top, std::string& bottom) {
  PlaceAt(top, 0, "ASSET  DESCRIPTION");
  PlaceAt(top, 26, "ACQUIRED DISPOSED EST. ACT.");
  PlaceAt(bottom, 0, "CODE");
  PlaceAt(bottom, 26, "    DATE     DATE LIFE LIFE");
}

std::string FiscalYearEndingText(const DepreciationYear& year) {
  return "FOR FISCAL YEAR ENDING " + DateToText(year.end);
}

const std::vector<std::string>& DisposalNoteLines() {
  static const std::vector<std::string> lines = {
      "      THE COST AND ACCUMULATED DEPRECIATION OF A DISPOSED ASSET STAY ON THE GENERAL LEDGER",
      "      UNTIL A JOURNAL ENTRY REMOVES THEM AND BOOKS THE GAIN OR LOSS TO THE ACCOUNT SHOWN;",
      "      THE FIXED ASSETS PROGRAMS POST NO ENTRY FOR THE DISPOSAL.",
  };
  return lines;
}

void PrintBookSchedule(const std::string& title, std::vector<std::string> headings, const ScheduleData& data,
                       const std::function<void(SchedulePage&)>& body) {
  SchedulePage page(title, std::move(headings));
  page.Start();
  if (data.empty) {
    page.Line();
    page.Line("NO ASSETS IN RANGE SPECIFIED");
  } else {
    body(page);
  }
  page.InvalidClassCodes(data.invalid);
  page.End();
}

std::vector<std::string> FiscalYearHeadings(const DepreciationYear& year, std::string top, std::string bottom) {
  return {FiscalYearEndingText(year), "", std::move(top), std::move(bottom)};
}

void RunSchedule(const std::function<void(const ScheduleData&, int book)>& printBook) {
  auto& fa = FaShared();
  ReportOutput& out = SharedReport();
  ScheduleData data;
  if (!LoadScheduleData(data)) return;
  // Noted before the opening below changes the answer: an output found open belongs to the caller
  // and stays open, so several schedules can share one file.
  const bool ownOutput = !out.IsOpen;
  SetReportWidth(kScheduleWidth);
  int status = 0;
  if (ownOutput) {
    OpenReportOutput(status);
    if (status != 0) {
      ShowFaMessage("", out.Problem.empty() ? "The report could not be opened (error " + std::to_string(status) + ")."
                                            : out.Problem);
      fa.Aborted = true;
      return;
    }
  }
  for (int book : ReportBooks(data.options)) printBook(data, book);
  // The output is checked once, after the last book; one opened here is closed even when this
  // check fails.
  CheckReportLine(status);
  if (status != 0) fa.Aborted = true;
  if (ownOutput) {
    int closed = 0;
    CloseReportOutput(closed);
    if (closed != 0) fa.Aborted = true;
  }
  // The pause after a screen report: the user may break the run off there.
  if (!fa.Aborted && out.Destination == "S" && fa.YearEnd == 'Y' &&
      !AskFaMessageYesNo("", "Continue with the next schedule?", PromptContinueYesNo())) {
    // Reached on a No alone: the earlier conditions keep the question from being asked after a
    // failure, for another destination or outside the year end.
    fa.Aborted = true;
    fa.YearEnd = 'N';
  }
}

}  // namespace suite::fixlist2
