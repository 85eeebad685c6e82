// The G/L journal step over the temporary G/L transaction file: the groups of
// one account, the consolidation into one record per account, the report lines
// of the list and control reports, and the file steps of Consolidate and
// Transfer with their recovery.
//
// Files (period code pp, transfer period tt, company cc):
//   temporary  "ARppTGLT.Dcc"  detail records of the current period
//   work       "ARppXGLT.Dcc"  the consolidated batch while it is built
//   transfer   "ARttX.Dcc"     appended to once per journal run until the G/L takes it
//
// Crash safety. The work file's header record says how far a step got:
//   blank           the batch is being built; the temporary file is untouched
//   "CONSOLIDATED mmmmmmmm"  the batch is complete and takes the temporary
//                   file's place; mmmmmmmm the temporary file's count it was built from
//   "READY nnnnnnnn mmmmmmmm"  a transfer batch is complete; nnnnnnnn is the
//                   transfer file's record count before the append, mmmmmmmm the
//                   temporary file's count the batch was built from
//   "APPEND nnnnnnnn" the temporary file has been emptied; only the append is left
// RecoverGLJournal finishes a step a crash left half done:
//   - blank header: the work file is deleted (rerunning the step rebuilds it);
//   - "CONSOLIDATED": the temporary file, if still there with the record count
//     the batch was built from, is removed (with another count both are kept
//     and the user is told) and the work file renamed over it;
//   - "READY": the temporary file, if still there with the record count the batch
//     was built from, is emptied (with another count it is left alone and the
//     user is told), then the records not yet appended (the transfer count minus
//     nnnnnnnn says how many went) are appended and the work file is deleted;
//   - "APPEND": the temporary file (what is in it was posted after the batch) is
//     left alone, created empty if missing, and the append finished as above.
// The header turns from "READY" to "APPEND" while no temporary file exists (it
// is deleted first), so postings made after the empty file is back are never
// taken for the batch's records.
// A batch is written to the work file, and appended to the transfer file, as one
// unit, so the transfer file never holds a batch twice or half.
//
// No posting is lost. Consolidate and Transfer work with the receivables options
// file open for update alone (mode 15) beside the company file, as every table of
// the step holds it: while it is open no program that posts to the temporary file
// (transaction entry, payments, service charges, invoice posting under the
// invoicing hold) is at work, and a refused open stops the step with the file's
// in-use message before anything is written. Consolidate counts the temporary file
// again before it replaces it and leaves it as it is when the count changed;
// Transfer does the same before it empties it. The files are read in one pass each.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"
#include "runtime/reports/report_columns.h"

namespace suite {

// The records of one account, in entry order.
struct GLAccountGroup {
  std::string account;
  std::vector<TempGLTransactionRecord> records;
  double sum = 0;
  double debits = 0;
  double credits = 0;
};

struct GLConsolidation {
  std::vector<GLAccountGroup> groups;
  std::vector<TempGLTransactionRecord> consolidated;  // one per account with |sum| >= 0.01
  int processed = 0;
  double total = 0;
  double debits = 0;
  double credits = 0;
};

// The records must be in key order (account, then entry order). Each consolidated
// record is the group's first record with reference and description blank, the
// posting date and the group sum.
GLConsolidation ConsolidateGLRecords(const std::vector<TempGLTransactionRecord>& records, int16_t postingDate);

enum class JournalLayout { Detail, Consolidated };
enum class JournalReportKind { List, Control };

std::vector<std::string> JournalColumnHeadings(JournalLayout layout);
std::string JournalDetailLine(const TempGLTransactionRecord& record, JournalLayout layout);
std::vector<std::string> JournalAccountTotalLines(const GLAccountGroup& group, JournalLayout layout);
// The grand totals; `title` names the control report ("Create G/L Transfers
// Control Report"); List ends with "*** End Of - G/L Transfer List ***".
std::vector<std::string> JournalGrandTotalLines(const GLConsolidation& run, JournalReportKind kind,
                                                int inNewFile, const std::string& title);

// File names of the step; nothing for codes that cannot name a file.
struct GLJournalFiles {
  std::string temporary;
  std::string work;
  std::string transfer;
  std::string options;      // the receivables options file, held alone during a step
  std::string company;      // "COMP.D@@"
  std::string companyCode;  // for the file descriptions ("A/R transfer FILE FOR 01")
};
std::optional<GLJournalFiles> GLJournalFileNames(const std::string& dataPath, const std::string& periodCode,
                                                 const std::string& transferPeriod, const std::string& companyCode);

// Reads every record of a keyed 50-byte G/L file in key order, in one pass. status
// 0, or the failing file status (a missing file is kStatusMissing).
std::vector<TempGLTransactionRecord> ReadGLFile(const std::string& fileName, int16_t& status);

struct GLJournalOutcome {
  int16_t status = 0;    // 0 done; else the file status that stopped the step
  std::string problem;   // what stopped it, for the message box
  GLConsolidation run;   // the records read and their groups
  int appended = 0;      // Transfer: records added to the transfer file
  std::string recovered; // RecoverGLJournal: what was finished ("" when nothing)
};

// Consolidate: the temporary file replaced by one record per account dated
// `postingDate`. Closes the file table; the caller reopens it. kStatusInUse, with
// nothing changed, when the options file is open elsewhere or records reached the
// temporary file while it was consolidated.
// `afterRead` runs when the batch is written, just before the temporary file is
// counted again (a test posts a record there at that moment).
GLJournalOutcome ConsolidateGLFile(const GLJournalFiles& files, int16_t postingDate,
                                   const std::function<void()>& afterRead = {});
// Transfer: the consolidated batch appended to the transfer file (created when
// missing) and the temporary file left empty. Closes the file table. Refused like
// Consolidate, with nothing changed.
GLJournalOutcome TransferGLFile(const GLJournalFiles& files, int16_t postingDate,
                                const std::function<void()>& afterRead = {});
// Finishes what a crash left of either step (see the file comment). Closes the
// file table when it had something to do.
GLJournalOutcome RecoverGLJournal(const GLJournalFiles& files);

}  // namespace suite
