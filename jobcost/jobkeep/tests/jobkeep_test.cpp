#include "jobcost/jobkeep/tests/jobkeep_fixture.h"

namespace suite::testing_jc {
namespace {

TEST_F(JobKeepTest, Smoke) {
  MakeCompany();
  Run(2, "04{Enter}YRoofing{Enter}Y{Enter}L{Enter}SQFT{Enter}12.5{Enter}20{Enter}{Enter}{F10}");
  std::cout << Snapshots();
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  auto phase = RecordOf(JobCostFile::PhaseMaster, "04");
  ASSERT_TRUE(phase);
}

}  // namespace
}  // namespace suite::testing_jc
