// The job-cost master maintenance engine; see jc_maintenance.h.
#include "jobcost/lib/jc_maintenance.h"

#include <algorithm>
#include <cstdio>

#include "common/lookup/lookup_list.h"
#include "common/records/data_names.h"
#include "jobcost/lib/jc_common.h"
#include "jobcost/lib/jc_linked.h"
#include "jobcost/lib/jc_menu.h"
#include "jobcost/lib/jc_options.h"
#include "jobcost/lib/jc_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// ---------------------------------------------------------------------------
// Values and checks
// ---------------------------------------------------------------------------

namespace {

// Drives the upkeep of one job-cost master file: open its files, ask for a key, show and edit the
// record, then act on the answer given below it. The field table says where a value lies in the
// record, how it is shown and how it is checked. JcFiles finds, steps, adds, rewrites and deletes
// by key and record number, and hands linked receivables and payroll records over in job-cost
// form. Edits go into a working copy kept beside the original, and the file is not touched until
// the user accepts.
bool IsText(char type) { return type == 'A' || type == 'C' || type == 'Y'; }
// A type that is neither text nor integer is treated as a double by the value functions below, so
// a new type letter must be added here or in IsText unless it is one.
bool IsInteger(char type) { return type == 'B' || type == 'N'; }

// Field positions count from 1 and string offsets from 0: a field at 7-31 has offset 6 and width
// 25. A start of 0 is taken as 1, so the subtraction cannot wrap round to a huge unsigned offset.
size_t Offset(const JcField& f) { return static_cast<size_t>(std::max(f.start, 1) - 1); }
size_t Width(const JcField& f) { return static_cast<size_t>(std::max(f.end - f.start + 1, 1)); }
// A width of 0 in the field table means the field is as wide on the screen as in the record.
int ScreenWidth(const JcField& f) { return f.width > 0 ? f.width : static_cast<int>(Width(f)); }


std::string Three(int number) {
  char text[8];
  // The clamp keeps the text at exactly three digits: 5 gives 005, and 1200 gives 999.
  std::snprintf(text, sizeof text, "%03d", std::clamp(number, 0, 999));
  return text;
}

constexpr uint8_t kDeletedMarker = 0xFF;
bool MarkedDeleted(std::string_view record) {
  return !record.empty() && static_cast<uint8_t>(record[0]) == kDeletedMarker;
}

}  // namespace

char ScreenTypeOf(char type) { return type == 'S' ? 'V' : type; }

// Fills just the member of the value that belongs to the field's type; the other two keep their
// defaults and mean nothing.
JcValue FieldValueOf(const JcField& field, std::string_view record) {
  JcValue value;
  const size_t at = Offset(field);
  // A record that ends before the field would make substr throw, so such a field is read as
  // blanks; one cut off in the middle is filled up with blanks by the next line.
  std::string bytes(at < record.size() ? record.substr(at, Width(field)) : std::string_view{});
  bytes.resize(Width(field), ' ');
  if (IsText(field.type)) value.text = bytes;
  else if (IsInteger(field.type)) value.integer = GetInt16(bytes, 0);
  else value.number = GetDouble(bytes, 0);
  return value;
}

// Writes a value back at the place FieldValueOf reads it from. Text is brought to the field's
// width first, so that the replacement cannot shift the fields behind it.
void PutFieldValue(const JcField& field, const JcValue& value, std::string& record) {
  const size_t at = Offset(field);
  // A record too short for the field grows with blanks; one already long enough keeps its length.
  if (record.size() < at + Width(field)) record.resize(at + Width(field), ' ');
  if (IsText(field.type)) record.replace(at, Width(field), PadText(value.text, Width(field)));
  else if (IsInteger(field.type)) PutInt16(record, at, value.integer);
  else PutDouble(record, at, value.number);
}

// Text is compared at the record width, so trailing blanks added by the screen do not count as a
// change: in a field of 5, AB equals AB with three blanks.
bool SameValue(const JcField& field, const JcValue& a, const JcValue& b) {
  if (IsText(field.type)) return PadText(a.text, Width(field)) == PadText(b.text, Width(field));
  if (IsInteger(field.type)) return a.integer == b.integer;
  return a.number == b.number;
}

// Answers an empty string when the value passes, else the field's three-digit message code. The
// order matters: display fields and the accepted value pass before the required, list and file
// checks can refuse them.
std::string CheckFieldValue(const JcField& field, const JcValue& value,
                            const std::function<bool(int fileNumber, const std::string& code)>& exists) {
  if (field.argument == "DISPLAY") return "";
  const std::string failed = Three(field.message);
  const std::string text = IsText(field.type) ? TrimRight(value.text) : std::string();
  const bool blank = IsText(field.type) && text.empty();
  if (!field.acceptedValue.empty() && IsText(field.type) && text == field.acceptedValue) return "";
  // Only types A and C can be refused for being blank here; a required number has to be guarded by
  // its range.
  if (field.required && blank && (field.type == 'A' || field.type == 'C')) return failed;
  switch (field.check) {
    case JcCheck::Match:
      // A blank passes, since the required test above has already dealt with it; other text must
      // be a single character that occurs in the argument.
      if (!blank && (text.size() != 1 || field.argument.find(text[0]) == std::string_view::npos)) return failed;
      break;
    case JcCheck::Except:
      // The reverse of Match: a single character is refused when the argument contains it, while
      // longer text is not looked at.
      if (!blank && text.size() == 1 && field.argument.find(text[0]) != std::string_view::npos) return failed;
      break;
    case JcCheck::FileDriven:
      // Without a lookup function a code that is not blank fails, as it cannot be shown to be on
      // file.
      if (!blank && !(exists && exists(field.fileNumber, text))) return failed;
      break;
    default:
      break;
  }
  // Both limits are part of the range, and text fields ignore it. With limits 1 and 12, the
  // integers 1 and 12 pass while 0 and 13 fail.
  if (field.ranged) {
    if (IsInteger(field.type)) {
      if (value.integer < field.minimum || value.integer > field.maximum) return failed;
    } else if (!IsText(field.type)) {
      if (value.number < field.minimum || value.number > field.maximum) return failed;
    }
  }
  return "";
}

// A working date that cannot be converted gives kNoDate, so a new record then starts with no date
// instead of a half-converted one.
int16_t WorkingDay() {
  int16_t day = kNoDate;
  int status = 0;
  TextToDate(ProgramShared().WorkingDate, day, status);
  return status == 0 ? day : kNoDate;
}

// Builds a record in memory from blanks, the key and a starting value per field. The numeric zeros
// are written out because a number field left as blanks would hold the bytes of spaces, not zero.
std::string NewMasterRecord(const JcMaster& master, int length, const std::string& key, int16_t workingDate) {
  std::string record(static_cast<size_t>(std::max(length, 0)), ' ');
  for (size_t k = 0; k < master.fields.size(); ++k) {
    const JcField& f = master.fields[k];
    JcValue value;
    // The first field of the table is the key and is set as text, so a master must have a text
    // field in first place.
    if (k == 0) value.text = key;
    else if (f.type == 'Y') value.text = "N";
    else if (f.type == 'B') value.integer = f.argument == "TODAY" ? workingDate : kNoDate;
    else if (!IsText(f.type)) {
      value.integer = 0;
      value.number = 0;
    }
    PutFieldValue(f, value, record);
  }
  // Runs last, so that the master's own rule sees the finished defaults and can replace them.
  if (master.rules.newRecord) master.rules.newRecord(record);
  return record;
}

// ---------------------------------------------------------------------------
// The files
// ---------------------------------------------------------------------------

namespace {

// A failure of a record call that is no end of the key range: the frame's trap
// reports it and resumes in the job-cost menu.
[[noreturn]] void RecordFailure(int16_t status, const JcOpenFile& file) {
  throw RuntimeError(status, "File status " + std::to_string(status) + " on " + TrimRight(file.description));
}

// These three statuses mean that there is no such entry or no further one. Callers answer them
// with an empty result; other failures go to RecordFailure.
bool EndOfRange(int16_t status) {
  return status == kStatusEndOfKey || status == kStatusNoEntries || status == kStatusKeyNotFound;
}

}  // namespace

// Builds one slot per table row, opens them together and then asks each file for its lengths and
// count. On false the message has been shown and the job-cost menu has already run, so the caller
// must simply return.
bool JcFiles::Open(const std::vector<JcFile>& table) {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  const auto& jc = JobCostShared();
  files_.clear();
  CloseAllFiles();
  // Names left in the table by an earlier program would otherwise still stand in slots this master
  // does not fill.
  for (int16_t slot = 1; slot <= kFileSlots; ++slot) s.Files.FileName[static_cast<size_t>(slot)].clear();
  for (const JcFile& row : table) {
    JcOpenFile file;
    file.row = row;
    // Slots follow the order of the table: the first row gets slot 1, the second slot 2.
    file.slot = static_cast<int16_t>(files_.size() + 1);
    std::optional<std::string> name;
    int16_t mode = kModeShared;
    // A linked file is read beside its own users, by its own keys; its list shows
    // the name at the file's own place.
    const auto link = [&](JcFileKind kind, const char* description, int keyNumber, int listStart, int listWidth) {
      file.kind = kind;
      file.description = description + (" For Company " + co);
      // These replace the row's own values, which describe the job-cost file and would be wrong
      // for the linked one.
      file.row.keyNumber = keyNumber;
      file.row.keyLength = 6;
      file.row.listStart = listStart;
      file.row.listWidth = listWidth;
      mode = kModeReadShared;
    };
    if (row.file == JobCostFile::CustomerMaster && ReceivablesInterfaced()) {
      link(JcFileKind::ReceivablesCustomers, "A/R CUSTOMER FILE", 1, 7, 25);
      name = LinkedCustomerFileName(ModulePath(kReceivablesModuleNumber), jc.ReceivablesPeriod, co);
    } else if (row.file == JobCostFile::EmployeeMaster && PayrollInterfaced()) {
      // Key 2 is the browsing key, so stepping follows it; Find goes through key 1 instead. The
      // name is listed from position 8 because the raw payroll record, not the converted one,
      // feeds the list.
      link(JcFileKind::PayrollEmployees, "P/R EMPLOYEE FILE", 2, 8, 24);
      name = LinkedEmployeeFileName(ModulePath(kPayrollModuleNumber), jc.PayrollGeneration, co);
    } else {
      name = JobCostFileName(jc.JobCostPath, row.file, co);
      file.description = std::string(row.description) + " For Company " + co + " ";
    }
    if (!name) {
      ShowMessageText("The data path or company code of the " + TrimRight(file.description) + " cannot name a file.");
      CloseAllFiles();
      ShowJobCostMenu();
      return false;
    }
    file.fileName = *name;
    const auto i = static_cast<size_t>(file.slot);
    s.Files.FileName[i] = file.fileName;
    s.Files.FileDescription[i] = file.description;
    s.Files.FileMode[i] = mode;
    files_.push_back(file);
  }
  int16_t failed = 0;
  int16_t status = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk) {
    const std::string description =
        failed >= 1 && failed <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failed)] : "";
    ShowMessageText(description +
                    (status == kStatusInUse || status == kStatusBusy ? " in use by another program." : " not found. "));
    CloseAllFiles();
    ShowJobCostMenu();
    return false;
  }
  // Lengths come from the opened files and not from the table, since a linked file has its own
  // record length and reading it with the job-cost length would be wrong.
  for (JcOpenFile& file : files_) {
    file.handle = s.Files.FileHandle[static_cast<size_t>(file.slot)];
    int16_t st = 0;
    HandleRecordLength(file.handle, file.recordLength, st);
    // Each call is made only while the status is still good, so the status reported is that of the
    // first failure.
    if (st == kStatusOk) HandleKeyLength(file.handle, file.row.keyNumber, file.keyLength, st);
    if (st == kStatusOk) HandleRecordCount(file.handle, file.count, st);
    if (st != kStatusOk) RecordFailure(st, file);
  }
  return true;
}

// Answers the record in job-cost form, or nothing when the number has no record, the record is
// marked deleted or it is a payroll record other than 0. Step and PickFromFile rely on that empty
// answer to pass over such records.
std::optional<std::string> JcFiles::Read(int n, int32_t number) const {
  const JcOpenFile& file = File(n);
  std::string record;
  int16_t status = 0;
  ReadRecordByNumber(file.handle, number, file.recordLength, record, status);
  if (status == kStatusNoRecord) return std::nullopt;
  if (status != kStatusOk) RecordFailure(status, file);
  // Tested on the raw bytes, before a conversion could move or drop the first byte that carries
  // the mark.
  if (MarkedDeleted(record)) return std::nullopt;
  switch (file.kind) {
    case JcFileKind::PayrollEmployees:
      if (!IsPayrollEmployeeRecord(record)) return std::nullopt;
      return JobCostEmployeeFromPayroll(record);
    case JcFileKind::ReceivablesCustomers:
      return JobCostCustomerFromReceivables(record);
    case JcFileKind::JobCost:
      break;
  }
  return record;
}

std::optional<JcEntry> JcFiles::Entry(int n, const std::string& key, int32_t number) const {
  auto record = Read(n, number);
  if (!record) return std::nullopt;
  return JcEntry{number, key, *record};
}

// Looks a code up exactly and answers an entry whose key fits the browsing key of the file, so
// that Next and Previous can go on from it.
std::optional<JcEntry> JcFiles::Find(int n, const std::string& code) const {
  const JcOpenFile& file = File(n);
  int32_t number = 0;
  int16_t status = 0;
  if (file.kind == JcFileKind::PayrollEmployees) {
    // A payroll employee is looked up by code in key 1, but browsing runs on key 2. The raw record
    // is therefore read once to build its key 2 entry, and Entry then reads it again in converted
    // form.
    std::string key = PayrollEmployeeRecordKey(code);
    FindKeyExact(file.handle, 1, key, number, status);
    if (EndOfRange(status)) return std::nullopt;
    if (status != kStatusOk && status != kStatusFoundNewKey) RecordFailure(status, file);
    std::string raw;
    ReadRecordByNumber(file.handle, number, file.recordLength, raw, status);
    if (status == kStatusNoRecord) return std::nullopt;
    if (status != kStatusOk) RecordFailure(status, file);
    return Entry(n, PayrollEmployeeBrowseKey(raw), number);
  }
  // Keys are stored at full length, so a typed code is filled with blanks first: AB in a key of 6
  // is sought as AB and four blanks.
  std::string key = PadText(code, static_cast<size_t>(file.keyLength));
  FindKeyExact(file.handle, file.row.keyNumber, key, number, status);
  if (EndOfRange(status)) return std::nullopt;
  if (status != kStatusOk && status != kStatusFoundNewKey) RecordFailure(status, file);
  return Entry(n, key, number);
}

// Walks the key in one direction until a record can be shown. Key and number are passed by value
// and moved on by each call, so a skipped record is also the starting point of the next step.
std::optional<JcEntry> JcFiles::Step(int n, std::string key, int32_t number, bool forward, bool fromEnd) const {
  const JcOpenFile& file = File(n);
  // Only the first round may start from an end of the key; later rounds must step on, or a deleted
  // first record would be found again without end.
  for (bool first = fromEnd;; first = false) {
    int16_t status = 0;
    if (first && forward) FirstKey(file.handle, file.row.keyNumber, key, number, status);
    else if (first) LastKey(file.handle, file.row.keyNumber, key, number, status);
    else if (forward) NextKey(file.handle, file.row.keyNumber, key, number, status);
    else PreviousKey(file.handle, file.row.keyNumber, key, number, status);
    if (EndOfRange(status)) return std::nullopt;
    if (status != kStatusOk && status != kStatusFoundNewKey) RecordFailure(status, file);
    if (auto entry = Entry(n, key, number)) return entry;  // else a deleted record: on past it
  }
}

// F and L go to the ends, B to the next and P to the previous entry. B after the last entry comes
// round to the first and P before the first to the last, so an empty answer means that no record
// can be shown.
std::optional<JcEntry> JcFiles::Browse(int n, char how, const JcEntry& from) const {
  switch (how) {
    case 'F': return First(n);
    case 'L': return Last(n);
    case 'B': if (auto next = Next(n, from)) return next; return First(n);
    case 'P': if (auto previous = Previous(n, from)) return previous; return Last(n);
    default: return std::nullopt;
  }
}

// With fromEnd set, the blank key and number 0 are mere place-holders that the first call fills
// in.
std::optional<JcEntry> JcFiles::First(int n) const { return Step(n, "", 0, true, true); }
std::optional<JcEntry> JcFiles::Last(int n) const { return Step(n, "", 0, false, true); }
std::optional<JcEntry> JcFiles::Next(int n, const JcEntry& from) const { return Step(n, from.key, from.number, true, false); }
std::optional<JcEntry> JcFiles::Previous(int n, const JcEntry& from) const {
  return Step(n, from.key, from.number, false, false);
}

namespace {

// Takes lock 1 on the record at `number` of the file: true when held.
bool LockAt(const JcOpenFile& file, int32_t number) {
  auto& s = Shared();
  s.FileSlot = file.slot;
  s.Files.RecordPosition[static_cast<size_t>(file.slot)] = number;
  int16_t granted = 0;
  LockRecord(1, granted);
  // A grant is reported as -1. Busy or a missing record gives false, which Rewrite and Delete
  // treat as busy and put to the user; other failures are raised.
  if (granted == -1) return true;
  if (s.FileStatus != kStatusOk && s.FileStatus != kStatusBusy && s.FileStatus != kStatusNoRecord)
    RecordFailure(s.FileStatus, file);
  return false;
}

// The record at `number` still holds `key` at its front: 0, or kStatusNoRecord
// when it went or holds another key now, or a failure.
int16_t StillThere(const JcOpenFile& file, int32_t number, const std::string& key) {
  std::string current;
  int16_t status = 0;
  ReadRecordByNumber(file.handle, number, file.recordLength, current, status);
  if (status != kStatusOk) return status;
  if (MarkedDeleted(current) || current.compare(0, key.size(), key) != 0) return kStatusNoRecord;
  return kStatusOk;
}

}  // namespace

// Adds the record and its key entry in one unit of work, so that a record without a key, or a key
// without a record, cannot be left behind. The key is taken from the front of the record, which
// holds for the job-cost layouts.
JcWrite JcFiles::Add(int n, const std::string& record, int32_t& number) {
  JcOpenFile& file = File(n);
  const std::string key = PadText(record.substr(0, static_cast<size_t>(file.keyLength)),
                                  static_cast<size_t>(file.keyLength));
  for (;;) {
    UnitOfWork unit;
    int16_t status = 0;
    number = 0;
    AddRecordByHandle(file.handle, PadText(record, static_cast<size_t>(file.recordLength)), number, status);
    if (status == kStatusOk) {
      AddKeyEntry(file.handle, file.row.keyNumber, key, number, status);
      if (status != kStatusOk) {
        // Freeing the number has its own status variable, so that the reason the key was refused,
        // such as a duplicate, survives for the tests below.
        int16_t freed = 0;
        FreeRecordNumber(file.handle, number, freed);
        unit.Abandon();
      }
    }
    if (status == kStatusOk) status = unit.Commit();
    if (status == kStatusOk) {
      // The count is moved only after the commit, so it does not run ahead of the file.
      ++file.count;
      return JcWrite::Written;
    }
    number = 0;
    // A duplicate key means the code is on file already, perhaps added at another workstation
    // since AskToAdd looked for it.
    if (status == kStatusDuplicateKey) return JcWrite::Refused;
    if (status == kStatusDiskFull) return JcWrite::DiskFull;
    if (status != kStatusBusy) RecordFailure(status, file);
    if (!AskRetryInUse(file.description)) return JcWrite::GivenUp;
  }
}

// Replaces a record in place without touching its key entry. The key must therefore be the one
// already on file; a record whose front has changed is refused by StillThere.
JcWrite JcFiles::Rewrite(int n, int32_t number, const std::string& record) {
  const JcOpenFile& file = File(n);
  const std::string key = record.substr(0, static_cast<size_t>(file.keyLength));
  for (;;) {
    // Starts as busy, so a lock not granted leads to the retry question.
    int16_t status = kStatusBusy;
    if (LockAt(file, number)) {
      UnitOfWork unit;
      // Checked under the lock: between reading and accepting, another workstation may have
      // deleted the record and its number may now serve another key.
      status = StillThere(file, number, key);
      if (status == kStatusOk)
        WriteRecordByNumber(file.handle, number, file.recordLength, PadText(record, static_cast<size_t>(file.recordLength)),
                            status);
      if (status == kStatusOk) status = unit.Commit();
      // Released before the question below, so that others are not held up while the user decides.
      UnlockRecord(1);
    }
    if (status == kStatusOk) return JcWrite::Written;
    if (status == kStatusNoRecord) return JcWrite::Refused;
    if (status != kStatusBusy) RecordFailure(status, file);
    if (!AskRetryInUse(file.description)) return JcWrite::GivenUp;
  }
}

// Takes away the key entry and then the record number under one lock and one unit of work. A
// number freed alone could be given to a new record while the old key still led to it.
JcWrite JcFiles::Delete(int n, int32_t number, const std::string& key) {
  JcOpenFile& file = File(n);
  for (;;) {
    int16_t status = kStatusBusy;
    if (LockAt(file, number)) {
      UnitOfWork unit;
      status = StillThere(file, number, key);
      if (status == kStatusOk) RemoveKeyEntry(file.handle, file.row.keyNumber, key, number, status);
      if (status == kStatusOk) FreeRecordNumber(file.handle, number, status);
      if (status == kStatusOk) status = unit.Commit();
      UnlockRecord(1);
    }
    if (status == kStatusOk) {
      --file.count;
      return JcWrite::Written;
    }
    // A key entry that is already gone is treated like a missing record: someone else was faster,
    // and trying again would not help.
    if (status == kStatusNoRecord || status == kStatusKeyNotFound) return JcWrite::Refused;
    if (status != kStatusBusy) RecordFailure(status, file);
    if (!AskRetryInUse(file.description)) return JcWrite::GivenUp;
  }
}

// ---------------------------------------------------------------------------
// The screen side
// ---------------------------------------------------------------------------

namespace {

// The reference points into the value passed in, so that value must outlive the input call; this
// is how a typed entry gets back to EditFieldValue.
FieldRef RefOf(const JcField& field, JcValue& value) {
  if (IsText(field.type)) return value.text;
  if (IsInteger(field.type)) return value.integer;
  return value.number;
}

// These keys leave a field towards the next one, and in EditFields they are what sets off the
// check of a changed value, together with F10.
bool IsForward(uint16_t key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }

}  // namespace

// Joins type, optional key block, row, column, width and message. Type S at row 5, column 20,
// width 6, message 12 and the key block 2 8 0 gives V{2 8 0}052006012.
std::string FieldCode(const JcField& field, std::string_view keyBlock) {
  std::string code(1, ScreenTypeOf(field.type));
  if (!keyBlock.empty()) code += "{" + std::string(keyBlock) + "}";
  return code + TwoDigits(field.row) + TwoDigits(field.column) + TwoDigits(ScreenWidth(field)) + Three(field.message);
}

void ShowFieldValue(const JcField& field, const JcValue& value) {
  // A copy is padded to the screen width, so the caller's value stays as it was; the exclamation
  // mark in place of the closing bracket shows the field without asking for input.
  JcValue shown = value;
  if (IsText(field.type)) shown.text = PadText(shown.text, static_cast<size_t>(ScreenWidth(field)));
  InputField("[H]<" + FieldCode(field, "") + "!", {RefOf(field, shown)});
}

// Lets the user edit one value and answers the key the field was left with. The value is changed
// in place even when the user escapes, so callers that want the old one must keep it. InputResult
// stays set for them to test.
uint16_t EditFieldValue(const JcField& field, JcValue& value, std::string_view keyBlock) {
  auto& screen = SharedScreen();
  screen.CurrentField = 0;
  if (IsText(field.type)) value.text = PadText(value.text, static_cast<size_t>(ScreenWidth(field)));
  InputField("[H]<" + FieldCode(field, keyBlock) + ">", {RefOf(field, value)});
  // Screen and record widths can differ, so the text is brought back to the record width before it
  // is compared or stored.
  if (IsText(field.type)) value.text = PadText(value.text, Width(field));
  return static_cast<uint16_t>(screen.LastKey);
}

// Filling up to the width wipes the rest of a longer text shown there before, and MarkupLiteral
// keeps brackets in the data from being read as markup.
void ShowTextAt(int column, int row, std::string_view text, int width) {
  ShowMarkup("[M" + TwoDigits(row) + TwoDigits(column) + "]" +
             MarkupLiteral(PadText(text, static_cast<size_t>(std::max(width, 1)))) + "<>");
}

// Shows a selection list over one of the open files and answers the chosen entry, or nothing when
// the list was left or the choice cannot be read as a record.
std::optional<JcEntry> PickFromFile(JcFiles& files, int n, std::string_view pickList, const std::string& startKey) {
  const JcOpenFile& file = files.File(n);
  const auto digits = [&](size_t at, int fallback) {
    if (at + 2 > pickList.size()) return fallback;
    // Characters that are no digits fall outside 0-99 and give the fallback: two blanks come to
    // -16 * 10 - 16 = -176.
    const int value = (pickList[at] - '0') * 10 + (pickList[at + 1] - '0');
    return value >= 0 && value <= 99 ? value : fallback;
  };
  LookupDefinition d;
  // At most six columns of the key are shown as the code, because a linked payroll key is longer
  // than the code at its front.
  const int codeColumns = std::min(file.keyLength, 6);
  d.ColumnStart[0] = 1;
  d.ColumnWidth[0] = static_cast<int16_t>(codeColumns);
  if (file.row.listWidth > 0) {
    d.ColumnStart[1] = static_cast<int16_t>(file.row.listStart);
    d.ColumnWidth[1] = static_cast<int16_t>(file.row.listWidth);
  }
  d.KeyStart = 1;
  d.KeyLength = static_cast<int16_t>(codeColumns);
  d.KeyNumber = static_cast<int16_t>(file.row.keyNumber);
  // The clamps keep a faulty or missing position in the pick list from placing the window off the
  // screen.
  d.Row = static_cast<int16_t>(std::clamp(digits(8, 1), 1, 18));
  d.Column = static_cast<int16_t>(std::clamp(digits(10, 40), 1, 78));
  d.Lines = static_cast<int16_t>(std::clamp(digits(18, kLookupMaxLines), 1, kLookupMaxLines));
  d.FileSlot = file.slot;
  std::string title;
  // The title is what stands between the first opening and the last closing bracket; without such
  // a pair it stays blank.
  const size_t open = pickList.find('<');
  const size_t close = pickList.rfind('>');
  if (open != std::string_view::npos && close != std::string_view::npos && close > open)
    title = TrimBoth(pickList.substr(open + 1, close - open - 1));
  int16_t status = 0;
  // The upper limit is a key full of the highest byte, so the list runs to the end of the file.
  ShowLookupList(d, TrimRight(startKey), "", std::string(static_cast<size_t>(file.keyLength), '\xFF'), title, status);
  auto& s = Shared();
  const auto slot = static_cast<size_t>(file.slot);
  if (SharedScreen().InputResult > 1 || s.Files.RecordPosition[slot] == 0) return std::nullopt;
  const int32_t number = s.Files.RecordPosition[slot];
  const std::string raw = s.Files.RecordBuffer[slot];
  // The key has to come from the raw buffer: a converted payroll record no longer holds its key 2.
  const std::string key = file.kind == JcFileKind::PayrollEmployees
                              ? PayrollEmployeeBrowseKey(raw)
                              : PadText(raw.substr(0, static_cast<size_t>(file.keyLength)),
                                        static_cast<size_t>(file.keyLength));
  // Read again through JcFiles to get the job-cost form and to turn away deleted records and
  // payroll records other than 0.
  auto record = files.Read(n, number);
  if (!record) return std::nullopt;
  return JcEntry{number, key, *record};
}

bool AskRetryInUse(const std::string& description) {
  auto& screen = SharedScreen();
  // Kept and put back afterwards, since the message box has an input field of its own and the
  // caller may be in the middle of a screen.
  const int16_t field = screen.CurrentField;
  screen.MessageCode.clear();
  screen.MessageText = TrimRight(description) + " in use by another program.";
  screen.MessagePrompt = "03K][H]RETRY - Y/N:<Y001601>";
  screen.YesNoAnswer = -1;
  ShowMessageBox();
  screen.CurrentField = field;
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

char AskAnswer(int row, const std::string& prompt, const std::string& trailer, char defaultAnswer) {
  auto& screen = SharedScreen();
  // One blank is left after the prompt. ACCEPT (Y/N/D): has 15 characters, so the answer stands in
  // column 17 and the trailer starts in column 18.
  const int column = static_cast<int>(prompt.size()) + 2;
  ShowMarkup("[M" + TwoDigits(row) + "01KL]" + prompt +
             (trailer.empty() ? std::string() : "[M" + TwoDigits(row) + TwoDigits(column + 1) + "]" + trailer) + "<>");
  JcField field;
  field.column = column;
  field.row = row;
  field.type = 'C';
  field.start = field.end = 1;
  JcValue answer;
  answer.text = std::string(1, defaultAnswer);
  EditFieldValue(field, answer, "");
  // Noted before the line is wiped, so that the later screen call cannot disturb the result.
  const bool escaped = screen.InputResult == 2;
  ShowMarkup("[M" + TwoDigits(row) + "01K]<>");
  if (escaped) return '\x1B';
  return PrintUpperChar(answer.text.empty() ? ' ' : answer.text[0]);
}

// Asks at a given place and wipes the question afterwards. Escape answers false and is also
// reported in `escaped`, so a caller can tell it from a plain no.
bool AskYesNoAt(int row, int column, const std::string& markup, bool defaultYes, bool& escaped) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M" + TwoDigits(row) + TwoDigits(column) + "]" + markup + "[H]<Y000001>";
  screen.MarkupLines[1].clear();
  // The screen codes yes as -1 and no as 0; the preset is what Enter alone accepts.
  screen.YesNoAnswer = defaultYes ? -1 : 0;
  AskYesNo();
  escaped = screen.InputResult > 1;
  ShowMarkup("[M" + TwoDigits(row) + TwoDigits(column) + "K]<>");
  return !escaped && screen.YesNoAnswer == -1;
}

// ---------------------------------------------------------------------------
// One master's maintenance
// ---------------------------------------------------------------------------

namespace {

constexpr int kAnswerRow = 20;
constexpr const char* kEditBar = "2 F2 - Lookup|8 F8 - Undo|0 F10 - Done";


}  // namespace

JcValue JcMaintenance::Value(int field) const { return FieldValueOf(FieldAt(field), record_); }

// Stores the value and shows it as read back from the record, so the screen has what will be
// saved, including text cut to the field's width.
void JcMaintenance::SetValue(int field, const JcValue& value) {
  PutFieldValue(FieldAt(field), value, record_);
  ShowFieldValue(FieldAt(field), Value(field));
  ShowDescription(field);
}

std::optional<std::string> JcMaintenance::FindRecord(int fileNumber, const std::string& code) const {
  // A file number outside the table finds nothing, so a field that names such a file fails its
  // check instead of reaching past the list.
  if (fileNumber < 1 || fileNumber > files_.Count()) return std::nullopt;
  auto entry = files_.Find(fileNumber, code);
  if (!entry) return std::nullopt;
  return entry->record;
}

bool JcMaintenance::CodeOnFile(int fileNumber, const std::string& code) const {
  return FindRecord(fileNumber, code).has_value();
}

// Tells whether the cursor may enter a field. Field 1 is the key and is left out, since changing
// it would need a new key entry; a field marked as not changeable can be filled in on a new record
// only.
bool JcMaintenance::Offered(int field) const {
  const JcField& f = FieldAt(field);
  if (field < 2 || f.argument == "DISPLAY") return false;
  if (!isNew_ && !f.changeable) return false;
  return !master_.rules.offered || master_.rules.offered(*this, field);
}

// The master's own rule runs after the table check has passed, so it can count on a value that is
// well formed.
std::string JcMaintenance::Check(int field) {
  std::string code = CheckFieldValue(FieldAt(field), Value(field),
                                     [this](int file, const std::string& c) { return CodeOnFile(file, c); });
  if (code.empty() && master_.rules.check) code = master_.rules.check(*this, field);
  return code;
}

void JcMaintenance::ShowScreen() {
  ShowMarkup("[C]<>");
  ShowMarkup(master_.labels + "<>");
}

// Shows the text that belongs to a code in another file. A blank or unknown code shows blanks,
// which also wipes the description of the code before it.
void JcMaintenance::ShowDescription(int field) {
  const JcField& f = FieldAt(field);
  if (f.check != JcCheck::FileDriven || f.descriptionRow < 1 || f.descriptionColumn < 1) return;
  const int width = std::max(f.descriptionEnd - f.descriptionStart + 1, 1);
  std::string description;
  const std::string code = TrimRight(Value(field).text);
  if (!code.empty()) {
    if (auto record = FindRecord(f.fileNumber, code)) {
      const auto at = static_cast<size_t>(std::max(f.descriptionStart, 1) - 1);
      if (at < record->size()) description = record->substr(at, static_cast<size_t>(width));
    }
  }
  ShowTextAt(f.descriptionColumn, f.descriptionRow, description, width);
}

void JcMaintenance::ShowRecord() {
  for (int field = 1; field <= static_cast<int>(master_.fields.size()); ++field) {
    ShowFieldValue(FieldAt(field), Value(field));
    ShowDescription(field);
  }
}

// Wipes the fields and returns to the state before a key was given. Both copies become equal and
// isNew_ false, so nothing counts as pending, and with shown_ false the next key prompt starts
// empty.
void JcMaintenance::ClearRecord() {
  for (const JcField& f : master_.fields) {
    ShowTextAt(f.column, f.row, "", ScreenWidth(f));
    if (f.check == JcCheck::FileDriven && f.descriptionRow > 0 && f.descriptionColumn > 0)
      ShowTextAt(f.descriptionColumn, f.descriptionRow, "", std::max(f.descriptionEnd - f.descriptionStart + 1, 1));
  }
  record_.assign(static_cast<size_t>(files_.File(1).recordLength), ' ');
  original_ = record_;
  entry_ = JcEntry{};
  isNew_ = false;
  shown_ = false;
}

// Makes an entry the current record. Both copies are set at the file's full length, so a later
// difference between them can only come from an edit.
void JcMaintenance::Load(const JcEntry& entry) {
  entry_ = entry;
  record_ = entry.record;
  record_.resize(static_cast<size_t>(std::max(files_.File(1).recordLength, 0)), ' ');
  original_ = record_;
  isNew_ = false;
  shown_ = true;
  ShowRecord();
}

// Asks for a key and gets a record on the screen by one of several ways: list, first, last, exact
// code or adding. Shown sends Run into the answer loop, Again repeats the prompt and Leave ends
// the maintenance.
JcMaintenance::KeyOutcome JcMaintenance::AskKey() {
  auto& screen = SharedScreen();
  SetHotKeyBar("2 F2 - Lookup|0 F10 - Menu");
  const JcField& keyField = FieldAt(1);
  // The key of the record still on the screen is offered again.
  JcValue key = shown_ ? Value(1) : JcValue{};
  const uint16_t leftWith = EditFieldValue(keyField, key, "2 0*0");
  if (leftWith == kKeyF10 || leftWith == kKeyShiftF10) {
    // The function key is passed on in InputResult after the field input has set its own.
    screen.InputResult = static_cast<int16_t>(leftWith);
    return KeyOutcome::Leave;
  }
  if (screen.InputResult == 2) return KeyOutcome::Leave;  // Escape
  if (screen.InputResult == 1) return KeyOutcome::Again;
  const std::string text = TrimRight(key.text);
  std::optional<JcEntry> entry;
  // An empty key opens the list just as F2 does; what was typed before F2 is where the list
  // starts.
  if (leftWith == kKeyF2 || text.empty()) {
    entry = PickFromFile(files_, 1, keyField.pickList, text);
    if (!entry) return KeyOutcome::Again;
  } else if (text == "+") {
    // A plus sign goes to the last record, a minus sign to the first; a record whose code is just
    // one of these signs can still be reached through the list.
    entry = files_.Last(1);
  } else if (text == "-") {
    entry = files_.First(1);
  } else {
    entry = files_.Find(1, text);
    if (!entry) return AskToAdd(text) ? KeyOutcome::Shown : KeyOutcome::Again;
  }
  // Reached with no entry only by plus or minus on a file without records.
  if (!entry) {
    ClearRecord();
    return KeyOutcome::Again;
  }
  Load(*entry);
  return KeyOutcome::Shown;
}

// Offers a code not found as a new record and lets the user fill it in. The right to write and the
// master's own refusal are checked before the fields open, so no typing is lost. Nothing is on
// file yet when this answers true: AnswerLoop adds it on Y.
bool JcMaintenance::AskToAdd(const std::string& key) {
  const JcField& keyField = FieldAt(1);
  bool escaped = false;
  const bool add = AskYesNoAt(keyField.row, keyField.column + ScreenWidth(keyField) + 2,
                              "[H]" + std::string(keyField.label) + " NOT FOUND [L]- ADD (Y/N):", true, escaped);
  if (!add) return false;
  if (ReadOnly()) {
    ShowMessageCode("191");
    return false;
  }
  const std::string padded = PadText(key, static_cast<size_t>(files_.File(1).keyLength));
  if (master_.rules.refuseNewKey) {
    const std::string refused = master_.rules.refuseNewKey(padded);
    if (!refused.empty()) {
      ShowMessageCode(refused);
      return false;
    }
  }
  record_ = NewMasterRecord(master_, files_.File(1).recordLength, padded, WorkingDay());
  original_ = record_;
  // Record number 0 marks an entry that has no place in the file yet; the real number is set after
  // Add.
  entry_ = JcEntry{0, padded, ""};
  isNew_ = true;
  shown_ = true;
  ShowRecord();
  if (EditFields(2) == EditOutcome::Undo) {
    ClearRecord();
    return false;
  }
  return true;
}

// Moves through the offered fields, putting each entry into the working copy. Done means the user
// has finished, Undo that F8 was pressed; the caller must then put the old state back, as nothing
// is restored here.
JcMaintenance::EditOutcome JcMaintenance::EditFields(int from) {
  auto& screen = SharedScreen();
  const int count = static_cast<int>(master_.fields.size());
  // Looks for the next offered field in either direction, going round past the ends but leaving
  // out the key. With 5 fields, forward from 5 comes to 2 and back from 2 comes to 5. The limit on
  // tries ends the search with 0 when nothing is offered.
  const auto next = [&](int field, int direction) {
    for (int tries = 0; tries < count; ++tries) {
      field += direction;
      if (field > count) field = 2;
      if (field < 2) field = count;
      if (Offered(field)) return field;
    }
    return 0;
  };
  // Starts at the wished field when it may be entered, else at the next one that may. From 2, the
  // search begins at 1 and so tries 3 when 2 is not offered.
  int field = from >= 2 && from <= count && Offered(from) ? from : next(from - 1 < 1 ? count : from - 1, +1);
  if (field == 0) return EditOutcome::Done;
  SetHotKeyBar(kEditBar);
  for (;;) {
    const JcField& f = FieldAt(field);
    const JcValue before = Value(field);
    JcValue value = before;
    const bool fileDriven = f.check == JcCheck::FileDriven;
    const uint16_t key = EditFieldValue(f, value, fileDriven ? "2 8 0" : "8 0");
    if (key == kKeyF8) return EditOutcome::Undo;
    if (screen.InputResult == 2) {  // Escape: back, the field as it was
      ShowFieldValue(f, before);
      field = next(field, -1);
      continue;
    }
    if (key == kKeyF2 && fileDriven) {
      auto chosen = PickFromFile(files_, f.fileNumber, f.pickList, TrimRight(value.text));
      if (chosen) {
        // The code is cut from the front of the job-cost form of the record, where the converted
        // linked records also carry it, and to no more than the field can hold.
        const int codeWidth = std::min(files_.File(f.fileNumber).keyLength, static_cast<int>(Width(f)));
        value.text = chosen->record.substr(0, static_cast<size_t>(codeWidth));
        SetValue(field, value);
        if (const std::string failed = Check(field); failed.empty()) {
          if (master_.rules.after) master_.rules.after(*this, field);
          ShowDescription(field);
        }
      }
      SetHotKeyBar(kEditBar);
      // The cursor stays on the field after a lookup, so the user sees the choice and moves on by
      // a key. That key finds the value unchanged and does not check it again; FailingField does
      // so before saving.
      continue;
    }
    const bool changed = !SameValue(f, before, value);
    SetValue(field, value);
    const bool forward = IsForward(key);
    // Going back keeps the entry without a check, so a user can correct an earlier field first. A
    // refused value also stays in the working copy; FailingField is what keeps it out of the file.
    if ((forward || key == kKeyF10) && changed) {
      if (const std::string failed = Check(field); !failed.empty()) {
        ShowMessageCode(failed);
        continue;
      }
      // Follows a passed check, so a rule that fills other fields works from a good value.
      if (master_.rules.after) master_.rules.after(*this, field);
      ShowDescription(field);
    }
    if (key == kKeyF10) return EditOutcome::Done;
    if (screen.InputResult == 1) {
      field = next(field, -1);
      continue;
    }
    if (forward) {
      // Unlike the search above, this does not go round: moving on from the last offered field
      // ends the editing.
      int following = 0;
      for (int k = field + 1; k <= count && following == 0; ++k)
        if (Offered(k)) following = k;
      if (following == 0) return EditOutcome::Done;
      field = following;
    }
  }
}

// The last barrier before a write: answers the first field that fails, with its message shown, or
// 0. A new record has all its fields checked. In an existing one unchanged fields are passed over,
// so that an old value which no longer meets its check does not block a change elsewhere.
int JcMaintenance::FailingField(bool everyField) {
  for (int field = 2; field <= static_cast<int>(master_.fields.size()); ++field) {
    const JcField& f = FieldAt(field);
    if (f.argument == "DISPLAY") continue;
    if (!everyField && SameValue(f, FieldValueOf(f, original_), Value(field))) continue;
    if (const std::string failed = Check(field); !failed.empty()) {
      ShowMessageCode(failed);
      return field;
    }
  }
  return 0;
}

bool JcMaintenance::MayChange() const {
  if (ReadOnly()) {
    ShowMessageCode("191");
    return false;
  }
  if (!ChangesAllowed()) {
    ShowMessageCode("192");
    return false;
  }
  return true;
}

// Answers true when nothing is left on the screen, which sends the answer loop back to the key
// prompt. An existing record goes back to its original and stays up for another answer.
bool JcMaintenance::Undo() {
  if (isNew_) {
    ClearRecord();
    return true;
  }
  record_ = original_;
  ShowRecord();
  return false;
}

// Repeats the question under the record until the user saves, leaves or clears it. Returning leads
// back to the key prompt; going on stays with the record shown.
void JcMaintenance::AnswerLoop() {
  auto& jc = JobCostShared();
  const JcField& keyField = FieldAt(1);
  for (;;) {
    SetHotKeyBar("0 F10 - Menu");
    // With unsaved changes the offered answer is Y, so Enter saves. Without them it is B, so Enter
    // leafs through the file.
    const bool pending = isNew_ || record_ != original_;
    const char choice = master_.deletes ? AskAnswer(kAnswerRow, "ACCEPT (Y/N/D):", "          D = DELETE", pending ? 'Y' : 'B')
                                        : AskAnswer(kAnswerRow, "ACCEPT (Y/N):", "", pending ? 'Y' : 'B');
    switch (choice) {
      case '\x1B':
        return;
      case 'F':
      case 'L':
      case 'B':
      case 'P': {
        const std::optional<JcEntry> entry = files_.Browse(1, choice, entry_);
        if (!entry) {
          ClearRecord();
          return;
        }
        Load(*entry);
        continue;
      }
      case 'Y': {
        // With nothing to save, Y just goes back to the key prompt and the file is left alone.
        if (!pending) return;
        if (const int failing = FailingField(isNew_); failing != 0) {
          // The cursor goes to the failing field. After the correction the question is asked again
          // and the checks run from the start.
          if (EditFields(failing) == EditOutcome::Undo && Undo()) return;
          continue;
        }
        if (isNew_) {
          int32_t number = 0;
          const JcWrite written = files_.Add(1, record_, number);
          // Giving up or a full disk keeps the new record on the screen, so the typing is not lost
          // and Y can be tried again.
          if (written == JcWrite::GivenUp) continue;
          if (written == JcWrite::DiskFull) {
            ShowMessageText(kDiskFullText);
            continue;
          }
          if (written == JcWrite::Refused) {
            ShowMessageCode("195");
            ClearRecord();
            return;
          }
          entry_ = JcEntry{number, PadText(record_.substr(0, static_cast<size_t>(files_.File(1).keyLength)),
                                           static_cast<size_t>(files_.File(1).keyLength)),
                           record_};
        } else {
          const JcWrite written = files_.Rewrite(1, entry_.number, record_);
          if (written == JcWrite::GivenUp) continue;
          // The record went or its number serves another key now, so the copy on the screen has
          // nothing left to replace.
          if (written == JcWrite::Refused) {
            ShowMessageCode("194");
            ClearRecord();
            return;
          }
          entry_.record = record_;
        }
        jc.DataChanged = true;
        isNew_ = false;
        // The saved state becomes the new original, so the record no longer counts as changed.
        original_ = record_;
        return;
      }
      case 'N': {
        // A new record needs no right to change, since AskToAdd has already turned away read-only
        // users.
        if (!isNew_ && !MayChange()) continue;
        if (EditFields(2) == EditOutcome::Undo && Undo()) return;
        continue;
      }
      case 'D': {
        // The engine takes D as an answer whatever the prompt shows, so it is refused here for
        // masters without deletion and for a record not yet on file.
        if (!master_.deletes || isNew_) {
          SoundBell();
          continue;
        }
        if (!MayChange()) continue;
        // Taken from the original, which is what the file holds, and not from the working copy.
        const std::string key = original_.substr(0, static_cast<size_t>(files_.File(1).keyLength));
        if (!master_.undeletableKey.empty() &&
            key == PadText(master_.undeletableKey, static_cast<size_t>(files_.File(1).keyLength))) {
          ShowMessageCode(std::string(master_.undeletableMessage));
          continue;
        }
        bool escapedDelete = false;
        // No is preset, so Enter alone does not delete.
        if (!AskYesNoAt(kAnswerRow, 1, "DELETE " + std::string(keyField.label) + " (Y/N):", false, escapedDelete))
          continue;
        const JcWrite deleted = files_.Delete(1, entry_.number, key);
        if (deleted == JcWrite::GivenUp) continue;
        if (deleted == JcWrite::Refused) {
          ShowMessageCode("194");
          ClearRecord();
          return;
        }
        jc.DataChanged = true;
        // The entry still carries the key and number of the deleted record, and the step goes on
        // from that place in the key. After the last record it comes round to the first; an empty
        // file clears the screen.
        std::optional<JcEntry> following = files_.Next(1, entry_);
        if (!following) following = files_.First(1);
        if (!following) {
          ClearRecord();
          return;
        }
        Load(*following);
        continue;
      }
      default:
        SoundBell();
        continue;
    }
  }
}

// Runs one maintenance from opening to menu. The files are opened first because the record length
// of file 1 sizes the working copy. At the end the backup request comes before the module is
// released, and the menu last.
void JcMaintenance::Run() {
  if (!files_.Open(master_.files)) return;  // told; the menu ran
  HoldJobCostModuleShared();  // while the options are changed elsewhere, the user is sent to the suite menu
  record_.assign(static_cast<size_t>(files_.File(1).recordLength), ' ');
  original_ = record_;
  ShowScreen();
  for (;;) {
    const KeyOutcome outcome = AskKey();
    if (outcome == KeyOutcome::Leave) break;
    if (outcome == KeyOutcome::Shown) AnswerLoop();
  }
  RequestAutomaticBackupIfChanged();
  ReleaseJobCostModule();
  ShowJobCostMenu();
}

void MaintainMaster(const JcMaster& master) {
  JcMaintenance maintenance(master);
  maintenance.Run();
}

}  // namespace suite
