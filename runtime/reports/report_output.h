// Report output: the destination a report goes to and the calls that print it.
// Destinations: "S" the screen (a viewer that pages up and down), "1".."4" a printer
// of the printer table, "D" a disk file the user names.
//
// Invariants:
// - A report is never lost silently. A printer report is written to a private spool
//   file (0600) and handed to the spooler at the close as an argument vector
//   ("lp", "-d", queue, "-t", title, file), never through a shell; a refused job
//   leaves the spool file in place and the close says where it is. A write that
//   fails (disk full, device error) latches a status that the line check returns.
// - Lines are code-page-437 bytes, written as they stand, each ended by "\n";
//   pages after the first start with a form feed on printers and disk files, and
//   the end of a report that printed anything finishes its last page with one, so
//   the next report on a printer starts on a new sheet.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct ReportOutput {
  std::string Destination;   // "S", "D" or "1".."4"
  std::string DiskFileName;  // the file of "D", as resolved
  std::string DataDirectory; // where a typed disk file name goes: the data path in this
                             // system's form (the frame sets it); empty = current directory
  std::string Title;         // the spool job's title
  int Width = 80;
  int PageNumber = 0;
  bool IsOpen = false;
  int WriteStatus = 0;            // latched: 57 device error, 61 disk full
  std::vector<std::string> ScreenLines;  // "S": the lines kept for the viewer
  std::string Problem;            // the close's message when the report did not go out
};

ReportOutput& SharedReport();

// The disk file of a name the user typed: blanks trimmed; a name with "/" is taken as
// given; a name written the DOS way ("AGING\MARCH.TXT", "D:\AGING.TXT") maps as the
// data paths of the records do (runtime/core/dos_path.h); any other name goes into
// the data directory (empty: the current directory). Empty for an empty name, one
// holding control characters, or a DOS name that climbs out of the data directory.
std::string ResolveReportFileName(std::string_view typedName, std::string_view dataPath);

// Why a report cannot be written to `path` ("... is a folder, not a file.", "The
// folder ... does not exist.", "... cannot be written: ..."), or "" when it can.
std::string ReportFileProblem(const std::string& path);

// Whether `path` is part of a keyed data file of the suite: the SQLite database at
// a ".D" name, its ".K" partner, or one of the database's side files ("-wal",
// "-shm", "-journal"). A disk report never replaces one.
bool IsSuiteDataFile(const std::string& path);

// Opens the chosen destination. status 0; 57 when the printer is not set up or its
// device cannot be opened; 75 when the disk file cannot be created or is a data
// file of the suite (IsSuiteDataFile; Problem says so). The page number starts at 0.
void OpenReportOutput(int& status);
// One line of the report.
void ReportLine(std::string_view text);
// A new page: a form feed before every page but the first (not on the screen);
// the page number counts up and `lines` becomes 0.
void NewReportPage(int& lines);
// The width the report is laid out in (80 or 132 columns).
void SetReportWidth(int columns);
// The standard heading: date at the left, company name centred, "PAGE n" at the
// right, then the title centred and a blank line; adds its 3 lines to `lines`.
void ReportHeading(std::string_view companyName, std::string_view title, std::string_view dateText, int& lines);
// "*** End of " + title + " ***".
void ReportEnd(std::string_view title);
// The line check after a printed block: non-zero (57, 61) when the output failed;
// the caller ends the print.
void CheckReportLine(int& status);

// Ends the output without showing anything: closes the file, hands a printer report
// to the spooler. status 0 when the report went out; otherwise Problem says what
// happened and where the report is kept. Screen reports are left in ScreenLines.
void FinishReportOutput(int& status);
// Ends the output as programs do: FinishReportOutput, then the screen viewer for "S"
// or a message box for a problem (runtime/reports with the screen services).
void CloseReportOutput(int& status);

// Asks for screen, printer or disk for report `reportNumber` (1..20) whose printer is
// the entry of `printerNumbers` (20 one-character printer numbers); opens on that
// printer. Sets SharedReport().Destination (and DiskFileName); InputResult 400 when
// the user cancelled.
void ChooseReportOutput(int reportNumber, std::string_view printerNumbers);
// The viewer of a screen report: Up/Down a line, PgUp/PgDn a page, Left/Right 40
// columns, Home/End, Escape or Enter leaves.
void ShowReportViewer(const std::vector<std::string>& lines, std::string_view title);

}  // namespace suite
