// G/L journal benchmark. A temporary G/L file of N records (10,000 by default) over
// 500 accounts is consolidated, and transferred, by the journal step (options file
// held alone, one pass over the file, each batch one unit, the crash marks of the
// work file), and the same changes are made directly on SQLite: the rows read in key
// order by one statement, the same consolidation, the batch written in one
// transaction into a new database, which then takes the temporary file's name
// (Consolidate), or appended to the transfer database with the temporary database
// emptied (Transfer). Both sides WAL, synchronous=NORMAL. Each round starts from a
// copy of the same file; the rounds of the two sides are interleaved and the median
// is printed with the ratio.
//
// Usage: journal_bench [--quick] [--records N] [--rounds N] [--dir PATH]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "receivables/lib/ar_records.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Times the journal step against plain SQLite code on equal input and prints the medians in a
// table. main writes the records of RecordOf once into a keyed file and once into a direct
// database, and every round copies these sources before each timed call, because the calls change
// the temporary file. The keyed side works through the shared file slots, which WriteSource fills
// and closes again before the first copy. The direct side opens and closes its connections inside
// the timed functions. File names are relative to the working directory, which main changes first
// and puts back at the end.
constexpr int kAccounts = 500;
constexpr int16_t kPostingDate = 27005;

// std::exit does not return to main, so after a failed step the clean-up at its end is not run and
// the working files stay on disk.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::exit(1);
  }
}

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The same i gives the same record, so both sources hold equal data. 7919 shares no factor with
// 500, so 500 records in a row reach each account once: i = 1 gives 7919 % 500 = 419, account "
// 10419". Since 7919 is odd and 500 even, even i fall on even accounts, and the amounts of one
// account all have the same sign.
TempGLTransactionRecord RecordOf(int i) {
  TempGLTransactionRecord r;
  char account[16];
  std::snprintf(account, sizeof account, "%6d", 10000 + (i * 7919) % kAccounts);
  r.account = account;
  r.reference = PadText(std::to_string(100000 + i), 8);
  r.date = static_cast<int16_t>(27000 + i % 30);
  r.description = PadText("PO " + std::to_string(i) + "-Sale", 25);
  // The size runs from 10.00 to 19.96: i = 1 gives -10.01 and i = 2 gives 10.02.
  r.amount = (i % 2 == 0 ? 1 : -1) * (10.0 + (i % 997) / 100.0);
  return r;
}

// ---- Through the journal step ------------------------------------------------

void CreateKeyed(const std::string& name, ArFile file) {
  FileCreateBlock block;
  FillCreateBlock(ArFileDefinitionOf(file), name, block, file == ArFile::TempGL ? 1024 : 0);
  // Starts as a failure, so only a 0 set by the call passes the check.
  int16_t status = -1;
  CreateKeyedFile(block, status);
  Check(status == 0, "create");
}

// The status is left unchecked on purpose of use: Restore and the clean-up also call this for
// files that may not exist yet.
void DeleteKeyed(const std::string& name) {
  int16_t status = 0;
  DeleteKeyedFile(name, status);
}

// The file every round starts from, written once.
void WriteSource(const std::string& name, int records) {
  CreateKeyed(name, ArFile::TempGL);
  auto& s = Shared();
  CloseAllFiles();
  s.Files.FileName[1] = name;
  s.Files.FileMode[1] = kModeShared;
  // With the names from slot 2 on cleared, slot 1 is the one file OpenSlotFiles is given here.
  ClearSlotNamesFrom(2);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  Check(status == 0, "open source");
  // All records are added in one unit, so the set-up has one commit at the end instead of one for
  // each record.
  UnitOfWork unit;
  for (int i = 0; i < records; ++i) {
    const TempGLTransactionRecord r = RecordOf(i);
    // PackRecord and AddRecord are given no slot, so the shared slot number has to be set before
    // them, and the key number and value before AddRecord.
    s.FileSlot = 1;
    PackRecord(TempGLTransactionLayout(), r);
    s.Files.KeyNumber[1] = 1;
    s.Files.KeyValue[1] = TempGLKey(r.account);
    AddRecord();
    Check(s.FileStatus == 0, "add source record");
  }
  Check(unit.Commit() == 0, "commit source");
  CloseAllFiles();
}

// The target is deleted first, so nothing of the last round's result is left under its name.
// Callers start the clock after this returns.
void Restore(const std::string& source, const std::string& target) {
  DeleteKeyed(target);
  int16_t status = 0;
  CopyKeyedFile(source, target, status);
  Check(status == 0, "copy source");
}

// ---- Directly on SQLite ----------------------------------------------------------

sqlite3* OpenDirect(const std::string& path, bool create) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "direct open");
  // synchronous belongs to the connection and not to the database file, so it is set at every
  // open, also for a database that is already in WAL mode.
  Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) == SQLITE_OK,
        "direct pragmas");
  // The index on (k1, id) gives ReadDirect its order without a sort. IF NOT EXISTS lets the same
  // call open a database that already has the table.
  if (create)
    Check(sqlite3_exec(db,
                       "CREATE TABLE IF NOT EXISTS r(id INTEGER PRIMARY KEY, k1 BLOB NOT NULL, data BLOB NOT NULL);"
                       "CREATE INDEX IF NOT EXISTS r1 ON r(k1, id);",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "direct schema");
  return db;
}

void RemoveDirect(const std::string& path) {
  // The -wal and -shm files go with the database, or a new one under the same name could meet an
  // old log. fs::remove just returns false for a file that is not there.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
}

std::vector<TempGLTransactionRecord> ReadDirect(sqlite3* db) {
  std::vector<TempGLTransactionRecord> records;
  sqlite3_stmt* select = nullptr;
  Check(sqlite3_prepare_v2(db, "SELECT data FROM r ORDER BY k1, id", -1, &select, nullptr) == SQLITE_OK, "select");
  while (sqlite3_step(select) == SQLITE_ROW) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
    // The blob pointer holds only until the next step, so the record is unpacked before the loop
    // goes on.
    records.push_back(TempGLTransactionLayout().Unpack(std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(select, 0)))));
  }
  sqlite3_finalize(select);
  return records;
}

void InsertDirect(sqlite3* db, const std::vector<TempGLTransactionRecord>& records) {
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO r(k1, data) VALUES(?1, ?2)", -1, &insert, nullptr) == SQLITE_OK, "insert");
  // Takes the write lock at once rather than at the first insert. The one transaction covers the
  // whole batch, and an empty batch commits nothing.
  Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
  for (const auto& r : records) {
    const std::string key = TempGLKey(r.account);
    const std::string data = TempGLTransactionLayout().Pack(r);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as key and data end with each pass of the
    // loop.
    sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 2, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(insert) == SQLITE_DONE, "insert row");
    sqlite3_reset(insert);
  }
  Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
  sqlite3_finalize(insert);
}

void WriteDirectSource(const std::string& path, int records) {
  RemoveDirect(path);
  sqlite3* db = OpenDirect(path, true);
  std::vector<TempGLTransactionRecord> all;
  for (int i = 0; i < records; ++i) all.push_back(RecordOf(i));
  InsertDirect(db, all);
  // RestoreDirect copies only the main file, so the rows must be moved out of the log into it.
  Check(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK, "checkpoint");
  sqlite3_close(db);
}

void RestoreDirect(const std::string& source, const std::string& target) {
  // copy_file throws if the target exists, so the old database is removed first.
  RemoveDirect(target);
  fs::copy_file(source, target);
}

// The temporary database read in key order and consolidated.
GLConsolidation ReadAndConsolidate(const std::string& temporary) {
  sqlite3* db = OpenDirect(temporary, false);
  GLConsolidation run = ConsolidateGLRecords(ReadDirect(db), kPostingDate);
  sqlite3_close(db);
  return run;
}

// The result is committed and closed before the temporary database is removed. Closing the last
// connection also brings the log into the main file, so renaming that one file carries all the
// rows.
void DirectConsolidate(const std::string& temporary, const std::string& work) {
  const auto run = ReadAndConsolidate(temporary);
  RemoveDirect(work);
  sqlite3* out = OpenDirect(work, true);
  InsertDirect(out, run.consolidated);
  sqlite3_close(out);
  RemoveDirect(temporary);
  fs::rename(work, temporary);
}

// The consolidated rows are committed to the transfer database before the temporary one goes. It
// is emptied by removing it and making a new one with the same table, not by deleting rows.
void DirectTransfer(const std::string& temporary, const std::string& transfer) {
  const auto run = ReadAndConsolidate(temporary);
  sqlite3* out = OpenDirect(transfer, true);
  InsertDirect(out, run.consolidated);
  sqlite3_close(out);
  RemoveDirect(temporary);
  sqlite3_close(OpenDirect(temporary, true));
}

// Sorts its own copy and needs at least one value. With an even count it takes the upper of the
// two middle values: four values give the third smallest.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int records = 10000;
  int rounds = 7;
  std::string dir;
  // Arguments apply in order, so a later one wins: --quick --records 5000 runs 5000 records in 3
  // rounds, the other way round 1000.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      records = 1000;
      rounds = 3;
    } else if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
      records = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
      dir = argv[++i];
    }
  }
  const bool ownDir = dir.empty();
  if (ownDir) {
    std::string pattern = (fs::temp_directory_path() / "journal-bench-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    dir = pattern;
  }
  fs::create_directories(dir);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);

  const GLJournalFiles files = GLJournalFileNames("", "01", "07", "01").value();
  CreateKeyed(files.options, ArFile::Options);
  // This block is filled by hand, with one key of length 2, where CreateKeyed takes its block from
  // the file definition. main adds no records to the options or company file.
  FileCreateBlock company;
  company.CreateFileName = files.company;
  company.CreateFileType = 1;
  company.CreateRecordLength = kCompanyRecordLength;
  company.CreateKeyLength[0] = 2;
  company.CreateKeyKind[0] = 12;
  int16_t status = -1;
  CreateKeyedFile(company, status);
  Check(status == 0, "company file");
  const std::string source = "SOURCE.D01";
  WriteSource(source, records);
  WriteDirectSource("direct-source.db", records);

  std::vector<double> oursConsolidate, directConsolidate, oursTransfer, directTransfer;
  for (int round = 0; round < rounds; ++round) {
    Restore(source, files.temporary);
    auto start = Clock::now();
    Check(ConsolidateGLFile(files, kPostingDate).status == 0, "consolidate");
    oursConsolidate.push_back(Millis(Clock::now() - start));

    RestoreDirect("direct-source.db", "direct-temporary.db");
    start = Clock::now();
    DirectConsolidate("direct-temporary.db", "direct-work.db");
    directConsolidate.push_back(Millis(Clock::now() - start));

    Restore(source, files.temporary);
    // The transfer step appends, so the transfer file of the round before is deleted to give every
    // round the same start.
    DeleteKeyed(files.transfer);
    start = Clock::now();
    Check(TransferGLFile(files, kPostingDate).status == 0, "transfer");
    oursTransfer.push_back(Millis(Clock::now() - start));

    RestoreDirect("direct-source.db", "direct-temporary.db");
    RemoveDirect("direct-transfer.db");
    start = Clock::now();
    DirectTransfer("direct-temporary.db", "direct-transfer.db");
    directTransfer.push_back(Millis(Clock::now() - start));
  }

  std::printf("%d temporary G/L records over %d accounts, median of %d rounds\n", records, kAccounts, rounds);
  std::printf("| ms per step | journal step | direct SQLite | ratio | goal |\n|---|---|---|---|---|\n");
  // The ratio is journal time over direct time: 30 ms against 20 ms prints 1.50. The goal column
  // is fixed text, and a ratio above it does not change the exit code.
  const double c = Median(oursConsolidate), dc = Median(directConsolidate);
  const double t = Median(oursTransfer), dt = Median(directTransfer);
  std::printf("| Consolidate | %.1f | %.1f | %.2f | 2 |\n", c, dc, c / dc);
  std::printf("| Transfer | %.1f | %.1f | %.2f | 2 |\n", t, dt, t / dt);

  // What the run made goes, also in a directory given with --dir.
  CloseAllFiles();
  for (const std::string& name : {source, files.temporary, files.work, files.transfer, files.options, files.company})
    DeleteKeyed(name);
  for (const char* name : {"direct-source.db", "direct-temporary.db", "direct-work.db", "direct-transfer.db"})
    RemoveDirect(name);
  // The working directory is left before it is removed. A directory given with --dir stays,
  // without the files made here.
  fs::current_path(previous);
  if (ownDir) fs::remove_all(dir);
  return 0;
}
