// Receivables postings killed midway: a writer posting five transactions (a sale
// with state, county and city tax, a payment, a taxed return, city tax and a
// taxed miscellaneous debit) is killed at every write and commit step in turn, and
// at random moments while it posts without end. After each kill the files are
// opened again, and: every file passes its whole-file check, every transaction is
// under both its keys, each posting is in every file or in none (its transaction,
// its G/L records, its part of the customer's balance and of the tax totals), the
// G/L records of every posting balance, each customer's balance is the sum of its
// transactions, and each tax total equals its G/L account. Short under CI=true.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "receivables/posting/tests/posting_fixture.h"
#include "runtime/core/money.h"
#include "runtime/files/tests/kill_points.h"

namespace suite::testing_ar {
namespace {

bool ShortRun() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

const char* const kCustomers[] = {"C100", "C101", "C102", "C103"};

std::string Invoice(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", i % 1000000);
  return text;
}

class PostingCrashTest : public PostingTest {
 protected:
  // A company of its own under `path`: the four files, four customers, tax code 001.
  std::vector<std::string> Company(const std::string& path) {
    int16_t status = -1;
    MakeDirectory(path, status);
    EXPECT_EQ(status, 0);
    names_ = {CreateArFile(ArFile::Customer, path), CreateArFile(ArFile::SalesTax, path),
              CreateArFile(ArFile::Transaction, path), CreateArFile(ArFile::TempGL, path)};
    OpenInSlots(names_);
    for (const char* id : kCustomers) AddCustomer(id, 0);
    AddTax(TaxRates());
    CloseAllFiles();
    CloseKeptConnections();
    return names_;
  }
  static SalesTaxRecord TaxRates() {
    SalesTaxRecord tax = StateAndCounty(5, 1);
    tax.parts[kCityTax].percent = 2;
    return tax;
  }
  void OpenCompany() { OpenInSlots(names_); }

  // Posting number i (1, 2, ...) of the endless run: the five kinds in turn.
  static PostingEntry Posting(int i, DistributionRecord& distribution) {
    struct Kind {
      const char* type;
      double net;
      bool taxed;
      const char* credit;
      const char* debit;
    };
    static const Kind kinds[] = {{"SA", 100.00, true, "4000  ", "1200  "},
                                 {"PA", 50.00, false, "1200  ", "1000  "},
                                 {"RE", 20.00, true, "1200  ", "4000  "},
                                 {"CI", 3.00, false, "2120  ", "1200  "},
                                 {"MD", 40.15, true, "4000  ", "1200  "}};
    const Kind& k = kinds[static_cast<size_t>((i - 1) % 5)];
    PostingEntry e = Entry(k.type, k.net, Invoice(i));
    e.transaction.customerId = kCustomers[static_cast<size_t>(i % 4)];
    if (k.taxed) {
      const SalesTaxAmounts taxes = CalculateSalesTax(k.net, TaxRates());
      for (size_t p = 0; p < 3; ++p) e.taxes[p] = RoundToPlaces(taxes[p], 2);
    }
    distribution = Distribution(k.type, k.credit, k.debit);
    return e;
  }
  // Posts i = from, from + 1, ... up to `to` (0: without end); ends the child on a failure.
  static void PostFrom(int from, int to) {
    for (int i = from; to == 0 || i <= to; ++i) {
      DistributionRecord distribution;
      const PostingEntry e = Posting(i, distribution);
      if (PostTransaction(e, distribution).status != 0) _exit(4);
    }
  }

  // Opens the company (completing what a killed writer owed) and checks it; the
  // number of postings on file.
  int CheckCompany() {
    for (const auto& name : names_) {
      int16_t sound = -1;
      CheckKeyedFile(name, sound);
      EXPECT_EQ(sound, 0) << name << ": the whole-file check";
    }
    OpenCompany();
    const auto transactions = ReadAll(3, TransactionLayout());
    auto& s = Shared();
    s.FileSlot = 3;
    int underKey2 = 0;
    s.Files.KeyNumber[3] = 2;
    s.RecordOperation = kSeekFirst;
    SeekKey();
    while (s.FileStatus == 0 || s.FileStatus == 101) {
      ++underKey2;
      s.RecordOperation = kSeekNext;
      SeekKey();
    }
    EXPECT_EQ(underKey2, static_cast<int>(transactions.size())) << "every transaction is under both keys";

    std::set<std::string> posted;
    std::map<std::string, double> byCustomer;
    for (const auto& t : transactions) {
      posted.insert(t.invoiceNumber);
      byCustomer[t.customerId] += t.amount;
    }
    // The postings on file are the first ones, each whole.
    for (int i = 1; i <= static_cast<int>(posted.size()); ++i) {
      EXPECT_EQ(posted.count(Invoice(i)), 1u) << "posting " << i << " is missing though a later one is there";
    }
    std::map<std::string, double> byReference;
    std::map<std::string, double> byAccount;
    for (const auto& r : ReadAll(4, TempGLTransactionLayout())) {
      byReference[r.reference.substr(0, 6)] += r.amount;
      byAccount[r.account] += r.amount;
    }
    std::set<std::string> inLedger;
    for (const auto& [reference, sum] : byReference) {
      inLedger.insert(reference);
      EXPECT_NEAR(sum, 0, 1e-6) << "the G/L of posting " << reference << " balances";
    }
    EXPECT_EQ(inLedger, posted) << "every posting's G/L is there with its transaction, and only then";
    for (const auto& c : ReadAll(1, CustomerLayout())) {
      EXPECT_NEAR(c.balance, byCustomer[PadText(c.id, 6)], 1e-6) << c.id << ": the balance is its transactions";
    }
    const SalesTaxRecord tax = Tax();
    EXPECT_NEAR(tax.parts[kStateTax].taxCollected, -byAccount["2100  "], 1e-6) << "state tax";
    EXPECT_NEAR(tax.parts[kCountyTax].taxCollected, -byAccount["2110  "], 1e-6) << "county tax";
    EXPECT_NEAR(tax.parts[kCityTax].taxCollected, -byAccount["2120  "], 1e-6) << "city tax";
    EXPECT_NEAR(tax.parts[kStateTax].taxableSales, -byAccount["4000  "], 1e-6) << "taxable sales";
    CloseAllFiles();
    return static_cast<int>(posted.size());
  }
};

TEST_F(PostingCrashTest, AWriterKilledAtEveryWriteInTurnLeavesEachPostingWholeOrAbsent) {
  const int postings = 5;
  const long stride = ShortRun() ? 5 : 1;
  int rounds = 0;
  for (long point = 1;; point += stride) {
    SCOPED_TRACE("killed at point " + std::to_string(point));
    Company("K" + std::to_string(point) + "/");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      suite::testing::KillPoints::Arm(point);
      OpenCompany();
      PostFrom(1, postings);
      _exit(0);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    const int onFile = CheckCompany();
    ++rounds;
    if (!WIFSIGNALED(wstatus) || ::testing::Test::HasFailure()) {
      EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << wstatus;
      EXPECT_EQ(onFile, postings) << "all postings when the writer is not killed";
      break;
    }
  }
  std::printf("%d kill points tried over %d postings\n", rounds, postings);
  EXPECT_GT(rounds * stride, 60) << "the postings were killed at many points";
}

TEST_F(PostingCrashTest, AWriterKilledAtRandomMomentsLeavesEachPostingWholeOrAbsent) {
  const int kills = ShortRun() ? 15 : 150;
  Company("RANDOM/");
  std::mt19937 random(4471);
  int onFile = 0;
  for (int round = 0; round < kills && !::testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("after kill " + std::to_string(round + 1));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenCompany();
      PostFrom(static_cast<int>(ReadAll(3, TransactionLayout()).size()) + 1, 0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 25000));
    kill(child, SIGKILL);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "the writer stopped by itself: " << wstatus;
    const int now = CheckCompany();
    EXPECT_GE(now, onFile) << "no posting is lost";
    onFile = now;
  }
  EXPECT_GT(onFile, 0);
  std::printf("%d kills, %d postings on file\n", kills, onFile);
}

}  // namespace
}  // namespace suite::testing_ar
