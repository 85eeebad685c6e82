// The payroll files of a company: their names, the payroll file table the two
// payroll programs open, the field-position lists and the generation numbers of
// the employee file.
//
// Invariants:
// - Every name is built from the company's payroll data path and checked codes
//   (common/records/data_names.h): no name comes from a fixed current-directory
//   path, so two companies or two terminals never share a work or scratch file.
// - A refused company code, generation or path throws RuntimeError
//   kBadFileNameError before any file is touched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// ---- Record sizes and file types ----------------------------------------------------
inline constexpr int kPayrollOptionsRecordLength = 384;  // "PR" and "CO" records; the last field ends at 363
inline constexpr int kEmployeeRecordLength = 368;
inline constexpr int kEmployeeFileType = 301;
inline constexpr int kEmployeeBlockSize = 8192;
inline constexpr int kEmployeeKey1Length = 7;   // department + employee ID + record type
inline constexpr int kEmployeeKey2Length = 15;
inline constexpr int kTransactionRecordLength = 327;
inline constexpr int kTransactionKeyLength = 7;
inline constexpr int kTaxWorkRecords = 160;      // TAX.D: plain records of 16 characters
inline constexpr int kTaxWorkRecordLength = 16;
inline constexpr int kPostingWorkFileType = 321;
inline constexpr int kPostingWorkRecordLength = 8;
inline constexpr int kPostingWorkKeyLength = 18;
inline constexpr int kTransferFileType = 303;
inline constexpr int kScratchTransferFileType = 323;
inline constexpr int kTransferRecordLength = 50;
inline constexpr int kTransferBlockSize = 2048;
inline constexpr int kTransferKeyLength = 6;

// ---- Names ------------------------------------------------------------------------
// A payroll generation is two digits, "00" to "99".
bool IsValidPayrollGeneration(std::string_view generation);
// The generation after `generation`: "09" -> "10"; "99" wraps to "00".
std::string NextPayrollGeneration(std::string_view generation);

std::string PayrollOptionsFileName(std::string_view dataPath, std::string_view company);      // PRCOMP.D
std::string EmployeeFileName(std::string_view dataPath, std::string_view generation,
                             std::string_view company);                                     // PRnnEMP.D
std::string PayrollTaxFileName(std::string_view dataPath, std::string_view company);        // PRTAX.D
std::string PayrollTransactionFileName(std::string_view dataPath, std::string_view company); // PRTRN.D
std::string GLChartFileName(std::string_view glDataPath, std::string_view glGeneration,
                            std::string_view company);                                      // GLnnMST.D
// Work and transfer files of posting.
std::string TaxWorkFileName(std::string_view dataPath, std::string_view company);            // TAX.D
std::string PostingWorkFileName(std::string_view dataPath, std::string_view company);        // PRWORK.D
std::string ScratchTransferFileName(std::string_view dataPath, std::string_view company);    // PR$$X.D
std::string PeriodTransferFileName(std::string_view dataPath, int period, std::string_view company);  // PRnnX.D

// ---- The payroll file table --------------------------------------------------------
struct PayrollFileEntry {
  int slot = 0;
  std::string fileName;
  std::string description;  // for messages
  int16_t mode = 0;
};

struct PayrollFileSet {
  std::string dataPath;
  std::string company;
  std::string generation;       // employee file generation (options positions 23-24)
  bool glInstalled = false;     // the chart of accounts takes slot 5
  std::string glDataPath;
  std::string glGeneration;
};

// Slots 1 options, 2 employee, 3 tax (records by number), 4 transactions, then the
// G/L chart (5, when installed) and the company file (5 or 6).
std::vector<PayrollFileEntry> PayrollFileTable(const PayrollFileSet& set);
// Puts the table into the shared block's slots (names, descriptions, modes) and
// clears the slots after it.
void FillPayrollFileSlots(const std::vector<PayrollFileEntry>& table);

// ---- Field positions ------------------------------------------------------------------
// PayrollFieldPositions(n, t): 1-based start of field n of list t (0 employee record
// "0", 1 record "1", 2 record "2", 3 transaction record "0"); field n spans to the
// start of field n + 1 less one. Entry 0 is the record's key.
inline constexpr int kFieldPositionRows = 90;
inline constexpr int kFieldLists = 4;
using FieldPositionTable = std::array<std::array<int16_t, kFieldLists>, kFieldPositionRows>;
FieldPositionTable& PayrollFieldPositions();
// Fills the table from the four constant lists (both payroll programs call it after
// opening their files).
void LoadFieldPositionTables();
// Entries in list t (89, 82, 78, 30).
int FieldPositionCount(int list);
// Start and width of field n of list t; width 0 for a field past the list.
int FieldStart(int list, int field);
int FieldWidth(int list, int field);

}  // namespace suite
