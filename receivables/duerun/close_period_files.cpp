// The file work of Close Current Period; see close_period.h.
#include <map>
#include <optional>
#include <vector>

#include "receivables/duerun/close_period.h"
#include "receivables/duerun/period_close_rules.h"
#include "receivables/duerun/unit_writes.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_ledger.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// The files copied as they are, in their order.
struct CopiedFile {
  ArFile file;
  const char* screenText;
  // Used in messages only: this text names the old file when it is missing, `fresh` the new one
  // when it is already on disk or its copy fails.
  const char* existing;
  const char* fresh;
};
// The transaction and temporary G/L files are not listed because they are not plain copies:
// Transactions() filters the one, and TemporaryGL() chooses between copying and creating the
// other.
const CopiedFile kCopiedFiles[] = {
    {ArFile::Customer, " A/R Customer.", "Existing Customer File", "New Customer File"},
    {ArFile::SupplementalCustomer, " A/R Supplemental Customer.", "Existing Supplemental Customer File",
     "New Supplemental Customer File"},
    {ArFile::SalesTax, "Sales Tax.", "Existing Tax File", "New Tax File"},
    {ArFile::AutoTransaction, "Automatic Transactions.", "Existing Automatic Transactions File",
     "New Automatic Transactions File"},
    {ArFile::Distribution, "G/L Account Distribution.", "Existing G/L Account Distribution File",
     "New G/L Account Distribution File"},
    {ArFile::ShipTo, "Ship-To Address.", "Existing Ship-To Address File", "New Ship-To Address File"},
};

// OpenSlots() puts the options file here on each call, so the slot constants inside the steps
// start at 2.
constexpr int16_t kOptionsSlot = 1;

// Present means a result of exactly 0. The starting value of 2 makes a call that leaves the result
// alone read as absent.
bool OnDisk(const std::string& name) {
  int result = 2;
  FileExists(name, result);
  return result == 0;
}

// The entries (key, position) of key 1 of `slot` that start with `prefix`.
std::vector<std::pair<std::string, int32_t>> EntriesUnder(int16_t slot, const std::string& prefix, size_t keyLength,
                                                          int16_t& status) {
  // Entries are collected before the caller deletes them, so the walk does not run over a key that
  // is changing under it.
  std::vector<std::pair<std::string, int32_t>> entries;
  // The upper bound is the prefix filled with the highest byte to the full key length: a
  // 6-character id under a 12-byte key ends in six of them. keyLength must not be less than the
  // prefix length, or the unsigned subtraction wraps.
  status = PassOverKeyRange(slot, 1, prefix, prefix + std::string(keyLength - prefix.size(), '\xFF'),
                            [&](const PassEntry& e) {
                              if (e.key.compare(0, prefix.size(), prefix) != 0) return false;
                              entries.emplace_back(e.key, e.position);
                              return true;
                            });
  return entries;
}

// Runs one close. Options() has to come first: it sets optionsName_, options_ and the two period
// codes in out_, from which OpenSlots(), OldName() and NewName() work. A step that stops records
// the cause through Fail() and returns false. Each step sets up the shared file slots for itself,
// so none depends on what the step before left open.
class Close {
 public:
  Close(const PeriodCloseRequest& request, const PeriodCloseHooks& hooks) : in_(request), hooks_(hooks) {}

  PeriodCloseOutcome Run() {
    // The && chain ends at the first step that returns false, so the switch is reached only when
    // all five succeeded. The order is needed too: FinalPass() changes the customer file made by
    // CopyFiles() and the transaction file made by Transactions().
    if (Options() && CopyFiles() && Transactions() && TemporaryGL() && FinalPass()) SwitchPeriod();
    // Reached on success and on failure alike, which is how the promise to leave every file closed
    // is kept.
    CloseAllFiles();
    return out_;
  }

 private:
  bool Fail(int16_t status, const std::string& problem) {
    // Status 0 means closed to the caller, so a failure that arrives with 0 is turned into an I/O
    // error. The false result lets a step write `return Fail(...)`.
    out_.status = status == 0 ? kStatusIoError : status;
    out_.problem = problem;
    return false;
  }

  // Meaningful only after Options() has set the closed period. A name that cannot be formed comes
  // back empty, which Options() tests for before the later steps run.
  std::string OldName(ArFile file) const {
    return ArDataFileName(in_.dataPath, out_.closedPeriod, ArFileDefinitionOf(file).base, in_.companyCode).value_or("");
  }
  std::string NewName(ArFile file) const {
    return ArDataFileName(in_.dataPath, out_.newPeriod, ArFileDefinitionOf(file).base, in_.companyCode).value_or("");
  }

  // Slot 1 the options file held alone, then `files` (name, mode) in slots 2...
  bool OpenSlots(const std::vector<std::pair<std::string, int16_t>>& files) {
    auto& s = Shared();
    // The slots are reused from step to step, so whatever the previous step had open is closed
    // before new names go in.
    CloseAllFiles();
    s.Files.FileName[kOptionsSlot] = optionsName_;
    s.Files.FileDescription[kOptionsSlot] = "A/R Options File For " + in_.companyCode;
    s.Files.FileMode[kOptionsSlot] = kModeUpdateAlone;
    // files[k] goes to slot k + 2, so a list of three fills slots 2, 3 and 4. The order of a
    // caller's list therefore fixes its slot constants.
    for (size_t k = 0; k < files.size(); ++k) {
      s.Files.FileName[k + 2] = files[k].first;
      s.Files.FileDescription[k + 2] = files[k].first;
      s.Files.FileMode[k + 2] = files[k].second;
    }
    // With three files this starts at slot 5. Names left by a longer list of an earlier step must
    // not still be there when the slots are opened.
    ClearSlotNamesFrom(files.size() + 2);
    int16_t failed = 0;
    int16_t status = 0;
    OpenSlotFiles(failed, status);
    if (status == kStatusOk) return true;
    // `failed` starts at 0 and may not name a slot, so it is checked against the slot range before
    // it is used as an index; the message then has an empty name.
    const std::string what = failed >= 1 && failed <= kFileSlots ? s.Files.FileName[static_cast<size_t>(failed)] : "";
    if (status == kStatusInUse) return Fail(status, what + " is in use by another program.");
    return Fail(status, "Error Encountered While Opening " + what + " (file status " + std::to_string(status) + ").");
  }

  // A new file on disk is overwritten only when the user says so.
  bool MayReplace(const std::string& name, const std::string& text, const std::string& prompt) {
    // Either half counts: a key file left without its data file also leads to the question.
    if (!OnDisk(name) && !OnDisk(KeyFileName(name))) return true;
    // A missing hook is treated like a no. `declined` lets the caller tell this refusal from a
    // real file failure, although both carry a nonzero status.
    if (!hooks_.overwrite || !hooks_.overwrite(text, prompt)) {
      out_.declined = true;
      return Fail(kStatusInUse, text);
    }
    int16_t status = 0;
    DeleteKeyedFile(name, status);
    if (status != kStatusOk && status != 2)
      return Fail(status, "The file " + name + " could not be removed (file status " + std::to_string(status) + ").");
    return true;
  }

  void Processing(const std::string& text) {
    if (hooks_.processing) hooks_.processing(text);
  }

  bool Options() {
    const auto name = ArOptionsFileName(in_.dataPath, in_.companyCode);
    if (!name) return Fail(kStatusBadName, "The A/R data path or company code cannot name a file.");
    // Has to be set before the first OpenSlots(), which takes the name of slot 1 from it.
    optionsName_ = *name;
    if (!OpenSlots({})) return false;
    if (!ReadRecordByExactKey(kOptionsSlot, 1, std::string(kArOptionsKey)))
      return Fail(Shared().FileStatus, "The A/R options record could not be read.");
    options_ = ArOptionsLayout().Unpack(Shared().Files.RecordBuffer[kOptionsSlot]);
    // Both codes are checked before any new file is made, so an options record with a bad code
    // stops the close while nothing has been written or deleted.
    const auto next = NextPeriodCode(options_.periodCode);
    if (!next || !IsTwoDigitCode(options_.glTransferPeriod))
      return Fail(kStatusBadName, "The A/R options record holds the period code \"" + options_.periodCode +
                                      "\"; it must be two digits.");
    out_.closedPeriod = options_.periodCode;
    out_.newPeriod = *next;
    // The test has to wait until the closed period is known, since the name is built from it.
    if (OldName(ArFile::Customer).empty()) return Fail(kStatusBadName, "The A/R data path cannot name a file.");
    return true;
  }

  // A file copied into the new set with the file services.
  bool CopyToNewPeriodFile(ArFile file, const std::string& existing, const std::string& fresh) {
    const std::string from = OldName(file);
    const std::string to = NewName(file);
    // A yes deletes the file already on disk, so the copy below starts with no new file of that
    // name.
    if (!MayReplace(to, fresh + " Already Exists", "03K]Overwrite This File? (Y/N): <Y003101>")) return false;
    if (!OnDisk(from)) return Fail(kStatusMissing, "Error Encountered While Opening " + existing);
    int16_t status = 0;
    CopyKeyedFile(from, to, status);
    if (status != kStatusOk)
      return Fail(status, "Error Occurred During File Transfer. (" + fresh + ", file status " + std::to_string(status) +
                              ")");
    return true;
  }

  bool CopyFiles() {
    if (!OpenSlots({})) return false;  // the options file held alone during the copies
    for (const CopiedFile& f : kCopiedFiles) {
      // FinalPass() opens the supplemental file under the same condition, so the two tests must
      // stay alike.
      if (f.file == ArFile::SupplementalCustomer && !in_.pointOfSale) continue;
      Processing(f.screenText);
      if (!CopyToNewPeriodFile(f.file, f.existing, f.fresh)) return false;
    }
    return true;
  }

  // The name must be free, so callers go through MayReplace() first. The keys come from the same
  // file definition that supplies the base of the name.
  bool CreateEmpty(ArFile file) {
    FileCreateBlock block;
    FillCreateBlock(ArFileDefinitionOf(file), NewName(file), block);
    int16_t status = 0;
    CreateKeyedFile(block, status);
    return status == kStatusOk || Fail(status, "Error Occurred During File Creation.");
  }

  // The transactions the new period carries, invoice by invoice.
  bool Transactions() {
    Processing("Transactions.");
    CloseAllFiles();
    if (!MayReplace(NewName(ArFile::Transaction), "New Transactions file already exists.",
                    "03H]Overwrite the file (Y/N):[H] <Y000001>") ||
        !CreateEmpty(ArFile::Transaction))
      return false;
    constexpr int16_t kOld = 2, kNew = 3, kCustomers = 4;
    if (!OpenSlots({{OldName(ArFile::Transaction), kModeReadShared},
                    {NewName(ArFile::Transaction), kModeExclusive},
                    {OldName(ArFile::Customer), kModeReadShared}}))
      return false;
    const CarrySettings settings{options_.keepDetail == 'Y', in_.onlyOpenDetail};
    // Each customer is looked up once, however many invoices follow. A missing or deleted customer
    // is remembered as an empty optional, so the failed lookup is not repeated either.
    std::map<std::string, std::optional<CustomerRecord>> customers;
    std::vector<TransactionRecord> invoice;
    std::string invoiceKey;
    int16_t written = kStatusOk;
    // Passes the gathered invoice through CarriedTransactions() and writes what comes back. True
    // also covers an empty invoice and one with nothing to carry; false means a failed write,
    // whose status is left in `written`.
    auto flush = [&]() {
      if (invoice.empty()) return true;
      const std::string id = invoice.front().customerId;
      auto found = customers.find(id);
      if (found == customers.end()) {
        std::optional<CustomerRecord> customer;
        if (ReadArRecordByKey(kCustomers, CustomerKey(id)) && !IsDeletedRecord(Shared().Files.RecordBuffer[kCustomers]))
          customer = CustomerLayout().Unpack(Shared().Files.RecordBuffer[kCustomers]);
        found = customers.emplace(id, customer).first;
      }
      // The carry rules see the invoice as a whole, which is why its records are gathered first. A
      // null customer tells them that none is on file.
      const std::vector<TransactionRecord> carried =
          CarriedTransactions(invoice, found->second ? &*found->second : nullptr, settings);
      invoice.clear();
      if (carried.empty()) return true;
      // The records of one invoice are added in a single unit, and the first failing status ends
      // it.
      written = duerun::WriteInUnit([&]() -> int16_t {
        for (const TransactionRecord& t : carried) {
          const int16_t status =
              AddRecordWithKeys(kNew, TransactionLayout().Pack(t), {TransactionKey1(t), TransactionKey2(t)});
          if (status != kStatusOk) return status;
        }
        return kStatusOk;
      });
      return written == kStatusOk;
    };
    const int16_t passed = PassOverKeyRange(kOld, 1, "", "", [&](const PassEntry& e) {
      // The first 12 characters of key 1 identify the invoice. Key order keeps its records
      // together, so a change in those characters means the previous invoice is complete and can
      // be flushed. On the first record the stored key is empty and the flush finds nothing to do.
      const std::string key = e.key.substr(0, 12);
      if (key != invoiceKey && !flush()) return false;
      invoiceKey = key;
      invoice.push_back(TransactionLayout().Unpack(e.record));
      return true;
    });
    if (passed != kStatusOk)
      return Fail(passed, "The transaction file could not be read (file status " + std::to_string(passed) + ").");
    // `written` is tested first because a failed write also ends the pass early. The flush is for
    // the last invoice: no later key follows to trigger it, and without this call its transactions
    // would be missing from the new period.
    if (written != kStatusOk || !flush())
      return Fail(written, "Error Occurred During File Transfer. (New Transactions File, file status " +
                               std::to_string(written) + ")");
    return true;
  }

  bool TemporaryGL() {
    Processing("Temporary G/L Transactions.");
    if (!OpenSlots({{OldName(ArFile::TempGL), kModeReadShared}})) return false;
    bool records = false;
    // One entry answers the question whether there is anything to copy, so the pass stops there.
    PassOverKeyRange(2, 1, "", "", [&](const PassEntry&) {
      records = true;
      return false;
    });
    CloseAllFiles();
    if (records) {
      if (!OpenSlots({})) return false;
      return CopyToNewPeriodFile(ArFile::TempGL, "Existing Temporary G/L Transactions File",
                                 "New Temporary G/L Transactions File");
    }
    return MayReplace(NewName(ArFile::TempGL), "New Temporary G/L Transactions File already exists.",
                      "03H]Overwrite the file? (Y/N): <Y000001>") &&
           CreateEmpty(ArFile::TempGL);
  }

  // A temporary customer with nothing left goes with every record of it.
  int16_t RemoveCustomer(const CustomerRecord& c, int32_t position) {
    // These numbers repeat the order of `files` in FinalPass(), which opens the slots. A change to
    // one has to be made in the other, or records are deleted from the wrong file.
    constexpr int16_t kCustomers = 2, kTransactions = 3, kShipTo = 4, kAutomatic = 5, kSupplemental = 6;
    // The padding keeps prefixes apart: "AB" becomes "AB" and four blanks, which does not match
    // the keys of customer "ABC".
    const std::string id = PadText(c.id, 6);
    int16_t status = DeleteCustomerTransactions(kTransactions, id);
    if (status != kStatusOk) return status;
    // The lengths are those of key 1 in each file. After the 6-character id they leave 6 and 2
    // bytes for EntriesUnder() to fill.
    for (const auto& [slot, length] : {std::pair<int16_t, size_t>{kShipTo, 12}, {kAutomatic, 8}}) {
      const auto entries = EntriesUnder(slot, id, length, status);
      if (status != kStatusOk) return status;
      for (const auto& [key, at] : entries)
        if ((status = DeleteEntryAt(slot, 1, key, at)) != kStatusOk) return status;
    }
    // A customer without a supplemental record is no error. When one is found, the seek leaves its
    // position in the slot, and the delete uses it.
    if (in_.pointOfSale && SeekExactKey(kSupplemental, 1, SupplementalCustomerKey(id))) {
      status = DeleteEntryAt(kSupplemental, 1, SupplementalCustomerKey(id),
                             Shared().Files.RecordPosition[kSupplemental]);
      if (status != kStatusOk) return status;
    }
    // All three entries point at the same position. The name and class keys are rebuilt from the
    // customer as it was read, so `c` must not have been changed since.
    if ((status = DeleteEntryAt(kCustomers, 3, CustomerNameKey(c), position)) != kStatusOk) return status;
    if ((status = DeleteEntryAt(kCustomers, 2, CustomerClassKey(c), position)) != kStatusOk) return status;
    return DeleteEntryAt(kCustomers, 1, CustomerKey(id), position);
  }

  // The new customers: balance forward, close date, history, year end; the
  // temporary customers with nothing left removed.
  bool FinalPass() {
    Processing("New Customer File (Final Pass)");
    constexpr int16_t kCustomers = 2, kTransactions = 3;
    std::vector<std::pair<std::string, int16_t>> files = {{NewName(ArFile::Customer), kModeExclusive},
                                                          {NewName(ArFile::Transaction), kModeExclusive},
                                                          {NewName(ArFile::ShipTo), kModeExclusive},
                                                          {NewName(ArFile::AutoTransaction), kModeExclusive}};
    // Added last so that slots 2 to 5 hold the same files with or without point of sale.
    if (in_.pointOfSale) files.push_back({NewName(ArFile::SupplementalCustomer), kModeExclusive});
    if (!OpenSlots(files)) return false;
    const bool keepDetail = options_.keepDetail == 'Y';
    // Customers to remove are set aside until the pass is over, because removing one deletes
    // entries of the very key being walked.
    std::vector<std::pair<CustomerRecord, int32_t>> removals;
    int16_t written = kStatusOk;
    const int16_t passed = PassOverKeyRange(kCustomers, 1, "", "", [&](const PassEntry& e) {
      if (IsDeletedRecord(e.record)) return true;
      const CustomerRecord customer = CustomerLayout().Unpack(e.record);
      int16_t status = kStatusOk;
      // The ledger comes from the new transaction file, so only transactions that were carried
      // over can count. One entry with the closed period's code is enough.
      bool activity = false;
      for (const LedgerInvoice& invoice : ReadCustomerLedger(kTransactions, customer.id, status))
        for (const LedgerEntry& t : invoice.entries)
          if (PadText(t.record.period, 2) == out_.closedPeriod) activity = true;
      if (status != kStatusOk) {
        // The callback can only say stop, so the ledger's failure is handed out through `written`
        // and reported after the pass.
        written = status;
        return false;
      }
      const FinalPassPlan plan = PlanFinalPass(customer, in_.endingDate, in_.yearEnd, keepDetail, activity);
      if (plan.remove) {
        // The customer as read is kept, not plan.customer: RemoveCustomer() builds the name and
        // class keys from it, and they have to match the entries on file.
        removals.emplace_back(customer, e.position);
        return true;
      }
      written = duerun::WriteInUnit([&]() -> int16_t {
        auto& s = Shared();
        // RewriteRecord() takes no arguments and works on the shared slot and position. Both are
        // set here because the ledger was just read through another slot.
        s.FileSlot = kCustomers;
        s.Files.RecordPosition[kCustomers] = e.position;
        PackRecord(CustomerLayout(), plan.customer);
        RewriteRecord();
        if (s.FileStatus != kStatusOk) return s.FileStatus;
        // The transactions go in the same unit as the rewritten customer, so the two changes are
        // not split between units.
        return plan.dropTransactions ? DeleteCustomerTransactions(kTransactions, customer.id) : kStatusOk;
      });
      return written == kStatusOk;
    });
    if (passed != kStatusOk || written != kStatusOk)
      return Fail(passed != kStatusOk ? passed : written,
                  "The new customer file could not be updated (file status " +
                      std::to_string(passed != kStatusOk ? passed : written) + ").");
    for (const auto& [customer, position] : removals) {
      // Each customer is removed in a unit of its own; a failure ends the close before the switch.
      const int16_t status = duerun::WriteInUnit([&] { return RemoveCustomer(customer, position); });
      if (status != kStatusOk)
        return Fail(status, "Temporary customer " + TrimTrailingBlanks(customer.id) +
                                " could not be removed from the new files (file status " + std::to_string(status) +
                                ").");
    }
    return true;
  }

  // The last write: the options record names the new period.
  void SwitchPeriod() {
    if (!OpenSlots({})) return;
    auto& s = Shared();
    // The record is read afresh and only the period codes are altered, so its other fields go back
    // as they are on file.
    if (!ReadRecordByExactKey(kOptionsSlot, 1, std::string(kArOptionsKey))) {
      Fail(s.FileStatus, "The A/R options record could not be read.");
      return;
    }
    ArOptionsRecord options = ArOptionsLayout().Unpack(s.Files.RecordBuffer[kOptionsSlot]);
    options.periodCode = out_.newPeriod;
    // The transfer period moves only when the G/L interface is on, and becomes "01" when no next
    // period can be worked out.
    if (options.glInterface == 'Y')
      options.glTransferPeriod = NextTransferPeriod(options.glTransferPeriod, in_.glPeriods).value_or("01");
    s.FileSlot = kOptionsSlot;
    PackRecord(ArOptionsLayout(), options);
    RewriteRecord();
    if (s.FileStatus != kStatusOk) Fail(s.FileStatus, "The A/R options record could not be rewritten.");
  }

  const PeriodCloseRequest& in_;
  const PeriodCloseHooks& hooks_;
  // Result and working state in one: the file names are built from its two period codes.
  PeriodCloseOutcome out_;
  std::string optionsName_;
  // The record as it stood at the start, used for the keep-detail setting; SwitchPeriod() does not
  // write it back.
  ArOptionsRecord options_;
};

}  // namespace

int16_t DeleteCustomerTransactions(int16_t slot, const std::string& customerId) {
  const std::string id = PadText(customerId, 6);
  struct Found {
    std::string key;
    int32_t position;
    TransactionRecord record;
  };
  std::vector<Found> found;
  // The bound is the 6-character id followed by 12 high bytes, 18 in all. The matches are gathered
  // before any is deleted, so the pass is finished when the key starts to change.
  const int16_t status = PassOverKeyRange(slot, 1, id, id + std::string(12, '\xFF'), [&](const PassEntry& e) {
    if (e.key.compare(0, 6, id) != 0) return false;
    found.push_back({e.key, e.position, TransactionLayout().Unpack(e.record)});
    return true;
  });
  if (status != kStatusOk) return status;
  for (const Found& f : found) {
    int16_t removed = DeleteEntryAt(slot, 2, TransactionKey2(f.record), f.position);
    // A missing key-2 entry is accepted, as the aim is that it be gone. Key 1 is removed last and
    // must be there, since the pass has just found the record through it.
    if (removed != kStatusOk && removed != kStatusKeyNotFound) return removed;
    removed = DeleteEntryAt(slot, 1, f.key, f.position);
    if (removed != kStatusOk) return removed;
  }
  return kStatusOk;
}

PeriodCloseOutcome RunPeriodClose(const PeriodCloseRequest& request, const PeriodCloseHooks& hooks) {
  return Close(request, hooks).Run();
}

}  // namespace suite
