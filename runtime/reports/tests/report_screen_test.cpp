// Choosing the destination on the in-memory terminal, the viewer's paging, and the
// box that tells of a report that did not go out.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "runtime/program/tests/test_dirs.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Keeps the top row of the screen each time a key is read.
class TopRowTerminal : public Terminal {
 public:
  explicit TopRowTerminal(std::string_view script) : keys_(KeyScript(script)) {}
  void Show(const ScreenModel& screen) override { shown_ = screen; }
  uint16_t ReadKey() override {
    std::string row;
    for (int c = 1; c <= kScreenColumns; ++c) row += static_cast<char>(shown_.At(1, c).ch);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    topRows.push_back(row);
    if (next_ >= keys_.size()) throw KeyScriptExhausted();
    return keys_[next_++];
  }
  void Bell() override {}
  std::vector<std::string> topRows;

 private:
  std::vector<uint16_t> keys_;
  size_t next_ = 0;
  ScreenModel shown_{};
};

class ReportChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedScreen() = SharedScreenBlock{};
    ResetScreen();
    PrinterTable& table = SharedPrinterTable();
    for (int p = 1; p <= kPrinterCount; ++p) table.Printers[static_cast<size_t>(p)] = PrinterEntry{};
    for (auto& p : table.Printers) p.Name.assign(30, ' ');
    table.Printers[1].Name = "Office laser";
    table.Printers[1].Route = PrinterRoute::Spooler;
    table.Printers[3].Name = "Check printer";
    table.Printers[3].Route = PrinterRoute::Spooler;
    SharedReport() = ReportOutput{};
    SharedReport().DataDirectory = "books/acme/";
  }
};

// Report 2 of the module prints on printer 3: the menu opens on it.
TEST_F(ReportChoice, EnterTakesTheReportsAssignedPrinter) {
  UseMemoryTerminal("{Enter}");
  ChooseReportOutput(2, "13111111111111111111");
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(SharedReport().Destination, "3");
}

TEST_F(ReportChoice, ScreenAndDiskByTheirKeys) {
  UseMemoryTerminal("S");
  ChooseReportOutput(1, "11111111111111111111");
  EXPECT_EQ(SharedReport().Destination, "S");
  testing::TempDir dir;
  SharedReport().DataDirectory = dir.path() + "/";
  UseMemoryTerminal("DCUSTLIST.TXT{Enter}");
  ChooseReportOutput(1, "11111111111111111111");
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(SharedReport().Destination, "D");
  EXPECT_EQ(SharedReport().DiskFileName, dir / "CUSTLIST.TXT");
}

// The options file's name typed as the report file: told, and asked again.
TEST_F(ReportChoice, ADataFileNameIsRefusedAndTheNameAskedAgain) {
  testing::TempDir dir;
  std::ofstream(dir / "ARCOMP.D01", std::ios::binary) << std::string("SQLite format 3\0", 16);
  SharedReport().DataDirectory = dir.path() + "/";
  MemoryTerminal& t = UseMemoryTerminal("DARCOMP.D01{Enter}{Enter}LIST.TXT{Enter}");
  ChooseReportOutput(1, "11111111111111111111");
  EXPECT_TRUE(t.Showed("is a data file of the suite.")) << t.Dump();
  EXPECT_FALSE(t.BellRang());
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(SharedReport().Destination, "D");
  EXPECT_EQ(SharedReport().DiskFileName, dir / "LIST.TXT");
}

// An existing report file is replaced only when the user says so; a folder or a
// name in a missing folder is refused at the prompt with the reason.
TEST_F(ReportChoice, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  testing::TempDir dir;
  std::ofstream(dir / "LIST.TXT") << "last month";
  std::filesystem::create_directory(dir / "AGING");
  SharedReport().DataDirectory = dir.path() + "/";
  MemoryTerminal& t = UseMemoryTerminal("DLIST.TXT{Enter}N" "AGING{Enter}{Enter}" "NONE\\LIST.TXT{Enter}{Enter}"
                                        "LIST.TXT{Enter}Y");
  ChooseReportOutput(1, "11111111111111111111");
  EXPECT_TRUE(t.Showed("exists.  Replace it?")) << t.Dump();
  EXPECT_TRUE(t.Showed("is a folder")) << t.Dump();
  EXPECT_TRUE(t.Showed("does not exist")) << t.Dump();
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(SharedReport().DiskFileName, dir / "LIST.TXT");
  EXPECT_EQ(t.KeysLeft(), 0u);
  std::ifstream in(dir / "LIST.TXT");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "last month") << "replaced only when the report runs";
}

TEST_F(ReportChoice, LeavingTheMenuOrTheFilePromptCancelsWith400) {
  SharedReport().Destination = "1";
  UseMemoryTerminal("{Esc}");
  ChooseReportOutput(1, "11111111111111111111");
  EXPECT_EQ(SharedScreen().InputResult, 400);
  UseMemoryTerminal("D{Esc}");
  ChooseReportOutput(1, "11111111111111111111");
  EXPECT_EQ(SharedScreen().InputResult, 400);
  EXPECT_EQ(SharedReport().Destination, "1") << "a cancelled choice changes nothing";
}

TEST_F(ReportChoice, ViewerPagesDownAndUp) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 50; ++i) lines.push_back("Customer line " + std::to_string(i));
  auto owned = std::make_unique<TopRowTerminal>("{PgDn}{PgDn}{PgDn}{Up}{PgUp}{Home}{Esc}");
  TopRowTerminal& t = *owned;
  UseTerminal(std::move(owned));
  ShowReportViewer(lines, "Customer List");
  // 23 lines a page; the last page starts at line 28 (50 - 23 + 1).
  EXPECT_EQ(t.topRows, (std::vector<std::string>{"Customer line 1", "Customer line 24", "Customer line 28",
                                                 "Customer line 28", "Customer line 27", "Customer line 4",
                                                 "Customer line 1"}));
}

TEST_F(ReportChoice, RefusedPrinterJobIsToldToTheUser) {
  SharedReport().Destination = "4";  // not set up
  int status = -1;
  OpenReportOutput(status);
  EXPECT_EQ(status, 57);
  // Nothing was opened; a disk report that fails at the close is told in a box.
  SharedReport().Destination = "D";
  SharedReport().DiskFileName = "/dev/full";
  OpenReportOutput(status);
  ASSERT_EQ(status, 0);
  ReportLine("Aged trial balance");
  UseMemoryTerminal("{Enter}");
  CloseReportOutput(status);
  EXPECT_EQ(status, 61);
  EXPECT_EQ(SharedScreen().MessageText, "The disk is full: the report is incomplete in /dev/full.");
}

}  // namespace
}  // namespace suite
