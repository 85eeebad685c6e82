// Opening the payroll files before each function, in three phases that each close
// every file first: the company record (company name and address, the module flags
// and paths, the payroll and G/L data paths); the options record "PR", this
// workstation's payroll printer assignments and, with the general ledger, its
// options record "GL"; then the working table (payroll_files.h: options, employees,
// tax, transactions, the G/L chart and the company file).
//
// Invariants:
// - Every failure has been shown and the payroll menu has run before the opener
//   returns; FileStatus is then -1 (0 on success), so no function runs over a
//   half-opened table.
// - Names are built only from checked codes and paths: a bad company code, data
//   path or generation is refused with a message before any file is opened.
#pragma once

#include <string>

namespace suite {

// The three phases; fills PayrollLibrary() and SuiteCopies() and the file slots.
void OpenPayrollFiles();

// The start-up and the opener of each payroll processing program. Start-up, after
// the parameter string: the run time's file-system check (a failure goes to the
// payroll menu). Before each function: the payroll files, then the field-position
// tables.
void StartPayrollProgram();
void OpenPayrollProgramFiles();

// The messages of the opener, for the tests.
std::string CompanyRecordMissingText(const std::string& companyCode);   // "Company File Record For 01 not found. "
std::string PayrollOptionsMissingText(const std::string& companyCode);  // "Payroll Options file for 01 not found. "

}  // namespace suite
