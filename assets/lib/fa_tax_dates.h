// The dates the depreciation rules turn on, as day numbers (days from 01/01/1950).
// They are compile-time constants: a value computed at start-up by the date routines
// of another file could be read before those routines' own start-up values are set
// (the order is not defined), and then every rule that compares with it goes wrong.
// The tests check each against DayNumberFromCivil.
#pragma once

#include <cstdint>

namespace suite {

inline constexpr int16_t kDayJan1_1981 = 11323;  // ACRS begins; salvage no longer deducted
inline constexpr int16_t kDayJan1_1983 = 12053;  // TEFRA basis adjustment
inline constexpr int16_t kDayMar16_1984 = 12493; // 18-year real property
inline constexpr int16_t kDayJun19_1984 = 12588; // luxury-automobile limits
inline constexpr int16_t kDayJun23_1984 = 12592; // mid-month convention of ACRS real property
inline constexpr int16_t kDayMay9_1985 = 12912;  // 19-year real property
inline constexpr int16_t kDayJul31_1986 = 13360; // fixed ACRS automobile limits
inline constexpr int16_t kDayAug1_1986 = 13361;  // MACRS (acquired after July 31, 1986)
inline constexpr int16_t kDayDec31_1986 = 13513;
inline constexpr int16_t kDayJan1_1987 = 13514;  // ACRS ends; ITC and TEFRA repealed
inline constexpr int16_t kDayJan1_1989 = 14245;  // second set of automobile limits
inline constexpr int16_t kDayJul1_1989 = 14426;
inline constexpr int16_t kDayJan1_1990 = 14610;  // ACE group 1
inline constexpr int16_t kLastDayNumber = 32767; // 09/18/2039, the last date a day number holds

}  // namespace suite
