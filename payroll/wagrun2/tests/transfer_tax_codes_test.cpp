// Transfer Tax Codes through WAGRUN2's selection 11, from shipped tables made of the
// starting tax file with a newer version, a new social security wage base, one state
// and one local code: the federal part, a selected state, a local code into an
// unused code under a new name, a state the tables do not hold, and leaving before
// anything was copied.
#include <gtest/gtest.h>

#include "payroll/data/tax_file_generator.h"
#include "payroll/lib/tax_records.h"
#include "payroll/wagrun2/tax_code_transfer.h"
#include "payroll/wagrun2/tests/wagrun2_fixture.h"

namespace suite {
namespace {

using testing::Wagrun2Test;

// SetUp writes the shipped tables to PRTAX.DAT with values that can be recognized later. Each test
// then runs the transfer with a string of keys and reads the company's PRTAX.D01 back from disk,
// so the checks see what was really written and not what the program held in memory.
class TaxTransferTest : public Wagrun2Test {
 protected:
  void SetUp() override {
    Wagrun2Test::SetUp();
    std::string fault;
    auto file = BuildTaxFile(StartingTaxFileSource(), fault);
    // A fatal failure in SetUp keeps the test body from running, and the file is not dereferenced
    // when building it failed.
    ASSERT_TRUE(file) << fault;
    auto& r = file->records;
    // Record numbers count from 1 and the vector from 0, hence the - 1. PadText keeps the text at
    // the 24 characters it replaces; a shorter one would shrink the record and shift the records
    // behind it in the file.
    r[kVersionRecord - 1].replace(16, 24, PadText("TABLES OF 2027", 24));
    FederalTaxFigures f = FederalTaxFiguresLayout().Unpack(r[kFederalRecord - 1]);
    f.socialSecurityWageBase = 190800;
    FederalTaxFiguresLayout().Pack(f, r[kFederalRecord - 1]);
    r[kAbbreviationRecord - 1][1] = 12;  // codes 1-6: code 5 is CA, code 6 OR (not defined)
    r[kAbbreviationRecord - 1].replace(2, 12, "        CAOR");
    // Index 4 is record 5, for code 5. Code 6 gets an abbreviation above but no record here, which
    // the test for OR relies on.
    r[4] = TaxCode(5, "CALIFORNIA", 7000);
    // Local code 2 is stored with its offset, both as the record number and as the code inside the
    // record.
    r[kLocalCodeOffset + 2 - 1] = TaxCode(kLocalCodeOffset + 2, "CITY TAX", 0);
    // Marks a table record outside the federal record, to show that the tables move with the
    // federal part.
    r[kFirstFederalTableRecord - 1].replace(0, 8, "NEWTABLE");
    std::string all;
    // Records are joined without separators, so CompanyTaxRecord can find one by its number times
    // the length.
    for (const std::string& record : r) all += record;
    // Starts at a value other than 0, so a status that was not set fails the check.
    int16_t status = -1;
    WritePlainFileWhole("PRTAX.DAT", all, status);
    ASSERT_EQ(status, 0);
  }
  static std::string TaxCode(int code, const char* name, double unemploymentLimit) {
    std::string r = EmptyTaxCodeRecord();
    TaxCodeHeading h = TaxCodeHeadingLayout().Unpack(r);
    h.codeCharacter = static_cast<char>(code);
    h.name = name;
    h.unemploymentWageLimit = unemploymentLimit;
    TaxCodeHeadingLayout().Pack(h, r);
    PutTaxProgram({"S", "P", {1, 5.0}, "YYYY"}, kTaxCodeProgram, r);
    return r;
  }
  static std::string CompanyTaxRecord(int number) {
    const std::string all = FileText("PRTAX.D01");
    return all.substr(static_cast<size_t>(number - 1) * kTaxRecordLength, kTaxRecordLength);
  }
  // The keys are queued before the program runs. Reaching the menu with none left shows that the
  // script matched the prompts: a prompt too few would leave keys over.
  void Transfer(const std::string& keys) {
    Open(11);
    Keys(keys);
    AsTheProgramDoes(TransferTaxCodes);
    EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  }
};

TEST_F(TaxTransferTest, TheFederalPartTakesTheNewTablesAndVersion) {
  // Taken before the run, since the transfer rewrites the file. The first 13 characters of the
  // federal record must stay the company's.
  const std::string before4 = CompanyTaxRecord(kFederalRecord);
  Transfer("{Enter}F{F10}{Esc}");
  EXPECT_TRUE(terminal_->Showed("SOURCE TAX FILE VERSION IS: TABLES OF 2027")) << Snapshots();
  EXPECT_DOUBLE_EQ(FederalTaxFiguresLayout().Unpack(CompanyTaxRecord(kFederalRecord)).socialSecurityWageBase, 190800);
  EXPECT_EQ(CompanyTaxRecord(kVersionRecord).substr(16, 14), "TABLES OF 2027");
  EXPECT_EQ(CompanyTaxRecord(kFirstFederalTableRecord).substr(0, 8), "NEWTABLE");
  EXPECT_EQ(TaxCodeAbbreviation(CompanyTaxRecord(kAbbreviationRecord), 5), "CA");
  EXPECT_EQ(CompanyTaxRecord(kFederalRecord).substr(0, 13), before4.substr(0, 13));
  EXPECT_FALSE(TaxCodeDefined(CompanyTaxRecord(5), 5)) << "no state moves with the federal part";
  EXPECT_FALSE(FileThere("PRTAX.D$$01")) << "the working copy is removed";
}

TEST_F(TaxTransferTest, ASelectedStateIsTransferredUnderItsName) {
  Transfer("{Enter}SSCA{Enter}Y{Esc}{F10}{Esc}");
  // CA is code 5 in the shipped list, so it lands in record 5, which was not defined before. Its
  // name has ten letters and fills the field without padding.
  const std::string state = CompanyTaxRecord(5);
  EXPECT_TRUE(TaxCodeDefined(state, 5));
  EXPECT_EQ(TaxCodeHeadingLayout().Unpack(state).name, "CALIFORNIA");
  EXPECT_DOUBLE_EQ(TaxCodeHeadingLayout().Unpack(state).unemploymentWageLimit, 7000);
}

// OR is in the abbreviation list as code 6, but its record is not defined, so finding the
// abbreviation is not enough. The whole file is compared, which also shows that the version was
// not taken over.
TEST_F(TaxTransferTest, AStateTheTablesDoNotHoldChangesNothing) {
  const std::string before = FileText("PRTAX.D01");
  Transfer("{Enter}SSOR{Enter}{Enter}{Esc}{F10}{Esc}");
  EXPECT_TRUE(terminal_->Showed("That tax code is not in the source tax file.")) << Snapshots();
  EXPECT_EQ(FileText("PRTAX.D01"), before);
}

TEST_F(TaxTransferTest, ALocalCodeGoesIntoAnUnusedCodeUnderTheNameEntered) {
  // Source code 2 goes into destination code 5. The company's own local code 2 must stay
  // undefined, which shows that the number entered decides the place.
  Transfer("{Enter}L2{Enter}5{Enter}RIVERTON{Enter}{Esc}{F10}{Esc}");
  const std::string local = CompanyTaxRecord(kLocalCodeOffset + 5);
  EXPECT_TRUE(TaxCodeDefined(local, kLocalCodeOffset + 5));
  EXPECT_EQ(TaxCodeHeadingLayout().Unpack(local).name, "RIVERTON  ");
  EXPECT_FALSE(TaxCodeDefined(CompanyTaxRecord(kLocalCodeOffset + 2), kLocalCodeOffset + 2));
}

TEST_F(TaxTransferTest, LeavingAtTheRunDateOrWithoutTablesLeavesTheTaxFileAsItWas) {
  const std::string before = FileText("PRTAX.D01");
  Transfer("{F10}{Esc}");
  EXPECT_EQ(FileText("PRTAX.D01"), before);
  std::filesystem::remove("PRTAX.DAT");
  // Forgets the menu start of the first run; otherwise Started would be true in the second run
  // whatever the program did.
  started_.clear();
  Transfer("{Enter}{Enter}{Esc}");
  EXPECT_TRUE(terminal_->ShowedMessage("Can not find PRTAX.DAT")) << Snapshots();
  EXPECT_EQ(FileText("PRTAX.D01"), before);
  EXPECT_FALSE(FileThere("PRTAX.D$$01"));
}

}  // namespace
}  // namespace suite
