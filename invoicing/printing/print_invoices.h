// Printing invoices: the stored invoices of a number range, or the sample invoice
// of a layout (the alignment guide), through the form engine (invoice_form.h) to
// the report output the caller chose beforehand (ChooseReportOutput).
//
// Invariants:
// - An invoice is printed only while its header is locked, so no other program
//   changes it under the print; one that another program holds is retried or
//   skipped as the user answers (on the screen it is skipped).
// - Marking an invoice printed ("Y" in its header) is one unit of work per
//   invoice, written only after the invoice was printed whole; a print that stops
//   midway (the output failed, invalid terms) leaves that invoice unmarked.
// - The output is opened only when the first invoice is printed, so a run that
//   prints nothing sends no empty job to a printer.
// - Voided invoices are never printed. A range of more than one invoice leaves out
//   the customers whose "Print Invoices" flag is "N"; a single invoice asked for
//   by its number is printed whatever the flag.
#pragma once

#include <string>

#include "invoicing/lib/invoice_layouts.h"
#include "invoicing/printing/invoice_form.h"

namespace suite {

// The form's settings from what the invoicing start-up loaded: the company record,
// the receivables options (print field titles, company name, inventory, department
// code, the terms table) and the invoice message, with the page length given.
InvoiceFormSettings CurrentInvoiceFormSettings(char form, int pageLength);
// The lines per page of the chosen output: its printer's, printer 1's for the
// screen and disk files.
int ChosenOutputPageLength();

// Prints the sample invoice of `layout` as form `form` to the output chosen before;
// the output is opened and closed here (a screen report is shown).
void PrintInvoiceSample(const InvoiceFormLayout& layout, char form);

// The run kinds: which invoices of the status a run prints.
inline constexpr char kPrintCurrent = 'C';    // current invoices, backorder remainders left out
inline constexpr char kPrintBackorder = 'B';  // the backorder remainders alone
inline constexpr char kPrintPosted = 'P';     // every invoice of the status (posted invoices)

// Prints the invoices of status `status` ("C" or "P") from `first` to `last`
// (invoice numbers; a blank first starts at the first invoice of the status) as
// form `form` (its layout read from the options file), with the invoice message
// when `withMessage`. Needs the group-3 invoicing table (options, invoice headers
// and lines, customers). The number of invoices printed.
int PrintInvoices(const std::string& first, const std::string& last, char status, char runKind, char form,
                  bool withMessage);

}  // namespace suite
