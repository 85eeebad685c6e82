// The inventory file table and its opening; see inventory_files.h.
#include "inventory/lib/inventory_files.h"

#include "common/frame/file_slots.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_utilities.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Opening goes in stages, because what one stage reads names the files of the next: the company
// record, then the options and printer records, then the period codes of payables and receivables,
// and last the whole table. Each stage closes the files of the one before and fills the slots
// again from 1. The table itself is planned from plain inputs without touching a slot, so a bad
// code is found before the last open. A failure goes through FailToMenu, after which the opener
// returns at once.
constexpr int kPayablesModule = 2;  // suite order
constexpr int kReceivablesModule = 3;
constexpr int kInventoryModule = 5;

// Modules are numbered from 1 and the flags are indexed from 0, so inventory, module 5, is read at
// index 4.
char InstalledFlag(int module) { return SuiteCopies().InstalledModules[static_cast<size_t>(module - 1)]; }

// Reports a failure the way every opener does: the message, then the module menu,
// and FileStatus -1 so that the dispatch loop does not run the function.
void FailToMenu(const std::string& code, const std::string& text) {
  ShowInventoryMessage(code, text);
  ShowInventoryMenu();
  // Stored after the menu, which opens and closes files of its own; whatever status that work
  // leaves must not reach the dispatch loop as a success.
  Shared().FileStatus = -1;
}

// Zero means that the file is not in the table. A number kept from the last opening could point at
// a different file now, as the optional files move up when one before them is absent.
void ForgetOptionalSlots(InventorySharedBlock& in) {
  in.VendorFileSlot = in.ReceivablesDistributionSlot = in.ItemSupplementFileSlot = 0;
  in.PosDepartmentSlot = in.PosTaxTableSlot = in.PosClassSlot = in.PosStoreSlot = 0;
}

// Opens slots 1.. as filled. On failure the status and the failing slot are
// returned and nothing of the table is open.
int16_t OpenTable(int16_t& failedSlot) {
  int16_t status = 0;
  failedSlot = 0;
  OpenSlotFiles(failedSlot, status);
  return status;
}

// The failure of an open as the opener reports it: 143 when the file is held by
// another program, else "<description> not found. ".
void FailOpen(int16_t status, int16_t failedSlot) {
  if (status == kStatusInUse)
    FailToMenu("143", "");
  else
    FailToMenu("", SlotOpenFailureText(failedSlot, status));
}

// Compares functions and not selection numbers, since the numbers shift with point of sale:
// maintaining the options is selection 9 of group 1 with it and 6 without.
bool IsModuleSelection(int group, int selection, bool pointOfSale, InventoryFunction function) {
  InventoryMenuPositions table{};
  DefineInventoryMenuPositions(pointOfSale, table);
  return FunctionAtSelection(table, group, selection) == function;
}

// Reads the two-character period code at positions 23-24 of another module's
// options record (`path` + module + "COMP.D" + company, key = module). False when
// the opener failed; the messages are the caller's.
struct ForeignOptions {
  const char* module;
  const char* description;  // "Accounts Payable Options File For "
  std::string notFound;
  std::string otherFailure;
};

bool ReadPeriodCode(const std::string& path, const ForeignOptions& o, std::string& periodCode) {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  std::string name;
  try {
    // Building the name can throw; the error is turned into a message here so that the opener
    // still ends through the menu.
    name = DataFileName(path, o.module, "", "COMP", co);
  } catch (const RuntimeError&) {
    FailToMenu("", std::string("The ") + o.module + " data path cannot name a file.");
    return false;
  }
  // The other module's options file takes slot 1 alone, so the inventory files are given up here
  // and opened again with the whole table.
  CloseAllFiles();
  ClearFileSlots();
  SetFileSlot(1, name, o.description + co, kModeReadShared);
  int16_t failed = 0;
  if (const int16_t status = OpenTable(failed); status != kStatusOk) {
    FailOpen(status, failed);
    return false;
  }
  if (!ReadRecordByExactKey(1, 1, o.module)) {
    // Three statuses mean that the record does not exist: no such key, the end of the key reached,
    // and a file without entries. Any other status is a failed read, told with the caller's text
    // or, when that is empty, as message 143.
    const bool missing = s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
                         s.FileStatus == kStatusNoEntries;
    if (missing)
      FailToMenu("", o.notFound);
    else
      FailToMenu(o.otherFailure.empty() ? "143" : "", o.otherFailure);
    return false;
  }
  const std::string& record = s.Files.RecordBuffer[1];
  // Positions 23-24 counted from 1 are offset 22, length 2, so the record needs at least 24
  // characters. A shorter one gives an empty code and still returns true; PlanInventoryFileTable
  // then refuses the empty code with its own message.
  periodCode = record.size() >= 24 ? record.substr(22, 2) : "";
  CloseAllFiles();
  return true;
}

}  // namespace

int16_t InventoryOptionsFileMode(int group, int selection, bool pointOfSale) {
  InventoryMenuPositions table{};
  DefineInventoryMenuPositions(pointOfSale, table);
  // The same number can be two functions: selection 5 of group 1 changes the costing type with
  // point of sale (update alone) but maintains unit history without it (shared). A selection that
  // matches nothing equals none of the functions below and gets the default of its group.
  const InventoryFunction f = FunctionAtSelection(table, group, selection);
  switch (group) {
    case 1:
      return f == kChangeItemPrices || f == kChangeCostingType || f == kMaintainInventoryOptions ||
                     f == kChangeItemNumbers
                 ? kModeUpdateAlone
                 : kModeShared;
    case 2:
      if (f == kEnterInventoryTransactions) return kModeShared;
      if (f == kAssembleItems || f == kCloseInventoryPeriod) return kModeUpdateAlone;
      return kModeReadShared;
    // Takes in every group other than 1 and 2, not just the reports.
    default:
      return f == kReorderReport ? kModeUpdateAlone : kModeReadShared;
  }
}

bool UsesPointOfSaleTables(int group, int selection, bool pointOfSale) {
  if (!pointOfSale) return false;
  InventoryMenuPositions table{};
  // The table is the one with point of sale, as the other case has returned above.
  DefineInventoryMenuPositions(true, table);
  const InventoryFunction f = FunctionAtSelection(table, group, selection);
  return f == kMaintainItems || f == kPosDepartmentsAndClasses || f == kMaintainAssemblies ||
         f == kMaintainUnitHistory || f == kEnterInventoryTransactions;
}

std::string PointOfSaleFileName(const std::string& directory, const std::string& file) {
  // A blank directory is refused before it is normalised; otherwise the bare file name could be
  // looked for wherever the program happens to run.
  if (TrimBoth(directory).empty()) return "";
  const auto path = NormaliseDataPath(TrimBoth(directory));
  // The file name is joined on without a separator, so the normalised path has to end in one.
  return path ? *path + file : "";
}

std::vector<InventoryTableSlot> PlanInventoryFileTable(const InventoryFileTableInputs& in, std::string& fault) {
  fault.clear();
  const std::string& co = in.companyCode;
  const std::string& gen = in.generation;
  std::vector<InventoryTableSlot> table;
  // The codes are checked before any name is built from them, and the first bad one ends the
  // planning with an empty table.
  if (!IsValidCompanyCode(co)) {
    fault = "The company code \"" + co + "\" cannot name a file.";
    return table;
  }
  if (!IsValidInventoryGeneration(gen)) {
    fault = "The inventory options record holds the generation \"" + gen + "\"; it must be two digits.";
    return table;
  }
  try {
    // The place in the vector decides the slot. Company and options are entries 1 and 2 and the
    // generation files follow, all of them present in every full table; the optional files come
    // after, so that a missing one never moves these.
    table.push_back({InventorySlotRole::Company, std::string(kCompanyFileName), "Company File For " + co, kModeShared});
    table.push_back({InventorySlotRole::Options, InventoryOptionsFileName(in.dataPath, co),
                     "Inventory Options File For " + co,
                     InventoryOptionsFileMode(in.group, in.selection, in.pointOfSale)});
    // Paired by index with kGenerationFiles: both lists must keep the same order, and each
    // generation file needs a role here. Items becomes entry 3 and Costing entry 5.
    constexpr InventorySlotRole kRoles[] = {InventorySlotRole::Items,        InventorySlotRole::ExtendedDescriptions,
                                            InventorySlotRole::Costing,      InventorySlotRole::Components,
                                            InventorySlotRole::SerialUnits,  InventorySlotRole::SerialTracking,
                                            InventorySlotRole::Transactions};
    for (size_t k = 0; k < kGenerationFiles.size(); ++k)
      table.push_back({kRoles[k], InventoryFileName(in.dataPath, gen, kGenerationFiles[k], co),
                       InventoryFileDescription(kGenerationFiles[k], co, gen), kModeShared});
  } catch (const RuntimeError&) {
    // One message covers the options file and the generation files, as their names are built from
    // the same data path.
    fault = "The inventory data path \"" + in.dataPath + "\" cannot name a file.";
    table.clear();
    return table;
  }
  // Another module's file named by its period code: both must name a file.
  auto foreign = [&](const std::string& path, const char* module, const std::string& period, const char* what) {
    // An empty code or one with a blank in it is refused without trying; a name that throws falls
    // through to the same message.
    try {
      if (!period.empty() && period.find(' ') == std::string::npos) return DataFileName(path, module, period, what, co);
    } catch (const RuntimeError&) {
    }
    // Only the first fault is kept. The empty name returned still goes into the table, which is
    // emptied at the end because the fault is set.
    if (fault.empty()) fault = std::string("The ") + module + " period code \"" + period + "\" cannot name a file.";
    return std::string();
  };
  if (in.payablesInstalled)
    table.push_back({InventorySlotRole::Vendors, foreign(in.payablesPath, "AP", in.payablesPeriodCode, "VEND"),
                     "Vendor Master File For Company " + co, kModeReadShared});
  if (in.receivablesInstalled)
    table.push_back({InventorySlotRole::ReceivablesDistribution,
                     foreign(in.receivablesPath, "AR", in.receivablesPeriodCode, "DIST"),
                     "Accounts Receivable G/L Distribution File.", kModeReadShared});
  if (in.pointOfSale)
    table.push_back({InventorySlotRole::Supplement, InventoryFileName(in.dataPath, gen, InventoryFile::Supplement, co),
                     InventoryFileDescription(InventoryFile::Supplement, co, gen), kModeShared});
  if (UsesPointOfSaleTables(in.group, in.selection, in.pointOfSale)) {
    const struct {
      InventorySlotRole role;
      const char* file;
      const char* description;
    } kTables[] = {{InventorySlotRole::PosDepartments, "DEPT.DAT", "Point-of-Sale Department File"},
                   {InventorySlotRole::PosTaxTables, "TAXTBL.DAT", "Point-of-Sale Tax Table File"},
                   {InventorySlotRole::PosClasses, "CLASS.DAT", "Point-of-Sale Class File"},
                   {InventorySlotRole::PosStore, "STORMAIN.DAT", "Point of Sale Store File"}};
    for (const auto& t : kTables) {
      // The directory is the same for all four files, so a bad one fails at the first of them and
      // later rounds leave that message alone.
      const std::string name = PointOfSaleFileName(in.pointOfSaleDirectory, t.file);
      if (name.empty() && fault.empty())
        fault = "The point-of-sale directory \"" + in.pointOfSaleDirectory + "\" cannot name a file.";
      table.push_back({t.role, name, t.description, kModeShared});
    }
  }
  // Entries with empty names may have been added after a fault; the caller gets either a complete
  // table or none.
  if (!fault.empty()) table.clear();
  return table;
}

// Takes company, group and selection from the program variables and leaves its results in
// InventoryShared(). A failure part way can leave some of those fields already changed, so callers
// must go by FileStatus.
void OpenInventoryFiles() {
  auto& s = Shared();
  auto& in = InventoryShared();
  const auto& program = ProgramShared();
  const std::string& co = program.CompanyCode;

  // 1: the menu table, a closed table, the run time's check.
  DefineInventoryMenuPositions(in.PointOfSaleLinked, in.MenuPositions);
  CloseAllFiles();
  ClearFileSlots();
  // Done before the first step that can fail, so that no early return leaves slot numbers of the
  // closed table behind.
  ForgetOptionalSlots(in);
  CheckFileSystem();
  if (s.FileStatus != kStatusOk)
    return FailToMenu("", "The data directory cannot be used (error " + std::to_string(s.FileStatus) + ").");
  // Checked before the code is used in a record key or a file name.
  if (!IsValidCompanyCode(co)) return FailToMenu("", "The company code \"" + co + "\" cannot name a file.");

  // 2: the company record.
  SetFileSlot(1, std::string(kCompanyFileName), "Company File For " + co, kModeShared);
  int16_t failed = 0;
  if (const int16_t status = OpenTable(failed); status != kStatusOk) return FailOpen(status, failed);
  if (!ReadRecordByExactKey(1, 1, CompanyRecordKey(co))) return FailToMenu("", "Company File For " + co + " not found. ");
  in.Company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
  CopyCompanyRecord(in.Company);

  // 3: installed modules and their paths.
  const char inventoryFlag = InstalledFlag(kInventoryModule);
  in.DataPath = program.DataPath;
  // ModuleDataPath is indexed from 0 in suite order: payables, module 2, is at 1 and receivables,
  // module 3, at 2. A module in any state but installed gets an empty path.
  in.PayablesPath = InstalledFlag(kPayablesModule) == kModuleInstalled ? SuiteCopies().ModuleDataPath[1] : "";
  in.ReceivablesPath = InstalledFlag(kReceivablesModule) == kModuleInstalled ? SuiteCopies().ModuleDataPath[2] : "";
  // A barred payables or receivables module stops inventory too. The tests run in this order, so
  // with several barred only the first is told.
  if (inventoryFlag == kModuleBarred) return FailToMenu("145", "");
  if (InstalledFlag(kReceivablesModule) == kModuleBarred) return FailToMenu("146", "");
  if (InstalledFlag(kPayablesModule) == kModuleBarred) return FailToMenu("147", "");

  // 4: company, options and printer assignment files; the printer record.
  std::string optionsName;
  try {
    optionsName = InventoryOptionsFileName(in.DataPath, co);
  } catch (const RuntimeError&) {
    return FailToMenu("", "The inventory data path \"" + in.DataPath + "\" cannot name a file.");
  }
  // The mode depends on the function about to run, so it is settled before the file is opened and
  // used again for the later tables.
  const int16_t optionsMode = InventoryOptionsFileMode(program.ProgramGroup, program.Selection, in.PointOfSaleLinked);
  const std::string optionsDescription = "Inventory Options File For " + co;
  const std::string printerDescription = "Printer Assignment File For Terminal " + program.TerminalId;
  CloseAllFiles();
  SetFileSlot(1, std::string(kCompanyFileName), "Company File For " + co, kModeShared);
  SetFileSlot(2, optionsName, optionsDescription, optionsMode);
  SetFileSlot(3, std::string(kPrinterAssignmentFileName), printerDescription, kModeShared);
  // This stage fills its slots without ClearFileSlots, so the one after the last file is blanked
  // by hand.
  SetFileSlot(4, "", "", 0);
  int16_t printerSlot = 3;
  bool optionsOpen = true;
  int16_t status = OpenTable(failed);
  // The second try needs all three conditions: a missing file, in slot 2, during an installation.
  // A missing company or printer file still fails. OpenTable has left nothing open, so the printer
  // file can move up to slot 2 and slot 3 is blanked.
  if (status == kStatusMissing && failed == 2 && inventoryFlag == kModuleInstalling) {
    // The installation has not made the options file yet.
    SetFileSlot(2, std::string(kPrinterAssignmentFileName), printerDescription, kModeShared);
    SetFileSlot(3, "", "", 0);
    printerSlot = 2;
    // Stage 5 is then skipped. No table is planned with an unread generation, because the
    // installing flag that led here also makes stage 7 return.
    optionsOpen = false;
    status = OpenTable(failed);
  }
  if (status != kStatusOk) return FailOpen(status, failed);
  if (ReadRecordByExactKey(printerSlot, 1, PrinterAssignmentKey(program.TerminalId, "IN"))) {
    const PrinterAssignmentRecord printer =
        PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(printerSlot)]);
    // The numbers are kept twice, in the suite copies and in the inventory block; the branch for a
    // missing record below fills both as well.
    CopyPrinterNumbers(printer);
    in.ReportPrinterNumbers = printer.printerNumber;
  } else if (s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
             s.FileStatus == kStatusNoEntries) {
    // Told, and the opening goes on: reports of this workstation go to printer 1.
    ShowInventoryMessage("", "Inventory Printer Assignments Record For Terminal " + program.TerminalId + " not found.");
    in.ReportPrinterNumbers.fill('1');
    SuiteCopies().PrinterNumber.fill('1');
  } else {
    // Only a missing record is tolerated; a failed read ends the opening.
    return FailToMenu("", "Error opening the printer file.");
  }

  // 5: the options record.
  if (optionsOpen) {
    // The options file is in slot 2 whenever it is open, as only the retry without it moves the
    // printer file there.
    if (!ReadRecordByExactKey(2, 1, std::string(kInventoryOptionsKey))) {
      const bool missing = s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
                           s.FileStatus == kStatusNoEntries;
      return missing ? FailToMenu("", optionsDescription + " not found. ") : FailToMenu("143", "");
    }
    in.Options = InventoryOptionsLayout().Unpack(s.Files.RecordBuffer[2]);
    if (!IsValidInventoryGeneration(in.Options.generation))
      return FailToMenu("", "The inventory options record holds the generation \"" + in.Options.generation +
                                "\"; it must be two digits.");
    // Set only after the check, so a refused generation never reaches the status line or a file
    // name, though in.Options already holds the refused record.
    in.GenerationNumber = in.Options.generation;
    // In network mode "M" every automatic backup is switched off, whatever the options record
    // says; otherwise a short field is padded so that each code has its place.
    in.AutoBackupFlags = program.NetworkMode == "M" ? std::string(kBackupCodes, 'N') : PadText(in.Options.backupCodes, kBackupCodes);
  }

  // 6: the generation on the status line.
  ShowMarkup("[W06M0260]GENERATION #: " + MarkupLiteral(in.GenerationNumber) + "  <>");

  // 7: an installation under way, or the options function: company and options only.
  if (inventoryFlag == kModuleInstalling ||
      IsModuleSelection(program.ProgramGroup, program.Selection, in.PointOfSaleLinked, kMaintainInventoryOptions)) {
    // The printer file has served its purpose and is dropped. The options file keeps slot 2 when
    // it exists; without it the table is the company file alone, and the optional slot variables
    // stay 0.
    CloseAllFiles();
    ClearFileSlots();
    SetFileSlot(1, std::string(kCompanyFileName), "Company File For " + co, kModeShared);
    if (optionsOpen) SetFileSlot(2, optionsName, optionsDescription, optionsMode);
    if (const int16_t st = OpenTable(failed); st != kStatusOk) return FailOpen(st, failed);
    // A tolerated miss, such as that of the printer record, could otherwise leave its status here
    // and keep the function from running.
    s.FileStatus = kStatusOk;
    return;
  }

  // 8: the period codes of payables and receivables.
  if (InstalledFlag(kPayablesModule) == kModuleInstalled) {
    const ForeignOptions ap{"AP", "Accounts Payable Options File For ",
                            "Accounts Payable Options File For " + co + " not found. ", ""};
    // On false the message has been shown and the menu has run, so the opener just returns. The
    // call also closes the current table, which is why the options record had to be read before
    // it.
    if (!ReadPeriodCode(in.PayablesPath, ap, in.PayablesPeriodCode)) return;
  }
  if (InstalledFlag(kReceivablesModule) == kModuleInstalled) {
    const ForeignOptions ar{"AR", "Accounts Receivable Options File For ",
                            "Accounts Receivable Options Record Not Found.",
                            "Error Encountered While Seeking A/R Options Record."};
    if (!ReadPeriodCode(in.ReceivablesPath, ar, in.ReceivablesPeriodCode)) return;
  }

  // 9-10: the whole table in one open.
  InventoryFileTableInputs inputs;
  inputs.group = program.ProgramGroup;
  inputs.selection = program.Selection;
  inputs.pointOfSale = in.PointOfSaleLinked;
  inputs.companyCode = co;
  inputs.generation = in.GenerationNumber;
  inputs.dataPath = in.DataPath;
  // A module that is not installed adds no entry, so a period code left from an earlier opening is
  // not looked at.
  inputs.payablesInstalled = InstalledFlag(kPayablesModule) == kModuleInstalled;
  inputs.payablesPath = in.PayablesPath;
  inputs.payablesPeriodCode = in.PayablesPeriodCode;
  inputs.receivablesInstalled = InstalledFlag(kReceivablesModule) == kModuleInstalled;
  inputs.receivablesPath = in.ReceivablesPath;
  inputs.receivablesPeriodCode = in.ReceivablesPeriodCode;
  inputs.pointOfSaleDirectory = SuiteCopies().PointOfSaleDirectory;
  std::string fault;
  const std::vector<InventoryTableSlot> table = PlanInventoryFileTable(inputs, fault);
  // Tested before the files are closed and the slots filled, so a refused plan never gets as far
  // as an open.
  if (!fault.empty()) return FailToMenu("", fault);

  CloseAllFiles();
  ClearFileSlots();
  // Entry k, counted from 0, goes to slot k + 1.
  for (size_t k = 0; k < table.size(); ++k) SetFileSlot(static_cast<int>(k) + 1, table[k].fileName, table[k].description, table[k].mode);
  // Returns before any slot variable is set, so they all stay 0 when the table did not open.
  if (const int16_t st = OpenTable(failed); st != kStatusOk) return FailOpen(st, failed);
  // The slots of the optional files are found by role, since they depend on what is installed:
  // without payables the receivables distribution file stands one slot earlier.
  for (size_t k = 0; k < table.size(); ++k) {
    const int16_t slot = static_cast<int16_t>(k + 1);
    switch (table[k].role) {
      case InventorySlotRole::Vendors: in.VendorFileSlot = slot; break;
      case InventorySlotRole::ReceivablesDistribution: in.ReceivablesDistributionSlot = slot; break;
      case InventorySlotRole::Supplement: in.ItemSupplementFileSlot = slot; break;
      case InventorySlotRole::PosDepartments: in.PosDepartmentSlot = slot; break;
      case InventorySlotRole::PosTaxTables: in.PosTaxTableSlot = slot; break;
      case InventorySlotRole::PosClasses: in.PosClassSlot = slot; break;
      case InventorySlotRole::PosStore: in.PosStoreSlot = slot; break;
      // Company, options and the generation files have the same slot in every full table and need
      // no variable.
      default: break;
    }
  }
  // Relies on the planner putting the costing file at this fixed slot; a change to the order of
  // the generation files has to keep the two in step.
  CurrentCostingItem().slot = kCostingFileSlot;
  s.FileStatus = kStatusOk;
}

}  // namespace suite
