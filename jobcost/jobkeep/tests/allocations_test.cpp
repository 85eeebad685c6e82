// The cost allocations through JOBKEEP: an entry's lines ten to a page, adding at
// the end, editing, undoing and deleting one line, browsing the entries with wrap,
// a phase without cost codes booking to "ALL", and the warning on a second line to
// the same phase and cost code.
#include <gtest/gtest.h>

#include "jobcost/jobkeep/tests/jobkeep_fixture.h"

namespace suite::testing_jc {
namespace {

class AllocationsTest : public JobKeepTest {
 protected:
  void SetUp() override {
    JobKeepTest::SetUp();
    MakeCompany();  // the entry 02 CONC E: 03 LABOR 60 %, 03 LUMBER 40 %
  }
  static AllocationRecord Line(const char* from, const char* fromCost, char kind, const char* to, const char* toCost,
                               double percent) {
    AllocationRecord a = AllocationLayout().Blank();
    a.fromPhase = from;
    a.fromCostCode = fromCost;
    a.kind = kind;
    a.toPhase = to;
    a.toCostCode = toCost;
    a.percent = percent;
    return a;
  }
  // An entry 03 LABOR A of 25 lines to phase 02, cost codes C01 to C25.
  static void AddLongEntry() {
    CloseAllFiles();
    ASSERT_EQ(OpenInSlots({FileOf(JobCostFile::AllocationMaster)}), 0);
    for (int k = 1; k <= 25; ++k) {
      const std::string cost = "C" + TwoDigits(k);
      const AllocationRecord a = Line("03", "LABOR", 'A', "02", cost.c_str(), 4);
      ASSERT_EQ(AddRecordWithKeys(1, AllocationLayout().Pack(a), {AllocationKey(a)}), 0);
    }
    CloseAllFiles();
  }
  static std::vector<AllocationRecord> Entry(const std::string& key) {
    std::vector<AllocationRecord> lines;
    for (const std::string& r : Records(JobCostFile::AllocationMaster))
      if (r.compare(0, 9, key) == 0) lines.push_back(AllocationLayout().Unpack(r));
    return lines;
  }
  // Whether some screen showed `text` at a line's row and column.
  bool ShowedAt(int row, int column, const std::string& text) const {
    for (const std::string& screen : terminal_->Snapshots())
      if (screen.compare(static_cast<size_t>((row - 1) * 81 + column - 1), text.size(), text) == 0) return true;
    return false;
  }
  // Back from the estimate-or-actual field to the phase, and out.
  static constexpr const char* kOut = "{Esc}{Esc}{F10}";
};

TEST_F(AllocationsTest, TwentyFiveLinesShowTenToAPageAndMoreShowsTheNext) {
  AddLongEntry();
  Run(7, std::string("03{Enter}LABOR {Enter}A{Enter}M{Enter}M{Enter}Y{Enter}") + kOut);
  EXPECT_TRUE(ShowedAt(9, 10, "C01")) << Snapshots();
  EXPECT_TRUE(ShowedAt(18, 10, "C10"));
  EXPECT_TRUE(ShowedAt(9, 10, "C11")) << "the second page";
  EXPECT_TRUE(ShowedAt(9, 10, "C21")) << "the third page";
  EXPECT_TRUE(ShowedAt(13, 10, "C25"));
  EXPECT_TRUE(ShowedAt(13, 1, "05")) << "each line shows its number on the page";
  EXPECT_FALSE(ShowedAt(18, 10, "C26"));
}

TEST_F(AllocationsTest, AddAtTheEndStartsOnTheFirstEmptyRow) {
  Run(7, std::string("02{Enter}CONC  {Enter}E{Enter}A{Enter}") + "02{Enter}SUBS  {Enter}5{Enter}125{Enter}" +
             "{F10}{Enter}" + kOut);
  const auto lines = Entry("02CONC  E");
  ASSERT_EQ(lines.size(), 3u) << Snapshots();
  EXPECT_EQ(lines[2].toPhase, "02");
  EXPECT_EQ(lines[2].toCostCode, "SUBS  ");
  EXPECT_DOUBLE_EQ(lines[2].percent, 5);
  EXPECT_DOUBLE_EQ(lines[2].dollars, 125);
  EXPECT_TRUE(ShowedAt(11, 10, "SUBS")) << "row 3 of the page";
}

TEST_F(AllocationsTest, AnEntryOfTenLinesAddsOnAnEmptySecondPage) {
  CloseAllFiles();
  ASSERT_EQ(OpenInSlots({FileOf(JobCostFile::AllocationMaster)}), 0);
  for (int k = 3; k <= 10; ++k) {
    const std::string cost = "C" + TwoDigits(k);
    const AllocationRecord a = Line("02", "CONC", 'E', "03", cost.c_str(), 1);
    ASSERT_EQ(AddRecordWithKeys(1, AllocationLayout().Pack(a), {AllocationKey(a)}), 0);
  }
  CloseAllFiles();
  AddLongEntry();  // the entry after it
  Run(7, std::string("02{Enter}CONC  {Enter}E{Enter}A{Enter}Y03{Enter}SUBS  {Enter}{Enter}{Enter}{F10}{Enter}") + kOut);
  EXPECT_TRUE(Showed("ALLOCATION ENTRY NOT FOUND - ADD (Y/N):")) << Snapshots();
  const auto lines = Entry("02CONC  E");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[10].toCostCode, "SUBS  ");
}

TEST_F(AllocationsTest, OneLineIsEditedUndoneOrDeleted) {
  // Line 7 is empty (199); line 1's percent is typed over and undone, then its
  // dollars changed; line 2 is deleted.
  Run(7, std::string("02{Enter}CONC  {Enter}E{Enter}") + "N{Enter}7{Enter}{Enter}1{Enter}55{F8}" +
             "N{Enter}1{Enter}{Enter}300{Enter}" + "N{Enter}2{Enter}{F7}Y" + "Y{Enter}" + kOut);
  EXPECT_TRUE(ShowedMessage("199")) << Snapshots();
  const auto lines = Entry("02CONC  E");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].toCostCode, "LABOR ") << "line 2 (LUMBER) was deleted";
  EXPECT_DOUBLE_EQ(lines[0].percent, 60) << "the 55 was undone";
  EXPECT_DOUBLE_EQ(lines[0].dollars, 300);
}

TEST_F(AllocationsTest, DeletingTheOnlyLineAsksToAddTheEntryAgain) {
  CloseAllFiles();
  ASSERT_EQ(OpenInSlots({FileOf(JobCostFile::AllocationMaster)}), 0);
  const AllocationRecord a = Line("03", "LUMBER", 'A', "02", "CONC", 100);
  ASSERT_EQ(AddRecordWithKeys(1, AllocationLayout().Pack(a), {AllocationKey(a)}), 0);
  CloseAllFiles();
  Run(7, std::string("03{Enter}LUMBER{Enter}A{Enter}N{Enter}1{Enter}{F7}YN") + kOut);
  EXPECT_TRUE(Entry("03LUMBERA").empty());
  EXPECT_TRUE(Showed("ALLOCATION ENTRY NOT FOUND - ADD (Y/N):")) << Snapshots();
}

TEST_F(AllocationsTest, APhaseWithoutCostCodesBooksToAll) {
  // Phase 01 is kept without cost codes: the from and the to cost code become ALL.
  Run(7, "01{Enter}A{Enter}Y01{Enter}100{Enter}{Enter}{F10}{Enter}{Esc}{F10}");
  const auto lines = Entry("01ALL   A");
  ASSERT_EQ(lines.size(), 1u) << Snapshots();
  EXPECT_EQ(lines[0].toPhase, "01");
  EXPECT_EQ(lines[0].toCostCode, "ALL   ");
  EXPECT_DOUBLE_EQ(lines[0].percent, 100);
}

TEST_F(AllocationsTest, ASecondLineToTheSameTargetIsWarnedOfAndKept) {
  Run(7, std::string("02{Enter}CONC  {Enter}E{Enter}A{Enter}03{Enter}LABOR {Enter}{Enter}10{Enter}{Enter}") +
             "{F10}{Enter}" + kOut);
  EXPECT_TRUE(ShowedMessage("188")) << Snapshots();
  const auto lines = Entry("02CONC  E");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].toCostCode, "LABOR ");
  EXPECT_DOUBLE_EQ(lines[2].percent, 10);
}

TEST_F(AllocationsTest, BrowsingTheEntriesWraps) {
  AddLongEntry();
  // 02 CONC E is first, 03 LABOR A last: B, B (wraps), P (wraps back).
  Run(7, std::string("02{Enter}CONC  {Enter}E{Enter}B{Enter}B{Enter}P{Enter}Y{Enter}") + kOut);
  std::vector<std::string> shown;
  for (const std::string& screen : terminal_->Snapshots()) {
    const std::string entry = screen.substr(12, 2) + screen.substr(81 + 12, 6) + screen.substr(2 * 81 + 12, 1);
    if (entry.find_first_not_of(' ') != std::string::npos && (shown.empty() || shown.back() != entry))
      shown.push_back(entry);
  }
  const std::vector<std::string> expected = {"02CONC  E", "03LABOR A", "02CONC  E", "03LABOR A"};
  ASSERT_GE(shown.size(), expected.size()) << Snapshots();
  EXPECT_EQ(std::vector<std::string>(shown.end() - 4, shown.end()), expected);
}

}  // namespace
}  // namespace suite::testing_jc
