// Maintain Inventory Options (menu letter O): behind the controller password, the
// options menu (module options, automatic file backup, printer assignments) and, on
// leaving it while inventory is being installed, the creation of the inventory files.
//
// Invariants:
// - The inventory module is held by this workstation alone from start to end; every
//   way out gives it back to the shared hold.
// - Passwords are never shown: their fields show nothing of what is stored or typed,
//   and a field left as it was keeps the stored password.
// - Leaving the password prompt with F10 never reaches the installation: without the
//   password nothing is created or deleted.
#include <string>
#include <vector>

#include "common/frame/options_password.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "inventory/lib/company_files.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_options_rules.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/stkkeep2/options_steps.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/printer_table.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace stkkeep2 {

// Counted from 1, while InstalledModules is indexed from 0: the lookup in MaintainInventoryOptions
// takes 5 - 1, entry 4.
constexpr int kInventoryModule = 5;

// Writes the whole options record and, once the file has taken it, makes it the shared copy. It
// returns false without a message when the read or the rewrite fails, so the caller has to tell
// the user and keep its own copy as it was.
bool RewriteInventoryOptions(const InventoryOptionsRecord& options) {
  auto& s = Shared();
  // The read makes the options record the current one of its slot; the packed fields then go into
  // the same buffer that the rewrite sends.
  if (!ReadRecordByExactKey(kInventoryOptionsSlot, 1, std::string(kInventoryOptionsKey))) return false;
  InventoryOptionsLayout().Pack(options, s.Files.RecordBuffer[kInventoryOptionsSlot]);
  // RewriteRecord takes no arguments and works on the slot named here, so this has to be set
  // before the call.
  s.FileSlot = kInventoryOptionsSlot;
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return false;
  // Reached after a good write, so a failed one leaves the options in memory equal to those on
  // file.
  InventoryShared().Options = options;
  return true;
}

namespace {

// ---- module options -----------------------------------------------------------------

// Labels one under another from `row` at `column`, after the screen's title.
std::string LabelLines(const std::string& title, int row, int column, const std::vector<std::string>& labels) {
  // The title brings the rest of the position code and its closing bracket with it: "M0320]General
  // Module Options" completes the bracket opened here. A title without that start would spoil the
  // markup.
  std::string markup = "[C][M0101KL" + title + "<>";
  ShowMarkup(markup);
  // The title is on the screen by now; the labels are just returned, and the caller has to pass
  // them to ShowMarkup.
  markup.clear();
  for (const std::string& label : labels) {
    // An empty label prints nothing but still takes up a row. In the module options the first
    // label is on row 4 and the eighth is empty, so row 11 stays free and the costing type comes
    // on row 12.
    if (!label.empty()) markup += "[M" + TwoDigits(row) + TwoDigits(column) + "]" + label;
    ++row;
  }
  return markup + "<>";
}

// The label rows must agree with those in kModuleOptionsFields: the third label is on row 4 + 2 =
// 6, and its field starts with 0653, row 6 and column 53. Moving a label means moving its field
// too.
void ShowModuleOptionsScreen() {
  ShowMarkup(LabelLines("M0320]General Module Options", 4, 23,
                        {"Controller Password.........:", "Operator Password...........:",
                         "Use Menus...................:", "Allow Changes/Deletions.....:",
                         "Force Control Reports.......:", "Keep Year-To-Date Detail....:",
                         "Current Inv. Generation #...:", "", "Default Costing Type.......:",
                         "Grand Totals Page..........:", "Keep Specific Unit History.:"}));
  ShowMarkup("[M1120]Other Module Options:<>");
}
// The passwords' fields show nothing (I); the others as the options lay them out.
constexpr const char* kModuleOptionsFields =
    "{   0}[H]<I045308712I055308712Y065301003Y075301004Y085301005Y095301006N105302007C{!   0}125301008"
    "Y135301009Y145301010>";
// Counted from 0 in the list of values that EditModuleOptions passes, where the default costing
// type is the eighth. Adding or removing a field before it changes this number.
constexpr size_t kCostingField = 7;

}  // namespace

// Edits a form made from the session's options and writes it after a yes. Until the rewrite
// succeeds the session and the shared values stay as they were, so leaving at the question loses
// just what was typed.
void EditModuleOptions(OptionsSession& session) {
  auto& screen = SharedScreen();
  // Made once, before the loop, so that what was typed is still there after a refused costing type
  // or a no to the question.
  InventoryOptionsForm form = OptionsFormOf(session.options);
  screen.CurrentField = 0;
  for (;;) {
    ShowModuleOptionsScreen();
    // The passwords start untouched each time the form is shown.
    std::vector<FieldRef> values = {form.controllerPassword, form.operatorPassword, form.useMenus, form.allowChanges,
                                    form.forceControlReports, form.keepYearToDateDetail, form.generation,
                                    form.defaultCostingType, form.grandTotalsPage, form.keepUnitHistory};
    InputField(kModuleOptionsFields, values);
    const int key = screen.LastKey;
    if (IsBackKey(key) && screen.CurrentField == 0) {
      // Ten values give index 9. The form is then shown again with the cursor on that last field.
      screen.CurrentField = static_cast<int16_t>(values.size() - 1);  // Escape on the first field: the last
      continue;
    }
    // An emptied field has no first character, so a blank is checked in its place.
    const std::string fault = CheckDefaultCostingType(form.defaultCostingType.empty() ? ' ' : form.defaultCostingType[0]);
    if (!fault.empty()) {
      ShowInventoryMessage(fault);
      screen.CurrentField = kCostingField;
      continue;
    }
    ShowMarkup("[M1620]Accept (Y/N)...:<>");
    // Three outcomes: a negative answer leaves without saving, 0 goes back to the first field with
    // the entries kept, and anything else saves.
    const int answer = AskQuestion("[H]<Y163701>", -1);
    ShowMarkup("[M1620K]<>");
    if (answer < 0) return;
    if (answer == 0) {
      screen.CurrentField = 0;
      continue;
    }
    // The form is laid over the existing options because the record also holds values this screen
    // does not show, such as the backup codes; a record built from the form alone would lose them.
    const InventoryOptionsRecord changed = ApplyOptionsForm(session.options, form);
    if (!RewriteInventoryOptions(changed)) {
      ShowInventoryMessage("", "The inventory options record could not be rewritten.");
      return;
    }
    // EditBackupCodes starts from the session's copy. Were it left old, saving backup codes later
    // in the same visit would write the former module options back.
    session.options = changed;
    // The generation number is also kept in a shared variable of its own, which
    // RewriteInventoryOptions does not touch.
    InventoryShared().GenerationNumber = changed.generation;
    // The menu setting lives in three places: the options record, the parameter string and the
    // shared program variables. The string is changed in place through the reference and then
    // stored; all three must carry the same character.
    std::string& p = ParameterString();
    SetParameterField(p, kMenuReturnFlag, std::string(1, changed.useMenus));
    StoreParameterString(p);
    ProgramShared().MenuReturnFlag = std::string(1, changed.useMenus);
    // Puts the new generation number at row 2, column 74, so that the screen does not go on
    // showing the former one.
    ShowMarkup("[W06M0274]" + MarkupLiteral(changed.generation) + "<>");
    return;
  }
}

// ---- automatic file backup ------------------------------------------------------------

void EditBackupCodes(OptionsSession& session) {
  auto& screen = SharedScreen();
  // ChooseOption does not offer this choice to multi-user sessions either; the two tests belong
  // together.
  if (session.multiUser) return;
  // Padding gives each position a character to read even when the record holds a shorter text. The
  // code below reads and writes positions 0 to 8, so kBackupCodes has to be at least 9.
  std::string stored = PadText(session.options.backupCodes, kBackupCodes);
  // One code for each of the nine labels, in the same order; the position in the stored text is
  // what ties a code to its function.
  std::vector<std::string> codes(9);
  // A blank position is shown as N. If position 2 is blank, Change Costing Type shows N, and
  // accepting the screen stores that N in place of the blank.
  for (size_t k = 0; k < codes.size(); ++k) codes[k] = std::string(1, stored[k] == ' ' ? 'N' : stored[k]);
  screen.CurrentField = 0;
  for (;;) {
    ShowMarkup(LabelLines("M0323]Automatic File Backup", 5, 23,
                          {"Maintain Inventory Items......:", "Change Inventory Item Prices..:",
                           "Change Costing Type...........:", "Maintain Inventory Assemblies.:",
                           "Maintain Serial Tracking File.:", "Maintain Inventory Options....:",
                           "Enter Transactions............:", "Assemble/Disassemble Items....:",
                           "Close Current Period..........:"}));
    std::vector<FieldRef> values(codes.begin(), codes.end());
    InputField("{!   0}[H]<C055501075C065501075C075501075C085501075C095501075C105501075C115501075C125501075C135501075>",
               values);
    // Nine codes give index 8, so going back from the first field comes round to Close Current
    // Period.
    if (IsBackKey(screen.LastKey) && screen.CurrentField == 0) {
      screen.CurrentField = static_cast<int16_t>(codes.size() - 1);
      continue;
    }
    bool passed = true;
    // Stops at the first code refused, so the user gets one message at a time and the cursor goes
    // to the field it is about.
    for (size_t k = 0; k < codes.size() && passed; ++k) {
      if (const std::string fault = CheckBackupCode(codes[k].empty() ? ' ' : codes[k][0]); !fault.empty()) {
        ShowInventoryMessage(fault);
        screen.CurrentField = static_cast<int16_t>(k);
        passed = false;
      }
    }
    // The test stands outside the loop over the codes because a continue in there would go on to
    // the next code instead of showing the screen again.
    if (!passed) continue;
    ShowMarkup("[M1523]Accept (Y/N)...:<>");
    const int answer = AskQuestion("[H]<Y154001>", -1);
    ShowMarkup("[M1523K]<>");
    if (answer < 0) return;
    if (answer == 0) {
      screen.CurrentField = 0;
      continue;
    }
    // Starts from the session's options, so module options saved earlier in this visit are written
    // along unchanged.
    InventoryOptionsRecord changed = session.options;
    // Nine positions are replaced; anything the padded text holds after them is kept.
    for (size_t k = 0; k < codes.size(); ++k) stored[k] = codes[k][0];
    changed.backupCodes = stored;
    // The session's copy and the shared flags follow the file. After a failed write both keep the
    // former codes, and the screen is left all the same.
    if (RewriteInventoryOptions(changed)) {
      session.options = changed;
      InventoryShared().AutoBackupFlags = stored;
    } else {
      ShowInventoryMessage("", "The inventory options record could not be rewritten.");
    }
    return;
  }
}

// ---- printer assignments --------------------------------------------------------------

namespace {

constexpr int16_t kPrinterSlot = 3;
// The lock number has to be the same when the record is locked and when it is unlocked.
constexpr int16_t kPrinterLock = 2;
// The number of fields on the screen, of labels beside them and of entries used in the record's
// printerNumber. A new report needs all three, and the fields run from row 5 to row 5 + 11 = 16.
constexpr size_t kInventoryReports = 12;

// The printer assignment file joins the company and options files in slot 3.
bool OpenPrinterSlot(bool open) {
  auto& s = Shared();
  // An empty name takes the slot out of the table that OpenSlotFiles goes through, so one function
  // serves for opening and for closing.
  s.Files.FileName[kPrinterSlot] = open ? std::string(kPrinterAssignmentFileName) : std::string();
  s.Files.FileDescription[kPrinterSlot] = "Printer Assignment File For Terminal " + ProgramShared().TerminalId;
  s.Files.FileMode[kPrinterSlot] = kModeShared;
  // Names left in later slots by earlier work would otherwise be taken up by OpenSlotFiles along
  // with this one.
  ClearSlotNamesFrom(kPrinterSlot + 1);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  return status == kStatusOk;
}

// F2 on a printer field: the printers set up, as number, name and code.
void PickPrinter(std::string& number) {
  std::vector<std::string> lines;
  // Grows in step with the menu lines, because printers without a name are skipped and a line's
  // place is then no longer the printer's number. With printers 1 and 3 named, keys is "13" and
  // the second line gives '3'.
  std::string keys;
  for (int p = 1; p <= kPrinterCount; ++p) {
    const PrinterEntry& e = SharedPrinterTable().Printers[static_cast<size_t>(p)];
    if (IsBlankText(e.Name)) continue;
    lines.push_back(" " + MarkupLiteral(std::to_string(p) + " - " + PadText(e.Name, 30) + " " + PadText(e.Code, 4)) +
                    " <076>");
    // One character for each printer, which holds for numbers up to 9; the fields and the record
    // also keep a printer as one character.
    keys += static_cast<char>('0' + p);
  }
  // With no named printer there is no menu to show, and the number in the field stays.
  if (lines.empty()) return;
  const int choice = ChooseFromPopupMenu("04Y000310535147801" + TwoDigits(static_cast<int>(lines.size())) + "< Select Printer >", lines);
  // A choice outside the lines means that the menu was left, and the field keeps its number.
  if (choice >= 1 && choice <= static_cast<int>(lines.size())) number = std::string(1, keys[static_cast<size_t>(choice - 1)]);
}

}  // namespace

// Opens the printer file for the length of this screen, locks this terminal's record, edits a copy
// and rewrites it. Each way out takes the file out of slot 3 again, and once the lock has been
// asked for the way out also releases it.
void EditPrinterAssignments() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const std::string& terminal = ProgramShared().TerminalId;
  const std::string missing = "Inventory Printer Assignments Record For Terminal " + terminal + " not found.";
  if (!OpenPrinterSlot(true)) {
    ShowInventoryMessage("", "Error opening the printer file.");
    OpenPrinterSlot(false);
    return;
  }
  const std::string key = PrinterAssignmentKey(terminal, "IN");
  // Locked and read (on a single workstation nothing is locked, so it is read here).
  if (LockTerminalPrinterRecord(kPrinterLock, kPrinterSlot) != -1 || !ReadRecordByExactKey(kPrinterSlot, 1, key)) {
    // This branch serves both a refused lock and a record that could not be read. In the second
    // case the lock may have been granted, so it is given back here.
    UnlockRecord(kPrinterLock);
    ShowInventoryMessage("", missing);
    OpenPrinterSlot(false);
    return;
  }
  // Kept because the record's place in the file is needed again for the rewrite, after the user
  // has finished with the screen.
  const int32_t position = s.Files.RecordPosition[kPrinterSlot];
  PrinterAssignmentRecord record = PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[kPrinterSlot]);
  std::vector<std::string> numbers(kInventoryReports);
  for (size_t k = 0; k < numbers.size(); ++k) numbers[k] = std::string(1, record.printerNumber[k]);
  std::string fields = "{!2  0}[H]<";
  // Builds twelve one-character fields at column 30: the first is C053001076 on row 5, the last
  // C163001076 on row 16, beside the labels that start on row 5.
  for (size_t k = 0; k < numbers.size(); ++k) fields += "C" + TwoDigits(5 + static_cast<int>(k)) + "3001076";
  fields += ">";
  // Stays false unless the question is answered with yes, so leaving goes through the same
  // unlocking and closing at the end as saving does.
  bool save = false;
  screen.CurrentField = 0;
  for (;;) {
    ShowMarkup(LabelLines("M0301]Printer Assignments", 5, 1,
                          {"Control Reports............:", "Inventory Status Report....:",
                           "Transaction Register.......:", "Inventory Valuation Report.:",
                           "Inventory Price List.......:", "Departmental Summary.......:",
                           "Reorder Items Report.......:", "Physical Inventory Report..:",
                           "To Date Reports............:", "List Inventory Items.......:",
                           "Assembly Items Reports.....:", "Specific Unit Items Reports:"}));
    std::vector<FieldRef> values(numbers.begin(), numbers.end());
    InputField(fields, values);
    const int pressed = screen.LastKey;
    if (pressed == kKeyF2) {
      // CurrentField is the field F2 was pressed in. It is not changed here, so the screen comes
      // back with the cursor on the number just chosen.
      PickPrinter(numbers[static_cast<size_t>(screen.CurrentField)]);
      continue;
    }
    if (IsBackKey(pressed) && screen.CurrentField == 0) {
      screen.CurrentField = static_cast<int16_t>(numbers.size() - 1);
      continue;
    }
    bool passed = true;
    // Each number is checked against the printer table, since a number may be typed without the F2
    // list; the first one refused gets the cursor.
    for (size_t k = 0; k < numbers.size() && passed; ++k) {
      if (const std::string fault = CheckPrinterNumber(numbers[k].empty() ? ' ' : numbers[k][0], SharedPrinterTable());
          !fault.empty()) {
        ShowInventoryMessage("", fault);
        screen.CurrentField = static_cast<int16_t>(k);
        passed = false;
      }
    }
    if (!passed) continue;
    ShowMarkup("[M1801]Accept (Y/N)...:<>");
    const int answer = AskQuestion("[H]<Y181801>", -1);
    ShowMarkup("[M1801K]<>");
    if (answer == 0) {
      screen.CurrentField = 0;
      continue;
    }
    // A negative answer also arrives here and leaves without saving; just 0 goes back to the
    // fields.
    save = answer == 1;
    break;
  }
  if (save) {
    for (size_t k = 0; k < numbers.size(); ++k) record.printerNumber[k] = numbers[k][0];
    s.FileSlot = kPrinterSlot;
    // Set together with the slot, so that the rewrite goes to the record that was read under the
    // lock.
    s.Files.RecordPosition[kPrinterSlot] = position;
    PrinterAssignmentRecordLayout().Pack(record, s.Files.RecordBuffer[kPrinterSlot]);
    RewriteRecord();  // before the lock goes, so that nobody writes in between
    if (s.FileStatus == kStatusOk) {
      // The numbers in memory change after the file has taken them, so a failed write leaves
      // memory and file in agreement.
      InventoryShared().ReportPrinterNumbers = record.printerNumber;
      CopyPrinterNumbers(record);
    } else {
      ShowInventoryMessage("", "The printer assignments could not be rewritten.");
    }
  }
  // Reached both with and without saving. The record is unlocked while its file is still in the
  // slot.
  UnlockRecord(kPrinterLock);
  OpenPrinterSlot(false);
}

}  // namespace stkkeep2

namespace {

using namespace stkkeep2;

// Sets leaveKey when the prompt was left and does not touch it for a right or a refused password,
// so the caller has to give it a starting value.
PasswordEntry AskControllerPassword(const std::string& controller, int& leaveKey) {
  OptionsPasswordPrompt prompt;
  prompt.window = "080304010830<>";  // row 3 of the box is the prompt
  prompt.fieldMarkup = "[W08M0301ZH]ENTER PASSWORD:[H]<I{  0*0}001708>";
  // The stored password is captured by reference, which works because the prompt is used up before
  // this function returns.
  prompt.matches = [&controller](const std::string& entry) { return ControllerPasswordMatches(entry, controller); };
  // The last wrong try gets message 002, those before it 001.
  prompt.tellWrong = [](bool lastTry) { ShowInventoryMessage(lastTry ? "002" : "001"); };
  uint16_t key = 0;
  const PasswordEntry outcome = AskOptionsPassword(prompt, &key);
  if (outcome == PasswordEntry::Left) leaveKey = key;
  return outcome;
}

// 'O', 'B', 'P', or 0 when the menu was left (`key` the key that left it).
char ChooseOption(const OptionsSession& session, int& key) {
  const std::string keys = session.installed ? "{  0*0}" : "{  0}";
  std::vector<std::string> lines;
  std::string definition;
  // The number and the letters in each definition, 02OP or 03OBP, must match the lines listed with
  // it. A change to one needs the same change to the other.
  if (session.multiUser) {
    definition = keys + "03Y00032032411560102OP<< Program Options >";
    lines = {" O - Set Module Options      <711>", " P - Set Printer Assignments <711>"};
  } else {
    definition = keys + "03Y00032032411560103OBP<< Program Options >";
    lines = {" O - Set Module Options      <711>", " B - Automatic File Backup   <711>", " P - Set Printer Assignments <711>"};
  }
  const int choice = ChooseFromPopupMenu(definition, lines);
  if (choice < 1 || choice > static_cast<int>(lines.size())) {
    // When the menu is left, the returned value is no line number but the key, and the caller
    // needs it to decide where to go next.
    key = choice;
    return 0;
  }
  // Takes the letter from the line itself, at position 1 after the blank. The second line is thus
  // 'P' for multi-user and 'B' otherwise, with no table to keep in step.
  return lines[static_cast<size_t>(choice - 1)][1];
}

// The options file of an installation that has not made it yet, with its first record.
bool EnsureOptionsFile() {
  auto& s = Shared();
  // A named slot with an open handle needs no work, and the options already in shared memory are
  // used as they are.
  if (!s.Files.FileName[kInventoryOptionsSlot].empty() && s.Files.FileHandle[kInventoryOptionsSlot] != 0) return true;
  const std::string& co = ProgramShared().CompanyCode;
  std::string name;
  // Building the name can throw; the exception is turned into false here, so that the caller can
  // give the module back to the shared hold and tell the user.
  try {
    name = InventoryOptionsFileName(InventoryShared().DataPath, co);
  } catch (const RuntimeError&) {
    return false;
  }
  if (CreateFileUnlessPresent(InventoryOptionsCreateBlock(name)) != kStatusOk) return false;
  s.Files.FileName[kInventoryOptionsSlot] = name;
  s.Files.FileDescription[kInventoryOptionsSlot] = "Inventory Options File For " + co;
  s.Files.FileMode[kInventoryOptionsSlot] = kModeShared;
  ClearSlotNamesFrom(kInventoryOptionsSlot + 1);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk) return false;
  // The default record is added when the key is not there yet, so a file that already has its
  // options keeps them.
  if (!SeekExactKey(kInventoryOptionsSlot, 1, std::string(kInventoryOptionsKey))) {
    if (AddRecordWithKeys(kInventoryOptionsSlot, InventoryOptionsLayout().Pack(DefaultInventoryOptions()),
                          {std::string(kInventoryOptionsKey)}) != kStatusOk)
      return false;
  }
  // Read back even after adding, so the options in memory come from the file in both cases.
  if (!ReadRecordByExactKey(kInventoryOptionsSlot, 1, std::string(kInventoryOptionsKey))) return false;
  InventoryShared().Options = InventoryOptionsLayout().Unpack(s.Files.RecordBuffer[kInventoryOptionsSlot]);
  return true;
}

}  // namespace

// Takes the module alone, makes sure of the options file, asks for the password, then runs the
// menu until LeaveInventoryOptions agrees to go. The order matters: the password to compare with
// is itself in the options record.
void MaintainInventoryOptions() {
  auto& in = InventoryShared();
  const auto& program = ProgramShared();
  int16_t granted = 0;
  LockModuleExclusive(in.DataPath, granted, "IN");
  if (granted != -1) return LeaveToMenu();  // told why; the shared hold is kept
  // For the early ways out once the module is held alone. The normal end gives the hold back
  // itself, because it still has to settle the key before it shows the menu.
  auto leave = [&](int key) {
    LockModuleShared(in.DataPath, "IN");
    LeaveToMenu(key);
  };

  OptionsSession session;
  session.installed = SuiteCopies().InstalledModules[kInventoryModule - 1] == kModuleInstalled;
  session.multiUser = program.NetworkMode == "M";
  if (!EnsureOptionsFile()) {
    ShowInventoryMessage("098");
    return leave(0);
  }
  // The editing screens work on this copy and bring it up to date after each successful write.
  session.options = in.Options;

  // Access class C gets in without the prompt, and so does everybody while the stored controller
  // password is blank.
  if (program.AccessClass != "C" && !IsBlankText(session.options.controllerPassword)) {
    int leaveKey = 0;
    switch (AskControllerPassword(session.options.controllerPassword, leaveKey)) {
      case PasswordEntry::Granted: break;
      case PasswordEntry::Refused: return leave(0);
      case PasswordEntry::Left:
        // Without the password nothing is created: a begun installation goes back to
        // "not installed", as the module menu would set it.
        if (!session.installed) AbandonInventoryInstallation(false);
        // With the module installed the key pressed decides where to go; after an abandoned
        // installation it is replaced by Shift-F10, whatever was pressed.
        return leave(session.installed ? leaveKey : kKeyShiftF10);
    }
  }

  int leaveKey = 0;
  // Going back to the menu after each screen is the normal course. A false from
  // LeaveInventoryOptions also shows the menu again.
  for (;;) {
    ShowMarkup("[C]<>");
    const char choice = ChooseOption(session, leaveKey);
    if (choice == 'O') {
      EditModuleOptions(session);
    } else if (choice == 'B') {
      EditBackupCodes(session);
    } else if (choice == 'P') {
      EditPrinterAssignments();
    } else if (LeaveInventoryOptions(session)) {
      break;
    }
  }
  LockModuleShared(in.DataPath, "IN");
  ShowMarkup("[C]<>");
  // An installation (made or abandoned) goes on to the suite menu; else the key says.
  if (SharedScreen().InputResult != kKeyShiftF10 && leaveKey == kKeyShiftF10)
    SharedScreen().InputResult = kKeyShiftF10;
  // Comes last, after the shared hold is back and InputResult holds the key that is to count.
  ShowInventoryMenu();
}

}  // namespace suite
