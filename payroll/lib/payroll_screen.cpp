// Payroll screen steps; see payroll_screen.h.
#include "payroll/lib/payroll_screen.h"

#include <algorithm>

#include "common/records/suite_records.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_units.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Wraps the screen runtime for payroll functions: editing one field and telling how it was left,
// message boxes, yes/no and retry questions, writes with their error messages, and the report
// destination choice. The edit wrappers return a PayrollFieldExit whose tests combine the exit
// result and the key. WriteAsOneUnit hands its change to WritePayrollUnit, which asks
// AskRetryInUse here, and then turns the remaining failures into messages. Escape also counts as
// Back, so a caller that treats them differently must test Escape first.
bool PayrollFieldExit::Escape() const { return result == 2 || key == kKeyEscape; }
bool PayrollFieldExit::Back() const { return Escape() || result == 1 || IsBackKey(key); }
bool PayrollFieldExit::Leave() const { return key == kKeyF10 || key == kKeyShiftF10; }

PayrollFieldExit EditPayrollText(const std::string& markup, std::string& value, int length) {
  return {EditTextField(markup, value, length)};
}

PayrollFieldExit EditPayrollNumber(const std::string& markup, double& value) {
  return {EditNumberField(markup, value)};
}

PayrollFieldExit EditPayrollDate(const std::string& markup, int16_t& value) {
  return {EditIntegerField(markup, value)};
}

PayrollFieldExit AskPayrollYesNo(const std::string& markup, bool& answer) { return {AskYesNoField(markup, answer)}; }

void PayrollMessage(const std::string& code, const std::string& text, const std::string& prompt) {
  ShowMessageWithCode(code, text, prompt);
}

bool PayrollMessageAnswered(const std::string& code, const std::string& text) {
  PayrollMessage(code, text);
  // The answer is read back from the shared screen, so no other screen step may come between the
  // box and this test.
  const auto& screen = SharedScreen();
  return screen.InputResult <= 1 && screen.LastKey != kKeyEscape;
}

void PayrollMessageList(const std::string& heading, const std::vector<std::string>& lines) {
  constexpr size_t kPerBox = 10;
  // 25 lines make boxes of 10, 10 and 5, each repeating the heading; an empty list shows nothing.
  for (size_t from = 0; from < lines.size(); from += kPerBox) {
    std::string text = heading;
    for (size_t i = from; i < std::min(lines.size(), from + kPerBox); ++i) text += "\r" + lines[i];
    PayrollMessage("", text);
  }
}

bool PayrollMessageYesNo(const std::string& code, const std::string& text, const std::string& prompt,
                         bool defaultYes) {
  return AskMessageBoxYesNo(code, text, prompt.empty() ? PromptEnterToContinue() : prompt, defaultYes);
}

bool AskRetryInUse(const std::string& what) {
  return PayrollMessageYesNo("", what + " in use by another program.", "03K][H]RETRY - Y/N:<Y001601>");
}

bool WriteAsOneUnit(const std::function<int16_t()>& write, const std::string& what, const std::string& diskFullCode) {
  const int16_t status = WritePayrollUnit(what, write);
  if (status == kStatusOk) return true;
  if (InUseElsewhere(status)) return false;  // the user chose not to try again
  // Without a diskFullCode a full disk falls through to the general file error below.
  if (status == kStatusDiskFull && !diskFullCode.empty()) {
    PayrollMessage(diskFullCode);
    return false;
  }
  // ReportPayrollFileError takes no argument, so the status is put in the shared block first.
  Shared().FileStatus = status;
  ReportPayrollFileError();
  return false;
}

int16_t PayrollPopUp(const std::string& definition, const std::vector<std::string>& lines) {
  return ChooseFromPopupMenu(definition, lines);
}

bool ChoosePayrollReportOutput(int reportNumber, bool menuOnEscape) {
  constexpr int kCancelled = 400;
  auto& screen = SharedScreen();
  const auto& numbers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(reportNumber, std::string(numbers.begin(), numbers.end()));
  if (screen.InputResult == kCancelled) {
    if (menuOnEscape) {
      screen.InputResult = screen.LastKey;
      ShowPayrollMenu();
    }
    return false;
  }
  // Reached only when the choice was not cancelled, so an escape leaves the earlier
  // ReportDestination in place.
  PayrollLibrary().ReportDestination = SharedReport().Destination;
  return true;
}

}  // namespace suite
