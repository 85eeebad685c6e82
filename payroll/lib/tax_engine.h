// The payroll tax engine. Withholding taxes and deductions are not coded per tax:
// each is a small program of the tax file (tax_records.h), a status string, an
// amount list and a formula whose characters name operations through the operation
// table of record 312. This module interprets those programs for one employee.
//
// The state a calculation works on is `PayAmounts`: two rows (this period, year to
// date) of 23 columns: earnings 0-7, gross 8, the taxable base 9 (a working column),
// EIC 10, employee FICA 11, federal withholding 12, the employee's tax codes 13-16
// and deductions 17-22. Tax t (1..13) of the tax-id list writes column 9 + t.
//
// Invariants:
// - Pure: no file, screen or shared variable is touched; tax records come through
//   a reader, so tests run on records built in memory.
// - The tax file is untrusted data: an operand, list pointer, bracket table, column
//   or record number outside its bounds stops that one program with a message that
//   names the tax, its column stays as it was, and nothing outside a record is read.
// - A formula character missing from the operation table does nothing, but a
//   formula with no character in the table is refused: it would pay out its base.
// - A column that already holds an amount (entered as an exception) is never
//   recomputed. Deductions run before the taxes.
// - Results round through RoundMoney (half away from zero on the decimal value).
//
// Operation table entries hold operation number x 256 + operand mode. Bits 0-3 of
// the mode say for operands 0-3 that the operand comes from the amount list; for a
// constant operand e, bit 4 + e is its value (0 or 1); for a list operand, bit 4 + e
// set means one value per status (taken at the list pointer + the status offset,
// after which the pointer moves by the status stride). Operands fill 3, 2, 1, 0.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_records.h"

namespace suite {

inline constexpr int kPayColumns = 23;
inline constexpr int kThisPeriod = 0;
inline constexpr int kYearToDate = 1;

namespace pay_column {
inline constexpr int kRegular = 0;
inline constexpr int kOvertime1 = 1;
inline constexpr int kOvertime2 = 2;
inline constexpr int kCommission = 3;
inline constexpr int kTips = 4;
inline constexpr int kMiscellaneous1 = 5;  // 5-7
inline constexpr int kGross = 8;
inline constexpr int kTaxableBase = 9;
inline constexpr int kEic = 10;
inline constexpr int kFica = 11;
inline constexpr int kFederal = 12;
inline constexpr int kTaxCode1 = 13;   // 13-16
inline constexpr int kDeduction1 = 17; // 17-22
}  // namespace pay_column

struct PayAmounts {
  std::array<std::array<double, kPayColumns>, 2> value{};
  double& operator()(int row, int column) { return value[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
  double operator()(int row, int column) const {
    return value[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }
};

// The tax data a pay run loads once: records 2, 4 and 312 (and 3 for names).
struct TaxTables {
  std::string deductionRecord;
  std::string federalRecord;
  std::string operationRecord;
  std::string abbreviationRecord;
  DeductionDefinitions deductions;
  FederalTaxFigures federal;
};
// Nothing and the reason in `fault` when record 2, 4 or 312 is missing or short.
std::optional<TaxTables> LoadTaxTables(const TaxRecordReader& read, std::string& fault);

// One of the employee's four tax codes: the fields of the employee record "0"
// (fields 32-37 and the like) as they are read.
using EmployeeTaxCode = EmployeeTaxCodeFields;

// What the employee record contributes.
struct EmployeeTaxData {
  char eicStatus = 'N';          // record "0" field 20; "N" = no EIC
  char federalStatus = ' ';      // field 27; "!", "@", "#", "&" also mark FICA exemption
  int federalExemptions = 0;     // field 28
  double federalExtraPerYear = 0;// field 29
  std::array<EmployeeTaxCode, 4> taxCodes;
};

// The calculation of one employee for one period.
struct TaxCalculation {
  PayAmounts amounts;
  int periodsPerYear = 52;
  std::array<double, 6> deductionAmount{};  // standing amount, or percent x 100
  std::array<double, 6> deductionLimit{};   // company or employee limit, 0 = none
  // Per deduction 4 characters: the three of tax record 2 and the first of record "1"
  // field 44 + d; character k "N" = taken out before tax k (2 FICA, 3 federal, 4 code 1).
  std::array<std::string, 6> deductionFlags;
  std::array<bool, 4> earningsInGeneralBase{};     // options 324-327 "Y"
  std::array<bool, 6> deductionFromGeneralBase{};  // options 328-333 "Y"
  bool groupTermLifeThisPeriod = false;
  double groupTermLifeCost = 0;     // record "2" position 224
  double ficaYearToDateWages = 0;   // the year-to-date FICA wages of the gross step
};

struct TaxProblem {
  int tax = 0;           // 1..13
  std::string taxName;   // "FICA", "tax code 41", "deduction 2 (UNION   )"
  std::string message;   // the whole sentence to show
};

// Runs the deductions, then EIC, FICA, federal and the four tax codes into the
// this-period columns 10-22 that are zero on entry. Returns what could not be
// calculated; those columns keep their value.
std::vector<TaxProblem> ComputeTaxesAndDeductions(const TaxTables& tables, const TaxRecordReader& read,
                                                  const EmployeeTaxData& employee, TaxCalculation& calc);

// Social security and Medicare wages of `wages` paid after `yearToDate` wages, with
// the social security base and the Medicare base (0 = no limit): the part below each
// base. Negative wages (a correction) give back only the part that was below a base
// when it was paid.
struct FicaWages {
  double socialSecurity = 0;
  double medicare = 0;
};
FicaWages SplitFicaWages(double wages, double yearToDate, double socialSecurityBase, double medicareBase);

// This period's and the year's FICA wages as the gross-pay step computes them: cash
// wages (columns 0-3) plus tips and miscellaneous incomes whose FICA flag
// (`ficaTaxableFlags`, tax record 4 positions 18-21) is "Y", less every deduction
// taken out before FICA (flag character 2 "N"); the year's part is at least 0 and
// adds the group-term-life FICA of the year (record "2" position 284). Group-term
// life cost is added to this period's wages when taken this period and the wages
// are below the Medicare base (always, when Medicare has no base).
struct FicaWageBases {
  double thisPeriod = 0;
  double yearToDate = 0;
};
FicaWageBases FicaWagesOfPeriod(const PayAmounts& amounts, std::string_view ficaTaxableFlags,
                                const std::array<std::string, 6>& deductionFlags, bool groupTermLifeThisPeriod,
                                double groupTermLifeCost, double groupTermLifeFicaToDate, double medicareBase);

// The Medicare rate of the federal record as a fraction (1.45 % when not set).
double MedicareRateOf(const FederalTaxFigures& figures);

// The part of this period's Medicare wages that lies above the Additional Medicare
// threshold of the year, after `yearToDate` Medicare wages (a correction gives back
// only what was above it); 0 when the tax file has no threshold or rate.
double AdditionalMedicareWages(double medicareWages, double yearToDate, const FederalTaxFigures& figures);

}  // namespace suite
