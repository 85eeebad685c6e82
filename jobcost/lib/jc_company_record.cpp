// The company record in either company file; see jc_company_record.h.
#include "jobcost/lib/jc_company_record.h"

#include "common/frame/company_record_change.h"
#include "common/records/suite_records.h"
#include "jobcost/lib/jc_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"

namespace suite {

// Finds, copies and marks the company record in whichever company file the mode uses.
// CompanyFileOf picks the file and key, and the copy routine unpacks the record by its layout into
// the suite's copies and the job-cost block. SetJobCostInstalledFlag joins these: it opens the
// file, locks the record when several workstations share it, reads it again, sets the flag,
// rewrites it and refreshes the copies once the commit has succeeded. A busy record leads to a
// question and, on yes, to a fresh start from the open.
const RecordLayout<SingleUserCompanyRecord>& SingleUserCompanyLayout() {
  using R = SingleUserCompanyRecord;
  static const RecordLayout<R> layout{"SingleUserCompanyRecord", kSingleUserCompanyRecordLength,
                                      {
                                          Field("key", 1, 2, FieldKind::Text, &R::key),
                                          Field("name", 3, 25, FieldKind::Text, &R::name),
                                          Field("installed", 103, 1, FieldKind::Text, &R::installed),
                                          Field("moduleDataPath", 112, kModulePathWidth, FieldKind::Text,
                                                &R::moduleDataPath),
                                          Field("position383", 383, 1, FieldKind::Text, &R::position383),
                                          Field("positions384to387", 384, 4, FieldKind::Text,
                                                &R::positions384to387),
                                      }};
  return layout;
}

std::optional<JobCostCompanyFile> CompanyFileOf(bool multiUser, std::string_view companyCode) {
  if (!IsValidCompanyCode(companyCode)) return std::nullopt;
  const std::string co(companyCode);
  // The shared file has one name for all companies, so the company code goes into the key. The
  // single-workstation file is the reverse: company 01 gives the file COMP.D01 and the fixed key
  // CO.
  if (multiUser) return JobCostCompanyFile{std::string(kCompanyFileName), "Q.T.A Company File", CompanyRecordKey(co)};
  return JobCostCompanyFile{"COMP.D" + co, "Company File For " + co, std::string(kSingleUserCompanyKey)};
}

void CopyJobCostCompanyRecord(bool multiUser, const std::string& record) {
  auto& jc = JobCostShared();
  jc.MultiUser = multiUser;
  if (multiUser) {
    const CompanyRecord company = CompanyRecordLayout().Unpack(record);
    CopyCompanyRecord(company);
    jc.CompanyPosition383 = company.position104;
    jc.CompanyPositions384to387 = company.positions105to109;
  } else {
    const SingleUserCompanyRecord company = SingleUserCompanyLayout().Unpack(record);
    auto& copies = SuiteCopies();
    copies.CompanyName = company.name;
    for (int k = 0; k < kModuleCount; ++k) {
      copies.InstalledModules[static_cast<size_t>(k)] = company.installed[static_cast<size_t>(k)];
      copies.ModuleDataPath[static_cast<size_t>(k)] = TrimRight(company.moduleDataPath[static_cast<size_t>(k)]);
    }
    jc.CompanyPosition383 = company.position383;
    jc.CompanyPositions384to387 = company.positions384to387;
  }
  SuiteCopies().CompanyName = TrimRight(SuiteCopies().CompanyName);
  // Worked out last, once either branch has put the module paths into the suite's copies; done
  // earlier it would rest on the paths of the record copied before.
  jc.JobCostPath = ModulePath(kJobCostModuleNumber);
}

namespace {

constexpr int16_t kSlot = 1;

// Writes the flag (and blanks the path) into the record in its layout.
void MarkRecord(bool multiUser, std::string& record, char flag, bool blankPath) {
  // Module numbers count from 1, the arrays from 0.
  const size_t k = kJobCostModuleNumber - 1;
  if (multiUser) {
    CompanyRecord company = CompanyRecordLayout().Unpack(record);
    company.installed[k] = flag;
    if (blankPath) company.moduleDataPath[k] = std::string(kModulePathWidth, ' ');
    CompanyRecordLayout().Pack(company, record);
  } else {
    SingleUserCompanyRecord company = SingleUserCompanyLayout().Unpack(record);
    company.installed[k] = flag;
    if (blankPath) company.moduleDataPath[k] = std::string(kModulePathWidth, ' ');
    // Packed over the record just read and not into a blank one, because the layout names no field
    // for positions 28-102 and their contents must go back as they were.
    SingleUserCompanyLayout().Pack(company, record);
  }
}

// "RETRY - Y/N": true to try again.
bool AskRetry(const std::string& text) {
  auto& screen = SharedScreen();
  screen.MessageCode.clear();
  screen.MessageText = text;
  screen.MessagePrompt = "03K][H]RETRY - Y/N:<Y001601>";
  screen.YesNoAnswer = -1;
  ShowMessageBox();
  // The answer is preset to yes (-1), so Enter alone tries again; an input result above 1 means
  // the question was left and counts as no.
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

}  // namespace

CompanyFlagOutcome SetJobCostInstalledFlag(char flag, bool blankPath) {
  auto& s = Shared();
  const bool multiUser = ProgramShared().NetworkMode == "M";
  const std::string co = ProgramShared().CompanyCode;
  const auto file = CompanyFileOf(multiUser, co);
  if (!file) return CompanyFlagOutcome::Failed;
  for (;;) {
    if (OpenNamesInSlots({file->fileName}, kModeShared) != kStatusOk ||
        !ReadRecordByExactKey(kSlot, 1, file->key)) {
      CloseAllFiles();
      return CompanyFlagOutcome::Failed;
    }
    // A single workstation takes no lock and goes straight on to the rewrite.
    bool locked = true;
    if (multiUser) {
      s.LockListHandle[0] = s.Files.FileHandle[kSlot];
      s.LockListPosition[0] = s.Files.RecordPosition[kSlot];
      s.LockListNumber[0] = 1;
      // The handle of 0 ends the lock list after its one entry.
      s.LockListHandle[1] = 0;
      int16_t status = 0;
      LockRecordList(0, status);
      locked = status == kStatusOk;
    }
    // Starts as busy so that a lock not granted falls through to the retry question below.
    int16_t written = kStatusBusy;
    if (locked) {
      UnitOfWork unit;
      s.FileSlot = kSlot;
      ReadRecord();  // again, under the lock
      if (s.FileStatus == kStatusOk) {
        std::string record = s.Files.RecordBuffer[kSlot];
        MarkRecord(multiUser, record, flag, blankPath);
        s.Files.RecordBuffer[kSlot] = record;
        RewriteRecord();
        written = s.FileStatus == kStatusOk ? unit.Commit() : s.FileStatus;
        if (written == kStatusOk) CopyJobCostCompanyRecord(multiUser, record);
      } else {
        written = s.FileStatus;
      }
      UnlockRecord(1);
    }
    // Closed before the question is asked, so that no file stays open while the user thinks; the
    // next round opens it afresh.
    CloseAllFiles();
    if (written == kStatusOk) return CompanyFlagOutcome::Written;
    // A failure other than busy, met while the record was held, would not go away by waiting, so
    // it ends the call without a question.
    if (written != kStatusBusy && locked) return CompanyFlagOutcome::Failed;
    if (!AskRetry(locked ? file->description + " in use by another program." : CompanyRecordInUseText(co)))
      return CompanyFlagOutcome::GivenUp;
  }
}

}  // namespace suite
