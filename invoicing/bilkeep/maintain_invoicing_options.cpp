// Maintain Invoicing Options (BILKEEP selection 2): behind the receivables options
// password, the options menu (module options with the invoice message and the
// customised invoice, printer assignments) and, on leaving it before invoicing is
// installed, the creation of the invoicing files.
//
// Invariants:
// - The function holds the invoicing module exclusively from start to end, and the
//   options file is open for it alone (the invoicing start-up opens it so).
// - The password is never shown: its field echoes nothing, and it is compared in
//   capitals; it is never written to a report or a log.
// - Every way out of the function leads through the module menu.
#include <string>

#include "common/frame/module_frame.h"
#include "common/frame/options_password.h"
#include "common/locks/module_semaphore.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "invoicing/bilkeep/bilkeep.h"
#include "invoicing/bilkeep/options_steps.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace bilkeep {

CycleEnd EditFieldCycle(std::vector<CycleField>& fields, size_t start, bool wrap,
                        const std::function<bool(size_t)>& check,
                        const std::function<void(size_t, uint16_t)>& onKey) {
  auto& screen = SharedScreen();
  size_t at = start < fields.size() ? start : 0;
  while (true) {
    screen.CurrentField = 0;
    InputField(fields[at].markup, {fields[at].value});
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF8) return CycleEnd::Undo;
    const bool forward = key == kKeyEnter || key == kKeyTab || key == kKeyDown;
    const bool back = key == kKeyUp || key == kKeyShiftTab || key == kKeyEscape;
    if (key != kKeyF10 && !forward && !back) {
      if (onKey) onKey(at, key);
      continue;
    }
    if (!check(at)) continue;
    if (key == kKeyF10) return CycleEnd::Done;
    if (back) {
      at = at == 0 ? fields.size() - 1 : at - 1;
      continue;
    }
    if (at + 1 < fields.size()) {
      ++at;
      continue;
    }
    if (!wrap) return CycleEnd::Done;
    at = 0;
  }
}

void ShowFields(std::vector<CycleField>& fields) {
  for (CycleField& f : fields) InputField(f.markup.substr(0, f.markup.size() - 1) + "!", {f.value});
}

void Message(const std::string& code, const std::string& text) { ShowArMessage(code, text, PromptEnterToContinue()); }

Answer Ask(const std::string& markup) {
  bool yes = true;
  const FieldEntryExit exit = AskYesNoField(markup, yes);
  if (exit.key == kKeyF8) return Answer::Undo;
  if (exit.result > 1) return Answer::Escape;
  return yes ? Answer::Yes : Answer::No;
}

}  // namespace bilkeep

namespace {

using bilkeep::OptionsSession;

constexpr int kInvoicingModule = 4;

std::string InvoicingModulePath() { return SuiteCopies().ModuleDataPath[kInvoicingModule - 1]; }

// Lower-case letters raised to capitals, as the password is compared.
std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The password entry: three tries, F10 leaves.
PasswordEntry AskPassword(const std::string& stored) {
  OptionsPasswordPrompt prompt;
  prompt.window = "080304200850<>";
  prompt.fieldMarkup = "[W08M0301ZH]ENTER PASSWORD:[H]<I{   0}001708142>";
  prompt.matches = [&stored](const std::string& entry) {
    const std::string typed = Capitals(TrimBoth(entry));
    return !typed.empty() && typed == Capitals(TrimBoth(stored));
  };
  prompt.tellWrong = [](bool lastTry) { bilkeep::Message(lastTry ? "049" : "048"); };
  return AskOptionsPassword(prompt);
}

// The options menu: 'O', 'B' or 'P', or 0 when the user left it (`leftWith` the
// key: Shift-F10 goes on to the suite menu).
char ChooseOption(bool multiUser, int16_t& leftWith) {
  std::vector<std::string> lines;
  std::string definition;
  if (multiUser) {
    definition = "{  0*0}03Y00032032410560102OP<< Program Options >";
    lines = {" O - Set Module Options <205>", " P - Set Printer Assignments <205>"};
  } else {
    definition = "{  0*0}03Y00032032411560103OBP<< Program Options >";
    lines = {" O - Set Module Options <205>", " B - Automatic File Backup <205>", " P - Set Printer Assignments <205>"};
  }
  const int16_t choice = ChooseFromPopupMenu(definition, lines, OtherMenuKeys::ChooseAgain);
  leftWith = choice == kKeyShiftF10 ? static_cast<int16_t>(kKeyShiftF10) : 0;
  if (choice < 1 || choice > static_cast<int16_t>(lines.size())) return 0;
  return lines[static_cast<size_t>(choice - 1)][1];
}

}  // namespace

void MaintainInvoicingOptions() {
  auto& screen = SharedScreen();
  const auto& program = ProgramShared();
  int16_t granted = 0;
  LockModuleExclusive(InvoicingModulePath(), granted, "SI");
  if (granted != -1) {
    ShowReceivablesMenu();
    return;
  }
  OpenInvoicingFiles();
  if (Shared().FileStatus != 0) return;  // told, and the module menu has run
  screen.HelpFileName = "AROPTS";
  SetHelpFiles();

  OptionsSession session;
  session.options = ArShared().Options;
  session.useInventoryAtStart = session.options.useInventory;
  session.multiUser = program.NetworkMode == "M";

  if (program.AccessClass != "C" && !IsBlankText(InvoicingShared().OptionsPassword)) {
    if (AskPassword(InvoicingShared().OptionsPassword) != PasswordEntry::Granted) {
      ShowReceivablesMenu();
      return;
    }
  }

  while (true) {
    UnlockRecord(1);
    SetHotKeyBar("0 F10 - Menu");
    ShowMarkup("[C]<>");
    session.editor.load = true;
    int16_t leftWith = 0;
    const char choice = ChooseOption(session.multiUser, leftWith);
    if (choice == 'O') {
      bilkeep::EditModuleOptions(session);
      continue;
    }
    if (choice == 'P') {
      bilkeep::EditPrinterAssignments();
      continue;
    }
    if (choice == 'B') continue;  // no backup is made from the invoicing options
    if (SuiteCopies().InstalledModules[kInvoicingModule - 1] != kModuleInstalled) {
      const bilkeep::Creation created = bilkeep::CreateInvoicingFiles();
      if (created == bilkeep::Creation::Back) continue;
      if (created == bilkeep::Creation::Installed) {
        screen.InputResult = kKeyShiftF10;  // installed: on to the suite menu
        ShowReceivablesMenu();
        return;
      }
    }
    screen.InputResult = leftWith;
    bilkeep::CloseInvoicingOptions(session);
    ShowReceivablesMenu();
    return;
  }
}

}  // namespace suite
