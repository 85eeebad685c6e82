// The run time's printer table: four printers, each a name (30 characters), a code
// (4), its lines per page and where its output goes. It comes from the suite's
// printer settings file, one line per printer:
//
//   # number|name|code|lines per page|destination
//   1|Office laser|LJ4|66|lp:office
//   2|Check printer|EPS|66|device:/dev/usb/lp0
//   3|Printer file|FILE|60|file:/srv/books/printer3.txt
//
// Destinations: "lp" (the spooler's default printer), "lp:QUEUE" (queue names are
// letters, digits, "-", "_" and ".", never starting with "-"), "device:PATH" or
// "file:PATH" (output appended to that device or file). A printer whose line is
// missing keeps a blank name (the options functions refuse blank printers).
// The file is SUITE_PRINTER_SETTINGS when set, else "PRINTERS.CFG" in the program
// directory.
#pragma once

#include <array>
#include <string>

namespace suite {

inline constexpr int kPrinterCount = 4;
inline constexpr int kDefaultLinesPerPage = 66;

enum class PrinterRoute { None, Spooler, File };

struct PrinterEntry {
  std::string Name;  // 30 characters, blank when not set up
  std::string Code;  // 4 characters
  int LinesPerPage = kDefaultLinesPerPage;
  PrinterRoute Route = PrinterRoute::None;
  std::string Queue;  // Spooler: empty for the default printer
  std::string Path;   // File: the device or file
};

struct PrinterTable {
  std::array<PrinterEntry, kPrinterCount + 1> Printers;  // 1..4; 0 unused
};

// The run time's shared copy, loaded by LoadPrinterTable.
PrinterTable& SharedPrinterTable();

std::string PrinterSettingsFileName();

// Reads the settings file into the table. status 0 read; 53 the file is missing
// (the table is left blank); 62 a line is malformed (its number in `badLine`; the
// good lines are kept).
void LoadPrinterTable(const std::string& fileName, PrinterTable& table, int& status, int& badLine);
void LoadPrinterTable(int& status);  // the settings file into the shared table

// Whether a queue name may be handed to the spooler.
bool IsValidQueueName(const std::string& queue);

}  // namespace suite
