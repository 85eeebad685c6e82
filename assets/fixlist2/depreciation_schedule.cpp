// The depreciation schedule: every asset of the range with an expense in the current
// depreciation year, two lines an asset (original cost over salvage value, Section
// 179 over the TEFRA adjustment), with class totals, report totals and the number of
// assets.
#include "assets/fixlist2/fixlist2.h"
#include "assets/fixlist2/schedule_report.h"
#include "assets/lib/asset_rules.h"
#include "assets/lib/fa_report_format.h"
#include "assets/lib/fa_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

using fixlist2::ScheduleData;
using fixlist2::SchedulePage;

// One value of this type holds either a single asset's figures or a running sum. PrintBook fills
// it by position, so a change in the order of the members must be matched in its brace list.
struct Totals {
  double cost = 0, salvage = 0, section179 = 0, tefra = 0, basis = 0, expense = 0, accumulated = 0;
  int assets = 0;
  // Rounding after each addition keeps binary fractions from building up over a long run: 0.10
  // plus 0.20 is stored as 0.30, not as 0.30000000000000004. The asset count is an integer and
  // needs none.
  void Add(const Totals& o) {
    cost = RoundMoney(cost + o.cost);
    salvage = RoundMoney(salvage + o.salvage);
    section179 = RoundMoney(section179 + o.section179);
    tefra = RoundMoney(tefra + o.tefra);
    basis = RoundMoney(basis + o.basis);
    expense = RoundMoney(expense + o.expense);
    accumulated = RoundMoney(accumulated + o.accumulated);
    assets += o.assets;
  }
};

std::vector<std::string> Headings(const ScheduleData& data) {
  return fixlist2::FiscalYearHeadings(data.year,
                                      "-----------ASSET/CLASS-----------    ACQ     ORIG COST/   N/  SECT 179/       "
                                      "--------------------DEPRECIATION--------------------",
                                      "CODE           DESCRIPTION           DATE    SALVAGE VAL  U   TEFRA ADJ       "
                                      "LF  METH   DEPR BASIS     EXPENSE    ACCUMULATED  MO");
}

// The amounts of a first line (cost, Section 179, basis, expense, accumulated) and a
// second (salvage, TEFRA adjustment) at their columns.
void PlaceFirstAmounts(std::string& line, double cost, double section179, double basis, double expense,
                       double accumulated) {
  PlaceAt(line, 43, FaPicture(cost, "#########.##"));
  PlaceAt(line, 61, FaPicture(section179, "#######.##"));
  PlaceAt(line, 88, FaPicture(basis, "#########.##"));
  PlaceAt(line, 100, FaPicture(expense, "#########.##"));
  PlaceAt(line, 113, FaPicture(accumulated, "##########.##"));
}
// Uses columns 43 and 61 again, so that salvage stands under cost and the TEFRA adjustment under
// Section 179 on both asset and total lines.
void PlaceSecondAmounts(std::string& line, double salvage, double tefra) {
  PlaceAt(line, 43, FaPicture(salvage, "#########.##"));
  PlaceAt(line, 61, FaPicture(tefra, "#######.##"));
}

void PrintTotals(SchedulePage& page, const std::string& label, const Totals& t) {
  // Asked for before the first of the three lines, so that the totals and their asset count stay
  // together.
  page.Need(4);
  std::string first, second;
  PlaceAt(first, 7, label);
  PlaceFirstAmounts(first, t.cost, t.section179, t.basis, t.expense, t.accumulated);
  PlaceSecondAmounts(second, t.salvage, t.tefra);
  page.Line(first);
  page.Line(second);
  page.Line(std::string(7, ' ') + "NUMBER OF ASSETS: " + FaPicture(t.assets, "#####"));
}

void PrintBook(const ScheduleData& data, int book) {
  // ProcessEndOfYear sets YearEnd to 'Y' before it runs the schedules and EndFunction puts it back
  // to 'N', so the same code titles both kinds of run.
  const std::string name =
      FaShared().YearEnd == 'Y' ? "End of Year Depreciation Schedule" : "Interim Depreciation Schedule";
  const std::string title = name + " - " + BookName(book);
  fixlist2::PrintBookSchedule(title, Headings(data), data, [&](SchedulePage& page) {
    const YearContext context = data.Context();
    // The first callback turns one asset into its lines and its share of the totals; the second
    // prints the totals handed back to it, for a class or for the report.
    fixlist2::PrintByClass<Totals>(
        page, data, book, "REPORT TOTALS",
        [&](const AssetRecord& a, Totals& one) -> std::vector<std::string> {
          const BookYear y = FiguresOfYear(a, book, context);
          // The empty list leaves before `one` is filled, so a skipped asset adds neither amounts
          // nor a count.
          if (RoundMoney(y.annual) == 0) return {};  // only assets with an expense this year
          const AssetBook& b = a.books[static_cast<size_t>(book)];
          // The order is that of the members of Totals. The closing 1 counts this asset, so the
          // sum of these values is also the number of assets printed.
          one = {b.originalCost, b.salvageValue, b.section179,  b.tefraAdjustment,
                 y.result.basis, y.annual,       y.accumulated, 1};
          std::string first, second;
          PlaceAt(first, 0, a.assetCode);
          // Twenty-five characters from column 7 end at column 31, which leaves column 32 blank
          // before the date at 33.
          PlaceAt(first, 7, PadText(a.description, 25));
          PlaceAt(first, 33, DateToText(a.acquisitionDate));
          PlaceAt(first, 58, std::string(1, a.newOrUsed));
          PlaceAt(first, 77, FaPicture(b.Life(), "##.#"));
          PlaceAt(first, 82, MethodShortName(b.method, b.switchYearStored));
          PlaceAt(first, 128, FaPicture(y.months, "##"));
          PlaceFirstAmounts(first, b.originalCost, b.section179, y.result.basis, y.annual, y.accumulated);
          PlaceSecondAmounts(second, b.salvageValue, b.tefraAdjustment);
          return {first, second};
        },
        [&](const std::string& label, const Totals& t) { PrintTotals(page, label, t); });
  });
}

}  // namespace

// PrintBook has the signature RunSchedule expects: the loaded data and the number of the book to
// print.
void PrintDepreciationSchedule() { fixlist2::RunSchedule(PrintBook); }

}  // namespace suite
