// The payroll tax file (PRTAX.D): 192-byte records read and written by number. It
// holds the deduction definitions (record 2), the tax-code abbreviations (3), the
// federal record with the three built-in tax programs (4), one record per state or
// local tax code (5-160), the bracket tables (161 + n), the operation table (312);
// record 1 names the version. Records 311-321 are the federal tables: the tax-code
// transfer copies them whole from the shipped tables, so the federal program's
// bracket tables live there (tables 150 and 152-160) and a new year is a data change.
//
// Invariants:
// - Every position of the file is declared once, here, as a layout or a region.
// - A tax program is a status string, a formula and an amount list; each part has a
//   fixed region in its record, and a length or count byte that claims more than its
//   region is a fault of the data (TaxProgramFromRecord refuses it), so no reader
//   ever takes bytes of a neighbouring field or beyond the record.
// - Amounts are packed amounts (packed_amount.h); rates are hundredths of a percent
//   (6.2 % is stored as 620.00), lengths and counts one byte.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/record_layout.h"

namespace suite {

inline constexpr int kTaxRecordLength = 192;
inline constexpr int kDeductionRecord = 2;
inline constexpr int kAbbreviationRecord = 3;
inline constexpr int kFederalRecord = 4;
inline constexpr int kFirstTaxCode = 5;
inline constexpr int kLastTaxCode = 160;
inline constexpr int kBracketTableBase = 161;  // bracket table n is record 161 + n
inline constexpr int kOperationTableRecord = 312;
inline constexpr int kTaxFileRecords = 321;
inline constexpr int kLastBracketTable = kTaxFileRecords - kBracketTableBase;  // 160
// Table 151 would be record 312, the operation table: it is never a bracket table.
inline constexpr int kOperationTableAsBracketTable = kOperationTableRecord - kBracketTableBase;
// The federal tables the tax-code transfer copies whole: records 311-321.
inline constexpr int kFirstFederalTableRecord = 311;
// True for a table number whose record may hold a bracket table.
constexpr bool IsBracketTable(int table) {
  return table >= 0 && table <= kLastBracketTable && table != kOperationTableAsBracketTable;
}
inline constexpr int kVersionRecord = 1;        // positions 17-40: the tax tables' version
inline constexpr int kVersionPosition = 17;
inline constexpr int kVersionLength = 24;

// Reads tax record `number` into `record` (192 bytes); false when it is not on file.
using TaxRecordReader = std::function<bool(int number, std::string& record)>;

// ---- Record 2: the six deductions --------------------------------------------------
struct DeductionDefinitions {
  std::array<std::string, 6> name;         // 8 characters at 17d + 1
  std::array<char, 6> kind{};              // at 17d + 9: "A" amount, else percent
  std::array<double, 6> companyLimit{};    // packed amount at 17d + 14
  std::array<std::string, 6> flags;        // 4 characters at 103 + 4d
};
DeductionDefinitions DeductionDefinitionsFromRecord(std::string_view record);
void PutDeductionDefinitions(const DeductionDefinitions& definitions, std::string& record);

// ---- Record 3: tax-code abbreviations ---------------------------------------------
// Two characters for codes 5-64; codes 65-160 (and codes without one) show as the
// number k - 64 or k.
std::string TaxCodeAbbreviation(std::string_view record3, int code);

// ---- Tax programs ------------------------------------------------------------------
struct TaxProgramRegion {
  int statusLength;   // position of the status-string length byte, 0 = no status string
  int statusMax;
  int formulaLength;  // position of the formula length byte
  int formulaMax;
  int listCount;      // position of the byte holding the number of amounts
  int listMax;
  int taxableFlags;   // 4 characters: tips, miscellaneous incomes 1-3 ("Y" taxable)
};
// Built-in programs of record 4, and the program of a tax-code record.
inline constexpr TaxProgramRegion kEicProgram{103, 4, 108, 6, 115, 5, 26};
inline constexpr TaxProgramRegion kFicaProgram{0, 0, 83, 6, 90, 3, 18};
inline constexpr TaxProgramRegion kFederalProgram{46, 4, 51, 6, 58, 6, 14};
inline constexpr TaxProgramRegion kTaxCodeProgram{58, 4, 63, 15, 79, 24, 36};

struct TaxProgram {
  std::string status;            // up to 4 status characters
  std::string formula;           // operation characters
  std::vector<double> amounts;   // the amount list, element 0 the base selector
  std::string taxableFlags;      // 4 characters
};
// The program in `record` at `region`; nothing and a reason in `fault` when a length
// or count claims more than its region.
std::optional<TaxProgram> TaxProgramFromRecord(std::string_view record, const TaxProgramRegion& region,
                                               std::string& fault);
// Writes a program into its region; the caller keeps it within the region's sizes.
void PutTaxProgram(const TaxProgram& program, const TaxProgramRegion& region, std::string& record);

// ---- Record 4: federal figures -----------------------------------------------------
struct FederalTaxFigures {
  double socialSecurityRate = 0;   // at 30, hundredths of a percent (620.00 = 6.2 %)
  double unemploymentRate = 0;     // at 34
  double unemploymentWageLimit = 0;// at 38
  double minimumWage = 0;          // at 42
  double socialSecurityWageBase = 0;  // at 136
  // Medicare figures, kept in the unused tail of the record so that a new year is a
  // data change; older files have blanks there, read as no wage limit and 1.45 %.
  // They belong to the FICA part of the record (140-155), which the tax-code transfer
  // moves together with the FICA program (83-102) and the social security figures.
  double medicareWageBase = 0;     // at 140, 0 = no limit
  double medicareRate = 0;         // at 144, 0 = the 1.45 % in force since 1986
  // The Additional Medicare Tax, withheld from the employee alone on the wages above
  // the threshold in the calendar year; 0 in either (older files) = none.
  double additionalMedicareThreshold = 0;  // at 148
  double additionalMedicareRate = 0;       // at 152, hundredths of a percent (90.00 = 0.9 %)
};
const RecordLayout<FederalTaxFigures>& FederalTaxFiguresLayout();
inline constexpr double kDefaultMedicareRate = 145.00;

// ---- Records 5-160: state or local tax codes ---------------------------------------
struct TaxCodeHeading {
  char codeCharacter = ' ';       // at 1: the character of the code number when defined
  std::string name;               // 2-11
  std::string liabilityAccount;   // 27-32
  double unemploymentRate = 0;    // 50-53
  double unemploymentWageLimit = 0;  // 54-57
  std::string unemploymentExpenseAccount;    // 176-181
  std::string unemploymentLiabilityAccount;  // 182-187
  std::string unemploymentFlags;             // 188-191
};
const RecordLayout<TaxCodeHeading>& TaxCodeHeadingLayout();
// True when record `code` defines that tax code (position 1 holds its character).
bool TaxCodeDefined(std::string_view record, int code);
// The record of an unused tax code as the tax-code transfer writes it: byte 0 at 1,
// "NNNNNNN" at 33-39, zero rates and limits, empty status, formula and list, zero
// G/L accounts and "NNNN" unemployment flags; blanks elsewhere.
std::string EmptyTaxCodeRecord();

// ---- Bracket tables (records 161 + n) ----------------------------------------------
inline constexpr int kWideBracketEntry = 12;   // threshold, rate, amount
inline constexpr int kNarrowBracketEntry = 8;  // threshold, rate
struct BracketEntry {
  double threshold = 0;
  double rate = 0;
  double amount = 0;
};
void PutBracketTable(const std::vector<BracketEntry>& entries, bool wide, std::string& record);

// ---- Record 312: the operation table -----------------------------------------------
inline constexpr int kOperationEntries = 48;
inline constexpr int kOperationCharacters = 129;  // 48 characters from here
struct OperationEntry {
  char character = ' ';
  int operation = 0;  // 1..14
  int mode = 0;       // operand bits, see tax_engine.h
};
// An operand mode from four letters for operands 0..3: "0"/"1" a constant, "L" the
// next amount of the list, "S" the list amount of the employee's status; nothing
// for any other text.
std::optional<int> OperandModeOf(std::string_view letters);

// The entry of formula character `c`: the first of the 48 characters equal to it;
// operation 0 when it is not in the table.
OperationEntry LookUpOperation(std::string_view record312, char c);
void PutOperationTable(const std::vector<OperationEntry>& entries, std::string& record);

}  // namespace suite
