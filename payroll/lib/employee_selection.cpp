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

// Lets the user choose employees and hands them one at a time to the dialog's process callback.
// RunEmployeeSelection shows the menu and leads to all departments, a range or manual selection;
// lists of employees go through RunEntries, while manual selection also hands over single ones.
// Entries come from an EmployeeSource, which is the employee file unless the dialog brings its
// own. Return values tell the calling step how a prompt or run ended: 0 for completed, kKeyEscape
// for stopped, and 1 from EmployeeRange when its sub-menu was left.
constexpr const char* kAllEmployees = "****";

bool LeaveKey(int key) { return key == kKeyF10 || key == kKeyShiftF10; }

// Clears the rows the dialog and its callers write to (5-22).
void ClearWorkArea() { ClearScreenRows(5, 22); }

class EmployeeFile : public EmployeeSource {
 public:
  std::vector<EmployeeEntry> Between(const std::string& from, const std::string& to) const override {
    return EmployeeEntriesBetween(from, to);
  }
  bool Find(const std::string& department, const std::string& employeeId, EmployeeEntry& entry) const override {
    return FindEmployeeEntry(department, employeeId, entry);
  }
  bool FirstFrom(const std::string& prefix, EmployeeEntry& entry) const override {
    return FirstEmployeeEntryFrom(prefix, entry);
  }
  // The pick list over key 2 (ID and name) from the department's first employee.
  bool Pick(const std::string& department, int row, int column, int lines, const std::string& title,
            EmployeeEntry& entry) const override {
    LookupDefinition list;
    list.ColumnStart = {3, 8, 0, 0, 0, 0};
    list.ColumnWidth = {4, 24, 0, 0, 0, 0};
    // Six characters cover department and ID, the part of key 2 that stays the same for an
    // employee.
    list.KeyStart = 1;
    list.KeyLength = 6;
    list.KeyNumber = 2;
    list.Row = static_cast<int16_t>(row);
    list.Column = static_cast<int16_t>(column);
    list.Lines = static_cast<int16_t>(lines);
    list.FileSlot = kEmployeeSlot;
    int16_t status = 0;
    // A two-digit department plus 13 times 0xFF fills the 15 characters of key 2, so the list ends
    // with that department. Without a department, a single 0xFF lies above all department digits.
    const std::string high = department.empty() ? std::string("\xFF") : department + std::string(13, '\xFF');
    ShowLookupList(list, department, department, high, title, status);
    if (SharedScreen().InputResult > 1) return false;
    const std::string record = Shared().Files.RecordBuffer[kEmployeeSlot];
    // The chosen record is in the slot's buffer and starts with department and ID. The key-2 entry
    // is looked up from them, as the caller needs its status and position. The length test comes
    // first because substr would throw on an empty buffer.
    return record.size() >= 6 && FindEmployeeEntry(record.substr(0, 2), record.substr(2, 4), entry);
  }
};

// Keeps references to the dialog and its source, not copies, so both must outlive this object.
class Dialog {
 public:
  explicit Dialog(const EmployeeSelectionDialog& d)
      : d_(d), source_(d.source ? *d.source : EmployeeFileSource()), screen_(d.manual) {}

  // The entries between the two keys, each looked up again as it is handed over.
  // Returns kKeyEscape when the caller stopped the run, else 0.
  int RunEntries(const std::string& from, const std::string& to, SelectionMode mode, bool wholeDepartment) {
    const std::vector<EmployeeEntry> entries = source_.Between(from, to);
    int taken = 0;
    int ended = 0;
    for (const EmployeeEntry& listed : entries) {
      EmployeeEntry now;
      // The list may be old by the time an employee's turn comes, so the entry is fetched again
      // for its present status and position. An employee no longer found is left out without a
      // message.
      if (!source_.Find(listed.Department(), listed.EmployeeId(), now)) continue;
      const EmployeeOutcome outcome = d_.process({now, mode, wholeDepartment});
      if (outcome == EmployeeOutcome::Taken) ++taken;
      if (outcome == EmployeeOutcome::Stop) {
        ended = kKeyEscape;
        break;
      }
    }
    // Called after a stopped run and an empty list too; `taken` counts only outcomes of Taken, not
    // those passed over.
    if (d_.afterRun) d_.afterRun(mode, taken);
    return ended;
  }

  // A department number typed into `markup`; false when the user went back.
  bool AskDepartment(const std::string& markup, double& number, std::string& department) {
    for (;;) {
      const PayrollFieldExit exit = EditPayrollNumber(markup, number);
      if (exit.Back()) return false;
      // Accepts whole numbers from 0 to 99: 2.5 becomes 2 in the cast, differs and rings the bell.
      // The range is tested first, so the cast never meets a number too large for an int.
      if (number < 0 || number > 99 || number != static_cast<int>(number)) {
        SoundBell();
        continue;
      }
      department = TwoDigits(static_cast<int>(number));
      if (DepartmentOffered(department)) return true;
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
      // A blank ID opens the pick list just as F2 does. Leaving the list clears the field and asks
      // again, whereas an unknown ID stays there to be corrected.
      if (exit.key == kKeyF2 || TrimTrailingBlanks(id).empty()) {
        if (source_.Pick(department, listRow, listColumn, 10, title, entry)) return true;
        id.clear();
        continue;
      }
      if (source_.Find(department, PadText(id, 4), entry)) return true;
      PayrollMessage(notOnFile);
    }
  }

  // A range of departments; kKeyEscape when a run was stopped and the range is not
  // asked again, else 0.
  int Range() {
    double beginNumber = 0;
    std::string begin;
    while (AskDepartment("[M0701KL]BEGINNING DEPARTMENT NUMBER:<N003202182>", beginNumber, begin)) {
      // The ending department is proposed equal to the beginning one, so accepting it leads to the
      // employee sub-menu.
      double endNumber = beginNumber;
      std::string end;
      while (AskDepartment("[M0741KL]ENDING DEPARTMENT NUMBER:<N007202183>", endNumber, end)) {
        if (endNumber < beginNumber) {
          PayrollMessage("052");
          continue;
        }
        // Different departments run whole: 03 to 05 takes in every employee of 05, since the upper
        // key is padded with 0xFF. Equal departments allow a narrower choice by employee.
        const int ended =
            begin != end ? RunEntries(begin, end, SelectionMode::Range, false) : EmployeeRange(begin);
        if (ended == 1) continue;  // the employee sub-menu was left: the ending department again
        if (!d_.rangeAgain) return ended;
        // With rangeAgain set, leaving the inner loop asks for the beginning department again,
        // even after a stopped run.
        break;
      }
    }
    return 0;
  }

  // The employee range inside one department; 1 when the user left the sub-menu.
  int EmployeeRange(const std::string& department) {
    // Going back moves one level at a time: from the ending ID to the beginning ID, and from there
    // to this sub-menu.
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
          // Only the six-character prefixes are passed on, so the padding includes the last
          // employee whatever the rest of that key holds.
          return RunEntries(first.Prefix(), last.Prefix(), SelectionMode::Range, false);
        }
      }
    }
  }

  // Manual selection until Escape on the first prompt; returns kKeyEscape then.
  int Manual() {
    EmployeeEntry current;
    // With no employee on file there is nothing to offer, and the selection ends at once.
    if (!source_.FirstFrom("", current)) return kKeyEscape;
    for (;;) {
      std::string department = current.Department();
      std::string id = current.EmployeeId();
      InputField(screen_.current, {department, id});
      if (screen_.departmentEdited) {
        double number = std::atoi(department.c_str());
        const PayrollFieldExit exit = EditPayrollNumber(screen_.department, number);
        if (exit.Back()) return kKeyEscape;
        if (number < 0 || number > 99 || number != static_cast<int>(number)) {
          SoundBell();
          continue;
        }
        department = TwoDigits(static_cast<int>(number));
        if (!DepartmentOffered(department)) {
          PayrollMessage(screen_.unknownDepartment);
          continue;
        }
        // The ID on offer belongs to the former department, so it is dropped when another one is
        // typed.
        if (department != current.Department()) id.clear();
      }
      const PayrollFieldExit idExit = EditPayrollText(screen_.employee, id, 4);
      if (idExit.Back()) {
        // Going back from the ID returns to the department prompt where there is one; otherwise it
        // ends the selection.
        if (screen_.departmentEdited) continue;
        return kKeyEscape;
      }
      if (id == kAllEmployees) {
        // The result is not used: manual selection goes on after a stopped department run, with
        // the same employee on offer.
        RunEntries(department, department, SelectionMode::Manual, true);
        continue;
      }
      EmployeeEntry chosen;
      if (idExit.key == kKeyF2 || TrimTrailingBlanks(id).empty()) {
        // Where the screen has no department field, the empty text makes the list cover all
        // departments.
        const std::string listed = screen_.departmentEdited ? department : std::string();
        if (!source_.Pick(listed, screen_.pickRow, screen_.pickColumn, screen_.pickLines, "SELECT EMPLOYEE", chosen))
          continue;
      } else if (!FindTyped(department, PadText(id, 4), chosen)) {
        PayrollMessage(screen_.unknownEmployee);
        continue;
      }
      std::string shownDepartment = chosen.Department(), shownId = chosen.EmployeeId();
      InputField(screen_.current, {shownDepartment, shownId});
      d_.process({chosen, SelectionMode::Manual, false});
      // The next employee is offered; after the last, the first.
      EmployeeEntry next;
      // Six characters and nine times 0xFF make a full key above any entry of this employee, so
      // the seek finds the next one. The second search wraps round to the start of the file.
      if (!source_.FirstFrom(chosen.Prefix() + std::string(9, '\xFF'), next) && !source_.FirstFrom("", next))
        return kKeyEscape;
      current = next;
    }
  }

 private:
  bool DepartmentOffered(const std::string& department) const {
    EmployeeEntry entry;
    // FirstFrom may answer with a later department, for example 05 when 04 has no employees, hence
    // the comparison.
    return source_.FirstFrom(department, entry) && entry.Department() == department;
  }

  // A typed ID: in the department shown, or, when departments are not used, in
  // whichever department has it.
  bool FindTyped(const std::string& department, const std::string& id, EmployeeEntry& entry) const {
    if (source_.Find(department, id, entry)) return true;
    if (screen_.departmentEdited) return false;
    // Walks the whole file in key order, so with the ID in departments 01 and 04 the one in 01 is
    // taken, unless the department shown had it already.
    for (const EmployeeEntry& e : source_.Between("", ""))
      if (e.EmployeeId() == id) return source_.Find(e.Department(), id, entry);
    return false;
  }

  const EmployeeSelectionDialog& d_;
  const EmployeeSource& source_;
  const ManualSelectionScreen& screen_;
};

}  // namespace

EmployeeOutcome RefuseEmployee(const SelectedEmployee& chosen, const std::string& code) {
  // The message appears only for an employee asked for singly; a run over many goes on without
  // halting at each refusal.
  if (chosen.AskedOneByOne()) PayrollMessage(code);
  return EmployeeOutcome::Passed;
}

bool InRunCyclesAndTypes(const EmployeeEntry& entry, const std::string& cycles, const std::string& types) {
  // An asterisk as cycle or type is refused before the lists are searched, so it fails even if a
  // list contains one.
  return entry.PayCycle() != '*' && entry.PayType() != '*' && cycles.find(entry.PayCycle()) != std::string::npos &&
         types.find(entry.PayType()) != std::string::npos;
}

const EmployeeSource& EmployeeFileSource() {
  // Created on the first call and kept until the program ends, so a reference held by a dialog
  // stays valid.
  static const EmployeeFile source;
  return source;
}

uint16_t RunEmployeeSelection(const EmployeeSelectionDialog& dialog) {
  auto& screen = SharedScreen();
  Dialog run(dialog);
  if (dialog.manualOnly) {
    run.Manual();
    return kKeyEscape;
  }
  static const std::vector<std::string> kOptions = {"A - ALL DEPARTMENTS      ", "R - RANGE OF DEPARTMENTS ",
                                                    "M - MANUAL SELECTION     "};
  // Remembers the last choice, so the menu returns with that line highlighted.
  int highlighted = 1;
  for (;;) {
    SetHotKeyBar("0 F10 - Menu");
    const int16_t choice =
        PayrollPopUp("{  0*0}01Y" + TwoDigits(highlighted) + "02107241154" + "0103ARM<<SELECT OPTIONS>", kOptions);
    if (LeaveKey(choice)) {
      // The leave key is also put into the shared screen's InputResult, where code that looks
      // there finds the same key as in the return value.
      screen.InputResult = choice;
      return static_cast<uint16_t>(choice);
    }
    if (choice == kKeyMenuLeave && dialog.leaveEnds) return kKeyEscape;
    // Anything else, including the menu's leave key when leaveEnds is off, just shows the menu
    // again.
    if (choice < 1 || choice > 3) continue;
    highlighted = choice;
    ClearWorkArea();
    ShowMarkup("[M0601KH]" + MarkupLiteral(kOptions[static_cast<size_t>(choice - 1)]) + "<>");
    // Only a run that was not stopped can end the dialog here; after a stop the menu comes back
    // even with endAfterAll set.
    if (choice == 1 && run.RunEntries("", "", SelectionMode::All, false) == 0 && dialog.endAfterAll) {
      ClearWorkArea();
      return 0;
    }
    if (choice == 2) run.Range();
    if (choice == 3) run.Manual();
    ClearWorkArea();
  }
}

}  // namespace suite
