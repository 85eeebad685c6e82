// The G/L journal step: consolidation by account (groups that net below a cent
// dropped but still counted), the report lines, and Consolidate and Transfer over
// real files, with a second transfer appending and an interrupted transfer
// finished without posting any record twice or losing one posted since.
#include <gtest/gtest.h>

#include "receivables/lib/tests/ar_fixture.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_ar {
namespace {

TempGLTransactionRecord Gl(const std::string& account, double amount, const std::string& reference = "001001") {
  TempGLTransactionRecord r;
  r.account = PadText(account, 6);
  r.reference = PadText(reference, 8);
  r.date = 27000;
  r.description = PadText("PO 4471   -Sale", 25);
  r.amount = amount;
  return r;
}

const std::vector<TempGLTransactionRecord> kDay = {
    Gl("1200", 106.00), Gl("1200", -40.00), Gl("1200", 0.004),  // receivables: net 66.00
    Gl("2100", -5.00),  Gl("2100", -2.00),                      // state tax
    Gl("3000", 25.00),  Gl("3000", -25.004),                    // nets below a cent
    Gl("4000", -100.00), Gl("4000", 40.00), Gl("4000", 19.00),
};

TEST(GLConsolidation, OneRecordPerAccountDatedThePostingDateGroupsBelowACentDropped) {
  const GLConsolidation run = ConsolidateGLRecords(kDay, 27005);
  EXPECT_EQ(run.processed, 10);
  ASSERT_EQ(run.groups.size(), 4u);
  ASSERT_EQ(run.consolidated.size(), 3u);  // 3000 nets to -0.004 and disappears
  EXPECT_EQ(run.consolidated[0].account, "1200  ");
  EXPECT_DOUBLE_EQ(run.consolidated[0].amount, 66.00);
  EXPECT_EQ(run.consolidated[0].reference, "        ");
  EXPECT_EQ(run.consolidated[0].description, std::string(25, ' '));
  EXPECT_EQ(run.consolidated[0].date, 27005);
  EXPECT_DOUBLE_EQ(run.consolidated[1].amount, -7.00);
  EXPECT_DOUBLE_EQ(run.consolidated[2].amount, -41.00);
  EXPECT_DOUBLE_EQ(run.debits, 190.00);
  EXPECT_DOUBLE_EQ(run.credits, -172.00);
  EXPECT_DOUBLE_EQ(run.groups[2].debits, 25.00);
}

TEST(GLJournalReport, PicturesAndTheLinesOfTheThreeLayouts) {
  EXPECT_EQ(FormatPicture(-1234.5, "########.##-"), "    1234.50-");
  EXPECT_EQ(FormatPicture(1234567.891, "#,###,###,###.##-"), "    1,234,567.89 ");
  EXPECT_EQ(FormatPicture(42, "#####"), "   42");
  const std::string detail = JournalDetailLine(Gl("1200", -40), JournalLayout::Detail);
  EXPECT_EQ(detail.substr(1, 6), "1200  ");
  EXPECT_EQ(detail.substr(9, 1), "R");
  EXPECT_EQ(detail.substr(14, 8), "001001  ");
  EXPECT_EQ(detail.substr(25, 8), DateToText(27000));
  EXPECT_EQ(detail.substr(36, 10), "PO 4471   ");
  EXPECT_EQ(detail.substr(48, 14), "Sale          ");
  EXPECT_EQ(detail.substr(65, 12), "      40.00-");
  const std::string consolidated = JournalDetailLine(Gl("2100", -7), JournalLayout::Consolidated);
  EXPECT_EQ(consolidated.substr(42, 13), "        7.00-");
  EXPECT_EQ(consolidated.substr(58, 13), "        7.00-");
  const GLConsolidation run = ConsolidateGLRecords(kDay, 27005);
  const auto totals = JournalGrandTotalLines(run, JournalReportKind::Control, 3, "Create G/L Transfers Control Report");
  EXPECT_EQ(totals[1].substr(0, 46), "GRAND TOTALS - Transactions Processed  :    10");
  EXPECT_EQ(totals[2], std::string(15, ' ') + "Transactions In New File:     3");
  EXPECT_EQ(totals[6], std::string(15, ' ') + "Difference   :            18.00 ");
  EXPECT_EQ(totals.back(), "*** End Of - Create G/L Transfers Control Report ***");
  EXPECT_EQ(JournalGrandTotalLines(run, JournalReportKind::List, 0, "").back(), "*** End Of - G/L Transfer List ***");
}

class GLJournalFileTest : public ArFileTest {
 protected:
  void SetUp() override {
    ArFileTest::SetUp();
    files_ = GLJournalFileNames("", "01", "07", "01").value();
    CreateArFile(ArFile::TempGL);
    Fill(files_.temporary, kDay);
    CreateOptionsAndCompanyFiles();
  }
  // The receivables options file and the company file the step holds while it works.
  void CreateOptionsAndCompanyFiles() {
    FileCreateBlock block;
    FillCreateBlock(ArFileDefinitionOf(ArFile::Options), files_.options, block);
    int16_t status = -1;
    CreateKeyedFile(block, status);
    ASSERT_EQ(status, 0);
    CreateKeyedFile(CompanyFileBlock(), status);
    ASSERT_EQ(status, 0);
  }
  static void Fill(const std::string& name, const std::vector<TempGLTransactionRecord>& records) {
    OpenInSlots({name});
    for (const auto& r : records) ASSERT_EQ(Add(1, TempGLTransactionLayout().Pack(r), {TempGLKey(r.account)}), 0);
    CloseAllFiles();
  }
  static std::vector<TempGLTransactionRecord> Read(const std::string& name) {
    int16_t status = -1;
    auto records = ReadGLFile(name, status);
    EXPECT_EQ(status, 0) << name;
    return records;
  }
  static void CreateGL(const std::string& name) {
    FileCreateBlock block;
    FillCreateBlock(ArFileDefinitionOf(ArFile::TempGL), name, block, 1024);
    int16_t status = -1;
    CreateKeyedFile(block, status);
    ASSERT_EQ(status, 0) << name;
  }
  // The work file a crash left: `records` under the header `header`.
  void LeaveWorkFile(const std::vector<TempGLTransactionRecord>& records, const std::string& header) {
    CreateGL(files_.work);
    Fill(files_.work, records);
    if (header.empty()) return;
    OpenInSlots({files_.work});
    int16_t status = -1;
    RewriteHeaderRecord(Shared().Files.FileHandle[1], PadText(header, 50), status);
    ASSERT_EQ(status, 0);
    CloseAllFiles();
  }
  static int16_t DeleteIfPresentForTest(const std::string& name) {
    int16_t status = 0;
    DeleteKeyedFile(name, status);
    return status;
  }
  GLJournalFiles files_;
};

TEST_F(GLJournalFileTest, ConsolidateReplacesTheTemporaryFileByOneRecordPerAccount) {
  const GLJournalOutcome outcome = ConsolidateGLFile(files_, 27005);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  const auto records = Read(files_.temporary);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_DOUBLE_EQ(records[0].amount, 66.00);
  int exists = 0;
  FileExists(files_.work, exists);
  EXPECT_EQ(exists, 2);
}

TEST_F(GLJournalFileTest, TransferAppendsToTheTransferFileAndEmptiesTheTemporaryFile) {
  EXPECT_EQ(files_.transfer, "AR07X.D01");
  GLJournalOutcome outcome = TransferGLFile(files_, 27005);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  EXPECT_EQ(outcome.appended, 3);
  EXPECT_TRUE(Read(files_.temporary).empty());
  EXPECT_EQ(Read(files_.transfer).size(), 3u);
  // A second journal run in the same transfer period appends another set.
  Fill(files_.temporary, {Gl("1200", 10), Gl("4000", -10)});
  outcome = TransferGLFile(files_, 27006);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  const auto transfer = Read(files_.transfer);
  ASSERT_EQ(transfer.size(), 5u);
  EXPECT_EQ(transfer[1].date, 27006);  // key order: account 1200 of both runs first
}

TEST_F(GLJournalFileTest, AnInterruptedTransferIsFinishedWithoutPostingARecordTwice) {
  // The crash came after the batch was marked ready and one of its three
  // records had been appended; the temporary file was not emptied yet.
  const GLConsolidation run = ConsolidateGLRecords(kDay, 27005);
  CreateGL(files_.transfer);
  Fill(files_.transfer, {Gl("9999", 1), Gl("9999", -1)});  // an earlier run's records
  LeaveWorkFile(run.consolidated, "READY 00000002 00000010");
  Fill(files_.transfer, {run.consolidated[0]});

  const GLJournalOutcome outcome = RecoverGLJournal(files_);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  EXPECT_EQ(outcome.appended, 2);
  EXPECT_NE(outcome.recovered.find("2 records"), std::string::npos);
  EXPECT_EQ(Read(files_.transfer).size(), 5u);
  EXPECT_TRUE(Read(files_.temporary).empty());
}

TEST_F(GLJournalFileTest, AfterTheTemporaryFileWasEmptiedRecoveryKeepsWhatWasPostedSince) {
  // The crash came after the temporary file was emptied and one of the three
  // batch records appended; since then other terminals posted ten records, as
  // many as the batch was built from. They are new postings and stay.
  const GLConsolidation run = ConsolidateGLRecords(kDay, 27005);
  CreateGL(files_.transfer);
  Fill(files_.transfer, {Gl("9999", 1), Gl("9999", -1), run.consolidated[0]});
  LeaveWorkFile(run.consolidated, "APPEND 00000002");

  const GLJournalOutcome outcome = RecoverGLJournal(files_);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  EXPECT_EQ(outcome.appended, 2);
  EXPECT_EQ(Read(files_.transfer).size(), 5u);
  EXPECT_EQ(Read(files_.temporary).size(), kDay.size()) << "the postings made since the crash are kept";
  int exists = 0;
  FileExists(files_.work, exists);
  EXPECT_EQ(exists, 2);
}

TEST_F(GLJournalFileTest, AnInterruptedConsolidationTakesThePlaceOnlyOfTheFileItWasBuiltFrom) {
  // The crash came after the consolidated batch was marked complete, before the
  // temporary file was replaced; then another terminal posted one more record.
  const GLConsolidation run = ConsolidateGLRecords(kDay, 27005);
  LeaveWorkFile(run.consolidated, "CONSOLIDATED 00000010");
  Fill(files_.temporary, {Gl("1200", 12.5)});

  GLJournalOutcome outcome = RecoverGLJournal(files_);
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.problem.find("holds 11 records, not the 10"), std::string::npos) << outcome.problem;
  EXPECT_EQ(Read(files_.temporary).size(), 11u) << "the posting made since the crash is kept";

  // Without that posting the consolidation is finished.
  ASSERT_EQ(DeleteIfPresentForTest(files_.temporary), 0);
  CreateArFile(ArFile::TempGL);
  Fill(files_.temporary, kDay);
  outcome = RecoverGLJournal(files_);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  EXPECT_NE(outcome.recovered.find("consolidation"), std::string::npos);
  EXPECT_EQ(Read(files_.temporary).size(), run.consolidated.size());
}

TEST_F(GLJournalFileTest, AnUnfinishedBatchIsDroppedAndTheTemporaryFileKept) {
  LeaveWorkFile({Gl("1200", 66)}, "");
  const GLJournalOutcome outcome = RecoverGLJournal(files_);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  EXPECT_EQ(outcome.recovered, "");
  EXPECT_EQ(Read(files_.temporary).size(), kDay.size());
  int exists = 0;
  FileExists(files_.work, exists);
  EXPECT_EQ(exists, 2);
}

// Another program posting to the temporary G/L file, in a process of its own: it
// opens `names` (mode 6) and adds one record to the last of them on request.
class PostingProgram {
 public:
  explicit PostingProgram(std::vector<std::string> names)
      : partner_({[names] { return OpenForAnotherProgram(names); },
                  [names] {
                    TempGLTransactionRecord r = Gl("1200", 7.50, "009001");
                    auto& s = Shared();
                    const auto slot = static_cast<int16_t>(names.size());
                    s.FileSlot = slot;
                    s.Files.RecordBuffer[static_cast<size_t>(slot)] = TempGLTransactionLayout().Pack(r);
                    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
                    s.Files.KeyValue[static_cast<size_t>(slot)] = TempGLKey(r.account);
                    AddRecord();
                    return s.FileStatus;
                  }}) {}
  int16_t Open() { return partner_.Run(0); }
  int16_t Post() { return partner_.Run(1); }
  void End() { partner_.Stop(); }

 private:
  suite::testing::PartnerProcess partner_;
};

// A program that posts to the temporary file keeps the receivables options file
// open while it works (invoice posting under the invoicing hold, say): neither step
// starts then, and nothing is written.
TEST_F(GLJournalFileTest, BothStepsAreRefusedWhileAPostingProgramHasTheOptionsFileOpen) {
  PostingProgram invoicePosting({files_.options, files_.temporary});
  ASSERT_EQ(invoicePosting.Open(), 0);
  const GLJournalOutcome consolidate = ConsolidateGLFile(files_, 27005);
  EXPECT_EQ(consolidate.status, kStatusInUse);
  EXPECT_EQ(consolidate.problem, "A/R/OPTIONS FILE FOR 01 in use by another program.");
  const GLJournalOutcome transfer = TransferGLFile(files_, 27005);
  EXPECT_EQ(transfer.status, kStatusInUse);
  EXPECT_EQ(transfer.problem, "A/R/OPTIONS FILE FOR 01 in use by another program.");
  EXPECT_EQ(Read(files_.temporary).size(), kDay.size());
  for (const std::string& name : {files_.work, files_.transfer}) {
    int exists = 0;
    FileExists(name, exists);
    EXPECT_EQ(exists, 2) << name << " was not created";
  }
  invoicePosting.End();
  EXPECT_EQ(ConsolidateGLFile(files_, 27005).status, 0);
}

// A record that reaches the temporary file after the step read it (a program that
// posts without the options file open) is not in the batch: the step sees the count
// change, leaves the temporary file as it is and says so. No posting is lost.
TEST_F(GLJournalFileTest, ARecordPostedWhileAStepRunsStaysInTheTemporaryFile) {
  PostingProgram poster({files_.temporary});
  ASSERT_EQ(poster.Open(), 0);
  size_t expected = kDay.size();
  for (const bool transfer : {false, true}) {
    const auto postNow = [&poster] { ASSERT_EQ(poster.Post(), 0); };
    const GLJournalOutcome outcome =
        transfer ? TransferGLFile(files_, 27005, postNow) : ConsolidateGLFile(files_, 27005, postNow);
    ++expected;
    EXPECT_EQ(outcome.status, kStatusInUse) << transfer;
    EXPECT_NE(outcome.problem.find("holds " + std::to_string(expected) + ", not " + std::to_string(expected - 1)),
              std::string::npos)
        << outcome.problem;
    EXPECT_EQ(Read(files_.temporary).size(), expected) << "every posting is kept";
    int exists = 0;
    FileExists(files_.work, exists);
    EXPECT_EQ(exists, 2) << "no batch is left waiting";
  }
  EXPECT_TRUE(Read(files_.transfer).empty()) << "nothing was transferred";
  poster.End();
}

// The files of the step's table are named in its messages by their descriptions:
// each one held elsewhere with writing denied stops the transfer before it writes.
TEST_F(GLJournalFileTest, AFileInUseIsNamedByItsDescription) {
  CreateGL(files_.transfer);
  const struct { std::string file; const char* text; } cases[] = {
      {files_.temporary, "A/R transfer FILE FOR 01 in use by another program."},
      {files_.transfer, "A/R G/L Xfer FILE FOR 01 in use by another program."},
      {files_.company, "COMPANY FILE FOR 01 in use by another program."},
  };
  for (const auto& c : cases) {
    int16_t handle = 0, status = -1;
    OpenKeyedFileDenyWrite(c.file, handle, status);
    ASSERT_EQ(status, 0) << c.file;
    const GLJournalOutcome outcome = TransferGLFile(files_, 27005);
    CloseFileHandle(handle);
    EXPECT_EQ(outcome.status, kStatusInUse) << c.file;
    EXPECT_EQ(outcome.problem, c.text);
    EXPECT_EQ(Read(files_.temporary).size(), kDay.size());
    EXPECT_TRUE(Read(files_.transfer).empty());
  }
}

}  // namespace
}  // namespace suite::testing_ar
