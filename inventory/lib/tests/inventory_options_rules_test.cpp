// The options rules: the controller password test, the generation kept for a typed
// number, the checks of the default costing type, backup codes and printer numbers,
// and the record the options form writes (passwords left as they were stay).
#include <gtest/gtest.h>

#include "inventory/lib/company_files.h"
#include "inventory/lib/inventory_options_rules.h"

namespace suite {
namespace {

// The typed text is raised to capitals before the comparison, and trailing blanks of the stored
// password do not count: "secret" matches both "SECRET  " and "SECRET". The byte \x84 stands for a
// character outside a-z and must pass through unchanged.
TEST(ControllerPassword, TypedInCapitalsAndNeverBlank) {
  EXPECT_TRUE(ControllerPasswordMatches("secret", "SECRET  "));
  EXPECT_TRUE(ControllerPasswordMatches("SeCrEt", "SECRET"));
  EXPECT_FALSE(ControllerPasswordMatches("secrets", "SECRET  "));
  EXPECT_FALSE(ControllerPasswordMatches("", "        ")) << "a blank entry is wrong even against a blank password";
  EXPECT_FALSE(ControllerPasswordMatches("   ", "SECRET  "));
  EXPECT_EQ(UpperCaseLetters("ab-\x84z"), "AB-\x84Z") << "only a-z are turned";
}

// Adding 100 keeps the leading zero: 7 becomes 107 and gives "07", 123 becomes 223 and gives "23".
// Numbers 100 apart share a generation, so 0 and 100 both give "00".
TEST(Generation, TheLastTwoDigitsOfTheNumberPlus100) {
  EXPECT_EQ(GenerationOfNumber(7), "07");
  EXPECT_EQ(GenerationOfNumber(123), "23");
  EXPECT_EQ(GenerationOfNumber(0), "00");
  EXPECT_EQ(GenerationOfNumber(99), "99");
  EXPECT_EQ(GenerationOfNumber(100), "00");
}

// An empty answer means the value is accepted; otherwise it is a message code or, for printers,
// the message text. The checks are case sensitive, so 's' and 'r' are refused. Printers are
// numbered from 1, and a name of blanks counts as not set up.
TEST(OptionChecks, CostingTypesBackupCodesAndPrinters) {
  for (char c : std::string("SALFU")) EXPECT_EQ(CheckDefaultCostingType(c), "") << c;
  for (char c : std::string("XsB ")) EXPECT_EQ(CheckDefaultCostingType(c), "095") << c;
  for (char c : std::string("RON")) EXPECT_EQ(CheckBackupCode(c), "") << c;
  for (char c : std::string("Yr ")) EXPECT_EQ(CheckBackupCode(c), "096") << c;
  PrinterTable printers;
  printers.Printers[1].Name = "Office laser";
  printers.Printers[2].Name = "   ";
  EXPECT_EQ(CheckPrinterNumber('1', printers), "");
  EXPECT_EQ(CheckPrinterNumber('2', printers), "Invalid printer number.  Printer number 2 not set up.");
  EXPECT_EQ(CheckPrinterNumber('5', printers), "Invalid printer number.  Printer numbers must between 1 and 4.");
  EXPECT_EQ(CheckPrinterNumber('0', printers), "Invalid printer number.  Printer numbers must between 1 and 4.");
}

// The form carries a marker in place of a stored password. The marker keeps the old password, an
// empty field clears it, and other text replaces it, padded to eight characters. Only the
// controller password is turned to capitals.
TEST(OptionsForm, WritesTheFieldsAndKeepsUntouchedPasswords) {
  InventoryOptionsRecord stored = DefaultInventoryOptions();
  stored.controllerPassword = "OLDPASS ";
  stored.operatorPassword = "clerk   ";
  stored.backupCodes = "RONNNNNNNNNNNNNNNNNN";
  InventoryOptionsForm form = OptionsFormOf(stored);
  EXPECT_EQ(form.controllerPassword, kPasswordUntouched) << "a stored password never reaches the form";
  form.operatorPassword = "Desk1";
  form.useMenus = "N";
  form.generation = 7;
  form.defaultCostingType = "F";
  const InventoryOptionsRecord written = ApplyOptionsForm(stored, form);
  EXPECT_EQ(written.controllerPassword, "OLDPASS ");
  EXPECT_EQ(written.operatorPassword, "Desk1   ") << "the operator password is kept as typed";
  EXPECT_EQ(written.useMenus, 'N');
  EXPECT_EQ(written.generation, "07");
  EXPECT_EQ(written.defaultCostingType, 'F');
  EXPECT_EQ(written.backupCodes, stored.backupCodes);
  form.controllerPassword = "newpw";
  EXPECT_EQ(ApplyOptionsForm(stored, form).controllerPassword, "NEWPW   ");
  form.controllerPassword = "";
  EXPECT_EQ(ApplyOptionsForm(stored, form).controllerPassword, "        ") << "a cleared field removes the password";
}

}  // namespace
}  // namespace suite
