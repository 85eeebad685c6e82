// The tax-table file layouts and the source parser; see fa_tax_table.h.
#include "assets/lib/fa_tax_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "assets/lib/fa_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

// A field of element `index` of an array of row structs (rows of several fields).
template <class R, class Row, size_t N, class M>
FieldBinding<R> RowField(std::string_view name, int position, int width, FieldKind kind,
                         std::array<Row, N> R::*rows, size_t index, M Row::*member) {
  // The binding names one member of one row. Both lambdas capture by value, since the binding is
  // kept in a layout long after this call has returned.
  FieldBinding<R> f{name, position, width, kind, 1, {}, {}};
  // Layout positions count from 1, offsets in the buffer from 0.
  const size_t offset = static_cast<size_t>(position - 1);
  f.pack = [=](const R& r, std::string& b) {
    layout_detail::PutOne(b, offset, width, kind, (r.*rows)[index].*member);
  };
  f.unpack = [=](std::string_view b, R& r) {
    layout_detail::GetOne(b, offset, width, kind, (r.*rows)[index].*member);
  };
  return f;
}

}  // namespace

// The layout is built once, at the first call, and shared afterwards. Pack and Unpack both follow
// it, so moving a position here changes how existing files are read as well as how new ones are
// written.
const RecordLayout<TaxTableRecord1>& TaxTableRecord1Layout() {
  static const RecordLayout<TaxTableRecord1> layout = [] {
    RecordLayout<TaxTableRecord1> l{"tax table record 1", kTaxTableRecordLength,
                                    {Field("db percent", 1, 1, FieldKind::Byte, &TaxTableRecord1::dbPercent)}};
    // Five Section 179 rows of six bytes from position 34.
    for (size_t i = 0; i < 5; ++i) {
      // The rows start at 34, 40, 46, 52 and 58. Within the first, the year is byte 34, the
      // percentage byte 35 and the limit bytes 36 to 39.
      const int at = 34 + static_cast<int>(i) * 6;
      l.fields.push_back(RowField("179 from year", at, 1, FieldKind::Byte, &TaxTableRecord1::section179, i,
                                  &Section179Row::fromYear));
      l.fields.push_back(RowField("179 max percent", at + 1, 1, FieldKind::Byte, &TaxTableRecord1::section179, i,
                                  &Section179Row::maxPercentOfCost));
      l.fields.push_back(RowField("179 annual limit", at + 2, 4, FieldKind::Int32, &TaxTableRecord1::section179,
                                  i, &Section179Row::annualLimitCents));
    }
    l.fields.push_back(Field("itc qualifying percent x 100", 76, 2, FieldKind::Int16,
                             &TaxTableRecord1::itcQualifyingPercentTimes100));
    // These four starts must agree with P3, P5, P10 and P15 in kAcrsLayouts: the parsed
    // percentages are written through this layout, but AcrsPercent reads them from the raw bytes
    // through the other table.
    l.fields.push_back(Field("acrs 3-year", 160, 1, FieldKind::Byte, &TaxTableRecord1::acrs3));
    l.fields.push_back(Field("acrs 5-year", 163, 1, FieldKind::Byte, &TaxTableRecord1::acrs5));
    l.fields.push_back(Field("acrs 10-year", 168, 1, FieldKind::Byte, &TaxTableRecord1::acrs10));
    l.fields.push_back(Field("acrs 15-year", 178, 1, FieldKind::Byte, &TaxTableRecord1::acrs15));
    return l;
  }();
  return layout;
}

// Record 4 mixes whole rows, a plain run of four amounts and a set of amounts spread 14 bytes
// apart, so its fields are bound in three different ways.
const RecordLayout<TaxTableRecord4>& TaxTableRecord4Layout() {
  static const RecordLayout<TaxTableRecord4> layout = [] {
    RecordLayout<TaxTableRecord4> l{"tax table record 4", kTaxTableRecordLength, {}};
    for (size_t i = 0; i < 2; ++i) {
      // Rows of 14 bytes start at 1 and 15: a date of two bytes, then three amounts of four bytes
      // each.
      const int at = 1 + static_cast<int>(i) * 14;
      l.fields.push_back(RowField("acrs auto effective date", at, 2, FieldKind::DayNumber, &TaxTableRecord4::acrs,
                                  i, &AcrsAutomobileRow::effectiveDate));
      l.fields.push_back(RowField("acrs auto first year", at + 2, 4, FieldKind::Int32, &TaxTableRecord4::acrs, i,
                                  &AcrsAutomobileRow::firstYearCents));
      l.fields.push_back(RowField("acrs auto remaining years", at + 6, 4, FieldKind::Int32, &TaxTableRecord4::acrs,
                                  i, &AcrsAutomobileRow::remainingYearsCents));
      l.fields.push_back(RowField("acrs auto itc limit", at + 10, 4, FieldKind::Int32, &TaxTableRecord4::acrs, i,
                                  &AcrsAutomobileRow::itcLimitCents));
    }
    // This date lies at 29, directly behind the second row, where the date of a third row would
    // begin.
    l.fields.push_back(Field("end of acrs rows", 29, 2, FieldKind::DayNumber, &TaxTableRecord4::endOfAcrsRows));
    l.fields.push_back(Field("macrs limits", 31, 4, FieldKind::Int32, &TaxTableRecord4::macrsLimitsCents));
    // The second set lies 14 bytes apart: 87, 101, 115, 129.
    std::array<int, 4> at1989{87, 101, 115, 129};
    for (size_t i = 0; i < 4; ++i) {
      const int pos = at1989[i];
      const size_t offset = static_cast<size_t>(pos - 1);
      // These amounts do not lie side by side, so each array element gets a binding of its own.
      // The index and offset are captured by value, because the loop variables are gone when the
      // layout is used.
      FieldBinding<TaxTableRecord4> f{"macrs limits from 1989", pos, 4, FieldKind::Int32, 1, {}, {}};
      f.pack = [=](const TaxTableRecord4& r, std::string& b) {
        layout_detail::PutOne(b, offset, 4, FieldKind::Int32, r.macrsLimits1989Cents[i]);
      };
      f.unpack = [=](std::string_view b, TaxTableRecord4& r) {
        layout_detail::GetOne(b, offset, 4, FieldKind::Int32, r.macrsLimits1989Cents[i]);
      };
      l.fields.push_back(f);
    }
    return l;
  }();
  return layout;
}

// The last row in file order that has begun by the acquisition year wins. With rows from 1982 and
// 1987, an asset of 1986 gets the first and one of 1990 the second. The search does not stop
// early, so rows must be in ascending order for the latest to win. The result is empty when no row
// has begun.
std::optional<Section179Row> Section179RowFor(const TaxTableRecord1& record, int acquisitionYear) {
  std::optional<Section179Row> found;
  for (const auto& row : record.section179) {
    // A row counts as unused only when all three values are zero; a row for year 0 that carries a
    // limit is still considered.
    if (row.fromYear == 0 && row.annualLimitCents == 0 && row.maxPercentOfCost == 0) continue;  // unused row
    if (FullYearFromTwoDigits(row.fromYear) <= acquisitionYear) found = row;
  }
  return found;
}

std::optional<AcrsAutomobileRow> AcrsAutomobileRowFor(const TaxTableRecord4& record, int16_t acquisitionDate) {
  std::optional<AcrsAutomobileRow> found;
  for (const auto& row : record.acrs) {
    if (row.effectiveDate > acquisitionDate) break;
    found = row;
  }
  return found;
}

// ---- ACRS tables ------------------------------------------------------------------------------

namespace {

// Where each table lies (the positions of the tax-table file).
constexpr std::array<AcrsTableLayout, kAcrsTableCount> kAcrsLayouts = {{
    {AcrsTable::P3, "P3", 1, 160, false, 3, 1},
    {AcrsTable::P5, "P5", 1, 163, false, 5, 1},
    {AcrsTable::P10, "P10", 1, 168, false, 10, 1},
    {AcrsTable::P15, "P15", 1, 178, false, 15, 1},
    {AcrsTable::T2, "T2", 2, 0, true, 16, 1},
    {AcrsTable::T3, "T3", 3, 0, true, 16, 1},
    {AcrsTable::T5, "T5", 5, 0, true, 16, 1},
    {AcrsTable::T6, "T6", 6, 0, true, 19, 1},
    {AcrsTable::T7, "T7", 7, 3, true, 19, 10},
    {AcrsTable::T8, "T8", 8, 6, true, 19, 10},
    {AcrsTable::T9, "T9", 9, 9, true, 19, 10},
    {AcrsTable::T10, "T10", 10, 12, true, 36, 1},
    {AcrsTable::T13, "T13", 13, 1, true, 36, 10},
    {AcrsTable::T15, "T15", 15, 5, true, 46, 10},
    {AcrsTable::T18, "T18", 18, 3, true, 46, 10},
    {AcrsTable::T22, "T22", 22, 0, true, 20, 10},
    {AcrsTable::T23, "T23", 23, 4, true, 20, 10},
    {AcrsTable::S3, "S3", 21, 13, false, 4, 1},
    {AcrsTable::S5, "S5", 21, 17, false, 6, 1},
    {AcrsTable::S10, "S10", 21, 23, false, 11, 1},
    {AcrsTable::S12, "S12", 21, 34, false, 13, 1},
    {AcrsTable::S15, "S15", 21, 47, false, 16, 1},
    {AcrsTable::S25, "S25", 21, 63, false, 26, 1},
    {AcrsTable::S35, "S35", 21, 89, false, 36, 1},
    {AcrsTable::S45, "S45", 21, 125, false, 46, 10},
}};

// Offset in the whole file of entry `year` of column `month`: rows of 12 bytes run on
// from one record into the next (16 rows fill a record exactly).
size_t AcrsOffset(const AcrsTableLayout& t, int year, int month) {
  // Records count from 1. A record is 192 bytes, 16 rows of 12, so record 7 begins at offset 1152.
  const size_t recordStart = static_cast<size_t>(t.record - 1) * kTaxTableRecordLength;
  // For tables by month, `start` is a row number from 0. T7 starts at row 3 of record 7, so its
  // first January is at 1152 + 36 = 1188. Its 19 rows end in row 5 of record 8, just before T8
  // begins at row 6.
  if (t.byMonth) return recordStart + static_cast<size_t>((t.start + year) * 12 + (month - 1));
  // For tables of one column, `start` is a byte position from 1 and the month plays no part. S3
  // begins at 20 * 192 + 12 = 3852.
  return recordStart + static_cast<size_t>(t.start - 1 + year);
}

// Holds for numerators that are not negative: 5/2 becomes (10 + 2) / 4 = 3. Integers keep exact
// halves exact, which floating point could miss.
int64_t RoundHalfUp(int64_t numerator, int64_t denominator) { return (2 * numerator + denominator) / (2 * denominator); }
// Any remainder takes the result up: 7/2 becomes (7 + 1) / 2 = 4.
int64_t RoundUp(int64_t numerator, int64_t denominator) { return (numerator + denominator - 1) / denominator; }

}  // namespace

// The enum value is the index, so the rows of kAcrsLayouts must stand in the order of the enum; a
// new table has to be added at the same place in both.
const AcrsTableLayout& AcrsTableLayoutOf(AcrsTable table) { return kAcrsLayouts[static_cast<size_t>(table)]; }

std::optional<AcrsTable> AcrsTableByName(std::string_view name) {
  for (const auto& t : kAcrsLayouts)
    if (t.name == name) return t.id;
  return std::nullopt;
}

// Each entry is taken from the rounded balance the earlier entries left, so rounding never
// accumulates and the last entry closes the column. Take S5 with 200 percent, 5 years and
// half-year: the first year gives 20 and leaves 80, then follow 32, 19, 12, 12 and 5, together
// 100. Changing a rounding in one year shifts the years behind it.
std::vector<int> ComputeAcrsColumn(const AcrsTableRule& rule, int month) {
  // Exact integer arithmetic: the life is counted in half months (24 a year), the
  // basis in table units.
  const AcrsTableLayout& layout = AcrsTableLayoutOf(rule.table);
  const int64_t whole = 100 * layout.unitsPerPercent;  // 100% in units
  const int64_t n = rule.recoveryYears;
  const int64_t p = rule.decliningBalance ? rule.percent : 100;
  month = std::clamp(month, 1, 12);
  // Half months of use in the first year: full-month gives 24 for January and 12 for July,
  // mid-month 23 for January and 1 for December, half-year 12 whatever the month.
  const int64_t firstHalfMonths = rule.convention == AcrsConvention::FullMonth  ? 2 * (13 - month)
                                  : rule.convention == AcrsConvention::MidMonth ? 25 - 2 * month
                                                                                 : 12;
  std::vector<int> column;
  // First year: whole x p / 100 / n x firstHalfMonths / 24.
  int64_t amount = RoundHalfUp(whole * p * firstHalfMonths, 100 * n * 24);
  column.push_back(static_cast<int>(amount));
  int64_t left = whole - amount;
  int64_t lifeLeft = 24 * n - firstHalfMonths;  // half months
  // The life left falls by 24 in each pass and the branch for the last year takes the whole
  // balance, so the loop ends. It may end sooner when rounding uses up the balance.
  while (left > 0) {
    // A year or less of life remains, so this entry takes what is left, including the rounding
    // differences of the earlier years.
    if (lifeLeft <= 24) {
      amount = left;
    } else if (rule.decliningBalance && p * lifeLeft >= 2400 * n) {
      amount = RoundHalfUp(left * p, 100 * n);  // declining balance gives at least straight line
    } else if (rule.decliningBalance) {
      // After the switch to straight line the share is rounded up: in the S5 example 17 * 24 / 36
      // = 11.33 becomes 12, which leaves 5 for the final half year.
      amount = RoundUp(left * 24, lifeLeft);
    } else {
      amount = RoundHalfUp(left * 24, lifeLeft);
    }
    // A steep rate on a short life can exceed the balance: 300 percent over two years asks for one
    // and a half times what is left. The cap keeps the balance from going negative.
    amount = std::min(amount, left);
    column.push_back(static_cast<int>(amount));
    left -= amount;
    lifeLeft -= 24;
  }
  return column;
}

// Only whole records are taken: 400 bytes hold two records of 192, and the 16 bytes behind them
// are ignored. Records beyond the known count are ignored as well.
TaxTables TaxTablesFromBytes(std::string_view bytes) {
  TaxTables t;
  const size_t whole = std::min(bytes.size() / kTaxTableRecordLength, static_cast<size_t>(kTaxTableRecordCount));
  // The replacement is exactly as long as the part it covers, so the records behind it keep their
  // offsets.
  t.bytes.replace(0, whole * kTaxTableRecordLength, bytes.substr(0, whole * kTaxTableRecordLength));
  for (size_t r = 0; r < whole; ++r) t.read[r] = true;
  t.record1 = TaxTableRecord1Layout().Unpack(std::string_view(t.bytes).substr(0, kTaxTableRecordLength));
  t.record4 = TaxTableRecord4Layout().Unpack(std::string_view(t.bytes).substr(3 * kTaxTableRecordLength, kTaxTableRecordLength));
  return t;
}

// A failed record does not stop the loop. Each record gets its own flag, so tables that lie wholly
// in readable records remain usable even when the function returns false.
bool ReadTaxTables(int16_t handle, TaxTables& tables) {
  bool all = true;
  for (int n = 1; n <= kTaxTableRecordCount; ++n) {
    std::string record;
    int16_t status = 0;
    ReadRecordByNumber(handle, n, kTaxTableRecordLength, record, status);
    const bool ok = status == kStatusOk && record.size() == static_cast<size_t>(kTaxTableRecordLength);
    tables.read[static_cast<size_t>(n - 1)] = ok;
    // A record of the wrong length is never copied in, as it would shift every record after it.
    if (ok) tables.bytes.replace(static_cast<size_t>(n - 1) * kTaxTableRecordLength, kTaxTableRecordLength, record);
    all = all && ok;
  }
  const std::string_view b(tables.bytes);
  tables.record1 = TaxTableRecord1Layout().Unpack(b.substr(0, kTaxTableRecordLength));
  tables.record4 = TaxTableRecord4Layout().Unpack(b.substr(3 * kTaxTableRecordLength, kTaxTableRecordLength));
  return all;
}

// Gives a fraction, not a percentage: byte 32 of S5 is 0.32, and byte 25 of T13, which is kept in
// tenths of a percent, is 0.025. Year 0 is the first year. The result is 0 both outside the table
// and when its record was not read; AcrsTableRead tells the two apart.
double AcrsPercent(const TaxTables& tables, AcrsTable table, int year, int month) {
  const AcrsTableLayout& t = AcrsTableLayoutOf(table);
  if (year < 0 || year >= t.years || month < 1 || month > 12) return 0;
  const size_t at = AcrsOffset(t, year, month);
  if (!tables.RecordRead(static_cast<int>(at / kTaxTableRecordLength) + 1)) return 0;
  // The cast matters for bytes above 127, which would turn negative where char is signed.
  return static_cast<unsigned char>(tables.bytes[at]) / (100.0 * t.unitsPerPercent);
}

// A table may cross a record boundary, so the records of its first and last entry and those
// between are checked. For T7 these are records 7 and 8.
bool AcrsTableRead(const TaxTables& tables, AcrsTable table) {
  const AcrsTableLayout& t = AcrsTableLayoutOf(table);
  const int first = static_cast<int>(AcrsOffset(t, 0, 1) / kTaxTableRecordLength) + 1;
  const int last = static_cast<int>(AcrsOffset(t, t.years - 1, 12) / kTaxTableRecordLength) + 1;
  for (int r = first; r <= last; ++r)
    if (!tables.RecordRead(r)) return false;
  return true;
}

// ---- Source --------------------------------------------------------------------------------

namespace {

// Splitting at white space also drops tabs and a carriage return at the end of the line.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool Integer(const std::string& text, int& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be used up, so "12x" fails although from_chars reads 12 from it. An empty
  // word and a number too large for int fail through the error code.
  return ec == std::errc() && ptr == text.data() + text.size();
}

// "1234.56" to cents, refusing anything but digits and one point with two decimals.
bool Cents(const std::string& text, int32_t& cents) {
  const size_t point = text.find('.');
  // The point must be the third character from the end: "1234.56" has 7 characters with the point
  // at index 4, and 7 - 4 = 3.
  if (point == std::string::npos || text.size() - point != 3) return false;
  int whole = 0, fraction = 0;
  if (!Integer(text.substr(0, point), whole) || !Integer(text.substr(point + 1), fraction)) return false;
  // The bound keeps the cents within 32 bits: 20000000.99 gives 2000000099, below the limit of
  // 2147483647. The test of the fraction refuses "1.-5".
  if (whole < 0 || fraction < 0 || whole > 20000000) return false;
  cents = whole * 100 + fraction;
  return true;
}

}  // namespace

// Reads line by line with one piece of state: `table` is empty between blocks and holds the open
// block's name inside one. A block runs from "table" to "end" and must contain a "source" line.
// The first error ends the parse with its line number; the source may then be partly filled, so
// callers must look at `ok` before using it.
TaxTableParse ParseTaxTableSource(std::string_view text) {
  TaxTableParse result;
  TaxTableSource& s = result.source;
  std::string table;
  bool hasSource = false;
  int rows = 0;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    result.ok = false;
    result.message = "line " + std::to_string(lineNo) + ": " + what;
    return result;
  };
  size_t start = 0;
  // The bound includes text.size(), so text ending in a newline yields one last empty line, which
  // the empty-line test below handles.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    // A "#" cuts the line wherever it stands, also inside the text of a "source" line.
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string> w = Words(line);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (table.empty()) {
      if (w[0] != "table" || w.size() != 2) return fail("expected \"table <name>\"");
      table = w[1];
      // The source mark and the row count belong to one block and start afresh with each table.
      hasSource = false;
      rows = 0;
      for (const auto& t : s.tables)
        if (t == table) return fail("table " + table + " given twice");
      continue;
    }
    // Only the presence of the line is recorded, not its words. It is tested before the row
    // formats, so it may stand anywhere in the block and more than once.
    if (w[0] == "source") {
      hasSource = true;
      continue;
    }
    if (w[0] == "end") {
      if (!hasSource) return fail("table " + table + " names no source");
      // The name is listed only when its block closes; the test for a table given twice relies on
      // this list.
      s.tables.push_back(table);
      table.clear();
      continue;
    }
    if (table == "declining-balance-percent") {
      int method = 0, percent = 0;
      if (w[0] != "method" || w.size() != 3 || !Integer(w[1], method) || !Integer(w[2], percent) || method < 5 ||
          method > 13 || percent < 1 || percent > 255)
        return fail("expected \"method <5-13> <percent 1-255>\"");
      // Methods 5 to 13 use entries 0 to 8. The percentage stops at 255 because the file keeps it
      // in one byte.
      s.record1.dbPercent[static_cast<size_t>(method - 5)] = percent;
    } else if (table == "section-179-limits") {
      Section179Row row;
      if (w[0] != "row" || w.size() != 4 || !Integer(w[1], row.fromYear) || !Integer(w[2], row.maxPercentOfCost) ||
          !Cents(w[3], row.annualLimitCents) || row.fromYear < 0 || row.fromYear > 99 || row.maxPercentOfCost < 0 ||
          row.maxPercentOfCost > 100)
        return fail("expected \"row <two-digit year> <percent of cost> <limit 0.00>\"");
      if (rows >= 5) return fail("at most five Section 179 rows");
      s.record1.section179[static_cast<size_t>(rows++)] = row;
    } else if (table == "itc-qualifying-percent") {
      int life = 0, percent = 0;
      if (w[0] != "life" || w.size() != 3 || !Integer(w[1], life) || (life != 3 && life != 5) ||
          !Integer(w[2], percent) || percent < 0 || percent > 10000)
        return fail("expected \"life <3 or 5> <percent x 100>\"");
      s.record1.itcQualifyingPercentTimes100[life == 3 ? 0 : 1] = static_cast<int16_t>(percent);
    } else if (table == "acrs-automobile-limits") {
      AcrsAutomobileRow row;
      // The date is parsed only when the line has its five words; the tests below also check the
      // count before they reach the later words.
      const DateParse date = w.size() == 5 ? ParseDate(w[1]) : DateParse{};
      if (w[0] != "row" || w.size() != 5 || date.status != 0 || !Cents(w[2], row.firstYearCents) ||
          !Cents(w[3], row.remainingYearsCents) || !Cents(w[4], row.itcLimitCents))
        return fail("expected \"row <MM/DD/YY> <first year> <remaining years> <itc limit>\"");
      if (rows >= 2) return fail("at most two ACRS automobile rows");
      row.effectiveDate = date.dayNumber;
      // AcrsAutomobileRowFor stops at the first row that begins after the acquisition date, so an
      // earlier row standing second could be missed. Equal dates are refused too.
      if (rows == 1 && row.effectiveDate <= s.record4.acrs[0].effectiveDate)
        return fail("rows must follow each other in date order");
      s.record4.acrs[static_cast<size_t>(rows++)] = row;
    } else if (table == "macrs-automobile-limits" || table == "macrs-automobile-limits-1989") {
      std::array<int32_t, 4> limits{};
      if (w[0] != "limits" || w.size() != 5) return fail("expected \"limits <first> <second> <third> <later>\"");
      for (size_t i = 0; i < 4; ++i)
        if (!Cents(w[i + 1], limits[i])) return fail("an amount is written 0.00");
      (table == "macrs-automobile-limits" ? s.record4.macrsLimitsCents : s.record4.macrsLimits1989Cents) = limits;
    } else if (table == "acrs-personal-property") {
      // "years <3|5|10|15> <percent of each year>": whole percents adding up to 100.
      int years = 0;
      // The count of words fixes the count of percentages: "years 3 25 38 37" has 3 + 2 = 5 words,
      // and its percentages add up to 100.
      if (w[0] != "years" || w.size() < 2 || !Integer(w[1], years) ||
          (years != 3 && years != 5 && years != 10 && years != 15) || w.size() != static_cast<size_t>(years) + 2)
        return fail("expected \"years <3, 5, 10 or 15> <one whole percent a year>\"");
      std::vector<int> percent;
      int sum = 0;
      for (size_t i = 2; i < w.size(); ++i) {
        int value = 0;
        if (!Integer(w[i], value) || value < 0 || value > 100) return fail("a percentage is a whole number 0-100");
        percent.push_back(value);
        sum += value;
      }
      if (sum != 100) return fail("the percentages of the " + w[1] + "-year table add up to " + std::to_string(sum));
      auto& r = s.record1;
      // The lambda is generic because the four arrays are separate members. The word count has
      // already been matched to the years, so no copy runs past its target.
      auto copy = [&](auto& target) { std::copy(percent.begin(), percent.end(), target.begin()); };
      if (years == 3) copy(r.acrs3);
      if (years == 5) copy(r.acrs5);
      if (years == 10) copy(r.acrs10);
      if (years == 15) copy(r.acrs15);
    } else if (table == "acrs-computed") {
      // "compute <table> declining <percent> <years> <convention>" or
      // "compute <table> straight <years> <convention>".
      AcrsTableRule rule;
      const std::optional<AcrsTable> id = w.size() >= 2 ? AcrsTableByName(w[1]) : std::nullopt;
      const bool declining = w.size() == 6 && w[2] == "declining";
      const bool straight = w.size() == 5 && w[2] == "straight";
      // Exactly one of the two forms must match, by word count and keyword together, before the
      // words behind the keyword are read.
      if (w[0] != "compute" || !id || (!declining && !straight))
        return fail("expected \"compute <table> declining <percent> <years> <convention>\" or "
                    "\"compute <table> straight <years> <convention>\"");
      const AcrsTableLayout& layout = AcrsTableLayoutOf(*id);
      rule.table = *id;
      rule.decliningBalance = declining;
      rule.percent = 100;
      if (declining && (!Integer(w[3], rule.percent) || rule.percent < 101 || rule.percent > 300))
        return fail("a declining-balance percentage is 101-300");
      // The declining form carries the percentage as an extra word, which moves the years and the
      // convention one place to the right.
      const std::string& yearsText = w[declining ? 4 : 3];
      const std::string& convention = w[declining ? 5 : 4];
      if (!Integer(yearsText, rule.recoveryYears) || rule.recoveryYears < 1 || rule.recoveryYears > 50)
        return fail("a recovery period is 1-50 years");
      if (convention == "full-month") rule.convention = AcrsConvention::FullMonth;
      else if (convention == "mid-month") rule.convention = AcrsConvention::MidMonth;
      else if (convention == "half-year") rule.convention = AcrsConvention::HalfYear;
      else return fail("a convention is full-month, mid-month or half-year");
      // The P tables are filled from "acrs-personal-property"; computing them as well would
      // overwrite those bytes when the records are built.
      if (layout.name[0] == 'P') return fail("table " + w[1] + " is the published one, given by its years");
      // The two sides are equal exactly in the wrong cases: a table by month with half-year, or a
      // table of one column with a convention that depends on the month.
      if (layout.byMonth == (rule.convention == AcrsConvention::HalfYear))
        return fail("table " + w[1] + (layout.byMonth ? " has a column per month" : " has one column (half-year)"));
      // A recovery period of n years touches n + 1 tax years, because the first is usually a part
      // year: S5 has 6 entries for 5 years.
      if (rule.recoveryYears + 1 != layout.years)
        return fail("table " + w[1] + " holds " + std::to_string(layout.years) + " years: a recovery period of " +
                    std::to_string(layout.years - 1));
      // Every month is computed on trial before the rule is accepted, so a column too long or an
      // entry above 255 is reported here with its line, not cut off when the file is built. In a
      // table kept in tenths, 255 stands for 25.5 percent.
      for (int month = 1; month <= 12; ++month) {
        const std::vector<int> column = ComputeAcrsColumn(rule, month);
        if (column.size() > static_cast<size_t>(layout.years)) return fail("table " + w[1] + " runs past its rows");
        for (int v : column)
          if (v > 255) return fail("table " + w[1] + " has an entry above one byte");
      }
      // Checked against every rule so far, so a table repeated within the same block is caught
      // too.
      for (const auto& other : s.computed)
        if (other.table == rule.table) return fail("table " + w[1] + " given twice");
      s.computed.push_back(rule);
    } else {
      return fail("unknown table " + table);
    }
  }
  // The text ended inside a block, whose name was therefore never listed.
  if (!table.empty()) return fail("table " + table + " has no \"end\"");
  result.ok = true;
  return result;
}

// Packs records 1 and 4, joins all records into one string, writes the computed columns into it
// and cuts it up again. The joining is needed because tables by month run across record
// boundaries. Bytes that no table fills stay zero. The rules are expected to have passed the
// parser's checks.
std::vector<std::string> BuildTaxTableRecords(const TaxTableSource& source) {
  std::vector<std::string> records(kTaxTableRecordCount, std::string(kTaxTableRecordLength, '\0'));
  TaxTableRecord1Layout().Pack(source.record1, records[0]);
  TaxTableRecord4Layout().Pack(source.record4, records[3]);
  std::string file;
  for (const auto& r : records) file += r;
  for (const AcrsTableRule& rule : source.computed) {
    const AcrsTableLayout& layout = AcrsTableLayoutOf(rule.table);
    // A table of one column has the same offset for every month, so a single pass is enough.
    for (int month = 1; month <= (layout.byMonth ? 12 : 1); ++month) {
      const std::vector<int> column = ComputeAcrsColumn(rule, month);
      // Both bounds count: a column that ends early leaves its remaining rows at zero, and a
      // longer one cannot spill into the next table.
      for (size_t year = 0; year < column.size() && year < static_cast<size_t>(layout.years); ++year)
        file[AcrsOffset(layout, static_cast<int>(year), month)] = static_cast<char>(std::clamp(column[year], 0, 255));
    }
  }
  // The records are taken from the joined string again, as the computed columns were written only
  // there.
  for (size_t r = 0; r < records.size(); ++r) records[r] = file.substr(r * kTaxTableRecordLength, kTaxTableRecordLength);
  return records;
}

// Joins the records without headers or separators, the same form that TaxTablesFromBytes takes
// apart.
std::string BuildTaxTableFile(const TaxTableSource& source) {
  std::string bytes;
  for (const auto& r : BuildTaxTableRecords(source)) bytes += r;
  return bytes;
}

}  // namespace suite
