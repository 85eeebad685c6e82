// The payroll library over real files: a company set up with the starting tax
// file and demo employees, its tax records, header and options read back through
// the payroll file table, and a demo pay calculation on it. Also the G/L account
// formats, the choice-key index and the file-error text.
#include "payroll/lib/payroll_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/frame/module_frame.h"
#include "payroll/lib/company_files.h"
#include "payroll/lib/gl_account.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_engine.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// With '5', a three-digit number is moved up two places, 123 x 100 = 12300, and the account itself
// is updated too. A five-digit number passes as it is; other lengths give -1 and leave the account
// untouched.
TEST(GLAccountFormat, FiveDigitAccounts) {
  struct Case {
    double account, result, accountAfter;
  } cases[] = {{123, 12300, 12300}, {1234, -1, 1234}, {12345, 12345, 12345}, {99, -1, 99}, {100000, -1, 100000}};
  for (auto c : cases) {
    double result = 0, account = c.account;
    NormalizeGLAccountNumber(result, account, '5');
    EXPECT_EQ(result, c.result) << c.account;
    EXPECT_EQ(account, c.accountAfter) << c.account;
  }
}

// The same rule one digit up: four digits become six, 1234 x 100 = 123400, while five digits fit
// neither length and give -1.
TEST(GLAccountFormat, SixDigitAccounts) {
  struct Case {
    double account, result;
  } cases[] = {{1234, 123400}, {12345, -1}, {123456, 123456}, {999, -1}, {1000000, -1}};
  for (auto c : cases) {
    double result = 0, account = c.account;
    NormalizeGLAccountNumber(result, account, '6');
    EXPECT_EQ(result, c.result) << c.account;
  }
}

// The second argument is the width of an entry. In "E L " the "L" is character 3, which starts
// entry (3 - 1) / 2 + 1 = 2. A key that is absent or empty gives 0.
TEST(ChoiceKey, EntryNumberOrCharacterPosition) {
  EXPECT_EQ(ChoiceIndexOf("ABC", 1, "B"), 2);
  EXPECT_EQ(ChoiceIndexOf("E L ", 2, "L"), 2);   // "L" starts entry 2
  EXPECT_EQ(ChoiceIndexOf("AXBY", 2, "X"), 2);   // inside entry 1: the character position
  EXPECT_EQ(ChoiceIndexOf("ABC", 1, "Z"), 0);
  EXPECT_EQ(ChoiceIndexOf("ABC", 1, ""), 0);
}

// A positive number is printed with a blank in the sign's place, so 130 and 5 stay apart, while
// the minus sign takes that blank and -1, -1 run together.
TEST(FileErrorText, NumbersCarryTheirLeadingBlank) {
  EXPECT_EQ(PayrollFileErrorText(130, 5, 3), "Error Number  130 5 occured! file  3");
  EXPECT_EQ(PayrollFileErrorText(-1, -1, 2), "Error Number -1-1 occured! file  2");
}

TEST(PayrollMessages, ShippedFilesHoldTheirEntries) {
  // Binary mode keeps the line ends as shipped. A file that cannot be opened reads as an empty
  // string, so a wrong path shows up in the entry checks below.
  const auto read = [](const char* name) {
    std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/payroll/messages/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string errors = read("PRERROR");
  EXPECT_EQ(ParseMessageEntry(errors, 53),
            std::vector<std::string>{"This employee is in an end-of-period step; exceptions cannot be entered."});
  EXPECT_EQ(ParseMessageEntry(errors, 47).size(), 2u);
  EXPECT_EQ(ParseMessageEntry(read("PRHELP2"), 137).size(), 2u);
}

// Gives each test an empty directory named after the process, so test programs running side by
// side do not collide, and a fresh shared file block, so no slot or status carries over from the
// test before.
class SetUpCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = "payroll-setup-" + std::to_string(getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    Shared() = SharedFileBlock{};
  }
  void TearDown() override {
    // The files are closed before their directory is removed.
    CloseAllFiles();
    std::filesystem::remove_all(dir_);
  }
  // Opens the company's payroll file table (without the G/L and company files).
  void OpenPayrollFiles() {
    auto table = PayrollFileTable({dir_, "01", "01", false, "", ""});
    // The last entry is dropped before the slots are filled, so OpenSlotFiles does not try to open
    // it.
    table.pop_back();
    FillPayrollFileSlots(table);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0) << "slot " << failed;
  }
  std::string dir_;
};

TEST_F(SetUpCompany, AnEmptyTaxFileReplacesAnOldOneAndABlankNameIsRefused) {
  const std::string name = dir_ + "/PRTAX.D01";
  { std::ofstream(name, std::ios::binary) << std::string(192, 'X'); }
  // Starts at -1 so that the 0 expected below must come from CreateEmptyFile.
  int flag = -1;
  CreateEmptyFile(flag, name);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(std::filesystem::file_size(name), 0u);
  CreateEmptyFile(flag, "");
  EXPECT_EQ(flag, kStatusBadName);
}

TEST_F(SetUpCompany, CreatesTheFilesOnceAndRefusesASecondTime) {
  ASSERT_EQ(CreatePayrollCompanyFiles(dir_, "01", false), 0);
  for (const char* f : {"PRCOMP.D01", "PR01EMP.D01", "PRTRN.D01", "PRTAX.D01"})
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + f)) << f;
  // One 192-byte record for each of the 321 tax records, 61,632 bytes in all.
  EXPECT_EQ(std::filesystem::file_size(dir_ + "/PRTAX.D01"), 321u * 192u);
  EXPECT_EQ(CreatePayrollCompanyFiles(dir_, "01", true), kStatusExists);
  // The company number ends up in the file names, as in PRCOMP.D01, so one holding a path
  // separator is refused, as is a directory that leads upwards.
  EXPECT_EQ(CreatePayrollCompanyFiles(dir_, "0/", true), kStatusBadName);
  EXPECT_EQ(CreatePayrollCompanyFiles("../elsewhere", "02", true), kStatusBadName);
}

TEST_F(SetUpCompany, OptionsHeaderAndTaxRecordsReadBack) {
  ASSERT_EQ(CreatePayrollCompanyFiles(dir_, "01", true), 0);
  OpenPayrollFiles();
  const std::string co = ReadPayrollOptionsRecord();
  EXPECT_EQ(co.substr(0, 2), "CO");
  // The slot, key number, key value and operation in the shared block are the arguments of
  // SeekKey, so all are set before the call. ReadRecord then fills the buffer of the same slot.
  Shared().FileSlot = 1;
  Shared().Files.KeyNumber[1] = 1;
  Shared().Files.KeyValue[1] = "PR";
  Shared().RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  ReadRecord();
  const PayrollOptions options = PayrollOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
  EXPECT_EQ(options.employeeGeneration, "01");
  EXPECT_EQ(options.glInterface, 'Y') << "the demo company posts its payroll to the G/L";
  EXPECT_FLOAT_EQ(options.overtime1Factor, 1.5f);

  Shared().FileSlot = 2;
  const EmployeeFileHeader header = EmployeeFileHeaderLayout().Unpack(ReadFileHeader());
  EXPECT_GE(header.currentMonth, 1);
  // Whole-number division groups the months by three: month 3 gives 2 / 3 + 1 = 1, month 4 gives 3
  // / 3 + 1 = 2.
  EXPECT_EQ(header.currentQuarter, (header.currentMonth - 1) / 3 + 1);

  const std::string federal = ReadTaxRecord(kFederalRecord);
  EXPECT_DOUBLE_EQ(FederalTaxFiguresLayout().Unpack(federal).socialSecurityWageBase, 184500.00);
  std::string changed = federal;
  changed[41] = 'X';
  WriteTaxRecord(kFederalRecord, changed);
  EXPECT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(ReadTaxRecord(kFederalRecord), changed);
  // 322 is one past the last record. The next write has a valid number but only five characters;
  // both must be refused with the same status.
  WriteTaxRecord(322, changed);
  EXPECT_EQ(Shared().FileStatus, kStatusBadTaxRecord);
  WriteTaxRecord(4, "short");
  EXPECT_EQ(Shared().FileStatus, kStatusBadTaxRecord);
  EXPECT_GT(SumFileSizes(1, "23"), 321 * 192);
}

TEST_F(SetUpCompany, AFailedTaxReadGoesBackToTheMenu) {
  ASSERT_EQ(CreatePayrollCompanyFiles(dir_, "01", false), 0);
  OpenPayrollFiles();
  // The queued Enter answers the wait for a key when the read of record 0 fails; the exception
  // then abandons the function.
  UseMemoryTerminal("{Enter}");
  EXPECT_THROW(ReadTaxRecord(0), ResumeAtModuleMenu);
  EXPECT_EQ(SharedScreen().InputResult, kKeyShiftF10);
}

TEST_F(SetUpCompany, DemoEmployeeGetsABelievableWeeklyCheck) {
  ASSERT_EQ(CreatePayrollCompanyFiles(dir_, "01", true), 0);
  OpenPayrollFiles();
  // Employees in key-2 order: five of them, each with records "0", "1", "2".
  auto& s = Shared();
  s.FileSlot = 2;
  s.Files.KeyNumber[2] = 2;
  s.Files.KeyValue[2] = "";
  s.RecordOperation = kSeekFirst;
  SeekKey();
  int employees = 0;
  EmployeeRecord0 ann;
  // An empty search key equals no stored key, so a seek that lands on a different key still counts
  // as found. Another status ends the loop.
  while (s.FileStatus == 0 || s.FileStatus == kStatusFoundNewKey) {
    ReadRecord();
    const EmployeeRecord0 e = EmployeeRecord0Layout().Unpack(s.Files.RecordBuffer[2]);
    if (e.employeeId == "1001") ann = e;
    ++employees;
    s.RecordOperation = kSeekNext;
    SeekKey();
  }
  // Key 2 leads to record "0" alone; if all three records of an employee were indexed, the count
  // would be 15.
  EXPECT_EQ(employees, 5);
  ASSERT_EQ(ann.name.substr(0, 10), "BAKER, ANN");
  EXPECT_EQ(ann.taxCodes[0].number, 0);

  const TaxRecordReader read = SlotTaxRecordReader();
  std::string fault;
  const auto tables = LoadTaxTables(read, fault);
  ASSERT_TRUE(tables) << fault;
  EXPECT_EQ(tables->deductions.name[0], "HEALTH  ");
  EmployeeTaxData employee;
  employee.federalStatus = ann.federalStatus;
  TaxCalculation calc;
  calc.periodsPerYear = 52;
  // 40 hours at 22.50 (the rate is kept in thousandths).
  calc.amounts(kThisPeriod, pay_column::kGross) = 40 * ann.payRateTimesTen / 10;
  // calc carries both input and result: the gross of 900.00 goes in, and the tax columns of the
  // same row are filled. An empty list means no problems.
  ASSERT_TRUE(ComputeTaxesAndDeductions(*tables, read, employee, calc).empty());
  // 46,800 a year, single: 1,240.00 + 12 % of (46,800 - 28,500) = 3,436.00 a year.
  EXPECT_DOUBLE_EQ(calc.amounts(kThisPeriod, pay_column::kFederal), 66.08);
  // 6.2 % of 900.00 is 55.80 and 1.45 % is 13.05, together 68.85.
  EXPECT_DOUBLE_EQ(calc.amounts(kThisPeriod, pay_column::kFica), 68.85);
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

TEST(PayrollReportPages, HeadingLinesPageBreakAndEndLineOnADiskReport) {
  const std::string file = "payroll-report-" + std::to_string(getpid()) + ".txt";
  auto& report = SharedReport();
  report = ReportOutput{};
  report.Destination = "D";
  report.DiskFileName = file;
  int status = -1;
  OpenReportOutput(status);
  ASSERT_EQ(status, 0);
  auto& lib = PayrollLibrary();
  lib.ReportDestination = "D";
  lib.ReportDate = "12/18/26";
  lib.DiskPageLength = 10;
  int lines = 0;
  lines = PrintReportHeading("DEMO COMPANY", "PAYROLL REGISTER", lines, 80);
  EXPECT_EQ(lines, 5);
  int breaks = 0;
  for (int i = 0; i < 8; ++i) {
    // The first page goes from 5 to 8 lines, and 8 + 2 reaches the length of 10, so the break
    // comes before the fourth employee line. The second comes before the seventh, leaving two
    // lines on page three.
    if (CheckPayrollPageBreak(2, lines) == -1) {
      ++breaks;
      lines = PrintReportHeading("DEMO COMPANY", "PAYROLL REGISTER", lines, 80);
    }
    ReportLine("EMPLOYEE LINE");
    ++lines;
  }
  PrintEndOfReport(lines, "PAYROLL REGISTER");
  // The report must be finished before the file is read back, since this step also ends the last
  // page.
  FinishReportOutput(status);
  ASSERT_EQ(status, 0) << report.Problem;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(file);
  // A 10-line page holds the 5 heading lines and 3 lines before the next needs 2 more.
  EXPECT_EQ(breaks, 2);
  EXPECT_NE(text.find("PAYROLL REGISTER"), std::string::npos);
  EXPECT_NE(text.find("*** End of PAYROLL REGISTER ***"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);  // two breaks and the end of the last page
  // The library state is shared by the whole program, so the short page length and disk
  // destination are put back for later tests.
  lib = PayrollLibraryState{};
}

}  // namespace
}  // namespace suite
