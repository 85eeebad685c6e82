// The point-of-sale supplemental customer file (SUP): what the point-of-sale
// product needs of every receivables customer, the name split into company, last
// and first name, the address, the city and a two-letter state code.
//
// The split is a fixed sequence of word-list passes over the name in capitals;
// the first pass that matches decides (SplitCustomerName). City and state come
// from the customer's "City, ST" field (SplitCityState). Both are plain functions
// the screens call, so the rules are tested without a terminal.
//
// Invariants:
// - A company's name is stored as its first 10 characters in the first name and
//   its characters 11-25 in the last name; a person's last name is cut to 15 and
//   first name to 10 only when the record is written.
// - The whole-file build holds the receivables module exclusively and the options
//   file denied to writers; it leaves no half-built file behind when the user quits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "receivables/lib/ar_records.h"

namespace suite {

// One of the 56 postal codes of the state table with its name in capitals.
struct StateEntry {
  std::string_view code;
  std::string_view name;
};
// The table in its order (codes alphabetical).
const StateEntry* StateTable(size_t& count);

// The state code of a state word (periods already removed, any case): a two-letter
// word that is a code stays that code; a longer one is looked up among the names
// by its first letters; without a match, the word's first two letters.
std::string StateCodeFor(std::string_view word);

// The name as the point-of-sale product keeps it.
struct SplitName {
  bool company = false;
  std::string companyName;  // 25, the name in capitals (company only)
  std::string lastName;     // up to 17 held, 15 stored
  std::string firstName;    // up to 12 held, 10 stored
};
SplitName SplitCustomerName(std::string_view customerName);

struct CityState {
  std::string city;   // up to 23
  std::string state;  // 2
};
CityState SplitCityState(std::string_view cityStateField);

// The working fields of one customer, as the confirmation form shows and edits them.
struct SupplementalWorking {
  bool company = false;
  std::string companyName;
  std::string lastName;
  std::string firstName;
  std::string city;
  std::string state;
  bool lowerCaseId = false;  // the ID differs from its upper-case form
};
SupplementalWorking BuildSupplementalWorking(const CustomerRecord& customer);
// The record to write: ID, addresses and ZIP from the customer, the rest from the
// working fields.
SupplementalCustomerRecord SupplementalRecordFrom(const CustomerRecord& customer,
                                                  const SupplementalWorking& working);

// The screens and the file. mode 0 builds the whole file from every customer (the
// point-of-sale set-up function; it ends in the module menu); mode 1 (after a
// customer was added on the fly) and mode 2 (customer maintenance) build, confirm
// and write the record of `customer` in the open SUP slot.
void BuildSupplementalCustomers(int mode, const CustomerRecord& customer);
// Deletes the customer's SUP record (key 1): -1 when one was deleted, 0 when none.
int DeleteSupplementalCustomer(std::string_view customerId);

}  // namespace suite
