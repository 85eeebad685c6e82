// The pay cycles and pay types of the payroll and the dates of a pay period: the
// periods per year of each cycle (Pub. 15-T: weekly 52, bi-weekly 26, semi-monthly
// 24, monthly 12), the default beginning of a period from its ending date, and the
// quarter and two-digit year a date falls in.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace suite {

inline constexpr std::string_view kPayCycles = "WBSM";  // weekly, bi-weekly, semi-monthly, monthly
inline constexpr std::string_view kPayTypes = "HSDC";   // hourly, salaried, draw, commission
inline constexpr std::array<int, 4> kPeriodsPerYear = {52, 26, 24, 12};

// 0..3 for "W", "B", "S", "M" (or "H", "S", "D", "C"); -1 for anything else.
int PayCycleIndex(char cycle);
int PayTypeIndex(char type);
// 52, 26, 24 or 12; 0 for an unknown cycle.
int PeriodsPerYearOf(char cycle);
// The periods a year an employee of `cycle` is paid for: an unknown cycle is paid
// as weekly (52).
int PayPeriodsPerYear(char cycle);

// The default first day of the period of cycle `cycle` that ends on `ending`: six
// days before for a week, thirteen for two weeks; a semi-monthly period ending on
// the last day of its month begins on the 16th, any other fourteen days before; a
// monthly period ending on the last day of its month begins on the 1st, any other
// twenty-nine days before (26 before a February 27th).
int16_t DefaultPeriodBeginning(char cycle, int16_t ending);

// The quarter (1-4) and the two-digit year of a day number.
int QuarterOf(int16_t day);
int TwoDigitYearOf(int16_t day);

}  // namespace suite
