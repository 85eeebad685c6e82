// Create G/L Journal Entries through the screen: List prints and writes
// nothing, Transfer from the menu writes the transfer file and empties the
// temporary file, and Consolidate is refused while another terminal holds the
// module.
#include <gtest/gtest.h>

#include "common/locks/module_semaphore.h"
#include "receivables/duerun/tests/duerun_fixture.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/program/lock_service.h"

namespace suite::testing_ar {
namespace {

class JournalTest : public DuerunTest {
 protected:
  void SetUp() override {
    DuerunTest::SetUp();
    OpenInSlots({Name("TGLT")});
    const struct { const char* account; double amount; } records[] = {
        {" 12000", 106}, {" 40000", -100}, {" 23100", -5}, {" 23200", -1}, {" 12000", -20}, {" 10100", 20}};
    for (const auto& r : records) {
      TempGLTransactionRecord g;
      g.account = r.account;
      g.reference = "001001  ";
      g.date = 27000;
      g.description = PadText("PO 4471   -Sale", 25);
      g.amount = r.amount;
      ASSERT_EQ(Add(1, TempGLTransactionLayout().Pack(g), {TempGLKey(g.account)}), 0);
    }
    CloseAllFiles();
  }
};

TEST_F(JournalTest, ListPrintsEveryRecordWithItsTotalsAndWritesNothing) {
  Open(6);
  // Screen report; L and its report; the menu comes back.
  Keys("{Enter}L{Enter}");
  EXPECT_THROW(CreateGLJournalEntries(), KeyScriptExhausted);
  const auto& lines = SharedReport().ScreenLines;
  bool detailHeading = false, processed = false, end = false;
  for (const auto& line : lines) {
    if (line.rfind("ACCOUNT  SC   REFERENCE", 0) == 0) detailHeading = true;
    if (line.rfind("GRAND TOTALS - Transactions Processed:     6", 0) == 0) processed = true;
    if (line == "*** End Of - G/L Transfer List ***") end = true;
  }
  EXPECT_TRUE(detailHeading) << Snapshots();
  EXPECT_TRUE(processed) << Snapshots();
  EXPECT_TRUE(end) << Snapshots();
  int16_t status = -1;
  EXPECT_EQ(ReadGLFile(Name("TGLT"), status).size(), 6u) << "the list changes nothing";
  int exists = 0;
  FileExists(ArDataFileName("", "01", "X", "01").value(), exists);
  EXPECT_EQ(exists, 2) << "no transfer file";
}

TEST_F(JournalTest, TransferWritesTheTransferFileAndLeavesTheTemporaryFileEmpty) {
  Open(6);
  // Screen report; T; continue; the posting date; the report viewer.
  auto& keys = Keys("{Enter}TY{Enter}{Enter}");
  EXPECT_THROW(CreateGLJournalEntries(), KeyScriptExhausted);
  int16_t status = -1;
  const auto transfer = ReadGLFile(ArDataFileName("", "01", "X", "01").value(), status);
  ASSERT_EQ(status, 0) << keys.Messages();
  EXPECT_EQ(transfer.size(), 5u);  // one record per account
  EXPECT_TRUE(ReadGLFile(Name("TGLT"), status).empty());
  bool total = false;
  for (const auto& line : SharedReport().ScreenLines)
    if (line.find("Transactions In New File:     5") != std::string::npos) total = true;
  EXPECT_TRUE(total);
}

TEST_F(JournalTest, CreateAfterConsolidateInTheSameRunPrintsTheConsolidatedLayout) {
  Open(6);
  // Screen report; C and its report; T, continue, the posting date and its report.
  Keys("{Enter}C{Enter}TY{Enter}{Enter}");
  EXPECT_THROW(CreateGLJournalEntries(), KeyScriptExhausted);
  const auto& lines = SharedReport().ScreenLines;
  bool consolidatedHeading = false;
  for (const auto& line : lines)
    if (line.rfind("ACCOUNT   SC   POST DATE", 0) == 0) consolidatedHeading = true;
  EXPECT_TRUE(consolidatedHeading) << Snapshots();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "*** End Of - Create G/L Transfers Control Report ***");
  EXPECT_EQ(lines.back(), "*** End Of - Create G/L Journal Entries Control Report ***");
  int16_t status = -1;
  const auto transfer = ReadGLFile(ArDataFileName("", "01", "X", "01").value(), status);
  ASSERT_EQ(transfer.size(), 5u);
  EXPECT_EQ(transfer[1].account, " 12000");
  EXPECT_DOUBLE_EQ(transfer[1].amount, 86.00);
  EXPECT_TRUE(ReadGLFile(Name("TGLT"), status).empty());
}

// The wait line goes once the consolidation is done and the Transfer Options menu
// is back (a report to disk leaves no viewer that would clear the screen).
TEST_F(JournalTest, TheWaitLineOfTheConsolidationGoesWhenTheMenuComesBack) {
  Open(6);
  auto& keys = Keys("DCONSOL.TXT{Enter}C");
  EXPECT_THROW(CreateGLJournalEntries(), KeyScriptExhausted);
  const std::string menu = keys.Snapshots().back();
  EXPECT_NE(menu.find("Consolidate G/L Transfers"), std::string::npos) << menu;
  EXPECT_EQ(menu.find("Please wait while consolidating transfers..."), std::string::npos) << menu;
  int16_t status = -1;
  EXPECT_EQ(ReadGLFile(Name("TGLT"), status).size(), 5u) << "consolidated: one record per account";
}

TEST_F(JournalTest, ConsolidateIsRefusedWhileAnotherTerminalHoldsTheModule) {
  ::setenv("SUITE_TERMINAL_ID", "OTHER", 1);
  RunningFunction(2, 2);
  Keys("");
  LockModuleShared("", "AR");
  std::string other;
  FetchParameterString(other);
  const int16_t otherHandle = GetParameterHandle(other, 108);
  ::setenv("SUITE_TERMINAL_ID", "ARTEST", 1);
  ParameterString() = std::string(kParameterLength, ' ');

  Open(6);
  auto& keys = Keys("{Enter}C{Enter}");
  EXPECT_THROW(CreateGLJournalEntries(), KeyScriptExhausted);
  EXPECT_TRUE(keys.ShowedMessage(OtherUsersInModuleText("Accounts Receivable"))) << keys.Messages();
  int16_t status = -1;
  EXPECT_EQ(ReadGLFile(Name("TGLT"), status).size(), 6u) << "nothing consolidated";
  int closed = 0;
  LockServiceClose(otherHandle, closed);
}

}  // namespace
}  // namespace suite::testing_ar
