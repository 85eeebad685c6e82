// The investment tax credit schedules: the credit of the assets placed in service in
// the current depreciation year, and the recapture of the credit of assets disposed of
// inside their recapture period, each with class totals and the report's.
#include "assets/fixlist2/fixlist2.h"
#include "assets/fixlist2/schedule_report.h"
#include "assets/lib/fa_report_format.h"
#include "assets/lib/fa_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

using fixlist2::ScheduleData;
using fixlist2::SchedulePage;

// Twelve places wide: an amount placed at column 52 ends at column 63, the column its heading is
// given.
constexpr const char* kAmount = "#########.##";

// Four places in all, three for the number and one for the sign, so a rate placed at column 66
// ends at 69 under its heading.
std::string Percent(int value) { return FaPicture(value, "###") + "%"; }

// ---- the credit -----------------------------------------------------------------------------------

struct CreditTotals {
  // usedQualified is a part of qualified and not an addition to it: a new asset of 1000.00 and a
  // used one of 500.00 give 1500.00 qualified and 500.00 used.
  double basis = 0, qualified = 0, credit = 0, tefra = 0, usedQualified = 0;
  void Add(const CreditTotals& o) {
    basis = RoundMoney(basis + o.basis);
    qualified = RoundMoney(qualified + o.qualified);
    credit = RoundMoney(credit + o.credit);
    tefra = RoundMoney(tefra + o.tefra);
    usedQualified = RoundMoney(usedQualified + o.usedQualified);
  }
};

// Columns 66 to 69 stay free between basis and qualified investment. The asset line puts its rate
// there itself, and a total line leaves them blank because rates do not add up.
void PlaceCreditAmounts(std::string& line, double basis, double qualified, double credit, double tefra) {
  PlaceAt(line, 52, FaPicture(basis, kAmount));
  PlaceAt(line, 72, FaPicture(qualified, kAmount));
  PlaceAt(line, 86, FaPicture(credit, kAmount));
  PlaceAt(line, 100, FaPicture(tefra, kAmount));
}

std::vector<std::string> CreditHeadings(const ScheduleData& data) {
  std::string first, second;
  PlaceAt(first, 0, "ASSET  DESCRIPTION");
  PlaceAt(first, 33, "ACQUIRED TEFRA NEW/");
  PlaceAt(second, 0, "CODE");
  PlaceAt(second, 33, "    DATE  CODE USED");
  // The numbers are the columns where the figures end, so they depend on the starts in
  // PlaceCreditAmounts: 72 plus 12 places ends at 83, and 86 plus 12 at 97.
  fixlist2::PlaceColumnHeadings(first, second,
                                {{63, "UNADJUSTED", "BASIS"},
                                 {69, "ITC", "RATE"},
                                 {83, "QUALIFIED", "INVESTMENT"},
                                 {97, "TAX", "CREDIT"},
                                 {111, "TEFRA BASIS", "ADJUSTMENT"}});
  return fixlist2::FiscalYearHeadings(data.year, first, second);
}

void PrintCreditBook(const ScheduleData& data, int book) {
  fixlist2::PrintBookSchedule(
      "INVESTMENT TAX CREDIT SCHEDULE - " + BookName(book), CreditHeadings(data), data, [&](SchedulePage& page) {
        const YearContext context = data.Context();
        fixlist2::PrintByClass<CreditTotals>(
            page, data, book, "REPORT TOTALS - " + BookName(book),
            [&](const AssetRecord& a, CreditTotals& one) -> std::vector<std::string> {
              // The book being printed decides whether the asset belongs to the year. An asset
              // left out returns before `one` is filled and adds nothing to the totals.
              if (!FiguresOfYear(a, book, context).acquiredThisYear) return {};
              // The credit depends on the class as well as the asset: the property type is taken
              // from the asset's class and the rates from the loaded tables.
              const ItcFigures f = ItcOf(a, book, data.ClassOf(a).propertyType, data.tables);
              // Filled in the order of CreditTotals. The last value repeats the qualified
              // investment for used property and is 0 for new, which is how the used share is
              // summed without a second pass.
              one = {f.unadjustedBasis, f.qualifiedInvestment, f.taxCredit, f.tefraAdjustment,
                     f.used ? f.qualifiedInvestment : 0};
              std::string line;
              PlaceAt(line, 0, a.assetCode);
              PlaceAt(line, 7, PadText(a.description, 25));
              PlaceAt(line, 33, DateToText(a.acquisitionDate));
              PlaceAt(line, 44, FaPicture(a.books[static_cast<size_t>(book)].tefraCode, "#"));
              // NEW carries a trailing blank so that both words fill four places.
              PlaceAt(line, 47, f.used ? "USED" : "NEW ");
              PlaceAt(line, 66, Percent(f.rate));
              PlaceCreditAmounts(line, f.unadjustedBasis, f.qualifiedInvestment, f.taxCredit, f.tefraAdjustment);
              return {line};
            },
            [&](const std::string& label, const CreditTotals& t) {
              // Each total takes two lines. The second sets the used share at column 72, directly
              // under the qualified investment it is part of.
              std::string line;
              PlaceAt(line, 7, label);
              PlaceCreditAmounts(line, t.basis, t.qualified, t.credit, t.tefra);
              page.Line(line);
              std::string used;
              PlaceAt(used, 7, "QUALIFIED INVESTMENT IN USED PROPERTY");
              PlaceAt(used, 72, FaPicture(t.usedQualified, kAmount));
              PlaceAt(used, 86, "(TOTAL USED ALLOWED)");
              page.Line(used);
            });
      });
}

// ---- the recapture -------------------------------------------------------------------------------

struct RecaptureTotals {
  // Only assets with a recapture reach these sums, so the credit total is that of the recaptured
  // assets and not of all disposals.
  double basis = 0, credit = 0, recapture = 0;
  void Add(const RecaptureTotals& o) {
    basis = RoundMoney(basis + o.basis);
    credit = RoundMoney(credit + o.credit);
    recapture = RoundMoney(recapture + o.recapture);
  }
};

// Starts at 57, 76 and 95 end at 68, 87 and 106, the columns given in RecaptureHeadings. The gaps
// at 71 and 90 hold the two rates, which total lines leave blank.
void PlaceRecaptureAmounts(std::string& line, double basis, double credit, double recapture) {
  PlaceAt(line, 57, FaPicture(basis, kAmount));
  PlaceAt(line, 76, FaPicture(credit, kAmount));
  PlaceAt(line, 95, FaPicture(recapture, kAmount));
}

std::vector<std::string> RecaptureHeadings(const ScheduleData& data) {
  std::string first, second;
  // Supplies the headings over the columns that PlaceDisposalColumns fills; the disposition
  // summary uses the same pair, so a change there moves both reports.
  fixlist2::PlaceDisposalHeadings(first, second);
  fixlist2::PlaceColumnHeadings(first, second,
                                {{68, "UNADJUSTED", "BASIS"},
                                 {74, "ITC", "RATE"},
                                 {87, "TAX", "CREDIT"},
                                 {93, "RECAPTURE", "RATE"},
                                 {106, "ITC", "RECAPTURE"}});
  return fixlist2::FiscalYearHeadings(data.year, first, second);
}

void PrintRecaptureBook(const ScheduleData& data, int book) {
  fixlist2::PrintBookSchedule("INVESTMENT TAX CREDIT RECAPTURE SCHEDULE - " + BookName(book), RecaptureHeadings(data),
                              data, [&](SchedulePage& page) {
                                const YearContext context = data.Context();
                                fixlist2::PrintByClass<RecaptureTotals>(
                                    page, data, book, "REPORT TOTALS",
                                    [&](const AssetRecord& a, RecaptureTotals& one) -> std::vector<std::string> {
                                      // Asks the book being printed, whereas the disposition
                                      // schedules ask the tax book for all books.
                                      if (!FiguresOfYear(a, book, context).disposedThisYear) return {};
                                      const AssetBook& b = a.books[static_cast<size_t>(book)];
                                      // Works the credit out again with the call the credit
                                      // schedule uses, so both schedules rest on the same rule.
                                      const ItcFigures f = ItcOf(a, book, data.ClassOf(a).propertyType, data.tables);
                                      const int years = FullYearsHeld(a.acquisitionDate, a.dispositionDate);
                                      // The percentage depends on the completed years held and on
                                      // whether the life is three years. The life is kept in
                                      // tenths of a year, so 30 stands for 3.0.
                                      const int rate = ItcRecapturePercent(years, b.lifeTimesTen == 30);
                                      // Both conditions are needed: an asset without a credit has
                                      // nothing to recapture, and a rate of 0 means that none of
                                      // the credit is due back.
                                      if (f.taxCredit <= 0 || rate == 0) return {};  // disposed of early only
                                      // The rate is a whole percentage, hence the division by 100;
                                      // the credit is a floating value, so no cents are cut off
                                      // before rounding. A credit of 600.00 at a rate of 40 gives
                                      // 240.00.
                                      const double recapture = RoundMoney(f.taxCredit * rate / 100);
                                      one = {f.unadjustedBasis, f.taxCredit, recapture};
                                      // Needed only for the shared disposal columns; the amounts
                                      // of this line come from the credit figures.
                                      const DispositionFigures d = DispositionOf(a, book, context);
                                      std::string line;
                                      fixlist2::PlaceDisposalColumns(line, a, d);
                                      // The first rate is that of the credit itself and the second
                                      // the share of it recaptured; each stands just before the
                                      // amount it produces.
                                      PlaceAt(line, 71, Percent(f.rate));
                                      PlaceAt(line, 90, Percent(rate));
                                      PlaceRecaptureAmounts(line, f.unadjustedBasis, f.taxCredit, recapture);
                                      return {line};
                                    },
                                    [&](const std::string& label, const RecaptureTotals& t) {
                                      std::string line;
                                      PlaceAt(line, 7, label);
                                      PlaceRecaptureAmounts(line, t.basis, t.credit, t.recapture);
                                      page.Line(line);
                                    });
                              });
}

}  // namespace

void PrintItcSchedule() { fixlist2::RunSchedule(PrintCreditBook); }
// ProcessEndOfYear runs this last, after the credit schedule. Neither function hands anything to
// the other, as each run computes its own credits.
void PrintItcRecaptureSchedule() { fixlist2::RunSchedule(PrintRecaptureBook); }

}  // namespace suite
