// The payables number and text routines: money rounding, amounts as text, the
// zero-padded digits of N fields, the date part of keys, and the G/L account
// lengths. None of them touches a file or the screen.
//
// Invariants:
// - Money rounds only through the suite's routine (runtime/core/money.h): half away
//   from zero on the decimal value, so 2.675 gives 2.68 and -2.675 gives -2.68.
// - Amounts become text in fixed-point form, never in exponent notation.
// - A date part of a key is six digits year, month, day; a date that is not set
//   gives six blanks, so such entries sort before every dated one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/money.h"
#include "runtime/screen/screen.h"

namespace suite {

// Cents: every payables amount is rounded with it.
inline double RoundCents(double x) { return RoundMoney(x); }
// `value` rounded to `places` decimals.
inline void RoundPayablesAmount(double value, int places, double& result) { result = RoundToPlaces(value, places); }

// Whether an amount counts: at least one cent in size.
inline bool AtLeastOneCent(double amount) { return amount >= 0.01 || amount <= -0.01; }

// "Y" for a yes (-1, or any value but 0), "N" for 0.
std::string YesNoLetter(int value);

// The last `width` characters of `width` zeros followed by the value's digits: 7 in 3
// gives "007", 1234 in 3 gives "234". No sign handling: callers range-check what a
// user typed before it becomes an N field (FitsNumericField).
std::string ZeroPadInteger(long value, int width);
// The same for a double, from its fixed-point text.
std::string ZeroPadNumber(double value, int width);
// True when `value` is a whole number from 0 to the largest of `width` digits, so that
// the zero-padded digits hold it without cutting or a sign.
bool FitsNumericField(double value, int width);

// The date part of every key: the day number as "MM/DD/YY", given as "YYMMDD"; six
// blanks for a date that is not set.
std::string DateKeyText(int16_t dayNumber);

// A record position as it enters a key or a record field: 32 bits, unchanged.
inline int32_t PositionToLong(int32_t position) { return position; }
// The four little-endian bytes of a position, as keys and L fields hold it.
std::string PositionBytes(int32_t position);
// A position read back from four bytes; false for one that cannot name a record
// (0, negative, blanks, too short), which callers answer as "not found".
bool PositionFromBytes(std::string_view bytes, int32_t& position);

// `text` centred in `width` columns: (width - length) div 2 blanks before, the odd
// blank after; cut to the width.
inline std::string CenterPayablesText(std::string_view text, int width) { return CentreText(text, width); }

// The amount with exactly two decimals, rounded on its magnitude and signed after:
// 1.999 gives "2.00", -1.999 gives "-2.00", 5 gives "5.00".
std::string FormatAmount(double amount);

// The company's G/L account-length digit: "6" when the company record says so,
// else "5" (the suite's default).
char AccountLengthDigit(char companyDigit);
// With digit "5": 100-999 becomes account x 100, 10000-99999 stays, anything else is
// -1; with digit "6": 1000-9999 becomes x 100, 100000-999999 stays, else -1.
double NormalizeGLAccount(double account, char digit);
// "Invalid account length.  The valid account length is " + digit + "."
std::string InvalidAccountLengthText(char digit);

}  // namespace suite
