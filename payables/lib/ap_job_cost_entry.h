// Job-cost distribution of a payables document (an invoice, an open credit, a
// specific credit): up to five lines of job, phase, cost code and amount, entered in
// a window below the document, checked against the job-cost masters and kept in the
// caller's lines until it posts them (WriteJobCostTransfer).
//
// The masters are the job, phase and cost-code files of job cost (slots 11 to 13,
// read only, open only when job cost is installed). A phase whose "use cost codes"
// flag is not "Y" books its costs to the cost code "ALL".
//
// Invariants:
// - Without job cost installed, or with the job-cost interface option off, every
//   code is accepted and no list is offered; an empty master accepts every code.
// - Lines are accepted only when every line passes and their amounts add up to the
//   amount to distribute; nothing is written here.
// - Codes are kept blank-padded to their widths (6, 2, 6).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "payables/lib/ap_invoice_posting.h"

namespace suite {

// The window from `row` (the document's caller gives 4): the amount to distribute,
// then the five lines. -1 when the lines were accepted, 2 when abandoned (F8, or
// Escape, Up or Shift-Tab at the accept prompt), 0 when the amount was left with
// Escape (the caller goes back to its document). `amountToDistribute` comes back
// rounded to cents; `lines` hold what was entered.
int DistributeToJobCost(int row, double documentAmount, double& amountToDistribute, JobCostLines& lines);

// "Distribute To Job Cost (Y/N)?" at row 20 after a document's form, answered Y or N
// and confirmed with Enter, Tab or Down. A yes opens the window for `amount` (the
// amount to distribute becomes the whole amount while it is below a cent); `accepted`
// tells whether the lines are to be written. Another key goes back to the form; F8 in
// the window drops the document.
enum class JobCostStep { Post, BackToForm, Drop };
JobCostStep AskJobCostDistribution(double amount, double& amountToDistribute, JobCostLines& lines, bool& accepted);

// Whether `key` is on file in the master of `slot`: true without job cost installed
// and interfaced, and for a master that holds no record; otherwise only when the first
// key at or after it is the key itself. For the phase master `costedByCostCode` is the
// record's "use cost codes" flag (position 28 "Y"); it is true when nothing was read.
bool JobCostRecordExists(const std::string& key, int16_t slot, bool& costedByCostCode);

// The pick list of the job, phase or cost-code master at (row, column) from `code`:
// the chosen key replaces the code; leaving the list sets LastKey 27. Nothing without
// job cost installed and interfaced.
void PickJobCostCode(int16_t slot, int row, int column, std::string& code);

// The check of all five lines (pure but for the look-ups it is handed): the message
// code of the first problem and where it is, or an empty code. A phase kept without
// cost codes sets its line's cost code to "ALL" (forcedAll).
struct JobCostLinesCheck {
  std::string code;  // "015", "081", "082", "083", "084", "085", "102", or ""
  int line = 0;      // 1-5 (0 for none)
  int field = 0;     // 1 job, 2 phase, 3 cost code, 4 amount
};
using JobCostLookup = std::function<bool(int16_t slot, const std::string& key, bool& costedByCostCode)>;
JobCostLinesCheck CheckJobCostLines(JobCostLines& lines, double amountToDistribute, const JobCostLookup& lookup);

}  // namespace suite
