// Bad input and faults: damaged, truncated or half-missing files, keys longer than
// their definition, and a full disk. Each gives a clear status, never a crash,
// and leaves the file as it was before the call.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/files/tests/file_fixture.h"
#include "runtime/files/tests/shim_vfs.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using namespace suite::testing;

// A customer file with `count` customers, closed (its WAL folded into it).
std::string CustomerFileWith(const TempDir& dir, int count) {
  const std::string name = dir.File("ARPCUST.D01");
  EXPECT_EQ(CreateFixture(name), 0);
  EXPECT_EQ(OpenAlone(name), 0);
  for (int i = 0; i < count; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "C%05d", i);
    EXPECT_EQ(AddCustomer(number, i % 2 ? "NORT" : "SOUT", "001", std::string(5, 'x')), 0);
  }
  CloseAllFiles();
  CloseKeptConnections();
  return name;
}

void Overwrite(const std::string& path, off_t offset, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every key entry leads to its record and every record keeps its key-1 entry.
int32_t CheckedRecordCount(const std::string& name) {
  EXPECT_EQ(OpenAlone(name), 0);
  int32_t records = 0;
  int16_t status = -1;
  HandleRecordCount(Shared().Files.FileHandle[1], records, status);
  EXPECT_EQ(status, 0);
  int32_t key1Entries = 0;
  for (int16_t key : {1, 2, 3}) {
    int16_t seek = Seek(key, kSeekFirst);
    while (seek == 0 || seek == 101) {
      ReadRecord();
      EXPECT_EQ(Shared().FileStatus, 0) << "entry of key " << key << " without its record";
      if (key == 1) ++key1Entries;
      seek = Step(kSeekNext);
    }
    EXPECT_TRUE(seek == 102 || seek == 103) << seek;
  }
  EXPECT_EQ(key1Entries, records);
  CloseAllFiles();
  return records;
}

// What needs SQLite's own open of the file (the header row against the key file,
// the tables of one of our files) is found at the first record call, since a file
// is connected at its first use; the rest at the open.
TEST(BadFiles, DamagedOrIncompleteFilesAreRefusedWithAClearStatus) {
  struct Case {
    const char* what;
    void (*damage)(const std::string& dataFile);
    int16_t status;
    int16_t cause;  // OpenFailureCause afterwards
    bool atFirstCall = false;  // the open succeeds; its first record call answers `cause`
  };
  const Case cases[] = {
      {"key file missing", [](const std::string& d) { unlink(KeyFileName(d).c_str()); }, kStatusMissing,
       kStatusMissing},
      {"data file missing", [](const std::string& d) { unlink(d.c_str()); }, kStatusMissing, kStatusMissing},
      {"data file is not a database",
       [](const std::string& d) { std::ofstream(d, std::ios::trunc) << std::string(8192, 'Z'); }, kStatusNotOpenable,
       kStatusCorrupt},
      {"data file truncated to half",
       [](const std::string& d) { ASSERT_EQ(truncate(d.c_str(), static_cast<off_t>(ReadAll(d).size() / 2)), 0); },
       kStatusNotOpenable, kStatusCorrupt},
      {"key file garbled", [](const std::string& d) { std::ofstream(KeyFileName(d), std::ios::trunc) << "garbage\n"; },
       kStatusNotOpenable, kStatusCorrupt},
      {"key file of another record length",
       [](const std::string& d) {
         std::string text = ReadAll(KeyFileName(d));
         text.replace(text.find("record 20"), 9, "record 21");
         std::ofstream(KeyFileName(d), std::ios::trunc) << text;
       },
       kStatusNotOpenable, kStatusCorrupt, true},
      {"data file is another program's database",
       [](const std::string& d) {
         unlink(d.c_str());
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(d.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE other(x); INSERT INTO other VALUES(1);", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       },
       kStatusNotOpenable, kStatusCorrupt, true},
      // A link is never followed, to a key file or to a data file.
      {"key file is a link",
       [](const std::string& d) {
         ASSERT_EQ(rename(KeyFileName(d).c_str(), (d + ".real-keys").c_str()), 0);
         ASSERT_EQ(symlink((d + ".real-keys").c_str(), KeyFileName(d).c_str()), 0);
       },
       kStatusNotOpenable, kStatusBadName},
      {"data file is a link",
       [](const std::string& d) {
         ASSERT_EQ(rename(d.c_str(), (d + ".real-data").c_str()), 0);
         ASSERT_EQ(symlink((d + ".real-data").c_str(), d.c_str()), 0);
       },
       kStatusNotOpenable, kStatusBadName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string name = CustomerFileWith(dir, 400);
    c.damage(name);
    const std::string dataBefore = ReadAll(name);
    const std::string keysBefore = ReadAll(KeyFileName(name));
    if (c.atFirstCall) {
      ASSERT_EQ(OpenAlone(name), kStatusOk);
      // Every call answers the cause, a write as well as a read; none writes.
      for (int call = 0; call < 2; ++call) {
        Shared().FileSlot = 1;
        Shared().RecordOperation = kSeekFirst;
        Shared().Files.KeyNumber[1] = 1;
        if (call == 0) {
          SeekKey();
        } else {
          // A record of the length the key file gives, so the call reaches the file.
          const std::string keys = ReadAll(KeyFileName(name));
          const size_t length = std::stoul(keys.substr(keys.find("record ") + 7));
          Shared().Files.RecordBuffer[1] = std::string(length, 'N');
          AddRecord();
        }
        EXPECT_EQ(Shared().FileStatus, c.cause) << "call " << call;
        EXPECT_EQ(OpenFailureCause(), c.cause) << "the cause of the refusal";
      }
      CloseAllFiles();
    } else {
      EXPECT_EQ(OpenAlone(name), c.status);
      EXPECT_EQ(OpenFailureCause(), c.cause) << "the cause of the refusal";
      EXPECT_EQ(Shared().Files.FileHandle[1], 0);
      Shared().FileSlot = 1;
      SeekKey();
      EXPECT_EQ(Shared().FileStatus, kStatusNotOpen) << "nothing is left half open";
    }
    EXPECT_EQ(ReadAll(name), dataBefore) << "a refused file is not written";
    EXPECT_EQ(ReadAll(KeyFileName(name)), keysBefore);
    int exists = -1;
    FileExists(name, exists);
    if (std::string(c.what) != "data file missing") {
      EXPECT_EQ(exists, 0) << "the damaged file is kept for repair";
    }
  }
}

TEST(BadFiles, AFileThisUserMayNotReadIsRefusedWithThatCause) {
  TempDir dir;
  const std::string name = CustomerFileWith(dir, 3);
  // A superuser reads anything: the open is tried by a child that gives that up.
  PartnerProcess other({[&]() -> int16_t {
    if (geteuid() == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) return -2;
    } else if (chmod(KeyFileName(name).c_str(), 0) != 0) {
      return -3;
    }
    const int16_t status = OpenAlone(name);
    return static_cast<int16_t>(status * 1000 + OpenFailureCause());
  }});
  EXPECT_EQ(other.Run(0), kStatusNotOpenable * 1000 + kStatusReadOnly);
}

TEST(BadFiles, DamagedPagesFoundWhileReadingGiveStatus131NotACrash) {
  TempDir dir;
  const std::string name = CustomerFileWith(dir, 2000);
  const std::string bytes = ReadAll(name);
  // Scribble over the pages after the first few (the index and record pages).
  Overwrite(name, 8 * 4096, std::string(bytes.size() - 9 * 4096, '\xA5'));
  ASSERT_EQ(OpenAlone(name), 0) << "the first pages are whole";
  int16_t worst = 0;
  for (int16_t key : {1, 2, 3}) {
    int16_t status = Seek(key, kSeekFirst);
    for (int steps = 0; (status == 0 || status == 101) && steps < 5000; ++steps) {
      ReadRecord();
      if (Shared().FileStatus != 0) {
        status = Shared().FileStatus;
        break;
      }
      status = Step(kSeekNext);
    }
    worst = std::max(worst, status);
  }
  EXPECT_EQ(worst, kStatusCorrupt);
  int16_t checked = -1;
  CheckKeyedFile(name, checked);
  EXPECT_EQ(checked, kStatusCorrupt) << "the whole-file check finds the damage too";
  int16_t detail = worst;
  FileErrorDetail(detail);
  EXPECT_NE(detail, worst) << "the detail number of the damage";
  CloseAllFiles();
}

TEST(BadFiles, TheErrorDetailBelongsToTheFailureJustMet) {
  TempDir dir;
  const std::string name = CustomerFileWith(dir, 3);
  EXPECT_EQ(OpenAlone(dir.File("NONE.D01")), kStatusMissing);
  int16_t status = kStatusCorrupt;
  FileErrorDetail(status);
  EXPECT_EQ(status, ENOENT) << "the missing file's detail";
  ASSERT_EQ(OpenAlone(name), 0);
  Shared().Files.RecordBuffer[1] = "short";
  Shared().Files.KeyNumber[1] = 1;
  Shared().Files.KeyValue[1] = "C99999";
  AddRecord();
  ASSERT_EQ(Shared().FileStatus, kStatusWrongLength);
  status = Shared().FileStatus;
  FileErrorDetail(status);
  EXPECT_EQ(status, kStatusWrongLength) << "no detail of its own: not the earlier ENOENT";
  CloseAllFiles();
}

TEST(BadFiles, AKeyLongerThanItsDefinitionIsRefusedAndNothingIsAdded) {
  TempDir dir;
  const std::string name = CustomerFileWith(dir, 3);
  ASSERT_EQ(OpenAlone(name), 0);
  Shared().Files.RecordBuffer[1] = std::string(kFixtureRecordLength, 'K');
  Shared().Files.KeyNumber[1] = 1;
  Shared().Files.KeyValue[1] = "C0000099";
  AddRecord();
  EXPECT_EQ(Shared().FileStatus, kStatusKeyTooLong);
  Shared().Files.KeyValue[1] = "C00001      ";
  EXPECT_EQ(Seek(1, kSeekEqualOrGreater, "C00001      "), 0) << "trailing blanks are only padding";
  CloseAllFiles();
  EXPECT_EQ(CheckedRecordCount(name), 3);
}

TEST(BadFiles, AFullDiskGives121AndKeepsEveryRecordAddedBefore) {
  TempDir dir;
  const std::string name = CustomerFileWith(dir, 10);
  // The partner writes on a disk with 200 KB left.
  PartnerProcess partner({[&]() -> int16_t {
                            FullDiskVfs::Install(200 * 1024);
                            if (OpenAlone(name) != 0) return -2;
                            for (int i = 0; i < 99999; ++i) {
                              char number[8];
                              std::snprintf(number, sizeof number, "F%05d", i);
                              const int16_t status = AddCustomer(number, "EAST", "009", std::string(5, 'f'));
                              if (status != 0) return status;
                            }
                            return 0;
                          },
                          [&]() -> int16_t {
                            // No room for the first pages of a new file.
                            FullDiskVfs::Install(1024);
                            int16_t status = -1;
                            CreateKeyedFile(FixtureBlock(name + "X", 8000), status);
                            return status;
                          }});
  EXPECT_EQ(partner.Run(0), kStatusDiskFull);
  EXPECT_EQ(partner.Run(1), kStatusDiskFull);
  partner.Stop();
  int exists = -1;
  FileExists(name + "X", exists);
  EXPECT_EQ(exists, 2) << "a file that could not be created is not left behind";
  // Whatever was added before the disk filled is whole and fully keyed.
  const int32_t records = CheckedRecordCount(name);
  EXPECT_GT(records, 10);
}

}  // namespace
}  // namespace suite
