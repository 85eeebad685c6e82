// Job-cost file definitions, record layouts and key builders; see jc_records.h.
// Positions are the stored files' own, 1-based; each appears once, below.
#include "jobcost/lib/jc_records.h"

#include "common/records/data_names.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"

namespace suite {
namespace {
using K = FieldKind;
}  // namespace

// Gives the fixed description of a file: base name, shown text, type number, record length and
// then its keys as length and whether duplicates are allowed. The definitions are function-local
// statics, built on the first call, so the returned reference stays good for the rest of the run
// and callers may keep it. The blank at the end of each text belongs to it.
const JobCostFileDefinition& JobCostFileDefinitionOf(JobCostFile file) {
  static const JobCostFileDefinition kJobs{"JOBMAS", "Job Cost Job Master File ", 410, kJobMasterLength, {{6, false}}};
  static const JobCostFileDefinition kPhases{"PHAMAS", "Job Cost Phase Code File ", 412, kPhaseLength, {{2, false}}};
  static const JobCostFileDefinition kCosts{"COSMAS", "Job Cost Cost Code File ", 414, kCostCodeLength, {{6, false}}};
  static const JobCostFileDefinition kEquipment{"EQUMAS", "Job Cost Equipment File ", 416, kEquipmentLength,
                                                {{4, false}}};
  static const JobCostFileDefinition kEmployees{"EMPMAS", "Job Cost Employee File ", 418, kJobEmployeeLength,
                                                {{6, false}}};
  static const JobCostFileDefinition kCustomers{"CUSMAS", "Job Cost Customer File ", 420, kJobCustomerLength,
                                                {{6, false}}};
  // Duplicates are allowed because the lines of one allocation share their nine-character key; a
  // unique key would refuse the second line.
  static const JobCostFileDefinition kAllocations{"ALLMAS", "Job Cost Cost Allocation File ", 422,
                                                  kAllocationLength, {{9, true}}};
  // From here to the time card detail the record lengths are plain numbers, since these six files
  // have no layout in this module. A change to one of their records has to be carried into its
  // number here by hand.
  static const JobCostFileDefinition kChangeOrders{"CHGMAS", "Job Cost Change Order Master File ", 430, 62,
                                                   {{12, false}}};
  static const JobCostFileDefinition kChangeDetail{"CHGDET", "Job Cost Change Order Detail File ", 432, 40,
                                                   {{20, true}}};
  // Three separate keys of 14 characters, none of which accepts duplicates, so a record must be
  // unique under each of them.
  static const JobCostFileDefinition kJobTotals{"JOBTOT", "Job Cost Job Totals File ", 434, 50,
                                                {{14, false}, {14, false}, {14, false}}};
  static const JobCostFileDefinition kJobDetail{"JOBDET", "Job Cost Job Detail File ", 436, 48, {{21, true}}};
  static const JobCostFileDefinition kTimeTotals{"TIMTOT", "Job Cost Time Card Totals File ", 438, 25,
                                                 {{12, false}}};
  // Two keys, of 12 and 10 characters, both accepting duplicates.
  static const JobCostFileDefinition kTimeDetail{"TIMDET", "Job Cost Time Card Detail File ", 440, 69,
                                                 {{12, true}, {10, true}}};
  // The options file has no type of its own in the job-cost table; it takes the
  // number below the masters'.
  static const JobCostFileDefinition kOptions{"COMP", "Job Cost Options File ", 408, kJobCostOptionsLength,
                                              {{2, false}}};
  // The switch has no default, which lets a compiler that checks enum switches point out a file
  // added to JobCostFile but not given a case.
  switch (file) {
    case JobCostFile::JobMaster: return kJobs;
    case JobCostFile::PhaseMaster: return kPhases;
    case JobCostFile::CostMaster: return kCosts;
    case JobCostFile::EquipmentMaster: return kEquipment;
    case JobCostFile::EmployeeMaster: return kEmployees;
    case JobCostFile::CustomerMaster: return kCustomers;
    case JobCostFile::AllocationMaster: return kAllocations;
    case JobCostFile::ChangeOrderMaster: return kChangeOrders;
    case JobCostFile::ChangeOrderDetail: return kChangeDetail;
    case JobCostFile::JobTotals: return kJobTotals;
    case JobCostFile::JobDetail: return kJobDetail;
    case JobCostFile::TimeCardTotals: return kTimeTotals;
    case JobCostFile::TimeCardDetail: return kTimeDetail;
    case JobCostFile::Options: return kOptions;
  }
  // Reached just for a value outside the enumeration, such as a bad cast; it keeps the function
  // from ending without a result.
  return kOptions;
}

// Options is left out on purpose: code that walks this list to create or handle the company's data
// does not touch the options record. A new data file needs an entry here as well as a definition
// above.
const std::vector<JobCostFile>& JobCostDataFiles() {
  static const std::vector<JobCostFile> files{
      JobCostFile::JobMaster,         JobCostFile::PhaseMaster,       JobCostFile::CostMaster,
      JobCostFile::EquipmentMaster,   JobCostFile::EmployeeMaster,    JobCostFile::CustomerMaster,
      JobCostFile::AllocationMaster,  JobCostFile::ChangeOrderMaster, JobCostFile::ChangeOrderDetail,
      JobCostFile::JobTotals,         JobCostFile::JobDetail,         JobCostFile::TimeCardTotals,
      JobCostFile::TimeCardDetail};
  return files;
}

// DataFileName reports a refused path or company code by throwing; that error becomes an empty
// optional here, so callers must test the result before using it. Other kinds of exception still
// pass through. The empty third argument is the generation, which job-cost names do not have: the
// job master comes out as the data path, then "JCJOBMAS.D", then the company code.
std::optional<std::string> JobCostFileName(std::string_view dataPath, JobCostFile file,
                                           std::string_view companyCode) {
  try {
    return DataFileName(dataPath, "JC", "", JobCostFileDefinitionOf(file).base, companyCode);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// Uses the name as given, without building or checking it, so it should come from a successful
// JobCostFileName for the same file; otherwise the lengths and keys of one file would be put under
// the name of another.
FileCreateBlock JobCostCreateBlock(JobCostFile file, const std::string& dataFileName) {
  return CreateBlockOf(JobCostFileDefinitionOf(file), dataFileName);
}

// Each entry gives first position, length and kind, with positions counted from 1. A field ends at
// position + length - 1: otherCosts ends at 172 + 8 - 1 = 179, the record length. arBillings ends
// at 89 and arPayments starts at 93, so 90-92 belong to no field; closing that gap would misread
// the fields after it in existing files.
const RecordLayout<JobMasterRecord>& JobMasterLayout() {
  using R = JobMasterRecord;
  static const RecordLayout<R> layout{
      "JobMasterRecord", kJobMasterLength,
      {
          Field("jobNumber", 1, 6, K::Text, &R::jobNumber),
          Field("description", 7, 25, K::Text, &R::description),
          Field("supervisor", 32, 25, K::Text, &R::supervisor),
          Field("customerNumber", 57, 6, K::Text, &R::customerNumber),
          Field("purchaseOrder", 63, 15, K::Text, &R::purchaseOrder),
          Field("startDate", 78, 2, K::DayNumber, &R::startDate),
          Field("dueDate", 80, 2, K::DayNumber, &R::dueDate),
          Field("arBillings", 82, 8, K::Double, &R::arBillings),
          Field("arPayments", 93, 8, K::Double, &R::arPayments),
          Field("apInvoices", 101, 8, K::Double, &R::apInvoices),
          Field("totalCosts", 109, 8, K::Double, &R::totalCosts),
          Field("changeOrders", 117, 2, K::Int16, &R::changeOrders),
          Field("revisedPrice", 119, 8, K::Double, &R::revisedPrice),
          Field("originalPrice", 127, 8, K::Double, &R::originalPrice),
          Field("percentComplete", 135, 2, K::Int16, &R::percentComplete),
          Field("closedDate", 137, 2, K::DayNumber, &R::closedDate),
          Field("preventPurge", 139, 1, K::Text, &R::preventPurge),
          Field("laborCosts", 140, 8, K::Double, &R::laborCosts),
          Field("materialCosts", 148, 8, K::Double, &R::materialCosts),
          Field("equipmentCosts", 156, 8, K::Double, &R::equipmentCosts),
          Field("subcontractCosts", 164, 8, K::Double, &R::subcontractCosts),
          Field("otherCosts", 172, 8, K::Double, &R::otherCosts),
      }};
  return layout;
}

// The two-character code comes first because the file's key covers positions 1-2. The fields
// follow one another without a gap, and billingRate ends at 42 + 8 - 1 = 49.
const RecordLayout<PhaseRecord>& PhaseLayout() {
  using R = PhaseRecord;
  static const RecordLayout<R> layout{
      "PhaseRecord", kPhaseLength,
      {
          Field("code", 1, 2, K::Text, &R::code),
          Field("description", 3, 25, K::Text, &R::description),
          Field("useCostCodes", 28, 1, K::Text, &R::useCostCodes),
          Field("phaseType", 29, 1, K::Text, &R::phaseType),
          Field("unitOfMeasure", 30, 4, K::Text, &R::unitOfMeasure),
          Field("unitCost", 34, 8, K::Double, &R::unitCost),
          Field("billingRate", 42, 8, K::Double, &R::billingRate),
      }};
  return layout;
}

// Same order as the phase record but with a code of 6, so the later fields lie at other positions:
// unitCost is at 37 here and at 34 there. The last field ends at 52.
const RecordLayout<CostCodeRecord>& CostCodeLayout() {
  using R = CostCodeRecord;
  static const RecordLayout<R> layout{
      "CostCodeRecord", kCostCodeLength,
      {
          Field("code", 1, 6, K::Text, &R::code),
          Field("description", 7, 25, K::Text, &R::description),
          Field("costType", 32, 1, K::Text, &R::costType),
          Field("unitOfMeasure", 33, 4, K::Text, &R::unitOfMeasure),
          Field("unitCost", 37, 8, K::Double, &R::unitCost),
          Field("billingRate", 45, 8, K::Double, &R::billingRate),
      }};
  return layout;
}

// phaseCode and costCode have the widths of the phase and cost-code keys, 2 and 6, so their stored
// text can be used to look up those files. The two dates take 2 bytes each, the last one filling
// 56-57.
const RecordLayout<EquipmentRecord>& EquipmentLayout() {
  using R = EquipmentRecord;
  static const RecordLayout<R> layout{
      "EquipmentRecord", kEquipmentLength,
      {
          Field("code", 1, 4, K::Text, &R::code),
          Field("description", 5, 25, K::Text, &R::description),
          Field("phaseCode", 30, 2, K::Text, &R::phaseCode),
          Field("costCode", 32, 6, K::Text, &R::costCode),
          Field("hourlyRate", 38, 8, K::Double, &R::hourlyRate),
          Field("acquisitionCost", 46, 8, K::Double, &R::acquisitionCost),
          Field("acquisitionDate", 54, 2, K::DayNumber, &R::acquisitionDate),
          Field("lastServiceDate", 56, 2, K::DayNumber, &R::lastServiceDate),
      }};
  return layout;
}

// The social security number is the last field, 43 to 53. It is personal data that comes along
// whenever a record is unpacked, so keep it in mind when printing or logging one.
const RecordLayout<JobEmployeeRecord>& JobEmployeeLayout() {
  using R = JobEmployeeRecord;
  static const RecordLayout<R> layout{
      "JobEmployeeRecord", kJobEmployeeLength,
      {
          Field("code", 1, 6, K::Text, &R::code),
          Field("name", 7, 25, K::Text, &R::name),
          Field("employeeType", 32, 1, K::Text, &R::employeeType),
          Field("shift", 33, 1, K::Text, &R::shift),
          Field("baseRate", 34, 8, K::Double, &R::baseRate),
          Field("payByTypeOfWork", 42, 1, K::Text, &R::payByTypeOfWork),
          Field("socialSecurityNumber", 43, 11, K::Text, &R::socialSecurityNumber),
      }};
  return layout;
}

// Holds just number and name, 6 + 25 = 31 bytes.
const RecordLayout<JobCustomerRecord>& JobCustomerLayout() {
  using R = JobCustomerRecord;
  static const RecordLayout<R> layout{"JobCustomerRecord", kJobCustomerLength,
                                      {
                                          Field("number", 1, 6, K::Text, &R::number),
                                          Field("name", 7, 25, K::Text, &R::name),
                                      }};
  return layout;
}

// The first three fields, 2 + 6 + 1 characters, are the file's key. AllocationKey joins the same
// fields in the same order, so a change to one of them must be made in both places and in the key
// length of the definition.
const RecordLayout<AllocationRecord>& AllocationLayout() {
  using R = AllocationRecord;
  static const RecordLayout<R> layout{
      "AllocationRecord", kAllocationLength,
      {
          Field("fromPhase", 1, 2, K::Text, &R::fromPhase),
          Field("fromCostCode", 3, 6, K::Text, &R::fromCostCode),
          Field("kind", 9, 1, K::Text, &R::kind),
          Field("toPhase", 10, 2, K::Text, &R::toPhase),
          Field("toCostCode", 12, 6, K::Text, &R::toCostCode),
          Field("percent", 18, 8, K::Double, &R::percent),
          Field("dollars", 26, 8, K::Double, &R::dollars),
      }};
  return layout;
}

// Positions 21-26 belong to no field. The last two entries are arrays: the length 1 is that of one
// element, and the 20 elements lie side by side, at 82-101 and 102-121. Function 5 thus has its
// backup code at 82 + 4 = 86 and its printer number at 102 + 4 = 106. Raising
// kJobCostFunctionCount would push the backup codes into the printer numbers and the record past
// its 121 bytes.
const RecordLayout<JobCostOptionsRecord>& JobCostOptionsLayout() {
  using R = JobCostOptionsRecord;
  static const RecordLayout<R> layout{
      "JobCostOptionsRecord", kJobCostOptionsLength,
      {
          Field("key", 1, 2, K::Text, &R::key),
          Field("controllerPassword", 3, 8, K::Text, &R::controllerPassword),
          Field("operatorPassword", 11, 8, K::Text, &R::operatorPassword),
          Field("useMenu", 19, 1, K::Text, &R::useMenu),
          Field("allowChanges", 20, 1, K::Text, &R::allowChanges),
          Field("payrollInterface", 27, 1, K::Text, &R::payrollInterface),
          Field("payablesInterface", 28, 1, K::Text, &R::payablesInterface),
          Field("receivablesInterface", 29, 1, K::Text, &R::receivablesInterface),
          Field("consolidatePayroll", 30, 1, K::Text, &R::consolidatePayroll),
          Field("consolidatePayables", 31, 1, K::Text, &R::consolidatePayables),
          Field("allocateCosts", 32, 1, K::Text, &R::allocateCosts),
          Field("overtime1Rate", 33, 8, K::Double, &R::overtime1Rate),
          Field("overtime2Rate", 41, 8, K::Double, &R::overtime2Rate),
          Field("differentialKind", 49, 1, K::Text, &R::differentialKind),
          Field("shift2Differential", 50, 8, K::Double, &R::shift2Differential),
          Field("shift3Differential", 58, 8, K::Double, &R::shift3Differential),
          Field("hoursSalaryPeriod", 66, 8, K::Double, &R::hoursSalaryPeriod),
          Field("payrollOverheadRate", 74, 8, K::Double, &R::payrollOverheadRate),
          Field("backupCodes", 82, 1, K::Text, &R::backupCodes),
          Field("printerNumbers", 102, 1, K::Text, &R::printerNumbers),
      }};
  return layout;
}

// The keys must match the stored field in full width, blanks included: job "12" is looked up as
// "12" and four blanks. The widths here repeat the key lengths of the definitions and the field
// lengths of the layouts, and the three have to agree.
std::string JobKey(std::string_view jobNumber) { return PadText(jobNumber, 6); }
std::string PhaseKey(std::string_view phaseCode) { return PadText(phaseCode, 2); }
std::string CostCodeKey(std::string_view costCode) { return PadText(costCode, 6); }
std::string EquipmentKey(std::string_view code) { return PadText(code, 4); }
std::string JobEmployeeKey(std::string_view code) { return PadText(code, 6); }
std::string JobCustomerKey(std::string_view number) { return PadText(number, 6); }
// Both codes are padded before joining so that the parts keep their places: phase "01", cost code
// "ALL" and kind E give "01ALL", three blanks and "E". With the kind in the key, estimate and
// actual lines of one source are kept apart. The key finds a group of lines, not a single one.
std::string AllocationKey(const AllocationRecord& line) {
  return PadText(line.fromPhase, 2) + PadText(line.fromCostCode, 6) + std::string(1, line.kind);
}

// Starts from the layout's blank record, so the unit of measure and the amounts need no setting
// and bytes outside the fields are in order too. Only what differs is filled in.
CostCodeRecord AllCostCodeRecord() {
  CostCodeRecord all = CostCodeLayout().Blank();
  // Padded to the key width, so that CostCodeKey("ALL") finds this record.
  all.code = PadText(kAllCostCode, 6);
  all.description = PadText("COST DOES NOT APPLY", 25);
  all.costType = 'O';
  return all;
}

// Builds the record in memory and writes nothing; whether the number is already in use is for the
// caller to find out. The number is padded as JobKey does it, so the record and its key agree.
JobMasterRecord NewJobMasterRecord(std::string_view jobNumber, int16_t startDate) {
  JobMasterRecord job = JobMasterLayout().Blank();
  job.jobNumber = PadText(jobNumber, 6);
  job.startDate = startDate;
  // Due and closed dates are set to kNoDate explicitly because 0 is itself a day number and would
  // read as a real date.
  job.dueDate = kNoDate;
  job.closedDate = kNoDate;
  job.preventPurge = 'N';
  return job;
}

}  // namespace suite
