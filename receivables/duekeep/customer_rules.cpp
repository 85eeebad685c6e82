// Customer maintenance rules and writes; see customer_rules.h.
#include "receivables/duekeep/customer_rules.h"


#include "receivables/duekeep/report_format.h"
#include "receivables/lib/ar_customer_reservation.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/lib/ar_supplemental.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// The sign is ignored and the limit itself is excluded: 0.004 and -0.004 pass, 0.005 does not.
bool BelowHalfCent(double amount) { return AbsoluteValue(DecimalOfAmount(amount)) < DecimalOfUnits(5, -3); }

// Every entry of key 1 of `slot` that starts with the customer ID.
std::string UpperBoundOf(std::string_view customerId, size_t keyLength) {
  // Filling the rest of the key with the highest byte value gives a bound at or above each key
  // that starts with the six-character ID. `keyLength` must be at least 6, or the subtraction
  // wraps.
  return PadText(customerId, 6) + std::string(keyLength - 6, static_cast<char>(255));
}

// Makes the entry (key, position) of key `keyNumber` the slot's current one.
void StandOnEntry(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  // SeekKey, AddKey and DeleteKey take no arguments and work on this shared state, so it has to be
  // set just before each of them. It also replaces whatever entry the slot stood on.
  auto& s = Shared();
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.KeyNumber[i] = keyNumber;
  s.Files.KeyValue[i] = key;
  s.Files.RecordPosition[i] = position;
}

// Removes the entry (key, position) of key `keyNumber`; a missing entry is no failure.
int16_t RemoveEntryAt(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  auto& s = Shared();
  StandOnEntry(slot, keyNumber, key, position);
  // DeleteKey works on the current entry, so an exact seek must confirm it first. Any status other
  // than found or missing goes back to the caller.
  s.RecordOperation = kSeekExact;
  SeekKey();
  if (s.FileStatus == kStatusKeyNotFound) return kStatusOk;
  if (!EntryFound(s.FileStatus)) return s.FileStatus;
  DeleteKey();
  return s.FileStatus;
}

int16_t AddEntryAt(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  // Only a key entry is added; the record at `position` must already exist.
  StandOnEntry(slot, keyNumber, key, position);
  AddKey();
  return Shared().FileStatus;
}

// The customer's transactions met by `keep`, with their two keys and position.
struct TransactionEntry {
  // `key1` is taken from the entry met in the file, `key2` is rebuilt from the record's fields.
  std::string key1, key2;
  int32_t position;
};
// Entries are gathered before anything is deleted, so the pass never walks a key that is changing
// under it. The returned status is that of the pass; an empty `out` with a good status means
// nothing matched.
int16_t CollectTransactions(std::string_view customerId, const std::function<bool(const TransactionRecord&)>& keep,
                            std::vector<TransactionEntry>& out) {
  const int16_t slot = ArShared().TransactionFileSlot;
  // 18 is the full length of key 1: 6 characters of customer ID and 12 more.
  return PassOverKeyRange(slot, 1, PadText(customerId, 6), UpperBoundOf(customerId, 18), [&](const PassEntry& e) {
    const TransactionRecord t = TransactionLayout().Unpack(e.record);
    if (keep(t)) out.push_back({e.key, TransactionKey2(t), e.position});
    // True for a rejected entry too, so the pass goes on to the end of the range.
    return true;
  });
}

// The keys under the customer in a file keyed by customer ID + an ID of its own.
int16_t CollectKeys(int16_t slot, std::string_view customerId, size_t keyLength, std::vector<std::string>& keys) {
  // As in CollectTransactions, the keys are copied out first and deleted afterwards by
  // DeleteEveryKey.
  return PassOverKeyRange(slot, 1, PadText(customerId, 6), UpperBoundOf(customerId, keyLength),
                          [&](const PassEntry& e) {
                            keys.push_back(e.key);
                            return true;
                          });
}

// Stops at the first failure and leaves it to the caller's unit of work to undo the keys already
// deleted. Unlike RemoveEntryAt, it does not pass over a key it cannot find, since these keys were
// just read from the file.
int16_t DeleteEveryKey(int16_t slot, const std::vector<std::string>& keys) {
  auto& s = Shared();
  for (const std::string& key : keys) {
    if (!SeekExactKey(slot, 1, key)) return s.FileStatus;
    s.FileSlot = slot;
    DeleteKey();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
  }
  return kStatusOk;
}

// The three days of an ageing label, right-justified.
std::string Days(int n) {
  // 5 becomes two blanks and "5"; a number of more than three digits is kept whole and widens the
  // label.
  const std::string digits = std::to_string(n);
  return digits.size() >= 3 ? digits : std::string(3 - digits.size(), ' ') + digits;
}

// Characters other than digits are skipped, so "030" and " 30" both give 30, and a field without
// digits gives 0.
int AgeingPeriod(std::string_view ageingDays) {
  int n = 0;
  for (char c : ageingDays)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

}  // namespace

// The first reason that applies is returned, in the order balance, activity, pending. A credit
// balance bars the delete just as a debit one does. The caller looks up the activity, which keeps
// this rule free of file access.
CustomerDeleteBar CustomerDeleteBarOf(const CustomerRecord& c, bool currentPeriodActivity) {
  if (!BelowHalfCent(c.balance)) return CustomerDeleteBar::Balance;
  if (currentPeriodActivity) return CustomerDeleteBar::CurrentActivity;
  if (MoneyToCents(c.invoicesPending) != 0) return CustomerDeleteBar::PendingInvoices;
  return CustomerDeleteBar::None;
}

bool AgeingAddsUpToBalance(const CustomerRecord& c) {
  // Each bucket is turned into whole cents before adding. As doubles 0.10 + 0.20 is not exactly
  // 0.30, but 10 + 20 equals 30.
  const int64_t sum =
      MoneyToCents(c.ageingCurrent) + MoneyToCents(c.ageingFirst) + MoneyToCents(c.ageingSecond) + MoneyToCents(c.ageingOlder);
  return sum == MoneyToCents(c.balance);
}

std::array<std::string, 4> AgeingLabels(std::string_view ageingDays) {
  const int n = AgeingPeriod(ageingDays);
  // A period of 45 gives 1 to 45, 46 to 90 and over 90: the third bucket is as long as the second,
  // and the last has no end.
  return {"        Current:", "  1- " + Days(n) + "   Days:", Days(n + 1) + "- " + Days(2 * n) + "   Days:",
          "Over " + Days(2 * n) + "   Days:"};
}

// A change between B and T is None, as both are balance-forward types; so is any code other than
// R, B and T.
AccountTypeChange AccountTypeChangeOf(char typeRead, char typeNow) {
  const bool wasRegular = typeRead == 'R';
  const bool isRegular = typeNow == 'R';
  if (wasRegular && (typeNow == 'B' || typeNow == 'T')) return AccountTypeChange::FromRegular;
  if ((typeRead == 'B' || typeRead == 'T') && isRegular) return AccountTypeChange::ToRegular;
  return AccountTypeChange::None;
}

// `balance` must be final before this call. With the other buckets at 0, AgeingAddsUpToBalance
// holds afterwards.
void StartBalanceForward(CustomerRecord& c) {
  c.balanceForward = 0;
  c.ageingCurrent = c.balance;
  c.ageingFirst = c.ageingSecond = c.ageingOlder = 0;
}

std::optional<TransactionRecord> BalanceForwardTransaction(const CustomerRecord& c, std::string_view periodCode,
                                                           int16_t today) {
  // Carried only when it is more than half a cent.
  if (!(AbsoluteValue(DecimalOfAmount(c.balanceForward)) > DecimalOfUnits(5, -3))) return std::nullopt;
  // The type follows the sign: -25.00 gives MC, 25.00 gives MD. The amount below is taken with its
  // sign.
  const char* type = c.balanceForward < 0 ? "MC" : "MD";
  // The transaction belongs to no real invoice, so it is filed under the unapplied invoice number.
  TransactionRecord t = NewTransactionRecord(c.id, kUnappliedInvoice, type, periodCode);
  t.productCode = ' ';
  // One date serves for all three, and with a discount of 0 percent the discount date grants
  // nothing.
  t.date = t.dueDate = t.discountDate = today;
  t.discountPercent = 0;
  t.amount = RoundMoney(c.balanceForward);
  t.reference = "Bal Fwd   ";
  t.salesperson = std::string(8, ' ');
  t.status = 'O';
  return t;
}

// Blanks are skipped wherever they stand, so "01  " and " 1" are the same period. A field with any
// other character gives -1, as a blank one does, and -1 compares below every real period number.
int PeriodNumber(std::string_view period) {
  int n = 0;
  bool digits = false;
  for (char c : period) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
    digits = true;
  }
  return digits ? n : -1;
}

// Builds two columns side by side: the customer's fields on the left and the four activity groups
// on the right, joined row by row.
std::vector<std::string> CustomerReportBlock(const CustomerRecord& c, const char* mode) {
  const std::vector<std::pair<std::string, std::string>> left = {
      {"Customer ID.....: ", c.id},
      {"Customer Name...: ", c.name},
      {"Address.........: ", c.address1},
      {"Address.........: ", c.address2},
      {"City, ST........: ", c.cityState},
      {"ZIP Code........: ", c.zip},
      {"Telephone.......: ", c.telephone},
      {"Contact.........: ", c.contact},
      {"Salesperson.....: ", c.salesperson},
      {"Customer Class..: ", std::string(1, c.customerClass)},
      {"Account Type....: ", std::string(1, c.accountType)},
      {"Terms Code......: ", std::string(1, c.termsCode)},
      {"Sales Tax Code..: ", c.taxCode},
      {"Discount Percent: ", FormatReportNumber(c.discountPercent, 5)},
      {"Ship Addresses..: ", std::string(1, c.hasShipTo)},
      {"Dunning Notices.: ", std::string(1, c.dunningNotices)},
      {"Credit Limit....: ", FormatReportAmount(c.creditLimit)},
      {"Service Chg Code: ", std::string(1, c.serviceChargeCode)},
      {"Print Statements: ", std::string(1, c.printStatements)},
      {"Print Invoices..: ", std::string(1, c.printInvoices)},
  };
  struct Group {
    const char* title;
    int16_t date;
    double last, ytd;
  };
  const Group groups[] = {{"Debit", c.lastDebitDate, c.lastDebitAmount, c.ytdDebits},
                          {"Credit", c.lastCreditDate, c.lastCreditAmount, c.ytdCredits},
                          {"Payments", c.lastPaymentDate, c.lastPaymentAmount, c.ytdPayments},
                          {"Service Charges", c.lastServiceChargeDate, c.lastServiceChargeAmount, c.ytdServiceCharges}};
  std::vector<std::string> right;
  for (const Group& g : groups) {
    const std::string title = g.title;
    // Dashes fill the title to 28 characters; "Service Charges" takes 13. A title longer than 28
    // would make the count wrap.
    right.push_back(title + std::string(28 - title.size(), '-'));
    right.push_back("   Last Date       " + DateToText(g.date));
    right.push_back("   Last Amt " + FormatReportAmount(g.last));
    right.push_back("   YTD  Amt " + FormatReportAmount(g.ytd));
  }
  std::vector<std::string> lines = {std::string("MAINTAIN CUSTOMER CONTROL REPORT - ") + mode};
  // The left column sets the number of rows. It has 20 and the right one 16 (four groups of four
  // lines), so the last four rows stand alone; right lines beyond the left column's length would
  // not be printed.
  for (size_t k = 0; k < left.size(); ++k) {
    std::string line = PadText(left[k].first + TrimTrailingBlanks(left[k].second), 49);
    if (k < right.size()) line += right[k];
    lines.push_back(TrimTrailingBlanks(line));
  }
  return lines;
}

// Each pair holds the new value first and the old one second, which is the order of the printed
// columns. Unchanged fields are listed as well.
std::vector<std::string> CustomerChangeLines(const CustomerRecord& now, const CustomerRecord& before) {
  auto one = [](char c) { return std::string(1, c); };
  const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows = {
      {"Cust. Name......: ", {now.name, before.name}},
      {"Address 1.......: ", {now.address1, before.address1}},
      {"Address 2.......: ", {now.address2, before.address2}},
      {"City, State.....: ", {now.cityState, before.cityState}},
      {"Zip Code........: ", {now.zip, before.zip}},
      {"Telephone.......: ", {now.telephone, before.telephone}},
      {"Contact.........: ", {now.contact, before.contact}},
      {"Salesperson.....: ", {now.salesperson, before.salesperson}},
      {"Customer Class..: ", {one(now.customerClass), one(before.customerClass)}},
      {"Account Type....: ", {one(now.accountType), one(before.accountType)}},
      {"Terms Code......: ", {one(now.termsCode), one(before.termsCode)}},
      {"Sales Tax Code..: ", {now.taxCode, before.taxCode}},
      {"Discount Percent: ", {FormatReportNumber(now.discountPercent, 5), FormatReportNumber(before.discountPercent, 5)}},
      {"Ship Addresses..: ", {one(now.hasShipTo), one(before.hasShipTo)}},
      {"Dunning Notices.: ", {one(now.dunningNotices), one(before.dunningNotices)}},
      {"Credit Limit....: ", {FormatReportAmount(now.creditLimit), FormatReportAmount(before.creditLimit)}},
      {"Service Chg Code: ", {one(now.serviceChargeCode), one(before.serviceChargeCode)}},
      {"Print Statements: ", {one(now.printStatements), one(before.printStatements)}},
      {"Print Invoices..: ", {one(now.printInvoices), one(before.printInvoices)}},
      {"Last Debit Date.: ", {DateToText(now.lastDebitDate), DateToText(before.lastDebitDate)}},
      {"Last Debit Amt..: ", {FormatReportAmount(now.lastDebitAmount), FormatReportAmount(before.lastDebitAmount)}},
      {"YTD Debit Amt...: ", {FormatReportAmount(now.ytdDebits), FormatReportAmount(before.ytdDebits)}},
      {"Last Credit Date: ", {DateToText(now.lastCreditDate), DateToText(before.lastCreditDate)}},
      {"Last Credit Amt.: ", {FormatReportAmount(now.lastCreditAmount), FormatReportAmount(before.lastCreditAmount)}},
      {"YTD Credit Amt..: ", {FormatReportAmount(now.ytdCredits), FormatReportAmount(before.ytdCredits)}},
      {"Last Paymt Date.: ", {DateToText(now.lastPaymentDate), DateToText(before.lastPaymentDate)}},
      {"Last Paymt Amt..: ", {FormatReportAmount(now.lastPaymentAmount), FormatReportAmount(before.lastPaymentAmount)}},
      {"YTD Payment Amt.: ", {FormatReportAmount(now.ytdPayments), FormatReportAmount(before.ytdPayments)}},
      {"Last S.C. Date..: ", {DateToText(now.lastServiceChargeDate), DateToText(before.lastServiceChargeDate)}},
      {"Last S.C. Amt...: ",
       {FormatReportAmount(now.lastServiceChargeAmount), FormatReportAmount(before.lastServiceChargeAmount)}},
      {"YTD S.C. Amt....: ", {FormatReportAmount(now.ytdServiceCharges), FormatReportAmount(before.ytdServiceCharges)}},
  };
  // The ID appears once, from `now`, because a change keeps the customer's key.
  std::vector<std::string> lines = {"MAINTAIN CUSTOMER CONTROL REPORT - CHANGE",
                                    "Customer ID.....: " + TrimTrailingBlanks(now.id),
                                    std::string(24, ' ') + PadText("NEW VALUE", 32) + "OLD VALUE"};
  // The label takes 24 characters and the new value 32, so old values start at column 57, under
  // the heading built above.
  for (const auto& [label, values] : rows)
    lines.push_back(TrimTrailingBlanks(PadText(label, 24) + PadText(TrimTrailingBlanks(values.first), 32) +
                                       TrimTrailingBlanks(values.second)));
  return lines;
}

std::vector<std::string> CustomerAgeingLines(const CustomerRecord& c, std::string_view ageingDays) {
  // The same day ranges as AgeingLabels, but without padding: 30 gives "1 - 30", "31 - 60" and
  // "Over 60".
  const int n = AgeingPeriod(ageingDays);
  return {"     Balance Forward Ageing Information:",
          "Current.........: " + FormatReportAmount(c.ageingCurrent),
          " 1 - " + std::to_string(n) + " Days....: " + FormatReportAmount(c.ageingFirst),
          std::to_string(n + 1) + " - " + std::to_string(2 * n) + " Days....: " + FormatReportAmount(c.ageingSecond),
          "Over " + std::to_string(2 * n) + " Days....: " + FormatReportAmount(c.ageingOlder)};
}

bool CustomerHasCurrentPeriodActivity(std::string_view customerId) {
  // Periods are compared as numbers, so differences in padding or leading zeros do not matter.
  const int current = PeriodNumber(ArShared().PeriodCode);
  std::vector<TransactionEntry> found;
  CollectTransactions(customerId, [&](const TransactionRecord& t) { return PeriodNumber(t.period) == current; }, found);
  return !found.empty();
}

double SumBalanceBroughtForward(std::string_view customerId) {
  ExactDecimal sum{};
  std::vector<TransactionEntry> unused;
  // The filter does the adding itself and returns false each time, so the list stays empty and the
  // pass serves only to visit the records.
  CollectTransactions(customerId, [&](const TransactionRecord& t) {
    if (t.transactionType == "BB") sum = sum + DecimalOfAmount(t.amount);
    return false;
  }, unused);
  // The sum is kept exact and rounded once at the end; a customer without such transactions gives
  // 0.
  return DecimalToDouble(RoundDecimal(sum, 2));
}

// The order is customer record, alternate keys, then transactions, all inside one unit. Each early
// return leaves before Commit, so the steps already made do not stand.
int16_t SaveCustomer(const CustomerSave& save) {
  auto& s = Shared();
  const auto& ar = ArShared();
  const int16_t slot = ar.CustomerFileSlot;
  // Checked before the unit starts and before the slot is used as an index.
  if (slot < 1) return kStatusNotOpen;
  const std::string key = CustomerKey(save.customer.id);
  UnitOfWork unit;
  if (save.isNew) {
    // A new customer already has a placeholder record, so it is completed here and not added a
    // second time.
    const int16_t status = FinishReservedCustomer(slot, save.customer);
    if (status != kStatusOk) return status;
  } else {
    // The read makes the stored record current for the rewrite. When it fails although the status
    // counts as found, key-not-found is returned, so the caller does not take the status for
    // success.
    if (!ReadRecordByExactKey(slot, 1, key)) return EntryFound(s.FileStatus) ? kStatusKeyNotFound : s.FileStatus;
    // Kept because the new alternate entries must point at this same record.
    const int32_t position = s.Files.RecordPosition[static_cast<size_t>(slot)];
    s.FileSlot = slot;
    PackRecord(CustomerLayout(), save.customer);
    RewriteRecord();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
    // The old keys are built from `read`, so it must hold the class and name still stored in the
    // file; otherwise the entries to be moved would not be found.
    const std::pair<std::string, std::string> moved[] = {
        {CustomerClassKey(save.read), CustomerClassKey(save.customer)},
        {CustomerNameKey(save.read), CustomerNameKey(save.customer)}};
    for (int16_t k = 0; k < 2; ++k) {
      const auto& [oldKey, newKey] = moved[k];
      // An unchanged key must be skipped: adding and then removing the same entry would clash with
      // the one already there or delete it.
      if (oldKey == newKey) continue;
      // Key 1 is the customer ID, so index 0 (class) is key 2 and index 1 (name) is key 3, the
      // numbers DeleteCustomer uses too.
      const int16_t number = static_cast<int16_t>(k + 2);
      int16_t status = AddEntryAt(slot, number, newKey, position);
      if (status == kStatusOk) status = RemoveEntryAt(slot, number, oldKey, position);
      if (status != kStatusOk) return status;
    }
  }
  // Only a turn to regular touches the transaction file. A new customer is left out because its
  // `read` is a placeholder and has no earlier account type to change from.
  if (AccountTypeChangeOf(save.read.accountType, save.customer.accountType) == AccountTypeChange::ToRegular &&
      !save.isNew) {
    const int16_t tranSlot = ar.TransactionFileSlot;
    const int current = PeriodNumber(ar.PeriodCode);
    std::vector<TransactionEntry> prior;
    // The comparison is strict: with current period 5, transactions of periods 1 to 4 go and those
    // of 5 stay.
    int16_t status = CollectTransactions(
        save.customer.id, [&](const TransactionRecord& t) { return PeriodNumber(t.period) < current; }, prior);
    if (status != kStatusOk) return status;
    // Both key entries of a transaction must go, or one key would still lead to it after the other
    // had lost it.
    for (const TransactionEntry& e : prior) {
      status = RemoveEntryAt(tranSlot, 1, e.key1, e.position);
      if (status == kStatusOk) status = RemoveEntryAt(tranSlot, 2, e.key2, e.position);
      if (status != kStatusOk) return status;
    }
    // This one transaction stands in for the prior-period ones just removed. It takes its amount
    // from `balanceForward` in the record being saved, so the caller must not clear that field
    // first. A carried amount of half a cent or less adds nothing.
    if (const auto forward = BalanceForwardTransaction(save.customer, ar.PeriodCode, save.today)) {
      status = AddRecordWithKeys(tranSlot, TransactionLayout().Pack(*forward),
                                 {TransactionKey1(*forward), TransactionKey2(*forward)});
      if (status != kStatusOk) return status;
    }
  }
  // Nothing counts as saved until this succeeds. Its status is the result, whatever the seek that
  // follows gives.
  const int16_t committed = unit.Commit();
  if (committed == kStatusOk) SeekExactKey(slot, 1, key);  // the slot stays on the customer
  return committed;
}

// Does not ask whether the delete is allowed: the caller must have checked CustomerDeleteBarOf.
// The customer's entries in the transaction file are not touched here.
int16_t DeleteCustomer(const CustomerRecord& read) {
  auto& s = Shared();
  const auto& ar = ArShared();
  const int16_t slot = ar.CustomerFileSlot;
  if (slot < 1) return kStatusNotOpen;
  UnitOfWork unit;
  // Read for its record position, which the key removals below need to pick out this customer's
  // entries.
  if (!ReadRecordByExactKey(slot, 1, CustomerKey(read.id)))
    return EntryFound(s.FileStatus) ? kStatusKeyNotFound : s.FileStatus;
  const int32_t position = s.Files.RecordPosition[static_cast<size_t>(slot)];
  // The class and name keys are built from `read`, so they must be the stored ones: RemoveEntryAt
  // passes over an entry it cannot find. The ID key goes last.
  int16_t status = RemoveEntryAt(slot, 3, CustomerNameKey(read), position);
  if (status == kStatusOk) status = RemoveEntryAt(slot, 2, CustomerClassKey(read), position);
  if (status == kStatusOk) status = RemoveEntryAt(slot, 1, CustomerKey(read.id), position);
  if (status != kStatusOk) return status;
  // Both files start their key with the six-character customer ID; 8 and 12 are the full key
  // lengths, leaving 2 and 6 characters for the entry's own ID.
  for (const auto& [fileSlot, keyLength] : {std::pair<int16_t, size_t>{ar.AutoTransactionFileSlot, 8},
                                            std::pair<int16_t, size_t>{ar.ShipToFileSlot, 12}}) {
    // A file that is not open is skipped and does not fail the delete.
    if (fileSlot < 1) continue;
    std::vector<std::string> keys;
    status = CollectKeys(fileSlot, read.id, keyLength, keys);
    if (status == kStatusOk) status = DeleteEveryKey(fileSlot, keys);
    if (status != kStatusOk) return status;
  }
  if (ar.SupplementalCustomerFileSlot > 0) {
    DeleteSupplementalCustomer(read.id);
    // A customer need not have a supplemental record, so the three statuses that mean nothing was
    // found are accepted; any other ends the delete before Commit.
    if (s.FileStatus != kStatusOk && s.FileStatus != kStatusKeyNotFound && s.FileStatus != kStatusEndOfKey &&
        s.FileStatus != kStatusNoEntries)
      return s.FileStatus;
  }
  return unit.Commit();
}

}  // namespace suite
