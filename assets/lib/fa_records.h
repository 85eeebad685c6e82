// Fixed-asset data files of a company: the asset record with its three depreciation
// books and the header of running totals, the options record "FA", the eight asset
// classes of the class file, the method table and the property types, and the file
// names and creation blocks.
//
// Invariants:
// - Every position appears once, in the layouts declared in fa_records.cpp; the
//   three books share one 59-byte block layout placed at 99, 158 and 217.
// - The financial book's mid-quarter flag is always written "N".
// - Two-digit years (option years, year of switch) read 50-99 as 19xx and 00-49 as
//   20xx; a year of switch of 2000 is written as 100 so that it cannot read as "none".
// - The class file is text: code-page-437 bytes in comma-separated lines; a text
//   field holding a double quote cannot be written and is refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/record_layout.h"
#include "runtime/core/shared_block.h"

namespace suite {

// ---- Methods and property types ------------------------------------------------
enum class DepreciationMethod : int {
  StraightLine = 1,
  SumOfYearsDigits = 2,
  Acrs = 3,
  AcrsStraightLine = 4,
  DecliningBalanceA = 5,  // 200% DB MACRS
  DecliningBalanceB = 6,  // 175%
  DecliningBalanceC = 7,  // 150% DB MACRS
  DecliningBalanceD = 8,  // 125%
  DecliningBalanceE = 9,  // 9-13: percentage set in the options (tax-table record 1)
  DecliningBalanceF = 10,
  DecliningBalanceG = 11,
  DecliningBalanceH = 12,
  DecliningBalanceI = 13,
};
inline constexpr int kFirstMethod = 1;
inline constexpr int kLastMethod = 13;

struct MethodInfo {
  int number;
  std::string_view abbreviation;  // "ST-L", "SYD", "ACRS", "AST-L", "DBA" ... "DBI"
  std::string_view meaning;
  int fixedDbPercent;  // 200, 175, 150, 125 for methods 5-8; 0 otherwise
};
// The method table; nothing for a number outside 1-13.
std::optional<MethodInfo> MethodByNumber(int method);
bool IsDecliningBalance(int method);  // 5-13
bool IsTableMethod(int method);       // 3 and 4

// Property types of the class file.
inline constexpr char kPersonal = 'P';
inline constexpr char kLuxuryAutomobile = 'A';
inline constexpr char kCommercialRealEstate = 'R';
inline constexpr char kResidentialRealEstate = 'T';
inline constexpr char kLand = 'L';
inline constexpr char kLowIncomeHousing = 'N';
inline constexpr char kFarm = 'F';
inline constexpr std::string_view kPropertyTypes = "PARTLNF";
bool IsPropertyType(char type);
std::string_view PropertyTypeName(char type);  // "Personal" ...; empty when unknown

// ---- Two-digit years -----------------------------------------------------------------
// 50-99 -> 19xx, 0-49 -> 20xx (as every date of the suite).
int FullYearFromTwoDigits(int twoDigits);
// Year of switch to straight line as stored in a book: 0 none, 100 the year 2000.
int SwitchYearFromStored(int stored);   // 0 when none
int StoredFromSwitchYear(int fullYear);  // 0 for 0

// ---- Asset record ------------------------------------------------------------------
inline constexpr int kAssetRecordLength = 300;
inline constexpr int kBookLength = 59;
inline constexpr int kTaxBook = 0;
inline constexpr int kFinancialBook = 1;
inline constexpr int kOptionalTaxBook = 2;
inline constexpr int kBookCount = 3;
inline constexpr std::array<int, kBookCount> kBookPositions = {99, 158, 217};

struct AssetBook {
  // The depreciation taken in the current depreciation year by the transfers to the
  // G/L so far (the ACE screen reads it with the book); the year-end update brings it
  // into the accumulated depreciation and sets it back to 0. 0 on a new asset.
  double takenThisYear = 0;
  int16_t itcRate = 0;         // percent
  int tefraCode = 0;           // 0-3
  double section179 = 0;
  double originalCost = 0;
  double salvageValue = 0;
  double tefraAdjustment = 0;
  int method = 0;              // DepreciationMethod 1-13
  int16_t lifeTimesTen = 0;    // 275 = 27.5 years
  double accumulated = 0;
  int16_t optionalRecoveryPeriod = 0;
  char autoSwitch = 'N';       // "Y"/"N"
  int16_t switchYearStored = 0;  // two-digit fiscal year, 0 none (see SwitchYearFromStored)

  double Life() const { return lifeTimesTen / 10.0; }
};

struct AssetRecord {
  std::string assetCode;       // 6
  std::string classCode;       // 6
  std::string description;     // 25
  std::string serialNumber;    // 10
  int16_t acquisitionDate = 0;
  char newOrUsed = 'N';
  int16_t glDepartment = 0;
  std::string location;        // 8
  std::string vendorName;      // 15
  int16_t dispositionDate = -32768;
  double salesPrice = 0;
  double amount = 0;           // 0 on a new asset
  std::string post1980Mark;    // 3, written by asset maintenance
  std::array<AssetBook, kBookCount> books{};
  std::array<char, kBookCount> midQuarter{'N', 'N', 'N'};
};

const RecordLayout<AssetBook>& BookLayout();  // 59 bytes, offsets 0-based in the block
std::string PackAssetRecord(const AssetRecord& record);
// Packs over an existing record's bytes so filler bytes are kept.
void PackAssetRecord(const AssetRecord& record, std::string& buffer);
AssetRecord UnpackAssetRecord(std::string_view buffer);
// A new asset from the template: the tax book copied to the other two, mid-quarter
// flags "N", disposition date none, the tail blank.
AssetRecord NewAssetRecord(const std::string& assetCode, const std::string& classCode, const AssetBook& taxBook);

// Keys: 1 code + class, 2 class + code, 3 location + code, 4 one blank.
std::string AssetKey1(const AssetRecord& r);
std::string AssetKey2(const AssetRecord& r);
std::string AssetKey3(const AssetRecord& r);
std::string AssetKey4(const AssetRecord& r);

// The header of one record length: running totals of the tax book, in hundredths.
struct AssetFileHeader {
  int16_t zero = 0;
  double accumulatedCents = 0;
  double originalCostCents = 0;
  double section179ThisYearCents = 0;
};
const RecordLayout<AssetFileHeader>& AssetFileHeaderLayout();

// ---- Options record "FA" -----------------------------------------------------------
inline constexpr int kOptionsRecordLength = 128;
struct FixedAssetOptions {
  std::string key = "FA";
  std::string controllerPassword;  // 8
  std::string operatorPassword;    // 8
  char useMenus = 'Y';
  char allowChanges = 'Y';
  char openingFlag = ' ';
  std::string currentGlPeriod = "01";  // two digits
  char reportToGl = 'N';
  char useDepartment = 'N';
  char incorporated = 'N';
  std::string fiscalYearEndMonth = "12";  // two digits
  char taxFinancialSame = 'Y';
  char section179Financial = 'N';
  char useOptionalTax = 'N';
  char convention = '2';             // '1' actual months, '2' six months, '3' whole year
  std::string firstBusinessMonth = "01";
  std::string firstAccountingYear = "00";
  std::string lastDepreciationYear = "99";
  std::string glTransferEndingDate;  // 6: sign position + day number in decimal
  char transferTax = 'N';
  char optionalBookForAmt = 'N';
  std::string backupFlags;           // 60-80

  // Numeric views; 0 when the digits are not a number.
  int FiscalYearEndMonthNumber() const;
  int FirstBusinessMonthNumber() const;
  int FirstAccountingYearFull() const;   // four digits
  int LastDepreciationYearFull() const;  // four digits
};
const RecordLayout<FixedAssetOptions>& OptionsLayout();

// ---- Class file ------------------------------------------------------------------------
inline constexpr int kClassCount = 8;
struct AssetClass {
  std::string code;         // 6
  std::string description;  // up to 25
  char propertyType = ' ';
  std::array<int, 3> percent{};
  std::array<std::string, 3> expenseAccount{"     0", "     0", "     0"};  // 6 each
  std::string accumulatedAccount = "     0";
  std::string lossAccount = "     0";
  std::string gainAccount = "     0";
};
using ClassTable = std::array<AssetClass, kClassCount>;

struct ClassFileResult {
  bool ok = false;
  std::string message;  // "class file damaged" when not ok
  ClassTable classes{};
};
ClassFileResult ParseClassFile(std::string_view text);
// The file text; empty with `error` set when a text field cannot be written.
std::string FormatClassFile(const ClassTable& classes, std::string& error);
// The class of a code (compared padded to 6), or nothing.
const AssetClass* FindClass(const ClassTable& classes, std::string_view code);

// ---- File names and creation -------------------------------------------------------
std::string AssetFileName(std::string_view dataPath, std::string_view company);
std::string OptionsFileName(std::string_view dataPath, std::string_view company);
std::string ClassFileName(std::string_view dataPath, std::string_view company);
std::string TaxTableFileName(std::string_view dataPath, std::string_view company);
std::string AssetFileDescription(std::string_view company);
std::string OptionsFileDescription(std::string_view company);
std::string TaxTableFileDescription(std::string_view company);
FileCreateBlock AssetFileCreateBlock(std::string_view dataPath, std::string_view company);
FileCreateBlock OptionsFileCreateBlock(std::string_view dataPath, std::string_view company);

}  // namespace suite
