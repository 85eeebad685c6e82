// Time cards; see time_card.h.
#include "payroll/lib/time_card.h"

#include <cmath>
#include <cstdio>

#include "payroll/lib/payroll_report.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/reports/report_columns.h"

namespace suite {
// Turns the clock times of a card into hours, checks them and formats the card for the report,
// keeping no state between calls. A typed time goes through TimeWithinLimits first, since the
// limits apply to the value as typed, then through TimeInHours and, on the 12-hour clock,
// On24HourClock; LineHours needs both ends in that form. Limits and totals are worked in whole
// cents so that binary fractions cannot tip them.
double LowestTime(const TimeClock& clock) { return clock.twentyFourHour ? 0 : 1; }

double HighestTime(const TimeClock& clock) {
  return (clock.twentyFourHour ? 23 : 12) + (clock.minutes ? 0.59 : 0.99);
}

bool TimeWithinLimits(double typed, const TimeClock& clock) {
  const int64_t cents = MoneyToCents(typed);
  return cents >= MoneyToCents(LowestTime(clock)) && cents <= MoneyToCents(HighestTime(clock));
}

std::optional<double> TimeInHours(double typed, const TimeClock& clock) {
  if (!clock.minutes) return RoundMoney(typed);
  // The value is rounded before the floor, so a time held as 7.9999999 counts as 8, not 7. With
  // minutes, 7.20 gives 0.20 / 0.6 = 0.33 and so 7.33 hours.
  const double whole = std::floor(RoundMoney(typed));
  const double fraction = RoundMoney(typed - whole);
  if (fraction >= 0.6) return std::nullopt;
  return RoundMoney(whole + RoundMoney(fraction / 0.6));
}

double On24HourClock(double hours, bool pm) {
  if (pm && hours < 12) return hours + 12;
  if (!pm && hours >= 12) return hours + 12;
  return hours;
}

double LineHours(double in, double out) {
  double difference = RoundMoney(out - in);
  // Equal times count as a full 24 hours, not as none. From 22.00 to 6.00 the difference is -16,
  // which becomes 8.
  if (difference <= 0.005) difference += 24;
  return RoundMoney(difference);
}

bool WithinPeriodHours(double lineHours, const std::array<double, 3>& cardTotals,
                       const std::array<double, 3>& hoursOnFile) {
  int64_t cents = MoneyToCents(lineHours);
  for (size_t e = 0; e < 3; ++e) cents += MoneyToCents(cardTotals[e]) + MoneyToCents(hoursOnFile[e]);
  return cents <= MoneyToCents(kMostPeriodHours);
}

std::array<double, 3> CardTotals(const std::vector<TimeCardLine>& lines) {
  std::array<int64_t, 3> cents{};
  for (const TimeCardLine& line : lines) {
    // A type other than '1' or '2' counts as regular, the same choice TimeCardReportLines makes
    // for its columns.
    const size_t e = line.type == '1' ? 1 : line.type == '2' ? 2 : 0;
    cents[e] += MoneyToCents(line.hours);
  }
  return {CentsToMoney(cents[0]), CentsToMoney(cents[1]), CentsToMoney(cents[2])};
}

std::vector<std::string> TimeCardReportHeadings() {
  std::string first, second;
  PutAt(first, 16, "EMPLOYEE");
  PutAt(first, 41, "TIME");
  PutAt(first, 61, "HOURS");
  second = " CODE";
  PutAt(second, 18, "NAME");
  PutAt(second, 38, "IN     OUT    TYPE   REG.   OVT. 1  OVT. 2");
  return {first, second, "------  " + std::string(24, '-') + "   ------  ------  ----  ------  ------  ------", ""};
}

std::vector<std::string> TimeCardReportLines(const std::string& department, const std::string& employeeId,
                                             const std::string& name, const std::vector<TimeCardLine>& lines,
                                             const TimeClock& clock) {
  std::vector<std::string> out;
  std::string line = department + employeeId + "  " + PadText(name, 24);
  // A time from 24 up is after midnight, so 24.50 prints as A.M. although it is past 12.
  const auto letter = [](double time24) { return time24 >= 12 && time24 < 24 ? "P" : "A"; };
  for (const TimeCardLine& time : lines) {
    if (MoneyToCents(time.hours) == 0) continue;
    // The 12-hour pair starts one column earlier but is one character longer, so both forms end in
    // the same column and the type lines up.
    if (clock.twentyFourHour)
      PutAt(line, 37, FormatPicture(time.typedIn, "##.##") + "   " + FormatPicture(time.typedOut, "##.##"));
    else
      PutAt(line, 36, FormatPicture(time.typedIn, "##.##") + letter(time.in) + "  " + FormatPicture(time.typedOut, "##.##") +
                              letter(time.out));
    line += "    " + std::string(1, time.type) + " ";
    const size_t e = time.type == '1' ? 1 : time.type == '2' ? 2 : 0;
    for (size_t k = 0; k < 3; ++k) line += "   " + FormatPicture(k == e ? time.hours : 0, "##.##");
    out.push_back(line);
    line.clear();
  }
  std::string rule, totals;
  PutAt(rule, 56, "  ------  ------  ------");
  const std::array<double, 3> sums = CardTotals(lines);
  PutAt(totals, 56, " " + FormatPicture(sums[0], "####.##") + " " + FormatPicture(sums[1], "####.##") + " " + FormatPicture(sums[2], "####.##"));
  out.insert(out.end(), {rule, totals, "", ""});
  return out;
}

}  // namespace suite
