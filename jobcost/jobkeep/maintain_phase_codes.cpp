// Maintain Phase Code File (menu entry P): the phase codes of the job-cost
// master PHAMAS, kept through the master engine (jobcost/lib/jc_maintenance.h).
#include "jobcost/jobkeep/jobkeep.h"

namespace suite {

JcMaster PhaseCodeTable() {
  JcMaster m;
  // The pick list shows 25 bytes from byte 3, which is the description field below; moving that
  // field means moving listStart too.
  m.files = {{.file = JobCostFile::PhaseMaster, .keyNumber = 1, .keyLength = 2, .recordLength = kPhaseLength,
              .description = "PHASE CODE FILE", .listStart = 3, .listWidth = 25}};
  // The fields fill bytes 1 to 49 without a gap, the two-byte key first. The phase type may be
  // left blank although a blank is not in "LMESO", and both amounts may be negative. A phase with
  // "N" for cost codes makes equipment booked to it use the cost code ALL.
  m.fields = {
      {.column = 18, .row = 1, .width = 2, .required = true, .label = "PHASE CODE", .changeable = false, .type = 'A',
       .start = 1, .end = 2, .message = 131, .pickList = "01Y01021014621800118< SELECT PHASE CODE >"},
      {.column = 18, .row = 3, .width = 25, .required = true, .label = "DESCRIPTION", .type = 'A', .start = 3,
       .end = 27, .message = 132},
      {.column = 18, .row = 4, .width = 1, .check = JcCheck::Match, .argument = "YN", .label = "USE COST CODES?",
       .type = 'Y', .start = 28, .end = 28, .message = 133},
      {.column = 18, .row = 5, .width = 1, .check = JcCheck::Match, .argument = "LMESO", .label = "PHASE TYPE",
       .type = 'C', .start = 29, .end = 29, .message = 134},
      {.column = 18, .row = 6, .width = 4, .label = "UNIT OF MEASURE", .type = 'A', .start = 30, .end = 33,
       .message = 135},
      {.column = 18, .row = 7, .width = 14, .check = JcCheck::Numeric, .label = "UNIT COST", .ranged = true,
       .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = 34, .end = 41, .message = 136},
      {.column = 18, .row = 8, .width = 14, .check = JcCheck::Numeric, .label = "BILLING RATE", .ranged = true,
       .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = 42, .end = 49, .message = 137},
  };
  // The legend has to name the same five letters as the "LMESO" check of the phase type; it is
  // plain text and does not follow a change made there.
  m.labels =
      "[M0101KL]PHASE CODE.....:[M0301KL]DESCRIPTION....:[R]USE COST CODES?:[R]PHASE TYPE.....:"
      "[R]UNIT OF MEASURE:[R]UNIT COST......:[R]BILLING RATE...:"
      "[RRR]PHASE TYPES:[R]  L - LABOR[R]  M - MATERIAL[R]  E - EQUIPMENT[R]  S - SUBCONTRACT[R]  O - OTHER";
  return m;
}

void MaintainPhaseCodes() { MaintainMaster(PhaseCodeTable()); }

}  // namespace suite
