// FIXLIST2's function table, start-up and opener; see fixlist2.h.
#include "assets/fixlist2/fixlist2.h"
#include "assets/lib/fa_files.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_start.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Records the running program first, then checks the file system; a status other than 0 brings up
// the fixed-assets menu.
void StartFixlist2() {
  FaShared().RunningProgram = kFixlist2Program;
  CheckFileSystem();
  if (Shared().FileStatus != 0) ShowFixedAssetsMenu();
}

// Whether the asset file holds no record (its first key has no entry).
bool AssetFileEmpty() {
  auto& s = Shared();
  const int16_t slot = FaShared().AssetSlot;
  // SeekKey takes its file, key and operation from these shared fields, so all three are set
  // before the call. Its answer comes back in FileStatus, which the caller must reset.
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  return s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries;
}

}  // namespace

void OpenFixlist2Files() {
  OpenFixedAssetsFiles();
  if (Shared().FileStatus != 0) return;
  if (AssetFileEmpty()) {
    ShowFaMessage("", "Asset File is empty, reports cannot be run");
    ShowFixedAssetsMenu();
    // Set after the message and the menu, so that the failure is what remains in FileStatus when
    // the opener returns.
    Shared().FileStatus = -1;
    return;
  }
  // Clears what the seek in AssetFileEmpty left behind, so that the opener ends with the status of
  // success.
  Shared().FileStatus = 0;
  ShowMarkup("[M0201KH]Please wait while the report program is loading...[L]<>");
}

void RunQueryProcedures() {
  // Starts as not found; only a 0 from ProgramFileExists selects the first message. Both cases end
  // at the menu.
  int result = 1;
  ProgramFileExists("QRX.EXE", result);
  ShowFaMessage("", result == 0 ? "The stored-procedure program QRX.EXE cannot be started from the Fixed Assets "
                                  "menu yet; start it from the operating system."
                                : "Program QRX.EXE not found.");
  ShowFixedAssetsMenu();
}

ModuleProgram Fixlist2Program() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "FAERROR";
  program.helpFileName = "FAHELP";
  program.titleWidth = 36;
  program.startUp = StartFixlist2;
  program.openFiles = OpenFixlist2Files;
  // Pairs each selection number with its function.
  program.functions = {{5, ProcessEndOfYear}, {6, RunQueryProcedures}};
  program.notImplementedText = "Program Implementation Error!";
  program.showModuleMenu = ShowFixedAssetsMenu;
  return program;
}

}  // namespace suite
