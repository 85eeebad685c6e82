// Close Current Period: the module held alone, the disk-room check (and another
// directory for the new files when the data drive lacks the room), end of period or
// of year, then the close itself (inventory/lib/period_close.h) with its progress
// lines, and the shared hold taken back.
#include <cstdint>
#include <string>

#include "common/locks/module_semaphore.h"
#include "common/records/data_names.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/period_close.h"
#include "inventory/stkrun/stkrun.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// SaveScreen and RestoreScreen must be given this same string, so that the area put back is the
// area that was saved.
const char* const kPathWindow = "040308051675<>";

// An empty path is measured as the current directory. A failed FreeSpace call counts as no room,
// so a drive that cannot be measured is turned down; room exactly equal to `required` is enough.
bool EnoughRoom(const std::string& path, int64_t required) {
  int64_t free = 0;
  int16_t status = 0;
  FreeSpace(path.empty() ? "." : path, free, status);
  return status == kStatusOk && free >= required;
}

// The default goes into YesNoAnswer before the message, which edits it in place. Yes needs both
// the answer -1 and an InputResult of at most 1, so a user who leaves the question has said no
// whatever the default was.
bool AskYes(const std::string& code, const std::string& text, const std::string& prompt, int16_t defaultAnswer) {
  auto& screen = SharedScreen();
  screen.YesNoAnswer = defaultAnswer;
  ShowInventoryMessage(code, text, prompt);
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

enum class PathAnswer { Chosen, Leave };

// Another directory for the new files; its path in this system's form in `path`.
PathAnswer AskNewDirectory(const std::string& dataPath, int64_t required, std::string& path) {
  auto& screen = SharedScreen();
  // A rejected path comes back here to an emptied field. `path` is written only just before
  // Chosen, so the caller's value survives Leave.
  for (;;) {
    ShowMarkup("[CM0301L]CURRENT SUBDIRECTORY PATH....: [H]" + MarkupLiteral(PadText(dataPath, 30)) + "<>");
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0501KL]NEW SUBDIRECTORY PATH........: [H]<C{  0*0}004130079>";
    screen.MarkupLines[1].clear();
    screen.EditText.clear();
    screen.EditTextLength = 30;
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) return PathAnswer::Leave;
    if (screen.InputResult >= 2) continue;
    const std::string typed = TrimTrailingBlanks(screen.EditText);
    if (typed.empty()) continue;
    // Either no result or an empty one is a refusal. From here on the normalised form is the one
    // tested, made and returned, while `typed` serves only the messages.
    const auto normalised = NormaliseDataPath(typed);
    if (!normalised || normalised->empty()) {
      ShowInventoryMessage("", "The path " + typed + " cannot hold the inventory files: give a directory inside "
                                                     "the data directory.");
      continue;
    }
    // TestPath gives 0 for a directory and 1 for a file; any other value is handled as a path that
    // does not exist, and the start value 2 falls in that group.
    int exists = 2;
    TestPath(*normalised, exists);
    if (exists == 1) {
      ShowInventoryMessage("", "The path " + typed + " names a file, not a directory.");
      continue;
    }
    if (exists != 0) {
      SaveScreen(kPathWindow);
      ShowMarkup("[W04BM0202H]Path " + MarkupLiteral(typed) + " Does Not Exist.<>");
      const bool add = AskInventoryQuestion("[W04M0402H]Would You Like To Add This Directory? (Y/N): <Y000001>", -1);
      // Restored before the answer is looked at, so that yes and no both leave the form as it was.
      RestoreScreen(kPathWindow);
      if (!add) continue;
      int16_t status = 0;
      MakeDirectory(*normalised, status);
      if (status != kStatusOk) {
        ShowInventoryMessage("092");
        continue;
      }
    }
    if (!EnoughRoom(*normalised, required)) {
      // Yes means another try with another directory, not going on in this one; no gives up the
      // whole close.
      if (AskYes("091", "", PromptContinueYesNo(), 0)) continue;
      return PathAnswer::Leave;
    }
    path = *normalised;
    ShowMarkup("[CM0301L]NEW DATA FILES ARE GOING TO [H]" + MarkupLiteral(path) + " [L]<>");
    return PathAnswer::Chosen;
  }
}

}  // namespace

void CloseInventoryPeriod() {
  auto& in = InventoryShared();
  const std::string company = ProgramShared().CompanyCode;
  int16_t granted = 0;
  // Only -1 means the module is held alone. A refusal goes straight to the menu without `leave`,
  // because there is no exclusive hold to turn back into a shared one.
  LockModuleExclusive(in.DataPath, granted, "IN");
  if (granted != -1) {
    ShowInventoryMenu();
    return;
  }
  // Once the exclusive hold is granted, each way out has to pass through here; a plain return
  // would skip taking the shared hold back.
  auto leave = [&in]() {
    LockModuleShared(in.DataPath, "IN");
    ShowInventoryMenu();
  };

  CloseRequest request;
  request.dataPath = in.DataPath;
  // Starts equal to dataPath. That equality is tested after the close to tell whether the new
  // generation was made in place.
  request.newPath = in.DataPath;
  request.companyCode = company;
  request.generation = in.GenerationNumber;
  request.keepYearToDateDetail = in.Options.keepYearToDateDetail == 'Y';
  request.pointOfSale = in.PointOfSaleLinked;
  // Twice the size of the present generation's files is asked for: files of 40 MB need 80 MB free.
  const int64_t required = 2 * GenerationFilesSize(in.DataPath, company, in.GenerationNumber, in.PointOfSaleLinked);
  // The order of the two tests matters: the directory is asked for only after a yes, and
  // AskNewDirectory then fills request.newPath itself.
  if (!EnoughRoom(in.DataPath, required)) {
    if (!AskYes("091", "", PromptContinueYesNo(), 0) ||
        AskNewDirectory(in.DataPath, required, request.newPath) == PathAnswer::Leave)
      return leave();
  }

  const int choice = ChooseLineFromPopupMenu("{  0*0}02Y00021052508550102PY<< SELECT FUNCTION >",
                                   {" P - End Of Period <109>", " Y - End Of Year   <109>"});
  if (choice == 0) return leave();
  request.endOfYear = choice == 2;
  // Used for the display only; what is reported and stored after the close is the generation that
  // RunInventoryClose returns.
  const std::string next = NextGeneration(in.GenerationNumber);
  ShowMarkup("[M0905KL]CLOSING GENERATION #..: [H]" + MarkupLiteral(in.GenerationNumber) + "<>");
  ShowMarkup("[M1005KL]NEW GENERATION #......: [H]" + MarkupLiteral(next) + "<>");

  CloseHooks hooks;
  // The question starts at no, so the hook returns true only on a definite yes.
  hooks.overwrite = [](const std::string& description) {
    return AskYes("", description, "03K]Overwrite This File? (Y/N): <Y003101>", 0);
  };
  // The progress hook holds this and `records` by reference, so both must outlive the
  // RunInventoryClose call.
  std::string shownFile;
  // Counts across files without starting again at a new one: the key is shown on calls 1, 26, 51
  // and so on, whichever file they fall in.
  long records = 0;
  hooks.progress = [&shownFile, &records](const std::string& what, const std::string& key) {
    if (what != shownFile) {
      shownFile = what;
      ShowMarkup("[M1605ZL]PROCESSING FILE...: [H]" + MarkupLiteral(what) + "<>");
    }
    // Every record would make a slow terminal the pace of the close.
    if (records++ % 25 == 0) ShowMarkup("[M1805ZL]PROCESSING RECORD.: [H]" + MarkupLiteral(TrimTrailingBlanks(key)) + "<>");
  };
  const CloseOutcome out = RunInventoryClose(request, hooks);
  // A close that did not finish may bring no message, and then nothing is shown. GenerationNumber
  // is still the old one on this path.
  if (!out.Closed()) {
    if (!out.messageCode.empty() || !out.messageText.empty()) ShowInventoryMessage(out.messageCode, out.messageText);
    return leave();
  }
  if (request.newPath != request.dataPath) {
    ShowInventoryMessage("", "Generation " + out.newGeneration + " was made in " + request.newPath +
                                 ".  It is used once the inventory data path of company " + company + " is " +
                                 request.newPath + "; the current directory stays on generation " +
                                 in.GenerationNumber + ".");
  } else {
    // Set only when the files were made in the current data path. With another directory
    // in.DataPath still points to the old files, and the new number would not match them.
    in.GenerationNumber = out.newGeneration;
    ShowMarkup("[W06M0274]" + MarkupLiteral(out.newGeneration) + "<>");
  }
  leave();
}

}  // namespace suite
