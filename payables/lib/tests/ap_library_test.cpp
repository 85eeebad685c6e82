// The payables library over an open company: G/L accounts with and without a chart,
// the writers and their records byte by byte, the vendor balances, invoice activity
// and check details over fixtures worked by hand, the control total under its lock,
// the account tables, and the vendor, invoice and list fields driven by keys.
#include <gtest/gtest.h>

#include "common/frame/module_frame.h"
#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_reports.h"
#include "payables/lib/ap_writers.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/program/lock_service.h"
#include "runtime/reports/report_output.h"

namespace suite::testing_ap {
namespace {

// The tests share one rhythm: MakeCompany lays down the files, Open makes them current, and Keys
// queues the keystrokes before the call that reads them. Much of what the library reads and
// answers passes through shared state such as Shared(), PayablesShared() and SharedScreen(), so a
// value set there must be in place before the call under test.
class PayablesLibraryTest : public PayablesCompanyTest {
 protected:
  // A detail record of `kind` for vendor `vendor`, invoice at `position`.
  static std::string Detail(const std::string& vendor, int32_t position, char kind, const std::string& reference,
                            double amount, double discount, const std::string& period, char status = 'A',
                            double account = 20000) {
    // The record starts from the cleared layout and is then filled field by field in place, so a
    // field not set here keeps its cleared value.
    std::string r = ClearRecordFields(kDetailSlot);
    SetFieldText(kDetailSlot, kDtlVendor, vendor, r);
    // The invoice number is derived from the position, which lets a test tell from the text alone
    // which line a result came from: position 702 gives INV-702.
    SetFieldText(kDetailSlot, kDtlInvoice, "INV-" + std::to_string(position), r);
    // The position is stored as raw bytes, not as digits. The same PositionBytes form leads key 1,
    // so a search has to build its key with it too.
    PutField(kDetailSlot, kDtlInvoicePosition, PositionBytes(position), r);
    SetFieldText(kDetailSlot, kDtlKind, std::string(1, kind), r);
    SetFieldText(kDetailSlot, kDtlStatus, std::string(1, status), r);
    SetFieldText(kDetailSlot, kDtlReference, reference, r);
    // The date is the same for every detail record made here; it shows up as 240320 in the
    // expected keys.
    SetFieldNumber(kDetailSlot, kDtlDate, ParseDate("03/20/24").dayNumber, r);
    SetFieldNumber(kDetailSlot, kDtlAmount, amount, r);
    SetFieldNumber(kDetailSlot, kDtlAccount, account, r);
    // Cash code 1 becomes the leading character of key 4, ahead of the eight characters of the
    // reference.
    SetFieldNumber(kDetailSlot, kDtlCashCode, 1, r);
    SetFieldNumber(kDetailSlot, kDtlDiscount, discount, r);
    SetFieldText(kDetailSlot, kDtlPeriod, period, r);
    return r;
  }
  // Adds the record and returns its position, which the add leaves in the detail slot. Take it at
  // once, since the next add replaces it. ReadCheckDetails starts from such a position, not from a
  // key.
  static int32_t AddDetail(const std::string& record) {
    // Vendor, date and reference are read back out of the record itself, so the keys cannot
    // disagree with the data they point to.
    AddRecordWithKeys(kDetailSlot, record, GetField(kDetailSlot, kDtlVendor, record),
                      static_cast<int16_t>(FieldNumber(kDetailSlot, kDtlDate, record)),
                      GetField(kDetailSlot, kDtlReference, record));
    return Shared().Files.RecordPosition[kDetailSlot];
  }
  // Switches the ledger interface in the shared payables state. The tests call it after Open, when
  // the company is already current.
  static void Interface(bool ledger) {
    PayablesShared().GLInterface = ledger;
  }
};

// Account 55000 is tried twice: it passes while the interface is off and fails once it is on, so
// the flag alone makes the difference. After that an account must both be in the chart and be of a
// posting type.
TEST_F(PayablesLibraryTest, GLAccountsAreCheckedAgainstTheChartOnlyWhenInterfaced) {
  MakeCompany({.demo = false, .ledger = true});
  Open();
  EXPECT_TRUE(ValidateGLAccount(55000)) << "not interfaced: every account is valid";
  Interface(true);
  const struct { double account; bool valid; } cases[] = {
      {50000, true}, {61000, true}, {62000, true},
      {60000, false},  // a heading (type "1 ")
      {64000, false},  // type "3 "
      {55000, false},  // not in the chart
      {99999, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidateGLAccount(c.account), c.valid) << c.account;
}

// The ledger is marked as installed but its chart holds no accounts. An account such as 12345 then
// passes even though the interface is on, where a filled chart would refuse one it does not list.
TEST_F(PayablesLibraryTest, AnEmptyChartAcceptsEveryAccount) {
  MakeCompany({.demo = false});
  MakeLedger(false);
  ASSERT_EQ(testing_jc::OpenInSlots({std::string(kCompanyFileName)}), 0);
  // The read makes this record the current one in slot 1, which RewriteRecord needs in order to
  // replace it. The buffer is unpacked, changed and packed again in between, so the rest of the
  // record is kept.
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01"));
  CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  // The module arrays count from 0 while module numbers count from 1, hence the subtraction here
  // and for the data path.
  company.installed[kGeneralLedgerModule - 1] = 'Y';
  company.moduleDataPath[kGeneralLedgerModule - 1] = "01/GL/";
  CompanyRecordLayout().Pack(company, Shared().Files.RecordBuffer[1]);
  RewriteRecord();
  // The files opened for the edit are closed first, so that Open starts afresh from the rewritten
  // company record.
  CloseAllFiles();
  Open();
  Interface(true);
  EXPECT_TRUE(ValidateGLAccount(12345));
}

TEST_F(PayablesLibraryTest, TheChartListOffersPostingAccountsOnly) {
  MakeCompany({.demo = false, .ledger = true});
  Open();
  Interface(true);
  // The list opens on 50000, and one step down lands on 61000 because the heading 60000 between
  // them is not offered.
  Keys("{Down}{Enter}");
  EXPECT_EQ(SelectGLAccountFromList(" 50000", 10), " 61000") << Snapshots();
  EXPECT_TRUE(Showed(" 50000 - Purchases"));
  EXPECT_TRUE(Showed(" 62000 - Freight"));
  EXPECT_FALSE(Showed("Operating Expenses"));
  EXPECT_FALSE(Showed("Consulting (memo)"));

  Keys("{Enter}");
  double account = 0;
  EnterGLAccount(5, 20, 62000, account);
  EXPECT_DOUBLE_EQ(account, 62000) << "the list opens on the account typed";
  // Escape leaves the proposed account in place: account still holds 62000 from the call before,
  // so reading 61000 afterwards shows that the proposal was written to it. The caller learns of
  // the escape from LastKey.
  Keys("{Esc}");
  EnterGLAccount(5, 20, 61000, account);
  EXPECT_DOUBLE_EQ(account, 61000);
  EXPECT_EQ(SharedScreen().LastKey, kKeyEscape);
}

// The fields add up to the record length: account 6, status 1, reference 8, date 2, description 25
// and amount 8 make 50. The reference and the description passed in are both too long on purpose,
// so the test also shows that they are cut to their widths and do not push later fields along.
TEST_F(PayablesLibraryTest, WriteGLTransferBuildsTheFiftyByteRecord) {
  MakeCompany({.demo = false});
  Open();
  const int16_t date = ParseDate("03/15/24").dayNumber;
  WriteGLTransfer(40000, "INV-1001-LONG", date, "ACME01 - Entered Invoices and more", -412.50);
  const auto records = Records(kGLTransferSlot);
  ASSERT_EQ(records.size(), 1u);
  const std::string& r = records[0];
  ASSERT_EQ(r.size(), 50u);
  EXPECT_EQ(r.substr(0, 6), " 40000") << "a blank and the five digits";
  EXPECT_EQ(r.substr(6, 1), "A");
  EXPECT_EQ(r.substr(7, 8), "INV-1001");
  EXPECT_EQ(GetInt16(r, 15), date);
  EXPECT_EQ(r.substr(17, 25), "ACME01 - Entered Invoices");
  EXPECT_DOUBLE_EQ(GetDouble(r, 42), -412.50);
  // The key is the account exactly as stored, leading blank included; the five digits alone would
  // be a different key.
  ASSERT_TRUE(ReadRecordByExactKey(kGLTransferSlot, 1, " 40000"));
}

// The two records differ in type and in the sign of the amount. As the type is part of the key,
// the entry and its reversal can be found separately although vendor, invoice and reference agree.
TEST_F(PayablesLibraryTest, WriteJobCostTransferKeysTheRecordAsPassed) {
  MakeCompany({.demo = false});
  Open();
  const int16_t date = ParseDate("03/15/24").dayNumber;
  WriteJobCostTransfer("ACME01", "A-10045", '1', "", 41, "J1001", "02", "CONC", date, 125.25);
  WriteJobCostTransfer("ACME01", "A-10045", '9', "", 41, "J1001", "02", "CONC", date, -125.25);
  const auto records = Records(kJobCostTransferSlot);
  ASSERT_EQ(records.size(), 2u);
  const JobCostTransferRecord t = JobCostTransferLayout().Unpack(records[0]);
  // Text fields come back padded to their full width, six characters for the job and the cost code
  // and eight for the empty reference, so comparisons must include the blanks.
  EXPECT_EQ(t.jobNumber, "J1001 ");
  EXPECT_EQ(t.costCode, "CONC  ");
  EXPECT_EQ(t.invoicePosition, 41);
  EXPECT_EQ(t.status, 'A');
  EXPECT_EQ(t.type, '1');
  EXPECT_EQ(t.reference, "        ");
  EXPECT_DOUBLE_EQ(t.amount, 125.25);
  EXPECT_EQ(JobCostTransferLayout().Unpack(records[1]).type, '9') << "a reversal keeps what it was given";
  EXPECT_TRUE(ReadRecordByExactKey(kJobCostTransferSlot, 1, JobCostTransferKey("ACME01", "A-10045", '9', "")));
}

// No company is opened here, so the vendor layout has to be loaded before a field can be set. The
// rules shown: 1000 + 100.005 is rounded to 1100.01; a payment of 100 with 2 discount adds 98 to
// payments but takes the full 100 off the balance; an open credit lowers purchases and balance and
// makes the credit total more negative. A beginning balance moves the balance alone, 600 + 250 =
// 850, and leaves the other totals as they were.
TEST(PayablesVendorBalances, WithAndWithoutABeginningBalance) {
  LoadVendorLayout();
  const struct {
    const char* what;
    double purchases, payments, openCredit, discount;
    bool beginning;
    double calPur, calPmt, fisPur, fisPmt, openCreditBalance, balance;
  } cases[] = {
      // Starting from purchases 1000.00, payments 400.00, open credit -50.00, balance 600.00.
      {"an invoice of 100.005", 100.005, 0, 0, 0, false, 1100.01, 400, 1100.01, 400, -50, 700.01},
      {"a payment of 98 with 2 discount", 0, 100, 0, 2, false, 1000, 498, 1000, 498, -50, 500},
      {"an open credit of 120", -120, 0, 120, 0, false, 880, 400, 880, 400, -170, 480},
      {"a beginning balance of 250", 250, 0, 0, 0, true, 1000, 400, 1000, 400, -50, 850},
      {"a beginning-balance open credit", -30, 0, 30, 0, true, 1000, 400, 1000, 400, -50, 570},
  };
  for (const auto& c : cases) {
    // The record is rebuilt for each case, as UpdateVendorBalances changes it in place and the
    // amounts would otherwise pile up from case to case.
    std::string v = ClearRecordFields(kVendorSlot);
    SetFieldNumber(kVendorSlot, kVenCalendarPurchases, 1000, v);
    SetFieldNumber(kVendorSlot, kVenFiscalPurchases, 1000, v);
    SetFieldNumber(kVendorSlot, kVenCalendarPayments, 400, v);
    SetFieldNumber(kVendorSlot, kVenFiscalPayments, 400, v);
    SetFieldNumber(kVendorSlot, kVenOpenCredit, -50, v);
    SetFieldNumber(kVendorSlot, kVenBalance, 600, v);
    UpdateVendorBalances(v, c.purchases, c.payments, c.openCredit, c.discount, c.beginning);
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, v), c.calPur) << c.what;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenCalendarPayments, v), c.calPmt) << c.what;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenFiscalPurchases, v), c.fisPur) << c.what;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenFiscalPayments, v), c.fisPmt) << c.what;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenOpenCredit, v), c.openCreditBalance) << c.what;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenBalance, v), c.balance) << c.what;
  }
}

// Kind '4' counts as a payment and kind '5' as a credit. Repeated lines of one check add to the
// amount but not to the count, and lines of another period are included in the totals as well as
// shown apart.
TEST_F(PayablesLibraryTest, InvoiceActivityOverChecksAndCredits) {
  MakeCompany({.demo = false});
  Open();
  // The current period is what separates the lines: with "01" here, the records of period "00" go
  // into the otherPeriod totals.
  PayablesShared().PeriodCode = "01";
  constexpr int32_t kInvoice = 9999;
  AddDetail(Detail("CARVER", kInvoice, '4', "00001001", -490.00, 10.00, "01"));
  AddDetail(Detail("CARVER", kInvoice, '4', "00001001", -100.00, 0, "01"));  // the same check again
  AddDetail(Detail("CARVER", kInvoice, '4', "00001002", -50.00, 0, "00"));   // an earlier period
  AddDetail(Detail("CARVER", kInvoice, '5', "DMG-01", -80.00, 1.60, "00", 'A', 62000));
  AddDetail(Detail("CARVER", kInvoice, '4', "00001003", -999.00, 0, "01", 'V'));  // not active
  AddDetail(Detail("CARVER", kInvoice + 1, '4', "00001004", -7.00, 0, "01"));     // another invoice

  // The index in this array decides where a credit line is added up. The credit carries account
  // 62000, which stands at index 1, so its -80 appears in lineCredits[1].
  const std::array<double, 8> accounts{61000, 62000, 0, 0, 0, 0, 0, 0};
  const InvoiceActivity a = SummarizeInvoiceActivity(kInvoice, &accounts);
  // The active payments are -490 - 100 - 50 = -640; the -999 with status 'V' and the -7 of the
  // neighbouring position are left out.
  EXPECT_DOUBLE_EQ(a.payments, -640.00);
  EXPECT_EQ(a.paymentCount, 2) << "two checks";
  // A payment's discount is stored as a positive 10 and comes back negative, while the credit's
  // 1.60 keeps its sign and has no part in net.
  EXPECT_DOUBLE_EQ(a.discounts, -10.00);
  EXPECT_DOUBLE_EQ(a.otherPeriodPayments, -50.00);
  EXPECT_DOUBLE_EQ(a.otherPeriodDiscounts, 0);
  EXPECT_DOUBLE_EQ(a.credits, -80.00);
  EXPECT_EQ(a.creditCount, 1);
  EXPECT_DOUBLE_EQ(a.creditDiscounts, 1.60);
  EXPECT_DOUBLE_EQ(a.otherPeriodCredits, -80.00);
  EXPECT_DOUBLE_EQ(a.net, -730.00) << "-720 of amounts less the payment discount of 10";
  EXPECT_DOUBLE_EQ(a.lineCredits[1], -80.00);
  EXPECT_DOUBLE_EQ(a.lineCredits[0], 0);

  const InvoiceActivity none = SummarizeInvoiceActivity(0, nullptr);
  EXPECT_DOUBLE_EQ(none.net, 0) << "a position of 0 names no invoice";
}

TEST_F(PayablesLibraryTest, DetailKeysAndTheCheckNumberKey) {
  MakeCompany({.demo = false});
  Open();
  const int32_t payment = AddDetail(Detail("CARVER", 500, '4', "00001234", -100, 0, "01"));
  AddDetail(Detail("CARVER", 500, '5', "CR-9", -20, 0, "01"));
  auto& s = Shared();
  // Key 4 answers whether check 1234 of cash code 1 is used: it holds payments only.
  s.FileSlot = kDetailSlot;
  s.Files.KeyNumber[kDetailSlot] = 4;
  s.Files.KeyValue[kDetailSlot] = "100001234";
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  // The search moves to the first key at or after the value, and the full key replaces the partial
  // one in KeyValue. A caller asking whether a check is used must therefore compare the first nine
  // characters, since a free number could land on a later check.
  EXPECT_EQ(s.Files.KeyValue[kDetailSlot], "100001234A240320CARVER");
  EXPECT_EQ(s.Files.RecordPosition[kDetailSlot], payment);
  // Next goes on from the place the search before it reached, so the two calls must stay in this
  // order.
  s.RecordOperation = kSeekNext;
  SeekKey();
  EXPECT_EQ(s.FileStatus, kStatusEndOfKey) << "the credit has no key 4";
  EXPECT_TRUE(SeekExactKey(kDetailSlot, 1, PositionBytes(500) + "240320"));
  EXPECT_TRUE(SeekExactKey(kDetailSlot, 2, DetailKey2("CARVER", '5', "CR-9", '1')));
  EXPECT_TRUE(SeekExactKey(kDetailSlot, 3, "CARVER240320" "4" "00001234"));
}

// The lines are gathered by check, not by invoice: three invoices paid by check 00002001 make one
// result, and the line of 00002002 is not added in but pointed to.
TEST_F(PayablesLibraryTest, CheckDetailsGatherTheLinesOfOneCheck) {
  MakeCompany({.demo = false});
  Open();
  const int32_t first = AddDetail(Detail("CARVER", 700, '4', "00002001", -300, 6, "01", 'A', 20000));
  AddDetail(Detail("CARVER", 701, '4', "00002001", -200, 0, "01", 'A', 20000));
  AddDetail(Detail("CARVER", 702, '4', "00002001", -50, 0, "01", 'A', 21000));
  const int32_t next = AddDetail(Detail("CARVER", 703, '4', "00002002", -10, 0, "01"));

  const CheckDetails c = ReadCheckDetails(first, 2);
  EXPECT_EQ(c.count, 3);
  // The amount takes each line less its discount, while the sums per account below leave the
  // discount out; that is why -556 stands beside -500 and -50.
  EXPECT_DOUBLE_EQ(c.amount, -556.00) << "(-300 - 6) + (-200) + (-50)";
  EXPECT_DOUBLE_EQ(c.discount, 6.00);
  // The lines array has two halves: accounts from index 1 and their sums eight places further on.
  // Account 20000 at 1 has -300 - 200 = -500 at 9, and 21000 at 2 has -50 at 10.
  EXPECT_DOUBLE_EQ(c.lines[1], 20000);
  EXPECT_DOUBLE_EQ(c.lines[9], -500.00);
  EXPECT_DOUBLE_EQ(c.lines[2], 21000);
  EXPECT_DOUBLE_EQ(c.lines[10], -50.00);
  EXPECT_EQ(c.reference, "00002001");
  // With several invoices on the check, the number kept is that of the last line read, padded to
  // 23 characters.
  EXPECT_EQ(c.invoiceNumber, PadText("INV-702", 23));
  EXPECT_EQ(c.kind, '4');
  EXPECT_FALSE(c.voided);
  EXPECT_EQ(c.nextPosition, next) << "the next check of the same vendor";

  EXPECT_EQ(ReadCheckDetails(next, 2).nextPosition, 0) << "no entry after it for the vendor";
  EXPECT_EQ(ReadCheckDetails(424242, 2).count, 0) << "a position that names no record";
}

TEST_F(PayablesLibraryTest, TheControlTotalMovesOnlyUnderItsLock) {
  MakeCompany({.demo = false});
  const std::string vendorFile = FileOf(PayablesFile::Vendor);
  EXPECT_EQ(VendorControlSemaphoreName(vendorFile), "01/AP/AP01VEND.S01");
  // The partner takes the same lock from a process of its own, which makes the conflict a real one
  // between two users. The file name is captured by value, so the action carries its own copy.
  suite::testing::PartnerProcess other({[vendorFile] {
    int16_t handle = 0;
    int status = 0;
    LockServiceOpenExclusive(VendorControlSemaphoreName(vendorFile), handle, status);
    return static_cast<int16_t>(status);
  }});
  Open();
  // The total is read anew from the header record on each call, so the checks see what the file
  // holds.
  const auto total = [] { return VendorControlLayout().Unpack(ReadWorkRecord(1)).openCreditTotal; };
  EXPECT_DOUBLE_EQ(total(), 0) << "the header of a new file reads 0";
  // The callback stands for the writing that belongs to the change. It answers 0 for success, and
  // the total then moves by the amount given.
  ASSERT_EQ(PostWithVendorControlTotal(50.00, [] { return int16_t{0}; }), 0);
  EXPECT_DOUBLE_EQ(total(), 50.00);

  ASSERT_EQ(other.Run(0), kLockGranted);
  bool wrote = false;
  EXPECT_EQ(PostWithVendorControlTotal(20.00, [&] {
    wrote = true;
    return int16_t{0};
  }), kStatusBusy);
  EXPECT_FALSE(wrote) << "nothing of the change is made while the other holds the lock";
  EXPECT_DOUBLE_EQ(total(), 50.00);
  // Once the partner is stopped the lock can be had again, and the same 20.00 that was refused
  // goes through: 50 + 20 = 70.
  other.Stop();
  ASSERT_EQ(PostWithVendorControlTotal(20.00, [] { return int16_t{0}; }), 0);
  EXPECT_DOUBLE_EQ(total(), 70.00);
  const std::string header = ReadWorkRecord(1);
  EXPECT_EQ(header.size(), 277u);
  EXPECT_EQ(header.substr(0, 2), "  ") << "bytes 1-2 are carried";
}

TEST_F(PayablesLibraryTest, OptionsAccountTables) {
  MakeCompany({.demo = false});
  Open();
  ASSERT_EQ(testing_jc::OpenInSlots({PayablesFileName("01/AP/", "", PayablesFile::Options, "01").value()}), 0);
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "AP"));
  std::string options = Shared().Files.RecordBuffer[1];
  // The account fields follow one another from the first, so code n lies at first + n - 1. Code 2
  // is left unset to make a gap in the table.
  SetFieldNumber(kOptionsSlot, kOptFirstAPAccount + 2, 21500, options);  // code 3
  SetFieldNumber(kOptionsSlot, kOptFirstCashAccount + 8, 10900, options);  // cash code 9
  // A known text is put in the password field so that the checks at the end have something to look
  // for.
  SetFieldText(kOptionsSlot, 2, "SECRET", options);
  Shared().Files.RecordBuffer[1] = options;
  RewriteRecord();
  CloseAllFiles();
  Open();
  std::vector<std::string> lines;
  AccountTable accounts{};
  // The list shows the filled codes without gaps, but the table is indexed by code: accounts[0]
  // holds the count 2, accounts[3] the account of code 3, and the unused code 2 reads 0. A line's
  // place in the list is therefore not its code.
  LoadAPAccounts(lines, accounts);
  EXPECT_EQ(lines, (std::vector<std::string>{" 1 - 20000", " 3 - 21500"}));
  EXPECT_DOUBLE_EQ(accounts[0], 2);
  EXPECT_DOUBLE_EQ(accounts[3], 21500);
  EXPECT_DOUBLE_EQ(accounts[2], 0);
  // The same list and table are passed again and hold just the cash accounts afterwards, so a load
  // replaces what was there.
  LoadCashAccounts(lines, accounts);
  EXPECT_EQ(lines, (std::vector<std::string>{" 1 - 10100", " 9 - 10900"}));
  EXPECT_DOUBLE_EQ(ReadDiscountAccount(kOptionsSlot), 49500);
  EXPECT_EQ(GetField(kOptionsSlot, 2, ReadPayablesOptions(kOptionsSlot)), "        ") << "the password is not handed out";
  // Blanking the returned copy is not enough: the shared buffer of the slot must not keep the
  // password after the read either.
  EXPECT_EQ(Shared().Files.RecordBuffer[kOptionsSlot].find("SECRET"), std::string::npos);
}

TEST_F(PayablesLibraryTest, ChooseFromListCentresItsWindowAndAnswersByKey) {
  const std::vector<std::string> items{" 1 - 20000", " 3 - 21500"};
  // Widest item 10 + 2 = 12; rows 1 x 2 / 1 = 2; row (25 - 2) div 2 - 4 = 7; column
  // (80 - 12) div 2 = 34; end column 46; end row 2 + 7 + 1 = 10.
  EXPECT_EQ(ChooseFromListDefinition(2, 1, 0, 0, 1, 0, 0, 0, 0, 1, items, "<A/P Acct.>", ""),
            "02Y00001073410460102<A/P Acct.>");
  Keys("{Down}{Enter}");
  // The answer is the place in the list counted from 1, not the code in the text: choosing " 3 -
  // 21500" gives 2. That leaves 0 free to mean that nothing was chosen.
  EXPECT_EQ(ChooseFromList(2, 1, 0, 0, 1, 0, 0, 0, 0, 1, items, "<A/P Acct.>", ""), 2);
  EXPECT_EQ(SharedScreen().LastKey, kKeyEnter);
  Keys("{Esc}");
  EXPECT_EQ(ChooseFromList(2, 1, 0, 0, 1, 0, 0, 0, 0, 1, items, "<A/P Acct.>", ""), 0);
  EXPECT_EQ(SharedScreen().LastKey, kKeyEscape);
  EXPECT_EQ(SharedScreen().InputResult, kKeyEscape);
}

TEST_F(PayablesLibraryTest, TheVendorFieldFindsListsOrReportsNotOnFile) {
  MakeCompany({.demo = true});
  Open();
  std::string id;
  Keys("DELTA2{Enter}");
  EXPECT_EQ(EnterVendorID(id, 2, 1, "Vendor ID..: ", "{2 0*0}"), 0);
  EXPECT_EQ(id, "DELTA2");
  // The ID goes in as the starting value and comes out as the result, so it is cleared before the
  // next entry. A short entry comes back padded to six characters, even when it is not on file.
  id.clear();
  Keys("ZZZ{Enter}");
  EXPECT_EQ(EnterVendorID(id, 2, 1, "Vendor ID..: ", "{2 0*0}"), kStatusKeyNotFound);
  EXPECT_EQ(id, "ZZZ   ");
  // A blank ID opens the list: ACME01 BAYFRT CARVER DELTA2; the third is chosen.
  id.clear();
  Keys("{Enter}{Down}{Down}{Enter}");
  EXPECT_EQ(EnterVendorID(id, 2, 1, "Vendor ID..: ", "{2 0*0}"), 0) << Snapshots();
  EXPECT_EQ(id, "CARVER");
  EXPECT_TRUE(Showed("CARVER - Carver & Sons Consulting"));
  Keys("{F2}{Esc}");
  EXPECT_EQ(EnterVendorID(id, 2, 1, "Vendor ID..: ", "{2 0*0}"), kVendorPromptLeft);
  EXPECT_EQ(id, "      ") << "leaving the list blanks the ID";
  EXPECT_EQ(SharedScreen().LastKey, kKeyEscape);
  // Leaving by F10 and leaving the list by Escape give the same result; a caller that treats them
  // differently has to look at LastKey.
  Keys("{F10}");
  EXPECT_EQ(EnterVendorID(id, 2, 1, "Vendor ID..: ", "{2 0*0}"), kVendorPromptLeft);
  EXPECT_EQ(SharedScreen().LastKey, kKeyF10);
}

TEST_F(PayablesLibraryTest, TheInvoiceNumberFieldRefusesAUsedOrAnUnknownNumber) {
  MakeCompany({.demo = true});
  Open();
  std::string number, record;
  // With true the number must be new. A-10045 is refused, the second Enter answers the message,
  // and the field then takes A-20000 within the same call.
  Keys("A-10045{Enter}{Enter}A-20000{Enter}");
  EXPECT_EQ(EnterInvoiceNumber(3, 1, "Invoice Number.: ", "ACME01", number, 23, record, true, "123", ""), 0);
  EXPECT_EQ(number, PadText("A-20000", 23));
  EXPECT_TRUE(terminal_->Showed("This invoice number is already on file for this vendor.")) << Snapshots();

  number.clear();
  // With false the number must exist. After the refusal F2 opens the vendor's invoices, and the
  // chosen one fills both the number and the record.
  Keys("NOPE{Enter}{Enter}{F2}{Down}{Enter}");
  EXPECT_EQ(EnterInvoiceNumber(3, 1, "Invoice Number.: ", "ACME01", number, 23, record, false, "1", "Invoices"), 0);
  EXPECT_TRUE(terminal_->Showed("This invoice number is not on file for this vendor.")) << Snapshots();
  EXPECT_EQ(number, PadText("A-10102", 23)) << "the second of the vendor's invoices";
  EXPECT_EQ(GetField(kInvoiceSlot, kInvNumber, record), PadText("A-10102", 23));
  Keys("{Esc}");
  EXPECT_EQ(EnterInvoiceNumber(3, 1, "Invoice Number.: ", "ACME01", number, 23, record, false, "1", ""), 2);
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

TEST_F(PayablesLibraryTest, AFileErrorIsToldAndEndsTheFunction) {
  Keys("{Enter}");
  // No company is needed: the report works from the status and slot in shared state, set here by
  // hand. The queued Enter answers the message, and the exception then carries control out of the
  // function. The status is left standing for whoever catches it, and a status of 0 returns
  // quietly.
  Shared().FileStatus = kStatusKeyTooLong;
  Shared().FileSlot = 6;
  EXPECT_THROW(ReportPayablesFileError(), ResumeAtModuleMenu);
  EXPECT_EQ(Shared().FileStatus, kStatusKeyTooLong);
  const std::string messages = terminal_->Messages();
  EXPECT_NE(messages.find("Error Number  133"), std::string::npos) << messages;
  EXPECT_NE(messages.find(" occurred! file  6"), std::string::npos) << messages;
  Shared().FileStatus = 0;
  EXPECT_NO_THROW(ReportPayablesFileError());
}

TEST_F(PayablesLibraryTest, APromptAsksUntilAnAllowedAnswer) {
  // X is not among the allowed answers "YN", so the prompt asks again and takes N in place of the
  // proposed Y.
  Keys("X{Enter}N{Enter}");
  EXPECT_EQ(InputPromptField("Accept (Y/N):", 20, 1, "Y", "YN", "{  8}", ""), "N");
  EXPECT_TRUE(Showed("Accept (Y/N):"));
  Keys("{F8}");
  InputPromptField("Accept (Y/N):", 20, 1, "Y", "YN", "{  8}", "");
  EXPECT_EQ(SharedScreen().LastKey, kKeyF8);
  Keys("03/20/24{Enter}");
  EXPECT_EQ(InputDateField("Credit Date:", 5, 1, 0, "", "315"), ParseDate("03/20/24").dayNumber);
}

TEST_F(PayablesLibraryTest, AControlReportOnTheScreenHasItsHeadingAndItsEnd) {
  MakeCompany({.demo = false});
  Open();
  Keys("YS{Esc}");
  // The answer is -1 for yes and 0 for no. F10 also gives 0, so InputResult is what tells it from
  // a plain N.
  ASSERT_EQ(AskControlReport(true, 132), -1) << Snapshots();
  EXPECT_EQ(SharedReport().Destination, "S");
  // The caller owns both counters and the heading updates them by reference. ReportLine is not
  // given the line counter, so lines is still 5 after it.
  int lines = 0, pages = 0;
  PrintPayablesHeading(132, lines, pages, "Enter Invoices Control Report");
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(pages, 1);
  ReportLine("ACME01 Acme Office Products");
  EXPECT_EQ(CheckReportBreak(lines), 0);
  EXPECT_EQ(lines, 5);
  PrintReportEnd(6, "Enter Invoices Control Report");
  const auto& shown = SharedReport().ScreenLines;
  ASSERT_FALSE(shown.empty());
  bool title = false;
  for (const auto& line : shown) title = title || line.find("Enter Invoices Control Report") != std::string::npos;
  EXPECT_TRUE(title);
  EXPECT_EQ(shown.back(), "*** End of Enter Invoices Control Report ***");

  Keys("N");
  EXPECT_EQ(AskControlReport(true, 132), 0);
  Keys("{F10}");
  EXPECT_EQ(AskControlReport(true, 132), 0);
  EXPECT_EQ(SharedScreen().InputResult, kKeyF10) << "F10 at the question is handed on";
}

}  // namespace
}  // namespace suite::testing_ap
