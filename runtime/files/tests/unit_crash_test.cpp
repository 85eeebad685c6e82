// Units of work killed midway. A writer runs units over three files in two
// directories (each unit adds a record with its three keys to every file,
// updates a tally record, and every third unit also deletes an earlier unit's
// records). It is killed at every write and every commit step in turn, at random
// moments, and while another program keeps running units on the same files.
// After each kill the files are opened (which completes what the dead writer
// owed) and: every file passes its whole-file check, every record is under all
// its keys, every unit is in all three files or in none, and the tally agrees.
// Short under CI=true.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "runtime/files/record_steps.h"
#include "runtime/files/tests/file_fixture.h"
#include "runtime/files/tests/kill_points.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

using namespace suite::testing;

bool ShortRun() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

std::string Number(char series, int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%05d", series, i % 100000);
  return text;
}
std::string Region(int i) { return "R" + std::to_string(i % 4); }
std::string Salesman(int i) { return "S" + std::to_string(i % 3); }
std::string Record(char series, int i) {
  return Padded(Padded(Number(series, i), 6) + Padded(Region(i), 4) + Padded(Salesman(i), 3), kFixtureRecordLength);
}
// The tally of a series: the next unit number and the records it has live.
std::string TallyKey(char series) { return std::string("TALLY") + series; }
std::string Tally(char series, int next, int live) {
  char text[32];
  std::snprintf(text, sizeof text, "%05d%05d", next % 100000, live % 100000);
  return Padded(Padded(TallyKey(series), 10) + text, kFixtureRecordLength);
}

struct Files {
  TempDir first;
  TempDir second;
  std::vector<std::string> names{first.File("ARPCUST.D01"), first.File("ARPTRAN.D01"), second.File("GLTRAN.D01")};

  void Create() {
    for (const auto& n : names) ASSERT_EQ(CreateFixture(n), 0);
    ASSERT_EQ(Open(), 0);
    for (char series : {'U', 'V'})
      ASSERT_EQ(AddRecordWithKeys(1, Tally(series, 0, 0), {TallyKey(series), "TALY", "TAL"}), 0);
    CloseAllFiles();
    CloseKeptConnections();
  }
  int16_t Open() const {
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    for (size_t k = 0; k < names.size(); ++k) {
      Shared().Files.FileName[k + 1] = names[k];
      Shared().Files.FileMode[k + 1] = kModeShared;
    }
    int16_t failed = 0;
    int16_t status = -1;
    OpenSlotFiles(failed, status);
    return status;
  }
};

// One unit of a series: record i in every file, the tally, and every third unit
// the records of unit i - 2 deleted. 0 when committed.
int16_t RunUnit(char series, int i) {
  UnitOfWork unit;
  if (!ReadRecordByExactKey(1, 1, TallyKey(series))) return Shared().FileStatus;
  const std::string tally = Shared().Files.RecordBuffer[1];
  const int live = std::atoi(tally.substr(15, 5).c_str());
  int change = 1;
  for (int16_t slot : {1, 2, 3}) {
    const int16_t status = AddRecordWithKeys(slot, Record(series, i), {Number(series, i), Region(i), Salesman(i)});
    if (status != 0) return status;
    if (i % 3 == 2) {
      if (!SeekExactKey(slot, 1, Number(series, i - 2))) return Shared().FileStatus;
      const int16_t deleted =
          DeleteRecordWithKeys(slot, {{1, Number(series, i - 2)}, {2, Region(i - 2)}, {3, Salesman(i - 2)}});
      if (deleted != 0) return deleted;
      change = 0;
    }
  }
  if (!ReadRecordByExactKey(1, 1, TallyKey(series))) return Shared().FileStatus;
  Shared().Files.RecordBuffer[1] = Tally(series, i + 1, live + change);
  RewriteRecord();
  if (Shared().FileStatus != 0) return Shared().FileStatus;
  return unit.Commit();
}

// The killed writer: the 'U' series from where its tally stands, for ever; a unit
// another program kept busy is tried again when `retryBusy`, else ends it.
[[noreturn]] void RunUnitsUntilKilled(const Files& files, bool retryBusy) {
  if (files.Open() != 0) _exit(3);
  if (!ReadRecordByExactKey(1, 1, TallyKey('U'))) _exit(4);
  for (int i = std::atoi(Shared().Files.RecordBuffer[1].substr(10, 5).c_str());; ++i) {
    int16_t status = RunUnit('U', i);
    while (retryBusy && status == kStatusBusy) status = RunUnit('U', i);
    if (status != 0) _exit(5);
  }
}

// The numbers of a series on file after `units` units.
std::set<std::string> Expected(char series, int units) {
  std::set<std::string> live;
  for (int i = 0; i < units; ++i) {
    live.insert(Number(series, i));
    if (i % 3 == 2) live.erase(Number(series, i - 2));
  }
  return live;
}

struct Seen {
  std::set<std::string> numbers;  // of the series, in the first file
  int next = 0;                   // units the tally counts
  int live = 0;
};

// Opens the files (completing what a dead writer owed) and checks them; what the
// first file holds of the series.
Seen CheckFiles(const Files& files, char series) {
  Seen seen;
  for (const auto& name : files.names) {
    int16_t sound = -1;
    CheckKeyedFile(name, sound);
    EXPECT_EQ(sound, 0) << name << ": the whole-file check";
  }
  EXPECT_EQ(files.Open(), 0);
  std::vector<std::set<std::string>> numbers(files.names.size());
  for (int16_t slot = 1; slot <= 3; ++slot) {
    Shared().FileSlot = slot;
    std::map<int16_t, int> entries;
    for (int16_t key : {1, 2, 3}) {
      for (int16_t s = Seek(key, kSeekFirst); EntryFound(s); s = Step(kSeekNext)) {
        ReadRecord();
        EXPECT_EQ(Shared().FileStatus, 0) << "an entry without its record";
        ++entries[key];
        const std::string number = Shared().Files.RecordBuffer[static_cast<size_t>(slot)].substr(0, 6);
        if (key == 1 && number[0] == series) numbers[static_cast<size_t>(slot - 1)].insert(number);
      }
    }
    EXPECT_EQ(entries[1], entries[2]) << "slot " << slot << ": every record under all its keys";
    EXPECT_EQ(entries[1], entries[3]) << "slot " << slot;
  }
  for (size_t k : {1, 2}) {
    std::string differ;
    for (const auto& n : numbers[0])
      if (!numbers[k].count(n)) differ += " " + n + " (first file only)";
    for (const auto& n : numbers[k])
      if (!numbers[0].count(n)) differ += " " + n + " (not in the first file)";
    EXPECT_EQ(differ, "") << "every unit in all files or in none: file " << k + 1;
  }
  if (ReadRecordByExactKey(1, 1, TallyKey(series))) {
    const std::string tally = Shared().Files.RecordBuffer[1];
    seen.next = std::atoi(tally.substr(10, 5).c_str());
    seen.live = std::atoi(tally.substr(15, 5).c_str());
  } else {
    ADD_FAILURE() << "the tally is gone";
  }
  EXPECT_EQ(seen.live, static_cast<int>(numbers[0].size())) << "the tally agrees with the records";
  seen.numbers = numbers[0];
  CloseAllFiles();
  return seen;
}

// Runs `body` in a child; true when the child was killed, false when it ended.
bool InChild(const std::function<void()>& body) {
  CloseAllFiles();
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  return WIFSIGNALED(wstatus);
}

TEST(UnitCrashSafety, AWriterKilledAtEveryWriteInTurnLeavesEachUnitWholeOrAbsent) {
  const int units = ShortRun() ? 3 : 6;
  const long stride = ShortRun() ? 3 : 1;
  int rounds = 0;
  for (long point = 1;; point += stride) {
    SCOPED_TRACE("killed at point " + std::to_string(point));
    Files files;
    files.Create();
    const bool killed = InChild([&] {
      KillPoints::Arm(point);
      if (files.Open() != 0) _exit(3);
      for (int i = 0; i < units; ++i)
        if (RunUnit('U', i) != 0) _exit(4);
    });
    const Seen seen = CheckFiles(files, 'U');
    EXPECT_EQ(seen.numbers, Expected('U', seen.next)) << "the units present are the first ones, whole";
    ++rounds;
    if (!killed || ::testing::Test::HasFailure()) {
      EXPECT_FALSE(killed);
      EXPECT_EQ(seen.next, units) << "the writer ends its work when it is not killed";
      break;
    }
  }
  std::printf("%d kill points tried over %d units\n", rounds, units);
  EXPECT_GT(rounds * stride, 40) << "the units were killed at many points";
}

TEST(UnitCrashSafety, AWriterKilledAtRandomMomentsLeavesEachUnitWholeOrAbsent) {
  const int kills = ShortRun() ? 15 : 120;
  Files files;
  files.Create();
  std::mt19937 random(77);
  int done = 0;
  for (int round = 0; round < kills && !::testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("after kill " + std::to_string(round + 1));
    CloseAllFiles();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunUnitsUntilKilled(files, false);
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
    kill(child, SIGKILL);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "the writer stopped by itself: " << wstatus;
    const Seen seen = CheckFiles(files, 'U');
    EXPECT_EQ(seen.numbers, Expected('U', seen.next));
    EXPECT_GE(seen.next, done) << "no committed unit is lost";
    done = seen.next;
  }
  EXPECT_GT(done, 0) << "the writer got some units done";
  std::printf("%d kills, %d units committed\n", kills, done);
}

TEST(UnitCrashSafety, AnotherProgramKeepsWorkingOnTheFilesOfAKilledWriter) {
  const int kills = ShortRun() ? 10 : 60;
  Files files;
  files.Create();
  // The steady program runs its own series until told to stop, retrying a unit
  // another program kept busy; it reports how many units it committed.
  int report[2];
  int stop[2];
  ASSERT_EQ(pipe(report), 0);
  ASSERT_EQ(pipe(stop), 0);
  CloseAllFiles();
  const pid_t steady = fork();
  ASSERT_GE(steady, 0);
  if (steady == 0) {
    close(report[0]);
    close(stop[1]);
    fcntl(stop[0], F_SETFL, O_NONBLOCK);
    int committed = files.Open() == 0 ? 0 : -1;
    char byte = 0;
    while (committed >= 0 && read(stop[0], &byte, 1) != 1) {
      const int16_t status = RunUnit('V', committed);
      if (status == 0) {
        ++committed;
      } else if (status != kStatusBusy) {
        committed = -status;  // the failure, reported at once
      }
    }
    if (write(report[1], &committed, sizeof committed) != sizeof committed) _exit(5);
    _exit(0);
  }
  close(report[1]);
  close(stop[0]);
  std::mt19937 random(99);
  for (int round = 0; round < kills && !::testing::Test::HasFailure(); ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunUnitsUntilKilled(files, true);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  signal(SIGPIPE, SIG_IGN);
  static_cast<void>(write(stop[1], "x", 1));
  int committed = -1;
  ASSERT_EQ(read(report[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
  ASSERT_GE(committed, 0) << "the steady program failed with status " << -committed;
  int wstatus = 0;
  waitpid(steady, &wstatus, 0);
  EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << wstatus;
  const Seen killedSeries = CheckFiles(files, 'U');
  EXPECT_EQ(killedSeries.numbers, Expected('U', killedSeries.next));
  const Seen steadySeries = CheckFiles(files, 'V');
  EXPECT_EQ(steadySeries.next, committed) << "every unit the steady program committed is on file";
  EXPECT_EQ(steadySeries.numbers, Expected('V', committed));
  EXPECT_GT(committed, 0);
  std::printf("killed writer: %d units; steady program: %d units\n", killedSeries.next, committed);
}

}  // namespace
}  // namespace suite
