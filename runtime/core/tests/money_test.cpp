#include "runtime/core/money.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

struct RoundCase {
  double value;
  int places;
  double expected;
};

TEST(RoundToPlaces, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  const RoundCase cases[] = {
      {2.005, 2, 2.01},   {1.005, 2, 1.01},     {2.675, 2, 2.68},   {-2.125, 2, -2.13}, {2.004, 2, 2.00},
      {0.285, 2, 0.29},   {-0.005, 2, -0.01},   {0.0049, 2, 0.0},   {99.995, 2, 100.0}, {1234567.125, 2, 1234567.13},
      {1.0005, 3, 1.001}, {2.5, 0, 3.0},        {-2.5, 0, -3.0},    {0.0, 2, 0.0},      {106.0, 2, 106.0},
      {0.1 + 0.2, 2, 0.3}, {1e-20, 2, 0.0},     {0.5, 0, 1.0},      {9.9999, 2, 10.0},  {0.004999999, 2, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RoundToPlaces(c.value, c.places), c.expected) << c.value << " to " << c.places;
}

TEST(RoundToPlaces, KeepsValuesAlreadyAtThePlaces) {
  for (int cents = -100000; cents <= 100000; cents += 37) {
    const double v = cents / 100.0;
    EXPECT_EQ(RoundMoney(v), v);
  }
}

}  // namespace
}  // namespace suite
