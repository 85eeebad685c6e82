// Maintain Cost Code File (menu entry T): the cost codes of COSMAS. The cost code
// "ALL" ("COST DOES NOT APPLY"), which every phase kept without cost codes books
// to, is never deleted.
#include "jobcost/jobkeep/jobkeep.h"

namespace suite {

// Describes the cost code master as data: its file, the record position and check of each field,
// and the screen labels. MaintainCostCodes passes this table to the shared MaintainMaster, which
// does the work. Positions are one-based and inclusive and follow each other without gaps from 1
// to 52, so widening one field moves those after it.
JcMaster CostCodeTable() {
  JcMaster m;
  m.files = {{.file = JobCostFile::CostMaster, .keyNumber = 1, .keyLength = 6, .recordLength = kCostCodeLength,
              .description = "COST CODE FILE", .listStart = 7, .listWidth = 25}};
  m.fields = {
      {.column = 18, .row = 1, .width = 6, .required = true, .label = "COST CODE", .changeable = false, .type = 'A',
       .start = 1, .end = 6, .message = 141, .pickList = "01Y01021014221800118< SELECT COST CODE >"},
      {.column = 18, .row = 3, .width = 25, .required = true, .label = "DESCRIPTION", .type = 'A', .start = 7,
       .end = 31, .message = 142},
      {.column = 18, .row = 4, .width = 1, .check = JcCheck::Match, .argument = "LMESO", .label = "COST TYPE",
       .type = 'C', .start = 32, .end = 32, .message = 143},
      {.column = 18, .row = 5, .width = 4, .label = "UNIT OF MEASURE", .type = 'A', .start = 33, .end = 36,
       .message = 144},
      {.column = 18, .row = 6, .width = 14, .check = JcCheck::Numeric, .label = "UNIT COST", .ranged = true,
       .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = 37, .end = 44, .message = 145},
      {.column = 18, .row = 7, .width = 14, .check = JcCheck::Numeric, .label = "BILLING RATE", .ranged = true,
       .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = 45, .end = 52, .message = 146},
  };
  m.labels =
      "[M0101KL]COST CODE......:[M0301KL]DESCRIPTION....:[R]COST TYPE......:[R]UNIT OF MEASURE:"
      "[R]UNIT COST......:[R]BILLING RATE...:"
      "[RRR]COST TYPES:[R]  L - LABOR[R]  M - MATERIAL[R]  E - EQUIPMENT[R]  S - SUBCONTRACT[R]  O - OTHER";
  // Equipment and allocations fill in this code themselves for phases without cost codes, so it
  // has to stay on file.
  m.undeletableKey = kAllCostCode;
  m.undeletableMessage = "193";
  return m;
}

void MaintainCostCodes() { MaintainMaster(CostCodeTable()); }

}  // namespace suite
