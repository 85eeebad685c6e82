// The writers every payables posting goes through: a detail record with its keys,
// a G/L transfer record, a job-cost transfer record, the vendor balances, and the
// vendor file's control record with its open-credit total.
//
// Invariants:
// - Each writer is one logical record change inside a unit of work
//   (runtime/files/unit_of_work.h); a caller's posting opens the outer unit, so a
//   posting is written all or nothing. A failure is reported through
//   ReportPayablesFileError, which abandons the function (and with it the unit).
// - The control record is read, changed and written back only under the control lock
//   (an exclusive hold of the vendor file's semaphore), held until the unit that
//   carries the change has committed, so two workstations never lose an update.
// - A file or lock held by another program answers kStatusBusy ("in use by another
//   program"); WriteChangeWithRetry offers the retry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "payables/lib/ap_records.h"

namespace suite {

class UnitOfWork;

// A writer's answer when the record it was to change is no longer as the user saw it
// (changed or removed by another program meanwhile); nothing was written.
inline constexpr int16_t kStatusChangedElsewhere = -2;

// Adds the detail record in `slot` (7) under key 1 (detail field 3 + the date's key
// date), key 2 (vendor + kind + reference + cash code), key 3 (vendor + key date +
// kind + reference) and, for kind "4", key 4 (cash code + reference + detail status +
// key date of field 7 + vendor).
void AddRecordWithKeys(int16_t slot, const std::string& record, const std::string& vendorId, int16_t date,
                       const std::string& reference);
// The keys AddRecordWithKeys adds, by key number.
std::vector<std::string> DetailKeysOf(const std::string& record, const std::string& vendorId, int16_t date,
                                      const std::string& reference);

// A G/L transfer record in slot 10: account right-justified in 6, "A", reference and
// description padded or cut, the date, the amount (debit positive).
void WriteGLTransfer(double account, const std::string& reference, int16_t date, const std::string& description,
                     double amount);
// The record WriteGLTransfer adds.
TempGLTransactionRecord PayablesGLTransfer(double account, const std::string& reference, int16_t date,
                                           const std::string& description, double amount);

// A job-cost transfer record in slot 8 under vendor + invoice + type + reference as passed.
void WriteJobCostTransfer(const std::string& vendorId, const std::string& invoiceNumber, char type,
                          const std::string& reference, int32_t invoicePosition, const std::string& job,
                          const std::string& phase, const std::string& costCode, int16_t date, double amount);

// One call of UpdateVendorBalances.
struct VendorBalanceChange {
  double purchases = 0;
  double payments = 0;
  double discount = 0;
  bool beginningBalance = false;
  double openCredit = 0;
};

// Unless `beginningBalance`: calendar and fiscal purchases (fields 8, 25) grow by
// `purchases`, calendar and fiscal payments (9, 26) by payments - discount, and the
// open-credit balance (18) falls by `openCredit`; in every case the current balance
// (10) grows by purchases - payments. Each new value is rounded to cents.
void UpdateVendorBalances(std::string& vendorRecord, double purchases, double payments, double openCredit,
                          double discount, bool beginningBalance);

// The changes in order (pure).
void ApplyVendorBalanceChanges(const std::vector<VendorBalanceChange>& changes, std::string& vendorRecord);

// ---- Steps of a posting inside the caller's unit of work ------------------------
// Each answers the status of its first failing record call (kStatusBusy: in use by
// another program) instead of ending the function, so the caller abandons its unit
// and offers the retry.

// Adds G/L transfer records to slot 10 in order.
int16_t AddGLTransferRecords(const std::vector<TempGLTransactionRecord>& records);
// Reads the vendor at `vendorPosition` (locked by the caller) again, moves its
// balances from the values on file and rewrites it.
int16_t RewriteVendorWithChanges(int32_t vendorPosition, const std::vector<VendorBalanceChange>& changes);
// Adds job-cost transfer records under key 1, each with the document's position.
int16_t AddJobCostTransferRecords(std::vector<JobCostTransferRecord>& records, int32_t documentPosition);
// One key entry of a record to remove; an optional entry may be missing (105).
struct KeyEntryToRemove {
  int16_t keyNumber = 1;
  std::string value;
  bool optional = false;
};
// Removes the key entries of the record at `position` of `slot` in the order given,
// then the record itself.
int16_t RemoveRecordAndKeys(int16_t slot, int32_t position, const std::vector<KeyEntryToRemove>& keys);

// The control record: the vendor file's header area, read and written by the vendor
// slot's handle.
std::string ReadWorkRecord(int number);
void WriteWorkRecord(const std::string& text);
void UpdateWorkRecord(const VendorControlRecord& record);

// The semaphore file of the control lock: the vendor file's name with ".S" for ".D".
std::string VendorControlSemaphoreName(const std::string& vendorFileName);

// Runs `writes` (the vendor rewrite and the other record calls of one change, answering
// the status of the first that fails) and moves the open-credit total by `delta`, as
// one unit of work under the control lock. 0 when written; otherwise nothing is
// written and the status says why (kStatusBusy: the lock or a file is held by another
// program; a status of `writes` is handed back as it came).
int16_t PostWithVendorControlTotal(double delta, const std::function<int16_t()>& writes);

// Ends a writer's unit: abandoned after a failed step (`status` not 0), else committed.
// The status of the unit (FileStatus the same).
int16_t FinishUnit(UnitOfWork& unit, int16_t status);

// After a posting written through WriteChangeWithRetry: true when it was written.
// kStatusBusy (the retry declined) shows `notWritten`, kStatusChangedElsewhere shows
// `changed`, both false; any other failure is reported and ends the function.
bool PostingWritten(int16_t status, const std::string& notWritten, const std::string& changed = "");

// Runs `change` (which returns a file status) until it is written, or the user declines
// to try again after "<description> in use by another program." (an empty description:
// the description of the slot the change stopped at). Returns the last status.
int16_t WriteChangeWithRetry(const std::string& description, const std::function<int16_t()>& change);

// Deletes a work file by name; names that climb out of the data directory are refused.
void DeleteWorkFile(const std::string& name);

}  // namespace suite
