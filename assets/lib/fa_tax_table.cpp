// The tax-table file layouts and the source parser; see fa_tax_table.h.
#include "assets/lib/fa_tax_table.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "assets/lib/fa_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// A field of element `index` of an array of row structs (rows of several fields).
template <class R, class Row, size_t N, class M>
FieldBinding<R> RowField(std::string_view name, int position, int width, FieldKind kind,
                         std::array<Row, N> R::*rows, size_t index, M Row::*member) {
  FieldBinding<R> f{name, position, width, kind, 1, {}, {}};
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

const RecordLayout<TaxTableRecord1>& TaxTableRecord1Layout() {
  static const RecordLayout<TaxTableRecord1> layout = [] {
    RecordLayout<TaxTableRecord1> l{"tax table record 1", kTaxTableRecordLength,
                                    {Field("db percent", 1, 1, FieldKind::Byte, &TaxTableRecord1::dbPercent)}};
    // Five Section 179 rows of six bytes from position 34.
    for (size_t i = 0; i < 5; ++i) {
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
    l.fields.push_back(Field("acrs 3-year", 160, 1, FieldKind::Byte, &TaxTableRecord1::acrs3));
    l.fields.push_back(Field("acrs 5-year", 163, 1, FieldKind::Byte, &TaxTableRecord1::acrs5));
    l.fields.push_back(Field("acrs 10-year", 168, 1, FieldKind::Byte, &TaxTableRecord1::acrs10));
    l.fields.push_back(Field("acrs 15-year", 178, 1, FieldKind::Byte, &TaxTableRecord1::acrs15));
    return l;
  }();
  return layout;
}

const RecordLayout<TaxTableRecord4>& TaxTableRecord4Layout() {
  static const RecordLayout<TaxTableRecord4> layout = [] {
    RecordLayout<TaxTableRecord4> l{"tax table record 4", kTaxTableRecordLength, {}};
    for (size_t i = 0; i < 2; ++i) {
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
    l.fields.push_back(Field("end of acrs rows", 29, 2, FieldKind::DayNumber, &TaxTableRecord4::endOfAcrsRows));
    l.fields.push_back(Field("macrs limits", 31, 4, FieldKind::Int32, &TaxTableRecord4::macrsLimitsCents));
    // The second set lies 14 bytes apart: 87, 101, 115, 129.
    std::array<int, 4> at1989{87, 101, 115, 129};
    for (size_t i = 0; i < 4; ++i) {
      const int pos = at1989[i];
      const size_t offset = static_cast<size_t>(pos - 1);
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

std::optional<Section179Row> Section179RowFor(const TaxTableRecord1& record, int acquisitionYear) {
  std::optional<Section179Row> found;
  for (const auto& row : record.section179) {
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

// ---- Source --------------------------------------------------------------------------------

namespace {

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool Integer(const std::string& text, int& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// "1234.56" to cents, refusing anything but digits and one point with two decimals.
bool Cents(const std::string& text, int32_t& cents) {
  const size_t point = text.find('.');
  if (point == std::string::npos || text.size() - point != 3) return false;
  int whole = 0, fraction = 0;
  if (!Integer(text.substr(0, point), whole) || !Integer(text.substr(point + 1), fraction)) return false;
  if (whole < 0 || fraction < 0 || whole > 20000000) return false;
  cents = whole * 100 + fraction;
  return true;
}

}  // namespace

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
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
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
      hasSource = false;
      rows = 0;
      for (const auto& t : s.tables)
        if (t == table) return fail("table " + table + " given twice");
      continue;
    }
    if (w[0] == "source") {
      hasSource = true;
      continue;
    }
    if (w[0] == "end") {
      if (!hasSource) return fail("table " + table + " names no source");
      s.tables.push_back(table);
      table.clear();
      continue;
    }
    if (table == "declining-balance-percent") {
      int method = 0, percent = 0;
      if (w[0] != "method" || w.size() != 3 || !Integer(w[1], method) || !Integer(w[2], percent) || method < 5 ||
          method > 13 || percent < 1 || percent > 255)
        return fail("expected \"method <5-13> <percent 1-255>\"");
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
      const DateParse date = w.size() == 5 ? ParseDate(w[1]) : DateParse{};
      if (w[0] != "row" || w.size() != 5 || date.status != 0 || !Cents(w[2], row.firstYearCents) ||
          !Cents(w[3], row.remainingYearsCents) || !Cents(w[4], row.itcLimitCents))
        return fail("expected \"row <MM/DD/YY> <first year> <remaining years> <itc limit>\"");
      if (rows >= 2) return fail("at most two ACRS automobile rows");
      row.effectiveDate = date.dayNumber;
      if (rows == 1 && row.effectiveDate <= s.record4.acrs[0].effectiveDate)
        return fail("rows must follow each other in date order");
      s.record4.acrs[static_cast<size_t>(rows++)] = row;
    } else if (table == "macrs-automobile-limits" || table == "macrs-automobile-limits-1989") {
      std::array<int32_t, 4> limits{};
      if (w[0] != "limits" || w.size() != 5) return fail("expected \"limits <first> <second> <third> <later>\"");
      for (size_t i = 0; i < 4; ++i)
        if (!Cents(w[i + 1], limits[i])) return fail("an amount is written 0.00");
      (table == "macrs-automobile-limits" ? s.record4.macrsLimitsCents : s.record4.macrsLimits1989Cents) = limits;
    } else {
      return fail("unknown table " + table);
    }
  }
  if (!table.empty()) return fail("table " + table + " has no \"end\"");
  result.ok = true;
  return result;
}

std::vector<std::string> BuildTaxTableRecords(const TaxTableSource& source) {
  std::vector<std::string> records(kTaxTableRecordCount, std::string(kTaxTableRecordLength, '\0'));
  TaxTableRecord1Layout().Pack(source.record1, records[0]);
  TaxTableRecord4Layout().Pack(source.record4, records[3]);
  return records;
}

std::string BuildTaxTableFile(const TaxTableSource& source) {
  std::string bytes;
  for (const auto& r : BuildTaxTableRecords(source)) bytes += r;
  return bytes;
}

}  // namespace suite
