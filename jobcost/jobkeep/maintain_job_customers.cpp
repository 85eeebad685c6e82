// Maintain Customer File (menu entry S): the job-cost customers of CUSMAS, or,
// while the receivables interface is on, the receivables customers shown read-only.
#include "jobcost/jobkeep/jobkeep.h"

namespace suite {

JcMaster JobCustomerTable() {
  JcMaster m;
  m.files = {{.file = JobCostFile::CustomerMaster, .keyNumber = 1, .keyLength = 6,
              .recordLength = kJobCustomerLength, .description = "CUSTOMER FILE", .listStart = 7, .listWidth = 25}};
  m.fields = {
      {.column = 18, .row = 1, .width = 6, .required = true, .label = "CUSTOMER NUMBER", .changeable = false,
       .type = 'A', .start = 1, .end = 6, .message = 171, .pickList = "01Y01021014221800118< SELECT CUSTOMER NUMBER >"},
      {.column = 18, .row = 3, .width = 25, .required = true, .label = "CUSTOMER NAME", .type = 'A', .start = 7,
       .end = 31, .message = 172},
  };
  m.labels = "[M0101KL]CUSTOMER NUMBER:[M0301KL]CUSTOMER NAME..:";
  return m;
}

void MaintainJobCustomers() { MaintainMaster(JobCustomerTable()); }

}  // namespace suite
