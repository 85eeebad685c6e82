// The current period's G/L journal files and the finishing of a stopped step; see
// journal_recovery.h.
#include "receivables/duerun/journal_recovery.h"

#include "receivables/duerun/entry_screen.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"

namespace suite {

// Names the current period's journal files from the shared settings, and finishes a stopped
// journal step while telling the user how it went. FinishStoppedGLJournalStep takes the files the
// caller obtained, runs the recovery and passes any failure to TellGLJournalStopped.
std::optional<GLJournalFiles> CurrentGLJournalFiles() {
  const auto& ar = ArShared();
  return GLJournalFileNames(ReceivablesDataPath(), ar.PeriodCode, ar.GLTransferPeriod, ProgramShared().CompanyCode);
}

void TellGLJournalStopped(const GLJournalOutcome& outcome, const std::string& failureCode) {
  duerun::Message(outcome.status == kStatusInUse ? "" : failureCode, outcome.problem);
}

bool FinishStoppedGLJournalStep(const GLJournalFiles& files, const std::string& failureCode) {
  const GLJournalOutcome outcome = RecoverGLJournal(files);
  if (outcome.status != kStatusOk) {
    TellGLJournalStopped(outcome, failureCode);
    return false;
  }
  // An empty text means there is nothing to tell; the result is still true.
  if (!outcome.recovered.empty()) duerun::Message("", outcome.recovered);
  return true;
}

}  // namespace suite
