// The receivables part of the shared block: what the opener copies from the options
// record and the G/L options, the file slots of the receivables file table, the
// program-number table the menu and the opener compare selections against, and the
// variables the field routines leave their values in.
//
// Invariants: the slots are 0 when their file is not in the open table; the options
// copy is the record as last read by OpenCompanyAndOptionsFiles (the shared fields
// the other programs name are members of it); the field variables hold blank-padded
// values of their field's width.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/records/suite_records.h"
#include "receivables/lib/ar_records.h"

namespace suite {

// Entries of the program-number table (1-based, 23 entries).
enum ArProgramEntry : int {
  kPnMaintainCustomers = 1,
  kPnMaintainShipTo = 2,
  kPnMaintainSalesTax = 3,
  kPnMaintainDistribution = 4,
  kPnMaintainAutoTransactions = 5,
  kPnMaintainOptions = 6,
  kPnQueryCustomers = 7,
  kPnEnterTransactions = 8,
  kPnApplyPayments = 9,
  kPnReconcileCredits = 10,
  kPnServiceCharges = 11,
  kPnJournalEntries = 12,
  kPnClosePeriod = 13,
  kPnImport = 14,
  kPnFirstReport = 15,  // reports 1..8 at 15..22
  kPnPointOfSaleSetup = 23,
};
using ProgramNumberTable = std::array<int16_t, 24>;  // index 0 unused

// Fills the table: maintenance 1-5 and options 6 (7 with point of sale, whose
// file set-up is then 6); processing 1-7 and import 8 (-1 without the import
// flag); reports 1-8; entry 23 the point-of-sale set-up number 6 or -1.
void FillProgramNumberTable(bool pointOfSale, bool importFlag, ProgramNumberTable& table);
// The import flag: parameter-string position 128 holds a non-zero digit.
bool ArImportFlagSet();
// FillProgramNumberTable into ArShared().ProgramNumbers from the point-of-sale link
// and the parameter string's import flag.
void FillArProgramNumbers();

struct ArSharedBlock {
  // Copies from the options record "AR".
  ArOptionsRecord Options;
  std::string PeriodCode;        // options 23-24, checked two digits
  std::string GLTransferPeriod;  // options 25-26
  std::array<int16_t, 4> ServiceChargeValues{};  // options 101-116 as integers
  // From the G/L options record "GL" when the general ledger is installed.
  std::string GLChartGeneration;  // G/L options 23-24
  std::string GLPeriodCount;      // G/L options 27-28
  std::string ModuleTitle = "Accounts Receivable";
  // The company record as read, for the installation reset of the menu.
  CompanyRecord Company;

  // File slots of the receivables file table (0: not open).
  int16_t ArOptionsFileSlot = 0;
  int16_t CustomerFileSlot = 0;
  int16_t DistributionFileSlot = 0;
  int16_t TaxFileSlot = 0;
  int16_t ShipToFileSlot = 0;
  int16_t AutoTransactionFileSlot = 0;
  int16_t TransactionFileSlot = 0;
  int16_t TempGLFileSlot = 0;
  int16_t GLAccountFileSlot = 0;
  int16_t SiInvoiceFileSlot = 0;
  int16_t SupplementalCustomerFileSlot = 0;
  int16_t CompanyFileSlot = 0;
  int16_t PrinterAssignmentFileSlot = 0;

  ProgramNumberTable ProgramNumbers{};
  bool PointOfSaleLinked = false;  // HasPointOfSaleLink, kept by the main module

  // Field entry and readers.
  std::string CurrentCustomerId = std::string(6, ' ');
  std::string CurrentShipToId = std::string(6, ' ');
  std::string CurrentTaxCode = std::string(3, ' ');
  std::string CurrentTransactionType = std::string(2, ' ');
  char CurrentProductCode = ' ';
  int16_t RecordFoundFlag = 0;  // -1 found, 0 not found
  int16_t ListRow = 0;          // top row of pick lists; 0 or above 12 means 12
  std::array<int16_t, 11> RequiredFileFlags{};  // slots 1..10
  std::array<std::string, 4> TaxCreditAccount;  // 1 state, 2 county, 3 city
  std::array<std::string, 4> TaxDebitAccount;
  int16_t LatestDueDate = 0;

  // Reports. The report routines (CheckPageBreak, the page headings) go by the
  // report output's own destination and page counter (SharedReport()); these two
  // are copies for callers that keep one, and OpenArFiles resets both counters.
  int16_t ReportPageNumber = 0;
  std::string ReportDestination = "S";  // "S" screen, "D" disk, or a printer number
  int16_t ScreenPageLength = 20;

  // Module menu: a lock handle the sales-tax summary leaves for the menu to close.
  int16_t MenuReturnCode = 0;
};

// The program's one block. Tests reset it with `ArShared() = ArSharedBlock{}`.
ArSharedBlock& ArShared();

// Stores `code` unless it is -2 and returns the stored value (the sales-tax summary
// leaves a lock handle here for the menu to close).
int16_t SetMenuReturnCode(int16_t code);

// The receivables data path: the company record's receivables path, or the
// parameter string's path when the record names none.
std::string ReceivablesDataPath();
// Where the invoicing files lie: invoicing keeps its files (and reads its options)
// in the receivables data path, whatever the company record's invoicing entry says.
std::string InvoicingDataPath();

}  // namespace suite
