// The receivables file table: slots, names and modes for the main combinations of
// group, function, general ledger, invoicing and point of sale; and the opener over
// real files, including a refused open.
#include "receivables/lib/ar_files.h"

#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

// Checks the planning of the receivables file table first, then its opening over real files.
// PlanArFileTable turns a set of inputs into an ordered list whose entry n becomes slot n + 1, and
// Inputs supplies company 01 with period 07 so that a mix-up shows in a file name. The opening
// tests choose a function with RunningFunction and queue their keys before OpenArFiles, which
// fills the slot numbers in ArShared() and leaves a slot of 0 for a file the function does not
// use. FileStatus is 0 on success and -1 when the function is refused.
ArFileTableInputs Inputs(int group, int selection) {
  ArFileTableInputs in;
  in.group = group;
  in.selection = selection;
  in.companyCode = "01";
  in.receivablesPath = "AR/";
  in.periodCode = "07";
  in.glPath = "GL/";
  in.chartGeneration = "03";
  return in;
}

// The names are picked by the numeric value of the role, so this list must keep the order of the
// role enumeration. A new role without a name here would shift the others or read past the end.
std::string Roles(const std::vector<ArTableSlot>& table) {
  static const char* names[] = {"OPT", "CUST", "DIST", "TAX", "SHIP", "AUTO", "TRAN", "TGLT", "CHART", "SIINV", "SUP", "COMP"};
  std::string out;
  for (const auto& slot : table) out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(slot.role)];
  return out;
}

// Lists the modes in slot order, so the nth number belongs to the nth name from Roles.
std::string Modes(const std::vector<ArTableSlot>& table) {
  std::string out;
  for (const auto& slot : table) out += (out.empty() ? "" : " ") + std::to_string(slot.mode);
  return out;
}

// Rules that hold across the cases: the first seven roles keep slots 1 to 7, the optional files
// follow in the order TGLT, CHART, SIINV, SUP, and COMP comes last. COMP therefore moves from slot
// 8 with no optional file to slot 12 with all of them. TGLT appears in the group 2 cases and in no
// other.
TEST(ArFileTable, SlotsAndModesByFunction) {
  struct Case {
    const char* function; int group; int selection; bool gl; bool invoicing; bool pos;
    const char* roles; const char* modes;
  };
  // Read roles and modes in pairs. For sales tax, "6 6 14 15" gives OPT 6, CUST 6, DIST 14 and TAX
  // 15. Point of sale also changes what a selection number means: selection 6 of group 1 puts 15
  // on OPT without it, but with it that happens at selection 7.
  const Case cases[] = {
      {"maintain customers", 1, 1, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN COMP", "6 6 14 6 6 6 6 6"},
      {"maintain ship-to addresses", 1, 2, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN COMP", "6 6 14 14 6 6 6 6"},
      {"maintain sales tax", 1, 3, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN COMP", "6 6 14 15 6 6 6 6"},
      {"maintain distribution", 1, 4, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN COMP", "6 6 15 6 6 6 6 6"},
      {"maintain automatic transactions", 1, 5, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN COMP", "6 6 6 6 6 6 6 6"},
      {"maintain options", 1, 6, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN COMP", "15 6 14 6 6 6 6 6"},
      {"options with point of sale is 7", 1, 7, false, false, true, "OPT CUST DIST TAX SHIP AUTO TRAN SUP COMP", "15 6 14 6 6 6 6 6 6"},
      {"point-of-sale set-up is 6", 1, 6, false, false, true, "OPT CUST DIST TAX SHIP AUTO TRAN SUP COMP", "6 6 14 14 6 6 6 6 6"},
      {"query", 2, 1, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN TGLT COMP", "14 6 14 14 6 6 6 6 6"},
      {"enter transactions", 2, 2, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN TGLT COMP", "6 6 6 6 6 6 6 6 6"},
      {"apply service charges", 2, 5, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN TGLT COMP", "6 6 14 14 6 6 6 6 6"},
      {"journal entries", 2, 6, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN TGLT COMP", "6 6 14 14 6 6 6 6 6"},
      {"close period", 2, 7, false, false, false, "OPT CUST DIST TAX SHIP AUTO TRAN TGLT COMP", "15 6 14 14 6 6 6 6 6"},
      {"report with ledger and invoicing", 3, 1, true, true, false, "OPT CUST DIST TAX SHIP AUTO TRAN CHART SIINV COMP", "14 6 14 14 6 6 6 6 14 6"},
      {"processing with all three", 2, 3, true, true, true,
       "OPT CUST DIST TAX SHIP AUTO TRAN TGLT CHART SIINV SUP COMP", "6 6 6 6 6 6 6 6 6 14 6 6"},
  };
  for (const Case& c : cases) {
    // Adds the function's name to a failure, since the cases share the same check lines.
    SCOPED_TRACE(c.function);
    ArFileTableInputs in = Inputs(c.group, c.selection);
    in.glInstalled = c.gl;
    in.invoicingInstalled = c.invoicing;
    in.pointOfSale = c.pos;
    std::string fault;
    const auto table = PlanArFileTable(in, fault);
    // A refused plan is empty and has a fault text, so checking the text first gives the reason
    // rather than just a mismatch of roles.
    EXPECT_EQ(fault, "");
    EXPECT_EQ(Roles(table), c.roles);
    EXPECT_EQ(Modes(table), c.modes);
  }
}

// Group 2 with all three options on gives the longest table, 12 entries. Index 0 is slot 1, so
// t[8] is what the opener would put in slot 9.
TEST(ArFileTable, NamesAndDescriptions) {
  ArFileTableInputs in = Inputs(2, 2);
  in.glInstalled = in.invoicingInstalled = in.pointOfSale = true;
  std::string fault;
  const auto t = PlanArFileTable(in, fault);
  ASSERT_EQ(t.size(), 12u);
  EXPECT_EQ(t[0].fileName, "AR/ARCOMP.D01");
  EXPECT_EQ(t[0].description, "A/R Options File For 01");
  EXPECT_EQ(t[1].fileName, "AR/AR07CUST.D01");
  EXPECT_EQ(t[2].description, "G/L Account Distribution File In A/R For 01");
  EXPECT_EQ(t[6].fileName, "AR/AR07TRAN.D01");
  EXPECT_EQ(t[7].fileName, "AR/AR07TGLT.D01");
  EXPECT_EQ(t[7].description, "A/R Temporary G/L Transaction File For 01");
  // The chart's name takes the ledger path and chart generation 03, not the receivables path and
  // period 07. The options and invoice files carry no period either, and the company file has no
  // path at all.
  EXPECT_EQ(t[8].fileName, "GL/GL03MST.D01");
  EXPECT_EQ(t[9].fileName, "AR/SIINV.D01") << "invoicing keeps its files in the receivables path";
  EXPECT_EQ(t[9].description, "SI Invoice header File For 01");
  EXPECT_EQ(t[10].fileName, "AR/AR07SUP.D01");
  EXPECT_EQ(t[10].description, "SUPPLEMENTAL CUSTOMER FILE FOR 01");
  EXPECT_EQ(t[11].fileName, "COMP.D@@");
}

// The codes become part of file names, so "0/" or ".." could lead to another directory. A bad code
// has to empty the whole table, not just one entry, and leave a fault text.
TEST(ArFileTable, BadCodesNameNoFile) {
  for (const char* period : {"7", "0/", "..", "  "}) {
    ArFileTableInputs in = Inputs(1, 1);
    in.periodCode = period;
    std::string fault;
    EXPECT_TRUE(PlanArFileTable(in, fault).empty()) << period;
    EXPECT_NE(fault, "");
  }
  ArFileTableInputs in = Inputs(1, 1);
  // The ledger is switched on because the chart generation is used in the name of the chart file.
  // The fault text must say which code was wrong.
  in.glInstalled = true;
  in.chartGeneration = "/x";
  std::string fault;
  EXPECT_TRUE(PlanArFileTable(in, fault).empty());
  EXPECT_NE(fault.find("chart generation"), std::string::npos);
}

// Stops short of choosing a function and opening the files, so that a test can first remove,
// damage or hold a file, or change the company's modules.
class ArOpenTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    InstallProgram("MENU.RTM");
  }
};

// With no ledger, invoicing or point of sale, the temporary ledger file takes slot 8 and the
// company file slot 9, while the chart's slot stays 0. The period 01 comes from the company's own
// files and appears in AR01CUST.D01.
TEST_F(ArOpenTest, EnterTransactionsOpensTheProcessingTable) {
  RunningFunction(2, 2);
  Keys("");
  SharedReport().PageNumber = 4;  // left by the last report
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(SharedReport().PageNumber, 0);
  const auto& ar = ArShared();
  EXPECT_EQ(ar.PeriodCode, "01");
  EXPECT_EQ(ar.ArOptionsFileSlot, 1);
  EXPECT_EQ(ar.CustomerFileSlot, 2);
  EXPECT_EQ(ar.TransactionFileSlot, 7);
  EXPECT_EQ(ar.TempGLFileSlot, 8);
  EXPECT_EQ(ar.GLAccountFileSlot, 0);
  EXPECT_EQ(ar.CompanyFileSlot, 9);
  EXPECT_EQ(Shared().Files.FileName[2], "AR01CUST.D01");
  EXPECT_EQ(Shared().Files.FileMode[3], 6);
  EXPECT_EQ(ar.Options.termsDescriptions[0], "Net 30     ");
  EXPECT_EQ(SuiteCopies().PrinterNumber[4], '2');
}

// Without the temporary ledger file the company file moves up from slot 9 to 8, so code must use
// CompanyFileSlot and not a fixed number.
TEST_F(ArOpenTest, MaintenanceHasNoTemporaryGLFile) {
  RunningFunction(1, 1);
  Keys("");
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(ArShared().TempGLFileSlot, 0);
  EXPECT_EQ(ArShared().CompanyFileSlot, 8);
}

// The files themselves are all present here. The function is refused because terminal 07 has no
// printer record, which shows that the opener does more than open files.
TEST_F(ArOpenTest, MissingPrinterAssignmentIsReported) {
  RunningFunction(2, 2);
  ProgramShared().TerminalId = "07";
  auto& keys = Keys("{Enter}{Esc}");
  OpenArFiles();
  EXPECT_EQ(Shared().FileStatus, -1);
  EXPECT_TRUE(keys.ShowedMessage("Accounts Receivable Printer Assignments Record For Terminal 07 not found."))
      << keys.Messages();
}

TEST_F(ArOpenTest, OptionsFileHeldElsewhereRefusesTheFunctionWithMessage001) {
  RunningFunction(2, 2);
  int16_t handle = 0, status = -1;
  // Holds the options file through a handle outside the slot table, as another program would. That
  // file is slot 1, so the opener stops before a customer slot is given out, and CustomerFileSlot
  // stays 0.
  OpenKeyedFileDenyWrite("ARCOMP.D01", handle, status);
  ASSERT_EQ(status, 0);
  auto& keys = Keys("{Enter}{Esc}");
  OpenArFiles();
  CloseFileHandle(handle);
  EXPECT_EQ(Shared().FileStatus, -1);
  EXPECT_TRUE(keys.Showed("A file needed by this function is in use")) << keys.Snapshots().front();
  EXPECT_EQ(ArShared().CustomerFileSlot, 0);
}

// The message uses the description from the table, not the name AR01SHIP.D01, so a changed
// description also changes what the user reads.
TEST_F(ArOpenTest, MissingFileIsNamedInTheMessage) {
  RunningFunction(1, 1);
  std::filesystem::remove("AR01SHIP.D01");
  auto& keys = Keys("{Enter}{Esc}");
  OpenArFiles();
  EXPECT_EQ(Shared().FileStatus, -1);
  EXPECT_TRUE(keys.ShowedMessage("A/R Ship-To Address File For 01 Not Found.")) << keys.Messages();
}

TEST_F(ArOpenTest, AFileThatIsThereButCannotBeOpenedSaysWhy) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* message;
    bool needsPermissions;  // a superuser opens anything: the case says nothing then
  };
  // Each case spoils the ship-to file in its own way and expects the same description with a
  // different reason. In the last one the data file is intact and only the key file is a link,
  // which is enough to refuse it.
  const Case cases[] = {
      {"damaged", [] { std::ofstream("AR01SHIP.D01", std::ios::trunc) << std::string(8192, 'Z'); },
       "A/R Ship-To Address File For 01 cannot be opened: the file is damaged.", false},
      {"no permission",
       [] { std::filesystem::permissions("AR01SHIP.D01", std::filesystem::perms::none); },
       "A/R Ship-To Address File For 01 cannot be opened: permission denied.", true},
      {"key file through a link",
       [] {
         std::filesystem::rename("AR01SHIP.K01", "elsewhere.K01");
         std::filesystem::create_symlink("elsewhere.K01", "AR01SHIP.K01");
       },
       "A/R Ship-To Address File For 01 cannot be opened: it is not a plain file (a link or a folder).", false},
  };
  namespace fs = std::filesystem;
  // The files are closed before they are copied, so that the copies are complete and no kept
  // connection goes on using a file that is about to be replaced.
  CloseAllFiles();
  CloseKeptConnections();
  fs::copy_file("AR01SHIP.D01", "pristine.D01");
  fs::copy_file("AR01SHIP.K01", "pristine.K01");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsPermissions && geteuid() == 0) continue;
    CloseAllFiles();
    CloseKeptConnections();
    // Removes the files of the previous case, including the write-ahead companions, which must not
    // be applied to a fresh copy. Removing a name that is not there does no harm, but copy_file
    // fails if its target exists. Each case thus starts from the intact pair, in whatever order
    // they run.
    for (const char* f : {"AR01SHIP.D01", "AR01SHIP.K01", "AR01SHIP.D01-wal", "AR01SHIP.D01-shm", "elsewhere.K01"})
      fs::remove(f);
    fs::copy_file("pristine.D01", "AR01SHIP.D01");
    fs::copy_file("pristine.K01", "AR01SHIP.K01");
    c.spoil();
    RunningFunction(1, 1);
    auto& keys = Keys("{Enter}{Esc}");
    OpenArFiles();
    EXPECT_EQ(Shared().FileStatus, -1);
    EXPECT_TRUE(keys.ShowedMessage(c.message)) << keys.Messages();
    fs::permissions("AR01SHIP.D01", fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

// The chart goes into slot 8, straight after the transactions, and pushes the company file to 9.
// Its generation 03 is read from the ledger's own options record, while the receivables period
// stays 01.
TEST_F(ArOpenTest, InstalledLedgerAddsItsChartAfterTheTransactions) {
  RecreateCompany('Y', 'N', 'Y');
  // The G/L files the receivables code only reads; the options record names chart
  // generation 03 at positions 23-24.
  suite::testing::CreateOneKeyFile("GLCOMP.D01", 100, 2);
  suite::testing::CreateOneKeyFile("GL03MST.D01", 100, 6);
  std::string glOptions(100, ' ');
  glOptions.replace(0, 2, "GL");
  // Offsets count from 0, so position 23 is offset 22. The period count 12 stands at offset 26,
  // that is positions 27-28.
  glOptions.replace(22, 2, "03");
  glOptions.replace(26, 2, "12");
  OpenInSlots({"GLCOMP.D01"});
  ASSERT_EQ(Add(1, glOptions, {"GL"}), 0);
  // The ledger options file was put in slot 1 only to be filled; it is closed before the opener
  // builds its own table.
  CloseAllFiles();

  RunningFunction(1, 1);
  Keys("");
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(ArShared().GLChartGeneration, "03");
  EXPECT_EQ(ArShared().GLPeriodCount, "12");
  EXPECT_EQ(ArShared().GLAccountFileSlot, 8);
  EXPECT_EQ(Shared().Files.FileName[8], "GL03MST.D01");
  EXPECT_EQ(ArShared().CompanyFileSlot, 9);
}

// The company's invoicing entry names another directory ("INV") than its receivables
// entry (the data directory itself): the invoice header file is opened where
// invoicing keeps it, beside the receivables files.
TEST_F(ArOpenTest, TheInvoiceFileIsOpenedInTheReceivablesPathWhateverTheInvoicingEntrySays) {
  RecreateCompany('Y', 'Y');
  // Makes sure that the invoicing entry really names another directory. Without that the test
  // would pass even if the opener followed the entry.
  ASSERT_EQ(ReadCompany().moduleDataPath[3].substr(0, 4), "INV ");
  // The invoicing file the receivables code only reads.
  suite::testing::CreateOneKeyFile("SIINV.D01", 355, 7);

  RunningFunction(3, 1);
  auto& keys = Keys("{Enter}{Esc}");
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0) << keys.Messages();
  // Stops the test if the slot is 0, because the next line uses it as an index.
  ASSERT_GT(ArShared().SiInvoiceFileSlot, 0);
  EXPECT_EQ(Shared().Files.FileName[static_cast<size_t>(ArShared().SiInvoiceFileSlot)], "SIINV.D01");
}

TEST_F(ArOpenTest, DamagedServiceChargeValuesReadAsZero) {
  // Service-charge value 1 holds the bytes of a NaN single, value 2 is 1.5.
  OpenInSlots({"ARCOMP.D01"});
  ASSERT_TRUE(ReadArRecordByKey(1, "AR"));
  std::string record = Shared().Files.RecordBuffer[1];
  // The length 4 is needed because the text begins with zero bytes, which would otherwise end it
  // at once. In little-endian order these bytes are 7FC00000, a NaN single.
  record.replace(100, 4, std::string("\x00\x00\xc0\x7f", 4));
  ArOptionsRecord options = ArOptionsLayout().Unpack(record);
  options.serviceChargeRates[1] = 1.5f;
  ArOptionsLayout().Pack(options, record);
  // Pack has just written the rate fields again, so the NaN bytes are put back to be sure that
  // they reach the file unchanged.
  record.replace(100, 4, std::string("\x00\x00\xc0\x7f", 4));
  Shared().Files.RecordBuffer[1] = record;
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  CloseAllFiles();

  RunningFunction(1, 1);
  Keys("");
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  // The damaged value reads as 0 instead of spoiling later sums. The good one shows that the
  // fraction is dropped: 1.5 becomes 1.
  EXPECT_EQ(ArShared().ServiceChargeValues[0], 0);
  EXPECT_EQ(ArShared().ServiceChargeValues[1], 1);
}

}  // namespace
}  // namespace suite
