// The control reports of the credit and deletion functions (132 columns): the lines of
// one entry (pure, tests read them), the totals line and the report of each function.
//
// Amounts of open credits print as positive numbers; specific credits print the credit
// as entered; deletions print what was on file (a deleted specific credit's amount is
// negative).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_reports.h"

namespace suite {

// ---- Enter Open Credits ----------------------------------------------------------------
PayablesControlReport OpenCreditReport();
// The lines of a posted open credit (stored negative), the blank line after it
// included; `jobCost` its accepted job-cost lines, or null.
std::vector<std::string> OpenCreditReportLines(const std::string& credit, const JobCostLines* jobCost);
std::string OpenCreditTotalLine(int count, double total);

// ---- Enter Specific Credits ------------------------------------------------------------
PayablesControlReport SpecificCreditReport();
struct SpecificCreditPrint {
  std::string invoiceNumber;
  int16_t date = 0;
  double credit = 0;
  std::array<double, 8> accounts{};
  std::array<double, 8> lineCredits{};
  std::string reference;
};
std::vector<std::string> SpecificCreditReportLines(const SpecificCreditPrint& credit, const JobCostLines* jobCost);
std::string SpecificCreditTotalLine(int count, double total);

// ---- Delete Invoices, Discounts Not Allowed, Open Credits ------------------------------
PayablesControlReport EntryDeletionReport(int mode);
std::vector<std::string> EntryDeletionReportLines(const std::string& entry);
// "TOTAL " + plural + " DELETED" with the count in 4 places, the amount and discount totals.
std::string EntryDeletionTotalLine(int mode, int count, double amount, double discount);

// ---- Delete Specific Credits -----------------------------------------------------------
PayablesControlReport CreditDeletionReport();
// The credit's lines summed per account as ReadCheckDetails gives them.
std::vector<std::string> CreditDeletionReportLines(const CheckDetails& credit);
std::string CreditDeletionTotalLine(int count, double total);

}  // namespace suite
