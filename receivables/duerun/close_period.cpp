// Close Current Period: the receivables period closed into the next period's
// file set under the exclusive hold of the module: the disk-space check, the
// questions (period ending date, end of year, the detail carried), then the file
// work of close_period.h, and the file table opened again on the new period.
#include <cstdlib>
#include <filesystem>

#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "invoicing/lib/invoicing_records.h"
#include "receivables/duerun/close_period.h"
#include "receivables/duerun/duerun.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/duerun/journal_recovery.h"
#include "receivables/duerun/period_close_rules.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using duerun::FieldExit;

constexpr int kGeneralLedger = 1;
constexpr int kInvoicing = 4;

int64_t SizeOf(const std::string& name) {
  int64_t bytes = 0;
  int16_t status = 0;
  FileSize(name, bytes, status);
  return status == kStatusOk ? bytes : 0;
}

// The free space of the data drive against the size of the files the close
// copies (2048 bytes to spare); a drive that cannot be measured is not checked.
bool EnoughDiskSpace() {
  const auto& ar = ArShared();
  const std::string& co = ProgramShared().CompanyCode;
  std::vector<std::string> names;
  for (const char* base : {"CUST", "TRAN", "DIST", "TAX", "SHIP", "AUTO", "TGLT"})
    if (const auto name = ArDataFileName(ReceivablesDataPath(), ar.PeriodCode, base, co)) names.push_back(*name);
  if (names.empty()) return true;
  if (SuiteCopies().InstalledModules[kInvoicing - 1] == kModuleInstalled)
    for (InvoicingFile file : {InvoicingFile::Header, InvoicingFile::Detail, InvoicingFile::RepeatingHeader,
                               InvoicingFile::RepeatingDetail})
      if (const auto name = InvoicingFileName(InvoicingDataPath(), file, co))
        names.push_back(*name);
  int64_t needed = 2048;
  for (const std::string& name : names) needed += SizeOf(name) + SizeOf(KeyFileName(name));
  std::string directory = std::filesystem::path(names.front()).parent_path().string();
  if (directory.empty()) directory = ".";
  int64_t free = 0;
  int16_t status = 0;
  FreeSpace(directory, free, status);
  return status != kStatusOk || free <= 0 || free >= needed;
}

bool FileHasRecords(int16_t slot) {
  bool records = false;
  if (slot > 0)
    PassOverKeyRange(slot, 1, "", "", [&](const PassEntry&) {
      records = true;
      return false;
    });
  return records;
}

// A journal step a crash stopped works on this period's files: it is finished
// before they are copied. False (said) when it could not be.
bool FinishJournalStep() {
  const auto files = CurrentGLJournalFiles();
  int exists = 2;
  if (files) FileExists(files->work, exists);
  if (!files || exists != 0) return true;
  CloseAllFiles();
  return FinishStoppedGLJournalStep(*files, "");
}

struct CloseAnswers {
  int16_t endingDate = 0;
  bool yearEnd = false;
  bool onlyOpenDetail = false;
};

// The questions; false when the user left them.
bool AskClose(CloseAnswers& answers) {
  const auto& options = ArShared().Options;
  int16_t date = duerun::ProcessingDate();
  while (true) {
    // A date field is 8 wide ("MM/DD/YY"); one of length 01 would show its first digit only.
    const FieldExit exit = duerun::EditDate("[CM0301LK]Period Ending Date:[H]<D{  0*0}002108030>", date);
    if (exit.Done() || exit.key == kKeyShiftF10 || exit.result == 2) return false;
    const int ageing = std::atoi(TrimTrailingBlanks(options.ageingDays).c_str());
    if (AgeingOutOfDate(options.lastAgeingUpdate, ageing > 0 ? ageing : 30, date) &&
        !duerun::AskMessageYesNo("",
                                 "Balance Forward Ageing Has Not Been Updated Since " +
                                     DateToText(options.lastAgeingUpdate),
                                 "03H]Do you want to continue? (Y/N): <Y{   0}000001>"))
      continue;
    while (true) {
      bool yearEnd = false;
      if (!duerun::AskYesNoLine("[M0501LK]End Of Year (Y/N):[H]<Y002001031>", false, yearEnd)) break;
      bool onlyOpen = false;
      if (yearEnd && options.keepDetail == 'Y' &&
          !duerun::AskYesNoLine("[M0701L]Carry Forward Only Open Transaction Detail (Y/N): <Y000001259>", true, onlyOpen))
        continue;
      bool accepted = false;
      if (!duerun::AskYesNoLine("[M0901L]Accept? (Y/N):[H] <Y{   0}000001128>", true, accepted) || !accepted) continue;
      answers = {date, yearEnd, onlyOpen};
      return true;
    }
  }
}

void EndClose() {
  LockModuleShared(ReceivablesDataPath(), "AR");
  ShowReceivablesMenu();
}

}  // namespace

void CloseCurrentPeriod() {
  auto& s = Shared();
  auto& ar = ArShared();
  int16_t granted = 0;
  LockModuleExclusive(ReceivablesDataPath(), granted, "AR");
  if (granted != -1) {
    ShowReceivablesMenu();
    return;
  }
  if (!FinishJournalStep()) return EndClose();
  ShowMarkup("[CM0305H]Please wait...checking disk space.<>");
  if (!EnoughDiskSpace()) {
    duerun::Message("046");
    return EndClose();
  }
  OpenArFiles();
  if (s.FileStatus != kStatusOk) return;  // said, and the module menu has run
  if (!FileHasRecords(ar.CustomerFileSlot)) {
    duerun::Message("034");
    return EndClose();
  }
  if (FileHasRecords(ar.TempGLFileSlot) && !duerun::AskMessageYesNo("043", "", PromptContinueYesNo())) return EndClose();

  CloseAnswers answers;
  if (!AskClose(answers)) return EndClose();
  int16_t shown = answers.endingDate;
  InputField("[CM0301L]Period Ending:[H] <D001708!", {shown});
  if (answers.yearEnd) ShowMarkup("[M0557H]END OF YEAR<>");

  PeriodCloseRequest request;
  request.dataPath = ReceivablesDataPath();
  request.companyCode = ProgramShared().CompanyCode;
  request.endingDate = answers.endingDate;
  request.yearEnd = answers.yearEnd;
  request.onlyOpenDetail = answers.onlyOpenDetail;
  request.pointOfSale = ar.PointOfSaleLinked;
  request.glPeriods = GLPeriodCount(SuiteCopies().InstalledModules[kGeneralLedger - 1], ar.GLPeriodCount);
  PeriodCloseHooks hooks;
  hooks.processing = [](const std::string& text) {
    ShowMarkup("[M1805K]<>");
    if (text == "New Customer File (Final Pass)")
      ShowMarkup("[M1605KL]PROCESSING FILE...:[H] New Customer File[L] (Final Pass)<>");
    else
      ShowMarkup("[M1605KL]PROCESSING FILE...:  [H]" + MarkupLiteral(text) + "[L]<>");
  };
  hooks.overwrite = [](const std::string& text, const std::string& prompt) {
    return duerun::AskMessageYesNo("", text, prompt, false);
  };
  CloseAllFiles();
  const PeriodCloseOutcome outcome = RunPeriodClose(request, hooks);
  if (outcome.status != kStatusOk) {
    if (!outcome.declined)
      duerun::Message("", outcome.problem + "[R]The period was not closed: " + outcome.closedPeriod +
                              " is still the current period.");
    return EndClose();
  }
  // The table on the new period, as every receivables program opens it now.
  OpenArFiles();
  if (s.FileStatus != kStatusOk) return;
  duerun::Message("", "Period " + outcome.closedPeriod + " is closed; " + outcome.newPeriod + " is the current period.");
  EndClose();
}

}  // namespace suite
