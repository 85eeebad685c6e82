// Units of work: one logical change (one posting, one invoice, one payment line,
// one employee's pay, one asset) over every file it touches, written all or nothing.
//
// A writer opens a unit around the record calls of one change:
//
//   UnitOfWork unit;                 // BeginUnit
//   ... SeekKey / ReadRecord / RewriteRecord / AddRecord / AddKey / DeleteKey ...
//   if (unit.Commit() != kStatusOk) ... nothing of the change was written
//
// Guarantees:
// - Inside a unit the record calls answer their usual statuses and see the unit's
//   own writes; other programs see none of them until the unit commits.
// - A failed record call inside a unit leaves the unit as it was before that call,
//   so a caller may go on (a 125 on an add it expected, say) or abandon.
// - A unit that is abandoned (AbandonUnit, or a UnitOfWork left without Commit)
//   leaves every file as it was before the unit.
// - A program killed at any moment leaves each unit wholly written in every file
//   or not at all; the next program to write to, lock a record of or open one of
//   its files completes it (or drops it, when it was never committed). A unit of a
//   program still running is never touched by another program.
// - Units nest: an inner Begin/Commit pair joins the outer unit, and only the
//   outermost Commit writes. An inner abandon drops the whole unit: the outer
//   levels stay open, refuse every write with kStatusUnitAbandoned, and their
//   Commit answers it.
// - No wait on another program: a file whose write transaction another program
//   holds is retried for at most a quarter of a second; then the call answers
//   kStatusBusy ("in use by another program"), the unit is spoiled (its Commit
//   answers kStatusBusy and writes nothing) and the program offers its retry. A
//   full disk (121) or a failure of the file system (130, 131) met inside a unit
//   spoils it the same way. A spoiled unit refuses further writes with that status.
// - Within a unit each file keeps one write transaction, from its first write to
//   the commit: a unit costs about what its changes cost done directly. A unit that
//   wrote one file commits that file's transaction; one that wrote several (at most
//   64: more answer kStatusBadOperation and write nothing) first writes a journal
//   of its changes (runtime/files/unit_registry.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace suite {

namespace files_detail {
class Connection;
}

// Opens a unit (or joins the one open). FileStatus 0.
void BeginUnit();
// Writes the outermost unit to every file it touched. status 0 when it is written;
// otherwise nothing of it is (kStatusBusy, kStatusDiskFull, ...). An inner
// CommitUnit only closes its level and answers 0 (or the spoiled status). Without
// a unit open it answers 0. FileStatus is left as the last record call left it.
void CommitUnit(int16_t& status);
// Drops the unit (all levels): no file keeps any of its writes. Called at an inner
// level it closes that level and leaves the outer ones open but spoiled.
void AbandonUnit();
// True while a unit is open.
bool InUnit();
// Inside a unit, takes the file of `slot` into the unit now (its write
// transaction begun, as at its first write), so that what is read through it
// before its first write is read in the unit's own transaction: for a record read
// and then rewritten. 0 (also outside a unit, where it does nothing), or the
// status of the refused start (kStatusBusy: the unit is spoiled). FileStatus the same.
int16_t JoinUnitNow(int16_t slot);

// The scope form: begins on construction, abandons on destruction unless committed.
class UnitOfWork {
 public:
  UnitOfWork() { BeginUnit(); }
  ~UnitOfWork() {
    if (open_) AbandonUnit();
  }
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;
  // 0 when written; after a failure nothing of the unit is written.
  int16_t Commit() {
    int16_t status = 0;
    if (open_) CommitUnit(status);
    open_ = false;
    return status;
  }
  void Abandon() {
    if (open_) AbandonUnit();
    open_ = false;
  }

 private:
  bool open_ = true;
};

// ---- Passes over a file ---------------------------------------------------------
// One record met by a pass: the entry's key, the record position and the record.
struct PassEntry {
  const std::string& key;
  int32_t position;
  const std::string& record;
};

// Walks the entries of key `keyNumber` of slot `slot` in key order, from the first
// entry equal to or greater than `fromKey` up to and including `toKey` (each padded
// with blanks to the key length; an empty `toKey` runs to the last entry), reading
// the records through one statement (a batch of entries with their records at a
// time). Before each call of `visit` the slot's KeyNumber, KeyValue,
// RecordPosition and RecordBuffer are those of the entry, as a SeekKey and
// ReadRecord would leave them (and a step with operation 2 goes on from it).
// `visit` answers false to stop the pass. The visitor may write to other files,
// and rewrite the records of this one (the pass then reads on afresh, so it sees
// what was written); it must not add or delete entries of the key being walked
// (collect them and do it after the pass). An entry without its record stops the
// pass with 115, as ReadRecord would answer. Answers 0 after the pass (also when
// it met nothing or was stopped), else the failure; FileStatus the same.
int16_t PassOverKeyRange(int16_t slot, int16_t keyNumber, const std::string& fromKey, const std::string& toKey,
                         const std::function<bool(const PassEntry&)>& visit);

// A consistent view for reading one screen page: every read through `slot` while it
// lives is of one snapshot of the file, in one read transaction. Inside a unit it
// does nothing (the unit's own view serves); a write through the file ends it
// first. Never held across a wait for a key.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(int16_t slot);
  ~ReadSnapshot();
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

 private:
  int16_t slot_;
  bool held_ = false;
  std::shared_ptr<files_detail::Connection> view_;
};

}  // namespace suite
