// An SQLite file-system shim over the default one, for tests: every write, sync
// and truncate first asks a hook, which may let it through (SQLITE_OK) or answer
// a failure in its place. Installed as the default in a test's child process, so
// the keyed-file manager meets the fault exactly as SQLite reports it.
#pragma once

#include <sqlite3.h>

namespace suite::testing {

class ShimVfs {
 public:
  enum class Kind { Write, Sync, Truncate };
  // Answers SQLITE_OK to let the call through, else the result to give instead.
  using Hook = int (*)(Kind kind, int bytes);

  // Makes the shim the default file system with `hook` asked before each change.
  static void Install(Hook hook) {
    TheHook() = hook;
    static sqlite3_vfs shim;
    if (Real()) return;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    Real() = real;
    shim = *real;
    shim.zName = "test-shim";
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.xOpen = &Open;
    sqlite3_vfs_register(&shim, 1);
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static Hook& TheHook() {
    static Hook hook = nullptr;
    return hook;
  }
  static sqlite3_vfs*& Real() {
    static sqlite3_vfs* real = nullptr;
    return real;
  }
  static sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static int Ask(Kind kind, int bytes) { return TheHook() ? TheHook()(kind, bytes) : SQLITE_OK; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* shimFile = reinterpret_cast<File*>(file);
    shimFile->real = reinterpret_cast<sqlite3_file*>(shimFile + 1);
    const int rc = Real()->xOpen(Real(), name, shimFile->real, flags, outFlags);
    shimFile->base.pMethods = rc == SQLITE_OK ? Methods(shimFile->real->pMethods) : nullptr;
    return rc;
  }

  static const sqlite3_io_methods* Methods(const sqlite3_io_methods* real) {
    static sqlite3_io_methods methods;
    methods = *real;
    methods.xClose = [](sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); };
    methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return RealOf(f)->pMethods->xRead(RealOf(f), b, n, o); };
    methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      const int rc = Ask(Kind::Write, n);
      return rc != SQLITE_OK ? rc : RealOf(f)->pMethods->xWrite(RealOf(f), b, n, o);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
      const int rc = Ask(Kind::Truncate, 0);
      return rc != SQLITE_OK ? rc : RealOf(f)->pMethods->xTruncate(RealOf(f), s);
    };
    methods.xSync = [](sqlite3_file* f, int fl) {
      const int rc = Ask(Kind::Sync, 0);
      return rc != SQLITE_OK ? rc : RealOf(f)->pMethods->xSync(RealOf(f), fl);
    };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return RealOf(f)->pMethods->xFileSize(RealOf(f), s); };
    methods.xLock = [](sqlite3_file* f, int l) { return RealOf(f)->pMethods->xLock(RealOf(f), l); };
    methods.xUnlock = [](sqlite3_file* f, int l) { return RealOf(f)->pMethods->xUnlock(RealOf(f), l); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), r); };
    methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, a); };
    methods.xSectorSize = [](sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); };
    if (real->iVersion >= 2) {
      methods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) { return RealOf(f)->pMethods->xShmMap(RealOf(f), p, s, e, m); };
      methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return RealOf(f)->pMethods->xShmLock(RealOf(f), o, n, fl); };
      methods.xShmBarrier = [](sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); };
      methods.xShmUnmap = [](sqlite3_file* f, int d) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), d); };
    }
    if (real->iVersion >= 3) {
      methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return RealOf(f)->pMethods->xFetch(RealOf(f), o, n, p); };
      methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return RealOf(f)->pMethods->xUnfetch(RealOf(f), o, p); };
    }
    return &methods;
  }
};

// A disk that fills up: "disk full" once a budget of written bytes is spent.
class FullDiskVfs {
 public:
  static void Install(long long budget) {
    Budget() = budget;
    ShimVfs::Install([](ShimVfs::Kind kind, int bytes) {
      if (kind != ShimVfs::Kind::Write) return SQLITE_OK;
      if (Budget() < bytes) return SQLITE_FULL;
      Budget() -= bytes;
      return SQLITE_OK;
    });
  }

 private:
  static long long& Budget() {
    static long long budget = 0;
    return budget;
  }
};

}  // namespace suite::testing
