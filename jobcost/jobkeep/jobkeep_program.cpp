// JOBKEEP's function table; see jobkeep.h.
#include "jobcost/jobkeep/jobkeep.h"

#include "common/records/suite_records.h"
#include "jobcost/lib/jc_menu.h"
#include "jobcost/lib/jc_open.h"
#include "jobcost/lib/jc_shared.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"

namespace suite {
namespace {

// Hands the frame a table that maps each selection to its function, and deals here with selection
// 0, which is no maintenance function. For 0 the module flag decides: the menu is shown, or the
// options run at once. On that second path the program is made to look as if group 1, selection 8
// had been chosen.
constexpr int kOptionsSelection = 8;

// The suite menu starts JOBKEEP with selection 00: the job-cost menu, or, while
// job cost is being installed, the options that finish the installation.
void StartedBySuiteMenu() {
  if (ModuleInstalledFlag(kJobCostModuleNumber) != kModuleInstalling) {
    ShowJobCostMenu();
    return;
  }
  auto& program = ProgramShared();
  // The choice is recorded in the program variables, the job-cost variables and the parameter
  // string before the options run, so all three agree. TwoDigits turns 8 into "08".
  program.ProgramGroup = 1;
  program.Selection = kOptionsSelection;
  JobCostShared().CurrentFunction = kOptionsSelection;
  SetParameterField(ParameterString(), kProgramGroup, "01");
  SetParameterField(ParameterString(), kSelection, TwoDigits(kOptionsSelection));
  StoreParameterString(ParameterString());
  MaintainJobCostOptions();
}

}  // namespace

ModuleProgram JobKeepProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "JCERROR1";
  program.helpFileName = "JCHELP1";
  program.titleWidth = 36;
  program.openFiles = OpenJobCostFiles;
  program.functions = {{0, StartedBySuiteMenu},   {1, MaintainJobMaster},    {2, MaintainPhaseCodes},
                       {3, MaintainCostCodes},    {4, MaintainEquipment},    {5, MaintainJobEmployees},
                       {6, MaintainJobCustomers}, {7, MaintainAllocations}, {8, MaintainJobCostOptions}};
  program.notImplementedText = kImplementationErrorTextStop;
  program.showModuleMenu = ShowJobCostMenu;
  return program;
}

}  // namespace suite
