// The fixed-asset tax-table file "FATAX": 24 plain records of 192 bytes read by record
// number, and its readable source, from which the binary file is generated.
//
// Record 1: the DB percentages of methods 5-13, the five Section 179 rows, the ITC
// qualifying percentages and the ACRS personal-property percentages. Record 4: the
// luxury-automobile limits. Records 2, 3 and 5-24: the ACRS percentage tables.
//
// Invariants:
// - Amounts of four bytes are signed little-endian integers in cents.
// - The generated file always has 24 records; a table the source does not ship is
//   zero bytes (no amount), never guessed. The ACRS real-property and alternate tables
//   are computed from their statutory rule (ComputeAcrsColumn) by the generator.
// - The source is text: "table <name>" ... "end" blocks, each with a "source" line
//   naming the publication, "#" comments; see assets/data/fatax.txt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/record_layout.h"

namespace suite {

inline constexpr int kTaxTableRecordLength = 192;
inline constexpr int kTaxTableRecordCount = 24;

struct Section179Row {
  int fromYear = 0;          // two digits
  int maxPercentOfCost = 0;  // whole percent
  int32_t annualLimitCents = 0;
};

struct TaxTableRecord1 {
  std::array<int, 9> dbPercent{};  // methods 5-13
  std::array<Section179Row, 5> section179{};
  std::array<int16_t, 2> itcQualifyingPercentTimes100{};  // working lives 3 and 5
  std::array<int, 3> acrs3{};
  std::array<int, 5> acrs5{};
  std::array<int, 10> acrs10{};
  std::array<int, 15> acrs15{};
};

struct AcrsAutomobileRow {
  int16_t effectiveDate = 0;  // day number
  int32_t firstYearCents = 0;
  int32_t remainingYearsCents = 0;
  int32_t itcLimitCents = 0;
};

struct TaxTableRecord4 {
  std::array<AcrsAutomobileRow, 2> acrs{};
  int16_t endOfAcrsRows = 32767;  // bytes 29-30: a date after every row, ends the scan
  std::array<int32_t, 4> macrsLimitsCents{};      // first, second, third, remaining years
  std::array<int32_t, 4> macrsLimits1989Cents{};  // acquired on or after January 1, 1989
};

const RecordLayout<TaxTableRecord1>& TaxTableRecord1Layout();
const RecordLayout<TaxTableRecord4>& TaxTableRecord4Layout();

// The Section 179 row for an acquisition year (four digits): the last row whose year
// is not after it; nothing before the first row's year (no expensing then).
std::optional<Section179Row> Section179RowFor(const TaxTableRecord1& record, int acquisitionYear);
// The ACRS automobile row in force on an acquisition date: the row before the first
// row whose effective date is after it; nothing before the first row's date.
std::optional<AcrsAutomobileRow> AcrsAutomobileRowFor(const TaxTableRecord4& record, int16_t acquisitionDate);

// ---- ACRS percentage tables ----------------------------------------------------------
// The tables of the table methods 3 (ACRS) and 4 (ACRS straight line). P3-P15 are the
// personal-property tables of record 1 (one byte a year, whole percent); the others
// run in 12-byte rows (one byte per fiscal month of acquisition, row r the r-th
// recovery year) from a row of a record on into the following records, or, for the
// alternate personal-property tables S3-S45, one byte a year in record 21.
enum class AcrsTable : int {
  P3, P5, P10, P15,
  T2, T3, T5, T6, T7, T8, T9, T10, T13, T15, T18, T22, T23,
  S3, S5, S10, S12, S15, S25, S35, S45,
};
inline constexpr int kAcrsTableCount = 25;

struct AcrsTableLayout {
  AcrsTable id;
  std::string_view name;  // "P3" ... "S45"
  int record;             // 1-based record where the table starts
  int start;              // month tables: the 0-based row; others: the 1-based byte
  bool byMonth;           // one column per fiscal month of acquisition
  int years;              // entries (rows) of the table
  int unitsPerPercent;    // 1: whole percent, 10: tenths of a percent
};
const AcrsTableLayout& AcrsTableLayoutOf(AcrsTable table);
std::optional<AcrsTable> AcrsTableByName(std::string_view name);

// How a computed table follows from its statutory method:
// - Declining: `percent` declining balance (175 or 200) over `recoveryYears`,
//   switching to straight line over the remaining life when that gives more.
// - Straight: straight line over `recoveryYears` (the alternate ACRS periods).
// First year by the convention: full-month (the months from the month of acquisition
// to the end of the year), mid-month (half of the month of acquisition as well) or
// half-year (half a year, every month alike). Amounts are whole table units (1% or
// 0.1% of the basis); see ComputeAcrsColumn.
enum class AcrsConvention { FullMonth, MidMonth, HalfYear };
struct AcrsTableRule {
  AcrsTable table = AcrsTable::T2;
  bool decliningBalance = true;
  int percent = 175;  // 100 for straight line
  int recoveryYears = 15;
  AcrsConvention convention = AcrsConvention::FullMonth;
};

// One column of a computed table in table units (their sum is 100% exactly): the
// entries for an asset acquired in fiscal month `month` (1-12; any for half-year).
//   first year = 100% x rate x f1, rounded half up to the unit (rate = percent /
//     100 / years; f1 = (13 - month) / 12 full-month, (12.5 - month) / 12 mid-month,
//     1/2 half-year);
//   then, with B the units left and L the years of life left (years - f1, less one a
//   year): declining balance takes the larger of B x rate (rounded half up) and B / L
//   (rounded up: the first years of the straight-line part take the odd units, as the
//   published tables do); straight line takes B / L rounded half up; never more than
//   B; the year in which L is 1 or less takes all of B.
std::vector<int> ComputeAcrsColumn(const AcrsTableRule& rule, int month);

// ---- The tax tables as a program reads them --------------------------------------------
struct TaxTables {
  std::string bytes = std::string(static_cast<size_t>(kTaxTableRecordCount * kTaxTableRecordLength), '\0');
  std::array<bool, kTaxTableRecordCount> read{};  // record n at n - 1: read whole
  TaxTableRecord1 record1;
  TaxTableRecord4 record4;

  bool RecordRead(int record) const { return record >= 1 && record <= kTaxTableRecordCount && read[static_cast<size_t>(record - 1)]; }
};
// The tables of a whole file's bytes (a short file: the records it holds whole).
TaxTables TaxTablesFromBytes(std::string_view bytes);
// Reads records 1-24 by record number from an open plain file; false when a record
// could not be read (the others are kept).
bool ReadTaxTables(int16_t handle, TaxTables& tables);
// The share of the basis (0.25 for 25%) of recovery year `year` (0 = the first) for
// fiscal month `month` of a table; 0 beyond the table or in a record not read.
double AcrsPercent(const TaxTables& tables, AcrsTable table, int year, int month);
// Whether every record the table lies in was read.
bool AcrsTableRead(const TaxTables& tables, AcrsTable table);

// ---- Source and generation -----------------------------------------------------------
struct TaxTableSource {
  TaxTableRecord1 record1;
  TaxTableRecord4 record4;
  std::vector<AcrsTableRule> computed;  // the computed ACRS tables, in source order
  std::vector<std::string> tables;      // names of the tables read, in order
};

struct TaxTableParse {
  bool ok = false;
  std::string message;  // line number and what is wrong
  TaxTableSource source;
};
TaxTableParse ParseTaxTableSource(std::string_view text);

// The 24 records of the binary file.
std::vector<std::string> BuildTaxTableRecords(const TaxTableSource& source);
std::string BuildTaxTableFile(const TaxTableSource& source);

// The source text shipped with the suite (assets/data/fatax.txt, built in).
std::string_view ShippedTaxTableSource();

}  // namespace suite
