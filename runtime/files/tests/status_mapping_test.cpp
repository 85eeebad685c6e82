// SQLite's result codes as file statuses: a file held by another program's write
// transaction answers "in use" (138), never a failure of another kind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/files/file_store.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

TEST(SqliteStatus, EachResultCodeGivesItsFileStatus) {
  struct Case { int rc; int16_t status; };
  const Case cases[] = {
      {SQLITE_OK, 0},
      {SQLITE_DONE, 0},
      {SQLITE_ROW, 0},
      {SQLITE_BUSY, 138},
      {SQLITE_BUSY_SNAPSHOT, 138},
      {SQLITE_LOCKED, 138},
      {SQLITE_FULL, 121},
      {SQLITE_CORRUPT, 131},
      {SQLITE_NOTADB, 131},
      {SQLITE_READONLY, 134},
      {SQLITE_CONSTRAINT_UNIQUE, 125},
      {SQLITE_CANTOPEN, 12},
      {SQLITE_IOERR, 130},
      {SQLITE_MISUSE, 130},
  };
  for (const Case& c : cases) EXPECT_EQ(files_detail::StatusFromSqlite(nullptr, c.rc), c.status) << sqlite3_errstr(c.rc);
  EXPECT_EQ(kStatusBusy, 138);
}

}  // namespace
}  // namespace suite
