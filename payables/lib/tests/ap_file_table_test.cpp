// The payables file table: the slot plan per group and selection with and without
// the general ledger and job cost, the open mode of the options file, and the opener
// over a company's files with its failures.
#include "payables/lib/ap_file_table.h"

#include <gtest/gtest.h>

#include "common/frame/module_frame.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_ap {
namespace {

// The values are chosen so that a mix-up shows in a file name: the payables period is 07 and the
// chart generation 02, so a chart named with the period would come out as GL07MST instead of
// GL02MST. The paths differ by module for the same reason.
PayablesTableInputs Inputs(int group, int selection, bool ledger, bool jobCost) {
  PayablesTableInputs in;
  in.group = group;
  in.selection = selection;
  in.glInstalled = ledger;
  in.jobCostInstalled = jobCost;
  in.companyCode = "01";
  in.terminalId = "03";
  in.payablesPath = "01/AP/";
  in.periodCode = "07";
  in.glPath = "01/GL/";
  in.chartGeneration = "02";
  in.jobCostPath = "01/JC/";
  return in;
}

// "slot:file/mode" per slot, "slot:-" for a free one; files without their path.
std::string Shape(const std::vector<PayablesTableSlot>& table) {
  // The whole table becomes one string, so a slot that is missing, extra or out of order fails a
  // single comparison and the message shows both plans side by side.
  std::string out;
  for (const PayablesTableSlot& s : table) {
    if (!out.empty()) out += " ";
    out += std::to_string(s.slot) + ":";
    // A free slot still prints its number. This tells a plan that holds slot 1 open from one that
    // has moved the later files down.
    if (s.unused) {
      out += "-";
      continue;
    }
    // The path is cut at the last slash; a name without one is kept whole. The shapes therefore
    // say nothing about folders, which the opener test checks through FileName.
    const size_t slash = s.fileName.rfind('/');
    out += (slash == std::string::npos ? s.fileName : s.fileName.substr(slash + 1)) + "/" + std::to_string(s.mode);
  }
  return out;
}

// Slots 3 to 9 are the same in each group 2 row below. Their names carry the period code 07, while
// the options and job-cost files have none.
const char* const kPeriodFiles =
    "3:AP07VEND.D01/6 4:AP07ADDR.D01/6 5:AP07AUTO.D01/6 6:AP07INV.D01/6 7:AP07DTL.D01/6 8:AP07JOBC.D01/6 "
    "9:AP07CHKS.D01/6";

// Slot 1 belongs to the chart and prints as free without the ledger, so the options file stays at
// 2. The job-cost masters, by contrast, leave no gap when they are absent: the company file then
// follows at 11 instead of 14. Code that needs the company file must therefore take its slot from
// the plan and not from a constant.
TEST(PayablesFileTable, SlotsKeepTheirNumbersWithAndWithoutTheLedgerAndJobCost) {
  const std::string files = kPeriodFiles;
  // The two rows of selection 11 differ at slot 10. With job cost it is held free so that the job
  // master keeps slot 11; without job cost nothing after it needs a fixed number, and the company
  // file takes it.
  const struct {
    int group, selection;
    bool ledger, jobCost;
    std::string shape;
  } cases[] = {
      {2, 2, false, false, "1:- 2:APCOMP.D01/6 " + files + " 10:AP07TGLT.D01/6 11:COMP.D@@/14"},
      {2, 2, true, true,
       "1:GL02MST.D01/6 2:APCOMP.D01/6 " + files +
           " 10:AP07TGLT.D01/6 11:JCJOBMAS.D01/14 12:JCPHAMAS.D01/14 13:JCCOSMAS.D01/14 14:COMP.D@@/14"},
      // The journal step opens the G/L transfer file itself: its slot stays free.
      {2, 11, false, true,
       "1:- 2:APCOMP.D01/6 " + files + " 10:- 11:JCJOBMAS.D01/14 12:JCPHAMAS.D01/14 13:JCCOSMAS.D01/14 14:COMP.D@@/14"},
      {2, 11, true, false, "1:GL02MST.D01/6 2:APCOMP.D01/6 " + files + " 10:COMP.D@@/14"},
      {2, 1, false, false, "1:- 2:APCOMP.D01/14 " + files + " 10:AP07TGLT.D01/6 11:COMP.D@@/14"},
      // Options maintenance: options file alone, then the printer file and the company file.
      {1, 3, true, true, "1:GL02MST.D01/6 2:APCOMP.D01/15 3:MODPTR.D@@/6 4:COMP.D@@/14"},
  };
  for (const auto& c : cases) {
    std::string fault;
    const auto table = PlanPayablesFileTable(Inputs(c.group, c.selection, c.ledger, c.jobCost), fault);
    // An empty fault is the sign of success; the planner reports through this string and the table
    // together.
    EXPECT_EQ(fault, "");
    EXPECT_EQ(Shape(table), c.shape) << "group " << c.group << " selection " << c.selection << " ledger " << c.ledger
                                     << " job cost " << c.jobCost;
  }
  // While the module is being installed, the plan has just the options and company files. Job cost
  // is switched on here to show that its masters are left out too.
  PayablesTableInputs installing = Inputs(2, 2, false, true);
  installing.installing = true;
  std::string fault;
  EXPECT_EQ(Shape(PlanPayablesFileTable(installing, fault)), "1:- 2:APCOMP.D01/6 3:COMP.D@@/14");

  // The table is indexed from 0 and the slots from 1, so table[2] is slot 3 and table[11] is slot
  // 12. The descriptions matter because the opener builds its "not found" messages from such
  // texts.
  const auto table = PlanPayablesFileTable(Inputs(2, 2, true, true), fault);
  EXPECT_EQ(table[2].description, "Accounts Payable Vendor File For 01");
  EXPECT_EQ(table[11].description, "Job Cost Phase File For 01");
  EXPECT_EQ(table[0].description, "General Ledger Chart of Accounts File For 01");
}

// Ledger and job cost are both on, so that the chart generation and the job-cost path take part in
// the plan and a bad value in them can be noticed.
TEST(PayablesFileTable, ACodeThatCannotNameAFileGivesAFaultAndNoTable) {
  // Each entry spoils one field of inputs that otherwise give a full table, so the refusal can
  // come from that field alone. The lambdas capture nothing, which lets them convert to plain
  // function pointers.
  const struct { const char* what; void (*spoil)(PayablesTableInputs&); } cases[] = {
      {"period", [](PayablesTableInputs& in) { in.periodCode = "7"; }},
      {"period letters", [](PayablesTableInputs& in) { in.periodCode = "../"; }},
      {"path", [](PayablesTableInputs& in) { in.payablesPath = "../x/"; }},
      {"chart generation", [](PayablesTableInputs& in) { in.chartGeneration = "/x"; }},
      {"job-cost path", [](PayablesTableInputs& in) { in.jobCostPath = "01/../../"; }},
      {"company", [](PayablesTableInputs& in) { in.companyCode = "0."; }},
  };
  for (const auto& c : cases) {
    // Fresh inputs for each case; otherwise the spoiled fields would pile up and later cases would
    // pass because of earlier ones.
    PayablesTableInputs in = Inputs(2, 2, true, true);
    c.spoil(in);
    std::string fault;
    // Both halves are needed: an empty table without a fault text would leave the caller with
    // nothing to tell the user.
    EXPECT_TRUE(PlanPayablesFileTable(in, fault).empty()) << c.what;
    EXPECT_NE(fault, "") << c.what;
  }
}

// The reopen flag can't be worked out from the mode. 2/1 and 3/1 both open in mode 14 but only the
// first reopens, and 1/3 and 3/6 share mode 15 with the same difference. Both functions must be
// kept in step when a selection is added.
TEST(PayablesFileTable, OptionsFileModeByFunction) {
  const struct { int group, selection; int16_t mode; bool reopen; } cases[] = {
      {1, 1, 6, false}, {1, 2, 6, false}, {1, 3, 15, false},
      {2, 1, 14, true}, {2, 2, 6, false}, {2, 3, 6, false}, {2, 4, 6, false}, {2, 5, 6, false},
      {2, 6, 14, true}, {2, 7, 15, false}, {2, 8, 14, true}, {2, 9, 15, false}, {2, 10, 6, false},
      {2, 11, 6, false}, {2, 12, 15, false},
      {3, 1, 14, false}, {3, 5, 14, false}, {3, 6, 15, true}, {3, 7, 15, true}, {3, 8, 14, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PayablesOptionsFileMode(c.group, c.selection), c.mode) << c.group << "/" << c.selection;
    EXPECT_EQ(ReopensOptionsReadOnly(c.group, c.selection), c.reopen) << c.group << "/" << c.selection;
  }
}

class PayablesOpenerTest : public PayablesCompanyTest {};

// With ledger and job cost installed, function 2/2 gives the fourteen-slot plan, hence
// CompanyFileSlot 14. The demo's period and chart generation are both 01, which is where AP01VEND
// and GL01MST come from.
TEST_F(PayablesOpenerTest, OpensTheTableAndKeepsTheCompanyAndOptionsValues) {
  MakeCompany({.demo = true, .jobCost = true, .ledger = true});
  Open(2, 2);
  auto& s = Shared();
  EXPECT_EQ(s.Files.FileName[kVendorSlot], "01/AP/AP01VEND.D01");
  EXPECT_EQ(s.Files.FileName[kGLChartSlot], "01/GL/GL01MST.D01");
  EXPECT_EQ(s.Files.FileName[kCostCodeMasterSlot], "01/JC/JCCOSMAS.D01");
  EXPECT_EQ(s.Files.FileMode[kOptionsSlot], kModeShared);
  const auto& ap = PayablesShared();
  EXPECT_TRUE(GLInstalled());
  EXPECT_TRUE(JobCostInstalled());
  EXPECT_EQ(ap.PeriodCode, "01");
  EXPECT_EQ(ap.ChartGeneration, "01");
  EXPECT_EQ(ap.GLAccountLength, 6);
  EXPECT_EQ(ap.MenuReturnFlag, 'N');
  // Installed and interfaced are separate facts: the ledger is installed here but not interfaced,
  // while job cost is both.
  EXPECT_TRUE(ap.JobCostInterface) << "the demo interfaces job cost";
  EXPECT_FALSE(GLInterfaced());
  EXPECT_EQ(ap.CompanyFileSlot, 14);
  EXPECT_EQ(SuiteCopies().CompanyName, "Harbour Lights Trading");
  EXPECT_EQ(ProgramShared().DataPath, "01/AP/");
  EXPECT_EQ(Records(kVendorSlot).size(), 4u);
  // The length is checked and not the date itself.
  EXPECT_EQ(ap.ReportDate.size(), 8u);
}

TEST_F(PayablesOpenerTest, ATerminalWithoutAPrinterRecordIsToldAndSentToTheMenu) {
  MakeCompany({.printerRecord = false});
  RunningFunction(2, 2);
  // The keys must be queued before the call, because OpenPayablesFiles does not return here: it
  // shows its message and then throws.
  Keys("{Enter}");
  EXPECT_THROW(OpenPayablesFiles(), ResumeAtModuleMenu);
  EXPECT_TRUE(terminal_->ShowedMessage("Accounts Payable Printer Assignments Record For Terminal 01 not found."))
      << terminal_->Messages();
}

// Three failures are provoked in turn on the same company, and the bad period code stays on file
// throughout. That the second call complains of the module code shows that this check comes before
// the one on the period.
TEST_F(PayablesOpenerTest, FailuresOfTheControlFilesAreTold) {
  MakeCompany({.demo = false});
  // The options record with a period code that cannot name a file.
  ASSERT_EQ(testing_jc::OpenInSlots({PayablesFileName("01/AP/", "", PayablesFile::Options, "01").value()}), 0);
  // The options file was opened as the sole file, so it sits in slot 1 here and not in
  // kOptionsSlot.
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "AP"));
  std::string options = Shared().Files.RecordBuffer[1];
  // Offset 22 counts from 0 and is position 23 of the record, where the two-digit period code
  // lies.
  options.replace(22, 2, "/.");
  Shared().Files.RecordBuffer[1] = options;
  RewriteRecord();
  // The rewritten file must be closed before the opener opens it again under its own slot and
  // mode.
  CloseAllFiles();
  RunningFunction(2, 2);
  Keys("{Enter}");
  EXPECT_THROW(OpenPayablesFiles(), ResumeAtModuleMenu);
  EXPECT_TRUE(terminal_->ShowedMessage("The A/P options record holds the period code \"/.\"; it must be two digits."))
      << terminal_->Messages();

  RunningFunction(2, 2, "XX");
  Keys("{Enter}");
  EXPECT_THROW(OpenPayablesFiles(), ResumeAtModuleMenu);
  EXPECT_TRUE(terminal_->ShowedMessage("The module code \"XX\" is not a payables module.")) << terminal_->Messages();

  // The module code is put right first, or its refusal would come again before the company is
  // looked at.
  ProgramShared().ModuleCode = "AP";
  ProgramShared().CompanyCode = "02";
  Keys("{Enter}");
  EXPECT_THROW(OpenPayablesFiles(), ResumeAtModuleMenu);
  EXPECT_TRUE(terminal_->ShowedMessage("Cannot read Company file For 02")) << terminal_->Messages();
}

TEST_F(PayablesOpenerTest, AMissingFileOfTheTableIsNamed) {
  MakeCompany({.demo = false});
  // The file is removed after the company is complete, so the options and company records still
  // read well and the failure arises while the table is being opened.
  std::filesystem::remove(FileOf(PayablesFile::Detail));
  RunningFunction(2, 2);
  Keys("{Enter}");
  EXPECT_THROW(OpenPayablesFiles(), ResumeAtModuleMenu);
  EXPECT_TRUE(terminal_->ShowedMessage("Accounts Payable Invoice Detail File For 01 not found. ")) << terminal_->Messages();
}

TEST_F(PayablesOpenerTest, OptionsHeldAloneElsewhereRefusesTheOpen) {
  MakeCompany({.demo = false});
  const std::string options = PayablesFileName("01/AP/", "", PayablesFile::Options, "01").value();
  // The hold has to come from a second process to stand for another workstation. The lambda copies
  // the file name, and the exclusive open stays in force as long as the partner lives, which is to
  // the end of the test.
  suite::testing::PartnerProcess other({[options] { return testing_jc::OpenInSlots({options}, kModeUpdateAlone); }});
  // The partner must have its open before the opener starts; without this check a failed hold
  // would look like a missing refusal.
  ASSERT_EQ(other.Run(0), 0);
  RunningFunction(2, 2);
  Keys("{Enter}");
  EXPECT_THROW(OpenPayablesFiles(), ResumeAtModuleMenu);
  EXPECT_TRUE(terminal_->Showed("A payables file is in use by another program.")) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_ap
