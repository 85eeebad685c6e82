// Receivables calculations that need no file and no screen: money rounding in the
// receivables call form, the terms dates of day-of-month terms, the 10-character
// amount of statements and lists, and the text that names missing sales-tax
// distribution codes. The routines over the transaction file and the report page
// live in ar_invoices.h and ar_reports.h.
//
// Invariants: money is rounded only through suite::RoundToPlaces (half away from
// zero on the decimal value); dates are run-time day numbers and are moved only on
// the calendar of runtime/core/dates.h, never wrapped past its range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/money.h"

namespace suite {

// The receivables call form: `result` = value rounded to `places` (0..4).
inline void RoundToPlaces(double value, int places, double& result) { result = RoundToPlaces(value, places); }

// Moves `date` to `dayOfMonth` (1..31; 0 keeps its day) of its month, or of the
// following month when `nextMonth`. A day beyond the month's end becomes its last
// day (February 29 in a leap year, else 28). A move past the range of day numbers
// leaves the date as it was and gives false.
bool SetDayOfMonth(int16_t& date, int dayOfMonth, bool nextMonth);

// Day-of-month terms (terms code 5). In: the discount and due days of the terms
// tables (0..30, 0 = none). Out: the discount and due dates. Result -1 when the terms
// are valid, 0 when not (both dates then kNoDate). Invalid: a day outside 0..30; a
// due day 0 with a discount day; a next-month flag with its day 0.
int ComputeTermsDates(int16_t baseDate, int16_t& discount, bool discountNextMonth, int16_t& due,
                      bool dueNextMonth);

// A non-negative amount in 10 characters, cut (not rounded) at cents after adding
// 0.001 against the single's representation; 0 and negatives give "      0.00".
// An amount too wide for 10 characters comes back whole, never cut.
std::string FormatAmount10(float value);

// Weights of the sales-tax distribution types: state, county, city.
inline constexpr int kMissingStateTax = 1;
inline constexpr int kMissingCountyTax = 2;
inline constexpr int kMissingCityTax = 4;
// The message that names the missing sales-tax types (sum of the weights above).
std::string MissingTaxCodesMessage(int missingWeights);

// -1 when `item` is one of the `width`-character pieces of `list`; 0 when not, or
// when the list's length is not a multiple of `width`.
int IsInFixedList(std::string_view list, int width, std::string_view item);

}  // namespace suite
