// Keyed-file benchmark. Records of 460 bytes with three keys (a unique customer
// number, a region and a salesman, both with duplicates): add with the alternate
// keys, seek by operation 1, scan by operation 2 with a read, rewrite and delete.
// Each is timed through the record calls and, in the same run, as the same work
// done directly on SQLite through prepared statements (one table, the keys as
// indexed columns, one transaction per record change); microseconds per
// operation and the ratio are printed. Then one pick-list page (a seek and 15
// next-and-read steps) on a large file.
//
// Usage: keyed_file_bench [--quick] [--records N] [--pick-records N] [--dir PATH]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/files/keyed_file.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;

constexpr int kRecordLength = 460;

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
  auto& s = Shared();
  s.Files.RecordBuffer[1] = RecordOf(i, 'a');
  s.Files.KeyNumber[1] = 1;
  s.Files.KeyValue[1] = CustomerNumber(i);
  AddRecord();
  Check(s.FileStatus == 0, "AddRecord");
  s.Files.KeyNumber[1] = 2;
  s.Files.KeyValue[1] = Region(i);
  AddKey();
  Check(s.FileStatus == 0, "AddKey 2");
  s.Files.KeyNumber[1] = 3;
  s.Files.KeyValue[1] = Salesman(i);
  AddKey();
  Check(s.FileStatus == 0, "AddKey 3");
}

int32_t ManagerSeek(int i) {
  auto& s = Shared();
  s.Files.KeyNumber[1] = 1;
  s.Files.KeyValue[1] = CustomerNumber(i);
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  Check(s.FileStatus == 0, "SeekKey 1");
  return s.Files.RecordPosition[1];
}

// ---- Directly on SQLite ----------------------------------------------------------

struct Direct {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* seek = nullptr;
  sqlite3_stmt* first = nullptr;
  sqlite3_stmt* next = nullptr;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* rewrite = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* insertPrimary = nullptr;
  sqlite3_stmt* setRegion = nullptr;
  sqlite3_stmt* setSalesman = nullptr;

  explicit Direct(const std::string& path) {
    Check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "direct open");
    Check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=4000;"
                       "CREATE TABLE r(id INTEGER PRIMARY KEY AUTOINCREMENT, k1 BLOB UNIQUE, k2 BLOB, k3 BLOB,"
                       " data BLOB);"
                       "CREATE INDEX r2 ON r(k2, id); CREATE INDEX r3 ON r(k3, id);",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "direct schema");
    Prepare(&insert, "INSERT INTO r(k1, k2, k3, data) VALUES(?1, ?2, ?3, ?4)");
    Prepare(&seek, "SELECT k1, id FROM r WHERE k1 >= ?1 ORDER BY k1 LIMIT 1");
    Prepare(&first, "SELECT k2, id FROM r ORDER BY k2, id LIMIT 1");
    Prepare(&next, "SELECT k2, id FROM r WHERE (k2, id) > (?1, ?2) ORDER BY k2, id LIMIT 1");
    Prepare(&read, "SELECT data FROM r WHERE id = ?1");
    Prepare(&rewrite, "UPDATE r SET data = ?2 WHERE id = ?1");
    Prepare(&remove, "DELETE FROM r WHERE id = ?1");
    Prepare(&begin, "BEGIN IMMEDIATE");
    Prepare(&commit, "COMMIT");
    Prepare(&insertPrimary, "INSERT INTO r(k1, data) VALUES(?1, ?2)");
    Prepare(&setRegion, "UPDATE r SET k2 = ?2 WHERE id = ?1");
    Prepare(&setSalesman, "UPDATE r SET k3 = ?2 WHERE id = ?1");
  }
  ~Direct() {
    for (sqlite3_stmt* s :
         {insert, seek, first, next, read, rewrite, remove, begin, commit, insertPrimary, setRegion, setSalesman})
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
  void Add(int i) {
    Run(begin);
    Text(insert, 1, CustomerNumber(i));
    Text(insert, 2, Region(i));
    Text(insert, 3, Salesman(i));
    Text(insert, 4, RecordOf(i, 'a'));
    Check(Run(insert) == SQLITE_DONE, "direct insert");
    Check(Run(commit) == SQLITE_DONE, "direct commit");
  }
  // The same add as the record calls make it: three statements, each its own transaction.
  void AddPerCall(int i) {
    Text(insertPrimary, 1, CustomerNumber(i));
    Text(insertPrimary, 2, RecordOf(i, 'a'));
    Check(Run(insertPrimary) == SQLITE_DONE, "direct insert");
    const int64_t id = sqlite3_last_insert_rowid(db);
    for (sqlite3_stmt* s : {setRegion, setSalesman}) {
      sqlite3_bind_int64(s, 1, id);
      Text(s, 2, s == setRegion ? Region(i) : Salesman(i));
      Check(Run(s) == SQLITE_DONE, "direct key update");
    }
  }
  // The same delete as the record calls make it: each key dropped on its own, then the row.
  void DeletePerCall(int64_t id) {
    for (sqlite3_stmt* s : {setRegion, setSalesman}) {
      sqlite3_bind_int64(s, 1, id);
      sqlite3_bind_null(s, 2);
      Check(Run(s) == SQLITE_DONE, "direct key update");
    }
    sqlite3_bind_int64(remove, 1, id);
    Check(Run(remove) == SQLITE_DONE, "direct delete");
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
  // One step of a key-2 scan: the entry after (key, id); false at the end.
  bool Next(std::string& key, int64_t& id) {
    sqlite3_stmt* s = key.empty() ? first : next;
    if (!key.empty()) {
      Text(s, 1, key);
      sqlite3_bind_int64(s, 2, id);
    }
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      key.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      id = sqlite3_column_int64(s, 1);
    }
    sqlite3_reset(s);
    return rc == SQLITE_ROW;
  }
  void Rewrite(int64_t id, const std::string& data) {
    sqlite3_bind_int64(rewrite, 1, id);
    Text(rewrite, 2, data);
    Check(Run(rewrite) == SQLITE_DONE, "direct rewrite");
  }
  void Delete(int64_t id) {
    Run(begin);
    sqlite3_bind_int64(remove, 1, id);
    Check(Run(remove) == SQLITE_DONE, "direct delete");
    Check(Run(commit) == SQLITE_DONE, "direct commit");
  }
};

struct Row {
  const char* what;
  double manager;
  double direct;
  const char* goal;
  double directPerCall = 0;  // the same work split into the calls' transactions
};

void Print(const std::vector<Row>& rows) {
  std::printf("%-34s %12s %12s %7s  %-10s %16s %7s\n", "operation (us per op)", "record calls", "direct", "ratio",
              "goal", "direct per call", "ratio");
  for (const auto& r : rows) {
    std::printf("%-34s %12.2f %12.2f %7.2f  %-10s", r.what, r.manager, r.direct, r.manager / r.direct, r.goal);
    if (r.directPerCall > 0) std::printf(" %16.2f %7.2f", r.directPerCall, r.manager / r.directPerCall);
    std::printf("\n");
  }
  std::printf("direct: one table, keys as indexed columns, one transaction per record change;\n"
              "direct per call: the same statements split into one transaction per record call\n"
              "(add: insert + 2 key updates; delete: 2 key updates + delete).\n");
}

// Runs operations 0..count-1 of every side in alternating slices, so that a
// machine busy with other work slows all alike; gives microseconds per operation.
template <class... Sides>
std::vector<double> InterleavedAll(int count, Sides&&... sides) {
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

template <class M, class D>
std::pair<double, double> Interleaved(int count, M&& manager, D&& direct) {
  const auto micros = InterleavedAll(count, manager, direct);
  return {micros[0], micros[1]};
}

}  // namespace

int main(int argc, char** argv) {
  int records = 100000;
  int pickRecords = 1000000;
  int seeks = 100000;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      records = 5000;
      pickRecords = 20000;
      seeks = 5000;
    } else if (arg == "--records" && i + 1 < argc) {
      records = std::atoi(argv[++i]);
      seeks = records;
    } else if (arg == "--pick-records" && i + 1 < argc) {
      pickRecords = std::atoi(argv[++i]);
    } else if (arg == "--dir" && i + 1 < argc) {
      directory = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--quick] [--records N] [--pick-records N] [--dir PATH]\n", argv[0]);
      return 2;
    }
  }
  std::string base = directory.empty() ? (std::filesystem::temp_directory_path() / "keyed-bench-XXXXXX").string()
                                       : directory + "/keyed-bench-XXXXXX";
  Check(mkdtemp(base.data()) != nullptr, "temporary directory");
  const std::string managed = base + "/BENCH.D01";
  const std::string direct = base + "/direct.db";
  std::printf("keyed-file benchmark: %d records of %d bytes, 3 keys; SQLite %s; directory %s\n", records, kRecordLength,
              sqlite3_libversion(), base.c_str());

  // Customers are added in a shuffled order so the unique key is not appended.
  std::vector<int> order(static_cast<size_t>(records));
  for (int i = 0; i < records; ++i) order[static_cast<size_t>(i)] = i;
  std::mt19937 random(12345);
  std::shuffle(order.begin(), order.end(), random);
  std::vector<int> probes(static_cast<size_t>(seeks));
  for (auto& p : probes) p = static_cast<int>(random() % static_cast<unsigned>(records));

  std::vector<Row> rows;
  int16_t status = 0;
  CreateKeyedFile(BenchBlock(managed), status);
  Check(status == 0, "create");
  OpenBenchFile(managed);
  Direct sql(direct);
  Direct sqlPerCall(base + "/direct-per-call.db");

  const auto add = InterleavedAll(
      records, [&](int i) { ManagerAdd(order[static_cast<size_t>(i)]); },
      [&](int i) { sql.Add(order[static_cast<size_t>(i)]); },
      [&](int i) { sqlPerCall.AddPerCall(order[static_cast<size_t>(i)]); });
  rows.push_back({"add record + 2 alternate keys", add[0], add[1], "write, 1.5", add[2]});

  std::vector<int32_t> positions(static_cast<size_t>(seeks));
  std::vector<int64_t> ids(static_cast<size_t>(seeks));
  const auto seek = Interleaved(
      seeks, [&](int i) { positions[static_cast<size_t>(i)] = ManagerSeek(probes[static_cast<size_t>(i)]); },
      [&](int i) { ids[static_cast<size_t>(i)] = sql.Seek(probes[static_cast<size_t>(i)]); });
  rows.push_back({"seek by operation 1 (key 1)", seek.first, seek.second, "read, 1.3"});

  // Whole-file scans by the region key, one next and one read per record; the
  // scan goes on where the last slice stopped.
  auto& s = Shared();
  s.Files.KeyNumber[1] = 2;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  std::string key;
  int64_t id = 0;
  bool directMore = sql.Next(key, id);
  const auto scan = Interleaved(
      records,
      [&](int) {
        Check(s.FileStatus == 0 || s.FileStatus == 101, "scan status");
        ReadRecord();
        Check(s.FileStatus == 0, "ReadRecord");
        s.RecordOperation = kSeekNext;
        SeekKey();
      },
      [&](int) {
        Check(directMore, "direct scan");
        sql.ReadData(id);
        directMore = sql.Next(key, id);
      });
  Check(s.FileStatus == 102 && !directMore, "scan reached the end");
  rows.push_back({"scan by operation 2 + read (key 2)", scan.first, scan.second, "read, 1.3"});

  const std::string changed = RecordOf(0, 'b');
  const auto rewrite = Interleaved(
      seeks,
      [&](int i) {
        s.Files.RecordPosition[1] = positions[static_cast<size_t>(i)];
        s.Files.RecordBuffer[1] = changed;
        RewriteRecord();
        Check(s.FileStatus == 0, "RewriteRecord");
      },
      [&](int i) { sql.Rewrite(ids[static_cast<size_t>(i)], changed); });
  rows.push_back({"rewrite record", rewrite.first, rewrite.second, "write, 1.5"});

  // Delete a tenth of the customers with all three key entries.
  const int deletes = std::max(1, records / 10);
  const auto remove = InterleavedAll(
      deletes,
      [&](int i) {
        const int customer = order[static_cast<size_t>(i)];
        const int32_t position = ManagerSeek(customer);
        DeleteKey();
        Check(s.FileStatus == 0, "DeleteKey 1");
        for (int16_t k : {2, 3}) {
          s.Files.KeyNumber[1] = k;
          s.Files.KeyValue[1] = k == 2 ? Region(customer) : Salesman(customer);
          s.Files.RecordPosition[1] = position;
          s.RecordOperation = kSeekExact;
          SeekKey();
          Check(s.FileStatus == 0, "SeekKey 4");
          DeleteKey();
          Check(s.FileStatus == 0, "DeleteKey");
        }
      },
      [&](int i) { sql.Delete(sql.Seek(order[static_cast<size_t>(i)])); },
      [&](int i) { sqlPerCall.DeletePerCall(sqlPerCall.Seek(order[static_cast<size_t>(i)])); });
  rows.push_back({"delete record with its 3 keys", remove[0], remove[1], "write, 1.5", remove[2]});
  CloseAllFiles();

  // A pick-list page on a large file: seek, then 15 times next and read.
  const std::string large = base + "/PICK.D01";
  CreateKeyedFile(BenchBlock(large), status);
  Check(status == 0, "create large");
  OpenBenchFile(large);
  auto start = Clock::now();
  for (int i = 0; i < pickRecords; ++i) ManagerAdd(i);
  const double buildSeconds = Micros(Clock::now() - start) / 1e6;
  const int pages = 2000;
  start = Clock::now();
  for (int p = 0; p < pages; ++p) {
    ManagerSeek(static_cast<int>(random() % static_cast<unsigned>(pickRecords)));
    for (int line = 0; line < 15; ++line) {
      ReadRecord();
      s.RecordOperation = kSeekNext;
      SeekKey();
      if (s.FileStatus > 101) break;
    }
  }
  const double pageMicros = Micros(Clock::now() - start) / pages;
  CloseAllFiles();

  Print(rows);
  std::printf("pick-list page (seek + 15 next-and-read) on %d records: %.1f us per page (file built in %.1f s)\n",
              pickRecords, pageMicros, buildSeconds);
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
  return 0;
}
