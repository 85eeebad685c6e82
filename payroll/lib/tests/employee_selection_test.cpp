// The employee selection dialog on the demo company (departments 01: 1001, 1002 and
// 02: 2001, 2002, 2003), with a caller that only notes the employees handed to it:
// a range of departments with its refusals, an employee range inside a department
// through the pick list, and manual selection of a whole department.
#include "payroll/lib/employee_selection.h"

#include <gtest/gtest.h>

#include "payroll/lib/payroll_open.h"
#include "payroll/lib/tests/payroll_screen_fixture.h"

namespace suite {
namespace {

class EmployeeSelectionTest : public testing::PayrollScreenTest {
 protected:
  void SetUp() override {
    PayrollScreenTest::SetUp();
    CreateCompany();
    RunningFunction(2, 3);
    Keys("");
    OpenPayrollFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
  // Runs the dialog; the employees handed over, as department + ID.
  std::vector<std::string> Run(const std::string& keys, bool manualOnly = false) {
    Keys(keys);
    std::vector<std::string> taken;
    EmployeeSelectionDialog dialog;
    dialog.manualOnly = manualOnly;
    dialog.process = [&](const SelectedEmployee& e) {
      taken.push_back(e.entry.Prefix() + (e.AskedOneByOne() ? " asked" : ""));
      return EmployeeOutcome::Taken;
    };
    dialog.afterRun = [&](SelectionMode, int count) { runs_.push_back(count); };
    left_ = RunEmployeeSelection(dialog);
    return taken;
  }
  std::vector<int> runs_;
  uint16_t left_ = 0;
};

TEST_F(EmployeeSelectionTest, ARangeOfDepartmentsWithItsRefusals) {
  const auto taken = Run("R5{Enter}{Enter}"      // department 05: not on file (011)
                         "2{Enter}1{Enter}{Enter}"  // 02 to 01: the end below the beginning (052)
                         "{Esc}1{Enter}2{Enter}"  // 01 to 02
                         "{F10}");
  EXPECT_EQ(taken, (std::vector<std::string>{"011001", "011002", "022001", "022002", "022003"})) << Snapshots();
  EXPECT_EQ(runs_, std::vector<int>{5});
  EXPECT_EQ(left_, kKeyF10);
  EXPECT_TRUE(terminal_->Showed("No employees are on file in that department.")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("The ending department is below the beginning department.")) << Snapshots();
}

TEST_F(EmployeeSelectionTest, AnEmployeeRangeInsideOneDepartmentThroughThePickList) {
  const auto taken = Run("R2{Enter}{Enter}R"
                         "9999{Enter}{Enter}"        // not on file (030)
                         "{F2}{Down}{Enter}"         // the pick list: 2002 GRAY, HANNAH
                         "2001{Enter}{Enter}"        // below the beginning (051)
                         "2003{Enter}"
                         "{S-F10}");
  EXPECT_EQ(taken, (std::vector<std::string>{"022002", "022003"})) << Snapshots();
  EXPECT_EQ(left_, kKeyShiftF10);
  EXPECT_TRUE(terminal_->Showed("GRAY, HANNAH")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("The beginning employee is not on file.")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("The ending employee ID is below the beginning ID.")) << Snapshots();
}

TEST_F(EmployeeSelectionTest, ManualSelectionOneByOneAndAWholeDepartment) {
  const auto taken = Run("{Enter}{Enter}"       // the first employee offered: 01-1001
                         "2{Enter}****{Enter}"  // every employee of department 02
                         "{Esc}",
                         true);
  EXPECT_EQ(taken, (std::vector<std::string>{"011001 asked", "022001", "022002", "022003"})) << Snapshots();
  EXPECT_EQ(runs_, std::vector<int>{3});
  EXPECT_EQ(left_, kKeyEscape);
}

}  // namespace
}  // namespace suite
