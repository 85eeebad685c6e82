// FIXKEEP's function table, start-up and opener; see fixkeep.h.
#include "assets/fixkeep/fixkeep.h"

#include "assets/lib/fa_files.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/run_time.h"

namespace suite {

void StartFixkeep() {
  FaShared().RunningProgram = kFixkeepProgram;
  CheckFileSystem();
  if (Shared().FileStatus != 0) ShowFixedAssetsMenu();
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
