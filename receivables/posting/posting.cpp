// Posting one receivables transaction; see posting.h.
#include "receivables/posting/posting.h"

#include <cmath>

#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/transaction_types.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// PostTransaction releases the tax record under this same number, so the lock list entry and the
// unlock must not differ.
constexpr int16_t kTaxRecordLock = 2;
// Indexed like the taxes of an entry: state, county, city.
const char* const kTaxTexts[3] = {"State Tax", "County Tax", "City Tax"};


// Builds one half of a G/L pair; the sign of the amount tells debit (positive) from credit
// (negative). The writer's own reference and description win when they are not empty. Otherwise
// the invoice number is the reference, and a comment "PO 4471" with the text "Sale" becomes "PO
// 4471   -Sale", filled with blanks to 25 places.
TempGLTransactionRecord GLRecord(const std::string& account, const PostingEntry& entry, const std::string& text,
                                 double amount) {
  TempGLTransactionRecord r;
  r.account = PadText(account, 6);
  r.source = 'R';
  r.reference = PadText(entry.glReference.empty() ? entry.transaction.invoiceNumber : entry.glReference, 8);
  r.date = entry.transaction.date;
  r.description = PadText(
      entry.glDescription.empty() ? PadText(entry.transaction.reference, 10) + "-" + text : entry.glDescription, 25);
  r.amount = RoundToPlaces(amount, 2);
  return r;
}

// Takes no answer back from the user: when the box returns, LockTaxRecord simply asks for the lock
// again.
void ShowTaxRecordWait(const std::string& text) {
  auto& screen = SharedScreen();
  screen.MessageCode.clear();
  screen.MessageText = text;
  screen.MessagePrompt = "03K][H]PRESS " + kEnterGlyph + " TO RETRY<I003601>";
  ShowMessageBox();
}

}  // namespace

// Rounded once more after adding, because a sum of doubles can carry a residue: 0.1 + 0.2 is
// 0.30000000000000004 and comes back as 0.3.
double EntryTotal(const PostingEntry& entry) {
  return RoundToPlaces(entry.netAmount + entry.taxes[0] + entry.taxes[1] + entry.taxes[2], 2);
}

char TransactionSideOf(const std::string& type, double total) {
  const TransactionTypeInfo* info = FindTransactionType(type);
  // A type that is not in the table is treated as one whose sign decides its side.
  const TransactionSide side = info ? info->side : TransactionSide::BySign;
  switch (side) {
    // A total of exactly zero falls on the credit side.
    case TransactionSide::BySign: return total > 0 ? 'D' : 'C';
    case TransactionSide::Credit: return 'C';
    case TransactionSide::None:
    case TransactionSide::Payment: return ' ';
  }
  return ' ';
}

// Works out the whole posting without touching a file. The changes go into a copy of the customer,
// while `customer` keeps the values as read; the ageing parts further down depend on that
// difference.
PostingPlan PlanPosting(const CustomerRecord& customer, const PostingEntry& entry,
                        const DistributionRecord& distribution, const TaxAccounts& taxAccounts) {
  PostingPlan plan;
  plan.customer = customer;
  plan.transaction = entry.transaction;
  const std::string type = entry.transaction.transactionType;
  const TransactionTypeInfo* info = FindTransactionType(type);
  const TransactionSide kind = info ? info->side : TransactionSide::BySign;
  const double total = EntryTotal(entry);
  const double magnitude = std::fabs(total);
  plan.total = total;
  plan.side = TransactionSideOf(type, total);

  CustomerRecord& c = plan.customer;
  // Types that go by sign, or have no side, add their signed total. Credits and payments carry a
  // positive total that is subtracted: a balance of 100.00 and a credit of 30.00 leave 70.00.
  const bool addsToBalance = kind == TransactionSide::BySign || kind == TransactionSide::None;
  c.balance = RoundToPlaces(addsToBalance ? c.balance + total : c.balance - total, 2);
  const int16_t date = entry.transaction.date;
  // A beginning balance has no side, so the sign of its total picks the debit or credit fields.
  // The total goes in signed, which keeps credits negative here as in the other branches.
  if (type == "BB") {
    c.balanceForward = RoundToPlaces(c.balanceForward + total, 2);
    if (total >= 0) {
      c.lastDebitAmount = total;
      c.ytdDebits = RoundToPlaces(c.ytdDebits + total, 2);
      c.lastDebitDate = date;
    } else {
      c.lastCreditAmount = total;
      c.ytdCredits = RoundToPlaces(c.ytdCredits + total, 2);
      c.lastCreditDate = date;
    }
    c.ageingCurrent = RoundToPlaces(c.ageingCurrent + total, 2);
  } else if (type == "PA") {
    c.lastPaymentDate = date;
    // Payments are kept as negative amounts: one of 75.00 stores -75.00 and lowers the year's
    // payments by 75.00.
    c.lastPaymentAmount = -magnitude;
    c.ytdPayments = RoundToPlaces(c.ytdPayments - magnitude, 2);
    c.ageingCurrent = RoundToPlaces(c.ageingCurrent - magnitude, 2);
  } else if (type == "SC") {
    c.lastServiceChargeDate = date;
    c.lastServiceChargeAmount = total;
    c.ytdServiceCharges = RoundToPlaces(c.ytdServiceCharges + total, 2);
    c.ageingCurrent = RoundToPlaces(c.ageingCurrent + total, 2);
  } else if (plan.side == 'D') {
    c.lastDebitAmount = magnitude;
    c.ytdDebits = RoundToPlaces(c.ytdDebits + magnitude, 2);
    c.ageingCurrent = RoundToPlaces(c.ageingCurrent + magnitude, 2);
    c.lastDebitDate = date;
  } else {
    // Credits are kept negative too, both as the last amount and in the year's total.
    c.lastCreditAmount = -magnitude;
    c.ytdCredits = RoundToPlaces(c.ytdCredits - magnitude, 2);
    c.lastCreditDate = date;
    c.ageingCurrent = RoundToPlaces(c.ageingCurrent - magnitude, 2);
  }
  if (entry.ageingParts) {
    const auto& part = *entry.ageingParts;
    // Starts again from the buckets as read, replacing the change made to the current bucket
    // above; working from `c` would take the payment off twice. With 200.00 current and 150.00
    // paid as 50.00 current and 100.00 first, the current bucket ends at 150.00 and the first is
    // 100.00 lower.
    c.ageingCurrent = RoundToPlaces(customer.ageingCurrent - part[0], 2);
    c.ageingFirst = RoundToPlaces(customer.ageingFirst - part[1], 2);
    c.ageingSecond = RoundToPlaces(customer.ageingSecond - part[2], 2);
    c.ageingOlder = RoundToPlaces(customer.ageingOlder - part[3], 2);
  }
  if (entry.fromServiceChargeRun && type == "SC")
    c.serviceChargesAccumulated = RoundToPlaces(c.serviceChargesAccumulated + total, 2);

  TransactionRecord& t = plan.transaction;
  // The id comes from the customer record as read, not from the entry. The fields are filled to
  // their widths here because PostTransaction builds both transaction keys from this record.
  t.customerId = PadText(customer.id, 6);
  t.invoiceNumber = PadText(t.invoiceNumber, 6);
  t.period = PadText(t.period, 4);
  if (!info || !info->asksProductCode) t.productCode = ' ';
  // A negative freight loses its due and discount dates as well, although freight otherwise keeps
  // them unless its type has none.
  if (HasNoTermsDates(type) || (type == "FR" && entry.netAmount < 0)) {
    t.dueDate = kNoDate;
    t.discountDate = kNoDate;
  }
  if (!KeepsDiscountPercent(type)) t.discountPercent = 0;
  // A beginning balance has a blank side, so the rule below would turn one of 50.00 into -50.00;
  // it keeps its own sign instead. For the other types, side 'D' is stored positive and anything
  // else negative, payments included.
  if (type == "AD" || type == "BB")
    t.amount = total;
  else
    t.amount = plan.side == 'D' ? magnitude : -magnitude;
  t.salesperson = PadText(customer.salesperson, 8);
  t.status = 'O';

  // A beginning balance ends with no G/L records and the tax flag still false, which makes
  // PostTransaction skip both of those steps.
  if (type == "BB") return plan;

  const std::string text = info ? std::string(info->text) : type;
  std::string debit = distribution.debitAccount;
  std::string credit = distribution.creditAccount;
  // Swapping the accounts lets the first record of the pair stay positive whatever the sign. A net
  // of -20.00 puts +20.00 on the credit account and -20.00 on the debit account.
  if (entry.netAmount < 0) std::swap(debit, credit);
  const double net = std::fabs(entry.netAmount);
  plan.glRecords.push_back(GLRecord(debit, entry, text, net));
  plan.glRecords.push_back(GLRecord(credit, entry, text, -net));
  // These types, and a negative freight, take back tax, so their tax pairs go to the two accounts
  // the other way round.
  const bool reversed = type == "MC" || type == "RE" || (type == "FR" && entry.netAmount < 0);
  for (size_t k = 0; k < 3; ++k) {
    const double tax = RoundToPlaces(entry.taxes[k], 2);
    // Tested after rounding, so a tax of 0.004 leaves no pair of zero records behind.
    if (tax == 0) continue;
    const std::string& plus = reversed ? taxAccounts.credit[k] : taxAccounts.debit[k];
    const std::string& minus = reversed ? taxAccounts.debit[k] : taxAccounts.credit[k];
    plan.glRecords.push_back(GLRecord(plus, entry, kTaxTexts[k], std::fabs(tax)));
    plan.glRecords.push_back(GLRecord(minus, entry, kTaxTexts[k], -std::fabs(tax)));
  }
  // The types CI, CO and ST are postings of tax itself; they change the tax record too, though by
  // another rule in ApplyToSalesTaxRecord.
  plan.updatesTaxRecord = UpdatesTaxSales(type) || type == "CI" || type == "CO" || type == "ST";
  return plan;
}

void ApplyToSalesTaxRecord(const PostingEntry& entry, SalesTaxRecord& tax) {
  const std::string type = entry.transaction.transactionType;
  const double net = entry.netAmount;
  if (type == "CI" || type == "CO" || type == "ST") {
    // For these types the net amount is the tax, so it goes to the tax collected of the one part
    // and no sales figure moves.
    const size_t part = type == "ST" ? kStateTax : type == "CO" ? kCountyTax : kCityTax;
    tax.parts[part].taxCollected = RoundToPlaces(tax.parts[part].taxCollected + net, 2);
    return;
  }
  if (!UpdatesTaxSales(type)) return;
  // MC and RE lower the totals: a net of 100.00 with a state tax of 6.35 takes 100.00 off the
  // state's taxable sales and 6.35 off its tax collected.
  const double sign = (type == "MC" || type == "RE") ? -1.0 : 1.0;
  for (size_t k = 0; k < 3; ++k) {
    SalesTaxPart& part = tax.parts[k];
    // The full net counts in each of the three parts, since each keeps its own sales totals. An
    // exempt entry adds no tax, whatever its taxes hold.
    if (entry.taxStatus == 'E') {
      part.exemptSales = RoundToPlaces(part.exemptSales + sign * net, 2);
    } else {
      part.taxableSales = RoundToPlaces(part.taxableSales + sign * net, 2);
      // The tax is rounded before it is added, as PlanPosting does for the G/L amounts, so both
      // move by the same cents.
      part.taxCollected = RoundToPlaces(part.taxCollected + sign * RoundToPlaces(entry.taxes[k], 2), 2);
    }
  }
}

TaxAccounts SharedTaxAccounts() {
  TaxAccounts accounts;
  const auto& ar = ArShared();
  for (size_t k = 0; k < 3; ++k) {
    // The shared arrays are used from 1, the parts here from 0.
    accounts.credit[k] = ar.TaxCreditAccount[k + 1];
    accounts.debit[k] = ar.TaxDebitAccount[k + 1];
  }
  return accounts;
}

namespace {

// Waits for the lock of the tax record `taxCode` (lock list, lock number 2); false
// when the record is missing or the lock cannot be asked for, FileStatus saying why.
bool LockTaxRecord(const std::string& taxCode, const PostingPlan& plan, const TaxRecordWait& wait) {
  auto& s = Shared();
  const int16_t taxSlot = ArShared().TaxFileSlot;
  // The seek also sets the record position that the lock request below uses, so it must come
  // first. The key is compared as well, so that no other code's record gets locked.
  if (!SeekExactKey(taxSlot, 1, SalesTaxKey(taxCode)) ||
      s.Files.KeyValue[static_cast<size_t>(taxSlot)] != SalesTaxKey(taxCode))
    return false;
  while (true) {
    s.LockListHandle[0] = s.Files.FileHandle[static_cast<size_t>(taxSlot)];
    s.LockListPosition[0] = s.Files.RecordPosition[static_cast<size_t>(taxSlot)];
    s.LockListNumber[0] = kTaxRecordLock;
    s.LockListHandle[1] = 0;
    int16_t status = 0;
    LockRecordList(0, status);
    if (status == kStatusOk) return true;
    // Only a lock held elsewhere is worth asking for again. Any other status ends the wait and is
    // left in FileStatus, where the caller's failure report picks it up.
    if (status != kStatusLockHeld) {
      s.FileStatus = status;
      return false;
    }
    const std::string text = "Tax File record: " + taxCode +
                             " in use by another program.  This record must be available to complete this "
                             "transaction.  Terminal " + ProgramShared().TerminalId + " is waiting to post " +
                             plan.transaction.transactionType + " " + plan.transaction.invoiceNumber +
                             " for customer " + plan.transaction.customerId + ".";
    // The hook returns nothing, so it cannot call the wait off; the loop ends only with a granted
    // lock or another status.
    if (wait) wait(text); else ShowTaxRecordWait(text);
  }
}

}  // namespace

PostingOutcome PostTransaction(const PostingEntry& entry, const DistributionRecord& distribution,
                               const TaxRecordWait& wait) {
  auto& s = Shared();
  const auto& ar = ArShared();
  PostingOutcome outcome;
  auto fail = [&](const char* step, int16_t slot) {
    // Some stops, such as a slot below 1, happen while FileStatus is still 0. Status 0 would tell
    // the caller the transaction was posted, so an I/O error takes its place.
    outcome.status = s.FileStatus == 0 ? kStatusIoError : s.FileStatus;
    outcome.failedStep = step;
    outcome.failedSlot = slot;
    return outcome;
  };

  // 1-2: the customer, re-read so the balance moved is the one on file.
  const int16_t customerSlot = ar.CustomerFileSlot;
  if (!ReadArRecordByKey(customerSlot, CustomerKey(entry.transaction.customerId)))
    return fail("customer", customerSlot);
  const CustomerRecord customer = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(customerSlot)]);
  outcome.plan = PlanPosting(customer, entry, distribution, SharedTaxAccounts());
  const PostingPlan& plan = outcome.plan;

  // The tax record is locked before anything is written, so the wait holds up no
  // other program's postings.
  const int16_t taxSlot = ar.TaxFileSlot;
  const std::string taxCode = PadText(customer.taxCode, 3);
  if (plan.updatesTaxRecord && !LockTaxRecord(taxCode, plan, wait)) return fail("sales tax", taxSlot);
  // Releases the lock on each way out. It is declared before the unit of work and so destroyed
  // after it: the unit has ended before another workstation can lock the tax record.
  struct TaxLock {
    bool held;
    ~TaxLock() {
      if (held) UnlockRecord(kTaxRecordLock);
    }
  } taxLock{plan.updatesTaxRecord};

  // A return before Commit abandons what was written through the unit, so the failure returns
  // below need no undoing of their own.
  UnitOfWork unit;
  // 3: the customer rewrite (the slot still stands on it: the caller holds its lock).
  s.FileSlot = customerSlot;
  PackRecord(CustomerLayout(), plan.customer);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return fail("customer", customerSlot);

  // 4: the transaction under both keys.
  const int16_t tranSlot = ar.TransactionFileSlot;
  // An unopened file has no slot to write through, and the slot is also used as an array index.
  if (tranSlot < 1) return fail("transaction", tranSlot);
  if (AddRecordWithKeys(tranSlot, TransactionLayout().Pack(plan.transaction),
                        {TransactionKey1(plan.transaction), TransactionKey2(plan.transaction)}) != kStatusOk)
    return fail("transaction", tranSlot);

  // 5: beginning balances end here.
  if (!plan.glRecords.empty() || plan.updatesTaxRecord) {
    // 6-7: the G/L pairs.
    const int16_t glSlot = ar.TempGLFileSlot;
    for (const TempGLTransactionRecord& r : plan.glRecords) {
      if (glSlot < 1) return fail("G/L", glSlot);
      s.FileSlot = glSlot;
      PackRecord(TempGLTransactionLayout(), r);
      // Number and key are set again for each record because AddRecord works on the current slot's
      // fields. The key is the account alone, so several records may share one; they stay in entry
      // order.
      s.Files.KeyNumber[static_cast<size_t>(glSlot)] = 1;
      s.Files.KeyValue[static_cast<size_t>(glSlot)] = TempGLKey(r.account);
      AddRecord();
      if (s.FileStatus != kStatusOk) return fail("G/L", glSlot);
    }

    // 8: the sales-tax totals, read now that the lock is held (the slot stands on
    // the record the lock was taken on).
    if (plan.updatesTaxRecord) {
      // The tax file joins the unit before the read, so the read and the rewrite of the totals
      // both fall inside it.
      if (JoinUnitNow(taxSlot) != kStatusOk) return fail("sales tax", taxSlot);
      s.FileSlot = taxSlot;
      ReadRecord();
      if (s.FileStatus != kStatusOk) return fail("sales tax", taxSlot);
      SalesTaxRecord tax = SalesTaxLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(taxSlot)]);
      ApplyToSalesTaxRecord(entry, tax);
      PackRecord(SalesTaxLayout(), tax);
      RewriteRecord();
      if (s.FileStatus != kStatusOk) return fail("sales tax", taxSlot);
    }
  }
  const int16_t committed = unit.Commit();
  if (committed != kStatusOk) {
    s.FileStatus = committed;
    // A failed commit belongs to no single file, hence slot 0, for which PostingFileDescription
    // gives its general wording.
    return fail("commit", 0);
  }
  return outcome;
}

// Only the busy status invites a retry; any other failure sends the user to check the file.
bool PostingInUse(const PostingOutcome& outcome) { return outcome.status == kStatusBusy; }

std::string PostingFileDescription(const PostingOutcome& outcome) {
  const int16_t slot = outcome.failedSlot;
  // The range is tested before the slot is used as an index.
  if (slot >= 1 && slot <= kFileSlots && !Shared().Files.FileDescription[static_cast<size_t>(slot)].empty())
    return Shared().Files.FileDescription[static_cast<size_t>(slot)];
  return "A file of the posting";
}

std::string PostingFailureText(const PostingOutcome& outcome) {
  // A failed commit has no record to name, so it gets its own wording; "G/L", for example, gives
  // "The posting stopped at the G/L record".
  const std::string where = outcome.failedStep == "commit" || outcome.failedStep.empty()
                                ? "The posting could not be written"
                                : "The posting stopped at the " + outcome.failedStep + " record";
  return where + " (file status " + std::to_string(outcome.status) + "); nothing of it was written.  " +
         (PostingInUse(outcome) ? PostingFileDescription(outcome) + " is in use by another program; post it again."
                                : "Note the transaction and check the " +
                                      (outcome.failedStep == "commit" ? std::string("data") : outcome.failedStep) +
                                      " file.");
}

}  // namespace suite
