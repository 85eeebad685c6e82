// The invoicing start-up and file table; see invoicing_files.h for the contract.
#include "invoicing/lib/invoicing_files.h"

#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "invoicing/lib/area_records.h"
#include "invoicing/lib/invoice_file_replacement.h"
#include "invoicing/lib/invoicing_records.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/errors.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"

namespace suite {

// Opens the files an invoicing function needs, in two passes, and leaves Shared().FileStatus at
// zero on success or non-zero once a failure has been shown. OpenInvoicingFiles reads the company
// record, then opens a small settings table whose records supply the period codes, generation and
// flags from which the function's own table is planned. The planners build lists of slots from an
// InvoicingTableInputs value without opening anything; SetInvoicingSlots turns such a list into
// slot numbers and OpenInvoicingFileTable opens them. What one step learns reaches the next
// through InvoicingShared, ArShared and ProgramShared, so the steps must keep their order.
InvoicingSharedBlock& InvoicingShared() {
  static InvoicingSharedBlock block;
  return block;
}

namespace {

// Numbered from 1, while the suite's arrays start at 0: users subtract 1, so the receivables path
// is ModuleDataPath[2].
constexpr int kPayables = 2;  // module numbers, suite order
constexpr int kReceivables = 3;
constexpr int kInvoicing = 4;
constexpr int kInventory = 5;

// These three tests name the group and selection pairs that change which files are registered or
// in what mode. The switch in PlanInvoicingFileTable uses the same numbers and has to agree with
// them.
bool IsPosting(const InvoicingTableInputs& in) { return in.group == 2 && in.selection == 4; }
bool IsItemQuery(const InvoicingTableInputs& in) { return in.group == 2 && in.selection == 2; }
bool IsEntry(const InvoicingTableInputs& in) { return in.group == 2 && in.selection == 3; }

// Collects the slots of a table; the first name that cannot be built sets the fault.
class TableBuilder {
 public:
  // Keeps references, so the inputs, table and fault must outlive the builder. Several builders
  // can work on one table and one fault, which is how the Register functions add to a plan begun
  // elsewhere.
  TableBuilder(const InvoicingTableInputs& in, std::vector<InvoicingTableSlot>& table, std::string& fault)
      : in_(in), table_(table), fault_(fault) {}

  // The company code is appended here, so descriptions are passed ending in "For " or similar.
  // `what` completes the sentence "The ... cannot name a file."
  void Add(InvoicingRole role, const std::optional<std::string>& name, const std::string& description,
           int16_t mode, const char* what) {
    // The slot is still added, with an empty name, so planning runs on to its end. The planners
    // clear the whole table when a fault is set, which keeps the nameless slot from reaching the
    // opener.
    if (!name && fault_.empty()) fault_ = std::string("The ") + what + " cannot name a file.";
    table_.push_back({role, name.value_or(""), description + in_.companyCode, mode});
  }
  void Receivables(InvoicingRole role, ArFile file, const std::string& description, int16_t mode) {
    Add(role, ArDataFileName(in_.receivablesPath, in_.periodCode, ArFileDefinitionOf(file).base, in_.companyCode),
        description, mode, "A/R data path or period code");
  }
  // A RuntimeError while the name is built leaves it empty, so Add reports it as a fault in the
  // same way as a name the receivables functions could not build.
  void Inventory(InvoicingRole role, InventoryFile file, const std::string& description, int16_t mode) {
    std::optional<std::string> name;
    try {
      name = InventoryFileName(in_.inventoryPath, in_.inventoryGeneration, file, in_.companyCode);
    } catch (const RuntimeError&) {
    }
    Add(role, name, description, mode, "inventory data path or generation");
  }
  void Invoicing(InvoicingRole role, InvoicingFile file, const std::string& description, int16_t mode) {
    Add(role, InvoicingFileName(in_.receivablesPath, file, in_.companyCode), description, mode,
        "invoicing data path");
  }
  // The company file has a fixed name that depends on no path or period, so it bypasses Add and
  // can set no fault.
  void Company(int16_t mode) {
    table_.push_back({InvoicingRole::Company, std::string(kCompanyFileName),
                      "Company File Record for Company " + in_.companyCode, mode});
  }

 private:
  const InvoicingTableInputs& in_;
  std::vector<InvoicingTableSlot>& table_;
  std::string& fault_;
};

// Turns the RuntimeError of DataFileName into an empty result that Add can report. The payables
// options are named with an empty generation, the vendor file with the payables period code.
std::optional<std::string> Named(const std::string& path, const char* module, const std::string& generation,
                                 const char* base, const std::string& company) {
  try {
    return DataFileName(path, module, generation, base, company);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// The modes of a posting run: a post run has the invoice files, the options and the
// inventory options to itself; a delete run the invoice files and the options.
int16_t PostingOptionsMode(const InvoicingTableInputs&) { return kModeUpdateAlone; }
// A delete run registers no inventory files in its own table, but the settings table still reads
// the inventory options, and for that shared reading is enough.
int16_t PostingInventoryOptionsMode(const InvoicingTableInputs& in) {
  return in.runChoice == kDeleteRun ? kModeReadShared : kModeUpdateAlone;
}
// Installation and the options program come first, then posting; the mode asked for by the caller
// counts just when neither applies. So for group 2, selection 4 the value in optionsMode is
// ignored.
int16_t OptionsModeOf(const InvoicingTableInputs& in) {
  if (in.invoicingFlag == kModuleInstalling || (in.group == 1 && in.selection == 2)) return kModeUpdateAlone;
  if (IsPosting(in)) return PostingOptionsMode(in);
  return in.optionsMode;
}
int16_t InventoryOptionsModeOf(const InvoicingTableInputs& in) {
  return IsPosting(in) ? PostingInventoryOptionsMode(in) : in.inventoryOptionsMode;
}

}  // namespace

// The first match wins, and "" means nothing is barred. Barred payables matter solely where
// inventory is installed: with inventory installed and payables barred the answer is "082",
// without inventory the same payables flag is passed over.
std::string BarredModuleMessage(const InvoicingTableInputs& in) {
  if (in.invoicingFlag == kModuleBarred) return "080";
  if (in.receivablesFlag == kModuleBarred) return "084";
  if (in.inventoryFlag == kModuleBarred) return "081";
  if (in.inventoryFlag == kModuleInstalled && in.payablesFlag == kModuleBarred) return "082";
  return "";
}

// True when the settings table is the function's whole table. OptionsModeOf repeats this condition
// to take the options file alone, so the two must change together.
bool WorksWithSettingsTable(const InvoicingTableInputs& in) {
  return in.invoicingFlag == kModuleInstalling || (in.group == 1 && in.selection == 2);
}

// Names here may depend on data paths and the company code, but not on a period code or
// generation, because those are read from the very records this table opens.
std::vector<InvoicingTableSlot> PlanSettingsTable(const InvoicingTableInputs& in, std::string& fault) {
  fault.clear();
  std::vector<InvoicingTableSlot> table;
  TableBuilder add(in, table, fault);
  add.Company(kModeShared);
  add.Add(InvoicingRole::Options, ArOptionsFileName(in.receivablesPath, in.companyCode), "S/I OPTIONS FOR ",
          OptionsModeOf(in), "A/R data path");
  table.push_back({InvoicingRole::Printer, std::string(kPrinterAssignmentFileName), "TOVAK Printer Assignment File",
                   kModeShared});
  // The payables options are nested under inventory: with payables installed but inventory not,
  // neither options file is planned and ReadOtherOptions finds nothing to read.
  if (in.inventoryFlag == kModuleInstalled) {
    std::optional<std::string> name;
    try {
      name = InventoryOptionsFileName(in.inventoryPath, in.companyCode);
    } catch (const RuntimeError&) {
    }
    add.Add(InvoicingRole::InventoryOptions, name, "I/C OPTIONS FILE FOR ", InventoryOptionsModeOf(in),
            "inventory data path");
    if (in.payablesFlag == kModuleInstalled)
      add.Add(InvoicingRole::PayablesOptions, Named(in.payablesPath, "AP", "", "COMP", in.companyCode),
              "A/P OPTIONS FILE FOR ", kModeReadShared, "payables data path");
  }
  if (!fault.empty()) table.clear();
  return table;
}

// Relevant to the item query alone. useInventory comes from the options record, so the answer is
// meaningful just after CopyOptions has run and the inputs have been taken again. The status 1
// becomes the FileStatus left behind.
InvoicingRefusal RefusalOf(const InvoicingTableInputs& in) {
  if (!IsItemQuery(in)) return {};
  if (in.useInventory == 'N')
    return {"", "Invoicing not interfaced with Inventory.  Query Inventory Items program cannot be run.", 1};
  if (in.inventoryFlag != kModuleInstalled) return {"022", "", 1};
  return {};
}

// The period code is part of the data file names, so ReadOptionsAndPrinters must have accepted it
// before this runs. The caller remains responsible for clearing the table if a fault was set.
void RegisterReceivablesFiles(const InvoicingTableInputs& in, std::vector<InvoicingTableSlot>& table,
                              std::string& fault) {
  TableBuilder add(in, table, fault);
  add.Add(InvoicingRole::Options, ArOptionsFileName(in.receivablesPath, in.companyCode),
          "A/R Company File Record For ", OptionsModeOf(in), "A/R data path");
  add.Receivables(InvoicingRole::Customer, ArFile::Customer, "A/R Customer File For ", kModeShared);
  // Posting fixes the tax file's mode itself; other functions take the mode kept in TaxFileMode,
  // which OpenInvoicingFileTable may have lowered after an earlier failure.
  add.Receivables(InvoicingRole::SalesTax, ArFile::SalesTax, "A/R Tax File For ",
                  IsPosting(in) ? kModeShared : in.taxMode);
  // Distribution accounts are opened for update in entry modes 1 and 2 unless the sub-mode is 3.
  // Entry mode 1 with sub-mode 3, for example, gets the file for shared reading, as does posting.
  const bool entryUpdatesDistribution =
      IsEntry(in) && (in.entryMode == 1 || in.entryMode == 2) && in.entrySubMode != 3;
  add.Receivables(InvoicingRole::Distribution, ArFile::Distribution, "A/R Account Dist File For ",
                  entryUpdatesDistribution ? kModeShared : kModeReadShared);
  add.Receivables(InvoicingRole::Transaction, ArFile::Transaction, "A/R Transaction File For ", kModeShared);
  // Selection 1 of group 1 and the entry modes above 0 share these files. Entry mode 0 gets
  // neither them nor the temporary G/L file, since the other branch is for posting.
  if ((in.group == 1 && in.selection == 1) || (IsEntry(in) && in.entryMode > 0)) {
    add.Receivables(InvoicingRole::ShipTo, ArFile::ShipTo, "A/R Ship-To Address File For ", kModeShared);
    if (in.pointOfSale)
      add.Receivables(InvoicingRole::SupplementalCustomer, ArFile::SupplementalCustomer,
                      "SUPPLEMENTAL CUSTOMER FILE FOR ", kModeShared);
  } else if (IsPosting(in)) {
    add.Receivables(InvoicingRole::TempGL, ArFile::TempGL, "A/R Temporary G/L Transaction File For ", kModeShared);
  }
}

// Uses the generation and payables period that ReadOtherOptions stores, so inputs taken before
// that step would name the wrong files or none.
void RegisterInventoryFiles(const InvoicingTableInputs& in, std::vector<InvoicingTableSlot>& table,
                            std::string& fault) {
  TableBuilder add(in, table, fault);
  std::optional<std::string> options;
  try {
    options = InventoryOptionsFileName(in.inventoryPath, in.companyCode);
  } catch (const RuntimeError&) {
  }
  add.Add(InvoicingRole::InventoryOptions, options, "Inventory Options File For ", InventoryOptionsModeOf(in),
          "inventory data path");
  add.Inventory(InvoicingRole::Items, InventoryFile::Items, "Inventory Items File For Company ", kModeShared);
  add.Inventory(InvoicingRole::SerialUnits, InventoryFile::SerialUnits, "Serialized Items File for Company ",
                kModeShared);
  add.Inventory(InvoicingRole::Costing, InventoryFile::Costing, "Costing File For Company ", kModeShared);
  // The item query and entry modes above 0 look up descriptions and unit history, while posting
  // takes the transaction file instead of the descriptions. Unit history is registered in both
  // branches under the same role.
  if (IsItemQuery(in) || (IsEntry(in) && in.entryMode > 0)) {
    add.Inventory(InvoicingRole::ExtendedDescriptions, InventoryFile::ExtendedDescriptions,
                  "Extended Description File For Company ", kModeShared);
    add.Inventory(InvoicingRole::UnitHistory, InventoryFile::SerialTracking, "SERIAL NUMBER TRACKING FILE FOR ",
                  kModeShared);
    if (in.pointOfSale)
      add.Inventory(InvoicingRole::ItemSupplement, InventoryFile::Supplement, "SUPPLEMENTAL MASTER FILE FOR ",
                    kModeShared);
  } else if (IsPosting(in)) {
    add.Inventory(InvoicingRole::InventoryTransactions, InventoryFile::Transactions, "INVENTORY TRANS. FILE FOR ",
                  kModeShared);
    add.Inventory(InvoicingRole::UnitHistory, InventoryFile::SerialTracking, "SERIAL NUMBER TRACKING FILE FOR ",
                  kModeShared);
  }
  // Vendors depend on payables being installed, whatever the function, and use the payables period
  // rather than the receivables one.
  if (in.payablesFlag == kModuleInstalled)
    add.Add(InvoicingRole::Vendors, Named(in.payablesPath, "AP", in.payablesPeriod, "VEND", in.companyCode),
            "A/P VENDOR FILE FOR ", kModeShared, "payables data path or period code");
}

// Returns either a complete table or an empty one with `fault` set. A group or selection it does
// not know gives an empty table with no fault, so an empty result alone does not mean failure.
std::vector<InvoicingTableSlot> PlanInvoicingFileTable(const InvoicingTableInputs& in, std::string& fault) {
  fault.clear();
  std::vector<InvoicingTableSlot> table;
  if (WorksWithSettingsTable(in)) return PlanSettingsTable(in, fault);
  TableBuilder add(in, table, fault);
  // Both conditions are needed: the module may be installed while this company's options switch
  // the link off with 'N'. Entry and post runs then go ahead without inventory files.
  const bool inventoryLinked = in.inventoryFlag == kModuleInstalled && in.useInventory != 'N';
  if (in.group == 1) {
    if (in.selection == 1) {
      RegisterReceivablesFiles(in, table, fault);
      add.Company(kModeShared);
    } else {
      // Selection 2 has already left through the settings table, so this branch serves the other
      // selections of group 1. It takes the options alone because of the literal mode, not through
      // OptionsModeOf.
      add.Add(InvoicingRole::Options, ArOptionsFileName(in.receivablesPath, in.companyCode),
              "A/R Company File Record For ", kModeUpdateAlone, "A/R data path");
      add.Invoicing(InvoicingRole::InvoiceHeader, InvoicingFile::Header, "Invoice Header File For Company ",
                    kModeShared);
    }
  } else if (in.group == 2) {
    switch (in.selection) {
      case 1:
        RegisterReceivablesFiles(in, table, fault);
        add.Company(kModeShared);
        break;
      case 2:
        add.Add(InvoicingRole::Options, ArOptionsFileName(in.receivablesPath, in.companyCode),
                "A/R Company File Record For ", OptionsModeOf(in), "A/R data path");
        // The link is not tested again here, because OpenInvoicingFiles asks RefusalOf first and
        // turns the query away when inventory is not installed or not used.
        RegisterInventoryFiles(in, table, fault);
        break;
      case 3:
        RegisterReceivablesFiles(in, table, fault);
        // Entry mode 1 works on invoices, mode 2 on repeating invoices, and other modes open both
        // pairs.
        if (in.entryMode != 2) {
          // Mode 1 shares the invoice files for update, mode 0 takes them alone, and a mode such
          // as 3 just reads them. Mode 2 never gets here.
          const int16_t mode = in.entryMode == 1 ? kModeShared : in.entryMode == 0 ? kModeUpdateAlone : kModeReadShared;
          add.Invoicing(InvoicingRole::InvoiceHeader, InvoicingFile::Header, "Invoice Header File For ", mode);
          add.Invoicing(InvoicingRole::InvoiceDetail, InvoicingFile::Detail, "Invoice Detail File For ", mode);
        }
        if (in.entryMode != 1) {
          add.Invoicing(InvoicingRole::RepeatingHeader, InvoicingFile::RepeatingHeader,
                        "Repeating Invoice Header File For ", kModeShared);
          add.Invoicing(InvoicingRole::RepeatingDetail, InvoicingFile::RepeatingDetail,
                        "Repeating Invoice Detail File For ", kModeShared);
        }
        if (inventoryLinked) RegisterInventoryFiles(in, table, fault);
        break;
      case 4:
        RegisterReceivablesFiles(in, table, fault);
        // Posting holds header and detail alone, so no other program can add or change an invoice
        // during the run.
        add.Invoicing(InvoicingRole::InvoiceHeader, InvoicingFile::Header, "Invoice Header File For ",
                      kModeUpdateAlone);
        add.Invoicing(InvoicingRole::InvoiceDetail, InvoicingFile::Detail, "Invoice Detail File For ",
                      kModeUpdateAlone);
        // A delete run needs the two work files that PrepareInvoiceFiles has just created empty,
        // and no inventory files. A post run is the reverse: no work files, and inventory when it
        // is linked.
        if (in.runChoice == kDeleteRun) {
          add.Invoicing(InvoicingRole::NewHeader, InvoicingFile::NewHeader, "New Invoice Header File For ",
                        kModeShared);
          add.Invoicing(InvoicingRole::NewDetail, InvoicingFile::NewDetail, "New Invoice Detail File For ",
                        kModeShared);
        } else if (inventoryLinked) {
          RegisterInventoryFiles(in, table, fault);
        }
        add.Company(kModeShared);
        break;
      default:
        break;
    }
  } else if (in.group == 3) {
    // Reports read the options beside other programs; the company file gives the
    // name the pages are headed with.
    add.Add(InvoicingRole::Options, ArOptionsFileName(in.receivablesPath, in.companyCode),
            "A/R Company File Record For ", kModeReadShared, "A/R data path");
    add.Company(kModeShared);
    // The first report shares the invoice files for update, the others open them for reading.
    const int16_t mode = in.selection == 1 ? kModeShared : kModeReadShared;
    add.Invoicing(InvoicingRole::InvoiceHeader, InvoicingFile::Header, "Invoice Header File For ", mode);
    add.Invoicing(InvoicingRole::InvoiceDetail, InvoicingFile::Detail, "Invoice Detail File For ", mode);
    add.Receivables(InvoicingRole::Customer, ArFile::Customer, "A/R Customer File For ", kModeShared);
  }
  // SetInvoicingSlots silently drops rows beyond the last slot, so an oversized table has to be
  // stopped here. The largest entry plan, mode 3 with point of sale, inventory and payables, takes
  // 7 receivables, 4 invoice and 8 inventory and vendor slots, 19 in all.
  if (fault.empty() && table.size() > static_cast<size_t>(kFileSlots))
    fault = "The function needs " + std::to_string(table.size()) + " files; at most " + std::to_string(kFileSlots) +
            " can be open.";
  if (!fault.empty()) table.clear();
  return table;
}

// ---------------------------------------------------------------------------
// The opener
// ---------------------------------------------------------------------------

namespace {

// Slot 0 stands for "not open", which ReadOtherOptions relies on. The receivables code keeps its
// own copies of slot numbers, so both sets are reset together; a number left over would point at
// whatever file takes that slot next.
void ForgetSlots() {
  InvoicingShared().Slots.fill(0);
  auto& a = ArShared();
  a.ArOptionsFileSlot = a.CustomerFileSlot = a.DistributionFileSlot = a.TaxFileSlot = 0;
  a.ShipToFileSlot = a.AutoTransactionFileSlot = a.TransactionFileSlot = a.TempGLFileSlot = 0;
  a.GLAccountFileSlot = a.SiInvoiceFileSlot = a.SupplementalCustomerFileSlot = 0;
  a.CompanyFileSlot = a.PrinterAssignmentFileSlot = 0;
}

// The failure every step reports the same way: the message, the module menu, and a
// non-zero FileStatus so the function does not run.
void FailToMenu(const std::string& code, const std::string& text, int16_t status = -1) {
  ShowArMessage(code, text, PromptEnterToContinue());
  Shared().FileStatus = status;
  ShowReceivablesMenu();
  Shared().FileStatus = status;
}

char Installed(int module) { return SuiteCopies().InstalledModules[static_cast<size_t>(module - 1)]; }

// A snapshot of shared state, not a live view. OpenInvoicingFiles takes it three times, since each
// round of records fills in more of the fields.
InvoicingTableInputs CurrentInputs() {
  const auto& program = ProgramShared();
  const auto& inv = InvoicingShared();
  const auto& ar = ArShared();
  InvoicingTableInputs in;
  in.group = program.ProgramGroup;
  in.selection = program.Selection;
  in.companyCode = program.CompanyCode;
  in.invoicingFlag = Installed(kInvoicing);
  in.receivablesFlag = Installed(kReceivables);
  in.inventoryFlag = Installed(kInventory);
  in.payablesFlag = Installed(kPayables);
  in.pointOfSale = ar.PointOfSaleLinked;
  // Invoicing has no data path of its own here: the value comes from the receivables module's path
  // and names the receivables and invoicing files alike.
  in.receivablesPath = inv.InvoicingDataPath;
  in.inventoryPath = inv.InventoryDataPath;
  in.payablesPath = inv.PayablesDataPath;
  in.periodCode = ar.PeriodCode;
  in.inventoryGeneration = inv.InventoryGeneration;
  in.payablesPeriod = inv.PayablesPeriodCode;
  in.useInventory = ar.Options.useInventory;
  in.optionsMode = inv.OptionsFileMode;
  in.inventoryOptionsMode = inv.InventoryOptionsFileMode;
  in.taxMode = inv.TaxFileMode;
  in.runChoice = inv.RunChoice;
  in.entryMode = inv.EntryMode;
  in.entrySubMode = inv.EntrySubMode;
  return in;
}

// Reads the record of exactly `key` in the slot of `role`.
bool ReadByKey(InvoicingRole role, const std::string& key) {
  return ReadArRecordByKey(InvoicingShared().SlotOf(role), key);
}

// Refers straight into the shared record buffer of the role's slot, so unpack or copy what is
// needed before another record is read there. The role must be in the current table.
const std::string& BufferOf(InvoicingRole role) {
  return Shared().Files.RecordBuffer[static_cast<size_t>(InvoicingShared().SlotOf(role))];
}

// Spreads the options record over the three shared blocks. The period code and useInventory stored
// here feed the next CurrentInputs, and the transfer period goes to two fields that must stay
// equal.
void CopyOptions(const ArOptionsRecord& o) {
  auto& inv = InvoicingShared();
  auto& ar = ArShared();
  ar.Options = o;
  ar.PeriodCode = o.periodCode;
  ar.GLTransferPeriod = o.glTransferPeriod;
  inv.OptionsPassword = o.password;
  inv.SecondPassword = o.secondPassword;
  inv.ChangesAllowed = o.changeFlag;
  inv.MaintenanceFlag = o.maintenanceFlag;
  inv.TransferFileCode = o.glTransferPeriod;
  inv.TermsDescription = o.termsDescriptions;
  inv.TermsDiscountPercent = o.termsDiscountPercents;
  inv.TermsDiscountDays = o.termsDiscountDays;
  inv.TermsDueDays = o.termsDueDays;
  ProgramShared().MenuReturnFlag = std::string(1, o.useMenus);
}

// Phase 1: the company record.
bool ReadCompany() {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  SetInvoicingSlots({{InvoicingRole::Company, std::string(kCompanyFileName),
                      "Company File Record for Company " + co, kModeShared}});
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status == kStatusInUse) {
    ForgetSlots();
    FailToMenu("", "Company file in use by another program.");
    return false;
  }
  // The tests run left to right, so the record is sought just when the file opened and the code is
  // valid. The three failures share one message.
  if (status != kStatusOk || !IsValidCompanyCode(co) || !ReadArRecordByKey(1, CompanyRecordKey(co))) {
    CloseAllFiles();
    ForgetSlots();
    FailToMenu("002", "");
    return false;
  }
  ArShared().Company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
  CopyCompanyRecord(ArShared().Company);
  auto& inv = InvoicingShared();
  inv.ModuleTitle = "Invoicing";
  inv.InvoicingDataPath = SuiteCopies().ModuleDataPath[kReceivables - 1];
  inv.InventoryDataPath = SuiteCopies().ModuleDataPath[kInventory - 1];
  inv.PayablesDataPath = SuiteCopies().ModuleDataPath[kPayables - 1];
  return true;
}

// Step 4 of the posting function: a delete run the last crash interrupted is
// finished or undone first; a delete run then gets empty work files.
bool PrepareInvoiceFiles(const InvoicingTableInputs& in) {
  if (!IsPosting(in)) return true;
  const auto names = InvoiceFileNamesFor(in.receivablesPath, in.companyCode);
  if (!names) {
    FailToMenu("", "The invoicing data path cannot name a file.");
    return false;
  }
  // The company file is still open from the previous step; recovery and the re-creation below
  // start with no file held by this program. OpenTable sets up fresh slots afterwards.
  CloseAllFiles();
  const ReplacementOutcome recovered = RecoverInvoiceFiles(*names);
  if (recovered.status != kStatusOk) {
    FailToMenu("", recovered.problem);
    return false;
  }
  // Text in `recovered` means something was finished or undone, so the user is told and the run
  // continues; a non-zero status above stops it.
  if (!recovered.recovered.empty()) ShowArMessage("", recovered.recovered, PromptEnterToContinue());
  if (in.runChoice != kDeleteRun) return true;
  for (InvoicingFile file : {InvoicingFile::NewHeader, InvoicingFile::NewDetail}) {
    const std::string& name = file == InvoicingFile::NewHeader ? names->newHeader : names->newDetail;
    int16_t status = kStatusOk;
    // Either half of a keyed file may be left over alone, so the data file and its key file are
    // both looked for. Creation is tried just when the deletion succeeded or was not needed.
    if (FileOnDisk(name) || FileOnDisk(KeyFileName(name))) DeleteKeyedFile(name, status);
    if (status == kStatusOk) status = CreateInvoicingFile(file, name);
    if (status != kStatusOk) {
      FailToMenu("", "Error Creating " + std::string(InvoicingFileCreateDescription(file)));
      return false;
    }
  }
  ShowMarkup("[C]<>");
  return true;
}

// SetInvoicingSlots closes the previous table first, so opening the function's table also releases
// the settings files. Any failure has already been shown when this returns false.
bool OpenTable(const std::vector<InvoicingTableSlot>& table) {
  SetInvoicingSlots(table);
  OpenInvoicingFileTable();
  return Shared().FileStatus == kStatusOk;
}

// Steps 6-7: the options record and the printer record.
bool ReadOptionsAndPrinters() {
  auto& s = Shared();
  if (!ReadByKey(InvoicingRole::Options, std::string(kArOptionsKey))) {
    FailToMenu("004", "");
    return false;
  }
  CopyOptions(ArOptionsLayout().Unpack(BufferOf(InvoicingRole::Options)));
  if (!IsTwoDigitCode(ArShared().PeriodCode)) {
    // The code is copied for the message before the shared field is cleared, so an unusable period
    // code does not stay behind for later file names.
    const std::string bad = ArShared().PeriodCode;
    ArShared().PeriodCode.clear();
    FailToMenu("", "The A/R options record holds the period code \"" + bad + "\"; it must be two digits.");
    return false;
  }
  const std::string& terminal = ProgramShared().TerminalId;
  const int16_t printerSlot = InvoicingShared().SlotOf(InvoicingRole::Printer);
  // Finding the key and reading the record are separate steps, each with its own status to check.
  // The search uses the first key, made of the terminal and "AR".
  if (!SeekExactKey(printerSlot, 1, PrinterAssignmentKey(terminal, "AR"))) {
    const int16_t status = s.FileStatus;
    // These three statuses mean that no such record exists, which gets its own message; other
    // statuses are reported as an error in getting it.
    if (status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries)
      FailToMenu("", "Invoicing Printer Assignments Record for Terminal " + terminal + " not found.");
    else
      FailToMenu("", "Error getting Printer Assignments Record for Terminal " + terminal);
    return false;
  }
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    FailToMenu("", "Error getting Printer Assignments Record for Terminal " + terminal);
    return false;
  }
  CopyPrinterNumbers(PrinterAssignmentRecordLayout().Unpack(BufferOf(InvoicingRole::Printer)));
  return true;
}

// Step 9: the inventory and payables options.
bool ReadOtherOptions() {
  // A slot is non-zero just when PlanSettingsTable included the file, so companies without these
  // modules pass through with their shared values unchanged.
  auto& inv = InvoicingShared();
  if (inv.SlotOf(InvoicingRole::InventoryOptions) != 0) {
    if (!ReadByKey(InvoicingRole::InventoryOptions, std::string(kInventoryOptionsKey))) {
      FailToMenu("", "Cannot read Inventory Options record.");
      return false;
    }
    const InventoryOptionsRecord o = InventoryOptionsLayout().Unpack(BufferOf(InvoicingRole::InventoryOptions));
    inv.InventoryGeneration = o.generation;
    inv.InventoryDefaultCosting = o.defaultCostingType;
    inv.KeepUnitHistory = o.keepUnitHistory;
  }
  if (inv.SlotOf(InvoicingRole::PayablesOptions) != 0) {
    if (!ReadByKey(InvoicingRole::PayablesOptions, "AP")) {
      FailToMenu("", "Cannot read Accounts Payable Options record");
      return false;
    }
    const std::string& record = BufferOf(InvoicingRole::PayablesOptions);
    // The period code is taken from characters 23 and 24 of the raw record. A record of 24
    // characters is just long enough; a shorter one gives an empty code, where substr could
    // otherwise throw or return a partial code.
    inv.PayablesPeriodCode = record.size() >= 24 ? record.substr(22, 2) : "";
  }
  return true;
}

}  // namespace

// Closing comes first because names and modes are about to be replaced under the slots in use.
// Nothing is opened here: OpenSlotFiles must follow.
void SetInvoicingSlots(const std::vector<InvoicingTableSlot>& table) {
  auto& s = Shared();
  CloseAllFiles();
  ForgetSlots();
  for (int slot = 1; slot <= kFileSlots; ++slot) {
    s.Files.FileName[static_cast<size_t>(slot)].clear();
    s.Files.FileDescription[static_cast<size_t>(slot)].clear();
    s.Files.FileMode[static_cast<size_t>(slot)] = 0;
  }
  auto& inv = InvoicingShared();
  auto& ar = ArShared();
  for (size_t k = 0; k < table.size() && k < static_cast<size_t>(kFileSlots); ++k) {
    // Slots count from 1 and the table from 0, so table[0] goes to slot 1. The order in which a
    // plan adds files therefore decides their slot numbers.
    const int16_t slot = static_cast<int16_t>(k + 1);
    s.Files.FileName[k + 1] = table[k].fileName;
    s.Files.FileDescription[k + 1] = table[k].description;
    s.Files.FileMode[k + 1] = table[k].mode;
    inv.Slots[static_cast<size_t>(table[k].role)] = slot;
    // Receivables code finds its files through its own slot fields, so roles it knows are copied
    // there as well. Other roles, such as the inventory files, are reached through SlotOf alone.
    switch (table[k].role) {
      case InvoicingRole::Options: ar.ArOptionsFileSlot = slot; break;
      case InvoicingRole::Customer: ar.CustomerFileSlot = slot; break;
      case InvoicingRole::Distribution: ar.DistributionFileSlot = slot; break;
      case InvoicingRole::SalesTax: ar.TaxFileSlot = slot; break;
      case InvoicingRole::ShipTo: ar.ShipToFileSlot = slot; break;
      case InvoicingRole::Transaction: ar.TransactionFileSlot = slot; break;
      case InvoicingRole::TempGL: ar.TempGLFileSlot = slot; break;
      case InvoicingRole::InvoiceHeader: ar.SiInvoiceFileSlot = slot; break;
      case InvoicingRole::SupplementalCustomer: ar.SupplementalCustomerFileSlot = slot; break;
      case InvoicingRole::Company: ar.CompanyFileSlot = slot; break;
      case InvoicingRole::Printer: ar.PrinterAssignmentFileSlot = slot; break;
      default: break;
    }
  }
}

// Returns the status without showing a message or a menu, leaving the reaction to the caller,
// unlike OpenInvoicingFileTable.
int16_t OpenInvoicingSlots(const std::vector<InvoicingTableSlot>& table) {
  SetInvoicingSlots(table);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  return status;
}

bool FileOnDisk(const std::string& name) {
  // Starts at a value other than 0, so the file counts as present just when FileExists sets 0.
  int result = 2;
  FileExists(name, result);
  return result == 0;
}

int16_t CreateInvoicingFile(InvoicingFile file, const std::string& name) {
  FileCreateBlock block;
  FillCreateBlock(InvoicingFileDefinitionOf(file), name, block);
  int16_t status = 0;
  CreateKeyedFile(block, status);
  return status;
}

// Expects SetInvoicingSlots to have filled the slots. On failure the message and menu have been
// shown, and FileStatus is non-zero on return.
void OpenInvoicingFileTable() {
  auto& s = Shared();
  int16_t failedSlot = 0, status = 0;
  OpenSlotFiles(failedSlot, status);
  s.FileStatus = status;
  if (status == kStatusOk) return;
  const auto& inv = InvoicingShared();
  // The failing slot number is checked before it is used as an index; outside 1 to kFileSlots the
  // description is left empty.
  const std::string description =
      failedSlot >= 1 && failedSlot <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failedSlot)] : "";
  ForgetSlots();
  if (status == kStatusInUse) {
    if (failedSlot == inv.SlotOf(InvoicingRole::InventoryOptions) && failedSlot != 0) {
      FailToMenu("088", "");
    } else {
      InvoicingShared().TaxFileMode = kModeReadShared;
      FailToMenu("001", "");
    }
    return;
  }
  FailToMenu("", description + " not found. ");
}

void OpenInvoicingFiles() {
  auto& s = Shared();
  CloseAllFiles();
  ForgetSlots();
  // 1-2: the company record.
  if (!ReadCompany()) return;
  // 3: modules that may not be used.
  InvoicingTableInputs in = CurrentInputs();
  if (const std::string code = BarredModuleMessage(in); !code.empty()) return FailToMenu(code, "");
  // 4: the invoice files of the posting function.
  if (!PrepareInvoiceFiles(in)) return;
  // 5-7: the settings.
  std::string fault;
  // Uses the first snapshot, where useInventory and the period codes may still be those of an
  // earlier call; the settings plan reads none of them.
  const auto settings = PlanSettingsTable(in, fault);
  if (!fault.empty()) return FailToMenu("", fault);
  if (!OpenTable(settings)) return;
  if (!ReadOptionsAndPrinters()) return;
  // 8: installation under way, or the options program: the settings table is all.
  in = CurrentInputs();
  // FileStatus is cleared explicitly because the function runs on it, and the settings files stay
  // open for the program that works with them.
  if (WorksWithSettingsTable(in)) {
    s.FileStatus = kStatusOk;
    return;
  }
  // 9-10: the other options, then the function's table.
  if (!ReadOtherOptions()) return;
  in = CurrentInputs();
  // The settings files are closed before the refusal is shown, so options held for update are not
  // kept from other programs while the user is at the menu.
  if (const InvoicingRefusal refusal = RefusalOf(in); refusal.Refused()) {
    CloseAllFiles();
    ForgetSlots();
    return FailToMenu(refusal.code, refusal.text, refusal.status);
  }
  if (IsItemQuery(in)) {
    SharedScreen().HelpFileName = "INHELP";
    SharedScreen().ErrorFileName = "INERROR";
    SetHelpFiles();
  }
  // Planned from the third snapshot, the first to hold the period code, the inventory generation
  // and the payables period together.
  const auto table = PlanInvoicingFileTable(in, fault);
  if (!fault.empty()) {
    CloseAllFiles();
    ForgetSlots();
    return FailToMenu("", fault);
  }
  if (!OpenTable(table)) return;
  s.FileStatus = kStatusOk;
}

}  // namespace suite
