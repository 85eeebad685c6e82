// Assemble/Disassemble Items: the item and the number of units, the checks that the
// stock supports them (with the deficient-items listing), the specific unit of a
// specific-unit assembly item, then one posting of the whole assembly
// (inventory/lib/assembly.h) and its lines on the control report.
#include <cmath>
#include <cstdio>

#include "common/records/suite_records.h"
#include "inventory/lib/assembly.h"
#include "inventory/lib/control_report.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/item_fields.h"
#include "inventory/lib/report_lines.h"
#include "inventory/lib/specific_units.h"
#include "inventory/stkrun/stkrun.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Leads the user from an item to a mode, a number of units and, for some items, a serial number,
// and then posts the whole assembly in one call. Each step reports back how far to return: to the
// units, to the item or out to the menu. The stock checks may lower the number or suggest another
// as the next default, and nothing is written before Post. One control report stays open over all
// the postings and has to be ended on each way out after it has started.
const char* const kSupportWindow = "020308051375<>";

// What one visit to the function shares between its postings: the open report and the date and
// generation, read once at the start.
struct AssemblyRun {
  ControlReport report;
  // Stays true when no report is printed, since the choice of listing is then not offered.
  bool detailed = true;
  int16_t date = 0;
  std::string generation;
};

enum class Next { Item, Units, Done, Home };

std::string Key(const InventoryItemRecord& item) { return TrimTrailingBlanks(ItemKeyOf(item)); }

// The item type, department and number of an existing item with components; Done or
// Home when the user left from the item type.
Next AskItem(InventoryItemRecord& item) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  // The outer loop asks the item type, the inner one the department and number. Leaving the
  // department returns to the type, and leaving the number returns to the department.
  for (;;) {
    SetDoneKeyBar();
    const TypeEntry entry = EnterInventoryItemType("[CM0201LK]ITEM TYPE [H](P/S):   [L]<C{  0*0}001801011>");
    if (entry == TypeEntry::Done) return Next::Done;
    if (entry == TypeEntry::Home) return Next::Home;
    if (entry == TypeEntry::Back) continue;
    for (;;) {
      screen.MarkupStart = 0;
      screen.MarkupText() = "[M0226KL]DEPARTMENT :[H]<A{2}003903056>";
      screen.EditText = in.CurrentDepartment;
      // The department and number last used are offered as defaults, so after a refusal the user
      // corrects them and does not type them again.
      EnterInventoryDepartment(kRefuseNew);
      if (screen.InputResult >= 2) break;
      screen.MarkupStart = 0;
      screen.MarkupText() = "[M0250KL]ITEM NUMBER :[H]<A{2}006415057>";
      screen.EditText = in.CurrentItemNumber;
      EnterInventoryItemNumber(kRefuseNew);
      if (screen.InputResult >= 2) continue;
      auto& s = Shared();
      const std::string key = CurrentItemKey();
      if (!ReadRecordByExactKey(kItemFileSlot, 1, key)) {
        // These three statuses all mean that the key is not on file. Any other failure is a
        // trouble with the file itself and gets its own message.
        const bool missing = s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
                             s.FileStatus == kStatusNoEntries;
        ShowInventoryMessage(missing ? "004" : "005");
        continue;
      }
      const std::string& buffer = s.Files.RecordBuffer[kItemFileSlot];
      // A record can carry the deleted mark and still be found by its key, so it is refused as if
      // it were missing.
      if (!buffer.empty() && buffer[0] == kDeletedRecordMark) {
        ShowInventoryMessage("004");
        continue;
      }
      item = InventoryItemLayout().Unpack(buffer);
      // Finding one entry under the item's key is enough to show that it has components. The parts
      // themselves are read later, when the stock is checked.
      if (!SeekExactKey(kComponentFileSlot, 1, key)) {
        const bool none = s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
                          s.FileStatus == kStatusNoEntries;
        ShowInventoryMessage(none ? "055" : "050");
        continue;
      }
      return Next::Units;
    }
  }
}

// The number of units, at least 1; 0 when the user went back.
int AskUnits(AssemblyMode mode, int defaultUnits) {
  auto& screen = SharedScreen();
  for (;;) {
    ShowMarkup("[M0901K][M1001K][M1101K]<>");
    screen.MarkupStart = 0;
    screen.MarkupText() = std::string("[M0910L]Please Enter The Number Of Units That You ") +
                          (mode == AssemblyMode::Assemble ? "Wish To Assemble:" : "Wish To Disassemble:") +
                          "[H]<O000006>";
    screen.MarkupLines[1].clear();
    screen.EditNumber = defaultUnits;
    InputNumber();
    // Escape, Up and Shift-Tab also count as going back, and 0 can stand for that because an
    // accepted number is at least 1.
    if (screen.InputResult >= 2 || screen.LastKey == kKeyEscape || screen.LastKey == kKeyUp ||
        screen.LastKey == kKeyShiftTab)
      return 0;
    const double typed = screen.EditNumber;
    // The range is tested before the conversion to int, and the floor test turns away fractions:
    // 2.5 sounds the bell and the question is asked again.
    if (typed >= 1 && typed <= 32767 && typed == std::floor(typed)) return static_cast<int>(typed);
    SoundBell();
  }
}

// A yes/no question in the support window: its first two lines, then the question.
bool AskInWindow(const std::string& first, const std::string& second, const std::string& question) {
  // The area under the window is saved before anything is drawn and put back once the answer is
  // held in a variable, so the caller finds the screen as it was.
  SaveScreen(kSupportWindow);
  ShowMarkup(first + "<>");
  ShowMarkup(second + "<>");
  const bool yes = AskInventoryQuestion(question, 0);
  RestoreScreen(kSupportWindow);
  return yes;
}

void TellInWindow(const std::string& first, const std::string& second) {
  auto& screen = SharedScreen();
  SaveScreen(kSupportWindow);
  ShowMarkup(first + "<>");
  ShowMarkup(second + "<>");
  screen.MarkupStart = 0;
  screen.MarkupText() = "[W02M0311]Press " + kEnterGlyph + " to continue...<I000001>";
  screen.EditText.clear();
  InputText();
  RestoreScreen(kSupportWindow);
}

// The deficient-items listing: into the control report when one is printed, else
// as a report of its own.
void PrintDeficientItems(AssemblyRun& run, const std::vector<std::string>& body) {
  // Inside the control report the listing needs its own title and end line, because that report's
  // heading belongs to the assembly. Printed alone, it takes the title from the report
  // description.
  if (run.report.Printing()) {
    std::vector<std::string> block = {"", kDeficientListingTitle, ""};
    block.insert(block.end(), body.begin(), body.end());
    block.push_back(std::string(" *** End of ") + kDeficientListingTitle + " ***");
    block.push_back("");
    run.report.Print(block, true);
    return;
  }
  const auto& numbers = InventoryShared().ReportPrinterNumbers;
  WholeReport report;
  report.title = kDeficientListingTitle;
  report.printerNumbers = std::string(numbers.begin(), numbers.end());
  report.companyName = SuiteCopies().CompanyName;
  report.date = ProgramShared().WorkingDate;
  PrintWholeReport(report, body);
}

// The assembly check: the units to build (perhaps fewer), 0 to ask the units again
// with `defaultUnits`, -1 to ask the item again.
int CheckAssembly(AssemblyRun& run, const InventoryItemRecord& item, int units, int& defaultUnits) {
  auto& screen = SharedScreen();
  std::vector<AssemblyPart> parts;
  // A refusal here concerns the item's list of parts and not the number of units, so the answer is
  // to choose another item.
  const AssemblyRefusal read = ReadAssemblyParts(ItemKeyOf(item), parts);
  if (read.Refused()) {
    ShowInventoryMessage(read.messageCode, read.messageText);
    return -1;
  }
  const AssemblySupport support = CheckAssemblySupport(parts, units);
  if (!support.Short()) return units;
  // Cleared first so that an answer left from an earlier question cannot count as a yes, which is
  // -1.
  screen.YesNoAnswer = 0;
  ShowInventoryMessage("058", "", "03K][H]Print Deficient Items? (Y/N): <Y003301>");
  // Leaving the question, as opposed to answering No, gives up this number and asks the units
  // again.
  if (screen.InputResult > 1) return 0;
  if (screen.YesNoAnswer == -1) PrintDeficientItems(run, DeficientListingLines(item, units, support.deficient));
  // With 10 wanted and stock for 6, Yes returns 6 to be built, and No returns 0 with 6 as the
  // default of the next units question.
  if (support.supportable > 0) {
    const std::string count = std::to_string(support.supportable);
    if (AskInWindow("[W02M0101KM0113]The Current Inventory Will Support Assembly",
                    "[W02M0213]Of " + count + " Units Of Item " + MarkupLiteral(Key(item)),
                    "[W02M0311]Do You Want To Assemble This Many Units? (Y/N): <Y006001>"))
      return support.supportable;
    defaultUnits = support.supportable;
    return 0;
  }
  TellInWindow("[W02M0101KM0113]The Current Inventory Will Not Support Assembly",
               "[W02M0213]Of ANY Units Of Item " + MarkupLiteral(Key(item)));
  // No number of units would do for this item, so the user goes back to choosing one.
  return -1;
}

// The disassembly check: the units to break down, or 0 to ask the units again.
int CheckDisassembly(const InventoryItemRecord& item, int units, int& defaultUnits) {
  // The deciding stock is that of the assembled item itself, so no parts are read here.
  const int supported = DisassemblySupport(item, units);
  if (supported >= units) return units;
  if (supported > 0) {
    if (AskInWindow("[W02M0101KM0110]The Current Inventory Supports Disassembly Of",
                    "[W02M0213]" + std::to_string(supported) + " Units Of Item " + MarkupLiteral(Key(item)),
                    "[W02M0310]Do You Want To Disassemble This Many Units? (Y/N): <Y006101>"))
      return supported;
    defaultUnits = supported;
    return 0;
  }
  TellInWindow("[W02M0101KM0110]The Current Inventory Does Not Support Disassembly",
               "[W02M0215]Of ANY Units Of Item " + MarkupLiteral(Key(item)));
  // Unlike the assembly check, this goes back to the units even when none can be broken down, and
  // the default stays as typed.
  return 0;
}

// Posts the assembly; false when nothing was written (the user was told why).
bool Post(AssemblyRun& run, const InventoryItemRecord& item, AssemblyMode mode, int units, const std::string& serial) {
  auto& screen = SharedScreen();
  const bool assembling = mode == AssemblyMode::Assemble;
  ShowMarkup(assembling ? "[M1110L]Please wait while units are assembled...<>"
                        : "[M1110L]Please wait while units are being disassembled...<>");
  AssemblyOutcome out;
  // While a file is in use the whole posting is tried again from the start, as often as the user
  // answers yes.
  for (;;) {
    out = PostAssembly(ItemKeyOf(item), mode, units, run.date, run.generation, serial);
    if (out.status != kStatusBusy) break;
    // Makes Yes the standing answer, so Enter alone tries again.
    screen.YesNoAnswer = -1;
    ShowInventoryMessage("", Shared().Files.FileDescription[kItemFileSlot] + " in use by another program.",
                         "03K][H]RETRY - Y/N:<Y001601>");
    // Giving up leaves the busy outcome in place, and the test below then handles it as a posting
    // that was not written.
    if (screen.InputResult > 1 || screen.YesNoAnswer != -1) break;
  }
  ShowMarkup("[M1101K]<>");
  if (!out.Written()) {
    ShowInventoryMessage(out.messageCode, out.messageText);
    return false;
  }
  // Printed only after the posting was written, so the report lists no assembly that failed.
  run.report.Print(AssemblyReportLines(out.plan, mode, units, run.detailed));
  // Skipped items do not undo the posting: each is named in a message of its own and the result is
  // still true.
  for (const std::string& key : out.plan.skipped)
    ShowInventoryMessage(assembling ? "115" : "116", "Item " + TrimTrailingBlanks(key) + ".",
                         PromptEnterToContinueOpen() + "091>");
  return true;
}

}  // namespace

void AssembleDisassembleItems() {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  AssemblyRun run;
  run.date = ParseDate(ProgramShared().WorkingDate).dayNumber;
  run.generation = in.GenerationNumber;
  // When the report does not start there is nothing to end, so the function goes straight to the
  // menu.
  if (!run.report.Start(kAssemblyReportTitle, 80, AssemblyReportHeadings())) {
    ShowInventoryMenu();
    return;
  }
  run.report.SetHeadingDate(ProgramShared().WorkingDate);
  if (run.report.Printing()) {
    const int choice = ChooseLineFromPopupMenu("02Y00021062909530102DS<< Control Report >",
                                     {" D - Detailed Listing <081>", " S - Summary Listing  <081>"});
    // The report is already open at this point and has to be ended, even though no posting was
    // made.
    if (choice == 0) {
      run.report.End();
      ShowInventoryMenu();
      return;
    }
    run.detailed = choice == 1;
  }
  in.CurrentItemType = kProductItem;
  bool home = false;
  for (;;) {
    InventoryItemRecord item;
    const Next next = AskItem(item);
    if (next == Next::Done || next == Next::Home) {
      home = next == Next::Home;
      break;
    }
    const int mode = ChooseLineFromPopupMenu("01Y00021062809530102AD<< Select Program Mode >",
                                   {" A - Assemble Item    <080>", " D - Disassemble Item <080>"});
    // Leaving the mode menu drops the item and asks for another.
    if (mode == 0) continue;
    const AssemblyMode chosen = mode == 1 ? AssemblyMode::Assemble : AssemblyMode::Disassemble;
    // Such a unit is known by its serial number, so the steps below limit the count and ask for
    // the number.
    const bool specificUnit = item.itemType == kProductItem && item.costingType == 'U';
    // Declared outside the loop so that a suggestion made by a check is still there when the units
    // are asked again.
    int defaultUnits = 1;
    for (;;) {
      int units = AskUnits(chosen, defaultUnits);
      if (units == 0) break;
      // Set before the checks, which may replace it with the number the stock supports.
      defaultUnits = units;
      // One serial number is entered per posting, so one posting can cover only one such unit.
      if (specificUnit && units > 1) {
        ShowInventoryMessage("141");
        continue;
      }
      if (chosen == AssemblyMode::Assemble) {
        units = CheckAssembly(run, item, units, defaultUnits);
        // A negative result leaves this loop for the item question, while 0 falls through to the
        // test below and asks the units again.
        if (units < 0) break;
      } else {
        units = CheckDisassembly(item, units, defaultUnits);
      }
      if (units == 0) continue;
      // Items without serial numbers still pass a field of full length, all blanks.
      std::string serial(kSerialNumberLength, ' ');
      if (specificUnit) {
        double cost = 0, price = 0;
        int16_t historyFlag = -1;
        // The quantity carries the direction: 1 when the finished unit comes into stock, -1 when
        // it is taken apart.
        EnterSerialNumber(serial, chosen == AssemblyMode::Assemble ? "REC" : "ADJ",
                          chosen == AssemblyMode::Assemble ? units : -units, cost, price, historyFlag);
        // Leaving the serial number returns to the units, and nothing has been posted yet.
        if (screen.InputResult >= 2) continue;
      }
      // A written posting ends the work on this item. After a failed one the units are asked again
      // for the same item.
      if (Post(run, item, chosen, units, serial)) break;
    }
  }
  run.report.End();
  ShowMarkup("[C]<>");
  // Set after the last prompt, because prompts store their own result in the same field. The value
  // tells whether the user asked for Home or simply finished.
  screen.InputResult = home ? static_cast<int16_t>(kKeyShiftF10) : static_cast<int16_t>(0);
  ShowInventoryMenu();
}

}  // namespace suite
