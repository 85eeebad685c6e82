// Maintain Fixed Asset Options (FIXKEEP selection 2): behind the controller password,
// the options menu (module options, automatic backup, printer assignments) and, on
// leaving it before the module is installed, the installation.
//
// Invariants:
// - The function holds the fixed-assets module exclusively from start to end.
// - The password is never shown: the entry field echoes nothing, and it is compared
//   in capitals.
// - Every key leaves this function through the fixed-assets menu.
#include <string>

#include "assets/fixkeep/fixkeep.h"
#include "assets/fixkeep/options_steps.h"
#include "assets/lib/fa_files.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_plain_files.h"
#include "assets/lib/fa_shared.h"
#include "assets/lib/options_rules.h"
#include "common/frame/options_password.h"
#include "common/locks/module_semaphore.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace fixkeep {

FormEnd EditForm(std::vector<FormField>& fields, const std::function<FormCheck(size_t)>& check,
                 const std::function<bool(size_t, uint16_t)>& onKey) {
  auto& screen = SharedScreen();
  for (FormField& f : fields) InputField(f.markup.substr(0, f.markup.size() - 1) + "!", {f.value});
  size_t at = 0;
  auto fail = [&](const FormCheck& c, size_t index) {
    SharedScreen().MessageCode = c.code;
    ShowFaMessage(c.code, c.text);
    at = index >= static_cast<size_t>(c.back) ? index - static_cast<size_t>(c.back) : 0;
  };
  while (true) {
    screen.CurrentField = 0;
    InputField(fields[at].markup, {fields[at].value});
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF8) return FormEnd::Discard;
    if (key == kKeyF10) {
      bool all = true;
      for (size_t k = 0; k < fields.size() && all; ++k) {
        const FormCheck c = check(k);
        if (!c.Passed()) {
          fail(c, k);
          all = false;
        }
      }
      if (all) return FormEnd::Accept;
      continue;
    }
    if (key != kKeyEnter && key != kKeyTab && key != kKeyDown && key != kKeyUp && key != kKeyShiftTab &&
        key != kKeyEscape) {
      if (onKey) onKey(at, key);
      continue;
    }
    const FormCheck c = check(at);
    if (!c.Passed()) {
      fail(c, at);
      continue;
    }
    if (IsBackKey(key)) {
      at = at == 0 ? fields.size() - 1 : at - 1;
      continue;
    }
    if (at + 1 == fields.size()) return FormEnd::Accept;
    ++at;
  }
}

AcceptAnswer AskChainAccept(const std::string& markup) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.YesNoAnswer = -1;
  AskYesNo();
  if (screen.LastKey == kKeyF8) return AcceptAnswer::Discard;
  if (screen.InputResult > 1) return AcceptAnswer::Back;
  return screen.YesNoAnswer == -1 ? AcceptAnswer::Yes : AcceptAnswer::No;
}

bool RewriteOptionsRecord(const FixedAssetOptions& options) {
  auto& s = Shared();
  const int16_t slot = FaShared().OptionsSlot;
  if (!SeekExactKey(slot, 1, "FA")) return false;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return false;
  OptionsLayout().Pack(options, s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  s.FileSlot = slot;
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return false;
  FaShared().Options = options;
  return true;
}

}  // namespace fixkeep

namespace {

using fixkeep::OptionsSession;

PasswordEntry AskPassword(const std::string& controller) {
  OptionsPasswordPrompt prompt;
  prompt.window = "080305010730<>";
  prompt.fieldMarkup = "[W08M0301ZH]ENTER PASSWORD:[H]<I{! 0*0}001708060>";
  prompt.matches = [&controller](const std::string& entry) { return PasswordMatches(entry, controller); };
  prompt.tellWrong = [](bool lastTry) { ShowFaMessage(lastTry ? "096" : "074"); };
  return AskOptionsPassword(prompt);
}

// The options menu: 'O', 'B' or 'P', or 0 when the user left it.
char ChooseOption(bool multiUser) {
  std::vector<std::string> lines;
  std::string definition;
  if (multiUser) {
    definition = "{!  0*0}03Y00032032411560102OP<< Program Options >";
    lines = {" O - Set Module Options <903>", " P - Set Printer Assignments <903>"};
  } else {
    definition = "{!  0*0}03Y00032032411560103OBP<< Program Options >";
    lines = {" O - Set Module Options <902>", " B - Automatic File Backup <902>", " P - Set Printer Assignments <902>"};
  }
  const int choice = PickFromLines(definition, lines);
  if (choice == 0) return 0;
  return lines[static_cast<size_t>(choice - 1)][1];
}

}  // namespace

void MaintainFixedAssetOptions() {
  auto& s = Shared();
  auto& fa = FaShared();
  auto& screen = SharedScreen();
  const auto& program = ProgramShared();
  int16_t granted = 0;
  LockModuleExclusive(FixedAssetsDataPath(), granted, "FA");
  if (granted != -1) {
    ShowFixedAssetsMenu();
    return;
  }

  OptionsSession session;
  session.options = fa.Options;
  session.classes = fa.Classes;
  session.installed = FixedAssetsInstalledFlag() == kModuleInstalled;
  session.accountFormat = fa.Company.accountLength == '6' ? '6' : '5';
  session.multiUser = program.NetworkMode == "M";
  if (fa.TaxSlot > 0) ReadTaxTables(s.Files.FileHandle[static_cast<size_t>(fa.TaxSlot)], session.tables);
  // Before the installation the class file's accounts are widened to 6 digits where
  // the general ledger uses them; an account already of 6 digits is left alone.
  if (!session.installed)
    for (AssetClass& k : session.classes) {
      for (auto& a : k.expenseAccount) a = WidenAccount(a, session.accountFormat);
      for (std::string* a : {&k.accumulatedAccount, &k.lossAccount, &k.gainAccount})
        *a = WidenAccount(*a, session.accountFormat);
    }

  // The password, unless access class "C" or no password.
  if (program.AccessClass != "C" && !TrimRight(session.options.controllerPassword).empty()) {
    const PasswordEntry p = AskPassword(session.options.controllerPassword);
    if (p == PasswordEntry::Refused) {
      ShowFixedAssetsMenu();
      return;
    }
    if (p == PasswordEntry::Left) {
      if (session.installed) {
        fixkeep::RewriteOptionsRecord(session.options);
      } else {
        fixkeep::AbandonInstallation(false);
        screen.InputResult = kKeyShiftF10;
      }
      ShowFixedAssetsMenu();
      return;
    }
  }

  while (true) {
    ShowMarkup("[C]<>");
    const char choice = ChooseOption(session.multiUser);
    if (choice == 'O') {
      fixkeep::EditModuleOptions(session);
      continue;
    }
    if (choice == 'B') {
      fixkeep::EditBackupCodes(session);
      continue;
    }
    if (choice == 'P') {
      fixkeep::EditPrinterAssignments();
      continue;
    }
    if (fixkeep::LeaveOptions(session)) break;  // else back to the options menu
  }
  ShowFixedAssetsMenu();
}

}  // namespace suite
