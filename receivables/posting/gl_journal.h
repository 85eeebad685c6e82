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
// Every record add is atomic, so the transfer file never holds a batch twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"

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

// A number in a report picture such as "########.##-" or "#,###,###,###.##-":
// right-aligned, rounded to the picture's decimals, a trailing "-" for negatives.
// A value too wide for the picture is shown whole rather than cut.
std::string FormatPicture(double value, const std::string& picture);
// Places `text` so that it starts at `column` (1-based) of `line`.
void PutAt(std::string& line, int column, const std::string& text);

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
};
std::optional<GLJournalFiles> GLJournalFileNames(const std::string& dataPath, const std::string& periodCode,
                                                 const std::string& transferPeriod, const std::string& companyCode);

// Reads every record of a keyed 50-byte G/L file in key order. status 0, or the
// failing file status (a missing file is kStatusMissing).
std::vector<TempGLTransactionRecord> ReadGLFile(const std::string& fileName, int16_t& status);

struct GLJournalOutcome {
  int16_t status = 0;    // 0 done; else the file status that stopped the step
  std::string problem;   // what stopped it, for the message box
  GLConsolidation run;   // the records read and their groups
  int appended = 0;      // Transfer: records added to the transfer file
  std::string recovered; // RecoverGLJournal: what was finished ("" when nothing)
};

// Consolidate: the temporary file replaced by one record per account dated
// `postingDate`. Closes the file table; the caller reopens it.
GLJournalOutcome ConsolidateGLFile(const GLJournalFiles& files, int16_t postingDate);
// Transfer: the consolidated batch appended to the transfer file (created when
// missing) and the temporary file left empty. Closes the file table.
GLJournalOutcome TransferGLFile(const GLJournalFiles& files, int16_t postingDate);
// Finishes what a crash left of either step (see the file comment). Closes the
// file table when it had something to do.
GLJournalOutcome RecoverGLJournal(const GLJournalFiles& files);

}  // namespace suite
