// The interactive side of report output: choosing the destination, the screen
// viewer, and telling the user when a report did not go out.
#include <algorithm>
#include <unistd.h>

#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

namespace {

// Runs the user's side of a report through the shared report and screen blocks. The chooser builds
// a popup menu from the printer table and records the destination; for a disk file it first
// repeats a name prompt until a name is accepted or the user leaves. It opens nothing itself, so
// the program opens the report afterwards. The close finishes the output, then runs the paging
// viewer or shows why the report did not go out.
constexpr int kViewerRows = 23;  // rows 1-23 text, 24 the status line, 25 the hot-key bar
constexpr int kCancelled = 400;

// The run time's prompts take their help from the run time's help file; the
// program's help files are named again afterwards.
class RunTimeHelp {
 public:
  // Keeps a copy of the caller's help file name before the body overwrites the shared one; the
  // destructor puts it back on every return from the scope.
  RunTimeHelp() : kept_(SharedScreen().HelpFileName) { SharedScreen().HelpFileName = kRunTimeHelpFile; }
  ~RunTimeHelp() { SharedScreen().HelpFileName = kept_; }
  RunTimeHelp(const RunTimeHelp&) = delete;
  RunTimeHelp& operator=(const RunTimeHelp&) = delete;

 private:
  std::string kept_;
};

// The disk file name; empty when the user leaves the prompt.
std::string AskReportFileName() {
  SharedScreenBlock& s = SharedScreen();
  // A name must resolve, must not belong to a data file and must be writable before the replace
  // question comes, so the user is not asked to replace a file that would be refused anyway. Each
  // refusal starts again with an empty prompt.
  for (;;) {
    s.MarkupLines[0] = "[M2201K]REPORT FILE NAME:[H]<A221960001>";
    s.MarkupStart = 0;
    s.EditText.clear();
    s.EditTextAllowed.clear();
    s.EditTextLength = 60;
    InputText();
    ShowMarkup("[M2201K]<>");
    if (s.InputResult > 1) return {};
    const std::string resolved = ResolveReportFileName(s.EditText, SharedReport().DataDirectory);
    if (resolved.empty()) {
      SoundBell();
      continue;
    }
    s.MessageCode.clear();
    s.MessagePrompt = PromptEnterToContinue();
    if (IsSuiteDataFile(resolved)) {
      s.MessageText = MarkupLiteral(resolved) + " is a data file of the suite.  Choose another report file name.";
      ShowMessageBox();
      continue;
    }
    if (const std::string problem = ReportFileProblem(resolved); !problem.empty()) {
      s.MessageText = MarkupLiteral(problem) + "  Choose another report file name.";
      ShowMessageBox();
      continue;
    }
    if (access(resolved.c_str(), F_OK) != 0) return resolved;
    s.MessageText = MarkupLiteral(resolved) + " exists.  Replace it?";
    s.MessagePrompt = "03K][H]REPLACE - Y/N:<Y001901>";
    // Cleared first so that a yes left from an earlier question cannot count; only -1 accepts the
    // file, and anything else goes back to the name prompt.
    s.YesNoAnswer = 0;
    ShowMessageBox();
    if (s.InputResult <= 1 && s.YesNoAnswer == -1) return resolved;
  }
}

}  // namespace

void ChooseReportOutput(int reportNumber, std::string_view printerNumbers) {
  const RunTimeHelp help;
  SharedScreenBlock& s = SharedScreen();
  ReportOutput& r = SharedReport();
  char assigned = '1';
  // A report number outside the string, or a character other than 1 to 4, falls back to printer 1.
  if (reportNumber >= 1 && static_cast<size_t>(reportNumber) <= printerNumbers.size()) {
    const char c = printerNumbers[static_cast<size_t>(reportNumber - 1)];
    if (c >= '1' && c <= '4') assigned = c;
  }
  // keys and items grow together, one key per menu line, so choice n turns back into keys[n - 1].
  // With printers 1, 2 and 4 named, keys is "S124D" and choice 4 gives '4'.
  std::string keys = "S";
  std::vector<std::string> items = {" S - Screen <002>"};
  int highlight = 1;
  for (int p = 1; p <= kPrinterCount; ++p) {
    const PrinterEntry& entry = SharedPrinterTable().Printers[static_cast<size_t>(p)];
    const std::string name = TrimTrailingBlanks(entry.Name);
    if (name.empty()) continue;
    keys += static_cast<char>('0' + p);
    items.push_back(" " + std::string(1, static_cast<char>('0' + p)) + " - Printer " + std::to_string(p) + ": " +
                    MarkupLiteral(name.substr(0, 24)) + " <002>");
    // The size after the push is this entry's position counted from 1. An assigned printer without
    // a name was skipped above, and the highlight then stays on the screen entry.
    if (static_cast<char>('0' + p) == assigned) highlight = static_cast<int>(items.size());
  }
  keys += "D";
  items.push_back(" D - Disk File <002>");
  const int count = static_cast<int>(items.size());
  const int top = 8;
  s.MenuLines[0] = "{    }01Y" + TwoDigits(highlight) + "021" + TwoDigits(top) + "20" + TwoDigits(top + count + 1) +
                   "60" + "01" + TwoDigits(count) + keys + "<< Report Output >";
  for (int i = 0; i < count; ++i) s.MenuLines[static_cast<size_t>(i + 1)] = items[static_cast<size_t>(i)];
  s.MenuLines[static_cast<size_t>(count + 1)].clear();
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  if (choice < 1 || choice > count) {
    s.InputResult = kCancelled;
    return;
  }
  const char key = keys[static_cast<size_t>(choice - 1)];
  if (key == 'D') {
    // Leaving the name prompt cancels the whole choice; Destination and DiskFileName keep their
    // earlier values.
    const std::string file = AskReportFileName();
    if (file.empty()) {
      s.InputResult = kCancelled;
      return;
    }
    r.Destination = "D";
    r.DiskFileName = file;
  } else {
    r.Destination = std::string(1, key);
  }
  s.InputResult = 0;
}

void ShowReportViewer(const std::vector<std::string>& lines, std::string_view title) {
  const int total = static_cast<int>(lines.size());
  int top = 0;
  int shift = 0;
  for (;;) {
    ShowMarkup("[C]<>");
    for (int row = 1; row <= kViewerRows; ++row) {
      const int index = top + row - 1;
      std::string text;
      // substr throws when its start lies past the end, so a line no longer than the shift is
      // drawn as an empty row.
      if (index < total && static_cast<int>(lines[static_cast<size_t>(index)].size()) > shift)
        text = lines[static_cast<size_t>(index)].substr(static_cast<size_t>(shift), 80);
      ShowMarkup("[M" + TwoDigits(row) + "01K]" + MarkupLiteral(text) + "<>");
    }
    const std::string status = std::string(title.substr(0, 40)) + "  Lines " + std::to_string(total == 0 ? 0 : top + 1) +
                               "-" + std::to_string(std::min(total, top + kViewerRows)) + " of " +
                               std::to_string(total) + "   PgUp PgDn " + "\x18\x19" + " Esc";
    ShowMarkup("[M2401KH]" + MarkupLiteral(status) + "<>");
    const uint16_t key = CurrentTerminal().ReadKey();
    const int lastTop = std::max(0, total - kViewerRows);
    switch (key) {
      case kKeyUp: top = std::max(0, top - 1); break;
      case kKeyDown: top = std::min(lastTop, top + 1); break;
      case kKeyPageUp: top = std::max(0, top - kViewerRows); break;
      case kKeyPageDown: top = std::min(lastTop, top + kViewerRows); break;
      case kKeyHome: top = 0; break;
      case kKeyEnd: top = lastTop; break;
      case kKeyLeft: shift = std::max(0, shift - 40); break;
      case kKeyRight: shift = std::min(shift + 40, 200); break;
      case kKeyEscape:
      case kKeyEnter:
      case kKeyF10:
        ShowMarkup("[C]<>");
        return;
      default: break;
    }
  }
}

void CloseReportOutput(int& status) {
  ReportOutput& r = SharedReport();
  // Taken before the finish ends the output. Closing a report that was not open shows neither the
  // viewer nor a message.
  const bool wasOpen = r.IsOpen;
  FinishReportOutput(status);
  if (!wasOpen) return;
  if (status == 0 && r.Destination == "S") {
    ShowReportViewer(r.ScreenLines, r.Title);
    return;
  }
  if (status != 0 && !r.Problem.empty()) {
    SharedScreenBlock& s = SharedScreen();
    s.MessageCode.clear();
    s.MessageText = r.Problem;
    s.MessagePrompt = PromptEnterToContinue();
    ShowMessageBox();
  }
}

}  // namespace suite
