// Maintain Sales Tax Records driven by keys: a new code whose state brackets end at
// 99, a "Use Tax Brackets" answer N clearing a table, deactivating and activating
// with their refusals, and a new code (its status blank) taking a sale in Enter
// Transactions.
#include <gtest/gtest.h>

#include "receivables/duerun/duerun.h"
#include "receivables/duekeep/tests/duekeep_fixture.h"

namespace suite::testing_ar {
namespace {

class MaintainSalesTaxTest : public DuekeepTest {
 protected:
  void SetUp() override {
    DuekeepTest::SetUp();
    Open(3);
  }
  static std::optional<SalesTaxRecord> Tax(const std::string& code) {
    return Read(ArShared().TaxFileSlot, SalesTaxLayout(), SalesTaxKey(code));
  }
  // Adds code N10: taxable sales, exempt freight, a state of 6 %.
  static const char* AddN10Keys() { return "NN10{Enter}YT{Enter}E{Enter}Northland{Enter}6{F10}{Enter}{F10}"; }
};

TEST_F(MaintainSalesTaxTest, ANewCodeWithStateBracketsEndingAt99) {
  // Report on the screen; N10 not on file: add; T, E, the state's name, 6 %,
  // brackets Y: 12, 30, 99 end the column; F10, accept; F10 ends; the report.
  const RunShown shown = Run(MaintainSalesTaxRecords, "Y{Enter}N10{Enter}YT{Enter}E{Enter}Northland{Enter}6{Enter}"
                                                      "Y{Enter}12{Enter}30{Enter}99{Enter}{F10}{Enter}{F10}{Esc}");
  const auto t = Tax("N10");
  ASSERT_TRUE(t) << shown.All();
  EXPECT_EQ(t->status, ' ') << "a new code has no status of its own, and counts as active";
  EXPECT_EQ(t->salesTaxable, 'T');
  EXPECT_EQ(t->freightTaxable, 'E');
  EXPECT_EQ(t->parts[kStateTax].name, PadText("Northland", 20));
  EXPECT_FLOAT_EQ(t->parts[kStateTax].percent, 6);
  EXPECT_EQ(t->useBrackets[kStateTax], 'Y');
  EXPECT_EQ(t->parts[kStateTax].brackets, (std::array<int16_t, 11>{12, 30, 99, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t->parts[kCountyTax].brackets, (std::array<int16_t, 11>{}));
  EXPECT_DOUBLE_EQ(t->parts[kCountyTax].maximumTaxable, 0);
  EXPECT_TRUE(shown.Showed("STATUS: Active")) << shown.All();
  EXPECT_TRUE(ReportHas("MAINTAIN SALES TAX CONTROL REPORT - ADD"));
  EXPECT_TRUE(ReportHas("Bracket  .02 :         99"));
  EXPECT_TRUE(ReportHas("*** End Of - Maintain Tax File Control Report ***"));
}

TEST_F(MaintainSalesTaxTest, AnswerNToUseTaxBracketsClearsTheTable) {
  auto ds1 = *Tax("DS1");
  ds1.useBrackets[kStateTax] = 'Y';
  ds1.parts[kStateTax].brackets = {10, 29, 48, 67, 86, 99, 0, 0, 0, 0, 0};
  ds1.parts[kStateTax].taxCollected = 321.09;  // what entry has added up
  ASSERT_TRUE(ReadRecordByExactKey(ArShared().TaxFileSlot, 1, SalesTaxKey("DS1")));
  Shared().FileSlot = ArShared().TaxFileSlot;
  PackRecord(SalesTaxLayout(), ds1);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  // DS1 goes to the accept prompt; N edits: down to the state's flag, N.
  const RunShown shown = Run(MaintainSalesTaxRecords, "NDS1{Enter}N{Enter}{Enter}{Enter}{Enter}{Enter}N{Enter}{F10}{Enter}{F10}");
  const auto t = Tax("DS1");
  EXPECT_EQ(t->useBrackets[kStateTax], 'N') << shown.All();
  EXPECT_EQ(t->parts[kStateTax].brackets, (std::array<int16_t, 11>{}));
  EXPECT_DOUBLE_EQ(t->parts[kStateTax].taxCollected, 321.09) << "the totals of entry are never changed here";
}

TEST_F(MaintainSalesTaxTest, ACodeIsDeactivatedAndActivatedOnceEach) {
  // DS2: D, yes. DS2 again: D is refused (058), A activates. EX0 (active): A is
  // refused (059), Escape.
  const RunShown shown =
      Run(MaintainSalesTaxRecords, "NDS2{Enter}D{Enter}Y" "DS2{Enter}D{Enter}{Enter}A{Enter}" "EX0{Enter}A{Enter}{Enter}{Esc}{F10}");
  EXPECT_TRUE(shown.Showed("Deactivated")) << shown.All();
  EXPECT_TRUE(shown.Showed("This tax code is already deactivated.")) << shown.All();
  EXPECT_TRUE(shown.Showed("This tax code is already active.")) << shown.All();
  EXPECT_EQ(Tax("DS2")->status, 'A');
  EXPECT_EQ(Tax("EX0")->status, 'A');
}

TEST_F(MaintainSalesTaxTest, ANewCodeIsActiveForCustomersAndTakesASale) {
  Run(MaintainSalesTaxRecords, AddN10Keys());
  ASSERT_EQ(Tax("N10")->status, ' ');
  CloseAllFiles();
  // The customer form takes the code: BRIGHT's tax code becomes N10.
  Open(1);
  RunShown shown = Run(MaintainCustomers, "NBRIGHT{Enter}N{Enter}" + Down(11) + "N10{F10}{Enter}{F10}");
  ASSERT_EQ(Customer("BRIGHT")->taxCode, "N10") << shown.All();
  CloseAllFiles();
  // Enter Transactions: no report; the date; no automatic transactions now;
  // BRIGHT, a sale of product 1 for 100 with its 6 % of state tax.
  RunningFunction(2, 2);
  Keys("");
  OpenDuerunFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  auto& keys = Keys("N{Enter}{Enter}BRIGHT{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
                    "100{Enter}{Enter}{Enter}{Enter}{F10}{F10}Y{F10}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const std::string screens = keys.Snapshots().empty() ? "" : keys.Snapshots().back();
  Keys("");
  OpenDuerunFiles();
  EXPECT_DOUBLE_EQ(Customer("BRIGHT")->balance, 106.00) << screens;
}

}  // namespace
}  // namespace suite::testing_ar
