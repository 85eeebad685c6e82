// The G/L journal step of the current period as the DUERUN functions find it: its
// files, and the finishing of a Consolidate or Transfer that a crash stopped (the
// program's start, the journal step and the period close each finish one before
// they go on, see receivables/posting/gl_journal.h for what each crash point leaves).
#pragma once

#include <optional>
#include <string>

#include "receivables/posting/gl_journal.h"

namespace suite {

// The temporary, work and transfer files of the current period, named from the
// options' period code and G/L transfer period in the receivables path; nothing when
// a code cannot name a file.
std::optional<GLJournalFiles> CurrentGLJournalFiles();

// Tells what stopped a journal step: a file in use by another program with its own
// text, any other failure under message `failureCode` ("" for a text alone).
void TellGLJournalStopped(const GLJournalOutcome& outcome, const std::string& failureCode);

// Finishes the step a crash stopped (the caller holds the module alone) and tells the
// user what was finished, or what stopped it (TellGLJournalStopped). True when
// nothing is left unfinished.
bool FinishStoppedGLJournalStep(const GLJournalFiles& files, const std::string& failureCode);

}  // namespace suite
