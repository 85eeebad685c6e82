// Costing benchmark: one sale costed against a full twelve-bucket LIFO record, and one
// receipt into a full record (which merges the two oldest buckets). Each is timed three
// ways: the engine alone on a record in memory; the record's unpack and pack around it;
// and the whole costing-file procedure (seek, read, unpack, engine, pack, rewrite) on a
// costing file in a scratch directory, next to the same file calls without the engine.
// Operations per second and microseconds per operation are printed; nothing is asserted.
//
// Usage: costing_bench [--quick] [--dir PATH]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_records.h"
#include "runtime/files/keyed_file.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;

CostRecord FullRecord() {
  CostRecord r = BlankCostRecord("HW", "NAIL-10D", 'L');
  for (size_t i = 0; i < kCostBuckets; ++i) {
    r.dates[i] = static_cast<int16_t>(27000 - 7 * static_cast<int>(i));
    r.quantities[i] = static_cast<float>(20 + i);
    r.costs[i] = 2.00 + 0.05 * static_cast<double>(i);
  }
  return r;
}

volatile double sink = 0;

void Report(const char* what, int n, Clock::duration took) {
  const double micros = std::chrono::duration<double, std::micro>(took).count() / n;
  std::printf("  %-58s %12.0f ops/s  %9.3f us/op\n", what, 1e6 / micros, micros);
}

void Time(const char* what, int n, const std::function<void()>& op) {
  for (int i = 0; i < n / 10 + 1; ++i) op();  // warm up
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) op();
  Report(what, n, Clock::now() - start);
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = std::getenv("CI") != nullptr;
  std::string dirArg;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) dirArg = argv[++i];
  }
  const int engineOps = quick ? 20000 : 1000000;
  const int fileOps = quick ? 500 : 5000;
  const CostRecord full = FullRecord();
  const std::string fullBytes = CostRecordLayout().Pack(full);

  std::printf("Costing against a full 12-bucket LIFO record (%d engine / %d file operations)\n", engineOps, fileOps);
  std::printf("Engine, record in memory:\n");
  Time("sale of 30 (2 buckets consumed, 1 split)", engineOps, [&] {
    CostRecord r = full;
    sink = sink + IssueFromLayers(r, 30, 2.50, 294, kInventoryLayerPolicy).totalCost;
  });
  Time("receipt into a full record (two oldest merged)", engineOps, [&] {
    CostRecord r = full;
    sink = sink + AddLayer(r, 27100, 10, 2.60, 294).firstLayerCost;
  });
  Time("copy of the record alone (the loops above include it)", engineOps, [&] {
    CostRecord r = full;
    sink = sink + r.costs[3];
  });
  std::printf("Record layout around the engine:\n");
  Time("unpack + sale + pack", engineOps, [&] {
    CostRecord r = CostRecordLayout().Unpack(fullBytes);
    IssueFromLayers(r, 30, 2.50, 294, kInventoryLayerPolicy);
    sink = sink + static_cast<double>(CostRecordLayout().Pack(r).size());
  });
  Time("unpack + pack alone", engineOps, [&] {
    CostRecord r = CostRecordLayout().Unpack(fullBytes);
    sink = sink + static_cast<double>(CostRecordLayout().Pack(r).size());
  });

  // The costing file.
  // A scratch directory of its own (inside --dir when given), removed at the end
  // with everything the run made there.
  if (!dirArg.empty()) std::filesystem::create_directories(dirArg);
  std::string pattern = ((dirArg.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(dirArg)) /
                         "costing-bench-XXXXXX")
                            .string();
  Check(mkdtemp(pattern.data()) != nullptr, "scratch directory");
  const std::filesystem::path dir = pattern;
  const std::string name = (dir / "IN00COST.D01").string();
  int16_t status = 0;
  CreateKeyedFile(InventoryCreateBlock(InventoryFile::Costing, name), status);
  Check(status == 0, "create the costing file");
  SharedFileBlock& s = Shared();
  s.Files.FileName[1] = name;
  s.Files.FileMode[1] = kModeShared;
  int16_t failed = 0;
  OpenSlotFiles(failed, status);
  Check(status == 0, "open the costing file");
  CurrentCostingItem() = CostingItem{full.department, full.itemNumber, 'L', 1, kInventoryLayerPolicy};
  s.FileSlot = 1;
  s.Files.KeyNumber[1] = 1;
  s.Files.KeyValue[1] = CostRecordKeyOf(full);
  s.Files.RecordBuffer[1] = fullBytes;
  AddRecord();
  Check(s.FileStatus == 0, "add the costing record");

  std::printf("Costing file (%s, one transaction per rewrite):\n", OnNetworkShare(name) ? "network share" : "local disk");
  // The refill puts the full record back so every sale meets the same buckets; it follows
  // a procedure that changed the record, so it is itself a changed rewrite (a rewrite of
  // identical bytes is cheaper and would flatter the figures).
  auto refill = [&] {
    CostRecord r;
    Check(LoadCostRecord(r), "read back");
    Check(StoreCostRecord(full), "rewrite");
  };
  // Each round times the procedure between two refills, so the procedure and the plain
  // file work are measured side by side under the same load.
  auto rounds = [&](const std::function<void()>& procedure, Clock::duration& inProcedure, Clock::duration& inFile) {
    inProcedure = inFile = Clock::duration::zero();
    for (int i = 0; i < fileOps; ++i) {
      const auto t0 = Clock::now();
      refill();
      const auto t1 = Clock::now();
      procedure();
      const auto t2 = Clock::now();
      inFile += t1 - t0;
      inProcedure += t2 - t1;
    }
  };
  Clock::duration sale, receipt, fileWork, fileWork2;
  rounds([&] {
    double q = 30, total = 0, last = 2.50, onHand = 294;
    IssueFromCostLayers(q, total, last, onHand);
    sink = sink + total;
  }, sale, fileWork);
  rounds([&] {
    int16_t date = 27100;
    double q = 10, c = 2.60, first = 0, onHand = 294;
    AddCostLayer(date, q, c, first, onHand);
    sink = sink + first;
  }, receipt, fileWork2);
  const auto readStart = Clock::now();
  for (int i = 0; i < fileOps; ++i) {
    CostRecord r;
    Check(LoadCostRecord(r), "read");
    sink = sink + r.costs[0];
  }
  const auto readOnly = Clock::now() - readStart;
  Report("IssueFromCostLayers: sale through the file", fileOps, sale);
  Report("AddCostLayer: receipt through the file", fileOps, receipt);
  Report("refill between rounds: seek + read + changed rewrite", 2 * fileOps, fileWork + fileWork2);
  Report("  of which seek + read + unpack", fileOps, readOnly);
  CloseAllFiles();
  CloseKeptConnections();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::printf("A procedure's time is its file work plus the engine's: compare with the first block.\n");
  return 0;
}
