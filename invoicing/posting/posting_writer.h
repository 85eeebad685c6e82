// Writing one invoice's posting plan (invoice_posting.h) inside one unit of work, in
// a fixed order: inventory (items, costing records, the transaction register,
// specific units and their history), the temporary G/L transactions, the invoice's
// lines, the customer, its receivables transactions and the sales-tax record, and
// last the invoice's headers. A plan of an unaccepted invoice removes its header and
// lines. A failed call abandons the unit, so the invoice stays current and nothing of
// it is written; the outcome says which step failed and with what status (138: a
// file in use by another program).
//
// The slots are those of the posting table (InvoicingShared()); the reader side
// (ReadInvoiceToPost, FilePostingLookups) works on the same slots.
#pragma once

#include <cstdint>
#include <string>

#include "invoicing/posting/invoice_posting.h"

namespace suite {

struct PostingWriteOutcome {
  int16_t status = 0;  // 0 written; else the status of the failed call or of the commit
  std::string step;    // what was being written
};

PostingWriteOutcome WriteInvoicePosting(const InvoiceToPost& invoice, const InvoicePostingPlan& plan);

// The invoice of the header at `headerPosition` with its current lines, read from the
// posting table; status 0 or the failing file status.
int16_t ReadInvoiceToPost(const InvoiceHeaderRecord& header, int32_t headerPosition, InvoiceToPost& invoice);

// Lookups over the posting table's files. A customer record marked deleted (first
// byte code 255) counts as not on file.
PostingLookups FilePostingLookups();

}  // namespace suite
