// The employee selection dialog; see employee_selection.h.
#include "payroll/lib/employee_selection.h"

#include <cstdlib>

#include "common/lookup/lookup_list.h"
#include "payroll/lib/payroll_screen.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr const char* kAllEmployees = "****";

bool LeaveKey(int key) { return key == kKeyF10 || key == kKeyShiftF10; }

// Clears the rows the dialog and its callers write to (5-22).
void ClearWorkArea() {
  std::string markup = "[";
  for (int row = 5; row <= 22; ++row) markup += "M" + TwoDigits(row) + "01K";
  ShowMarkup(markup + "]<>");
}

// The employee pick list of one department over key 2 (ID and name), from its first
// employee, its top-left corner at (row, column); true with `entry` when an employee
// was chosen.
bool PickEmployee(const std::string& department, int row, int column, int lines, const std::string& title,
                  EmployeeEntry& entry) {
  LookupDefinition list;
  list.ColumnStart = {3, 8, 0, 0, 0, 0};
  list.ColumnWidth = {4, 24, 0, 0, 0, 0};
  list.KeyStart = 1;
  list.KeyLength = 6;
  list.KeyNumber = 2;
  list.Row = static_cast<int16_t>(row);
  list.Column = static_cast<int16_t>(column);
  list.Lines = static_cast<int16_t>(lines);
  list.FileSlot = kEmployeeSlot;
  int16_t status = 0;
  ShowLookupList(list, department, department, department + std::string(13, '\xFF'), title, status);
  if (SharedScreen().InputResult > 1) return false;
  const std::string record = Shared().Files.RecordBuffer[kEmployeeSlot];
  return record.size() >= 6 && FindEmployeeEntry(record.substr(0, 2), record.substr(2, 4), entry);
}

class Dialog {
 public:
  explicit Dialog(const EmployeeSelectionDialog& d) : d_(d) {}

  // The entries between the two keys, each looked up again as it is handed over.
  // Returns kKeyEscape when the caller stopped the run, else 0.
  int RunEntries(const std::string& from, const std::string& to, SelectionMode mode, bool wholeDepartment) {
    const std::vector<EmployeeEntry> entries = EmployeeEntriesBetween(from, to);
    int taken = 0;
    int ended = 0;
    for (const EmployeeEntry& listed : entries) {
      EmployeeEntry now;
      if (!FindEmployeeEntry(listed.Department(), listed.EmployeeId(), now)) continue;
      const EmployeeOutcome outcome = d_.process({now, mode, wholeDepartment});
      if (outcome == EmployeeOutcome::Taken) ++taken;
      if (outcome == EmployeeOutcome::Stop) {
        ended = kKeyEscape;
        break;
      }
    }
    if (d_.afterRun) d_.afterRun(mode, taken);
    return ended;
  }

  // A department number typed into `markup`; false when the user went back.
  bool AskDepartment(const std::string& markup, double& number, std::string& department) {
    for (;;) {
      const PayrollFieldExit exit = EditPayrollNumber(markup, number);
      if (exit.Back()) return false;
      if (number < 0 || number > 99 || number != static_cast<int>(number)) {
        SoundBell();
        continue;
      }
      department = TwoDigits(static_cast<int>(number));
      if (DepartmentOnFile(department)) return true;
      PayrollMessage("011");
    }
  }

  // An employee ID of `department` typed into `markup` with its F2 pick list; false
  // when the user went back. `notOnFile` is the message of an unknown ID.
  bool AskEmployee(const std::string& markup, const std::string& department, int listRow, int listColumn,
                   const std::string& title, const std::string& notOnFile, EmployeeEntry& entry) {
    std::string id;
    for (;;) {
      const PayrollFieldExit exit = EditPayrollText(markup, id, 4);
      if (exit.Back()) return false;
      if (exit.key == kKeyF2 || TrimTrailingBlanks(id).empty()) {
        if (PickEmployee(department, listRow, listColumn, 10, title, entry)) return true;
        id.clear();
        continue;
      }
      if (FindEmployeeEntry(department, PadText(id, 4), entry)) return true;
      PayrollMessage(notOnFile);
    }
  }

  int Range() {
    double beginNumber = 0;
    std::string begin;
    while (AskDepartment("[M0701KL]BEGINNING DEPARTMENT NUMBER:<N003202182>", beginNumber, begin)) {
      double endNumber = beginNumber;
      std::string end;
      while (AskDepartment("[M0741KL]ENDING DEPARTMENT NUMBER:<N007202183>", endNumber, end)) {
        if (endNumber < beginNumber) {
          PayrollMessage("052");
          continue;
        }
        if (begin != end) return RunEntries(begin, end, SelectionMode::Range, false);
        const int ended = EmployeeRange(begin);
        if (ended != 1) return ended;
      }
    }
    return 0;
  }

  // The employee range inside one department; 1 when the user left the sub-menu.
  int EmployeeRange(const std::string& department) {
    for (;;) {
      const int16_t choice = PayrollPopUp("01Y01021082411540102AR<<EMPLOYEE RANGE SELECTION>",
                                   {"A - ALL EMPLOYEES        ", "R - RANGE OF EMPLOYEES   "});
      if (choice == 1) return RunEntries(department, department, SelectionMode::Range, false);
      if (choice != 2) return 1;
      EmployeeEntry first, last;
      while (AskEmployee("[M0901KL]BEGINNING EMPLOYEE ID: <C{2}002404184>", department, 10, 1,
                         "SELECT BEGINNING EMPLOYEE", "030", first)) {
        ShowMarkup("[M0925H]" + MarkupLiteral(first.EmployeeId()) + "<>");
        while (AskEmployee("[M0941KL]ENDING EMPLOYEE ID: <C{2}006404185>", department, 10, 41,
                           "SELECT ENDING EMPLOYEE", "012", last)) {
          if (last.key < first.key) {
            PayrollMessage("051");
            continue;
          }
          return RunEntries(first.Prefix(), last.Prefix(), SelectionMode::Range, false);
        }
      }
    }
  }

  // Manual selection until Escape on the department; returns kKeyEscape then.
  int Manual() {
    EmployeeEntry current;
    if (!FirstEmployeeEntryFrom("", current)) return kKeyEscape;
    for (;;) {
      std::string department = current.Department();
      std::string id = current.EmployeeId();
      InputField("[M0901KL]DEPARTMENT...:[M0021]EMPLOYEE...:[H]<C001602C003404!", {department, id});
      double number = std::atoi(department.c_str());
      const PayrollFieldExit exit = EditPayrollNumber("[H]<N091602>", number);
      if (exit.Back()) return kKeyEscape;
      if (number < 0 || number > 99 || number != static_cast<int>(number)) {
        SoundBell();
        continue;
      }
      department = TwoDigits(static_cast<int>(number));
      if (!DepartmentOnFile(department)) {
        PayrollMessage("012");
        continue;
      }
      if (department != current.Department()) id.clear();
      const PayrollFieldExit idExit = EditPayrollText("[H]<C{2}093404>", id, 4);
      if (idExit.Back()) continue;
      if (id == kAllEmployees) {
        RunEntries(department, department, SelectionMode::Manual, true);
        continue;
      }
      EmployeeEntry chosen;
      if (idExit.key == kKeyF2 || TrimTrailingBlanks(id).empty()) {
        if (!PickEmployee(department, 8, 34, 11, "SELECT EMPLOYEE", chosen)) continue;
      } else if (!FindEmployeeEntry(department, PadText(id, 4), chosen)) {
        PayrollMessage("012");
        continue;
      }
      ShowMarkup("[M0916H]" + MarkupLiteral(chosen.Department()) + "[M0934]" + MarkupLiteral(chosen.EmployeeId()) +
                 "<>");
      d_.process({chosen, SelectionMode::Manual, false});
      // The next employee is offered; after the last, the first.
      EmployeeEntry next;
      if (!FirstEmployeeEntryFrom(chosen.Prefix() + std::string(9, '\xFF'), next) && !FirstEmployeeEntryFrom("", next))
        return kKeyEscape;
      current = next;
    }
  }

 private:
  const EmployeeSelectionDialog& d_;
};

}  // namespace

uint16_t RunEmployeeSelection(const EmployeeSelectionDialog& dialog) {
  auto& screen = SharedScreen();
  Dialog run(dialog);
  if (dialog.manualOnly) {
    run.Manual();
    return kKeyEscape;
  }
  static const std::vector<std::string> kOptions = {"A - ALL DEPARTMENTS      ", "R - RANGE OF DEPARTMENTS ",
                                                    "M - MANUAL SELECTION     "};
  int highlighted = 1;
  for (;;) {
    SetHotKeyBar("0 F10 - Menu");
    const int16_t choice =
        PayrollPopUp("{  0*0}01Y" + TwoDigits(highlighted) + "02107241154" + "0103ARM<<SELECT OPTIONS>", kOptions);
    if (LeaveKey(choice)) {
      screen.InputResult = choice;
      return static_cast<uint16_t>(choice);
    }
    if (choice < 1 || choice > 3) continue;
    highlighted = choice;
    ClearWorkArea();
    ShowMarkup("[M0601KH]" + MarkupLiteral(kOptions[static_cast<size_t>(choice - 1)]) + "<>");
    if (choice == 1) run.RunEntries("", "", SelectionMode::All, false);
    if (choice == 2) run.Range();
    if (choice == 3) run.Manual();
    ClearWorkArea();
  }
}

}  // namespace suite
