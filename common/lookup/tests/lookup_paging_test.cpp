/*
 * Exercises paging through an in-memory keyed file, the check of a list definition and the
 * formatting of one list line. FillLookupList works on a LookupState that carries the key range,
 * the start key and the current page from call to call, so a sequence begins with kFirstPage and
 * later calls move on from the page the state holds. It returns the number of lines it filled, and
 * 0 past the last page, where the old page stays in place. The closing test checks the same rules
 * on 200 generated files.
 */
#include "common/lookup/lookup_paging.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/lookup/tests/fake_keyed_file.h"

namespace suite {
namespace {

using testing::Customer;
using testing::Fake;
using testing::kFake;

// The customer pick list of these tests: 10 lines a page.
LookupDefinition CustomerList() { return testing::CustomerList(10); }

// Customers C00010, C00020, ... C00250: 25 of them, 10 lines a page.
class LookupPaging : public ::testing::Test {
 protected:
  void SetUp() override {
    Shared() = SharedFileBlock{};
    Fake() = testing::FakeKeyedFile{};
    // 25 keys at 10 lines make pages of 10, 10 and 5, and the gaps between the keys leave room for
    // a start key that matches no entry.
    for (int n = 10; n <= 250; n += 10) {
      char id[8];
      std::snprintf(id, sizeof id, "C%05d", n);
      Fake().Add(id, Customer(id, std::string("Customer ") + id));
    }
    state.definition = CustomerList();
    state.lowKey = "";
    // The byte FF sorts above the first letter of each key used here, so together with the empty
    // low key it leaves the range open at both ends.
    state.highKey = "\xFF";
  }
  // The key is the first 6 characters of a formatted line. Both helpers need a page with at least
  // one line, since front() and back() are undefined on an empty vector.
  std::string First() const { return state.page.lines.front().substr(0, 6); }
  std::string Last() const { return state.page.lines.back().substr(0, 6); }
  LookupState state;
};

TEST_F(LookupPaging, PagesForwardToTheLastPageAndShowsItAgainPastTheEnd) {
  EXPECT_EQ(FillLookupList(state, kFirstPage, kFake), 10);
  EXPECT_EQ(First(), "C00010");
  EXPECT_EQ(Last(), "C00100");
  // The name field is 25 wide and "Customer C00010" takes 15, so 10 blanks fill the rest.
  EXPECT_EQ(state.page.lines[0], "C00010 - Customer C00010" + std::string(10, ' '));
  EXPECT_EQ(FillLookupList(state, kNextPage, kFake), 10);
  EXPECT_EQ(First(), "C00110");
  EXPECT_EQ(FillLookupList(state, kNextPage, kFake), 5);
  EXPECT_EQ(First(), "C00210");
  EXPECT_EQ(Last(), "C00250");
  EXPECT_EQ(FillLookupList(state, kNextPage, kFake), 0);  // past the last page
  EXPECT_EQ(state.page.count(), 5);
  EXPECT_EQ(First(), "C00210");
}

TEST_F(LookupPaging, PagesBackAndBeforeTheFirstPageStartsAtTheFirstEntry) {
  FillLookupList(state, kFirstPage, kFake);
  FillLookupList(state, kNextPage, kFake);
  FillLookupList(state, kNextPage, kFake);  // C00210..C00250
  // The step back counts from the first line of the current page, not from its last: ten entries
  // before C00210 is C00110, even though the page shown has just five lines.
  EXPECT_EQ(FillLookupList(state, kPreviousPage, kFake), 10);
  EXPECT_EQ(First(), "C00110");
  EXPECT_EQ(Last(), "C00200");
  EXPECT_EQ(FillLookupList(state, kPreviousPage, kFake), 10);
  EXPECT_EQ(First(), "C00010");
  // Unlike paging past the end, this does not return 0: the first page is filled again and its
  // full count comes back.
  EXPECT_EQ(FillLookupList(state, kPreviousPage, kFake), 10);  // before the first page
  EXPECT_EQ(First(), "C00010");
  EXPECT_EQ(Last(), "C00100");
}

TEST_F(LookupPaging, PageBackFromAPageThatStartedBetweenKeysGoesToTheFirstEntry) {
  state.startKey = "C00035";  // between C00030 and C00040
  FillLookupList(state, kFirstPage, kFake);
  EXPECT_EQ(First(), "C00040");
  // C00010 to C00030 are all that precede C00040, so the step back ends early and the page is then
  // filled forward to a full 10 lines.
  EXPECT_EQ(FillLookupList(state, kPreviousPage, kFake), 10);
  EXPECT_EQ(First(), "C00010");  // three entries back, no further
}

TEST_F(LookupPaging, KeyRangeLimitsEveryPage) {
  state.lowKey = "C00100";
  state.highKey = "C00150";
  state.startKey = "";  // below the range: starts at the range's first entry
  // Both limits belong to the range, so C00100 to C00150 gives 6 entries.
  EXPECT_EQ(FillLookupList(state, kFirstPage, kFake), 6);
  EXPECT_EQ(First(), "C00100");
  EXPECT_EQ(Last(), "C00150");
  EXPECT_EQ(FillLookupList(state, kPreviousPage, kFake), 6);
  EXPECT_EQ(First(), "C00100");  // never below the low key
  // The six entries fit on one page, so there is no next page and the lines already shown remain.
  EXPECT_EQ(FillLookupList(state, kNextPage, kFake), 0);
  EXPECT_EQ(Last(), "C00150");
}

TEST_F(LookupPaging, EmptyKeyRangeFindsNothing) {
  // Each key starts with "C", which puts the whole file below the range.
  state.lowKey = "D";
  state.highKey = "E";
  EXPECT_EQ(FillLookupList(state, kFirstPage, kFake), 0);
  EXPECT_EQ(state.page.count(), 0);
  Fake() = testing::FakeKeyedFile{};  // an empty file
  state.lowKey = "";
  // The range is opened again so that the 0 comes from the empty file and not from the limits.
  state.highKey = "\xFF";
  EXPECT_EQ(FillLookupList(state, kFirstPage, kFake), 0);
}

TEST_F(LookupPaging, OnePageIsReadPerKeystroke) {
  FillLookupList(state, kFirstPage, kFake);
  FillLookupList(state, kNextPage, kFake);
  // Clearing the counters here makes the limits below cover a single page turn, not the two pages
  // already read.
  Fake().seeks = Fake().reads = 0;
  FillLookupList(state, kNextPage, kFake);
  // The limit is one page of 10 plus one seek, so the cost of a page must not grow with the number
  // of pages before it.
  EXPECT_LE(Fake().seeks, 11);
  EXPECT_LE(Fake().reads, 10);
  Fake().seeks = Fake().reads = 0;
  FillLookupList(state, kPreviousPage, kFake);
  EXPECT_LE(Fake().seeks, 1 + 10 + 10 + 1);  // back to the first line, 10 steps, the page
  EXPECT_LE(Fake().reads, 10);
}

TEST_F(LookupPaging, ARecordThatCannotBeReadIsSkipped) {
  Fake() = testing::FakeKeyedFile{};
  Fake().Add("A00001", Customer("A00001", "Readable"));
  // The last argument keeps the key in the file but makes its record unreadable.
  Fake().Add("A00002", Customer("A00002", "Gone"), false);
  Fake().Add("A00003", Customer("A00003", "Readable too"));
  // The count covers the lines shown, and the skipped entry leaves no gap: A00003 moves up to
  // index 1.
  EXPECT_EQ(FillLookupList(state, kFirstPage, kFake), 2);
  EXPECT_EQ(state.page.lines[1].substr(0, 6), "A00003");
}

TEST_F(LookupPaging, DuplicateKeysKeepTheirOwnRecordPositions) {
  Fake() = testing::FakeKeyedFile{};
  for (int n = 1; n <= 12; ++n) Fake().Add("SMITH ", Customer("SMITH ", "Smith no. " + std::to_string(n)));
  // Twelve equal keys at 5 lines give the pages 1 to 5, 6 to 10 and 11 to 12, so each page
  // boundary falls between duplicates. Finding the way back by key alone could not work here; the
  // record position has to tell the entries apart.
  state.definition.Lines = 5;
  FillLookupList(state, kFirstPage, kFake);
  FillLookupList(state, kNextPage, kFake);
  // Offset 9 skips the 6-character key and the " - " after it.
  EXPECT_EQ(state.page.lines[0].substr(9, 11), "Smith no. 6");
  FillLookupList(state, kNextPage, kFake);
  EXPECT_EQ(state.page.count(), 2);
  FillLookupList(state, kPreviousPage, kFake);
  EXPECT_EQ(state.page.lines[0].substr(9, 11), "Smith no. 6");
  EXPECT_EQ(state.page.positions[0], 6);
  FillLookupList(state, kPreviousPage, kFake);
  EXPECT_EQ(state.page.lines[0].substr(9, 11), "Smith no. 1");
}

TEST(LookupDefinitionCheck, StatusesInOrderWithTheLaterFailureWinning) {
  struct Case {
    const char* what;
    int lines, row, column;
    bool noColumns;
    int status;
  };
  const Case cases[] = {
      {"customer list", 12, 1, 16, false, kLookupValid},
      {"no column", 12, 1, 16, true, kLookupNoColumn},
      {"no lines", 0, 1, 16, false, kLookupBadLines},
      {"sixteen lines", 16, 1, 16, false, kLookupBadLines},
      {"fifteen lines", 15, 1, 16, false, kLookupValid},
      {"row 0", 12, 0, 16, false, kLookupBadRow},
      {"row 19", 12, 19, 16, false, kLookupBadRow},
      {"column 0", 12, 1, 0, false, kLookupBadColumn},
      {"column 79, also too wide", 12, 1, 79, false, kLookupTooWide},
      {"bad lines and bad row: the row wins", 0, 0, 16, false, kLookupBadRow},
  };
  for (const Case& c : cases) {
    LookupDefinition d = CustomerList();
    d.Lines = static_cast<int16_t>(c.lines);
    d.Row = static_cast<int16_t>(c.row);
    d.Column = static_cast<int16_t>(c.column);
    if (c.noColumns) d.ColumnStart = {};
    int right = 0;
    EXPECT_EQ(CheckLookupDefinition(d, right), c.status) << c.what;
  }
}

TEST(LookupDefinitionCheck, RightColumnOfTheCustomerLists) {
  LookupDefinition d = CustomerList();  // 6 + 25 + 3 + 2 = 36 wide from column 16
  int right = 0;
  EXPECT_EQ(CheckLookupDefinition(d, right), kLookupValid);
  EXPECT_EQ(right, 53);
  d.ColumnStart = {1, 7, 32, 117};  // with address and telephone, from column 1: exactly 80
  d.ColumnWidth = {6, 25, 25, 12};
  d.Column = 1;
  EXPECT_EQ(CheckLookupDefinition(d, right), kLookupValid);
  EXPECT_EQ(right, 80);
  // One column further right moves the edge from 80 to 81, which makes 80 the last right column
  // accepted.
  d.Column = 2;
  EXPECT_EQ(CheckLookupDefinition(d, right), kLookupTooWide);
}

TEST(FormatLookupLine, DashAfterTheFirstFieldAndTwoBlanksBetweenTheOthers) {
  LookupDefinition d;
  // Starts are 1-based positions in the record: "000100" begins at 1, "HARBR" at 7 and "LOWT" at
  // 12.
  d.ColumnStart = {1, 7, 12};
  d.ColumnWidth = {6, 5, 4};
  EXPECT_EQ(FormatLookupLine(d, "000100HARBRLOWT"), "000100 - HARBR  LOWT");
  // The record ends after "HA", so 3 blanks complete the second field, 2 separate the fields and 4
  // stand for the third: 9 in all.
  EXPECT_EQ(FormatLookupLine(d, "000100HA"), "000100 - HA         ");  // short record: blanks
  // A single column gets no dash, even though it does not start at the key.
  d.ColumnStart = {7};
  d.ColumnWidth = {5};
  EXPECT_EQ(FormatLookupLine(d, "000100HARBR"), "HARBR");
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

// Any file, any range, any page size: paging forward to the end visits every entry
// of the range once, in key order, and paging back retraces the same pages.
TEST(LookupPagingWalk, ForwardVisitsTheRangeOnceAndBackRetracesThePages) {
  // The fixed seed generates the same 200 rounds on each run, so a round number in a failure
  // message is enough to reproduce it.
  unsigned seed = 12345;
  // Yields 0 to limit - 1; limit must not be 0. The unsigned arithmetic wraps by definition, and
  // the shift drops the low bits, which repeat soonest in a generator of this kind.
  auto next = [&seed](unsigned limit) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % limit;
  };
  for (int round = 0; round < 200; ++round) {
    Shared() = SharedFileBlock{};
    testing::Fake() = testing::FakeKeyedFile{};
    const int entries = static_cast<int>(next(40));
    for (int i = 0; i < entries; ++i) {
      const std::string key(1, static_cast<char>('A' + next(12)));  // many duplicates
      // The number after "#" makes each record distinct, so the comparison also checks the order
      // among equal keys.
      testing::Fake().Add(key, key + "#" + std::to_string(i));
    }
    LookupState state;
    state.definition.ColumnStart = {1};
    state.definition.ColumnWidth = {6};
    state.definition.KeyNumber = 1;
    state.definition.Lines = static_cast<int16_t>(1 + next(15));
    state.definition.FileSlot = 1;
    state.lowKey = std::string(1, static_cast<char>('A' + next(6)));
    // The high key lies 0 to 7 letters above the low one, so the range is never reversed; it may
    // be a single letter, or reach "M", beyond the last possible key "L".
    state.highKey = std::string(1, static_cast<char>(state.lowKey[0] + next(8)));
    std::vector<std::string> expected;
    for (const auto& e : testing::Fake().entries)
      if (e.key >= state.lowKey && e.key <= state.highKey) {
        // Mirrors the formatted line of one 6-wide column. The longest record, such as "L#39", has
        // 4 characters, so resize pads and never cuts.
        std::string line = e.record;
        line.resize(6, ' ');
        expected.push_back(line);
      }

    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> seen;
    // The call that returns 0 ends the loop and leaves the last page in the state, which is where
    // the walk back starts.
    for (int n = FillLookupList(state, kFirstPage, kFake); n > 0; n = FillLookupList(state, kNextPage, kFake)) {
      pages.push_back(state.page.lines);
      seen.insert(seen.end(), state.page.lines.begin(), state.page.lines.end());
    }
    ASSERT_EQ(seen, expected) << "round " << round;
    // The test sees p before it is lowered: with 3 pages the body runs with p = 2 and then 1,
    // comparing pages[1] and pages[0]. With one page or none it does not run.
    for (size_t p = pages.size(); p-- > 1;) {
      FillLookupList(state, kPreviousPage, kFake);
      ASSERT_EQ(state.page.lines, pages[p - 1]) << "round " << round << " back to page " << p;
    }
  }
}

}  // namespace
}  // namespace suite
