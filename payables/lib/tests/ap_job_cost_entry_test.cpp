// Job-cost distribution: the check of the five lines over masters given as a table,
// the look-ups over the job-cost files (installed or not, an empty master), and the
// window driven by keys: the amount to distribute refused above the document or
// below a cent, lines that do not add up, a phase kept without cost codes.
#include "payables/lib/ap_job_cost_entry.h"

#include <gtest/gtest.h>

#include <set>

#include "jobcost/lib/jc_company_files.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/tests/ap_company_fixture.h"

namespace suite::testing_ap {
namespace {

// Jobs J1001 and J1002; phase 01 kept without cost codes, 02 by cost code; cost codes
// CONC and ALL.
bool Masters(int16_t slot, const std::string& key, bool& costedByCostCode) {
  // The keys are padded to six characters, while the test lines below say "J1001" and "CONC". A
  // match therefore also shows that the check pads each code before it asks the master.
  static const std::set<std::string> jobs{"J1001 ", "J1002 "}, costs{"CONC  ", "ALL   "};
  // Set on each call, so that an answer from an earlier phase look-up can't linger in the caller's
  // variable.
  costedByCostCode = true;
  if (slot == kJobMasterSlot) return jobs.count(key) != 0;
  if (slot == kPhaseMasterSlot) {
    // Phase 01 reports false, which is what makes the check book its line to ALL.
    costedByCostCode = key == "02";
    return key == "01" || key == "02";
  }
  return costs.count(key) != 0;
}

// Lines not given stay as the type leaves them and count as blank. The caller must not give more
// than the table holds.
JobCostLines Lines(std::vector<JobCostLine> given) {
  JobCostLines lines;
  for (size_t k = 0; k < given.size(); ++k) lines[k] = given[k];
  return lines;
}

TEST(JobCostLinesCheck, EachProblemIsNamedWithItsLineAndField) {
  // The block is global and outlives a test, so it is reset before the two values that switch on
  // the job-cost checks are set.
  PayablesShared() = PayablesSharedBlock{};
  PayablesShared().JobCostInstalled = "Y";
  PayablesShared().JobCostInterface = true;
  // Line and field count from 1 (job, phase, cost code, amount), and 0, 0 goes with an empty code.
  // In the first row 300 + 200 = 500 falls short of 600. In the other rows the lines add up, so
  // the total can't hide the problem the row is about.
  const struct {
    const char* what;
    std::vector<JobCostLine> lines;
    double toDistribute;
    const char* code;
    int line, field;
  } cases[] = {
      {"300.00 and 200.00 against 600.00", {{"J1001", "02", "CONC", 300}, {"J1002", "02", "CONC", 200}}, 600, "015", 1, 1},
      {"an amount without a job", {{"J1001", "02", "CONC", 100}, {"", "", "", 50}}, 150, "081", 2, 1},
      {"a job not on file", {{"J9999", "02", "CONC", 100}}, 100, "083", 1, 1},
      {"a phase not on file", {{"J1001", "07", "CONC", 100}}, 100, "084", 1, 2},
      {"a cost code not on file", {{"J1001", "02", "NOPE", 100}}, 100, "085", 1, 3},
      {"ALL under a phase kept by cost code", {{"J1001", "02", "ALL", 100}}, 100, "102", 1, 3},
      {"codes without an amount", {{"J1001", "02", "CONC", 100}, {"J1002", "02", "CONC", 0}}, 100, "082", 2, 4},
      {"lines that pass", {{"J1001", "02", "CONC", 60.004}, {"J1002", "01", "", 39.996}}, 100, "", 0, 0},
  };
  for (const auto& c : cases) {
    // New lines for each case, because the check writes into what it is given.
    JobCostLines lines = Lines(c.lines);
    const JobCostLinesCheck check = CheckJobCostLines(lines, c.toDistribute, Masters);
    EXPECT_EQ(check.code, c.code) << c.what;
    EXPECT_EQ(check.line, c.line) << c.what;
    EXPECT_EQ(check.field, c.field) << c.what;
  }
  // The typed CONC is replaced and not refused: phase 01 has no cost codes, so the line is changed
  // to ALL.
  JobCostLines lines = Lines({{"J1002", "01", "CONC", 40}});
  EXPECT_EQ(CheckJobCostLines(lines, 40, Masters).code, "");
  EXPECT_EQ(lines[0].costCode, "ALL   ") << "a phase kept without cost codes books to ALL";
}

class JobCostEntryTest : public PayablesCompanyTest {};

TEST_F(JobCostEntryTest, LookUpsReadTheMastersOfAnInstalledJobCost) {
  MakeCompany({.demo = true, .jobCost = true});
  Open();
  bool costed = false;
  EXPECT_TRUE(JobCostRecordExists("J1001 ", kJobMasterSlot, costed));
  EXPECT_FALSE(JobCostRecordExists("J9999 ", kJobMasterSlot, costed));
  // "J100  " sorts just before "J1001 ", so a look-up that took the next key at or after it would
  // wrongly find that job.
  EXPECT_FALSE(JobCostRecordExists("J100  ", kJobMasterSlot, costed)) << "a key after it is not the key";
  EXPECT_TRUE(JobCostRecordExists("01", kPhaseMasterSlot, costed));
  EXPECT_FALSE(costed) << "phase 01 is kept without cost codes";
  EXPECT_TRUE(JobCostRecordExists("02", kPhaseMasterSlot, costed));
  // The flag is an output of the phase look-up. It goes from false to true between the two phases,
  // so it is really set each time.
  EXPECT_TRUE(costed);
  EXPECT_TRUE(JobCostRecordExists("ALL   ", kCostCodeMasterSlot, costed));
}

TEST_F(JobCostEntryTest, WithoutJobCostInstalledEveryCodeIsAccepted) {
  MakeCompany({.demo = true});  // the demo options have the job-cost interface on
  Open();
  // The interface is on although the module is not installed; the premise is checked because the
  // rest depends on that combination.
  ASSERT_TRUE(PayablesShared().JobCostInterface);
  bool costed = false;
  EXPECT_TRUE(JobCostRecordExists("ANYJOB", kJobMasterSlot, costed));
  EXPECT_TRUE(JobCostRecordExists("99", kPhaseMasterSlot, costed));
  std::string code = "XYZ";
  // No keys are queued, so the picker has to return without asking for one and leave the code as
  // it was.
  Keys("");
  PickJobCostCode(kJobMasterSlot, 10, 18, code);  // no list, no key read
  EXPECT_EQ(code, "XYZ");
}

TEST_F(JobCostEntryTest, AnEmptyMasterAcceptsEveryCode) {
  MakeCompany({.demo = true});
  // Job cost is installed by hand here instead of through MakeCompany, which gives masters without
  // the demo's jobs and phases.
  ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", false), 0);  // "ALL" alone among the cost codes
  CompanyRecord company;
  ASSERT_EQ(testing_jc::OpenInSlots({std::string(kCompanyFileName)}), 0);
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, CompanyRecordKey("01")));
  company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  // The module arrays start at 0 and the module numbers at 1, hence the - 1. Flag and path go
  // together: the flag alone would leave the opener without a folder for the masters.
  company.installed[kJobCostModule - 1] = 'Y';
  company.moduleDataPath[kJobCostModule - 1] = "01/JC/";
  Shared().Files.RecordBuffer[1] = CompanyRecordLayout().Pack(company);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  // Closed first, since Open builds the whole slot table anew and reads the changed company
  // record.
  CloseAllFiles();
  Open();
  bool costed = false;
  // An empty job master can't tell right from wrong and lets any code pass. One record is enough
  // to end that: the cost codes hold ALL, so CONC is refused.
  EXPECT_TRUE(JobCostRecordExists("NEWJOB", kJobMasterSlot, costed));
  EXPECT_FALSE(JobCostRecordExists("CONC  ", kCostCodeMasterSlot, costed)) << "the cost codes hold ALL";
}

class JobCostWindowTest : public PayablesCompanyTest {
 protected:
  // Job cost is installed here, so the codes typed in the window are checked against real masters.
  void SetUp() override {
    PayablesCompanyTest::SetUp();
    MakeCompany({.demo = true, .jobCost = true});
    Open();
  }
};

TEST_F(JobCostWindowTest, TheAmountToDistributeIsRefusedAboveTheDocumentAndBelowACent) {
  // 1200 is above the document's 1000 and is refused; the next Enter answers the message. 0 is
  // below a cent and is refused in the same way, and F8 leaves the window.
  Keys("1200{Enter}{Enter}0{Enter}{Enter}{F8}");
  double toDistribute = 1000;
  JobCostLines lines;
  // The result is 2 when the operator leaves with F8, and -1 when the lines are accepted, as in
  // the test further down.
  EXPECT_EQ(DistributeToJobCost(4, 1000, toDistribute, lines), 2);
  EXPECT_TRUE(Showed("The amount to distribute to job cost cannot")) << Snapshots();
  EXPECT_TRUE(Showed("The amount to distribute to job cost must be at least 0.01."));
}

TEST_F(JobCostWindowTest, LinesThatDoNotAddUpAreRefusedAndAPhaseWithoutCostCodesTakesAll) {
  // After phase 01 the next value typed is the amount: the window passes over the cost code, so an
  // extra Enter here would shift the keys that follow.
  Keys("600{Enter}"
       "J1001{Enter}02{Enter}CONC{Enter}300{Enter}"  // line 1
       "J1002{Enter}01{Enter}200{Enter}"             // line 2: phase 01 books to ALL
       "{F10}{Enter}"                                // 500.00 against 600.00: refused
       "{F8}");
  double toDistribute = 0;
  JobCostLines lines;
  EXPECT_EQ(DistributeToJobCost(4, 1000, toDistribute, lines), 2);
  EXPECT_TRUE(Showed("The distribution amounts do not add up")) << Snapshots();
  // The amount typed stays with the caller even though the window was left without accepting.
  EXPECT_EQ(toDistribute, 600);
}

TEST_F(JobCostWindowTest, AcceptedLinesComeBackPaddedWithAllForAPhaseWithoutCostCodes) {
  // 300 + 200 matches the 500 to distribute, so F10 leads on to a question, answered with Y, and
  // not to a refusal.
  Keys("500{Enter}"
       "J1001{Enter}02{Enter}CONC{Enter}300{Enter}"
       "J1002{Enter}01{Enter}200{Enter}"
       "{F10}Y{Enter}");
  double toDistribute = 0;
  JobCostLines lines;
  // An ASSERT, as the lines are worth checking only after they were accepted.
  ASSERT_EQ(DistributeToJobCost(4, 1000, toDistribute, lines), -1) << Snapshots();
  EXPECT_EQ(lines[0].job, "J1001 ");
  EXPECT_EQ(lines[0].costCode, "CONC  ");
  EXPECT_EQ(lines[0].amount, 300);
  EXPECT_EQ(lines[1].costCode, "ALL   ");
  EXPECT_EQ(lines[1].amount, 200);
  EXPECT_TRUE(Showed("J1002          01         ALL             200.00")) << "ALL shown at the line's cost code";
  EXPECT_TRUE(Showed("Amount To Distribute To Job Cost:      500.00"));
}

TEST_F(JobCostWindowTest, AJobNotOnFileKeepsTheCursorOnIt) {
  // The Enter after J9999 moves on and brings the refusal, the second one answers it, and F8 then
  // leaves with the line unfinished.
  Keys("100{Enter}J9999{Enter}{Enter}{F8}");
  double toDistribute = 0;
  JobCostLines lines;
  EXPECT_EQ(DistributeToJobCost(4, 100, toDistribute, lines), 2);
  EXPECT_TRUE(Showed("This job number is not on file.")) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_ap
