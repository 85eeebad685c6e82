// The rules of Close Current Period that need no file: the next period code and
// G/L transfer period, which transactions the new period carries and with what
// status, and what the final pass does to each customer of the new period.
//
// Invariants:
// - Period codes are two digits; "99" is followed by "00". Nothing else is a
//   period code, so no file name is ever built from one that is not.
// - A transaction carried keeps every byte but its status; an invoice is carried
//   whole or not at all.
// - A transaction is of the period just closed when its own period field says so;
//   the period codes are compared as codes, never as numbers, so the 99 -> 00
//   wrap changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"

namespace suite {

// "07" -> "08", "99" -> "00"; nothing when `code` is not two digits.
std::optional<std::string> NextPeriodCode(const std::string& code);
// The G/L transfer period after `period`: one more, "01" after the last of
// `periods` (two digits); nothing when `period` is not two digits.
std::optional<std::string> NextTransferPeriod(const std::string& period, int periods);
// The number of G/L periods: 12 when the general ledger is not installed ("N"),
// else the G/L options' count (12 when that is not a number from 1 to 99).
int GLPeriodCount(char glFlag, const std::string& glOptionsCount);

// Whether the balance-forward ageing is older than an ageing period at the
// period ending date (a last ageing date that is not set is not checked).
bool AgeingOutOfDate(int16_t lastAgeing, int ageingDays, int16_t endingDate);

struct CarrySettings {
  bool keepDetail = false;      // options 22 "Y": paid detail stays until the year end
  bool onlyOpenDetail = false;  // at a year end: carry forward only open transaction detail
};
// The transactions of one invoice (customer ID + invoice number, in key order)
// as the new period carries them: none when the customer is not on file, when
// detail is not kept and the customer is balance-forward or the invoice paid,
// or when the invoice is paid and only open detail is carried; else all of them,
// closed ("C") when the invoice is paid or the customer balance-forward or
// temporary, otherwise open (a closed one stays closed).
std::vector<TransactionRecord> CarriedTransactions(const std::vector<TransactionRecord>& invoice,
                                                   const CustomerRecord* customer, const CarrySettings& settings);

// The twelve period balances one place back, the oldest dropped, the balance first.
void ShiftBalanceHistory(CustomerRecord& customer);

// What the final pass does to one customer of the new customer file.
struct FinalPassPlan {
  bool remove = false;            // a temporary customer with nothing left: it and its records go
  bool dropTransactions = false;  // a balance-forward or temporary customer without kept detail
  CustomerRecord customer;        // rewritten unless removed
};
// `activityInClosedPeriod`: a transaction of the customer in the new file belongs
// to the period just closed.
FinalPassPlan PlanFinalPass(const CustomerRecord& customer, int16_t endingDate, bool yearEnd, bool keepDetail,
                            bool activityInClosedPeriod);

}  // namespace suite
