// The employee selection of the payroll functions (pay calculation, check printing,
// exceptions, the worksheet, the transaction list, the registers): all departments,
// a range of departments (with an employee range inside one department), or manual
// selection of one employee at a time (with "****" for a whole department and an F2
// pick list). The dialog shows its pop-up and prompts, checks what is typed against
// the employee file (slot 2, key 2) and hands each employee taken to the caller,
// which makes its own tests, questions and updates.
//
// Invariants:
// - An all or range run takes the key-2 entries of its range as they stood when the
//   run began, and each is looked up again by department and ID before it is handed
//   over, so a caller may change the entries (a status digit) while the run goes on.
// - Nothing the user types becomes part of a key beyond its two or four characters.
// - The dialog holds no lock and no unit; the caller holds what it needs per employee.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

struct EmployeeSelectionDialog {
  // Straight to manual selection, ended by Escape on the department (a reprint).
  bool manualOnly = false;
  // Called for every employee taken by the selection.
  std::function<EmployeeOutcome(const SelectedEmployee&)> process;
  // Called after each all or range run, and after a "****" department, with the
  // number of employees taken.
  std::function<void(SelectionMode mode, int taken)> afterRun;
};

// Runs the dialog until the user leaves it: F10 or Shift-F10 (returned and put into
// InputResult), or Escape in manualOnly mode (returns kKeyEscape).
uint16_t RunEmployeeSelection(const EmployeeSelectionDialog& dialog);

}  // namespace suite
