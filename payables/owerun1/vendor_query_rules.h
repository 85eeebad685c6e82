// The rules of the vendor query that need no screen and no file: which of a vendor's
// invoices, payments and specific credits are listed for a generation (period code),
// in date order, what each line shows, the two-letter payment state of an invoice,
// and the lines of the printed copy.
//
// Payment states of an invoice: "PD" paid (nothing left, at least one payment), "SS"
// selected for payment in full, "SP" selected in part, "PP" partly paid and not
// selected, "NN" none of these. A payment is "CK" (a voided one "VC"), a specific
// credit "CR" (voided "VR").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_activity.h"

namespace suite {

// What the query reads of one vendor: its invoices (with their record positions) and
// its detail records in groups, one group per value of detail key 3 (vendor, date,
// kind, reference: all lines of one check or one specific credit on one date).
struct VendorActivity {
  struct Invoice {
    int32_t position = 0;
    std::string record;
  };
  std::vector<Invoice> invoices;
  std::vector<std::vector<std::string>> detailGroups;
};

struct VendorQueryEntry {
  enum class Kind { Invoice, Payment, Credit };
  Kind kind = Kind::Invoice;
  std::string number;      // invoice number, or "Chk #" and the check number
  int16_t date = 0;
  int16_t entryDate = 0;   // invoices only; -32768 for payments and credits
  double amount = 0;       // as shown: what is left of the amount after other periods' activity
  int16_t dueDate = 0;
  double discount = 0;
  bool discountTaken = false;
  int16_t discountDate = 0;
  std::array<double, 8> accounts{};
  std::array<double, 8> amounts{};
  int code = 0;            // the A/P account code, or a payment's cash account code
  std::string state;       // two letters
  std::string generation;  // the period code the entry was made in
};

// Which entries a listing takes.
struct VendorQueryFilter {
  bool byGeneration = false;  // the options' transactions-by-generation flag
  char choice = 'C';          // C current, A all, R a range of generations
  std::string generation;     // the generation being listed (two digits)
  std::string currentPeriod;
};

// The state of an invoice from its record and its activity.
std::string InvoicePaymentState(const std::string& invoice, const InvoiceActivity& activity);

// The entries of one generation in date order (an invoice before a payment or credit
// of the same date). `highestGeneration` is raised to the highest period code of every
// entry met, listed or not.
std::vector<VendorQueryEntry> VendorQueryEntries(const VendorActivity& activity, const VendorQueryFilter& filter,
                                                 int& highestGeneration);

// The printed copy (132 columns): the vendor block, the entry headings, and the three
// or four lines of an entry (its account code's account from the tables).
std::vector<std::string> VendorQueryBlock(const std::string& vendorRecord);
std::vector<std::string> VendorQueryEntryHeadings();
std::vector<std::string> VendorQueryEntryLines(const VendorQueryEntry& entry, const AccountTable& apAccounts,
                                               const AccountTable& cashAccounts);

}  // namespace suite
