// The employee selection of the payroll functions (pay calculation, check printing,
// exceptions, the worksheet, the transaction list, the registers): all departments,
// a range of departments (with an employee range inside one department), or manual
// selection of one employee at a time (with "****" for a whole department and an F2
// pick list). The dialog shows its pop-up and prompts, checks what is typed against
// where the employees come from (the employee file under key 2, unless the caller
// names another source) and hands each employee taken to the caller, which makes its
// own tests, questions and updates.
//
// Invariants:
// - An all or range run takes the entries of its range as they stood when the run
//   began, and each is looked up again by department and ID before it is handed
//   over, so a caller may change the entries (a status digit) while the run goes on.
// - Nothing the user types becomes part of a key beyond its two or four characters.
// - The dialog holds no lock and no unit; the caller holds what it needs per employee.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payroll/lib/employee_file.h"

namespace suite {

enum class SelectionMode { All, Range, Manual };

struct SelectedEmployee {
  EmployeeEntry entry;
  SelectionMode mode = SelectionMode::All;
  bool wholeDepartment = false;  // manual selection with "****"
  // Chosen on its own in manual selection: the caller tells why it refuses it and
  // asks the user to accept it; otherwise refusals are silent.
  bool AskedOneByOne() const { return mode == SelectionMode::Manual && !wholeDepartment; }
};

// What became of one employee.
enum class EmployeeOutcome {
  Taken,    // worked on
  Passed,   // not taken (refused by a test, declined, held elsewhere)
  Stop,     // end the running selection here (the user stopped)
};

// An employee refused by a caller's test: the message `code` when it was chosen on
// its own, silently otherwise. Passed.
EmployeeOutcome RefuseEmployee(const SelectedEmployee& chosen, const std::string& code);

// Whether the employee's pay cycle is one of `cycles` and its pay type one of `types`
// (a run's "WBSM" and "HSDC" with "*" in place of what it leaves out).
bool InRunCyclesAndTypes(const EmployeeEntry& entry, const std::string& cycles, const std::string& types);

// Where the dialog finds the employees it offers, by department (two digits) and
// employee ID (four characters).
class EmployeeSource {
 public:
  virtual ~EmployeeSource() = default;
  // The employees from prefix `from` up to prefix `to` (a department, or a
  // department and an ID), in key order.
  virtual std::vector<EmployeeEntry> Between(const std::string& from, const std::string& to) const = 0;
  // The employee of this department and ID, when the source has it.
  virtual bool Find(const std::string& department, const std::string& employeeId, EmployeeEntry& entry) const = 0;
  // The first employee at or after `prefix`.
  virtual bool FirstFrom(const std::string& prefix, EmployeeEntry& entry) const = 0;
  // The pick list of `department` ("" every department) with its top-left corner at
  // (row, column) and `lines` lines; true with the employee chosen.
  virtual bool Pick(const std::string& department, int row, int column, int lines, const std::string& title,
                    EmployeeEntry& entry) const = 0;
};
// The employee file, slot 2, key 2.
const EmployeeSource& EmployeeFileSource();

// The prompts of manual selection. The defaults are the pay calculation's.
struct ManualSelectionScreen {
  // Shows the current employee's department and ID (two display-only fields).
  std::string current = "[M0901KL]DEPARTMENT...:[M0021]EMPLOYEE...:[H]<C091602C093404!";
  std::string department = "[H]<N091602>";  // the department, edited as a number
  std::string employee = "[H]<C{2}093404>";  // the employee ID, F2 for the pick list
  int pickRow = 8, pickColumn = 34, pickLines = 11;
  // False when the company does not use departments: the department is only shown,
  // and the pick list and a typed ID cover every department.
  bool departmentEdited = true;
  std::string unknownDepartment = "012";
  std::string unknownEmployee = "012";
};

struct EmployeeSelectionDialog {
  // Straight to manual selection, ended by Escape on the department (a reprint).
  bool manualOnly = false;
  // An all-departments run that went through ends the dialog (it returns 0).
  bool endAfterAll = false;
  // After a range has run, the range prompts come again (with the range shown).
  bool rangeAgain = false;
  // Leaving the pop-up (Escape) ends the dialog; otherwise it shows the pop-up again.
  bool leaveEnds = false;
  // Where the employees come from; nullptr is the employee file.
  const EmployeeSource* source = nullptr;
  ManualSelectionScreen manual;
  // Called for every employee taken by the selection.
  std::function<EmployeeOutcome(const SelectedEmployee&)> process;
  // Called after each all or range run, and after a "****" department, with the
  // number of employees taken.
  std::function<void(SelectionMode mode, int taken)> afterRun;
};

// Runs the dialog until the user leaves it: F10 or Shift-F10 (returned and put into
// InputResult), Escape in manualOnly or leaveEnds mode (returns kKeyEscape), or the
// end of an all-departments run with endAfterAll (returns 0).
uint16_t RunEmployeeSelection(const EmployeeSelectionDialog& dialog);

}  // namespace suite
