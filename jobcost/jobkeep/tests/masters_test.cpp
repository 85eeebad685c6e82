// The master maintenance run through JOBKEEP on the in-memory terminal, as a table
// over the phase, cost-code, equipment, employee and customer masters (add, find,
// change, delete), then browsing with wrap, every kind of field check, the "ALL"
// cost code, the masters' own rules, the linked receivables and payroll files, and
// a rewrite from a stale screen after another program deleted and re-added the
// record.
#include <gtest/gtest.h>

#include <cctype>

#include "jobcost/jobkeep/tests/jobkeep_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/text.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_jc {
namespace {

// One row of the add, change and delete run. The strings feed the screen, while the two function
// pointers check the stored record afterwards; being plain pointers, they take lambdas without
// captures.
struct MasterCase {
  const char* name;
  int selection;
  JobCostFile file;
  const char* key;     // padded to the key length
  const char* fields;  // after "ADD (Y/N)": every field of the new record
  void (*added)(const std::string& record);
  const char* change;  // after "N": the change, ended by F10
  void (*changed)(const std::string& record);
};

// Each change script starts at the first field after the key, with one Enter per field kept. For
// the phase codes, two Enters keep the description and the cost-code answer, M replaces the L
// typed on adding, and F10 skips the remaining fields.
const MasterCase kMasters[] = {
    {"phase codes", 2, JobCostFile::PhaseMaster, "04", "Roofing{Enter}Y{Enter}L{Enter}SQFT{Enter}12.5{Enter}20{Enter}",
     [](const std::string& r) {
       const PhaseRecord p = PhaseLayout().Unpack(r);
       EXPECT_EQ(p.description, PadText("Roofing", 25));
       EXPECT_EQ(p.useCostCodes, 'Y');
       EXPECT_EQ(p.phaseType, 'L');
       EXPECT_EQ(p.unitOfMeasure, "SQFT");
       EXPECT_DOUBLE_EQ(p.unitCost, 12.5);
       EXPECT_DOUBLE_EQ(p.billingRate, 20);
     },
     "{Enter}{Enter}M{F10}", [](const std::string& r) { EXPECT_EQ(PhaseLayout().Unpack(r).phaseType, 'M'); }},
    {"cost codes", 3, JobCostFile::CostMaster, "PAINT ", "Exterior Paint{Enter}M{Enter}GAL{Enter}31.5{Enter}44{Enter}",
     [](const std::string& r) {
       const CostCodeRecord c = CostCodeLayout().Unpack(r);
       EXPECT_EQ(c.description, PadText("Exterior Paint", 25));
       EXPECT_EQ(c.costType, 'M');
       EXPECT_DOUBLE_EQ(c.billingRate, 44);
     },
     "{Enter}{Enter}{Enter}29.75{F10}",
     [](const std::string& r) { EXPECT_DOUBLE_EQ(CostCodeLayout().Unpack(r).unitCost, 29.75); }},
    {"equipment", 4, JobCostFile::EquipmentMaster, "EX01",
     "02{Enter}CONC{Enter}Excavator{Enter}95{Enter}120000{Enter}04/01/23{Enter}{Enter}",
     [](const std::string& r) {
       const EquipmentRecord e = EquipmentLayout().Unpack(r);
       EXPECT_EQ(e.phaseCode, "02");
       EXPECT_EQ(e.costCode, "CONC  ");
       EXPECT_EQ(e.description, PadText("Excavator", 25));
       EXPECT_DOUBLE_EQ(e.acquisitionCost, 120000);
       EXPECT_EQ(e.acquisitionDate, DayNumberFromCivil({2023, 4, 1}).value());
       // The last Enter of the script leaves this date empty, and an empty date is stored as
       // kNoDate.
       EXPECT_EQ(e.lastServiceDate, kNoDate);
     },
     "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}06/30/24{F10}",
     [](const std::string& r) {
       // Six Enters pass the phase, cost code, description, rate, acquisition cost and acquisition
       // date; the new date lands in the seventh field.
       EXPECT_EQ(EquipmentLayout().Unpack(r).lastServiceDate, DayNumberFromCivil({2024, 6, 30}).value());
     }},
    {"employees", 5, JobCostFile::EmployeeMaster, "E100  ",
     "Dana Whitlock{Enter}512-33-9080{Enter}S{Enter}2{Enter}31.125{Enter}Y{Enter}",
     [](const std::string& r) {
       const JobEmployeeRecord e = JobEmployeeLayout().Unpack(r);
       EXPECT_EQ(e.name, PadText("Dana Whitlock", 25));
       EXPECT_EQ(e.socialSecurityNumber, "512-33-9080");
       EXPECT_EQ(e.employeeType, 'S');
       EXPECT_EQ(e.shift, '2');
       EXPECT_DOUBLE_EQ(e.baseRate, 31.125);
       EXPECT_EQ(e.payByTypeOfWork, 'Y');
     },
     "{Enter}{Enter}{Enter}3{F10}", [](const std::string& r) { EXPECT_EQ(JobEmployeeLayout().Unpack(r).shift, '3'); }},
    {"customers", 6, JobCostFile::CustomerMaster, "BAY001", "Bayside Marine{Enter}",
     [](const std::string& r) { EXPECT_EQ(JobCustomerLayout().Unpack(r).name, PadText("Bayside Marine", 25)); },
     "Bayside Marine Supply Co.{F10}",
     [](const std::string& r) { EXPECT_EQ(JobCustomerLayout().Unpack(r).name, "Bayside Marine Supply Co."); }},
};

// Runs the program three times per master, to add, to change and to delete, so each run has to
// find on disk what the one before left.
TEST_F(JobKeepTest, EachMasterAddsFindsChangesAndDeletesARecord) {
  for (const MasterCase& c : kMasters) {
    SCOPED_TRACE(c.name);
    MakeCompany();
    // The key is typed without its padding but looked up with it: "PAINT" goes to the screen,
    // "PAINT " to RecordOf.
    const std::string key = TrimRight(c.key);
    const size_t before = Records(c.file).size();
    // Y agrees to add the unknown key, the fields follow, Enter accepts the record and F10 leaves
    // the program.
    Run(c.selection, key + "{Enter}Y" + c.fields + "{Enter}{F10}");
    auto record = RecordOf(c.file, c.key);
    ASSERT_TRUE(record) << Snapshots();
    c.added(*record);
    EXPECT_EQ(Records(c.file).size(), before + 1);
    EXPECT_TRUE(JobCostShared().DataChanged);

    // N at the accept prompt opens the fields for change instead of keeping the record as shown.
    Run(c.selection, key + "{Enter}N{Enter}" + c.change + "{Enter}{F10}");
    record = RecordOf(c.file, c.key);
    ASSERT_TRUE(record);
    c.changed(*record);

    Run(c.selection, key + "{Enter}D{Enter}Y{Esc}{F10}");
    EXPECT_FALSE(RecordOf(c.file, c.key)) << Snapshots();
    EXPECT_EQ(Records(c.file).size(), before) << "the record number was freed with its key entry";
    EXPECT_EQ(StartedProgram(), "MENU.RTM");
    // The next row builds its company from nothing, so the company directory and the files beside
    // it are removed first.
    std::filesystem::remove_all("01");
    std::filesystem::remove("COMP.D@@");
    std::filesystem::remove("COMP.K@@");
    std::filesystem::remove("MODPTR.D@@");
    std::filesystem::remove("MODPTR.K@@");
  }
}

// The phase codes shown at the key field, screen after screen, without repeats.
std::vector<std::string> KeysShown(const RecordingTerminal& terminal) {
  std::vector<std::string> shown;
  for (const std::string& screen : terminal.Snapshots()) {
    // Screens are kept as lines of 81 characters, 80 and the line end, so offset 17 is row 1,
    // column 18: the phase code field.
    const std::string code = screen.substr(17, 2);
    // Skips screens whose code field is blank or holds something else. The cast matters because
    // isdigit is undefined for negative char values.
    const bool digits = std::isdigit(static_cast<unsigned char>(code[0])) && std::isdigit(static_cast<unsigned char>(code[1]));
    // One record can give several screens; a code is noted when it differs from the last one
    // noted, so a later return to it still counts.
    if (digits && (shown.empty() || shown.back() != code)) shown.push_back(code);
  }
  return shown;
}

TEST_F(JobKeepTest, BrowsingWrapsFromTheLastToTheFirstAndBack) {
  MakeCompany();  // phases 01, 02, 03
  // The plus sign shows 03, the last phase. B then wraps to 01, P wraps back to 03, the second P
  // goes on to 02, F goes to the first and L to the last.
  Run(2, "+{Enter}B{Enter}P{Enter}P{Enter}F{Enter}L{Enter}{Esc}{F10}");
  const std::vector<std::string> expected = {"03", "01", "03", "02", "01", "03"};
  EXPECT_EQ(KeysShown(*terminal_), expected) << Snapshots();
}

TEST_F(JobKeepTest, AddingToAnEmptyFileAndDeletingItsOnlyRecordLeavesTheKeyPrompt) {
  MakeCompany({.demo = false});
  // The first half files C9 in an empty file; the second finds it again and deletes it, and F10 is
  // then read at the key prompt.
  Run(6, "C9{Enter}YNorth Pier{Enter}{Enter}C9{Enter}D{Enter}Y{F10}");
  EXPECT_TRUE(Records(JobCostFile::CustomerMaster).empty());
  const std::string last = terminal_->Snapshots().back();
  EXPECT_EQ(last.substr(17, 6), "      ") << "the key field is empty";
  EXPECT_EQ(last.substr(81 * 2 + 17, 25), std::string(25, ' ')) << "and so is the name";
}

TEST_F(JobKeepTest, ANewRecordWithABlankRequiredFieldIsRefusedOnAccept) {
  MakeCompany();
  // The description is passed over with F10; accepting checks every field.
  Run(2, "05{Enter}Y{F10}{Enter}{Enter}{F8}{F10}");
  EXPECT_TRUE(ShowedMessage("132")) << Snapshots();
  EXPECT_FALSE(RecordOf(JobCostFile::PhaseMaster, "05"));
}

TEST_F(JobKeepTest, APhaseTypeOutsideLMESOIsRefusedAndABlankOneTaken) {
  MakeCompany();
  // X is refused, Enter clears the message, and the blank typed next is taken. F10 passes over the
  // rest of the fields.
  Run(2, "06{Enter}YPaving{Enter}N{Enter}X{Enter}{Enter} {Enter}{F10}{Enter}{F10}");
  EXPECT_TRUE(ShowedMessage("134")) << Snapshots();
  auto record = RecordOf(JobCostFile::PhaseMaster, "06");
  ASSERT_TRUE(record) << Snapshots();
  EXPECT_EQ(PhaseLayout().Unpack(*record).phaseType, ' ');
}

TEST_F(JobKeepTest, AnEquipmentPhaseNotOnFileIsRefused) {
  MakeCompany();
  // Phase 09 is refused at its field; Enter clears the message and F8 abandons the new record
  // before it is accepted.
  Run(4, "EX05{Enter}Y09{Enter}{Enter}{F8}{F10}");
  EXPECT_TRUE(ShowedMessage("152")) << Snapshots();
  EXPECT_FALSE(RecordOf(JobCostFile::EquipmentMaster, "EX05"));
}

TEST_F(JobKeepTest, EquipmentOnAPhaseWithoutCostCodesAlwaysBooksToAll) {
  MakeCompany();
  // Phase 01 is kept without cost codes: the cost code becomes ALL and is passed over.
  Run(4, "EX02{Enter}Y01{Enter}Loader{Enter}55{Enter}{Enter}{Enter}{Enter}{Enter}{F10}");
  auto record = RecordOf(JobCostFile::EquipmentMaster, "EX02");
  ASSERT_TRUE(record) << Snapshots();
  const EquipmentRecord e = EquipmentLayout().Unpack(*record);
  EXPECT_EQ(e.costCode, "ALL   ");
  EXPECT_EQ(e.description, PadText("Loader", 25)) << "the description followed the phase";
  EXPECT_DOUBLE_EQ(e.hourlyRate, 55);
  EXPECT_TRUE(Showed("COST DOES NOT APPLY")) << "the cost code's description is shown";
  // Changing the mixer's phase to 01 makes its cost code ALL too.
  Run(4, "MX02{Enter}N{Enter}01{F10}{Enter}{F10}");
  // F10 follows the phase at once, so the cost code changes without being typed.
  EXPECT_EQ(EquipmentLayout().Unpack(*RecordOf(JobCostFile::EquipmentMaster, "MX02")).costCode, "ALL   ");
}

TEST_F(JobKeepTest, TheAllCostCodeIsNeverDeleted) {
  MakeCompany();
  // No Y follows the D: the deletion is refused before it is confirmed, and the extra Enter clears
  // the message.
  Run(3, "ALL{Enter}D{Enter}{Enter}{Esc}{F10}");
  EXPECT_TRUE(ShowedMessage("193")) << Snapshots();
  EXPECT_TRUE(RecordOf(JobCostFile::CostMaster, "ALL   "));
}

TEST_F(JobKeepTest, ChangesAndDeletionsCanBeBarredByTheOptions) {
  MakeCompany();
  SetOptionByte(20, 'N');  // allow changes/deletions
  Run(2, "01{Enter}N{Enter}{Enter}D{Enter}{Enter}{Esc}{F10}");
  EXPECT_TRUE(ShowedMessage("192")) << Snapshots();
  EXPECT_TRUE(RecordOf(JobCostFile::PhaseMaster, "01"));
}

TEST_F(JobKeepTest, AnEmployeeStartsHourlyOnShiftOneAndTheCodeEqptIsRefused) {
  MakeCompany();
  // After the refused EQPT, just the name and the social security number are typed for E200, so
  // the four values checked below come from the newRecord rule of JobEmployeeTable.
  Run(5, "EQPT{Enter}Y{Enter}E200{Enter}YIvo Brandt{Enter}611-20-4471{Enter}{F10}{Enter}{F10}");
  EXPECT_TRUE(ShowedMessage("168")) << Snapshots();
  EXPECT_FALSE(RecordOf(JobCostFile::EmployeeMaster, "EQPT"));
  auto record = RecordOf(JobCostFile::EmployeeMaster, "E200");
  ASSERT_TRUE(record) << Snapshots();
  const JobEmployeeRecord e = JobEmployeeLayout().Unpack(*record);
  EXPECT_EQ(e.employeeType, 'H');
  EXPECT_EQ(e.shift, '1');
  EXPECT_DOUBLE_EQ(e.baseRate, 0);
  EXPECT_EQ(e.payByTypeOfWork, 'N');
}

TEST_F(JobKeepTest, TheReceivablesCustomersAreShownButNotAddedChangedOrDeleted) {
  MakeCompany({.receivables = true});
  CreateSuiteFile("01/AR/AR07CUST.D01", 460, 6);
  ASSERT_EQ(OpenInSlots({"01/AR/AR07CUST.D01"}), 0);
  std::string customer(460, '\0');
  // The key takes the first 6 bytes and the name the next 25, together the 31 replaced here.
  customer.replace(0, 31, "WHARF1Wharfside Storage Ltd    ");
  ASSERT_EQ(AddRecordWithKeys(1, customer, {"WHARF1"}), 0);
  SetOptionByte(29, 'Y');  // the receivables interface
  Run(6, "WHARF1{Enter}N{Enter}{Enter}D{Enter}{Enter}{Esc}NEW1  {Enter}Y{Enter}{F10}");
  EXPECT_TRUE(Showed("Wharfside Storage Ltd")) << Snapshots();
  EXPECT_TRUE(ShowedMessage("191"));
  EXPECT_FALSE(RecordOf(JobCostFile::CustomerMaster, "NEW1")) << "nothing is added to the job-cost file either";
}

TEST_F(JobKeepTest, ThePayrollEmployeesAreShownConvertedFromTheirRecordZero) {
  MakeCompany({.payroll = true});
  FileCreateBlock block;
  block.CreateFileName = "01/PR/PR03EMP.D01";
  block.CreateFileType = 301;
  block.CreateRecordLength = 368;
  block.CreateKeyLength[0] = 7;
  block.CreateKeyLength[1] = 15;
  block.CreateKeyKind[0] = block.CreateKeyKind[1] = 12;
  int16_t status = -1;
  CreateKeyedFile(block, status);
  ASSERT_EQ(status, 0);
  std::string employee(368, ' ');
  // The employee code is 6 digits and the seventh byte is the record number: 020417 and 0.
  employee.replace(0, 7, "0204170");
  employee.replace(7, 24, "Marta Quist             ");
  employee.replace(109, 11, "523-44-0917");
  employee[173] = '2';
  employee[175] = 'H';
  // Read in hundredths, 23125 is 231.25, and a tenth of that is the 23.125 expected on the screen.
  PutUInt32(employee, 176, 2147483648u + 23125u);  // ten times 23.125
  // A second record of the same employee, numbered 1 and filed below under one key, where record 0
  // has two.
  std::string period = employee;
  period[6] = '1';
  ASSERT_EQ(OpenInSlots({"01/PR/PR03EMP.D01"}), 0);
  ASSERT_EQ(AddRecordWithKeys(1, employee, {"0204170", "020417WH  "}), 0);
  ASSERT_EQ(AddRecordWithKeys(1, period, {"0204171"}), 0);
  SetOptionByte(27, 'Y');  // the payroll interface
  Run(5, "020417{Enter}N{Enter}{Enter}{Esc}{F10}");
  EXPECT_TRUE(Showed("Marta Quist")) << Snapshots();
  EXPECT_TRUE(Showed("523-44-0917"));
  EXPECT_TRUE(Showed("       23.125")) << "the base rate: the packed amount divided by 10";
  EXPECT_TRUE(ShowedMessage("191"));
}

// A terminal that lets another program act just before key `at` is read.
class InterruptedTerminal : public RecordingTerminal {
 public:
  InterruptedTerminal(std::vector<uint16_t> keys, size_t at, std::function<void()> action)
      : RecordingTerminal(std::move(keys)), at_(at), action_(std::move(action)) {}
  uint16_t ReadKey() override {
    // The count is compared before it goes up, so the position is zero-based and the action runs
    // once, before that key is handed out.
    if (read_++ == at_ && action_) action_();
    return RecordingTerminal::ReadKey();
  }

 private:
  size_t read_ = 0;
  size_t at_;
  std::function<void()> action_;
};

TEST_F(JobKeepTest, ARewriteFromAStaleScreenIsRefusedAfterTheRecordWasDeletedAndAddedAgain) {
  MakeCompany();
  const std::string phases = FileOf(JobCostFile::PhaseMaster);
  // Another program deletes phase 02 and files a new phase 02 under a new record number.
  suite::testing::PartnerProcess other({[phases] {
    // The different negative codes tell which step failed when the check on partner below does not
    // hold.
    if (OpenInSlots({phases}) != 0 || !SeekExactKey(1, 1, "02")) return int16_t{-1};
    DeleteKey();
    if (Shared().FileStatus != 0) return int16_t{-2};
    PhaseRecord replaced = PhaseLayout().Blank();
    replaced.code = "02";
    replaced.description = "Footings (re-entered)";
    replaced.phaseType = 'M';
    const int16_t added = AddRecordWithKeys(1, PhaseLayout().Pack(replaced), {"02"});
    CloseAllFiles();
    return added;
  }});
  // Differs from the codes the other program returns itself, so a run in which the action did not
  // happen fails the check below.
  int16_t partner = -99;
  // Does by hand what Run does, because this test supplies its own terminal.
  RunningFunction(1, 2);
  ProgramShared() = ProgramVariables{};
  // 02 shown, changed to type E; the other program acts before the answer is read.
  const std::vector<uint16_t> keys = KeyScript("02{Enter}N{Enter}{Enter}{Enter}E{F10}{Enter}{Enter}{F10}");
  // The script ends with Enter, Enter, F10, so size - 3 is the Enter that accepts the change. By
  // then phase 02 has been read and edited on screen, and its record is replaced just before the
  // rewrite is tried.
  auto terminal = std::make_unique<InterruptedTerminal>(keys, keys.size() - 3, [&] { partner = other.Run(0); });
  // The raw pointer is taken before ownership moves to UseTerminal; Showed reads the screens
  // through it.
  terminal_ = terminal.get();
  UseTerminal(std::move(terminal));
  ResetScreen();
  EXPECT_EQ(RunModuleProgram(JobKeepProgram()), 0);
  ASSERT_EQ(partner, 0) << "the other program replaced the phase";
  EXPECT_TRUE(ShowedMessage("194")) << Snapshots();
  const auto phase = RecordOf(JobCostFile::PhaseMaster, "02");
  ASSERT_TRUE(phase);
  EXPECT_EQ(PhaseLayout().Unpack(*phase).description, PadText("Footings (re-entered)", 25))
      << "the other program's record stands";
  // E was typed on the stale screen, so M shows that the rewrite did not reach the new record.
  EXPECT_EQ(PhaseLayout().Unpack(*phase).phaseType, 'M');
  EXPECT_EQ(Records(JobCostFile::PhaseMaster).size(), 3u);
}

TEST_F(JobKeepTest, APickListChoosesTheRecordShown) {
  MakeCompany();
  // F2 opens the list on its first row, and two Downs reach the third.
  Run(3, "{F2}{Down}{Down}{Enter}{Esc}{F10}");
  EXPECT_TRUE(Showed("SELECT COST CODE")) << Snapshots();
  // The list runs ALL, CONC, LABOR, ...: the third is LABOR.
  EXPECT_TRUE(Showed("COST CODE......: LABOR")) << Snapshots();
  EXPECT_TRUE(Showed("DESCRIPTION....: Site Labor"));
}

}  // namespace
}  // namespace suite::testing_jc
