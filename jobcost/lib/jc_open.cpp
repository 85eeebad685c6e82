// The job-cost opener; see jc_open.h.
#include "jobcost/lib/jc_open.h"

#include "common/frame/file_slots.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "jobcost/lib/jc_common.h"
#include "jobcost/lib/jc_company_files.h"
#include "jobcost/lib/jc_company_record.h"
#include "jobcost/lib/jc_menu.h"
#include "jobcost/lib/jc_records.h"
#include "jobcost/lib/jc_shared.h"
#include "runtime/core/errors.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"

namespace suite {
namespace {

// Opens the control files a job-cost function needs and copies their settings into shared state.
// The company file is first opened alone and its record read; then a table of slots is planned,
// opened as a whole and read record by record. Slot numbers tie the steps together, as each record
// is read through the slot the plan gave its file. A failure that stops the opener shows a
// message, runs the menu and leaves FileStatus -1, so callers must test FileStatus before using
// the files.
constexpr int16_t kCompanySlot = 1;
constexpr int16_t kOptionsSlot = 2;
constexpr int16_t kPrinterSlot = 3;

// Shows the failure, runs the menu, and leaves FileStatus -1.
void FailToMenu(const std::string& code, const std::string& text) {
  if (!code.empty()) ShowMessageCode(code);
  else ShowMessageText(text);
  CloseAllFiles();
  // Set before the menu so that it sees a failed entry and starts the maintenance program anew
  // instead of continuing in this one. It is set again afterwards because the menu's own calls can
  // change the status, and the caller must still see the failure.
  Shared().FileStatus = -1;
  ShowJobCostMenu();
  Shared().FileStatus = -1;
}

void ClearTable() {
  CloseAllFiles();
  ClearFileSlots(kModeShared);
}

// Opens the table as set: 0, or the open status with the failed slot.
int16_t OpenTable(int16_t& failed) {
  int16_t status = 0;
  OpenSlotFiles(failed, status);
  return status;
}

std::string DescriptionOf(int16_t slot) {
  // Slots count from 1, so the 0 that failed starts with gives an empty description instead of an
  // index into the table.
  return slot >= 1 && slot <= kFileSlots ? Shared().Files.FileDescription[static_cast<size_t>(slot)] : "";
}

bool Found(int16_t slot, const std::string& key) {
  // A successful read is not enough: the key found must equal the key asked for. On success the
  // record is in the slot's RecordBuffer; on failure FileStatus can tell the reason.
  return ReadRecordByExactKey(slot, 1, key) && Shared().Files.KeyValue[static_cast<size_t>(slot)] == key;
}

// Step 2: the company record of the mode's company file.
bool ReadCompanyRecord() {
  auto& s = Shared();
  const auto& program = ProgramShared();
  const bool multiUser = program.NetworkMode == "M";
  const auto file = CompanyFileOf(multiUser, program.CompanyCode);
  if (!file) {
    FailToMenu("", "The company code \"" + program.CompanyCode + "\" cannot name a file.");
    return false;
  }
  ClearTable();
  // Only slot 1 is filled for this first open; OpenJobCostFiles clears the table again and opens
  // the company file a second time with the others.
  SetFileSlot(kCompanySlot, file->fileName, file->description, kModeShared);
  int16_t failed = 0;
  const int16_t status = OpenTable(failed);
  if (status != kStatusOk) {
    FailToMenu("", file->description + (status == kStatusInUse ? " in use by another program." : " not found. "));
    return false;
  }
  if (!Found(kCompanySlot, file->key)) {
    FailToMenu("", "Company File For " + program.CompanyCode + " not found. ");
    return false;
  }
  CopyJobCostCompanyRecord(multiUser, s.Files.RecordBuffer[kCompanySlot]);
  return true;
}

void CopyOptions(std::string record, bool multiUser) {
  auto& jc = JobCostShared();
  // Cuts or pads the record to the layout's fixed length, so that a short record unpacks with
  // blanks at its end.
  record.resize(kJobCostOptionsLength, ' ');
  JobCostOptionsRecord options = JobCostOptionsLayout().Unpack(record);
  record.assign(record.size(), ' ');
  // Both password fields are blanked before the options are stored, so the shared copy does not
  // carry them.
  options.controllerPassword.assign(8, ' ');
  options.operatorPassword.assign(8, ' ');
  if (multiUser) options.backupCodes.fill('N');
  jc.Options = options;
  jc.OptionsRead = true;
  // In multi-user mode the printer numbers come from the terminal's own assignment record in step
  // 8 instead.
  if (!multiUser) SuiteCopies().PrinterNumber = options.printerNumbers;
}

}  // namespace

int16_t JobCostOptionsFileMode(bool multiUser, int group) {
  if (!multiUser) return kModeShared;
  // Reports and lists, groups 3 and 4, take the read mode; any other group, 0 included, opens the
  // options file for update alone.
  return group == 3 || group == 4 ? kModeReadShared : kModeUpdateAlone;
}

std::vector<JobCostControlSlot> PlanJobCostControlFiles(const JobCostControlInputs& in, std::string& fault) {
  fault.clear();
  const std::string& co = in.companyCode;
  std::vector<JobCostControlSlot> table;
  const auto company = CompanyFileOf(in.multiUser, co);
  const auto options = JobCostFileName(in.jobCostPath, JobCostFile::Options, co);
  if (!company || !options) {
    fault = "The job-cost data path \"" + in.jobCostPath + "\" or the company code cannot name a file.";
    return {};
  }
  // Module 0 marks job cost's own files, which step 6 of the opener passes over.
  table.push_back({kCompanySlot, company->fileName, company->description, kModeShared, 0, ""});
  table.push_back({kOptionsSlot, *options, "Job Cost Options File For " + co,
                   JobCostOptionsFileMode(in.multiUser, in.group), 0, ""});
  if (in.multiUser)
    table.push_back({kPrinterSlot, std::string(kPrinterAssignmentFileName), "Q.T.A Printer Assignment File",
                     kModeShared, 0, ""});
  const struct {
    int module;
    const char* code;
    const char* description;
  } linked[] = {
      {kPayablesModuleNumber, "AP", "Accounts Payable Company File For "},
      {kReceivablesModuleNumber, "AR", "Accounts Receivable Company File For "},
      {kPayrollModuleNumber, "PR", "Payroll Company File For "},
  };
  for (const auto& l : linked) {
    // Module numbers count from 1 and the arrays from 0.
    const size_t k = static_cast<size_t>(l.module - 1);
    if (in.installed[k] != 'Y') continue;
    std::string name;
    try {
      name = DataFileName(in.modulePaths[k], l.code, "", "COMP", co);
    } catch (const RuntimeError&) {
      fault = "The data path \"" + in.modulePaths[k] + "\" of module " + l.code + " cannot name a file.";
      return {};
    }
    // The next free slot follows from the table size. With payables and payroll installed they get
    // slots 4 and 5 in multi-user mode, but 3 and 4 otherwise, as there is no printer file. The
    // code is kept as the key of the record read in step 6.
    table.push_back({static_cast<int16_t>(table.size() + 1), name, l.description + co,
                     in.multiUser ? kModeReadShared : kModeShared, l.module, l.code});
  }
  return table;
}

void OpenJobCostFiles() {
  auto& s = Shared();
  auto& jc = JobCostShared();
  auto& program = ProgramShared();
  const bool multiUser = program.NetworkMode == "M";
  const std::string& co = program.CompanyCode;
  jc.CurrentFunction = program.Selection;
  jc.DataChanged = false;

  // 1.
  if (multiUser) CloseAllFiles();
  CheckFileSystem();
  if (s.FileStatus != 0) {
    FailToMenu("", RuntimeErrorText(s.FileStatus) + ".");
    return;
  }
  // 2.
  if (!ReadCompanyRecord()) return;
  // 3-4.
  JobCostControlInputs in;
  // The plan works on this copy alone and touches no file, so a bad path is reported before the
  // table is cleared.
  in.multiUser = multiUser;
  in.group = program.ProgramGroup;
  in.companyCode = co;
  in.jobCostPath = jc.JobCostPath;
  for (int k = 0; k < kModuleCount; ++k) {
    in.installed[static_cast<size_t>(k)] = SuiteCopies().InstalledModules[static_cast<size_t>(k)];
    in.modulePaths[static_cast<size_t>(k)] = SuiteCopies().ModuleDataPath[static_cast<size_t>(k)];
  }
  std::string fault;
  const std::vector<JobCostControlSlot> table = PlanJobCostControlFiles(in, fault);
  if (!fault.empty()) {
    FailToMenu("", fault);
    return;
  }
  if (ModuleInstalledFlag(kJobCostModuleNumber) == kModuleInstalling) {
    // The options file must exist before the table is opened. An existing file is accepted, so
    // opening again during the installation does not fail.
    const int made = CreateJobCostOptionsFile(jc.JobCostPath, co);
    if (made != kStatusOk && made != kStatusExists) {
      FailToMenu("", "Error Creating Job Cost Options File For " + co);
      return;
    }
  }
  ClearTable();
  for (const JobCostControlSlot& entry : table) SetFileSlot(entry.slot, entry.fileName, entry.description, entry.mode);
  // 5.
  int16_t failed = 0;
  const int16_t status = OpenTable(failed);
  if (status == kStatusInUse || status == kStatusBusy) {
    FailToMenu("011", "");
    return;
  }
  if (status != kStatusOk) {
    FailToMenu("", DescriptionOf(failed) + " not found.");
    return;
  }
  // 6.
  jc.PayablesOptions23.clear();
  // Emptied first, so that a module not installed, or without its record, does not keep the value
  // of an earlier company or opening.
  jc.ReceivablesPeriod.clear();
  jc.PayrollGeneration.clear();
  for (const JobCostControlSlot& entry : table) {
    if (entry.module == 0) continue;
    std::string* kept = entry.module == kPayablesModuleNumber     ? &jc.PayablesOptions23
                        : entry.module == kReceivablesModuleNumber ? &jc.ReceivablesPeriod
                                                                   : &jc.PayrollGeneration;
    if (Found(entry.slot, entry.optionsKey)) {
      // Keeps characters 23 and 24, at offset 22; a record shorter than 24 characters gives an
      // empty value.
      const std::string& record = s.Files.RecordBuffer[static_cast<size_t>(entry.slot)];
      *kept = record.size() >= 24 ? record.substr(22, 2) : "";
      s.Files.RecordBuffer[static_cast<size_t>(entry.slot)].clear();
    } else {
      // A missing record does not stop job cost: the module's path is emptied in the shared copy
      // and the loop goes on.
      SuiteCopies().ModuleDataPath[static_cast<size_t>(entry.module - 1)].clear();
    }
  }
  // 7.
  if (!Found(kOptionsSlot, std::string(kJobCostOptionsKey))) {
    // A busy or in-use status means the record could not be reached just now; any other reason is
    // reported as not found.
    const int16_t why = s.FileStatus;
    if (why == kStatusBusy || why == kStatusInUse)
      FailToMenu("", DescriptionOf(kOptionsSlot) + " in use by another program.");
    else
      FailToMenu("", "Job Cost Options File For " + co + " not found. ");
    return;
  }
  CopyOptions(s.Files.RecordBuffer[kOptionsSlot], multiUser);
  // The raw record still holds the password fields that CopyOptions blanked in its own copy, so
  // the buffer is emptied too.
  s.Files.RecordBuffer[kOptionsSlot].clear();
  // 8.
  if (multiUser) {
    if (!Found(kPrinterSlot, PrinterAssignmentKey(program.TerminalId, "JC"))) {
      FailToMenu("", "Cannot read Job Cost Printer Assignments Record for Terminal " + program.TerminalId);
      return;
    }
    CopyPrinterNumbers(PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[kPrinterSlot]));
  }
  s.FileStatus = kStatusOk;
}

}  // namespace suite
