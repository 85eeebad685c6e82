// Enter Credits run whole on the in-memory terminal over the demo company.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "payables/lib/ap_records.h"
#include "payables/owerun1/tests/owerun1_fixture.h"

namespace suite::testing_ap {
namespace {

class EnterCreditsTest : public OwerunTest {
 protected:
  void SetUp() override {
    OwerunTest::SetUp();
    MakeCompany({.demo = true});
  }
};

TEST_F(EnterCreditsTest, Explore) {
  Run(3, "N{Enter}{Enter}O"
         "ACME01{Enter}CR-20{Enter}"
         "{Enter}50{Enter}{Enter}{Enter}Returned toner{Enter}{Enter}30{Enter}62000{Enter}{Enter}{F10}Y{Enter}N{Enter}"
         "{Esc}{Esc}{Esc}{F10}{Esc}");
  std::cout << LastSnapshots(40);
}

}  // namespace
}  // namespace suite::testing_ap
