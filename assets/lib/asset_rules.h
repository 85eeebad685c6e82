// The rules of asset maintenance that need no screen: the numbered check of every
// field in the order the form runs them, the TEFRA basis adjustment, the Section 179
// limits, the proposals (accumulated depreciation, automobile recovery period), the
// method names and the running totals of the asset file's header.
//
// Invariants:
// - A check answers the first failing condition of its field (its message code, or a
//   text for the class code) and where the cursor goes; an empty code passes.
// - Dates compare as day numbers; years as four digits (50-99 are 19xx, 00-49 20xx).
// - A check never changes the asset; the computations return their results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "assets/lib/fa_records.h"
#include "assets/lib/fa_tax_table.h"

namespace suite {

// Field numbers of the form (the help and message links of its markup).
enum AssetField : int {
  kFieldAssetCode = 1,
  kFieldClassCode = 2,
  kFieldDescription = 3,
  kFieldSerialNumber = 4,
  kFieldAcquisitionDate = 5,
  kFieldNewOrUsed = 6,
  kFieldGlDepartment = 7,
  kFieldLocation = 8,
  kFieldVendorName = 9,
  kFieldDispositionDate = 10,
  kFieldSalesPrice = 11,
  kFieldItcRate = 12,
  kFieldTefraCode = 13,
  kFieldSection179 = 14,
  kFieldOriginalCost = 15,
  kFieldSalvageValue = 16,
  kFieldTefraAdjustment = 17,
  kFieldMethod = 18,
  kFieldLife = 19,
  kFieldAccumulated = 20,
  kFieldOptionalRecoveryPeriod = 21,
  kFieldAutoSwitch = 22,
  kFieldSwitchYear = 23,
  kFieldMidQuarter = 64,
};

struct FieldCheck {
  std::string code;   // FAERROR code, "" when the field passes
  std::string text;   // a composed message (the class code's), else ""
  int cursor = 0;     // the field the cursor goes to; 0 the field itself
  bool warning = false;  // shown, the value kept and the cursor moving on
  bool Passed() const { return code.empty() && text.empty(); }
};

// What the checks read besides the asset.
struct AssetCheckContext {
  int book = kTaxBook;
  char propertyType = kPersonal;  // of the asset's class
  int16_t processingDate = 0;     // the working date
  const TaxTables* tables = nullptr;
  bool optionalBookForAmt = false;
  int fiscalYearEndMonth = 12;
  int taxBookMethod = 0;          // for the optional book's rules
};

bool IsReservedAssetCode(std::string_view code);  // "ALL" and "END"

FieldCheck CheckAssetCode(const std::string& code);
FieldCheck CheckClassCode(const std::string& code, const ClassTable& classes);
FieldCheck CheckAcquisitionDate(int16_t date, const AssetCheckContext& c);
FieldCheck CheckNewOrUsed(char value);
FieldCheck CheckLocation(const std::string& location);
FieldCheck CheckItcRate(const AssetRecord& a, const AssetBook& b, const AssetCheckContext& c);
FieldCheck CheckTefraCode(const AssetRecord& a, const AssetBook& b, const AssetCheckContext& c);
FieldCheck CheckSection179(const AssetBook& b);
// The original cost; the Section 179 limits are applied by ApplySection179Limits.
FieldCheck CheckOriginalCost(const AssetBook& b);
FieldCheck CheckSalvageValue(const AssetRecord& a, const AssetBook& b);
FieldCheck CheckTefraAdjustment(const AssetRecord& a, const AssetBook& b);
FieldCheck CheckMethod(const AssetRecord& a, const AssetBook& b, const AssetCheckContext& c);
FieldCheck CheckLife(const AssetRecord& a, const AssetBook& b, const AssetCheckContext& c);
FieldCheck CheckAccumulated(const AssetBook& b);
FieldCheck CheckOptionalRecoveryPeriod(const AssetBook& b, const AssetCheckContext& c);
FieldCheck CheckAutoSwitch(const AssetBook& b);
// `acquisitionFiscalYear` four digits.
FieldCheck CheckSwitchYear(int year, const AssetBook& b, int acquisitionFiscalYear);
FieldCheck CheckMidQuarter(char flag, const AssetBook& b, const AssetCheckContext& c);
FieldCheck CheckLandCost(double cost);
// The optional book against the tax book (with "Use Optional Book For AMT" = "Y").
FieldCheck CheckOptionalBookMethod(const AssetRecord& a, const AssetCheckContext& c);
// The accept question's "Y" and "D", and the disposition entered after "D".
FieldCheck CheckAcceptYes(const AssetRecord& a);
FieldCheck CheckAcceptDispose(const AssetRecord& a);
FieldCheck CheckDisposition(const AssetRecord& a, int16_t date, double salesPrice);

// The TEFRA basis adjustment computed on leaving its field: code 1: (cost - Section 179)
// x q / 10000 x ITC rate x 0.5 / 100; code 2 with an ITC rate above 10: the same with
// the rate less 10; code 2 otherwise 0; codes 0 and 3 keep the amount entered. q is the
// qualifying percentage x 100 of tax-table record 1 for a working life of 3, and that of
// 5 for every other life. Rounded to the cent.
double ComputeTefraAdjustment(const AssetBook& b, const TaxTableRecord1& record1);
// The qualified investment of the credit: (cost - Section 179) x q / 10000, q as above.
double ItcQualifiedInvestment(const AssetBook& b, const TaxTableRecord1& record1);

// The Section 179 limits of the acquisition year (four digits): at most the row's share
// of the cost, and at most the annual limit less what the other assets of the year
// took (`otherAssetsThisYear`). Before the first row no expensing is allowed. The
// lowered amount, or nothing when the amount stands.
std::optional<double> ApplySection179Limits(double section179, double cost, int acquisitionYear,
                                            double otherAssetsThisYear, const TaxTableRecord1& record1);

// The first-year and remaining-years limits of a luxury automobile: the ACRS row of its
// date (the fixed $3,200 / $4,800 from July 31, 1986) for methods 3 and 4 before 1987,
// else the first and the later-years amount of the MACRS set. Nothing before the
// limits began.
struct AutomobileLimits {
  double firstYear = 0;
  double secondYear = 0;
  double thirdYear = 0;
  double laterYears = 0;
  double itcLimit = 0;  // ACRS automobiles: the most investment tax credit (0 for MACRS)
  bool acrs = false;
};
std::optional<AutomobileLimits> AutomobileLimitsFor(int method, int16_t acquired, bool taxBook,
                                                    const TaxTableRecord4& record4);
// The years the limits need for the basis (cost - TEFRA adjustment): 1 when it is below
// the first-year limit; at most 50; 1 when the later-years limit is 0.
int ProposeRecoveryPeriod(double basis, const AutomobileLimits& limits);

// The proposal of the accumulated depreciation: the schedule of the book from the year
// of acquisition through the last depreciation year (four digits).
double ProposeAccumulated(const AssetRecord& a, int book, const FixedAssetOptions& options, const ClassTable& classes,
                          const TaxTables* tables);

// The short name shown beside the method: "ST-L ", "SYD", "ACRS ", "AST-L", "DBA".."DBI",
// the two-digit year of switch appended for SYD and the DB methods, cut to 5.
std::string MethodShortName(int method, int switchYearStored);
// The lines of the method pick list (DB percentages of methods 5-13 from the options).
std::vector<std::string> MethodPickLines(const std::array<int, 9>& dbPercent);
// "*****TAX****", "**FINANCIAL*", "OPTIONAL TAX".
std::string BookTitle(int book);

// The header totals after an asset's change: the tax book's accumulated depreciation
// and original cost change by new - old (in hundredths); the Section 179 of the current
// depreciation year takes the new amount when the asset is (now) of that year and gives
// back the old amount when it was. `oldAsset` is nullptr for a new asset.
void UpdateHeaderTotals(AssetFileHeader& header, const AssetRecord* oldAsset, const AssetRecord& newAsset,
                        int currentDepreciationYear, int fiscalYearEndMonth);

// The fiscal year (four digits) of a date under a year-end month.
int FiscalYearOf(int16_t date, int fiscalYearEndMonth);

}  // namespace suite
