// What the first half of Post Current Period (the G/L distribution and its
// register) hands to the second (the employee file update): the period-ending
// date, the last-posting-of-the-month answer and the G/L transfer records, which
// the second half appends to the period's transfer file in the same unit of work as
// the switch to the new generation, so the G/L never receives a posting twice or
// one whose employee update did not happen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"

namespace suite {

struct PostingHandOver {
  std::string periodEndingText;  // "MM/DD/YY"
  int16_t periodEnding = 0;
  bool lastPostingOfMonth = false;
  bool interfaced = false;       // options position 27 not "N"
  std::vector<TempGLTransactionRecord> transfers;
  int reportLines = 0;           // lines used on the page of the report output
};

// The report page length of the register and the control report.
inline constexpr int kPostingPageLines = 56;

}  // namespace suite
