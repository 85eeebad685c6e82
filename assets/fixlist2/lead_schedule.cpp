// The lead schedule: per class and recovery period the cost on the books at the start
// of the year, the acquisitions and dispositions of the year, the cost at its end and
// the year's depreciation; the report's totals, the year's Section 179 limitation and
// the Section 179 deducted. The balances are gathered in memory (LeadScheduleLines),
// so no work file is shared between workstations.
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

constexpr const char* kAmount = "##########.##-";
constexpr int kFirstAmount = 62;
constexpr int kAmountStep = 14;

void PlaceAmounts(std::string& line, const LeadLine& l) {
  const double amounts[] = {l.beginning, l.acquisitions, l.dispositions, l.ending, l.expense};
  for (int k = 0; k < 5; ++k) PlaceAt(line, kFirstAmount + k * kAmountStep, FaPicture(amounts[k], kAmount));
}

std::vector<std::string> Headings(const ScheduleData& data) {
  std::string first, second;
  const struct {
    const char* top;
    const char* bottom;
  } columns[] = {{"BALANCE AT", "START"},
                 {"", "ACQUISITIONS"},
                 {"", "DISPOSITIONS"},
                 {"BALANCE AT", "END"},
                 {"CURRENT", "EXPENSE"}};
  PlaceAt(second, 0, "CLASS / RECOVERY PERIOD");
  for (int k = 0; k < 5; ++k) {
    const int end = kFirstAmount + k * kAmountStep + 12;  // over the digits, before the sign place
    PlaceEndingAt(first, end, columns[k].top);
    PlaceEndingAt(second, end, columns[k].bottom);
  }
  return {"FOR THE 12 MONTHS ENDING " + DateToText(data.year.end), "", first, second};
}

void PrintBook(const ScheduleData& data, int book) {
  fixlist2::PrintBookSchedule(
      "LEAD SCHEDULE INQUIRY - " + BookName(book), Headings(data), data, [&](SchedulePage& page) {
        const YearContext context = data.Context();
        LeadLine total;
        for (const LeadLine& l : LeadScheduleLines(data.assets, book, context)) {
          const AssetClass& k = *FindClass(data.classes, l.classCode);
          std::string line = "CLASS: " + PadText(k.code, 6);
          if (book == kTaxBook)
            line +=
                "  RECOVERY PERIOD: " + RecoveryPeriodText(l.recoveryPeriod) + "  " + PropertyKindText(k.propertyType);
          else
            line += "  LIFE: " + RecoveryPeriodText(l.recoveryPeriod);
          PlaceAmounts(line, l);
          page.Line(line);
          total.beginning = RoundMoney(total.beginning + l.beginning);
          total.acquisitions = RoundMoney(total.acquisitions + l.acquisitions);
          total.dispositions = RoundMoney(total.dispositions + l.dispositions);
          total.ending = RoundMoney(total.ending + l.ending);
          total.expense = RoundMoney(total.expense + l.expense);
        }
        page.Line();
        std::string line = "TOTAL        ";
        PlaceAmounts(line, total);
        page.Line(line);
        // Section 179: the year's limit (tax-table record 1) and what the assets placed in
        // service in the year deducted.
        double deducted = 0;
        for (const AssetRecord& a : data.assets)
          if (FiguresOfYear(a, book, context).acquiredThisYear)
            deducted = RoundMoney(deducted + a.books[static_cast<size_t>(book)].section179);
        const auto row = Section179RowFor(data.tables.record1, data.year.year);
        const double limit = row ? row->annualLimitCents / 100.0 : 0;
        page.Need(3);
        page.Line();
        page.Line("SECTION 179 LIMITATION.....:  " + FaPicture(limit, "########.##-"));
        page.Line("AMOUNT DEDUCTED THIS PERIOD:  " + FaPicture(deducted, "########.##"));
      });
}

}  // namespace

void PrintLeadSchedule() { fixlist2::RunSchedule(PrintBook); }

}  // namespace suite
