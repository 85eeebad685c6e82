// Inventory posting benchmark: 100,000 transactions (receipts, sales, returns and
// adjustments) posted over 1,000 items of the standard, average, LIFO and FIFO
// costing types through PostInventoryTransaction (each one unit of work: the item
// read and rewritten, the costing record read and rewritten for LIFO/FIFO items, the
// register record added with its keys). The same record changes are then done
// directly on SQLite with prepared statements, one transaction per posting, in tables
// of the same records and keys (WAL, synchronous=NORMAL, as the keyed files). The
// plan is the same pure step on both sides, so the difference is the files' own cost.
// Microseconds per transaction and the ratio are printed; nothing is asserted.
//
// Usage: posting_bench [--quick] [--dir PATH]
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "inventory/lib/company_files.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_posting.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_writers.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;

// The first failed step ends the process with exit status 1, so no timing is printed for a run
// that did not complete all its work. The checked call is itself the argument, so removing a Check
// also removes the step it wraps.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::exit(1);
  }
}

// Everything about an item follows from n, so both sides start from equal records. Even numbers
// are standard or LIFO in EL and odd ones average or FIFO in HW: item 6 is ITEM-00006, EL, type
// 'L'. With 1,000 items there are 250 of each type.
InventoryItemRecord BenchItem(int n) {
  static const char kTypes[] = {'S', 'A', 'L', 'F'};
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  char number[16];
  std::snprintf(number, sizeof number, "ITEM-%05d", n);
  item.department = n % 2 ? "HW " : "EL ";
  item.itemNumber = PadText(number, kItemNumberLength);
  item.description = PadText(number, 20);
  item.costingType = kTypes[n % 4];
  item.vendorId = "FAST01";
  // No quantity is set here and the random steps may sell an item before receiving it, while any
  // posting that does not go through ends the run.
  item.negativeAllowed = 'Y';
  item.currentCost = 2.50;
  return item;
}

// The transactions of the run, the same on both sides.
struct Step {
  // Index from 0 to items - 1 into the keys of RecordCalls and the records of DirectSqlite, both
  // of which are filled in BenchItem order.
  int item;
  InventoryTransactionEntry entry;
};

// The generator has a fixed seed, so a repeated run posts the same sequence. Item, kind, quantity
// and cost are drawn in that order for each step; adding or moving a draw changes every later
// step, and results are then no longer comparable with earlier ones.
std::vector<Step> Transactions(int count, int items) {
  std::mt19937 random(20261226);
  std::vector<Step> steps;
  steps.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    Step s;
    s.item = std::uniform_int_distribution<int>(0, items - 1)(random);
    InventoryTransactionEntry& e = s.entry;
    // The date advances by one after each 1,000 steps: step 0 gets 27000 and step 99,999 gets
    // 27099, well inside the range of int16_t.
    e.date = static_cast<int16_t>(27000 + k / 1000);
    e.generation = "00";
    // One draw from 0 to 9 sets the mix: 0 to 3 is a receipt (40%), 4 to 7 a sale (40%), 8 a
    // return and 9 an adjustment (10% each).
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    e.kind = kind < 4 ? TransactionKind::Receipt
                      : kind < 8 ? TransactionKind::Sale
                                 : kind < 9 ? TransactionKind::Return : TransactionKind::Adjustment;
    e.quantity = std::uniform_int_distribution<int>(1, 20)(random);
    // The cost is drawn in whole cents and then divided, so a draw of 257 becomes 2.57 and costs
    // run from 1.00 to 4.00.
    e.unitCost = std::uniform_int_distribution<int>(100, 400)(random) / 100.0;
    e.unitPrice = 4.99;
    steps.push_back(s);
  }
  return steps;
}

// ---- Through the record calls ------------------------------------------------------

double RecordCalls(const std::string& dir, int items, const std::vector<Step>& steps) {
  (void)dir;  // the run works in the scratch directory, which is the current one
  // The trailing slash matters because file names are appended directly, giving calls/INCOMP.D01.
  const std::string path = "calls/";
  std::filesystem::create_directories(path);
  Check(CreateInventoryCompanyFiles(path, "01", false) == 0, "inventory files");
  auto& s = Shared();
  CloseAllFiles();
  const InventoryFile files[] = {InventoryFile::Items, InventoryFile::ExtendedDescriptions, InventoryFile::Costing,
                                 InventoryFile::Components, InventoryFile::SerialUnits, InventoryFile::SerialTracking,
                                 InventoryFile::Transactions};
  s.Files.FileName[1] = path + "INCOMP.D01";
  s.Files.FileMode[1] = kModeShared;
  s.Files.FileName[2] = path + "INCOMP.D01";
  s.Files.FileMode[2] = kModeShared;
  // The position in the array fixes the slot: Items goes to 3, Costing to 5 and Transactions to 9.
  // The adds below address their files by slot constants, so a reordered array would send records
  // to the wrong file.
  for (size_t k = 0; k < 7; ++k) {
    s.Files.FileName[k + 3] = InventoryFileName(path, "00", files[k], "01");
    s.Files.FileMode[k + 3] = kModeShared;
  }
  ClearSlotNamesFrom(10);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  Check(status == 0, "open");
  std::vector<std::string> keys;
  for (int n = 0; n < items; ++n) {
    const InventoryItemRecord item = BenchItem(n);
    AddItemRecord(kItemFileSlot, item, status);
    Check(status == 0, "add item");
    // Only LIFO and FIFO items get a costing record; DirectSqlite applies the same test when it
    // loads and when it posts.
    if (item.costingType == 'L' || item.costingType == 'F') {
      AddCostingRecord(kCostingFileSlot, BlankCostRecord(item.department, item.itemNumber, item.costingType), status);
      Check(status == 0, "add costing record");
    }
    keys.push_back(ItemKeyOf(item));
  }
  // The clock starts after the files are created and loaded and is read again before they are
  // closed, so only the postings are measured.
  const auto start = Clock::now();
  for (const Step& step : steps)
    Check(PostInventoryTransaction(keys[static_cast<size_t>(step.item)], step.entry, false).Written(), "post");
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  CloseAllFiles();
  return micros / static_cast<double>(steps.size());
}

// ---- Directly on SQLite --------------------------------------------------------------

struct Direct {
  sqlite3* db = nullptr;
  sqlite3_stmt *readItem = nullptr, *writeItem = nullptr, *readCost = nullptr, *writeCost = nullptr,
               *addTran = nullptr, *findGeneration = nullptr, *addGeneration = nullptr;
  // sqlite3_exec runs every statement in the string, which lets the whole schema go through one
  // call. The SQL text doubles as the failure message.
  void Exec(const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK, sql);
    return st;
  }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Callers pass temporaries such as a
// freshly packed record, which are gone by the time the statement is stepped. Parameter positions
// count from 1.
void Bind(sqlite3_stmt* st, int at, const std::string& bytes) {
  sqlite3_bind_blob(st, at, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// Copies the first column of the current row. It has to run before the statement is reset, because
// the blob pointer is not valid after that. The length comes from SQLite since a record may
// contain zero bytes.
std::string Column(sqlite3_stmt* st) {
  return std::string(static_cast<const char*>(sqlite3_column_blob(st, 0)), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
}

double DirectSqlite(const std::string& dir, int items, const std::vector<Step>& steps) {
  (void)dir;
  const std::string path = "direct.db";
  Direct d;
  Check(sqlite3_open(path.c_str(), &d.db) == SQLITE_OK, "direct open");
  // The UNIQUE keys supply the indexes that the lookups by k1 use. The second item index and both
  // tran indexes are not searched here; they are there so that each insert pays for maintaining
  // the record's keys.
  d.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
         "CREATE TABLE item(id INTEGER PRIMARY KEY, k1 BLOB UNIQUE, k2 BLOB, data BLOB);"
         "CREATE INDEX item2 ON item(k2, id);"
         "CREATE TABLE cost(id INTEGER PRIMARY KEY, k1 BLOB UNIQUE, data BLOB);"
         "CREATE TABLE tran(id INTEGER PRIMARY KEY, k1 BLOB, k2 BLOB, data BLOB);"
         "CREATE INDEX tran1 ON tran(k1, id); CREATE INDEX tran2 ON tran(k2, id);"
         "CREATE TABLE generation(k3 BLOB PRIMARY KEY, id INTEGER);");
  d.readItem = d.Prepare("SELECT data FROM item WHERE k1 = ?");
  d.writeItem = d.Prepare("UPDATE item SET data = ? WHERE k1 = ?");
  d.readCost = d.Prepare("SELECT data FROM cost WHERE k1 = ?");
  d.writeCost = d.Prepare("UPDATE cost SET data = ? WHERE k1 = ?");
  d.addTran = d.Prepare("INSERT INTO tran(k1, k2, data) VALUES(?, ?, ?)");
  d.findGeneration = d.Prepare("SELECT id FROM generation WHERE k3 = ?");
  // last_insert_rowid() refers to the latest insert on this connection, so this must run after the
  // register insert with no other insert between them. The lookup in between is a SELECT and
  // leaves the value alone.
  d.addGeneration = d.Prepare("INSERT INTO generation(k3, id) VALUES(?, last_insert_rowid())");
  // The load is one transaction, so it is not slowed by a commit per row, and it ends before the
  // clock starts.
  d.Exec("BEGIN");
  sqlite3_stmt* addItem = d.Prepare("INSERT INTO item(k1, k2, data) VALUES(?, ?, ?)");
  sqlite3_stmt* addCost = d.Prepare("INSERT INTO cost(k1, data) VALUES(?, ?)");
  std::vector<InventoryItemRecord> records;
  for (int n = 0; n < items; ++n) {
    const InventoryItemRecord item = BenchItem(n);
    Bind(addItem, 1, ItemKeyOf(item));
    Bind(addItem, 2, VendorKeyOf(item));
    Bind(addItem, 3, InventoryItemLayout().Pack(item));
    Check(sqlite3_step(addItem) == SQLITE_DONE, "direct add item");
    sqlite3_reset(addItem);
    if (item.costingType == 'L' || item.costingType == 'F') {
      const CostRecord layers = BlankCostRecord(item.department, item.itemNumber, item.costingType);
      Bind(addCost, 1, CostRecordKeyOf(layers));
      Bind(addCost, 2, CostRecordLayout().Pack(layers));
      Check(sqlite3_step(addCost) == SQLITE_DONE, "direct add cost");
      sqlite3_reset(addCost);
    }
    records.push_back(item);
  }
  sqlite3_finalize(addItem);
  sqlite3_finalize(addCost);
  d.Exec("COMMIT");

  const auto start = Clock::now();
  for (const Step& step : steps) {
    const InventoryItemRecord& base = records[static_cast<size_t>(step.item)];
    const std::string key = ItemKeyOf(base);
    // IMMEDIATE takes the write lock at the start, so the reads and the later writes of one
    // posting belong to a single write transaction.
    d.Exec("BEGIN IMMEDIATE");
    Bind(d.readItem, 1, key);
    Check(sqlite3_step(d.readItem) == SQLITE_ROW, "direct read item");
    const InventoryItemRecord item = InventoryItemLayout().Unpack(Column(d.readItem));
    sqlite3_reset(d.readItem);
    const bool layered = item.costingType == 'L' || item.costingType == 'F';
    // The plan takes a cost record for every item, so standard and average items pass this blank
    // one, which is never written. For layered items it supplies the key and is then replaced by
    // the stored record.
    CostRecord layers = BlankCostRecord(item.department, item.itemNumber, item.costingType);
    const std::string costKey = CostRecordKeyOf(layers);
    if (layered) {
      Bind(d.readCost, 1, costKey);
      Check(sqlite3_step(d.readCost) == SQLITE_ROW, "direct read cost");
      layers = CostRecordLayout().Unpack(Column(d.readCost));
      sqlite3_reset(d.readCost);
    }
    // The plan carries the new item, the new layers and the register record; the rest of the loop
    // only stores them.
    const InventoryPostingPlan plan = PlanInventoryPosting(item, layers, step.entry);
    Check(plan.Posted(), "direct plan");
    // This form of Pack fills a buffer it is given, so the string is first made the full record
    // length.
    std::string buffer(kInventoryItemLength, ' ');
    InventoryItemLayout().Pack(plan.item, buffer);
    Bind(d.writeItem, 1, buffer);
    Bind(d.writeItem, 2, key);
    Check(sqlite3_step(d.writeItem) == SQLITE_DONE, "direct write item");
    sqlite3_reset(d.writeItem);
    // A layered item whose layers did not change skips the rewrite, so the costing row is written
    // only when its contents differ.
    if (layered && plan.layersChanged) {
      Bind(d.writeCost, 1, CostRecordLayout().Pack(plan.layers));
      Bind(d.writeCost, 2, costKey);
      Check(sqlite3_step(d.writeCost) == SQLITE_DONE, "direct write cost");
      sqlite3_reset(d.writeCost);
    }
    Bind(d.addTran, 1, TransactionKey1(plan.registerRecord));
    Bind(d.addTran, 2, TransactionKey2(plan.registerRecord));
    Bind(d.addTran, 3, InventoryTransactionLayout().Pack(plan.registerRecord));
    Check(sqlite3_step(d.addTran) == SQLITE_DONE, "direct add register");
    sqlite3_reset(d.addTran);
    Bind(d.findGeneration, 1, TransactionKey3(plan.registerRecord));
    // k3 is the primary key of its table, so a second insert of the same value would fail. Only
    // the first posting with a given key adds a row; later ones pay for the lookup alone.
    const bool known = sqlite3_step(d.findGeneration) == SQLITE_ROW;
    sqlite3_reset(d.findGeneration);
    if (!known) {
      Bind(d.addGeneration, 1, TransactionKey3(plan.registerRecord));
      Check(sqlite3_step(d.addGeneration) == SQLITE_DONE, "direct add generation");
      sqlite3_reset(d.addGeneration);
    }
    d.Exec("COMMIT");
    // Keeps the copy in memory equal to the row just committed; the next step on this item builds
    // its key from it.
    records[static_cast<size_t>(step.item)] = plan.item;
  }
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  // Statements must be finalized before sqlite3_close, which refuses to close a connection that
  // still has any.
  for (sqlite3_stmt* st : {d.readItem, d.writeItem, d.readCost, d.writeCost, d.addTran, d.findGeneration, d.addGeneration})
    sqlite3_finalize(st);
  sqlite3_close(d.db);
  return micros / static_cast<double>(steps.size());
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::string dir;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--quick") == 0) quick = true;
    else if (std::strcmp(argv[k], "--dir") == 0 && k + 1 < argc) dir = argv[++k];
  }
  // Quick mode cuts items and transactions alike by ten, so the average stays at 100 postings per
  // item in both sizes.
  const int items = quick ? 100 : 1000;
  const int count = quick ? 10000 : 100000;
  // Only a directory made here is removed at the end; one given with --dir keeps its files.
  bool scratch = false;
  if (dir.empty()) {
    // mkdtemp writes the generated name over the X characters, so the pattern must be a writable
    // array.
    char pattern[] = "/tmp/posting-bench-XXXXXX";
    Check(mkdtemp(pattern) != nullptr, "scratch directory");
    dir = pattern;
    scratch = true;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);  // data paths are relative, as in the suite
  const std::vector<Step> steps = Transactions(count, items);
  std::printf("Posting %d inventory transactions over %d items (standard, average, LIFO, FIFO)\n", count, items);
  std::fflush(stdout);
  const double calls = RecordCalls(dir, items, steps);
  const double direct = DirectSqlite(dir, items, steps);
  std::printf("  %-52s %9.1f us per transaction\n", "PostInventoryTransaction (record calls, one unit)", calls);
  std::printf("  %-52s %9.1f us per transaction\n", "the same changes directly on SQLite", direct);
  // The ratio is record calls over direct SQLite, so 2.00 means the record calls take twice as
  // long.
  std::printf("  %-52s %9.2f\n", "ratio", calls / direct);
  // The working directory is restored first, so the process is not standing in the directory it
  // removes.
  std::filesystem::current_path(previous);
  if (scratch) std::filesystem::remove_all(dir);
  return 0;
}
