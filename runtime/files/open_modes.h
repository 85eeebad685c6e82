// Open modes and record locks between programs, as open-file-description locks
// (F_OFD_SETLK) on bytes of a lock file: the ".K" partner of a keyed file, the
// plain file itself for modes 0 and 1. OFD locks belong to one open of the file,
// work between processes on one machine and on shares with POSIX locks, end when
// the open is closed or the process ends, and are never waited for.
//
// Every open takes read locks on the bytes of its class, then checks that no other
// open holds a byte its mode excludes; an exclusive open write-locks all class
// bytes at once. Two opens racing may both be refused, never both admitted.
#pragma once

#include <cstdint>
#include <sys/types.h>

namespace suite::files_detail {

// What a mode allows and excludes: the one table of the open-mode exclusions.
struct OpenModeRule {
  int16_t mode;
  bool keyed;      // keyed file (data + key file) or plain file
  bool writes;     // record writes allowed through this open
  bool exclusive;  // no other open of the file at all
  unsigned holds;  // class bytes read-locked while open
  unsigned mustBeFree;  // class bytes no other open may hold
};

// Returns the rule of a mode, or nullptr when the mode is not one of the table.
const OpenModeRule* FindOpenModeRule(int16_t mode);

// Result of a lock attempt.
enum class LockResult { Granted, HeldElsewhere, Failed };

// Takes the locks of `rule` on the open lock file `fd`. Failed sets errno.
LockResult TakeOpenModeLocks(int fd, const OpenModeRule& rule);
// True when some open (this process's other opens included) holds the file in any mode.
// `fd` is any open of the lock file. Failed is reported as held.
bool FileHeldByAnyOpen(int fd);
// Takes a shared hold like mode 14 (for copying); same as TakeOpenModeLocks of mode 14.
LockResult TakeReaderHold(int fd);

// Record locks: one byte per record position, write-locked through `fd`.
LockResult LockRecordByte(int fd, int32_t position);
void UnlockRecordByte(int fd, int32_t position);

}  // namespace suite::files_detail
