// The job-cost options checks and module holds; see jc_options.h.
#include "jobcost/lib/jc_options.h"

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "common/records/data_names.h"
#include "jobcost/lib/jc_shared.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"

namespace suite {

// An empty string means pass, and the limits themselves pass: an overtime rate of 0 or 3.2 is
// accepted, 3.21 gives "061". The rates and amounts are compared as stored, without rounding.
std::string CheckJobCostOption(int field, const JobCostOptionsRecord& o) {
  switch (field) {
    case kOptOvertime1: return o.overtime1Rate < 0 || o.overtime1Rate > 3.2 ? "061" : "";
    case kOptOvertime2: return o.overtime2Rate < 0 || o.overtime2Rate > 3.2 ? "062" : "";
    case kOptDifferentialKind: return o.differentialKind == 'A' || o.differentialKind == 'P' ? "" : "063";
    case kOptShift2: return o.shift2Differential < 0 ? "064" : "";
    case kOptShift3: return o.shift3Differential < 0 ? "065" : "";
    // Zero is refused here, though it passes in the other numeric fields, so a record left at its
    // default of 0 fails with "066".
    case kOptHoursPeriod: return o.hoursSalaryPeriod > 0 ? "" : "066";
    case kOptOverhead: return o.payrollOverheadRate < 0 ? "067" : "";
    // Fields 1 to 10, the passwords and the yes/no flags, have no rule here and pass with whatever
    // they hold.
    default: return "";
  }
}

// Stops at the first failure in screen order: with an overtime 2 rate of 4 and an hours period of
// 0 it returns 12 and "062", and field 16 shows up once field 12 is right. When 0 is returned,
// code has been emptied by the last check.
int FirstFailingJobCostOption(const JobCostOptionsRecord& options, std::string& code) {
  for (int field = 1; field <= kJobCostOptionFields; ++field) {
    code = CheckJobCostOption(field, options);
    if (!code.empty()) return field;
  }
  return 0;
}

bool IsBackupCode(char code) { return code == 'R' || code == 'O' || code == 'N'; }
bool IsPrinterNumber(char number) { return number >= '1' && number <= '4'; }

bool HoldJobCostModuleAlone() {
  int16_t granted = 0;
  LockModuleExclusive(JobCostShared().JobCostPath, granted, "JC");
  return granted == -1;
}

void HoldJobCostModuleShared() { LockModuleShared(JobCostShared().JobCostPath, "JC"); }

void ReleaseJobCostModule() {
  FetchParameterString(ParameterString());
  ReleaseModule("JC");
}

// Module numbers start at 1 and the name table at 0; an unknown code yields 0 and so an empty name
// instead of an index of -1.
std::string InterfacedModuleName(const std::string& moduleCode) {
  const int k = ModuleNumber(moduleCode);
  return k == 0 ? std::string() : std::string(kModuleNames[static_cast<size_t>(k - 1)]);
}

std::string InterfaceRefusedText(const std::string& name) {
  return "Since you have chosen to interface with " + name + ", Job Cost now affects " + name + "'s data files." +
         "  A process is now running in the " + name + " module that requires that all other users exit from any module" +
         " which may affect its data files.";
}

void ChangeInterfaceLock(const std::string& moduleCode, bool interfaced) {
  int position = 0;
  std::string name;
  ModuleNameAndSlot(moduleCode, position, name);
  if (position == 0) return;
  // The name is built (and checked) before the old hold is closed.
  const std::string file =
      ModuleSemaphoreFile(ModulePath(ModuleNumber(moduleCode)), moduleCode, ProgramShared().CompanyCode);
  // The string is fetched first because the old handle is read from it.
  FetchParameterString(ParameterString());
  ReleaseHoldAt(position);
  if (!interfaced) return;
  int16_t handle = 0;
  int status = 0;
  LockServiceOpenShared(file, handle, status);
  std::string& p = ParameterString();
  // A refused request stores 0, so the position never keeps a handle that was not granted.
  SetParameterHandle(p, position, status == kLockGranted ? handle : 0);
  StoreParameterString(p);
  if (status == kLockGranted) return;
  ShowTextMessage(InterfaceRefusedText(name),
                  "03]Press " + kEnterGlyph + " to return to the Q.T.A main menu...<I000001500>");
  // Both fields are stored before the chain, as the parameter string carries them to the menu
  // program.
  SetParameterField(p, kReturnFlag, "0");
  SetParameterField(p, kSelection, "00");
  StoreParameterString(p);
  ChainToProgram(kSuiteMenuProgram);
}

}  // namespace suite
