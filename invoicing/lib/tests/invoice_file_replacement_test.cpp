// Replacing the invoice files by a delete run's work pair: a program that dies
// before any step of the replacement, or between a data file and its key file,
// leaves files from which the next start rebuilds either the old pair (nothing
// deleted) or the new one, never a mix and never a missing file.
#include "invoicing/lib/invoice_file_replacement.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_records.h"
#include "receivables/lib/tests/ar_fixture.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

class InvoiceFileReplacementTest : public testing_ar::ArFileTest {
 protected:
  void SetUp() override {
    ArFileTest::SetUp();
    names_ = InvoiceFileNamesFor("", "01").value();
    Fresh();
  }
  // Every file of the directory removed and the two pairs made again.
  void Fresh() {
    CloseAllFiles();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove_all(entry);
    // The current pair holds invoices 1-4; the work pair only 3 and 4.
    Fill(InvoicingFile::Header, names_.header, 4, 1);
    Fill(InvoicingFile::Detail, names_.detail, 4, 1);
    Fill(InvoicingFile::NewHeader, names_.newHeader, 2, 3);
    Fill(InvoicingFile::NewDetail, names_.newDetail, 2, 3);
  }
  void TearDown() override {
    SetReplacementStepHook({});
    ArFileTest::TearDown();
  }

  static void Fill(InvoicingFile file, const std::string& name, int count, int first) {
    ASSERT_EQ(CreateInvoicingFile(file, name), 0);
    OpenInSlots({name});
    const bool header = InvoicingFileDefinitionOf(file).recordLength == kInvoiceHeaderLength;
    for (int n = first; n < first + count; ++n) {
      const std::string number = "00000" + std::to_string(n);
      if (header) {
        InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
        h.status = 'P';
        h.invoiceNumber = number;
        h.customerId = "C" + number;
        ASSERT_EQ(Add(1, InvoiceHeaderLayout().Pack(h), {InvoiceHeaderKey1Of(h), InvoiceHeaderKey2Of(h)}), 0);
      } else {
        InvoiceDetailRecord l = InvoiceDetailLayout().Blank();
        l.status = 'P';
        l.invoiceNumber = number;
        l.lineType = "FR";
        ASSERT_EQ(Add(1, InvoiceDetailLayout().Pack(l), {InvoiceDetailKey1Of(l)}), 0);
      }
    }
    CloseAllFiles();
  }

  // The invoice numbers in a file, in key-1 order.
  static std::string Numbers(const std::string& name) {
    OpenInSlots({name});
    auto& s = Shared();
    std::string out;
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.RecordOperation = kSeekFirst;
    for (SeekKey(); EntryFound(s.FileStatus); SeekKey()) {
      out += s.Files.KeyValue[1].substr(6, 1);
      s.RecordOperation = kSeekNext;
    }
    CloseAllFiles();
    return out;
  }

  static bool OnDisk(const std::string& name) { return std::filesystem::exists(name); }

  void ExpectOnly(const char* numbers) {
    EXPECT_EQ(Numbers(names_.header), numbers);
    EXPECT_EQ(Numbers(names_.detail), numbers);
    for (const std::string& gone : {names_.newHeader, names_.newDetail, names_.backupHeader, names_.backupDetail}) {
      EXPECT_FALSE(OnDisk(gone)) << gone;
      EXPECT_FALSE(OnDisk(KeyFileName(gone))) << gone;
    }
  }

  InvoiceFileNames names_;
};

TEST_F(InvoiceFileReplacementTest, TheWorkPairTakesTheNamesOfTheInvoiceFiles) {
  const ReplacementOutcome outcome = ReplaceInvoiceFiles(names_);
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  ExpectOnly("34");
  EXPECT_EQ(RecoverInvoiceFiles(names_).recovered, "") << "nothing is left to recover";
}

// Dies before step k (k = 7: after the last); the next start finishes or undoes it.
TEST_F(InvoiceFileReplacementTest, ADeathBeforeAnyStepLeavesTheOldOrTheNewPair) {
  for (int step = 1; step <= 7; ++step) {
    SCOPED_TRACE("died before step " + std::to_string(step));
    Fresh();
    CloseAllFiles();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetReplacementStepHook([step](int reached) {
        if (reached == step) _exit(0);
      });
      const ReplacementOutcome outcome = ReplaceInvoiceFiles(names_);
      _exit(outcome.status == 0 ? 0 : 3);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
    const ReplacementOutcome recovered = RecoverInvoiceFiles(names_);
    ASSERT_EQ(recovered.status, 0) << recovered.problem;
    ExpectOnly(step == 1 ? "1234" : "34");
    if (step == 1) {
      EXPECT_NE(recovered.recovered.find("no invoice was deleted"), std::string::npos);
    } else if (step < 7) {
      EXPECT_EQ(recovered.recovered, "An interrupted delete run of posted invoices was completed.");
    }
  }
}

// A move stopped after the data file and before the key file.
TEST_F(InvoiceFileReplacementTest, AMoveStoppedBetweenItsDataAndKeyFilesIsFinished) {
  const struct { const char* what; bool secondMove; } cases[] = {{"current pair to backup", false},
                                                                 {"work pair in", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    CloseAllFiles();
    // A replacement lets go of its connections (their WAL folded in) before it moves
    // a file; the moves below are made by hand, so they need the same.
    CloseKeptConnections();
    std::filesystem::rename(names_.header, names_.backupHeader);
    std::filesystem::rename(KeyFileName(names_.header), KeyFileName(names_.backupHeader));
    if (c.secondMove) {
      std::filesystem::rename(names_.detail, names_.backupDetail);
      std::filesystem::rename(KeyFileName(names_.detail), KeyFileName(names_.backupDetail));
      std::filesystem::rename(names_.newHeader, names_.header);  // its key file still under the work name
    } else {
      std::filesystem::rename(names_.detail, names_.backupDetail);  // its key file still under the old name
    }
    const ReplacementOutcome recovered = RecoverInvoiceFiles(names_);
    ASSERT_EQ(recovered.status, 0) << recovered.problem;
    ExpectOnly("34");
  }
}

TEST_F(InvoiceFileReplacementTest, AFileHeldByAnotherProgramStopsTheReplacementAndKeepsTheInvoices) {
  int16_t handle = 0, status = -1;
  OpenKeyedFileDenyWrite(names_.detail, handle, status);
  ASSERT_EQ(status, 0);
  const ReplacementOutcome outcome = ReplaceInvoiceFiles(names_);
  CloseFileHandle(handle);
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.problem.find("nothing was deleted"), std::string::npos) << outcome.problem;
  ExpectOnly("1234");
}

}  // namespace
}  // namespace suite
