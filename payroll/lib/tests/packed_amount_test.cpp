// Packed amounts at the byte level: the bias, the rounding of half cents and both
// ends of the range, where a value must be refused rather than wrapped.
#include "payroll/lib/packed_amount.h"

#include <gtest/gtest.h>

#include "runtime/core/errors.h"

namespace suite {
namespace {

std::string Bytes(unsigned a, unsigned b, unsigned c, unsigned d) {
  return {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
}

struct PackCase {
  double amount;
  std::string bytes;
  double unpacked;  // the amount the bytes stand for
};

TEST(PackedAmount, PacksCentsBiasedByTwoToTheThirtyFirst) {
  const PackCase cases[] = {
      {0.0, Bytes(0x00, 0x00, 0x00, 0x80), 0.0},
      {-0.01, Bytes(0xFF, 0xFF, 0xFF, 0x7F), -0.01},
      // Half a cent rounds away from zero like every amount of the suite.
      {-0.005, Bytes(0xFF, 0xFF, 0xFF, 0x7F), -0.01},
      {0.005, Bytes(0x01, 0x00, 0x00, 0x80), 0.01},
      {1.005, Bytes(101, 0x00, 0x00, 0x80), 1.01},
      {0.285, Bytes(29, 0x00, 0x00, 0x80), 0.29},
      {21474836.47, Bytes(0xFF, 0xFF, 0xFF, 0xFF), 21474836.47},
      {-21474836.48, Bytes(0x00, 0x00, 0x00, 0x00), -21474836.48},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackAmount(c.amount), c.bytes) << c.amount;
    EXPECT_DOUBLE_EQ(UnpackAmount(c.bytes), c.unpacked) << c.amount;
  }
}

TEST(PackedAmount, UnpacksTheDocumentedBytes) {
  EXPECT_EQ(UnpackAmount(Bytes(0x00, 0x00, 0x00, 0x80)), 0.0);
  EXPECT_DOUBLE_EQ(UnpackAmount(Bytes(0xFF, 0xFF, 0xFF, 0x7F)), -0.01);
  EXPECT_DOUBLE_EQ(UnpackAmount(Bytes(0x10, 0x27, 0x00, 0x80)), 100.00);  // 10000 cents
  // A field never written (blanks) is no amount at all.
  EXPECT_EQ(UnpackAmount("    "), 0.0);
}

TEST(PackedAmount, RefusesAmountsOutsideTheRangeInsteadOfWrapping) {
  std::string bytes = "keep";
  EXPECT_FALSE(TryPackAmount(21474836.48, bytes));
  EXPECT_FALSE(TryPackAmount(-21474836.49, bytes));
  EXPECT_EQ(bytes, "keep");
  try {
    PackAmount(30000000.00);
    FAIL() << "no error for 30,000,000.00";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, kPackedAmountOverflowError);
    EXPECT_NE(std::string(e.what()).find("30000000.00"), std::string::npos);
  }
}

TEST(PackedAmount, AmountsInPlaceInARecord) {
  std::string record(20, ' ');
  PutAmountAt(record, 9, 1234.56);
  EXPECT_DOUBLE_EQ(AmountAt(record, 9), 1234.56);
  EXPECT_EQ(record.substr(0, 8), std::string(8, ' '));
  EXPECT_EQ(record.substr(12), std::string(8, ' '));
  EXPECT_EQ(AmountAt(record, 19), 0.0);  // bytes beyond the record read as blanks
}

}  // namespace
}  // namespace suite
