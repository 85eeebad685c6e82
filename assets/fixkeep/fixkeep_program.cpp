// FIXKEEP's function table, start-up and opener; see fixkeep.h.
#include "assets/fixkeep/fixkeep.h"

#include "assets/lib/fa_files.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_shared.h"
#include "common/frame/file_slots.h"
#include "common/records/suite_records.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"

namespace suite {

namespace {

// The company record's fixed-assets flag, read on its own ('\0' when unreadable).
char StoredFixedAssetsFlag() {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  if (!IsValidCompanyCode(co)) return '\0';
  const int16_t status = OpenFileAlone(std::string(kCompanyFileName), "Q.T.A Company File", kModeReadShared);
  char flag = '\0';
  if (status == kStatusOk && ReadRecordByExactKey(1, 1, CompanyRecordKey(co)))
    flag = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]).installed[kFixedAssetsModule - 1];
  CloseAllFiles();
  return flag;
}

}  // namespace

void StartFixkeep() {
  auto& program = ProgramShared();
  FaShared().RunningProgram = kFixkeepProgram;
  CheckFileSystem();
  if (Shared().FileStatus != 0) {
    ShowFixedAssetsMenu();
    return;
  }
  // Started from the suite menu (selection 00) for a company whose installation has
  // begun: the installation goes on in the options, where it is finished or abandoned.
  if (program.ProgramGroup == 1 && program.Selection == 0 && StoredFixedAssetsFlag() == kModuleInstalling) {
    program.Selection = 2;
    SetParameterField(ParameterString(), kSelection, "02");
    StoreParameterString(ParameterString());
  }
}

void OpenFixkeepFiles() { OpenFixedAssetsFiles(); }

ModuleProgram FixkeepProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "FAERROR";
  program.helpFileName = "FAHELP";
  program.titleWidth = 36;
  program.startUp = StartFixkeep;
  program.openFiles = OpenFixkeepFiles;
  program.functions = {{1, MaintainAssetFile}, {2, MaintainFixedAssetOptions}};
  program.notImplementedText = kImplementationErrorTextStop;
  program.showModuleMenu = ShowFixedAssetsMenu;
  return program;
}

}  // namespace suite
