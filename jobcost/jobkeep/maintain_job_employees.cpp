// Maintain Employee File (menu entry L): the job-cost employees of EMPMAS, or,
// while the payroll interface is on, the payroll employees shown read-only (their
// records "0" converted, jobcost/lib/jc_linked.h). The code "EQPT" is kept for
// equipment time and is refused for an employee ("168").
#include "jobcost/jobkeep/jobkeep.h"

#include "jobcost/lib/jc_shared.h"
#include "runtime/core/record_layout.h"

namespace suite {
namespace {
// The shifts an employee works (written as characters: the screen-text check reads a
// quoted three-digit string as a message code).
constexpr char kShifts[] = {'1', '2', '3', '\0'};
}  // namespace

JcMaster JobEmployeeTable(bool payrollInterfaced) {
  JcMaster m;
  m.files = {{.file = JobCostFile::EmployeeMaster, .keyNumber = 1, .keyLength = 6,
              .recordLength = kJobEmployeeLength, .description = "EMPLOYEE FILE", .listStart = 7, .listWidth = 25}};
  m.fields = {
      {.column = 23, .row = 1, .width = 6, .required = true, .label = "EMPLOYEE CODE", .changeable = false,
       .type = payrollInterfaced ? 'C' : 'A', .start = 1, .end = 6, .message = 161,
       .pickList = "01Y01021014221800118< SELECT EMPLOYEE CODE >"},
      {.column = 23, .row = 3, .width = 25, .required = true, .label = "EMPLOYEE NAME", .type = 'A', .start = 7,
       .end = 31, .message = 162},
      {.column = 23, .row = 4, .width = 11, .required = true, .label = "SOCIAL SECURITY NUMBER", .type = 'A',
       .start = 43, .end = 53, .message = 163},
      {.column = 23, .row = 5, .width = 1, .check = JcCheck::Match, .argument = "HS", .label = "EMPLOYEE TYPE",
       .type = 'C', .start = 32, .end = 32, .message = 164},
      {.column = 23, .row = 6, .width = 1, .check = JcCheck::Match, .argument = kShifts, .label = "EMPLOYEE SHIFT",
       .type = 'A', .start = 33, .end = 33, .message = 165},
      {.column = 23, .row = 7, .width = 13, .check = JcCheck::Numeric, .label = "EMPLOYEE BASE RATE", .ranged = true,
       .minimum = 0, .maximum = 999999999.999, .type = 'R', .start = 34, .end = 41, .message = 166},
      {.column = 23, .row = 8, .width = 1, .check = JcCheck::Match, .argument = "YN", .label = "PAY BY TYPE OF WORK?",
       .type = 'C', .start = 42, .end = 42, .message = 167},
  };
  m.labels =
      "[M0101KL]EMPLOYEE CODE.......:[M0301KL]EMPLOYEE NAME.......:[R]SOCIAL SECURITY NUM.:"
      "[R]EMPLOYEE TYPE.......:[R]SHIFT (1/2/3).......:[R]EMPLOYEE BASE RATE..:[R]PAY BY TYPE OF WORK?:"
      "[RRR]EMPLOYEE TYPES:[R]  H - HOURLY[R]  S - SALARY";
  m.rules.newRecord = [](std::string& record) {
    JobEmployeeRecord employee = JobEmployeeLayout().Unpack(record);
    employee.employeeType = 'H';
    employee.shift = '1';
    employee.baseRate = 0;
    employee.payByTypeOfWork = 'N';
    employee.socialSecurityNumber.assign(11, ' ');
    JobEmployeeLayout().Pack(employee, record);
  };
  m.rules.refuseNewKey = [](const std::string& key) { return key == "EQPT  " ? std::string("168") : std::string(); };
  return m;
}

void MaintainJobEmployees() { MaintainMaster(JobEmployeeTable(PayrollInterfaced())); }

}  // namespace suite
