// Time cards as pure functions: the in and out times a clerk types (on the 24-hour
// clock or the 12-hour clock with A.M./P.M., the digits after the point minutes or
// hundredths of an hour), turned into hours on the 24-hour clock, the hours of a
// line (over midnight too), the 744-hour limit of a period and the lines of the Time
// Card Entry Report.
//
// Invariants:
// - Times and hours are kept in hours and hundredths, rounded half away from zero.
// - A time the clock cannot show is refused, never wrapped: the caller asks again.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace suite {

// The payroll options of time cards: position 31 "Y" the 24-hour clock, position 32
// "M" minutes after the point.
struct TimeClock {
  bool twentyFourHour = false;
  bool minutes = false;
};

// The limits of a typed time: 0 to 23.99 (23.59) on the 24-hour clock, 1.00 to 12.99
// (12.59) on the 12-hour clock.
double LowestTime(const TimeClock& clock);
double HighestTime(const TimeClock& clock);
bool TimeWithinLimits(double typed, const TimeClock& clock);

// A typed time in hours and hundredths: with minutes, 8.30 is 8.50; a minute part of
// 60 or more (8.75) has no time and gives nothing.
std::optional<double> TimeInHours(double typed, const TimeClock& clock);
// A 12-hour time on the 24-hour clock: P.M. below 12 and A.M. from 12 get 12 added
// (so 12.50 A.M. is 24.50, half an hour after midnight of the card's night).
double On24HourClock(double hours, bool pm);

// round2(out - in); a difference of 0.005 or less is a card over midnight: 24 is added.
double LineHours(double in, double out);

// The most hours a period may hold (31 days of 24 hours).
inline constexpr double kMostPeriodHours = 744;
// Whether a line's hours fit beside the card's type totals and the hours on file.
bool WithinPeriodHours(double lineHours, const std::array<double, 3>& cardTotals,
                       const std::array<double, 3>& hoursOnFile);

// One line of a card as entered.
struct TimeCardLine {
  double typedIn = 0, typedOut = 0;  // as typed
  double in = 0, out = 0;            // on the 24-hour clock, in hours
  bool inPm = false, outPm = false;  // the 12-hour clock's letter ("P")
  double hours = 0;
  char type = 'R';                   // "R", "1", "2"
};
// The card's hours by type: regular, overtime 1, overtime 2.
std::array<double, 3> CardTotals(const std::vector<TimeCardLine>& lines);

// ---- Time Card Entry Report (80 columns) --------------------------------------------
// The column heading lines printed under the page heading (four, the last blank).
std::vector<std::string> TimeCardReportHeadings();
// The lines of one accepted card: the employee (department + ID, two blanks, name)
// on the first time line, a line per time line with hours, then the totals.
std::vector<std::string> TimeCardReportLines(const std::string& department, const std::string& employeeId,
                                             const std::string& name, const std::vector<TimeCardLine>& lines,
                                             const TimeClock& clock);

}  // namespace suite
