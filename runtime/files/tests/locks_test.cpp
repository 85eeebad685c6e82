// Open modes and record locks between two real processes.
#include <gtest/gtest.h>

#include <thread>

#include "runtime/files/record_steps.h"
#include "runtime/files/tests/file_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using namespace suite::testing;

// Opens `name` in `mode` in this process (a slot mode, or kModeDenyWrite outside the table).
int16_t OpenInMode(const std::string& name, int16_t mode) {
  // Kept between calls because a deny-write open lives outside the slot table, where CloseAllFiles
  // does not reach it. Each call first closes the handle left by the one before. A partner has its
  // own copy of this variable after the fork.
  static int16_t denyWriteHandle = 0;
  if (denyWriteHandle) CloseFileHandle(denyWriteHandle);
  denyWriteHandle = 0;
  if (mode != kModeDenyWrite) return OpenAlone(name, mode);
  // This path does not go through OpenAlone, so an earlier slot open of this process is let go
  // here.
  CloseAllFiles();
  int16_t status = -1;
  OpenKeyedFileDenyWrite(name, denyWriteHandle, status);
  return status;
}

const char* ModeName(int16_t mode) {
  switch (mode) {
    case kModeShared: return "6 shared update";
    case kModeExclusive: return "7 exclusive";
    case kModeReadShared: return "14 read";
    case kModeUpdateAlone: return "15 update alone";
    case kModeDenyWrite: return "deny-write";
    case kModePlainShared: return "0 plain";
    case kModePlainExclusive: return "1 plain alone";
  }
  return "?";
}

struct ModePair {
  int16_t held;    // mode the other program holds
  int16_t opened;  // mode this program asks for
  bool admitted;
};

TEST(OpenModesBetweenPrograms, EveryPairOfKeyedModesAdmitsOrRefusesAsTheTableSays) {
  constexpr bool Y = true, N = false;
  // This order also fixes the rows and columns of `admitted` and the partner's action numbers, so
  // a mode added or moved has to change in each of them.
  const int16_t modes[] = {kModeShared, kModeExclusive, kModeReadShared, kModeUpdateAlone, kModeDenyWrite};
  // Rows: held elsewhere; columns: this open.
  const bool admitted[5][5] = {
      // 6  7  14 15 DW
      {Y, N, Y, N, N},  // 6
      {N, N, N, N, N},  // 7
      {Y, N, Y, N, Y},  // 14
      {N, N, N, N, N},  // 15
      {N, N, Y, N, Y},  // deny-write
  };
  TempDir dir;
  const std::string name = dir.File("ARCOMP.D01");
  ASSERT_EQ(CreateFixture(name), 0);
  std::vector<PartnerProcess::Action> actions;
  for (int16_t mode : modes) actions.push_back([=] { return OpenInMode(name, mode); });
  actions.push_back([] {
    CloseAllFiles();
    return int16_t{0};
  });
  PartnerProcess partner(actions);
  for (int row = 0; row < 5; ++row) {
    // Run returns only after the partner has answered, so its open stands before the first column
    // is tried.
    ASSERT_EQ(partner.Run(static_cast<unsigned char>(row)), 0) << ModeName(modes[row]);
    for (int column = 0; column < 5; ++column) {
      SCOPED_TRACE(std::string("held ") + ModeName(modes[row]) + ", opening " + ModeName(modes[column]));
      const int16_t status = OpenInMode(name, modes[column]);
      // The two ways of opening report a clash differently: with mode 6 held in the partner,
      // asking for 7 gives kStatusInUse, asking for deny-write gives kStatusPermissionDenied.
      const int16_t refusal = modes[column] == kModeDenyWrite ? kStatusPermissionDenied : kStatusInUse;
      EXPECT_EQ(status, admitted[row][column] ? 0 : refusal);
      // Called for its side effect: it closes the deny-write handle that the static variable may
      // still hold. Its status is ignored, since the partner may refuse this open as well;
      // CloseAllFiles then lets go of whatever was opened.
      OpenInMode(name, kModeShared);
      CloseAllFiles();
    }
  }
  partner.Stop();
  EXPECT_EQ(OpenInMode(name, kModeExclusive), 0) << "the partner's opens ended with it";
  CloseAllFiles();
}

TEST(OpenModesBetweenPrograms, PlainFilesShareInMode0AndAreHeldAloneInMode1) {
  TempDir dir;
  const std::string name = dir.File("SUPPCOMP.DAT");
  int16_t status = 0;
  CopyPlainFile("/dev/null", name, status);
  ASSERT_EQ(status, 0);
  const ModePair pairs[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {1, 1, false}};
  // Action numbers 0 and 1 equal the modes they open, and action 2 lets go. The reference to
  // `name` stays good in the child because fork copies the test's memory.
  PartnerProcess partner({[&] { return OpenAlone(name, kModePlainShared); },
                          [&] { return OpenAlone(name, kModePlainExclusive); },
                          [] {
                            CloseAllFiles();
                            return int16_t{0};
                          }});
  for (const auto& p : pairs) {
    SCOPED_TRACE(std::string("held ") + ModeName(p.held) + ", opening " + ModeName(p.opened));
    ASSERT_EQ(partner.Run(p.held == 0 ? 0 : 1), 0);
    EXPECT_EQ(OpenAlone(name, p.opened), p.admitted ? 0 : kStatusInUse);
    CloseAllFiles();
    partner.Run(2);
  }
}

TEST(OpenModesBetweenPrograms, OpenSlotFilesNamesTheSlotHeldInMode15AndOpensNothing) {
  TempDir dir;
  const std::string customers = dir.File("ARPCUST.D01");
  const std::string options = dir.File("ARCOMP.D01");
  ASSERT_EQ(CreateFixture(customers), 0);
  ASSERT_EQ(CreateFixture(options), 0);
  PartnerProcess partner({[&] { return OpenAlone(options, kModeUpdateAlone); }});
  ASSERT_EQ(partner.Run(0), 0);
  CloseAllFiles();
  Shared() = SharedFileBlock{};
  Shared().Files.FileName[1] = customers;
  Shared().Files.FileMode[1] = kModeShared;
  Shared().Files.FileName[2] = options;
  // Mode 14 only reads, yet a file held in mode 15 admits no other open, so slot 2 fails after
  // slot 1 has been opened.
  Shared().Files.FileMode[2] = kModeReadShared;
  int16_t failedSlot = 0;
  int16_t status = 0;
  OpenSlotFiles(failedSlot, status);
  EXPECT_EQ(status, kStatusInUse);
  EXPECT_EQ(failedSlot, 2);
  EXPECT_EQ(Shared().Files.FileHandle[1], 0) << "no handle of a file closed again is left behind";
  partner.Stop();
  EXPECT_EQ(OpenAlone(customers, kModeExclusive), 0) << "slot 1 was closed again after the failure";
  CloseAllFiles();
}

// A table may leave a slot empty (an optional file): the slots after it keep their
// numbers. A shorter table set later ends with ClearSlotNamesFrom, and the files of
// the longer one are then let go, for other programs to hold.
TEST(OpenModesBetweenPrograms, AnEmptySlotIsPassedOverAndATableEndsWhereItsNamesAreCleared) {
  TempDir dir;
  const std::string customers = dir.File("ARPCUST.D01");
  const std::string options = dir.File("ARCOMP.D01");
  ASSERT_EQ(CreateFixture(customers), 0);
  ASSERT_EQ(CreateFixture(options), 0);
  // A probe: it opens the options file alone and closes it at once. The answer is 0 when nobody
  // holds the file and kStatusInUse while this process has it open.
  PartnerProcess partner({[&] {
                            const int16_t status = OpenAlone(options, kModeExclusive);
                            CloseAllFiles();
                            return status;
                          }});
  ASSERT_EQ(OpenAlone(options), 0);
  // A customer number that exists only in the options file, so that reading it through slot 4
  // proves which file that slot holds.
  ASSERT_EQ(AddCustomer("OPT1", "NORT", "001"), 0);
  CloseAllFiles();
  Shared() = SharedFileBlock{};
  auto& files = Shared().Files;
  files.FileName[2] = customers;
  files.FileMode[2] = kModeShared;
  files.FileName[4] = options;
  files.FileMode[4] = kModeShared;
  int16_t failedSlot = -1;
  int16_t status = -1;
  OpenSlotFiles(failedSlot, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(failedSlot, 0);
  EXPECT_EQ(files.FileHandle[1], 0);
  EXPECT_NE(files.FileHandle[2], 0);
  EXPECT_EQ(files.FileHandle[3], 0);
  EXPECT_NE(files.FileHandle[4], 0);
  EXPECT_TRUE(ReadRecordByExactKey(4, 1, "OPT1")) << "slot 4 holds the options file";
  Shared().FileSlot = 1;
  SeekKey();
  EXPECT_EQ(Shared().FileStatus, kStatusNotOpen) << "the empty slot holds no file";
  EXPECT_EQ(partner.Run(0), kStatusInUse) << "the options file is open here";
  // The shorter table: customers alone in slot 1.
  files.FileName[1] = customers;
  // Drops the names of slots 2 and up, left from the longer table. The next OpenSlotFiles then
  // closes the file that slot 4 still had open, and its handle goes to 0.
  ClearSlotNamesFrom(2);
  OpenSlotFiles(failedSlot, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(files.FileHandle[4], 0);
  EXPECT_EQ(partner.Run(0), 0) << "the options file of the longer table was let go";
  CloseAllFiles();
}

// Record locks on two customers, A001 and B001, of one file. SetUp notes their positions and
// closes the file, so each test can fork its partner before opening anything itself. In the
// answers of LockRecord, -1 means granted and 0 means refused.
class RecordLocksBetweenPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = dir_.File("ARPCUST.D01");
    ASSERT_EQ(CreateFixture(name_), 0);
    ASSERT_EQ(OpenAlone(name_), 0);
    ASSERT_EQ(AddCustomer("A001", "NORT", "001"), 0);
    a001_ = FoundPosition();
    ASSERT_EQ(AddCustomer("B001", "SOUT", "002"), 0);
    b001_ = FoundPosition();
    CloseAllFiles();
  }
  // Partner actions: open, lock A001 under 1, unlock 1, lock B001 under 2.
  std::vector<PartnerProcess::Action> Actions() {
    // The child works on its own copy of the fixture object, so `this` and the two positions hold
    // there, provided SetUp has stored them before the fork.
    return {[this] { return OpenAlone(name_); },
            [this] { return LockAt(a001_, 1); },
            [] {
              UnlockRecord(1);
              return int16_t{0};
            },
            [this] { return LockAt(b001_, 2); }};
  }
  // Hands the record to LockRecord through the shared block: slot 1 and its position. The start
  // value 99 is neither answer, so a call that left `granted` unset would show up.
  static int16_t LockAt(int32_t position, int16_t number) {
    Shared().FileSlot = 1;
    Shared().Files.RecordPosition[1] = position;
    int16_t granted = 99;
    LockRecord(number, granted);
    return granted;
  }
  // Fills the lock list from index 0 and ends it with a handle of 0: two positions take entries 0
  // and 1, and the end mark goes to 2. Slot 1 must already be open, as its handle is copied into
  // each entry. The entries share lock number 1.
  void ListOf(std::initializer_list<int32_t> positions) {
    auto& s = Shared();
    int k = 0;
    for (int32_t p : positions) {
      s.LockListHandle[static_cast<size_t>(k)] = s.Files.FileHandle[1];
      s.LockListPosition[static_cast<size_t>(k)] = p;
      s.LockListNumber[static_cast<size_t>(k)] = 1;
      ++k;
    }
    s.LockListHandle[static_cast<size_t>(k)] = 0;
  }

  TempDir dir_;
  std::string name_;
  int32_t a001_ = 0;
  int32_t b001_ = 0;
};

TEST_F(RecordLocksBetweenPrograms, ARecordHeldElsewhereIsRefusedAtOnceAndFreedByUnlock) {
  PartnerProcess partner(Actions());
  ASSERT_EQ(partner.Run(0), 0);
  ASSERT_EQ(partner.Run(1), -1) << "partner holds A001";
  ASSERT_EQ(OpenAlone(name_), 0);
  EXPECT_EQ(LockAt(a001_, 1), 0);
  EXPECT_EQ(LockAt(b001_, 1), -1);
  partner.Run(2);
  EXPECT_EQ(LockAt(a001_, 2), -1) << "free after the partner's UnlockRecord";
  EXPECT_EQ(partner.Run(1), 0) << "and now held here";
  CloseAllFiles();
  EXPECT_EQ(partner.Run(1), -1) << "CloseAllFiles ended this program's locks";
}

TEST_F(RecordLocksBetweenPrograms, LocksEndWithTheProcess) {
  PartnerProcess partner(Actions());
  ASSERT_EQ(partner.Run(0), 0);
  ASSERT_EQ(partner.Run(1), -1);
  // Stop waits for the child to exit, so the lock is gone before the next open. The child exits
  // without unlocking or closing anything itself.
  partner.Stop();
  ASSERT_EQ(OpenAlone(name_), 0);
  EXPECT_EQ(LockAt(a001_, 1), -1);
  CloseAllFiles();
}

TEST_F(RecordLocksBetweenPrograms, ALockListIsAllOrNothing) {
  PartnerProcess partner(Actions());
  ASSERT_EQ(partner.Run(0), 0);
  ASSERT_EQ(partner.Run(1), -1) << "partner holds A001";
  ASSERT_EQ(OpenAlone(name_), 0);
  // B001 comes first because it is free: the list can get it before failing on A001, and the test
  // then sees whether it was given back.
  ListOf({b001_, a001_});
  int16_t status = -1;
  LockRecordList(0, status);
  EXPECT_GT(status, 0);
  EXPECT_EQ(partner.Run(3), -1) << "B001 was let go when A001 could not be had";
  partner.Run(2);  // partner releases A001 (its lock 1); keeps B001 under 2
  LockRecordList(0, status);
  EXPECT_GT(status, 0) << "B001 is now held by the partner";
  partner.Stop();
  LockRecordList(0, status);
  EXPECT_EQ(status, 0);
  PartnerProcess second(Actions());
  EXPECT_EQ(second.Run(0), 0);
  EXPECT_EQ(second.Run(1), 0) << "A001 held here through the list";
  EXPECT_EQ(second.Run(3), 0) << "B001 held here through the list";
  // One call frees both records, since the list took them under the same number. LockRecord
  // differs: there a number holds one record at a time.
  UnlockRecord(1);
  EXPECT_EQ(second.Run(1), -1);
  EXPECT_EQ(second.Run(3), -1);
  CloseAllFiles();
}

TEST_F(RecordLocksBetweenPrograms, ALockNumberHoldsOneRecord) {
  PartnerProcess partner(Actions());
  ASSERT_EQ(partner.Run(0), 0);
  ASSERT_EQ(OpenAlone(name_), 0);
  EXPECT_EQ(LockAt(a001_, 1), -1);
  EXPECT_EQ(LockAt(b001_, 1), -1) << "moves lock 1 from A001 to B001";
  EXPECT_EQ(partner.Run(1), -1) << "A001 is free again";
  EXPECT_EQ(partner.Run(3), 0) << "B001 is held here";
  int16_t granted = 0;
  // Number 4 is not accepted. The answer 0 is the same as for a record held elsewhere, so
  // FileStatus is what tells the reason.
  LockRecord(4, granted);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(Shared().FileStatus, kStatusLockNumber);
  CloseAllFiles();
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

using namespace suite::testing;

TEST(WritersBetweenPrograms, TwoProgramsAddingAtOnceLoseNothing) {
  TempDir dir;
  const std::string name = dir.File("ARPCUST.D01");
  ASSERT_EQ(CreateFixture(name), 0);
  // Returns the first status that is not 0, or -1 when the open fails, so a write turned away by
  // the other program's writes fails the test.
  auto addMany = [&](char prefix) -> int16_t {
    if (OpenAlone(name) != 0) return -1;
    for (int i = 0; i < 150; ++i) {
      char number[8];
      // Gives A0000 to A0149 or B0000 to B0149, so the two programs do not clash on the unique
      // key. They share region NORT and salesman 001, so both add to the same run of duplicates.
      std::snprintf(number, sizeof number, "%c%04d", prefix, i);
      const int16_t status = AddCustomer(number, "NORT", "001");
      if (status != 0) return status;
    }
    CloseAllFiles();
    return 0;
  };
  // Both children are forked before the threads below exist and before this process opens the
  // file.
  PartnerProcess first({[&] { return addMany('A'); }});
  PartnerProcess second({[&] { return addMany('B'); }});
  // Both run at once: each Run blocks only its own caller, so start them from threads.
  int16_t a = -1;
  int16_t b = -1;
  std::thread one([&] { a = first.Run(0); });
  std::thread two([&] { b = second.Run(0); });
  one.join();
  two.join();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  ASSERT_EQ(OpenAlone(name), 0);
  int32_t count = 0;
  int16_t status = -1;
  HandleRecordCount(Shared().Files.FileHandle[1], count, status);
  EXPECT_EQ(count, 300);
  // The record count alone would not show a lost key entry, so the region entries are counted as
  // well. Status 101 marks a new key value and still counts as found.
  int entries = 0;
  for (int16_t s = Seek(2, kSeekFirst); s == 0 || s == 101; s = Step(kSeekNext)) ++entries;
  EXPECT_EQ(entries, 300);
  CloseAllFiles();
}

}  // namespace
}  // namespace suite
