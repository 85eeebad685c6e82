// The three records that belong to no single area: the company record ("COMP.D@@",
// one per company), the printer assignment record ("MODPTR.D@@", one per terminal
// and module) and the supplemental company record ("SUPPCOMP.DAT", a plain file of
// 34-byte records), with the program's shared copies that the area openers fill.
//
// Invariants:
// - Each layout is declared once below; positions are the stored files' own.
// - Module k (1..9, suite order GL AP AR SI IN PR FA JC PO) is entry k - 1 of the
//   arrays; entries 10-20 of the company record are kept but unused.
// - The copies hold data paths right-trimmed, as every opener reads them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/records/data_names.h"
#include "runtime/core/record_layout.h"

namespace suite {

inline constexpr int kCompanyModuleEntries = 20;
inline constexpr int kModulePathWidth = 30;
inline constexpr int kReportPrinterEntries = 20;

// Installed flags of the company record.
inline constexpr char kModuleInstalled = 'Y';
inline constexpr char kModuleNotInstalled = 'N';
inline constexpr char kModuleInstalling = 'C';
inline constexpr char kModuleBarred = 'X';

struct CompanyRecord {
  std::string code;                    // 1-2, the key
  std::string name;                    // 3-27
  std::array<std::string, 3> address;  // 28-102
  char accountLength = ' ';            // 103, "5" or "6"
  char position104 = ' ';              // 104, kept for other programs
  std::string positions105to109;       // 105-109, kept for other programs
  std::array<char, kCompanyModuleEntries> installed{};            // 110-129
  std::array<std::string, kCompanyModuleEntries> moduleDataPath;  // 130-729
};

struct PrinterAssignmentRecord {
  std::string terminalId;  // 1-2
  std::string moduleCode;  // 3-4
  std::array<char, kReportPrinterEntries> printerNumber{};  // 5-24, "1".."4" per report
};

struct SupplementalCompanyRecord {
  std::string productCode;  // 1-2, "PS" for point of sale
  std::string companyCode;  // 3-4
  std::string directory;    // 5-34
};

const RecordLayout<CompanyRecord>& CompanyRecordLayout();
const RecordLayout<PrinterAssignmentRecord>& PrinterAssignmentRecordLayout();
const RecordLayout<SupplementalCompanyRecord>& SupplementalCompanyRecordLayout();

inline constexpr int kCompanyRecordLength = 729;
inline constexpr int kPrinterAssignmentRecordLength = 24;
inline constexpr int kSupplementalCompanyRecordLength = 34;

// Keys: the company code; terminal id + module code (invoicing uses "AR").
std::string CompanyRecordKey(std::string_view companyCode);
std::string PrinterAssignmentKey(std::string_view terminalId, std::string_view moduleCode);
// The module whose printer record a module uses: "AR" for "SI", else the module itself.
std::string_view PrinterModuleFor(std::string_view moduleCode);

// A company record for a new company: every module "N" with a blank path.
CompanyRecord NewCompanyRecord(std::string_view code, std::string_view name);

// The shared copies that openers fill from the company record and the workstation's
// printer assignment record, and that HasPointOfSaleLink leaves its directory in.
struct SuiteRecordCopies {
  std::string CompanyName;
  std::array<std::string, 3> CompanyAddress;
  char AccountLength = ' ';
  char CompanyPosition104 = ' ';
  std::string CompanyPositions105to109;
  std::array<char, kModuleCount> InstalledModules{};            // module k at k - 1
  std::array<std::string, kModuleCount> ModuleDataPath;         // right-trimmed
  std::array<char, kReportPrinterEntries> PrinterNumber{};       // report k at k - 1
  std::string PointOfSaleDirectory;
};

SuiteRecordCopies& SuiteCopies();

// Copies the company record into the shared copies (name, addresses, the account
// length, positions 104 and 105-109, flags and trimmed paths of modules 1..9).
void CopyCompanyRecord(const CompanyRecord& record);
// Copies positions 5-24 into the shared printer-number table.
void CopyPrinterNumbers(const PrinterAssignmentRecord& record);

}  // namespace suite
