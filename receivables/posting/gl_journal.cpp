// The G/L journal step; see gl_journal.h for the files and the crash rules.
#include "receivables/posting/gl_journal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/records/data_names.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

constexpr int16_t kJournalBlockSize = 1024;
const std::string kConsolidatedMark = "CONSOLIDATED";
const std::string kReadyMark = "READY";
const std::string kAppendMark = "APPEND";

// One data file of a step's table: its name and its description for messages.
struct StepFile {
  std::string name;
  std::string description;
};

StepFile Temporary(const GLJournalFiles& f) { return {f.temporary, "A/R transfer FILE FOR " + f.companyCode}; }
StepFile Work(const GLJournalFiles& f) { return {f.work, "A/R transfer FILE FOR " + f.companyCode}; }
StepFile Transfer(const GLJournalFiles& f) { return {f.transfer, "A/R G/L Xfer FILE FOR " + f.companyCode}; }

// Closes the table and opens `data` in slots 1.. (mode 6), then the receivables
// options file for update alone (mode 15) and the company file. While a step's table
// is open no other program has the options file open, and every program that posts
// to the temporary file (transaction entry, payments, service charges, invoice
// posting) keeps it open while it works: none of them is at work. 0, or the status
// with `problem` naming the file.
int16_t OpenStepTable(const GLJournalFiles& files, const std::vector<StepFile>& data, std::string& problem) {
  auto& s = Shared();
  CloseAllFiles();
  std::vector<StepFile> table = data;
  table.push_back({files.options, "A/R/OPTIONS FILE FOR " + files.companyCode});
  table.push_back({files.company, "COMPANY FILE FOR " + files.companyCode});
  for (int slot = 1; slot <= kFileSlots; ++slot) {
    s.Files.FileName[static_cast<size_t>(slot)].clear();
    s.Files.FileDescription[static_cast<size_t>(slot)].clear();
  }
  for (size_t k = 0; k < table.size(); ++k) {
    s.Files.FileName[k + 1] = table[k].name;
    s.Files.FileDescription[k + 1] = table[k].description;
    s.Files.FileMode[k + 1] = k + 2 == table.size() ? kModeUpdateAlone : kModeShared;
  }
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk) {
    const std::string what = failed >= 1 && static_cast<size_t>(failed) <= table.size()
                                 ? table[static_cast<size_t>(failed - 1)].description
                                 : "A G/L journal file";
    problem = status == kStatusInUse ? what + " in use by another program." : what + " could not be opened";
  }
  return status;
}

int16_t CreateGLFile(const std::string& name) {
  FileCreateBlock block;
  FillCreateBlock(ArFileDefinitionOf(ArFile::TempGL), name, block, kJournalBlockSize);
  int16_t status = 0;
  CreateKeyedFile(block, status);
  return status;
}

int16_t DeleteIfPresent(const std::string& name) {
  int exists = 2;
  FileExists(name, exists);
  if (exists != 0) return kStatusOk;
  int16_t status = 0;
  DeleteKeyedFile(name, status);
  return status == 2 ? kStatusOk : status;
}

bool Exists(const std::string& name) {
  int exists = 2;
  FileExists(name, exists);
  return exists == 0;
}

// Every record of the slot's file in key order, read in one pass.
std::vector<TempGLTransactionRecord> ReadGLSlot(int16_t slot, int16_t& status) {
  std::vector<TempGLTransactionRecord> records;
  status = PassOverKeyRange(slot, 1, "", "", [&records](const PassEntry& entry) {
    records.push_back(TempGLTransactionLayout().Unpack(entry.record));
    return true;
  });
  return records;
}

int16_t AddGLRecord(int16_t slot, const TempGLTransactionRecord& record) {
  auto& s = Shared();
  s.FileSlot = slot;
  PackRecord(TempGLTransactionLayout(), record);
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = TempGLKey(record.account);
  AddRecord();
  return s.FileStatus;
}

// Adds `records` to the slot's file as one unit: all of them or none.
int16_t AddGLRecords(int16_t slot, const std::vector<TempGLTransactionRecord>& records, size_t from = 0) {
  UnitOfWork unit;
  for (size_t k = from; k < records.size(); ++k) {
    const int16_t status = AddGLRecord(slot, records[k]);
    if (status != kStatusOk) return status;
  }
  return unit.Commit();
}

int16_t WriteHeader(int16_t slot, const std::string& text) {
  int16_t status = 0;
  RewriteHeaderRecord(Shared().Files.FileHandle[static_cast<size_t>(slot)], PadText(text, 50), status);
  return status;
}

std::string ReadHeader(int16_t slot, int16_t& status) {
  std::string buffer;
  ReadHeaderRecord(Shared().Files.FileHandle[static_cast<size_t>(slot)], buffer, status);
  return buffer;
}

int32_t RecordCount(int16_t slot, int16_t& status) {
  int32_t count = 0;
  HandleRecordCount(Shared().Files.FileHandle[static_cast<size_t>(slot)], count, status);
  return count;
}

std::string Digits8(int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08d", static_cast<int>(value));
  return buffer;
}

GLJournalOutcome Failed(GLJournalOutcome outcome, int16_t status, const std::string& problem) {
  outcome.status = status == 0 ? kStatusIoError : status;
  outcome.problem = outcome.status == kStatusInUse && !problem.empty() && problem.back() == '.'
                        ? problem
                        : problem + " (file status " + std::to_string(outcome.status) + ").";
  CloseAllFiles();
  return outcome;
}

// Opens the step's table (see OpenStepTable); false with `outcome` set when it cannot.
bool OpenStep(const GLJournalFiles& files, const std::vector<StepFile>& data, GLJournalOutcome& outcome) {
  std::string problem;
  const int16_t status = OpenStepTable(files, data, problem);
  if (status == kStatusOk) return true;
  outcome = Failed(std::move(outcome), status, problem);
  return false;
}

// The record count of the (existing) temporary file; false with `outcome` set
// when it cannot be counted.
bool CountTemporary(const GLJournalFiles& files, int32_t& count, GLJournalOutcome& outcome) {
  if (!OpenStep(files, {Temporary(files)}, outcome)) return false;
  int16_t status = 0;
  count = RecordCount(1, status);
  if (status != kStatusOk) {
    outcome = Failed(std::move(outcome), status, "The temporary G/L file could not be counted");
    return false;
  }
  return true;
}

// Records were posted to the temporary file after a crash interrupted a step:
// the step cannot tell them from the ones its batch holds, so it stops.
std::string CountMismatch(int32_t count, int32_t expected, const std::string& batch) {
  return "The temporary G/L file holds " + std::to_string(count) + " records, not the " + std::to_string(expected) +
         " the waiting " + batch + " was built from; both are kept for the bookkeeper to check";
}

// The rest of a transfer whose batch is complete in the work file. Unless
// `temporaryEmptied` (the header already says "APPEND"), the temporary file is
// counted again and emptied, the batch holding everything it had; the header turns
// to "APPEND" while no temporary file exists, so nothing posted after the empty
// file is back can be taken for the batch's records.
GLJournalOutcome FinishTransfer(const GLJournalFiles& files, GLJournalOutcome outcome, int32_t transferBefore,
                                int32_t temporaryCount, bool temporaryEmptied) {
  int16_t status = 0;
  if (!temporaryEmptied) {
    if (Exists(files.temporary)) {
      int32_t count = 0;
      if (!CountTemporary(files, count, outcome)) return outcome;
      if (count != 0 && count != temporaryCount)
        return Failed(outcome, kStatusIoError, CountMismatch(count, temporaryCount, "transfer batch"));
      if (count != 0) {
        if (!OpenStep(files, {}, outcome)) return outcome;
        status = DeleteIfPresent(files.temporary);
        if (status != kStatusOk) return Failed(outcome, status, "The temporary G/L file could not be deleted");
      }
    }
    if (!OpenStep(files, {Work(files)}, outcome)) return outcome;
    status = WriteHeader(1, kAppendMark + " " + Digits8(transferBefore));
    if (status != kStatusOk) return Failed(outcome, status, "The G/L transfer batch could not be marked");
  }
  if (!OpenStep(files, {}, outcome)) return outcome;
  if (!Exists(files.temporary)) {
    status = CreateGLFile(files.temporary);
    if (status != kStatusOk) return Failed(outcome, status, "The empty temporary G/L file could not be created");
  }
  if (!Exists(files.transfer)) {
    status = CreateGLFile(files.transfer);
    if (status != kStatusOk) return Failed(outcome, status, "The G/L transfer file could not be created");
  }
  if (!OpenStep(files, {Work(files), Transfer(files)}, outcome)) return outcome;
  const std::vector<TempGLTransactionRecord> batch = ReadGLSlot(1, status);
  if (status != kStatusOk) return Failed(outcome, status, "The transfer batch could not be read");
  const int32_t now = RecordCount(2, status);
  if (status != kStatusOk) return Failed(outcome, status, "The G/L transfer file could not be counted");
  const int32_t already = now - transferBefore;
  if (already < 0 || already > static_cast<int32_t>(batch.size()))
    return Failed(outcome, kStatusCorrupt, "The G/L transfer file does not match the waiting batch");
  status = AddGLRecords(2, batch, static_cast<size_t>(already));
  if (status != kStatusOk) return Failed(outcome, status, "Appending to the G/L transfer file stopped");
  outcome.appended += static_cast<int>(batch.size()) - already;
  if (!OpenStep(files, {}, outcome)) return outcome;
  status = DeleteIfPresent(files.work);
  if (status != kStatusOk) return Failed(outcome, status, "The G/L work file could not be deleted");
  CloseAllFiles();
  return outcome;
}

GLJournalOutcome Completed(GLJournalOutcome outcome) {
  if (outcome.status == kStatusOk)
    outcome.recovered = "An interrupted G/L transfer was completed: " + std::to_string(outcome.appended) +
                        " records were appended to the G/L transfer file.";
  return outcome;
}

}  // namespace

GLConsolidation ConsolidateGLRecords(const std::vector<TempGLTransactionRecord>& records, int16_t postingDate) {
  GLConsolidation run;
  for (const TempGLTransactionRecord& r : records) {
    if (run.groups.empty() || run.groups.back().account != r.account) run.groups.push_back({r.account, {}, 0, 0, 0});
    GLAccountGroup& g = run.groups.back();
    g.records.push_back(r);
    g.sum += r.amount;
    run.total += r.amount;
    if (r.amount > 0) {
      g.debits += r.amount;
      run.debits += r.amount;
    } else {
      g.credits += r.amount;
      run.credits += r.amount;
    }
    ++run.processed;
  }
  for (GLAccountGroup& g : run.groups) {
    g.sum = RoundToPlaces(g.sum, 2);
    g.debits = RoundToPlaces(g.debits, 2);
    g.credits = RoundToPlaces(g.credits, 2);
    if (std::fabs(g.sum) < 0.01) continue;
    TempGLTransactionRecord model = g.records.front();
    model.reference = std::string(8, ' ');
    model.description = std::string(25, ' ');
    model.date = postingDate;
    model.amount = g.sum;
    run.consolidated.push_back(model);
  }
  run.total = RoundToPlaces(run.total, 2);
  run.debits = RoundToPlaces(run.debits, 2);
  run.credits = RoundToPlaces(run.credits, 2);
  return run;
}

std::vector<std::string> JournalColumnHeadings(JournalLayout layout) {
  if (layout == JournalLayout::Detail)
    return {"ACCOUNT  SC   REFERENCE    DATE    DESCRIPTION   TRANS. TYPE        AMOUNT",
            "-------  --   ---------  --------  -----------  --------------   ------------"};
  return {"ACCOUNT   SC   POST DATE      DEBIT          CREDIT        NET AMOUNT",
          "-------   --   ---------   ------------   ------------    ------------"};
}

std::string JournalDetailLine(const TempGLTransactionRecord& r, JournalLayout layout) {
  std::string line;
  PutAt(line, 2, r.account);
  if (layout == JournalLayout::Detail) {
    PutAt(line, 10, std::string(1, r.source));
    PutAt(line, 15, r.reference);
    PutAt(line, 26, DateToText(r.date));
    const std::string description = PadText(r.description, 25);
    if (description.find("From Invoice") != std::string::npos) {
      PutAt(line, 37, description);
    } else {
      PutAt(line, 37, description.substr(0, 10));
      PutAt(line, 49, description.substr(11, 14));
    }
    PutAt(line, 66, FormatPicture(r.amount, "########.##-"));
    return line;
  }
  PutAt(line, 11, std::string(1, r.source));
  PutAt(line, 17, DateToText(r.date));
  if (r.amount > 0)
    PutAt(line, 28, FormatPicture(r.amount, "#########.##-"));
  else
    PutAt(line, 43, FormatPicture(r.amount, "#########.##-"));
  PutAt(line, 59, FormatPicture(r.amount, "#########.##-"));
  return line;
}

std::vector<std::string> JournalAccountTotalLines(const GLAccountGroup& g, JournalLayout layout) {
  std::vector<std::string> lines;
  lines.push_back(std::string(79, '-'));
  std::string count = "ACCOUNT TOTALS - Transactions : " + FormatPicture(static_cast<double>(g.records.size()), "#####");
  if (layout == JournalLayout::Detail) PutAt(count, 66, FormatPicture(g.sum, "#########.##-"));
  lines.push_back(count);
  std::string debits, credits;
  PutAt(debits, 18, "Total Debits : " + FormatPicture(g.debits, "##########.##-"));
  PutAt(credits, 18, "Total Credits: " + FormatPicture(g.credits, "##########.##-"));
  lines.push_back(debits);
  lines.push_back(credits);
  lines.push_back("");
  return lines;
}

std::vector<std::string> JournalGrandTotalLines(const GLConsolidation& run, JournalReportKind kind, int inNewFile,
                                                const std::string& title) {
  std::vector<std::string> lines;
  lines.push_back(std::string(79, '='));
  std::string first = kind == JournalReportKind::List ? "GRAND TOTALS - Transactions Processed: "
                                                      : "GRAND TOTALS - Transactions Processed  : ";
  first += FormatPicture(run.processed, "#####");
  PutAt(first, 66, FormatPicture(run.total, "#########.##-"));
  lines.push_back(first);
  if (kind == JournalReportKind::Control) {
    std::string inFile;
    PutAt(inFile, 16, "Transactions In New File: " + FormatPicture(inNewFile, "#####"));
    lines.push_back(inFile);
  }
  std::string debits, credits, rule, difference;
  PutAt(debits, 16, "Total Debits : " + FormatPicture(run.debits, "#,###,###,###.##-"));
  PutAt(credits, 16, "Total Credits: " + FormatPicture(run.credits, "#,###,###,###.##-"));
  PutAt(rule, 16, "-----------------");
  PutAt(difference, 16, "Difference   : " + FormatPicture(RoundToPlaces(run.debits + run.credits, 2),
                                                          "#,###,###,###.##-"));
  lines.push_back(debits);
  lines.push_back(credits);
  lines.push_back(rule);
  lines.push_back(difference);
  lines.push_back("");
  lines.push_back(kind == JournalReportKind::List ? "*** End Of - G/L Transfer List ***"
                                                  : "*** End Of - " + title + " ***");
  return lines;
}

std::optional<GLJournalFiles> GLJournalFileNames(const std::string& dataPath, const std::string& periodCode,
                                                 const std::string& transferPeriod, const std::string& companyCode) {
  const auto temporary = ArDataFileName(dataPath, periodCode, "TGLT", companyCode);
  const auto work = ArDataFileName(dataPath, periodCode, "XGLT", companyCode);
  const auto transfer = ArDataFileName(dataPath, transferPeriod, "X", companyCode);
  const auto options = ArOptionsFileName(dataPath, companyCode);
  if (!temporary || !work || !transfer || !options) return std::nullopt;
  return GLJournalFiles{*temporary, *work, *transfer, *options, std::string(kCompanyFileName), companyCode};
}

std::vector<TempGLTransactionRecord> ReadGLFile(const std::string& fileName, int16_t& status) {
  auto& s = Shared();
  CloseAllFiles();
  s.Files.FileName[1] = fileName;
  s.Files.FileDescription[1] = fileName;
  s.Files.FileMode[1] = kModeShared;
  ClearSlotNamesFrom(2);
  int16_t failed = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk) return {};
  auto records = ReadGLSlot(1, status);
  CloseAllFiles();
  return records;
}

namespace {

// Both steps start alike: a fresh work file, and the temporary file read in one pass
// and consolidated into it as one unit. Slot 1 holds the temporary file, 2 the work
// file and, for a transfer, 3 the transfer file (created when missing); the options
// and company files follow. True when the batch is in the work file, its header
// still blank; else `outcome` says why not.
bool WriteBatch(const GLJournalFiles& files, int16_t postingDate, bool transfer, GLJournalOutcome& outcome) {
  auto fail = [&](int16_t status, const std::string& problem) {
    outcome = Failed(std::move(outcome), status, problem);
    return false;
  };
  if (!OpenStep(files, {}, outcome)) return false;
  int16_t status = DeleteIfPresent(files.work);
  if (status != kStatusOk) return fail(status, "The old G/L work file could not be deleted");
  status = CreateGLFile(files.work);
  if (status != kStatusOk) return fail(status, "The G/L work file could not be created");
  if (transfer && !Exists(files.transfer)) {
    status = CreateGLFile(files.transfer);
    if (status != kStatusOk) return fail(status, "The G/L transfer file could not be created");
  }
  std::vector<StepFile> table = {Temporary(files), Work(files)};
  if (transfer) table.push_back(Transfer(files));
  if (!OpenStep(files, table, outcome)) return false;
  const auto records = ReadGLSlot(1, status);
  if (status != kStatusOk) return fail(status, "The temporary G/L file could not be read");
  outcome.run = ConsolidateGLRecords(records, postingDate);
  status = AddGLRecords(2, outcome.run.consolidated);
  if (status != kStatusOk)
    return fail(status, transfer ? "Writing the G/L transfer batch stopped" : "Writing the consolidated G/L file stopped");
  return true;
}

}  // namespace

namespace {

// The batch is in the work file; the temporary file, still open in slot 1, is
// counted again. A record that reached it after it was read is not in the batch:
// then the work file goes, the temporary file stays as it is and the step answers
// kStatusInUse. True when the count is the one the batch was built from.
bool CountUnchanged(const GLJournalFiles& files, const char* step, GLJournalOutcome& outcome) {
  int16_t status = 0;
  const int32_t count = RecordCount(1, status);
  if (status != kStatusOk) {
    outcome = Failed(std::move(outcome), status, "The temporary G/L file could not be counted");
    return false;
  }
  if (count == outcome.run.processed) return true;
  const int processed = outcome.run.processed;
  outcome = Failed(std::move(outcome), kStatusInUse,
                   "Records were posted to the G/L transfer file while it was being " + std::string(step) +
                       ": it holds " + std::to_string(count) + ", not " + std::to_string(processed) +
                       ". Nothing was changed; please start again.");
  DeleteIfPresent(files.work);
  return false;
}

}  // namespace

GLJournalOutcome ConsolidateGLFile(const GLJournalFiles& files, int16_t postingDate,
                                   const std::function<void()>& afterRead) {
  GLJournalOutcome outcome;
  if (!WriteBatch(files, postingDate, false, outcome)) return outcome;
  if (afterRead) afterRead();
  if (!CountUnchanged(files, "consolidated", outcome)) return outcome;
  int16_t status = WriteHeader(2, kConsolidatedMark + " " + Digits8(outcome.run.processed));
  if (status != kStatusOk) return Failed(outcome, status, "The consolidated G/L file could not be marked complete");
  // The table reduced to the options and company files; the complete pair takes the
  // temporary file's names.
  if (!OpenStep(files, {}, outcome)) return outcome;
  status = DeleteIfPresent(files.temporary);
  if (status != kStatusOk) return Failed(outcome, status, "The temporary G/L file could not be replaced");
  RenameKeyedFile(files.work, files.temporary, status);
  if (status != kStatusOk) return Failed(outcome, status, "The consolidated G/L file could not be renamed");
  CloseAllFiles();
  return outcome;
}

GLJournalOutcome TransferGLFile(const GLJournalFiles& files, int16_t postingDate,
                                const std::function<void()>& afterRead) {
  GLJournalOutcome outcome;
  if (!WriteBatch(files, postingDate, true, outcome)) return outcome;
  if (afterRead) afterRead();
  if (!CountUnchanged(files, "transferred", outcome)) return outcome;
  int16_t status = 0;
  const int32_t before = RecordCount(3, status);
  if (status != kStatusOk) return Failed(outcome, status, "The G/L transfer file could not be counted");
  const int32_t temporaryCount = outcome.run.processed;
  status = WriteHeader(2, kReadyMark + " " + Digits8(before) + " " + Digits8(temporaryCount));
  if (status != kStatusOk) return Failed(outcome, status, "The G/L transfer batch could not be marked complete");
  return FinishTransfer(files, std::move(outcome), before, temporaryCount, false);
}

GLJournalOutcome RecoverGLJournal(const GLJournalFiles& files) {
  GLJournalOutcome outcome;
  if (!Exists(files.work)) return outcome;
  if (!OpenStep(files, {Work(files)}, outcome)) return outcome;
  int16_t status = 0;
  const std::string header = ReadHeader(1, status);
  if (status != kStatusOk) return Failed(outcome, status, "The G/L work file could not be read");
  if (header.compare(0, kConsolidatedMark.size(), kConsolidatedMark) == 0) {
    // A temporary file still there must be the one the batch was built from.
    const int32_t expected = std::atoi(header.substr(kConsolidatedMark.size()).c_str());
    if (Exists(files.temporary)) {
      int32_t count = 0;
      if (!CountTemporary(files, count, outcome)) return outcome;
      if (count != expected)
        return Failed(outcome, kStatusIoError, CountMismatch(count, expected, "consolidation"));
    }
    if (!OpenStep(files, {}, outcome)) return outcome;
    status = DeleteIfPresent(files.temporary);
    if (status != kStatusOk) return Failed(outcome, status, "The temporary G/L file could not be replaced");
    RenameKeyedFile(files.work, files.temporary, status);
    if (status != kStatusOk) return Failed(outcome, status, "The consolidated G/L file could not be renamed");
    CloseAllFiles();
    outcome.recovered = "An interrupted consolidation of the G/L transfers was completed.";
    return outcome;
  }
  if (header.compare(0, kReadyMark.size(), kReadyMark) == 0 && header.size() >= 23) {
    const int32_t before = std::atoi(header.substr(6, 8).c_str());
    const int32_t temporaryCount = std::atoi(header.substr(15, 8).c_str());
    outcome = FinishTransfer(files, std::move(outcome), before, temporaryCount, false);
    return Completed(std::move(outcome));
  }
  if (header.compare(0, kAppendMark.size(), kAppendMark) == 0 && header.size() >= 15) {
    const int32_t before = std::atoi(header.substr(7, 8).c_str());
    outcome = FinishTransfer(files, std::move(outcome), before, 0, true);
    return Completed(std::move(outcome));
  }
  // A batch that was still being built: the temporary file is untouched.
  if (!OpenStep(files, {}, outcome)) return outcome;
  status = DeleteIfPresent(files.work);
  if (status != kStatusOk) return Failed(outcome, status, "The unfinished G/L work file could not be deleted");
  CloseAllFiles();
  return outcome;
}

}  // namespace suite
