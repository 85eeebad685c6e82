// The file work of Close Current Period, apart from its screens: the copy of the
// period's files into the next period's set, the transactions the new period
// carries, the final pass over the new customers, and last of all the switch of
// the options record to the new period.
//
// Crash safety. Nothing of the period being closed is ever written: its files are
// only read, and its options record names it until the switch. Every new file is
// made again from the old ones on each run (a new file found on disk is offered
// for overwriting), and the switch is the last write. So a close stopped at any
// point leaves the old period current with its files as they were, and running
// it again gives what an uninterrupted close gives.
//
// Invariants:
// - File names come only from checked period and company codes (ArDataFileName).
// - The options file is held alone (mode 15) for the whole run; the caller holds
//   the receivables module exclusively.
// - A transaction's key 2 is always built from the record itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "receivables/lib/ar_records.h"

namespace suite {

struct PeriodCloseRequest {
  std::string dataPath;      // the receivables data path
  std::string companyCode;
  int16_t endingDate = 0;    // the period ending date
  bool yearEnd = false;
  bool onlyOpenDetail = false;  // asked at a year end when detail is kept
  bool pointOfSale = false;     // the supplemental customer file is part of the set
  int glPeriods = 12;           // for the G/L transfer period's wrap
};

struct PeriodCloseHooks {
  // A new file is on disk already: the question (its text) and the answer, true
  // to overwrite it. Without a hook a file on disk stops the close.
  std::function<bool(const std::string& text, const std::string& prompt)> overwrite;
  // The file being processed, by its screen text.
  std::function<void(const std::string& screenText)> processing;
};

struct PeriodCloseOutcome {
  int16_t status = 0;        // 0 closed; else what stopped it
  std::string problem;       // what stopped it, for the message box
  bool declined = false;     // the user did not overwrite a file on disk
  std::string closedPeriod;
  std::string newPeriod;
};

// The whole close from the options record on file (options 22, 23-24, 25-26 and
// 29 are read there). Leaves every file closed.
PeriodCloseOutcome RunPeriodClose(const PeriodCloseRequest& request, const PeriodCloseHooks& hooks);

// Removes every transaction of the customer from the transaction file in `slot`:
// its key-2 entry and its key-1 entry. 0, or the failing status.
int16_t DeleteCustomerTransactions(int16_t slot, const std::string& customerId);

}  // namespace suite
