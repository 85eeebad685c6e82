// Shared steps of the receivables maintenance functions; see ar_maintenance.h.
#include "receivables/lib/ar_maintenance.h"

#include <algorithm>
#include <cctype>

#include "common/frame/module_frame.h"
#include "common/records/suite_records.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/core/text.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Supplies the common steps of maintenance work: asking questions, writing single records and
// printing what was changed. A run asks for the control report, calls the caller's entry function
// until it answers false, then releases the lock, ends the report and shows the menu. Writes run
// as units of work that commit only after the file call succeeded, and a busy file leads to a
// retry question. Prompts pass through the shared screen state, so markup and defaults are set
// before each field call and InputResult is read right after it.
constexpr int kReportCancelled = 400;
constexpr int kControlReportNumber = 1;  // the workstation's printer for control reports

}  // namespace

// Any flag other than 'N', a blank one included, allows changes.
bool MaintenanceChangesAllowed() { return ArShared().Options.changeFlag != 'N'; }

bool MaintenanceReport::Ask(std::string_view title, int width) {
  auto& screen = SharedScreen();
  active_ = false;
  pageStarted_ = false;
  lines_ = 0;
  width_ = width;
  title_ = std::string(title);
  while (true) {
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0301KL]Print a Control Report? (Y/N): <Y000001>";
    screen.YesNoAnswer = -1;
    AskYesNo();
    ShowMarkup("[M0301K]<>");
    if (screen.InputResult > 1) return false;
    // The answer was no: active_ is still false, so later calls to Entry and End return at once
    // while the function itself goes on.
    if (screen.YesNoAnswer != -1) return true;
    const auto& numbers = SuiteCopies().PrinterNumber;
    ChooseReportOutput(kControlReportNumber, std::string(numbers.begin(), numbers.end()));
    // Leaving the printer choice returns to the first question, where the user can still decline
    // the report or leave altogether.
    if (screen.InputResult == kReportCancelled || screen.InputResult > 1) continue;  // asked again
    auto& report = SharedReport();
    report.Title = title_;
    SetReportWidth(width_);
    int status = 0;
    OpenReportOutput(status);
    if (status != 0) {
      ShowMaintenanceMessage("", "The control report could not be opened (error " + std::to_string(status) + ").");
      continue;
    }
    active_ = true;
    return true;
  }
}

void MaintenanceReport::Heading() {
  ReportHeading(SuiteCopies().CompanyName, title_, ProgramShared().WorkingDate, lines_);
}

void MaintenanceReport::Entry(const std::vector<std::string>& lines) {
  if (!active_) return;
  // The extra line is the dashed rule, so an entry of three lines needs four and is kept on one
  // page with its rule.
  const int needed = static_cast<int>(lines.size()) + 1;
  // The first page waits for the first entry, so a run without accepted changes prints no empty
  // heading.
  if (!pageStarted_) {
    pageStarted_ = true;
    NewReportPage(lines_);
    Heading();
  } else if (CheckPageBreak(needed, lines_) == -1) {
    Heading();
  }
  for (const std::string& line : lines) ReportLine(line);
  // A width of 80 or more gets 79 dashes; a narrower report gets its full width.
  ReportLine(std::string(static_cast<size_t>(width_ < 80 ? width_ : 79), '-'));
  lines_ += needed;
}

void MaintenanceReport::End(std::string_view endLine) {
  if (!active_) return;
  int status = 0;
  if (pageStarted_) {
    ReportLine(endLine);
    CloseReportOutput(status);
  } else {
    // The output was opened but no page was started, so it is finished without an end line.
    FinishReportOutput(status);
  }
  active_ = false;
}

int16_t AddSingleKeyRecord(int16_t slot, const std::string& key, const std::string& record) {
  UnitOfWork unit;
  const int16_t status = AddRecordWithKeys(slot, record, {key});
  // A failed add returns before Commit, which leaves the unit uncommitted.
  return status == kStatusOk ? unit.Commit() : status;
}

int16_t RewriteSingleKeyRecord(int16_t slot, const std::string& key, const std::function<void(std::string&)>& change) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  UnitOfWork unit;
  // The read can fail while the status still counts as an entry found. That case becomes
  // kStatusKeyNotFound, so the caller does not take it for success.
  if (!ReadRecordByExactKey(slot, 1, key)) return EntryFound(s.FileStatus) ? kStatusKeyNotFound : s.FileStatus;
  s.FileSlot = slot;
  // The change works directly on the buffer just read, so bytes it leaves alone are written back
  // as they were on file.
  change(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  RewriteRecord();
  return s.FileStatus == kStatusOk ? unit.Commit() : s.FileStatus;
}

int16_t DeleteSingleKeyRecord(int16_t slot, const std::string& key) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  UnitOfWork unit;
  if (!ReadRecordByExactKey(slot, 1, key)) return EntryFound(s.FileStatus) ? kStatusKeyNotFound : s.FileStatus;
  s.FileSlot = slot;
  // The delete goes by the slot's current key number, so key 1 is selected explicitly.
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  DeleteKey();
  return s.FileStatus == kStatusOk ? unit.Commit() : s.FileStatus;
}

int16_t WriteRetryingWhenBusy(const std::string& what, const std::function<int16_t()>& write) {
  while (true) {
    // The whole write runs again on each try, so the callback must be repeatable from its start.
    const int16_t status = write();
    if (status != kStatusBusy) return status;
    auto& screen = SharedScreen();
    // The default is yes, so Enter tries again; a no or leaving the question returns the busy
    // status.
    screen.YesNoAnswer = -1;
    ShowArMessage("", what + SharedModuleConstants().InUseText, "03K][H]RETRY - Y/N:<Y001601>");
    if (screen.InputResult > 1 || screen.YesNoAnswer != -1) return status;
  }
}

bool WriteTold(const std::string& fileDescription, const std::string& record, const std::string& addedBy, bool isAdd,
               const std::function<int16_t()>& write) {
  const int16_t status = WriteRetryingWhenBusy(fileDescription, write);
  if (status == kStatusOk) return true;
  if (status == kStatusBusy) return false;  // told as in use; the user chose not to try again
  // Only an add gets the hint about another user; a duplicate key on any other write is told by
  // its status number.
  if (isAdd && status == kStatusDuplicateKey)
    ShowMaintenanceMessage("", "Error adding " + record + ". " + addedBy +
                                   " is probably being added by another user, please try again.");
  else
    ShowMaintenanceMessage("", "Error " + std::to_string(status) + " writing " + record + ".  Nothing was changed.");
  return false;
}

bool LookupFailed(const std::string& what) {
  // The status is the shared one of the last file call, so this must run before another file
  // operation replaces it.
  const int16_t status = Shared().FileStatus;
  if (EntryFound(status) || status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries)
    return false;
  ShowMaintenanceMessage("", "Error " + std::to_string(status) + " reading " + what + ".  Please try again.");
  return true;
}

bool FileHoldsRecords(int16_t slot) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return false;
  // The test moves the slot to its first entry by key 1 and changes the shared selectors, so a
  // caller that needs its old position must seek again.
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  return EntryFound(s.FileStatus);
}

CustomerIdEntry EnterMaintenanceCustomerId(const std::string& markup) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
  screen.EditText.clear();
  EnterCustomerIdField();
  // This test comes first because 3 is also above 1 and would otherwise be taken as Again.
  if (screen.InputResult == 3) return CustomerIdEntry::Leave;
  if (screen.InputResult > 1 || IsBlankText(ArShared().CurrentCustomerId)) return CustomerIdEntry::Again;
  return CustomerIdEntry::Entered;
}

void EnterListedField(const std::function<void()>& field, const std::string& markup, const std::string& listDefinition,
                      int16_t listRow, const std::string& text) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
  screen.MenuLines[0] = listDefinition;
  screen.EditText = text;
  ArShared().ListRow = listRow;
  field();
  // The list definition is removed so that the next field does not inherit this pick list.
  screen.MenuLines[0].clear();
}

char EnterMaintenanceProductCode(const std::string& markup, const std::string& listDefinition, int16_t listRow,
                                 char code) {
  auto& screen = SharedScreen();
  EnterListedField(EnterProductCodeField, markup, listDefinition, listRow, std::string(1, code));
  // F10 leaves the field without storing it: what was typed is taken here.
  if (screen.InputResult == 3) return PadText(screen.EditText, 1)[0];
  // When the field was left in some other way, the code passed in stays unchanged.
  return screen.InputResult <= 1 ? ArShared().CurrentProductCode : code;
}

bool MaintenanceListing::Open(std::string_view title, int width, const std::vector<std::string>& headings) {
  auto& screen = SharedScreen();
  title_ = std::string(title);
  headings_ = headings;
  lines_ = 0;
  const auto& numbers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(kControlReportNumber, std::string(numbers.begin(), numbers.end()));
  if (screen.InputResult == kReportCancelled || screen.InputResult > 1) return false;
  SharedReport().Title = title_;
  SetReportWidth(width);
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) {
    ShowMaintenanceMessage("", "The listing could not be opened (error " + std::to_string(status) + ").");
    return false;
  }
  // Unlike the control report, a listing starts its first page at once, so it has a heading even
  // without blocks.
  NewReportPage(lines_);
  Heading();
  return true;
}

void MaintenanceListing::Heading() {
  ReportHeading(SuiteCopies().CompanyName, title_, ProgramShared().WorkingDate, lines_);
  for (const std::string& line : headings_) ReportLine(line);
  // The listing's own heading lines count towards the page, otherwise the page check would allow
  // too many lines below them.
  lines_ += static_cast<int>(headings_.size());
}

void MaintenanceListing::Block(const std::vector<std::string>& lines, int linesNeeded) {
  // A larger linesNeeded keeps a block together with what follows: three lines with linesNeeded 8
  // ask for room for eight, but lines_ then grows by three only.
  if (CheckPageBreak(std::max(linesNeeded, static_cast<int>(lines.size())), lines_) == -1) Heading();
  for (const std::string& line : lines) ReportLine(line);
  lines_ += static_cast<int>(lines.size());
}

// There is no check for an open output, so call this only after Open returned true.
void MaintenanceListing::End() {
  ReportLine("*** End Of - " + title_ + " ***");
  int status = 0;
  CloseReportOutput(status);
}

void RunMaintenanceEntries(std::string_view reportTitle, std::string_view endLine, int16_t lockNumber,
                           const std::function<bool(MaintenanceReport&)>& entry) {
  MaintenanceReport report;
  if (report.Ask(reportTitle)) {
    while (entry(report)) {
    }
    // The lock is given back before the report ends, so it is not held while a screen report is
    // being read.
    UnlockRecord(lockNumber);
    report.End(endLine);
  }
  // The menu is shown in either case, also when the user left the report question.
  ShowReceivablesMenu();
}

void ShowMaintenanceMessage(const std::string& code, const std::string& text) {
  ShowArMessage(code, text, PromptEnterToContinue());
}

bool AskMaintenanceYesNo(const std::string& markup, bool defaultYes, const std::string& clearWith) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
  screen.YesNoAnswer = defaultYes ? -1 : 0;
  AskYesNo();
  // Leaving the question counts as no even when the default was yes, because InputResult is
  // checked along with the answer.
  const bool yes = screen.InputResult <= 1 && screen.YesNoAnswer == -1;
  if (!clearWith.empty()) ShowMarkup(clearWith);
  return yes;
}

bool AskYesNoInWindow(const std::string& window, const std::string& markup, bool defaultYes) {
  SaveScreen(window);
  const bool yes = AskMaintenanceYesNo(markup, defaultYes);
  RestoreScreen(window);
  return yes;
}

char AskMaintenanceChoice(const std::string& markup, std::string_view keys, char defaultKey, uint16_t& lastKey) {
  auto& screen = SharedScreen();
  while (true) {
    screen.MarkupStart = 0;
    screen.MarkupText() = markup;
    screen.MarkupLines[1].clear();
    // The default is put back on each pass, so a refused key does not stay in the field.
    screen.EditText = std::string(1, defaultKey);
    screen.EditTextLength = 1;
    screen.EditTextAllowed.clear();
    InputText();
    lastKey = static_cast<uint16_t>(screen.LastKey);
    if (screen.InputResult > 1 || lastKey == kKeyEscape) return 0;
    if (lastKey != kKeyEnter && lastKey != kKeyTab && lastKey != kKeyDown && lastKey != kKeyUp &&
        lastKey != kKeyShiftTab)
      return 0;  // a key of the field's block: the caller acts on lastKey
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    const char typed = screen.EditText.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(screen.EditText[0])));
    // A blank is refused even if keys contains one; the bell sounds and the field is offered
    // again.
    if (typed != ' ' && keys.find(typed) != std::string_view::npos) return typed;
    SoundBell();
  }
}

}  // namespace suite
