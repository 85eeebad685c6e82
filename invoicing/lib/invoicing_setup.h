// Creating the invoicing files of a new company and, on request, the demo company's
// current invoices.
//
// The files are the four of the invoicing options' installation: current invoice
// headers and lines (SIINV, SIDET) and repeating invoice headers and lines (SIRINV,
// SIRDET), in the invoicing data path (the receivables data path), and the default
// layouts of the three invoice forms in the receivables options file. A file or a
// layout that exists is left as it is, so running the set-up twice loses nothing.
//
// The demo data stands in for invoice entry, which is not part of this suite: a few
// accepted current invoices over the demo company's customers and items (an item of
// each costing type, a return, a short shipment, a taxable and an exempt customer,
// a payment with an invoice), with what entry leaves elsewhere: the customers' pending
// invoice amounts, the items' units pending and the specific unit committed. It adds
// what the invoices need beside the receivables and inventory demo data: an exempt
// customer and the distribution records of returns, service sales and cost of goods;
// and it turns "Use Inventory in Invoicing" on.
#pragma once

#include <string>

namespace suite {

// 0 on success, else the file status of the first failure. `dataPath` is the
// invoicing data path as the company record holds it; the demo data also reads the
// company record in the current directory for the inventory data path.
int CreateInvoicingCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData);

}  // namespace suite
