// The markup interpreter: lines as the programs write them and the cells they
// must produce; bad markup that must be survived.
#include <cstdio>

#include "runtime/screen/markup.h"
#include "runtime/screen/tests/screen_fixture.h"

namespace suite::testing {
namespace {

using MarkupTest = ScreenTest;

struct CellCase {
  std::string markup;
  int row;
  int column;
  std::string text;  // CP437
  bool high;
};

TEST_F(MarkupTest, LinesFromTheProgramsDrawTheirCells) {
  const CellCase cases[] = {
      {"[M0101]HELLO<>", 1, 1, "HELLO", false},
      {"[M0510H]TOTAL[L] DUE<>", 5, 10, "TOTAL", true},
      {"[M0510H]TOTAL[L] DUE<>", 5, 15, " DUE", false},
      {"[M0301]ABC[M0020]XYZ<>", 3, 20, "XYZ", false},  // row 00 stays on row 3
      {"[M0201]A[RR]B<>", 4, 1, "B", false},            // two line breaks
      {"[M1001]Comment......:[S24]6.[R]<>", 10, 39, "6.", false},
      {"[M0701KL]Ending Date..: [H]<D{  0*0}000008035>", 7, 1, "Ending Date..: ", false},
      {"[W06M0109]DUERUN<>", 1, 9, "DUERUN", false},    // the heading: rows 1-4, no frame
      {"[W06M0121H]    Quillmoor Tessaran Accounting   <>", 1, 25, "Quillmoor", true},
      {"[W06M0274]07<>", 2, 74, "07", false},             // the period code at the top right
      {"[M2001KH]PLEASE WAIT -- PRINTING<>", 20, 1, "PLEASE WAIT", true},
      {"[M0301K][H]PRESS " + kEnterGlyph + " TO CONTINUE<I003601>", 3, 7, "\x11\xC4\xC4\xD9", true},
      {"Current Balance.......:[R]<>", 1, 1, "Current Balance", false},
      {"[W03M161401] Accept?(Y/N): <Y000001245>", 16, 14, " Accept?", false},  // stray "01" after the move
      {"[M200101K]<>", 20, 1, " ", false},
  };
  for (const CellCase& c : cases) {
    UseMemoryTerminal();
    ShowMarkup(c.markup);
    EXPECT_EQ(Term().Text(c.row, c.column, static_cast<int>(c.text.size())), c.text) << c.markup << "\n"
                                                                                    << Term().Dump();
    EXPECT_EQ(Term().HighAt(c.row, c.column), c.high) << c.markup;
  }
}

TEST_F(MarkupTest, RecordDataShownThroughTheLiteralFormShowsAsTyped) {
  const std::string name = "SMITH [& SONS] <WHOLESALE> {B}";
  ShowMarkup("[M0401]Customer: " + MarkupLiteral(name) + "[M0501]next<>");
  EXPECT_EQ(Term().Text(4, 11, static_cast<int>(name.size())), name);
  EXPECT_EQ(Term().Text(5, 1, 4), "next");
  EXPECT_FALSE(Term().BellRang());  // the "B" in the name is no attention signal
  EXPECT_EQ(MarkupLiteral(""), "");
  EXPECT_EQ(MarkupLiteral(std::string(1200, 'x')).size(), 1200u + 2 * 6);
}

TEST_F(MarkupTest, EveryByteARecordCanHoldShowsAsItselfThroughTheLiteralForm) {
  // All 256 byte values, 64 to a row, inside a window: each cell holds its byte,
  // nothing after the data is lost, no bell, no field, no fault.
  SaveScreen("020202012080< Customer Notes >");
  MarkupRun run;
  for (int part = 0; part < 4; ++part) {
    std::string data;
    for (int b = part * 64; b < part * 64 + 64; ++b) data += static_cast<char>(b);
    char move[16];
    std::snprintf(move, sizeof move, "[W02M%02d03]", part + 1);
    run = RunMarkupLine(move + MarkupLiteral(data) + "[H]END<A{  0*0}" + std::to_string(part + 11) + "7005!");
    EXPECT_TRUE(run.ended);
    ASSERT_EQ(run.fields.size(), 1u) << part;  // the field after the data, not one inside it
    EXPECT_EQ(run.fields[0].row, part + 13);  // rows inside the frame
    EXPECT_FALSE(run.fields[0].editable);
  }
  ShowMarkup("<>");
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(Term().CharAt(3 + b / 64, 4 + b % 64), b) << "byte " << b << "\n" << Term().Dump();
  EXPECT_EQ(Term().Text(3, 68, 3), "END");
  EXPECT_TRUE(Term().HighAt(3, 68));
  EXPECT_FALSE(Term().BellRang());
  EXPECT_EQ(Log(), "");
  // The same data unwrapped where plain text is expected comes back byte for byte.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(UnwrapLiteral("A" + MarkupLiteral(all + all + all + all) + "Z"), "A" + all + all + all + all + "Z");
}

TEST_F(MarkupTest, FieldFormsWrittenByThePrograms) {
  struct FormCase {
    std::string markup;
    char type;
    int row, column, length, number;
    bool bang, editable;
    std::vector<uint16_t> keys;
  } cases[] = {
      {"[M0701KL]Ending Date..: [H]<D{  0*0}000008035>", 'D', 7, 16, 8, 35, false, true, {kKeyF10, kKeyShiftF10}},
      {"[H]<Q!086708044>", 'Q', 8, 67, 8, 44, true, true, {}},  // a "!" block without braces
      {"Accept? (Y/N): <Y{  8}000001>", 'Y', 1, 16, 1, -1, false, true, {kKeyF8}},
      {"ENTER PASSWORD:[H]<I{   0}001708142>", 'I', 1, 17, 8, 142, false, true, {kKeyF10}},
      {"[W06H]<A027402!", 'A', 2, 74, 2, -1, false, false, {}},
      {"{  0*0}[M0301L]PERIOD ENDING DATE:[H]<D002108>", 'D', 3, 21, 8, -1, false, true, {kKeyF10, kKeyShiftF10}},
      {"<R{  80}083507087>", 'R', 8, 35, 7, 87, false, true, {kKeyF8, kKeyF10}},
      {"<N{2}001502067>", 'N', 1, 15, 2, 67, false, true, {kKeyF2}},
      {"A{!?80}102306021>", 'A', 0, 0, 0, 0, false, true, {}},  // no "<": plain text
      {"<A{!?80}102306021>", 'A', 10, 23, 6, 21, true, true, {kKeyF8, kKeyF10}},
      {"<C{!6780}001801>", 'C', 1, 18, 1, -1, true, true, {kKeyF6, kKeyF7, kKeyF8, kKeyF10}},
      {"<O007006>", 'O', 1, 70, 6, -1, false, true, {}},
  };
  for (const FormCase& c : cases) {
    UseMemoryTerminal();
    const MarkupRun run = RunMarkupLine(c.markup);
    if (c.row == 0) {
      EXPECT_TRUE(run.fields.empty()) << c.markup;
      continue;
    }
    ASSERT_EQ(run.fields.size(), 1u) << c.markup;
    const FieldSpec& f = run.fields[0];
    EXPECT_EQ(f.type, c.type) << c.markup;
    EXPECT_EQ(f.row, c.row) << c.markup;
    EXPECT_EQ(f.column, c.column) << c.markup;
    EXPECT_EQ(f.length, c.length) << c.markup;
    EXPECT_EQ(f.number, c.number) << c.markup;
    EXPECT_EQ(f.bang, c.bang) << c.markup;
    EXPECT_EQ(f.editable, c.editable) << c.markup;
    EXPECT_EQ(f.keys, c.keys) << c.markup;
  }
  EXPECT_EQ(Log().find("length 0"), std::string::npos);
  // "<I000000>" is the press-a-key prompt, not a field of length 0.
  RunMarkupLine("[M1610L]Press " + kEnterGlyph + " to continue...<I000000>");
  EXPECT_EQ(Log(), "");
}

TEST_F(MarkupTest, ClearTokensClearToTheEndOfTheLineOnly) {
  ShowMarkup("[M0301]ABCDEFGHIJ[M0401]KLMNOP<>");
  ShowMarkup("[M0305K]<>");
  EXPECT_EQ(Term().TrimmedRow(3), "ABCD");
  EXPECT_EQ(Term().TrimmedRow(4), "KLMNOP");
  ShowMarkup("[M0403Z]<>");
  EXPECT_EQ(Term().TrimmedRow(4), "KL");
  ShowMarkup("[C]<>");
  EXPECT_EQ(Term().TrimmedRow(3), "");
}

// Payables and payroll clear their work areas with it: whole rows, the rows around
// kept, a range reaching past the screen cut to rows 1..24 (row 25 is the hot-key
// bar, which markup never draws on), an empty range a no-op.
TEST_F(MarkupTest, ClearScreenRowsClearsWholeRowsInRangeOnly) {
  ShowMarkup("[M0101]top[M0201]two[M0301]three[M0401]four[M2401]last<>");
  ClearScreenRows(2, 3);
  EXPECT_EQ(Term().TrimmedRow(1), "top");
  EXPECT_EQ(Term().TrimmedRow(2), "");
  EXPECT_EQ(Term().TrimmedRow(3), "");
  EXPECT_EQ(Term().TrimmedRow(4), "four");
  ClearScreenRows(4, 3);
  EXPECT_EQ(Term().TrimmedRow(4), "four");
  ClearScreenRows(-1, 1);
  EXPECT_EQ(Term().TrimmedRow(1), "");
  ClearScreenRows(24, 30);
  EXPECT_EQ(Term().TrimmedRow(24), "");
  EXPECT_EQ(Log(), "");
}

TEST_F(MarkupTest, AttentionSignalRingsTheBell) {
  ShowMarkup("[W01M0114HB]This department is not on file.<>");  // window 01 not open: whole screen
  EXPECT_TRUE(Term().BellRang());
  EXPECT_EQ(Term().Text(1, 14, 4), "This");
}

TEST_F(MarkupTest, PositionsInAWindowAreInsideItsFrame) {
  SaveScreen("080105012480< Add New Customer >");
  ShowMarkup("[W08M0301ZH]ENTER PASSWORD:<>");
  EXPECT_EQ(Term().Text(8, 2, 15), "ENTER PASSWORD:");
  EXPECT_TRUE(Term().HighAt(8, 2));
  EXPECT_EQ(Term().CharAt(5, 1), 0xDA);  // frame corner
  EXPECT_NE(Term().TrimmedRow(5).find(" Add New Customer "), std::string::npos);
  // Lines without W address the whole screen again.
  ShowMarkup("[M0301]X<>");
  EXPECT_EQ(Term().CharAt(3, 1), 'X');
}

TEST_F(MarkupTest, AWindowOfFrameStyle00HasNoFrame) {
  ShowMarkup("[M1001]" + std::string(80, '#') + "<>");
  SaveScreen("030010011060<>");
  EXPECT_EQ(Term().Text(10, 1, 60), std::string(60, ' '));  // cleared, no frame line
  EXPECT_EQ(Term().Text(10, 61, 20), std::string(20, '#'));
  ShowMarkup("[W03M0101]TOP LEFT<>");
  EXPECT_EQ(Term().Text(10, 1, 8), "TOP LEFT");
  ShowMarkup("[W03C]<>");
  EXPECT_EQ(Term().Text(10, 1, 60), std::string(60, ' '));
  ShowMarkup("[W06C]<>");  // clearing the heading leaves the window's rows alone
}

TEST_F(MarkupTest, TextPastTheWindowEdgeIsCutNotWrapped) {
  SaveScreen("020110101430<>");
  ShowMarkup("[W02M0101]ABCDEFGHIJKLMNOPQRSTUVWXYZ<>");
  EXPECT_EQ(Term().Text(11, 11, 19), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(Term().CharAt(11, 30), 0xB3);  // the frame stays
}

TEST_F(MarkupTest, ShowMarkupRunsFromMarkupStartToTheLineThatEndsIt) {
  Sh().MarkupLines[0] = "[M0101]NOT SHOWN<>";
  Sh().MarkupLines[1] = "[M0201]Name....:[R]";
  Sh().MarkupLines[2] = "Address.:<>";
  Sh().MarkupLines[3] = "[M0901]AFTER THE END<>";
  Sh().MarkupStart = 1;
  ShowMarkup();
  EXPECT_EQ(Term().TrimmedRow(1), "");
  EXPECT_EQ(Term().TrimmedRow(2), "Name....:");
  EXPECT_EQ(Term().TrimmedRow(3), "Address.:");
  EXPECT_EQ(Term().TrimmedRow(9), "");
}

TEST_F(MarkupTest, BadMarkupDrawsWhatItCanAndLogsTheFault) {
  const std::string bad[] = {
      "[M0101]unclosed group[M02",
      "[M0101]<A9999",                  // field beyond the screen, group open
      "[M0101]len0<A010500>",           // a length of 0
      "[X]unknown token<>",
      "[M@@01]placeholder<>",
      "[M0012S45M00@@]title<>",
      "<Z010101>",                      // no such field type
      "<A01>",                          // digits missing
      "[W77]no such window<>",
      "[T999]short literal",
      std::string("\xFF\x00[", 3),
  };
  for (const std::string& markup : bad) ShowMarkup(markup);
  EXPECT_NE(Log().find("placeholder"), std::string::npos);
  EXPECT_NE(Log().find("length 0"), std::string::npos);
  EXPECT_NE(Log().find("window 77"), std::string::npos);
  ShowMarkup("[C][M0301]drawn before the fault[M03");
  EXPECT_EQ(Term().TrimmedRow(3), "drawn before the fault");
  EXPECT_NE(Log().find("not closed"), std::string::npos);
}

TEST_F(MarkupTest, NothingIsLoggedWhenTheLogIsNotNamed) {
  ::unsetenv("SUITE_DEBUG_LOG");
  ShowMarkup("[X]<>");
  EXPECT_EQ(Log(), "");
}

TEST_F(MarkupTest, HotKeyBarShowsTheLegendOnTheLastRow) {
  SetHotKeyBar("2 F2 - Lookup|5 F5 - List|6 F6 - Add|7 F7 - Edit|8 F8 - Undo|*0Shft F10 - Home|0 F10 - Done|@1Alt F1-Hot Keys");
  const std::string bar = Term().TrimmedRow(25);
  // The standard legend is packed to fit the 80 columns, the last item included.
  EXPECT_EQ(bar, "F2-Lookup F5-List F6-Add F7-Edit F8-Undo Shft F10-Home F10-Done Alt F1-Hot Keys");
  SetHotKeyBar("0 F10 - Done |8 F8 - Undo");
  EXPECT_EQ(Term().TrimmedRow(25), "F10 - Done  F8 - Undo");
  ShowMarkup("[C]<>");
  EXPECT_EQ(Term().TrimmedRow(25), "F10 - Done  F8 - Undo");  // clearing the screen keeps the bar
}

TEST_F(MarkupTest, TheBarShowsTheKeysOfTheFieldBeingEditedHigh) {
  // While the field waits for its key, F2 and F10 are high and F8 is not.
  SetHotKeyBar("2 F2 - Lookup|8 F8 - Undo|0 F10 - Done");
  Sh().MarkupText() = "<A{2  0}010110>";
  EXPECT_THROW(InputText(), KeyScriptExhausted);
  EXPECT_EQ(Term().TrimmedRow(25), "F2 - Lookup  F8 - Undo  F10 - Done");
  EXPECT_TRUE(Term().HighAt(25, 1));    // F2 - Lookup
  EXPECT_FALSE(Term().HighAt(25, 14));  // F8 - Undo
  EXPECT_TRUE(Term().HighAt(25, 25));   // F10 - Done
}

TEST(CentreTextTest, CentresInTheWidth) {
  EXPECT_EQ(CentreText("ABC", 9), "   ABC   ");
  EXPECT_EQ(CentreText("ABCD", 9), "  ABCD   ");
  EXPECT_EQ(CentreText("TOO LONG", 3), "TOO");
}

}  // namespace
}  // namespace suite::testing
