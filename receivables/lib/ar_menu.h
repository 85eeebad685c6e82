// The module menu of the receivables and invoicing programs (module code "AR" or
// "SI"). Every function calls it when it ends and every error trap resumes into it.
// It re-takes the module's shared hold after the functions that took it
// exclusively, finishes an installation left half done, shows the program
// selections, writes the chosen group and selection into the parameter string, and
// either returns (the function belongs to the running program) or starts the
// program that holds it.
//
// Invariants:
// - A function is continued in the running program only when it belongs to that
//   program's file and the menu was entered without a failure (FileStatus 0);
//   otherwise the program file is started anew.
// - The shared hold of the module is taken before any processing function runs, so
//   an exclusive function on one terminal keeps the others out. It is given back when
//   the user moves to the reports, leaves for the suite menu or starts a program
//   outside the module (or one that is missing), so no terminal keeps another's
//   exclusive function out while nobody there works in the module.
// - Menu lines are fixed texts of this module; nothing from a record is spliced
//   into the menu's markup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace suite {

// One line of a module menu and where it leads.
struct ArMenuLine {
  std::string text;     // " M - Maintain Customers <100>"
  char key;             // the choice letter
  int group;            // 1 maintenance, 2 processing, 3 reports
  int selection;
  std::string program;  // program file that holds the function
  bool isImport = false;
};

// The lines of the receivables menu (module "AR") or the invoicing menu ("SI"):
// the point-of-sale line only with point of sale, the import line only with the
// import flag, the QRX line only when "QRX.EXE" exists.
std::vector<ArMenuLine> BuildArMenuLines(const std::string& moduleCode, bool pointOfSale, bool importFlag,
                                         bool queryProgramExists);

// The program file of a function of the receivables or invoicing menu.
std::string ArProgramFileFor(const std::string& moduleCode, int group, int selection, bool pointOfSale);

// ShowModuleMenu of the receivables and invoicing programs.
void ShowReceivablesMenu();

}  // namespace suite
