// Post Invoices: the posting run over the current invoices of a range, the delete
// run that purges previously posted invoices, and the control report of a posting.
//
// PostCurrentInvoices and DeletePostedInvoices work on the posting table that
// OpenInvoicingFiles opened (group 2, selection 4) and show nothing; PostInvoices is
// the function as the posting front end calls it, with the report, the progress line
// and the messages.
//
// Invariants:
// - Each invoice is planned whole (every record it needs read) and then written in
//   one unit of work; an invoice that cannot be posted, or whose unit fails (138: a
//   file in use by another program), stays current with nothing of it written, is
//   listed on the report and the run goes on with the next invoice.
// - The headers to post are collected by one pass over the current keys before the
//   first is posted, so the run meets each invoice once, in key order, whatever the
//   posting adds or removes; an unaccepted header (removed with its lines) does not
//   restart the scan.
// - A delete run copies every header that stays once, with its own lines once, into
//   the work pair, and then replaces the invoice files by it (invoice_file_replacement.h);
//   a copy failure other than 125 stops the run before anything is replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "invoicing/posting/invoice_posting.h"

namespace suite {

// Which invoices: option 1 all, 2 a range of invoice dates, 3 a range of numbers.
struct InvoiceRange {
  int option = 1;
  int16_t fromDate = 0, toDate = 0;
  std::string fromNumber, toNumber;
};
bool InRange(const InvoiceRange& range, const InvoiceHeaderRecord& header);

// One invoice of a posting run as the report lists it.
struct PostedInvoice {
  InvoiceHeaderRecord header;
  InvoicePostingPlan::Outcome outcome = InvoicePostingPlan::Outcome::Posted;
  bool written = false;     // the plan was written (a posted or a removed invoice)
  std::string problem;      // why it was not posted (the plan's check, or the unit that failed)
  std::vector<PostedLineReport> lines;
  std::vector<std::string> notes;
};

struct PostingRunResult {
  int16_t status = 0;       // 0, or the file status that stopped the run
  std::string problem;
  bool anyCurrent = false;  // the file held a current invoice at all
  int posted = 0;
  double postedTotal = 0;   // sum of the posted headers' invoice totals
  int notPosted = 0;
  std::vector<PostedInvoice> invoices;
};

// The settings of a run from the options copied by the start-up and `today`.
PostingSettings CurrentPostingSettings(int16_t today);

// Posts the current invoices of the range; `each` sees every invoice as it is done.
PostingRunResult PostCurrentInvoices(const InvoiceRange& range, const PostingSettings& settings,
                                     const std::function<void(const PostedInvoice&)>& each = {});

struct PurgeResult {
  int16_t status = 0;
  std::string problem;
  bool anyPosted = false;  // the file held a posted invoice at all
  int dropped = 0;
  int kept = 0;
};
// Copies what stays into the work pair and replaces the invoice files; `each` is told
// each invoice number as it is met.
PurgeResult DeletePostedInvoices(const InvoiceRange& range, const std::function<void(const std::string&)>& each = {});

// ---- The control report ----------------------------------------------------------
inline constexpr const char* kPostingReportTitle = "Post Invoices Control Report";
std::vector<std::string> PostingReportHeadings(bool wide);
std::string PostingReportInvoiceLine(const InvoiceHeaderRecord& header, bool wide);
std::string PostingReportItemLine(const PostedLineReport& line);
// The lines under an invoice: its item lines (wide report only), notes and problem.
std::vector<std::string> PostingReportDetailLines(const PostedInvoice& invoice, bool wide);
std::vector<std::string> PostingReportTotalLines(const PostingRunResult& run, char updateJobCost, bool wide);

// ---- The function ------------------------------------------------------------------
// status "C" post or "P" delete (the run follows InvoicingShared().RunChoice); option,
// the date bounds and the number bounds as chosen; again -1 when the front end is to
// offer the range entry at once. The bounds are cleared on return; with again 0 the
// module menu has run.
void PostInvoices(char& status, int& option, int16_t& fromDate, int16_t& toDate, std::string& fromNumber,
                  std::string& toNumber, int& again);

}  // namespace suite
