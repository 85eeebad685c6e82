// The receivables transaction types: the fifteen codes entry accepts, with the
// line of their pick list, the 11-character text of reports and G/L descriptions,
// the side a posting gives them and which entry fields they ask for.
//
// Invariants: the table is the only place a type's behaviour is stated; every
// writer (entry, payments, service charges, invoicing) asks it rather than
// testing codes of its own. The open-credit codes "OD"/"OC" are not in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace suite {

// How a posting moves the balance and which side the transaction takes.
enum class TransactionSide {
  BySign,   // balance + total; "D" when the total is above 0, else "C"
  None,     // BB: balance + total, no side
  Payment,  // PA: balance - total, no side
  Credit,   // balance - total, "C"
};

struct TransactionTypeInfo {
  std::string_view code;      // "SA"
  std::string_view pickLine;  // "SA - Sale"
  std::string_view text;      // "Sale       " (11 characters)
  TransactionSide side;
  bool asksProductCode;
  bool asksTermsAndDates;
  bool asksTaxes;
};

// Every type in pick-list order: SA CI CO ST FR SC PA CR AD RE EP BD MD MC BB.
const std::vector<TransactionTypeInfo>& TransactionTypes();
// The type of a code, or nullptr when entry does not accept it.
const TransactionTypeInfo* FindTransactionType(std::string_view code);
// The codes entry accepts, two characters each.
inline constexpr std::string_view kEntryTypeCodes = "ADBBBDCICOCREPFRMCMDPARESASCST";

// The types whose due and discount dates are "no date" (FR too when its net is negative).
bool HasNoTermsDates(std::string_view code);
// The types that keep the terms' discount percent (SA FR RE MD MC BB).
bool KeepsDiscountPercent(std::string_view code);
// The types whose posting adds to the sales-tax record's sales and taxes.
bool UpdatesTaxSales(std::string_view code);
// The types for which CalculateSalesTax runs while the tax status is "T".
bool ComputesSalesTax(std::string_view code);
// The types whose amount may be negative in entry (AD BB ST CI CO FR).
bool AllowsNegativeAmount(std::string_view code);
// The types whose invoice must already exist for the customer (PA CR AD RE EP BD MC).
bool NeedsExistingInvoice(std::string_view code);
// The types shown as credits (negative) on the control report (RE MC CR BD PA EP).
bool ReportsAsCredit(std::string_view code);

}  // namespace suite
