// Generating the automatic transactions due on the transaction date. Each due
// record of the automatic-transaction file becomes one posted transaction with
// the next invoice number; the options record stays locked (lock 3) for the
// whole run so no other workstation takes a number meanwhile, and each customer
// is locked (lock 1) while it is posted. A customer held elsewhere is skipped and
// named in the notes; its automatic record is left as it was, so the next run
// generates it. The posting, the automatic record's advance and the options'
// next invoice number are one unit of work: a posting that stops (the run stops
// there and says so) leaves the record, the number and the customer as they
// were, so the next run generates it once, and no period is charged twice.
#include <cmath>

#include "receivables/duerun/duerun.h"
#include "receivables/duerun/entry_rules.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/posting.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int16_t kCustomerLock = 1;
constexpr int16_t kOptionsLock = 3;

// Rewrites the options record (held under lock 3) with the next invoice number.
int16_t WriteNextInvoiceNumber(const std::string& number) {
  auto& s = Shared();
  auto& ar = ArShared();
  const int16_t optionsSlot = ar.ArOptionsFileSlot;
  if (!ReadArRecordByKey(optionsSlot, std::string(kArOptionsKey))) return s.FileStatus == 0 ? kStatusIoError : s.FileStatus;
  ArOptionsRecord options = ArOptionsLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(optionsSlot)]);
  options.nextInvoiceNumber = number;
  PackRecord(ArOptionsLayout(), options);
  RewriteRecord();
  if (s.FileStatus == kStatusOk) ar.Options = options;
  return s.FileStatus;
}

}  // namespace

int GenerateAutomaticTransactions(int16_t date, std::string& notes) {
  auto& s = Shared();
  auto& ar = ArShared();
  ShowMarkup("[M1802KH]Please wait while processing automatic transactions...<>");
  ArOptionsRecord lockedOptions;
  if (!duerun::RetryLock("The A/R options record", [&] { return duerun::LockAndReadOptions(lockedOptions); })) {
    notes += "No automatic transactions were generated: the options record was not available.\n";
    return 0;
  }
  ar.Options = lockedOptions;
  std::string next = InvoiceNumberText(InvoiceNumberValue(ar.Options.nextInvoiceNumber).value_or(1));
  const int16_t autoSlot = ar.AutoTransactionFileSlot;
  int count = 0;
  std::string fromKey;
  int32_t fromPosition = 0;
  bool first = true;
  while (autoSlot >= 1) {
    // Walk the file from the last record handled: posting moves other slots only,
    // but a fresh exact seek keeps the walk independent of what posting did.
    s.FileSlot = autoSlot;
    s.Files.KeyNumber[static_cast<size_t>(autoSlot)] = 1;
    if (first) {
      s.RecordOperation = kSeekFirst;
      SeekKey();
      first = false;
    } else {
      s.Files.KeyValue[static_cast<size_t>(autoSlot)] = fromKey;
      s.Files.RecordPosition[static_cast<size_t>(autoSlot)] = fromPosition;
      s.RecordOperation = kSeekExact;
      SeekKey();
      if (!EntryFound(s.FileStatus)) break;
      s.RecordOperation = kSeekNext;
      SeekKey();
    }
    if (!EntryFound(s.FileStatus)) break;
    fromKey = s.Files.KeyValue[static_cast<size_t>(autoSlot)];
    fromPosition = s.Files.RecordPosition[static_cast<size_t>(autoSlot)];
    ReadRecord();
    if (!EntryFound(s.FileStatus)) break;
    AutoTransactionRecord record = AutoTransactionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(autoSlot)]);
    if (!AutomaticTransactionIsDue(record, date)) continue;
    const std::string name = record.customerId + "/" + record.autoId;

    ar.CurrentCustomerId = PadText(record.customerId, 6);
    int16_t locked = 0;
    ReadActiveCustomerRecord(locked, kCustomerLock, 0);
    if (ar.RecordFoundFlag != -1) {
      notes += "020 " + name + ": the customer is not on file.\n";
      continue;
    }
    if (locked != -1) {
      notes += name + ": the customer is in use by another program; skipped, generate it again later.\n";
      continue;
    }
    const CustomerRecord customer =
        CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
    ar.CurrentTaxCode = PadText(record.taxCode, 3);
    ReadSalesTaxRecord(0);
    if (ar.RecordFoundFlag != -1 ||
        !IsActiveTaxCode(SalesTaxLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.TaxFileSlot)]))) {
      notes += "020 " + name + ": the tax code " + record.taxCode + " is not on file or not active.\n";
      UnlockRecord(kCustomerLock);
      continue;
    }
    if (!ReadArRecordByKey(ar.DistributionFileSlot, DistributionKey(record.transactionType, record.productCode))) {
      notes += "008 " + name + ": no distribution record " + record.transactionType + " " + record.productCode +
               ".\n";
      UnlockRecord(kCustomerLock);
      continue;
    }
    const DistributionRecord distribution =
        DistributionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.DistributionFileSlot)]);

    PostingEntry entry;
    entry.transaction = NewTransactionRecord(customer.id, next, record.transactionType, ar.PeriodCode);
    entry.transaction.productCode = record.productCode;
    entry.transaction.date = date;
    const char terms = record.termsCode;
    entry.transaction.dueDate = date;
    entry.transaction.discountDate = date;
    ApplyTermsDates(ar.Options, terms, date, false, false, entry.transaction.dueDate, entry.transaction.discountDate);
    if (terms >= '1' && terms <= '5')
      entry.transaction.discountPercent = ar.Options.termsDiscountPercents[static_cast<size_t>(terms - '1')];
    entry.transaction.reference = record.comment;
    entry.netAmount = RoundToPlaces(record.amount, 2);
    entry.taxes = {RoundToPlaces(record.stateTax, 2), RoundToPlaces(record.countyTax, 2),
                   RoundToPlaces(record.cityTax, 2)};
    entry.taxStatus = record.taxStatus;
    // The posting, the record's advance and the next number: all or nothing. A
    // file another program keeps busy is offered again.
    const std::string following = NextInvoiceNumber(ar.Options, next);
    AutoTransactionRecord advanced = record;
    advanced.lastBilledDate = NextLastBilledDate(record);
    advanced.lastInvoiceNumber = next;
    advanced.periodsToBill = static_cast<int16_t>(record.periodsToBill - 1);
    PostingOutcome outcome;
    std::string failed;
    auto postOnce = [&]() -> int16_t {
      UnitOfWork unit;
      outcome = PostTransaction(entry, distribution);
      if (outcome.status != 0) {
        failed = PostingFailureText(outcome);
        return outcome.status;
      }
      int16_t status = kStatusIoError;
      if (ReadArRecordByKey(autoSlot, fromKey)) {
        s.Files.RecordPosition[static_cast<size_t>(autoSlot)] = fromPosition;
        PackRecord(AutoTransactionLayout(), advanced);
        RewriteRecord();
        status = s.FileStatus;
      }
      if (status == 0) status = WriteNextInvoiceNumber(following);
      if (status == 0) status = unit.Commit();
      if (status != 0) {
        outcome.status = status;
        failed = "the automatic record and the next invoice number could not be updated (file status " +
                 std::to_string(status) + "); nothing of this posting was written.";
      }
      return status;
    };
    int16_t status = postOnce();
    if (status == kStatusBusy)
      duerun::RetryLock(PostingFileDescription(outcome), [&] { return (status = postOnce()) != kStatusBusy; });
    UnlockRecord(kCustomerLock);
    if (status != 0) {
      notes += name + ": " + failed + "\n";
      break;
    }
    next = following;
    ++count;
  }

  // Each posting moved the next number on with it; the lock is let go.
  UnlockRecord(kOptionsLock);
  return count;
}

}  // namespace suite
