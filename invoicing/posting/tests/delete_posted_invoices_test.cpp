// Deleting previously posted invoices: posted invoices go with their lines; a posted
// invoice whose backorder remainder is current stays; unaccepted and unposted
// invoices stay; every invoice that stays is copied once with its lines once; and a
// delete run killed at any moment loses no invoice (short under CI=true).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "invoicing/lib/invoice_file_replacement.h"
#include "invoicing/posting/tests/posting_fixture.h"

namespace suite {
namespace {

using testing_si::PostingFixture;

class DeletePostedInvoicesTest : public PostingFixture {
 protected:
  // The standard invoices posted, then two current invoices that were not: 000109
  // not accepted, 000110 accepted.
  void PostedCompany() {
    AddStandardInvoices();
    OpenPostingTable();
    ASSERT_EQ(Post().posted, 8);
    CloseAllFiles();
    AddInvoice("000109", "HARBOR", 'I',
               {{"SA", kHammer, 1, 1, 9.50, 16.99, 16.99}, {"CM", "", 0, 0, 0, 0, 0, ' ', 'E', "", "Held"}}, ' ');
    AddInvoice("000110", "SCHOOL", 'I', {{"SA", kNails, 2, 2, 2.10, 3.49, 6.98, '1', 'E'}});
  }

  // Invoice keys ("C000105") with the number of lines under each.
  static std::map<std::string, int> Invoices() {
    std::map<std::string, int> out;
    for (const std::string& k : Keys1(InvoicingRole::InvoiceHeader)) out[k] = 0;
    for (const std::string& k : Keys1(InvoicingRole::InvoiceDetail)) ++out[k];
    return out;
  }
  static int ItemLineKeys() { return static_cast<int>(Keys1(InvoicingRole::InvoiceDetail, 2).size()); }
};

TEST_F(DeletePostedInvoicesTest, PostedInvoicesGoAndEveryOtherInvoiceStaysOnce) {
  PostedCompany();
  OpenPostingTable(kDeleteRun);
  const std::map<std::string, int> before = Invoices();
  EXPECT_EQ(before.at("P000101"), 6);

  const PurgeResult result = DeletePostedInvoices({});
  ASSERT_EQ(result.status, 0) << result.problem;
  EXPECT_EQ(result.dropped, 7);
  EXPECT_EQ(result.kept, 4);
  OpenPostingTable();
  const std::map<std::string, int> after = Invoices();
  const std::map<std::string, int> expected = {
      {"C000105", 1}, {"P000105", 1}, {"C000109", 2}, {"C000110", 1}};
  EXPECT_EQ(after, expected) << "the backorder pair, the unaccepted and the unposted invoice, each line once";
  // The item lines kept their key-2 entries: the two hammer lines of 000105, one of
  // 000109, the nails of 000110.
  EXPECT_EQ(ItemLineKeys(), 4);
  const InvoiceHeaderRecord held = One(InvoicingRole::InvoiceHeader, "C000109", InvoiceHeaderLayout());
  EXPECT_EQ(held.accepted, ' ');
  EXPECT_EQ(Keys1(InvoicingRole::InvoiceHeader, 2),
            (std::vector<std::string>{"CBALFWD", "CHARBOR", "CSCHOOL", "PBALFWD"}));
}

TEST_F(DeletePostedInvoicesTest, OnlyTheRangeGoes) {
  PostedCompany();
  const struct { const char* name; InvoiceRange range; int dropped; } cases[] = {
      {"numbers 000101-000102", {3, 0, 0, "000101", "000102"}, 2},
      {"a date no invoice has", {2, 27000, 27001, "", ""}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPostingTable(kDeleteRun);
    const std::map<std::string, int> before = Invoices();
    const PurgeResult result = DeletePostedInvoices(c.range);
    ASSERT_EQ(result.status, 0) << result.problem;
    EXPECT_EQ(result.dropped, c.dropped);
    OpenPostingTable();
    std::map<std::string, int> expected = before;
    if (c.dropped > 0) {
      expected.erase("P000101");
      expected.erase("P000102");
    }
    EXPECT_EQ(Invoices(), expected);
  }
}

// A child deletes the posted invoices and is killed at a random moment; the next
// start (RecoverInvoiceFiles) leaves the invoices as they were or as the delete run
// makes them, never anything else.
TEST_F(DeletePostedInvoicesTest, ADeleteRunKilledAtRandomPointsLosesNoInvoice) {
  const char* ci = std::getenv("CI");
  const int kills = ci && std::string(ci) == "true" ? 6 : 30;
  PostedCompany();
  OpenPostingTable();
  const std::map<std::string, int> before = Invoices();
  CloseAllFiles();
  const auto names = InvoiceFileNamesFor("", "01").value();
  // A copy of the posted files to start each round from.
  int16_t status = -1;
  CopyKeyedFile(names.header, "SIKINV.D01", status);
  ASSERT_EQ(status, 0);
  CopyKeyedFile(names.detail, "SIKDET.D01", status);
  ASSERT_EQ(status, 0);
  // How long one whole run takes, to kill within it.
  const auto start = std::chrono::steady_clock::now();
  OpenPostingTable(kDeleteRun);
  ASSERT_EQ(DeletePostedInvoices({}).status, 0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  OpenPostingTable();
  const std::map<std::string, int> purged = Invoices();
  ASSERT_NE(purged, before);

  std::mt19937 random(15);
  int sawBefore = 0, sawPurged = 0;
  for (int round = 0; round < kills && !HasFailure(); ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    CloseAllFiles();
    for (const std::string& name : {names.header, names.detail, names.newHeader, names.newDetail,
                                    names.backupHeader, names.backupDetail}) {
      int16_t ignored = 0;
      DeleteKeyedFile(name, ignored);
    }
    CopyKeyedFile("SIKINV.D01", names.header, status);
    ASSERT_EQ(status, 0);
    CopyKeyedFile("SIKDET.D01", names.detail, status);
    ASSERT_EQ(status, 0);
    OpenPostingTable(kDeleteRun);
    CloseAllFiles();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetInvoicingSlots({{InvoicingRole::InvoiceHeader, names.header, "h", kModeUpdateAlone},
                         {InvoicingRole::InvoiceDetail, names.detail, "d", kModeUpdateAlone},
                         {InvoicingRole::NewHeader, names.newHeader, "nh", kModeShared},
                         {InvoicingRole::NewDetail, names.newDetail, "nd", kModeShared}});
      int16_t failed = 0, opened = 0;
      OpenSlotFiles(failed, opened);
      if (opened != 0) _exit(3);
      const PurgeResult result = DeletePostedInvoices({});
      for (;;) pause();  // wait for the kill, done or not
      _exit(result.status == 0 ? 0 : 4);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (took.count() + 1)));
    kill(child, SIGKILL);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "the child stopped by itself: " << wstatus;
    const ReplacementOutcome recovered = RecoverInvoiceFiles(names);
    ASSERT_EQ(recovered.status, 0) << recovered.problem;
    OpenPostingTable();
    const std::map<std::string, int> now = Invoices();
    if (now == before) ++sawBefore;
    else if (now == purged) ++sawPurged;
    else ADD_FAILURE() << "the invoices are neither as before nor as purged";
  }
  std::printf("%d kills: %d left the invoices as before, %d as purged\n", kills, sawBefore, sawPurged);
}

}  // namespace
}  // namespace suite
