// Enter Invoices run whole on the in-memory terminal over the demo company.
#include <gtest/gtest.h>

#include "payables/lib/ap_records.h"
#include "payables/owerun1/tests/owerun1_fixture.h"

namespace suite::testing_ap {
namespace {

// No control report; the run screen as it stands (no beginning balances, no automatic
// invoices, default date 03/15/24).
constexpr const char* kOpenRun = "N{Enter}{Enter}{Enter}Y{Enter}";

class EnterInvoicesTest : public OwerunTest {
 protected:
  void SetUp() override {
    OwerunTest::SetUp();
    MakeCompany({.demo = true});
  }
};

TEST_F(EnterInvoicesTest, ATypedInvoiceIsPostedWithItsDistribution) {
  Run(2, std::string(kOpenRun) +
             "ACME01{Enter}INV-500{Enter}"       // vendor, invoice number
             "{Enter}250{Enter}{Enter}{Enter}"   // date, amount, due date, discount %
             "{Enter}{Enter}{Enter}"             // discount 0 (skips its date); A/P code 0 lists the codes: 1
             "Toner{Enter}{Enter}"               // comment, not pre-paid
             "{Enter}{F10}Y{Enter}"              // account 61000 takes the amount; accepted
             "N{Enter}"                          // no job-cost distribution
             "{Esc}{F10}{Esc}");
  const std::string inv = Invoice("ACME01", "INV-500");
  ASSERT_FALSE(inv.empty()) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_ap
