// Creating the receivables files of a new company: every period file of period
// "01", the options file with its record "AR", and on request a little demo data.
//
// Defaults of the options record "AR" (a business changes them in the options
// program): no passwords; module menus on; changes and deletions allowed; period
// "01", G/L transfer period "01", G/L interface off; ageing periods of 30 days;
// service charges not used (rates 0, annual-percentage method ready); terms
// 1 "Net 30", 2 "2% 10 Net30" (2 % within 10 days, due in 30), 3 "Net 10",
// 4 "Due on Rcpt", 5 "Net 10th" (day-of-month terms: due on the 10th of the
// following month); automatic invoice numbering from 001001 up to 999999, then
// again from 000001; credit-limit warning on; invoicing without inventory, company
// name and field titles printed, no job-cost update; two-column customer pick list.
#pragma once

#include <string>

namespace suite {

// 0 on success, else a file status: kStatusExists (111) when any receivables
// file of the company (data or key file) exists already (nothing is created then),
// kStatusBadName (139) for a refused path or company code, or the status of the
// failed call, after which none of the files this call made is left. Makes the
// data directory when it is missing. Closes the open-file table.
int CreateReceivablesCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData);

}  // namespace suite
