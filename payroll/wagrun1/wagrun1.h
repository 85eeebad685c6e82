// WAGRUN1, the first payroll processing program: its function table and its
// functions. The main module (main.cpp) only runs Wagrun1Program(); tests run the
// same table in the in-memory terminal.
//
// Selections of the processing group: 1 paymaster worksheet and time cards, 2 enter
// exceptions (with the transaction list), 3 calculate pay, 4 print checks; 5 and up
// belong to WAGRUN2 ("PRPROC2.RTM").
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

// The start-up and opener are the payroll programs' own (payroll_open.h).
ModuleProgram Wagrun1Program();

// Selection 1: the report output, then the worksheet and time-card menu.
void RunWorksheetSelection();
void ShowWorksheetOrTimeCard();
void PaymasterWorksheet();
// Leaves InputResult F10 or Shift-F10 when the user left with one of them.
void EnterTimeCards();
// Selection 2: the exceptions sub-menu and what it runs.
void ShowExceptionsMenu();
void EnterExceptions();
void ListTransactions();
// Selection 3.
void CalculatePay();
// Selection 4: the report output, then the checks; the pay calculation first when the
// user asks for it.
void RunPrintChecksSelection();
// Sets `calculateFlag` to -1 when the user asks to run the pay calculation first.
void PrintChecks(int& calculateFlag);

}  // namespace suite
