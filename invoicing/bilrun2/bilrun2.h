// BILRUN2, the second invoicing processing program ("SIPROC2.RTM"): its function
// table and its functions. The main module (main.cpp) only runs Bilrun2Program();
// tests run the same table in the in-memory terminal.
//
// Selections of the invoicing processing group: 1 query customer accounts, 2 query
// inventory items (the inventory library's item query), 3 invoice entry (the sibling program "BILRUN1.RTM", started by name),
// 4 post invoices (the posting front end here, then PostInvoices).
#pragma once

#include <cstdint>
#include <string>

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram Bilrun2Program();

// Start-up after the parameter string: the point-of-sale test and the run time's
// start-up services.
void StartBilrun2();
// The opener before a function: selections 1 and 2 open through OpenInvoicingFiles
// with the options file read only; the others open their own files.
void OpenBilrun2Files();

// Selection 2: the item query over the inventory files of the invoicing table.
void QueryInventoryItems();

// Selection 3: starts the invoice-entry program.
void StartInvoiceEntry();
// Selection 4: the run (post or delete), the range, the confirmation, PostInvoices.
void PostInvoicesFrontEnd();

// The range entries of the posting front end, on the current screen; false when
// left with Escape. `status` "C" (post) or "P" (delete).
bool EnterInvoiceDateRange(char status, int16_t& from, int16_t& to);
bool EnterInvoiceNumberRange(char status, std::string& from, std::string& to, int run);
// The question of message `code` and its answer line in a window of its own; true for yes.
bool ConfirmInvoiceRun(const std::string& code, const std::string& question);

// What the posting front end keeps from one pass of the dispatch loop to the next.
struct PostingFrontState {
  int run = 0;         // 0 not chosen yet, else kPostRun or kDeleteRun
  std::string runText; // the chosen line of the Program Options pop-up
  int again = 0;       // -1: straight to the range pop-up
};
PostingFrontState& PostingFront();

}  // namespace suite
