// Every receivables record against its documented field table: positions, widths
// and kinds as the files' description gives them (the G/L transfer record as the
// journal's, the options record with the invoicing, service-charge and period-close
// settings), checked byte by byte.
#include <gtest/gtest.h>

#include "receivables/lib/ar_records.h"
#include "runtime/core/tests/layout_table.h"

namespace suite {
namespace {

using testing_layout::ExpectLayoutAsDocumented;
using testing_layout::FieldTable;
using FK = FieldKind;

// Amounts take eight bytes and dates two, with no padding for alignment: lastDebitDate at 203 is
// followed directly by lastDebitAmount at 205. Inserting or widening a field moves everything
// after it, and records already on file would then be misread.
TEST(ArLayoutTable, CustomerRecord) {
  // Each row gives name, position counted from 1, width in bytes, kind and, for repeated fields,
  // the number of elements. The width is that of one element: periodBalances takes 12 x 8 = 96
  // bytes from 323, so extraAmounts starts at 419.
  const FieldTable table = {
      {"id", 1, 6, FK::Text},
      {"name", 7, 25, FK::Text},
      {"address1", 32, 25, FK::Text},
      {"address2", 57, 25, FK::Text},
      {"cityState", 82, 25, FK::Text},
      {"zip", 107, 10, FK::Text},
      {"telephone", 117, 12, FK::Text},
      {"hasShipTo", 129, 1, FK::Text},
      {"accountType", 130, 1, FK::Text},
      {"customerClass", 131, 1, FK::Text},
      {"serviceChargeCode", 132, 1, FK::Text},
      {"termsCode", 133, 1, FK::Text},
      {"taxCode", 134, 3, FK::Text},
      {"contact", 137, 25, FK::Text},
      {"salesperson", 162, 8, FK::Text},
      {"dunningNotices", 170, 1, FK::Text},
      {"creditLimit", 171, 8, FK::Double},
      {"balanceForward", 179, 8, FK::Double},
      {"invoicesPending", 187, 8, FK::Double},
      {"balance", 195, 8, FK::Double},
      {"lastDebitDate", 203, 2, FK::DayNumber},
      {"lastDebitAmount", 205, 8, FK::Double},
      {"ytdDebits", 213, 8, FK::Double},
      {"lastCreditDate", 221, 2, FK::DayNumber},
      {"lastCreditAmount", 223, 8, FK::Double},
      {"ytdCredits", 231, 8, FK::Double},
      {"lastPaymentDate", 239, 2, FK::DayNumber},
      {"lastPaymentAmount", 241, 8, FK::Double},
      {"ytdPayments", 249, 8, FK::Double},
      {"lastServiceChargeDate", 257, 2, FK::DayNumber},
      {"lastServiceChargeAmount", 259, 8, FK::Double},
      {"serviceChargesAccumulated", 267, 8, FK::Double},
      {"ytdServiceCharges", 275, 8, FK::Double},
      {"ageingCurrent", 283, 8, FK::Double},
      {"ageingFirst", 291, 8, FK::Double},
      {"ageingSecond", 299, 8, FK::Double},
      {"ageingOlder", 307, 8, FK::Double},
      {"printStatements", 315, 1, FK::Text},
      {"printInvoices", 316, 1, FK::Text},
      // 317-322 blanks
      {"periodBalances", 323, 8, FK::Double, 12},
      {"extraAmounts", 419, 8, FK::Double, 4},
      {"lastCloseDate", 451, 2, FK::DayNumber},
      {"discountPercent", 453, 8, FK::Double},
  };
  // The last field starts at 453 and is eight bytes wide, which gives the record length of 460.
  ExpectLayoutAsDocumented(CustomerLayout(), 460, table);
}

// After nine bytes of header come three parts of the same shape, 78 bytes each: 20 + 4 + 5 x 8 - 8
// + 11 x 2. A field's city position is therefore its state position plus 156, for example 30 and
// 186 for the percent. A change to one part has to be made in all three.
TEST(ArLayoutTable, SalesTaxRecordWithItsThreeParts) {
  const FieldTable table = {
      {"code", 1, 3, FK::Text},
      {"status", 4, 1, FK::Text},
      {"salesTaxable", 5, 1, FK::Text},
      {"freightTaxable", 6, 1, FK::Text},
      {"useBrackets", 7, 1, FK::Text, 3},
      // state at 10: name, percent, maximum, taxable, exempt, collected, 11 brackets
      {"stateName", 10, 20, FK::Text},
      {"statePercent", 30, 4, FK::Single},
      {"stateMaximum", 34, 8, FK::Double},
      {"stateTaxable", 42, 8, FK::Double},
      {"stateExempt", 50, 8, FK::Double},
      {"stateCollected", 58, 8, FK::Double},
      {"stateBrackets", 66, 2, FK::Int16, 11},
      // county at 88
      {"countyName", 88, 20, FK::Text},
      {"countyPercent", 108, 4, FK::Single},
      {"countyMaximum", 112, 8, FK::Double},
      {"countyTaxable", 120, 8, FK::Double},
      {"countyExempt", 128, 8, FK::Double},
      {"countyCollected", 136, 8, FK::Double},
      {"countyBrackets", 144, 2, FK::Int16, 11},
      // city at 166
      {"cityName", 166, 20, FK::Text},
      {"cityPercent", 186, 4, FK::Single},
      {"cityMaximum", 190, 8, FK::Double},
      {"cityTaxable", 198, 8, FK::Double},
      {"cityExempt", 206, 8, FK::Double},
      {"cityCollected", 214, 8, FK::Double},
      {"cityBrackets", 222, 2, FK::Int16, 11},
  };
  // The city part starts at 166 and takes 78 bytes, so it ends at 243.
  ExpectLayoutAsDocumented(SalesTaxLayout(), 243, table);
}

// The fields follow each other without a gap up to 68. The tax fields are four-byte singles while
// the amount is an eight-byte double, so the two kinds cannot be exchanged without moving the
// rest.
TEST(ArLayoutTable, AutomaticTransactionRecord) {
  const FieldTable table = {
      {"customerId", 1, 6, FK::Text},
      {"autoId", 7, 2, FK::Text},
      {"transactionType", 9, 2, FK::Text},
      {"productCode", 11, 1, FK::Text},
      {"status", 12, 1, FK::Text},
      {"amount", 13, 8, FK::Double},
      {"taxStatus", 21, 1, FK::Text},
      {"stateTax", 22, 4, FK::Single},
      {"countyTax", 26, 4, FK::Single},
      {"cityTax", 30, 4, FK::Single},
      {"termsCode", 34, 1, FK::Text},
      {"comment", 35, 10, FK::Text},
      {"salesperson", 45, 8, FK::Text},
      {"lastInvoiceNumber", 53, 6, FK::Text},
      {"frequency", 59, 1, FK::Text},
      {"periodsToBill", 60, 2, FK::Int16},
      {"beginningDate", 62, 2, FK::DayNumber},
      {"lastBilledDate", 64, 2, FK::DayNumber},
      {"taxCode", 66, 3, FK::Text},
  };
  ExpectLayoutAsDocumented(AutoTransactionLayout(), 68, table);
}

// The credit account comes first (24-29), the debit account after it (30-35).
TEST(ArLayoutTable, DistributionRecordCreditThenDebit) {
  const FieldTable table = {
      {"transactionType", 1, 2, FK::Text},
      {"productCode", 3, 1, FK::Text},
      {"description", 4, 20, FK::Text},
      {"creditAccount", 24, 6, FK::Text},
      {"debitAccount", 30, 6, FK::Text},
      // 36-38 blanks
  };
  ExpectLayoutAsDocumented(DistributionLayout(), 38, table);
  // Both accounts are six-byte text, so the two different numbers below make an exchange of credit
  // and debit visible in the packed bytes.
  DistributionRecord d = DistributionLayout().Blank();
  // The account fills its six characters, with the number at the right and blanks before it.
  d.creditAccount = "  4000";
  d.debitAccount = "  1200";
  const std::string bytes = DistributionLayout().Pack(d);
  // substr counts from 0 and the table from 1, so offset 23 is position 24.
  EXPECT_EQ(bytes.substr(23, 6), "  4000");
  EXPECT_EQ(bytes.substr(29, 6), "  1200");
}

// From the name to the telephone the widths are those of the customer record. The longer key,
// customer plus ship-to id, moves them six bytes on: the name is at 13 here and at 7 there.
TEST(ArLayoutTable, ShipToRecord) {
  const FieldTable table = {
      {"customerId", 1, 6, FK::Text},
      {"shipToId", 7, 6, FK::Text},
      {"name", 13, 25, FK::Text},
      {"address1", 38, 25, FK::Text},
      {"address2", 63, 25, FK::Text},
      {"cityState", 88, 25, FK::Text},
      {"zip", 113, 10, FK::Text},
      {"telephone", 123, 12, FK::Text},
  };
  ExpectLayoutAsDocumented(ShipToLayout(), 134, table);
}

// The first 18 bytes, customer, invoice, type and period, are in the order of the file's key, such
// as "ALDER1001042ST07  ". Moving or widening one of them changes how an invoice's transactions
// sort and are found.
TEST(ArLayoutTable, TransactionRecord) {
  // The reference has ten characters, just enough for the mark ~UNFORCED~; a narrower field would
  // cut it.
  const FieldTable table = {
      {"customerId", 1, 6, FK::Text},
      {"invoiceNumber", 7, 6, FK::Text},
      {"transactionType", 13, 2, FK::Text},
      {"period", 15, 4, FK::Text},
      {"productCode", 19, 1, FK::Text},
      {"date", 20, 2, FK::DayNumber},
      {"dueDate", 22, 2, FK::DayNumber},
      {"discountDate", 24, 2, FK::DayNumber},
      {"discountPercent", 26, 4, FK::Single},
      {"amount", 30, 8, FK::Double},
      {"reference", 38, 10, FK::Text},
      {"salesperson", 48, 8, FK::Text},
      {"status", 56, 1, FK::Text},
  };
  ExpectLayoutAsDocumented(TransactionLayout(), 56, table);
}

// The account is six characters wide, as are the credit and debit accounts of the distribution
// record, so an account number fits both unchanged.
TEST(ArLayoutTable, TemporaryGLTransactionRecord) {
  const FieldTable table = {
      {"account", 1, 6, FK::Text},
      {"source", 7, 1, FK::Text},
      {"reference", 8, 8, FK::Text},
      {"date", 16, 2, FK::DayNumber},
      {"description", 18, 25, FK::Text},
      {"amount", 43, 8, FK::Double},
  };
  ExpectLayoutAsDocumented(TempGLTransactionLayout(), 50, table);
}

// The split fields add up to the customer record's widths: last and first name 15 + 10 = 25, city
// and state 23 + 2 = 25.
TEST(ArLayoutTable, SupplementalCustomerRecord) {
  const FieldTable table = {
      {"customerId", 1, 6, FK::Text},
      {"lastName", 7, 15, FK::Text},
      {"firstName", 22, 10, FK::Text},
      {"isCompany", 32, 1, FK::Text},
      {"address1", 33, 25, FK::Text},
      {"address2", 58, 25, FK::Text},
      {"city", 83, 23, FK::Text},
      {"state", 106, 2, FK::Text},
      {"zip", 108, 10, FK::Text},
      // 118-140 blanks
  };
  // The named fields end at 117; the 23 blanks after them bring the length to 140.
  ExpectLayoutAsDocumented(SupplementalCustomerLayout(), 140, table);
}

// Positions the documentation leaves unnamed (27-28, 234, 237, 240-241, 243-244,
// 246, 250) are kept as text, so a record read and written back keeps them.
TEST(ArLayoutTable, ReceivablesOptionsRecord) {
  // Terms are stored as parallel runs of five, not as five blocks, so one index must be used in
  // all four. The third terms entry has its description at 117 + 2 x 11 = 139, its discount
  // percent at 172 + 2 x 4 = 180, its discount days at 196 and its due days at 206. Changing the
  // number of entries moves every field after the descriptions.
  const FieldTable table = {
      {"key", 1, 2, FK::Text},
      {"password", 3, 8, FK::Text},
      {"secondPassword", 11, 8, FK::Text},
      {"menuFlag", 19, 1, FK::Text},
      {"changeFlag", 20, 1, FK::Text},
      {"maintenanceFlag", 21, 1, FK::Text},
      {"keepDetail", 22, 1, FK::Text},
      {"periodCode", 23, 2, FK::Text},
      {"glTransferPeriod", 25, 2, FK::Text},
      {"reserved27", 27, 2, FK::Text},
      {"glInterface", 29, 1, FK::Text},
      {"ageingDays", 30, 3, FK::Text},
      {"texts", 33, 20, FK::Text, 3},
      // 93-100: one character, one character, a single, one character, one character
      {"serviceChargeCustomers", 93, 1, FK::Text},
      {"serviceChargeRateKind", 94, 1, FK::Text},
      {"minimumServiceCharge", 95, 4, FK::Single},
      {"chargeOnServiceCharges", 99, 1, FK::Text},
      {"serviceChargeMethod", 100, 1, FK::Text},
      {"serviceChargeRates", 101, 4, FK::Single, 4},
      {"termsDescriptions", 117, 11, FK::Text, 5},
      {"termsDiscountPercents", 172, 4, FK::Single, 5},
      {"termsDiscountDays", 192, 2, FK::Int16, 5},
      {"termsDueDays", 202, 2, FK::Int16, 5},
      {"autoNumbering", 212, 1, FK::Text},
      {"nextInvoiceNumber", 213, 6, FK::Text},
      {"highestInvoiceNumber", 219, 6, FK::Text},
      {"restartInvoiceNumber", 225, 6, FK::Text},
      {"flag231", 231, 1, FK::Text},
      {"useInventory", 232, 1, FK::Text},
      {"creditLimitWarning", 233, 1, FK::Text},
      {"reserved234", 234, 1, FK::Text},
      {"lastAgeingUpdate", 235, 2, FK::DayNumber},  // date of the last balance-forward ageing update
      {"reserved237", 237, 1, FK::Text},
      {"printCompanyName", 238, 1, FK::Text},
      {"printFieldTitles", 239, 1, FK::Text},
      {"reserved240", 240, 2, FK::Text},
      {"useMenus", 242, 1, FK::Text},
      {"reserved243", 243, 2, FK::Text},
      {"fourColumnPickList", 245, 1, FK::Text},
      {"reserved246", 246, 1, FK::Text},
      {"updateJobCost", 247, 1, FK::Text},
      {"discountNextMonth", 248, 1, FK::Text},
      {"dueNextMonth", 249, 1, FK::Text},
      {"reserved250", 250, 1, FK::Text},
      {"printDepartment", 251, 1, FK::Text},
  };
  // The length is given apart from the table because the record goes on after its last named
  // field: printDepartment is at 251, and positions 252 to 287 have no row.
  ExpectLayoutAsDocumented(ArOptionsLayout(), 287, table);
}

}  // namespace
}  // namespace suite
