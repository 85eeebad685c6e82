// The transaction-type table; see transaction_types.h.
#include "receivables/posting/transaction_types.h"

#include <algorithm>
#include <initializer_list>

namespace suite {
namespace {

// Matches the whole code exactly, so "sa" or "SA " is in no list, and an unknown code makes every
// test below answer false rather than fail.
bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

const std::vector<TransactionTypeInfo>& TransactionTypes() {
  using S = TransactionSide;
  // Built on the first call and kept for the life of the program, so references and pointers to
  // its rows stay valid. The three flags in each row are product code, terms and dates, and taxes,
  // in that order.
  static const std::vector<TransactionTypeInfo> kTypes = {
      {"SA", "SA - Sale", "Sale       ", S::BySign, true, true, true},
      {"CI", "CI - City Tax", "City Tax   ", S::BySign, false, true, false},
      {"CO", "CO - County Tax", "County Tax ", S::BySign, false, true, false},
      {"ST", "ST - State Tax", "State Tax  ", S::BySign, false, true, false},
      {"FR", "FR - Freight", "Freight    ", S::BySign, false, true, true},
      {"SC", "SC - Service Charge", "Service Chg", S::BySign, false, true, false},
      {"PA", "PA - Payment", "Payment    ", S::Payment, true, false, false},
      {"CR", "CR - Credit", "Credit     ", S::Credit, true, false, false},
      {"AD", "AD - Adjustment", "Adjustment ", S::BySign, true, false, false},
      {"RE", "RE - Return", "Return     ", S::Credit, true, false, true},
      {"EP", "EP - E.P. Discount", "EP Discount", S::Credit, true, false, false},
      {"BD", "BD - B.D. Write-Off", "Bad Debt   ", S::Credit, true, false, false},
      {"MD", "MD - Misc. Debit", "Misc. Debit", S::BySign, true, true, true},
      {"MC", "MC - Misc. Credit", "Misc Credit", S::Credit, true, false, true},
      {"BB", "BB - Beginning Balance", "Begin. Bal.", S::None, false, true, true},
  };
  return kTypes;
}

const TransactionTypeInfo* FindTransactionType(std::string_view code) {
  // The loop variable must stay a reference: the address returned is that of the row in the table,
  // while a copy would be gone on return.
  for (const auto& t : TransactionTypes())
    if (t.code == code) return &t;
  return nullptr;
}

// Sees only the code, so freight answers false here whatever its sign; the negative-net case needs
// the amount as well.
bool HasNoTermsDates(std::string_view code) { return IsOneOf(code, {"CR", "AD", "PA", "RE", "MC", "BD", "EP"}); }
bool KeepsDiscountPercent(std::string_view code) { return IsOneOf(code, {"SA", "FR", "RE", "MD", "MC", "BB"}); }
bool UpdatesTaxSales(std::string_view code) { return IsOneOf(code, {"SA", "MD", "FR", "MC", "RE"}); }
// The UpdatesTaxSales types plus BB: a beginning balance has its tax worked out but adds nothing
// to the record's sales.
bool ComputesSalesTax(std::string_view code) { return IsOneOf(code, {"SA", "MD", "FR", "MC", "RE", "BB"}); }
bool AllowsNegativeAmount(std::string_view code) { return IsOneOf(code, {"AD", "BB", "ST", "CI", "CO", "FR"}); }
bool NeedsExistingInvoice(std::string_view code) { return IsOneOf(code, {"PA", "CR", "AD", "RE", "EP", "BD", "MC"}); }
// These are the six types whose side in the table is Payment or Credit. AD is left out because its
// side follows its sign. The list is separate from the table, so a changed side must be carried
// over here.
bool ReportsAsCredit(std::string_view code) { return IsOneOf(code, {"RE", "MC", "CR", "BD", "PA", "EP"}); }

}  // namespace suite
