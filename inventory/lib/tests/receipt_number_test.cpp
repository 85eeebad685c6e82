// The receipt-number question and its pick list, typed on the in-memory terminal.
#include "inventory/lib/receipt_number.h"

#include <gtest/gtest.h>

#include "inventory/lib/tests/file_fixture.h"

namespace suite {
namespace {

using ReceiptNumber = CostingFileFixture;

struct Answer {
  int16_t bucket = -1;
  double unitCost = -1;
  int16_t result = -1;
};

Answer Ask(const std::string& keys, const std::string& code, double quantity, MemoryTerminal** shown = nullptr) {
  MemoryTerminal& terminal = UseMemoryTerminal(keys);
  if (shown != nullptr) *shown = &terminal;
  Answer a;
  EnterReceiptNumber(a.bucket, a.unitCost, code, quantity);
  a.result = SharedScreen().InputResult;
  return a;
}

TEST_F(ReceiptNumber, AUsedBucketIsTakenAsTyped) {
  Store(Lifo3At2And2At3());
  const Answer a = Ask("2{Enter}", "RET", 1);
  EXPECT_EQ(a.bucket, 2);
  EXPECT_EQ(a.result, 0);
}

TEST_F(ReceiptNumber, UnusedOrTooHighNumbersAreAskedAgain) {
  Store(Lifo3At2And2At3());
  // 13: too high; 5: not used; then 1.
  const Answer a = Ask("13{Enter}{Enter}5{Enter}{Enter}1{Enter}", "ADJ", 1);
  EXPECT_EQ(a.bucket, 1);
  EXPECT_EQ(a.result, 0);
}

TEST_F(ReceiptNumber, AnAdjustmentDrivingABucketBelowZeroIsAskedAgain) {
  Store(Lifo3At2And2At3());
  // Bucket 2 holds 2: taking 3 out is refused; bucket 1 holds 3 and may.
  MemoryTerminal* terminal = nullptr;
  const Answer a = Ask("2{Enter}{Enter}1{Enter}", "ADJ", -3, &terminal);
  EXPECT_EQ(a.bucket, 1);
  // The message breaks its line after "number ", as written.
  EXPECT_TRUE(terminal->Showed("You cannot make an adjustment which forces the number")) << terminal->Dump();
  EXPECT_TRUE(terminal->Showed("of units in a costing bucket to fall below zero.")) << terminal->Dump();
  // A sale is not checked here: the issue itself decides.
  EXPECT_EQ(Ask("2{Enter}", "SAL", -3).bucket, 2);
}

TEST_F(ReceiptNumber, NewBucketIsConfirmedAndGetsANonNegativeCost) {
  Store(Lifo3At2And2At3());
  // 0, confirm with Y (the cost field takes no minus sign), then 2.25.
  const Answer a = Ask("0{Enter}Y2.25{Enter}", "RET", 1);
  EXPECT_EQ(a.bucket, 0);
  EXPECT_DOUBLE_EQ(a.unitCost, 2.25);
  EXPECT_EQ(a.result, 0);
}

TEST_F(ReceiptNumber, NoNewBucketForAReversingReceipt) {
  Store(Lifo3At2And2At3());
  MemoryTerminal* terminal = nullptr;
  const Answer a = Ask("0{Enter}{Enter}1{Enter}", "REC", -1, &terminal);
  EXPECT_EQ(a.bucket, 1);
  // Two lines, broken after "receipt".
  EXPECT_TRUE(terminal->Showed("You cannot create a new costing bucket with a reversing receipt")) << terminal->Dump();
  EXPECT_TRUE(terminal->Showed("or negative adjustment transaction.")) << terminal->Dump();
}

TEST_F(ReceiptNumber, EscapeAbandonsTheCostingStep) {
  Store(Lifo3At2And2At3());
  EXPECT_EQ(Ask("{Esc}", "RET", 1).result, 2);
}

TEST_F(ReceiptNumber, PickListShowsEveryUsedBucketEmptiedOnesIncluded) {
  CostRecord r = Lifo3At2And2At3();
  r.quantities[0] = 0;
  r.costs[1] = 1234.5;
  const std::vector<std::string> lines = ReceiptNumberLines(r);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 3), "1. ");
  EXPECT_NE(lines[0].find("         2.00"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("0.00    UNITS "), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("      1234.50"), std::string::npos) << lines[1];
  EXPECT_EQ(ReceiptCostText(2.3), "         2.30");      // 2.29999... in binary
  EXPECT_EQ(ReceiptCostText(2.999999), "         2.99");  // cut, not rounded
  EXPECT_EQ(ReceiptCostText(1e13), std::string(13, '*'));
  EXPECT_EQ(ReceiptQuantityText(3), "3.00");
  EXPECT_EQ(ReceiptQuantityText(2.5), "2.5");
}

TEST_F(ReceiptNumber, F2PicksFromTheList) {
  Store(Lifo3At2And2At3());
  // F2 opens the list; Down and Enter choose line 2.
  const Answer a = Ask("{F2}{Down}{Enter}", "RET", 1);
  EXPECT_EQ(a.bucket, 2);
  EXPECT_EQ(a.result, 0);
}

}  // namespace
}  // namespace suite
