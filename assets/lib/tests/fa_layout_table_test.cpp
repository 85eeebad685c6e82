// Every fixed-asset record against its documented field table, byte by byte: the
// asset record with its three 59-byte books and mid-quarter flags, the asset file's
// header, the options record "FA" and the tax-table file's records 1 and 4.
#include <gtest/gtest.h>

#include <string>

#include "assets/lib/fa_records.h"
#include "assets/lib/fa_tax_table.h"
#include "runtime/core/tests/layout_table.h"

namespace suite {
namespace {

using testing_layout::ExpectFieldBytesAsDocumented;
using testing_layout::ExpectLayoutAsDocumented;
using testing_layout::FieldTable;
using testing_layout::KeepName;
using FK = FieldKind;

// A book block by its 0-based offsets, as the documentation gives them.
const FieldTable kBookOffsets = {
    {"taken this year", 0, 8, FK::Double},
    {"itc rate", 8, 2, FK::Int16},
    {"tefra code", 10, 1, FK::Byte},
    {"section 179", 11, 8, FK::Double},
    {"original cost", 19, 8, FK::Double},
    {"salvage value", 27, 8, FK::Double},
    {"tefra adjustment", 35, 8, FK::Double},
    {"method", 43, 1, FK::Byte},
    {"life x 10", 44, 2, FK::Int16},
    {"accumulated", 46, 8, FK::Double},
    {"optional recovery period", 54, 2, FK::Int16},
    {"auto switch", 56, 1, FK::Text},
    {"switch year", 57, 2, FK::Int16},
};

// The rows of a book block starting at 1-based `position`.
FieldTable BookAt(int position, const std::string& book) {
  FieldTable rows;
  for (const auto& f : kBookOffsets)
    rows.push_back({book.empty() ? f.name : KeepName(book + " " + std::string(f.name)), position + f.position, f.width,
                    f.kind});
  return rows;
}

TEST(FaLayoutTable, BookBlock) { ExpectLayoutAsDocumented(BookLayout(), 59, BookAt(1, "")); }

// The financial book's mid-quarter flag (277) is always written "N", so it is not
// kept as read; 97-98 and 279-300 are blanks.
TEST(FaLayoutTable, AssetRecordWithItsThreeBooks) {
  FieldTable table = {
      {"asset code", 1, 6, FK::Text},
      {"class code", 7, 6, FK::Text},
      {"description", 13, 25, FK::Text},
      {"serial number", 38, 10, FK::Text},
      {"acquisition date", 48, 2, FK::DayNumber},
      {"new or used", 50, 1, FK::Text},
      {"gl department", 51, 2, FK::Int16},
      {"location", 53, 8, FK::Text},
      {"vendor name", 61, 15, FK::Text},
      {"disposition date", 76, 2, FK::DayNumber},
      {"sales price", 78, 8, FK::Double},
      {"amount", 86, 8, FK::Double},
      {"post-1980 mark", 94, 3, FK::Text},
      {"tax book mid-quarter", 276, 1, FK::Text},
      {"financial book mid-quarter", 277, 1, FK::Text, 1, false},
      {"optional book mid-quarter", 278, 1, FK::Text},
  };
  for (const auto& [position, book] : {std::pair{99, "tax"}, {158, "financial"}, {217, "optional"}}) {
    const FieldTable rows = BookAt(position, book);
    table.insert(table.end(), rows.begin(), rows.end());
  }
  const std::string base = PackAssetRecord(NewAssetRecord("A1", "C1", AssetBook{}));
  ASSERT_EQ(base.size(), 300u);
  ExpectFieldBytesAsDocumented(base, table, [](const std::string& image) {
    std::string out(300, '#');
    PackAssetRecord(UnpackAssetRecord(image), out);
    return out;
  });
  // The bytes land where the documentation says: the financial book's cost at 158 + 19.
  AssetRecord r = NewAssetRecord("A1", "C1", AssetBook{});
  r.books[kFinancialBook].originalCost = 12000.00;
  r.books[kTaxBook].lifeTimesTen = 275;
  const std::string bytes = PackAssetRecord(r);
  EXPECT_EQ(GetDouble(bytes, 157 + 19), 12000.00);
  EXPECT_EQ(GetInt16(bytes, 98 + 44), 275);
  EXPECT_EQ(bytes[276], 'N');
}

TEST(FaLayoutTable, AssetFileHeader) {
  const FieldTable table = {
      {"zero", 1, 2, FK::Int16},
      {"accumulated (cents)", 3, 8, FK::Double},
      {"original cost (cents)", 11, 8, FK::Double},
      {"section 179 this year (cents)", 19, 8, FK::Double},
  };
  ExpectLayoutAsDocumented(AssetFileHeaderLayout(), 300, table);
}

TEST(FaLayoutTable, OptionsRecord) {
  const FieldTable table = {
      {"key", 1, 2, FK::Text},
      {"controller password", 3, 8, FK::Text},
      {"operator password", 11, 8, FK::Text},
      {"use menus", 19, 1, FK::Text},
      {"allow changes", 20, 1, FK::Text},
      {"opening flag", 21, 1, FK::Text},
      {"current gl period", 23, 2, FK::Text},
      {"report to gl", 25, 1, FK::Text},
      {"use department", 26, 1, FK::Text},
      {"incorporated", 27, 1, FK::Text},
      {"fiscal year end month", 28, 2, FK::Text},
      {"tax and financial the same", 30, 1, FK::Text},
      {"section 179 financial", 31, 1, FK::Text},
      {"use optional tax", 32, 1, FK::Text},
      {"convention", 33, 1, FK::Text},
      {"first business month", 34, 2, FK::Text},
      {"first accounting year", 36, 2, FK::Text},
      {"last depreciation year", 38, 2, FK::Text},
      {"gl transfer ending date", 40, 6, FK::Text},
      {"transfer tax", 46, 1, FK::Text},
      {"optional book for amt", 47, 1, FK::Text},
      {"backup flags", 60, 21, FK::Text},
  };
  ExpectLayoutAsDocumented(OptionsLayout(), kOptionsRecordLength, table);
}

TEST(FaLayoutTable, TaxTableRecord1) {
  FieldTable table = {{"db percent", 1, 1, FK::Byte, 9}};
  // Five Section 179 rows of 6 bytes from 34: year (byte), percent (byte), limit (4-byte cents).
  for (int row = 0; row < 5; ++row) {
    const int at = 34 + 6 * row;
    table.push_back({"179 from year", at, 1, FK::Byte});
    table.push_back({"179 max percent", at + 1, 1, FK::Byte});
    table.push_back({"179 annual limit", at + 2, 4, FK::Int32});
  }
  const FieldTable tail = {
      {"itc qualifying percent x 100", 76, 2, FK::Int16, 2},
      {"acrs 3-year", 160, 1, FK::Byte, 3},
      {"acrs 5-year", 163, 1, FK::Byte, 5},
      {"acrs 10-year", 168, 1, FK::Byte, 10},
      {"acrs 15-year", 178, 1, FK::Byte, 15},
  };
  table.insert(table.end(), tail.begin(), tail.end());
  ExpectLayoutAsDocumented(TaxTableRecord1Layout(), 192, table);
}

// Two ACRS automobile rows of 14 bytes, the date that ends them at 29, the per-year
// limits from 31 and the second set read from 1989 at 87, 101, 115 and 129.
TEST(FaLayoutTable, TaxTableRecord4) {
  FieldTable table;
  for (int row = 0; row < 2; ++row) {
    const int at = 1 + 14 * row;
    table.push_back({"acrs auto effective date", at, 2, FK::DayNumber});
    table.push_back({"acrs auto first year", at + 2, 4, FK::Int32});
    table.push_back({"acrs auto remaining years", at + 6, 4, FK::Int32});
    table.push_back({"acrs auto itc limit", at + 10, 4, FK::Int32});
  }
  table.push_back({"end of acrs rows", 29, 2, FK::DayNumber});
  table.push_back({"macrs limits", 31, 4, FK::Int32, 4});
  for (int at : {87, 101, 115, 129}) table.push_back({"macrs limits from 1989", at, 4, FK::Int32});
  ExpectLayoutAsDocumented(TaxTableRecord4Layout(), 192, table);
}

}  // namespace
}  // namespace suite
