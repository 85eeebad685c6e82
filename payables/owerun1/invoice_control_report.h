// The control report of an Enter Invoices run (132 columns): each invoice posted,
// typed or automatic, with its vendor, dates, amounts, distribution and job-cost
// lines, and at the end the count and the totals of amount due and discount.
//
// Invariants: an invoice is printed only once it is on file; vendor names and
// comments are printed as they stand, federal IDs never.
#pragma once

#include <string>
#include <vector>

#include "payables/lib/ap_invoice_posting.h"

namespace suite {

inline constexpr const char* kInvoiceReportTitle = "Enter Invoices Control Report";
inline constexpr int kInvoiceReportWidth = 132;

// The three column headings.
std::vector<std::string> InvoiceReportHeadings();
// The vendor line: ID and name.
std::string InvoiceReportVendorLine(const std::string& vendorId, const std::string& name);
// The lines of one invoice (pure), the blank line after it included; `jobCost` its
// accepted job-cost lines, or null.
std::vector<std::string> InvoiceReportLines(const std::string& invoice, const JobCostLines* jobCost);
// "    TOTAL INVOICES ADDED: " and the count and totals.
std::string InvoiceReportTotalLine(int count, double amount, double discount);

// The report of one run: off unless Start opened its output.
class InvoiceControlReport {
 public:
  // Asks for the report and its destination (AskControlReport); false when the run
  // is to end (F10 or Shift-F10 at the question).
  bool Start();
  bool On() const { return on_; }
  // Prints a posted invoice (a heading first on a new page, the vendor line when the
  // vendor changed).
  void Print(const std::string& vendorId, const std::string& vendorName, const std::string& invoice,
             const JobCostLines* jobCost);
  // The totals and the end of the report, when it has lines; the output is closed.
  void Finish();

 private:
  void Line(const std::string& text);
  bool on_ = false;
  std::string lastVendor_;
  int count_ = 0;
  double amount_ = 0;
  double discount_ = 0;
};

}  // namespace suite
