// The receivables file table and its opening; see ar_files.h for the contract.
#include "receivables/lib/ar_files.h"

#include <cmath>

#include "common/frame/file_slots.h"
#include "common/records/data_names.h"
#include "receivables/lib/ar_menu.h"
#include "runtime/core/errors.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int kGeneralLedger = 1;  // module numbers, suite order
constexpr int kReceivables = 3;
constexpr int kInvoicing = 4;

// Module numbers count from 1 and the installed table from 0.
char InstalledFlag(int module) { return SuiteCopies().InstalledModules[static_cast<size_t>(module - 1)]; }

// Reports a failure the way every opener does: the message, then the module menu,
// and FileStatus -1 so the dispatch loop does not run the function.
void FailToMenu(const std::string& code, const std::string& text, const std::string& prompt) {
  ShowArMessage(code, text, prompt);
  ShowReceivablesMenu();
  // Set last, so that whatever the message and the menu did to FileStatus cannot hide the failure.
  Shared().FileStatus = -1;
}

// The slot variables of a table that is no longer open.
void ForgetArSlots(ArSharedBlock& a) {
  a.ArOptionsFileSlot = a.CustomerFileSlot = a.DistributionFileSlot = a.TaxFileSlot = 0;
  a.ShipToFileSlot = a.AutoTransactionFileSlot = a.TransactionFileSlot = a.TempGLFileSlot = 0;
  a.GLAccountFileSlot = a.SiInvoiceFileSlot = a.SupplementalCustomerFileSlot = 0;
  a.CompanyFileSlot = a.PrinterAssignmentFileSlot = 0;
}

// Empties the name and description of each slot, so that entries from an earlier, longer table are
// not left behind the new one.
void ClearSlots() {
  auto& files = Shared().Files;
  for (int slot = 1; slot <= kFileSlots; ++slot) {
    files.FileName[static_cast<size_t>(slot)].clear();
    files.FileDescription[static_cast<size_t>(slot)].clear();
  }
}

// An entry with an empty name marks the end of the list. A table that fills the last slot has no
// room for the mark and needs none.
void EndSlotList(int slot) {
  if (slot > kFileSlots) return;
  SetFileSlot(slot, "", "", 0);
}

bool IsMaintenance(int group) { return group == 1; }
bool IsProcessing(int group) { return group == 2; }

// The three processing programs that the mode functions below treat alike: each of them gets the
// options, distribution and tax files in shared update mode.
bool ProcessingUpdates(int selection, const ProgramNumberTable& n) {
  return selection == n[kPnEnterTransactions] || selection == n[kPnApplyPayments] ||
         selection == n[kPnReconcileCredits];
}

}  // namespace

std::string OpenFailureText(const std::string& description, int16_t status) {
  // " Not Found." only for a file that is not there; a file that is there says
  // what stopped its open.
  const int16_t cause = OpenFailureCause();
  // A cause of 0 means that no reason was recorded, and it is worded like a missing file.
  if (status == kStatusMissing || cause == kStatusMissing || cause == 0) return description + " Not Found.";
  std::string why;
  switch (cause) {
    case kStatusCorrupt: why = "the file is damaged"; break;
    case kStatusDiskFull: why = "the disk is full"; break;
    case kStatusReadOnly: why = "permission denied"; break;
    case kStatusBadName: why = "it is not a plain file (a link or a folder)"; break;
    default: {
      // Both numbers go into the message: the status of the open and the detail that
      // FileErrorDetail gives for it.
      int16_t detail = status;
      FileErrorDetail(detail);
      why = "error " + std::to_string(status) + "/" + std::to_string(detail);
    }
  }
  return description + " cannot be opened: " + why + ".";
}

// Callers should go by the return value and not by FileStatus alone, because a key refused for its
// length can leave a status that says found.
bool ReadArRecordByKey(int16_t slot, const std::string& key) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return false;
  // Only a key given at its full length counts: a shorter one that pads to the key
  // on file does not.
  if (!SeekExactKey(slot, 1, key) || s.Files.KeyValue[static_cast<size_t>(slot)] != key) return false;
  ReadRecord();
  // Stricter than EntryFound: only kStatusOk after the read counts, so a true result means that
  // the record is in the slot's buffer.
  return s.FileStatus == kStatusOk;
}

// Maintaining the options and closing the period need the file to themselves. Programs that may
// write to it while others work share it, and the rest, reports included, only read.
int16_t OptionsFileMode(int group, int selection, const ProgramNumberTable& n) {
  if (IsMaintenance(group)) return selection == n[kPnMaintainOptions] ? kModeUpdateAlone : kModeShared;
  if (IsProcessing(group)) {
    if (selection == n[kPnClosePeriod]) return kModeUpdateAlone;
    if (ProcessingUpdates(selection, n) || selection == n[kPnServiceCharges] || selection == n[kPnJournalEntries])
      return kModeShared;
  }
  return kModeReadShared;
}

// The distribution file is held alone only while it is being maintained; the modes otherwise
// follow the pattern of OptionsFileMode.
int16_t DistributionFileMode(int group, int selection, const ProgramNumberTable& n) {
  if (IsMaintenance(group)) {
    if (selection == n[kPnMaintainDistribution]) return kModeUpdateAlone;
    if (selection == n[kPnMaintainAutoTransactions]) return kModeShared;
  }
  if (IsProcessing(group) && ProcessingUpdates(selection, n)) return kModeShared;
  return kModeReadShared;
}

// Four other maintenance programs also get the tax file in shared update mode; a selection that
// matches no case reads only.
int16_t SalesTaxFileMode(int group, int selection, const ProgramNumberTable& n) {
  if (IsMaintenance(group)) {
    if (selection == n[kPnMaintainSalesTax]) return kModeUpdateAlone;
    if (selection == n[kPnMaintainCustomers] || selection == n[kPnMaintainDistribution] ||
        selection == n[kPnMaintainAutoTransactions] || selection == n[kPnMaintainOptions])
      return kModeShared;
  }
  if (IsProcessing(group) && ProcessingUpdates(selection, n)) return kModeShared;
  return kModeReadShared;
}

// Works out names, descriptions and modes without opening anything. The order of the entries
// decides the slot numbers: Options is 1 through Transaction at 7, then the optional files, then
// Company. With no optional file Company is slot 8; with all four it is slot 12. Code must
// therefore use the slot variables and not fixed numbers.
std::vector<ArTableSlot> PlanArFileTable(const ArFileTableInputs& in, std::string& fault) {
  fault.clear();
  ProgramNumberTable numbers;
  // Program numbers depend on these two settings, so selection must be compared with a table
  // filled from the same inputs.
  FillProgramNumberTable(in.pointOfSale, in.importFlag, numbers);
  const std::string& co = in.companyCode;
  std::vector<ArTableSlot> table;
  // Keeps only the first fault and returns an empty name, so that the table can be built to its
  // end before the fault is acted on.
  auto periodFile = [&](ArFile file) -> std::string {
    const auto name = ArDataFileName(in.receivablesPath, in.periodCode, ArFileDefinitionOf(file).base, co);
    if (!name && fault.empty()) fault = "The A/R period code \"" + in.periodCode + "\" cannot name a file.";
    return name.value_or("");
  };
  const auto options = ArOptionsFileName(in.receivablesPath, co);
  if (!options) fault = "The A/R data path or company code cannot name a file.";
  table.push_back({ArSlotRole::Options, options.value_or(""), "A/R Options File For " + co,
                   OptionsFileMode(in.group, in.selection, numbers)});
  table.push_back({ArSlotRole::Customer, periodFile(ArFile::Customer), "A/R Customer File For " + co, kModeShared});
  table.push_back({ArSlotRole::Distribution, periodFile(ArFile::Distribution),
                   "G/L Account Distribution File In A/R For " + co,
                   DistributionFileMode(in.group, in.selection, numbers)});
  table.push_back({ArSlotRole::SalesTax, periodFile(ArFile::SalesTax), "A/R Sales Tax File For " + co,
                   SalesTaxFileMode(in.group, in.selection, numbers)});
  table.push_back({ArSlotRole::ShipTo, periodFile(ArFile::ShipTo), "A/R Ship-To Address File For " + co, kModeShared});
  table.push_back({ArSlotRole::AutoTransaction, periodFile(ArFile::AutoTransaction),
                   "A/R Automatic Transactions File For " + co, kModeShared});
  table.push_back({ArSlotRole::Transaction, periodFile(ArFile::Transaction), "A/R Transaction File For " + co,
                   kModeShared});
  // The temporary G/L file is part of the table only for the processing group; in other groups
  // TempGLFileSlot stays 0.
  if (IsProcessing(in.group))
    table.push_back({ArSlotRole::TempGL, periodFile(ArFile::TempGL), "A/R Temporary G/L Transaction File For " + co,
                     kModeShared});
  if (in.glInstalled) {
    std::string name;
    // The code is checked before it is used in a name. A bad code and a name that DataFileName
    // refuses both leave name empty, and the test below reports them with one message.
    if (IsTwoDigitCode(in.chartGeneration)) {
      try {
        name = DataFileName(in.glPath, "GL", in.chartGeneration, "MST", co);
      } catch (const RuntimeError&) {
      }
    }
    if (name.empty() && fault.empty())
      fault = "The G/L chart generation \"" + in.chartGeneration + "\" cannot name a file.";
    table.push_back({ArSlotRole::GLChart, name, "G/L Chart of Accounts File For " + co, kModeShared});
  }
  if (in.invoicingInstalled) {
    std::string name;
    try {
      name = DataFileName(in.receivablesPath, "SI", "", "INV", co);
    } catch (const RuntimeError&) {
      if (fault.empty()) fault = "The invoicing data path cannot name a file.";
    }
    table.push_back({ArSlotRole::SiInvoice, name, "SI Invoice header File For " + co, kModeReadShared});
  }
  if (in.pointOfSale)
    table.push_back({ArSlotRole::SupplementalCustomer, periodFile(ArFile::SupplementalCustomer),
                     "SUPPLEMENTAL CUSTOMER FILE FOR " + co, kModeShared});
  table.push_back({ArSlotRole::Company, std::string(kCompanyFileName), "COMPANY FILE FOR " + co, kModeShared});
  // A fault anywhere empties the whole table, so a caller is not handed one with unnamed files in
  // it.
  if (!fault.empty()) table.clear();
  return table;
}

void ShowArMessage(const std::string& code, const std::string& text, const std::string& prompt) {
  ShowMessageWithCode(code, text, prompt);
}

// Opens the files that the slots describe. Any failure is shown to the user, brings up the module
// menu and ends with FileStatus -1, so callers need only test for kStatusOk and must not report it
// again.
void OpenFileTable() {
  auto& s = Shared();
  int16_t failedSlot = 0;
  int16_t status = 0;
  OpenSlotFiles(failedSlot, status);
  s.FileStatus = status;
  if (status != kStatusOk) {
    // The failed slot can be outside the table, in which case the message has no description.
    const std::string description =
        failedSlot >= 1 && failedSlot <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failedSlot)] : "";
    if (status == kStatusInUse)
      ShowArMessage("001", "", PromptEnterToContinue());
    else
      ShowArMessage("", OpenFailureText(description, status), PromptEnterToContinue());
    ShowReceivablesMenu();
    s.FileStatus = -1;
    return;
  }
  const std::string& period = ArShared().PeriodCode;
  // Before the options record has been read there may be no period code, and then nothing is
  // shown.
  if (!period.empty()) {
    std::string shown = period;
    InputField("[W06H]<A027402!", {shown});
    // The display runs through InputField, so the status is set again to the result of the open.
    s.FileStatus = kStatusOk;
  }
}

// Works in two stages, since the company record decides whether the program may go on: first the
// company file alone in slot 1, then the options file in slot 2 and the printer assignments in
// slot 3. Each failure goes to the menu and leaves FileStatus at -1.
void OpenCompanyAndOptionsFiles() {
  auto& s = Shared();
  auto& ar = ArShared();
  const auto& program = ProgramShared();
  const std::string& co = program.CompanyCode;
  // Must come first, because the choice of the options file's mode below compares the selection
  // with these numbers.
  FillArProgramNumbers();
  CloseAllFiles();
  ClearSlots();
  ForgetArSlots(ar);

  SetFileSlot(1, std::string(kCompanyFileName), "COMPANY FILE FOR " + co, kModeShared);
  EndSlotList(2);
  OpenFileTable();
  if (s.FileStatus != kStatusOk) return;
  ar.CompanyFileSlot = 1;

  if (!IsValidCompanyCode(co) || !ReadArRecordByKey(1, CompanyRecordKey(co))) {
    FailToMenu("009", "", PromptEnterToContinue());
    return;
  }
  // The record is copied into shared storage here because the files are closed and the slots
  // reused further down.
  ar.Company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
  CopyCompanyRecord(ar.Company);
  ar.ModuleTitle = "Accounts Receivable";

  if (InstalledFlag(kReceivables) == kModuleBarred) return FailToMenu("079", "", PromptEnterToContinue());
  // Invoicing is checked only when the program runs as module SI; the G/L check that follows
  // applies to both.
  if (program.ModuleCode == "SI" && InstalledFlag(kInvoicing) == kModuleBarred)
    return FailToMenu("085", "", PromptEnterToContinue());
  if (InstalledFlag(kGeneralLedger) == kModuleBarred) return FailToMenu("083", "", PromptEnterToContinue());

  CloseAllFiles();
  const auto optionsName = ArOptionsFileName(ReceivablesDataPath(), co);
  if (!optionsName)
    return FailToMenu("", "The A/R data path \"" + ReceivablesDataPath() + "\" cannot name a file.",
                      PromptEnterToContinue());
  // The same two programs for which OptionsFileMode gives kModeUpdateAlone. The two places must
  // stay in step, or a program would hold the file in one mode here and another in the full table.
  const bool changesOptions =
      (program.ProgramGroup == 1 && program.Selection == ar.ProgramNumbers[kPnMaintainOptions]) ||
      (program.ProgramGroup == 2 && program.Selection == ar.ProgramNumbers[kPnClosePeriod]);
  SetFileSlot(2, *optionsName, "A/R/OPTIONS FILE FOR " + co, changesOptions ? kModeUpdateAlone : kModeReadShared);
  SetFileSlot(3, std::string(kPrinterAssignmentFileName), "Printer Assignment File For Terminal " + program.TerminalId,
          kModeShared);
  EndSlotList(4);
  OpenFileTable();
  if (s.FileStatus != kStatusOk) return;
  // The slot variables are set only after the open has succeeded, so a failed open leaves them at
  // 0.
  ar.ArOptionsFileSlot = 2;
  ar.PrinterAssignmentFileSlot = 3;

  if (!ReadArRecordByKey(2, std::string(kArOptionsKey))) return FailToMenu("004", "", PromptEnterToContinue());
  ar.Options = ArOptionsLayout().Unpack(s.Files.RecordBuffer[2]);
  // These codes outlive the open file: the period code becomes part of the data file names in
  // PlanArFileTable.
  ar.PeriodCode = ar.Options.periodCode;
  ar.GLTransferPeriod = ar.Options.glTransferPeriod;
  for (size_t k = 0; k < 4; ++k) {
    // A damaged single (NaN, or beyond a 16-bit integer) reads as 0, never as an
    // undefined conversion.
    const float value = ar.Options.serviceChargeRates[k];
    // The conversion drops the fraction, so a rate of 1.5 is stored as 1.
    ar.ServiceChargeValues[k] = std::isfinite(value) && std::fabs(value) < 32767.0f ? static_cast<int16_t>(value) : 0;
  }
  if (!IsTwoDigitCode(ar.PeriodCode) || !IsTwoDigitCode(ar.GLTransferPeriod)) {
    // The bad code is kept for the message while the shared one is cleared, so that no later step
    // shows it or builds a name from it.
    const std::string bad = ar.PeriodCode;
    ar.PeriodCode.clear();
    return FailToMenu("", "The A/R options record holds the period code \"" + bad + "\" and G/L transfer period \"" +
                              ar.GLTransferPeriod + "\"; both must be two digits.",
                      PromptEnterToContinue());
  }

  const std::string printerKey = PrinterAssignmentKey(program.TerminalId, PrinterModuleFor(program.ModuleCode));
  s.FileSlot = 3;
  s.Files.KeyNumber[3] = 1;
  s.Files.KeyValue[3] = printerKey;
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  // These three statuses mean that there is no assignment record to use. Other failures fall
  // through to the test after the read, so that a damaged file is not reported as a missing
  // record.
  if (s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries) {
    return FailToMenu("", "Accounts Receivable Printer Assignments Record For Terminal " + program.TerminalId +
                              " not found.", PromptEnterToContinue());
  }
  if (s.FileStatus == kStatusOk || s.FileStatus == kStatusFoundNewKey) ReadRecord();
  // Tested after ReadRecord, so a failed seek and a failed read end in the same message.
  if (s.FileStatus != kStatusOk && s.FileStatus != kStatusFoundNewKey)
    return FailToMenu("", "Error opening the printer file.", PromptEnterToContinue());
  CopyPrinterNumbers(PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[3]));
  // The seek may have ended with kStatusFoundNewKey, but OpenArFiles goes on only with kStatusOk.
  s.FileStatus = kStatusOk;
}

// Closes all files first and uses slot 2 for the G/L options, which is where ReadGLOptionsRecord
// expects them.
void OpenGLOptionsFile() {
  const std::string& co = ProgramShared().CompanyCode;
  CloseAllFiles();
  std::string name;
  try {
    name = DataFileName(SuiteCopies().ModuleDataPath[kGeneralLedger - 1], "GL", "", "COMP", co);
  } catch (const RuntimeError&) {
    return FailToMenu("", "The G/L data path cannot name a file.", PromptEnterToContinue());
  }
  SetFileSlot(2, name, "G/L Options File for " + co, kModeReadShared);
  EndSlotList(3);
  OpenFileTable();
}

void ReadGLOptionsRecord() {
  auto& s = Shared();
  auto& ar = ArShared();
  if (!ReadArRecordByKey(2, "GL")) return FailToMenu("004", "", PromptEnterToContinue());
  const std::string& record = s.Files.RecordBuffer[2];
  // Two characters at offset 22 need a record of 24 bytes, and those at offset 26 need 28. A
  // shorter record gives an empty text, and an empty chart generation is then reported as a fault
  // by PlanArFileTable.
  ar.GLChartGeneration = record.size() >= 24 ? record.substr(22, 2) : "";
  ar.GLPeriodCount = record.size() >= 28 ? record.substr(26, 2) : "";
  s.FileStatus = kStatusOk;
}

// Gathers the inputs from shared storage, has PlanArFileTable work out the list, and then turns
// that list into slots and slot variables. Company, options and G/L options must have been read
// before, as the names depend on them.
void BuildArFileTable() {
  auto& s = Shared();
  auto& ar = ArShared();
  const auto& program = ProgramShared();
  FillArProgramNumbers();
  CloseAllFiles();
  ClearSlots();

  ArFileTableInputs in;
  in.group = program.ProgramGroup;
  in.selection = program.Selection;
  in.glInstalled = InstalledFlag(kGeneralLedger) == kModuleInstalled;
  in.invoicingInstalled = InstalledFlag(kInvoicing) == kModuleInstalled;
  in.pointOfSale = ar.PointOfSaleLinked;
  in.importFlag = ArImportFlagSet();
  in.companyCode = program.CompanyCode;
  in.receivablesPath = ReceivablesDataPath();
  in.periodCode = ar.PeriodCode;
  in.glPath = SuiteCopies().ModuleDataPath[kGeneralLedger - 1];
  in.chartGeneration = ar.GLChartGeneration;
  std::string fault;
  const std::vector<ArTableSlot> table = PlanArFileTable(in, fault);
  // Reported before any slot is set, so a table with a fault is not opened even in part.
  if (!fault.empty()) return FailToMenu("", fault, PromptEnterToContinue());

  ArSharedBlock& a = ar;
  // Files that are not in this table must not keep a slot number from an earlier one, so all the
  // variables go to 0 before the loop sets those in use.
  ForgetArSlots(a);
  for (size_t k = 0; k < table.size(); ++k) {
    // Slots count from 1 and the table from 0.
    const int16_t slot = static_cast<int16_t>(k + 1);
    SetFileSlot(slot, table[k].fileName, table[k].description, table[k].mode);
    switch (table[k].role) {
      case ArSlotRole::Options: a.ArOptionsFileSlot = slot; break;
      case ArSlotRole::Customer: a.CustomerFileSlot = slot; break;
      case ArSlotRole::Distribution: a.DistributionFileSlot = slot; break;
      case ArSlotRole::SalesTax: a.TaxFileSlot = slot; break;
      case ArSlotRole::ShipTo: a.ShipToFileSlot = slot; break;
      case ArSlotRole::AutoTransaction: a.AutoTransactionFileSlot = slot; break;
      case ArSlotRole::Transaction: a.TransactionFileSlot = slot; break;
      case ArSlotRole::TempGL: a.TempGLFileSlot = slot; break;
      case ArSlotRole::GLChart: a.GLAccountFileSlot = slot; break;
      case ArSlotRole::SiInvoice: a.SiInvoiceFileSlot = slot; break;
      case ArSlotRole::SupplementalCustomer: a.SupplementalCustomerFileSlot = slot; break;
      case ArSlotRole::Company: a.CompanyFileSlot = slot; break;
    }
  }
  EndSlotList(static_cast<int>(table.size()) + 1);
  OpenFileTable();
  if (s.FileStatus != kStatusOk) ForgetArSlots(a);  // nothing of the table is open after a failed open
}

void OpenArFileTable() {
  auto& s = Shared();
  ArShared().ReportPageNumber = 0;
  SharedReport().PageNumber = 0;  // the counter the report pages number from
  // The G/L options are read first because the chart generation in them names the chart file.
  // BuildArFileTable closes them again before it opens the full table. Without G/L installed the
  // chart is left out and this step is not needed.
  if (InstalledFlag(kGeneralLedger) == kModuleInstalled) {
    OpenGLOptionsFile();
    if (s.FileStatus != kStatusOk) return;
    ReadGLOptionsRecord();
    if (s.FileStatus != kStatusOk) return;
  }
  BuildArFileTable();
}

// The order is fixed: the first call reads the period code and options that the second needs to
// name the data files. A failure has already been shown by then, so this only stops.
void OpenArFiles() {
  OpenCompanyAndOptionsFiles();
  if (Shared().FileStatus != kStatusOk) return;
  OpenArFileTable();
}

}  // namespace suite
