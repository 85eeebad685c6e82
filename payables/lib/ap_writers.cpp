// The payables writers; see ap_writers.h.
#include "payables/lib/ap_writers.h"

#include "common/records/data_names.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/lock_service.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// A record call's failure ends the function; a unit open around it is abandoned.
void Check(int16_t status) {
  // ReportPayablesFileError takes no argument, so the status reaches it through the shared block.
  // Good statuses pass through here too, and the caller then carries on.
  Shared().FileStatus = status;
  ReportPayablesFileError();
}

// The exclusive hold of the control semaphore, released when it goes out of scope.
class ControlLock {
 public:
  explicit ControlLock(const std::string& name) {
    int status = 0;
    LockServiceOpenExclusive(name, handle_, status);
    status_ = status;
  }
  // Closes the handle only when the lock was granted; after a refusal there is no hold to give up.
  ~ControlLock() {
    if (status_ == kLockGranted) {
      int ignored = 0;
      LockServiceClose(handle_, ignored);
    }
  }
  // A copy would close the same handle a second time.
  ControlLock(const ControlLock&) = delete;
  ControlLock& operator=(const ControlLock&) = delete;
  int status() const { return status_; }

 private:
  int16_t handle_ = 0;
  int status_ = kLockServiceAbsent;
};

}  // namespace

// The place in the list is the key number, so the order must stay and key 4 can only come last.
// Keys 1 and 3 use the date passed in, while key 4 uses the date stored in the record, so the two
// may differ. A kind other than kKindCheckPayment gets three keys.
std::vector<std::string> DetailKeysOf(const std::string& record, const std::string& vendorId, int16_t date,
                                      const std::string& reference) {
  const char kind = GetField(kDetailSlot, kDtlKind, record)[0];
  const char cash = GetField(kDetailSlot, kDtlCashCode, record)[0];
  std::vector<std::string> keys{
      GetField(kDetailSlot, kDtlInvoicePosition, record) + DateKeyText(date),
      DetailKey2(vendorId, kind, reference, cash),
      DetailKey3(vendorId, date, kind, reference),
  };
  if (kind == kKindCheckPayment)
    keys.push_back(DetailKey4(cash, reference, GetField(kDetailSlot, kDtlStatus, record)[0],
                              static_cast<int16_t>(FieldNumber(kDetailSlot, kDtlDate, record)), vendorId));
  return keys;
}

// The inner call is the overload that takes finished keys and answers a status. A failed add ends
// the function in Check, before Commit is reached.
void AddRecordWithKeys(int16_t slot, const std::string& record, const std::string& vendorId, int16_t date,
                       const std::string& reference) {
  UnitOfWork unit;
  Check(AddRecordWithKeys(slot, record, DetailKeysOf(record, vendorId, date, reference)));
  Check(unit.Commit());
}

// Builds the record and writes nothing, so a posting can collect several and pass them to
// AddGLTransferRecords inside its own unit.
TempGLTransactionRecord PayablesGLTransfer(double account, const std::string& reference, int16_t date,
                                           const std::string& description, double amount) {
  TempGLTransactionRecord r = TempGLTransactionLayout().Blank();
  r.account = GLTransferAccountText(account);
  r.source = kPayablesGLSource;
  r.reference = PadText(reference, 8);
  r.date = date;
  r.description = PadText(description, 25);
  r.amount = amount;
  return r;
}

void WriteGLTransfer(double account, const std::string& reference, int16_t date, const std::string& description,
                     double amount) {
  const TempGLTransactionRecord r = PayablesGLTransfer(account, reference, date, description, amount);
  UnitOfWork unit;
  Check(AddRecordWithKeys(kGLTransferSlot, TempGLTransactionLayout().Pack(r), {r.account}));
  Check(unit.Commit());
}

void WriteJobCostTransfer(const std::string& vendorId, const std::string& invoiceNumber, char type,
                          const std::string& reference, int32_t invoicePosition, const std::string& job,
                          const std::string& phase, const std::string& costCode, int16_t date, double amount) {
  JobCostTransferRecord r;
  r.vendorId = PadText(vendorId, 6);
  r.invoiceNumber = PadText(invoiceNumber, 23);
  r.invoicePosition = PositionToLong(invoicePosition);
  r.jobNumber = PadText(job, 6);
  r.phaseCode = PadText(phase, 2);
  r.costCode = PadText(costCode, 6);
  r.date = date;
  r.amount = amount;
  r.status = 'A';
  r.type = type;
  r.reference = PadText(reference, 8);
  UnitOfWork unit;
  // The key is built from the arguments as passed, not from the padded fields of the record.
  Check(AddRecordWithKeys(kJobCostTransferSlot, JobCostTransferLayout().Pack(r),
                          {JobCostTransferKey(vendorId, invoiceNumber, type, reference)}));
  Check(unit.Commit());
}

void ApplyVendorBalanceChanges(const std::vector<VendorBalanceChange>& changes, std::string& vendorRecord) {
  for (const VendorBalanceChange& c : changes)
    UpdateVendorBalances(vendorRecord, c.purchases, c.payments, c.openCredit, c.discount, c.beginningBalance);
}

// Opens no unit of its own. Records added before a failing one are undone only when the caller
// abandons its unit. An empty list answers kStatusOk.
int16_t AddGLTransferRecords(const std::vector<TempGLTransactionRecord>& records) {
  for (const TempGLTransactionRecord& r : records)
    if (const int16_t status = AddRecordWithKeys(kGLTransferSlot, TempGLTransactionLayout().Pack(r), {r.account});
        status != kStatusOk)
      return status;
  return kStatusOk;
}

int16_t RewriteVendorWithChanges(int32_t vendorPosition, const std::vector<VendorBalanceChange>& changes) {
  auto& s = Shared();
  s.FileSlot = kVendorSlot;
  s.Files.RecordPosition[kVendorSlot] = vendorPosition;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  std::string vendor = s.Files.RecordBuffer[kVendorSlot];
  ApplyVendorBalanceChanges(changes, vendor);
  // The rewrite takes its slot, position and contents from the shared block, so all three are set
  // again just before it.
  s.FileSlot = kVendorSlot;
  s.Files.RecordPosition[kVendorSlot] = vendorPosition;
  s.Files.RecordBuffer[kVendorSlot] = vendor;
  RewriteRecord();
  return s.FileStatus;
}

// Sets the position in the caller's own records. It overwrites rather than adds, so running the
// step again after a busy file gives the same records.
int16_t AddJobCostTransferRecords(std::vector<JobCostTransferRecord>& records, int32_t documentPosition) {
  for (JobCostTransferRecord& j : records) {
    j.invoicePosition = PositionToLong(documentPosition);
    if (const int16_t status = AddRecordWithKeys(kJobCostTransferSlot, JobCostTransferLayout().Pack(j),
                                                 {JobCostTransferKey(j.vendorId, j.invoiceNumber, j.type, j.reference)});
        status != kStatusOk)
      return status;
  }
  return kStatusOk;
}

// Key entries go first and the record number is freed last, so no listed key is left pointing at a
// freed record. The first failure stops the work, and the caller's unit has to undo the entries
// already removed.
int16_t RemoveRecordAndKeys(int16_t slot, int32_t position, const std::vector<KeyEntryToRemove>& keys) {
  auto& s = Shared();
  s.FileSlot = slot;
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  const int16_t handle = s.Files.FileHandle[static_cast<size_t>(slot)];
  int16_t status = 0;
  for (const KeyEntryToRemove& k : keys) {
    RemoveKeyEntry(handle, k.keyNumber, k.value, position, status);
    if (status == kStatusKeyNotFound && k.optional) continue;
    if (status != kStatusOk) return status;
  }
  FreeRecordNumber(handle, position, status);
  return status;
}

// A payment of 100.00 that includes a discount of 2.00 raises both payment totals by 98.00 but
// lowers the balance by the full 100.00. With beginningBalance only the balance moves. openCredit
// comes before discount here, unlike in VendorBalanceChange, so calls must not copy the order of
// that struct.
void UpdateVendorBalances(std::string& vendor, double purchases, double payments, double openCredit,
                          double discount, bool beginningBalance) {
  const auto add = [&](int field, double amount) {
    SetFieldNumber(kVendorSlot, field, RoundCents(FieldNumber(kVendorSlot, field, vendor) + amount), vendor);
  };
  if (!beginningBalance) {
    add(kVenCalendarPurchases, purchases);
    add(kVenFiscalPurchases, purchases);
    add(kVenCalendarPayments, payments - discount);
    add(kVenFiscalPayments, payments - discount);
    add(kVenOpenCredit, -openCredit);
  }
  add(kVenBalance, purchases - payments);
}

std::string ReadWorkRecord(int /*number*/) {
  auto& s = Shared();
  std::string block;
  int16_t status = 0;
  ReadHeaderRecord(s.Files.FileHandle[kVendorSlot], block, status);
  s.FileSlot = kVendorSlot;
  Check(status);
  // Brings the block to the full record length, with blanks where the header area was shorter.
  block.resize(static_cast<size_t>(kVendorRecordLength), ' ');
  return block;
}

void WriteWorkRecord(const std::string& text) {
  auto& s = Shared();
  int16_t status = 0;
  RewriteHeaderRecord(s.Files.FileHandle[kVendorSlot], PadText(text, static_cast<size_t>(kVendorRecordLength)), status);
  s.FileSlot = kVendorSlot;
  Check(status);
}

void UpdateWorkRecord(const VendorControlRecord& record) {
  std::string block = ReadWorkRecord(1);
  // Packs over the block just read rather than a new one, so the update starts from what is on
  // file.
  VendorControlLayout().Pack(record, block);
  WriteWorkRecord(block);
}

// Changes the last ".D" only: "01/AP/X.D01" gives "01/AP/X.S01". A name without ".D" comes back
// unchanged.
std::string VendorControlSemaphoreName(const std::string& vendorFileName) {
  std::string name = vendorFileName;
  const size_t dot = name.rfind(".D");
  if (dot != std::string::npos) name[dot + 1] = 'S';
  return name;
}

int16_t PostWithVendorControlTotal(double delta, const std::function<int16_t()>& writes) {
  auto& s = Shared();
  // Declared before the unit, so it is destroyed after it: the lock outlasts the commit or the
  // abandoning. Another workstation therefore cannot read the total while this change is still
  // open.
  ControlLock lock(VendorControlSemaphoreName(s.Files.FileName[kVendorSlot]));
  // Answered as busy, so WriteChangeWithRetry can offer the retry; any other failure to get the
  // lock ends the function.
  if (lock.status() == kLockRefused) return s.FileStatus = kStatusBusy;
  if (lock.status() != kLockGranted) {
    s.FileSlot = kVendorSlot;
    Check(kStatusIoError);
  }
  UnitOfWork unit;
  // The caller's records are written first, and the total is touched only if they succeed. A
  // failure on either side reaches FinishUnit, which abandons both.
  int16_t status = writes();
  if (status == kStatusOk) {
    const int16_t handle = s.Files.FileHandle[kVendorSlot];
    std::string block;
    s.FileSlot = kVendorSlot;
    ReadHeaderRecord(handle, block, status);
    if (status == kStatusOk) {
      block.resize(static_cast<size_t>(kVendorRecordLength), ' ');
      VendorControlRecord control = VendorControlLayout().Unpack(block);
      // Read under the lock, so the delta is applied to the current total: 100.00 with a delta of
      // -25.50 becomes 74.50.
      control.openCreditTotal = RoundCents(control.openCreditTotal + delta);
      VendorControlLayout().Pack(control, block);
      RewriteHeaderRecord(handle, block, status);
    }
  }
  return FinishUnit(unit, status);
}

// A commit can fail as well, so its status is the answer, not the kStatusOk passed in.
int16_t FinishUnit(UnitOfWork& unit, int16_t status) {
  auto& s = Shared();
  if (status != kStatusOk) {
    unit.Abandon();
    return s.FileStatus = status;
  }
  return s.FileStatus = unit.Commit();
}

// The busy and changed cases get a message and let the function go on; other failures go to Check.
bool PostingWritten(int16_t status, const std::string& notWritten, const std::string& changed) {
  if (status == kStatusOk) return true;
  if (status == kStatusBusy) {
    ShowPayablesMessage("", notWritten);
    return false;
  }
  if (status == kStatusChangedElsewhere) {
    ShowPayablesMessage("", changed);
    return false;
  }
  Check(status);
  return false;
}

int16_t WriteChangeWithRetry(const std::string& description, const std::function<int16_t()>& change) {
  auto& screen = SharedScreen();
  for (;;) {
    // The whole change runs again on each retry, so it must open and finish its own unit and leave
    // nothing behind when it answers busy.
    const int16_t status = change();
    if (status != kStatusBusy) return status;
    screen.MessageCode.clear();
    screen.MessageText = description.empty() ? InUseText(Shared().FileSlot) : description + " in use by another program.";
    screen.MessagePrompt = "03K][H]RETRY - Y/N:<Y001601>";
    // -1 stands for yes and is set beforehand. Another answer, or an InputResult above 1, ends the
    // retries and hands back kStatusBusy.
    screen.YesNoAnswer = -1;
    ShowMessageBox();
    if (screen.YesNoAnswer != -1 || screen.InputResult > 1) return status;
  }
}

void DeleteWorkFile(const std::string& name) {
  const size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  // The directory must already be in its normal form: if normalising fails or changes it in any
  // way, nothing is deleted. A name without a slash is checked with an empty directory.
  const auto checked = NormaliseDataPath(directory);
  if (name.empty() || !checked || *checked != directory) return;
  // Only 0 means the file is there, so the start value of 2 counts as not found.
  int exists = 2;
  FileExists(name, exists);
  if (exists != 0) return;
  int16_t status = 0;
  KillFile(name, status);
}

}  // namespace suite
