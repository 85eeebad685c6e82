// The invoicing part of the shared block: what the invoicing start-up copies from
// the company record, the receivables options record (which holds the invoicing
// settings), the inventory and payables options and the workstation's printer
// record; the file slots of the open invoicing table by role; the file modes the
// running program asks for; and the current values the shared routines work on.
//
// Invariants: a slot is 0 when its file is not in the open table; the receivables
// slots are also set in ArShared(), so the receivables library's routines (the
// customer query, the customer readers) work on the invoicing table unchanged; the
// current values are blank-padded to their field widths.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace suite {

// Every file an invoicing function may have open, by what it is.
enum class InvoicingRole : int {
  Company,
  Options,
  Printer,
  InventoryOptions,
  PayablesOptions,
  Customer,
  SalesTax,
  Distribution,
  Transaction,
  ShipTo,
  SupplementalCustomer,
  TempGL,
  Items,
  SerialUnits,
  Costing,
  ExtendedDescriptions,
  UnitHistory,
  ItemSupplement,
  InventoryTransactions,
  Vendors,
  InvoiceHeader,
  InvoiceDetail,
  RepeatingHeader,
  RepeatingDetail,
  NewHeader,
  NewDetail,
};
inline constexpr int kInvoicingRoleCount = 26;

// The run the posting function makes.
inline constexpr int kPostRun = 1;    // post current invoices
inline constexpr int kDeleteRun = 2;  // delete previously posted invoices

struct InvoicingSharedBlock {
  std::string ModuleTitle = "Invoicing";
  // The invoicing data path is the receivables path of the company record.
  std::string InvoicingDataPath;
  std::string InventoryDataPath;
  std::string PayablesDataPath;

  // Copies from the receivables options record "AR" (the rest is ArShared().Options).
  std::string OptionsPassword;     // 3-10
  std::string SecondPassword;      // 11-18
  char ChangesAllowed = 'Y';       // 20
  char MaintenanceFlag = ' ';      // 21
  std::string TransferFileCode;    // 25-26
  std::array<std::string, 5> TermsDescription;   // 117 + 11(k-1)
  std::array<float, 5> TermsDiscountPercent{};   // 172 + 4(k-1)
  std::array<int16_t, 5> TermsDiscountDays{};    // 192 + 2(k-1)
  std::array<int16_t, 5> TermsDueDays{};         // 202 + 2(k-1)

  // From the inventory options record "IN" and the payables options record "AP".
  std::string InventoryGeneration;  // 23-24
  char InventoryDefaultCosting = ' ';  // 28
  char KeepUnitHistory = 'N';       // 29
  std::string PayablesPeriodCode;   // 23-24

  // Slots of the open table by role (0: not open).
  std::array<int16_t, kInvoicingRoleCount> Slots{};
  int16_t SlotOf(InvoicingRole role) const { return Slots[static_cast<size_t>(role)]; }

  // What the running program asks of the start-up.
  int16_t OptionsFileMode = 6;           // 14 for the queries
  int16_t InventoryOptionsFileMode = 14;
  int16_t TaxFileMode = 14;
  int RunChoice = kPostRun;              // posting: 1 post, 2 delete
  int EntryMode = 0;                     // invoice entry: 1 current, 2 repeating, other both
  int EntrySubMode = 0;

  // Current values of the shared routines.
  std::string CurrentInvoiceNumber = std::string(6, ' ');
  char CurrentItemType = 'P';
  std::string CurrentDepartment = std::string(3, ' ');
  std::string CurrentItemNumber = std::string(15, ' ');
  int16_t RecordFoundFlag = 0;  // -1 found, 0 not found
  // The screen heading with "@@" where the program title goes.
  std::string ScreenHeading = "[W06M0101]@@<>";
};

// The program's one block. Tests reset it with `InvoicingShared() = InvoicingSharedBlock{}`.
InvoicingSharedBlock& InvoicingShared();

}  // namespace suite
