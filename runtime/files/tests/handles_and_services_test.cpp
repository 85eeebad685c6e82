// The by-handle family of the job-cost masters, the header area, plain record
// files, file creation in both forms and the file services.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "runtime/files/record_steps.h"
#include "runtime/files/tests/file_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using namespace suite::testing;

// Gives each test a keyed file of its own, with 49-byte records and one two-character key, open in
// slot 1. The tests work through handle_ and take each call's answer from its status argument.
// CreateKeyDuplicates is left as the block has it, and a second entry with the same code is then
// refused with 125.
class PhaseCodeFile : public ::testing::Test {
 protected:
  // An ASSERT that fails in here also keeps the test body from running, so no test works with a
  // handle from a failed create or open.
  void SetUp() override {
    name_ = dir_.File("JCPHAMAS.D01");
    FileCreateBlock block;
    block.CreateFileName = name_;
    block.CreateFileType = 410;
    block.CreateRecordLength = 49;
    block.CreateKeyLength[0] = 2;
    int16_t status = -1;
    CreateKeyedFile(block, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(OpenAlone(name_), 0);
    handle_ = Shared().Files.FileHandle[1];
  }
  // Runs before dir_ is destroyed, so the file is closed while its directory still exists.
  void TearDown() override { CloseAllFiles(); }
  // A phase record is added as the job-cost masters do: record, then its key entry.
  int32_t AddPhase(const std::string& code) {
    int32_t number = 0;
    int16_t status = -1;
    // The record goes first because this call gives out the number that the key entry must carry.
    // The text is 2 + 6 + 2 = 10 characters, and Padded fills it with 39 blanks to the 49 of the
    // file.
    AddRecordByHandle(handle_, Padded(code + "PHASE " + code, 49), number, status);
    EXPECT_EQ(status, 0);
    AddKeyEntry(handle_, 1, code, number, status);
    EXPECT_EQ(status, 0);
    return number;
  }

  // Built before SetUp runs, which needs the directory for name_, and removed with its contents
  // after TearDown.
  TempDir dir_;
  std::string name_;
  // Belongs to the open made in SetUp. A test that closes and opens the file again must take the
  // new handle from the shared block.
  int16_t handle_ = 0;
};

// Three codes are enough to have a middle entry with a neighbour on both sides and an end in each
// direction.
TEST_F(PhaseCodeFile, BrowsingByHandleWalksTheKeyAndStopsAtBothEnds) {
  const int32_t p10 = AddPhase("10");
  const int32_t p20 = AddPhase("20");
  const int32_t p30 = AddPhase("30");
  int32_t count = 0;
  int16_t status = -1;
  HandleRecordCount(handle_, count, status);
  EXPECT_EQ(count, 3);
  int length = 0;
  HandleRecordLength(handle_, length, status);
  EXPECT_EQ(length, 49);
  HandleKeyLength(handle_, 1, length, status);
  EXPECT_EQ(length, 2);

  std::string key = "20";
  int32_t number = 0;
  FindKeyExact(handle_, 1, key, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, p20);
  // 25 lies between two existing codes. The exact find answers 105 and does not settle for 30, the
  // next higher entry.
  key = "25";
  FindKeyExact(handle_, 1, key, number, status);
  EXPECT_EQ(status, 105);

  FirstKey(handle_, 1, key, number, status);
  EXPECT_EQ(std::pair(key, number), std::pair(std::string("10"), p10));
  // key and number go in as the last call left them and come back holding the entry stepped to,
  // here from 10 on to 20.
  NextKey(handle_, 1, key, number, status);
  EXPECT_EQ(std::pair(key, number), std::pair(std::string("20"), p20));
  LastKey(handle_, 1, key, number, status);
  EXPECT_EQ(std::pair(key, number), std::pair(std::string("30"), p30));
  NextKey(handle_, 1, key, number, status);
  EXPECT_EQ(status, 102) << "B past the last record: the caller wraps to the first";
  // Goes back to code 10 after the step off the far end, so that the 102 below comes from the low
  // end of the key.
  FirstKey(handle_, 1, key, number, status);
  PreviousKey(handle_, 1, key, number, status);
  EXPECT_EQ(status, 102);

  std::string record;
  ReadRecordByNumber(handle_, p20, 49, record, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(record.substr(0, 10), "20PHASE 20");
  // Eight characters replace the eight of "PHASE 20", so the record stays 49 long. The code in the
  // first two characters is untouched, which matters because a write by number is given no key and
  // the entry must still match its record.
  record.replace(2, 8, "GRADING ");
  WriteRecordByNumber(handle_, p20, 49, record, status);
  EXPECT_EQ(status, 0);
  ReadRecordByNumber(handle_, p20, 49, record, status);
  EXPECT_EQ(record.substr(0, 10), "20GRADING ");
}

// Adding by handle takes two calls, so a refused key entry leaves behind the record written just
// before it. The caller has to free that number itself, or the file keeps a record that no key
// leads to.
TEST_F(PhaseCodeFile, ARefusedKeyEntryLeavesNoRecordOnceItsNumberIsFreed) {
  AddPhase("10");
  int32_t number = 0;
  int16_t status = -1;
  AddRecordByHandle(handle_, Padded("10DUPLICATE", 49), number, status);
  ASSERT_EQ(status, 0);
  AddKeyEntry(handle_, 1, "10", number, status);
  EXPECT_EQ(status, 125);
  FreeRecordNumber(handle_, number, status);
  EXPECT_EQ(status, 0);
  // Two records were added and one number was freed, which leaves the 1 expected here.
  int32_t count = 0;
  HandleRecordCount(handle_, count, status);
  EXPECT_EQ(count, 1);
  std::string record;
  ReadRecordByNumber(handle_, number, 49, record, status);
  EXPECT_EQ(status, kStatusNoRecord);
}

// The entry goes before the number is freed, so at no point does an entry lead to a freed record.
// The removal is given both the code and the record number.
TEST_F(PhaseCodeFile, DeletingByHandleRemovesTheEntryThenFreesTheNumber) {
  AddPhase("10");
  const int32_t p20 = AddPhase("20");
  int16_t status = -1;
  RemoveKeyEntry(handle_, 1, "20", p20, status);
  EXPECT_EQ(status, 0);
  FreeRecordNumber(handle_, p20, status);
  EXPECT_EQ(status, 0);
  std::string key = "20";
  int32_t number = 0;
  FindKeyExact(handle_, 1, key, number, status);
  EXPECT_EQ(status, 105);
  RemoveKeyEntry(handle_, 1, "20", p20, status);
  EXPECT_EQ(status, 105) << "removing an entry that is gone";
}

// The header is read and written by calls of its own, without a record number, and has the same 49
// bytes as a record.
TEST_F(PhaseCodeFile, TheHeaderAreaIsOneRecordLengthApartFromTheRecords) {
  std::string header;
  int16_t status = -1;
  ReadHeaderRecord(handle_, header, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(header, std::string(49, ' ')) << "blank when created";
  // The asset file's header: an integer 0, then three totals in hundredths.
  std::string totals(49, ' ');
  // The integer takes bytes 0 and 1 and the doubles start at 2, 10 and 18 with eight bytes each,
  // so the fields end at byte 25 and the remaining 23 stay blank. In hundredths, 1250075.0 stands
  // for 12500.75.
  PutInt16(totals, 0, 0);
  PutDouble(totals, 2, 1250075.0);
  PutDouble(totals, 10, 9800000.0);
  PutDouble(totals, 18, 50000.0);
  RewriteHeaderRecord(handle_, totals, status);
  EXPECT_EQ(status, 0);
  // 50 bytes against 49. The refusal must leave the header written just before in place, which the
  // reads after the reopen confirm.
  RewriteHeaderRecord(handle_, totals + "x", status);
  EXPECT_EQ(status, kStatusWrongLength);
  CloseAllFiles();
  ASSERT_EQ(OpenAlone(name_), 0);
  ReadHeaderRecord(Shared().Files.FileHandle[1], header, status);
  EXPECT_EQ(GetDouble(header, 2), 1250075.0);
  EXPECT_EQ(GetDouble(header, 18), 50000.0);
  // With no records added, the seek to the first entry answers 103, the status for an empty key,
  // where stepping off the end of a filled key gives 102.
  EXPECT_EQ(Seek(1, kSeekFirst), 103) << "the header is not a record";
}

// A plain file has no stored record length, so each call brings its own. With 30 bytes, record n
// starts at byte (n - 1) * 30, and the 60 bytes written here make two records.
TEST(PlainFiles, TaxTableRecordsAreReadAndWrittenByNumber) {
  TempDir dir;
  const std::string name = dir.File("PRTAX.DAT");
  { std::ofstream(name) << std::string(30, 'A') << std::string(30, 'B'); }
  ASSERT_EQ(OpenAlone(name, kModePlainShared), 0);
  const int16_t handle = Shared().Files.FileHandle[1];
  std::string record;
  int16_t status = -1;
  ReadRecordByNumber(handle, 2, 30, record, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(record, std::string(30, 'B'));
  ReadRecordByNumber(handle, 3, 30, record, status);
  EXPECT_NE(status, 0) << "past the last record";
  // Record 3 starts at byte 60, exactly the end of the file, so the write extends it to 90 bytes.
  WriteRecordByNumber(handle, 3, 30, std::string(30, 'C'), status);
  EXPECT_EQ(status, 0) << "one past the last appends";
  // Record 5 would start at byte 120 while the file ends at 90, which would leave record 4
  // undefined.
  WriteRecordByNumber(handle, 5, 30, std::string(30, 'E'), status);
  EXPECT_NE(status, 0) << "no gap is left";
  WriteRecordByNumber(handle, 1, 30, "short", status);
  EXPECT_EQ(status, kStatusWrongLength);
  ReadRecordByNumber(handle, 3, 30, record, status);
  EXPECT_EQ(record, std::string(30, 'C'));
  // SeekKey works on the slot named in the shared block, not on a handle. The plain file is open
  // there but has no key to seek in.
  Shared().FileSlot = 1;
  SeekKey();
  EXPECT_EQ(Shared().FileStatus, kStatusNotKeyed);
  CloseAllFiles();
  int64_t size = 0;
  FileSize(name, size, status);
  // Three records of 30 bytes: neither the refused record 5 nor the short record 1 changed the
  // size.
  EXPECT_EQ(size, 90);
}

// Reads the raw bytes without the file manager, so the result does not depend on the code under
// test. A file that cannot be opened also gives an empty string, so an expected "" needs a
// separate check that the file exists.
std::string PlainFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Counts the entries directly in the directory, so a leftover temporary file shows up whatever its
// name is.
size_t FilesIn(const TempDir& dir) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++count;
  return count;
}

TEST(PlainFiles, ATaxFileIsCreatedEmptyThenWrittenWholeKeepingItsPermissions) {
  TempDir dir;
  const std::string name = dir.File("PRTAX.DAT");
  int16_t status = -1;
  CreatePlainFile(name, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(OpenAlone(name, kModePlainShared), 0);
  std::string record;
  ReadRecordByNumber(Shared().Files.FileHandle[1], 1, 30, record, status);
  EXPECT_EQ(status, kStatusNoRecord) << "an empty file has no record 1";
  CloseAllFiles();
  // Sets a known mode before the whole write. A writer that puts a new file in the old one's place
  // has to carry these bits over, or the file would come out with the mode of the new one.
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  WritePlainFileWhole(name, std::string(30, 'A') + std::string(30, 'B'), status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(OpenAlone(name, kModePlainShared), 0);
  ReadRecordByNumber(Shared().Files.FileHandle[1], 2, 30, record, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(record, std::string(30, 'B'));
  CloseAllFiles();
  struct stat st {};
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  // st_mode also holds the file type; the mask leaves just the permission bits to compare.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Unlike a keyed file, where a second create is refused with 111, an existing plain file is
  // accepted and loses its contents.
  CreatePlainFile(name, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(PlainFileBytes(name), "") << "an existing file is emptied";
  EXPECT_EQ(FilesIn(dir), 1u) << "no temporary file is left";
  CreatePlainFile("", status);
  EXPECT_EQ(status, kStatusBadName);
  WritePlainFileWhole(dir.path(), "x", status);
  EXPECT_EQ(status, kStatusBadName) << "a directory is not replaced";
}

TEST(PlainFiles, AWholeWriteIsRefusedWhileAnotherProgramHasTheFileOpenOrTheDiskIsFull) {
  TempDir dir;
  const std::string name = dir.File("SUPPCOMP.DAT");
  const std::string old = std::string(40, 'S');
  int16_t status = -1;
  WritePlainFileWhole(name, old, status);
  ASSERT_EQ(status, 0);
  // The partner's steps run by index: 0 opens the file and holds it, 1 lets it go, 2 tries a whole
  // write under a size limit. The limit belongs in the other process because a lowered hard limit
  // cannot normally be raised again and would hit the tests that follow here.
  PartnerProcess partner({[&] { return OpenAlone(name, kModePlainShared); },
                          [] {
                            CloseAllFiles();
                            return int16_t{0};
                          },
                          [&]() -> int16_t {
                            // A disk with 4 KB left for this program's files.
                            std::signal(SIGXFSZ, SIG_IGN);
                            const rlimit limit{4096, 4096};
                            // -2 tells a limit that could not be set from a status answered by the
                            // write.
                            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return -2;
                            int16_t result = -1;
                            // 100000 bytes are far over the 4096 allowed, so the write must break
                            // off part of the way.
                            WritePlainFileWhole(name, std::string(100000, 'N'), result);
                            return result;
                          }});
  ASSERT_EQ(partner.Run(0), 0);
  WritePlainFileWhole(name, std::string(40, 'N'), status);
  EXPECT_EQ(status, kStatusInUse) << "held in mode 0 by the partner";
  CreatePlainFile(name, status);
  EXPECT_EQ(status, kStatusInUse);
  EXPECT_EQ(PlainFileBytes(name), old);
  // The partner closes the file first, so the refusal in its next step comes from the size limit
  // and not from an open file.
  ASSERT_EQ(partner.Run(1), 0);
  EXPECT_EQ(partner.Run(2), kStatusDiskFull);
  EXPECT_EQ(PlainFileBytes(name), old) << "the old file is kept whole";
  EXPECT_EQ(FilesIn(dir), 1u) << "the part-written temporary file is removed";
}

// The form without arguments takes its definition from s.Create and answers in s.FileStatus. The
// same block serves three creates, so the calls must leave it usable.
TEST(CreatingFiles, TheSharedBlockFormAnswers0Then111) {
  TempDir dir;
  auto& s = Shared();
  s = SharedFileBlock{};
  s.Create = FixtureBlock(dir.File("PREMP.D01"));
  CreateKeyedFile();
  EXPECT_EQ(s.FileStatus, 0);
  CreateKeyedFile();
  EXPECT_EQ(s.FileStatus, 111);
  int result = -1;
  FileExists(dir.File("PREMP.D01"), result);
  EXPECT_EQ(result, 0);
  // One create makes the pair: the .K01 file appears beside the .D01 named in the block.
  FileExists(dir.File("PREMP.K01"), result);
  EXPECT_EQ(result, 0);
  FileExists(dir.File("PRNONE.D01"), result);
  EXPECT_EQ(result, 2);
  // The replacing caller deletes both files and creates again.
  int16_t status = -1;
  // KillFile takes away just the name it is given, so the caller needs one call for each file of
  // the pair.
  KillFile(dir.File("PREMP.D01"), status);
  EXPECT_EQ(status, 0);
  KillFile(dir.File("PREMP.K01"), status);
  EXPECT_EQ(status, 0);
  CreateKeyedFile();
  EXPECT_EQ(s.FileStatus, 0);
}

TEST(CreatingFiles, ABadDefinitionIsRefusedAndCreatesNothing) {
  TempDir dir;
  const std::string name = dir.File("BAD.D01");
  struct Case {
    const char* what;
    FileCreateBlock block;
    int16_t status;
  };
  FileCreateBlock noKeys = FixtureBlock(name);
  // Sets every key length to zero, which leaves the definition without a single key.
  noKeys.CreateKeyLength = {};
  FileCreateBlock noLength = FixtureBlock(name, 0);
  FileCreateBlock longKey = FixtureBlock(name);
  longKey.CreateKeyLength[0] = 300;
  FileCreateBlock noName = FixtureBlock("");
  for (const auto& c : {Case{"no keys", noKeys, kStatusBadKeyNumber}, Case{"no record length", noLength, kStatusWrongLength},
                        Case{"key of 300", longKey, kStatusBadKeyNumber}, Case{"no name", noName, kStatusBadName}}) {
    int16_t status = -1;
    CreateKeyedFile(c.block, status);
    EXPECT_EQ(status, c.status) << c.what;
  }
  // The three cases that have a name share BAD.D01, so one look after the loop covers them.
  int result = -1;
  FileExists(name, result);
  EXPECT_EQ(result, 2);
}

TEST(FileServices, APairIsCopiedRenamedAndDeletedAsOne) {
  TempDir dir;
  const std::string original = dir.File("ARPCUST.D01");
  const std::string copy = dir.File("ARPCUST.D02");
  const std::string renamed = dir.File("ARQCUST.D02");
  ASSERT_EQ(CreateFixture(original), 0);
  ASSERT_EQ(OpenAlone(original), 0);
  ASSERT_EQ(AddCustomer("A001", "NORT", "001"), 0);
  ASSERT_EQ(AddCustomer("A002", "SOUT", "002"), 0);
  int16_t status = -1;
  // Copy while the original is open and written in WAL mode.
  CopyKeyedFile(original, copy, status);
  EXPECT_EQ(status, 0);
  // An existing target is refused, not overwritten.
  CopyKeyedFile(original, copy, status);
  EXPECT_EQ(status, kStatusExists);
  // This program's own open is enough to block the rename, the delete and the kill.
  RenameKeyedFile(original, renamed, status);
  EXPECT_EQ(status, kStatusInUse) << "an open file is not renamed";
  DeleteKeyedFile(original, status);
  EXPECT_EQ(status, kStatusInUse);
  KillFile(original, status);
  EXPECT_EQ(status, kStatusInUse);
  CloseAllFiles();

  // Renames the copy, as the original still stands under its own name. Both halves of the pair
  // must leave the old name.
  RenameKeyedFile(copy, renamed, status);
  EXPECT_EQ(status, 0);
  int result = -1;
  FileExists(copy, result);
  EXPECT_EQ(result, 2);
  FileExists(KeyFileName(copy), result);
  EXPECT_EQ(result, 2);
  ASSERT_EQ(OpenAlone(renamed), 0);
  // Looks up the second customer by region, which shows that the duplicate keys came through the
  // copy and the rename as well as the records.
  EXPECT_EQ(Seek(2, kSeekEqualOrGreater, "SOUT"), 0);
  ReadRecord();
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(0, 4), "A002");
  CloseAllFiles();
  DeleteKeyedFile(renamed, status);
  EXPECT_EQ(status, 0);
  FileExists(renamed, result);
  EXPECT_EQ(result, 2);
  // A log left behind would lie beside a later file created under the same name.
  FileExists(renamed + "-wal", result);
  EXPECT_EQ(result, 2);
  FileExists(KeyFileName(renamed), result);
  EXPECT_EQ(result, 2);
}

// A program that writes `count` records to `name`, one call each, then closes its
// table: its connection is kept, idle, with the records still in the WAL.
int16_t AddNumbered(const std::string& name, char series, int count) {
  if (const int16_t status = OpenAlone(name)) return status;
  // Key 1 runs from series + 100 upward, so 'A' with 20 records gives A100 to A119. Separate
  // series letters keep later additions from colliding on the unique key, while the shared region
  // and salesman are allowed as duplicates.
  for (int i = 0; i < count; ++i)
    if (const int16_t status = AddCustomer(std::string(1, series) + std::to_string(100 + i), "NORT", "001"))
      return status;
  CloseAllFiles();
  return 0;
}

// The records of `name` by key 1, as an open of it by name finds them (or the
// open's refusal, negated).
int16_t CountByName(const std::string& name) {
  // The sign keeps a refusal apart from a count, since 0 is a valid answer for an empty file.
  if (const int16_t status = OpenAlone(name)) return static_cast<int16_t>(-status);
  int16_t count = 0;
  for (int16_t s = Seek(1, kSeekFirst); EntryFound(s); s = Step(kSeekNext)) ++count;
  CloseAllFiles();
  return count;
}

// One program keeps its connection to a file idle while another renames, deletes
// or copies it and writes on: no committed record is lost (those of the first are
// still in its WAL), and every open by name reads the file now at that name.
TEST(FileServices, AnotherProgramsRenameDeleteOrCopyLosesNothingOfAFileKeptIdle) {
  constexpr int kRecords = 20;
  // One row for each thing the other program does, with the counts both programs must then find.
  struct Case {
    const char* what;
    int16_t (*other)(const std::string& file, const std::string& otherName);  // answers its count
    int16_t otherSees;
    bool atOtherName;       // this program goes on with the other name
    int16_t thisSees;       // ... and sees this many records there
    bool firstNameMissing;  // the first name is gone
  };
  const Case cases[] = {
      {"renamed away",
       [](const std::string& f, const std::string& o) -> int16_t {
         int16_t status = -1;
         RenameKeyedFile(f, o, status);
         // The thousands tell which step failed and the rest is its status: -1111 would be status
         // 111 from the first step. Counts are never negative, so the two cannot be confused.
         if (status != 0) return static_cast<int16_t>(-1000 - status);
         if ((status = AddNumbered(o, 'B', 1))) return static_cast<int16_t>(-2000 - status);
         // The 20 A records and the one B record give the expected 21.
         return CountByName(o);
       },
       kRecords + 1, true, kRecords + 1, true},
      // The name and the file are as before; the WAL index is not the one the kept
      // connection maps (each rename takes "-shm" away).
      {"renamed away and back",
       [](const std::string& f, const std::string& o) -> int16_t {
         int16_t status = -1;
         RenameKeyedFile(f, o, status);
         if (status != 0) return static_cast<int16_t>(-1000 - status);
         if ((status = AddNumbered(o, 'B', 1))) return static_cast<int16_t>(-2000 - status);
         RenameKeyedFile(o, f, status);
         if (status != 0) return static_cast<int16_t>(-3000 - status);
         // Writes under the first name again after the round trip, so the count is 20 + 1 + 1 =
         // 22.
         if ((status = AddNumbered(f, 'C', 1))) return static_cast<int16_t>(-4000 - status);
         return CountByName(f);
       },
       kRecords + 2, false, kRecords + 2, false},
      {"deleted and made again",
       [](const std::string& f, const std::string&) -> int16_t {
         int16_t status = -1;
         // The 20 A records go with the deleted file, so both programs must find just the one B
         // record. A count of 20 or more here would mean that the kept connection still led to the
         // old file.
         DeleteKeyedFile(f, status);
         if (status != 0) return static_cast<int16_t>(-1000 - status);
         if ((status = CreateFixture(f))) return static_cast<int16_t>(-2000 - status);
         if ((status = AddNumbered(f, 'B', 1))) return static_cast<int16_t>(-3000 - status);
         return CountByName(f);
       },
       1, false, 1, false},
      {"copied",
       [](const std::string& f, const std::string& o) -> int16_t {
         int16_t status = -1;
         // The source records are still in the first program's WAL, so a copy of the main file's
         // bytes alone would miss them.
         CopyKeyedFile(f, o, status);
         if (status != 0) return static_cast<int16_t>(-1000 - status);
         return CountByName(o);
       },
       kRecords, false, kRecords, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = dir.File("ARPCUST.D01");
    const std::string otherName = dir.File("ARQCUST.D01");
    const std::string goesOn = c.atOtherName ? otherName : file;
    ASSERT_EQ(CreateFixture(file), 0);
    // Started before this program opens anything, so it shares no open with it.
    PartnerProcess other({[&]() -> int16_t { return c.other(file, otherName); },
                          [&]() -> int16_t { return CountByName(goesOn); },
                          [&]() -> int16_t { return CountByName(otherName); }});
    ASSERT_EQ(AddNumbered(file, 'A', kRecords), 0);
    struct stat wal {};
    // Guards the setup: if the records had already moved into the main file, the cases below would
    // pass without showing that a WAL in use is kept.
    ASSERT_EQ(stat((file + "-wal").c_str(), &wal), 0);
    ASSERT_GT(wal.st_size, 0) << "the records are still in the WAL of the kept connection";
    EXPECT_EQ(other.Run(0), c.otherSees);
    if (c.firstNameMissing) {
      EXPECT_EQ(CountByName(file), -kStatusMissing);
    }
    EXPECT_EQ(CountByName(goesOn), c.thisSees) << "the file now at the name, with every record";
    // Writes after the other program's action, so the record must land in the file now at that
    // name and not in one reached through the old connection.
    ASSERT_EQ(AddNumbered(goesOn, 'D', 1), 0);
    EXPECT_EQ(other.Run(1), c.thisSees + 1) << "what this program wrote after, seen by the other";
    if (std::string(c.what) == "copied") {
      // The D record went to the source alone, so the copy still has its 20.
      EXPECT_EQ(other.Run(2), kRecords) << "the copy as it was";
    }
    // Drops the idle connections so that the check and the last count start from new opens.
    CloseKeptConnections();
    int16_t sound = -1;
    CheckKeyedFile(goesOn, sound);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(CountByName(goesOn), c.thisSees + 1);
    // The next turn's partner must start while this program has nothing open, and this turn's
    // directory is about to be removed.
    CloseKeptConnections();
  }
}

TEST(FileServices, PathsDirectoriesFreeSpaceAndSizes) {
  TempDir dir;
  int result = -1;
  // TestPath tells three cases apart: 0 for a directory, 2 for nothing there, and 1 for a path
  // that is a file.
  TestPath(dir.path(), result);
  EXPECT_EQ(result, 0);
  TestPath(dir.File("none"), result);
  EXPECT_EQ(result, 2);
  int16_t status = -1;
  // Neither AR nor DATA exists yet, so the missing parent has to be made too.
  MakeDirectory(dir.File("AR/DATA"), status);
  EXPECT_EQ(status, 0);
  MakeDirectory(dir.File("AR/DATA"), status);
  EXPECT_EQ(status, 0) << "an existing directory is fine";
  TestPath(dir.File("AR/DATA"), result);
  EXPECT_EQ(result, 0);
  int64_t bytes = -1;
  FreeSpace(dir.path(), bytes, status);
  EXPECT_EQ(status, 0);
  EXPECT_GT(bytes, 0);
  ASSERT_EQ(CreateFixture(dir.File("AR/DATA/ARPCUST.D01")), 0);
  TestPath(dir.File("AR/DATA/ARPCUST.D01"), result);
  EXPECT_EQ(result, 1);
  FileSize(dir.File("AR/DATA/ARPCUST.D01"), bytes, status);
  EXPECT_EQ(status, 0);
  EXPECT_GT(bytes, 0);
  FileSize(dir.File("none"), bytes, status);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

using namespace suite::testing;

// An empty marker file in the data directory is enough to switch the journal kind, and it must be
// there before the file is created.
TEST(NetworkShare, AMarkedDataDirectoryUsesARollbackJournalNotWal) {
  TempDir dir;
  { std::ofstream(dir.File("SUITE-NETWORK-SHARE")) << ""; }
  const std::string name = dir.File("ARPCUST.D01");
  EXPECT_TRUE(OnNetworkShare(name));
  ASSERT_EQ(CreateFixture(name), 0);
  ASSERT_EQ(OpenAlone(name), 0);
  ASSERT_EQ(AddCustomer("A001", "NORT", "001"), 0);
  int result = -1;
  // Looked for while the file is open and just written, when a WAL would be present; after a close
  // it could be gone anyway.
  FileExists(name + "-wal", result);
  EXPECT_EQ(result, 2) << "no WAL on a network share";
  // The database header says rollback journal (file format bytes 18-19 = 1).
  std::ifstream in(name, std::ios::binary);
  char header[20];
  in.read(header, sizeof header);
  EXPECT_EQ(header[18], 1);
  EXPECT_EQ(Seek(1, kSeekEqualOrGreater, "A001"), 0);
  CloseAllFiles();
}

TEST(NetworkShare, ALocalDataDirectoryUsesWal) {
  TempDir dir;
  const std::string name = dir.File("ARPCUST.D01");
  // The setting can mark a local directory as a share too, and then the WAL expected below would
  // be wrong.
  if (OnNetworkShare(name)) GTEST_SKIP() << "SUITE_NETWORK_SHARE is set";
  ASSERT_EQ(CreateFixture(name), 0);
  std::ifstream in(name, std::ios::binary);
  char header[20];
  in.read(header, sizeof header);
  // 2 in this header byte means WAL. The file has not been opened since its creation, so the
  // create itself must have set the mode.
  EXPECT_EQ(header[18], 2);
}

}  // namespace
}  // namespace suite
