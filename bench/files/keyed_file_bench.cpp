// Keyed-file benchmark. Records of 460 bytes with three keys (a unique customer
// number, a region and a salesman, both with duplicates): add with the alternate
// keys, seek by operation 1, step by operation 2 with a read, rewrite and delete
// with the three keys, each timed through the record calls and, in the same run,
// as the same work done directly on SQLite through prepared statements (one
// table, the keys as indexed columns, one transaction per record change), on
// files of several sizes; microseconds per operation and the ratio are printed.
// Then a whole-file pass against one direct query, and one pick-list page (a seek
// and 15 next-and-read steps) on the largest file.
//
// Usage: keyed_file_bench [--quick] [--sizes N,N,...] [--ops N] [--dir PATH]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runtime/files/file_store.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;

constexpr int kRecordLength = 460;
constexpr int kBuildBatch = 5000;  // records per transaction while a file is built

std::string CustomerNumber(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "C%09d", i);
  return text;
}
std::string Region(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "R%07d", (i * 7919) % 1000);
  return text;
}
std::string Salesman(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "S%05d", (i * 104729) % 100);
  return text;
}
std::string RecordOf(int i, char fill) {
  std::string record = CustomerNumber(i) + Region(i) + Salesman(i);
  record.resize(kRecordLength, fill);
  return record;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::exit(1);
  }
}

// ---- Through the record calls ------------------------------------------------

FileCreateBlock BenchBlock(const std::string& name) {
  FileCreateBlock block;
  block.CreateFileName = name;
  block.CreateFileType = 151;
  block.CreateRecordLength = kRecordLength;
  block.CreateKeyLength[0] = 10;
  block.CreateKeyLength[1] = 8;
  block.CreateKeyLength[2] = 6;
  block.CreateKeyDuplicates[1] = 1;
  block.CreateKeyDuplicates[2] = 1;
  return block;
}

void OpenBenchFile(const std::string& name) {
  CloseAllFiles();
  Shared() = SharedFileBlock{};
  Shared().Files.FileName[1] = name;
  Shared().Files.FileMode[1] = kModeShared;
  int16_t failed = 0;
  int16_t status = 0;
  OpenSlotFiles(failed, status);
  Check(status == 0, "open");
  Shared().FileSlot = 1;
}

void ManagerAdd(int i) {
  Check(AddRecordWithKeys(1, RecordOf(i, 'a'), {CustomerNumber(i), Region(i), Salesman(i)}) == 0,
        "AddRecordWithKeys");
}

int32_t ManagerSeek(int i) {
  auto& s = Shared();
  s.FileSlot = 1;
  s.Files.KeyNumber[1] = 1;
  s.Files.KeyValue[1] = CustomerNumber(i);
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  Check(s.FileStatus == 0, "SeekKey 1");
  return s.Files.RecordPosition[1];
}

void ManagerDelete(int i) {
  ManagerSeek(i);
  Check(DeleteRecordWithKeys(1, {{1, CustomerNumber(i)}, {2, Region(i)}, {3, Salesman(i)}}) == 0,
        "DeleteRecordWithKeys");
}

// ---- Directly on SQLite ----------------------------------------------------------

struct Direct {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* seek = nullptr;
  sqlite3_stmt* first = nullptr;
  sqlite3_stmt* sameKey = nullptr;
  sqlite3_stmt* nextKey = nullptr;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* rewrite = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* pass = nullptr;

  explicit Direct(const std::string& path, bool create = true) {
    Check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "direct open");
    Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=4000;",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "direct settings");
    if (create)
      Check(sqlite3_exec(db,
                         "CREATE TABLE r(id INTEGER PRIMARY KEY AUTOINCREMENT, k1 BLOB UNIQUE, k2 BLOB, k3 BLOB,"
                         " data BLOB);"
                         "CREATE INDEX r2 ON r(k2, id); CREATE INDEX r3 ON r(k3, id);",
                         nullptr, nullptr, nullptr) == SQLITE_OK,
            "direct schema");
    Prepare(&insert, "INSERT INTO r(k1, k2, k3, data) VALUES(?1, ?2, ?3, ?4)");
    Prepare(&seek, "SELECT k1, id FROM r WHERE k1 >= ?1 ORDER BY k1 LIMIT 1");
    Prepare(&first, "SELECT k2, id FROM r ORDER BY k2, id LIMIT 1");
    // The step after (key, id) in two index searches: the next duplicate of the
    // key, else the first entry of the next key.
    Prepare(&sameKey, "SELECT k2, id FROM r WHERE k2 = ?1 AND id > ?2 ORDER BY id LIMIT 1");
    Prepare(&nextKey, "SELECT k2, id FROM r WHERE k2 > ?1 ORDER BY k2, id LIMIT 1");
    Prepare(&read, "SELECT data FROM r WHERE id = ?1");
    Prepare(&rewrite, "UPDATE r SET data = ?2 WHERE id = ?1");
    Prepare(&remove, "DELETE FROM r WHERE id = ?1");
    Prepare(&begin, "BEGIN IMMEDIATE");
    Prepare(&commit, "COMMIT");
    Prepare(&pass, "SELECT k2, id, data FROM r ORDER BY k2, id");
  }
  ~Direct() {
    for (sqlite3_stmt* s : {insert, seek, first, sameKey, nextKey, read, rewrite, remove, begin, commit, pass})
      sqlite3_finalize(s);
    sqlite3_close(db);
  }
  void Prepare(sqlite3_stmt** s, const char* sql) {
    Check(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr) == SQLITE_OK, sql);
  }
  static int Run(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc;
  }
  static void Text(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_blob(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void Insert(int i) {
    Text(insert, 1, CustomerNumber(i));
    Text(insert, 2, Region(i));
    Text(insert, 3, Salesman(i));
    Text(insert, 4, RecordOf(i, 'a'));
    Check(Run(insert) == SQLITE_DONE, "direct insert");
  }
  void Add(int i) {
    Run(begin);
    Insert(i);
    Check(Run(commit) == SQLITE_DONE, "direct commit");
  }
  int64_t Seek(int i) {
    Text(seek, 1, CustomerNumber(i));
    Check(sqlite3_step(seek) == SQLITE_ROW, "direct seek");
    const int64_t id = sqlite3_column_int64(seek, 1);
    sqlite3_reset(seek);
    return id;
  }
  std::string ReadData(int64_t id) {
    sqlite3_bind_int64(read, 1, id);
    Check(sqlite3_step(read) == SQLITE_ROW, "direct read");
    std::string data(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(read, 0)));
    sqlite3_reset(read);
    return data;
  }
  static bool Found(sqlite3_stmt* s, std::string& key, int64_t& id) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      key.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      id = sqlite3_column_int64(s, 1);
    }
    sqlite3_reset(s);
    return rc == SQLITE_ROW;
  }
  // One step of a key-2 walk: the entry after (key, id); false at the end.
  bool Next(std::string& key, int64_t& id) {
    if (key.empty()) return Found(first, key, id);
    Text(sameKey, 1, key);
    sqlite3_bind_int64(sameKey, 2, id);
    if (Found(sameKey, key, id)) return true;
    Text(nextKey, 1, key);
    return Found(nextKey, key, id);
  }
  void Rewrite(int64_t id, const std::string& data) {
    sqlite3_bind_int64(rewrite, 1, id);
    Text(rewrite, 2, data);
    Check(Run(rewrite) == SQLITE_DONE, "direct rewrite");
  }
  void Delete(int i) {
    const int64_t id = Seek(i);
    Run(begin);
    sqlite3_bind_int64(remove, 1, id);
    Check(Run(remove) == SQLITE_DONE, "direct delete");
    Check(Run(commit) == SQLITE_DONE, "direct commit");
  }
  // Every record in key-2 order through one statement; the number met.
  int Pass() {
    int met = 0;
    size_t bytes = 0;
    while (sqlite3_step(pass) == SQLITE_ROW) {
      bytes += static_cast<size_t>(sqlite3_column_bytes(pass, 2));
      ++met;
    }
    sqlite3_reset(pass);
    Check(bytes == static_cast<size_t>(met) * kRecordLength, "direct pass");
    return met;
  }
};

// Runs operations 0..count-1 of every side in alternating slices, so that a
// machine busy with other work slows all alike; gives microseconds per operation.
template <class... Sides>
std::vector<double> Interleaved(int count, Sides&&... sides) {
  constexpr int kSlices = 20;
  std::vector<Clock::duration> spent(sizeof...(Sides));
  for (int slice = 0; slice < kSlices; ++slice) {
    const int from = static_cast<int>(static_cast<long long>(count) * slice / kSlices);
    const int to = static_cast<int>(static_cast<long long>(count) * (slice + 1) / kSlices);
    size_t side = 0;
    auto run = [&](auto& body) {
      const auto start = Clock::now();
      for (int i = from; i < to; ++i) body(i);
      spent[side++] += Clock::now() - start;
    };
    (run(sides), ...);
  }
  std::vector<double> micros;
  for (const auto& d : spent) micros.push_back(Micros(d) / count);
  return micros;
}

struct Row {
  std::string what;
  int records;
  double manager;
  double direct;
};

void Print(const std::vector<Row>& rows) {
  std::printf("%-36s %10s %12s %10s %7s\n", "operation (us per op)", "records", "record calls", "direct", "ratio");
  for (const auto& r : rows)
    std::printf("%-36s %10d %12.2f %10.2f %7.2f\n", r.what.c_str(), r.records, r.manager, r.direct,
                r.manager / r.direct);
}

// Both files with records 0..size-1, added in a shuffled order (so the unique key
// is not appended), `kBuildBatch` records per transaction on both sides.
void Build(int size, Direct& direct, std::mt19937& random) {
  std::vector<int> order(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), random);
  for (int from = 0; from < size; from += kBuildBatch) {
    const int to = std::min(size, from + kBuildBatch);
    UnitOfWork unit;
    for (int k = from; k < to; ++k) ManagerAdd(order[static_cast<size_t>(k)]);
    Check(unit.Commit() == 0, "build commit");
    direct.Run(direct.begin);
    for (int k = from; k < to; ++k) direct.Insert(order[static_cast<size_t>(k)]);
    Check(direct.Run(direct.commit) == SQLITE_DONE, "direct build commit");
  }
}

std::vector<int> ParseSizes(const std::string& text) {
  std::vector<int> sizes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) sizes.push_back(std::atoi(item.c_str()));
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes{1000, 10000, 100000, 1000000};
  int ops = 2000;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      sizes = {1000, 10000};
      ops = 500;
    } else if (arg == "--sizes" && i + 1 < argc) {
      sizes = ParseSizes(argv[++i]);
    } else if (arg == "--ops" && i + 1 < argc) {
      ops = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--dir" && i + 1 < argc) {
      directory = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--quick] [--sizes N,N,...] [--ops N] [--dir PATH]\n", argv[0]);
      return 2;
    }
  }
  if (sizes.empty()) sizes = {1000};
  std::string base = directory.empty() ? (std::filesystem::temp_directory_path() / "keyed-bench-XXXXXX").string()
                                       : directory + "/keyed-bench-XXXXXX";
  Check(mkdtemp(base.data()) != nullptr, "temporary directory");
  std::printf("keyed-file benchmark: records of %d bytes, 3 keys; %d operations per figure; SQLite %s; directory %s\n",
              kRecordLength, ops, sqlite3_libversion(), base.c_str());

  std::mt19937 random(12345);
  std::vector<Row> rows;
  std::string largest;
  for (size_t n = 0; n < sizes.size(); ++n) {
    const int size = sizes[n];
    const std::string managed = base + "/BENCH" + std::to_string(n) + ".D01";
    int16_t status = 0;
    CreateKeyedFile(BenchBlock(managed), status);
    Check(status == 0, "create");
    OpenBenchFile(managed);
    Direct sql(base + "/direct" + std::to_string(n) + ".db");
    Build(size, sql, random);
    largest = managed;
    // Each figure starts with both WALs folded into their files, so the
    // checkpoints a figure's own writes cause fall into it on both sides.
    // Each through its own connection, so neither side's cache is lost.
    struct stat st {};
    Check(stat(managed.c_str(), &st) == 0, "stat");
    const auto kept = files_detail::Connection::Pooled(st.st_dev, st.st_ino);
    Check(kept != nullptr, "the kept connection");
    auto fold = [&] {
      for (sqlite3* db : {kept->db(), sql.db})
        Check(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK,
              "checkpoint");
    };
    fold();

    // New customers beyond the file's, then seeks, steps and rewrites of existing
    // ones, then the new ones deleted again: every figure on a file of `size`.
    const int count = std::min(ops, size);
    const auto add = Interleaved(ops, [&](int i) { ManagerAdd(size + i); }, [&](int i) { sql.Add(size + i); });
    rows.push_back({"add record + 2 alternate keys", size, add[0], add[1]});
    fold();

    std::vector<int> probes(static_cast<size_t>(count));
    for (auto& p : probes) p = static_cast<int>(random() % static_cast<unsigned>(size));
    std::vector<int32_t> positions(static_cast<size_t>(count));
    std::vector<int64_t> ids(static_cast<size_t>(count));
    const auto seek = Interleaved(
        count, [&](int i) { positions[static_cast<size_t>(i)] = ManagerSeek(probes[static_cast<size_t>(i)]); },
        [&](int i) { ids[static_cast<size_t>(i)] = sql.Seek(probes[static_cast<size_t>(i)]); });
    rows.push_back({"seek by operation 1 (key 1)", size, seek[0], seek[1]});

    // A key-2 walk, one step and one read per record, going on where the last
    // slice stopped.
    auto& s = Shared();
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 2;
    s.RecordOperation = kSeekFirst;
    SeekKey();
    std::string key;
    int64_t id = 0;
    bool directMore = sql.Next(key, id);
    const auto step = Interleaved(
        count,
        [&](int) {
          Check(s.FileStatus == 0 || s.FileStatus == 101, "step status");
          ReadRecord();
          Check(s.FileStatus == 0, "ReadRecord");
          s.RecordOperation = kSeekNext;
          SeekKey();
        },
        [&](int) {
          Check(directMore, "direct step");
          sql.ReadData(id);
          directMore = sql.Next(key, id);
        });
    rows.push_back({"next by operation 2 + read (key 2)", size, step[0], step[1]});
    fold();

    const std::string changed = RecordOf(0, 'b');
    const auto rewrite = Interleaved(
        count,
        [&](int i) {
          s.FileSlot = 1;
          s.Files.RecordPosition[1] = positions[static_cast<size_t>(i)];
          s.Files.RecordBuffer[1] = changed;
          RewriteRecord();
          Check(s.FileStatus == 0, "RewriteRecord");
        },
        [&](int i) { sql.Rewrite(ids[static_cast<size_t>(i)], changed); });
    rows.push_back({"rewrite record", size, rewrite[0], rewrite[1]});
    fold();

    const auto remove = Interleaved(ops, [&](int i) { ManagerDelete(size + i); }, [&](int i) { sql.Delete(size + i); });
    rows.push_back({"delete record with its 3 keys", size, remove[0], remove[1]});
    CloseAllFiles();
  }
  Print(rows);

  // A whole-file pass on the largest file: one statement on both sides.
  {
    Direct sql(base + "/direct" + std::to_string(sizes.size() - 1) + ".db", false);
    OpenBenchFile(largest);
    int met = 0;
    const auto start = Clock::now();
    Check(PassOverKeyRange(1, 2, "", "", [&](const PassEntry& e) {
            met += e.record.size() == kRecordLength ? 1 : 0;
            return true;
          }) == 0,
          "pass");
    const double managerMicros = Micros(Clock::now() - start) / std::max(1, met);
    const auto directStart = Clock::now();
    const int directMet = sql.Pass();
    const double directMicros = Micros(Clock::now() - directStart) / std::max(1, directMet);
    Check(met == directMet, "both passes meet every record");
    std::printf("%-36s %10d %12.2f %10.2f %7.2f\n", "whole-file pass by key 2, per record", met, managerMicros,
                directMicros, managerMicros / directMicros);

    // A pick-list page: a seek and 15 steps with reads, in one read snapshot.
    auto& s = Shared();
    const int pages = 2000;
    const int size = sizes.back();
    const auto pageStart = Clock::now();
    for (int p = 0; p < pages; ++p) {
      ReadSnapshot page(1);
      ManagerSeek(static_cast<int>(random() % static_cast<unsigned>(size)));
      for (int line = 0; line < 15; ++line) {
        ReadRecord();
        s.RecordOperation = kSeekNext;
        SeekKey();
        if (s.FileStatus > 101) break;
      }
    }
    std::printf("pick-list page (seek + 15 next-and-read, one snapshot) on %d records: %.1f us per page\n", size,
                Micros(Clock::now() - pageStart) / pages);
    CloseAllFiles();
  }
  std::printf("direct: one table, keys as indexed columns, one transaction per record change; a step by key 2 is\n"
              "two index searches (the next duplicate, else the next key); files built %d records per transaction.\n",
              kBuildBatch);
  CloseKeptConnections();
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
  return 0;
}
