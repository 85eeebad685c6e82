// WAGRUN2, the second payroll processing program: its function table and its
// functions. The main module (main.cpp) only runs Wagrun2Program(); tests run the
// same table in the in-memory terminal.
//
// Selections of the processing group: 5 hours and earnings report, 6 payroll
// register, 7 deduction register, 8 post current period, 9 close the quarter or
// the year, 10 update from job cost, 11 transfer tax codes. 1-4 belong to WAGRUN1
// ("PRPROC1.RTM"). Posting, the closes and the tax-code transfer take the payroll
// module exclusively; the reports and the job-cost update take the shared hold.
#pragma once

#include <string>

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram Wagrun2Program();

// Start-up after the parameter string, and the opener before each function.
void StartWagrun2();
void OpenWagrun2Files();

// The selections as the dispatch runs them: the report output where the function
// prints, the company-record check before posting and closing, then the function.
void RunHoursEarningsReport();
void RunPayrollRegister();
void RunDeductionRegister();
void RunPostCurrentPeriod();
void RunCloseQuarterOrYear();
void RunUpdateFromJobCost();

// The functions.
void HoursEarningsReport();
void PrintPayrollRegister();
void DeductionRegister();
// Post Current Period in its two halves: the G/L distribution with the register,
// then the employee file update. The first answers false after a cancel.
struct PostingHandOver;
bool PostCurrentPeriod(PostingHandOver& handOver);
void PostCurrentPeriodPart2(PostingHandOver& handOver);
void CloseQuarterOrYear();
void CloseQuarter(const std::string& periodEnding);
void CloseYear(const std::string& periodEnding);
void UpdateFromJobCost();
void TransferTaxCodes();

}  // namespace suite
