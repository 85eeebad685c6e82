// The JCCOMMON routines; see jc_common.h.
#include "jobcost/lib/jc_common.h"

#include "common/records/suite_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/record_layout.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Holds small helpers for the job-cost screens: markup, yes/no values, message boxes, key bars,
// prompts and the starting entry of a menu. Most of them work by filling the shared screen block
// and then calling a runtime routine that reads it, so the fields must be set before the call and
// the answer taken from the same block after it.
std::string PositionCursor(int column, int row) { return "[M" + TwoDigits(row) + TwoDigits(column) + "]"; }

char PrintUpperChar(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

double RoundJobCostAmount(double value, int places) { return RoundToPlaces(value, places); }

int YesNoValue(std::string_view answer) {
  if (answer.size() != 1) return -2;
  if (answer[0] == 'Y') return -1;
  if (answer[0] == 'N') return 0;
  return -2;
}

std::string ShowYesNo(int flag) { return flag != 0 ? "Y" : "N"; }

int32_t LongFromBytes(std::string_view value) {
  std::string bytes(value.substr(0, 4));
  bytes.resize(4, '\0');
  return GetInt32(bytes, 0);
}

namespace {
void Message(const std::string& code, const std::string& text) {
  auto& screen = SharedScreen();
  // The Enter that answers the box would otherwise replace the key and field the calling prompt
  // may still have to act on.
  const int16_t field = screen.CurrentField;
  const int16_t key = screen.LastKey;
  screen.MessageCode = code;
  screen.MessageText = text;
  screen.MessagePrompt = PromptEnterToContinue();
  ShowMessageBox();
  screen.MessageCode.clear();
  screen.CurrentField = field;
  screen.LastKey = key;
}
}  // namespace

void ShowMessageCode(const std::string& code) { Message(code, ""); }
void ShowMessageText(const std::string& text) { Message("", text); }

void SetLegendMenu() { SetHotKeyBar("0 F10 - Menu"); }
void SetLegendDone() { SetHotKeyBar("0 F10 - Done"); }
void SetLegendUndo() { SetHotKeyBar("8 F8 - Undo"); }
void SetLegendUndoLine() { SetHotKeyBar("8 F8 - Undo Line"); }

void AskJobCostReportDestination(int reportNumber) {
  ShowMarkup("[C]<>");
  const auto& printers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(reportNumber, std::string_view(printers.data(), printers.size()));
}

void PromptReportDate(std::string& reportDate) {
  auto& screen = SharedScreen();
  SetLegendMenu();
  int16_t day = kNoDate;
  int status = 0;
  TextToDate(reportDate, day, status);
  // A date that cannot be read is offered as no date instead of stopping the prompt.
  if (status != 0) day = kNoDate;
  screen.MarkupStart = 0;
  screen.MarkupText() = "[CM0301KL]REPORT DATE:<D{  0*0}001408103>";
  screen.MarkupLines[1].clear();
  screen.EditInteger = day;
  InputInteger();
  const int key = screen.LastKey;
  if (key == kKeyF10 || key == kKeyShiftF10 || screen.InputResult > 1) return;
  reportDate = DateToText(screen.EditInteger);
}

// Each group starts after the entries of those before it: 8, then 8 + 8 = 16, then 16 + 10 = 26.
// Group 3, selection 2 is entry 18.
int JobCostMenuEntry(int group, int selection) {
  if (selection < 1) return 0;
  if (group == 1 && selection <= 8) return selection;
  if (group == 2 && selection <= 8) return 8 + selection;
  if (group == 3 && selection <= 10) return 16 + selection;
  if (group == 4 && selection <= 8) return 26 + selection;
  return 0;
}

void MenuStartEntry(std::string& definition) {
  const auto& program = ProgramShared();
  const int entry = JobCostMenuEntry(program.ProgramGroup, program.Selection);
  size_t from = 0;
  // Skips a leading {...} part, so an && inside it is left alone. Without a closing brace, find
  // gives npos and adding 1 wraps to 0, so the search covers the whole text.
  if (!definition.empty() && definition[0] == '{') from = definition.find('}') + 1;
  const size_t at = definition.find("&&", from);
  // Replaces the first && found and keeps the length: group 2, selection 3 writes 11.
  if (at != std::string::npos) definition.replace(at, 2, TwoDigits(entry == 0 ? 1 : entry));
}

}  // namespace suite
