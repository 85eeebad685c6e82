// The inventory file table: the slot plan with its optional slots and the open mode
// of the options file for every function, and the opener over a company's files.
#include "inventory/lib/inventory_files.h"

#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/tests/inventory_fixture.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

// The base case: company 01, generation 07, payables and receivables left at their defaults. The
// point-of-sale directory ends in a backslash on purpose, since the planned names must come out
// with a forward slash.
InventoryFileTableInputs Inputs(int group, int selection, bool pointOfSale) {
  InventoryFileTableInputs in;
  in.group = group;
  in.selection = selection;
  in.pointOfSale = pointOfSale;
  in.companyCode = "01";
  in.generation = "07";
  in.dataPath = "INV/";
  in.pointOfSaleDirectory = "POS\\";
  return in;
}

// Keeps the order of the plan, which is the slot order: table[2] holds the items file that the
// opener puts in slot 3.
std::vector<std::string> Names(const std::vector<InventoryTableSlot>& table) {
  std::vector<std::string> names;
  for (const auto& slot : table) names.push_back(slot.fileName);
  return names;
}

// The nine files each of these plans begins with. Optional files follow them, so the first
// optional one is at index 9, slot 10.
const std::vector<std::string> kGenerationSeven = {
    "COMP.D@@",         "INV/INCOMP.D01",   "INV/IN07MST.D01",  "INV/IN07EXD.D01", "INV/IN07COST.D01",
    "INV/IN07ASM.D01",  "INV/IN07SERL.D01", "INV/IN07TRK.D01",  "INV/IN07TRAN.D01"};

// Takes the names by value, so the shared constant is copied and not extended.
std::vector<std::string> Plus(std::vector<std::string> names, const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

TEST(InventoryFileTable, WithoutOtherModulesThePointOfSaleSlotsFollowTheGenerationFiles) {
  std::string fault;
  auto table = PlanInventoryFileTable(Inputs(2, 2, false), fault);
  EXPECT_EQ(fault, "");
  EXPECT_EQ(Names(table), kGenerationSeven);
  EXPECT_EQ(table[2].description, "Inventory Items File For Company 01 Generation 07");
  EXPECT_EQ(table[8].description, "Transaction Register File for Company 01 Generation 07");

  // With point of sale, Enter Inventory Transactions opens the supplement and the four
  // point-of-sale tables; the directory is joined with either separator.
  table = PlanInventoryFileTable(Inputs(2, 2, true), fault);
  EXPECT_EQ(Names(table), Plus(kGenerationSeven, {"INV/IN07SUP.D01", "POS/DEPT.DAT", "POS/TAXTBL.DAT",
                                                  "POS/CLASS.DAT", "POS/STORMAIN.DAT"}));
  // Nine generation files, the supplement and four tables make fourteen entries, so the store file
  // is at index 13.
  EXPECT_EQ(table[13].description, "Point of Sale Store File");
  InventoryFileTableInputs slash = Inputs(2, 2, true);
  slash.pointOfSaleDirectory = "POS/";
  // Index 9 is the supplement, which makes the department table index 10. A directory that already
  // ends in a slash must not gain a second one.
  EXPECT_EQ(PlanInventoryFileTable(slash, fault)[10].fileName, "POS/DEPT.DAT");

  // Query (processing 1) has the supplement but no tables.
  table = PlanInventoryFileTable(Inputs(2, 1, true), fault);
  EXPECT_EQ(Names(table), Plus(kGenerationSeven, {"INV/IN07SUP.D01"}));
}

// The optional slots move each other: with both modules installed the supplement goes from index 9
// to 11. The total is 9 + 2 + 5 = 16.
TEST(InventoryFileTable, PayablesAndReceivablesSlotsComeBeforeThePointOfSaleSlots) {
  InventoryFileTableInputs in = Inputs(2, 2, true);
  in.payablesInstalled = true;
  in.payablesPath = "AP/";
  in.payablesPeriodCode = "03";
  in.receivablesInstalled = true;
  in.receivablesPath = "AR/";
  in.receivablesPeriodCode = "11";
  std::string fault;
  const auto table = PlanInventoryFileTable(in, fault);
  // Has to stop the test on a short table, because the lines below index it directly.
  ASSERT_EQ(table.size(), 16u) << fault;
  // The module's path, its two letters and its own period 03, followed by the company code in the
  // extension; the inventory generation 07 plays no part.
  EXPECT_EQ(table[9].fileName, "AP/AP03VEND.D01");
  EXPECT_EQ(table[9].role, InventorySlotRole::Vendors);
  EXPECT_EQ(table[9].mode, kModeReadShared);
  EXPECT_EQ(table[10].fileName, "AR/AR11DIST.D01");
  EXPECT_EQ(table[10].description, "Accounts Receivable G/L Distribution File.");
  EXPECT_EQ(table[10].mode, kModeReadShared);
  EXPECT_EQ(table[11].fileName, "INV/IN07SUP.D01");
  EXPECT_EQ(table[12].fileName, "POS/DEPT.DAT");
}

TEST(InventoryFileTable, CodesThatCannotNameAFileAreRefusedBeforeAnyName) {
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing. Each one damages a
    // single input.
    void (*spoil)(InventoryFileTableInputs&);
  };
  const Case cases[] = {
      {"generation", [](InventoryFileTableInputs& in) { in.generation = "7A"; }},
      {"generation", [](InventoryFileTableInputs& in) { in.generation = "/."; }},
      {"data path", [](InventoryFileTableInputs& in) { in.dataPath = "../other/"; }},
      {"A/P period", [](InventoryFileTableInputs& in) {
         in.payablesInstalled = true;
         in.payablesPeriodCode = "..";
       }},
      {"A/R period", [](InventoryFileTableInputs& in) {
         in.receivablesInstalled = true;
         in.receivablesPeriodCode = "  ";
       }},
      {"point-of-sale directory", [](InventoryFileTableInputs& in) { in.pointOfSaleDirectory = "..\\..\\etc"; }},
  };
  for (const Case& c : cases) {
    // Fresh inputs for each case, so one damaged value cannot hide behind an earlier one. Point of
    // sale is on so that its directory is used.
    InventoryFileTableInputs in = Inputs(2, 2, true);
    c.spoil(in);
    std::string fault;
    // A refusal has two signs, an empty plan and a fault text, and both are required: a partly
    // filled table would let some files be opened.
    EXPECT_TRUE(PlanInventoryFileTable(in, fault).empty()) << c.what;
    EXPECT_NE(fault, "") << c.what;
  }
}

TEST(InventoryFileTable, OptionsFileModeOfEveryFunction) {
  struct Case {
    InventoryFunction function;
    int16_t mode;
  };
  // Modes are listed by function and not by menu position, because the positions depend on whether
  // point of sale is installed.
  const Case cases[] = {
      {kMaintainItems, kModeShared},          {kChangeItemNumbers, kModeUpdateAlone},
      {kPosDepartmentsAndClasses, kModeShared}, {kChangeItemPrices, kModeUpdateAlone},
      {kChangeCostingType, kModeUpdateAlone}, {kMaintainAssemblies, kModeShared},
      {kPosFileSetup, kModeShared},           {kMaintainUnitHistory, kModeShared},
      {kMaintainInventoryOptions, kModeUpdateAlone}, {kQueryItems, kModeReadShared},
      {kEnterInventoryTransactions, kModeShared}, {kAssembleItems, kModeUpdateAlone},
      {kCloseInventoryPeriod, kModeUpdateAlone}, {kStatusReport, kModeReadShared},
      {kReorderReport, kModeUpdateAlone},     {kListItems, kModeReadShared},
      {kSpecificUnitReports, kModeReadShared}, {kListPosInformation, kModeReadShared},
  };
  for (bool pos : {false, true}) {
    InventoryMenuPositions table{};
    DefineInventoryMenuPositions(pos, table);
    for (const Case& c : cases) {
      // Turns the function into its selection for this menu, so the mode is looked up with the
      // same pair of numbers the running menu would supply.
      const int selection = table[c.function];
      if (selection < 0) continue;  // not offered without point of sale
      const int group = InventoryFunctionOf(c.function).group;
      EXPECT_EQ(InventoryOptionsFileMode(group, selection, pos), c.mode)
          << InventoryFunctionOf(c.function).text << (pos ? " with" : " without") << " point of sale";
    }
  }
}

TEST(InventoryFileTable, PointOfSaleTablesOnlyForItemsDepartmentsAssembliesUnitHistoryAndEntry) {
  InventoryMenuPositions table{};
  DefineInventoryMenuPositions(true, table);
  // Walks through all the functions and not a list of the five, so a function added later is
  // expected to open no tables until it is named here.
  for (int f = 0; f < kInventoryFunctionCount; ++f) {
    const auto function = static_cast<InventoryFunction>(f);
    const bool expected = function == kMaintainItems || function == kPosDepartmentsAndClasses ||
                          function == kMaintainAssemblies || function == kMaintainUnitHistory ||
                          function == kEnterInventoryTransactions;
    EXPECT_EQ(UsesPointOfSaleTables(InventoryFunctionOf(function).group, table[f], true), expected)
        << InventoryFunctionOf(function).text;
    // The same group and selection without point of sale must say no, even for the five functions
    // above.
    EXPECT_FALSE(UsesPointOfSaleTables(InventoryFunctionOf(function).group, table[f], false));
  }
}

// ---- The opener over a company's files ----------------------------------------------

TEST_F(InventoryTest, OpensGenerationZeroForEnterTransactionsAndShowsTheGeneration) {
  OpenCompany(false);
  const auto& files = Shared().Files;
  EXPECT_EQ(files.FileName[3], "IN00MST.D01");
  EXPECT_EQ(files.FileName[9], "IN00TRAN.D01");
  // Nine slots are in use without other modules or point of sale, so the tenth stays empty.
  EXPECT_EQ(files.FileName[10], "");
  EXPECT_EQ(files.FileMode[2], kModeShared);
  // Slot 0 stands for a vendor file that is not open.
  EXPECT_EQ(InventoryShared().VendorFileSlot, 0);
  EXPECT_EQ(InventoryShared().GenerationNumber, "00");
  EXPECT_TRUE(terminal_->ScreenText().find("GENERATION #: 00") != std::string::npos) << terminal_->ScreenText();
}

TEST_F(InventoryTest, AnUnknownTerminalIsToldAndTheOpeningGoesOn) {
  CreateCompany();
  ASSERT_EQ(CreateInventoryCompanyFiles("", "01", false), 0);
  RunningFunction(2, 2);
  ProgramShared().TerminalId = "07";
  // A single Enter, enough to answer the one message; a second message would run out of keys.
  auto& keys = Keys("{Enter}");
  OpenInventoryFiles();
  EXPECT_EQ(Shared().FileStatus, 0);
  EXPECT_TRUE(keys.ShowedMessage("Inventory Printer Assignments Record For Terminal 07 not found.")) << keys.Messages();
  EXPECT_EQ(Shared().Files.FileName[3], "IN00MST.D01");
}

TEST_F(InventoryTest, TheOptionsFunctionOpensOnlyTheCompanyAndOptionsFiles) {
  CreateCompany();
  ASSERT_EQ(CreateInventoryCompanyFiles("", "01", false), 0);
  RunningFunction(1, 6);  // O without point of sale
  // No keys at all: the opening must finish without a message that waits for an answer.
  Keys("");
  OpenInventoryFiles();
  EXPECT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(Shared().Files.FileName[2], "INCOMP.D01");
  EXPECT_EQ(Shared().Files.FileMode[2], kModeUpdateAlone);
  // The plan stops after the options file, so slot 3, which otherwise holds the items file, has no
  // name.
  EXPECT_EQ(Shared().Files.FileName[3], "");
}

TEST_F(InventoryTest, ReceivablesInstalledOpensItsDistributionFileOfItsPeriod) {
  CreateCompany('Y', 'Y');
  ASSERT_EQ(CreateInventoryCompanyFiles("", "01", false), 0);
  std::filesystem::create_directory("AR");
  // The receivables options record "AR" with period "04", and that period's DIST file.
  FileCreateBlock options;
  options.CreateFileName = "AR/ARCOMP.D01";
  options.CreateRecordLength = 400;
  options.CreateKeyLength[0] = 2;
  options.CreateKeyKind[0] = 12;
  int16_t status = 0;
  CreateKeyedFile(options, status);
  ASSERT_EQ(status, 0);
  // Starts from the options file's settings and changes the name, record length and key length;
  // the key kind carries over.
  FileCreateBlock dist = options;
  dist.CreateFileName = "AR/AR04DIST.D01";
  dist.CreateRecordLength = 38;
  dist.CreateKeyLength[0] = 3;
  CreateKeyedFile(dist, status);
  ASSERT_EQ(status, 0);
  OpenInSlots({"AR/ARCOMP.D01"});
  std::string record = PadText("AR", 400);
  // The two characters at offset 22, counted from 0, are the period code that ends up in the name
  // AR04DIST.
  record.replace(22, 2, "04");
  ASSERT_EQ(AddRecordWithKeys(1, record, {"AR"}), 0);
  // Releases the slot used for the setup, so the opener starts with nothing open.
  CloseAllFiles();

  RunningFunction(2, 2);
  auto& keys = Keys("");
  OpenInventoryFiles();
  ASSERT_EQ(Shared().FileStatus, 0) << keys.Messages();
  // With no vendor file in the plan, the distribution file comes straight after the nine
  // generation slots.
  EXPECT_EQ(InventoryShared().ReceivablesDistributionSlot, 10);
  EXPECT_EQ(Shared().Files.FileName[10], "AR/AR04DIST.D01");
}

TEST_F(InventoryTest, AMissingOptionsRecordIsToldAndTheMenuRuns) {
  CreateCompany();
  ASSERT_EQ(CreateInventoryCompanyFiles("", "01", false), 0);
  OpenInSlots({"INCOMP.D01"});
  // The seek positions the file on the record that DeleteKey then removes, so the test must not go
  // on if the record was not found.
  ASSERT_TRUE(SeekExactKey(1, 1, "IN"));
  DeleteKey();
  CloseAllFiles();
  // Makes the menu program available before the opener needs to hand control to it.
  InstallProgram("MENU.RTM");
  RunningFunction(2, 2);
  auto& keys = Keys("{Enter}");
  // The one Enter answers the message. The menu then asks for a key that is not there, and the
  // exception is how the test sees that it was reached.
  EXPECT_THROW(OpenInventoryFiles(), KeyScriptExhausted);  // the module menu waits
  EXPECT_TRUE(keys.ShowedMessage("Inventory Options File For 01 not found. ")) << keys.Messages();
}

}  // namespace
}  // namespace suite
