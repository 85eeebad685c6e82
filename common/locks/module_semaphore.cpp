// The module semaphore and the multi-user guards.
#include "common/locks/module_semaphore.h"

#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "runtime/core/errors.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {

namespace {

// Refused shared hold: the message, then the suite menu with selection "00".
[[noreturn]] void ReturnToSuiteMenu(const std::string& moduleName) {
  ShowTextMessage(ModuleBusyText(moduleName), ReturnToMenuPrompt());
  // The stored string is read back before it is changed, so the menu gets it with the module code
  // untouched and the handle place as KeepHandle left it; just the return flag and the selection
  // differ.
  FetchParameterString(ParameterString());
  SetParameterField(ParameterString(), kReturnFlag, "0");
  SetParameterField(ParameterString(), kSelection, "00");
  StoreParameterString(ParameterString());
  // Control must not come back from here: LockModuleExclusive goes on to its "other users" message
  // right after the call and relies on not getting there when even the shared hold was refused.
  ChainToProgram(kSuiteMenuProgram);
}

// The start of every request: the module's handle position and name, and its
// semaphore file. The name is built (and checked) before the old handle is closed,
// so a refused name leaves the stored hold as it was, never a closed handle that a
// later hold could be given the number of. Then the old hold is released. False,
// with nothing done, for a module code outside the table.
bool BeginRequest(const std::string& dataPath, const std::string& moduleCode, int& position, std::string& moduleName,
                  std::string& file) {
  ModuleNameAndSlot(moduleCode, position, moduleName);
  if (position == 0) return false;
  file = ModuleSemaphoreFile(dataPath, moduleCode, ProgramShared().CompanyCode);
  // The hold may have been taken by an earlier program of this terminal's chain, so its handle is
  // looked up in the stored string, not in what this program happens to have in memory.
  FetchParameterString(ParameterString());
  int status = 0;
  // Closing comes before the caller's open; otherwise a workstation's own shared hold would refuse
  // its exclusive request. The close status is not examined, and the place is zeroed whatever it
  // says.
  LockServiceClose(GetParameterHandle(ParameterString(), position), status);
  SetParameterHandle(ParameterString(), position, 0);
  return true;
}

// Callers run this straight after an open, before any message or program start, so the stored
// string names the current handle while the user is still reading or the next program begins.
void KeepHandle(int position, int16_t handle) {
  SetParameterHandle(ParameterString(), position, handle);
  StoreParameterString(ParameterString());
}

}  // namespace

int OptionsOpenErrorNumber(int16_t openStatus) {
  switch (openStatus) {
    case kStatusPermissionDenied: return 70;  // permission denied
    case kStatusMissing: return 53;           // file not found
    case kStatusBadName: return kBadFileNameError;
    default: return 75;                       // path/file access error
  }
}

void ModuleNameAndSlot(std::string_view moduleCode, int& handlePosition, std::string& moduleName) {
  const int k = ModuleNumber(moduleCode);
  // Both outputs are written for an unknown code too, so a caller's earlier values cannot pass for
  // an answer.
  if (k == 0) {
    handlePosition = 0;
    moduleName.clear();
    return;
  }
  // Module numbers start at 1 and a handle takes two bytes. "AR" is number 3: position 104 + 2 * 2
  // = 108, and its name is at index 2 of the table.
  handlePosition = kFirstModuleHandlePosition + 2 * (k - 1);
  moduleName = std::string(kModuleNames[static_cast<size_t>(k - 1)]);
}

void ReleaseHoldAt(int handlePosition) {
  std::string& p = ParameterString();
  const int16_t handle = GetParameterHandle(p, handlePosition);
  // Zero marks a place without a hold. Going on would overwrite the stored string with the copy in
  // memory although nothing was released.
  if (handle == 0) return;
  int status = 0;
  LockServiceClose(handle, status);
  SetParameterHandle(p, handlePosition, 0);
  StoreParameterString(p);
}

void ReleaseModule(std::string_view moduleCode) {
  int position = 0;
  std::string name;
  ModuleNameAndSlot(moduleCode, position, name);
  // Position 0 is the answer for an unknown code, not a place in the string, so it must not reach
  // ReleaseHoldAt.
  if (position != 0) ReleaseHoldAt(position);
}

std::string ModuleSemaphoreFile(std::string_view dataPath, std::string_view moduleCode,
                                std::string_view companyCode) {
  const auto path = NormaliseDataPath(dataPath);
  // A refused path comes back empty and is tested first, so the dereference below is reached with
  // a value. All three refusals give the same error number.
  if (!path || !IsValidModuleCode(moduleCode) || !IsValidCompanyCode(companyCode))
    throw RuntimeError(kBadFileNameError, "Bad file name for the module semaphore.");
  // No separator is added here: the normalised path is either empty or ends in one. "BOOKS\ACME\"
  // with "SI" and "01" gives "BOOKS/ACME/SIUTMU.S01".
  return *path + std::string(moduleCode) + "UTMU.S" + std::string(companyCode);
}

std::string ModuleBusyText(const std::string& moduleName) {
  return "A process is now running in the " + moduleName +
         " module that requires that all other users exit from this module. "
         "As soon as this process is complete, you may return to this module.";
}

std::string OtherUsersInModuleText(const std::string& moduleName) {
  return "Other users are currently running programs which affect " + moduleName + "'s data files.  " +
         "This program requires that all users exit from any module which affects " + moduleName + "'s data.";
}

std::string ReturnToMenuPrompt() { return "03]Press " + kEnterGlyph + " to return to the menu...<I000001>"; }

void LockModuleShared(const std::string& dataPath, const std::string& moduleCode) {
  int position = 0;
  std::string name, file;
  if (!BeginRequest(dataPath, moduleCode, position, name, file)) return;
  int16_t handle = 0;
  int status = 0;
  LockServiceOpenShared(file, handle, status);
  // Stored before the status is judged, because the old hold is already closed: on a refusal the
  // stored string would otherwise go on naming a closed handle.
  KeepHandle(position, handle);
  if (status == kLockGranted) return;
  ReturnToSuiteMenu(name);
}

void LockModuleExclusive(const std::string& dataPath, int16_t& granted, const std::string& moduleCode) {
  // Set first, so that an unknown code, an exception or the fallback to a shared hold leaves 0
  // with the caller.
  granted = 0;
  int position = 0;
  std::string name, file;
  if (!BeginRequest(dataPath, moduleCode, position, name, file)) return;
  int16_t handle = 0;
  int status = 0;
  LockServiceOpenExclusive(file, handle, status);
  if (status == kLockGranted) {
    KeepHandle(position, handle);
    granted = -1;
    return;
  }
  // The earlier hold was given up in BeginRequest, so falling back means asking for a shared one
  // afresh, and that can be refused as well.
  LockServiceOpenShared(file, handle, status);
  KeepHandle(position, handle);
  if (status != kLockGranted) ReturnToSuiteMenu(name);
  // Reached with the shared hold in place: the user stays in the module, and granted is still 0.
  ShowTextMessage(OtherUsersInModuleText(name), "03K][H]PRESS " + kEnterGlyph + " TO CONTINUE<I003601500>");
}

std::string OptionsFileInUseText() {
  return "This module's data files are opened for update by another program."
         "This program cannot be run until the other program is finished.";
}

int16_t OpenOptionsFileDenyWrite(const std::string& dataPath) {
  const ProgramVariables& v = ProgramShared();
  // The caller's own keyed files are closed too, so any others it needs must be opened after this
  // call.
  CloseAllFiles();
  const std::string name = DataFileName(dataPath, PrinterModuleFor(v.ModuleCode), "", "COMP", v.CompanyCode);
  int16_t handle = 0;
  int16_t status = 0;
  OpenKeyedFileDenyWrite(name, handle, status);
  if (status == 0) return handle;
  // The procedure's own trap: the open's failure as the run-time error it is.
  INITERR();
  Shared().FileStatus = OptionsOpenErrorNumber(status);
  if (status == kStatusPermissionDenied) {
    ShowTextMessage(OptionsFileInUseText(), ReturnToMenuPrompt());
    throw ResumeAtModuleMenu{};
  }
  SetErrorState(-1);
  ReportRuntimeError();
  // Needed even if ReportRuntimeError returns, since there is no handle to give back.
  throw ResumeAtModuleMenu{};
}

int16_t LockTerminalPrinterRecord(int16_t lockNumber, int16_t slot) {
  const ProgramVariables& v = ProgramShared();
  if (v.NetworkMode != "M") return -1;
  // The slot indexes the shared block's arrays directly, without subtracting 1, so the range is
  // checked before the first write.
  if (slot < 1 || slot > kFileSlots) throw RuntimeError(9, "No file slot " + std::to_string(slot) + ".");
  SharedFileBlock& s = Shared();
  // SeekKey and the calls after it take the slot, key number, operation and key value from the
  // shared block, so these are set beforehand and stay changed for the caller.
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekEqualOrGreater;
  s.Files.KeyValue[static_cast<size_t>(slot)] = PrinterAssignmentKey(v.TerminalId, PrinterModuleFor(v.ModuleCode));
  SeekKey();
  if (s.FileStatus >= kStatusEndOfKey) return 0;
  int16_t granted = 0;
  LockRecord(lockNumber, granted);
  if (!granted) return 0;
  // Read after the lock is granted, so the data is not a copy from before another workstation's
  // last change.
  ReadRecord();
  return -1;
}

}  // namespace suite
