// File Setup For Point of Sale (menu letter F, with point of sale linked): creates
// the supplement file with one record per item sold at the point of sale, the
// empty supplemental tax file and, on request, a point-of-sale department per
// inventory department; then verifies the result and lists the item and serial
// numbers the point of sale cannot use. The same listing can be printed on its own.
//
// The inventory module is held by this workstation alone for the whole function, on
// every path; the options file is open alone and the department file in mode 15.
// Each item's supplement, department and negative-quantity flag are written in one
// unit of work; an item another program holds is skipped and reported.
#include <string>
#include <vector>

#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "inventory/lib/company_files.h"
#include "inventory/lib/file_replacement.h"
#include "inventory/lib/inventory_files.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/point_of_sale_files.h"
#include "inventory/lib/pos_setup.h"
#include "inventory/lib/record_pick_lists.h"
#include "inventory/stkkeep2/pos_problems.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using namespace stkkeep2;

// Counted from one in suite order; ReadCompany subtracts one to index ModuleDataPath, so 5 reads
// entry 4.
constexpr int kInventoryModule = 5;
// Used twice in turn: ReadCompany puts the company file here and closes it, then ReadOptions puts
// the options file here, where it stays until the function is left.
constexpr int16_t kOptionsSlot = 1;
constexpr int16_t kTaxTableSlot = 2;
// Shares the int16_t result of CreatePosFiles with the file statuses, so it must stay different
// from kStatusOk; the caller treats it like any failure and shows the menu again.
constexpr int16_t kAbandoned = -1;
const PosSetUpSlots kSlots;

// Filled in stages: the company code by SetUpPointOfSaleFiles, the data path by ReadCompany,
// generation and allowChanges by ReadOptions, the rest by the dialog. One object serves all rounds
// of the menu, so the two yes/no answers of an abandoned round come back as defaults.
struct SetUp {
  std::string dataPath, generation, companyCode;
  // 'N' does not stop the set-up; it refuses a yes to the negative-quantity question.
  char allowChanges = 'Y';
  // The answers of the dialog.
  bool useDepartments = true;
  // One digit each for city, county and state, in that order, with 0 for no table: "120" is city
  // table 1, county table 2 and no state table. AskTaxTables cuts it by position, so it must keep
  // three characters.
  std::string taxTables = "000";
  bool negativeQuantities = true;
};

// Clears the names of the slots after this one, so slots must be set in ascending order; setting a
// lower slot later would drop the higher ones.
void SetSlot(int16_t slot, const std::string& name, const std::string& description, int16_t mode) {
  auto& files = Shared().Files;
  files.FileName[static_cast<size_t>(slot)] = name;
  files.FileDescription[static_cast<size_t>(slot)] = description;
  files.FileMode[static_cast<size_t>(slot)] = mode;
  ClearSlotNamesFrom(static_cast<size_t>(slot) + 1);
}

// Opens the slots set; the failure told as "<description> not found. " and the like.
bool OpenSlots() {
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status == kStatusOk) return true;
  // The failed slot number is checked before it is used as an index; outside 1 to kFileSlots the
  // message goes out without a description.
  const std::string description = failed >= 1 && failed <= kFileSlots ? Shared().Files.FileDescription[static_cast<size_t>(failed)] : "";
  if (status == kStatusMissing)
    ShowInventoryMessage("", description + " not found. ");
  else if (status == kStatusInUse)
    ShowInventoryMessage("", description + " in use by another program.");
  else
    ShowInventoryMessage("", "Error encountered opening " + description);
  return false;
}

std::string PosFile(const char* file) { return PointOfSaleFileName(SuiteCopies().PointOfSaleDirectory, file); }

// The options file alone in slot 1 (the other slots closed).
bool KeepOnlyOptions() {
  ClearSlotNamesFrom(kOptionsSlot + 1);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  return status == kStatusOk;
}

// Slots 2-5 of the set-up beside the options file.
bool OpenSetUpTable(const SetUp& setUp) {
  const std::string& co = setUp.companyCode;
  std::string items, supplement, units;
  // All names are built before a slot is touched, so a path or generation that cannot name a file
  // leaves the slot table as it was.
  try {
    items = InventoryFileName(setUp.dataPath, setUp.generation, InventoryFile::Items, co);
    supplement = InventoryFileName(setUp.dataPath, setUp.generation, InventoryFile::Supplement, co);
    units = InventoryFileName(setUp.dataPath, setUp.generation, InventoryFile::SerialUnits, co);
  } catch (const RuntimeError&) {
    ShowInventoryMessage("", "The inventory data path or generation cannot name a file.");
    return false;
  }
  const std::string departments = PosFile("DEPT.DAT");
  if (departments.empty()) {
    ShowInventoryMessage("", "The point-of-sale directory cannot name a file.");
    return false;
  }
  SetSlot(kSlots.items, items, "Inventory Master file For " + co, kModeShared);
  SetSlot(kSlots.supplement, supplement, "Inventory supplemental file For " + co, kModeShared);
  SetSlot(kSlots.units, units, "Inventory Serial Items file", kModeShared);
  SetSlot(kSlots.departments, departments, "Point of Sale Department file", kModeUpdateAlone);
  return OpenSlots();
}

// ---- the dialog ---------------------------------------------------------------------------

int AskUseDepartments(SetUp& setUp) {
  const char* const window = "020309121269<>";
  SaveScreen(window);
  ShowMarkup("[W02M0102H]Do you wish to use your existing Inventory departments<>");
  // The two conventions differ: as a default -1 means yes, while as an answer -1 means Escape.
  // Hence the test for answer >= 0 below, which keeps the earlier choice on Escape.
  const int answer = AskQuestion("[W02M0202H]for your Point of Sale departments? (Y/N): <Y000001707>",
                                 setUp.useDepartments ? -1 : 0);
  RestoreScreen(window);
  if (answer >= 0) setUp.useDepartments = answer == 1;
  return answer;
}

bool PickTaxTable(std::string& digit) {
  return PickFromPosTable(kTaxTableSlot, "09Y000210827205301@@< SELECT TAX CODE >", 1, 20, 9, digit);
}

// The default tax tables over the point-of-sale tax table file. -1 back, 1 done.
int AskTaxTables(SetUp& setUp) {
  // Borrows slot 2 for the length of this question; each way out ends in KeepOnlyOptions, so the
  // slot is free again when OpenSetUpTable needs it. A table that cannot be opened counts as going
  // back, which returns the user to the department question.
  SetSlot(kTaxTableSlot, PosFile("TAXTBL.DAT"), "Point of Sale Tax Table file", kModeShared);
  if (Shared().Files.FileName[kTaxTableSlot].empty() || !OpenSlots()) {
    KeepOnlyOptions();
    return -1;
  }
  const char* const window = "020309121569< Default Tax Tables >";
  SaveScreen(window);
  ShowMarkup("{!2}[W02M0202H]CITY TAX TABLE[S04]COUNTY TAX TABLE[S04]STATE TAX TABLE<>");
  // The first 17 characters of each field end just before "708>". Cutting there and adding "!"
  // gives the form that shows the digit without editing it, such as "[W02]<C{!2}040801!". A change
  // to the length of these texts must change the 17 in all three places.
  const char* const fields[3] = {"[W02]<C{!2}040801708>", "[W02]<C{!2}042701708>", "[W02]<C{!2}044701708>"};
  std::string digits[3] = {setUp.taxTables.substr(0, 1), setUp.taxTables.substr(1, 1), setUp.taxTables.substr(2, 1)};
  for (int k = 0; k < 3; ++k) InputField(std::string(fields[k]).substr(0, 17) + "!", {digits[k]});
  int k = 0, outcome = 1;
  while (k < 3) {
    std::string& digit = digits[k];
    const int key = FormTextField(fields[k], digit, 1, "0123456789 ");
    if (IsBackKey(key)) {
      // Leaves the loop rather than the function, so that the window is restored and the tax table
      // closed below; the digits typed are dropped.
      if (k == 0) {
        outcome = -1;
        break;
      }
      // The digit left behind is not checked here. It need not be, since the user has to pass this
      // field again with a forward key to reach the end.
      --k;
      continue;
    }
    if (key == kKeyF2) {
      // The picked digit is shown but not yet accepted: the field is edited again, and a forward
      // key then runs the same check as for a typed digit.
      PickTaxTable(digit);
      InputField(std::string(fields[k]).substr(0, 17) + "!", {digit});
      continue;
    }
    if (!IsForwardKey(key)) continue;
    if (digit == " ") digit = "0";  // blank is no tax table
    // "0" passes without a lookup; any other digit must be a code in the tax table file. A blank
    // has just become "0", so it passes too, while "4" is refused with message 150 when no table 4
    // is on file.
    if (digit != "0" && !SeekExactKey(kTaxTableSlot, 1, digit)) {
      ShowInventoryMessage("150");
      continue;
    }
    InputField(std::string(fields[k]).substr(0, 17) + "!", {digit});
    ++k;
  }
  RestoreScreen(window);
  KeepOnlyOptions();
  // Stored after all three fields have passed, so going back leaves the earlier tables in place:
  // digits 1, 0 and 3 give "103".
  if (outcome == 1) setUp.taxTables = digits[0] + digits[1] + digits[2];
  return outcome;
}

int AskNegativeQuantities(SetUp& setUp) {
  const char* const window = "020309101271<>";
  // Repeats after a refused yes. The screen is saved and restored within each round, so the
  // message appears over the restored screen and the saves stay paired.
  for (;;) {
    SaveScreen(window);
    const int answer = AskQuestion("[W02M0102H]Do you want to change the negative quantity flag to "
                                   "Y for [R] standard, average, LIFO, and FIFO costed items? (Y/N): <Y000001254>",
                                   setUp.negativeQuantities ? -1 : 0);
    RestoreScreen(window);
    // With changes not allowed, the user can get past this question by answering no or by going
    // back with Escape.
    if (answer == 1 && setUp.allowChanges == 'N') {
      ShowInventoryMessage("108");
      continue;
    }
    if (answer >= 0) setUp.negativeQuantities = answer == 1;
    return answer;
  }
}

// ---- the set-up ---------------------------------------------------------------------------

void CheckStep(int step) {
  // 05, 07 and 09 match the positions of the three step texts drawn in CreatePosFiles; move both
  // together. Any step other than 1 or 2 marks the third.
  ShowMarkup("[M" + std::string(step == 1 ? "05" : step == 2 ? "07" : "09") + "15H]\xFB<>");
}

// One item: its supplement, its department and its negative-quantity flag, in one unit.
int16_t SetUpItem(const SetUp& setUp, const PassEntry& e, bool& supplementAdded) {
  auto& s = Shared();
  supplementAdded = false;
  InventoryItemRecord item = InventoryItemLayout().Unpack(e.record);
  // The commit is at the very end, so a return before it leaves the supplement and department
  // added so far uncommitted.
  UnitOfWork unit;
  const ItemSupplementRecord sup = BuildSupplementalRecord(item, setUp.taxTables, setUp.useDepartments);
  const int16_t added = AddRecordWithNumberedKeys(kSlots.supplement, ItemSupplementLayout().Pack(sup),
                                                  {{1, sup.itemKey}, {2, SupplementKey2(sup)}, {3, SupplementKey3(sup)}});
  // A busy file gives the item up at once, and the caller counts it as skipped. Another failure is
  // shown, but the item goes on to its department and flag with supplementAdded still false.
  if (added == kStatusBusy) return added;
  if (added != kStatusOk) {
    ShowInventoryMessage("", s.Files.FileName[static_cast<size_t>(kSlots.supplement)] +
                                 ": Error Occurred During key creation." + std::to_string(added));
  } else {
    supplementAdded = true;
  }
  if (setUp.useDepartments) {
    const PosDepartment pos = PosDepartmentOf(item.department);
    // Items share departments, so the first item of a department adds the record and later ones
    // find it by its code, padded to 4 characters.
    if (!SeekExactKey(kSlots.departments, 1, PosTableField(pos.code, 4))) {
      const int16_t st = AddRecordWithKeys(kSlots.departments, PosCodeRecord(pos.code, pos.name),
                                           {PosTableField(pos.code, 4), PosTableField(pos.name, 23)});
      if (st != kStatusOk) return st;
    }
  }
  // Items of costing type 'U' and service items keep their flag whatever the answer was.
  if (setUp.negativeQuantities && item.costingType != 'U' && item.itemType != kServiceItem) {
    item.negativeAllowed = 'Y';
    // RewriteRecord takes no arguments and works on the shared slot, position and buffer. The
    // calls above worked on other slots, so the item's own slot, position and record from the walk
    // are put back before the changed fields are packed and written.
    s.FileSlot = kSlots.items;
    s.Files.RecordPosition[static_cast<size_t>(kSlots.items)] = e.position;
    s.Files.RecordBuffer[static_cast<size_t>(kSlots.items)] = e.record;
    PackRecord(InventoryItemLayout(), item);
    RewriteRecord();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
  }
  // A failed commit comes back as the item's status, so the caller counts that item as skipped
  // too.
  return unit.Commit();
}

// Every item sold at the point of sale that has no supplement gets one.
void VerifyPosInformation() {
  ShowMarkup("[M1410L]Please wait...Verifying New Point-of-Sale Information:<>");
  // Collected first and added after the walk, so nothing is written while the pass over the items
  // is running.
  std::vector<InventoryItemRecord> missing;
  PassOverKeyRange(kSlots.items, 1, "", "", [&](const PassEntry& e) {
    const InventoryItemRecord item = InventoryItemLayout().Unpack(e.record);
    if (item.componentStatus != 'N' && !SeekExactKey(kSlots.supplement, 1, ItemKeyOf(item))) missing.push_back(item);
    return true;
  });
  for (const InventoryItemRecord& item : missing) {
    // Built from the item alone, without the tax tables or the department answer of the dialog.
    // Each item has its own unit, so one that cannot be added does not hold back the others.
    const ItemSupplementRecord sup = VerificationSupplement(item);
    UnitOfWork unit;
    if (AddRecordWithNumberedKeys(kSlots.supplement, ItemSupplementLayout().Pack(sup),
                                  {{1, sup.itemKey}, {2, SupplementKey2(sup)}, {3, SupplementKey3(sup)}}) == kStatusOk)
      unit.Commit();
  }
}

// CreatePosFiles: 0 done, kAbandoned, or the status of a failed creation.
int16_t CreatePosFiles(SetUp& setUp, long& count) {
  // Set before the first return, so the caller has a defined count on failure as well.
  count = 0;
  const std::string& co = setUp.companyCode;
  std::string tax, supplement;
  try {
    tax = PosTaxFileName(setUp.dataPath, co);
    supplement = InventoryFileName(setUp.dataPath, setUp.generation, InventoryFile::Supplement, co);
  } catch (const RuntimeError&) {
    ShowInventoryMessage("", "The inventory data path or generation cannot name a file.");
    return kAbandoned;
  }
  // 1: the tax file, when missing.
  if (int16_t st = CreateFileUnlessPresent(PosTaxCreateBlock(tax)); st != kStatusOk) {
    ShowInventoryMessage("", tax + ": Error Occurred During File Creation." + std::to_string(st));
    return st;
  }
  // 2: a supplement file there is replaced only when the user says so, twice when it holds records.
  if (FileIsThere(supplement)) {
    if (!AskMessageBoxYesNo("", supplement + " Already Exists", "03K]Overwrite This File? (Y/N): <Y003101>", false))
      return kAbandoned;
    // The count can be negative, which is not zero and so still asks the second question: 0 skips
    // it, 12 says "holds 12", -1 says "holds some".
    const int32_t records = KeyedFileRecordCount(supplement);
    if (records != 0 &&
        !AskMessageBoxYesNo("", supplement + " holds " + (records > 0 ? std::to_string(records) : std::string("some")) +
                                " point-of-sale records. They will all be lost.",
                        "03K]Overwrite them? (Y/N): <Y002701>", false))
      return kAbandoned;
  }
  // 3-4: the dialog; Escape goes a step back, from the first it abandons.
  setUp.taxTables = "000";
  // Each answer moves one step on and each -1 one step back: yes, then Escape at the tax tables,
  // asks about the departments again. Nothing has been replaced yet, so abandoning here keeps the
  // old supplement file.
  int step = 0;
  while (step < 3) {
    const int answer = step == 0 ? AskUseDepartments(setUp) : step == 1 ? AskTaxTables(setUp) : AskNegativeQuantities(setUp);
    if (answer < 0) {
      if (step == 0) return kAbandoned;
      --step;
    } else {
      ++step;
    }
  }
  // 5-6: the steps, each checked when done; the supplement file made.
  ShowMarkup("[C][M0505H]1. CREATE SUPPLEMENTAL MASTER FILE[M0705]2. CREATE POINT-OF-SALE INFORMATION"
             "[M0905]3. VERIFY POINT-OF-SALE INFORMATION<>");
  // From here the old supplement records are gone. The slot table holds just the options file at
  // this point, so the supplement is not open in it while being replaced; OpenSetUpTable opens the
  // new file afterwards.
  if (int16_t st = ReplaceKeyedFile(InventoryCreateBlock(InventoryFile::Supplement, supplement)); st != kStatusOk) {
    ShowInventoryMessage("", supplement + ": Error Occurred During File Creation." + std::to_string(st));
    return st;
  }
  CheckStep(1);
  // 7-9: the table, and every item walked.
  if (!OpenSetUpTable(setUp)) return kAbandoned;
  ShowMarkup("[M1410L]Please wait...Creating Point-of-Sale Information<>");
  long skipped = 0;
  const int16_t walk = PassOverKeyRange(kSlots.items, 1, "", "", [&](const PassEntry& e) {
    std::string key = e.record.substr(0, kItemKeyLength);
    InputField("[M1610L]Processing Item: [H]<A000019!", {key});
    // Not sold at the point of sale: neither counted nor skipped. VerifyPosInformation uses the
    // same test, and the two must agree.
    if (InventoryItemLayout().Unpack(e.record).componentStatus == 'N') return true;
    bool added = false;
    const int16_t st = SetUpItem(setUp, e, added);
    // Counts items whose supplement was added and committed. A busy item adds to skipped instead;
    // one whose supplement failed for another reason but whose other writes succeeded adds to
    // neither. Returning true in each case keeps the walk going.
    if (st == kStatusOk && added) ++count;
    if (st != kStatusOk) ++skipped;
    return true;
  });
  if (walk != kStatusOk) {
    ShowInventoryMessage("", "The items could not all be read (error " + std::to_string(walk) + ").");
    return walk;
  }
  // Skipped items do not make the run fail. The verification still follows and tries to add a
  // supplement for those that have none.
  if (skipped > 0)
    ShowInventoryMessage("", std::to_string(skipped) + (skipped == 1 ? " item was" : " items were") +
                                 " in use by another program or could not be written; run the set-up again for them.");
  CheckStep(2);
  return kStatusOk;
}

bool ReadOptions(SetUp& setUp) {
  auto& s = Shared();
  const std::string& co = setUp.companyCode;
  std::string name;
  try {
    name = InventoryOptionsFileName(setUp.dataPath, co);
  } catch (const RuntimeError&) {
    ShowInventoryMessage("098");
    return false;
  }
  CloseAllFiles();
  SetSlot(kOptionsSlot, name, "Inventory options file for " + co, kModeExclusive);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk) {
    // Message 143 is kept for an options file another program holds; any other failure to open
    // gives 098, as does a path that cannot name the file.
    ShowInventoryMessage(status == kStatusInUse ? "143" : "098");
    return false;
  }
  if (!ReadRecordByExactKey(kOptionsSlot, 1, std::string(kInventoryOptionsKey))) {
    ShowInventoryMessage("", "Cannot Read Inventory Options file for " + co);
    return false;
  }
  const InventoryOptionsRecord options = InventoryOptionsLayout().Unpack(s.Files.RecordBuffer[kOptionsSlot]);
  // The generation becomes part of the item, supplement and unit file names, so it is checked
  // before it is stored for OpenSetUpTable and CreatePosFiles.
  if (!IsValidInventoryGeneration(options.generation)) {
    ShowInventoryMessage("", "The inventory options record holds the generation \"" + options.generation +
                                 "\"; it must be two digits.");
    return false;
  }
  setUp.generation = options.generation;
  setUp.allowChanges = options.allowChanges;
  return true;
}

bool ReadCompany(SetUp& setUp) {
  auto& s = Shared();
  const std::string& co = setUp.companyCode;
  if (!IsValidCompanyCode(co)) {
    ShowInventoryMessage("", "Cannot Read Company File for " + co);
    return false;
  }
  SetSlot(kOptionsSlot, std::string(kCompanyFileName), "Company File For " + co, kModeReadShared);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk || !ReadRecordByExactKey(1, 1, CompanyRecordKey(co))) {
    ShowInventoryMessage("", "Cannot Read Company File for " + co);
    CloseAllFiles();
    return false;
  }
  const CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
  CopyCompanyRecord(company);
  InventoryShared().Company = company;
  // Read after CopyCompanyRecord, so that the path belongs to the company just read. The lock and
  // the inventory file names are built on it.
  setUp.dataPath = SuiteCopies().ModuleDataPath[kInventoryModule - 1];
  // Frees slot 1, which ReadOptions needs next for the options file.
  CloseAllFiles();
  return true;
}

}  // namespace

// The order is fixed: the company record gives the data path, the path is needed for the lock, and
// the options are opened under the lock. Failures before the lock go straight to the menu; after
// it, each way out runs through the leave lambda.
void SetUpPointOfSaleFiles() {
  auto& s = Shared();
  ShowMarkup("[C]<>");
  CloseAllFiles();
  CheckFileSystem();
  if (s.FileStatus != kStatusOk) return ShowInventoryMenu();
  SetUp setUp;
  setUp.companyCode = ProgramShared().CompanyCode;
  if (!ReadCompany(setUp)) return ShowInventoryMenu();
  int16_t granted = 0;
  LockModuleExclusive(setUp.dataPath, granted, "IN");
  // Granted is -1 when this workstation has the module alone. Otherwise the shared lock is taken
  // again before the menu is shown.
  if (granted != -1) {
    LockModuleShared(setUp.dataPath, "IN");
    return ShowInventoryMenu();
  }
  // Closes the files before giving up the exclusive lock, so the options file is no longer held
  // when other workstations can come in.
  auto leave = [&](int key) {
    CloseAllFiles();
    LockModuleShared(setUp.dataPath, "IN");
    LeaveToMenu(key);
  };
  if (!ReadOptions(setUp)) return leave(0);
  for (;;) {
    ShowMarkup("[C]<>");
    const int choice = ChooseFromPopupMenu("{  0*0}03Y00032032109590102FP<>", {" F - File Setup For Point of Sale <256>",
                                                                      " P - Problem Item Numbers Listing <256>"});
    if (choice == 1) {
      long count = 0;
      if (CreatePosFiles(setUp, count) != kStatusOk) {
        KeepOnlyOptions();
        continue;  // abandoned or failed: the menu again
      }
      // Relies on the files CreatePosFiles leaves open on success, as does the problem listing
      // after it; KeepOnlyOptions must not come between them.
      VerifyPosInformation();
      CheckStep(3);
      ListProblemItems(1, kSlots);
      ShowMarkup("[C]<>");
      double processed = static_cast<double>(count);
      InputField("[M1301KM1410L]Number of Items Processed: [H]<O000010!", {processed});
      std::string any;
      // Just waits for a key; what is typed into the field is not used.
      FormTextField("[M1610L]Press " + kEnterGlyph + " to continue...<I000000>", any, 1);
      return leave(0);
    }
    if (choice == 2) {
      // Lists from the files as they stand, without creating any. KeepOnlyOptions runs whether or
      // not they could be opened, so the next choice starts with the options file alone.
      if (OpenSetUpTable(setUp)) ListProblemItems(2, kSlots);
      KeepOnlyOptions();
      continue;
    }
    // The key is passed on because LeaveToMenu tells Shift-F10 from F10. Any other key, Escape
    // included, draws the menu again.
    if (IsDoneKey(choice)) return leave(choice);
  }
}

}  // namespace suite
