// Layouts, keys, new-record values and file definitions of the receivables files.
// Positions are written here once; see ar_records.h for the invariants.
#include "receivables/lib/ar_records.h"

#include <cctype>

#include "common/records/data_names.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"

namespace suite {
namespace {

using K = FieldKind;

// A field of one sales-tax part: binds to parts[part].*member at its position.
template <class M>
FieldBinding<SalesTaxRecord> TaxPartField(std::string_view name, int position, int width, FieldKind kind,
                                          int part, M SalesTaxPart::*member) {
  // Bind a single-part view through a throwaway record type with the member in place.
  FieldBinding<SalesTaxPart> inner = Field(name, position, width, kind, member);
  // The binding starts with empty pack and unpack functions and takes over inner.count, so a
  // member that repeats, such as the brackets, keeps the repeat count that Field worked out for
  // the single part.
  FieldBinding<SalesTaxRecord> f{name, position, width, kind, inner.count, {}, {}};
  const size_t index = static_cast<size_t>(part);
  // Both lambdas hold their own copy of inner, because the local one is gone once this function
  // returns. The whole record buffer is handed on unsliced: inner was built with the position in
  // the full record, not the offset within the part, and only the struct side is narrowed to
  // parts[index].
  f.pack = [inner, index](const SalesTaxRecord& r, std::string& b) { inner.pack(r.parts[index], b); };
  f.unpack = [inner, index](std::string_view b, SalesTaxRecord& r) { inner.unpack(b, r.parts[index]); };
  return f;
}

// Builds the layout in two steps, because a plain member pointer cannot reach into parts[i]. The
// record's own fields come first as ordinary bindings, then each of the three tax parts adds seven
// bindings made by TaxPartField. useBrackets holds three one-character flags from byte 7, so it
// fills bytes 7 to 9 and the first part begins at 10.
RecordLayout<SalesTaxRecord> MakeSalesTaxLayout() {
  RecordLayout<SalesTaxRecord> layout{
      "SalesTaxRecord", 243,
      {
          Field("code", 1, 3, K::Text, &SalesTaxRecord::code),
          Field("status", 4, 1, K::Text, &SalesTaxRecord::status),
          Field("salesTaxable", 5, 1, K::Text, &SalesTaxRecord::salesTaxable),
          Field("freightTaxable", 6, 1, K::Text, &SalesTaxRecord::freightTaxable),
          Field("useBrackets", 7, 1, K::Text, &SalesTaxRecord::useBrackets),
      }};
  // Rows follow the index in SalesTaxRecord::parts (0 state, 1 county, 2 city), and columns follow
  // the order of the seven push_back calls below. Moving an entry in only one of the two places
  // would attach a name to the wrong bytes.
  static constexpr std::string_view kPartNames[3][7] = {
      {"stateName", "statePercent", "stateMaximum", "stateTaxable", "stateExempt", "stateCollected", "stateBrackets"},
      {"countyName", "countyPercent", "countyMaximum", "countyTaxable", "countyExempt", "countyCollected", "countyBrackets"},
      {"cityName", "cityPercent", "cityMaximum", "cityTaxable", "cityExempt", "cityCollected", "cityBrackets"}};
  for (int part = 0; part < 3; ++part) {
    // Each part takes 78 bytes, so the parts start at 10, 88 and 166, and the third ends at 10 + 3
    // * 78 - 1 = 243, the record length given above.
    const int base = 10 + 78 * part;
    const auto& n = kPartNames[part];
    layout.fields.push_back(TaxPartField(n[0], base, 20, K::Text, part, &SalesTaxPart::name));
    layout.fields.push_back(TaxPartField(n[1], base + 20, 4, K::Single, part, &SalesTaxPart::percent));
    layout.fields.push_back(TaxPartField(n[2], base + 24, 8, K::Double, part, &SalesTaxPart::maximumTaxable));
    layout.fields.push_back(TaxPartField(n[3], base + 32, 8, K::Double, part, &SalesTaxPart::taxableSales));
    layout.fields.push_back(TaxPartField(n[4], base + 40, 8, K::Double, part, &SalesTaxPart::exemptSales));
    layout.fields.push_back(TaxPartField(n[5], base + 48, 8, K::Double, part, &SalesTaxPart::taxCollected));
    // The brackets start 56 bytes into a 78-byte part, which leaves 22 bytes, or eleven 2-byte
    // integers. A different number of brackets would run into the next part or leave a gap before
    // it.
    layout.fields.push_back(TaxPartField(n[6], base + 56, 2, K::Int16, part, &SalesTaxPart::brackets));
  }
  return layout;
}

}  // namespace

// Positions count from 1, and the width is that of one element, so a repeated field shows only in
// the distance to its neighbour. periodBalances runs from 323 up to 419, 96 bytes or twelve 8-byte
// amounts, and extraAmounts from 419 up to 451, four amounts. Bytes 317 to 322 belong to no field
// here. The last field ends at 453 + 8 - 1 = 460, the record length.
const RecordLayout<CustomerRecord>& CustomerLayout() {
  using R = CustomerRecord;
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference. The other layout functions work the same way.
  static const RecordLayout<R> layout{
      "CustomerRecord", 460,
      {
          Field("id", 1, 6, K::Text, &R::id),
          Field("name", 7, 25, K::Text, &R::name),
          Field("address1", 32, 25, K::Text, &R::address1),
          Field("address2", 57, 25, K::Text, &R::address2),
          Field("cityState", 82, 25, K::Text, &R::cityState),
          Field("zip", 107, 10, K::Text, &R::zip),
          Field("telephone", 117, 12, K::Text, &R::telephone),
          Field("hasShipTo", 129, 1, K::Text, &R::hasShipTo),
          Field("accountType", 130, 1, K::Text, &R::accountType),
          Field("customerClass", 131, 1, K::Text, &R::customerClass),
          Field("serviceChargeCode", 132, 1, K::Text, &R::serviceChargeCode),
          Field("termsCode", 133, 1, K::Text, &R::termsCode),
          Field("taxCode", 134, 3, K::Text, &R::taxCode),
          Field("contact", 137, 25, K::Text, &R::contact),
          Field("salesperson", 162, 8, K::Text, &R::salesperson),
          Field("dunningNotices", 170, 1, K::Text, &R::dunningNotices),
          Field("creditLimit", 171, 8, K::Double, &R::creditLimit),
          Field("balanceForward", 179, 8, K::Double, &R::balanceForward),
          Field("invoicesPending", 187, 8, K::Double, &R::invoicesPending),
          Field("balance", 195, 8, K::Double, &R::balance),
          Field("lastDebitDate", 203, 2, K::DayNumber, &R::lastDebitDate),
          Field("lastDebitAmount", 205, 8, K::Double, &R::lastDebitAmount),
          Field("ytdDebits", 213, 8, K::Double, &R::ytdDebits),
          Field("lastCreditDate", 221, 2, K::DayNumber, &R::lastCreditDate),
          Field("lastCreditAmount", 223, 8, K::Double, &R::lastCreditAmount),
          Field("ytdCredits", 231, 8, K::Double, &R::ytdCredits),
          Field("lastPaymentDate", 239, 2, K::DayNumber, &R::lastPaymentDate),
          Field("lastPaymentAmount", 241, 8, K::Double, &R::lastPaymentAmount),
          Field("ytdPayments", 249, 8, K::Double, &R::ytdPayments),
          Field("lastServiceChargeDate", 257, 2, K::DayNumber, &R::lastServiceChargeDate),
          Field("lastServiceChargeAmount", 259, 8, K::Double, &R::lastServiceChargeAmount),
          Field("serviceChargesAccumulated", 267, 8, K::Double, &R::serviceChargesAccumulated),
          Field("ytdServiceCharges", 275, 8, K::Double, &R::ytdServiceCharges),
          Field("ageingCurrent", 283, 8, K::Double, &R::ageingCurrent),
          Field("ageingFirst", 291, 8, K::Double, &R::ageingFirst),
          Field("ageingSecond", 299, 8, K::Double, &R::ageingSecond),
          Field("ageingOlder", 307, 8, K::Double, &R::ageingOlder),
          Field("printStatements", 315, 1, K::Text, &R::printStatements),
          Field("printInvoices", 316, 1, K::Text, &R::printInvoices),
          Field("periodBalances", 323, 8, K::Double, &R::periodBalances),
          Field("extraAmounts", 419, 8, K::Double, &R::extraAmounts),
          Field("lastCloseDate", 451, 2, K::DayNumber, &R::lastCloseDate),
          Field("discountPercent", 453, 8, K::Double, &R::discountPercent),
      }};
  return layout;
}

const RecordLayout<SalesTaxRecord>& SalesTaxLayout() {
  // The layout needs a loop to build, so the static is initialised from a function call. It still
  // runs just once, and later calls return the finished object.
  static const RecordLayout<SalesTaxRecord> layout = MakeSalesTaxLayout();
  return layout;
}

// The fields adjoin without gaps, from customerId at byte 1 to taxCode, which ends at 66 + 3 - 1 =
// 68. The first two fields together are the 8 bytes that AutoTransactionKey builds, so a change to
// either width also changes the key and the file definition.
const RecordLayout<AutoTransactionRecord>& AutoTransactionLayout() {
  using R = AutoTransactionRecord;
  static const RecordLayout<R> layout{
      "AutoTransactionRecord", 68,
      {
          Field("customerId", 1, 6, K::Text, &R::customerId),
          Field("autoId", 7, 2, K::Text, &R::autoId),
          Field("transactionType", 9, 2, K::Text, &R::transactionType),
          Field("productCode", 11, 1, K::Text, &R::productCode),
          Field("status", 12, 1, K::Text, &R::status),
          Field("amount", 13, 8, K::Double, &R::amount),
          Field("taxStatus", 21, 1, K::Text, &R::taxStatus),
          Field("stateTax", 22, 4, K::Single, &R::stateTax),
          Field("countyTax", 26, 4, K::Single, &R::countyTax),
          Field("cityTax", 30, 4, K::Single, &R::cityTax),
          Field("termsCode", 34, 1, K::Text, &R::termsCode),
          Field("comment", 35, 10, K::Text, &R::comment),
          Field("salesperson", 45, 8, K::Text, &R::salesperson),
          Field("lastInvoiceNumber", 53, 6, K::Text, &R::lastInvoiceNumber),
          Field("frequency", 59, 1, K::Text, &R::frequency),
          Field("periodsToBill", 60, 2, K::Int16, &R::periodsToBill),
          Field("beginningDate", 62, 2, K::DayNumber, &R::beginningDate),
          Field("lastBilledDate", 64, 2, K::DayNumber, &R::lastBilledDate),
          Field("taxCode", 66, 3, K::Text, &R::taxCode),
      }};
  return layout;
}

// The first two fields, 2 + 1 bytes, are the key that DistributionKey builds. debitAccount ends at
// byte 35 of a 38-byte record, so bytes 36 to 38 have no binding, yet they still count towards the
// record length.
const RecordLayout<DistributionRecord>& DistributionLayout() {
  using R = DistributionRecord;
  static const RecordLayout<R> layout{
      "DistributionRecord", 38,
      {
          Field("transactionType", 1, 2, K::Text, &R::transactionType),
          Field("productCode", 3, 1, K::Text, &R::productCode),
          Field("description", 4, 20, K::Text, &R::description),
          Field("creditAccount", 24, 6, K::Text, &R::creditAccount),
          Field("debitAccount", 30, 6, K::Text, &R::debitAccount),
      }};
  return layout;
}

// customerId and shipToId, 6 bytes each, lead the record and match the 12-byte key from ShipToKey.
// The fields are contiguous and end at 123 + 12 - 1 = 134.
const RecordLayout<ShipToRecord>& ShipToLayout() {
  using R = ShipToRecord;
  static const RecordLayout<R> layout{
      "ShipToRecord", 134,
      {
          Field("customerId", 1, 6, K::Text, &R::customerId),
          Field("shipToId", 7, 6, K::Text, &R::shipToId),
          Field("name", 13, 25, K::Text, &R::name),
          Field("address1", 38, 25, K::Text, &R::address1),
          Field("address2", 63, 25, K::Text, &R::address2),
          Field("cityState", 88, 25, K::Text, &R::cityState),
          Field("zip", 113, 10, K::Text, &R::zip),
          Field("telephone", 123, 12, K::Text, &R::telephone),
      }};
  return layout;
}

// Bytes 1 to 18 (customer, invoice, type, period) are key 1 in exactly this order. Key 2 is not
// one contiguous run: it takes bytes 1 to 12 and then 15 and 16, passing over the transaction
// type. Moving any of these fields means changing both key builders as well.
const RecordLayout<TransactionRecord>& TransactionLayout() {
  using R = TransactionRecord;
  static const RecordLayout<R> layout{
      "TransactionRecord", 56,
      {
          Field("customerId", 1, 6, K::Text, &R::customerId),
          Field("invoiceNumber", 7, 6, K::Text, &R::invoiceNumber),
          Field("transactionType", 13, 2, K::Text, &R::transactionType),
          Field("period", 15, 4, K::Text, &R::period),
          Field("productCode", 19, 1, K::Text, &R::productCode),
          Field("date", 20, 2, K::DayNumber, &R::date),
          Field("dueDate", 22, 2, K::DayNumber, &R::dueDate),
          Field("discountDate", 24, 2, K::DayNumber, &R::discountDate),
          Field("discountPercent", 26, 4, K::Single, &R::discountPercent),
          Field("amount", 30, 8, K::Double, &R::amount),
          Field("reference", 38, 10, K::Text, &R::reference),
          Field("salesperson", 48, 8, K::Text, &R::salesperson),
          Field("status", 56, 1, K::Text, &R::status),
      }};
  return layout;
}

const RecordLayout<TempGLTransactionRecord>& TempGLTransactionLayout() {
  using R = TempGLTransactionRecord;
  static const RecordLayout<R> layout{
      "TempGLTransactionRecord", 50,
      {
          Field("account", 1, 6, K::Text, &R::account),
          Field("source", 7, 1, K::Text, &R::source),
          Field("reference", 8, 8, K::Text, &R::reference),
          Field("date", 16, 2, K::DayNumber, &R::date),
          Field("description", 18, 25, K::Text, &R::description),
          Field("amount", 43, 8, K::Double, &R::amount),
      }};
  return layout;
}

// zip ends at byte 117 while the record is 140 long, so the bytes from 118 on have no binding.
// customerId leads the record and is its whole key, the same 6 characters as in the customer
// record.
const RecordLayout<SupplementalCustomerRecord>& SupplementalCustomerLayout() {
  using R = SupplementalCustomerRecord;
  static const RecordLayout<R> layout{
      "SupplementalCustomerRecord", 140,
      {
          Field("customerId", 1, 6, K::Text, &R::customerId),
          Field("lastName", 7, 15, K::Text, &R::lastName),
          Field("firstName", 22, 10, K::Text, &R::firstName),
          Field("isCompany", 32, 1, K::Text, &R::isCompany),
          Field("address1", 33, 25, K::Text, &R::address1),
          Field("address2", 58, 25, K::Text, &R::address2),
          Field("city", 83, 23, K::Text, &R::city),
          Field("state", 106, 2, K::Text, &R::state),
          Field("zip", 108, 10, K::Text, &R::zip),
      }};
  return layout;
}

// Several entries repeat, and the distance to the next position gives the number of elements.
// texts has 60 bytes for three strings of 20, and serviceChargeRates has 16 bytes for four
// singles. The four terms tables each hold five elements: 55 / 11, 20 / 4, 10 / 2 and 10 / 2. The
// reserved fields and flag231 keep bytes bound that have no other name here. The last field is at
// byte 251, and the record goes on to 287.
const RecordLayout<ArOptionsRecord>& ArOptionsLayout() {
  using R = ArOptionsRecord;
  static const RecordLayout<R> layout{
      "ArOptionsRecord", 287,
      {
          Field("key", 1, 2, K::Text, &R::key),
          Field("password", 3, 8, K::Text, &R::password),
          Field("secondPassword", 11, 8, K::Text, &R::secondPassword),
          Field("menuFlag", 19, 1, K::Text, &R::menuFlag),
          Field("changeFlag", 20, 1, K::Text, &R::changeFlag),
          Field("maintenanceFlag", 21, 1, K::Text, &R::maintenanceFlag),
          Field("keepDetail", 22, 1, K::Text, &R::keepDetail),
          Field("periodCode", 23, 2, K::Text, &R::periodCode),
          Field("glTransferPeriod", 25, 2, K::Text, &R::glTransferPeriod),
          Field("reserved27", 27, 2, K::Text, &R::reserved27),
          Field("glInterface", 29, 1, K::Text, &R::glInterface),
          Field("ageingDays", 30, 3, K::Text, &R::ageingDays),
          Field("texts", 33, 20, K::Text, &R::texts),
          Field("serviceChargeCustomers", 93, 1, K::Text, &R::serviceChargeCustomers),
          Field("serviceChargeRateKind", 94, 1, K::Text, &R::serviceChargeRateKind),
          Field("minimumServiceCharge", 95, 4, K::Single, &R::minimumServiceCharge),
          Field("chargeOnServiceCharges", 99, 1, K::Text, &R::chargeOnServiceCharges),
          Field("serviceChargeMethod", 100, 1, K::Text, &R::serviceChargeMethod),
          Field("serviceChargeRates", 101, 4, K::Single, &R::serviceChargeRates),
          Field("termsDescriptions", 117, 11, K::Text, &R::termsDescriptions),
          Field("termsDiscountPercents", 172, 4, K::Single, &R::termsDiscountPercents),
          Field("termsDiscountDays", 192, 2, K::Int16, &R::termsDiscountDays),
          Field("termsDueDays", 202, 2, K::Int16, &R::termsDueDays),
          Field("autoNumbering", 212, 1, K::Text, &R::autoNumbering),
          Field("nextInvoiceNumber", 213, 6, K::Text, &R::nextInvoiceNumber),
          Field("highestInvoiceNumber", 219, 6, K::Text, &R::highestInvoiceNumber),
          Field("restartInvoiceNumber", 225, 6, K::Text, &R::restartInvoiceNumber),
          Field("flag231", 231, 1, K::Text, &R::flag231),
          Field("useInventory", 232, 1, K::Text, &R::useInventory),
          Field("creditLimitWarning", 233, 1, K::Text, &R::creditLimitWarning),
          Field("reserved234", 234, 1, K::Text, &R::reserved234),
          Field("lastAgeingUpdate", 235, 2, K::DayNumber, &R::lastAgeingUpdate),
          Field("reserved237", 237, 1, K::Text, &R::reserved237),
          Field("printCompanyName", 238, 1, K::Text, &R::printCompanyName),
          Field("printFieldTitles", 239, 1, K::Text, &R::printFieldTitles),
          Field("reserved240", 240, 2, K::Text, &R::reserved240),
          Field("useMenus", 242, 1, K::Text, &R::useMenus),
          Field("reserved243", 243, 2, K::Text, &R::reserved243),
          Field("fourColumnPickList", 245, 1, K::Text, &R::fourColumnPickList),
          Field("reserved246", 246, 1, K::Text, &R::reserved246),
          Field("updateJobCost", 247, 1, K::Text, &R::updateJobCost),
          Field("discountNextMonth", 248, 1, K::Text, &R::discountNextMonth),
          Field("dueNextMonth", 249, 1, K::Text, &R::dueNextMonth),
          Field("reserved250", 250, 1, K::Text, &R::reserved250),
          Field("printDepartment", 251, 1, K::Text, &R::printDepartment),
      }};
  return layout;
}

std::string CustomerKey(std::string_view customerId) { return PadText(customerId, 6); }
// The class is a single character, so it needs no padding to fill its 1-byte key.
std::string CustomerClassKey(const CustomerRecord& customer) { return std::string(1, customer.customerClass); }
// The key is 10 wide while the name field is 25, so customers with different names can share a
// key. The customer file definition allows duplicates on this key, and a lookup by name may
// therefore have to step through several records.
std::string CustomerNameKey(const CustomerRecord& customer) { return PadText(customer.name, 10); }
std::string SalesTaxKey(std::string_view taxCode) { return PadText(taxCode, 3); }
// Each part is padded on its own before joining. Padding only the joined text would let a short
// customer ID pull the autoId forward into the wrong bytes of the key.
std::string AutoTransactionKey(std::string_view customerId, std::string_view autoId) {
  return PadText(customerId, 6) + PadText(autoId, 2);
}
std::string DistributionKey(std::string_view transactionType, char productCode) {
  return PadText(transactionType, 2) + std::string(1, productCode);
}
std::string ShipToKey(std::string_view customerId, std::string_view shipToId) {
  return PadText(customerId, 6) + PadText(shipToId, 6);
}
// The four widths add up to 6 + 6 + 2 + 4 = 18, the length of the first TRAN key. For example
// "CUST01", "001001", "SA" and "03  " give "CUST01001001SA03  ". The last argument is the
// 4-character period field, as TransactionPeriodField makes it.
std::string TransactionKey1(std::string_view customerId, std::string_view invoiceNumber,
                            std::string_view transactionType, std::string_view period) {
  return PadText(customerId, 6) + PadText(invoiceNumber, 6) + PadText(transactionType, 2) + PadText(period, 4);
}
std::string TransactionKey1(const TransactionRecord& t) {
  return TransactionKey1(t.customerId, t.invoiceNumber, t.transactionType, t.period);
}
// Leaves out the transaction type and takes only the 2-character period code, so 6 + 6 + 2 = 14
// characters. Transactions of different types on one invoice and period thus share this key, which
// the file definition permits.
std::string TransactionKey2(std::string_view customerId, std::string_view invoiceNumber,
                            std::string_view periodCode) {
  return PadText(customerId, 6) + PadText(invoiceNumber, 6) + PadText(periodCode, 2);
}
std::string TransactionKey2(const TransactionRecord& t) {
  // The stored period is the code followed by two blanks, and only the code belongs in key 2.
  // Starting at 0, substr cannot throw; a period shorter than two characters simply yields less
  // text, which PadText then fills.
  return TransactionKey2(t.customerId, t.invoiceNumber, std::string_view(t.period).substr(0, 2));
}
std::string TempGLKey(std::string_view account) { return PadText(account, 6); }
std::string SupplementalCustomerKey(std::string_view customerId) { return PadText(customerId, 6); }
// Fills the 4-byte period field from a 2-character code: "03" becomes "03  ". Key 1 contains these
// blanks, so a period must be stored and looked up in this same form.
std::string TransactionPeriodField(std::string_view periodCode) { return PadText(periodCode, 2) + "  "; }

// Starts from the layout's blank record and then sets only what must differ from blank. Fields not
// named here, such as the amounts and the address, stay as Blank leaves them. The caller supplies
// the tax code to start with; it is padded to the width of SalesTaxKey but not looked up here.
CustomerRecord NewCustomerRecord(std::string_view customerId, std::string_view firstTaxCode) {
  CustomerRecord c = CustomerLayout().Blank();
  c.id = PadText(customerId, 6);
  c.hasShipTo = 'N';
  c.accountType = 'R';
  c.customerClass = 'A';
  c.serviceChargeCode = '1';
  c.termsCode = '1';
  c.taxCode = PadText(firstTaxCode, 3);
  c.dunningNotices = 'Y';
  c.printStatements = 'Y';
  c.printInvoices = 'Y';
  // The list holds pointers, so the assignment reaches the record itself rather than copies. It
  // covers the five day-number fields of CustomerLayout, and a date added there needs an entry
  // here as well.
  for (int16_t* date : {&c.lastDebitDate, &c.lastCreditDate, &c.lastPaymentDate, &c.lastServiceChargeDate,
                        &c.lastCloseDate})
    *date = kDateNotSet;
  return c;
}

// Padding both IDs to their field widths keeps the stored bytes equal to what AutoTransactionKey
// builds for a later lookup. The caller still has to fill in the amount, product code and tax
// code, which stay blank here.
AutoTransactionRecord NewAutoTransactionRecord(std::string_view customerId, std::string_view autoId) {
  AutoTransactionRecord a = AutoTransactionLayout().Blank();
  a.customerId = PadText(customerId, 6);
  a.autoId = PadText(autoId, 2);
  a.transactionType = "SA";
  a.status = 'A';
  a.taxStatus = 'T';
  a.termsCode = '1';
  a.frequency = 'M';
  a.periodsToBill = 1;
  a.beginningDate = kDateNotSet;
  a.lastBilledDate = kDateNotSet;
  return a;
}

SalesTaxRecord NewSalesTaxRecord(std::string_view taxCode) {
  SalesTaxRecord t = SalesTaxLayout().Blank();
  t.code = PadText(taxCode, 3);
  t.status = 'A';
  t.salesTaxable = 'T';
  t.freightTaxable = 'E';
  t.useBrackets = {'N', 'N', 'N'};
  // Fills the whole bracket array of each part with the same starting value, overwriting what
  // Blank left there. The brackets are not in use at first, since the three useBrackets flags are
  // 'N'.
  for (auto& part : t.parts) part.brackets.fill(99);
  return t;
}

// Returns an open transaction with the four parts of key 1 already in stored form, so
// TransactionKey1 and TransactionKey2 can be called on it at once. The amount, reference and
// salesperson remain as Blank gives them.
TransactionRecord NewTransactionRecord(std::string_view customerId, std::string_view invoiceNumber,
                                       std::string_view transactionType, std::string_view periodCode) {
  TransactionRecord t = TransactionLayout().Blank();
  t.customerId = PadText(customerId, 6);
  t.invoiceNumber = PadText(invoiceNumber, 6);
  t.transactionType = PadText(transactionType, 2);
  t.period = TransactionPeriodField(periodCode);
  t.productCode = ' ';
  // Transactions use kNoDate for an empty date, whereas the customer and automatic transaction
  // records above start with kDateNotSet. Code that tests for a missing date should use the
  // constant that belongs to the record.
  t.date = kNoDate;
  t.dueDate = kNoDate;
  t.discountDate = kNoDate;
  t.status = 'O';
  return t;
}

// Each definition gives the name, file type, record length, block size and then the keys as length
// and whether duplicates are allowed. The record length repeats the one in the matching layout,
// and each key length equals the width its key function produces, so these must change together.
// The definitions are static, so the returned reference stays valid.
const ArFileDefinition& ArFileDefinitionOf(ArFile file) {
  // Key order matters, because callers refer to keys by their place: CustomerKey (6, unique),
  // CustomerClassKey (1) and CustomerNameKey (10), the last two with duplicates.
  static const ArFileDefinition kCustomer{"CUST", 151, 460, 2048, {{6, false}, {1, true}, {10, true}}};
  static const ArFileDefinition kTax{"TAX", 152, 243, 2048, {{3, false}}};
  static const ArFileDefinition kAuto{"AUTO", 153, 68, 2048, {{8, false}}};
  static const ArFileDefinition kDist{"DIST", 154, 38, 2048, {{3, false}}};
  static const ArFileDefinition kShip{"SHIP", 155, 134, 2048, {{12, false}}};
  // Both keys accept duplicates, so even a full key 1 need not identify a single transaction.
  static const ArFileDefinition kTran{"TRAN", 156, 56, 2048, {{18, true}, {14, true}}};
  static const ArFileDefinition kTglt{"TGLT", 157, 50, 2048, {{6, true}}};
  static const ArFileDefinition kSup{"SUP", 190, 140, 1024, {{6, false}}};
  // The options file has no type of its own in the receivables table; the
  // set-up command creates it with the next free receivables number.
  static const ArFileDefinition kOptions{"ARCOMP", 158, 287, 2048, {{2, false}}};
  // There is no default label, so a compiler that checks switches over enums can report an ArFile
  // value added without a case.
  switch (file) {
    case ArFile::Customer: return kCustomer;
    case ArFile::SalesTax: return kTax;
    case ArFile::AutoTransaction: return kAuto;
    case ArFile::Distribution: return kDist;
    case ArFile::ShipTo: return kShip;
    case ArFile::Transaction: return kTran;
    case ArFile::TempGL: return kTglt;
    case ArFile::SupplementalCustomer: return kSup;
    case ArFile::Options: return kOptions;
  }
  // Reached only when the value matches none of the cases, for instance after a cast from an
  // integer. It gives the function a valid object to refer to.
  return kOptions;
}

// Lists the files that are kept per period. The options file is left out because its name carries
// no period code, as ArOptionsFileName shows. A new per-period file needs an entry here as well as
// a definition.
const std::vector<ArFile>& ArPeriodFiles() {
  static const std::vector<ArFile> files{ArFile::Customer, ArFile::SalesTax, ArFile::AutoTransaction,
                                         ArFile::Distribution, ArFile::ShipTo, ArFile::Transaction,
                                         ArFile::TempGL, ArFile::SupplementalCustomer};
  return files;
}

// Translates a definition into the block that a file creation call takes. A blockSize of 0 means
// the definition's own size: for the customer file 0 gives 2048, while 4096 would be used as it
// stands.
void FillCreateBlock(const ArFileDefinition& definition, const std::string& fileName, FileCreateBlock& block,
                     int16_t blockSize) {
  // Must come first, since it clears what an earlier use of the block left behind. Without it,
  // creating a one-key file after the three-key customer file would keep the old second and third
  // key entries.
  block = FileCreateBlock{};
  block.CreateFileName = fileName;
  block.CreateFileType = definition.fileType;
  block.CreateRecordLength = definition.recordLength;
  block.CreateBlockSize = blockSize != 0 ? blockSize : definition.blockSize;
  // The bound k + 1 < size keeps the last slot of the key arrays untouched, so at least one
  // cleared entry follows the keys that were written. For the customer file the lengths become 6,
  // 1, 10 and the duplicate flags 0, 1, 1.
  for (size_t k = 0; k < definition.keys.size() && k + 1 < block.CreateKeyLength.size(); ++k) {
    block.CreateKeyLength[k] = definition.keys[k].length;
    block.CreateKeyKind[k] = kArKeyKind;
    block.CreateKeyDuplicates[k] = definition.keys[k].duplicates ? 1 : 0;
  }
}

bool IsTwoDigitCode(std::string_view code) {
  // The size test comes first, so the two index reads happen only when both characters exist. The
  // casts are needed because std::isdigit is undefined for negative char values. "07" passes; "7",
  // "7A" and "007" do not.
  return code.size() == 2 && std::isdigit(static_cast<unsigned char>(code[0])) &&
         std::isdigit(static_cast<unsigned char>(code[1]));
}

// Reports a name that cannot be formed as nullopt instead of an exception, so callers must test
// the result before using it. Only RuntimeError is turned into nullopt; other exceptions, such as
// a failed allocation, still reach the caller.
std::optional<std::string> ArDataFileName(std::string_view dataPath, std::string_view periodCode,
                                          std::string_view base, std::string_view companyCode) {
  // DataFileName is also called with an empty period code, for the options file, so the code is
  // checked here before it gets that far.
  if (!IsTwoDigitCode(periodCode)) return std::nullopt;
  try {
    return DataFileName(dataPath, "AR", periodCode, base, companyCode);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

std::optional<std::string> ArOptionsFileName(std::string_view dataPath, std::string_view companyCode) {
  try {
    // The empty period code marks a file that belongs to the company rather than to a period. The
    // base passed is "COMP", with "AR" given separately, whereas the definition's own name
    // "ARCOMP" already contains both.
    return DataFileName(dataPath, "AR", "", "COMP", companyCode);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace suite
