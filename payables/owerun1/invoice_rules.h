// The rules of invoice entry that need no screen and no file: dates a number of days
// on, the discount of a percentage and the percentage of a discount, and the
// schedule of an automatic invoice: whether one falls due in the month of a run's
// beginning date, its dates, discount and number, and the invoice built from it.
//
// Invariants: dates move only inside the range of day numbers (a date that would
// leave it is refused, never wrapped); amounts are rounded to cents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "payables/lib/ap_invoice_posting.h"

namespace suite {

// `date` + `days`, or nothing when either is a marker (no date, not set) or the
// result leaves the range of day numbers.
std::optional<int16_t> DaysAfter(int16_t date, int days);

// RoundCents(amount x percentage / 100), taken on the exact decimal values.
double DiscountOfPercentage(double amount, double percentage);
// RoundCents(discount / amount x 100); 0 for an amount below one cent.
double PercentageOfDiscount(double discount, double amount);

// The schedule fields of an automatic-invoice record.
struct AutoInvoiceSchedule {
  char status = ' ';
  double amount = 0;
  int invoiceDay = 0;
  int discountDay = 0;
  double discountPercent = 0;
  int duration = 0;     // months
  int startMonth = 0;   // 1-12; 0 never generated
  int frequency = 0;    // 1, 2, 3 months; 4 six months; 5 twelve months
  int lastMonth = 0;    // of the last generated invoice; 0 none yet
  int generated = 0;    // number of invoices generated
};
AutoInvoiceSchedule AutoScheduleOf(const std::string& autoRecord);

// Months per invoice: frequency 4 is 6, 5 is 12, any other frequency the number itself.
int MonthsPerInvoice(int frequency);

// The invoice an automatic-invoice record gives in the month of `beginningDate`.
struct AutoInvoiceDue {
  int lastMonth = 0;        // the schedule as it is stored back
  int generated = 0;
  int16_t invoiceDate = 0;  // the invoice day of the beginning month; also the due date
  double discount = 0;
  int16_t discountDate = 0; // the discount day of that month, or -18263 without a discount
};
// Nothing when the record is inactive, never generated (starting month 0), not due in
// that month, finished (as many invoices as the duration holds), already past its
// invoice day (later invoices only), without a step (months per invoice below 1, later
// invoices only), or its dates would leave the range of day numbers.
std::optional<AutoInvoiceDue> PlanAutoInvoice(const AutoInvoiceSchedule& schedule, int16_t beginningDate);

// Auto-invoice ID + " Auto Inv. - " + the invoice date as "MM/DD/YY" (23 characters).
std::string AutoInvoiceNumber(const std::string& autoId, int16_t invoiceDate);

// The invoice of a due automatic invoice, built from the run's template: vendor,
// number, dates, amount, discount, comment, the eight accounts and amounts, the A/P
// and cash account codes.
std::string AutoInvoiceRecord(const std::string& invoiceTemplate, const std::string& autoRecord,
                              const AutoInvoiceDue& due);
// The record's five job-cost lines (field 33: job 6, phase 2, cost code 6, amount as
// an 8-byte double, each 22 bytes).
JobCostLines AutoJobCostLines(const std::string& autoRecord);
// The record with its schedule moved on: last month, number generated and the date of
// the last invoice.
void AdvanceAutoSchedule(std::string& autoRecord, const AutoInvoiceDue& due);

}  // namespace suite
