// The record pick lists over a point-of-sale table whose fields are NUL padded and
// over the units of an item: blank-padded lines, paging within the limit, the chosen
// record's key part, and an empty range.
#include "inventory/lib/record_pick_lists.h"

#include "inventory/lib/tests/inventory_fixture.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

// A pick list takes its input from shared state: the file slot, the start key in KeyValue[1] and
// the menu line. The fixture creates a small department file, and Start sets that state before
// each run of a list. Scripted keys then move through the list, which leaves the key part of the
// chosen record in KeyValue[1], the line's number in the result and the way it ended in
// InputResult. The first test covers the padding helper on its own, since the fixture builds its
// records with it.
TEST(ReplaceTrailingChars, OnlyTheTrailingRunIsReplaced) {
  EXPECT_EQ(ReplaceTrailingChars(std::string("A1\0\0", 4), '\0', ' '), "A1  ");
  EXPECT_EQ(ReplaceTrailingChars("AB C  ", ' ', '\0'), std::string("AB C\0\0", 6));
  EXPECT_EQ(ReplaceTrailingChars(std::string("\0A\0", 3), '\0', ' '), std::string("\0A ", 3));
  EXPECT_EQ(ReplaceTrailingChars("", ' ', '\0'), "");
}

class PickListTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    FileCreateBlock block;
    block.CreateFileName = "DEPT.DAT";
    // 4 bytes of code, 23 of name and 5 of filler; AddDepartment must build exactly this length.
    block.CreateRecordLength = 32;
    block.CreateKeyLength[0] = 4;
    block.CreateKeyKind[0] = 12;
    block.CreateKeyLength[1] = 23;
    block.CreateKeyKind[1] = 12;
    int16_t status = 0;
    CreateKeyedFile(block, status);
    ASSERT_EQ(status, 0);
    OpenInSlots({"DEPT.DAT"});
  }
  // A department as the point-of-sale files keep it: NUL padded code and name.
  static void AddDepartment(const std::string& code, const std::string& name) {
    // The text is first padded to its width with blanks, and only the run at the end becomes NULs,
    // so the blank inside a name such as "DEPARTMENT 1" stays.
    const std::string c = ReplaceTrailingChars(PadText(code, 4), ' ', '\0');
    const std::string n = ReplaceTrailingChars(PadText(name, 23), ' ', '\0');
    ASSERT_EQ(AddRecordWithKeys(1, c + n + std::string(5, '\0'), {c, n}), 0);
  }
  static RecordPickList Departments(int lines) {
    RecordPickList list;
    // The byte FF sorts after the codes used here, so the list runs to the end of the file.
    list.limitKey = std::string(1, '\xFF');
    // Columns count from 1: the code fills 1 to 4 and the name starts at 5. The zero leaves the
    // third column unused.
    list.columnStart = {1, 5, 0};
    list.columnLength = {4, 23, 0};
    list.lines = static_cast<int16_t>(lines);
    list.firstOperation = 0;
    list.keyNumber = 1;
    list.keyPartStart = 1;
    list.keyPartLength = 4;
    return list;
  }
  static void Start() {
    SharedScreen().MenuLines[0] = "{    }09Y000210520@@5401@@< SELECT DEPARTMENT >";
    Shared().FileSlot = 1;
    // A finished run leaves its chosen key here, so without this reset the next list would not
    // start from an empty key.
    Shared().Files.KeyValue[1] = "";
  }
};

TEST_F(PickListTest, NulPaddedNamesAreShownBlankPaddedAndTheChoiceKeepsItsKey) {
  AddDepartment("10", "HARDWARE");
  AddDepartment("20", "ELECTRICAL");
  Start();
  auto& keys = Keys("{Down}{Enter}");
  int16_t result = 0;
  SelectItemFromLookup(Departments(10), result);
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(keys.Showed("20   - ELECTRICAL               ")) << Snapshots();
  // The blanks are for display only. The key keeps its NULs, without which it would not match the
  // record on file.
  EXPECT_EQ(Shared().Files.KeyValue[1], std::string("20\0\0", 4));
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(SharedScreen().MenuLines[0], "{    }09Y000210520@@5401@@< SELECT DEPARTMENT >");
}

TEST_F(PickListTest, PagingBackFromTheFirstPageStaysThereAndForwardStopsAtTheLast) {
  // Seven codes at three lines a page give 10-30, 40-60 and 70 alone.
  for (int k = 1; k <= 7; ++k) AddDepartment(std::to_string(10 * k), "DEPARTMENT " + std::to_string(k));
  // Page 1 holds 10-30; back stays; forward twice reaches 70, a third time stays.
  Start();
  auto& keys = Keys("{PgUp}{Enter}");
  int16_t result = 0;
  SelectItemFromLookup(Departments(3), result);
  EXPECT_EQ(Shared().Files.KeyValue[1].substr(0, 2), "10");
  Start();
  Keys("{PgDn}{PgDn}{PgDn}{Enter}");
  SelectItemFromLookup(Departments(3), result);
  EXPECT_EQ(Shared().Files.KeyValue[1].substr(0, 2), "70");
  Start();
  Keys("{PgDn}{PgDn}{PgUp}{Enter}");
  SelectItemFromLookup(Departments(3), result);
  EXPECT_EQ(Shared().Files.KeyValue[1].substr(0, 2), "40");
  (void)keys;
}

TEST_F(PickListTest, TheLimitKeyEndsTheListAndAnEmptyRangeHasNoSelections) {
  AddDepartment("A1", "FIRST");
  AddDepartment("A2", "SECOND");
  AddDepartment("B1", "OTHER");
  RecordPickList list = Departments(10);
  list.limitKey = "A";
  list.firstOperation = 1;
  Start();
  Shared().Files.KeyValue[1] = "A";
  auto& keys = Keys("{End}{Enter}");
  int16_t result = 0;
  SelectFromLookup(list, result);
  EXPECT_EQ(result, 2);
  EXPECT_FALSE(keys.Showed("OTHER"));

  // No code begins with C. The result still holds 2 from the run above, so the 0 expected below
  // must be written by the call.
  list.limitKey = "C";
  Start();
  Shared().Files.KeyValue[1] = "C";
  auto& none = Keys("{Enter}");
  SelectFromLookup(list, result);
  EXPECT_TRUE(none.ShowedMessage("No selections available.")) << none.Messages();
  EXPECT_EQ(SharedScreen().InputResult, 2);
  EXPECT_EQ(result, 0);
}

TEST_F(PickListTest, LeavingTheListChoosesNothing) {
  AddDepartment("10", "HARDWARE");
  Start();
  Keys("{Esc}");
  // The odd starting value shows that the call itself sets the result to 0 when the list is left.
  int16_t result = -5;
  SelectItemFromLookup(Departments(10), result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

}  // namespace
}  // namespace suite
