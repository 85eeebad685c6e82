// The parameter string: its store (byte for byte, private, one per terminal) and
// the fields the main modules cut from it.
#include "runtime/program/parameter_string.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/core/errors.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/tests/test_dirs.h"

namespace suite {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

// The store cases point SUITE_STATE_DIR and SUITE_TERMINAL_ID at a fresh directory, write with
// StoreParameterString, then read back with FetchParameterString or look at the file and directory
// on disk. The field cases work on a blank string in memory and check its bytes, its numbers or
// the values that CutParameterString leaves in ProgramShared. Where a case has a TempDir, it is
// declared before the environment objects: locals are destroyed in reverse order, so the variables
// are restored before the directory is removed.
TEST(ParameterStore, KeepsEveryByteValueOfTheStringBetweenStarts) {
  TempDir dir;
  ScopedEnv state("SUITE_STATE_DIR", dir / "state");
  ScopedEnv terminal("SUITE_TERMINAL_ID", "T01");
  std::string stored(kParameterLength, ' ');
  for (int i = 0; i < kParameterLength; ++i) stored[i] = static_cast<char>((i * 2) & 0xFF);  // 0, NUL and 255 included
  stored[5] = '\0';
  // Doubled indexes are even (index 100 gives 200), so the loop cannot produce 255 and it is put
  // in by hand.
  stored[6] = static_cast<char>(255);
  StoreParameterString(stored);
  std::string fetched;
  FetchParameterString(fetched);
  EXPECT_EQ(fetched, stored);
}

TEST(ParameterStore, IsPrivateToTheUser) {
  TempDir dir;
  ScopedEnv state("SUITE_STATE_DIR", dir / "state");
  ScopedEnv terminal("SUITE_TERMINAL_ID", "T01");
  StoreParameterString(std::string(kParameterLength, 'C'));
  struct stat st{};
  // The test never creates "state"; it is the store that has to make the directory, with
  // owner-only rights.
  ASSERT_EQ(stat((dir / "state").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((dir / "state/parameters-T01").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, kParameterLength);
}

TEST(ParameterStore, RefusesADirectoryOthersCanWrite) {
  TempDir dir;
  const std::string open = dir / "open";
  mkdir(open.c_str(), 0700);
  // The mode given to mkdir is cut down by the process umask, while chmod sets it exactly, so 0777
  // needs this second call.
  chmod(open.c_str(), 0777);
  ScopedEnv state("SUITE_STATE_DIR", open);
  try {
    StoreParameterString(std::string(kParameterLength, ' '));
    FAIL() << "stored in a world-writable directory";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 75);
  }
}

TEST(ParameterStore, TwoTerminalsKeepTheirOwnStrings) {
  TempDir dir;
  ScopedEnv state("SUITE_STATE_DIR", dir / "state");
  std::string first(kParameterLength, ' '), second(kParameterLength, ' ');
  SetParameterField(first, kCompanyCode, "01");
  SetParameterField(second, kCompanyCode, "02");
  {
    ScopedEnv terminal("SUITE_TERMINAL_ID", "T01");
    StoreParameterString(first);
  }
  {
    ScopedEnv terminal("SUITE_TERMINAL_ID", "T02");
    // The second string is stored last, so a store shared by both terminals would hand "02" back
    // to T01 below.
    StoreParameterString(second);
  }
  std::string fetched;
  ScopedEnv terminal("SUITE_TERMINAL_ID", "T01");
  FetchParameterString(fetched);
  EXPECT_EQ(GetParameterField(fetched, kCompanyCode), "01");
}

TEST(ParameterStore, NothingStoredYetFetches128Blanks) {
  TempDir dir;
  ScopedEnv state("SUITE_STATE_DIR", dir / "state");
  ScopedEnv terminal("SUITE_TERMINAL_ID", "T09");
  // Starting from other text shows that the fetch replaces the content and does not merely leave
  // it alone.
  std::string fetched = "junk";
  FetchParameterString(fetched);
  EXPECT_EQ(fetched, std::string(kParameterLength, ' '));
}

TEST(ParameterStore, TerminalIdThatCouldLeaveTheDirectoryIsRefused) {
  TempDir dir;
  ScopedEnv state("SUITE_STATE_DIR", dir / "state");
  // The id becomes part of the file name, as in "parameters-T01", so a path inside it must be
  // refused.
  ScopedEnv terminal("SUITE_TERMINAL_ID", "../x");
  EXPECT_THROW(StoreParameterString(std::string(kParameterLength, ' ')), RuntimeError);
}

TEST(ParameterFields, LockHandlesAreLittleEndianSixteenBitIntegers) {
  std::string p(kParameterLength, ' ');
  SetParameterHandle(p, 108, 0x1234);
  // Position 108 counts from 1, so the handle lies at indexes 107 and 108, low byte first.
  EXPECT_EQ(p[107], '\x34');
  EXPECT_EQ(p[108], '\x12');
  EXPECT_EQ(GetParameterHandle(p, 108), 0x1234);
  // A negative handle has its top bit set and must come back as -2, not as 65534.
  SetParameterHandle(p, 120, -2);
  EXPECT_EQ(GetParameterHandle(p, 120), -2);
  EXPECT_EQ(GetParameterHandle(std::string(kParameterLength, ' '), 104), 0x2020);  // blanks, not a handle
}

TEST(ParameterFields, MainModuleCutsTheFieldsAtTheirPositions) {
  std::string p(kParameterLength, ' ');
  SetParameterField(p, kReturnFlag, "1");
  SetParameterField(p, kWorkingDate, "03/31/97");
  SetParameterField(p, kCompanyCode, "01");
  SetParameterField(p, kModuleCode, "AR");
  SetParameterField(p, kProgramGroup, TwoDigits(2));
  SetParameterField(p, kSelection, TwoDigits(7));
  SetParameterField(p, kFunctionTitle, "        Enter Transactions");
  SetParameterField(p, kAccessClass, "C");
  SetParameterField(p, kTerminalId, "03");
  SetParameterField(p, kNetworkMode, "M");
  SetParameterField(p, kDataPath, "/srv/books/acme");
  CutParameterString(p, 30);
  const auto& v = ProgramShared();
  EXPECT_EQ(v.WorkingDate, "03/31/97");
  EXPECT_EQ(v.CompanyCode, "01");
  EXPECT_EQ(v.ModuleCode, "AR");
  EXPECT_EQ(v.ProgramGroup, 2);
  EXPECT_EQ(v.Selection, 7);
  // The title set above has 26 characters and 30 come back, so its trailing blanks are kept, while
  // the data path comes back without any.
  EXPECT_EQ(v.FunctionTitle.size(), 30u);
  EXPECT_EQ(v.AccessClass, "C");
  EXPECT_EQ(v.TerminalId, "03");
  EXPECT_EQ(v.NetworkMode, "M");
  EXPECT_EQ(v.DataPath, "/srv/books/acme");
  EXPECT_EQ(p.substr(9, 2), "01");  // position 10 is index 9
}

TEST(ParameterFields, BlankOrNonDigitSelectionReadsZero) {
  std::string p(kParameterLength, ' ');
  EXPECT_EQ(ParameterNumber(p, kSelection), 0);
  // One character that is no digit spoils the whole field: the result is 0, not the leading 1.
  SetParameterField(p, kSelection, "1x");
  EXPECT_EQ(ParameterNumber(p, kSelection), 0);
  SetParameterField(p, kSelection, "12");
  EXPECT_EQ(ParameterNumber(p, kSelection), 12);
}

}  // namespace
}  // namespace suite
