// Screen pieces of the fixed-assets functions; see fa_screen.h.
#include "assets/lib/fa_screen.h"

#include <cstdlib>

#include "assets/lib/fa_shared.h"
#include "common/records/data_names.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "common/lookup/lookup_list.h"
#include "runtime/core/shared_block.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/terminal.h"

namespace suite {

// InputResult is tested as well as the key, so a field the user abandoned never counts as left
// forward, whatever key was last recorded.
bool FaFieldExit::Forward() const {
  return result <= 1 && (key == kKeyEnter || key == kKeyTab || key == kKeyDown);
}
bool FaFieldExit::Back() const { return IsBackKey(key); }

FaFieldExit EditFaField(const std::string& markup, FieldRef value) {
  auto& screen = SharedScreen();
  screen.CurrentField = 0;
  InputField(markup, {value});
  // Key and result are copied out at once because both live in the shared screen block, where the
  // next input replaces them.
  return {static_cast<uint16_t>(screen.LastKey), screen.InputResult};
}

void ShowFaValue(const std::string& fieldMarkup, FieldRef value) { InputField(fieldMarkup + "!", {value}); }

void ShowFaMessage(const std::string& code, const std::string& text, const std::string& prompt) {
  ShowMessageWithCode(code, text, prompt);
}

bool AskFaMessageYesNo(const std::string& code, const std::string& text, const std::string& prompt,
                       bool defaultYes) {
  return AskMessageBoxYesNo(code, text, prompt.empty() ? PromptEnterToContinue() : prompt, defaultYes);
}

// The question travels through the shared screen block: its markup and the default go in,
// YesNoAnswer comes back as -1 for yes or 0 for no. Since the default sits in that same variable,
// InputResult must be tested too; otherwise Escape on a question that defaults to yes could be
// taken for a yes.
bool AskFaYesNo(const std::string& markup, bool defaultYes, bool* abandoned) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.YesNoAnswer = defaultYes ? -1 : 0;
  AskYesNo();
  if (abandoned) *abandoned = screen.InputResult > 1;
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

int PickFromLines(const std::string& definition, const std::vector<std::string>& lines) {
  auto& screen = SharedScreen();
  // The pop-up takes its lines from the shared MenuLines, so the caller's menu is copied first and
  // put back after the pop-up closes.
  const std::vector<std::string> kept = screen.MenuLines;
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = definition;
  for (size_t k = 0; k < lines.size() && k + 1 < static_cast<size_t>(kMenuLineCount); ++k)
    screen.MenuLines[k + 1] = lines[k];
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines = kept;
  return choice >= 1 && choice <= static_cast<int>(lines.size()) ? choice : 0;
}

// Blank classes are skipped, so a line number in the menu is not an index into the class table.
// The codes vector is filled in step with the lines and translates back: if the second class is
// blank, choice 2 is the third class.
bool PickClassCode(const std::string& definition, std::string& code) {
  std::vector<std::string> lines;
  std::vector<std::string> codes;
  for (const AssetClass& k : FaShared().Classes) {
    if (TrimRight(k.code).empty()) continue;
    // MarkupLiteral keeps characters of a code or description from being read as screen markup.
    lines.push_back(MarkupLiteral(PadText(k.code, 6) + " - " + PadText(k.description, 25)));
    codes.push_back(k.code);
  }
  std::string filled = definition;
  if (const size_t at = filled.find("@@"); at != std::string::npos)
    filled.replace(at, 2, TwoDigits(static_cast<int>(lines.size())));
  const int choice = PickFromLines(filled, lines);
  if (choice == 0) return false;
  code = codes[static_cast<size_t>(choice - 1)];
  return true;
}

bool PickKeyFromFile(int16_t slot, int keyLength, int textStart, int textWidth, int row, int column, int lines,
                     const std::string& startKey, const std::string& title, std::string& key) {
  LookupDefinition d;
  d.ColumnStart = {1, static_cast<int16_t>(textStart), 0, 0, 0, 0};
  d.ColumnWidth = {static_cast<int16_t>(keyLength), static_cast<int16_t>(textWidth), 0, 0, 0, 0};
  d.KeyStart = 1;
  d.KeyLength = static_cast<int16_t>(keyLength);
  d.KeyNumber = 1;
  d.Row = static_cast<int16_t>(row);
  d.Column = static_cast<int16_t>(column);
  d.Lines = static_cast<int16_t>(lines);
  d.FileSlot = slot;
  int16_t status = 0;
  ShowLookupList(d, startKey, "", "\xFF", title, status);
  // A slot of 0 means the file is not open, so KeyValue is read only for a real slot and after a
  // normal exit; otherwise the caller's key stays unchanged.
  if (SharedScreen().InputResult > 1 || slot < 1) return false;
  key = Shared().Files.KeyValue[static_cast<size_t>(slot)];
  return true;
}

void SetLegendMenu() { SetHotKeyBar("0 F10 - Menu"); }
void SetLegendDone() { SetHotKeyBar("0 F10 - Done"); }
void SetLegendUndo() { SetHotKeyBar("8 F8 - Undo"); }

std::string ProgramTitleMarkup(const std::string& programName, const std::string& title) {
  // "@@" is the column of the title: 22, where the module menu writes it too.
  return "[W06M0101H]" + MarkupLiteral(programName + std::string(5, ' ')) + "[M0012S45M0022]" +
         MarkupLiteral(CentreText(title, 36)) + "<>";
}

void ShowProgramTitle(const std::string& programName, const std::string& title) {
  ShowMarkup(ProgramTitleMarkup(programName, title));
}

int CheckReportPageBreak(int needed, int& lines) {
  const std::string& destination = SharedReport().Destination;
  bool full = false;
  if (destination == "S") {
    // The screen test ignores `needed`: with a page of 20 lines, 19 still has room and 20 is full.
    full = lines >= FaShared().ScreenPageLength;
  } else if (destination == "D") {
    // With 66 lines the limit is 61, so 58 lines and 3 more needed already start a new page.
    full = lines + needed >= kDefaultLinesPerPage - 5;
  } else {
    // Any other destination is a printer number. Text that is no number gives 0 from atoi and,
    // like a number out of range, falls back to printer 1, which keeps the table index valid.
    int printer = std::atoi(destination.c_str());
    if (printer < 1 || printer > kPrinterCount) printer = 1;
    full = lines + needed >= SharedPrinterTable().Printers[static_cast<size_t>(printer)].LinesPerPage - 5;
  }
  if (!full) return 0;
  NewReportPage(lines);
  return -1;
}

}  // namespace suite
