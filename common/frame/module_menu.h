// What every area's module menu does alike: the test for the stored-procedure
// program that adds the "Run QRX" item, the parameter string of a return to the
// suite menu, the program name shown in the heading, the title of a menu line, and
// forgetting the menu's lines once it is closed. Each area's menu keeps its own
// items, its groups and what it does before it hands over.
//
// Invariants:
// - A return to the suite menu always stores "0" as the return flag before it
//   chains; the module code and the selection are blanked only when asked.
// - A menu's definition and lines never outlive the menu: a pick list that finds
//   MenuLines(0) filled would open as the module menu, with its title and letters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

// The stored-procedure program the last item of several menus starts.
inline constexpr const char* kQueryProgram = "QRX.EXE";

// True when the stored-procedure program is there to be started.
bool QueryProgramExists();

// The parameter string of a return to the suite menu, stored: the return flag "0",
// the selection "00" when `resetSelection`, the module code blank when `blankModule`.
void StoreReturnToSuiteMenu(bool resetSelection, bool blankModule);

// Starts the suite menu ("MENU.RTM"); the program ends there.
[[noreturn]] void ToSuiteMenu();

// A program file's name without its extension, for the heading ("JCMAINT.RTM"
// shows "JCMAINT"); a name without a point stays as it is.
std::string WithoutExtension(const std::string& file);

// The title of a menu line (" J - Maintain Job Master File <100>"): from its sixth
// character up to the "<" of its help number, without the blanks around it.
std::string MenuItemTitle(std::string_view line);

// Empties MenuLines once a menu is closed.
void ForgetMenuLines();

// A file a menu must open before it shows: its name (none when the company code or
// data path cannot name it), the description its messages name, the open mode.
struct MenuFileSlot {
  std::optional<std::string> name;
  std::string description;
  int16_t mode = 0;
};

// Closes every file and opens the company file in slot 1 and the module's options
// file in slot 2, the table ending there. When either has no name nothing is opened
// and the options slot counts as refused (kStatusBadName). The open status, the
// failing slot in `failedSlot` (SlotOpenFailureText tells the user).
int16_t OpenModuleMenuFiles(const MenuFileSlot& company, const MenuFileSlot& options, int16_t& failedSlot);

}  // namespace suite
