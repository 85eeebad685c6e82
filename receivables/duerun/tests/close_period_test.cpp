// The period close over the files of company "01": the carry rules with and
// without kept detail and at a year end, the final pass (balance forward,
// history, temporary customers removed with their ship-to and automatic
// records), three closes in a row, the 99 -> 00 wrap, a close killed at random
// points and run again, and the close from its screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <map>
#include <thread>

#include "receivables/duerun/close_period.h"
#include "receivables/duerun/tests/duerun_fixture.h"
#include "receivables/lib/ar_ledger.h"
#include "runtime/core/dates.h"
#include "runtime/files/unit_of_work.h"

namespace suite::testing_ar {
namespace {

// The files kept once per period, as FileOf puts the period code in their names. The options
// record is not in the list because there is one per company. Snapshot, the copies for period 99
// and the restore after a kill walk this list, so a file left out here would go uncompared and
// unrestored.
const std::vector<ArFile> kSet = {ArFile::Customer,     ArFile::SalesTax,    ArFile::AutoTransaction,
                                  ArFile::Distribution, ArFile::ShipTo,      ArFile::Transaction,
                                  ArFile::TempGL};

std::string FileOf(const std::string& period, ArFile file) {
  return ArDataFileName("", period, ArFileDefinitionOf(file).base, "01").value();
}
std::string OptionsFile() { return ArOptionsFileName("", "01").value(); }

// Two kinds of helper share the file slots. AddCustomer, SetBalance and AddEntry work on the open
// table through the ArShared slots, so OpenPeriod must come first. SetOptions, OptionsOnFile,
// Entries, Transactions and CustomerIn close everything, open one file by name in slot 1 and close
// it again, so the table has to be reopened after any of them.
class ClosePeriodTest : public DuerunTest {
 protected:
  // The table of `period` open as entry opens it.
  void OpenPeriod(const std::string& period) {
    // The options are written first because SetOptions closes all files, and a table opened before
    // it would be lost.
    SetOptions([&](ArOptionsRecord& o) { o.periodCode = period; });
    Open(2);
  }

  static void SetOptions(const std::function<void(ArOptionsRecord&)>& change) {
    CloseAllFiles();
    OpenInSlots({OptionsFile()});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "AR"));
    ArOptionsRecord o = ArOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    change(o);
    Shared().FileSlot = 1;
    // The rewrite goes over the record that the exact-key read above found in slot 1, so only the
    // fields touched by `change` differ afterwards.
    PackRecord(ArOptionsLayout(), o);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
  static ArOptionsRecord OptionsOnFile() {
    CloseAllFiles();
    OpenInSlots({OptionsFile()});
    ReadRecordByExactKey(1, 1, "AR");
    const ArOptionsRecord o = ArOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return o;
  }

  static void AddCustomer(const char* id, char type, double balance) {
    CustomerRecord c = NewCustomerRecord(id, "T51");
    c.name = std::string("Customer ") + id;
    c.accountType = type;
    c.balance = balance;
    // Kept different from the balance so that the two can be told apart after a close: B200 with
    // balance 70 starts with 120, the figure expected back when the close is not a year end.
    c.ytdDebits = balance + 50;
    // The customer is entered under all three keys: ID, class and name. The name "Customer T400"
    // is what lets a test count the entries left under key 3 when a temporary customer is removed.
    ASSERT_EQ(Add(ArShared().CustomerFileSlot, CustomerLayout().Pack(c),
                  {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)}),
              0);
  }
  static void SetBalance(const char* id, double balance) {
    CustomerRecord c = Customer(id);
    c.balance = balance;
    RewriteCustomer(c);
  }
  // The period becomes part of the transaction's second key: invoice 000500 of C100 entered in
  // period 01 is found there under "C100  00050001". The customer's balance is not touched, so
  // callers set a matching one themselves.
  static void AddEntry(const char* id, const char* invoice, const char* type, double amount,
                       const std::string& period) {
    TransactionRecord t = NewTransactionRecord(id, invoice, type, period);
    t.date = ParseDate("03/05/24").dayNumber;
    t.amount = amount;
    ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0);
  }

  // The period's customers: C100 (regular) owes 100 on 000500 and has paid
  // 000501; B200 (balance forward) owes 70; T300 (temporary) nets to 0 over an
  // invoice and an unapplied credit of this period; T400 (temporary) has nothing
  // but a ship-to address and an automatic transaction.
  void BuildPeriod(const std::string& period = "01") {
    OpenPeriod(period);
    // The balances agree with the entries below: C100 has 100 + 50 - 50 = 100, B200 has 70, and
    // T300 has 30 - 30 = 0.
    SetBalance("C100", 100);
    AddEntry("C100", "000500", "SA", 100, period);
    AddEntry("C100", "000501", "SA", 50, period);
    AddEntry("C100", "000501", "PA", -50, period);
    AddCustomer("B200", 'B', 70);
    AddEntry("B200", "000600", "SA", 70, period);
    AddCustomer("T300", 'T', 0);
    AddEntry("T300", "000700", "SA", 30, period);
    AddEntry("T300", "0     ", "CR", -30, period);
    AddCustomer("T400", 'T', 0);
    ShipToRecord ship = ShipToLayout().Blank();
    ship.customerId = "T400";
    ship.shipToId = "S1";
    ship.name = "Dockside";
    ASSERT_EQ(Add(ArShared().ShipToFileSlot, ShipToLayout().Pack(ship), {ShipToKey("T400", "S1")}), 0);
    AutoTransactionRecord automatic = NewAutoTransactionRecord("T400", "01");
    ASSERT_EQ(Add(ArShared().AutoTransactionFileSlot, AutoTransactionLayout().Pack(automatic),
                  {AutoTransactionKey("T400", "01")}),
              0);
    // Leaves no file open, so the close starts without this process holding the table.
    CloseAllFiles();
  }

  // The ending date is the same for each request, even when several closes follow one another; the
  // new period's number comes from the options record, not from here.
  static PeriodCloseRequest Request(bool yearEnd = false, bool onlyOpen = false) {
    PeriodCloseRequest r;
    r.dataPath = "";
    r.companyCode = "01";
    r.endingDate = ParseDate("03/31/24").dayNumber;
    r.yearEnd = yearEnd;
    r.onlyOpenDetail = onlyOpen;
    r.glPeriods = 12;
    return r;
  }
  static PeriodCloseHooks Overwrite(bool yes) {
    PeriodCloseHooks hooks;
    // The answer is captured by value because the hook is called after this function has returned.
    hooks.overwrite = [yes](const std::string&, const std::string&) { return yes; };
    return hooks;
  }

  // Every entry of every key of a file: "key number|key|record".
  static std::vector<std::string> Entries(const std::string& name, int keys) {
    std::vector<std::string> entries;
    CloseAllFiles();
    // FileExists reports 0 for a file that is there. Starting from 2 means that a result left
    // unset is not taken for a file on disk.
    int exists = 2;
    FileExists(name, exists);
    // A marker instead of an empty list, so that a missing file does not compare equal to one that
    // exists without records.
    if (exists != 0) return {"missing"};
    OpenInSlots({name});
    for (int16_t k = 1; k <= keys; ++k)
      PassOverKeyRange(1, k, "", "", [&](const PassEntry& e) {
        // The record is stored with each of its keys, so a snapshot shows a changed record as well
        // as a lost or extra key entry. The record's position in the file is left out, so two
        // files with the same content in a different physical order still compare equal.
        entries.push_back(std::to_string(k) + "|" + e.key + "|" + e.record);
        return true;
      });
    CloseAllFiles();
    return entries;
  }
  static std::vector<std::string> Snapshot(const std::string& period) {
    std::vector<std::string> all;
    for (ArFile file : kSet) {
      const auto entries = Entries(FileOf(period, file), static_cast<int>(ArFileDefinitionOf(file).keys.size()));
      all.insert(all.end(), entries.begin(), entries.end());
    }
    // The options come last and give one entry. Tests that compare only the period's files rely on
    // this and drop it with pop_back.
    const auto options = Entries(OptionsFile(), 1);
    all.insert(all.end(), options.begin(), options.end());
    return all;
  }

  static std::vector<TransactionRecord> Transactions(const std::string& period) {
    std::vector<TransactionRecord> found;
    CloseAllFiles();
    OpenInSlots({FileOf(period, ArFile::Transaction)});
    PassOverKeyRange(1, 1, "", "", [&](const PassEntry& e) {
      found.push_back(TransactionLayout().Unpack(e.record));
      return true;
    });
    CloseAllFiles();
    return found;
  }
  static std::optional<CustomerRecord> CustomerIn(const std::string& period, const char* id) {
    CloseAllFiles();
    OpenInSlots({FileOf(period, ArFile::Customer)});
    std::optional<CustomerRecord> c;
    if (ReadRecordByExactKey(1, 1, CustomerKey(id))) c = CustomerLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return c;
  }
  static size_t EntriesOf(const std::string& name, int key, const std::string& prefix) {
    size_t n = 0;
    // Entries returns keys 1 up to `key`, so the first comparison keeps only the wanted one. The
    // prefix is compared from position 2, after a one-digit key number and the bar: "2|C100
    // 00050001". A missing file counts as 0.
    for (const auto& e : Entries(name, key))
      if (e.compare(0, 2, std::to_string(key) + "|") == 0 && e.compare(2, prefix.size(), prefix) == 0) ++n;
    return n;
  }
};

TEST_F(ClosePeriodTest, WithoutKeptDetailOnlyOpenInvoicesOfRegularCustomersAreCarried) {
  BuildPeriod();
  SetOptions([](ArOptionsRecord& o) {
    o.glInterface = 'Y';
    o.glTransferPeriod = "12";
  });
  // Taken after the options are set, so that the close is the one thing that can account for a
  // difference later.
  const auto before = Snapshot("01");
  const PeriodCloseOutcome outcome = RunPeriodClose(Request(), Overwrite(false));
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  EXPECT_EQ(outcome.newPeriod, "02");
  const ArOptionsRecord options = OptionsOnFile();
  EXPECT_EQ(options.periodCode, "02");
  EXPECT_EQ(options.glTransferPeriod, "01") << "after 12 of 12 G/L periods";
  auto oldNow = Snapshot("01");
  oldNow.pop_back();  // the options record moved on; the period's files did not
  auto oldBefore = before;
  oldBefore.pop_back();
  EXPECT_EQ(oldNow, oldBefore) << "the closed period's files stay as they were";

  const auto carried = Transactions("02");
  ASSERT_EQ(carried.size(), 1u) << "C100's open 000500; B200 and T300 keep no detail, 000501 was paid";
  EXPECT_EQ(carried[0].invoiceNumber, "000500");
  EXPECT_EQ(carried[0].status, 'O');
  EXPECT_EQ(EntriesOf(FileOf("02", ArFile::Transaction), 2, "C100  00050001"), 1u)
      << "key 2 names the period the transaction was entered in";

  const auto c100 = CustomerIn("02", "C100");
  ASSERT_TRUE(c100);
  EXPECT_DOUBLE_EQ(c100->balanceForward, 100);
  EXPECT_DOUBLE_EQ(c100->periodBalances[0], 100);
  EXPECT_EQ(c100->lastCloseDate, ParseDate("03/31/24").dayNumber);
  const auto b200 = CustomerIn("02", "B200");
  ASSERT_TRUE(b200);
  EXPECT_DOUBLE_EQ(b200->ytdDebits, 120) << "not a year end";
  EXPECT_TRUE(CustomerIn("02", "T300")) << "a temporary customer with activity in the closed period stays";
  EXPECT_FALSE(CustomerIn("02", "T400"));
  EXPECT_EQ(EntriesOf(FileOf("02", ArFile::Customer), 3, "Customer T"), 1u) << "T300's name key only: T400's went";
  EXPECT_EQ(EntriesOf(FileOf("01", ArFile::Customer), 3, "Customer T"), 2u);
  EXPECT_EQ(EntriesOf(FileOf("02", ArFile::ShipTo), 1, "T400"), 0u);
  EXPECT_EQ(EntriesOf(FileOf("02", ArFile::AutoTransaction), 1, "T400"), 0u);
  EXPECT_EQ(EntriesOf(FileOf("01", ArFile::ShipTo), 1, "T400"), 1u);
}

TEST_F(ClosePeriodTest, WithKeptDetailPaidInvoicesStayClosedUntilAYearEndCarriesOnlyOpenDetail) {
  BuildPeriod();
  SetOptions([](ArOptionsRecord& o) { o.keepDetail = 'Y'; });
  ASSERT_EQ(RunPeriodClose(Request(), Overwrite(false)).status, 0);
  std::map<std::string, char> status;
  // Customer and invoice are padded to six characters each, which gives names such as "C100
  // 000500SA". Looking up an absent name with [] yields a zero character, which matches neither
  // 'O' nor 'C'.
  for (const auto& t : Transactions("02")) status[t.customerId + t.invoiceNumber + t.transactionType] = t.status;
  EXPECT_EQ(status["C100  000500SA"], 'O');
  EXPECT_EQ(status["C100  000501SA"], 'C') << "paid: kept, closed";
  EXPECT_EQ(status["C100  000501PA"], 'C');
  EXPECT_EQ(status["B200  000600SA"], 'C') << "a balance-forward customer's detail is closed";
  EXPECT_EQ(status["T300  000700SA"], 'C');
  // Three entries of C100, one of B200 and two of T300. Five are looked up by name above; the
  // sixth is T300's credit, so this count also shows that it was carried.
  EXPECT_EQ(status.size(), 6u);

  // The year-end close of period 02: only open detail goes on.
  ASSERT_EQ(RunPeriodClose(Request(true, true), Overwrite(false)).status, 0);
  // Without clearing, statuses read from period 02 would remain and hide entries that the second
  // close dropped.
  status.clear();
  for (const auto& t : Transactions("03")) status[t.customerId + t.invoiceNumber + t.transactionType] = t.status;
  EXPECT_EQ(status.count("C100  000501SA"), 0u);
  EXPECT_EQ(status["C100  000500SA"], 'O');
  // B200's sale still goes on with status 'C', although C100's closed 000501 is dropped: the
  // open-detail choice does not remove a balance-forward customer's entry here.
  EXPECT_EQ(status["B200  000600SA"], 'C');
  const auto c100 = CustomerIn("03", "C100");
  ASSERT_TRUE(c100);
  EXPECT_DOUBLE_EQ(c100->ytdDebits, 0) << "the year-to-date totals start again";
  EXPECT_FALSE(CustomerIn("03", "T300")) << "no activity in period 02: removed at the second close";
}

TEST_F(ClosePeriodTest, ThreeClosesInARow) {
  BuildPeriod();
  ASSERT_EQ(RunPeriodClose(Request(), Overwrite(false)).status, 0);
  EXPECT_TRUE(CustomerIn("02", "T300"));
  // The close left no table open, and SetBalance needs one. The files are closed again before the
  // next close.
  OpenPeriod("02");
  SetBalance("C100", 250.5);
  CloseAllFiles();
  ASSERT_EQ(RunPeriodClose(Request(), Overwrite(false)).status, 0);
  EXPECT_FALSE(CustomerIn("03", "T300")) << "a temporary customer survives one close after its activity, no more";
  OpenPeriod("03");
  SetBalance("C100", -30);
  CloseAllFiles();
  ASSERT_EQ(RunPeriodClose(Request(), Overwrite(false)).status, 0);
  EXPECT_EQ(OptionsOnFile().periodCode, "04");
  const auto c100 = CustomerIn("04", "C100");
  ASSERT_TRUE(c100);
  // The newest balance comes first and each close moves the others down one place: 100, then
  // 250.5, then -30 ends as -30, 250.5, 100.
  EXPECT_DOUBLE_EQ(c100->periodBalances[0], -30);
  EXPECT_DOUBLE_EQ(c100->periodBalances[1], 250.5);
  EXPECT_DOUBLE_EQ(c100->periodBalances[2], 100);
}

TEST_F(ClosePeriodTest, Period99IsFollowedBy00) {
  CloseAllFiles();
  // The fixture creates files for period 01 only, so period 99 gets copies before BuildPeriod can
  // open it.
  for (ArFile file : kSet) {
    int16_t status = -1;
    CopyKeyedFile(FileOf("01", file), FileOf("99", file), status);
    ASSERT_EQ(status, 0);
  }
  BuildPeriod("99");
  const PeriodCloseOutcome outcome = RunPeriodClose(Request(), Overwrite(false));
  ASSERT_EQ(outcome.status, 0) << outcome.problem;
  EXPECT_EQ(outcome.newPeriod, "00");
  EXPECT_EQ(OptionsOnFile().periodCode, "00");
  EXPECT_TRUE(CustomerIn("00", "T300")) << "its transactions of period 99 are of the period just closed";
  EXPECT_EQ(EntriesOf(FileOf("00", ArFile::Transaction), 2, "C100  00050099"), 1u);
}

TEST_F(ClosePeriodTest, ANewFileOnDiskIsOverwrittenOnlyWhenTheUserSaysSo) {
  BuildPeriod();
  CloseAllFiles();
  int16_t status = -1;
  // Only one file of the new period is put on disk, so the question asked must be about that one.
  CopyKeyedFile(FileOf("01", ArFile::SalesTax), FileOf("02", ArFile::SalesTax), status);
  ASSERT_EQ(status, 0);
  std::string asked;
  PeriodCloseHooks refuse;
  refuse.overwrite = [&](const std::string& text, const std::string&) {
    asked = text;
    return false;
  };
  const PeriodCloseOutcome outcome = RunPeriodClose(Request(), refuse);
  EXPECT_TRUE(outcome.declined);
  EXPECT_EQ(asked, "New Tax File Already Exists");
  EXPECT_EQ(OptionsOnFile().periodCode, "01") << "the old period stays current";
  // The tax file is still in the way, so this run also depends on the answer yes, and shows that a
  // refusal does not prevent a later close.
  ASSERT_EQ(RunPeriodClose(Request(), Overwrite(true)).status, 0);
  EXPECT_EQ(OptionsOnFile().periodCode, "02");
}

TEST_F(ClosePeriodTest, ACloseKilledAtRandomPointsLeavesTheOldPeriodAndRunsAgainToTheSameResult) {
  const char* ci = std::getenv("CI");
  const int kills = ci && std::string(ci) == "true" ? 6 : 20;
  BuildPeriod();
  CloseAllFiles();
  // The period as it stands, to start each round from.
  std::vector<std::pair<std::string, std::string>> kept;
  for (ArFile file : kSet) kept.emplace_back(FileOf("01", file), "KEPT" + std::to_string(kept.size()) + ".D01");
  kept.emplace_back(OptionsFile(), "KEPTOPT.D01");
  for (const auto& [name, copy] : kept) {
    int16_t status = -1;
    CopyKeyedFile(name, copy, status);
    ASSERT_EQ(status, 0);
  }
  auto restore = [&] {
    CloseAllFiles();
    for (ArFile file : kSet) {
      // The result is ignored because a file of period 02 may not exist, depending on how far the
      // killed close got.
      int16_t ignored = 0;
      DeleteKeyedFile(FileOf("02", file), ignored);
    }
    for (const auto& [name, copy] : kept) {
      int16_t status = 0;
      DeleteKeyedFile(name, status);
      CopyKeyedFile(copy, name, status);
      ASSERT_EQ(status, 0);
    }
  };
  const auto original = Snapshot("01");
  const auto start = std::chrono::steady_clock::now();
  // This uninterrupted close serves twice: its duration sets the range of the delays, and its
  // files are the result that every round must reach.
  ASSERT_EQ(RunPeriodClose(Request(), Overwrite(true)).status, 0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const auto closed = Snapshot("02");

  // The fixed seed repeats the random numbers, but the points of the kills still vary with the
  // measured duration and the machine's load.
  std::mt19937 random(16);
  int sawOld = 0, sawClosed = 0;
  for (int round = 0; round < kills && !HasFailure(); ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    restore();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const PeriodCloseOutcome outcome = RunPeriodClose(Request(), Overwrite(true));
      // The child must not return into the test, where it would carry on with the parent's rounds.
      // Waiting here also makes the signal its one normal end, which the parent checks.
      for (;;) pause();  // wait for the kill, done or not
      _exit(outcome.status == 0 ? 0 : 4);
    }
    // Up to half as long again as a whole close: the child starts later, so some
    // kills fall after the close's last write.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (took.count() * 3 / 2 + 1)));
    // SIGKILL cannot be caught, so the child gets no chance to clean up. If the whole close took
    // 40,000 microseconds, the delay before this was between 0 and 60,000.
    kill(child, SIGKILL);
    int wstatus = 0;
    // Waits until the child is really gone, so that nothing writes to the files while they are
    // compared.
    waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "the child stopped by itself: " << wstatus;
    // The period code on the options record decides which state to expect. With "01" the old files
    // must be unchanged and the close is run again over whatever the child left of period 02;
    // otherwise period 02 must already be complete.
    if (OptionsOnFile().periodCode == "01") {
      ++sawOld;
      EXPECT_EQ(Snapshot("01"), original) << "the old period is current and untouched";
      ASSERT_EQ(RunPeriodClose(Request(), Overwrite(true)).status, 0);
    } else {
      ++sawClosed;
    }
    EXPECT_EQ(Snapshot("02"), closed) << "the same result as an uninterrupted close";
  }
  // The split is printed and not asserted, because timing alone decides how many kills fall on
  // each side.
  std::printf("%d kills: %d left the old period current, %d the close done\n", kills, sawOld, sawClosed);
}

TEST_F(ClosePeriodTest, TheCloseFromItsScreen) {
  BuildPeriod();
  SetOptions([](ArOptionsRecord& o) { o.periodCode = "01"; });
  Open(7);
  // The working date 03/15/24, not a year end, accept; the closing message.
  auto& keys = Keys("{Enter}NY{Enter}");
  // The function goes on to ask for a key after the closing message; running out of script is how
  // the test gets control back.
  EXPECT_THROW(CloseCurrentPeriod(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("Period Ending Date: 03/15/24")) << "the date is shown whole\n" << Snapshots();
  EXPECT_TRUE(keys.Showed("Period 01 is closed; 02 is the current period.")) << Snapshots();
  // Checked before OptionsOnFile, which closes the table.
  EXPECT_EQ(ArShared().PeriodCode, "02") << "the table is open on the new period";
  EXPECT_EQ(OptionsOnFile().periodCode, "02");
  const auto c100 = CustomerIn("02", "C100");
  ASSERT_TRUE(c100);
  EXPECT_EQ(c100->lastCloseDate, ParseDate("03/15/24").dayNumber);
}

}  // namespace
}  // namespace suite::testing_ar
