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
  FetchParameterString(ParameterString());
  SetParameterField(ParameterString(), kReturnFlag, "0");
  SetParameterField(ParameterString(), kSelection, "00");
  StoreParameterString(ParameterString());
  ChainToProgram(kSuiteMenuProgram);
}

// Closes the module's old handle and answers the name of its semaphore file.
std::string ReleaseOldHold(const std::string& dataPath, const std::string& moduleCode, int position) {
  FetchParameterString(ParameterString());
  int status = 0;
  LockServiceClose(GetParameterHandle(ParameterString(), position), status);
  SetParameterHandle(ParameterString(), position, 0);
  return ModuleSemaphoreFile(dataPath, moduleCode, ProgramShared().CompanyCode);
}

void KeepHandle(int position, int16_t handle) {
  SetParameterHandle(ParameterString(), position, handle);
  StoreParameterString(ParameterString());
}

}  // namespace

void ModuleNameAndSlot(std::string_view moduleCode, int& handlePosition, std::string& moduleName) {
  const int k = ModuleNumber(moduleCode);
  if (k == 0) {
    handlePosition = 0;
    moduleName.clear();
    return;
  }
  handlePosition = kFirstModuleHandlePosition + 2 * (k - 1);
  moduleName = std::string(kModuleNames[static_cast<size_t>(k - 1)]);
}

std::string ModuleSemaphoreFile(std::string_view dataPath, std::string_view moduleCode,
                                std::string_view companyCode) {
  const auto path = NormaliseDataPath(dataPath);
  if (!path || !IsValidModuleCode(moduleCode) || !IsValidCompanyCode(companyCode))
    throw RuntimeError(kBadFileNameError, "Bad file name for the module semaphore.");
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
  std::string name;
  ModuleNameAndSlot(moduleCode, position, name);
  if (position == 0) return;
  const std::string file = ReleaseOldHold(dataPath, moduleCode, position);
  int16_t handle = 0;
  int status = 0;
  LockServiceOpenShared(file, handle, status);
  KeepHandle(position, handle);
  if (status == kLockGranted) return;
  ReturnToSuiteMenu(name);
}

void LockModuleExclusive(const std::string& dataPath, int16_t& granted, const std::string& moduleCode) {
  granted = 0;
  int position = 0;
  std::string name;
  ModuleNameAndSlot(moduleCode, position, name);
  if (position == 0) return;
  const std::string file = ReleaseOldHold(dataPath, moduleCode, position);
  int16_t handle = 0;
  int status = 0;
  LockServiceOpenExclusive(file, handle, status);
  if (status == kLockGranted) {
    KeepHandle(position, handle);
    granted = -1;
    return;
  }
  LockServiceOpenShared(file, handle, status);
  KeepHandle(position, handle);
  if (status != kLockGranted) ReturnToSuiteMenu(name);
  ShowTextMessage(OtherUsersInModuleText(name), "03K][H]PRESS " + kEnterGlyph + " TO CONTINUE<I003601500>");
}

std::string OptionsFileInUseText() {
  return "This module's data files are opened for update by another program."
         "This program cannot be run until the other program is finished.";
}

int16_t OpenOptionsFileDenyWrite(const std::string& dataPath) {
  const ProgramVariables& v = ProgramShared();
  CloseAllFiles();
  const std::string name = DataFileName(dataPath, PrinterModuleFor(v.ModuleCode), "", "COMP", v.CompanyCode);
  int16_t handle = 0;
  int16_t status = 0;
  OpenKeyedFileDenyWrite(name, handle, status);
  if (status == 0) return handle;
  // The procedure's own trap.
  INITERR();
  Shared().FileStatus = status == kStatusMissing ? 53 : status;  // file not found
  if (status == kStatusPermissionDenied) {
    ShowTextMessage(OptionsFileInUseText(), ReturnToMenuPrompt());
    throw ResumeAtModuleMenu{};
  }
  SetErrorState(-1);
  ReportRuntimeError();
  throw ResumeAtModuleMenu{};
}

int16_t LockTerminalPrinterRecord(int16_t lockNumber, int16_t slot) {
  const ProgramVariables& v = ProgramShared();
  if (v.NetworkMode != "M") return -1;
  SharedFileBlock& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekEqualOrGreater;
  s.Files.KeyValue[static_cast<size_t>(slot)] = PrinterAssignmentKey(v.TerminalId, PrinterModuleFor(v.ModuleCode));
  SeekKey();
  if (s.FileStatus >= kStatusEndOfKey) return 0;
  int16_t granted = 0;
  LockRecord(lockNumber, granted);
  if (!granted) return 0;
  ReadRecord();
  return -1;
}

}  // namespace suite
