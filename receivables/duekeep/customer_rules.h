// Customer maintenance rules: when a customer may be deleted, the balance-forward
// ageing and its labels, what a change of account type does to the record and to
// the transaction file, the control report's lines, and the writes of a customer
// (with its alternate keys) and of a delete (with everything filed under the
// customer).
//
// Invariants:
// - Amounts are compared on their exact decimal value (runtime/core/money.h): a
//   balance of 0.004 may be deleted, 0.005 may not; ageing buckets must add up to
//   the balance to the cent.
// - A save and a delete are each one unit of work: every record and key they
//   change is written, or none (a refused add of an alternate key leaves the
//   customer as it was). A changed alternate key gets its new entry before the old
//   one goes.
// - The files are the slots of the receivables table (ArShared()).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "receivables/lib/ar_records.h"

namespace suite {

// ---- rules without files ------------------------------------------------------

enum class CustomerDeleteBar { None, Balance, CurrentActivity, PendingInvoices };
// Why the customer may not be deleted: a balance of half a cent or more, a
// transaction in the current period, invoices pending.
CustomerDeleteBar CustomerDeleteBarOf(const CustomerRecord& customer, bool currentPeriodActivity);

// The four ageing buckets add up to the balance, to the cent.
bool AgeingAddsUpToBalance(const CustomerRecord& customer);

// The labels of the four buckets for an ageing period of `ageingDays` days
// (options 30-32, "030"): "        Current:", "  1- 30   Days:", " 31- 60   Days:",
// "Over 60   Days:"; the day numbers right-justified in 3.
std::array<std::string, 4> AgeingLabels(std::string_view ageingDays);

enum class AccountTypeChange { None, FromRegular, ToRegular };
// R -> B or T is FromRegular; B or T -> R is ToRegular.
AccountTypeChange AccountTypeChangeOf(char typeRead, char typeNow);

// A regular account becoming balance forward: nothing carried forward, the whole
// balance current.
void StartBalanceForward(CustomerRecord& customer);

// The "Bal Fwd" transaction that carries the balance forward of an account turned
// regular: MD for a balance forward not below zero, else MC; dated `today`, in the
// current period; nothing unless the balance forward is more than half a cent.
std::optional<TransactionRecord> BalanceForwardTransaction(const CustomerRecord& customer,
                                                           std::string_view periodCode, int16_t today);

// The number of a period field ("01  " is 1); -1 when it holds no number.
int PeriodNumber(std::string_view period);

// The control report's entries.
std::vector<std::string> CustomerReportBlock(const CustomerRecord& customer, const char* mode);
std::vector<std::string> CustomerChangeLines(const CustomerRecord& now, const CustomerRecord& before);
std::vector<std::string> CustomerAgeingLines(const CustomerRecord& customer, std::string_view ageingDays);

// ---- over the receivables files ------------------------------------------------

// Whether a transaction of the customer lies in the current period.
bool CustomerHasCurrentPeriodActivity(std::string_view customerId);
// The sum of the amounts of the customer's "BB" transactions.
double SumBalanceBroughtForward(std::string_view customerId);

struct CustomerSave {
  CustomerRecord read;      // the record as read (for a new customer, its placeholder)
  CustomerRecord customer;  // the record to write
  bool isNew = false;
  int16_t today = 0;        // the date of a balance-forward transaction
};
// Writes the customer as one unit: a new one in place of its placeholder with its
// class and name keys; an existing one rewritten, a changed class or name key
// moved; an account turned regular loses its prior-period transactions and gets
// its balance-forward transaction. 0, or the status of the call that failed
// (nothing written).
int16_t SaveCustomer(const CustomerSave& save);

// Deletes the customer as one unit: its three key entries, its automatic
// transactions, ship-to addresses and, with point of sale, its supplemental
// record. 0, or the failure (nothing deleted).
int16_t DeleteCustomer(const CustomerRecord& read);

}  // namespace suite
