// The rules of Apply Service Charges that need no screen: the settings of the
// options record, which customers and transactions count, the ending-balance and
// average-daily-balance methods, the charge, the records a final run writes
// (an "SC" transaction, or a service-charge invoice for invoice posting to take)
// and the lines of the control report.
//
// The average daily balance: the amounts are laid out by day from the customer's
// from date (a transaction on its due date, or on the from date when it fell due
// before); each day weighs as many days as are left to the ending date. A credit
// cancels only debits already outstanding, at the weight of its own day; a
// surplus credit waits for later debits. The average is the weighted sum over the
// days, rounded to cents.
//
// Invariants:
// - Rates, the minimum charge and money are read as the decimals they were typed
//   as (a single of 1.8 is 1.8, not 1.7999999); every charge is rounded to cents
//   once and is never below the minimum.
// - A run writes nothing for a customer whose charges total 0; a trial run writes
//   nothing at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "invoicing/lib/invoicing_records.h"
#include "receivables/lib/ar_ledger.h"
#include "receivables/lib/ar_records.h"
#include "receivables/posting/posting.h"

namespace suite {

struct ServiceChargeSettings {
  char customers = '0';         // 93: 0 none, 1 balance forward and temporary, 2 regular, 3 all
  bool annualPercent = true;    // 94 "P"; else the rate is a flat amount per charge
  double minimum = 0;           // 95-98
  bool onServiceCharges = false;  // 99 not "N": earlier service charges are charged too
  bool endingBalance = true;    // 100 "E"; else the average daily balance
  std::array<double, 4> rates{};  // 101-116, codes 1-4
};
ServiceChargeSettings ServiceChargeSettingsOf(const ArOptionsRecord& options);

// Options 93 takes the customer's account type.
bool ChargesAccountType(const ServiceChargeSettings& settings, char accountType);
// The rate of the customer's service-charge code "1"-"4"; 0 for any other.
double RateOfCode(const ServiceChargeSettings& settings, char code);
// The customer's last service-charge date when it is not before the starting
// date, else the starting date.
int16_t ChargeFromDate(const CustomerRecord& customer, int16_t startingDate);

// A transaction counts when it is not closed, is not a BB of a balance-forward or
// temporary customer nor (unless charged on) an SC, and fell due before the
// ending date.
bool TransactionCounts(const TransactionRecord& t, char accountType, const ServiceChargeSettings& settings,
                       int16_t endingDate);

// The weighted average of a day table (index 0 = the from date, `days` = ending
// date - from date), rounded to cents.
double AverageDailyBalance(const std::vector<double>& dayTable, int days);

// The charge of `days` on `amount`: rate / 36500 x days x amount, or the flat
// rate; rounded to cents and raised to the minimum. 0 (no charge) when the
// amount is below a cent.
double ServiceChargeOf(const ServiceChargeSettings& settings, double rate, int days, double amount);

// One charge of a customer: on the customer (ending balance, balance-forward
// average) or on one invoice (a regular customer's average daily balance).
struct ServiceChargeLine {
  std::string appliedTo;           // the invoice, or "" for the customer
  int16_t appliedToDate = kNoDate; // its first counted due date
  double subject = 0;              // the amount subject to the charge (the average under ADB)
  double balanceDue = 0;           // the invoice's balance, or the customer's
  double charge = 0;
};

// The charges of one customer over its ledger for the run [startingDate,
// endingDate]; none when it is passed over (account type, no days, no rate) or
// nothing is due. `days` and `rate` are left as the run used them.
std::vector<ServiceChargeLine> ComputeServiceCharges(const CustomerRecord& customer,
                                                     const std::vector<LedgerInvoice>& ledger,
                                                     const ServiceChargeSettings& settings, int16_t startingDate,
                                                     int16_t endingDate, int& days, double& rate);

// ---- What a final run writes --------------------------------------------------
// The "SC" transaction of a customer's total on invoice `invoiceNumber`: all three
// dates the ending date, no product code, comment "SER. CHG. ", the G/L texts the
// invoice number and "SERV. CHG.", counted in the service charges charged.
PostingEntry ServiceChargeEntry(const CustomerRecord& customer, const std::string& invoiceNumber,
                                const std::string& periodCode, int16_t endingDate, double total);

// A service-charge invoice: the header "C" + number (kind "I", printed "N",
// accepted "A", the total in amount field 2 and the invoice total) and one "SC"
// line per charge with the text " Service Charges For " + start + " - " + end
// and the accounts of the "SC " distribution record.
struct ServiceChargeInvoice {
  InvoiceHeaderRecord header;
  std::vector<InvoiceDetailRecord> lines;
};
ServiceChargeInvoice BuildServiceChargeInvoice(const CustomerRecord& customer, const std::string& invoiceNumber,
                                               int16_t startingDate, int16_t endingDate,
                                               const std::vector<ServiceChargeLine>& charges,
                                               const DistributionRecord& serviceCharge);
// The customer of an invoice: pending invoices raised by the total, the last
// service-charge date the ending date.
CustomerRecord CustomerWithPendingInvoice(const CustomerRecord& customer, int16_t endingDate, double total);

// Whether an invoice is created for the customer: "A" all, "B" balance-forward
// and temporary, "R" regular customers.
bool CreatesInvoiceFor(char invoiceCustomers, char accountType);

// ---- The control report ----------------------------------------------------------
struct ServiceChargeReportTitle {
  int16_t startingDate = 0;
  int16_t endingDate = 0;
  bool finalRun = false;
  std::string creditAccount;
  std::string debitAccount;
  bool endingBalance = true;
};
std::vector<std::string> ServiceChargeReportHeadings(const ServiceChargeReportTitle& title);
// The account type as the review and the report name it ("BAL FWD", "REGULAR", "TEMP   ").
std::string AccountTypeText(char accountType);
std::string ServiceChargeReportLine(const CustomerRecord& customer, double rate, const ServiceChargeLine& line,
                                    const std::string& invoiceNumber, int16_t invoiceDate);
struct ServiceChargeTotals {
  double subject = 0;
  double balance = 0;
  double charges = 0;
};
void AddToTotals(ServiceChargeTotals& totals, const ServiceChargeLine& line);
std::vector<std::string> ServiceChargeTotalLines(const ServiceChargeTotals& totals, bool report);

}  // namespace suite
