// The record calls' status contract over a small customer file with duplicate
// keys, and the adds, rewrites and deletes that change it.
#include <gtest/gtest.h>

#include <map>
#include <sqlite3.h>
#include <vector>

#include "runtime/files/record_steps.h"
#include "runtime/files/tests/file_fixture.h"

namespace suite {
namespace {

using namespace suite::testing;

// Five customers under three keys: number (key 1, unique), region (key 2) and salesman (key 3). In
// the order added, NORT holds A001, A003, C001 and SOUT holds A002, B001; salesman 001 has A001,
// A003, B001 and 002 has A002, C001. The expected values in the tests follow from these lists, so
// a changed customer changes many of them.
class CustomerFile : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = dir_.File("ARPCUST.D01");
    ASSERT_EQ(CreateFixture(name_), 0);
    ASSERT_EQ(OpenAlone(name_), 0);
    // Regions NORT and SOUT are shared; salesmen 001/002 too.
    for (const auto& [number, region, salesman] :
         {std::tuple{"A001", "NORT", "001"}, {"A002", "SOUT", "002"}, {"A003", "NORT", "001"},
          {"B001", "SOUT", "001"}, {"C001", "NORT", "002"}}) {
      ASSERT_EQ(AddCustomer(number, region, salesman), 0) << number;
      // Read straight after the add, while the slot still stands on the new record.
      position_[number] = FoundPosition();
    }
  }
  void TearDown() override { CloseAllFiles(); }

  TempDir dir_;
  std::string name_;
  std::map<std::string, int32_t> position_;
};

// One call of Seek and what it must leave behind. An empty foundRecord means nothing is found:
// KeyValue is then compared with `key`, and foundKey is not looked at.
struct SeekCase {
  const char* what;
  int16_t keyNumber;
  int16_t operation;
  const char* key;       // KeyValue handed in
  const char* from;      // record whose position is handed in ("" none)
  int16_t status;
  const char* foundKey;  // KeyValue after the call (unpadded)
  const char* foundRecord;
};

TEST_F(CustomerFile, EveryOperationAnswersTheContractStatus) {
  // Status 0 is a hit within the same key value, 101 a step to another value, 105 no equal key,
  // and 102 the end. For example "A0025" sorts after "A002  " and before "A003  ", so it gives
  // A003 with 105; the step after C001 in NORT gives A002 in SOUT with 101.
  const SeekCase cases[] = {
      {"first customer", 1, 0, "      ", "", 0, "A001", "A001"},
      {"exact customer", 1, 1, "A002", "", 0, "A002", "A002"},
      {"partial key gives the next greater with 105", 1, 1, "A0025", "", 105, "A003", "A003"},
      {"key before all gives the first with 105", 1, 1, "0", "", 105, "A001", "A001"},
      {"key beyond all is the end of the key", 1, 1, "Z", "", 102, "Z", ""},
      {"last customer", 1, 6, "", "", 0, "C001", "C001"},
      {"next unique key is a new key value", 1, 2, "A001", "A001", 101, "A002", "A002"},
      {"next after the last is the end", 1, 2, "C001", "C001", 102, "C001", ""},
      {"previous before the first is the end", 1, 5, "A001", "A001", 102, "A001", ""},
      {"previous of B001 is A003", 1, 5, "B001", "B001", 101, "A003", "A003"},
      {"operation 7 walks back like 5", 1, 7, "B001", "B001", 101, "A003", "A003"},
      {"first of region NORT", 2, 1, "NORT", "", 0, "NORT", "A001"},
      {"next NORT duplicate keeps status 0", 2, 2, "NORT", "A001", 0, "NORT", "A003"},
      {"last NORT to first SOUT is 101", 2, 2, "NORT", "C001", 101, "SOUT", "A002"},
      {"previous duplicate in add order", 2, 5, "NORT", "C001", 0, "NORT", "A003"},
      {"exact entry among duplicates", 2, 4, "SOUT", "B001", 0, "SOUT", "B001"},
      {"exact entry with the wrong record is not on file", 2, 4, "SOUT", "A001", 105, "SOUT", "A001"},
      {"salesman 002 last entry", 3, 6, "", "", 0, "002", "C001"},
      {"operation 3 is refused", 1, 3, "A001", "", 137, "A001", ""},
      {"key number 4 is not defined", 4, 0, "", "", 136, "", ""},
      {"key longer than its definition", 1, 1, "A0010000", "", 133, "A0010000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the position left by the case before, so that a case cannot pass on an old result.
    Shared().Files.RecordPosition[1] = 0;
    const int32_t from = *c.from ? position_.at(c.from) : 0;
    EXPECT_EQ(Seek(c.keyNumber, c.operation, c.key, from), c.status);
    // Found keys come back at the full width of their key, so "A002" is compared as "A002  " on
    // key 1. The three widths are those of the number, region and salesman fields.
    const size_t keyLength = c.keyNumber == 1 ? 6 : c.keyNumber == 2 ? 4 : 3;
    if (*c.foundRecord) {
      EXPECT_EQ(FoundKey(), Padded(c.foundKey, std::max(keyLength, std::string(c.foundKey).size())));
      // Operation 4 with the wrong record also comes through here: status 105 leaves the key SOUT
      // and the position of A001 as they were handed in.
      EXPECT_EQ(FoundPosition(), position_.at(c.foundRecord));
    } else {
      EXPECT_EQ(FoundKey(), c.key) << "KeyValue is left alone when nothing is found";
    }
  }
}

TEST_F(CustomerFile, ScanByRegionReturnsDuplicatesInTheOrderAdded) {
  std::vector<std::pair<int16_t, std::string>> seen;
  int16_t status = Seek(2, kSeekFirst);
  while (status == 0 || status == 101) {
    // ReadRecord sets FileStatus too, so the scan's own status is kept in a variable for the loop
    // test and for `seen`.
    ReadRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    seen.emplace_back(status, Shared().Files.RecordBuffer[1].substr(0, 4));
    status = Step(kSeekNext);
  }
  EXPECT_EQ(status, 102);
  const std::vector<std::pair<int16_t, std::string>> expected = {
      {0, "A001"}, {0, "A003"}, {0, "C001"}, {101, "A002"}, {0, "B001"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(CustomerFile, AddingAnExistingCustomerNumberGives125AndChangesNothing) {
  int32_t before = 0;
  int16_t status = 0;
  HandleRecordCount(Shared().Files.FileHandle[1], before, status);
  EXPECT_EQ(AddCustomer("A002", "EAST", "009"), 125);
  int32_t after = 0;
  HandleRecordCount(Shared().Files.FileHandle[1], after, status);
  EXPECT_EQ(after, before);
  // Had the refused add left its region entry, this seek would find EAST with 0. Instead it gives
  // 105 and moves on to NORT, the next greater value.
  EXPECT_EQ(Seek(2, kSeekEqualOrGreater, "EAST"), 105) << "no EAST entry was left behind";
  EXPECT_EQ(FoundKey(), "NORT");
  EXPECT_EQ(Seek(1, kSeekEqualOrGreater, "A002"), 0);
  ReadRecord();
  // Bytes 7 to 10 of the record are the region; SOUT shows that the stored A002 was not
  // overwritten with EAST.
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(6, 4), "SOUT");
}

TEST_F(CustomerFile, AddKeyOfAnExistingValueOnAUniqueKeyGives125ButDuplicatesAreAccepted) {
  // Puts the slot on B001: AddKey enters the new value for the record at the slot's position.
  ASSERT_EQ(Seek(1, kSeekEqualOrGreater, "B001"), 0);
  Shared().Files.KeyNumber[1] = 2;
  Shared().Files.KeyValue[1] = "NORT";
  AddKey();
  EXPECT_EQ(Shared().FileStatus, 0) << "a second region entry for B001";
  // Key 1 is unique: enter A001 as a second customer number of B001.
  Shared().Files.RecordPosition[1] = position_["B001"];
  Shared().Files.KeyNumber[1] = 1;
  Shared().Files.KeyValue[1] = "A001";
  AddKey();
  // The check is on the key value alone: A001 is refused for B001 because another record already
  // has it.
  EXPECT_EQ(Shared().FileStatus, 125);
}

TEST_F(CustomerFile, DeletingTheLastKeyEntryRemovesTheRecordFromEveryScan) {
  const int32_t b001 = position_["B001"];
  // Position under key 1, delete that entry, then the alternates through operation 4.
  ASSERT_EQ(Seek(1, kSeekEqualOrGreater, "B001"), 0);
  // DeleteKey removes the entry on which the last seek stopped, so a seek has to come before each
  // delete.
  DeleteKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  // An exact seek is needed because A002 is also in SOUT and comes first; a seek by value alone
  // would stop there and the wrong entry would go.
  ASSERT_EQ(Seek(2, kSeekExact, "SOUT", b001), 0);
  DeleteKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  Shared().Files.RecordPosition[1] = b001;
  ReadRecord();
  EXPECT_EQ(Shared().FileStatus, 0) << "the record lives while its salesman entry does";
  ASSERT_EQ(Seek(3, kSeekExact, "001", b001), 0);
  DeleteKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  Shared().Files.RecordPosition[1] = b001;
  ReadRecord();
  // The third delete took the last entry, and the record went with it. After the second one it
  // could still be read.
  EXPECT_EQ(Shared().FileStatus, 115);
  // Walks each key from its first entry, so a leftover entry under any of the three would be met.
  for (int16_t key : {1, 2, 3}) {
    int16_t status = Seek(key, kSeekFirst);
    while (status == 0 || status == 101) {
      EXPECT_NE(FoundPosition(), b001) << "key " << key;
      status = Step(kSeekNext);
    }
  }
}

TEST_F(CustomerFile, ScanContinuesAfterDeletingTheCurrentEntry) {
  // Delete every NORT region entry while scanning; the scan goes on to SOUT.
  std::vector<std::string> deleted;
  int16_t status = Seek(2, kSeekEqualOrGreater, "NORT");
  while (status == 0 && FoundKey() == "NORT") {
    ReadRecord();
    deleted.push_back(Shared().Files.RecordBuffer[1].substr(0, 4));
    DeleteKey();
    ASSERT_EQ(Shared().FileStatus, 0);
    // The step starts from an entry that was just deleted, so the slot has to keep its place by
    // key and position. A001, A003 and C001 go in turn, and the next step reaches A002.
    status = Step(kSeekNext);
  }
  EXPECT_EQ(deleted, (std::vector<std::string>{"A001", "A003", "C001"}));
  // The step reports 101 although no NORT entry is left, because the new value is compared with
  // that of the deleted entry.
  EXPECT_EQ(status, 101);
  EXPECT_EQ(FoundKey(), "SOUT");
  EXPECT_EQ(FoundPosition(), position_["A002"]);
}

TEST_F(CustomerFile, ChangingARegionMovesOnlyThatKeyEntry) {
  const int32_t a003 = position_["A003"];
  ASSERT_EQ(Seek(1, kSeekEqualOrGreater, "A003"), 0);
  ReadRecord();
  std::string record = Shared().Files.RecordBuffer[1];
  // Replaces four bytes with four, since RewriteRecord refuses a record whose length has changed.
  record.replace(6, 4, "WEST");
  Shared().Files.RecordBuffer[1] = record;
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  // Rewriting the record does not touch its keys: A003 is still entered under NORT here. Whoever
  // changes a key field must delete the old entry and add the new one, as the next steps do.
  ASSERT_EQ(Seek(2, kSeekExact, "NORT", a003), 0);
  DeleteKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  // KeyNumber is still 2 from the exact seek, so only the value and the position are set.
  Shared().Files.KeyValue[1] = "WEST";
  Shared().Files.RecordPosition[1] = a003;
  AddKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(Seek(2, kSeekEqualOrGreater, "WEST"), 0);
  EXPECT_EQ(FoundPosition(), a003);
  ReadRecord();
  EXPECT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(6, 4), "WEST");
  EXPECT_EQ(Seek(3, kSeekExact, "001", a003), 0) << "the salesman entry was not touched";
}

TEST_F(CustomerFile, RewriteOfTheWrongLengthIsRefusedAndTheRecordKept) {
  ASSERT_EQ(Seek(1, kSeekEqualOrGreater, "A001"), 0);
  ReadRecord();
  const std::string original = Shared().Files.RecordBuffer[1];
  Shared().Files.RecordBuffer[1] = original + "X";
  RewriteRecord();
  EXPECT_EQ(Shared().FileStatus, kStatusWrongLength);
  Shared().Files.RecordBuffer[1] = "short";
  AddRecord();
  EXPECT_EQ(Shared().FileStatus, kStatusWrongLength);
  // The two refused calls leave the slot on A001, so this reads the same record again.
  ReadRecord();
  EXPECT_EQ(Shared().Files.RecordBuffer[1], original);
}

TEST_F(CustomerFile, RecordPositionsAreNeverReused) {
  const int32_t c001 = position_["C001"];
  ASSERT_EQ(Seek(1, kSeekLast), 0);
  for (int16_t key : {1, 2, 3}) {
    // The three key values of C001. Deleting its entry under each key deletes the record as well.
    const std::string value = key == 1 ? "C001" : key == 2 ? "NORT" : "002";
    ASSERT_EQ(Seek(key, kSeekExact, value, c001), 0);
    DeleteKey();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
  ASSERT_EQ(AddCustomer("D001", "EAST", "003"), 0);
  // C001 had the highest position in the file, the one that a plain highest-plus-one rule would
  // hand out again after the delete.
  EXPECT_GT(FoundPosition(), c001);
}

struct FixtureCustomer {
  std::string number;
  std::string region;
  std::string salesman;
  int32_t creditLimit = 0;
};

// Start bytes count from 1 and each field follows the one before: 1 + 6 = 7, 7 + 4 = 11, 11 + 3 =
// 14. The tests that use substr count from 0, so region is substr(6, 4) there.
const RecordLayout<FixtureCustomer> kFixtureCustomer = {
    "fixture customer",
    kFixtureRecordLength,
    {Field("number", 1, 6, FieldKind::Text, &FixtureCustomer::number),
     Field("region", 7, 4, FieldKind::Text, &FixtureCustomer::region),
     Field("salesman", 11, 3, FieldKind::Text, &FixtureCustomer::salesman),
     Field("credit limit", 14, 4, FieldKind::Single, &FixtureCustomer::creditLimit)}};

TEST_F(CustomerFile, PackedRecordsComeBackFieldByFieldAndBlankNumbersReadAsZero) {
  ASSERT_EQ(CheckLayout(kFixtureCustomer), "");
  ASSERT_EQ(Seek(1, kSeekEqualOrGreater, "A001"), 0);
  ReadRecord();
  FixtureCustomer old;
  // UnpackRecord and PackRecord work on the record buffer of the shared block, so a ReadRecord
  // must come before the one and a RewriteRecord after the other.
  UnpackRecord(kFixtureCustomer, old);
  EXPECT_EQ(old.region, "NORT");
  EXPECT_EQ(old.creditLimit, 0) << "the fixture wrote blanks there";
  old.creditLimit = 250000;
  PackRecord(kFixtureCustomer, old);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  // Emptied so that the values checked below must come from the file and not from what PackRecord
  // left in the buffer.
  Shared().Files.RecordBuffer[1].clear();
  ReadRecord();
  FixtureCustomer changed;
  UnpackRecord(kFixtureCustomer, changed);
  // Text fields keep their blanks: the four characters come back at the field's width of six.
  EXPECT_EQ(changed.number, "A001  ");
  EXPECT_EQ(changed.creditLimit, 250000);
}

TEST_F(CustomerFile, ReadOnlyOpensRefuseEveryWrite) {
  CloseAllFiles();
  ASSERT_EQ(OpenAlone(name_, kModeReadShared), 0);
  ASSERT_EQ(Seek(1, kSeekEqualOrGreater, "A001"), 0);
  ReadRecord();
  RewriteRecord();
  EXPECT_EQ(Shared().FileStatus, kStatusReadOnly);
  EXPECT_EQ(AddCustomer("Z001", "EAST", "003"), kStatusReadOnly);
  DeleteKey();
  EXPECT_EQ(Shared().FileStatus, kStatusReadOnly);
  int16_t handle = 0;
  int16_t status = -1;
  // This open stands beside the mode 14 open of the same file, and its handle is passed to the
  // header calls directly instead of through a slot.
  OpenKeyedFileDenyWrite(name_, handle, status);
  ASSERT_EQ(status, 0) << "a reader in mode 14 does not stop the deny-write open";
  std::string header;
  ReadHeaderRecord(handle, header, status);
  EXPECT_EQ(status, 0);
  RewriteHeaderRecord(handle, header, status);
  EXPECT_EQ(status, kStatusReadOnly);
  CloseAllFiles();
  ReadHeaderRecord(handle, header, status);
  EXPECT_EQ(status, 0) << "the deny-write open lives outside the table";
  // Closes the one open that CloseAllFiles left; after this the header call answers kStatusNotOpen
  // for the handle.
  CloseFileHandle(handle);
  ReadHeaderRecord(handle, header, status);
  EXPECT_EQ(status, kStatusNotOpen);
}

// 103 goes before the other answers: a key that is not there would otherwise give 105 or 102, and
// a step from a position that does not exist is not reported in any other way.
TEST(EmptyFile, EveryOperationOnAnEmptyFileGives103) {
  TempDir dir;
  const std::string name = dir.File("ARPCUST.D01");
  ASSERT_EQ(CreateFixture(name), 0);
  ASSERT_EQ(OpenAlone(name), 0);
  EXPECT_EQ(Seek(1, kSeekFirst), 103);
  EXPECT_EQ(Seek(1, kSeekEqualOrGreater, "A"), 103);
  EXPECT_EQ(Seek(1, kSeekLast), 103);
  EXPECT_EQ(Seek(2, kSeekNext, "NORT", 1), 103);
  EXPECT_EQ(Seek(2, kSeekPrevious, "NORT", 1), 103);
  CloseAllFiles();
}

TEST(KeyBytes, KeysAreComparedByteByByteWhateverBytesTheyHold) {
  TempDir dir;
  const std::string name = dir.File("ARPCUST.D01");
  ASSERT_EQ(CreateFixture(name), 0);
  ASSERT_EQ(OpenAlone(name), 0);
  // A NUL byte sorts first, code-page-437 letters above 0x7F sort after ASCII.
  const std::string nul("\0AB", 3);
  // The order of adding differs from the sorted order, so the scan below can only pass if the
  // bytes are compared. Taken as a signed char, 0x81 would be negative and sort first instead of
  // last.
  for (const std::string& number : {std::string("\x81NCHE"), std::string("ZZ"), nul, std::string("MULLER")})
    ASSERT_EQ(AddCustomer(number, "NORT", "001"), 0);
  std::vector<std::string> order;
  for (int16_t s = Seek(1, kSeekFirst); s == 0 || s == 101; s = Step(kSeekNext)) order.push_back(FoundKey());
  EXPECT_EQ(order, (std::vector<std::string>{Padded(nul, 6), "MULLER", "ZZ    ", "\x81NCHE "}));
  // A key starting with a NUL byte has to be passed with its length; read as a C string it would
  // be empty.
  EXPECT_EQ(Seek(1, kSeekEqualOrGreater, nul), 0);
  CloseAllFiles();
}

// Only the letter after the last point of the file name changes. In "/data.d/PLAIN" the one point
// belongs to the directory, so ".K" is added at the end.
TEST(KeyFileNames, TheDAfterTheLastPointBecomesK) {
  EXPECT_EQ(KeyFileName("/data/ARPCUST.D01"), "/data/ARPCUST.K01");
  EXPECT_EQ(KeyFileName("COMP.D@@"), "COMP.K@@");
  EXPECT_EQ(KeyFileName("/data.d/PLAIN"), "/data.d/PLAIN.K");
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

using namespace suite::testing;

// A customer file as an earlier build wrote it: duplicates carry their record's
// position as sequence (or the value's highest + 1), and the file has no trigger
// that drops the marker of a deleted highest record.
TEST(FileWrittenBefore, KeepsItsDuplicatesInOrderAndItsPositionsUnusedUnderTheRecordCalls) {
  TempDir dir;
  const std::string name = dir.File("ARPCUST.D01");
  ASSERT_EQ(CreateFixture(name), 0);
  {
    // Written through SQLite itself, because the record calls would number the duplicates in
    // today's way. The connection is closed again before OpenAlone.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(name.c_str(), &db), SQLITE_OK);
    // Stores the text as bytes, not as SQLite text. It goes into the statement as it is, so it
    // must not contain a single quote.
    auto blob = [](const std::string& text) { return "CAST('" + text + "' AS BLOB)"; };
    const std::string sql =
        "DROP TRIGGER records_drop_marker;"
        "INSERT INTO records(pos, entries, data) VALUES(1, 3, " + blob(Padded("A001  NORT001", kFixtureRecordLength)) +
        "), (2, 3, " + blob(Padded("A002  NORT001", kFixtureRecordLength)) +
        "), (3, 0, NULL);"  // record 3 was the highest and was deleted: its marker
        "INSERT INTO keys VALUES(1, " + blob("A001  ") + ", 0, 1), (1, " + blob("A002  ") + ", 0, 2),"
        " (2, " + blob("NORT") + ", 1, 1), (2, " + blob("NORT") + ", 7, 2),"  // record 2 came to NORT after a bump
        " (3, " + blob("001") + ", 1, 1), (3, " + blob("001") + ", 2, 2);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  ASSERT_EQ(OpenAlone(name), 0);
  // A new record goes after the marker, never onto position 3.
  ASSERT_EQ(AddCustomer("A004", "NORT", "001"), 0);
  const int32_t fourth = FoundPosition();
  // Record 3 has no data and no entries, but its row still holds the position, so the next one is
  // 4.
  EXPECT_EQ(fourth, 4);
  // Record 1 leaves NORT and comes back: it is the last NORT added.
  ASSERT_EQ(Seek(2, kSeekExact, "NORT", 1), 0);
  DeleteKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  // Enters record 1 under NORT again. The new entry must sort after the highest sequence there,
  // which is above the old 7 of record 2; with its position as sequence, record 1 would come first
  // again.
  Shared().Files.KeyNumber[1] = 2;
  Shared().Files.KeyValue[1] = "NORT";
  Shared().Files.RecordPosition[1] = 1;
  AddKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  std::vector<int32_t> order;
  for (int16_t st = Seek(2, kSeekFirst); EntryFound(st); st = Step(kSeekNext)) order.push_back(FoundPosition());
  EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 1})) << "duplicates in the order they were added";
  // Every entry is found exactly, whichever build added it.
  for (int32_t position : order) EXPECT_EQ(Seek(2, kSeekExact, "NORT", position), 0) << position;
  EXPECT_EQ(Seek(3, kSeekExact, "001", 2), 0);
  // The file now drops the marker itself: a deleted highest record leaves its
  // position unused.
  ASSERT_EQ(DeleteRecordWithKeys(1, {{1, "A004"}, {2, "NORT"}, {3, "001"}}), kStatusKeyNotFound)
      << "the slot must stand on the record first";
  ASSERT_TRUE(SeekExactKey(1, 1, "A004"));
  ASSERT_EQ(DeleteRecordWithKeys(1, {{1, "A004"}, {2, "NORT"}, {3, "001"}}), 0);
  ASSERT_EQ(AddCustomer("A005", "SOUT", "002"), 0);
  // Record 4 was the highest when it was deleted. Its position stays taken, as position 3 did, so
  // the next add gets 5.
  EXPECT_EQ(FoundPosition(), 5);
  CloseAllFiles();
  int16_t sound = -1;
  // Checked only after the file is closed, to show that old and new entries together still make a
  // sound file.
  CheckKeyedFile(name, sound);
  EXPECT_EQ(sound, 0);
}

}  // namespace
}  // namespace suite
