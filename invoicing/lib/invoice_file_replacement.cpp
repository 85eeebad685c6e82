// Crash-safe replacement of the invoice files; see invoice_file_replacement.h.
#include "invoicing/lib/invoice_file_replacement.h"

#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_records.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

// Holds the one hook that SetReplacementStepHook sets and ReplaceInvoiceFiles calls. It is empty
// until a test sets it, which is why the step lambda tests it before the call.
std::function<void(int)>& StepHook() {
  static std::function<void(int)> hook;
  return hook;
}

// A pair is two files on disk, and a crash can leave one without the other, so the data file and
// the key file are asked for separately.
bool DataOf(const std::string& name) { return FileOnDisk(name); }
bool KeysOf(const std::string& name) { return FileOnDisk(KeyFileName(name)); }

// A move stopped between its data file and its key file: the key file follows.
int16_t FinishHalfMove(const std::string& from, const std::string& to) {
  // Acts only on the exact trace of a stopped move: data gone from the old name, keys still there,
  // data at the new name. For example, SIINV's data is already SIBINV but its key file is not.
  // Anything else is left alone with status OK.
  if (DataOf(from) || !KeysOf(from) || !DataOf(to)) return kStatusOk;
  int16_t status = kStatusOk;
  if (!KeysOf(to)) {
    // Copied first and deleted after, so a failed copy leaves the old key file for another
    // attempt.
    CopyPlainFile(KeyFileName(from), KeyFileName(to), status);
    if (status != kStatusOk) return status;
  }
  KillFile(KeyFileName(from), status);
  return status == 2 ? kStatusOk : status;
}

// Deletes what there is of a pair (data file, key file or both).
int16_t DeleteIfAny(const std::string& name) {
  // A pair that is not there counts as deleted, so recovery can run again after it was itself
  // interrupted.
  if (!DataOf(name) && !KeysOf(name)) return kStatusOk;
  int16_t status = kStatusOk;
  DeleteKeyedFile(name, status);
  return status == kStatusMissing ? kStatusOk : status;
}

// Adds the status and the full stop, which is why the callers' texts end without one: "... could
// not be removed (file status 5)."
ReplacementOutcome Failed(int16_t status, const std::string& problem) {
  ReplacementOutcome outcome;
  outcome.status = status;
  outcome.problem = problem + " (file status " + std::to_string(status) + ").";
  return outcome;
}

// Lets the header and the detail files go through the same recovery code. The members are
// references into the caller's InvoiceFileNames, which must outlive the step.
struct PairStep {
  const std::string& current;
  const std::string& work;
  const std::string& backup;
};

}  // namespace

// An empty function turns the hook off. An exception thrown by the hook passes through
// ReplaceInvoiceFiles and leaves the files as they stood before that step, as a crash there would.
void SetReplacementStepHook(std::function<void(int step)> hook) { StepHook() = std::move(hook); }

std::optional<InvoiceFileNames> InvoiceFileNamesFor(const std::string& dataPath, const std::string& companyCode) {
  const auto h = InvoicingFileName(dataPath, InvoicingFile::Header, companyCode);
  const auto d = InvoicingFileName(dataPath, InvoicingFile::Detail, companyCode);
  const auto nh = InvoicingFileName(dataPath, InvoicingFile::NewHeader, companyCode);
  const auto nd = InvoicingFileName(dataPath, InvoicingFile::NewDetail, companyCode);
  const auto bh = InvoicingFileName(dataPath, InvoicingFile::BackupHeader, companyCode);
  const auto bd = InvoicingFileName(dataPath, InvoicingFile::BackupDetail, companyCode);
  // All six names or none: a partial set would let a replacement begin that could not be finished.
  if (!h || !d || !nh || !nd || !bh || !bd) return std::nullopt;
  return InvoiceFileNames{*h, *d, *nh, *nd, *bh, *bd};
}

ReplacementOutcome ReplaceInvoiceFiles(const InvoiceFileNames& n) {
  CloseAllFiles();
  auto step = [](int number) {
    if (StepHook()) StepHook()(number);
  };
  int16_t status = kStatusOk;
  step(1);
  RenameKeyedFile(n.header, n.backupHeader, status);
  if (status != kStatusOk) {
    DeleteIfAny(n.newHeader);
    DeleteIfAny(n.newDetail);
    return Failed(status, "The invoice header file could not be replaced; nothing was deleted");
  }
  step(2);
  RenameKeyedFile(n.detail, n.backupDetail, status);
  if (status != kStatusOk) {
    // The way back has its own status, so that the caller is told why the detail file failed and
    // not how the undo went.
    int16_t back = kStatusOk;
    RenameKeyedFile(n.backupHeader, n.header, back);
    // The work pair is deleted only when the header is back under its own name. Otherwise SIBINV
    // stays on disk, and RecoverInvoiceFiles needs the work pair to finish the run.
    if (back == kStatusOk) {
      DeleteIfAny(n.newHeader);
      DeleteIfAny(n.newDetail);
    }
    return Failed(status, "The invoice detail file could not be replaced; nothing was deleted");
  }
  // From here on the backups stay until the new pair is in place; RecoverInvoiceFiles
  // finishes whatever stops.
  step(3);
  RenameKeyedFile(n.newHeader, n.header, status);
  if (status != kStatusOk)
    return Failed(status, "The new invoice header file could not be put in place; it is finished at the next start");
  step(4);
  RenameKeyedFile(n.newDetail, n.detail, status);
  if (status != kStatusOk)
    return Failed(status, "The new invoice detail file could not be put in place; it is finished at the next start");
  step(5);
  // The new pair is complete by now. If the run stops between the two deletions, recovery finds
  // only the detail backup, sees both current files in place and removes it.
  DeleteKeyedFile(n.backupHeader, status);
  if (status != kStatusOk) return Failed(status, "The old invoice header file could not be removed");
  step(6);
  DeleteKeyedFile(n.backupDetail, status);
  if (status != kStatusOk) return Failed(status, "The old invoice detail file could not be removed");
  return {};
}

ReplacementOutcome RecoverInvoiceFiles(const InvoiceFileNames& n) {
  const PairStep pairs[] = {{n.header, n.newHeader, n.backupHeader}, {n.detail, n.newDetail, n.backupDetail}};
  bool touched = false;
  for (const PairStep& p : pairs) {
    // A current data file without its key file, or the reverse, also counts as a trace, even when
    // no work or backup file is left.
    const bool anything = KeysOf(p.backup) || DataOf(p.backup) || KeysOf(p.work) || DataOf(p.work) ||
                          (DataOf(p.current) != KeysOf(p.current));
    if (!anything) continue;
    touched = true;
    // Both half moves are finished first, the one to the backup name and the one into place, so
    // that the code below can decide by the data files alone.
    int16_t status = FinishHalfMove(p.current, p.backup);
    if (status == kStatusOk) status = FinishHalfMove(p.work, p.current);
    if (status != kStatusOk) return Failed(status, "An interrupted replacement of the invoice files could not be finished");
  }
  if (!touched) return {};
  if (!DataOf(n.backupHeader) && !DataOf(n.backupDetail)) {
    // The current pair was never moved, or its backups were already removed: what is
    // left of a work pair did not take effect, and stray key files go.
    const bool work = DataOf(n.newHeader) || DataOf(n.newDetail);
    const bool backups = KeysOf(n.backupHeader) || KeysOf(n.backupDetail);
    for (const std::string& name : {n.newHeader, n.newDetail, n.backupHeader, n.backupDetail}) {
      const int16_t status = DeleteIfAny(name);
      if (status != kStatusOk) return Failed(status, "The work files of an interrupted delete run could not be removed");
    }
    ReplacementOutcome outcome;
    // A work data file without any backup means step 1 never took effect. Backup key files alone
    // mean that only the removal was cut short. If just a stray work key file was deleted, there
    // is nothing to tell.
    if (work)
      outcome.recovered = "A delete run of posted invoices was interrupted before it changed the invoice files; "
                          "no invoice was deleted.";
    else if (backups)
      outcome.recovered = "An interrupted delete run of posted invoices was completed.";
    return outcome;
  }
  // Brings each pair forward from where it stopped. After a stop before step 2 the header has work
  // and backup, so the work file moves in; the detail has current and work, so the current file
  // first moves to the backup name. Both backups then go.
  for (const PairStep& p : pairs) {
    const bool current = DataOf(p.current), work = DataOf(p.work), backup = DataOf(p.backup);
    int16_t status = kStatusOk;
    if (current && work && backup)
      return Failed(kStatusIoError, "The invoice files, their new copies and their old copies are all on file; "
                                    "nothing was changed");
    // The backup may be the last copy of these invoices, so it is not touched.
    if (!current && !work)
      return Failed(kStatusMissing, "An invoice file and its new copy are both missing; the old copy is kept");
    if (current && work) {
      RenameKeyedFile(p.current, p.backup, status);
      if (status != kStatusOk) return Failed(status, "An interrupted delete run could not be finished");
    }
    if (DataOf(p.work)) {
      RenameKeyedFile(p.work, p.current, status);
      if (status != kStatusOk) return Failed(status, "An interrupted delete run could not be finished");
    }
    // Reached only with a current file in place, either found there or just moved in from the work
    // name.
    status = DeleteIfAny(p.backup);
    if (status != kStatusOk) return Failed(status, "The old copy of an invoice file could not be removed");
  }
  ReplacementOutcome outcome;
  outcome.recovered = "An interrupted delete run of posted invoices was completed.";
  return outcome;
}

}  // namespace suite
