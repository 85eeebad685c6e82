// The fixed-assets module menu (ShowModuleMenu of FIXKEEP and FIXLIST2): it cleans up
// an installation left unfinished, shows the program selections, writes the chosen
// program and selection into the parameter string, and either returns (the function
// belongs to the running program) or starts the program that holds it.
//
// Invariants:
// - Menu lines are fixed texts of this module; nothing from a record is spliced into
//   the menu's markup.
// - A choice continues in the running program only when it belongs to it.
#pragma once

#include <string>
#include <vector>

namespace suite {

struct FaMenuLine {
  std::string text;  // " M - Maintain Asset File <100>"
  char key;
  int program;       // 1 FIXKEEP, 2 FIXRUN, 3 FIXLIST1, 4 FIXLIST2 (the group of the parameter string)
  int selection;
};

// The 11 lines of the menu, 12 with the QRX line when "QRX.EXE" exists.
std::vector<FaMenuLine> BuildFixedAssetsMenuLines(bool queryProgramExists);

// The program file of a program number: "FA" + "MAINT.RTM", "PROC.RTM", "RPTS1.RTM",
// "RPTS2.RTM"; empty for another number.
std::string FixedAssetsProgramFile(int program);

// The program's name: "FIXKEEP", "FIXRUN", "FIXLIST1", "FIXLIST2".
std::string FixedAssetsProgramName(int program);

// The menu item's text, as the title of the function ("Maintain Asset File").
std::string FaMenuItemText(const FaMenuLine& line);

// ShowModuleMenu of the fixed-assets programs.
void ShowFixedAssetsMenu();

// Writes program number, selection and the title (centred in 36) into the parameter
// string, stores it and starts the program. Never returns.
[[noreturn]] void StartFixedAssetsProgram(int program, int selection, const std::string& title);
// "Program Loading...Please Wait", the existence test and the start (the frame's
// chain: a missing program leads to the suite menu, a missing suite menu ends).
[[noreturn]] void StartProgramByName(const std::string& name);

// The clean-up of an installation begun and left unfinished (the company record marks
// fixed assets "C"): the flag becomes "N" under the company record's lock and the
// options, class and tax-table files of the company are deleted. False when the
// company record stayed in use and the user gave up.
bool CleanUpAbandonedInstallation();

}  // namespace suite
