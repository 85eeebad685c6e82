// BILRUN2 on the in-memory terminal: its function table, the start of the sibling
// entry program, and the posting front end: post all, post a number range and come
// back straight to the range pop-up, refuse a voided invoice, say when there is
// nothing to post, delete the posted invoices, and keep out while another terminal
// works in invoicing.
#include <gtest/gtest.h>

#include "common/locks/module_semaphore.h"
#include "invoicing/bilrun2/bilrun2.h"
#include "invoicing/posting/tests/posting_fixture.h"
#include "runtime/program/lock_service.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

using testing_si::PostingFixture;

TEST(Bilrun2FunctionTable, HoldsTheQueriesTheEntryStartAndPosting) {
  const ModuleProgram program = Bilrun2Program();
  for (int selection = 1; selection <= 5; ++selection) {
    const bool held = selection <= 4;
    EXPECT_EQ(program.functions.count(selection), held ? 1u : 0u) << "selection " << selection;
  }
  EXPECT_EQ(program.notImplementedText, " The program selected does not exist.");
  EXPECT_EQ(program.errorFileName, "ARERROR");
}

class Bilrun2Test : public PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    PostingFront() = PostingFrontState{};
    SharedReport() = ReportOutput{};
    RunningFunction(2, 4, "SI");
    ProgramShared().WorkingDate = "03/20/24";
  }
  // Runs the front end over `keys`; true when it returned by itself, false when it
  // ended waiting in the module menu (the keys ran out there).
  bool Run(const std::string& keys) {
    Keys(keys);
    try {
      PostInvoicesFrontEnd();
      return true;
    } catch (const KeyScriptExhausted&) {
      return false;
    }
  }
  bool ReportHas(const std::string& text) const {
    for (const auto& line : SharedReport().ScreenLines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  void Reopen() {
    CloseAllFiles();
    OpenPostingTable();
  }
};

TEST_F(Bilrun2Test, PostingAllInvoicesPrintsTheReportAndReturnsToTheMenu) {
  AddStandardInvoices();
  // Post; all invoices; yes; the report on the screen; leave the report.
  EXPECT_FALSE(Run("PAY{Enter}{Enter}")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("P - Post Current Invoices                                ")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("A - All Invoices                                         "))
      << "the chosen lines stand at rows 3 and 5";
  EXPECT_TRUE(terminal_->Showed("Post Invoices (Y/N):"));
  EXPECT_TRUE(terminal_->Showed("Invoicing Program Selections")) << "back in the module menu";
  EXPECT_TRUE(ReportHas("Post Invoices Control Report"));
  EXPECT_TRUE(ReportHas("Totals..:  Number of Invoices =        8"));
  EXPECT_TRUE(ReportHas("P HW  HAMMER-16")) << "the inventory interface prints the item lines";
  Reopen();
  EXPECT_TRUE(HeaderOnFile('P', "000108"));
  EXPECT_DOUBLE_EQ(Customer("HARBOR").balance, 150.00);
}

TEST_F(Bilrun2Test, ANumberRangeComesBackToTheRangePopUp) {
  AddStandardInvoices();
  AddInvoice("000150", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 1.00, ' ', 'E'}}, 'V');
  // Post; numbers; a voided invoice is refused; 000102 to 000103; yes; report.
  EXPECT_TRUE(Run("PN000150{Enter}{Enter}000102{Enter}000103{Enter}Y{Enter}{Enter}")) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("This invoice has been voided.  You cannot post a voided invoice."))
      << terminal_->Messages();
  EXPECT_EQ(PostingFront().again, -1);
  // The dispatch loop comes back: the range pop-up at once; Escape leads to the
  // Program Options, F10 to the module menu.
  EXPECT_FALSE(Run("{Esc}{F10}"));
  EXPECT_TRUE(terminal_->Showed("POST OPTIONS")) << Snapshots();
  Reopen();
  EXPECT_TRUE(HeaderOnFile('P', "000102"));
  EXPECT_TRUE(HeaderOnFile('P', "000103"));
  EXPECT_TRUE(HeaderOnFile('C', "000101"));
  EXPECT_TRUE(HeaderOnFile('C', "000104"));
}

TEST_F(Bilrun2Test, AReversedDateRangeIsAskedAgain) {
  AddStandardInvoices();
  // Dates 03/16/24 to 03/15/24 refused ("107"); then 03/15/24 alone; no at the question.
  EXPECT_FALSE(Run("PD031624{Enter}031524{Enter}{Enter}031524{Enter}{Enter}N{F10}"));
  EXPECT_TRUE(terminal_->Showed("The beginning date is after the ending date.")) << Snapshots();
  Reopen();
  EXPECT_TRUE(HeaderOnFile('C', "000101")) << "nothing was posted after no";
}

TEST_F(Bilrun2Test, WithOnlyPostedInvoicesThePostRunSaysThereIsNothingToPost) {
  AddInvoice("000101", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 1.00, ' ', 'E'}});
  OpenPostingTable();
  ASSERT_EQ(Post().posted, 1);
  CloseAllFiles();
  EXPECT_FALSE(Run("P{Enter}{F10}"));
  EXPECT_TRUE(terminal_->ShowedMessage("There are no Current Invoices in the Invoice File to post."))
      << terminal_->Messages();
  EXPECT_FALSE(terminal_->Showed("POST OPTIONS")) << "no range is asked for";
}

TEST_F(Bilrun2Test, TheDeleteRunPurgesThePostedInvoices) {
  AddStandardInvoices();
  OpenPostingTable();
  ASSERT_EQ(Post().posted, 8);
  CloseAllFiles();
  // Delete; all; yes.
  EXPECT_FALSE(Run("DAY")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("Delete Invoices (Y/N):"));
  Reopen();
  EXPECT_EQ(Keys1(InvoicingRole::InvoiceHeader), (std::vector<std::string>{"C000105", "P000105"}));
}

TEST_F(Bilrun2Test, AnotherTerminalInInvoicingKeepsThePostingOut) {
  AddStandardInvoices();
  // Another terminal holds the invoicing module shared.
  int16_t other = 0;
  int status = -1;
  LockServiceOpenShared(ModuleSemaphoreFile("", "SI", "01"), other, status);
  ASSERT_EQ(status, kLockGranted);
  EXPECT_TRUE(Run("P{Enter}")) << Snapshots();
  LockServiceClose(other, status);
  EXPECT_TRUE(terminal_->ShowedMessage(OtherUsersInModuleText("Invoicing"))) << terminal_->Messages();
  Reopen();
  EXPECT_TRUE(HeaderOnFile('C', "000101"));
  EXPECT_FALSE(HeaderOnFile('P', "000101"));
}

TEST_F(Bilrun2Test, InvoiceEntryIsAnotherProgramThatFollowsTheMissingProgramRules) {
  InstallProgram("MENU.RTM");
  auto& terminal = Keys("{Enter}");
  EXPECT_THROW(StartInvoiceEntry(), ProgramEnded);
  EXPECT_TRUE(terminal.ShowedMessage("Program BILRUN1.RTM not found.  Returning to Main Menu.")) << terminal.Messages();
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_NE(started_[0].find("MENU.RTM"), std::string::npos);
}

}  // namespace
}  // namespace suite
