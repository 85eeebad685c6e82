// Reports to a disk file, to a printer through a fake spooler on PATH, to a full
// device and to the screen's line store, compared byte for byte.
#include "runtime/reports/report_output.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/program/lock_service.h"
#include "runtime/program/tests/test_dirs.h"
#include "runtime/reports/printer_table.h"

namespace suite {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Two pages of a customer list as the report calls print them.
void PrintCustomerList() {
  int status = -1, lines = 0;
  OpenReportOutput(status);
  ASSERT_EQ(status, 0) << SharedReport().Problem;
  NewReportPage(lines);
  ReportHeading("Acme Hardware", "Customer List", "03/31/97", lines);
  ReportLine("C00001 Baker's Supply        \xB3 1,250.00");  // a CP437 bar stays a byte
  ++lines;
  NewReportPage(lines);
  ReportHeading("Acme Hardware", "Customer List", "03/31/97", lines);
  ReportEnd("Customer List");
  CheckReportLine(status);
  EXPECT_EQ(status, 0);
}

// 80 columns: "Acme Hardware" (13) centred after 33 blanks, "PAGE n" in columns 75-80.
// The end of the report finishes its last page with a form feed as well.
std::string ExpectedCustomerList() {
  const auto heading = [](char page) {
    return "03/31/97" + std::string(25, ' ') + "Acme Hardware" + std::string(28, ' ') + "PAGE " + page + "\n";
  };
  const std::string title = std::string(33, ' ') + "Customer List\n\n";
  return heading('1') + title + "C00001 Baker's Supply        \xB3 1,250.00\n" + "\f" + heading('2') + title +
         "*** End of Customer List ***\n" + "\f";
}

TEST(DiskReport, IsWrittenByteForByteIntoTheDataDirectory) {
  TempDir dir;
  ReportOutput& r = SharedReport();
  r.Destination = "D";
  r.DiskFileName = ResolveReportFileName("  CUSTLIST.TXT ", dir.path());
  EXPECT_EQ(r.DiskFileName, dir / "CUSTLIST.TXT");
  SetReportWidth(80);
  PrintCustomerList();
  int status = -1;
  FinishReportOutput(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadAll(dir / "CUSTLIST.TXT"), ExpectedCustomerList());
}

TEST(DiskReport, TypedFileNames) {
  ScopedEnv drive("SUITE_DRIVE_R", "/srv/reports");
  // Backslash names map as the data paths of the records do.
  EXPECT_EQ(ResolveReportFileName("AGING\\MARCH.TXT", "/srv/books/acme/"), "/srv/books/acme/AGING/MARCH.TXT");
  EXPECT_EQ(ResolveReportFileName("\\AGING.TXT", "/srv/books/acme/"), "/srv/books/acme/AGING.TXT");
  EXPECT_EQ(ResolveReportFileName("r:\\ar\\AGING.TXT", "/srv/books/acme/"), "/srv/reports/ar/AGING.TXT");
  EXPECT_EQ(ResolveReportFileName("C:\\AGING.TXT", "/srv/books/acme/"), "/srv/books/acme/AGING.TXT");
  EXPECT_EQ(ResolveReportFileName("..\\..\\AGING.TXT", "/srv/books/acme/"), "") << "climbs out of the data directory";
  EXPECT_EQ(ResolveReportFileName("list.txt", "/srv/books/acme/"), "/srv/books/acme/list.txt");
  EXPECT_EQ(ResolveReportFileName("list.txt", "/srv/books/acme"), "/srv/books/acme/list.txt");
  EXPECT_EQ(ResolveReportFileName("list.txt", ""), "list.txt");  // the current directory
  EXPECT_EQ(ResolveReportFileName("/tmp/list.txt", "/srv"), "/tmp/list.txt");
  EXPECT_EQ(ResolveReportFileName("   ", "/srv"), "");
  EXPECT_EQ(ResolveReportFileName("a\nb", "/srv"), "");
}

// A keyed data file of the suite: an SQLite database at ".D", its key definitions at ".K".
void MakeDataFile(const std::string& dataFile, const std::string& keyFile) {
  std::ofstream(dataFile, std::ios::binary) << std::string("SQLite format 3\0", 16) << "customer pages";
  std::ofstream(keyFile) << "key definitions";
}

// A report file name typed as the options file's name must not wipe the options.
TEST(DiskReport, NeverReplacesADataFileOfTheSuite) {
  TempDir dir;
  MakeDataFile(dir / "ARCOMP.D01", dir / "ARCOMP.K01");
  std::ofstream(dir / "OLDLIST.TXT") << "last month's list";
  ReportOutput& r = SharedReport();
  r.Destination = "D";
  for (const char* name : {"ARCOMP.D01", "ARCOMP.K01", "ARCOMP.D01-wal", "ARCOMP.D01-journal"}) {
    EXPECT_TRUE(IsSuiteDataFile(dir / name)) << name;
    r.DiskFileName = dir / name;
    int status = -1;
    OpenReportOutput(status);
    EXPECT_EQ(status, 75) << name;
    EXPECT_NE(r.Problem.find("is a data file of the suite"), std::string::npos) << r.Problem;
  }
  EXPECT_EQ(ReadAll(dir / "ARCOMP.D01"), std::string("SQLite format 3\0", 16) + "customer pages");
  EXPECT_EQ(ReadAll(dir / "ARCOMP.K01"), "key definitions");
  EXPECT_FALSE(IsSuiteDataFile(dir / "OLDLIST.TXT"));
  EXPECT_FALSE(IsSuiteDataFile(dir / "NEWLIST.TXT"));
  r.DiskFileName = dir / "OLDLIST.TXT";  // an earlier report is replaced as before
  SetReportWidth(80);
  PrintCustomerList();
  int status = -1;
  FinishReportOutput(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadAll(dir / "OLDLIST.TXT"), ExpectedCustomerList());
}

// A fake spooler on PATH: keeps its arguments and a copy of the job, or refuses it.
class FakeSpooler : public ::testing::Test {
 protected:
  void Install(int exitCode) {
    std::ofstream lp(dir_ / "lp");
    lp << "#!/bin/sh\n"
          "printf '%s\\n' \"$@\" > \"" << dir_.path() << "/args\"\n"
          "for last; do :; done\n"
          "cat \"$last\" > \"" << dir_.path() << "/job\"\n"
          "ls /proc/$$/fd > \"" << dir_.path() << "/descriptors\"\n";
    if (exitCode != 0) lp << "echo 'lp: The printer or class does not exist.' >&2\n";
    lp << "exit " << exitCode << "\n";
    lp.close();
    chmod((dir_ / "lp").c_str(), 0700);
    path_.emplace("PATH", dir_.path() + ":" + std::getenv("PATH"));
    PrinterEntry& printer = SharedPrinterTable().Printers[2];
    printer = PrinterEntry{};
    printer.Name = "Office laser";
    printer.Route = PrinterRoute::Spooler;
    printer.Queue = "office";
    SharedReport().Destination = "2";
    SharedReport().Title = "Customer List";
  }
  TempDir dir_;
  std::optional<ScopedEnv> path_;
};

TEST_F(FakeSpooler, PrinterReportReachesTheSpoolerByteForByte) {
  Install(0);
  PrintCustomerList();
  int status = -1;
  FinishReportOutput(status);
  EXPECT_EQ(status, 0) << SharedReport().Problem;
  EXPECT_EQ(ReadAll(dir_ / "job"), ExpectedCustomerList());
  const std::string args = ReadAll(dir_ / "args");
  ASSERT_EQ(args.rfind("-d\noffice\n-t\nCustomer List\n/", 0), 0u) << args;
  const std::string spoolFile = args.substr(args.rfind('\n', args.size() - 2) + 1, std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(spoolFile.substr(0, spoolFile.size() - 1))) << "spool file left behind";
}

// A module lock hold survives program starts, so it is open without close-on-exec:
// the spooler must not get it, or a spooler that lingers would keep the module held.
TEST_F(FakeSpooler, TheSpoolerGetsNoLockHoldOfTheProgram) {
  Install(0);
  int16_t handle = 0;
  int lockStatus = -1;
  LockServiceOpenExclusive(dir_ / "ARUTMU.S01", handle, lockStatus);
  ASSERT_EQ(lockStatus, kLockGranted);
  PrintCustomerList();
  int status = -1;
  FinishReportOutput(status);
  EXPECT_EQ(status, 0) << SharedReport().Problem;
  std::istringstream descriptors(ReadAll(dir_ / "descriptors"));
  std::vector<int> open;
  for (int fd; descriptors >> fd;) open.push_back(fd);
  ASSERT_FALSE(open.empty());
  for (int fd : open) EXPECT_LT(fd, kFirstLockHandle) << "the spooler inherited the hold " << handle;
  LockServiceClose(handle, lockStatus);
}

TEST_F(FakeSpooler, RefusedJobIsReportedAndTheReportKept) {
  Install(1);
  PrintCustomerList();
  int status = -1;
  FinishReportOutput(status);
  EXPECT_EQ(status, 57);
  const std::string& problem = SharedReport().Problem;
  EXPECT_NE(problem.find("The printer or class does not exist."), std::string::npos) << problem;
  const size_t at = problem.find("kept in ");
  ASSERT_NE(at, std::string::npos) << problem;
  const std::string kept = problem.substr(at + 8, problem.size() - at - 9);
  EXPECT_EQ(ReadAll(kept), ExpectedCustomerList());
  struct stat st{};
  ASSERT_EQ(stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the spool file is private";
  std::filesystem::remove(kept);
}

TEST(PrinterDevice, FullDeviceEndsThePrintThroughTheLineCheck) {
  PrinterEntry& printer = SharedPrinterTable().Printers[3];
  printer = PrinterEntry{};
  printer.Route = PrinterRoute::File;
  printer.Path = "/dev/full";
  SharedReport().Destination = "3";
  int status = -1, lines = 0;
  OpenReportOutput(status);
  ASSERT_EQ(status, 0);
  NewReportPage(lines);
  ReportLine("Check register");
  CheckReportLine(status);
  EXPECT_EQ(status, 61);
  FinishReportOutput(status);
  EXPECT_EQ(status, 61);
  EXPECT_FALSE(SharedReport().Problem.empty());
}

// Two reports on a printer that appends to a file: the second starts on a new sheet.
TEST(PrinterDevice, TheNextReportStartsOnANewSheet) {
  TempDir dir;
  PrinterEntry& printer = SharedPrinterTable().Printers[3];
  printer = PrinterEntry{};
  printer.Route = PrinterRoute::File;
  printer.Path = dir / "printer3.txt";
  SharedReport().Destination = "3";
  for (const char* line : {"Check register", "Deduction register"}) {
    int status = -1, lines = 0;
    OpenReportOutput(status);
    ASSERT_EQ(status, 0);
    NewReportPage(lines);
    ReportLine(line);
    FinishReportOutput(status);
    ASSERT_EQ(status, 0);
  }
  EXPECT_EQ(ReadAll(dir / "printer3.txt"), "Check register\n\fDeduction register\n\f");
  // A report that printed nothing, or ended its last page itself, adds no empty sheet.
  int status = -1, lines = 0;
  OpenReportOutput(status);
  FinishReportOutput(status);
  OpenReportOutput(status);
  NewReportPage(lines);
  ReportLine("Hours report");
  NewReportPage(lines);
  FinishReportOutput(status);
  EXPECT_EQ(ReadAll(dir / "printer3.txt"), "Check register\n\fDeduction register\n\fHours report\n\f");
}

TEST(DiskReport, ANameThatCannotBeWrittenIsRefusedWithTheReason) {
  TempDir dir;
  std::filesystem::create_directory(dir / "AGING");
  std::ofstream(dir / "LIST.TXT") << "last month";
  struct Case {
    std::string name;
    std::string reason;  // "" when the name can be written
  } cases[] = {
      {dir / "NEW.TXT", ""},
      {dir / "LIST.TXT", ""},
      {dir / "AGING", "is a folder"},
      {dir / "NOFOLDER/LIST.TXT", "does not exist"},
  };
  for (const Case& c : cases) {
    const std::string why = ReportFileProblem(c.name);
    if (c.reason.empty()) {
      EXPECT_EQ(why, "") << c.name;
    } else {
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
  }
  if (geteuid() != 0) {
    std::filesystem::create_directory(dir / "LOCKED");
    std::filesystem::permissions(dir / "LOCKED", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_NE(ReportFileProblem(dir / "LOCKED/LIST.TXT").find("cannot be written"), std::string::npos);
    std::filesystem::permissions(dir / "LOCKED", std::filesystem::perms::owner_all);
  }
}

TEST(PrinterDevice, PrinterNotSetUpIsRefusedAtTheOpen) {
  SharedPrinterTable().Printers[4] = PrinterEntry{};
  SharedReport().Destination = "4";
  int status = -1;
  OpenReportOutput(status);
  EXPECT_EQ(status, 57);
  EXPECT_EQ(SharedReport().Problem, "Printer 4 is not set up in the printer settings.");
}

TEST(ScreenReport, KeepsTheLinesForTheViewerWithABlankBetweenPages) {
  SharedReport().Destination = "S";
  int status = -1, lines = 0;
  OpenReportOutput(status);
  NewReportPage(lines);
  ReportLine("page one");
  NewReportPage(lines);
  ReportLine("page two");
  FinishReportOutput(status);
  EXPECT_EQ(SharedReport().ScreenLines, (std::vector<std::string>{"page one", "", "page two"}));
}

}  // namespace
}  // namespace suite
