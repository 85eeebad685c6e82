// The suite menu ("MENU.RTM"), the stand-in for the menu program the module
// programs return to: it lists the companies of "COMP.D@@", lets the user choose a
// company, a module and a program group, writes them into the parameter string
// (selection "00": the module program shows its own menu) and starts the program
// of that group. A user leaving the company list ends the terminal's chain.
//
// Invariants:
// - Only a company code and module data path that pass the file-name checks go
//   into the parameter string.
// - The working date, access class, terminal id, network mode and lock handles of
//   the stored string are passed on unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/records/suite_records.h"

namespace suite {

// The program file that holds group `group` (1..4) of a module, by the area menu
// tables; empty for a group the module does not have.
std::string ModuleProgramFile(std::string_view moduleCode, int group);
// The names of a module's program groups, in group order.
std::vector<std::string> ModuleGroupNames(std::string_view moduleCode);

// Writes company, module, group, selection "00" and the module's data path into
// `parameters`. False (nothing written) when the module is not installed ("Y") or
// its code or path is refused; `why` says which.
bool WriteModuleChoice(std::string& parameters, const CompanyRecord& company, std::string_view moduleCode,
                       int group, std::string& why);

// Every company record of "COMP.D@@" in the current directory, in code order.
// status 0, or the open failure (`why` is then its code in the menu's message file
// "MENUERR").
int ReadCompanies(std::vector<CompanyRecord>& companies, std::string& why);

// The menu's loop. Returns only when the user leaves (0) or the company file
// cannot be used (1); a chosen program replaces the process (StartProgram).
int RunSuiteMenu();

}  // namespace suite
