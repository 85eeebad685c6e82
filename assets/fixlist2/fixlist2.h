// FIXLIST2, the second fixed-assets reports program ("FARPTS2.RTM"): its function
// table and its functions. The main module (main.cpp) only runs Fixlist2Program();
// tests run the same table in the in-memory terminal.
//
// Selections of the year-end group: 5 Process End of Year (the year-end schedules,
// then the update of every asset's books to the fiscal year end and the switch to the
// next depreciation year), 6 the stored-procedure query program.
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram Fixlist2Program();

// The opener before each function: the fixed-assets files, and the stop of every
// selection when the asset file holds no asset ("Asset File is empty, reports cannot
// be run").
void OpenFixlist2Files();

// Selection 5: the schedules in their fixed order, then TransferYearEndToGL; any
// schedule broken off stops the run before anything is written.
void ProcessEndOfYear();
// Selection 6.
void RunQueryProcedures();

// The year-end schedules. Each prints one schedule per book (tax, financial and the
// optional tax book when the options keep it) over the shared range, asks nothing in
// year-end mode, and sets FaShared().Aborted when the user breaks it off at the pause
// after a screen report or its output fails.
void PrintDepreciationSchedule();
void PrintIndividualDisposition();  // each book's blocks, then its summary
void PrintDispositionSummary();     // the summary alone
void PrintLeadSchedule();
void PrintItcSchedule();
void PrintItcRecaptureSchedule();

// The year-end update: every asset's books brought to the fiscal year end, the G/L
// transfer control report of the remainder of the year, and the options record moved
// to the next depreciation year (the last write). Sets FaShared().Aborted when the
// user declines or the update cannot be completed.
void TransferYearEndToGL();

}  // namespace suite
