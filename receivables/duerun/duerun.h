// DUERUN, the receivables processing program: its function table and the
// functions built so far. The main module (main.cpp) only runs DuerunProgram();
// tests run the same table in the in-memory terminal.
//
// Selections of the processing group: 1 query customer accounts, 2 enter
// transactions, 3 apply payments, 4 reconcile open credits, 5 service charges,
// 6 create G/L journal entries, 7 close current period. Any other selection
// takes the frame's " The program selected does not exist." path.
#pragma once

#include <string>

#include "common/frame/module_frame.h"

namespace suite {

// The program as the frame runs it.
ModuleProgram DuerunProgram();

// Start-up after the parameter string: the point-of-sale test, the run time's
// start-up services, the program-number table.
void StartDuerun();
// The opener before each function: close (7) opens the company and options
// only; the others first finish a G/L journal step a crash interrupted, then
// open the receivables file table.
void OpenDuerunFiles();

// Selection 2: keyboard entry of receivables transactions.
void EnterTransactions();
// Selection 3: a customer's check applied to its invoices or ageing buckets.
void ApplyPayments();
// Selection 4: credit balances moved into the open-credit pool and applied.
void ReconcileOpenCredits();
// Selection 5: service charges, trial or final, as transactions or invoices.
void ApplyServiceCharges();
// Selection 6: list, consolidate and transfer the temporary G/L transactions.
void CreateGLJournalEntries();
// Selection 7: the receivables period closed into the next period's files.
void CloseCurrentPeriod();

// Generates the automatic transactions due on `date` (part of entry); returns
// the number posted. `notes` gets one line per record skipped for a reason the
// user must see (customer held elsewhere, missing customer, tax code or
// distribution record).
int GenerateAutomaticTransactions(int16_t date, std::string& notes);

}  // namespace suite
