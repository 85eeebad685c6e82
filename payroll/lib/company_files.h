// Company set-up of the payroll area: creates a company's payroll files with the
// options a new business would accept and the starting tax file, and optionally a
// few demo employees.
#pragma once

#include <string>

#include "payroll/lib/payroll_records.h"

namespace suite {

// The options record "PR" a new company starts with (the defaults listed below).
PayrollOptions DefaultPayrollOptions();

// Creates PRCOMP.D (options "PR" and "CO"), PR01EMP.D (employee file, header set to
// today's month, quarter and year), PRTRN.D (empty) and PRTAX.D (the starting tax
// file of payroll/data) for `companyCode` under `dataPath`. 0 on success, else a
// file status: 111 when one of the files exists already (nothing is touched), 139
// for a refused path or code; after any other failure the files this call created
// are removed again.
//
// Defaults of the options record "PR": employee generation 01, G/L not interfaced
// (transfer period 1), payroll menu after each function, control reports always
// printed, headings on the check stub, company name on checks, no departments, no
// sick or vacation accrual, overtime factors 1.5 and 2.0, shift differentials 0 as
// amounts per hour, tips not paid through payroll, tips and miscellaneous incomes in
// the general taxable base, no deduction taken out of it.
//
// withDemoData adds five employees, one of each pay type and pay cycle (weekly hourly
// with standing overtime, bi-weekly salaried with a 401(k), monthly salaried with a
// pre-tax health plan, semi-monthly commission, monthly draw), the period's
// commission of the last two in the transaction file, names deductions 1-3
// (health, union, 401(k)) in the tax file and the three miscellaneous incomes
// (bonus, meals, car allowance) in the options. For the period end it interfaces the
// payroll to the G/L with accounts of the company's five digits (gross pay by
// department) and leaves job-cost time of two employees (and one unknown to payroll)
// in the job transfer file of the company's job-cost data path, when the company
// record names one.
//
// The call uses the shared block's file slots and closes every file at its end: the
// set-up command holds no open file while it runs.
int CreatePayrollCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData);

}  // namespace suite
