// Create G/L Journal Entries: the temporary G/L transactions listed, consolidated
// by account, or turned into the G/L transfer file, each with its report. List
// runs under the module's shared hold; Consolidate and Transfer take it
// exclusively and work with the receivables options file alone, so nobody adds
// transfer records while the temporary file is replaced (invoice posting, under the
// invoicing hold, included), and finish first whatever a crash left of an earlier
// step (see receivables/posting/gl_journal.h for what each crash point leaves).
#include "receivables/duerun/duerun.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/duerun/journal_recovery.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/gl_journal.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int kReportCancelled = 400;

struct JournalReport {
  std::string title;
  std::string selection;
  JournalLayout layout = JournalLayout::Detail;
  // Lines used so far on the current page, as CheckPageBreak() needs it.
  int lines = 0;
  std::string closingLine;  // printed after the totals when not empty
};

void PageHeading(JournalReport& report, int16_t date) {
  ReportHeading(SuiteCopies().CompanyName, report.title, DateToText(date), report.lines);
  ReportLine("Selection: " + report.selection);
  for (const auto& line : JournalColumnHeadings(report.layout)) ReportLine(line);
  // Counts the selection line and the column headings. The number is fixed, so it must be kept in
  // step with what JournalColumnHeadings() returns.
  report.lines += 3;
}

// Prints the records of a run and its totals; false when the report could not open.
bool PrintJournal(JournalReport report, const GLConsolidation& run, JournalReportKind kind, int inNewFile,
                  int16_t date) {
  SharedReport().Title = report.title;
  SetReportWidth(80);
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) {
    duerun::Message("", "The report could not be opened (error " + std::to_string(status) + ").");
    return false;
  }
  NewReportPage(report.lines);
  PageHeading(report, date);
  for (const GLAccountGroup& group : run.groups) {
    for (const auto& r : group.records) {
      // Seven lines are asked for although one is printed: the account totals below have no check
      // of their own and rely on this room.
      if (CheckPageBreak(7, report.lines) == -1) PageHeading(report, date);
      ReportLine(JournalDetailLine(r, report.layout));
      ++report.lines;
    }
    // An account with a single record gets no total, which would only repeat the line above it.
    if (group.records.size() > 1) {
      const auto lines = JournalAccountTotalLines(group, report.layout);
      for (const auto& line : lines) ReportLine(line);
      report.lines += static_cast<int>(lines.size());
    }
  }
  // The grand totals and the closing line are printed without further checks, so their room is
  // asked for at once.
  if (CheckPageBreak(15, report.lines) == -1) PageHeading(report, date);
  for (const auto& line : JournalGrandTotalLines(run, kind, inNewFile, report.title)) ReportLine(line);
  if (!report.closingLine.empty()) ReportLine(report.closingLine);
  CloseReportOutput(status);
  return true;
}

bool TemporaryFileEmpty() {
  auto& s = Shared();
  const int16_t slot = ArShared().TempGLFileSlot;
  // With no slot assigned there is no file to read, and that counts as empty.
  if (slot < 1) return true;
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  // Only these two statuses mean empty. Another failure counts as not empty, so the function goes
  // on and the failure shows up when the file is read.
  return s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries;
}

// A step that stopped: a file in use by another program is told as such; any
// other failure with message 028.
void TellStopped(const GLJournalOutcome& outcome) { TellGLJournalStopped(outcome, "028"); }

void EndFunction() {
  // Called while the exclusive hold is in force, so the shared hold is taken again before the menu
  // appears.
  LockModuleShared(ReceivablesDataPath(), "AR");
  ShowReceivablesMenu();
}

}  // namespace

void CreateGLJournalEntries() {
  auto& screen = SharedScreen();
  screen.InputResult = 0;
  screen.FieldNumber = 0;
  // The file names are settled before the user is asked anything, since no choice can run without
  // them.
  const auto files = CurrentGLJournalFiles();
  if (!files) {
    duerun::Message("", "The A/R period codes cannot name the G/L transfer files.");
    ShowReceivablesMenu();
    return;
  }
  if (TemporaryFileEmpty()) {
    duerun::Message("045");
    ShowReceivablesMenu();
    return;
  }
  ShowMarkup("[C]<>");
  const auto& numbers = SuiteCopies().PrinterNumber;
  while (true) {
    ChooseReportOutput(6, std::string(numbers.begin(), numbers.end()));
    if (screen.InputResult == kReportCancelled) {
      ShowReceivablesMenu();
      return;
    }
    // Escape does not leave this question: it is asked again until a destination is chosen or the
    // report is cancelled.
    if (screen.InputResult <= 1 && screen.LastKey != kKeyEscape) break;
  }
  // Kept because the report settings are shared; it is put back before each choice, so all reports
  // of one visit go to the same place.
  const std::string destination = SharedReport().Destination;
  LockModuleShared(ReceivablesDataPath(), "AR");

  // Selects the layout of later control reports. Consolidate followed by Transfer prints the
  // transfer in the consolidated layout, while a Transfer chosen first prints detail.
  bool consolidatedThisRun = false;
  // The menu reopens on the entry used last: after Consolidate this is 2, and "02" goes into the
  // menu line.
  int last = 1;
  while (true) {
    screen.MenuLines.assign(kMenuLineCount, "");
    screen.MenuLines[0] = "{  0*0}01Y" + TwoDigits(last) + "021" + "08" + "20" + "12" + "56" + "01" + "03" + "LCT" +
                          "<< Transfer Options >";
    screen.MenuLines[1] = " L - List G/L Transfers <000>";
    screen.MenuLines[2] = " C - Consolidate G/L Transfers <000>";
    screen.MenuLines[3] = " T - Create G/L Transfers <000>";
    int16_t choice = 0;
    ShowPopupMenu(choice);
    ClosePopupMenu();
    if (choice == kKeyShiftF10) {
      screen.InputResult = kKeyShiftF10;
      ShowReceivablesMenu();
      return;
    }
    if (choice == kKeyF10 || choice == kKeyMenuLeave) break;
    // Any other key brings the menu up again; from here on `choice` is 1, 2 or 3.
    if (choice < 1 || choice > 3) continue;
    last = choice;
    SharedReport().Destination = destination;
    const JournalLayout layout = consolidatedThisRun ? JournalLayout::Consolidated : JournalLayout::Detail;
    const int16_t postingDate = duerun::ProcessingDate();

    if (choice == 1) {
      ShowMarkup("[CM0201L]Selection: List G/L Transfers<>");
      int16_t status = 0;
      // The temporary file is read by name, outside the slots, so these are closed first and
      // opened again after the report.
      CloseAllFiles();
      const auto records = ReadGLFile(files->temporary, status);
      if (status != 0) {
        duerun::Message("", "The temporary G/L file could not be read (file status " + std::to_string(status) + ").");
        break;
      }
      // The records are grouped here for printing only; List does not call the step that
      // consolidates the file.
      PrintJournal({"G/L Transfers List", "List G/L Transfers", JournalLayout::Detail, 0},
                   ConsolidateGLRecords(records, postingDate), JournalReportKind::List, 0, postingDate);
      OpenArFiles();
      if (Shared().FileStatus != 0) return;
      continue;
    }

    int16_t granted = 0;
    LockModuleExclusive(ReceivablesDataPath(), granted, "AR");
    // -1 is the granted answer. Without the hold neither Consolidate nor Transfer may start, so
    // the function ends.
    if (granted != -1) {
      ShowReceivablesMenu();
      return;
    }
    if (!FinishStoppedGLJournalStep(*files, "028")) return EndFunction();

    if (choice == 2) {
      const std::string title = "Consolidate G/L Transfers Control Report";
      ShowMarkup("[CM0201L]Selection: Consolidate G/L Transfers<>");
      ShowMarkup("[M1705KH]Please wait while consolidating transfers...<>");
      const GLJournalOutcome outcome = ConsolidateGLFile(*files, postingDate);
      if (outcome.status != 0) {
        TellStopped(outcome);
        return EndFunction();
      }
      // The count of consolidated records is passed as the number in the new file, for the
      // report's totals.
      PrintJournal({title, "Consolidate G/L Transfers", layout, 0}, outcome.run, JournalReportKind::Control,
                   static_cast<int>(outcome.run.consolidated.size()), postingDate);
      ShowMarkup("[M1705K]<>");  // done: the menu comes back without the wait line
      consolidatedThisRun = true;
      // Consolidate returns to the menu, so the exclusive hold is given up and the files are
      // opened again for the next choice.
      LockModuleShared(ReceivablesDataPath(), "AR");
      OpenArFiles();
      if (Shared().FileStatus != 0) return;
      continue;
    }

    const std::string title = "Create G/L Transfers Control Report";
    ShowMarkup("[CM0201L]Selection: Create G/L Transfers<>");
    // The question comes before any transfer work. A no goes back to the menu and restores the
    // shared hold and the open files, as Consolidate does at its end.
    if (!duerun::AskMessageYesNo("068", "", "03KH]Do you want to continue? (Y/N): <Y000001>")) {
      LockModuleShared(ReceivablesDataPath(), "AR");
      OpenArFiles();
      if (Shared().FileStatus != 0) return;
      continue;
    }
    // The processing date is only the proposal. The date as edited goes to both the transfer and
    // its report, so the two agree.
    int16_t date = postingDate;
    const duerun::FieldExit exit = duerun::EditDate("[M0705L]Posting Date: <D000008>", date);
    if (exit.result == 2 || exit.Done()) {
      LockModuleShared(ReceivablesDataPath(), "AR");
      OpenArFiles();
      if (Shared().FileStatus != 0) return;
      continue;
    }
    ShowMarkup("[M1705KH]Please wait while creating G/L transfers...<>");
    const GLJournalOutcome outcome = TransferGLFile(*files, date);
    if (outcome.status != 0) {
      TellStopped(outcome);
      return EndFunction();
    }
    const std::string closing = "*** End Of - Create G/L Journal Entries Control Report ***";
    PrintJournal({title, "Create G/L Transfers", layout, 0, closing}, outcome.run, JournalReportKind::Control,
                 outcome.appended, date);
    // Unlike List and Consolidate, a finished transfer ends the function and does not return to
    // the options menu.
    return EndFunction();
  }
  ShowReceivablesMenu();
}

}  // namespace suite
