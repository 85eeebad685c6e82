// Steps the payroll period ends share (posting, the quarter close, the year close):
// the table of files a step works on, the path of the new generation of the employee
// file with its tests, the free-space check, the caution before a file is erased,
// the copies of the tax and transaction files to another path, and the switch of the
// options record to the new generation, which is always a period end's last write.
//
// Invariants:
// - A typed path becomes a file name only through the suite's path rules
//   (NormaliseDataPath): a path that climbs out of the data directory is refused.
// - Until the switch, the current generation and the options record are never
//   written; a run stopped earlier leaves the old state current, and a new run
//   erases (after the caution) and rebuilds whatever the stopped one made.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace suite {

inline constexpr int16_t kOptionsSlot = 1;

// The files of one step: the payroll table (options, employees, tax, transactions,
// the G/L chart, the company file) and the step's own files after it.
class StepFiles {
 public:
  StepFiles();
  // Appends a file; its slot number.
  int16_t Add(const std::string& name, const std::string& description, int16_t mode);
  // Puts another file in a slot of the table (the copy of the employee file in slot 2).
  void Replace(int16_t slot, const std::string& name, const std::string& description, int16_t mode);
  // Closes every file and opens the table; false after the refusal or the failure was
  // shown (" in use by another program." or " not found. " after the description).
  bool Open();
};

// The working date of the parameter string as a day number (the default of the
// period-end dates), the report date when it is no date.
int16_t WorkingDay();

// True when the employee file holds an employee; otherwise message "041" and the
// payroll menu.
bool EmployeesOnFile();

// The end of a function that held the payroll module alone: its report output
// closed (a screen report shown), the shared hold back, the payroll menu.
void EndExclusiveFunction();

// The payroll data path in this system's form ("" for the current directory).
std::string NormalisedPayrollPath();

// The path a user typed, in this system's form with a trailing "/", or nothing when
// the path rules refuse it.
std::optional<std::string> TargetPath(const std::string& typed);

// Asks the path of the new generation: shows `showMarkup` (the current path's label,
// the data path put after it) and edits `promptMarkup` (default the data path).
// Tests the path: a refused one or a file gives message "024" and asks again; one
// that does not exist gives "025" and the offer to create it ("026" when that fails).
// Nothing when the user left the field (Escape, F10, Shift-F10: `leftWith` says which).
std::optional<std::string> AskGenerationPath(const std::string& showMarkup, const std::string& promptMarkup,
                                             uint16_t& leftWith);

// Free space on the path's drive against 1.5 times the employee, tax and transaction
// files (slots 2, 3, 4): true when there is room or the user goes on after "054".
bool EnoughSpaceFor(const std::string& path);

// The caution before `fileName` in `path` is erased; true when the user goes on.
// `text` is the message, `prompt` the answer line.
bool ConfirmErase(const std::string& text, const std::string& prompt);

// Deletes a keyed file (.D and .K) when it exists; 0, or the status of the failure.
int16_t DeleteKeyedFileIfPresent(const std::string& dataFile);

// Copies the tax file (plain) and the transaction file (.D then .K) of the data path
// into `path`, replacing what is there; 0 or the status, `failed` the name that
// failed (what was copied into the path is removed again then).
int16_t CopyTaxAndTransactionFiles(const std::string& path, std::string& failed);

// The switch: in one unit with `alsoWrite` (more writes of the same change), the
// options record "PR" (slot 1) takes the new generation and, when `nextPeriod` is
// set, the G/L transfer period. Busy files offer the retry. 0 when written.
int16_t SwitchGeneration(const std::string& generation, std::optional<int16_t> nextPeriod,
                         const std::function<int16_t()>& alsoWrite = {});

// The window of refusal lines ("... CANNOT RUN ...") with the Enter answer.
void ShowRefusalWindow(const std::vector<std::string>& lines);

// Adds an employee's three records to the employee file in `slot` (keys 1 and, for
// record "0", key 2 built from it) as one unit of work; 0 or the status.
int16_t AddEmployeeToFile(int16_t slot, const std::string& record0, const std::string& record1,
                          const std::string& record2);

// The lines of a report with a heading on every page: the report's title under the
// company name, then the subheading lines; a new page when more than `pageLines`
// lines are used, or (`pageLines` 0) when the payroll page-break rule of the report's
// destination says so.
class PagedReport {
 public:
  PagedReport(std::string title, std::vector<std::string> subheading, int& lines, int pageLines = 56);
  // A new page with the heading (the first page when nothing was printed yet).
  void Heading();
  void Body(const std::string& text);
  // Lines kept together on one page.
  void Block(const std::vector<std::string>& lines);

 private:
  void Line(const std::string& text);
  std::string title_;
  std::vector<std::string> subheading_;
  int& lines_;
  int pageLines_;
};

// The report output of a step that prints: opened once, kept open by the caller.
bool OpenStepReport(const std::string& title, int width);
void CloseStepReport();

}  // namespace suite
