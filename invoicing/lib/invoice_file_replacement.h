// Replacing the invoice files by the pair a delete run built, so that a crash at any
// point loses no invoice.
//
// A delete run copies every invoice that stays into the work pair (SITINV, SITDET)
// and closes it. Only then the replacement runs, in this order:
//   1. SIINV -> SIBINV   2. SIDET -> SIBDET    (the current pair to backup names)
//   3. SITINV -> SIINV   4. SITDET -> SIDET    (the work pair in)
//   5. SIBINV deleted    6. SIBDET deleted     (the backups removed)
// Each step moves or deletes one data/key pair; the data file moves first, then its
// key file.
//
// RecoverInvoiceFiles finishes what a crash left, from the names on disk:
// - A key file whose data file has moved on is moved after it.
// - No backup file: the current pair was never touched; a work pair left behind
//   (complete or not) is deleted and nothing of the delete run took effect.
// - A backup file: the work pair was complete before step 1 began, so every step
//   still to do is done.
// The backups are never deleted while their replacement is not in place, so at every
// point each invoice is in the current pair, the work pair or the backups.
//
// Nobody else may use the invoice files while this runs: the caller holds the
// invoicing module exclusively (a file another program has open refuses the move
// with status 5, and nothing is lost then either).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace suite {

struct InvoiceFileNames {
  std::string header, detail;              // SIINV, SIDET
  std::string newHeader, newDetail;        // SITINV, SITDET
  std::string backupHeader, backupDetail;  // SIBINV, SIBDET
};
// The names in the invoicing data path; nothing when the path or company code is refused.
std::optional<InvoiceFileNames> InvoiceFileNamesFor(const std::string& dataPath, const std::string& companyCode);

struct ReplacementOutcome {
  int16_t status = 0;     // 0 done; else the file status that stopped it
  std::string problem;    // what stopped it, for the message box
  std::string recovered;  // RecoverInvoiceFiles: what it finished ("" when nothing)
};

// Steps 1-6 above; every file closed first. On a failure before step 3 the steps
// done are undone (the current pair is back, the work pair deleted).
ReplacementOutcome ReplaceInvoiceFiles(const InvoiceFileNames& names);
// Finishes or undoes an interrupted replacement (see the file comment).
ReplacementOutcome RecoverInvoiceFiles(const InvoiceFileNames& names);

// Tests: called before each step of ReplaceInvoiceFiles with its number (1-6).
void SetReplacementStepHook(std::function<void(int step)> hook);

}  // namespace suite
