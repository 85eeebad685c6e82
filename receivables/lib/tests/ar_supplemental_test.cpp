// The supplemental customer file through its screens: one customer confirmed or
// corrected, the delete, and the whole-file build that the user quits.
#include "receivables/lib/ar_supplemental.h"

#include <filesystem>

#include "receivables/lib/ar_files.h"
#include "receivables/lib/tests/ar_screen_fixture.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

class SupplementalTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    supName_ = CreateArFile(ArFile::SupplementalCustomer);
    OpenInSlots({supName_});
    ArShared().SupplementalCustomerFileSlot = 1;
  }
  static CustomerRecord Customer(const std::string& id, const std::string& name, const std::string& cityState) {
    CustomerRecord c = NewCustomerRecord(id, "DS1");
    c.name = PadText(name, 25);
    c.address1 = PadText("4 Mill Lane", 25);
    c.cityState = PadText(cityState, 25);
    c.zip = PadText("26003", 10);
    return c;
  }
  bool ReadSup(const std::string& id, SupplementalCustomerRecord& record) {
    if (!ReadArRecordByKey(1, SupplementalCustomerKey(id))) return false;
    record = SupplementalCustomerLayout().Unpack(Shared().Files.RecordBuffer[1]);
    return true;
  }
  std::string supName_;
};

TEST_F(SupplementalTest, AnAcceptedCustomerIsWrittenAsSplit) {
  auto& keys = Keys("{Enter}");
  BuildSupplementalCustomers(2, Customer("SMITH1", "Mr and Mrs John Smith", "Wheeling, West Virginia"));
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_TRUE(keys.Showed("POINT OF SALE CUSTOMER NAME:"));
  SupplementalCustomerRecord r;
  ASSERT_TRUE(ReadSup("SMITH1", r));
  EXPECT_EQ(r.firstName, PadText("JOHN", 10));
  EXPECT_EQ(r.lastName, PadText("SMITH", 15));
  EXPECT_EQ(r.isCompany, 'N');
  EXPECT_EQ(r.city, PadText("Wheeling", 23));
  EXPECT_EQ(r.state, "WV");
  EXPECT_EQ(r.address1, PadText("4 Mill Lane", 25));
}

TEST_F(SupplementalTest, ACorrectedCompanyBecomesAPersonAndARewriteReplacesTheRecord) {
  const CustomerRecord customer = Customer("SMJO01", "Smith & Jones", "Albany, NY");
  Keys("{Enter}");
  BuildSupplementalCustomers(2, customer);
  SupplementalCustomerRecord r;
  ASSERT_TRUE(ReadSup("SMJO01", r));
  EXPECT_EQ(r.isCompany, 'Y');
  // No to the accept question: company flag N, last name JONES, first name ANN.
  auto& keys = Keys("N" "N{Enter}" "JONES{Enter}" "ANN{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Enter}{Enter}{Enter}" "{Enter}");
  BuildSupplementalCustomers(2, customer);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  ASSERT_TRUE(ReadSup("SMJO01", r));
  EXPECT_EQ(r.isCompany, 'N');
  EXPECT_EQ(r.lastName, PadText("JONES", 15));
  EXPECT_EQ(r.firstName, PadText("ANN", 10));
}

TEST_F(SupplementalTest, DeleteRemovesTheRecordOnceAndThenFindsNone) {
  Keys("{Enter}");
  BuildSupplementalCustomers(1, Customer("SMITH1", "Jane Smith", "Albany, NY"));
  EXPECT_EQ(DeleteSupplementalCustomer("SMITH1"), -1);
  EXPECT_EQ(DeleteSupplementalCustomer("SMITH1"), 0);
  SupplementalCustomerRecord r;
  EXPECT_FALSE(ReadSup("SMITH1", r));
}

class SupplementalWholeFileTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    InstallProgram("MENU.RTM");
    RunningFunction(1, 6);
    Keys("");
    OpenArFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
};

TEST_F(SupplementalWholeFileTest, QuittingTheBuildDeletesTheHalfBuiltFile) {
  const std::string sup = ArDataFileName("", ArShared().PeriodCode, "SUP", "01").value();
  // First customer accepted, the second quit with F10 and yes.
  auto& keys = Keys("{Enter}{F10}Y");
  try {
    BuildSupplementalCustomers(0, CustomerRecord{});
  } catch (const KeyScriptExhausted&) {
    // The module menu asked for a key: the build had ended.
  }
  int exists = 0;
  FileExists(sup, exists);
  EXPECT_TRUE(keys.Showed("Are you sure that you want to quit?"));
  EXPECT_EQ(exists, 2);  // not there
}

// The question about the list stands on the answer line of the message box that
// names the problem, not on a line of its own after the box.
TEST_F(SupplementalWholeFileTest, TheListQuestionIsTheAnswerLineOfTheLowerCaseMessage) {
  CloseAllFiles();
  OpenInSlots({ArDataFileName("", ArShared().PeriodCode, "CUST", "01").value()});
  CustomerRecord lower = NewCustomerRecord("lower1", "DS1");
  lower.name = PadText("Lower Case Shop", 25);
  ASSERT_EQ(Add(1, CustomerLayout().Pack(lower), {CustomerKey(lower.id), CustomerClassKey(lower), CustomerNameKey(lower)}),
            0);
  CloseAllFiles();
  auto& keys = Keys("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}N");  // the demo's seven and lower1
  try {
    BuildSupplementalCustomers(0, CustomerRecord{});
  } catch (const KeyScriptExhausted&) {
    // The module menu asked for a key: the build had ended.
  }
  bool together = false;
  for (const std::string& shot : keys.Snapshots())
    if (shot.find("Lowercase Customer Id's have been found.") != std::string::npos &&
        shot.find("Do you want to print a list of problem Customer ID's? (Y/N):") != std::string::npos)
      together = true;
  EXPECT_TRUE(together) << keys.Messages();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(SupplementalWholeFileTest, AFinishedBuildHoldsEveryCustomer) {
  const std::string sup = ArDataFileName("", ArShared().PeriodCode, "SUP", "01").value();
  std::string script;
  for (int k = 0; k < 40; ++k) script += "{Enter}";
  auto& keys = Keys(script);
  try {
    BuildSupplementalCustomers(0, CustomerRecord{});
  } catch (...) {
    // The module menu took the Enters left and chose a function: the build had ended.
  }
  EXPECT_TRUE(keys.Showed("POINT OF SALE CUSTOMER INFORMATION"));
  CloseAllFiles();
  int exists = 2;
  FileExists(sup, exists);
  ASSERT_EQ(exists, 0);
  OpenInSlots({sup, ArDataFileName("", ArShared().PeriodCode, "CUST", "01").value()});
  auto count = [](int16_t slot) {
    auto& s = Shared();
    int n = 0;
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
    s.RecordOperation = kSeekFirst;
    for (SeekKey(); s.FileStatus == kStatusOk || s.FileStatus == kStatusFoundNewKey; SeekKey()) {
      ++n;
      s.RecordOperation = kSeekNext;
    }
    return n;
  };
  const int customers = count(2);
  EXPECT_GT(customers, 0);
  EXPECT_EQ(count(1), customers);
}

}  // namespace
}  // namespace suite
