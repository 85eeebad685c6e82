// Reserving a customer ID while its record is filled in: the placeholder record
// that holds the ID from the moment it is typed until the customer form is
// accepted or undone. Adding a customer on the fly and customer maintenance both
// reserve, finish and remove through these steps.
//
// The placeholder is the customer ID, 122 blanks, "NRA11" (ship addresses "N",
// account type "R", class "A", service charge "1", terms "1"), the first tax code,
// 34 blanks, 282 bytes of code 0 with the last debit, credit, payment and
// service-charge dates set to -18263 (not yet set), and the discount percent 0.
//
// Invariants:
// - A placeholder is told from a customer by its bytes: a blank name and code 0 in
//   the print-statements and print-invoices flags (a finished customer always has a
//   name and "Y" or "N" there). So one left by a program that was killed during the
//   form is known for what it is: no posting is made to it, and the next use of the
//   ID offers to finish the add or remove it.
// - Finishing writes the customer and its class and name keys as one unit: the ID is
//   either a placeholder (key 1 only) or a finished customer with all three keys.
// - Only a placeholder is ever removed by RemoveCustomerReservation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "receivables/lib/ar_records.h"

namespace suite {

// The tax code a new customer starts with: the first code of the tax file in `slot`,
// or "001" when the file is empty or not open.
std::string FirstTaxCode(int16_t taxSlot);

// The 460 bytes of the placeholder of `customerId` with `firstTaxCode`.
std::string CustomerPlaceholderBytes(std::string_view customerId, std::string_view firstTaxCode);

// True when the customer record bytes are a placeholder: an add that has not finished.
bool IsUnfinishedCustomer(std::string_view recordBytes);

// Adds the placeholder to the customer file of `slot` under key 1 and leaves the
// slot on it (RecordPosition set). 0, or 125 when the ID is on file, or the failure.
int16_t ReserveCustomerId(int16_t slot, std::string_view customerId, std::string_view firstTaxCode);

// Puts `customer` in place of the placeholder of its ID (which the caller holds
// locked) and adds its class and name keys, as one unit; the slot stays on it.
// 0, or the failure with nothing changed; kStatusKeyNotFound when the ID holds no
// placeholder.
int16_t FinishReservedCustomer(int16_t slot, const CustomerRecord& customer);

// Removes the placeholder of `customerId`: 0 when it is gone (or was never there);
// a finished customer is never touched (kStatusDuplicateKey).
int16_t RemoveCustomerReservation(int16_t slot, std::string_view customerId);

}  // namespace suite
