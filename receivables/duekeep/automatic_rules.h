// Automatic-transaction rules: the types an automatic transaction may have, which
// carry a product code and which sales tax, the new record a customer starts, the
// taxes of one transaction (the sales-tax routine of posting) and the totals of one
// transaction and of the whole run of periods, and the listing's and control
// report's lines.
//
// Invariants: amounts are never negative; taxes are exact decimals rounded to 2
// places; a type without a product code (ST, CO, CI, SC, FR) has a blank one; a
// type without tax, or an exempt transaction, has no tax.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "receivables/lib/ar_records.h"
#include "receivables/posting/sales_tax.h"

namespace suite {

// The types, taken in pairs: AD BD CI CO CR EP FR MC MD PA RE SA SC ST.
inline constexpr std::string_view kAutoTransactionTypes = "ADBDCICOCREPFRMCMDPARESASCST";
// The types that carry no sales tax.
inline constexpr std::string_view kAutoUntaxedTypes = "CICOSTSCPACRADEPBD";

bool AutoTypeHasProductCode(std::string_view type);
bool AutoTypeCarriesTax(std::string_view type);

// A new automatic transaction of `customer` (its terms, salesperson and tax code),
// taxable or exempt as the customer's tax code says, starting `today`.
AutoTransactionRecord NewMaintainedAutoTransaction(const CustomerRecord& customer, std::string_view autoId,
                                                   const SalesTaxRecord& tax, int16_t today);

// The state, county and city tax of the transaction's amount under `tax`; 0 for a
// type without tax or an exempt transaction.
SalesTaxAmounts AutoTransactionTaxes(const AutoTransactionRecord& record, const SalesTaxRecord& tax);

// One transaction and the whole run of its periods to bill.
struct AutoTotals {
  double amount = 0, taxes = 0, total = 0;
  double completeAmount = 0, completeTaxes = 0, completeTotal = 0;
};
AutoTotals AutoTransactionTotals(const AutoTransactionRecord& record);

// The listing (132 columns): its two heading lines and the line of one record.
std::vector<std::string> AutoListingHeadings();
std::string AutoListingLine(const AutoTransactionRecord& record);
// The control report's entry: the fields of an added or deleted transaction, or
// the new and old value of each of a changed one.
std::vector<std::string> AutoReportLines(const AutoTransactionRecord& record, const AutoTransactionRecord* before,
                                         bool deleted);

}  // namespace suite
