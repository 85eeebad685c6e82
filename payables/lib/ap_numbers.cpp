// Payables number and text routines; see ap_numbers.h.
#include "payables/lib/ap_numbers.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/dates.h"
#include "runtime/core/record_layout.h"

namespace suite {
namespace {

// The digits of a whole or fractional number in fixed-point form, without a
// leading blank: "1234", "-5", "12.5".
std::string FixedText(double value) {
  // Large enough for any double: the biggest has 309 digits before the point, plus a sign.
  char text[400];
  if (value == std::floor(value)) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // Ten decimals, then the trailing zeros are cut: 12.5 prints as "12.5000000000" and becomes
  // "12.5".
  std::snprintf(text, sizeof text, "%.10f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  return out;
}

std::string LastOf(const std::string& digits, int width) {
  if (width <= 0) return {};
  // Putting `width` zeros in front first means the text is never shorter than the width, so the
  // substring start cannot go below zero, even for empty digits.
  const std::string padded = std::string(static_cast<size_t>(width), '0') + digits;
  return padded.substr(padded.size() - static_cast<size_t>(width));
}

}  // namespace

std::string YesNoLetter(int value) { return value != 0 ? "Y" : "N"; }

std::string ZeroPadInteger(long value, int width) { return LastOf(std::to_string(value), width); }

std::string ZeroPadNumber(double value, int width) {
  // Infinity and NaN would print as letters; they become zeros instead.
  if (!std::isfinite(value)) value = 0;
  return LastOf(FixedText(value), width);
}

bool FitsNumericField(double value, int width) {
  if (!std::isfinite(value) || value < 0 || value != std::floor(value) || width <= 0) return false;
  // The limit is exclusive: width 3 takes 999 and refuses 1000.
  return value < std::pow(10.0, width);
}

std::string DateKeyText(int16_t dayNumber) {
  const std::string text = DateToText(dayNumber);  // "MM/DD/YY" or eight blanks
  // The length and the slash tell a real date from the blank text. "03/15/24" becomes "240315".
  if (text.size() != 8 || text[2] != '/') return std::string(6, ' ');
  return text.substr(6, 2) + text.substr(0, 2) + text.substr(3, 2);
}

std::string PositionBytes(int32_t position) {
  std::string bytes(4, '\0');
  PutInt32(bytes, 0, PositionToLong(position));
  return bytes;
}

bool PositionFromBytes(std::string_view bytes, int32_t& position) {
  position = 0;
  // Blanks need their own test: read as an integer they give 538976288, which would pass the check
  // for 1 or more below.
  if (bytes.size() < 4 || bytes.substr(0, 4) == "    ") return false;
  position = GetInt32(bytes, 0);
  return position >= 1;
}

std::string FormatAmount(double amount) {
  if (!std::isfinite(amount)) amount = 0;
  const double magnitude = RoundCents(std::fabs(amount));
  char text[400];
  std::snprintf(text, sizeof text, "%.2f", magnitude);
  // The sign depends on the rounded size, so -0.001 gives "0.00" and not "-0.00".
  return (amount < 0 && magnitude != 0 ? "-" : "") + std::string(text);
}

char AccountLengthDigit(char companyDigit) { return companyDigit == '6' ? '6' : '5'; }

double NormalizeGLAccount(double account, char digit) {
  const bool six = AccountLengthDigit(digit) == '6';
  const double shortLow = six ? 1000 : 100, shortHigh = six ? 9999 : 999;
  const double fullLow = six ? 100000 : 10000, fullHigh = six ? 999999 : 99999;
  // Fractions are refused first, so the ranges below only see whole numbers.
  if (!std::isfinite(account) || account != std::floor(account)) return -1;
  // The short form gets two zeros added: with digit "5", 123 becomes 12300. A value between the
  // ranges, such as 1234, falls through to -1.
  if (account >= shortLow && account <= shortHigh) return account * 100;
  if (account >= fullLow && account <= fullHigh) return account;
  return -1;
}

std::string InvalidAccountLengthText(char digit) {
  return std::string("Invalid account length.  The valid account length is ") + AccountLengthDigit(digit) + ".";
}

}  // namespace suite
