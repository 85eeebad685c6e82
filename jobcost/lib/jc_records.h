// The job-cost data files: thirteen keyed files per company (seven masters kept by
// JOBKEEP, six kept by the job-cost processing programs) and the options file
// JCCOMP, each with its creation block, and the records of the seven masters and
// of the options file declared once as layouts.
//
// Invariants:
// - A position appears only in the layouts below; readers and writers pack and
//   unpack through them, so a record read and written back is unchanged byte for
//   byte (bytes no field owns, such as 90-92 of a job, are kept as they are, and
//   are blanks in a new record).
// - File names are data path + "JC" + base + ".D" + company code, no generation,
//   built only from a checked path and company code.
// - Keys are built only by the key builders here, blank-padded to the key length.
// - The cost-code file always holds the record "ALL" ("COST DOES NOT APPLY"): a
//   phase kept without cost codes books its costs to it.
// - Dates are day numbers; a blank date of a master is kNoDate (-32768).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobcost/lib/area_files.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/shared_block.h"

namespace suite {

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

// In the order they are created; Options is the options file JCCOMP.
enum class JobCostFile {
  JobMaster, PhaseMaster, CostMaster, EquipmentMaster, EmployeeMaster, CustomerMaster, AllocationMaster,
  ChangeOrderMaster, ChangeOrderDetail, JobTotals, JobDetail, TimeCardTotals, TimeCardDetail, Options
};

// The description is the one the creation shows: "Job Cost Job Master File ".
using JobCostFileDefinition = KeyedFileDefinition;

const JobCostFileDefinition& JobCostFileDefinitionOf(JobCostFile file);
// The thirteen data files in creation order (every file but the options file).
const std::vector<JobCostFile>& JobCostDataFiles();

// data path + "JC" + base + ".D" + company code; nothing for a refused path or code.
std::optional<std::string> JobCostFileName(std::string_view dataPath, JobCostFile file,
                                           std::string_view companyCode);
// The creation block of a file (block size 2048, key kind 12).
FileCreateBlock JobCostCreateBlock(JobCostFile file, const std::string& dataFileName);

// ---------------------------------------------------------------------------
// Records of the masters
// ---------------------------------------------------------------------------

// Phase types and cost types.
inline constexpr std::string_view kJobCostTypes = "LMESO";  // labor, material, equipment, subcontract, other

// JOBMAS, 179 bytes; key 1 the job number (1-6).
struct JobMasterRecord {
  std::string jobNumber;       // 1-6
  std::string description;     // 7-31
  std::string supervisor;      // 32-56
  std::string customerNumber;  // 57-62 CUSMAS, or the receivables customer file
  std::string purchaseOrder;   // 63-77
  int16_t startDate = 0;       // 78
  int16_t dueDate = 0;         // 80
  double arBillings = 0;       // 82
  double arPayments = 0;       // 93 (90-92 are no field)
  double apInvoices = 0;       // 101
  double totalCosts = 0;       // 109
  int16_t changeOrders = 0;    // 117 0-9999
  double revisedPrice = 0;     // 119
  double originalPrice = 0;    // 127
  int16_t percentComplete = 0; // 135 0-100
  int16_t closedDate = 0;      // 137
  char preventPurge = 'N';     // 139
  double laborCosts = 0;       // 140
  double materialCosts = 0;    // 148
  double equipmentCosts = 0;   // 156
  double subcontractCosts = 0; // 164
  double otherCosts = 0;       // 172
};

// PHAMAS, 49 bytes; key 1 the phase code (1-2).
struct PhaseRecord {
  std::string code;           // 1-2
  std::string description;    // 3-27
  char useCostCodes = 'N';    // 28 "Y": costs of the phase are kept by cost code
  char phaseType = 'O';       // 29 one of kJobCostTypes
  std::string unitOfMeasure;  // 30-33
  double unitCost = 0;        // 34
  double billingRate = 0;     // 42
};

// COSMAS, 52 bytes; key 1 the cost code (1-6).
struct CostCodeRecord {
  std::string code;           // 1-6
  std::string description;    // 7-31
  char costType = 'O';        // 32 one of kJobCostTypes
  std::string unitOfMeasure;  // 33-36
  double unitCost = 0;        // 37
  double billingRate = 0;     // 45
};

// EQUMAS, 57 bytes; key 1 the equipment code (1-4).
struct EquipmentRecord {
  std::string code;              // 1-4
  std::string description;       // 5-29
  std::string phaseCode;         // 30-31
  std::string costCode;          // 32-37 a cost code or "ALL"
  double hourlyRate = 0;         // 38
  double acquisitionCost = 0;    // 46
  int16_t acquisitionDate = 0;   // 54
  int16_t lastServiceDate = 0;   // 56
};

// EMPMAS, 53 bytes; key 1 the employee code (1-6).
struct JobEmployeeRecord {
  std::string code;         // 1-6
  std::string name;         // 7-31
  char employeeType = 'H';  // 32 H hourly, S salary
  char shift = '1';         // 33 "1", "2" or "3"
  double baseRate = 0;      // 34 0 to 999999999.999
  char payByTypeOfWork = 'N';  // 42
  std::string socialSecurityNumber;  // 43-53
};

// CUSMAS, 31 bytes; key 1 the customer number (1-6).
struct JobCustomerRecord {
  std::string number;  // 1-6
  std::string name;    // 7-31
};

// ALLMAS, 33 bytes; key 1 positions 1-9 with duplicates: one record per line of an
// allocation, the lines of one allocation sharing the key.
struct AllocationRecord {
  std::string fromPhase;     // 1-2
  std::string fromCostCode;  // 3-8
  char kind = 'E';           // 9 E estimate, A actual
  std::string toPhase;       // 10-11
  std::string toCostCode;    // 12-17
  double percent = 0;        // 18 -99999999.9999 to 99999999.9999
  double dollars = 0;        // 26
};

inline constexpr int kJobCostFunctionCount = 20;

// JCCOMP record "JC", 121 bytes. The passwords are kept as stored and never shown.
struct JobCostOptionsRecord {
  std::string key;                 // 1-2 "JC"
  std::string controllerPassword;  // 3-10, upper case
  std::string operatorPassword;    // 11-18
  char useMenu = 'Y';              // 19
  char allowChanges = 'Y';         // 20 (21-26 are no field)
  char payrollInterface = 'N';     // 27
  char payablesInterface = 'N';    // 28
  char receivablesInterface = 'N'; // 29
  char consolidatePayroll = 'N';   // 30
  char consolidatePayables = 'N';  // 31
  char allocateCosts = 'N';        // 32
  double overtime1Rate = 0;        // 33 0 to 3.2
  double overtime2Rate = 0;        // 41 0 to 3.2
  char differentialKind = 'A';     // 49 A amount, P percent
  double shift2Differential = 0;   // 50 not negative
  double shift3Differential = 0;   // 58 not negative
  double hoursSalaryPeriod = 0;    // 66 greater than 0
  double payrollOverheadRate = 0;  // 74 not negative
  std::array<char, kJobCostFunctionCount> backupCodes{};     // 82-101 "R", "O", "N"
  std::array<char, kJobCostFunctionCount> printerNumbers{};  // 102-121 "1".."4"
};

inline constexpr int kJobMasterLength = 179;
inline constexpr int kPhaseLength = 49;
inline constexpr int kCostCodeLength = 52;
inline constexpr int kEquipmentLength = 57;
inline constexpr int kJobEmployeeLength = 53;
inline constexpr int kJobCustomerLength = 31;
inline constexpr int kAllocationLength = 33;
inline constexpr int kJobCostOptionsLength = 121;

const RecordLayout<JobMasterRecord>& JobMasterLayout();
const RecordLayout<PhaseRecord>& PhaseLayout();
const RecordLayout<CostCodeRecord>& CostCodeLayout();
const RecordLayout<EquipmentRecord>& EquipmentLayout();
const RecordLayout<JobEmployeeRecord>& JobEmployeeLayout();
const RecordLayout<JobCustomerRecord>& JobCustomerLayout();
const RecordLayout<AllocationRecord>& AllocationLayout();
const RecordLayout<JobCostOptionsRecord>& JobCostOptionsLayout();

// ---------------------------------------------------------------------------
// Keys and new records
// ---------------------------------------------------------------------------

std::string JobKey(std::string_view jobNumber);          // 6
std::string PhaseKey(std::string_view phaseCode);        // 2
std::string CostCodeKey(std::string_view costCode);      // 6
std::string EquipmentKey(std::string_view code);         // 4
std::string JobEmployeeKey(std::string_view code);       // 6
std::string JobCustomerKey(std::string_view number);     // 6
std::string AllocationKey(const AllocationRecord& line); // 9: from phase, from cost code, kind
inline constexpr std::string_view kJobCostOptionsKey = "JC";

// The cost code every cost-code file holds.
inline constexpr std::string_view kAllCostCode = "ALL";
// "ALL", "COST DOES NOT APPLY", cost type "O", no unit, cost and rate 0.
CostCodeRecord AllCostCodeRecord();

// A new job: dates not set (kNoDate) but the start date given, amounts 0, prevent purge "N".
JobMasterRecord NewJobMasterRecord(std::string_view jobNumber, int16_t startDate);

}  // namespace suite
