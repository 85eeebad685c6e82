// The payables part of the shared block: what the opener copies from the company
// record, the options record "AP", the G/L options and the printer assignment
// record, and the state of the control report a function is printing. The company
// copies every area reads (name, installed flags, data paths, printer numbers) are
// the suite's (SuiteCopies(), common/records/suite_records.h).
//
// Invariants:
// - The options passwords (options fields 2 and 3) are never copied here: nothing
//   of them stays in memory after the record is read.
// - Every value is as the last OpenPayablesFiles left it; PeriodCode is always two
//   digits (the opener refuses anything else before a file name is built from it).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/records/suite_records.h"

namespace suite {

inline constexpr int kPayablesModule = 2;  // suite order GL AP AR SI IN PR FA JC PO
inline constexpr int kGeneralLedgerModule = 1;
inline constexpr int kJobCostModule = 8;
inline constexpr int kFunctionFlagCount = 12;

struct PayablesSharedBlock {
  // From the company record.
  std::string GLInstalled = "N";       // "Y" when the G/L installed flag is "Y"
  std::string JobCostInstalled = "N";  // likewise for job cost
  char CompanyAccountDigit = '5';      // position 103, the G/L account-length digit
  CompanyRecord Company;               // as last read

  // From the options record "AP" (fields 4-11 and 37).
  char MenuReturnFlag = 'N';         // field 4: "N" shows the payables menu after each function
  char ChangesAllowed = 'Y';         // field 5
  char OptionsField6 = 'N';          // field 6
  char TransactionsByGeneration = 'N';  // field 7
  std::string PeriodCode;            // field 8, two digits
  std::string OptionsField9;         // field 9
  bool GLInterface = false;          // field 10
  bool JobCostInterface = false;     // field 11
  bool WideVendorList = false;       // field 36
  std::array<char, kFunctionFlagCount> FunctionFlags{};  // field 37, "N" in multi-user mode

  // From the G/L options record "GL" (only with the general ledger installed).
  std::string ChartGeneration;       // positions 23-24
  int GLAccountLength = 12;          // positions 27-28; 12 without the general ledger

  // The report date of report headings ("MM/DD/YY", today).
  std::string ReportDate;

  // Slots of the open table that are not fixed by the file table (0: not open).
  int16_t CompanyFileSlot = 0;
  int16_t PrinterFileSlot = 0;

  // The running control report.
  int ReportLines = 0;
  int ReportPages = 0;
  int ReportWidth = 80;
  std::string ReportTitle;
};

// The program's one block. Tests reset it with `PayablesShared() = PayablesSharedBlock{}`.
PayablesSharedBlock& PayablesShared();

// "Y" flags of the company record as last read.
bool GLInstalled();
bool JobCostInstalled();
// The general ledger installed and the options' G/L interface on.
bool GLInterfaced();
// Job cost installed and the options' job-cost interface on.
bool JobCostInterfaced();

// The payables data path (company record module 2), the G/L path (module 1) and the
// payables-job-cost path (module 8), right-trimmed.
std::string PayablesDataPath();
std::string GLDataPath();
std::string PayablesJobCostPath();

// The module code of the running program when it is "AP" or "PO", else "".
std::string PayablesModuleCode();

}  // namespace suite
