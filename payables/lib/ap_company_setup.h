// Creating the payables files of a new company: the options file with its record
// "AP" and the period files of period "01" (vendors, alternate addresses, automatic
// invoices, invoices, details, job-cost transfers, checks, G/L transfers), and on
// request demo vendors with invoices, their details, an open credit and an automatic
// invoice (a monthly bill that starts in the month of the set-up).
//
// Defaults of the options record "AP" (a business changes them in the payables
// maintenance program): no passwords; the payables menu after each function
// (menu-return flag "N"); changes and deletions allowed; period "01"; no G/L or
// job-cost interface (the demo company interfaces job cost); the A/P account 20000
// for code 1, the cash account 10100 for code 1 and the discounts-taken account
// 49500, so that invoices can be entered from the start; the narrow vendor list.
#pragma once

#include <string>

namespace suite {

// The options record of a new company (218 bytes).
std::string DefaultPayablesOptions(bool jobCostInterface);

// 0 on success; kStatusExists (111) when any payables file of the company exists
// already (nothing is created then), kStatusBadName (139) for a refused path or
// company code, or the status of the failed call, after which none of the files this
// call made is left. Makes the data directory when it is missing. Closes the table.
int CreatePayablesCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData);

}  // namespace suite
