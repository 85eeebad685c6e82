// The payroll library procedures over the file slots; see payroll_library.h.
#include "payroll/lib/payroll_library.h"

#include "common/frame/module_frame.h"
#include "payroll/lib/tax_records.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// A number as the run time writes it in a message: a leading blank when not negative.
std::string NumberText(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// Slots are numbered from 1. A number outside 1 to kFileSlots gives handle 0 instead of reading
// past the FileHandle array.
int16_t HandleOf(int slot) {
  if (slot < 1 || slot > kFileSlots) return 0;
  return Shared().Files.FileHandle[static_cast<size_t>(slot)];
}

}  // namespace

// The state is built on the first call and the same object is returned from then on, so a
// reference to it stays valid between calls.
PayrollLibraryState& PayrollLibrary() {
  static PayrollLibraryState state;
  return state;
}

std::string ReadTaxRecord(int number) {
  auto& s = Shared();
  // Set before the range check, so that a refused number is also reported against slot 3.
  s.FileSlot = kPayrollTaxSlot;
  std::string record;
  if (number < 1 || number > kTaxFileRecords) {
    s.FileStatus = kStatusBadTaxRecord;
  } else {
    int16_t status = 0;
    ReadRecordByNumber(HandleOf(kPayrollTaxSlot), number, kTaxRecordLength, record, status);
    s.FileStatus = status;
  }
  // A non-zero status leaves here by exception, so the return below is reached only after a good
  // read.
  ReportPayrollFileError();
  return record;
}

std::function<bool(int, std::string&)> SlotTaxRecordReader() {
  return [](int number, std::string& record) {
    // The answer is true whenever there is one: a failed read leaves ReadTaxRecord by exception,
    // so the reader has no false case.
    record = ReadTaxRecord(number);
    return true;
  };
}

void WriteTaxRecord(int number, const std::string& record) {
  auto& s = Shared();
  s.FileSlot = kPayrollTaxSlot;
  // Unlike ReadTaxRecord, nothing is reported here. The caller has to test FileStatus, or call
  // ReportPayrollFileError, after each write.
  if (number < 1 || number > kTaxFileRecords || record.size() != static_cast<size_t>(kTaxRecordLength)) {
    s.FileStatus = kStatusBadTaxRecord;
    return;
  }
  int16_t status = 0;
  WriteRecordByNumber(HandleOf(kPayrollTaxSlot), number, kTaxRecordLength, record, status);
  s.FileStatus = status;
}

std::string ReadFileHeader() {
  auto& s = Shared();
  std::string header;
  int16_t status = 0;
  // FileSlot chooses the file, so the caller sets it first.
  ReadHeaderRecord(HandleOf(s.FileSlot), header, status);
  s.FileStatus = status;
  return header;
}

void WriteSlotHeader(const std::string& header) {
  auto& s = Shared();
  int16_t status = 0;
  RewriteHeaderRecord(HandleOf(s.FileSlot), header, status);
  s.FileStatus = status;
}

void WriteBlankHeader(int slot) {
  auto& s = Shared();
  s.FileSlot = static_cast<int16_t>(slot);
  int length = 0;
  int16_t status = 0;
  // The length is asked of the file itself, so the blanks fit its records. If that fails nothing
  // is written, and the status of the length query is the one reported.
  HandleRecordLength(HandleOf(slot), length, status);
  if (status == 0) RewriteHeaderRecord(HandleOf(slot), std::string(static_cast<size_t>(length), ' '), status);
  s.FileStatus = status;
  ReportPayrollFileError();
}

std::string ReadPayrollOptionsRecord() {
  auto& s = Shared();
  const int16_t kept = s.FileSlot;
  std::string record;
  // The record is copied out of slot 1's buffer, so later reads into that slot do not change the
  // result.
  if (ReadRecordByExactKey(1, 1, "CO")) record = s.Files.RecordBuffer[1];
  s.FileSlot = kept;
  return record;
}

std::string PayrollFileErrorText(int status, int detail, int slot) {
  // NumberText brings its own leading blank: status 132, detail 132 and slot 3 give "Error Number
  // 132 132 occured! file  3".
  return "Error Number " + NumberText(status) + NumberText(detail) + " occured! file " + NumberText(slot);
}

void ReportPayrollFileError() {
  auto& s = Shared();
  if (s.FileStatus == 0) return;
  // The first status is kept for the message, because FileStatus is overwritten with the detail
  // code below.
  const int n = s.FileStatus;
  int16_t detail = s.FileStatus;
  if (detail > 100) FileErrorDetail(detail);
  s.FileStatus = detail;
  ShowTextMessage(PayrollFileErrorText(n, detail, s.FileSlot));
  SharedScreen().InputResult = static_cast<int16_t>(kKeyShiftF10);
  throw ResumeAtModuleMenu{};
}

int ChoiceIndexOf(std::string_view validKeys, int width, std::string_view key) {
  if (key.empty() || validKeys.empty()) return 0;
  const size_t at = validKeys.find(key);
  if (at == std::string_view::npos) return 0;
  const int position = static_cast<int>(at) + 1;
  if (width < 1) width = 1;
  // With keys "010203" and width 2, "02" is found at position 3, which starts an entry, so the
  // answer is 2. "20" is found at position 4, inside an entry, so the answer is 4. Writing 1 %
  // width makes width 1 work too: both sides are 0 and the position itself is returned.
  return position % width == 1 % width ? (position - 1) / width + 1 : position;
}

void InputChoiceKey() {
  auto& lib = PayrollLibrary();
  auto& screen = SharedScreen();
  do {
    screen.FieldNumber = 1;
    InputText();
    // Both ways out here leave ChoiceIndex as it was before, so callers look at InputResult first.
    if (screen.InputResult > 1 || lib.ValidKeys.empty()) return;
    lib.ChoiceIndex = ChoiceIndexOf(lib.ValidKeys, lib.ValidKeyWidth, screen.EditText);
  } while (lib.ChoiceIndex == 0);
}

int StartNewPage(int& lineCount) {
  // A count of 0 or 1 means nothing has been printed on the current page, so no second page is
  // started.
  if (lineCount > 1) NewReportPage(lineCount);
  return 1;
}

int PrintReportHeading(std::string_view title, std::string_view subtitle, int& lineCount, int width) {
  SetReportWidth(width);
  // One new page: StartNewPage ends a page in progress; the report's first page
  // starts here. A page just started by a page break is used as it is.
  if (lineCount > 1) {
    lineCount = StartNewPage(lineCount);
  } else if (SharedReport().PageNumber == 0) {
    int lines = 0;
    NewReportPage(lines);
  }
  int lines = 0;
  ReportHeading(title, subtitle, PayrollLibrary().ReportDate, lines);
  ReportLine("");
  ReportLine("");
  // The caller goes on counting from this fixed 5. The local count handed to ReportHeading is
  // dropped, so a change to the heading lines has to be matched here.
  return 5;
}

void PrintEndOfReport(int& lineCount, std::string_view reportName) {
  // The same bound as in StartNewPage: a page without lines gets neither the end line nor a page
  // change.
  if (lineCount > 1) {
    ReportLine("");
    lineCount += 2;
    SetReportWidth(80);
    ReportEnd(reportName);
    lineCount += 1;
  }
  StartNewPage(lineCount);
  if (PayrollLibrary().ReportDestination == "S") {
    int flag = 0;
    WaitAtScreenPage(flag);
  }
}

// Screen reports go to the viewer when the output closes, so there is no pause
// between pages: the status is always 0.
int WaitAtScreenPage(int& flag) {
  Shared().FileStatus = 0;
  (void)flag;
  return 0;
}

void BeginScreenReport(int& lineCount) { lineCount = 0; }

int CheckPayrollPageBreak(int needed, int& lineCount) {
  const auto& lib = PayrollLibrary();
  const std::string& d = lib.ReportDestination;
  bool full = false;
  // A screen page breaks on its line count alone and ignores `needed`. Printer and disk pages keep
  // room for it: with 60 lines and 5 needed, a count of 54 still fits and 55 breaks.
  if (d == "S") {
    full = lineCount >= lib.ScreenPageLength;
  } else if (d.size() == 1 && d[0] >= '1' && d[0] <= '4') {
    const int length = SharedPrinterTable().Printers[static_cast<size_t>(d[0] - '0')].LinesPerPage;
    full = length - needed <= lineCount;
  } else {
    full = lib.DiskPageLength - needed <= lineCount;
  }
  if (!full) return 0;
  // The count is back at 1, which PrintReportHeading takes as a page already started, so the
  // caller can print its heading without a blank page.
  lineCount = StartNewPage(lineCount);
  return -1;
}

void CreateEmptyFile(int& flag, const std::string& name) {
  int16_t status = 0;
  CreatePlainFile(name, status);
  flag = status;
}

void DeleteFileIfPresent(const std::string& name) {
  // Only 0 counts as present, so the starting value 2 means no deletion unless FileExists says
  // otherwise.
  int exists = 2;
  FileExists(name, exists);
  if (exists != 0) return;
  int16_t status = 0;
  KillFile(name, status);
}

int64_t SumFileSizes(int64_t unit, std::string_view slotDigits) {
  if (unit < 1) unit = 1;
  int64_t total = 0;
  for (const char c : slotDigits) {
    if (c < '1' || c > '9') continue;
    // Trailing blanks are cut because the letter to change is found by counting back from the end
    // of the name.
    std::string name = Shared().Files.FileName[static_cast<size_t>(c - '0')];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (const char kind : {'K', 'D'}) {
      std::string file = name;
      // The third character from the end tells the key file from the data file: "ABCDEF.D07"
      // becomes "ABCDEF.K07".
      if (file.size() > 3) file[file.size() - 3] = kind;
      int64_t bytes = 0;
      int16_t status = 0;
      FileSize(file, bytes, status);
      // Each file is rounded down before it is added: 1500 and 700 bytes in units of 1024 count 1
      // + 0 = 1.
      if (status == 0) total += bytes / unit;
    }
  }
  return total;
}

int64_t GetDriveFreeSpace(int64_t unit, const std::string& path) {
  if (unit < 1) unit = 1;
  int64_t bytes = 0;
  int16_t status = 0;
  FreeSpace(path.empty() ? std::string(".") : path, bytes, status);
  // A failed query gives 0, which the caller cannot tell from a full drive.
  return status == 0 ? bytes / unit : 0;
}

}  // namespace suite
