// The payroll library both payroll programs link: tax-file records by number,
// file headers, the options record "CO", the file-error report, a one-key choice,
// the report page routines and the file-size and disk-space procedures of the
// period-end programs. Everything goes through the shared block's file slots of
// the payroll file table (payroll_files.h): slot 1 options, 2 employees, 3 taxes.
//
// Invariants:
// - A tax record is exactly 192 bytes, numbered 1-321; other numbers and lengths are
//   refused with a status, never passed to the file.
// - ReportPayrollFileError never returns when FileStatus is non-zero: it shows the
//   error and abandons the function for the payroll menu (ResumeAtModuleMenu) with
//   InputResult Shift-F10, so the menu goes back to the suite menu.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "payroll/lib/payroll_records.h"

namespace suite {

// The library's shared variables.
struct PayrollLibraryState {
  std::string ReportDestination;  // "S", "D" or a printer number "1".."4"
  std::string ReportDate;         // the date the files were opened, for report headings
  std::string ValidKeys;          // InputChoiceKey: the keys accepted
  int ValidKeyWidth = 1;          // width of one entry of ValidKeys
  int ChoiceIndex = 0;            // InputChoiceKey's answer
  int ScreenPageLength = 20;      // lines of a screen report page
  int DiskPageLength = 60;        // lines of a disk report page
  // Filled by the payroll openers from the company and options records.
  std::string GLInstalled;        // "Y" when the general ledger is installed
  char OptionsGLInterface = 'N';  // options position 27: "N" = not interfaced
  char GLAccountFormat = '6';     // "5" or "6" digit accounts
  // The company record (OpenPayrollFiles, phase 1); the address lines, module flags and
  // paths are in SuiteCopies().
  std::string PayrollCompanyName;  // trimmed on both sides
  std::string PayrollDataPath;     // module 6's data path, right-trimmed
  std::string GLDataPath;          // module 1's data path
  // The options record "PR" and the G/L options (phase 2).
  PayrollOptions Options;
  std::string PayrollGeneration;   // the employee file's generation: options 23-24 as two digits
  std::string OptionFlags;         // options 344-363
  std::string GLGeneration;        // G/L options 23-24
  int GLOptionsNumber = 12;        // G/L options 27-28; 12 without the general ledger
};
PayrollLibraryState& PayrollLibrary();

inline constexpr int kPayrollTaxSlot = 3;
inline constexpr int16_t kStatusBadTaxRecord = 132;  // a tax record number or length refused

// Tax record `number` (1-321) of slot 3; a failure goes through ReportPayrollFileError.
std::string ReadTaxRecord(int number);
// The tax engine's reader over slot 3: a record that cannot be read goes through
// ReportPayrollFileError like every other tax-record read.
std::function<bool(int, std::string&)> SlotTaxRecordReader();
// Writes one tax record of slot 3; the status is left in FileStatus.
void WriteTaxRecord(int number, const std::string& record);

// The header record of the file in the current slot (FileSlot).
std::string ReadFileHeader();
// Writes the header record of the current slot; the status is left in FileStatus.
void WriteSlotHeader(const std::string& header);
// Writes one record length of blanks as the header of `slot`; a failure goes through
// ReportPayrollFileError.
void WriteBlankHeader(int slot);

// The options record keyed "CO" (slot 1), or empty when it is not on file
// (FileStatus says why); FileSlot is restored.
std::string ReadPayrollOptionsRecord();

// Reports a non-zero FileStatus and returns to the payroll menu (see above).
void ReportPayrollFileError();
// The text ReportPayrollFileError shows for status n, detail d and slot s.
std::string PayrollFileErrorText(int status, int detail, int slot);

// One-key input from the current markup into EditText, until it is one of
// ValidKeys (or the input is abandoned, or ValidKeys is empty). Sets ChoiceIndex.
void InputChoiceKey();
// The index of `key` in `validKeys` as InputChoiceKey computes it: the entry number
// when the key starts an entry of `width` characters, else its character position,
// 0 when absent.
int ChoiceIndexOf(std::string_view validKeys, int width, std::string_view key);

// ---- Report pages (output through runtime/reports) ------------------------------------
int StartNewPage(int& lineCount);
int PrintReportHeading(std::string_view title, std::string_view subtitle, int& lineCount, int width);
void PrintEndOfReport(int& lineCount, std::string_view reportName);
int WaitAtScreenPage(int& flag);
void BeginScreenReport(int& lineCount);
// -1 (and a new page) when `needed` more lines do not fit the page, else 0.
int CheckPayrollPageBreak(int needed, int& lineCount);

// ---- Files -------------------------------------------------------------------------
// Creates an empty plain file in place of any file of that name, through
// CreatePlainFile (flag 0 when done, else its status).
void CreateEmptyFile(int& flag, const std::string& name);
void DeleteFileIfPresent(const std::string& name);
// Total size, in units of `unit` bytes, of the data and key files of the slots whose
// digits are listed ("234"); a missing file counts 0.
int64_t SumFileSizes(int64_t unit, std::string_view slotDigits);
// Free space of the path's drive (its directory here) in units of `unit` bytes.
int64_t GetDriveFreeSpace(int64_t unit, const std::string& path);

}  // namespace suite
