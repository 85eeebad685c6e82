// The printer table read from the suite's settings file, and the lines it refuses.
#include "runtime/reports/printer_table.h"

#include <fstream>
#include <gtest/gtest.h>

#include "runtime/program/tests/test_dirs.h"

namespace suite {
namespace {

using testing::TempDir;

// Loads small settings files from temporary directories and checks the table that results. The
// cases cover a good file, a bad line beside a good one, and a missing file. Status and line
// number start at -1, so a status of 0 has to come from the load.
TEST(PrinterTable, ReadsTheFourPrintersOfTheSettingsFile) {
  TempDir dir;
  std::ofstream(dir / "PRINTERS.CFG") << "# number|name|code|lines|destination\r\n"
                                          "1|Office laser|LJ4|66|lp:office\n"
                                          "2|Check printer|EPS|60|device:/dev/usb/lp0\n"
                                          "4|Default|DEF|66|lp\n";
  PrinterTable table;
  int status = -1, bad = -1;
  LoadPrinterTable(dir / "PRINTERS.CFG", table, status, bad);
  EXPECT_EQ(status, 0);
  // Names are padded with blanks to 30 characters, here 12 + 18, and codes to 4.
  EXPECT_EQ(table.Printers[1].Name, "Office laser" + std::string(18, ' '));
  EXPECT_EQ(table.Printers[1].Code, "LJ4 ");
  EXPECT_EQ(table.Printers[1].Queue, "office");
  EXPECT_EQ(table.Printers[2].Route, PrinterRoute::File);
  EXPECT_EQ(table.Printers[2].Path, "/dev/usb/lp0");
  EXPECT_EQ(table.Printers[2].LinesPerPage, 60);
  EXPECT_EQ(table.Printers[3].Name, std::string(30, ' ')) << "printer 3 not set up stays blank";
  EXPECT_EQ(table.Printers[3].Route, PrinterRoute::None);
  EXPECT_EQ(table.Printers[4].Route, PrinterRoute::Spooler);
  // A bare "lp" with no queue after it is still a spooler route and leaves the queue empty.
  EXPECT_EQ(table.Printers[4].Queue, "");
}

TEST(PrinterTable, RefusesLinesThatCouldSmuggleAnOption) {
  const char* bad[] = {
      "1|Laser|LJ|66|lp:-oraw",      // a queue that would read as an option
      "1|Laser|LJ|66|lp:a;rm -rf",   // shell text in a queue
      "5|Laser|LJ|66|lp",            // no printer 5
      "1|Laser|LJ|0|lp",             // no lines per page
      "1|Laser|LJ|66",               // no destination
      "1|Laser|LJ|66|ftp:host",      // unknown destination
  };
  for (const char* line : bad) {
    TempDir dir;
    std::ofstream(dir / "P.CFG") << "2|Good|G|66|lp\n" << line << "\n";
    PrinterTable table;
    int status = -1, badLine = -1;
    LoadPrinterTable(dir / "P.CFG", table, status, badLine);
    EXPECT_EQ(status, 62) << line;
    EXPECT_EQ(badLine, 2) << line;
    EXPECT_EQ(table.Printers[1].Route, PrinterRoute::None) << line;
    EXPECT_EQ(table.Printers[2].Route, PrinterRoute::Spooler) << "the good line is kept";
  }
}

TEST(PrinterTable, MissingSettingsFileLeavesTheTableBlank) {
  PrinterTable table;
  int status = -1, bad = -1;
  // Without a file the status is 53, and the names are still 30 blanks rather than empty strings.
  LoadPrinterTable("/nonexistent/PRINTERS.CFG", table, status, bad);
  EXPECT_EQ(status, 53);
  EXPECT_EQ(table.Printers[1].Name, std::string(30, ' '));
}

}  // namespace
}  // namespace suite
