// The company record changed under its lock; see company_record_change.h.
#include "common/frame/company_record_change.h"

#include "common/frame/file_slots.h"
#include "common/records/data_names.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

// OpenFileAlone puts its file in slot 1, so the record buffer read below must be that slot's.
constexpr int16_t kCompanySlot = 1;
constexpr int16_t kCompanyLock = 1;

}  // namespace

char StoredInstalledFlag(const std::string& companyCode, int moduleNumber) {
  // Tested before any file call: a refused argument leaves the open files as they were, while
  // every later path closes them all.
  if (!IsValidCompanyCode(companyCode) || moduleNumber < 1) return '\0';
  char flag = '\0';
  auto& s = Shared();
  if (OpenFileAlone(std::string(kCompanyFileName), "Company File For " + companyCode, kModeReadShared) == kStatusOk &&
      ReadRecordByExactKey(kCompanySlot, 1, CompanyRecordKey(companyCode))) {
    const CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[kCompanySlot]);
    // Module 1 reads installed[0]; a number past the end of installed leaves '\0', the same answer
    // as a failed read.
    if (static_cast<size_t>(moduleNumber) <= company.installed.size()) flag = company.installed[moduleNumber - 1];
  }
  CloseAllFiles();
  return flag;
}

CompanyChange ChangeCompanyRecordAlone(const std::string& description, const std::string& companyCode,
                                       const std::function<bool(CompanyRecord&)>& change,
                                       const std::function<bool()>& askRetry, CompanyRecord& record) {
  auto& s = Shared();
  if (OpenFileAlone(std::string(kCompanyFileName), description, kModeShared) != kStatusOk) {
    CloseAllFiles();
    return CompanyChange::Failed;
  }
  CompanyChange outcome = CompanyChange::Failed;
  // Each retry seeks the record afresh, so one that vanished while the user was being asked ends
  // as Failed.
  while (true) {
    if (!SeekExactKey(kCompanySlot, 1, CompanyRecordKey(companyCode))) break;
    int16_t granted = 0;
    LockRecord(kCompanyLock, granted);
    if (granted == -1) {
      // Read only once the lock is held: a change written by another program between an earlier
      // read and the lock would be overwritten by the rewrite.
      ReadRecord();
      if (s.FileStatus == kStatusOk) {
        CompanyRecord read = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[kCompanySlot]);
        // The change works on a local copy, so on Failed or GaveUp the caller's record keeps its
        // old value. When it answers false it should leave the copy alone, since record receives
        // that copy as it stands.
        if (!change(read)) {
          record = read;
          outcome = CompanyChange::Unchanged;
        } else {
          CompanyRecordLayout().Pack(read, s.Files.RecordBuffer[kCompanySlot]);
          s.FileSlot = kCompanySlot;
          RewriteRecord();
          if (s.FileStatus == kStatusOk) {
            record = read;
            outcome = CompanyChange::Written;
          }
        }
      }
      UnlockRecord(kCompanyLock);
      break;
    }
    // The empty test comes first because calling an empty std::function throws.
    if (!askRetry || !askRetry()) {
      outcome = CompanyChange::GaveUp;
      break;
    }
  }
  CloseAllFiles();
  return outcome;
}

std::string CompanyRecordInUseText(const std::string& companyCode) {
  return "Company File record for Company " + companyCode +
         " is in use by another program.  This record must be available before installation can continue.";
}

}  // namespace suite
