// Pay cycles and period dates; see pay_period.h.
#include "payroll/pay/pay_period.h"

#include "runtime/core/dates.h"

namespace suite {

// Maps cycle and pay type codes to table positions by searching a string of codes, and derives
// period dates by converting day numbers to calendar dates and back.
int PayCycleIndex(char cycle) {
  const size_t at = kPayCycles.find(cycle);
  return cycle != '\0' && at != std::string_view::npos ? static_cast<int>(at) : -1;
}

int PayTypeIndex(char type) {
  const size_t at = kPayTypes.find(type);
  return type != '\0' && at != std::string_view::npos ? static_cast<int>(at) : -1;
}

int PeriodsPerYearOf(char cycle) {
  const int k = PayCycleIndex(cycle);
  return k < 0 ? 0 : kPeriodsPerYear[static_cast<size_t>(k)];
}

int PayPeriodsPerYear(char cycle) {
  const int periods = PeriodsPerYearOf(cycle);
  return periods == 0 ? kPeriodsPerYear[0] : periods;
}

int16_t DefaultPeriodBeginning(char cycle, int16_t ending) {
  const CivilDate end = CivilFromDayNumber(ending);
  const bool monthEnd = end.day == DaysInMonth(end.year, end.month);
  int offset = 0;
  switch (cycle) {
    case 'W': offset = 6; break;
    case 'B': offset = 13; break;
    // A month end of 31 gives 15 and one of 28 gives 12, so the beginning is the 16th either way.
    case 'S': offset = monthEnd ? end.day - 16 : 14; break;
    case 'M':
      if (monthEnd) offset = end.day - 1;
      else offset = end.month == 2 && end.day == 27 ? 26 : 29;
      break;
    default: return ending;
  }
  // A beginning too low for a 16-bit day number falls back to the ending date instead of wrapping
  // around.
  return ending - offset < -32767 ? ending : static_cast<int16_t>(ending - offset);
}

int QuarterOf(int16_t day) { return (CivilFromDayNumber(day).month - 1) / 3 + 1; }

int TwoDigitYearOf(int16_t day) { return CivilFromDayNumber(day).year % 100; }

}  // namespace suite
