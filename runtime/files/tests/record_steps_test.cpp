// Seek-exact and add-with-keys over the fixture customer file, and over a file of
// products whose second key (the bar code) is unique too.
#include "runtime/files/record_steps.h"

#include <gtest/gtest.h>

#include "runtime/files/tests/file_fixture.h"

namespace suite {
namespace {

using namespace suite::testing;

class RecordSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = dir_.File("ARPCUST.D01");
    ASSERT_EQ(CreateFixture(name_), 0);
    ASSERT_EQ(OpenAlone(name_), 0);
  }
  void TearDown() override { CloseAllFiles(); }
  // A customer record: number, region and salesman, as the fixture lays them out.
  static std::string Customer(const std::string& number, const std::string& region, const std::string& salesman) {
    return Padded(Padded(number, 6) + Padded(region, 4) + Padded(salesman, 3), kFixtureRecordLength);
  }
  static int CountUnder(int16_t keyNumber) {
    int count = 0;
    for (int16_t st = Seek(keyNumber, kSeekFirst); st == 0 || st == kStatusFoundNewKey; st = Step(kSeekNext)) ++count;
    return count;
  }

  TempDir dir_;
  std::string name_;
};

TEST_F(RecordSteps, AnEmptyFileHasNoExactKey) {
  EXPECT_FALSE(SeekExactKey(1, 1, "A001"));
  EXPECT_EQ(Shared().FileStatus, kStatusNoEntries);
}

TEST_F(RecordSteps, OnlyAnEqualKeyIsFoundAndTheStatusSaysWhyNot) {
  for (const auto& [number, region, salesman] :
       {std::tuple{"A001", "NORT", "001"}, {"A003", "SOUT", "002"}, {"B001", "NORT", "002"}})
    ASSERT_EQ(AddRecordWithKeys(1, Customer(number, region, salesman), {number, region, salesman}), 0) << number;
  struct Case {
    const char* what;
    int16_t keyNumber;
    const char* key;
    bool found;
    int16_t status;
    const char* current;  // KeyValue after the call
  } cases[] = {
      {"customer A003, key as typed", 1, "A003", true, 0, "A003  "},
      {"customer A003, key padded", 1, "A003  ", true, 0, "A003  "},
      {"customer A002 is not there: A003 is the next", 1, "A002", false, kStatusKeyNotFound, "A003  "},
      {"a part of a number is not the number", 1, "A00", false, kStatusKeyNotFound, "A001  "},
      {"beyond the last customer", 1, "Z", false, kStatusEndOfKey, "Z"},
      {"region NORT by its alternate key", 2, "NORT", true, 0, "NORT"},
      {"a key number the file lacks", 4, "NORT", false, kStatusBadKeyNumber, "NORT"},
  };
  for (const Case& c : cases) {
    Shared().FileSlot = 2;
    EXPECT_EQ(SeekExactKey(1, c.keyNumber, c.key), c.found) << c.what;
    EXPECT_EQ(Shared().FileStatus, c.status) << c.what;
    EXPECT_EQ(Shared().FileSlot, 1) << c.what;
    EXPECT_EQ(Shared().Files.KeyValue[1], c.current) << c.what;
  }
  // Region NORT's first entry is customer A001, the first added under it.
  ASSERT_TRUE(ReadRecordByExactKey(1, 2, "NORT"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(0, 6), "A001  ");
  Shared().Files.RecordBuffer[1] = "untouched";
  EXPECT_FALSE(ReadRecordByExactKey(1, 1, "A002"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1], "untouched");
}

TEST_F(RecordSteps, ACustomerIsAddedUnderNumberRegionAndSalesman) {
  ASSERT_EQ(AddRecordWithKeys(1, Customer("A001", "NORT", "001"), {"A001", "NORT", "001"}), 0);
  ASSERT_EQ(AddRecordWithKeys(1, Customer("A002", "NORT", "002"), {"A002", "NORT", "002"}), 0);
  EXPECT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(CountUnder(1), 2);
  EXPECT_EQ(CountUnder(2), 2);
  EXPECT_EQ(CountUnder(3), 2);
  ASSERT_TRUE(ReadRecordByExactKey(1, 3, "002"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1], Customer("A002", "NORT", "002"));
}

TEST_F(RecordSteps, ACustomerNumberOnFileIsRefusedAndNothingIsWritten) {
  ASSERT_EQ(AddRecordWithKeys(1, Customer("A001", "NORT", "001"), {"A001", "NORT", "001"}), 0);
  EXPECT_EQ(AddRecordWithKeys(1, Customer("A001", "SOUT", "002"), {"A001", "SOUT", "002"}), kStatusDuplicateKey);
  EXPECT_EQ(Shared().FileStatus, kStatusDuplicateKey);
  EXPECT_EQ(CountUnder(1), 1);
  EXPECT_EQ(CountUnder(2), 1);
  EXPECT_FALSE(SeekExactKey(1, 2, "SOUT"));
}

TEST_F(RecordSteps, KeysGoInTheOrderGivenAndABadSlotOrNoKeyIsRefused) {
  // The salesman key first, then the number: the record is under both, not under a region.
  ASSERT_EQ(AddRecordWithNumberedKeys(1, Customer("C001", "EAST", "003"), {{3, "003"}, {1, "C001"}}), 0);
  EXPECT_TRUE(SeekExactKey(1, 1, "C001"));
  EXPECT_EQ(CountUnder(2), 0);
  EXPECT_EQ(AddRecordWithKeys(0, Customer("C002", "EAST", "003"), {"C002"}), kStatusNotOpen);
  EXPECT_EQ(AddRecordWithKeys(19, Customer("C002", "EAST", "003"), {"C002"}), kStatusNotOpen);
  EXPECT_FALSE(SeekExactKey(19, 1, "C001"));
  EXPECT_EQ(Shared().FileStatus, kStatusNotOpen);
  EXPECT_EQ(AddRecordWithKeys(1, Customer("C002", "EAST", "003"), {}), kStatusBadKeyNumber);
  EXPECT_EQ(CountUnder(1), 1);
}

// Products by number (key 1) and bar code (key 2), both unique.
TEST(RecordStepsUniqueFurtherKey, ABarCodeAnotherProgramAddedFailsOrIsAcceptedAsTheCallerAsks) {
  TempDir dir;
  const std::string name = dir.File("INPROD.D01");
  FileCreateBlock block = FixtureBlock(name);
  block.CreateKeyLength[1] = 8;
  block.CreateKeyLength[2] = 0;
  block.CreateKeyDuplicates[1] = 0;
  int16_t status = -1;
  CreateKeyedFile(block, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(OpenAlone(name), 0);
  ASSERT_EQ(AddRecordWithKeys(1, Padded("P1", kFixtureRecordLength), {"P1", "40001234"}), 0);
  // A second product with the same bar code: the default refuses the add with 125
  // at the bar code and writes nothing, not even the product under key 1.
  EXPECT_EQ(AddRecordWithKeys(1, Padded("P2", kFixtureRecordLength), {"P2", "40001234"}), kStatusDuplicateKey);
  EXPECT_EQ(Shared().Files.KeyNumber[1], 2) << "the key that refused the add";
  EXPECT_FALSE(SeekExactKey(1, 1, "P2"));
  // Accepting it: the add goes on and answers 0.
  EXPECT_EQ(AddRecordWithKeys(1, Padded("P3", kFixtureRecordLength), {"P3", "40001234"},
                              FurtherKeyDuplicates::Accept),
            0);
  EXPECT_EQ(Shared().FileStatus, 0);
  EXPECT_TRUE(SeekExactKey(1, 1, "P3"));
  // Accepting never covers the first key: a product number on file is still 125.
  EXPECT_EQ(AddRecordWithKeys(1, Padded("P1", kFixtureRecordLength), {"P1", "40009999"}, FurtherKeyDuplicates::Accept),
            kStatusDuplicateKey);
  EXPECT_FALSE(SeekExactKey(1, 2, "40009999"));
  CloseAllFiles();
}

}  // namespace
}  // namespace suite
