// Terms dates, the 10-character amount and the missing-tax-code text.
#include "receivables/lib/ar_calculations.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/dates.h"

namespace suite {

bool SetDayOfMonth(int16_t& date, int dayOfMonth, bool nextMonth) {
  CivilDate civil = CivilFromDayNumber(date);
  // The month moves before the day is cut, so the target month's length counts.
  if (nextMonth) {
    if (++civil.month > 12) {
      civil.month = 1;
      ++civil.year;
    }
  }
  if (dayOfMonth > 0) civil.day = dayOfMonth;
  // January 31 moved a month on, or day 30 in February, lands on the month's end.
  civil.day = std::min(civil.day, DaysInMonth(civil.year, civil.month));
  const auto moved = DayNumberFromCivil(civil);
  if (!moved) return false;
  date = *moved;
  return true;
}

int ComputeTermsDates(int16_t baseDate, int16_t& discount, bool discountNextMonth, int16_t& due,
                      bool dueNextMonth) {
  // The parameters bring days in and take dates out, so the days are saved first; every failing
  // return below then leaves both at kNoDate.
  const int discountDay = discount;
  const int dueDay = due;
  discount = kNoDate;
  due = kNoDate;
  if (discountDay < 0 || discountDay > 30 || dueDay < 0 || dueDay > 30) return 0;
  if (dueDay == 0 && discountDay != 0) return 0;
  if (discountDay == 0 && discountNextMonth) return 0;
  if (dueDay == 0 && dueNextMonth) return 0;

  // Without a discount day the base date itself comes back as the discount date.
  int16_t discountDate = baseDate;
  if (discountDay != 0) {
    // The discount date lies after the base date: the day of this month when still
    // ahead, else of the next month (always the next month with the flag).
    if (!SetDayOfMonth(discountDate, discountDay, false)) return 0;
    if (discountNextMonth || discountDate <= baseDate)
      if (!SetDayOfMonth(discountDate, discountDay, true)) return 0;
  }
  int16_t dueDate = baseDate;
  if (dueDay != 0) {
    if (!SetDayOfMonth(dueDate, dueDay, dueNextMonth)) return 0;
    // The due date must fall after the discount date. Base 01/15, discount day 10, due day 5: the
    // discount falls on 02/10, and the due date steps from 01/05 over 02/05 to 03/05. Passing the
    // day each time restores a 30 that February cut short.
    while (discountDate >= dueDate)
      if (!SetDayOfMonth(dueDate, dueDay, true)) return 0;
  }
  discount = discountDate;
  due = dueDate;
  return -1;
}

std::string FormatAmount10(float value) {
  // The negated test also sends a NaN to 0.00.
  if (!(value > 0)) return "      0.00";
  char text[64];
  // A single holds 1.15 as slightly less, 1.1499999, which the cut below would otherwise turn into
  // 1.14.
  std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value) + 0.001);
  std::string s(text);
  const size_t point = s.find('.');
  if (point != std::string::npos) s.resize(point + 3);
  if (s.size() < 10) s.insert(0, 10 - s.size(), ' ');
  return s;
}

std::string MissingTaxCodesMessage(int missingWeights) {
  static constexpr std::string_view kNames[3] = {"ST (State) ", "CO (County) ", "CI (City) "};
  std::string names;
  int count = 0;
  // The count comes first because "and" goes before the last of two or more names: weights 5 give
  // "ST (State) and CI (City) ".
  for (int k = 0; k < 3; ++k)
    if (missingWeights & (1 << k)) ++count;
  int seen = 0;
  for (int k = 0; k < 3; ++k) {
    if (!(missingWeights & (1 << k))) continue;
    ++seen;
    if (count >= 2 && seen == count) names += "and ";
    names += kNames[k];
  }
  return "The " + names + "tax codes have not been set up in the G/L Accounts Distribution File in A/R." +
         "\r\r" + "Use the Maintain G/L Accounts Dist File program on the A/R Maintenance Menu to add them.";
}

int IsInFixedList(std::string_view list, int width, std::string_view item) {
  if (width <= 0 || list.size() % static_cast<size_t>(width) != 0) return 0;
  // Only whole pieces are compared: "BC" is not found in "ABCD" at width 2.
  for (size_t at = 0; at < list.size(); at += static_cast<size_t>(width))
    if (list.substr(at, static_cast<size_t>(width)) == item) return -1;
  return 0;
}

}  // namespace suite
