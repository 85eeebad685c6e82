// Small screen steps of the payroll functions: one field edited over the shared
// edit variables and how the user left it, messages by payroll message code, and
// yes/no answer lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"  // ClearScreenRows, which the payroll screens use

namespace suite {

struct PayrollFieldExit : FieldEntryExit {
  bool Escape() const;
  bool Back() const;   // Escape, Up, Shift-Tab
  bool Leave() const;  // F10 or Shift-F10
};

// Each shows `markup` (a line whose last field is the one edited) and edits the value;
// the value changes only when the field was not abandoned.
PayrollFieldExit EditPayrollText(const std::string& markup, std::string& value, int length);
PayrollFieldExit EditPayrollNumber(const std::string& markup, double& value);
PayrollFieldExit EditPayrollDate(const std::string& markup, int16_t& value);
// A yes/no field: `answer` true for yes; Escape leaves it as it was.
PayrollFieldExit AskPayrollYesNo(const std::string& markup, bool& answer);

// The message box: a payroll message code (or ""), a text, an answer line (the
// standard Enter line when empty).
void PayrollMessage(const std::string& code, const std::string& text = "", const std::string& prompt = "");
// The message box with the standard Enter line; false when the user left it with Escape.
bool PayrollMessageAnswered(const std::string& code, const std::string& text = "");
// A heading and a list of lines (employees a run passed over), a boxful at a time.
void PayrollMessageList(const std::string& heading, const std::vector<std::string>& lines);
// The message box with a yes/no answer line; true for yes (Escape is no).
bool PayrollMessageYesNo(const std::string& code, const std::string& text, const std::string& prompt,
                         bool defaultYes = true);

// The in-use message with the retry choice: `what` + " in use by another program."
// and "RETRY - Y/N" (default yes); true when the user wants to try again.
bool AskRetryInUse(const std::string& what);

// One change written as a unit of work: `write` makes its record calls and answers 0
// or the status of the call that failed. A file another program keeps busy offers
// the retry (AskRetryInUse with `what`) and `write` runs again from the start; a full
// disk shows message `diskFullCode` when one is given; any other failure goes through
// ReportPayrollFileError. True when the change is written; otherwise nothing of it is.
bool WriteAsOneUnit(const std::function<int16_t()>& write, const std::string& what,
                    const std::string& diskFullCode = "");
// A pop-up menu of fixed lines (`definition` is the menu definition line): the
// choice, an item number or the key that left it. The menu is closed again.
int16_t PayrollPopUp(const std::string& definition, const std::vector<std::string>& lines);

// The report output of a payroll function (screen, printer or disk) for report
// `reportNumber` of this workstation's printer assignments; the destination goes to
// PayrollLibrary().ReportDestination. False when the user escaped: then, unless
// told otherwise, InputResult takes the last key and the payroll menu runs.
bool ChoosePayrollReportOutput(int reportNumber, bool menuOnEscape = true);

}  // namespace suite
