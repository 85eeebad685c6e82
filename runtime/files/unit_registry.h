// Units of work over several files: the journal written before the files are
// committed, the registry of journal slots that tells every program which units
// are being committed, and the completion of a unit whose program ended midway.
// Internal to runtime/files.
//
// Each data directory has a folder "SUITE-UNITS" holding "REGISTRY" (a header and
// 64 slots) and one journal file per slot ("J00" ...). A program takes a slot the
// first time it commits a unit over several files of that directory and owns it
// (an open-file-description lock on a byte of the registry) until it ends.
//
// Committing a unit over several files (at most kUnitFiles), each holding its
// write transaction:
//   1. (units over several directories) each other directory's slot gets a link to
//      the first file's directory and the state "prepared";
//   2. the journal (every write statement with its bindings, per file, with a
//      checksum) is written to the slot's journal file, then the slot says
//      "committing";
//   3. the files are committed one by one in the journal's order, the slot
//      counting those committed; then the slot goes back to "idle".
// A unit is committed once its slot says "committing" with a whole journal: a
// program that ends before that leaves every file as it was (SQLite rolls the
// open transactions back); one that ends after leaves the files the slot counts
// with the unit, the file it was committing with the unit or without it, and the
// rest without it, since no other program can write a file whose write
// transaction the unit holds.
//
// Completing (whoever meets the slot of a program that ended): before any write to
// a file (once its write lock is granted), any record lock on it and any open of
// it, the slots of its directory are looked at (memory reads of the mapped
// registry). A slot in use whose unit lists this file, neither counted as
// committed nor marked done, owes the file its part unless it holds it already:
// the file's journalled statements are run again, in order, in a savepoint. On
// the file as the unit found it they give the same rows and positions and change
// what they changed first; on a file that holds the part one of them changes
// other rows or meets a key or position on file (an add, a delete and every
// counted change of the part do), and the savepoint is dropped. Either way the
// slot then marks the file done (by the unit's number). Only under the file's
// write lock, and the file is marked done before anyone else may write it: so a
// file not marked done is still exactly as the unit's program left it. A unit
// keeps the write lock of every file it has not committed, so whoever holds it
// finds the file either done or owed by a program that has ended. (A lock probe on
// the registry tells which owners still live; it only decides whether an open or a
// record lock waits for the write lock or tries it once, since a dying program
// lets its locks go one by one.) When every file of the unit is done, the slot is
// idle again. A unit of a live program is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/files/file_store.h"

namespace suite::files_detail {

inline constexpr int kRegistrySlots = 64;
// The most files one unit may write.
inline constexpr int kUnitFiles = 64;

// Slot states.
inline constexpr uint32_t kSlotIdle = 0;
inline constexpr uint32_t kSlotCommitting = 1;  // a whole journal; the files are being committed
inline constexpr uint32_t kSlotPrepared = 2;    // a link to the slot of the unit's first directory

class Registry {
 public:
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The registry of `directory` (absolute), created when missing and the directory
  // can be written; nullptr when it can be neither opened nor created.
  static Registry* Of(const std::string& directory);

  uint64_t id() const { return id_; }
  const std::string& directory() const { return directory_; }

  // The slot this program owns here, taking a free one when it has none.
  // kStatusBusy when every slot is in use.
  int16_t OwnSlot(int& slot);
  int ownSlot() const { return ownSlot_; }
  // Lets go of this program's slot, leaving its unit to be completed as one of a
  // program that ended (a file failed to commit after another had).
  void Orphan();

  struct SlotState {
    uint32_t state = kSlotIdle;
    uint64_t unit = 0;        // the unit's number (drawn at random)
    uint32_t committed = 0;   // files (in the journal's order) its program committed
  };
  SlotState Load(int slot) const;
  // True when a slot other than `except` is not idle (a look at the state words).
  bool AnyInUse(int except) const;
  // Every slot's state at once (on a network share one read of the registry).
  void LoadAll(std::array<SlotState, kRegistrySlots>& out) const;
  int16_t Store(int slot, const SlotState& value);
  // File `file` of `unit` in the slot is done: it holds the unit's part.
  bool Done(int slot, int file, uint64_t unit) const;
  void MarkDone(int slot, int file, uint64_t unit);
  // True while the slot's owner (a live program) holds it.
  bool OwnerAlive(int slot) const;
  // Sets a slot of an ended program idle, when it still says `expected`.
  void ClearIfStill(int slot, const SlotState& expected);

  int16_t WriteJournal(int slot, const std::string& bytes);
  int16_t ReadJournal(int slot, std::string& bytes) const;

 private:
  Registry() = default;
  bool Open(const std::string& directory);
  std::string JournalName(int slot) const;

  std::string directory_;
  std::string folder_;
  uint64_t id_ = 0;
  int fd_ = -1;
  bool writable_ = false;
  bool network_ = false;
  unsigned char* map_ = nullptr;
  int ownSlot_ = -1;
  int journalFd_ = -1;
};

// The registry of the data files in `directory` (see Registry::Of).
inline Registry* RegistryOf(const std::string& directory) { return Registry::Of(directory); }

// Commits a unit's files (each holding its write transaction with the unit's
// statements) all or nothing, as the file comment says. 0 when the unit is
// written (or, after a failure once one file was committed, journalled to be
// completed); otherwise nothing of it is written and every transaction is rolled
// back.
int16_t CommitAcrossFiles(const std::vector<Connection*>& files);

// True when a slot of the registry of `directory` other than this program's holds
// a unit (being committed, or left by a program that ended): an open of a file
// there then connects at once, so that what such a unit owes it is completed.
bool UnitsPendingIn(const std::string& directory);

// Completes every unit of an ended program that still owes this file its part.
// `inWriteTransaction`: the connection has just begun its write transaction and
// written nothing; a completion then commits on its own and begins again.
// Otherwise the write lock is taken only when the file lacks a part, and the
// unit's other files are completed too where they can be. 0, or the failure.
int16_t SettleUnitsOwed(Connection& connection, bool inWriteTransaction);

}  // namespace suite::files_detail
