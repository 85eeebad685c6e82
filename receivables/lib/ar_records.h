// The receivables data files: every record the receivables and invoicing programs
// keep (customers, sales-tax codes, automatic transactions, G/L distribution
// accounts, ship-to addresses, transactions, temporary G/L transactions, the
// point-of-sale supplemental customer file and the options record), each declared
// once as a struct with its layout, plus its key builders, the values of a new
// record and the file-creation block of its file.
//
// Invariants:
// - A position appears only in the layouts below; every reader and writer packs and
//   unpacks through them, so a record read and written back is unchanged byte for byte.
// - Keys are built only by the key builders here, blank-padded to the key length.
// - File names are built only from a checked period code and company code
//   (ArDataFileName refuses anything else), never from raw record text.
// - A record whose first byte is code 255 counts as deleted.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/deleted_records.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"

namespace suite {

inline constexpr int16_t kArKeyKind = 12;  // every receivables key

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// CUST.D, 460 bytes. Keys: 1 the ID (1-6, unique), 2 the class (131, duplicates),
// 3 the first ten characters of the name (7-16, duplicates).
struct CustomerRecord {
  std::string id;                // 1-6
  std::string name;              // 7-31
  std::string address1;          // 32-56
  std::string address2;          // 57-81
  std::string cityState;         // 82-106 "City, ST"
  std::string zip;               // 107-116
  std::string telephone;         // 117-128
  char hasShipTo = 'N';          // 129
  char accountType = 'R';        // 130 R regular, B balance forward, T temporary
  char customerClass = 'A';      // 131
  char serviceChargeCode = '1';  // 132 "1".."4"
  char termsCode = '1';          // 133 "1".."5"
  std::string taxCode;           // 134-136
  std::string contact;           // 137-161
  std::string salesperson;       // 162-169
  char dunningNotices = 'Y';     // 170
  double creditLimit = 0;        // 171
  double balanceForward = 0;     // 179 balance at the last period close
  double invoicesPending = 0;    // 187 invoices created, not yet posted
  double balance = 0;            // 195
  int16_t lastDebitDate = 0;     // 203
  double lastDebitAmount = 0;    // 205
  double ytdDebits = 0;          // 213
  int16_t lastCreditDate = 0;    // 221
  double lastCreditAmount = 0;   // 223 negative
  double ytdCredits = 0;         // 231 negative
  int16_t lastPaymentDate = 0;   // 239
  double lastPaymentAmount = 0;  // 241 negative
  double ytdPayments = 0;        // 249 negative
  int16_t lastServiceChargeDate = 0;     // 257
  double lastServiceChargeAmount = 0;    // 259
  double serviceChargesAccumulated = 0;  // 267
  double ytdServiceCharges = 0;          // 275
  double ageingCurrent = 0;      // 283 (balance-forward accounts)
  double ageingFirst = 0;        // 291
  double ageingSecond = 0;       // 299
  double ageingOlder = 0;        // 307; the four buckets add up to the balance
  char printStatements = 'Y';    // 315 blank or invalid read as "Y"
  char printInvoices = 'Y';      // 316 blank or invalid read as "Y"
  std::array<double, 12> periodBalances{};  // 323-418 newest first
  std::array<double, 4> extraAmounts{};     // 419-450
  int16_t lastCloseDate = 0;     // 451
  double discountPercent = 0;    // 453
};

// One of the three parts (state, county, city) of a sales-tax record, 78 bytes.
struct SalesTaxPart {
  std::string name;               // 20
  float percent = 0;              // sgl
  double maximumTaxable = 0;      // per transaction; not used for the state
  double taxableSales = 0;
  double exemptSales = 0;
  double taxCollected = 0;
  std::array<int16_t, 11> brackets{};  // thresholds for .00 to .10 of tax; 99 ends
};

enum TaxLevel { kStateTax = 0, kCountyTax = 1, kCityTax = 2 };

// TAX.D, 243 bytes. Key 1: the code (1-3, unique).
struct SalesTaxRecord {
  std::string code;          // 1-3
  char status = 'A';         // 4 A active, D deactivated
  char salesTaxable = 'T';   // 5 T taxable, E exempt
  char freightTaxable = 'E'; // 6
  std::array<char, 3> useBrackets{{'N', 'N', 'N'}};  // 7-9 state, county, city
  std::array<SalesTaxPart, 3> parts;                 // at 10, 88, 166
};

// AUTO.D, 68 bytes. Key 1: customer ID + automatic-transaction ID (1-8, unique).
struct AutoTransactionRecord {
  std::string customerId;        // 1-6
  std::string autoId;            // 7-8
  std::string transactionType;   // 9-10
  char productCode = ' ';        // 11
  char status = 'A';             // 12 A active, I inactive
  double amount = 0;             // 13 not negative
  char taxStatus = 'T';          // 21 T taxable, E exempt
  float stateTax = 0;            // 22
  float countyTax = 0;           // 26
  float cityTax = 0;             // 30
  char termsCode = '1';          // 34
  std::string comment;           // 35-44
  std::string salesperson;       // 45-52
  std::string lastInvoiceNumber; // 53-58
  char frequency = 'M';          // 59 W T M B Q S A
  int16_t periodsToBill = 1;     // 60
  int16_t beginningDate = 0;     // 62
  int16_t lastBilledDate = 0;    // 64
  std::string taxCode;           // 66-68
};

// DIST.D, 38 bytes. Key 1: transaction type + product code (1-3, unique).
struct DistributionRecord {
  std::string transactionType;   // 1-2
  char productCode = ' ';        // 3 blank for ST, CO, CI, SC, FR
  std::string description;       // 4-23
  std::string creditAccount;     // 24-29 digits right-justified
  std::string debitAccount;      // 30-35
};

// SHIP.D, 134 bytes. Key 1: customer ID + ship-to ID (1-12, unique).
struct ShipToRecord {
  std::string customerId;  // 1-6
  std::string shipToId;    // 7-12 never equal to the customer ID
  std::string name;        // 13-37
  std::string address1;    // 38-62
  std::string address2;    // 63-87
  std::string cityState;   // 88-112
  std::string zip;         // 113-122
  std::string telephone;   // 123-134
};

// TRAN.D, 56 bytes. Key 1: positions 1-18 as stored (duplicates); key 2: customer
// ID + invoice number + the two period characters of 15-16 (duplicates).
struct TransactionRecord {
  std::string customerId;       // 1-6
  std::string invoiceNumber;    // 7-12 six digits; "0" + five blanks when unapplied
  std::string transactionType;  // 13-14
  std::string period;           // 15-18 period code, then two blanks
  char productCode = ' ';       // 19
  int16_t date = 0;             // 20
  int16_t dueDate = 0;          // 22 kNoDate for credit types
  int16_t discountDate = 0;     // 24 kNoDate for credit types
  float discountPercent = 0;    // 26
  double amount = 0;            // 30 debits positive, credits negative
  std::string reference;        // 38-47
  std::string salesperson;      // 48-55
  char status = 'O';            // 56 O open, C closed
};

// TGLT.D and the G/L transfer files, 50 bytes, the transfer record of every area.
// Key 1: the account (1-6, duplicates).
struct TempGLTransactionRecord {
  std::string account;      // 1-6
  char source = 'R';        // 7 R receivables, A payables, P payroll, F fixed assets
  std::string reference;    // 8-15
  int16_t date = 0;         // 16
  std::string description;  // 18-42
  double amount = 0;        // 43 debit positive, credit negative
};

// SUP.D, 140 bytes, read by the point-of-sale product. Key 1: customer ID (1-6).
// A company's name is held as its first 10 characters in firstName and its
// characters 11-25 in lastName.
struct SupplementalCustomerRecord {
  std::string customerId;  // 1-6
  std::string lastName;    // 7-21
  std::string firstName;   // 22-31
  char isCompany = 'N';    // 32
  std::string address1;    // 33-57
  std::string address2;    // 58-82
  std::string city;        // 83-105
  std::string state;       // 106-107
  std::string zip;         // 108-117
};

// ARCOMP.D record "AR", 287 bytes: the receivables options and the invoicing
// settings. The invoicing records "M1" and "I0".."I5" of the same file share the
// length and the 2-byte key.
struct ArOptionsRecord {
  std::string key;                  // 1-2 "AR"
  std::string password;             // 3-10
  std::string secondPassword;       // 11-18
  char menuFlag = 'Y';              // 19 "N": no module menus
  char changeFlag = 'Y';            // 20 "N": no changes/deletions in maintenance
  char maintenanceFlag = ' ';       // 21
  char keepDetail = 'N';            // 22 transaction detail stays across periods
  std::string periodCode;           // 23-24
  std::string glTransferPeriod;     // 25-26
  std::string reserved27;           // 27-28
  char glInterface = 'N';           // 29 read by the period close and distribution upkeep
  std::string ageingDays;           // 30-32 digits
  std::array<std::string, 3> texts; // 33-92, 20 each
  char serviceChargeCustomers = '0';    // 93 0 none, 1 bal-fwd/temp, 2 regular, 3 all
  char serviceChargeRateKind = 'P';     // 94 P annual percent, else flat amount
  float minimumServiceCharge = 0;      // 95-98
  char chargeOnServiceCharges = 'N';   // 99 N: none on earlier service charges
  char serviceChargeMethod = 'E';      // 100 E ending balance, else average daily
  std::array<float, 4> serviceChargeRates{};        // 101-116 per code 1..4
  std::array<std::string, 5> termsDescriptions;     // 117-171, 11 each
  std::array<float, 5> termsDiscountPercents{};     // 172-191
  std::array<int16_t, 5> termsDiscountDays{};       // 192-201
  std::array<int16_t, 5> termsDueDays{};            // 202-211
  char autoNumbering = 'N';         // 212
  std::string nextInvoiceNumber;    // 213-218
  std::string highestInvoiceNumber; // 219-224
  std::string restartInvoiceNumber; // 225-230
  char flag231 = ' ';               // 231
  char useInventory = 'N';          // 232
  char creditLimitWarning = 'N';    // 233
  char reserved234 = ' ';           // 234
  int16_t lastAgeingUpdate = 0;     // 235-236 day number
  char reserved237 = ' ';           // 237
  char printCompanyName = 'Y';      // 238
  char printFieldTitles = 'Y';      // 239
  std::string reserved240;          // 240-241
  char useMenus = 'Y';              // 242
  std::string reserved243;          // 243-244
  char fourColumnPickList = 'N';    // 245
  char reserved246 = ' ';           // 246
  char updateJobCost = 'N';         // 247
  char discountNextMonth = 'N';     // 248 day-of-month terms: discount date next month
  char dueNextMonth = 'N';          // 249 day-of-month terms: due date next month
  char reserved250 = ' ';           // 250
  char printDepartment = 'N';       // 251
};

const RecordLayout<CustomerRecord>& CustomerLayout();
const RecordLayout<SalesTaxRecord>& SalesTaxLayout();
const RecordLayout<AutoTransactionRecord>& AutoTransactionLayout();
const RecordLayout<DistributionRecord>& DistributionLayout();
const RecordLayout<ShipToRecord>& ShipToLayout();
const RecordLayout<TransactionRecord>& TransactionLayout();
const RecordLayout<TempGLTransactionRecord>& TempGLTransactionLayout();
const RecordLayout<SupplementalCustomerRecord>& SupplementalCustomerLayout();
const RecordLayout<ArOptionsRecord>& ArOptionsLayout();

// A sales-tax code takes sales unless it was deactivated: a blank status (a code
// never activated or deactivated) is active.
inline bool IsActiveTaxCode(const SalesTaxRecord& tax) { return tax.status != 'D'; }

// ---------------------------------------------------------------------------
// Keys: blank-padded to the key length (PadText, runtime/core/text.h); longer
// input is cut.
// ---------------------------------------------------------------------------

std::string CustomerKey(std::string_view customerId);                  // key 1, 6
std::string CustomerClassKey(const CustomerRecord& customer);          // key 2, 1
std::string CustomerNameKey(const CustomerRecord& customer);           // key 3, 10
std::string SalesTaxKey(std::string_view taxCode);                     // 3
std::string AutoTransactionKey(std::string_view customerId, std::string_view autoId);  // 8
std::string DistributionKey(std::string_view transactionType, char productCode);       // 3
std::string ShipToKey(std::string_view customerId, std::string_view shipToId);         // 12
// Transaction key 1 (18): customer, invoice, type, the four period characters.
std::string TransactionKey1(std::string_view customerId, std::string_view invoiceNumber,
                            std::string_view transactionType, std::string_view period);
std::string TransactionKey1(const TransactionRecord& transaction);
// Transaction key 2 (14): customer, invoice, the two period characters.
std::string TransactionKey2(std::string_view customerId, std::string_view invoiceNumber,
                            std::string_view periodCode);
std::string TransactionKey2(const TransactionRecord& transaction);
std::string TempGLKey(std::string_view account);                       // 6
std::string SupplementalCustomerKey(std::string_view customerId);      // 6
inline constexpr std::string_view kArOptionsKey = "AR";

// The invoice number of an amount not applied to any invoice.
inline constexpr std::string_view kUnappliedInvoice = "0     ";
// The four period characters of a transaction: the period code and two blanks.
std::string TransactionPeriodField(std::string_view periodCode);

// ---------------------------------------------------------------------------
// New records
// ---------------------------------------------------------------------------
// A customer as maintenance starts one: ship-to "N", account "R", class "A",
// service charge "1", terms "1", dunning "Y", statements and invoices "Y", the
// first tax code of the file, dates not yet set (kDateNotSet), amounts 0.
CustomerRecord NewCustomerRecord(std::string_view customerId, std::string_view firstTaxCode);
// An automatic transaction: type "SA", status "A", frequency "M", one period to
// bill, dates not yet set.
AutoTransactionRecord NewAutoTransactionRecord(std::string_view customerId, std::string_view autoId);
SalesTaxRecord NewSalesTaxRecord(std::string_view taxCode);
// A transaction as entry starts one: status "O", due and discount dates kNoDate.
TransactionRecord NewTransactionRecord(std::string_view customerId, std::string_view invoiceNumber,
                                       std::string_view transactionType, std::string_view periodCode);

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------
struct KeySpec {
  int16_t length;
  bool duplicates;
};

// One receivables file as it is created: base name ("CUST"), file type, record
// length, block size and keys (kind 12 each).
struct ArFileDefinition {
  std::string_view base;
  int16_t fileType;
  int16_t recordLength;
  int16_t blockSize;
  std::vector<KeySpec> keys;
};

enum class ArFile { Customer, SalesTax, AutoTransaction, Distribution, ShipTo, Transaction,
                    TempGL, SupplementalCustomer, Options };

const ArFileDefinition& ArFileDefinitionOf(ArFile file);
// The period files in creation order (every file but the options file).
const std::vector<ArFile>& ArPeriodFiles();

// Fills the creation block for `fileName` from the definition; `blockSize` 0 keeps
// the definition's (the period close creates SUP.D with 2048).
void FillCreateBlock(const ArFileDefinition& definition, const std::string& fileName,
                     FileCreateBlock& block, int16_t blockSize = 0);

// A period code, G/L transfer period or chart generation: exactly two digits.
bool IsTwoDigitCode(std::string_view code);

// dataPath + "AR" + periodCode + base + ".D" + companyCode ("CUST" gives
// ".../AR07CUST.D01"), through the suite's DataFileName; nothing when the period
// code is not two digits or the path, base or company code is refused.
std::optional<std::string> ArDataFileName(std::string_view dataPath, std::string_view periodCode,
                                          std::string_view base, std::string_view companyCode);
// dataPath + "ARCOMP.D" + companyCode; nothing for a refused path or company code.
std::optional<std::string> ArOptionsFileName(std::string_view dataPath, std::string_view companyCode);

}  // namespace suite
