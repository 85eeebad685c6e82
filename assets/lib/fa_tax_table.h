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
//   zero bytes (no amount), never guessed.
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

// ---- Source and generation -----------------------------------------------------------
struct TaxTableSource {
  TaxTableRecord1 record1;
  TaxTableRecord4 record4;
  std::vector<std::string> tables;  // names of the tables read, in order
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
