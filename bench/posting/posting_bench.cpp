// Receivables posting benchmark: one sale with state, county and city tax (the
// customer rewritten, the transaction under two keys, six G/L records, the tax
// record rewritten), posted by PostTransaction as one unit of work (the customer
// read and locked beforehand, as entry does, outside the time), against the same
// changes done directly on
// SQLite: the same four files (tables with the keys as indexed columns, attached
// to one connection), one transaction per posting. Runs of N postings for each N
// given; microseconds per posting and the ratio are printed.
//
// Usage: posting_bench [--quick] [--postings N,N,...] [--dir PATH] [--only units|direct]
// (--only runs one side, for a profiler).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include "receivables/lib/ar_records.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/posting.h"
#include "receivables/posting/sales_tax.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;

// Posts the same numbered sales through PostTransaction and through hand-written SQLite
// statements, and prints wall and processor time for each. Managed holds the keyed files in the
// shared slots, Direct holds one connection with four databases, and both start from the same
// customers and tax record. For each count main builds a new pair in its own directories, warms
// both up, and then runs them in turn over slices of the postings. On the managed side each
// posting needs Prepare, Post and Release in that order, with the same number for the first two.
// Sale depends on its number alone, so both sides do equal work.
constexpr int kCustomers = 200;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::exit(1);
  }
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The processor time of this process so far (user and system), in microseconds:
// steadier than the wall clock on a machine busy with other work.
double CpuMicros() {
  // The clock counts all threads of the process. 1.5 s is tv_sec 1 and tv_nsec 500,000,000, which
  // gives 1,500,000.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The remainder keeps the text at six characters: 7 gives "C00007".
std::string CustomerId(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "C%05d", i % 100000);
  return text;
}
// Numbers repeat after a million: 12 and 1,000,012 both give "000012".
std::string InvoiceNumber(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", i % 1000000);
  return text;
}

// Three rates, 6.5 percent together. Both sides store this record under "001", and Sale works out
// its taxes from it.
SalesTaxRecord TaxRecord() {
  SalesTaxRecord tax = NewSalesTaxRecord("001");
  tax.parts[kStateTax].percent = 5;
  tax.parts[kCountyTax].percent = 1;
  tax.parts[kCityTax].percent = 0.5f;
  return tax;
}

DistributionRecord SaleDistribution() {
  DistributionRecord d;
  d.transactionType = "SA";
  d.productCode = '1';
  d.description = "Sales";
  // Account numbers are padded with blanks to six characters here and in the tax accounts of both
  // sides.
  d.creditAccount = "4000  ";
  d.debitAccount = "1200  ";
  return d;
}

// Customers come round every 200 sales and net amounts every 50: i = 250 is a sale of 100 to
// C00050 with invoice 000250. The taxes are rounded to cents here, before either side sees them.
PostingEntry Sale(int i) {
  PostingEntry e;
  e.transaction = NewTransactionRecord(CustomerId(i % kCustomers), InvoiceNumber(i), "SA", "01");
  e.transaction.productCode = '1';
  e.transaction.date = 27000;
  e.transaction.dueDate = 27030;
  e.transaction.discountDate = 27010;
  e.transaction.reference = "Bench";
  e.netAmount = 100 + i % 50;
  const SalesTaxAmounts taxes = CalculateSalesTax(e.netAmount, TaxRecord());
  for (size_t k = 0; k < 3; ++k) e.taxes[k] = RoundToPlaces(taxes[k], 2);
  return e;
}

CustomerRecord NewCustomer(int i) {
  CustomerRecord c = NewCustomerRecord(CustomerId(i), "001");
  c.name = "Customer " + std::to_string(i);
  c.salesperson = "BENCH";
  return c;
}

// ---- Through the record calls -------------------------------------------------

struct Managed {
  // The name at index k belongs to slot k + 1, so the order of the files list in the constructor
  // fixes the slot numbers used below and in Open.
  std::vector<std::string> names;
  explicit Managed(const std::string& directory) {
    const ArFile files[] = {ArFile::Customer, ArFile::SalesTax, ArFile::Transaction, ArFile::TempGL};
    for (ArFile f : files) {
      const std::string name = directory + "/AR01" + std::string(ArFileDefinitionOf(f).base) + ".D01";
      FileCreateBlock block;
      FillCreateBlock(ArFileDefinitionOf(f), name, block);
      int16_t status = -1;
      CreateKeyedFile(block, status);
      Check(status == 0, "create");
      names.push_back(name);
    }
    // The files must be in their slots before the first record is added. The 200 customers and the
    // tax record are then committed as one unit.
    Open();
    UnitOfWork unit;
    for (int i = 0; i < kCustomers; ++i) {
      const CustomerRecord c = NewCustomer(i);
      Check(AddRecordWithKeys(1, CustomerLayout().Pack(c), {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)}) == 0,
            "add customer");
    }
    Check(AddRecordWithKeys(2, SalesTaxLayout().Pack(TaxRecord()), {SalesTaxKey("001")}) == 0, "add tax");
    Check(unit.Commit() == 0, "set-up commit");
  }
  // Closes whatever the slots held, so the files of an earlier Managed are no longer in use
  // afterwards.
  void Open() {
    CloseAllFiles();
    auto& s = Shared();
    for (size_t k = 0; k < names.size(); ++k) {
      s.Files.FileName[k + 1] = names[k];
      s.Files.FileDescription[k + 1] = names[k];
      s.Files.FileMode[k + 1] = kModeShared;
    }
    ClearSlotNamesFrom(names.size() + 1);
    int16_t failed = 0;
    int16_t status = -1;
    OpenSlotFiles(failed, status);
    Check(status == 0, "open");
    auto& ar = ArShared();
    ar.CustomerFileSlot = 1;
    ar.TaxFileSlot = 2;
    ar.TransactionFileSlot = 3;
    ar.TempGLFileSlot = 4;
    // These arrays count from 1: the credit accounts are "2110  ", "2120  " and "2130  ".
    // Direct::Post builds the same three from 0 with k + 1.
    for (size_t k = 1; k <= 3; ++k) {
      ar.TaxCreditAccount[k] = "21" + std::to_string(k) + "0  ";
      ar.TaxDebitAccount[k] = "1200  ";
    }
  }
  // The entry screen's part, before a posting: the customer read and locked (lock 1).
  void Prepare(int i) {
    // The customer is chosen by the same remainder as in Sale, so the record locked is the one
    // Post changes. A granted lock is reported as -1.
    Check(ReadRecordByExactKey(1, 1, CustomerKey(CustomerId(i % kCustomers))), "seek customer");
    int16_t granted = 0;
    LockRecord(1, granted);
    Check(granted == -1, "lock customer");
  }
  // The sale is built inside the timed call, as it is in Direct::Post, so its cost falls on both
  // sides.
  void Post(int i) {
    const PostingOutcome outcome = PostTransaction(Sale(i), SaleDistribution());
    Check(outcome.status == 0, "PostTransaction");
  }
  void Release() { UnlockRecord(1); }
};

// ---- Directly on SQLite ----------------------------------------------------------

struct Direct {
  sqlite3* db = nullptr;
  // Holds every statement Prepare makes. The named pointers below only refer to them and are not
  // finalized on their own.
  std::vector<sqlite3_stmt*> statements;
  sqlite3_stmt *begin, *commit, *readCustomer, *writeCustomer, *addTransaction, *addLedger, *readTax, *writeTax;

  explicit Direct(const std::string& directory) {
    Check(sqlite3_open((directory + "/cust.db").c_str(), &db) == SQLITE_OK, "direct open");
    const std::string attach = "ATTACH '" + directory + "/tax.db' AS tax; ATTACH '" + directory +
                               "/tran.db' AS tran; ATTACH '" + directory + "/tglt.db' AS tglt;";
    Check(sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, "attach");
    // The journal mode is set for each attached database by name, since each is a file with its
    // own log.
    for (const char* schema : {"main", "tax", "tran", "tglt"}) {
      const std::string pragmas = std::string("PRAGMA ") + schema + ".journal_mode=WAL; PRAGMA " + schema +
                                  ".synchronous=NORMAL; PRAGMA " + schema + ".wal_autocheckpoint=4000;";
      Check(sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, "direct settings");
    }
    // The tables come before the statements, because SQLite checks table and column names when it
    // prepares. UNIQUE on k1 already gives an index, so the customer and tax reads need no other.
    Check(sqlite3_exec(db,
                       "CREATE TABLE main.c(id INTEGER PRIMARY KEY, k1 BLOB UNIQUE, k2 BLOB, k3 BLOB, data BLOB);"
                       "CREATE INDEX main.c2 ON c(k2, id); CREATE INDEX main.c3 ON c(k3, id);"
                       "CREATE TABLE tax.t(id INTEGER PRIMARY KEY, k1 BLOB UNIQUE, data BLOB);"
                       "CREATE TABLE tran.r(id INTEGER PRIMARY KEY, k1 BLOB, k2 BLOB, data BLOB);"
                       "CREATE INDEX tran.r1 ON r(k1, id); CREATE INDEX tran.r2 ON r(k2, id);"
                       "CREATE TABLE tglt.g(id INTEGER PRIMARY KEY, k1 BLOB, data BLOB);"
                       "CREATE INDEX tglt.g1 ON g(k1, id);",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "direct schema");
    begin = Prepare("BEGIN IMMEDIATE");
    commit = Prepare("COMMIT");
    readCustomer = Prepare("SELECT id, data FROM main.c WHERE k1 = ?1");
    writeCustomer = Prepare("UPDATE main.c SET data = ?2 WHERE id = ?1");
    addTransaction = Prepare("INSERT INTO tran.r(k1, k2, data) VALUES(?1, ?2, ?3)");
    addLedger = Prepare("INSERT INTO tglt.g(k1, data) VALUES(?1, ?2)");
    readTax = Prepare("SELECT id, data FROM tax.t WHERE k1 = ?1");
    writeTax = Prepare("UPDATE tax.t SET data = ?2 WHERE id = ?1");
    // Used only for the set-up, but the destructor finalizes it with the rest.
    sqlite3_stmt* addCustomer = Prepare("INSERT INTO main.c(k1, k2, k3, data) VALUES(?1, ?2, ?3, ?4)");
    sqlite3_stmt* addTax = Prepare("INSERT INTO tax.t(k1, data) VALUES(?1, ?2)");
    Run(begin);
    for (int i = 0; i < kCustomers; ++i) {
      const CustomerRecord c = NewCustomer(i);
      Bind(addCustomer, {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c), CustomerLayout().Pack(c)});
      Check(Run(addCustomer) == SQLITE_DONE, "direct customer");
    }
    Bind(addTax, {SalesTaxKey("001"), SalesTaxLayout().Pack(TaxRecord())});
    Check(Run(addTax) == SQLITE_DONE, "direct tax");
    Check(Run(commit) == SQLITE_DONE, "direct set-up");
  }
  ~Direct() {
    // The statements go first, as sqlite3_close refuses to close a connection that still has any.
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    sqlite3_close(db);
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and used many times. The
    // SQL text itself names the step if this fails.
    Check(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) == SQLITE_OK, sql);
    statements.push_back(s);
    return s;
  }
  // Values go to ?1, ?2 and so on in list order, all as blobs, so integer row ids are bound
  // separately. SQLite copies them, since callers pass temporary lists.
  static void Bind(sqlite3_stmt* s, const std::vector<std::string>& values) {
    int i = 1;
    for (const auto& v : values) sqlite3_bind_blob(s, i++, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  static int Run(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    // The reset makes the statement ready for new values and the next run. The code of the step is
    // kept and returned, for the caller to compare with SQLITE_DONE.
    sqlite3_reset(s);
    return rc;
  }
  // Reads the row of a unique key: its id and record.
  static int64_t Read(sqlite3_stmt* s, const std::string& key, std::string& data) {
    Bind(s, {key});
    Check(sqlite3_step(s) == SQLITE_ROW, "direct read");
    const int64_t id = sqlite3_column_int64(s, 0);
    // Copied before the reset, which ends the life of the blob pointer. A key that is not found
    // has already stopped the run.
    data.assign(static_cast<const char*>(sqlite3_column_blob(s, 1)), static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    sqlite3_reset(s);
    return id;
  }
  // One transaction covers both reads and all the writes. PlanPosting works out the new customer,
  // the transaction and the G/L records from the stored customer, and the tax record is read,
  // changed and written back after them.
  void Post(int i) {
    const PostingEntry e = Sale(i);
    Run(begin);
    std::string bytes;
    const int64_t customerRow = Read(readCustomer, CustomerKey(e.transaction.customerId), bytes);
    TaxAccounts accounts;
    for (size_t k = 0; k < 3; ++k) {
      accounts.credit[k] = "21" + std::to_string(k + 1) + "0  ";
      accounts.debit[k] = "1200  ";
    }
    const PostingPlan plan = PlanPosting(CustomerLayout().Unpack(bytes), e, SaleDistribution(), accounts);
    // Here ?1 is the row id and ?2 the record, so the order is not that of the INSERT statements.
    sqlite3_bind_int64(writeCustomer, 1, customerRow);
    const std::string customer = CustomerLayout().Pack(plan.customer);
    sqlite3_bind_blob(writeCustomer, 2, customer.data(), static_cast<int>(customer.size()), SQLITE_TRANSIENT);
    Check(Run(writeCustomer) == SQLITE_DONE, "direct customer rewrite");
    Bind(addTransaction, {TransactionKey1(plan.transaction), TransactionKey2(plan.transaction),
                          TransactionLayout().Pack(plan.transaction)});
    Check(Run(addTransaction) == SQLITE_DONE, "direct transaction");
    for (const auto& r : plan.glRecords) {
      Bind(addLedger, {TempGLKey(r.account), TempGLTransactionLayout().Pack(r)});
      Check(Run(addLedger) == SQLITE_DONE, "direct G/L");
    }
    const int64_t taxRow = Read(readTax, SalesTaxKey("001"), bytes);
    SalesTaxRecord tax = SalesTaxLayout().Unpack(bytes);
    ApplyToSalesTaxRecord(e, tax);
    sqlite3_bind_int64(writeTax, 1, taxRow);
    const std::string taxBytes = SalesTaxLayout().Pack(tax);
    sqlite3_bind_blob(writeTax, 2, taxBytes.data(), static_cast<int>(taxBytes.size()), SQLITE_TRANSIENT);
    Check(Run(writeTax) == SQLITE_DONE, "direct tax rewrite");
    Check(Run(commit) == SQLITE_DONE, "direct commit");
  }
};

// Empty items are skipped and others are at least 1, so the later divisions never meet a count of
// 0: "100,,x" gives 100 and 1.
std::vector<int> ParseCounts(const std::string& text) {
  std::vector<int> counts;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) counts.push_back(std::max(1, std::atoi(item.c_str())));
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts{100, 1000, 10000};
  std::string directory;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A side is skipped only when the other is named exactly, so any other word after --only runs
    // both.
    if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--quick") {
      counts = {100, 1000};
    } else if (arg == "--postings" && i + 1 < argc) {
      counts = ParseCounts(argv[++i]);
    } else if (arg == "--dir" && i + 1 < argc) {
      directory = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--quick] [--postings N,N,...] [--dir PATH] [--only units|direct]\n", argv[0]);
      return 2;
    }
  }
  std::string base = directory.empty() ? (std::filesystem::temp_directory_path() / "posting-bench-XXXXXX").string()
                                       : directory + "/posting-bench-XXXXXX";
  // mkdtemp makes only the last directory and writes its name into base. A directory given with
  // --dir must therefore exist.
  Check(mkdtemp(base.data()) != nullptr, "temporary directory");
  std::printf("posting benchmark: a taxed sale (customer, transaction with 2 keys, 6 G/L records, tax record);\n"
              "SQLite %s; directory %s\n",
              sqlite3_libversion(), base.c_str());
  std::printf("%-10s %16s %10s %7s %16s %10s %7s\n", "postings", "wall us/posting", "direct", "ratio",
              "cpu us/posting", "direct", "ratio");
  for (size_t n = 0; n < counts.size(); ++n) {
    const int count = counts[n];
    // Named by position and not by count, so a count given twice gets new files each time.
    const std::string managedDir = base + "/managed" + std::to_string(n);
    const std::string directDir = base + "/direct" + std::to_string(n);
    std::filesystem::create_directories(managedDir);
    std::filesystem::create_directories(directDir);
    Managed managed(managedDir);
    Direct direct(directDir);
    // Both sides warmed up first (the unit's journal slot taken, caches filled).
    constexpr int kWarmUp = 20;
    for (int i = 0; i < kWarmUp; ++i) {
      if (only != "direct") {
        // The warm-up takes numbers 999,999 down to 999,980, at the top of the six-digit range,
        // away from the measured sales, which start at 0.
        managed.Prepare(1000000 - 1 - i);
        managed.Post(1000000 - 1 - i);
        managed.Release();
      }
      if (only != "units") direct.Post(1000000 - 1 - i);
    }
    // Alternating slices, so a machine busy with other work slows both alike.
    constexpr int kSlices = 10;
    Clock::duration spentManaged{};
    Clock::duration spentDirect{};
    double cpuManaged = 0;
    double cpuDirect = 0;
    for (int slice = 0; slice < kSlices; ++slice) {
      // Each slice begins where the last one ended, so every posting is made once even if the
      // count does not divide by ten: 25 postings give slices of 2 and 3.
      const int from = count * slice / kSlices;
      const int to = count * (slice + 1) / kSlices;
      if (only != "direct")
        for (int i = from; i < to; ++i) {
          // Reading and locking the customer stay outside the clock, which is why each posting is
          // timed by itself. Direct::Post reads the customer within its transaction, so that side
          // is timed by whole slices with the read included.
          managed.Prepare(i);
          const auto start = Clock::now();
          const double cpu = CpuMicros();
          managed.Post(i);
          spentManaged += Clock::now() - start;
          cpuManaged += CpuMicros() - cpu;
          managed.Release();
        }
      auto start = Clock::now();
      double cpu = CpuMicros();
      start = Clock::now();
      cpu = CpuMicros();
      if (only != "units")
        for (int i = from; i < to; ++i) direct.Post(i);
      spentDirect += Clock::now() - start;
      cpuDirect += CpuMicros() - cpu;
    }
    // Times are per posting, and a ratio above 1 means the record calls took longer. With --only
    // the side left out shows about 0, and the ratio has no meaning.
    const double unit = Micros(spentManaged) / count;
    const double plain = Micros(spentDirect) / count;
    std::printf("%-10d %16.2f %10.2f %7.2f %16.2f %10.2f %7.2f\n", count, unit, plain, unit / plain,
                cpuManaged / count, cpuDirect / count, cpuManaged / cpuDirect);
    // Managed has no destructor of its own to close its files, so the slots are emptied here
    // before the next count. Direct closes its connection when it goes out of scope.
    CloseAllFiles();
  }
  std::printf("record calls: PostTransaction, one unit of work over the four files (with its journal), with the\n"
              "customer and tax record locks; direct: the same reads and writes in one SQLite transaction over\n"
              "the four files attached to one connection.\n");
  // Comes before the directory is removed, so that kept connections do not hold files in it. Only
  // the directory made by mkdtemp goes; one given with --dir stays.
  CloseKeptConnections();
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
  return 0;
}
