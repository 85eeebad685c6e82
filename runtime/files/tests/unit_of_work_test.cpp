// Units of work over the fixture files: all or nothing across files and
// directories, nesting, a failed call inside a unit, a read-only file in a unit,
// another program holding a file's write lock, what other programs see meanwhile;
// the delete of a record with its keys; passes over a key range; read snapshots.
#include "runtime/files/unit_of_work.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "runtime/files/record_steps.h"
#include "runtime/files/tests/file_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using namespace suite::testing;

// Number, region and salesman fill offsets 0 to 12, so `filler` starts at offset 13. The rewrite
// tests change the record only from there on, which leaves the text its keys were taken from as it
// was.
std::string Customer(const std::string& number, const std::string& region, const std::string& salesman,
                     const std::string& filler = "") {
  return Padded(Padded(number, 6) + Padded(region, 4) + Padded(salesman, 3) + filler, kFixtureRecordLength);
}

// Opens the files in slots 1.. with their modes.
int16_t OpenSlots(const std::vector<std::pair<std::string, int16_t>>& files) {
  CloseAllFiles();
  // A fresh block clears the names and modes of an earlier, longer list, so only slots 1 to
  // `files.size()` are named when OpenSlotFiles runs.
  Shared() = SharedFileBlock{};
  for (size_t k = 0; k < files.size(); ++k) {
    Shared().Files.FileName[k + 1] = files[k].first;
    Shared().Files.FileMode[k + 1] = files[k].second;
  }
  int16_t failed = 0;
  // Starts at -1 so that a status never filled in cannot pass for success.
  int16_t status = -1;
  OpenSlotFiles(failed, status);
  return status;
}

// The keys go in as key 1, 2 and 3, with the same text the record carries. With the defaults,
// every record added shares region NORT and salesman 001, so keys 2 and 3 gather duplicates while
// key 1 stays unique.
int16_t Add(int16_t slot, const std::string& number, const std::string& region = "NORT",
            const std::string& salesman = "001") {
  return AddRecordWithKeys(slot, Customer(number, region, salesman), {number, region, salesman});
}

// A hit also leaves the record in the slot's RecordBuffer, which several tests compare right
// afterwards; a miss answers false and leaves the buffer alone.
bool Has(int16_t slot, const std::string& number) { return ReadRecordByExactKey(slot, 1, number); }

// Counts entries, not distinct values, so duplicates count one by one. The walk moves the slot off
// the record it stood on: a caller that needs a current record afterwards has to seek it again.
int Count(int16_t slot, int16_t keyNumber = 1) {
  Shared().FileSlot = slot;
  int count = 0;
  for (int16_t s = Seek(keyNumber, kSeekFirst); EntryFound(s); s = Step(kSeekNext)) ++count;
  return count;
}

// The count of key-1 entries a separate program sees in a file.
int16_t CountElsewhere(const std::string& name) {
  // OpenAlone and CloseAllFiles work on the calling process's own slots, so this runs either in a
  // PartnerProcess or after the test has closed its files. The -1 keeps a failed open apart from
  // an empty file.
  if (OpenAlone(name, kModeReadShared) != 0) return -1;
  const int count = Count(1);
  CloseAllFiles();
  return static_cast<int16_t>(count);
}

// Customers go in slot 1 and transactions in slot 2, both with the fixture's three keys. SetUp
// creates the files but leaves them closed, so a test can choose the modes and build its
// PartnerProcess before it opens anything.
class UnitOfWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    customers_ = dir_.File("ARPCUST.D01");
    transactions_ = dir_.File("ARPTRAN.D01");
    ASSERT_EQ(CreateFixture(customers_), 0);
    ASSERT_EQ(CreateFixture(transactions_), 0);
  }
  void TearDown() override {
    // A unit still open is dropped before its files are closed, so that none is carried into the
    // next test.
    AbandonUnit();
    CloseAllFiles();
  }
  // A failed ASSERT here returns from this helper only; the test that called it runs on, with the
  // failure recorded.
  void OpenBoth(int16_t customerMode = kModeShared) {
    ASSERT_EQ(OpenSlots({{customers_, customerMode}, {transactions_, kModeShared}}), 0);
  }
  void ExpectSound() {
    for (const auto& name : {customers_, transactions_}) {
      int16_t status = -1;
      CheckKeyedFile(name, status);
      EXPECT_EQ(status, 0) << name;
    }
  }

  TempDir dir_;
  std::string customers_;
  std::string transactions_;
};

TEST_F(UnitOfWorkTest, AUnitOverTwoFilesIsWrittenWholeOrNotAtAll) {
  OpenBoth();
  {
    UnitOfWork unit;
    ASSERT_EQ(Add(1, "C001"), 0);
    ASSERT_EQ(Add(2, "T001"), 0);
    EXPECT_TRUE(Has(1, "C001")) << "the unit sees its own writes";
    EXPECT_EQ(unit.Commit(), 0);
  }
  EXPECT_TRUE(Has(1, "C001"));
  EXPECT_TRUE(Has(2, "T001"));
  {
    UnitOfWork unit;
    ASSERT_EQ(Add(1, "C002"), 0);
    ASSERT_EQ(Add(2, "T002"), 0);
    // RewriteRecord takes no arguments and writes over the current record, so C001 has to be read
    // first: the adds before it left other records current.
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "C001"));
    Shared().Files.RecordBuffer[1] = Customer("C001", "NORT", "001", "changed");
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    // Left without Commit: abandoned.
  }
  EXPECT_FALSE(InUnit());
  EXPECT_FALSE(Has(1, "C002"));
  EXPECT_FALSE(Has(2, "T002"));
  // Has reads the record from the file again. Without it the comparison below would look at the
  // "changed" text the test itself put in the buffer.
  ASSERT_TRUE(Has(1, "C001"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1], Customer("C001", "NORT", "001")) << "the rewrite went with the unit";
  ExpectSound();
}

TEST_F(UnitOfWorkTest, AUnitSpansFilesOfTwoDirectories) {
  TempDir other;
  const std::string ledger = other.File("GLTRAN.D01");
  ASSERT_EQ(CreateFixture(ledger), 0);
  ASSERT_EQ(OpenSlots({{customers_, kModeShared}, {ledger, kModeShared}, {transactions_, kModeShared}}), 0);
  UnitOfWork unit;
  ASSERT_EQ(Add(1, "C001"), 0);
  ASSERT_EQ(Add(2, "G001"), 0);
  ASSERT_EQ(Add(3, "T001"), 0);
  ASSERT_EQ(unit.Commit(), 0);
  // The counts below open each file alone in this same process, so the three slots are given up
  // first. They then see what was committed, not what the open slots hold.
  CloseAllFiles();
  EXPECT_EQ(CountElsewhere(customers_), 1);
  EXPECT_EQ(CountElsewhere(ledger), 1);
  EXPECT_EQ(CountElsewhere(transactions_), 1);
}

TEST_F(UnitOfWorkTest, InnerUnitsJoinTheOuterOneAndAnInnerAbandonDropsItAll) {
  OpenBoth();
  {
    UnitOfWork outer;
    ASSERT_EQ(Add(1, "C001"), 0);
    {
      UnitOfWork inner;
      ASSERT_EQ(Add(2, "T001"), 0);
      EXPECT_EQ(inner.Commit(), 0);
    }
    EXPECT_TRUE(InUnit()) << "the inner commit only closed its level";
    // The inner commit answered 0, yet T001 goes too: an inner level has no outcome of its own,
    // and only the outermost one decides.
    outer.Abandon();
  }
  EXPECT_FALSE(Has(1, "C001"));
  EXPECT_FALSE(Has(2, "T001")) << "nothing is written before the outermost commit";

  {
    UnitOfWork outer;
    ASSERT_EQ(Add(1, "C002"), 0);
    {
      UnitOfWork inner;
      ASSERT_EQ(Add(2, "T002"), 0);
      // Left without Commit: the whole unit is dropped.
    }
    EXPECT_TRUE(InUnit());
    EXPECT_EQ(Add(2, "T003"), kStatusUnitAbandoned) << "the outer level refuses further writes";
    // The commit reports the inner abandon instead of answering 0, and it still closes the outer
    // level, which InUnit shows as open until then.
    EXPECT_EQ(outer.Commit(), kStatusUnitAbandoned);
  }
  EXPECT_FALSE(InUnit());
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(2), 0);
  ExpectSound();
}

TEST_F(UnitOfWorkTest, AFailedCallInsideAUnitLeavesTheUnitAsItWasBeforeIt) {
  OpenBoth();
  ASSERT_EQ(Add(1, "C001", "NORT", "001"), 0);
  UnitOfWork unit;
  ASSERT_EQ(Add(1, "C002", "SOUT", "002"), 0);
  // Key 1 on file: 125, and nothing of this add stays in the unit.
  EXPECT_EQ(Add(1, "C001", "EAST", "003"), kStatusDuplicateKey);
  // A key entry of a unique value on file: 125 from AddKey alone.
  ASSERT_TRUE(SeekExactKey(1, 1, "C002"));
  // AddKey gives the current record, C002, a further entry. The value C001 already belongs to
  // another record under unique key 1, so the entry is refused and the unit keeps its earlier
  // writes.
  Shared().Files.KeyNumber[1] = 1;
  Shared().Files.KeyValue[1] = "C001";
  AddKey();
  EXPECT_EQ(Shared().FileStatus, kStatusDuplicateKey);
  ASSERT_EQ(Add(2, "T001"), 0);
  ASSERT_EQ(unit.Commit(), 0);
  // C001 and C002 make two entries under each key. A leftover of the refused add would show as a
  // third under region or salesman.
  EXPECT_EQ(Count(1, 1), 2);
  EXPECT_EQ(Count(1, 2), 2) << "no EAST entry of the refused add";
  EXPECT_EQ(Count(1, 3), 2);
  EXPECT_TRUE(Has(2, "T001"));
  ExpectSound();
}

TEST_F(UnitOfWorkTest, AFileOpenedReadOnlyRefusesItsWritesAndTheUnitGoesOn) {
  OpenBoth(kModeReadShared);
  UnitOfWork unit;
  ASSERT_EQ(Add(2, "T001"), 0);
  // A read-only refusal does not spoil the unit, unlike a busy file: the commit still answers 0
  // and T001 is kept.
  EXPECT_EQ(Add(1, "C001"), kStatusReadOnly);
  EXPECT_EQ(unit.Commit(), 0);
  EXPECT_TRUE(Has(2, "T001"));
  EXPECT_FALSE(Has(1, "C001"));
}

TEST_F(UnitOfWorkTest, OtherProgramsSeeNothingOfAUnitBeforeItCommits) {
  PartnerProcess other({[&] { return CountElsewhere(customers_); }, [&] { return CountElsewhere(transactions_); }});
  OpenBoth();
  UnitOfWork unit;
  ASSERT_EQ(Add(1, "C001"), 0);
  ASSERT_EQ(Add(2, "T001"), 0);
  // An answer of 0 rather than -1 also shows that the other program could open and read the file
  // while the unit was under way.
  EXPECT_EQ(other.Run(0), 0);
  EXPECT_EQ(other.Run(1), 0);
  ASSERT_EQ(unit.Commit(), 0);
  EXPECT_EQ(other.Run(0), 1);
  EXPECT_EQ(other.Run(1), 1);
}

TEST_F(UnitOfWorkTest, AFileAnotherProgramIsWritingAnswersInUseSoonAndTheUnitWritesNothing) {
  // The other program holds the customer file's write transaction until told.
  sqlite3* held = nullptr;
  PartnerProcess other({[&]() -> int16_t {
                          if (sqlite3_open(customers_.c_str(), &held) != SQLITE_OK) return -1;
                          // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN
                          // would take none until its first statement. The connection stays open
                          // in `held` between the two steps, so the lock lasts until the second
                          // one runs.
                          return static_cast<int16_t>(sqlite3_exec(held, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
                        },
                        [&]() -> int16_t {
                          sqlite3_exec(held, "ROLLBACK", nullptr, nullptr, nullptr);
                          return static_cast<int16_t>(sqlite3_close(held));
                        }});
  OpenBoth();
  ASSERT_EQ(other.Run(0), SQLITE_OK);
  UnitOfWork unit;
  ASSERT_EQ(Add(2, "T001"), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Add(1, "C001"), kStatusBusy);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::seconds(2)) << "no long wait on another program";
  // Spoiled: the next write is refused at once, and the commit writes nothing.
  EXPECT_EQ(Add(2, "T002"), kStatusBusy);
  EXPECT_EQ(unit.Commit(), kStatusBusy);
  EXPECT_EQ(other.Run(1), SQLITE_OK);
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(2), 0);
  // A record call outside a unit answers the same, and the retry succeeds.
  EXPECT_EQ(other.Run(0), SQLITE_OK);
  // The failed commit above has already closed the unit, though `unit` is still in scope. This add
  // therefore stands alone, and its busy answer spoils nothing for the retry.
  EXPECT_EQ(Add(1, "C001"), kStatusBusy);
  EXPECT_EQ(other.Run(1), SQLITE_OK);
  EXPECT_EQ(Add(1, "C001"), 0);
}

TEST_F(UnitOfWorkTest, AFileTakenIntoAUnitBeforeItsFirstWriteIsHeldFromOtherWriters) {
  PartnerProcess other({[&]() -> int16_t {
    if (OpenAlone(customers_) != 0) return -1;
    const int16_t status = Add(1, "C900");
    CloseAllFiles();
    return status;
  }});
  OpenBoth(kModeShared);
  EXPECT_EQ(JoinUnitNow(1), 0) << "outside a unit it does nothing";
  EXPECT_EQ(other.Run(0), 0);
  {
    UnitOfWork unit;
    ASSERT_EQ(JoinUnitNow(1), 0);
    EXPECT_TRUE(Has(1, "C900")) << "read in the unit's transaction";
    // C900 is on file since the first run, so without the hold this same step would answer
    // kStatusDuplicateKey. The busy status shows that the other program was stopped at the lock.
    EXPECT_EQ(other.Run(0), kStatusBusy) << "the unit holds the file from now on";
    ASSERT_EQ(Add(2, "T001"), 0);
    EXPECT_EQ(unit.Commit(), 0);
  }
  CloseAllFiles();
  ASSERT_EQ(OpenSlots({{customers_, kModeReadShared}, {transactions_, kModeShared}}), 0);
  UnitOfWork unit;
  // Neither a read-only file nor a slot outside the range spoils the unit, so the add to slot 2
  // and the commit still go through.
  EXPECT_EQ(JoinUnitNow(1), kStatusReadOnly);
  EXPECT_EQ(JoinUnitNow(0), kStatusNotOpen);
  EXPECT_EQ(Add(2, "T002"), 0) << "the unit goes on";
  EXPECT_EQ(unit.Commit(), 0);
}

TEST_F(UnitOfWorkTest, ARecordIsDeletedWithAllItsKeysOrNotAtAll) {
  OpenBoth();
  ASSERT_EQ(Add(1, "C001", "NORT", "001"), 0);
  ASSERT_EQ(Add(1, "C002", "NORT", "001"), 0);
  ASSERT_TRUE(SeekExactKey(1, 1, "C001"));
  // A salesman the record does not carry: 105, and every entry stays.
  EXPECT_EQ(DeleteRecordWithKeys(1, {{1, "C001"}, {2, "NORT"}, {3, "009"}}), kStatusKeyNotFound);
  // Keys are taken in the order given, so keys 1 and 2 had matched before key 3 failed; their
  // entries must be back. KeyNumber names the key that stopped the delete.
  EXPECT_EQ(Shared().Files.KeyNumber[1], 3);
  EXPECT_EQ(Count(1, 1), 2);
  EXPECT_EQ(Count(1, 2), 2);
  // The counts above moved the slot, and the delete works on the current record, so C001 is sought
  // again.
  ASSERT_TRUE(SeekExactKey(1, 1, "C001"));
  EXPECT_EQ(DeleteRecordWithKeys(1, {{1, "C001"}, {2, "NORT"}, {3, "001"}}), 0);
  // C002 shares region and salesman with C001, so each key must lose exactly one of its two
  // entries.
  for (int16_t key : {1, 2, 3}) EXPECT_EQ(Count(1, key), 1) << "key " << key;
  EXPECT_FALSE(Has(1, "C001"));
  ExpectSound();
}

// ---- Passes --------------------------------------------------------------------------

class PassTest : public UnitOfWorkTest {
 protected:
  void SetUp() override {
    UnitOfWorkTest::SetUp();
    OpenBoth();
    // 150 customers in two regions, added in number order: each region holds 75
    // duplicates, more than one batch of the pass.
    UnitOfWork unit;
    // Even numbers go to NORT and odd ones to SOUT, so NORT runs from C0000 to C0148 and SOUT from
    // C0001 to C0149.
    for (int i = 0; i < 150; ++i) ASSERT_EQ(Add(1, Number(i), i % 2 ? "SOUT" : "NORT", "001"), 0);
    ASSERT_EQ(unit.Commit(), 0);
  }
  // The zero padding makes text order the same as number order, which the range cases and the
  // is_sorted check depend on.
  static std::string Number(int i) {
    char text[8];
    std::snprintf(text, sizeof text, "C%04d", i);
    return text;
  }
};

TEST_F(PassTest, APassMeetsTheRangeInKeyOrderWithDuplicatesInTheOrderAdded) {
  struct Case {
    const char* what;
    int16_t key;
    // Both ends are inclusive, and an empty `to` runs to the end of the key. `from` may be
    // partial: "C01" sorts after C0099 and before C0100, which leaves C0100 to C0149, 50 records.
    std::string from, to;
    int expected;
    std::string first, last;  // customer numbers of the first and last record met
  };
  const Case cases[] = {
      {"all of key 1", 1, "", "", 150, "C0000", "C0149"},
      {"key 1 from a partial key", 1, "C01", "", 50, "C0100", "C0149"},
      {"key 1 between two keys", 1, "C0010", "C0019", 10, "C0010", "C0019"},
      {"one region of duplicates", 2, "SOUT", "SOUT", 75, "C0001", "C0149"},
      {"a region range", 2, "N", "NORT", 75, "C0000", "C0148"},
      {"beyond the last key", 1, "D", "", 0, "", ""},
      {"an empty range", 2, "P", "R", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> met;
    std::string previousKey;
    const int16_t status = PassOverKeyRange(1, c.key, c.from, c.to, [&](const PassEntry& e) {
      EXPECT_LE(previousKey, e.key);
      previousKey = e.key;
      // The slot must stand on the entry being visited, so that a visitor can call RewriteRecord
      // without seeking.
      EXPECT_EQ(Shared().Files.KeyValue[1], e.key);
      EXPECT_EQ(Shared().Files.RecordBuffer[1], e.record);
      EXPECT_EQ(Shared().Files.RecordPosition[1], e.position);
      met.push_back(e.record.substr(0, 5));
      return true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Shared().FileStatus, 0);
    ASSERT_EQ(static_cast<int>(met.size()), c.expected);
    if (c.expected == 0) continue;
    EXPECT_EQ(met.front(), c.first);
    EXPECT_EQ(met.back(), c.last);
    if (c.key == 2) {
      EXPECT_TRUE(std::is_sorted(met.begin(), met.end())) << "duplicates in the order added";
    }
  }
}

TEST_F(PassTest, AStoppedPassLeavesTheSlotOnItsLastEntryForTheNextStep) {
  int met = 0;
  // The visitor answers false on its 70th call, and a pass stopped that way still answers 0. The
  // 70th odd number is 2 * 69 + 1 = 139, hence C0139, and the next step gives C0141.
  EXPECT_EQ(PassOverKeyRange(1, 2, "SOUT", "", [&](const PassEntry&) { return ++met < 70; }), 0);
  EXPECT_EQ(met, 70);
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(0, 5), "C0139");
  EXPECT_EQ(Step(kSeekNext), 0);
  ReadRecord();
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(0, 5), "C0141");
  EXPECT_EQ(PassOverKeyRange(0, 1, "", "", [](const PassEntry&) { return true; }), kStatusNotOpen);
  EXPECT_EQ(PassOverKeyRange(1, 4, "", "", [](const PassEntry&) { return true; }), kStatusBadKeyNumber);
}

TEST_F(PassTest, AVisitorRewritesRecordsAndWritesOtherFilesInOneUnit) {
  auto rewriteAll = [&] {
    int met = 0;
    const int16_t status = PassOverKeyRange(1, 2, "", "", [&](const PassEntry& e) {
      ++met;
      // Every record is met once, as marked before the pass, though the pass
      // reads on afresh after each rewrite.
      EXPECT_EQ(e.record.substr(13, 1), e.record.substr(0, 5) == "C0000" ? " " : "*") << e.record;
      // The visitor also adds to slot 2, so it names slot 1 itself before the rewrite.
      Shared().FileSlot = 1;
      // One character is replaced by one, past the key fields: the length stays the same and the
      // key entries still fit the record. A record met twice would show "+" where the check above
      // wants "*".
      Shared().Files.RecordBuffer[1] = e.record.substr(0, 13) + "+" + e.record.substr(14);
      RewriteRecord();
      EXPECT_EQ(Shared().FileStatus, 0);
      // C0007 gives T0007, unique in the second file. A failed add ends the pass early, which
      // shows as a count below 150.
      return Add(2, "T" + e.record.substr(1, 4)) == 0;
    });
    EXPECT_EQ(status, 0);
    return met;
  };
  // Mark every record but the first one "*" beforehand.
  ASSERT_EQ(PassOverKeyRange(1, 1, "C0001", "", [&](const PassEntry& e) {
              Shared().Files.RecordBuffer[1] = e.record.substr(0, 13) + "*" + e.record.substr(14);
              RewriteRecord();
              return Shared().FileStatus == 0;
            }),
            0);
  {
    UnitOfWork unit;
    EXPECT_EQ(rewriteAll(), 150);
    unit.Abandon();
  }
  EXPECT_EQ(Count(2), 0);
  ASSERT_TRUE(Has(1, "C0005"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(13, 1), "*") << "abandoned with the unit";
  {
    UnitOfWork unit;
    // This run needs the first one fully undone: a "+" left behind would fail the marker check,
    // and a T number left behind would be refused as a duplicate.
    EXPECT_EQ(rewriteAll(), 150);
    EXPECT_EQ(unit.Commit(), 0);
  }
  EXPECT_EQ(Count(2), 150);
  ASSERT_TRUE(Has(1, "C0149"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(13, 1), "+");
  ExpectSound();
}

// ---- Snapshots -----------------------------------------------------------------------

TEST_F(UnitOfWorkTest, AReadSnapshotShowsOneStateOfTheFileWhileItLives) {
  PartnerProcess other({[&]() -> int16_t {
    if (OpenAlone(customers_) != 0) return -1;
    const int16_t status = Add(1, "C900");
    CloseAllFiles();
    return status;
  }});
  OpenBoth();
  ASSERT_EQ(Add(1, "C001"), 0);
  {
    ReadSnapshot page(1);
    EXPECT_EQ(Count(1), 1);
    ASSERT_EQ(other.Run(0), 0) << "a snapshot holds no one up";
    EXPECT_EQ(Count(1), 1) << "the page reads one state";
  }
  EXPECT_EQ(Count(1), 2);
  {
    ReadSnapshot page(1);
    EXPECT_EQ(Count(1), 2);
    // C001 and C900 were there, so with C002 the count is 3, although `page` is still in scope.
    EXPECT_EQ(Add(1, "C002"), 0) << "a write ends the snapshot first";
    EXPECT_EQ(Count(1), 3);
  }
}

}  // namespace
}  // namespace suite
