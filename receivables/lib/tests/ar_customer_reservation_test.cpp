// The customer placeholder: its bytes as the add-on-the-fly form writes them, told
// from a finished customer, and the reserve, finish and remove steps over a real
// customer file.
#include "receivables/lib/ar_customer_reservation.h"

#include <gtest/gtest.h>

#include "receivables/lib/tests/ar_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/files/record_steps.h"

namespace suite::testing_ar {
namespace {

// The placeholder byte by byte: ID, 122 blanks, "NRA11", the first tax code, 34
// blanks, 282 bytes of code 0 but for the four dates of -18263 (A9 B8), and the
// discount percent 0 (8 bytes of code 0).
TEST(CustomerPlaceholder, HoldsTheIdTheDefaultsAndZeroBytes) {
  const std::string bytes = CustomerPlaceholderBytes("HARBOR", "DS1");
  ASSERT_EQ(bytes.size(), 460u);
  EXPECT_EQ(bytes.substr(0, 6), "HARBOR");
  EXPECT_EQ(bytes.substr(6, 122), std::string(122, ' '));
  EXPECT_EQ(bytes.substr(128, 5), "NRA11");
  EXPECT_EQ(bytes.substr(133, 3), "DS1");
  EXPECT_EQ(bytes.substr(136, 34), std::string(34, ' '));
  const std::string notSet("\xA9\xB8", 2);
  for (size_t i = 170; i < 452; ++i) {
    const bool date = i == 202 || i == 203 || i == 220 || i == 221 || i == 238 || i == 239 || i == 256 || i == 257;
    if (date) continue;
    EXPECT_EQ(bytes[i], '\0') << "position " << i + 1;
  }
  for (size_t at : {202u, 220u, 238u, 256u}) EXPECT_EQ(bytes.substr(at, 2), notSet) << "date at " << at + 1;
  EXPECT_EQ(bytes.substr(452, 8), std::string(8, '\0'));
  EXPECT_EQ(GetInt16(bytes, 202), kDateNotSet);
}

TEST(CustomerPlaceholder, IsToldFromAFinishedCustomer) {
  EXPECT_TRUE(IsUnfinishedCustomer(CustomerPlaceholderBytes("HARBOR", "DS1")));
  CustomerRecord finished = NewCustomerRecord("HARBOR", "DS1");
  finished.name = "Harbour Cafe";
  EXPECT_FALSE(IsUnfinishedCustomer(CustomerLayout().Pack(finished)));
  // A customer whose name was blanked still has its print flags: not a placeholder.
  finished.name.clear();
  EXPECT_FALSE(IsUnfinishedCustomer(CustomerLayout().Pack(finished)));
  EXPECT_FALSE(IsUnfinishedCustomer(CustomerPlaceholderBytes("HARBOR", "DS1").substr(0, 300)));
}

class ReservationTest : public ArFileTest {
 protected:
  void SetUp() override {
    ArFileTest::SetUp();
    OpenInSlots({CreateArFile(ArFile::Customer)});
  }
  static bool KeyOnFile(int16_t keyNumber, const std::string& key) { return SeekExactKey(1, keyNumber, key); }
};

TEST_F(ReservationTest, AReservedIdIsRefusedToASecondAddAndFinishedWithAllItsKeys) {
  ASSERT_EQ(ReserveCustomerId(1, "HARBOR", "DS1"), 0);
  EXPECT_EQ(ReserveCustomerId(1, "HARBOR", "DS1"), kStatusDuplicateKey);
  EXPECT_FALSE(KeyOnFile(2, "C"));
  CustomerRecord c = NewCustomerRecord("HARBOR", "DS1");
  c.name = "Harbour Cafe";
  c.customerClass = 'C';
  ASSERT_EQ(FinishReservedCustomer(1, c), 0);
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, CustomerKey("HARBOR")));
  EXPECT_FALSE(IsUnfinishedCustomer(Shared().Files.RecordBuffer[1]));
  EXPECT_TRUE(KeyOnFile(2, "C"));
  EXPECT_TRUE(KeyOnFile(3, CustomerNameKey(c)));
  // A finished customer is neither finished again nor removed.
  EXPECT_EQ(FinishReservedCustomer(1, c), kStatusKeyNotFound);
  EXPECT_EQ(RemoveCustomerReservation(1, "HARBOR"), kStatusDuplicateKey);
  EXPECT_TRUE(ReadRecordByExactKey(1, 1, CustomerKey("HARBOR")));
}

TEST_F(ReservationTest, RemovingAPlaceholderLeavesNoRecordOfTheId) {
  ASSERT_EQ(ReserveCustomerId(1, "HARBOR", "DS1"), 0);
  EXPECT_EQ(RemoveCustomerReservation(1, "HARBOR"), 0);
  EXPECT_FALSE(ReadRecordByExactKey(1, 1, CustomerKey("HARBOR")));
  EXPECT_EQ(RemoveCustomerReservation(1, "HARBOR"), 0) << "nothing to remove";
  EXPECT_EQ(ReserveCustomerId(1, "HARBOR", "DS1"), 0) << "the ID is free again";
}

}  // namespace
}  // namespace suite::testing_ar
