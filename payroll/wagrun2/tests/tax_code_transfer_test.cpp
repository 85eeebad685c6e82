// The tax-code transfer's records: the federal parts of record 4, the version and
// the state list, the states of a list, and a state or local code transferred
// into a used or an unused destination code.
#include <gtest/gtest.h>

#include "payroll/lib/tax_records.h"
#include "payroll/wagrun2/tax_code_transfer.h"

namespace suite {
namespace {

// The tests here build records in memory, merge a source into a destination, and unpack the result
// to see which side each field came from. This helper makes one federal record with a formula
// letter for each of three programs, in the order federal, FICA, EIC, so formulas needs three
// letters. Capitals mark the source and small letters the destination.
std::string Federal(double ssRate, double ssBase, double futaRate, double minimumWage, const std::string& formulas) {
  // Pack and PutTaxProgram write into an existing record, so it has its full length from the
  // start.
  std::string r(kTaxRecordLength, ' ');
  FederalTaxFigures f = FederalTaxFiguresLayout().Blank();
  f.socialSecurityRate = ssRate;
  f.socialSecurityWageBase = ssBase;
  f.unemploymentRate = futaRate;
  f.unemploymentWageLimit = 7000;
  f.minimumWage = minimumWage;
  // Gives the source 90 and the destination 0, so this rate also tells the two apart. Comparing
  // doubles exactly works because 620 is passed as a literal and never calculated.
  f.additionalMedicareRate = ssRate == 620 ? 90 : 0;
  FederalTaxFiguresLayout().Pack(f, r);
  PutTaxProgram({"SMH", formulas.substr(0, 1), {1}, "YYYY"}, kFederalProgram, r);
  PutTaxProgram({"", formulas.substr(1, 1), {-1}, "YYYN"}, kFicaProgram, r);
  PutTaxProgram({"SM", formulas.substr(2, 1), {1, 2}, "NNNN"}, kEicProgram, r);
  return r;
}

std::string FormulaOf(const std::string& record, const TaxProgramRegion& region) {
  std::string fault;
  const auto program = TaxProgramFromRecord(record, region, fault);
  // A program that can not be read comes back as "?" and the fault, so the failed comparison shows
  // the reason and an empty optional is not dereferenced.
  return program ? program->formula : "?" + fault;
}

TEST(TaxCodeTransfer, EachFederalPartMovesItsFiguresAndProgramOnly) {
  const std::string source = Federal(620, 184500, 60, 7.25, "TFE");
  const std::string destination = Federal(610, 168600, 80, 0, "tfe");

  // The result is a new record and the destination stays as it was, so the FICA, federal and EIC
  // cases below each start from the same one.
  const std::string fica = WithFederalPart(FederalPart::Fica, source, destination);
  FederalTaxFigures f = FederalTaxFiguresLayout().Unpack(fica);
  EXPECT_DOUBLE_EQ(f.socialSecurityRate, 620);
  EXPECT_DOUBLE_EQ(f.socialSecurityWageBase, 184500);
  EXPECT_DOUBLE_EQ(f.additionalMedicareRate, 90);
  EXPECT_DOUBLE_EQ(f.unemploymentRate, 80) << "FUTA belongs to the federal part";
  EXPECT_EQ(FormulaOf(fica, kFicaProgram), "F");
  EXPECT_EQ(FormulaOf(fica, kFederalProgram), "t");
  EXPECT_EQ(FormulaOf(fica, kEicProgram), "e");
  EXPECT_EQ(fica.substr(17, 4), "YYYN");

  const std::string federal = WithFederalPart(FederalPart::Federal, source, destination);
  f = FederalTaxFiguresLayout().Unpack(federal);
  EXPECT_DOUBLE_EQ(f.unemploymentRate, 60);
  EXPECT_DOUBLE_EQ(f.minimumWage, 7.25);
  EXPECT_DOUBLE_EQ(f.socialSecurityWageBase, 168600);
  EXPECT_EQ(FormulaOf(federal, kFederalProgram), "T");
  EXPECT_EQ(FormulaOf(federal, kFicaProgram), "f");

  const std::string eic = WithFederalPart(FederalPart::Eic, source, destination);
  EXPECT_EQ(FormulaOf(eic, kEicProgram), "E");
  EXPECT_EQ(FormulaOf(eic, kFederalProgram), "t");

  // Each pass takes the result of the one before as its destination, so the parts add up. Passing
  // the original destination each time would keep just the last part.
  std::string all = destination;
  for (FederalPart p : {FederalPart::Federal, FederalPart::Fica, FederalPart::Eic}) all = WithFederalPart(p, source, all);
  EXPECT_EQ(all.substr(13), source.substr(13)) << "the three parts cover the record from position 14";
  EXPECT_EQ(all.substr(0, 13), destination.substr(0, 13));
}

TEST(TaxCodeTransfer, VersionAndStateList) {
  std::string source1(kTaxRecordLength, ' '), destination1(kTaxRecordLength, ' ');
  // The version field is 24 characters from offset 16. Replacing 24 by 24 keeps the record length;
  // TaxTablesVersion is expected to return the first 16 of them, without REV. 2.
  source1.replace(16, 24, "TAX TABLES 2026 REV. 2  ");
  destination1.replace(16, 24, "TAX TABLES 2025         ");
  // Text outside the version field, which must survive the copy.
  destination1.replace(0, 5, "KEEP ");
  const std::string version = WithVersion(source1, destination1);
  EXPECT_EQ(TaxTablesVersion(version), "TAX TABLES 2026 ");
  EXPECT_EQ(version.substr(0, 5), "KEEP ");

  std::string source3(kTaxRecordLength, ' ');
  // The byte counts letters, two to a code, so 14 gives 7 as the last code. The pair of code n
  // starts at offset 2 + 2 x (n - 1): CA, code 5, is at offset 10, just after the eight blanks.
  source3[1] = 14;  // codes 1-7: four unused pairs, then CA, OR, NV for codes 5-7
  source3.replace(2, 14, "        CAORNV");
  const std::string list = WithStateList(source3, std::string(kTaxRecordLength, ' '));
  EXPECT_EQ(LastStateCode(list), 7);
  EXPECT_EQ(StateCodeOf(list, "CA"), 5);
  EXPECT_EQ(StateCodeOf(list, "NV"), 7);
  EXPECT_EQ(StateCodeOf(list, "WA"), 0);
  // Codes 1 to 4 hold blank pairs, yet a blank abbreviation must give 0, not 1.
  EXPECT_EQ(StateCodeOf(list, "  "), 0);
  EXPECT_EQ(StateCodeOf(list, "RO"), 0) << "only whole pairs";
}

// Starts from an empty tax code record and fills in the heading and the program. The unemployment
// accounts and flags are the same in each record made here; the arguments carry what the tests
// tell apart.
std::string StateRecord(int code, const char* name, const char* account, double unemploymentRate, double limit,
                        const std::string& formula) {
  std::string r = EmptyTaxCodeRecord();
  TaxCodeHeading h = TaxCodeHeadingLayout().Unpack(r);
  // The code is stored as one byte with that value: code 6 is the byte 6, not the digit '6'.
  h.codeCharacter = static_cast<char>(code);
  h.name = name;
  h.liabilityAccount = account;
  h.unemploymentRate = unemploymentRate;
  h.unemploymentWageLimit = limit;
  h.unemploymentExpenseAccount = "510500";
  h.unemploymentLiabilityAccount = "220550";
  h.unemploymentFlags = "YNNN";
  TaxCodeHeadingLayout().Pack(h, r);
  PutTaxProgram({"SM", formula, {1, 2.5, 3.5}, "YYNN"}, kTaxCodeProgram, r);
  return r;
}

// The wage limit and the formula are expected from the source, 52800 and PB, while name, liability
// account and unemployment rate stay the destination's. The two records differ in all five, so a
// field taken from the wrong side fails.
TEST(TaxCodeTransfer, AStateIntoAUsedCodeTakesTheRatesAndKeepsTheCompanysOwn) {
  const std::string source = StateRecord(6, "OREGON", "     0", 240, 52800, "PB");
  const std::string destination = StateRecord(6, "OR STATE", "220600", 310, 50900, "P");
  const std::string out = TransferredTaxCode(source, destination, 6, "");
  EXPECT_TRUE(TaxCodeDefined(out, 6));
  const TaxCodeHeading h = TaxCodeHeadingLayout().Unpack(out);
  EXPECT_EQ(h.name, "OR STATE  ");
  EXPECT_EQ(h.liabilityAccount, "220600");
  EXPECT_DOUBLE_EQ(h.unemploymentRate, 310) << "the employer's own rate";
  EXPECT_DOUBLE_EQ(h.unemploymentWageLimit, 52800);
  EXPECT_EQ(FormulaOf(out, kTaxCodeProgram), "PB");
  EXPECT_EQ(out.substr(35, 4), "YYNN") << "the taxable-earnings flags stay";
}

TEST(TaxCodeTransfer, AnUnusedDestinationStartsEmptyWithTheSourceNameOrTheNameEntered) {
  const std::string source = StateRecord(70, "CITY TAX", "220700", 150, 0, "P");
  const std::string unused = EmptyTaxCodeRecord();
  // Source and destination codes differ, so the result must carry 72 and not the 70 in the source
  // record.
  const std::string out = TransferredTaxCode(source, unused, 72, "");
  EXPECT_TRUE(TaxCodeDefined(out, 72));
  TaxCodeHeading h = TaxCodeHeadingLayout().Unpack(out);
  EXPECT_EQ(h.name, "CITY TAX  ");
  EXPECT_EQ(h.liabilityAccount, std::string(6, ' ')) << "no account until the company enters one";
  // The source has 150, but a rate is the employer's own and an unused code has none yet. The
  // expense account and the flags likewise stay as in an empty record, not 510500 and YNNN.
  EXPECT_DOUBLE_EQ(h.unemploymentRate, 0);
  EXPECT_EQ(h.unemploymentExpenseAccount, "     0");
  EXPECT_EQ(h.unemploymentFlags, "NNNN");
  EXPECT_EQ(FormulaOf(out, kTaxCodeProgram), "P");

  const std::string named = TransferredTaxCode(source, unused, 72, "RIVERTON");
  h = TaxCodeHeadingLayout().Unpack(named);
  // Names fill ten characters, so the eight letters entered are followed by two blanks.
  EXPECT_EQ(h.name, "RIVERTON  ");
  EXPECT_EQ(named.substr(32, 3), "NNN");
}

}  // namespace
}  // namespace suite
