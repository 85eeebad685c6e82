// The posting front end (selection 4): which run (post current invoices or delete
// previously posted ones), which invoices (all, a range of dates or of numbers), the
// confirmation, then PostInvoices. Both runs hold the invoicing module exclusively
// from the choice of the run until they end; the other invoicing functions run under
// the shared hold the module menu takes.
#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "invoicing/bilrun2/bilrun2.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_records.h"
#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/invoicing_shared.h"
#include "invoicing/posting/post_invoices.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// The state is a single function-level static, made at the first call. It outlives
// PostInvoicesFrontEnd, which returns to the dispatch loop after a posting and reads its earlier
// choice here when called again.
PostingFrontState& PostingFront() {
  static PostingFrontState state;
  return state;
}

namespace {

// Modules count from 1 here and the path table from 0, hence the subtraction below.
constexpr int kInvoicingModule = 4;

std::string ModulePath() { return SuiteCopies().ModuleDataPath[kInvoicingModule - 1]; }

void Message(const std::string& code, const std::string& text = "") {
  ShowArMessage(code, text, PromptEnterToContinue());
}

// Tells whether an entry was left backwards instead of answered. The callers give it its meaning:
// at the first field of a range it abandons the range, at the second it returns to the first.
bool Left(const SharedScreenBlock& screen) {
  return screen.InputResult > 1 || screen.LastKey == kKeyEscape || screen.LastKey == kKeyUp ||
         screen.LastKey == kKeyShiftTab;
}

// The text of a menu line: from its second character up to the help number.
std::string LineText(const std::string& line) {
  // The length is one less than the position of the bracket because the copy starts at index 1. In
  // " P - Post Current Invoices <000>" the bracket is at 27, so 26 characters are taken and the
  // loop drops the trailing blank.
  std::string text = line.substr(1, line.rfind('<') == std::string::npos ? std::string::npos : line.rfind('<') - 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool AnyKeyBeginningWith(char status) {
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::InvoiceHeader);
  auto& s = Shared();
  if (slot == 0) return false;
  // A lone status character is shorter than a full key, so "not found" is a normal outcome. The
  // key the seek stopped at then decides: it counts if it begins with the status.
  SeekExactKey(slot, 1, std::string(1, status));
  if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) return false;
  const std::string& key = s.Files.KeyValue[static_cast<size_t>(slot)];
  return !key.empty() && key[0] == status;
}

// A display-only field at column 1 of `row` as long as its text (the length 0 of
// "<A000100!" written out, as the field form needs one).
std::string ShownTextMarkup(int row, const std::string& text) {
  // The length has two digits and is capped at 79. "P - Post Current Invoices" on row 3 has 25
  // characters and gives "[M0301KH]<A000125!".
  return "[M" + TwoDigits(row) + "01KH]<A0001" + TwoDigits(static_cast<int>(std::min<size_t>(text.size(), 79))) + "!";
}

int16_t ProcessingDate() {
  const DateParse parsed = ParseDate(ProgramShared().WorkingDate);
  // A working date that cannot be parsed gives 0 as the starting value of the date entry.
  return parsed.status == 0 ? parsed.dayNumber : 0;
}

// The checks of a number entered: on file, and for the post run neither voided nor a
// backorder remainder.
bool NumberAccepted(char status, const std::string& number, int run) {
  auto& inv = InvoicingShared();
  // ReadInvoiceHeader takes the number from the shared block, so it is set, padded to full length,
  // before the call.
  inv.CurrentInvoiceNumber = PadText(number, kInvoiceNumberLength);
  char wanted = status;
  ReadInvoiceHeader(wanted);
  if (inv.RecordFoundFlag != -1) {
    Message(run == kPostRun ? "108" : "110");
    return false;
  }
  // A delete run accepts any posted invoice on file; the two checks below concern posting.
  if (run != kPostRun) return true;
  const InvoiceHeaderRecord h = InvoiceHeaderLayout().Unpack(
      Shared().Files.RecordBuffer[static_cast<size_t>(inv.SlotOf(InvoicingRole::InvoiceHeader))]);
  if (h.accepted == kInvoiceVoided) {
    Message("", "This invoice has been voided.  You cannot post a voided invoice.");
    return false;
  }
  if (h.kind == kKindBackorder) {
    Message("", "This invoice is a BackOrder Invoice.  You cannot post a BackOrdered Invoice.");
    return false;
  }
  return true;
}

}  // namespace

// Both dates are day numbers, so they compare as integers. False is returned only from the first
// field, and the caller then shows the range pop-up again.
bool EnterInvoiceDateRange(char status, int16_t& from, int16_t& to) {
  auto& screen = SharedScreen();
  const bool post = status == kCurrentInvoice;
  from = ProcessingDate();
  while (true) {
    screen.MarkupStart = 0;
    screen.MarkupText() = std::string("[M0701KL]Beginning Invoice Date:[H]<D002508") + (post ? "003>" : "009>");
    screen.MarkupLines[1].clear();
    screen.EditInteger = from;
    InputInteger();
    if (Left(screen)) return false;
    from = screen.EditInteger;
    // The ending date is offered equal to the beginning one, so Enter alone selects a single day.
    to = from;
    screen.MarkupText() = std::string("[M0801KL]Ending Invoice Date...:[H]<D002508") + (post ? "004>" : "010>");
    screen.EditInteger = to;
    InputInteger();
    // Going back keeps `from`, so the first field reappears with the date just typed.
    if (Left(screen)) continue;
    to = screen.EditInteger;
    // Equal dates pass; a reversed range starts again at the first field.
    if (from > to) {
      Message("107");
      continue;
    }
    return true;
  }
}

// Both ends must be invoices on file that the run may handle; numbers between them are not checked
// here.
bool EnterInvoiceNumberRange(char status, std::string& from, std::string& to, int run) {
  const bool post = status == kCurrentInvoice;
  InvoicingShared().EntryMode = 1;
  while (true) {
    // Blanked on each pass, so unlike the date entry, going back or being refused means typing the
    // first number again.
    from = std::string(kInvoiceNumberLength, ' ');
    if (!EnterInvoiceNumberField(std::string("[M0701KL]Beginning Invoice Number:<C{2}002706") + (post ? "005>" : "007>"),
                                 status, true, from))
      return false;
    if (!NumberAccepted(status, from, run)) continue;
    to = from;
    bool again = false;
    // A refused ending number is asked again here without disturbing the beginning one. Only
    // leaving the field goes back to the start, through `again`.
    while (true) {
      if (!EnterInvoiceNumberField(std::string("[M0801KL]Ending Invoice Number...:<C{2}002706") + (post ? "006>" : "008>"),
                                   status, true, to)) {
        again = true;
        break;
      }
      if (NumberAccepted(status, to, run)) break;
    }
    if (again) continue;
    // The comparison is by character, which works because both sides are padded to the same
    // length: "000101" comes before "002000".
    if (PadText(from, kInvoiceNumberLength) > PadText(to, kInvoiceNumberLength)) {
      Message("109");
      continue;
    }
    return true;
  }
}

bool ConfirmInvoiceRun(const std::string& code, const std::string& question) {
  auto& screen = SharedScreen();
  const std::string window = "101007052275<>";
  SaveScreen(window);
  std::string text = MessageTextFor(screen.ErrorFileName, code);
  int row = 2;
  // The text wraps into rows 2 to 11, which keeps it above the question on row 14; anything beyond
  // ten rows is not shown.
  while (!text.empty() && row < 12) {
    // A line breaks at the last blank at or before position 66. If there is none, or it is the
    // very first character, the next line cuts at 66 so the loop still advances.
    size_t cut = text.size() <= 66 ? text.size() : text.rfind(' ', 66);
    if (cut == std::string::npos || cut == 0) cut = std::min<size_t>(66, text.size());
    ShowMarkup("[W10M" + TwoDigits(row++) + "02H]" + MarkupLiteral(text.substr(0, cut)) + "<>");
    text.erase(0, cut);
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  }
  screen.MarkupStart = 0;
  screen.MarkupText() = question;
  screen.MarkupLines[1].clear();
  // Cleared so that a yes (-1) left by an earlier question cannot count as the answer to this one.
  screen.YesNoAnswer = 0;
  AskYesNo();
  const bool yes = screen.InputResult <= 1 && screen.YesNoAnswer == -1;
  // Uses the same window text as SaveScreen and runs for either answer.
  RestoreScreen(window);
  return yes;
}

// In the outer loop, `continue` gives the run up and goes back to its top, while `return` hands
// control to the dispatch loop. The order is fixed: choice, exclusive hold, files, range,
// confirmation, posting.
void PostInvoicesFrontEnd() {
  auto& screen = SharedScreen();
  auto& inv = InvoicingShared();
  auto& front = PostingFront();
  screen.HelpFileName = "ARHELP2";
  SetHelpFiles();
  while (true) {
    // 2: the Program Options pop-up, unless the last posting asked for another range.
    if (front.run != 0) LockModuleShared(ModulePath(), "SI");
    CloseAllFiles();
    SetHotKeyBar("0 F10 - Menu");
    // With -1 the pop-up is skipped, and the run and its text are those kept from the previous
    // call.
    if (front.again != -1) {
      ShowMarkup("[C]<>");
      const std::vector<std::string> lines = {" P - Post Current Invoices <000>",
                                              " D - Delete Previously Posted Invoices <000>"};
      const int16_t choice = ChooseFromPopupMenu("{  0*0}01Y01021052008620102PD<< Program Options >", lines, OtherMenuKeys::ChooseAgain);
      if (choice == kKeyF10 || choice == kKeyMenuLeave || choice == kKeyShiftF10) {
        // The file table is cut down to the options file, opened read only, before the menu takes
        // over.
        SetInvoicingSlots({{InvoicingRole::Options, ArOptionsFileName(inv.InvoicingDataPath, ProgramShared().CompanyCode)
                                                        .value_or(""),
                            "Accounts Receivable Options File for " + ProgramShared().CompanyCode, kModeReadShared}});
        if (choice == kKeyShiftF10) screen.InputResult = kKeyShiftF10;
        ShowReceivablesMenu();
        return;
      }
      if (choice != 1 && choice != 2) continue;
      front.run = choice;
      front.runText = LineText(lines[static_cast<size_t>(choice - 1)]);
    }
    // Cleared at once, so the shortcut serves a single pass and a later `continue` shows the
    // Program Options again.
    front.again = 0;
    inv.RunChoice = front.run;

    // 3: the run holds the module to itself.
    int16_t granted = 0;
    LockModuleExclusive(ModulePath(), granted, "SI");
    // Only -1 means granted. Otherwise the shared hold is taken again and nothing has been opened.
    if (granted != -1) {
      LockModuleShared(ModulePath(), "SI");
      return;
    }
    // 4-5: the files, and something to post or delete.
    OpenInvoicingFiles();
    if (Shared().FileStatus != 0) return;
    const char status = front.run == kPostRun ? kCurrentInvoice : kPostedInvoice;
    // Looks through the header file's slot, so it has to follow the open. Stopping here spares the
    // user a range that could match nothing.
    if (!AnyKeyBeginningWith(status)) {
      Message("", std::string("There are no ") + (front.run == kPostRun
                                                      ? "Current Invoices in the Invoice File to post."
                                                      : "Previously Posted Invoices in the Invoice File to delete."));
      continue;
    }
    // 6: the run chosen.
    std::string shown = front.runText;
    InputField(ShownTextMarkup(3, shown), {shown});

    // 7-9: which invoices, and the confirmation.
    const bool post = front.run == kPostRun;
    const std::vector<std::string> ranges = {
        std::string(" A - All Invoices ") + (post ? "<001>" : "<002>"),
        std::string(" D - Range of Invoice Dates ") + (post ? "<001>" : "<002>"),
        std::string(" N - Range of Invoice Numbers ") + (post ? "<001>" : "<002>")};
    // Stays false when the pop-up is left by a menu key or the confirmation is answered no; both
    // lead back to the Program Options.
    bool confirmed = false;
    int option = 1;
    int16_t fromDate = 0, toDate = 0;
    std::string fromNumber, toNumber;
    while (true) {
      const int16_t choice = ChooseFromPopupMenu(std::string("{ }01Y01021051909520103ADN<") +
                                       (post ? "< POST OPTIONS >" : "< DELETE OPTIONS >"),
                                   ranges, OtherMenuKeys::ChooseAgain);
      if (choice == kKeyMenuLeave || choice == kKeyF10 || choice == kKeyShiftF10) break;
      if (choice < 1 || choice > 3) continue;
      option = choice;
      std::string line = LineText(ranges[static_cast<size_t>(choice - 1)]);
      InputField(ShownTextMarkup(5, line), {line});
      // Leaving a range entry returns to the range pop-up, with the hold and the open files kept.
      if (option == 2 && !EnterInvoiceDateRange(status, fromDate, toDate)) continue;
      if (option == 3 && !EnterInvoiceNumberRange(status, fromNumber, toNumber, front.run)) continue;
      confirmed = post ? ConfirmInvoiceRun("105", "[W10BM1402H]Post Invoices (Y/N): <Y000001>")
                       : ConfirmInvoiceRun("106", "[W10BM1402H]Delete Invoices (Y/N): <Y000001>");
      break;
    }
    if (!confirmed) continue;

    // 10: the run; the dispatch loop comes back here.
    char runStatus = status;
    int again = 0;
    // An abandoned range may have left values in the dates or numbers, so `option` is what says
    // which of them apply.
    PostInvoices(runStatus, option, fromDate, toDate, fromNumber, toNumber, again);
    // Kept for the next call: -1 makes it go straight to the range pop-up for the same run.
    front.again = again;
    return;
  }
}

}  // namespace suite
