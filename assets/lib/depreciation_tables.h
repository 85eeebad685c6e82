// The table methods (3 ACRS, 4 ACRS straight line) and the luxury-automobile limits:
// the second half of CalculateDepreciation, which sets up the dates, the short first
// year and the quarter and then hands over here. Internal to the calculator.
#pragma once

#include "assets/lib/depreciation.h"

namespace suite::depreciation_detail {

// What the set-up of CalculateDepreciation fixed for the book being computed.
struct TableSetUp {
  const DepreciationInput& input;
  const AssetBook& book;
  bool taxBook = true;
  char type = kPersonal;
  bool shortYear = false;
  double f1 = 1;       // share of the first year in a short first year
  double f2 = 0;       // share of the following year
  int quarter = 0;     // quarter of acquisition in the fiscal year, 0-3
  bool midQuarter = false;  // the book's mid-quarter flag
};

// The table of a table-method asset (none when its period has no table).
std::optional<AcrsTable> ChooseAcrsTable(int method, char type, double workingLife, int optionalRecoveryPeriod,
                                         int16_t acquired);

// Luxury automobiles under the limits (the cases of the set-up's dispatch).
bool UsesAutomobileLimits(char type, bool taxBook, int method, int16_t acquired);

void ComputeTableMethod(const TableSetUp& setUp, DepreciationResult& r);
void ComputeAutomobileLimits(const TableSetUp& setUp, DepreciationResult& r);

}  // namespace suite::depreciation_detail
