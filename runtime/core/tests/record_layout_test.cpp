/*
 * Checks record layouts on one invented 60-byte record. A constant table binds struct members to
 * byte ranges; the tests get a record from Blank or Unpack, change members, pack it and read the
 * bytes at fixed offsets, so a mistake that Pack and Unpack share still shows. Faulty tables go to
 * CheckLayout alone and are never packed, and the money encoding is also called directly. The
 * tests change no shared state, so they can run in any order.
 */
#include "runtime/core/record_layout.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

struct Sample {
  std::string id;
  int16_t count = 0;
  int32_t total = 0;
  float rate = 0;
  double balance = 0;
  int16_t date = 0;
  std::array<double, 3> history{};
  double pay = 0;
  char flag = ' ';
};

// Positions here count from 1, the offsets in the tests from 0. Bytes 1 to 55 are covered without
// a gap: the three 8-byte elements of history run from 27 to 50, so pay starts at 51. Bytes 56 to
// 60 belong to no field, which lets the tests see what happens to filler.
const RecordLayout<Sample> kSample = {
    "sample", 60,
    {
        Field("id", 1, 6, FieldKind::Text, &Sample::id),
        Field("count", 7, 2, FieldKind::Int16, &Sample::count),
        Field("total", 9, 4, FieldKind::Int32, &Sample::total),
        Field("rate", 13, 4, FieldKind::Single, &Sample::rate),
        Field("balance", 17, 8, FieldKind::Double, &Sample::balance),
        Field("date", 25, 2, FieldKind::DayNumber, &Sample::date),
        Field("history", 27, 8, FieldKind::Double, &Sample::history),
        Field("pay", 51, 4, FieldKind::PackedAmount, &Sample::pay),
        Field("flag", 55, 1, FieldKind::Text, &Sample::flag),
    }};

TEST(RecordLayout, DeclaredLayoutHasNoOverlaps) { EXPECT_EQ(CheckLayout(kSample), ""); }

TEST(RecordLayout, RoundTripsByteForByteKeepingFiller) {
  std::string bytes(60, ' ');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  bytes[50] = 0; bytes[51] = 0; bytes[52] = 0; bytes[53] = static_cast<char>(0x80);  // packed 0.00
  Sample s = kSample.Unpack(bytes);
  // Packing over a copy of the image, not a new buffer, is what lets the undeclared bytes 56 to 60
  // be compared too.
  std::string again = bytes;
  kSample.Pack(s, again);
  EXPECT_EQ(again, bytes);
}

TEST(RecordLayout, PacksAtDeclaredPositionsLittleEndian) {
  Sample s = kSample.Blank();
  s.id = "AB";
  s.count = 0x0102;
  s.balance = 106.0;
  s.history[2] = -1.5;
  s.pay = -0.01;
  const std::string b = kSample.Pack(s);
  ASSERT_EQ(b.size(), 60u);
  EXPECT_EQ(b.substr(0, 6), "AB    ");
  EXPECT_EQ(b[6], 0x02);
  EXPECT_EQ(b[7], 0x01);
  EXPECT_DOUBLE_EQ(GetDouble(b, 16), 106.0);
  // Element 2 of history starts 2 x 8 bytes after offset 26.
  EXPECT_DOUBLE_EQ(GetDouble(b, 26 + 16), -1.5);
  // Packed money is the cents plus 2147483648, so -0.01 is stored one below that.
  EXPECT_EQ(GetUInt32(b, 50), 2147483647u);
  EXPECT_EQ(b.substr(55), "     ");  // undeclared tail stays blank
}

TEST(RecordLayout, BlankFloatingPointAndPayrollMoneyFieldsReadAsZeroIntegerFieldsAsStored) {
  Sample s = kSample.Unpack(std::string(60, ' '));
  EXPECT_EQ(s.balance, 0.0);
  EXPECT_EQ(s.rate, 0.0f);
  EXPECT_EQ(s.history[1], 0.0);
  // Two blank bytes are the day number 8224, 07/08/1972, a real date.
  EXPECT_EQ(s.date, 8224);
  EXPECT_EQ(s.count, 0x2020);
  EXPECT_EQ(s.total, 0x20202020);
  EXPECT_EQ(s.pay, 0.0);  // payroll money: four blanks are no amount
  // A short image is accepted: text is filled out with blanks, but a number wholly past its end
  // reads as 0, not as 0x20202020.
  Sample shortOne = kSample.Unpack(std::string("XY"));
  EXPECT_EQ(shortOne.id, "XY    ");
  EXPECT_EQ(shortOne.total, 0);
}

TEST(RecordLayout, ANewRecordHasBlankTextAndZeroNumbers) {
  const Sample s = kSample.Blank();
  EXPECT_EQ(s.id, "      ");
  EXPECT_EQ(s.flag, ' ');
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.total, 0);
  EXPECT_EQ(s.date, 0);
  EXPECT_EQ(s.pay, 0.0);
  EXPECT_EQ(s.balance, 0.0);
  // Zero integers pack as NULs, so a new record's image differs from one of all blanks.
  const std::string b = kSample.Pack(s);
  EXPECT_EQ(b.substr(6, 2), std::string(2, '\0'));
  EXPECT_EQ(GetUInt32(b, 50), 2147483648u);  // packed 0.00
}

// A layout with one fault each: CheckLayout names it.
TEST(CheckLayout, RefusesOverlapsFieldsPastTheEndZeroWidthsAndWidthsTheKindCannotHold) {
  struct Case {
    const char* fault;
    RecordLayout<Sample> layout;
    const char* expected;
  };
  // In the first case id fills bytes 1 to 6, so count at 6 shares one byte with it. Three history
  // elements fill 1 to 24: they reach balance at 17 and cannot fit in 20 bytes. Balance at 14
  // would end at 21, one byte too far.
  const Case cases[] = {
      {"overlap", {"s", 20, {Field("id", 1, 6, FieldKind::Text, &Sample::id),
                             Field("count", 6, 2, FieldKind::Int16, &Sample::count)}}, "count overlaps id"},
      {"array overlap", {"s", 40, {Field("history", 1, 8, FieldKind::Double, &Sample::history),
                                   Field("balance", 17, 8, FieldKind::Double, &Sample::balance)}},
       "balance overlaps history"},
      {"past the end", {"s", 20, {Field("id", 1, 6, FieldKind::Text, &Sample::id),
                                  Field("balance", 14, 8, FieldKind::Double, &Sample::balance)}},
       "balance lies outside the record"},
      {"array past the end", {"s", 20, {Field("history", 1, 8, FieldKind::Double, &Sample::history)}},
       "history lies outside the record"},
      {"before the start", {"s", 20, {Field("id", 0, 6, FieldKind::Text, &Sample::id)}}, "id lies outside the record"},
      {"zero width", {"s", 20, {Field("id", 1, 0, FieldKind::Text, &Sample::id)}}, "id has no width"},
      {"double in four bytes", {"s", 20, {Field("balance", 1, 4, FieldKind::Double, &Sample::balance)}},
       "balance is 4 bytes wide; its kind takes 8"},
      {"date in one byte", {"s", 20, {Field("date", 1, 1, FieldKind::DayNumber, &Sample::date)}},
       "date is 1 bytes wide; its kind takes 2"},
      {"no length", {"s", 0, {}}, "s has no length"},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckLayout(c.layout), c.expected) << c.fault;
}

TEST(RecordLayout, TextIsCutAtItsWidth) {
  Sample s = kSample.Blank();
  s.id = "TOOLONGID";
  EXPECT_EQ(kSample.Pack(s).substr(0, 6), "TOOLON");
}

// The unsigned 32-bit form holds -21474836.48 (0) to 21474836.47 (4294967295), so the negative
// side reaches one cent further. Rounding is half away from zero: 1.005 gives 101 cents.
TEST(PackedAmount, RoundsAndRefusesOutOfRange) {
  uint32_t p = 0;
  ASSERT_TRUE(PackedAmountFromMoney(1.005, p));
  EXPECT_EQ(p, 2147483648u + 101u);
  ASSERT_TRUE(PackedAmountFromMoney(-0.005, p));
  EXPECT_EQ(p, 2147483648u - 1u);
  EXPECT_FALSE(PackedAmountFromMoney(21474836.48, p));
  EXPECT_TRUE(PackedAmountFromMoney(21474836.47, p));
  EXPECT_EQ(p, 4294967295u);
  EXPECT_TRUE(PackedAmountFromMoney(-21474836.48, p));
  EXPECT_EQ(p, 0u);
  EXPECT_FALSE(PackedAmountFromMoney(-21474836.49, p));
  // Where the direct call returns false, Pack throws, so an amount out of range is not cut as long
  // text is.
  Sample s = kSample.Blank();
  s.pay = 1e12;
  EXPECT_THROW(kSample.Pack(s), FieldRangeError);
}

}  // namespace
}  // namespace suite
