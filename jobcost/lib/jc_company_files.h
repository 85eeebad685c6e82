// Creating the job-cost files of a company: the thirteen data files with the
// "ALL" cost code, and for a new company also the options file JCCOMP with its
// record "JC" and, on request, demo jobs, phases, cost codes, customers, equipment,
// employees and a cost allocation.
//
// Defaults of the options record "JC" (a business changes them in the job-cost
// options function): no passwords; menu on; changes and deletions allowed; no
// interface to payroll, payables or receivables; nothing consolidated or
// allocated; overtime rates 1.5 and 2.0; shift differentials as amounts of 0; a
// 40-hour salary period; no payroll overhead; every automatic-backup code "N";
// every report on printer 1.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jobcost/lib/jc_records.h"

namespace suite {

JobCostOptionsRecord DefaultJobCostOptions();

// Makes the thirteen job-cost files anew (an existing one is emptied) and writes
// the "ALL" cost code, as the job-cost installation does. 0 on success, else the
// status of the failed call; kStatusBadName (139) for a refused path or company
// code. Closes the open-file table.
int CreateJobCostFiles(const std::string& dataPath, const std::string& companyCode);

// The same, telling `before` of each file before it is made. `failed` is the file
// whose creation failed, or nothing when the files were made and the "ALL" record
// could not be written (or all went well: answer 0).
int CreateJobCostFiles(const std::string& dataPath, const std::string& companyCode,
                       const std::function<void(JobCostFile)>& before, std::optional<JobCostFile>& failed);

// The job-cost data files of the company that exist and hold at least one record
// (the cost-code file counts when it holds more than "ALL"), in creation order.
std::vector<JobCostFile> JobCostFilesHoldingRecords(const std::string& dataPath, const std::string& companyCode);

// Makes the options file JCCOMP with its record "JC" at the defaults above, as
// the suite menu leaves it for a company whose job-cost installation begins: 0,
// kStatusExists (111) when the data or key file exists already (nothing is
// touched then), kStatusBadName for a refused path or code, else the status of the
// failed call, with whatever it made taken back. Makes the data directory when
// missing. Closes the open-file table.
int CreateJobCostOptionsFile(const std::string& dataPath, const std::string& companyCode);

// The set-up of a new company: the data directory when missing, the thirteen files
// with "ALL", the options file with "JC" and, with `withDemoData`, two jobs, three
// phases and four cost codes. kStatusExists (111) when any job-cost file of the
// company (data or key file) exists already, and nothing is created then; any
// other failure takes back every file this call made. Closes the open-file table.
// The demo jobs belong to two job-cost customers; the backhoe works on the phase kept
// without cost codes and so books to "ALL".
int CreateJobCostCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData);

}  // namespace suite
