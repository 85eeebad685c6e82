// The job-cost module menu (ShowJobCostMenu, the job-cost ShowModuleMenu): every
// job-cost function and every error trap of a job-cost program returns to it. It
// finishes an installation left half done, shows the 33 program selections (34
// when "QRX.EXE" exists), writes the chosen group and selection into the parameter
// string, and either returns to the running program (a maintenance function of
// JOBKEEP) or starts the program that holds the function by name.
//
// After a function, the menu-return flag "N" shows this menu; any other flag goes
// back to the suite menu (Ctrl-F1 in InputResult still asks for this menu). A
// program started by the suite menu asks for the module menu with selection 00:
// that always shows the menu, and leaving it then goes back to the suite menu.
//
// Invariants:
// - Menu lines are fixed texts; the title shown goes through the markup's literal
//   form.
// - A function continues in the running program only when the menu was entered
//   without a failure (FileStatus 0); otherwise JOBKEEP is started anew.
#pragma once

#include <string>
#include <vector>

namespace suite {

struct JobCostMenuItem {
  std::string text;  // " J - Maintain Job Master File <100>"
  char key = ' ';    // the hot letter: the item's second character
  int group = 0;
  int selection = 0;
  std::string program;  // "JCMAINT.RTM", "JCPROC1.RTM", ...
};

// Group and selection of menu entry n (1-based): n < 9 group 1 selection n; 9-16
// group 2 selection n - 8; 17-26 group 3 selection n - 16; 27 on group 4 n - 26.
void JobCostMenuTarget(int entry, int& group, int& selection);
// The program of a function: "JC" + "MAINT.RTM" (group 1), "PROC1.RTM" (group 2,
// 1-4), "PROC2.RTM" (5-8), "RPTS1.RTM" (group 3, 1-6), "RPTS2.RTM" (7-10),
// "LIST.RTM" (group 4).
std::string JobCostProgramFor(int group, int selection);
// The items in order; the QRX item only when that program exists.
std::vector<JobCostMenuItem> JobCostMenuItems(bool queryProgramExists);
// "{! *0}02Y" + entry (2) + "0310101" + (count div 2 + 3) (2) + "8002" + count (2)
// + the hot letters + "<< Job Cost Program Selections >".
std::string JobCostMenuDefinition(int entry, const std::vector<JobCostMenuItem>& items);
// The title of an item: from its sixth character up to the "<", without the blanks.
std::string JobCostMenuTitle(const JobCostMenuItem& item);

// The program file of JOBKEEP.
inline constexpr const char* kJobKeepProgram = "JCMAINT.RTM";

// ShowModuleMenu of the job-cost programs. Returns with InputResult 2 (leave) or
// with the chosen maintenance selection in the parameter string, or starts a
// program and never returns.
void ShowJobCostMenu();

}  // namespace suite
