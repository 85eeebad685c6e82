// The payables module menu (ShowPayablesMenu): every payables function and every
// error trap of a payables program returns to it. It shows the 24 program selections
// (25 when "QRX.EXE" exists), writes the chosen group and selection into the
// parameter string and starts the program that holds the function by name, also
// when that is the running program.
//
// The menu-return flag is the payables options' own (field 4): "N" shows this menu
// after each function and its leave key leads to the suite menu; "Y" goes back to the
// suite menu after each function. A program started by the suite menu asks for the
// module menu with selection 00: that always shows the menu, and leaving it then
// goes back to the suite menu.
//
// Invariants:
// - Menu lines are fixed texts; the period code and titles shown go through the
//   markup's literal form.
// - The module code of a program name is checked ("AP" or "PO") first; a refused
//   one leads to the suite menu.
#pragma once

#include <string>
#include <vector>

namespace suite {

struct PayablesMenuItem {
  std::string text;  // " M - Maintain Vendors <100>"
  char key = ' ';    // the choice letter: the item's second character
  int group = 0;
  int selection = 0;
  std::string program;  // module code + role: "APMAINT.rtm", "APPROC1.rtm", ...
};

// Group and selection of menu position p (1-based): p < 4 group 1 selection p;
// p < 16 group 2 selection p - 3; else group 3 selection p - 15.
void PayablesMenuTarget(int position, int& group, int& selection);
// The menu position of a group and selection (0 when there is none).
int PayablesMenuPosition(int group, int selection);
// The program of a function: group 1 "MAINT.rtm"; group 2 selections 1-4
// "PROC1.rtm", others "PROC2.rtm"; group 3 "RPTS.rtm"; prefixed by the module code.
std::string PayablesProgramFor(const std::string& moduleCode, int group, int selection);

// The menu items in order; the QRX item only when that program exists.
std::vector<PayablesMenuItem> PayablesMenuItems(const std::string& moduleCode, bool queryProgramExists);
// "{   *0}02Y" + current position (2) + "0310101" + (count div 2 + 3) (2) + "8002" +
// count (2) + the choice letters + "<< Accounts Payable Program Selections >".
std::string PayablesMenuDefinition(int currentPosition, const std::vector<PayablesMenuItem>& items);
// The title of an item: from its sixth character up to the "<", without trailing blanks.
std::string PayablesMenuTitle(const PayablesMenuItem& item);

// ShowModuleMenu of the payables programs. Returns with InputResult 2, or starts a
// program and never returns.
void ShowPayablesMenu();

}  // namespace suite
