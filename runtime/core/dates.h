// Dates are signed 16-bit day numbers counting from 01/01/1950 (day 0), shown as
// "MM/DD/YY". Two-digit years 50-99 are 1950-1999 and 00-49 are 2000-2049. A date
// outside the 16-bit range is refused, never wrapped. Two values are markers and
// never dates: -32768 (no date) and -18263 (not yet set).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

inline constexpr int16_t kNoDate = -32768;
inline constexpr int16_t kDateNotSet = -18263;

struct CivilDate {
  int year;   // four digits
  int month;  // 1-12
  int day;    // 1-31
};

// Day number of a calendar date; nothing when the date is invalid or out of range.
std::optional<int16_t> DayNumberFromCivil(const CivilDate& date);
CivilDate CivilFromDayNumber(int16_t dayNumber);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Year of a two-digit year: 50-99 -> 19xx, 00-49 -> 20xx.
int CenturyYear(int twoDigitYear);

// "MM/DD/YY" (or "MM/DD/YYYY", with "-" or "/" separators) to a day number.
// Status 0 when valid; 1 when the text is not a date; 2 when the date lies
// outside the range a day number holds. The message tells the user which.
struct DateParse {
  int16_t dayNumber = kNoDate;
  int status = 1;
  std::string message;
};
DateParse ParseDate(std::string_view text);

// The run-time services: status 0 on success.
void TextToDate(std::string_view text, int16_t& dayNumber, int& status);
// Markers and blank dates give eight blanks and status 0.
void DateToText(int16_t dayNumber, std::string& text, int& status);
std::string DateToText(int16_t dayNumber);

}  // namespace suite
