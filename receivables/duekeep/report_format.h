// Numbers on the maintenance control reports, as their print masks lay them out.
#pragma once

#include <string>

namespace suite {

// An amount as " ##,###,###.##": 14 columns, thousands grouped, a minus sign in
// front of the digits of a negative amount; a wider amount comes back whole.
std::string FormatReportAmount(double amount);
// A number with `decimals` places right-justified in `width` columns ("##.##" is
// width 5, decimals 2); `trailingSign` puts a negative's sign behind ("#######.##-").
std::string FormatReportNumber(double value, int width, int decimals = 2, bool trailingSign = false);

}  // namespace suite
