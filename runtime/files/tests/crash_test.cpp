// A program killed at random moments while it adds, rewrites and deletes
// customers with three keys (each add and delete one call with all its keys).
// After every kill the file opens, every key entry leads to its record, every
// record is under all three of its keys and no record is half-written. Short
// under CI=true.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "runtime/files/record_steps.h"
#include "runtime/files/tests/file_fixture.h"

namespace suite {
namespace {

using namespace suite::testing;

constexpr int kLength = 60;

std::string Number(int id) { return "K" + std::to_string(10000 + id).substr(0, 5); }
std::string Region(int id) { return "R" + std::to_string(100 + id % 37).substr(0, 3); }
std::string Salesman(int id) { return "S" + std::to_string(10 + id % 11).substr(0, 2); }

std::string Checksum(const std::string& body) {
  unsigned sum = 0;
  for (unsigned char c : body) sum = sum * 31 + c;
  char text[8];
  std::snprintf(text, sizeof text, "%04u", sum % 10000);
  return text;
}

// Customer fields, a change counter, filler made from it, and a checksum of all.
std::string CustomerRecord(int id, unsigned counter) {
  char count[16];
  std::snprintf(count, sizeof count, "%08u", counter);
  std::string body = Number(id) + Region(id) + Salesman(id) + count;
  while (body.size() < kLength - 4) body += static_cast<char>('a' + (counter + body.size()) % 26);
  return body + Checksum(body);
}

bool Whole(const std::string& record) {
  return record.size() == kLength && Checksum(record.substr(0, kLength - 4)) == record.substr(kLength - 4);
}

// The killed program: adds, rewrites and deletes for ever.
[[noreturn]] void WorkUntilKilled(const std::string& name, unsigned seed) {
  if (OpenAlone(name) != 0) _exit(3);
  auto& s = Shared();
  std::mt19937 random(seed);
  for (unsigned counter = 0;; ++counter) {
    const int id = static_cast<int>(random() % 400);
    if (Seek(1, kSeekEqualOrGreater, Number(id)) != 0) {
      AddRecordWithKeys(1, CustomerRecord(id, counter), {Number(id), Region(id), Salesman(id)});
    } else if (random() % 3 != 0) {
      s.Files.RecordBuffer[1] = CustomerRecord(id, counter);
      RewriteRecord();
    } else {
      DeleteRecordWithKeys(1, {{1, Number(id)}, {2, Region(id)}, {3, Salesman(id)}});
    }
  }
}

// Checks the file after a kill; returns the number of records.
int CheckFile(const std::string& name) {
  int16_t sound = -1;
  CheckKeyedFile(name, sound);
  EXPECT_EQ(sound, 0) << "the whole-file check";
  EXPECT_EQ(OpenAlone(name), 0);
  auto& s = Shared();
  std::set<int32_t> keyed;
  int16_t status = Seek(1, kSeekFirst);
  while (status == 0 || status == 101) {
    ReadRecord();
    EXPECT_EQ(s.FileStatus, 0) << "key-1 entry " << FoundKey() << " without its record";
    const std::string& record = s.Files.RecordBuffer[1];
    EXPECT_TRUE(Whole(record)) << "half-written record " << record;
    EXPECT_EQ(record.substr(0, 6), FoundKey());
    EXPECT_TRUE(keyed.insert(FoundPosition()).second);
    status = Step(kSeekNext);
  }
  EXPECT_TRUE(status == 102 || status == 103) << status;
  for (int16_t key : {2, 3}) {
    size_t entries = 0;
    status = Seek(key, kSeekFirst);
    while (status == 0 || status == 101) {
      ++entries;
      ReadRecord();
      EXPECT_EQ(s.FileStatus, 0) << "key " << key << " entry without its record";
      EXPECT_EQ(keyed.count(FoundPosition()), 1u) << "key " << key << " entry of a record without key 1";
      const size_t at = key == 2 ? 6 : 10;
      EXPECT_EQ(s.Files.RecordBuffer[1].substr(at, static_cast<size_t>(key == 2 ? 4 : 3)), FoundKey());
      status = Step(kSeekNext);
    }
    EXPECT_TRUE(status == 102 || status == 103) << status;
    EXPECT_EQ(entries, keyed.size()) << "every record is under key " << key;
  }
  int32_t records = 0;
  HandleRecordCount(s.Files.FileHandle[1], records, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(static_cast<size_t>(records), keyed.size()) << "every record has its key-1 entry";
  CloseAllFiles();
  return records;
}

TEST(CrashSafety, AProgramKilledAtRandomMomentsNeverLeavesABrokenFile) {
  const char* ci = std::getenv("CI");
  const int kills = ci && std::string(ci) == "true" ? 25 : 150;
  TempDir dir;
  const std::string name = dir.File("ARPCUST.D01");
  ASSERT_EQ(CreateFixture(name, kLength), 0);
  std::mt19937 random(2024);
  int records = 0;
  for (int round = 0; round < kills && !::testing::Test::HasFailure(); ++round) {
    CloseAllFiles();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WorkUntilKilled(name, static_cast<unsigned>(random()) + static_cast<unsigned>(round));
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 60000));
    kill(child, SIGKILL);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "the worker stopped by itself: " << wstatus;
    SCOPED_TRACE("after kill " + std::to_string(round + 1));
    records = CheckFile(name);
  }
  EXPECT_GT(records, 0) << "the worker got some work done";
  std::printf("%d kills, %d customers on file at the end\n", kills, records);
}

}  // namespace
}  // namespace suite
