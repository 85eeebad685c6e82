// The paymaster worksheet's form of one employee, as a pure function: eighteen print
// lines of a 132-column page with the employee's standing data (name, address,
// social security number, pay period and type, rate, shift or commission percent,
// weekly standard hours) and blank fields ("--------------") for the period's
// exceptions the paymaster writes in: hours or sales and commission, tips and the
// miscellaneous incomes, EIC, taxes and deductions, sick and vacation hours taken,
// the gross-pay distribution and FICA on group-term life.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "payroll/lib/payroll_records.h"

namespace suite {

// The labels of a run: the income markers and names (" Tips", "*BONUS   "), the
// withholding label of each of the employee's tax codes and the deduction labels.
struct WorksheetLabels {
  std::array<std::string, 4> incomes;       // tips and miscellaneous incomes 1-3, each with its marker
  std::array<std::string, 4> taxCodes;      // "CALIFORNIA WH." or "TAX CODE n WH."
  std::array<std::string, 6> deductions;    // name + " DED."
};

inline constexpr int kWorksheetFormLines = 18;

std::vector<std::string> PaymasterWorksheetForm(const EmployeeRecord0& r0, const EmployeeRecord1& r1,
                                                const WorksheetLabels& labels);

}  // namespace suite
