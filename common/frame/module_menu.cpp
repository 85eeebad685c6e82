// The steps every module menu shares; see module_menu.h.
#include "common/frame/module_menu.h"

#include "common/frame/file_slots.h"
#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/screen/screen.h"

namespace suite {

// Gives the area menus their common steps, which work on shared state: the parameter string, the
// file slot table and the menu lines. StoreReturnToSuiteMenu only stores the string, so a caller
// runs it before ToSuiteMenu, which does not come back.
bool QueryProgramExists() {
  // Starts at 1 so that only a 0 set by the call counts as the program being present.
  int result = 1;
  ProgramFileExists(kQueryProgram, result);
  return result == 0;
}

void StoreReturnToSuiteMenu(bool resetSelection, bool blankModule) {
  std::string& p = ParameterString();
  SetParameterField(p, kReturnFlag, "0");
  if (resetSelection) SetParameterField(p, kSelection, "00");
  if (blankModule) SetParameterField(p, kModuleCode, "  ");
  StoreParameterString(p);
}

void ToSuiteMenu() { ChainToProgram(kSuiteMenuProgram); }

std::string WithoutExtension(const std::string& file) {
  // The last point decides, so "A.B.RTM" gives "A.B".
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string MenuItemTitle(std::string_view line) {
  // The first five characters, such as " J - ", are the letter part; a line with nothing after
  // them has no title.
  if (line.size() <= 5) return "";
  std::string_view title = line.substr(5);
  const size_t angle = title.find('<');
  if (angle != std::string_view::npos) title = title.substr(0, angle);
  return TrimBoth(title);
}

void ForgetMenuLines() { SharedScreen().MenuLines.assign(kMenuLineCount, ""); }

int16_t OpenModuleMenuFiles(const MenuFileSlot& company, const MenuFileSlot& options, int16_t& failedSlot) {
  CloseAllFiles();
  SetFileSlot(1, company.name.value_or(""), company.description, company.mode);
  SetFileSlot(2, options.name.value_or(""), options.description, options.mode);
  ClearSlotNamesFrom(3);  // no name an earlier table left behind is opened
  failedSlot = 2;
  // Stands as the answer, with slot 2, when a name is missing; otherwise OpenSlotFiles receives
  // both variables to report through.
  int16_t status = kStatusBadName;
  if (company.name && options.name) OpenSlotFiles(failedSlot, status);
  return status;
}

}  // namespace suite
