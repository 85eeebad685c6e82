// The checks of the two credit forms over their edit values, each as a table: the
// message of each check and where the cursor goes, then the moves and the amounts the
// checks fill in.
#include <gtest/gtest.h>

#include <functional>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/owerun1/credit_forms.h"
#include "payables/owerun1/tests/owerun1_fixture.h"

namespace suite::testing_ap {
namespace {

struct FormCase {
  const char* what;
  std::function<void()> change;
  int line;
  uint16_t key;
  const char* code;  // "": a composed text, or no message when `text` is empty too
  const char* text;
  int goesTo;
};

class CreditFormTest : public OwerunTest {
 protected:
  void SetUp() override {
    OwerunTest::SetUp();
    MakeCompany({.demo = true, .ledger = true});
    Open(2, 3);
  }
  static ScreenEditValues& V() { return PayablesEditValues(); }
  template <class Check>
  void RunCases(const std::vector<FormCase>& cases, const std::function<void()>& good, Check check) {
    for (const FormCase& c : cases) {
      good();
      c.change();
      Keys("{Enter}");
      SharedScreen().MessageCode.clear();
      SharedScreen().MessageText.clear();
      EXPECT_EQ(check(c.line, c.key), c.goesTo) << c.what;
      EXPECT_EQ(SharedScreen().MessageCode, c.code) << c.what;
      EXPECT_EQ(SharedScreen().MessageText, c.text) << c.what;
    }
  }
};

// ---- Open credits ----------------------------------------------------------------------

class OpenCreditFormTest : public CreditFormTest {
 protected:
  void SetUp() override {
    CreditFormTest::SetUp();
    PayablesShared().GLInterface = true;
    LoadOpenCreditScreen();
    LoadAPAccounts(state_.apLines, state_.apAccounts);
  }
  // A credit of 50.00 dated 03/18/24, A/P code 1, 30.00 on 61000 and 20.00 on 62000.
  static void Good() {
    auto& v = V();
    v = ScreenEditValues{};
    v.ScreenIntegers[kOcDate] = Day(2024, 3, 18);
    v.ScreenNumbers[kOcAmount] = 50;
    v.ScreenIntegers[kOcAPCode] = 1;
    v.ScreenNumbers[OcAccountLine(0)] = 61000;
    v.ScreenNumbers[OcAmountLine(0)] = 30;
    v.ScreenNumbers[OcAccountLine(1)] = 62000;
    v.ScreenNumbers[OcAmountLine(1)] = 20;
  }
  int Check(int line, uint16_t key) const { return ValidateOpenCreditField(state_, line, key); }
  OpenCreditFormState state_;
};

TEST_F(OpenCreditFormTest, EachCheckTellsItsMessageAndKeepsTheCursor) {
  auto& v = V();
  const std::vector<FormCase> cases = {
      {"a negative credit amount", [&] { v.ScreenNumbers[kOcAmount] = -5; }, kOcAmount, kKeyEnter, "104", "",
       kOcAmount},
      {"an A/P code without an account", [&] { v.ScreenIntegers[kOcAPCode] = 4; }, kOcAPCode, kKeyEnter, "013", "",
       kOcAPCode},
      {"a distribution amount of 0", [&] { v.ScreenNumbers[OcAmountLine(1)] = 0; }, OcAmountLine(1), kKeyEnter, "093",
       "", OcAmountLine(1)},
      {"an account of four digits", [&] { v.ScreenNumbers[OcAccountLine(1)] = 6200; }, OcAccountLine(1), kKeyEnter,
       "", "Invalid account length.  The valid account length is 5.", OcAccountLine(1)},
      {"a heading of the chart", [&] { v.ScreenNumbers[OcAccountLine(1)] = 60000; }, OcAccountLine(1), kKeyEnter,
       "014", "", OcAccountLine(1)},
      {"a missing credit date keeps the cursor without a message", [&] { v.ScreenIntegers[kOcDate] = kNoDate; },
       kOcDate, kKeyEnter, "", "", kOcDate},
      {"lines of 30.00 and 19.99 against 50.00", [&] { v.ScreenNumbers[OcAmountLine(1)] = 19.99; }, 0, kKeyF10, "015",
       "", OcAccountLine(0)},
      {"an amount on a line without an account",
       [&] {
         v.ScreenNumbers[OcAmountLine(1)] = 10;
         v.ScreenNumbers[OcAmountLine(2)] = 10;
       },
       0, kKeyF10, "", "Invalid account length.  The valid account length is 5.", OcAccountLine(2)},
      {"no A/P code at the end", [&] { v.ScreenIntegers[kOcAPCode] = 0; }, 0, kKeyF10, "013", "", kOcAPCode},
      {"a good credit passes", [] {}, 0, kKeyF10, "", "", 0},
  };
  RunCases(cases, Good, [&](int line, uint16_t key) { return Check(line, key); });
}

TEST_F(OpenCreditFormTest, MovesAndTheAmountsTheyFillIn) {
  auto& v = V();
  Keys("");
  Good();
  EXPECT_EQ(Check(kOcDate, kKeyEscape), OcAmountLine(1)) << "back to the last line with an account";
  v.ScreenNumbers[OcAccountLine(0)] = v.ScreenNumbers[OcAccountLine(1)] = 0;
  EXPECT_EQ(Check(kOcDate, kKeyUp), kOcComment) << "no line has an account";
  Good();
  EXPECT_EQ(Check(OcAccountLine(2), kKeyEnter), kOcDate) << "the distribution is complete: on to the date";
  // A line left forward with no amount takes what the others leave of the credit.
  v.ScreenNumbers[OcAmountLine(1)] = 0;
  EXPECT_EQ(Check(OcAccountLine(1), kKeyEnter), 0);
  EXPECT_EQ(v.ScreenNumbers[OcAmountLine(1)], 20);
  // An empty line is passed going back without a message.
  EXPECT_EQ(Check(OcAccountLine(3), kKeyUp), 0);
  EXPECT_EQ(SharedScreen().MessageText, "");
}

// ---- Specific credits ------------------------------------------------------------------

class SpecificCreditFormTest : public CreditFormTest {
 protected:
  void SetUp() override {
    CreditFormTest::SetUp();
    LoadSpecificCreditScreen();
    // BAYFRT's invoice: 600.00 left on 62000 and 300.00 on 61000 (line 3), line 2 without
    // an account; 900.00 left in all.
    state_.vendorId = "BAYFRT";
    state_.netInvoice = 900;
    state_.accounts = {62000, 0, 61000};
    state_.remaining = {600, 0, 300};
  }
  // A credit of 100.00 under "RET-5", all of it on line 1.
  static void Good() {
    auto& v = V();
    v = ScreenEditValues{};
    v.ScreenNumbers[kCreditStart - 1 + kScAmount] = 100;
    v.ScreenTexts[kCreditStart - 1 + kScReference] = "RET-5";
    v.ScreenNumbers[kCreditStart - 1 + ScLineOf(0)] = 100;
  }
  static double& Part(int j) { return V().ScreenNumbers[static_cast<size_t>(kCreditStart - 1 + ScLineOf(j))]; }
  static double& Credit() { return V().ScreenNumbers[kCreditStart - 1 + kScAmount]; }
  static std::string& Reference() { return V().ScreenTexts[kCreditStart - 1 + kScReference]; }
  int Check(int line, uint16_t key) const { return ValidateCreditField(state_, line, key); }
  SpecificCreditFormState state_;
};

TEST_F(SpecificCreditFormTest, EachCheckTellsItsMessageAndKeepsTheCursor) {
  const std::vector<FormCase> cases = {
      {"more than the invoice's net", [] { Credit() = 900.01; }, kScAmount, kKeyEnter, "061", "", kScAmount},
      {"a credit of 0", [] { Credit() = 0; }, kScAmount, kKeyEnter, "060", "", kScAmount},
      {"a negative credit", [] { Credit() = -10; }, kScAmount, kKeyEnter, "104", "", kScAmount},
      {"no reference", [] { Reference() = ""; }, kScReference, kKeyEnter, "042", "", kScReference},
      {"the reference of the vendor's earlier credit", [] { Reference() = "DMG-01"; }, kScReference, kKeyEnter, "024",
       "", kScReference},
      {"a part on a line without an account", [] { Part(1) = 5; }, ScLineOf(1), kKeyEnter, "072", "", ScLineOf(1)},
      {"more than the line has left", [] { Part(2) = 300.01; }, ScLineOf(2), kKeyEnter, "043", "", ScLineOf(2)},
      {"a negative part", [] { Part(2) = -1; }, ScLineOf(2), kKeyEnter, "104", "", ScLineOf(2)},
      {"parts that do not add up", [] { Part(0) = 60; }, 0, kKeyF10, "015", "", ScLineOf(0)},
      {"too much on a line, found at the end", [] {
         Part(0) = 601;
         Credit() = 601;
       }, 0, kKeyF10, "043", "",
       ScLineOf(0)},
      {"a good credit passes", [] {}, 0, kKeyF10, "", "", 0},
  };
  RunCases(cases, Good, [&](int line, uint16_t key) { return Check(line, key); });
}

TEST_F(SpecificCreditFormTest, MovesSkipLinesWithoutAnAccountAndFillWhatIsLeft) {
  Keys("");
  Good();
  Part(0) = 0;
  Credit() = 700;
  // Leaving the reference fills line 1 with the whole credit, no more than it has left.
  EXPECT_EQ(Check(kScReference, kKeyEnter), ScLineOf(0));
  EXPECT_EQ(Part(0), 600);
  // Forward from line 1 passes line 2 (no account) and fills line 3 with the rest.
  EXPECT_EQ(Check(ScLineOf(0), kKeyEnter), ScLineOf(2));
  EXPECT_EQ(Part(2), 100);
  EXPECT_EQ(Check(0, kKeyF10), 0);
  // No later line has an account: round to the credit amount.
  EXPECT_EQ(Check(ScLineOf(2), kKeyEnter), kScAmount);
  // Back: from line 3 over line 2 to line 1, from line 1 to the reference, from the
  // credit amount to the last line with an account.
  EXPECT_EQ(Check(ScLineOf(2), kKeyUp), ScLineOf(0));
  EXPECT_EQ(Check(ScLineOf(0), kKeyShiftTab), kScReference);
  EXPECT_EQ(Check(kScAmount, kKeyEscape), ScLineOf(2));
  // A line already credited keeps its part.
  Part(2) = 50;
  Part(0) = 600;
  EXPECT_EQ(Check(ScLineOf(0), kKeyEnter), ScLineOf(2));
  EXPECT_EQ(Part(2), 50);
}

}  // namespace
}  // namespace suite::testing_ap
