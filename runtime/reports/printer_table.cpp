// Loading the printer table from the settings file.
#include "runtime/reports/printer_table.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "runtime/program/program_start.h"

namespace suite {

namespace {

// Turns the settings file into the table of printers. LoadPrinterTable blanks the table, then
// reads line by line; Split cuts a line at its bars, and ParseLine checks the fields and stores an
// entry only when all of them hold. A bad line is reported but does not stop the loading. The
// one-argument form does the same for the shared table, which starts out blank and can therefore
// be read before any load.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = line.find('|', start);
    parts.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

// Brings a text to exactly `width` characters, cutting a longer one and padding a shorter one.
// Control characters become blanks first, so a tab in a name cannot upset a column.
std::string Fixed(std::string text, size_t width) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  text.resize(width, ' ');
  return text;
}

bool ParseLine(const std::string& line, PrinterTable& table) {
  const auto parts = Split(line);
  if (parts.size() != 5 || parts[0].size() != 1 || parts[0][0] < '1' || parts[0][0] > '4') return false;
  PrinterEntry entry;
  entry.Name = Fixed(parts[1], 30);
  entry.Code = Fixed(parts[2], 4);
  char* end = nullptr;
  const long lines = std::strtol(parts[3].c_str(), &end, 10);
  // `end` must have reached the end of the text, so "66x" is refused although strtol reads 66 from
  // it.
  if (parts[3].empty() || *end != '\0' || lines < 1 || lines > 255) return false;
  entry.LinesPerPage = static_cast<int>(lines);
  const std::string& dest = parts[4];
  if (dest == "lp") {
    entry.Route = PrinterRoute::Spooler;
  } else if (dest.rfind("lp:", 0) == 0 && IsValidQueueName(dest.substr(3))) {
    // An empty Queue stays empty here, which later means that no queue is named to the spooler.
    entry.Route = PrinterRoute::Spooler;
    entry.Queue = dest.substr(3);
  } else if ((dest.rfind("device:", 0) == 0 && dest.size() > 7) || (dest.rfind("file:", 0) == 0 && dest.size() > 5)) {
    entry.Route = PrinterRoute::File;
    // Only the first colon separates, so "file:/a:b" gives the path "/a:b".
    entry.Path = dest.substr(dest.find(':') + 1);
  } else {
    return false;
  }
  // Stored last, so a refused line leaves the table untouched; when two lines name the same
  // printer, the later good one wins.
  table.Printers[static_cast<size_t>(parts[0][0] - '0')] = entry;
  return true;
}

}  // namespace

PrinterTable& SharedPrinterTable() {
  static PrinterTable table = [] {
    PrinterTable t;
    for (auto& p : t.Printers) p.Name.assign(30, ' '), p.Code.assign(4, ' ');
    return t;
  }();
  return table;
}

std::string PrinterSettingsFileName() {
  if (const char* file = std::getenv("SUITE_PRINTER_SETTINGS"); file && *file) return file;
  return SuiteProgramDirectory() + "/PRINTERS.CFG";
}

bool IsValidQueueName(const std::string& queue) {
  // A leading "-" could be taken for an option on the spooler's command line.
  if (queue.empty() || queue.size() > 127 || queue[0] == '-') return false;
  for (char c : queue) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

void LoadPrinterTable(const std::string& fileName, PrinterTable& table, int& status, int& badLine) {
  // Each entry is reset before the file is opened, so a missing file or a dropped line leaves no
  // old printer behind.
  for (auto& p : table.Printers) p = PrinterEntry{}, p.Name.assign(30, ' '), p.Code.assign(4, ' ');
  status = 0;
  badLine = 0;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    status = 53;
    return;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // getline removes only the line feed; the carriage return of a DOS line end would otherwise
    // become part of the destination.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // ParseLine comes first in the condition, so lines after a bad one are still loaded, while
    // `badLine` keeps the first bad number.
    if (!ParseLine(line, table) && status == 0) {
      status = 62;
      badLine = number;
    }
  }
}

void LoadPrinterTable(int& status) {
  int badLine = 0;
  LoadPrinterTable(PrinterSettingsFileName(), SharedPrinterTable(), status, badLine);
}

}  // namespace suite
