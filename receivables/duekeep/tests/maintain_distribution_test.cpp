// Maintain G/L Accounts Distribution File driven by keys: the listing, a new record
// whose accounts are typed short and checked for the company's number of digits,
// and the check of the accounts against the G/L chart with the interface on and off.
#include <gtest/gtest.h>

#include "receivables/duekeep/tests/duekeep_fixture.h"

namespace suite::testing_ar {
namespace {

class MaintainDistributionTest : public DuekeepTest {
 protected:
  static std::optional<DistributionRecord> Distribution(const char* type, char product) {
    return Read(ArShared().DistributionFileSlot, DistributionLayout(), DistributionKey(type, product));
  }
  // The general ledger installed, its options naming chart 03, and a chart with the
  // posting accounts 40100 and 12000 and the heading account 40200; receivables
  // posts to it when `interfaced`.
  void InstallLedger(bool interfaced) {
    ChangeCompany([](CompanyRecord& c) { c.installed[0] = 'Y'; });
    for (const auto& [name, keyLength] : {std::pair<const char*, int16_t>{"GLCOMP.D01", 2}, {"GL03MST.D01", 8}}) {
      FileCreateBlock block;
      block.CreateFileName = name;
      block.CreateFileType = 1;
      block.CreateRecordLength = 60;
      block.CreateKeyLength[0] = keyLength;
      block.CreateKeyKind[0] = 12;
      int16_t status = -1;
      CreateKeyedFile(block, status);
      ASSERT_EQ(status, 0) << name;
    }
    OpenInSlots({"GLCOMP.D01", "GL03MST.D01", ArOptionsFileName("", "01").value()});
    std::string options(60, ' ');
    options.replace(0, 2, "GL");
    options.replace(22, 2, "03");
    ASSERT_EQ(Add(1, options, {"GL"}), 0);
    for (const char* key : {" 401002 ", " 402001 ", " 120002 "})
      ASSERT_EQ(Add(2, std::string(key) + std::string(52, ' '), {key}), 0);
    ASSERT_TRUE(ReadRecordByExactKey(3, 1, "AR"));
    ArOptionsRecord ar = ArOptionsLayout().Unpack(Shared().Files.RecordBuffer[3]);
    ar.glInterface = interfaced ? 'Y' : 'N';
    Shared().FileSlot = 3;
    PackRecord(ArOptionsLayout(), ar);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
};

TEST_F(MaintainDistributionTest, TheListingPrintsEveryRecordInKeyOrder) {
  Open(4);
  // The listing on the screen, left; no control report; F10 on the first row.
  const RunShown shown = Run(MaintainDistributionFile, "Y{Enter}{Esc}N{F10}");
  const auto& lines = SharedReport().ScreenLines;
  const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
  EXPECT_LT(at("  TYPE   CODE   CREDIT  DEBIT                     DESCRIPTION"), static_cast<long>(lines.size()))
      << shown.All();
  const long merchandise = at("   SA     1      40000   12000                    Sales - Merchandise");
  const long services = at("   SA     2      41000   12000                    Sales - Services");
  const long freight = at("   FR            40200   12000                    Freight");
  EXPECT_LT(merchandise, static_cast<long>(lines.size()));
  EXPECT_EQ(services, merchandise + 1);
  EXPECT_LT(freight, merchandise) << "FR comes before SA in key order";
  EXPECT_EQ(lines.back(), "*** End Of - Maintain G/L Account Dist File ***");
}

// With the company's five-digit accounts a short main account gets "00"; four
// digits are refused. With six digits only six-digit numbers are taken.
TEST_F(MaintainDistributionTest, AccountsAreStoredInTheCompanysNumberOfDigits) {
  struct Case {
    char length;
    char product;            // a new product code of SA
    const char* creditKeys;  // what is typed into the credit account
    const char* credit;
    const char* debit;
  } cases[] = {
      {'5', '3', "401{Enter}", " 40100", " 12000"},
      {'6', '4', "401{Enter}{Enter}401000{Enter}", "401000", "120000"},
  };
  for (const Case& c : cases) {
    ChangeCompany([&](CompanyRecord& company) { company.accountLength = c.length; });
    Open(4);
    // No listing; a report; SA product 3 is new: add; its description; the credit
    // account; the debit account typed with one digit too few, refused, then right.
    const std::string debitShort = c.length == '5' ? "1200" : "12000";
    const std::string debitFull = c.length == '5' ? "12000" : "120000";
    const RunShown shown = Run(MaintainDistributionFile, "NY{Enter}SA{Enter}" + std::string(1, c.product) +
                                                             "{Enter}YSales - Rentals{Enter}" +
                                                             std::string(c.creditKeys) + debitShort + "{Enter}{Enter}" +
                                                             debitFull + "{Enter}{Enter}{F10}{Esc}");
    const auto d = Distribution("SA", c.product);
    ASSERT_TRUE(d) << c.length << shown.All();
    EXPECT_EQ(d->creditAccount, c.credit) << c.length;
    EXPECT_EQ(d->debitAccount, c.debit) << c.length;
    EXPECT_EQ(d->description, PadText("Sales - Rentals", 20));
    EXPECT_TRUE(shown.Showed("The account number does not have the number of digits")) << shown.All();  // 027
    EXPECT_TRUE(ReportHas("MAINTAIN DISTRIBUTION CONTROL REPORT - ADD"));
    EXPECT_TRUE(ReportHas(std::string("Sales Credit Account: ") + c.credit));
    CloseAllFiles();
  }
}

TEST_F(MaintainDistributionTest, AccountsAreCheckedAgainstTheChartOnlyWithTheInterfaceOn) {
  struct Case {
    bool interfaced;
    const char* keys;
    const char* credit;
    bool refusals;
  } cases[] = {
      // SA 1 holds 40000, not in the chart: said at once, and the cursor is on the
      // credit account; 402 is a heading account; 401 is taken, the debit 12000 too.
      {true, "NNSA{Enter}1{Enter}{Enter}402{Enter}{Enter}401{Enter}{Enter}{Enter}{F10}", " 40100", true},
      // Without the interface the fields start at the description; 402 is taken.
      {false, "NNSA{Enter}1{Enter}{Enter}402{Enter}{Enter}{Enter}{F10}", " 40200", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interfaced ? "interface on" : "interface off");
    CloseAllFiles();
    for (const char* f : {"GLCOMP.D01", "GLCOMP.K01", "GL03MST.D01", "GL03MST.K01"}) std::filesystem::remove(f);
    InstallLedger(c.interfaced);
    Open(4);
    ASSERT_GT(ArShared().GLAccountFileSlot, 0);
    const RunShown shown = Run(MaintainDistributionFile, c.keys);
    EXPECT_EQ(Distribution("SA", '1')->creditAccount, c.credit) << shown.All();
    EXPECT_EQ(shown.ShowedMessage("The credit G/L account number does not exist."), c.refusals) << shown.messages;
    EXPECT_EQ(shown.ShowedMessage("This is not a valid G/L posting account."), c.refusals);
    // The demo's SA 2 is changed by nobody.
    EXPECT_EQ(Distribution("SA", '2')->creditAccount, " 41000");
  }
}

}  // namespace
}  // namespace suite::testing_ar
