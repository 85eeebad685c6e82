/*
 * Converts between typed dates, calendar dates and 16-bit day numbers. Text passes through
 * ParseDate, which splits it into three numbers, checks them and hands them to DayNumberFromCivil;
 * display runs the other way through CivilFromDayNumber. Both directions rest on the same base,
 * kEpoch, and the same 400-year cycle arithmetic, so a constant changed in one must change in the
 * other. Bad input comes back as a status or an empty optional, not as an exception.
 */
#include "runtime/core/dates.h"

#include <cctype>
#include <cstdio>

namespace suite {
namespace {
// Days from 0000-03-01 style civil algorithm (proleptic Gregorian).
constexpr long DaysFromCivil(long y, unsigned m, unsigned d) {
  // Years run from March so that the leap day comes last; January and February count with the year
  // before. 01/01/1950 gives y = 1949, doy = 306 and a result of -7305.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down and keep
  // yoe within 0-399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}
// Constant, so that a date computed while another file's values are set up at
// start-up already has its base.
constexpr long kEpoch = DaysFromCivil(1950, 1, 1);
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int CenturyYear(int twoDigitYear) { return twoDigitYear >= 50 ? 1900 + twoDigitYear : 2000 + twoDigitYear; }

std::optional<int16_t> DayNumberFromCivil(const CivilDate& date) {
  // Must precede the casts to unsigned below, which would turn a negative month or day into a huge
  // number.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  const long n = DaysFromCivil(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day)) - kEpoch;
  // -32768 is the "no date" marker, so the first real day is -32767.
  if (n <= -32768 || n > 32767) return std::nullopt;
  return static_cast<int16_t>(n);
}

CivilDate CivilFromDayNumber(int16_t dayNumber) {
  long z = dayNumber + kEpoch + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days so that 365 divides evenly: the cycle's last day, doe = 146096, gives
  // 145999 / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

DateParse ParseDate(std::string_view text) {
  DateParse result;
  // Trim blanks.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int parts[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  int index = 0;
  for (char c : text) {
    if (c == '/' || c == '-') {
      // A third separator leaves index at 3, which fails the shape test and keeps the arrays from
      // being written past their end.
      if (++index > 2) break;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      parts[index] = parts[index] * 10 + (c - '0');
      // Stopping at the fifth digit keeps the number from overflowing; a length of 5 then fails
      // the shape test.
      if (++lengths[index] > 4) break;
    } else {
      index = 3;
      break;
    }
  }
  const bool shaped = index == 2 && lengths[0] >= 1 && lengths[0] <= 2 && lengths[1] >= 1 && lengths[1] <= 2 &&
                      (lengths[2] == 2 || lengths[2] == 4);
  if (!shaped) {
    result.message = "Enter the date as MM/DD/YY.";
    return result;
  }
  // The number of digits typed picks the century, not the value: "07" is 2007, but "0007" is year
  // 7 and ends as out of range.
  CivilDate date{lengths[2] == 2 ? CenturyYear(parts[2]) : parts[2], parts[0], parts[1]};
  // DayNumberFromCivil returns nothing for both failures, so a date that does not exist is caught
  // here first; status is still 1 from the default.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.year, date.month)) {
    result.message = "That date does not exist.";
    return result;
  }
  auto n = DayNumberFromCivil(date);
  if (!n) {
    result.status = 2;
    result.message = "Dates must lie between 04/15/1860 and 09/18/2039.";
    return result;
  }
  result.dayNumber = *n;
  result.status = 0;
  return result;
}

void TextToDate(std::string_view text, int16_t& dayNumber, int& status) {
  DateParse p = ParseDate(text);
  status = p.status;
  // On failure the caller's day number keeps its old value.
  if (p.status == 0) dayNumber = p.dayNumber;
}

void DateToText(int16_t dayNumber, std::string& text, int& status) {
  status = 0;
  // Markers are tested first because CivilFromDayNumber would turn them into ordinary-looking
  // dates.
  if (dayNumber == kNoDate || dayNumber == kDateNotSet) {
    text = "        ";
    return;
  }
  CivilDate c = CivilFromDayNumber(dayNumber);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", c.month, c.day, c.year % 100);
  text = buf;
}

std::string DateToText(int16_t dayNumber) {
  std::string text;
  int status = 0;
  DateToText(dayNumber, text, status);
  return text;
}

}  // namespace suite
