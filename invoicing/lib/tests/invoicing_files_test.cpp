// The invoicing start-up: the settings and function tables by group, selection and
// the modules installed, the checks that refuse a function, and the opener over
// real files, including its refusals.
#include "invoicing/lib/invoicing_files.h"

#include <map>

#include "invoicing/lib/tests/invoicing_fixture.h"

namespace suite {
namespace {

using testing_si::InvoicingTest;

// A company with receivables, inventory and invoicing installed and payables not; each test
// changes just the fields it is about. The three areas have different paths and different codes
// (07, 03, 05), so a file name built from the wrong area's path or code shows up: the customer
// file must be AR/AR07CUST.D01 and the items file IN/IN03MST.D01.
InvoicingTableInputs Inputs(int group, int selection) {
  InvoicingTableInputs in;
  in.group = group;
  in.selection = selection;
  in.companyCode = "01";
  in.invoicingFlag = 'Y';
  in.receivablesFlag = 'Y';
  in.inventoryFlag = 'Y';
  in.payablesFlag = 'N';
  in.receivablesPath = "AR/";
  in.inventoryPath = "IN/";
  in.payablesPath = "AP/";
  in.periodCode = "07";
  in.inventoryGeneration = "03";
  in.payablesPeriod = "05";
  in.useInventory = 'Y';
  return in;
}

// Turns a planned table into one line of short names in table order, so that a missing, extra or
// misplaced file shows in a single comparison.
std::string Roles(const std::vector<InvoicingTableSlot>& table) {
  // Indexed by the value of InvoicingRole, so the names must stay in the order of that enum; a
  // role added in its middle needs its name at the same place here.
  static const char* names[] = {"COMP",  "OPT",   "PRT",   "INOPT", "APOPT", "CUST",  "TAX",   "DIST",  "TRAN",
                                "SHIP",  "SUP",   "TGLT",  "MST",   "SERL",  "COST",  "EXD",   "TRK",   "INSUP",
                                "ITRAN", "VEND",  "SIINV", "SIDET", "SIRINV", "SIRDET", "SITINV", "SITDET"};
  std::string out;
  for (const auto& slot : table) out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(slot.role)];
  return out;
}

// In the same order as Roles: the nth number is the mode of the nth name.
std::string Modes(const std::vector<InvoicingTableSlot>& table) {
  std::string out;
  for (const auto& slot : table) out += (out.empty() ? "" : " ") + std::to_string(slot.mode);
  return out;
}

// The order of a table is checked as well as its content, since a file's place in the table
// decides its slot.
TEST(InvoicingFileTable, FilesAndModesByFunction) {
  struct Case {
    const char* function;
    int group, selection;
    int run;
    bool pos;
    char payables;
    char useInventory;
    const char* roles;
    const char* modes;
  };
  // Neighbouring rows differ in one input to show its effect. Payables add VEND just before COMP
  // in the post run, and turning the inventory interface off takes out INOPT, MST, SERL, COST,
  // ITRAN and TRK. The delete run has none of these even with the interface on, but adds the work
  // pair SITINV and SITDET.
  const Case cases[] = {
      {"ship-to addresses", 1, 1, 1, false, 'N', 'Y', "OPT CUST TAX DIST TRAN SHIP COMP", "6 6 14 14 6 6 6"},
      {"ship-to addresses with point of sale", 1, 1, 1, true, 'N', 'Y', "OPT CUST TAX DIST TRAN SHIP SUP COMP",
       "6 6 14 14 6 6 6 6"},
      {"other maintenance", 1, 3, 1, false, 'N', 'Y', "OPT SIINV", "15 6"},
      {"options program: the settings table", 1, 2, 1, false, 'N', 'Y', "COMP OPT PRT INOPT", "6 15 6 14"},
      {"customer query", 2, 1, 1, false, 'N', 'Y', "OPT CUST TAX DIST TRAN COMP", "6 6 14 14 6 6"},
      {"item query", 2, 2, 1, true, 'N', 'Y', "OPT INOPT MST SERL COST EXD TRK INSUP", "6 14 6 6 6 6 6 6"},
      {"post run", 2, 4, 1, false, 'N', 'Y',
       "OPT CUST TAX DIST TRAN TGLT SIINV SIDET INOPT MST SERL COST ITRAN TRK COMP",
       "15 6 6 14 6 6 15 15 15 6 6 6 6 6 6"},
      {"post run with payables", 2, 4, 1, false, 'Y', 'Y',
       "OPT CUST TAX DIST TRAN TGLT SIINV SIDET INOPT MST SERL COST ITRAN TRK VEND COMP",
       "15 6 6 14 6 6 15 15 15 6 6 6 6 6 6 6"},
      {"post run without the inventory interface", 2, 4, 1, false, 'N', 'N',
       "OPT CUST TAX DIST TRAN TGLT SIINV SIDET COMP", "15 6 6 14 6 6 15 15 6"},
      {"delete run", 2, 4, 2, false, 'N', 'Y', "OPT CUST TAX DIST TRAN TGLT SIINV SIDET SITINV SITDET COMP",
       "15 6 6 14 6 6 15 15 6 6 6"},
      {"reports", 3, 1, 1, false, 'N', 'Y', "OPT COMP SIINV SIDET CUST", "14 6 6 6 6"},
      {"other reports", 3, 2, 1, false, 'N', 'Y', "OPT COMP SIINV SIDET CUST", "14 6 14 14 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    InvoicingTableInputs in = Inputs(c.group, c.selection);
    in.runChoice = c.run;
    in.pointOfSale = c.pos;
    in.payablesFlag = c.payables;
    in.useInventory = c.useInventory;
    std::string fault;
    const auto table = PlanInvoicingFileTable(in, fault);
    // An empty fault means that the table can be used; a refused plan returns an empty table and a
    // text here.
    EXPECT_EQ(fault, "");
    EXPECT_EQ(Roles(table), c.roles);
    EXPECT_EQ(Modes(table), c.modes);
  }
}

// Mode 1 opens the current pair, 2 the repeating pair and other values both. Modes 0 and 3 still
// differ: 0 leaves out SHIP, EXD and TRK and asks for the current pair in mode 15, where 3 asks
// for 14. DIST is opened in mode 6 when one pair is used and in 14 when both are.
TEST(InvoicingFileTable, InvoiceEntryTablesByEntryMode) {
  struct Case { int mode; const char* roles; const char* modes; };
  const Case cases[] = {
      {1, "OPT CUST TAX DIST TRAN SHIP SIINV SIDET INOPT MST SERL COST EXD TRK", "6 6 14 6 6 6 6 6 14 6 6 6 6 6"},
      {2, "OPT CUST TAX DIST TRAN SHIP SIRINV SIRDET INOPT MST SERL COST EXD TRK", "6 6 14 6 6 6 6 6 14 6 6 6 6 6"},
      {0, "OPT CUST TAX DIST TRAN SIINV SIDET SIRINV SIRDET INOPT MST SERL COST", "6 6 14 14 6 15 15 6 6 14 6 6 6"},
      {3, "OPT CUST TAX DIST TRAN SHIP SIINV SIDET SIRINV SIRDET INOPT MST SERL COST EXD TRK",
       "6 6 14 14 6 6 14 14 6 6 14 6 6 6 6 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    InvoicingTableInputs in = Inputs(2, 3);
    in.entryMode = c.mode;
    std::string fault;
    const auto table = PlanInvoicingFileTable(in, fault);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(Roles(table), c.roles);
    EXPECT_EQ(Modes(table), c.modes);
  }
}

TEST(InvoicingFileTable, NamesAndDescriptionsOfThePostRun) {
  InvoicingTableInputs in = Inputs(2, 4);
  in.payablesFlag = 'Y';
  std::string fault;
  const auto table = PlanInvoicingFileTable(in, fault);
  // Must stop the test on a fault: with an empty table the loop below would still run once and
  // read table[0].
  ASSERT_EQ(fault, "");
  std::map<std::string, std::pair<std::string, std::string>> byRole;
  const std::string roles = Roles(table);
  size_t k = 0;
  // Splits the role line at its blanks while k walks the table in step. At the last name find()
  // returns npos, which min() turns into the length of the line; start then passes that length and
  // the loop ends. For "OPT CUST" the names end at 3 and 8, and start goes 0, 4, 9.
  for (size_t start = 0; start <= roles.size(); ++k) {
    const size_t end = std::min(roles.find(' ', start), roles.size());
    byRole[roles.substr(start, end - start)] = {table[k].fileName, table[k].description};
    start = end + 1;
  }
  // A role missing from the table gives a pair of empty strings here, so the comparison fails
  // without reading out of range. The options files carry no period or generation code in their
  // names, unlike the customer and items files.
  EXPECT_EQ(byRole["OPT"], std::make_pair(std::string("AR/ARCOMP.D01"), std::string("A/R Company File Record For 01")));
  EXPECT_EQ(byRole["CUST"], std::make_pair(std::string("AR/AR07CUST.D01"), std::string("A/R Customer File For 01")));
  EXPECT_EQ(byRole["TAX"].second, "A/R Tax File For 01");
  EXPECT_EQ(byRole["DIST"].second, "A/R Account Dist File For 01");
  EXPECT_EQ(byRole["TGLT"], std::make_pair(std::string("AR/AR07TGLT.D01"),
                                           std::string("A/R Temporary G/L Transaction File For 01")));
  // The invoice files are in the receivables path but have no period code in their names.
  EXPECT_EQ(byRole["SIINV"], std::make_pair(std::string("AR/SIINV.D01"), std::string("Invoice Header File For 01")));
  EXPECT_EQ(byRole["SIDET"], std::make_pair(std::string("AR/SIDET.D01"), std::string("Invoice Detail File For 01")));
  EXPECT_EQ(byRole["INOPT"], std::make_pair(std::string("IN/INCOMP.D01"), std::string("Inventory Options File For 01")));
  EXPECT_EQ(byRole["MST"], std::make_pair(std::string("IN/IN03MST.D01"),
                                          std::string("Inventory Items File For Company 01")));
  EXPECT_EQ(byRole["SERL"].second, "Serialized Items File for Company 01");
  EXPECT_EQ(byRole["COST"].second, "Costing File For Company 01");
  EXPECT_EQ(byRole["ITRAN"], std::make_pair(std::string("IN/IN03TRAN.D01"), std::string("INVENTORY TRANS. FILE FOR 01")));
  EXPECT_EQ(byRole["TRK"].second, "SERIAL NUMBER TRACKING FILE FOR 01");
  EXPECT_EQ(byRole["VEND"], std::make_pair(std::string("AP/AP05VEND.D01"), std::string("A/P VENDOR FILE FOR 01")));
  // The company file is shared by the companies: its name has neither a data path nor a company
  // code, and only the description tells which company's record is meant.
  EXPECT_EQ(byRole["COMP"], std::make_pair(std::string("COMP.D@@"), std::string("Company File Record for Company 01")));
}

TEST(InvoicingFileTable, SettingsTableFollowsTheModulesInstalled) {
  struct Case { char inventory; char payables; const char* roles; };
  // Only 'Y' counts as installed here. With inventory at 'C' its options file is left out, just as
  // with 'N', and payables add APOPT only when inventory is installed too.
  const Case cases[] = {{'Y', 'Y', "COMP OPT PRT INOPT APOPT"}, {'Y', 'N', "COMP OPT PRT INOPT"},
                        {'N', 'Y', "COMP OPT PRT"}, {'C', 'N', "COMP OPT PRT"}};
  for (const Case& c : cases) {
    InvoicingTableInputs in = Inputs(2, 1);
    in.inventoryFlag = c.inventory;
    in.payablesFlag = c.payables;
    std::string fault;
    const auto table = PlanSettingsTable(in, fault);
    EXPECT_EQ(Roles(table), c.roles) << c.inventory << c.payables;
  }
  InvoicingTableInputs installing = Inputs(2, 4);
  // With invoicing itself at 'C' the function chosen no longer matters: the post run, which would
  // open fifteen files, gets the settings table. INOPT is then asked for in mode 15, where the
  // options program above asks for 14.
  installing.invoicingFlag = 'C';
  EXPECT_TRUE(WorksWithSettingsTable(installing));
  std::string fault;
  EXPECT_EQ(Roles(PlanInvoicingFileTable(installing, fault)), "COMP OPT PRT INOPT");
  EXPECT_EQ(Modes(PlanInvoicingFileTable(installing, fault)), "6 15 6 15");
}

TEST(InvoicingFileTable, BarredModulesAndRefusedFunctions) {
  struct Case { char si, ar, in, ap; const char* code; };
  // 'X' bars a module, and each module has its own message code. The fifth case shows the
  // exception: barred payables do not stop invoicing when inventory is 'N'.
  const Case cases[] = {{'X', 'Y', 'Y', 'N', "080"}, {'Y', 'X', 'Y', 'N', "084"}, {'Y', 'Y', 'X', 'N', "081"},
                        {'Y', 'Y', 'Y', 'X', "082"}, {'Y', 'Y', 'N', 'X', ""},    {'Y', 'Y', 'Y', 'Y', ""}};
  for (const Case& c : cases) {
    InvoicingTableInputs in = Inputs(2, 1);
    in.invoicingFlag = c.si;
    in.receivablesFlag = c.ar;
    in.inventoryFlag = c.in;
    in.payablesFlag = c.ap;
    EXPECT_EQ(BarredModuleMessage(in), c.code) << c.si << c.ar << c.in << c.ap;
  }
  // The item query is refused for two separate reasons. With the interface off it gets a text of
  // its own and status 1; with the interface on but inventory not installed it gets message code
  // 022. The post run needs neither and is planned without the inventory files instead.
  InvoicingTableInputs query = Inputs(2, 2);
  query.useInventory = 'N';
  EXPECT_EQ(RefusalOf(query).text, "Invoicing not interfaced with Inventory.  Query Inventory Items program cannot be run.");
  EXPECT_EQ(RefusalOf(query).status, 1);
  query.useInventory = 'Y';
  query.inventoryFlag = 'N';
  EXPECT_EQ(RefusalOf(query).code, "022");
  EXPECT_FALSE(RefusalOf(Inputs(2, 4)).Refused());
}

TEST(InvoicingFileTable, CodesThatCannotNameAFileAreRefused) {
  InvoicingTableInputs in = Inputs(2, 4);
  // The code becomes part of a file name as two characters, as 07 does in AR07CUST, so a single
  // digit is refused.
  in.periodCode = "7";
  std::string fault;
  EXPECT_TRUE(PlanInvoicingFileTable(in, fault).empty());
  EXPECT_NE(fault, "");
  in = Inputs(2, 4);
  // This code would turn the file name into a path to another directory.
  in.inventoryGeneration = "../";
  EXPECT_TRUE(PlanInvoicingFileTable(in, fault).empty());
  EXPECT_NE(fault, "");
  in = Inputs(2, 1);
  // The settings table checks the paths as well, although it holds fewer files.
  in.receivablesPath = "../other/";
  EXPECT_TRUE(PlanSettingsTable(in, fault).empty());
  EXPECT_NE(fault, "");
}

// ---- The opener over files --------------------------------------------------

class InvoicingOpenerTest : public InvoicingTest {
 protected:
  // The status is cleared first, because creating the files works through the same shared block
  // and a leftover value would be taken for the opener's result. The opener reads RunChoice from
  // InvoicingShared(), so a test that depends on it must set it before this call.
  void Open(int group, int selection) {
    RunningFunction(group, selection, "SI");
    Shared().FileStatus = 0;
    OpenInvoicingFiles();
  }
};

TEST_F(InvoicingOpenerTest, ThePostRunOpensItsTableAndTheSharedCopies) {
  CreateCompanyFiles();
  InvoicingShared().RunChoice = kPostRun;
  // With no keys supplied, a message that waits for one would end the test with
  // KeyScriptExhausted, so this also checks that the start-up asks nothing.
  Keys("");
  Open(2, 4);
  ASSERT_EQ(Shared().FileStatus, 0) << Snapshots();
  const auto& inv = InvoicingShared();
  const auto& s = Shared();
  // Looked up by role and not by a fixed number, since slots move with the inputs that shape the
  // table.
  EXPECT_EQ(s.Files.FileName[static_cast<size_t>(inv.SlotOf(InvoicingRole::InvoiceHeader))], SiName(InvoicingFile::Header));
  EXPECT_EQ(s.Files.FileMode[static_cast<size_t>(inv.SlotOf(InvoicingRole::InvoiceHeader))], kModeUpdateAlone);
  EXPECT_EQ(s.Files.FileName[static_cast<size_t>(inv.SlotOf(InvoicingRole::Costing))], InName(InventoryFile::Costing));
  // The receivables routines find their files through ArShared(), so both blocks must name the
  // same slot.
  EXPECT_EQ(ArShared().CustomerFileSlot, inv.SlotOf(InvoicingRole::Customer));
  EXPECT_EQ(ArShared().TempGLFileSlot, inv.SlotOf(InvoicingRole::TempGL));
  EXPECT_EQ(inv.InventoryGeneration, "00");
  EXPECT_EQ(inv.KeepUnitHistory, 'Y');
  EXPECT_EQ(ArShared().PeriodCode, "01");
  // Terms count from 1 in the record and from 0 in the array: this is the first term's due days,
  // and the next line the second term's discount.
  EXPECT_EQ(inv.TermsDueDays[0], 30);
  EXPECT_EQ(inv.TermsDiscountPercent[1], 2.0f);
  EXPECT_EQ(SuiteCopies().PrinterNumber[4], '2');
  // The post run does not open the work pair, and a role outside the table keeps slot 0.
  EXPECT_EQ(inv.SlotOf(InvoicingRole::NewHeader), 0);
}

TEST_F(InvoicingOpenerTest, TheDeleteRunStartsFromEmptyWorkFilesAfterAnInterruptedOne) {
  CreateCompanyFiles();
  // A work file left by some earlier run holds a record; the run starts without it.
  ASSERT_EQ(CreateInvoicingFile(InvoicingFile::NewHeader, SiName(InvoicingFile::NewHeader)), 0);
  OpenInSlots({SiName(InvoicingFile::NewHeader)});
  InvoiceHeaderRecord stale = InvoiceHeaderLayout().Blank();
  stale.invoiceNumber = "000009";
  // A header has two keys, and both entries must be added along with the record.
  ASSERT_EQ(Add(1, InvoiceHeaderLayout().Pack(stale), {InvoiceHeaderKey1Of(stale), InvoiceHeaderKey2Of(stale)}), 0);
  // Closed so that the opener meets the file as a dead run would leave it, on disk and held by
  // nobody.
  CloseAllFiles();

  InvoicingShared().RunChoice = kDeleteRun;
  // One key to dismiss the message about the interrupted run; after it the start-up goes on and
  // opens the table.
  auto& terminal = Keys("{Enter}");
  Open(2, 4);
  ASSERT_EQ(Shared().FileStatus, 0) << Snapshots();
  EXPECT_TRUE(terminal.ShowedMessage("A delete run of posted invoices was interrupted before it changed the invoice "
                                     "files; no invoice was deleted."))
      << terminal.Messages();
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::NewHeader);
  // Stops here when the file is not open, as slot 0 would make the seek below work on no file.
  ASSERT_NE(slot, 0);
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  // The first seek on key 1 finds nothing, so the record of invoice 000009 is gone. Had it stayed,
  // it could have ended up among the invoices when the work pair replaced the current files.
  EXPECT_EQ(s.FileStatus, kStatusNoEntries);
  EXPECT_EQ(InvoicingShared().SlotOf(InvoicingRole::Items), 0) << "the delete run needs no inventory files";
}

TEST_F(InvoicingOpenerTest, InvoicingBeingInstalledOpensOnlyTheSettingsFiles) {
  // Invoicing is at 'C' here, so this customer query gets the settings table and the customer file
  // stays closed.
  CreateCompanyFiles('Y', 'C');
  Keys("");
  Open(2, 1);
  ASSERT_EQ(Shared().FileStatus, 0) << Snapshots();
  EXPECT_EQ(Shared().Files.FileName[1], "COMP.D@@");
  EXPECT_EQ(Shared().Files.FileName[2], *ArOptionsFileName("", "01"));
  EXPECT_EQ(Shared().Files.FileName[3], "MODPTR.D@@");
  EXPECT_EQ(InvoicingShared().SlotOf(InvoicingRole::Customer), 0);
}

TEST_F(InvoicingOpenerTest, AWorkstationWithoutAPrinterRecordCannotStartAFunction) {
  CreateCompanyFiles();
  auto& terminal = Keys("{Enter}");
  RunningFunction(2, 1, "SI");
  // The fixture writes a printer record for terminal "01" only. The terminal is changed after
  // RunningFunction and before the opener, which is why this test does not use Open().
  ProgramShared().TerminalId = "02";
  Shared().FileStatus = 0;
  // The single {Enter} dismisses the message. The menu's wait for another key then finds the
  // script empty, and the exception is how the test sees that control went to the menu and did not
  // return to the function.
  EXPECT_THROW(OpenInvoicingFiles(), KeyScriptExhausted);  // the module menu waits after the message
  EXPECT_TRUE(terminal.ShowedMessage("Invoicing Printer Assignments Record for Terminal 02 not found."))
      << terminal.Messages();
  // The start-up stopped before the function's own files were opened.
  EXPECT_EQ(InvoicingShared().SlotOf(InvoicingRole::Customer), 0);
}

TEST_F(InvoicingOpenerTest, ABarredModuleAndAnOptionsFileHeldElsewhereAreReported) {
  CreateCompanyFiles('Y', 'X');
  auto& barred = Keys("{Enter}");
  // Refused from the company record's 'X' flag; the exception again stands for the return to the
  // menu.
  EXPECT_THROW(Open(2, 1), KeyScriptExhausted);
  EXPECT_TRUE(barred.Showed("Invoicing may not be used for this company.")) << Snapshots();
}

TEST_F(InvoicingOpenerTest, TheOptionsFileHeldByAnotherProgramRefusesThePostRun) {
  CreateCompanyFiles();
  int16_t handle = 0, status = -1;
  // Stands in for another program. The post run asks for the options file in mode 15, for itself
  // alone, and cannot get it while this handle is open.
  OpenKeyedFileDenyWrite(*ArOptionsFileName("", "01"), handle, status);
  ASSERT_EQ(status, 0);
  InvoicingShared().RunChoice = kPostRun;
  auto& terminal = Keys("{Enter}");
  EXPECT_THROW(Open(2, 4), KeyScriptExhausted);
  // Released after the attempt. The check above is an EXPECT, so this line is reached even when it
  // fails.
  CloseFileHandle(handle);
  EXPECT_TRUE(terminal.Showed("A file needed by this function is in use by another program.")) << Snapshots();
}

TEST_F(InvoicingOpenerTest, TheItemQueryIsRefusedWithoutTheInventoryInterface) {
  CreateCompanyFiles();
  OpenInSlots({*ArOptionsFileName("", "01")});
  ArOptionsRecord options = ReadRecord1<ArOptionsRecord>(ArOptionsLayout(), "AR");
  // The fixture switches the interface on, so the test switches it off in the stored record, where
  // the opener will read it. The rewrite goes to the record last read in slot 1, so no other read
  // in that slot may come between.
  options.useInventory = 'N';
  RewriteCurrent(1, ArOptionsLayout(), options);
  CloseAllFiles();
  auto& terminal = Keys("{Enter}");
  // Inventory is installed and its files exist; the option alone is enough to refuse the query.
  EXPECT_THROW(Open(2, 2), KeyScriptExhausted);
  EXPECT_TRUE(terminal.ShowedMessage("Invoicing not interfaced with Inventory.  Query Inventory Items program cannot be run."))
      << terminal.Messages();
}

}  // namespace
}  // namespace suite
