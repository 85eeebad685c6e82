// What the pieces of Enter Invoices share: the values of the entry run (opened by
// its first screen, kept until the vendor prompt is left), the invoice form with its
// checks, and the generation of the automatic invoices at the end of the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/owerun1/invoice_control_report.h"

namespace suite {

struct InvoiceEntryRun {
  bool beginningBalances = false;
  bool autoInvoices = false;
  int16_t autoBeginningDate = 0;
  int16_t defaultDate = 0;
  std::string invoiceTemplate;  // InvoiceTemplate(defaultDate)
  std::vector<std::string> apLines, cashLines;
  AccountTable apAccounts{}, cashAccounts{};
  double discountAccount = 0;
  InvoiceControlReport report;
};

// The invoice form (screen 1 of the invoice layout, field codes in markup line 20).
inline constexpr int kInvoiceScreen = 1;
inline constexpr int kInvoiceMarkupLine = 20;
extern const std::string_view kInvoiceScreenDefinition;

// Lines of the invoice screen.
enum InvoiceLine : int {
  kLineDate = 1, kLineAmount = 2, kLineDueDate = 3, kLinePercent = 4, kLineDiscount = 5, kLineDiscountDate = 6,
  kLineAPCode = 7, kLineComment = 8, kLinePrePaid = 9, kLineCashCode = 10, kLineCheckNumber = 11,
  kLineFirstAccount = 12,  // distribution line j (0-7): account 12 + 2j, amount 13 + 2j
  kLineLastAmount = 27,
};
inline constexpr int AccountLine(int j) { return kLineFirstAccount + 2 * j; }
inline constexpr int AmountLine(int j) { return kLineFirstAccount + 2 * j + 1; }

// The form's state between its checks: the discount percentage as the checks last
// left it (a percentage typed over it recomputes the discount).
struct InvoiceFormState {
  const InvoiceEntryRun* run = nullptr;
  double percentage = 0;
};

// Loads the invoice screen (once per run).
void LoadInvoiceScreen();
// The form over `invoice`: -1 accepted (the record holds the values), 2 dropped (F8).
int EditInvoiceForm(const InvoiceEntryRun& run, std::string& invoice);
// The checks of the form over the edit values: line `line` left with `key`, or every
// check (line 0). 0 when it passes (or for a line left with a key that moves on),
// else the line to go to.
int ValidateInvoiceField(InvoiceFormState& state, int line, uint16_t key);

// Generates the run's automatic invoices for the month of its beginning date, each
// posted as a typed invoice is (Enter Invoices calls it when the vendor prompt is left).
// False when another program holds the options file (message "109").
bool GenerateAutoInvoices(InvoiceEntryRun& run);

}  // namespace suite
