// The lookup list over a real keyed file: paging among duplicate keys and the
// chosen record read back by its position.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/lookup/lookup_list.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

const LookupFileCalls kKeyedFiles{&SeekKey, &ReadRecord};

// Twelve customers in a real file, with a unique ID as key 1 and a sort name as key 2. The list
// runs on key 2, where eight entries are equal.
class LookupOverKeyedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name keep tests running side by side out of each other's files;
    // remove_all clears leftovers from an earlier run.
    dir = fs::temp_directory_path() / ("suite-lookup-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    name = (dir / "ARCUST.D01").string();
    FileCreateBlock block;
    block.CreateFileName = name;
    block.CreateFileType = 151;
    block.CreateRecordLength = 40;
    block.CreateKeyLength[0] = 6;   // customer ID, unique
    block.CreateKeyLength[1] = 10;  // sort name, duplicates
    block.CreateKeyKind = {12, 12};
    // Index 1 describes key 2, which has to accept SMITH eight times.
    block.CreateKeyDuplicates[1] = 1;
    int16_t status = -1;
    CreateKeyedFile(block, status);
    ASSERT_EQ(status, 0);
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    auto& s = Shared();
    s.Files.FileName[1] = name;
    s.Files.FileMode[1] = kModeShared;
    int16_t failed = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0);
    // Eight customers named SMITH among others: IDs 000100..., added in ID order.
    const char* names[] = {"ADAMS", "SMITH", "SMITH", "BAKER", "SMITH", "SMITH", "SMITH",
                           "SMITH", "YOUNG", "SMITH", "SMITH", "CLARK"};
    for (int i = 0; i < 12; ++i) {
      std::string id = std::to_string(100 + i);
      // Pads to the six-byte key length: 100 becomes 000100.
      id.insert(0, 6 - id.size(), '0');
      std::string sortName = names[i];
      sortName.resize(10, ' ');
      // ID in bytes 1 to 6, sort name in 7 to 16, text from 17 on; the column starts below rely on
      // this layout.
      std::string record = id + sortName + "no. " + std::to_string(i + 1);
      record.resize(40, ' ');
      s.FileSlot = 1;
      s.Files.KeyNumber[1] = 1;
      s.Files.KeyValue[1] = id;
      s.Files.RecordBuffer[1] = record;
      // AddRecord stores the record under its ID. AddKey then enters the sort name for that same
      // record, so it has to follow before the slot moves on.
      AddRecord();
      ASSERT_EQ(s.FileStatus, 0);
      s.Files.KeyNumber[1] = 2;
      s.Files.KeyValue[1] = sortName;
      AddKey();
      ASSERT_EQ(s.FileStatus, 0);
    }
    state.definition.ColumnStart = {7, 1, 17};
    state.definition.ColumnWidth = {10, 6, 6};
    state.definition.KeyStart = 1;
    state.definition.KeyLength = 6;
    state.definition.KeyNumber = 2;
    state.definition.Row = 2;
    state.definition.Column = 10;
    state.definition.Lines = 3;
    state.definition.FileSlot = 1;
    // Strings compare as unsigned bytes, so this limit lies above every key used here.
    state.highKey = "\xFF";
  }
  void TearDown() override {
    CloseAllFiles();
    fs::remove_all(dir);
  }
  // The ID starts at offset 13 of a line: ten bytes of sort name, then three of " - ".
  std::string Ids() const {
    std::string ids;
    for (const std::string& line : state.page.lines) ids += line.substr(13, 6) + " ";
    return ids;
  }
  fs::path dir;
  std::string name;
  LookupState state;
};

TEST_F(LookupOverKeyedFile, PagesForwardAndBackAmongDuplicatesOnePageAtATime) {
  // By sort name: ADAMS 000100, BAKER 000103, CLARK 000111, SMITH x8, YOUNG 000108.
  FillLookupList(state, kFirstPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000100 000103 000111 ");
  EXPECT_EQ(state.page.lines[0], "ADAMS      - 000100  no. 1 ");
  FillLookupList(state, kNextPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000101 000102 000104 ");
  FillLookupList(state, kNextPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000105 000106 000107 ");
  FillLookupList(state, kNextPage, kKeyedFiles);
  // The page crosses from the last two SMITH entries to YOUNG, so ID 000108 comes last.
  EXPECT_EQ(Ids(), "000109 000110 000108 ");
  EXPECT_EQ(FillLookupList(state, kNextPage, kKeyedFiles), 0);  // past the end: the last page stays
  EXPECT_EQ(Ids(), "000109 000110 000108 ");
  // Three steps back from 000109 pass 000107 and 000106 and end at 000105, where the page starts.
  FillLookupList(state, kPreviousPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000105 000106 000107 ");
  FillLookupList(state, kPreviousPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000101 000102 000104 ");
  FillLookupList(state, kPreviousPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000100 000103 000111 ");
  // No entry lies before ADAMS, so the start stays put and the first page is read again.
  FillLookupList(state, kPreviousPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000100 000103 000111 ");
}

TEST_F(LookupOverKeyedFile, AStartKeyBetweenKeysAndARangeOfOneName) {
  // BOND falls between BAKER and CLARK, and the seek takes the next entry at or above it.
  state.startKey = "BOND";
  FillLookupList(state, kFirstPage, kKeyedFiles);
  EXPECT_EQ(Ids(), "000111 000101 000102 ");  // CLARK, then the first SMITHs
  state.startKey = "";
  // The limits are padded to the full ten bytes. A bare SMITH as high key would sort below the
  // stored padded keys and leave the range empty.
  state.lowKey = "SMITH     ";
  state.highKey = "SMITH     ";
  state.definition.Lines = 15;
  EXPECT_EQ(FillLookupList(state, kFirstPage, kKeyedFiles), 8);
  // The first step back from 000101 lands on CLARK, below the low key, so it is not taken and the
  // same eight lines are read again.
  EXPECT_EQ(FillLookupList(state, kPreviousPage, kKeyedFiles), 8);  // never below the low key
  EXPECT_EQ(state.page.lines.front().substr(13, 6), "000101");
}

TEST_F(LookupOverKeyedFile, TheChosenDuplicateComesBackWithItsOwnRecordAndKey) {
  SharedScreen() = SharedScreenBlock{};
  ResetScreen();
  UseMemoryTerminal("{PgDn}{Down}{Down}{Enter}");  // third line of the second page: 000104
  // Starts at 99 to prove the call sets it. The right column is 10 + 2 + 6 + 22 = 40, raised to
  // 41, well inside the screen.
  int16_t status = 99;
  ShowLookupList(state.definition, "", "", "\xFF", "SELECT CUSTOMER", status);
  EXPECT_EQ(status, kLookupValid);
  EXPECT_EQ(Shared().FileSlot, 1);
  // The list ran on the sort name, but the key handed back is the ID, cut from the record by
  // KeyStart and KeyLength.
  EXPECT_EQ(Shared().Files.KeyValue[1], "000104");
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(0, 22), "000104SMITH     no. 5 ");
}

}  // namespace
}  // namespace suite
