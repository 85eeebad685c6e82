// The payables file table and its opening; see ap_file_table.h.
#include "payables/lib/ap_file_table.h"

#include <chrono>
#include <cstdlib>

#include "common/frame/file_slots.h"
#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "jobcost/lib/jc_records.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Builds the table of open files in two passes, because the first decides what the second holds:
// the company record tells which modules are installed, and the options records supply the period
// code and the chart generation, left in the shared blocks. PlanPayablesFileTable then turns those
// values into a list of slots without opening anything, and OpenDataFiles copies the list into the
// shared file table and opens it. Failures in these two passes go through FailToMenu, which
// throws, so code after a check may rely on it. ReopenPayablesTableWithOptionsMode works on the
// names and modes already in the table, so the table must have been filled before it is called.
bool Maintenance(int group) { return group == 1; }
bool Processing(int group) { return group == 2; }
bool Reports(int group) { return group == 3; }

// Ends the opener with its message, back in the payables menu.
[[noreturn]] void FailToMenu(const std::string& code, const std::string& text) {
  ShowPayablesMessage(code, text);
  // Status 0 means an open table to the callers, so a failed opening must leave something else
  // behind.
  Shared().FileStatus = -1;
  throw ResumeAtModuleMenu{};
}

// Files are closed while the table still describes them; only then are the names wiped. Slots
// count from 1, and entry 0 is left alone.
void ClearTable() {
  auto& files = Shared().Files;
  CloseAllFiles();
  for (int slot = 1; slot <= kFileSlots; ++slot) {
    files.FileName[static_cast<size_t>(slot)].clear();
    files.FileDescription[static_cast<size_t>(slot)].clear();
    files.FileMode[static_cast<size_t>(slot)] = kModeShared;
  }
}

// Opens the table as set; a failure shows "106" for a file held elsewhere, else the
// slot's description + " not found. ", and ends in the menu.
void OpenTableOrFail() {
  auto& s = Shared();
  int16_t failed = 0;
  int16_t status = 0;
  OpenSlotFiles(failed, status);
  s.FileStatus = status;
  if (status == kStatusOk) return;
  if (status == kStatusInUse || status == kStatusBusy) FailToMenu("106", "");
  // The failed slot number is checked before it is used as an index; outside 1 to kFileSlots the
  // message goes out without a description.
  const std::string description =
      failed >= 1 && failed <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failed)] : "";
  FailToMenu("", description + " not found. ");
}

// Reads the record of exactly `key` under key 1 of `slot`: 0, 105 when it is not on
// file, or the failure.
int16_t ReadByKey(int16_t slot, const std::string& key) {
  auto& s = Shared();
  // A successful read is not enough: the key now held in the slot must equal the whole key asked
  // for, so landing on a longer key that merely begins with it does not count.
  if (ReadRecordByExactKey(slot, 1, key) && s.Files.KeyValue[static_cast<size_t>(slot)] == key) return kStatusOk;
  const int16_t status = s.FileStatus;
  // kStatusOk belongs in this list because a read can succeed on a different key, which for the
  // caller is the same as no record.
  if (status == kStatusOk || status == kStatusFoundNewKey || status == kStatusKeyNotFound ||
      status == kStatusEndOfKey || status == kStatusNoEntries)
    return kStatusKeyNotFound;
  return status;
}

// Expects a record of full length, since each flag is taken as the first character of its field.
// The interface and list flags become true for 'Y' alone; any other letter counts as no.
void CopyOptions(const std::string& record) {
  auto& ap = PayablesShared();
  const auto letter = [&](int field) { return GetField(kOptionsSlot, field, record)[0]; };
  ap.MenuReturnFlag = letter(kOptMenuReturn);
  ap.ChangesAllowed = letter(kOptChangesAllowed);
  ap.OptionsField6 = letter(6);
  ap.TransactionsByGeneration = letter(kOptByGeneration);
  ap.PeriodCode = GetField(kOptionsSlot, kOptPeriodCode, record);
  ap.OptionsField9 = GetField(kOptionsSlot, 9, record);
  ap.GLInterface = letter(kOptGLInterface) == 'Y';
  ap.JobCostInterface = letter(kOptJobCostInterface) == 'Y';
  ap.WideVendorList = letter(kOptWideVendorList) == 'Y';
  // Network mode "M" overrides the record and forces 'N'; otherwise the one letter on file is
  // spread over the whole of FunctionFlags.
  const char flag = ProgramShared().NetworkMode == "M" ? 'N' : letter(kOptFunctionFlags);
  ap.FunctionFlags.fill(flag);
}

// Phase 1: the company record, the options, the G/L options, the printer record.
void OpenControlFiles() {
  auto& s = Shared();
  auto& ap = PayablesShared();
  auto& program = ProgramShared();
  const std::string& co = program.CompanyCode;
  // Both codes go into file names and record keys further down, so they are refused here, before
  // the current table is cleared.
  if (!IsValidCompanyCode(co)) FailToMenu("", "The company code \"" + co + "\" cannot name a file.");
  const std::string module = PayablesModuleCode();
  if (module.empty()) FailToMenu("", "The module code \"" + program.ModuleCode + "\" is not a payables module.");

  ClearTable();
  // The company file is opened by itself first, because its record decides whether the G/L options
  // file joins the second open.
  SetFileSlot(1, std::string(kCompanyFileName), "Company File For " + co, kModeShared);
  OpenTableOrFail();
  if (ReadByKey(1, CompanyRecordKey(co)) != kStatusOk) FailToMenu("", "Cannot read Company file For " + co);
  ap.Company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
  CopyCompanyRecord(ap.Company);
  SuiteCopies().CompanyName = TrimRight(SuiteCopies().CompanyName);
  ap.CompanyAccountDigit = ap.Company.accountLength;
  // Module numbers count from 1 and the flags from 0, hence the subtraction. A module in any state
  // other than kModuleInstalled is treated as absent.
  ap.GLInstalled = SuiteCopies().InstalledModules[kGeneralLedgerModule - 1] == kModuleInstalled ? "Y" : "N";
  ap.JobCostInstalled = SuiteCopies().InstalledModules[kJobCostModule - 1] == kModuleInstalled ? "Y" : "N";
  program.DataPath = PayablesDataPath();

  const auto options = PayablesFileName(PayablesDataPath(), "", PayablesFile::Options, co);
  if (!options) FailToMenu("", "The payables data path \"" + PayablesDataPath() + "\" cannot name a file.");
  // Slots of this temporary table are handed out in turn: with the general ledger the options, G/L
  // options and printer files get 2, 3 and 4; without it the printer file moves up to 3.
  // OpenDataFiles later replaces the whole arrangement.
  int16_t next = 2;
  const int16_t optionsSlot = next++;
  SetFileSlot(optionsSlot, *options, "Accounts Payable Options File For " + co, kModeReadShared);
  // Zero stands for no G/L options file and is tested again before that record is read.
  int16_t glOptionsSlot = 0;
  if (GLInstalled()) {
    std::string name;
    try {
      // DataFileName reports a name it cannot build by throwing; that is turned into a message
      // here so that the user still ends in the menu.
      name = DataFileName(GLDataPath(), "GL", "", "COMP", co);
    } catch (const RuntimeError&) {
      FailToMenu("", "The G/L data path \"" + GLDataPath() + "\" cannot name a file.");
    }
    glOptionsSlot = next++;
    SetFileSlot(glOptionsSlot, name, "General Ledger Options File for " + co, kModeReadShared);
  }
  const int16_t printerSlot = next++;
  SetFileSlot(printerSlot, std::string(kPrinterAssignmentFileName), "Printer Assignment File For Terminal " + program.TerminalId,
          kModeShared);
  OpenTableOrFail();

  // The printer record depends on both the terminal and the module, so a terminal set up for
  // another module can still be reported as not found.
  int16_t status = ReadByKey(printerSlot, PrinterAssignmentKey(program.TerminalId, PrinterModuleFor(module)));
  if (status == kStatusKeyNotFound)
    FailToMenu("", "Accounts Payable Printer Assignments Record For Terminal " + program.TerminalId + " not found.");
  if (status != kStatusOk) FailToMenu("", "Error opening the printer file.");
  CopyPrinterNumbers(PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(printerSlot)]));

  status = ReadByKey(optionsSlot, std::string(kPayablesOptionsKey));
  if (status == kStatusKeyNotFound) FailToMenu("", "Cannot read Accounts Payable Options file for " + co);
  if (status != kStatusOk) FailToMenu("106", "");
  // The record buffer goes at once: the passwords of fields 2 and 3 are not kept.
  std::string optionsRecord = s.Files.RecordBuffer[static_cast<size_t>(optionsSlot)];
  s.Files.RecordBuffer[static_cast<size_t>(optionsSlot)].clear();
  // A short record is filled with spaces to its defined length, so that the field reads in
  // CopyOptions find every field present.
  optionsRecord.resize(static_cast<size_t>(RecordLength(kOptionsSlot)), ' ');
  CopyOptions(optionsRecord);
  // This working copy also holds the password fields, so it is overwritten once the options have
  // been taken from it.
  optionsRecord.assign(optionsRecord.size(), ' ');
  if (!IsPayablesPeriodCode(ap.PeriodCode)) {
    // The bad code is copied for the message before the shared one is cleared; clearing it keeps
    // later code from building file names with it.
    const std::string bad = ap.PeriodCode;
    ap.PeriodCode.clear();
    FailToMenu("", "The A/P options record holds the period code \"" + bad + "\"; it must be two digits.");
  }

  // These values stand when the general ledger is not installed: no chart generation and accounts
  // of 12 digits.
  ap.ChartGeneration.clear();
  ap.GLAccountLength = 12;
  if (glOptionsSlot != 0) {
    status = ReadByKey(glOptionsSlot, "GL");
    if (status == kStatusKeyNotFound) FailToMenu("", "General Ledger Options file for " + co + " not found. ");
    if (status != kStatusOk) FailToMenu("106", "");
    const std::string& gl = s.Files.RecordBuffer[static_cast<size_t>(glOptionsSlot)];
    // The generation is the 23rd and 24th characters of the record and the account length the 27th
    // and 28th. A record shorter than 24 characters leaves the generation empty, which
    // PlanPayablesFileTable then refuses; one shorter than 28 keeps the length of 12.
    ap.ChartGeneration = gl.size() >= 24 ? gl.substr(22, 2) : "";
    ap.GLAccountLength = gl.size() >= 28 ? std::atoi(gl.substr(26, 2).c_str()) : 12;
  }
  ap.ReportDate = TodayText();
}

// Phase 2: the data files of the function.
void OpenDataFiles() {
  auto& s = Shared();
  auto& ap = PayablesShared();
  const auto& program = ProgramShared();
  // The plan sees nothing but these inputs, so whatever influences the table has to be copied in
  // here.
  PayablesTableInputs in;
  in.group = program.ProgramGroup;
  in.selection = program.Selection;
  in.glInstalled = GLInstalled();
  in.jobCostInstalled = JobCostInstalled();
  in.installing = SuiteCopies().InstalledModules[kPayablesModule - 1] == kModuleInstalling;
  in.companyCode = program.CompanyCode;
  in.terminalId = program.TerminalId;
  in.payablesPath = PayablesDataPath();
  in.periodCode = ap.PeriodCode;
  in.glPath = GLDataPath();
  in.chartGeneration = ap.ChartGeneration;
  in.jobCostPath = PayablesJobCostPath();
  std::string fault;
  const std::vector<PayablesTableSlot> table = PlanPayablesFileTable(in, fault);
  // Checked before anything is filled in, because a faulty plan comes back as an empty table.
  if (!fault.empty()) FailToMenu("", fault);

  // Used for both opens. It starts with ClearTable, so a second call closes the files of the first
  // before setting the same slots again.
  const auto fill = [&](bool optionsReadOnly) {
    ClearTable();
    // Both slots are found by file name below, as their numbers vary with the function. Zero
    // remains when the file is not in the table, as with the printer file outside options
    // maintenance.
    ap.CompanyFileSlot = ap.PrinterFileSlot = 0;
    for (const PayablesTableSlot& entry : table) {
      if (entry.unused) continue;  // left empty: no file is opened in it
      const bool options = entry.slot == kOptionsSlot;
      SetFileSlot(entry.slot, entry.fileName, entry.description, options && optionsReadOnly ? kModeReadShared : entry.mode);
      if (entry.fileName == kCompanyFileName) ap.CompanyFileSlot = entry.slot;
      if (entry.fileName == kPrinterAssignmentFileName) ap.PrinterFileSlot = entry.slot;
    }
  };
  fill(false);
  OpenTableOrFail();
  // For reports 6 and 7 the first open takes the options file in kModeUpdateAlone, which succeeds
  // only if the mode can be granted; the second then holds it in kModeReadShared while the
  // function runs.
  if (ReopensOptionsReadOnly(in.group, in.selection)) {
    fill(true);
    int16_t failed = 0;
    int16_t status = 0;
    OpenSlotFiles(failed, status);
    s.FileStatus = status;
    if (status != kStatusOk) FailToMenu("", "Error encountered opening files.");
  }
  s.FileStatus = kStatusOk;
}

}  // namespace

// For example, processing selection 7 gets kModeUpdateAlone, selection 2 gets kModeShared and
// selection 1 falls to the default, kModeReadShared. A group outside 1 to 3 also ends with
// kModeReadShared, so a new function that writes the options must be added here.
int16_t PayablesOptionsFileMode(int group, int selection) {
  if (Maintenance(group)) return selection == 3 ? kModeUpdateAlone : kModeShared;
  if (Processing(group)) {
    switch (selection) {
      case 2: case 3: case 4: case 5: case 10: case 11: return kModeShared;
      case 7: case 9: case 12: return kModeUpdateAlone;
      default: return kModeReadShared;
    }
  }
  if (Reports(group) && (selection == 6 || selection == 7)) return kModeUpdateAlone;
  return kModeReadShared;
}

// The two report selections are the same pair that PayablesOptionsFileMode opens alone; keep both
// functions in step when selections change.
bool ReopensOptionsReadOnly(int group, int selection) {
  return (Reports(group) && (selection == 6 || selection == 7)) ||
         (Processing(group) && (selection == 1 || selection == 6 || selection == 8));
}

std::vector<PayablesTableSlot> PlanPayablesFileTable(const PayablesTableInputs& in, std::string& fault) {
  fault.clear();
  const std::string& co = in.companyCode;
  std::vector<PayablesTableSlot> table;
  // Entries must be added in rising slot order. Gaps are filled with unused entries, so entry n of
  // the table always describes slot n + 1: without the general ledger, adding slot 2 first puts an
  // unused slot 1 in front.
  auto add = [&](int16_t slot, const std::string& name, const std::string& description, int16_t mode) {
    while (static_cast<int16_t>(table.size()) + 1 < slot)
      table.push_back({static_cast<int16_t>(table.size() + 1), "", "", 0, true});
    table.push_back({slot, name, description, mode, false});
  };
  // The first fault is the one reported. Planning goes on after it, which is harmless because the
  // table is emptied at the end.
  auto failed = [&](const std::string& why) {
    if (fault.empty()) fault = why;
    return std::string();
  };

  if (in.glInstalled) {
    std::string chart;
    // The generation is checked before it goes into a name; a bad one and a name that DataFileName
    // rejects both leave the chart name empty and meet in the same fault.
    if (IsPayablesPeriodCode(in.chartGeneration)) {
      try {
        chart = DataFileName(in.glPath, "GL", in.chartGeneration, "MST", co);
      } catch (const RuntimeError&) {
      }
    }
    if (chart.empty())
      failed("The G/L chart generation \"" + in.chartGeneration + "\" or the G/L data path cannot name a file.");
    add(kGLChartSlot, chart, "General Ledger Chart of Accounts File For " + co, kModeShared);
  }
  const auto options = PayablesFileName(in.payablesPath, "", PayablesFile::Options, co);
  if (!options) failed("The payables data path \"" + in.payablesPath + "\" or the company code cannot name a file.");
  add(kOptionsSlot, options.value_or(""), "Accounts Payable Options File For " + co,
      PayablesOptionsFileMode(in.group, in.selection));

  const bool optionsMaintenance = Maintenance(in.group) && in.selection == 3;
  // During installation and in options maintenance the period files and job-cost masters stay out
  // of the table, so these functions can run before such files exist.
  if (!in.installing && !optionsMaintenance) {
    for (PayablesFile file : PayablesPeriodFiles()) {
      // Processing selection 11 runs without the G/L transfer file open. Its slot becomes an
      // unused entry if the job-cost masters follow; otherwise the company file takes the number.
      if (file == PayablesFile::GLTransfer && Processing(in.group) && in.selection == 11) continue;
      const auto name = PayablesFileName(in.payablesPath, in.periodCode, file, co);
      if (!name) failed("The A/P period code \"" + in.periodCode + "\" cannot name a file.");
      add(PayablesSlotOf(file), name.value_or(""), std::string(PayablesFileDefinitionOf(file).description) + co,
          kModeShared);
    }
    if (in.jobCostInstalled) {
      const struct { int16_t slot; JobCostFile file; const char* description; } masters[] = {
          {kJobMasterSlot, JobCostFile::JobMaster, "Job Cost Master File For "},
          {kPhaseMasterSlot, JobCostFile::PhaseMaster, "Job Cost Phase File For "},
          {kCostCodeMasterSlot, JobCostFile::CostMaster, "Job Cost Cost File For "},
      };
      for (const auto& m : masters) {
        const auto name = JobCostFileName(in.jobCostPath, m.file, co);
        if (!name) failed("The job-cost data path \"" + in.jobCostPath + "\" cannot name a file.");
        // Payables only reads the masters.
        add(m.slot, name.value_or(""), m.description + co, kModeReadShared);
      }
    }
  }
  // The printer file takes the next free slot, which is 3 here since only the chart and options
  // slots come before it.
  if (optionsMaintenance)
    add(static_cast<int16_t>(table.size() + 1), std::string(kPrinterAssignmentFileName),
        "Printer Assignment File For Terminal " + in.terminalId, kModeShared);
  // The company file has no fixed number: it is 14 when the job-cost masters are present, 4 in
  // options maintenance and 3 during installation.
  add(static_cast<int16_t>(table.size() + 1), std::string(kCompanyFileName), "Company File For " + co,
      kModeReadShared);
  // A caller never receives a partly named table; the fault text and an empty list go together.
  if (!fault.empty()) table.clear();
  return table;
}

// The file system is checked with no files open. The control files must come before the data
// files, since the second step reads the period code and installed flags that the first leaves in
// shared storage.
void OpenPayablesFiles() {
  auto& s = Shared();
  CloseAllFiles();
  CheckFileSystem();
  if (s.FileStatus != 0) {
    ShowPayablesMessage("", RuntimeErrorText(s.FileStatus) + ".");
    throw ResumeAtModuleMenu{};
  }
  OpenControlFiles();
  OpenDataFiles();
}

int16_t ReopenPayablesTableWithOptionsMode(int16_t mode) {
  auto& s = Shared();
  auto& files = s.Files;
  // Kept before the change, so that a refused mode can be undone.
  const int16_t earlier = files.FileMode[kOptionsSlot];
  CloseAllFiles();
  files.FileMode[kOptionsSlot] = mode;
  int16_t failed = 0;
  int16_t status = 0;
  OpenSlotFiles(failed, status);
  if (status == kStatusOk) {
    s.FileStatus = kStatusOk;
    return status;
  }
  // The caller still needs a working table after a refusal, so it is opened again as it was. The
  // first status is then put back into FileStatus and returned, which tells the caller that the
  // requested mode was not obtained.
  files.FileMode[kOptionsSlot] = earlier;
  int16_t again = 0;
  OpenSlotFiles(failed, again);
  s.FileStatus = again;
  if (again != kStatusOk) FailToMenu("", "Error encountered opening files.");
  s.FileStatus = status;
  return status;
}

std::string TodayText() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd(today);
  const auto day = DayNumberFromCivil({static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                                       static_cast<int>(static_cast<unsigned>(ymd.day()))});
  // A date that cannot be converted gives eight spaces, the width of a normal date text.
  return day ? DateToText(*day) : std::string(8, ' ');
}

}  // namespace suite
