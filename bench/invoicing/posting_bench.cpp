// Invoice posting benchmark: a company of 50 customers and 20 average-cost items,
// N current invoices of 5 lines (3 item sales, freight and state tax), posted by
// PostCurrentInvoices through the record calls (one unit of work per invoice); then
// the same record changes done directly on SQLite through prepared statements, one
// table per file with the keys as indexed columns, one transaction per invoice: per
// invoice 5 line reads, 3 item reads and rewrites, 3 register adds, 16 G/L adds,
// 5 line rewrites, a customer and a tax record read and rewritten, a receivables
// transaction added, a posted header added and the current header deleted. The same
// statements are timed once more with every statement its own transaction.
// Microseconds per invoice and the ratio are printed; nothing is asserted.
//
// Usage: posting_bench [--quick] [--invoices N] [--dir PATH]
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "invoicing/lib/area_records.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_records.h"
#include "invoicing/lib/invoicing_shared.h"
#include "invoicing/posting/post_invoices.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"
#include "tools/setup/company_setup.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;

constexpr int kCustomers = 50;
// Each invoice sells three consecutive item numbers modulo this count, so with at least three
// items its lines never repeat an item.
constexpr int kItems = 20;
constexpr int16_t kDay = 27102;

// Stops at the first failed step, so an average is never printed over partly completed work. The
// calls being checked run inside the argument and must stay there.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::exit(1);
  }
}

// Pads to six digits, so numbers of up to six digits sort as text in numeric order.
std::string Number(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", i);
  return text;
}
// Dropping the first digit keeps the id at six characters: 7 becomes "000007" and then C00007.
// Item numbers drop two digits, so item 7 is ITEM-0007.
std::string CustomerId(int i) { return "C" + Number(i).substr(1); }
std::string ItemNumber(int i) { return "ITEM-" + Number(i).substr(2); }
std::string ItemKeyOfNumber(int i) { return ItemKey('P', "HW", ItemNumber(i)); }

// ---- The company through the record calls --------------------------------------

void Open(const std::vector<std::string>& names) {
  auto& s = Shared();
  CloseAllFiles();
  // Slots count from 1 while the vector counts from 0, so the caller's list order decides the slot
  // numbers it uses afterwards.
  for (size_t k = 0; k < names.size(); ++k) {
    s.Files.FileName[k + 1] = names[k];
    s.Files.FileMode[k + 1] = kModeShared;
  }
  ClearSlotNamesFrom(names.size() + 1);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  Check(status == 0, "open");
}

// A negative item marks a line without an item, such as freight or tax. It gets an empty item key
// and a blank product code, which together with the line type selects the matching distribution
// record.
InvoiceDetailRecord Line(int invoice, const char* type, int item, double quantity, double price, double amount) {
  InvoiceDetailRecord l = InvoiceDetailLayout().Blank();
  l.status = 'C';
  l.invoiceNumber = Number(invoice);
  l.lineType = type;
  l.itemKey = item >= 0 ? ItemKeyOfNumber(item) : "";
  l.description = type;
  l.productCode = item >= 0 ? '1' : ' ';
  l.unitOfMeasure = "EACH";
  l.ordered = l.shipped = quantity;
  l.unitCost = 4.00;
  l.unitPrice = price;
  l.amount = amount;
  l.taxStatus = 'T';
  return l;
}

std::vector<InvoiceDetailRecord> LinesOf(int invoice) {
  std::vector<InvoiceDetailRecord> lines;
  double taxable = 0;
  for (int k = 0; k < 3; ++k) {
    const double amount = RoundMoney((k + 1) * 6.25);
    lines.push_back(Line(invoice, "SA", (invoice * 3 + k) % kItems, k + 1, 6.25, amount));
    taxable += amount;
  }
  lines.push_back(Line(invoice, "FR", -1, 0, 0, 4.50));
  // The 0.05 has to agree with the 5 percent stored in the T51 tax record by CreateCompany; 37.50
  // gives 1.875 before rounding.
  lines.push_back(Line(invoice, "ST", -1, 0, 0, RoundMoney(taxable * 0.05)));
  return lines;
}

// Builds the company in the current directory, which main has already switched to the scratch one.
// The posting run reopens the files by itself, so all the data must be stored and the files closed
// on return.
void CreateCompany(int invoices) {
  CompanySetUp setUp;
  setUp.dataDirectory = ".";
  setUp.companyCode = "01";
  setUp.companyName = "Benchmark Traders";
  std::string message;
  Check(SetUpCompany(setUp, message) == 0, message.c_str());
  const std::string ar = "01/AR/", in = "01/IN/";
  // This order sets the slot numbers used below: 1 options, 2 customers, 3 tax, 4 distributions, 5
  // items, 6 headers and 7 details.
  Open({*ArOptionsFileName(ar, "01"), *ArDataFileName(ar, "01", "CUST", "01"), *ArDataFileName(ar, "01", "TAX", "01"),
        *ArDataFileName(ar, "01", "DIST", "01"), InventoryFileName(in, "00", InventoryFile::Items, "01"),
        *InvoicingFileName(ar, InvoicingFile::Header, "01"), *InvoicingFileName(ar, InvoicingFile::Detail, "01")});
  auto& s = Shared();
  Check(ReadRecordByExactKey(1, 1, "AR"), "options");
  // The record is read, changed and rewritten rather than built afresh, so the other options
  // written by the company setup survive. RewriteRecord takes no arguments and works on the record
  // just read, so no other file call may come between.
  ArOptionsRecord o = ArOptionsLayout().Unpack(s.Files.RecordBuffer[1]);
  o.useInventory = 'Y';
  ArOptionsLayout().Pack(o, s.Files.RecordBuffer[1]);
  RewriteRecord();
  for (int c = 0; c < kCustomers; ++c) {
    CustomerRecord r = NewCustomerRecord(CustomerId(c), "T51");
    r.name = "Customer " + std::to_string(c);
    Check(AddRecordWithKeys(2, CustomerLayout().Pack(r), {CustomerKey(r.id), CustomerClassKey(r), CustomerNameKey(r)}) ==
              0,
          "customer");
  }
  SalesTaxRecord tax = NewSalesTaxRecord("T51");
  tax.parts[kStateTax].percent = 5;
  Check(AddRecordWithKeys(3, SalesTaxLayout().Pack(tax), {SalesTaxKey("T51")}) == 0, "tax");
  // These four pairs cover what the invoices need: SA and CP for the item lines, whose product
  // code is '1', and FR and ST with a blank code. PostDirectly loads the same four keys.
  for (const auto& [type, product] : {std::pair{"SA", '1'}, std::pair{"CP", '1'}, std::pair{"FR", ' '},
                                      std::pair{"ST", ' '}}) {
    DistributionRecord d = DistributionLayout().Blank();
    d.transactionType = type;
    d.productCode = product;
    d.creditAccount = " 40000";
    d.debitAccount = " 12000";
    Check(AddRecordWithKeys(4, DistributionLayout().Pack(d), {DistributionKey(type, product)}) == 0, "distribution");
  }
  for (int i = 0; i < kItems; ++i) {
    InventoryItemRecord item = BlankInventoryItem();
    item.department = "HW";
    item.itemNumber = ItemNumber(i);
    item.description = "Item " + std::to_string(i);
    item.costingType = 'A';
    // The quantity of 1,000,000 at 4.00 matches the valuation of 4,000,000 below. An invoice ships
    // 6 units, so 10,000 invoices take about 3,000 from each of the 20 items and stock does not
    // run out.
    item.beginningQuantity = 1e6f;
    item.currentCost = 4.00;
    item.valuation = 4e6;
    int16_t status = 0;
    AddItemRecord(5, item, status);
    Check(status == 0, "item");
  }
  for (int n = 1; n <= invoices; ++n) {
    // One unit for each invoice groups its five lines and its header, and it must be committed
    // before the loop body ends.
    UnitOfWork unit;
    InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
    h.status = 'C';
    h.invoiceNumber = Number(n);
    h.kind = 'I';
    h.invoiceDate = kDay;
    h.customerId = CustomerId(n % kCustomers);
    h.termsCode = '1';
    h.taxCode = "T51";
    h.accepted = 'A';
    // The lines go first because the header's total is summed from them, and the header is packed
    // only once that total is complete.
    for (const InvoiceDetailRecord& l : LinesOf(n)) {
      Check(AddRecordWithKeys(7, InvoiceDetailLayout().Pack(l), InvoiceDetailKeysOf(l)) == 0, "line");
      // Rounding after every addition keeps binary fractions from building up in the total.
      h.invoiceTotal = RoundMoney(h.invoiceTotal + l.amount);
    }
    Check(AddRecordWithKeys(6, InvoiceHeaderLayout().Pack(h), {InvoiceHeaderKey1Of(h), InvoiceHeaderKey2Of(h)}) == 0,
          "header");
    Check(unit.Commit() == 0, "invoice unit");
  }
  CloseAllFiles();
}

double PostThroughTheRecordCalls(int invoices) {
  // The file opening and the posting settings receive no company, module or terminal as arguments,
  // so the shared state is filled before either is called.
  auto& p = ProgramShared();
  p.CompanyCode = "01";
  p.ModuleCode = "SI";
  p.ProgramGroup = 2;
  p.Selection = 4;
  p.TerminalId = "01";
  p.WorkingDate = "03/20/24";
  InvoicingShared().RunChoice = kPostRun;
  OpenInvoicingFiles();
  Check(Shared().FileStatus == 0, "the posting table");
  // Opening the files is left out of the timing, and the clock is read again before they are
  // closed.
  const auto start = Clock::now();
  const PostingRunResult run = PostCurrentInvoices({}, CurrentPostingSettings(27107));
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  // The count must match exactly: the time is divided by the number requested, so an invoice that
  // was passed over would make the average look too good.
  Check(run.status == 0 && run.posted == invoices, "every invoice posted");
  CloseAllFiles();
  return micros / invoices;
}

// ---- The same changes directly on SQLite ------------------------------------------

struct Direct {
  sqlite3* db = nullptr;
  // Every statement made by Prepare is kept here so that the destructor can finalize it; the
  // tables hold plain pointers and own nothing.
  std::vector<sqlite3_stmt*> statements;

  explicit Direct(const std::string& path) {
    Check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "direct open");
    // The checkpoint threshold is counted in pages of the write-ahead log; a higher one means
    // fewer checkpoints during the timed loop.
    std::string schema = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=4000;";
    // All nine tables have one shape. The keys are not unique, since the five lines of an invoice
    // share one k1, and each index ends in id so that rows of a key come out in insertion order
    // without a sort.
    for (const char* t : {"header", "detail", "customer", "tax", "dist", "item", "itran", "tglt", "tran"})
      schema += std::string("CREATE TABLE ") + t + "(id INTEGER PRIMARY KEY AUTOINCREMENT, k1 BLOB, k2 BLOB, data BLOB);" +
                "CREATE INDEX " + t + "1 ON " + t + "(k1, id); CREATE INDEX " + t + "2 ON " + t + "(k2, id);";
    Check(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, "direct schema");
  }
  // Statements are finalized before the connection closes, because sqlite3_close refuses while any
  // remain. The DirectTable objects must not be used after this.
  ~Direct() {
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    sqlite3_close(db);
  }
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    // The PERSISTENT flag tells SQLite that the statement will be kept and reused many times.
    Check(sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) == SQLITE_OK, sql.c_str());
    statements.push_back(s);
    return s;
  }
  static void Blob(sqlite3_stmt* s, int i, const std::string& v) {
    // SQLite copies the bytes here, because callers pass temporary keys and records that may be
    // gone before the statement is stepped.
    sqlite3_bind_blob(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  // For statements that return no row. The reset makes the statement ready for its next use;
  // parameters keep their values, but each caller binds them all again.
  static void Done(sqlite3_stmt* s, const char* what) {
    Check(sqlite3_step(s) == SQLITE_DONE, what);
    sqlite3_reset(s);
  }
};

struct DirectTable {
  sqlite3_stmt* insert;
  sqlite3_stmt* find;     // id and data of the first row of k1
  sqlite3_stmt* rewrite;  // data of an id
  sqlite3_stmt* rekey;    // k1 and data of an id
  sqlite3_stmt* remove;
  // Prepares the five statements once, so the table must already exist. The parameters are
  // numbered, which lets ?1 be the row id in every update although it comes last in the SQL text.
  DirectTable(Direct& d, const std::string& t)
      : insert(d.Prepare("INSERT INTO " + t + "(k1, k2, data) VALUES(?1, ?2, ?3)")),
        find(d.Prepare("SELECT id, data FROM " + t + " WHERE k1 = ?1 ORDER BY id")),
        rewrite(d.Prepare("UPDATE " + t + " SET data = ?2 WHERE id = ?1")),
        rekey(d.Prepare("UPDATE " + t + " SET k1 = ?2, data = ?3 WHERE id = ?1")),
        remove(d.Prepare("DELETE FROM " + t + " WHERE id = ?1")) {}
  void Add(const std::string& k1, const std::string& k2, const std::string& data) {
    Direct::Blob(insert, 1, k1);
    Direct::Blob(insert, 2, k2);
    Direct::Blob(insert, 3, data);
    Direct::Done(insert, "direct insert");
  }
  // Every row of k1: (id, data).
  std::vector<std::pair<int64_t, std::string>> Find(const std::string& k1) {
    // Rows are copied out and the statement is reset before returning, so a caller can change the
    // same table while it walks the result, as the posting loop does when it rekeys the detail
    // lines.
    std::vector<std::pair<int64_t, std::string>> rows;
    Direct::Blob(find, 1, k1);
    while (sqlite3_step(find) == SQLITE_ROW)
      rows.emplace_back(sqlite3_column_int64(find, 0),
                        std::string(static_cast<const char*>(sqlite3_column_blob(find, 1)),
                                    static_cast<size_t>(sqlite3_column_bytes(find, 1))));
    sqlite3_reset(find);
    return rows;
  }
  // Only data changes, so neither index needs updating.
  void Rewrite(int64_t id, const std::string& data) {
    sqlite3_bind_int64(rewrite, 1, id);
    Direct::Blob(rewrite, 2, data);
    Direct::Done(rewrite, "direct rewrite");
  }
  // The row keeps its id while its k1 index entry moves, so a line changes from current to posted
  // without a delete and an insert.
  void Rekey(int64_t id, const std::string& k1, const std::string& data) {
    sqlite3_bind_int64(rekey, 1, id);
    Direct::Blob(rekey, 2, k1);
    Direct::Blob(rekey, 3, data);
    Direct::Done(rekey, "direct rekey");
  }
  void Remove(int64_t id) {
    sqlite3_bind_int64(remove, 1, id);
    Direct::Done(remove, "direct delete");
  }
};

// With `perStatement` every statement is its own transaction, as the record calls are
// while a unit of work does not yet make one transaction of them.
double PostDirectly(const std::string& path, int invoices, bool perStatement) {
  // Each call starts from its own database file, since posting turns the current invoices into
  // posted ones and a second pass over the same file would find none.
  Direct d(path);
  DirectTable header(d, "header"), detail(d, "detail"), customer(d, "customer"), tax(d, "tax"), dist(d, "dist"),
      item(d, "item"), itran(d, "itran"), tglt(d, "tglt"), tran(d, "tran");
  sqlite3_stmt* begin = d.Prepare("BEGIN IMMEDIATE");
  sqlite3_stmt* commit = d.Prepare("COMMIT");
  // Customer, tax, distribution, item and header rows are filler of a fixed length, because the
  // loop never decodes them. Only detail lines are really packed, as their type, item key and
  // product code steer the posting.
  for (int c = 0; c < kCustomers; ++c) customer.Add(CustomerKey(CustomerId(c)), "", std::string(460, 'c'));
  tax.Add("T51", "", std::string(243, 't'));
  for (const char* k : {"SA1", "CP1", "FR ", "ST "}) dist.Add(k, "", std::string(38, 'd'));
  for (int i = 0; i < kItems; ++i) item.Add(ItemKeyOfNumber(i), "", std::string(296, 'i'));
  for (int n = 1; n <= invoices; ++n) {
    for (const InvoiceDetailRecord& l : LinesOf(n)) detail.Add(InvoiceDetailKey1Of(l), "", InvoiceDetailLayout().Pack(l));
    header.Add(InvoiceHeaderKey1('C', Number(n)), "C" + CustomerId(n % kCustomers), std::string(355, 'h'));
  }

  const auto start = Clock::now();
  for (int n = 1; n <= invoices; ++n) {
    // With perStatement set, neither BEGIN nor COMMIT runs and each of the 32 writes of an invoice
    // commits by itself; otherwise one commit covers them all.
    if (!perStatement) Direct::Done(begin, "direct begin");
    const std::string number = Number(n);
    const auto lines = detail.Find(InvoiceDetailKey1('C', number));
    auto cust = customer.Find(CustomerKey(CustomerId(n % kCustomers)));
    auto salesTax = tax.Find("T51");
    for (const auto& [id, data] : lines) {
      const InvoiceDetailRecord l = InvoiceDetailLayout().Unpack(data);
      const bool itemLine = l.lineType == "SA";
      // The result is dropped on purpose of the count: the lookup is timed as a read that the
      // posting of a line needs.
      dist.Find(DistributionKey(l.lineType, l.productCode));
      if (itemLine) {
        dist.Find(DistributionKey("CP", l.productCode));
        auto row = item.Find(l.itemKey);
        // The item goes back with the bytes just read, so this measures the read and the rewrite
        // but no costing arithmetic.
        item.Rewrite(row[0].first, row[0].second);
        itran.Add(l.itemKey.substr(0, 4) + "00", "00" + l.itemKey.substr(0, 4), std::string(46, 'r'));
      }
      // Three item lines with four entries and two other lines with two make the 16 G/L adds; even
      // entries use account 12000 and odd ones 40000.
      for (int k = 0; k < (itemLine ? 4 : 2); ++k) tglt.Add(k % 2 ? " 40000" : " 12000", "", std::string(50, 'g'));
      InvoiceDetailRecord posted = l;
      // The status inside the record and the one in its key change together, so that the line can
      // be found under the key its contents imply.
      posted.status = 'P';
      detail.Rekey(id, InvoiceDetailKey1('P', number), InvoiceDetailLayout().Pack(posted));
    }
    customer.Rewrite(cust[0].first, cust[0].second);
    tran.Add(CustomerId(n % kCustomers) + number + "SA01  ", CustomerId(n % kCustomers) + number + "01",
             std::string(56, 'a'));
    tax.Rewrite(salesTax[0].first, salesTax[0].second);
    const auto current = header.Find(InvoiceHeaderKey1('C', number));
    // The header moves by adding a posted copy and then deleting the current row by its id. The
    // copy has a different id, so the delete cannot touch it.
    header.Add(InvoiceHeaderKey1('P', number), "P" + CustomerId(n % kCustomers), current[0].second);
    header.Remove(current[0].first);
    if (!perStatement) Direct::Done(commit, "direct commit");
  }
  // The last commit falls inside the measured time, while finalizing the statements and closing
  // the database happen afterwards in the destructor.
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / invoices;
}

}  // namespace

int main(int argc, char** argv) {
  // Options apply from left to right, so "--quick --invoices 2000" posts 2,000 invoices and the
  // reverse order posts 500.
  int invoices = 10000;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      invoices = 500;
    } else if (arg == "--invoices" && i + 1 < argc) {
      invoices = std::atoi(argv[++i]);
    } else if (arg == "--dir" && i + 1 < argc) {
      directory = argv[++i];
    } else {
      // An option that lacks its value ends up here too, because the branches above require a
      // following argument.
      std::fprintf(stderr, "usage: %s [--quick] [--invoices N] [--dir PATH]\n", argv[0]);
      return 2;
    }
  }
  std::string base = directory.empty() ? (std::filesystem::temp_directory_path() / "posting-bench-XXXXXX").string()
                                       : directory + "/posting-bench-XXXXXX";
  // mkdtemp replaces the X characters in base itself, so from here on base holds the real
  // directory name.
  Check(mkdtemp(base.data()) != nullptr, "temporary directory");
  // The company setup uses "." and relative file names, so the working directory must be changed
  // before CreateCompany.
  Check(chdir(base.c_str()) == 0, "work directory");
  UseTerminal(std::make_unique<MemoryTerminal>(""));
  std::printf("invoice posting benchmark: %d invoices of 5 lines; SQLite %s; directory %s\n", invoices,
              sqlite3_libversion(), base.c_str());
  CreateCompany(invoices);
  const double calls = PostThroughTheRecordCalls(invoices);
  const double direct = PostDirectly(base + "/direct.db", invoices, false);
  const double perStatement = PostDirectly(base + "/direct-per-statement.db", invoices, true);
  std::printf("%-42s %10s %10s %7s %18s %7s\n", "us per invoice", "posting", "direct", "ratio", "direct per call",
              "ratio");
  // Both ratios divide the same posting time, first by the single-transaction figure and then by
  // the one with a commit per statement. The goal is only printed text and does not affect the
  // exit status.
  std::printf("%-42s %10.1f %10.1f %7.2f %18.1f %7.2f\n", "post one invoice (goal: ratio at most 2)", calls, direct,
              calls / direct, perStatement, calls / perStatement);
  std::printf("direct: one transaction per invoice; direct per call: every statement its own transaction\n");
  // The process leaves the scratch directory before deleting it.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(base);
  return 0;
}
