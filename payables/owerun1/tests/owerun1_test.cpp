// OWERUN1 run whole through the module frame on the in-memory terminal: started by
// the suite menu it shows the payables menu; selections it does not hold answer
// "Program not implemented"; Enter Invoices takes a vendor, adds one on the fly, or
// tells that another program holds it; a terminal without a printer record is told so
// before the menu.
//
// The keys of an Enter Invoices run begin with the control-report question ("N") and
// the run screen accepted as it stands ("{Enter}" three times, "Y{Enter}").
#include "payables/owerun1/owerun1.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_layouts.h"
#include "payables/owerun1/tests/owerun1_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_ap {
namespace {

TEST(OwerunFunctionTable, HoldsItsFourSelectionsAndAnswersTheRestNotImplemented) {
  const ModuleProgram program = OwerunProgram();
  for (int selection = 1; selection <= 12; ++selection)
    EXPECT_EQ(program.functions.count(selection), selection <= 4 ? 1u : 0u) << "selection " << selection;
  EXPECT_EQ(program.notImplementedText, "Program not implemented");
  EXPECT_EQ(program.errorFileName, "APERROR");
  EXPECT_EQ(program.helpFileName, "APHELP");
}

TEST_F(OwerunTest, StartedByTheSuiteMenuItShowsThePayablesMenu) {
  MakeCompany({.demo = true});
  Run(0, "E");
  EXPECT_EQ(StartedProgram(), "APPROC1.RTM");
  EXPECT_TRUE(terminal_->Showed("Accounts Payable Program Selections"));
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(stored.substr(13, 4), "0202");
}

TEST_F(OwerunTest, ASelectionItDoesNotHoldAnswersNotImplemented) {
  MakeCompany({.demo = true});
  Run(5, "{Enter}{Esc}");
  EXPECT_TRUE(terminal_->ShowedMessage("Program not implemented")) << terminal_->Messages();
  EXPECT_EQ(StartedProgram(), "MENU.RTM") << "leaving the menu";
}

TEST_F(OwerunTest, EnterInvoicesAddsAVendorOnTheFly) {
  MakeCompany({.demo = true});
  Run(2, "N{Enter}{Enter}{Enter}Y{Enter}"                  // no report, the run screen
         "NEWV09{Enter}Y"                                  // not on file: add it
         "Pier Nine Marine{F10}{Enter}61000{F10}Y{Enter}"  // the form, accepted
         "{Esc}"                                           // no invoice for it now
         "{F10}{Esc}");                                    // the menu, and out
  EXPECT_TRUE(terminal_->Showed("NOT ON FILE - ADD (Y/N):"));
  EXPECT_TRUE(terminal_->Showed("Pier Nine Marine")) << "the new vendor's name shown at the prompt";
  EXPECT_TRUE(terminal_->Showed("Invoice Number.........:")) << "the new vendor is taken for its invoices";
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  Open();
  const std::string v = Vendor("NEWV09");
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(GetField(kVendorSlot, kVenGLAccount, v), "061000");
}

TEST_F(OwerunTest, AVendorHeldByAnotherProgramIsTold) {
  MakeCompany({.demo = true});
  const std::string vendorFile = FileOf(PayablesFile::Vendor);
  suite::testing::PartnerProcess other({[vendorFile] {
    if (testing_jc::OpenInSlots({vendorFile}) != 0) return int16_t{-5};
    if (!SeekExactKey(1, 1, "ACME01")) return int16_t{-6};
    int16_t granted = 0;
    LockRecord(1, granted);
    return granted;
  }});
  ASSERT_EQ(other.Run(0), -1);
  Run(2, "N{Enter}{Enter}{Enter}Y{Enter}ACME01{Enter}{Enter}{F10}{Esc}");
  EXPECT_TRUE(terminal_->ShowedMessage("Accounts Payable Vendor File For 01 record: ACME01 is in use by another program."))
      << terminal_->Messages();
  EXPECT_FALSE(terminal_->Showed("Invoice Number.........:")) << "the vendor was not taken";
}

TEST_F(OwerunTest, AVendorMarkedDeletedIsNotTaken) {
  MakeCompany({.demo = true});
  Open();
  ASSERT_TRUE(ReadRecordByExactKey(kVendorSlot, 1, "DELTA2"));
  Shared().Files.RecordBuffer[kVendorSlot][0] = '\xFF';
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  CloseAllFiles();
  Run(2, "N{Enter}{Enter}{Enter}Y{Enter}DELTA2{Enter}{Enter}{F10}{Esc}");
  EXPECT_TRUE(terminal_->ShowedMessage("Vendor record has just been deleted.")) << terminal_->Messages();
  EXPECT_FALSE(terminal_->Showed("Invoice Number.........:"));
}

TEST_F(OwerunTest, ATerminalWithoutAPrinterRecordSeesTheMessageAndThenTheMenu) {
  MakeCompany({.demo = true, .printerRecord = false});
  Run(2, "{Enter}{Esc}");
  EXPECT_TRUE(terminal_->ShowedMessage("Accounts Payable Printer Assignments Record For Terminal 01 not found."))
      << terminal_->Messages();
  EXPECT_TRUE(terminal_->Showed("Accounts Payable Program Selections"));
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
}

}  // namespace
}  // namespace suite::testing_ap
