// Units of work; see unit_of_work.h. The unit holds one write transaction per
// file it writes (begun at its first write there) and the write statements each
// ran; its commit is that file's commit when it wrote one file, and the journal
// protocol of unit_registry.h when it wrote several.
#include "runtime/files/unit_of_work.h"

#include <pthread.h>

#include "runtime/core/shared_block.h"
#include "runtime/files/file_store.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_registry.h"
#include "runtime/files/unit_store.h"

namespace suite {
namespace files_detail {
namespace {

struct UnitState {
  int depth = 0;
  int16_t spoiled = 0;
  std::vector<std::shared_ptr<Connection>> files;  // in the order of their first write
};

bool gUnitInheritedByFork = false;

UnitState& State() {
  static UnitState state;
  static const int watching = pthread_atfork(nullptr, nullptr, [] { gUnitInheritedByFork = true; });
  static_cast<void>(watching);
  if (gUnitInheritedByFork) {
    // A child never finishes its parent's unit: the connections are not its own.
    gUnitInheritedByFork = false;
    for (auto& c : state.files) new std::shared_ptr<Connection>(std::move(c));
    state = UnitState{};
  }
  return state;
}

void Leave(Connection& c) {
  c.inUnit = false;
  c.unitLog.clear();
  c.unitLogCount = 0;
}

void RollBackAll(UnitState& u) {
  for (auto& c : u.files) {
    c->RollbackWrite();
    Leave(*c);
  }
  u.files.clear();
}

int16_t CommitAll(UnitState& u) {
  std::vector<Connection*> writers;
  for (auto& c : u.files) {
    if (c->unitLogCount > 0) {
      writers.push_back(c.get());
    } else {
      c->RollbackWrite();  // joined by a call that failed: nothing to keep
    }
  }
  int16_t status = kStatusOk;
  if (writers.size() == 1) {
    // One file: its own transaction is all or nothing; no journal.
    writers.front()->inUnit = false;
    status = writers.front()->CommitWrite();
    if (status == kStatusOk) ++writers.front()->writes;
  } else if (writers.size() > 1) {
    status = CommitAcrossFiles(writers);
  }
  for (auto& c : u.files) {
    if (c->InTransaction()) c->RollbackWrite();
    Leave(*c);
  }
  u.files.clear();
  return status;
}

}  // namespace

bool UnitOpen() { return State().depth > 0; }

int16_t UnitRefusal() { return State().spoiled; }

int16_t JoinUnit(const std::shared_ptr<Connection>& c) {
  if (c->inUnit) return kStatusOk;
  const int16_t status = c->BeginWrite();
  if (status != kStatusOk) {
    if (status == kStatusBusy || status == kStatusDiskFull || status == kStatusIoError) SpoilUnit(status);
    return status;
  }
  Leave(*c);
  c->inUnit = true;
  State().files.push_back(c);
  return kStatusOk;
}

void SpoilUnit(int16_t status) {
  UnitState& u = State();
  if (u.depth > 0 && u.spoiled == 0) u.spoiled = status;
}

}  // namespace files_detail

void BeginUnit() {
  auto& u = files_detail::State();
  if (u.depth == 0) {
    u.spoiled = 0;
    u.files.clear();
  }
  ++u.depth;
  Shared().FileStatus = kStatusOk;
}

void CommitUnit(int16_t& status) {
  auto& u = files_detail::State();
  status = kStatusOk;
  if (u.depth == 0) return;
  if (u.depth > 1) {
    --u.depth;
    status = u.spoiled;
    return;
  }
  if (u.spoiled != kStatusOk) {
    status = u.spoiled;
    files_detail::RollBackAll(u);
  } else {
    status = files_detail::CommitAll(u);
  }
  u.depth = 0;
  u.spoiled = kStatusOk;
}

void AbandonUnit() {
  auto& u = files_detail::State();
  if (u.depth == 0) return;
  files_detail::RollBackAll(u);
  if (u.depth == 1) {
    u.depth = 0;
    u.spoiled = kStatusOk;
    return;
  }
  // The outer levels stay open until their own Commit or Abandon, refusing every
  // write: nothing of the unit is written after all.
  --u.depth;
  u.spoiled = kStatusUnitAbandoned;
}

bool InUnit() { return files_detail::UnitOpen(); }

}  // namespace suite
