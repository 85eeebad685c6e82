// The individual disposition schedule and its summary: one block per asset disposed
// of in the current depreciation year (its dates, the time held, the basis, the book
// value, the gain or loss and, for the recapture sections, the depreciation allowed
// against straight line), then for the same book one summary line per asset with
// class totals and the report's.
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

// Twelve places with none for a sign; figures that may be negative use a picture ending in a minus
// or the bracketed one instead.
constexpr const char* kAmount = "#########.##";

// A label filled with dots to 31 characters and its colon.
std::string Dotted(const std::string& label) {
  std::string text = label;
  // The test also guards the subtraction, which is unsigned and would wrap to a huge count for a
  // longer label. SALES PRICE has 11 characters and gets 20 dots; EXCESS ACCELERATED DEPRECIATION
  // has exactly 31 and gets none. A longer label is kept whole and pushes its amount to the right.
  if (text.size() < 31) text.append(31 - text.size(), '.');
  return text + ":";
}

// Builds a line of two halves, the left one indented by two and the right one at column 50. An
// empty right half leaves the line at the length of its left text.
std::string Pair(const std::string& left, const std::string& right) {
  std::string line = "  " + left;
  if (!right.empty()) PlaceAt(line, 50, right);
  return line;
}

// The tax book decides for every book, so the schedules of all books list the same assets. The
// pointers refer into data.assets and hold only as long as that list is neither changed nor
// destroyed.
std::vector<const AssetRecord*> DisposedThisYear(const ScheduleData& data) {
  std::vector<const AssetRecord*> disposed;
  const YearContext context = data.Context();
  for (const AssetRecord& a : data.assets)
    if (FiguresOfYear(a, kTaxBook, context).disposedThisYear) disposed.push_back(&a);
  return disposed;
}

void PrintBlock(SchedulePage& page, const ScheduleData& data, const AssetRecord& a, int book) {
  const AssetClass& k = data.ClassOf(a);
  const AssetBook& b = a.books[static_cast<size_t>(book)];
  // The figures come from the book being printed, although the tax book chose the asset.
  const DispositionFigures d = DispositionOf(a, book, data.Context());
  const std::string section = RecaptureSection(k.propertyType);
  // A block prints 15 lines with its leading blank one, or 18 with the three recapture amounts.
  // The request is two lines more in both cases; adjust both numbers when a line is added.
  page.Need(section.empty() ? 17 : 20);
  page.Line();
  page.Line("ASSET CODE: " + a.assetCode + "  " + TrimRight(a.description));
  page.Line(Pair("CLASS CODE......: " + k.code, "SALVAGE VALUE: " + FaPicture(b.salvageValue, kAmount)));
  page.Line(
      Pair("CLASS DESCR.....: " + TrimRight(k.description), "SALES PRICE..: " + FaPicture(a.salesPrice, kAmount)));
  page.Line(Pair("SERIAL NUMBER...: " + TrimRight(a.serialNumber),
                 "TEFRA BAS ADJ: " + FaPicture(b.tefraAdjustment, kAmount)));
  page.Line(
      Pair("ACQUISITION DATE: " + DateToText(a.acquisitionDate), "SECTION 179..: " + FaPicture(b.section179, kAmount)));
  page.Line(Pair("DISPOSITION DATE: " + DateToText(a.dispositionDate),
                 "PROPERTY TYPE: " + DispositionPropertyText(k.propertyType)));
  page.Line(Pair("HELD " + FaPicture(d.heldYears, "##") + " YEARS " + FaPicture(d.heldMonths, "##") + " MONTHS",
                 "SECTION......: " + section));
  // The left half runs to 61 characters even before the method's name, well past column 50, so
  // this line takes no right half.
  page.Line(Pair("METHOD..........: " + MethodShortName(b.method, b.switchYearStored) + "   ESTIMATED LIFE: " +
                     FaPicture(d.estimatedLife, "##.#") + "   ACTUAL LIFE: " + FaPicture(d.actualLife, "##.#"),
                 ""));
  // Writes one labelled amount with a place for a trailing minus. Dotted gives the labels one
  // width, which lines the amounts up.
  const auto amount = [&](const std::string& label, double value) {
    page.Line("  " + Dotted(label) + " " + FaPicture(value, "##########.##-"));
  };
  amount("UNADJUSTED BASIS", d.unadjustedBasis);
  amount("ACCUMULATED DEPRECIATION", d.accumulated);
  amount("NET BASIS ADJUSTMENT", d.netBasisAdjustment);
  amount("NET BOOK VALUE", d.netBookValue);
  amount("SALES PRICE", d.salesPrice);
  // No space follows the colon here, unlike in `amount`: the bracketed picture has a place of its
  // own before the digits, so they still line up with the amounts above.
  page.Line("  " + Dotted("GAIN/(LOSS)") + FaBracketedPicture(d.gainLoss, "##########.##"));
  // An empty section means that no recapture section applies to the property type, and the
  // comparison with straight line is left out. The smaller request for lines above rests on the
  // same test.
  if (section.empty()) return;
  amount("ALLOWED DEPRECIATION", d.allowed);
  amount("STRAIGHT-LINE DEPRECIATION", d.straightLine);
  amount("EXCESS ACCELERATED DEPRECIATION", d.excessAccelerated);
}

void PrintIndividualBlocks(const ScheduleData& data, int book) {
  fixlist2::PrintBookSchedule("INDIVIDUAL DISPOSITION SCHEDULE - " + BookName(book),
                              {fixlist2::FiscalYearEndingText(data.year)}, data, [&](SchedulePage& page) {
                                // With nothing disposed of, this loop prints no block; the message
                                // for that case comes from PrintSummary.
                                for (const AssetRecord* a : DisposedThisYear(data)) PrintBlock(page, data, *a, book);
                              });
}

// ---- the summary ---------------------------------------------------------------------------------

struct Totals {
  // The adjustment comes before the accumulated depreciation, the reverse of the order in
  // PrintBlock. PlaceAmounts and the brace list in PrintSummary follow this order, and since all
  // six are doubles the compiler would not notice a swap.
  double basis = 0, adjustment = 0, accumulated = 0, bookValue = 0, price = 0, gain = 0;
  void Add(const Totals& o) {
    basis = RoundMoney(basis + o.basis);
    adjustment = RoundMoney(adjustment + o.adjustment);
    accumulated = RoundMoney(accumulated + o.accumulated);
    bookValue = RoundMoney(bookValue + o.bookValue);
    price = RoundMoney(price + o.price);
    gain = RoundMoney(gain + o.gain);
  }
};

// Shared by asset and total lines so that both stay in the same columns. The positions here are
// where each picture starts, while SummaryHeadings gives where its digits end: the basis starts at
// 54, is 12 wide and ends at 65. Move the two together.
void PlaceAmounts(std::string& line, double basis, double adjustment, double accumulated, double bookValue,
                  double price, double gain) {
  PlaceAt(line, 54, FaPicture(basis, "#########.##"));
  PlaceAt(line, 67, FaPicture(adjustment, "#######.##"));
  PlaceAt(line, 78, FaPicture(accumulated, "#########.##"));
  PlaceAt(line, 91, FaPicture(bookValue, "#########.##-"));
  PlaceAt(line, 105, FaPicture(price, "#########.##"));
  PlaceAt(line, 118, FaBracketedPicture(gain, "#########.##"));
}

void PrintTotals(SchedulePage& page, const std::string& label, const Totals& t) {
  std::string line;
  PlaceAt(line, 7, label);
  PlaceAmounts(line, t.basis, t.adjustment, t.accumulated, t.bookValue, t.price, t.gain);
  page.Line(line);
}

std::vector<std::string> SummaryHeadings(const ScheduleData& data) {
  std::string first, second;
  fixlist2::PlaceDisposalHeadings(first, second);
  // Each number is the column of the last digit. The book value starts at 91 and its digits end at
  // 102, with the minus place at 103 outside the heading; the gain starts at 118 with its bracket
  // place, and its digits end at 130.
  fixlist2::PlaceColumnHeadings(first, second,
                                {{65, "UNADJUSTED", "BASIS"},
                                 {76, "NET BASIS", "ADJUSTMENT"},
                                 {89, "ACCUMULATED", "DEPRECIATION"},
                                 {102, "NET BOOK", "VALUE"},
                                 {116, "SALES", "PRICE"},
                                 {130, "GAIN/(LOSS)", ""}});
  return fixlist2::FiscalYearHeadings(data.year, first, second);
}

void PrintSummary(const ScheduleData& data, int book) {
  fixlist2::PrintBookSchedule(
      "INDIVIDUAL DISPOSITION SCHEDULE SUMMARY - " + BookName(book), SummaryHeadings(data), data,
      [&](SchedulePage& page) {
        const std::vector<const AssetRecord*> disposed = DisposedThisYear(data);
        // Tested before PrintByClass, so that a year without disposals shows the message alone,
        // with no zero totals and no closing note.
        if (disposed.empty()) {
          page.Line();
          page.Line("*** NO ASSETS DISPOSED IN FISCAL YEAR ENDING " + DateToText(data.year.end) + " ***");
        } else {
          const YearContext context = data.Context();
          fixlist2::PrintByClass<Totals>(
              page, data, book, "TOTALS",
              [&](const AssetRecord& a, Totals& one) -> std::vector<std::string> {
                // The same tax-book test as in DisposedThisYear. The two must agree, or the
                // summary would list other assets than the blocks and the check for an empty year.
                if (!FiguresOfYear(a, kTaxBook, context).disposedThisYear) return {};
                const DispositionFigures d = DispositionOf(a, book, context);
                // Filled by position in the order of Totals; the call to PlaceAmounts below passes
                // the same six figures in the same order.
                one = {d.unadjustedBasis, d.netBasisAdjustment, d.accumulated,
                       d.netBookValue,    d.salesPrice,         d.gainLoss};
                std::string line;
                fixlist2::PlaceDisposalColumns(line, a, d);
                PlaceAmounts(line, d.unadjustedBasis, d.netBasisAdjustment, d.accumulated, d.netBookValue, d.salesPrice,
                             d.gainLoss);
                return {line};
              },
              [&](const std::string& label, const Totals& t) { PrintTotals(page, label, t); });
          page.Need(5);
          page.Line();
          page.Line("NOTE: AN ASSET HAS BEEN DISPOSED.");
          for (const std::string& line : fixlist2::DisposalNoteLines()) page.Line(line);
        }
      });
}

}  // namespace

void PrintIndividualDisposition() {
  // Both parts run inside one call for each book, so a book's summary follows its own blocks
  // before the next book begins.
  fixlist2::RunSchedule([](const ScheduleData& data, int book) {
    PrintIndividualBlocks(data, book);
    PrintSummary(data, book);
  });
}

// ProcessEndOfYear does not call this one, because PrintIndividualDisposition already prints the
// summary.
void PrintDispositionSummary() { fixlist2::RunSchedule(PrintSummary); }

}  // namespace suite
