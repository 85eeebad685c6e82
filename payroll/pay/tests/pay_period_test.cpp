// The periods a year of each pay cycle, as the published table gives them (weekly
// 52, bi-weekly 26, semi-monthly 24, monthly 12), and the weekly count that pay
// falls back on for a cycle the employee record does not name.
#include "payroll/pay/pay_period.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

TEST(PayPeriodsPerYear, EachCycleAndAnUnknownOnePaidAsWeekly) {
  struct Case {
    char cycle;
    int periods;
  } cases[] = {{'W', 52}, {'B', 26}, {'S', 24}, {'M', 12}, {' ', 52}, {'\0', 52}, {'Q', 52}};
  for (const Case& c : cases) EXPECT_EQ(PayPeriodsPerYear(c.cycle), c.periods) << "cycle '" << c.cycle << "'";
}

}  // namespace
}  // namespace suite
