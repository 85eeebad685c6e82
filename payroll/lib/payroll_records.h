// Record layouts of the payroll files: the options record "PR", the employee file
// (its header and the records "0" standing data, "1" this period and "2" to date,
// keys 1 and 2) and the transaction file (records "0" and "1").
//
// Invariants:
// - Each layout is declared once and agrees with the field-position lists of
//   payroll_files.h (the tests hold every layout against them).
// - Money is a packed amount; a pay rate is kept as thousandths (the field holds
//   ten times the rate, so a rate of 12.345 is the packed amount 123.45).
// - Bytes no layout names (fields maintained by other programs) are kept as read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/core/record_layout.h"

namespace suite {

// ---- Options record "PR" (PRCOMP.D, key "PR") ----------------------------------------
struct PayrollOptions {
  std::string code;                 // "PR"
  std::string sharedValue1, sharedValue2;  // 3-10, 11-18
  char menuReturnFlag = ' ';        // 19 "N": show the payroll menu after each function
  char option20 = ' ';
  char askBeforeControlReports = ' ';  // 21 "N": ask
  char option22 = ' ';
  std::string employeeGeneration;   // 23-24, two digits
  int16_t glTransferPeriod = 0;     // 25-26
  char glInterface = ' ';           // 27 "N": not interfaced
  char noStubHeadings = ' ';        // 29 "N"
  char companyOnChecks = ' ';       // 30 "N": print company name and address
  char timeCardOption1 = ' ', timeCardOption2 = ' ';  // 31, 32
  char departmentsUsed = ' ';       // 33 "Y"
  char accrueSick = ' ';            // 34 "Y"
  char accrueVacation = ' ';        // 35 "Y"
  float overtime1Factor = 0;        // 44-47
  float overtime2Factor = 0;        // 48-51
  char shiftDifferentialType = ' '; // 52 "A" amount per hour, "P" percent
  float secondShiftDifferential = 0;  // 53-56
  float thirdShiftDifferential = 0;   // 57-60
  char tipsThroughPayroll = ' ';    // 61 "Y"
  std::array<double, 23> glAccounts{};         // 62-245
  std::string glDepartmentFlags;               // 246-269
  std::array<std::string, 3> miscIncomeName;   // 270-293
  std::array<char, 3> miscNotThroughPayroll{}; // 294-296 "N"
  std::array<char, 3> miscAmountPerYear{};     // 297-299 "A"
  std::array<double, 3> miscCompanyLimit{};    // 300-323
  std::array<char, 4> earningsInGeneralBase{}; // 324-327 "Y": tips, misc 1-3
  std::array<char, 6> deductionsFromGeneralBase{};  // 328-333 "Y"
  std::string flags;                           // 344-363
};
const RecordLayout<PayrollOptions>& PayrollOptionsLayout();

// ---- Employee file -------------------------------------------------------------------
struct EmployeeFileHeader {
  std::string federalDeposits;  // 12-107
  double lastCheckNumber = 0;   // 112-115
  int16_t currentMonth = 0;     // 116-117
  int16_t currentQuarter = 0;   // 118-119
  int16_t currentYear = 0;      // 120-121, two digits
};
const RecordLayout<EmployeeFileHeader>& EmployeeFileHeaderLayout();

// Key 1: department (2 digits) + employee ID (4) + record type "0", "1", "2".
std::string EmployeeKey1(std::string_view department, std::string_view employeeId, char recordType);

struct EmployeeTaxCodeFields {
  int number = 0;        // one character, its code is the tax code number
  char status = ' ';     // "*" exempt
  int16_t exemptions = 0;
  int16_t secondCount = 0;
  double extraPerYear = 0;
  double extraAmount2 = 0;
};

struct EmployeeRecord0 {
  std::string department, employeeId;
  char recordType = '0';
  std::string name, address1, address2, city, cityRest, socialSecurityNumber;
  std::string outside121, outside133;  // 121-132, 133-152
  char active = ' ';                   // 153 "A"/"I"
  std::string outside154;              // 154-157
  int16_t lastCheckDate = 0;           // 158
  double lastCheckNumber = 0;          // 160
  double lastCheckAmount = 0;          // 164
  std::string outside168;              // 168-172
  char eicStatus = ' ';                // 173 "N" = no EIC
  char shift = ' ';                    // 174
  char payCycle = ' ';                 // 175 W B S M
  char payType = ' ';                  // 176 H S D C
  double payRateTimesTen = 0;          // 177: the rate in thousandths
  int16_t commissionPercent = 0;       // 181, hundredths
  double checkLimit = 0;               // 183
  char federalStatus = ' ';            // 187
  int16_t federalExemptions = 0;       // 188
  double federalExtraPerYear = 0;      // 190
  char processingStatus = ' ';         // 194
  char warningCode = ' ';              // 195
  std::array<EmployeeTaxCodeFields, 4> taxCodes;  // 196, 210, 224, 238
  std::array<double, 6> deductionLimit{};         // 252-275
  std::array<char, 6> deductionUsesCompanyLimit{};// 276-281 "C"
  std::array<double, 3> miscIncomeAmount{};       // 282-293
  std::array<double, 3> miscIncomeLimit{};        // 294-305
  std::array<char, 3> miscUsesCompanyLimit{};     // 306-308 "C"
  double sickHoursAccrued = 0;         // 309
  double vacationHoursAccrued = 0;     // 313
  char groupTermLife = ' ';            // 317
  char groupTermLifeFicaTaken = ' ';   // 318 "Y"
  char unemploymentPosted = ' ';       // 319 "Y"
  std::string outside320;              // 320-324
  double industrialInsuranceRate = 0;  // 325
};
const RecordLayout<EmployeeRecord0>& EmployeeRecord0Layout();

struct DistributionLine {
  std::string account;  // 6 characters
  double amount = 0;
};

struct EmployeeRecord1 {
  std::string department, employeeId;
  char recordType = '1';
  std::array<double, 8> earnings{};    // 8-39: regular, OT1, OT2, commission, tips, misc 1-3
  double eic = 0, employeeFica = 0, federal = 0;   // 40, 44, 48
  std::array<double, 4> taxCodes{};    // 52-67
  std::array<double, 6> deductions{};  // 68-91
  std::array<double, 3> hours{};       // 92-103
  int16_t weeksTimes100 = 0;           // 104
  int16_t sickHoursTaken = 0;          // 106, hundredths
  int16_t vacationHoursTaken = 0;      // 108, hundredths
  double netPay = 0;                   // 110
  double deferredTipsFica = 0;         // 114
  double deferredDeductions = 0;       // 118
  double allocatedDeductions = 0;      // 122
  std::array<double, 3> weeklyStandardHours{};  // 126-137
  std::array<double, 3> timeCardHours{};        // 138-149
  std::array<double, 6> standingDeduction{};    // 150-173
  std::array<std::string, 6> deductionCodes;    // 174-221, 8 each
  int16_t periodBeginning = 0;         // 222
  double employerFica = 0;             // 224
  double tipShortfall = 0;             // 228
  double priorDrawApplied = 0;         // 232
  int16_t periodEnding = 0;            // 236
  std::array<DistributionLine, 13> distribution;  // 238-367
};
const RecordLayout<EmployeeRecord1>& EmployeeRecord1Layout();

struct EmployeeRecord2 {
  std::string department, employeeId;
  char recordType = '2';
  std::array<double, 24> quarterToDate{};  // 8-103: record "1" fields 1-24
  int16_t quarterWeeks = 0;                // 104
  std::array<double, 24> yearToDate{};     // 106-201
  int16_t yearWeeks = 0;                   // 202
  double outstandingDeferred = 0;          // 204
  std::array<double, 2> deferredTipsFica{};// 208, 212
  double netPayToDate = 0;                 // 216
  double outstandingDraw = 0;              // 220
  double groupTermLifeCost = 0;            // 224
  std::string outside228;                  // 228-239
  std::array<double, 2> tipShortfallToDate{};  // 240, 244
  std::string outside248;                  // 248-251
  char sickMethod = ' ';                   // 252 "N": hours per year
  double sickValue = 0;                    // 253
  double sickBalance = 0, sickUsed = 0;    // 257, 261
  char vacationMethod = ' ';               // 265
  double vacationValue = 0;                // 266
  double vacationBalance = 0, vacationUsed = 0;  // 270, 274
  int16_t resetDate = 0;                   // 278
  std::array<double, 2> groupTermLifeFica{};     // 280, 284
};
const RecordLayout<EmployeeRecord2>& EmployeeRecord2Layout();

// Key 2 of an employee, built from its record "0".
std::string EmployeeKey2(const EmployeeRecord0& record);

// ---- Transaction file PRTRN.D -----------------------------------------------------------
struct CommissionLine {
  double salesBase = 0, percent = 0, commission = 0;  // commission 0 ends the list
};

struct TransactionRecord0 {
  std::string department, employeeId;
  char recordType = '0';
  std::array<double, 24> amounts{};  // 8-103: record "1" fields 1-24 as exceptions
  int16_t sickHoursTaken = 0;        // 104
  int16_t vacationHoursTaken = 0;    // 106
  double deferredToAllocate = 0;     // 108
  std::array<CommissionLine, 10> commissions;  // 112-231
  double priorDrawApplied = 0;       // 232
  std::array<DistributionLine, 3> distribution;  // 236-265: lines 11-13
  char groupTermLifeFica = ' ';      // 266 "Y"
};
const RecordLayout<TransactionRecord0>& TransactionRecord0Layout();

struct HoursLine {
  char shift = ' ';
  double differential = 0;
  double baseRateTimesTen = 0;
  char payTypeCode = ' ';
  double computedRateTimesTen = 0;
  double hours = 0;
  double earnings = 0;  // 0 ends the list
};

struct TransactionRecord1 {
  std::string department, employeeId;
  char recordType = '1';
  std::array<HoursLine, 10> hours;               // 8-227
  std::array<DistributionLine, 10> distribution; // 228-327: lines 1-10
};
const RecordLayout<TransactionRecord1>& TransactionRecord1Layout();

}  // namespace suite
