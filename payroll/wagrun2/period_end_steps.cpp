// The steps the period ends share; see period_end_steps.h.
#include "payroll/wagrun2/period_end_steps.h"

#include "common/locks/module_semaphore.h"
#include "common/records/data_names.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/payroll_units.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {

// Supplies what a period end needs around its own calculations: the slot table, the path dialogue,
// file copies, units of writes and paged reports. A StepFiles is constructed first, which closes
// all files and refills the shared table with the payroll set; Add and Replace then alter the
// table, and Open acts on it. Table, record buffers and file status sit in the shared block, so
// code that works by slot number depends on the table filled last. PagedReport counts its lines in
// an integer the caller owns.
StepFiles::StepFiles() {
  const auto& lib = PayrollLibrary();
  PayrollFileSet set;
  set.dataPath = lib.PayrollDataPath;
  set.company = ProgramShared().CompanyCode;
  set.generation = lib.PayrollGeneration;
  set.glInstalled = lib.GLInstalled == "Y";
  set.glDataPath = lib.GLDataPath;
  set.glGeneration = lib.GLGeneration;
  CloseAllFiles();
  FillPayrollFileSlots(PayrollFileTable(set));
}

// An empty name marks a free slot and the lowest free one is taken, so the numbers follow the
// order of the calls. 0 means the table was full.
int16_t StepFiles::Add(const std::string& name, const std::string& description, int16_t mode) {
  auto& files = Shared().Files;
  for (int16_t slot = 1; slot <= kFileSlots; ++slot) {
    const size_t i = static_cast<size_t>(slot);
    if (!files.FileName[i].empty()) continue;
    files.FileName[i] = name;
    files.FileDescription[i] = description;
    files.FileMode[i] = mode;
    return slot;
  }
  return 0;
}

void StepFiles::Replace(int16_t slot, const std::string& name, const std::string& description, int16_t mode) {
  if (slot < 1 || slot > kFileSlots) return;
  auto& files = Shared().Files;
  const size_t i = static_cast<size_t>(slot);
  files.FileName[i] = name;
  files.FileDescription[i] = description;
  files.FileMode[i] = mode;
}

bool StepFiles::Open() {
  auto& s = Shared();
  CloseAllFiles();
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status == kStatusOk) return true;
  // The failed number is checked before it serves as an index; without a usable slot the message
  // goes out with no file description.
  const std::string description =
      failed >= 1 && failed <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failed)] : "";
  PayrollMessage("", description + (status == kStatusInUse ? " in use by another program." : " not found. "));
  return false;
}

int16_t WorkingDay() {
  const DateParse parsed = ParseDate(ProgramShared().WorkingDate);
  return parsed.status == 0 ? parsed.dayNumber : ParseDate(PayrollLibrary().ReportDate).dayNumber;
}

bool EmployeesOnFile() {
  EmployeeEntry first;
  if (FirstEmployeeEntryFrom("", first)) return true;
  PayrollMessage("041");
  ShowPayrollMenu();
  return false;
}

void EndExclusiveFunction() {
  CloseStepReport();
  LockModuleShared(PayrollLibrary().PayrollDataPath, "PR");
  ShowPayrollMenu();
}

std::string NormalisedPayrollPath() { return NormaliseDataPath(PayrollLibrary().PayrollDataPath).value_or(""); }

std::optional<std::string> TargetPath(const std::string& typed) {
  std::string path = TrimBoth(typed);
  // The separator goes on before normalising: "NEW" becomes "NEW\", and a path that already ends
  // in either slash is left alone. Blank input stays empty.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return NormaliseDataPath(path);
}

namespace {

// The directory a path in this system's form names, as the file services take it:
// without its trailing "/", "." for the current directory.
std::string DirectoryOf(const std::string& path) {
  // The length test keeps the root: "NEW/" gives "NEW", "/" stays "/" and an empty path gives ".".
  std::string directory = path;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory.empty() ? std::string(".") : directory;
}

}  // namespace

std::optional<std::string> AskGenerationPath(const std::string& showMarkup, const std::string& promptMarkup,
                                             uint16_t& leftWith) {
  const std::string dataPath = PayrollLibrary().PayrollDataPath;
  ShowMarkup(showMarkup + "[H]" + MarkupLiteral(dataPath) + "<>");
  std::string typed = dataPath;
  for (;;) {
    const PayrollFieldExit exit = EditPayrollText(promptMarkup, typed, 30);
    if (exit.Back() || exit.Leave()) {
      leftWith = exit.key;
      return std::nullopt;
    }
    const std::optional<std::string> path = TargetPath(typed);
    // Kind 0 is a directory and 1 is refused; other values lead to the offer to create it. A path
    // the rules refuse is not tested at all.
    int kind = 1;
    if (path) TestPath(DirectoryOf(*path), kind);
    if (kind == 0) return path;
    if (!path || kind == 1) {
      PayrollMessage("024");
      continue;
    }
    if (!PayrollMessageYesNo("025", "", "01KH]Do you wish to create it at this time?<Y004101>")) continue;
    int16_t made = 0;
    MakeDirectory(*path, made);
    // The directory is tested again after it is made, and the path is accepted only when both the
    // call and the test succeed.
    TestPath(DirectoryOf(*path), kind);
    if (made == 0 && kind == 0) return path;
    PayrollMessage("026");
  }
}

bool EnoughSpaceFor(const std::string& path) {
  // The employee, tax and transaction files' slots.
  const std::string slots = {static_cast<char>('0' + kEmployeeSlot), static_cast<char>('0' + kPayrollTaxSlot),
                             static_cast<char>('0' + kPayrollTransactionSlot)};
  // Half as much again in whole bytes: files of 1,001 bytes need 1,501. The slot string above
  // holds one digit per slot, so it works only for slot numbers below 10.
  const int64_t needed = SumFileSizes(1, slots) * 3 / 2;
  const int64_t free = GetDriveFreeSpace(1, DirectoryOf(path));
  if (free >= needed) return true;
  return PayrollMessageYesNo("054", "", PromptContinueYesNo());
}

bool ConfirmErase(const std::string& text, const std::string& prompt) {
  return PayrollMessageYesNo("", text, prompt, false);
}

int16_t DeleteKeyedFileIfPresent(const std::string& dataFile) {
  int exists = 2;
  FileExists(dataFile, exists);
  // A missing data file does not settle it: a key file left on its own is still deleted, so it
  // cannot meet a new file of the same name.
  if (exists != 0) {
    FileExists(KeyFileName(dataFile), exists);
    if (exists != 0) return kStatusOk;
  }
  int16_t status = 0;
  DeleteKeyedFile(dataFile, status);
  return status == 2 ? kStatusOk : status;
}

// The path must differ from the payroll data path: the target's transaction file is deleted before
// the copy, and with equal paths that would be the source itself.
int16_t CopyTaxAndTransactionFiles(const std::string& path, std::string& failed) {
  const auto& lib = PayrollLibrary();
  const std::string& co = ProgramShared().CompanyCode;
  const std::string tax = PayrollTaxFileName(path, co);
  const std::string transactions = PayrollTransactionFileName(path, co);
  ShowMarkup("[M1901KL]TAX FILE...<>");
  int16_t status = 0;
  CopyPlainFile(PayrollTaxFileName(lib.PayrollDataPath, co), tax, status);
  if (status != kStatusOk) {
    failed = "PRTAX.D" + co;
    DeleteFileIfPresent(tax);
    return status;
  }
  ShowMarkup("[M1901KL]TRANSACTION FILE...<>");
  status = DeleteKeyedFileIfPresent(transactions);
  if (status == kStatusOk) CopyKeyedFile(PayrollTransactionFileName(lib.PayrollDataPath, co), transactions, status);
  if (status != kStatusOk) {
    failed = "PRTRN.D" + co;
    // The tax file was copied without error but goes as well, so that it is not left without its
    // partner.
    DeleteFileIfPresent(tax);
    DeleteKeyedFileIfPresent(transactions);
    return status;
  }
  ShowMarkup("[M1901K]<>");
  return kStatusOk;
}

int16_t SwitchGeneration(const std::string& generation, std::optional<int16_t> nextPeriod,
                         const std::function<int16_t()>& alsoWrite) {
  auto& s = Shared();
  return WritePayrollUnit(s.Files.FileDescription[kOptionsSlot], [&]() -> int16_t {
    // These writes run first, and a failure returns before the options record is touched. Because
    // a busy file can lead to a retry, the function passed in must be able to run again from its
    // start.
    if (alsoWrite) {
      const int16_t written = alsoWrite();
      if (written != kStatusOk) return written;
    }
    // The read can miss the record while the file status still says OK; returned as it is, that
    // would look like a successful switch.
    if (!ReadRecordByExactKey(kOptionsSlot, 1, "PR")) return s.FileStatus == kStatusOk ? kStatusKeyNotFound : s.FileStatus;
    PayrollOptions options = PayrollOptionsLayout().Unpack(s.Files.RecordBuffer[kOptionsSlot]);
    options.employeeGeneration = generation;
    if (nextPeriod) options.glTransferPeriod = *nextPeriod;
    PayrollOptionsLayout().Pack(options, s.Files.RecordBuffer[kOptionsSlot]);
    // RewriteRecord takes no slot and works on the shared FileSlot, so it is set just before.
    s.FileSlot = kOptionsSlot;
    RewriteRecord();
    return s.FileStatus;
  });
}

void ShowRefusalWindow(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r") + line;
  PayrollMessage("", text, "03K][H]PRESS THE 'ENTER' KEY TO CONTINUE<I003601>");
}

int16_t AddEmployeeToFile(int16_t slot, const std::string& record0, const std::string& record1,
                          const std::string& record2) {
  const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(record0);
  return WritePayrollUnit(Shared().Files.FileDescription[static_cast<size_t>(slot)], [&] {
    // Only record 0 gets key 2, so a pass over key 2 meets an employee once. The first failure
    // skips the adds after it and becomes the unit's result.
    int16_t status =
        AddRecordWithKeys(slot, record0, {EmployeeKey1(r0.department, r0.employeeId, '0'), EmployeeKey2(r0)});
    if (status == kStatusOk) status = AddRecordWithKeys(slot, record1, {EmployeeKey1(r0.department, r0.employeeId, '1')});
    if (status == kStatusOk) status = AddRecordWithKeys(slot, record2, {EmployeeKey1(r0.department, r0.employeeId, '2')});
    return status;
  });
}

PagedReport::PagedReport(std::string title, std::vector<std::string> subheading, int& lines, int pageLines)
    : title_(std::move(title)), subheading_(std::move(subheading)), lines_(lines), pageLines_(pageLines) {}

void PagedReport::Heading() {
  lines_ = PrintReportHeading(PayrollLibrary().PayrollCompanyName, title_, lines_, SharedReport().Width);
  for (const std::string& line : subheading_) Line(line);
}

void PagedReport::Line(const std::string& text) {
  ReportLine(text);
  ++lines_;
}

void PagedReport::Body(const std::string& text) { Block({text}); }

void PagedReport::Block(const std::vector<std::string>& lines) {
  // With a limit of 56 and a count of 54, three lines fit (54 + 3 - 1 = 56) and four start a new
  // page (57). A block longer than a page is not split.
  const bool full = pageLines_ > 0 ? lines_ + static_cast<int>(lines.size()) - 1 > pageLines_
                                   : CheckPayrollPageBreak(static_cast<int>(lines.size()), lines_) == -1;
  if (full) Heading();
  for (const std::string& line : lines) Line(line);
}

bool OpenStepReport(const std::string& title, int width) {
  auto& report = SharedReport();
  // The width is set even when the output is already open, while the title of an open report is
  // left alone.
  SetReportWidth(width);
  if (report.IsOpen) return true;
  report.Title = title;
  int status = 0;
  OpenReportOutput(status);
  if (status == 0) return true;
  PayrollMessage("", "The report cannot be printed: " +
                         (report.Problem.empty() ? "error " + std::to_string(status) : report.Problem));
  return false;
}

void CloseStepReport() {
  if (!SharedReport().IsOpen) return;
  int status = 0;
  CloseReportOutput(status);
}

}  // namespace suite
