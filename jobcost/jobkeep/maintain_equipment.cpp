// Maintain Equipment File (menu entry Q): EQUMAS, with the phase and cost code of
// each piece checked in PHAMAS and COSMAS. A phase kept without cost codes (its
// position 28 not "Y") books to the cost code "ALL": the cost code is then set to
// "ALL" and not offered.
#include "jobcost/jobkeep/jobkeep.h"

#include "common/records/data_names.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Describes the equipment master as a table for the shared MaintainMaster and adds two rules that
// tie the cost code to the phase. Both rules ask PhaseWithoutCostCodes, which reads the phase now
// in the record being edited. One rule withholds the cost code field, the other fills it, and they
// are needed together. The field constants are one-based positions in the field list, so they
// change if a field is inserted before them.
constexpr int kPhaseField = 2;
constexpr int kCostCodeField = 3;
constexpr int kPhaseFile = 2;
constexpr size_t kUsesCostCodes = 27;  // position 28 of a phase

// True when the equipment's phase is on file and is kept without cost codes.
bool PhaseWithoutCostCodes(const JcMaintenance& m) {
  const std::string phase = TrimRight(m.Value(kPhaseField).text);
  // Without a phase, or with one not on file, the answer is false and the cost code is offered as
  // usual. A record too short to reach position 28 counts as kept without cost codes.
  if (phase.empty()) return false;
  auto record = m.FindRecord(kPhaseFile, phase);
  return record && (record->size() <= kUsesCostCodes || (*record)[kUsesCostCodes] != 'Y');
}

}  // namespace

JcMaster EquipmentTable() {
  JcMaster m;
  // The order matters: the phase and cost code fields look up their codes in files 2 and 3 of this
  // list.
  m.files = {
      {.file = JobCostFile::EquipmentMaster, .keyNumber = 1, .keyLength = 4, .recordLength = kEquipmentLength,
       .description = "EQUIPMENT FILE", .listStart = 5, .listWidth = 25},
      {.file = JobCostFile::PhaseMaster, .keyNumber = 1, .keyLength = 2, .recordLength = kPhaseLength,
       .description = "PHASE CODE FILE", .listStart = 3, .listWidth = 25},
      {.file = JobCostFile::CostMaster, .keyNumber = 1, .keyLength = 6, .recordLength = kCostCodeLength,
       .description = "COST CODE FILE", .listStart = 7, .listWidth = 25},
  };
  // Fields stand in the order they are asked, not in record order: the description is asked fourth
  // but lies at positions 5 to 29, before the phase at 30. Width is the size on the screen; a date
  // is 8 wide there but takes 2 positions in the record, and an amount 14 wide takes 8.
  m.fields = {
      {.column = 20, .row = 1, .width = 4, .required = true, .label = "EQUIPMENT CODE", .changeable = false,
       .type = 'A', .start = 1, .end = 4, .message = 151, .pickList = "01Y01021014421800118< SELECT EQUIPMENT CODE >"},
      {.column = 20, .row = 3, .descriptionColumn = 28, .descriptionRow = 3, .width = 2, .check = JcCheck::FileDriven,
       .fileNumber = kPhaseFile, .descriptionStart = 3, .descriptionEnd = 27, .label = "PHASE CODE", .type = 'A',
       .start = 30, .end = 31, .message = 152, .pickList = "01Y01021014621800118< SELECT PHASE CODE >"},
      {.column = 20, .row = 4, .descriptionColumn = 28, .descriptionRow = 4, .width = 6, .check = JcCheck::FileDriven,
       .fileNumber = 3, .descriptionStart = 7, .descriptionEnd = 31, .label = "COST CODE", .acceptedValue = "ALL",
       .type = 'A', .start = 32, .end = 37, .message = 153, .pickList = "01Y01021014221800118< SELECT COST CODE >"},
      {.column = 20, .row = 6, .width = 25, .required = true, .label = "DESCRIPTION", .type = 'A', .start = 5,
       .end = 29, .message = 154},
      {.column = 20, .row = 7, .width = 14, .check = JcCheck::Numeric, .label = "HOURLY RATE", .ranged = true,
       .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = 38, .end = 45, .message = 155},
      {.column = 20, .row = 8, .width = 14, .check = JcCheck::Numeric, .label = "ACQUISITION COST", .ranged = true,
       .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = 46, .end = 53, .message = 156},
      {.column = 20, .row = 10, .width = 8, .check = JcCheck::Date, .label = "ACQUISITION DATE", .type = 'B',
       .start = 54, .end = 55, .message = 157},
      {.column = 20, .row = 11, .width = 8, .check = JcCheck::Date, .label = "LAST SERVICE DATE", .type = 'B',
       .start = 56, .end = 57, .message = 158},
  };
  m.labels =
      "[M0101KL]EQUIPMENT CODE...:[M0301KL]PHASE CODE.......:[R]COST CODE........:[RR]DESCRIPTION......:"
      "[R]HOURLY RATE......:[R]ACQUISITION COST.:[RR]ACQUISITION DATE.:[R]LAST SERVICE DATE:";
  m.rules.offered = [](const JcMaintenance& e, int field) {
    return field != kCostCodeField || !PhaseWithoutCostCodes(e);
  };
  // Runs after a field is entered and acts on the phase alone. Since the cost code is then not
  // offered, the code from an earlier phase would otherwise stay in the record. "ALL" is padded to
  // the field's six characters.
  m.rules.after = [](JcMaintenance& e, int field) {
    if (field != kPhaseField || !PhaseWithoutCostCodes(e)) return;
    JcValue all;
    all.text = PadText(kAllCostCode, 6);
    e.SetValue(kCostCodeField, all);
  };
  return m;
}

void MaintainEquipment() { MaintainMaster(EquipmentTable()); }

}  // namespace suite
