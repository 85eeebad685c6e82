// JOBKEEP, the job-cost maintenance program ("JCMAINT.RTM"): its function table and
// the eight maintenance functions of the job-cost menu. The main module (main.cpp)
// only runs JobKeepProgram(); tests run the same table in the in-memory terminal.
//
// Selections of the maintenance group: 1 job master, 2 phase codes, 3 cost codes,
// 4 equipment, 5 employees, 6 customers, 7 cost allocations, 8 job-cost options.
// Selection 0 is the suite menu's start: the job-cost menu, or the options (and the
// installation) while job cost is being installed for the company.
#pragma once

#include "common/frame/module_frame.h"
#include "jobcost/lib/jc_maintenance.h"

namespace suite {

ModuleProgram JobKeepProgram();

void MaintainJobMaster();       // 1
void MaintainPhaseCodes();      // 2
void MaintainCostCodes();       // 3
void MaintainEquipment();       // 4
void MaintainJobEmployees();    // 5
void MaintainJobCustomers();    // 6
void MaintainAllocations();     // 7
void MaintainJobCostOptions();  // 8

// The tables of the masters. The employee code is kept as typed while the payroll
// interface is off, in capitals while it is on.
JcMaster JobMasterTable();
JcMaster PhaseCodeTable();
JcMaster CostCodeTable();
JcMaster EquipmentTable();
JcMaster JobEmployeeTable(bool payrollInterfaced);
JcMaster JobCustomerTable();
// The allocation file's table: fields 1-3 the entry's key, 4-7 a line.
JcMaster AllocationTable();

// Amount ranges of the field tables.
inline constexpr double kAmountLimit = 9999999999.99;
inline constexpr double kPercentLimit = 99999999.9999;

}  // namespace suite
