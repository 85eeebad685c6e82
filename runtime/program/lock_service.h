// The lock service: shared and exclusive holds on a semaphore file's name.
// A hold is an open-file-description lock (fcntl F_OFD_SETLK) on the named file,
// created empty when missing; the handle is the descriptor number. Descriptors are
// placed at kFirstLockHandle or above and opened without close-on-exec, so a hold
// passes to the next program of the terminal's chain and ends when that chain ends
// (the last descriptor closes) or at LockServiceClose. Nothing is ever waited for.
// The locks are POSIX record locks, so they hold between terminals of one machine
// and on a network share whose file system carries POSIX locks.
//
// The semaphore file is created (empty, mode 0666 less the umask) by the first
// holder; an exclusive hold needs write permission on it, a shared one only read.
//
// Statuses: open 0 granted, 1 refused (held by another), 2 service absent (the
// name cannot be opened: missing directory, no permission); close 0 released,
// 1 absent or not a handle of this service (nothing is closed then).
//
// The service knows its handles: those this process was given, and those the
// program before it in the chain held when it started this one (handed on in
// SUITE_LOCK_HANDLES, valid only for the process id in SUITE_LOCK_PROCESS, which
// exec keeps). So a handle number a finished chain left in a stored parameter
// string is never taken for a hold, and never closes a hold or file it now names.
#pragma once

#include <cstdint>
#include <string>

namespace suite {

inline constexpr int kFirstLockHandle = 100;
inline constexpr int kLockGranted = 0;
inline constexpr int kLockRefused = 1;
inline constexpr int kLockServiceAbsent = 2;

void LockServiceOpenExclusive(const std::string& name, int16_t& handle, int& status);
void LockServiceOpenShared(const std::string& name, int16_t& handle, int& status);
void LockServiceClose(int16_t handle, int& status);

// Hands the open holds to the program that replaces this process (the program
// start calls it just before exec).
void ExportLockHandles();

}  // namespace suite
