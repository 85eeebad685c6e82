// The table-driven maintenance of the job-cost masters: a master is a file table
// and a field table, both constant data, and one engine lets the user find records
// by key (typed, from a pick list, "+" the last, "-" the first), browse them (F, L,
// B, P; B past the last shows the first, P before the first the last), add, change
// and delete them, checking every field by the kind its table row names. Phase
// codes, cost codes, equipment, employees, customers and the job master are each
// such a table; the cost allocations use the same tables, values, checks, files and
// writes for their lines.
//
// The masters are worked on by file handle and record number; the slot table only
// opens them. The receivables customer file and the payroll employee file replace
// the job-cost customer and employee files while those interfaces are on; they are
// shown and browsed, never written (message "191").
//
// Invariants:
// - Every write is one unit of work: a new record with its key entry (a refused key
//   entry frees the number again), a rewrite, a delete with its key entry. A file or
//   record held busy by another program is told as in use, with the retry choice.
// - A rewrite or delete first reads the record at its number again under the
//   record's lock and goes on only when its key is still the one on the screen, so
//   a record another workstation deleted (and whatever came in its place) is never
//   overwritten or removed from a stale screen (message "194").
// - A field is checked when it is left forward or with F10 after its value changed;
//   when a record is accepted every field that changed is checked again, and on a
//   new record every field, so no new record is saved with a blank required field.
// - Record data goes to the screen only through the markup's literal form.
// - The job-cost module is held shared while a master is kept, so the options and
//   the file creation, which hold it alone, never run beside a master's changes.
// - A record-level failure other than the end of the key range is a run-time error
//   (the frame reports it and resumes in the job-cost menu).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobcost/lib/jc_records.h"

namespace suite {

// ---------------------------------------------------------------------------
// The tables
// ---------------------------------------------------------------------------

enum class JcCheck { None, Numeric, Date, Match, Except, FileDriven };

// One screen field of a master, in the order of the field table's items.
struct JcField {
  int column = 0;
  int row = 0;
  int descriptionColumn = -1;   // FILE.DRIVEN: where the other file's description shows
  int descriptionRow = -1;
  int width = 0;                // columns on the screen; 0 = the record width
  bool required = false;        // a blank text or code is refused
  JcCheck check = JcCheck::None;
  std::string_view argument;    // MATCH / EXCEPT letters; "TODAY" for DATE; "DISPLAY"
  int fileNumber = 0;           // FILE.DRIVEN: the file's row (1-based) in the file table
  int descriptionStart = 0;     // FILE.DRIVEN: the description in that file's record
  int descriptionEnd = 0;
  std::string_view label;       // "PHASE CODE": the field's name in prompts
  bool changeable = true;       // false: entered only for a new record
  bool ranged = false;          // minimum and maximum apply
  double minimum = 0;
  double maximum = 0;
  std::string_view acceptedValue;  // accepted without a check ("ALL")
  char type = 'A';              // A, C, Y, B, N, Q, R, S
  int start = 0;                // positions in the record
  int end = 0;
  int message = 0;              // message and help number
  std::string_view pickList;    // menu definition of the pick list ("01Y0102...< SELECT ... >")
};

// One file of a master's table (the first is the master itself).
struct JcFile {
  JobCostFile file = JobCostFile::JobMaster;
  int keyNumber = 1;
  int keyLength = 0;
  int recordLength = 0;
  std::string_view description;  // "PHASE CODE FILE"
  int listStart = 0;             // what a pick list shows beside the key
  int listWidth = 0;
};

class JcMaintenance;

// What a master adds to the engine.
struct JcMasterRules {
  // Defaults of a new record beyond blanks, zeros and the "TODAY" dates.
  std::function<void(std::string& record)> newRecord;
  // Whether field `field` (1-based) is offered for editing now (default: always).
  std::function<bool(const JcMaintenance&, int field)> offered;
  // A check of its own after the table's: a message code, or "" when it passes.
  std::function<std::string(const JcMaintenance&, int field)> check;
  // After field `field` passed its checks.
  std::function<void(JcMaintenance&, int field)> after;
  // Refuses a key the user asks to add: a message code, or "".
  std::function<std::string(const std::string& key)> refuseNewKey;
};

struct JcMaster {
  std::vector<JcFile> files;
  std::vector<JcField> fields;  // field 1 is the key
  std::string labels;           // the screen's labels and legends as one markup text
  bool deletes = true;          // false: "ACCEPT (Y/N):" and no D
  std::string_view undeletableKey;      // a key that is never deleted ("ALL   ")
  std::string_view undeletableMessage;  // its message code
  JcMasterRules rules;
};

// ---------------------------------------------------------------------------
// Values and checks (no screen, no file)
// ---------------------------------------------------------------------------

// A field's value: text for A, C and Y; integer for B (day number) and N; number
// for Q, R and S.
struct JcValue {
  std::string text;
  int16_t integer = 0;
  double number = 0;
};

// The letter the screen edits a type with: S (signed percentages with four
// decimals) is edited as V; every other type as itself.
char ScreenTypeOf(char type);
JcValue FieldValueOf(const JcField& field, std::string_view record);
// Writes the value into the record (grown to the field's end when shorter).
void PutFieldValue(const JcField& field, const JcValue& value, std::string& record);
bool SameValue(const JcField& field, const JcValue& a, const JcValue& b);
// The field's check: "" when it passes, else its message number ("134"). `exists`
// answers whether a code is on file in the given file of the table.
std::string CheckFieldValue(const JcField& field, const JcValue& value,
                            const std::function<bool(int fileNumber, const std::string& code)>& exists);
// A new record of `length` bytes holding `key` in field 1: blanks, numbers 0,
// "TODAY" dates the working date and other dates blank (kNoDate), yes/no fields "N",
// then the master's own defaults.
std::string NewMasterRecord(const JcMaster& master, int length, const std::string& key, int16_t workingDate);
// The working date of the parameter string as a day number (kNoDate when unset).
int16_t WorkingDay();

// ---------------------------------------------------------------------------
// The open files of a table
// ---------------------------------------------------------------------------

enum class JcFileKind { JobCost, ReceivablesCustomers, PayrollEmployees };

struct JcOpenFile {
  JcFile row;
  JcFileKind kind = JcFileKind::JobCost;
  std::string fileName;
  std::string description;  // for messages: "PHASE CODE FILE For Company 01 "
  int16_t slot = 0;
  int16_t handle = 0;
  int recordLength = 0;  // the file's own
  int keyLength = 0;     // the file's own, of row.keyNumber
  int32_t count = 0;
  bool Linked() const { return kind != JcFileKind::JobCost; }
};

// One entry of a file: its record number, its entry under the browse key, and the
// record in the job-cost form (a linked record converted).
struct JcEntry {
  int32_t number = 0;
  std::string key;
  std::string record;
};

enum class JcWrite { Written, Refused, GivenUp, DiskFull };

class JcFiles {
 public:
  // Opens the table with the linked files in place of the job-cost customer and
  // employee files; a failure is shown, the menu runs, and the answer is false.
  bool Open(const std::vector<JcFile>& table);
  int Count() const { return static_cast<int>(files_.size()); }
  JcOpenFile& File(int n) { return files_.at(static_cast<size_t>(n - 1)); }
  const JcOpenFile& File(int n) const { return files_.at(static_cast<size_t>(n - 1)); }

  // The entry of exactly `code` in file n (for the payroll file: the employee's
  // record "0"); nothing when it is not on file or marked deleted.
  std::optional<JcEntry> Find(int n, const std::string& code) const;
  // First, last, the entry after and before `from` under the browse key; nothing
  // at the end (or in an empty file). Marked-deleted records are passed over.
  std::optional<JcEntry> First(int n) const;
  std::optional<JcEntry> Last(int n) const;
  std::optional<JcEntry> Next(int n, const JcEntry& from) const;
  std::optional<JcEntry> Previous(int n, const JcEntry& from) const;
  // The entry an answer asks for: "F" the first, "L" the last, "B" the one after
  // `from` (the first after the last), "P" the one before (the last before the
  // first); nothing in an empty file or for another letter.
  std::optional<JcEntry> Browse(int n, char how, const JcEntry& from) const;
  // The record at a number, job-cost form; nothing when there is none.
  std::optional<std::string> Read(int n, int32_t number) const;

  // The writes, each one unit of work (see the file comment). Add gives the new
  // record's number; Refused means the key was on file already (Add) or the record
  // changed or went since it was read (Rewrite, Delete); GivenUp that the user did
  // not retry a busy file; DiskFull that nothing could be added.
  JcWrite Add(int n, const std::string& record, int32_t& number);
  JcWrite Rewrite(int n, int32_t number, const std::string& record);
  JcWrite Delete(int n, int32_t number, const std::string& key);

 private:
  std::optional<JcEntry> Entry(int n, const std::string& key, int32_t number) const;
  std::optional<JcEntry> Step(int n, std::string key, int32_t number, bool forward, bool fromEnd) const;
  std::vector<JcOpenFile> files_;
};

// ---------------------------------------------------------------------------
// The screen side
// ---------------------------------------------------------------------------

inline constexpr const char* kDiskFullText = "*** DISK IS FULL - NO ADDITIONS ***";

// The field's input code: screen type, key block, row, column, width, number.
std::string FieldCode(const JcField& field, std::string_view keyBlock);
// Shows the value in the field's place.
void ShowFieldValue(const JcField& field, const JcValue& value);
// Edits the value; returns the key that ended the field (Escape leaves the value).
uint16_t EditFieldValue(const JcField& field, JcValue& value, std::string_view keyBlock);
// Shows `text` (record data) at a place, padded to `width`.
void ShowTextAt(int column, int row, std::string_view text, int width);
// The pick list of file n with the definition `pickList`, from `startKey`; the
// chosen entry, or nothing.
std::optional<JcEntry> PickFromFile(JcFiles& files, int n, std::string_view pickList, const std::string& startKey);
// The in-use message of a file with "RETRY - Y/N"; true to try again.
bool AskRetryInUse(const std::string& description);
// The one-letter answer of a question at column 1 of `row` (`prompt`, then
// `trailer` after the answer's place), in capitals; Escape answers '\x1B'.
char AskAnswer(int row, const std::string& prompt, const std::string& trailer, char defaultAnswer);
// A yes/no question at a place: true for yes; `escaped` tells Escape.
bool AskYesNoAt(int row, int column, const std::string& markup, bool defaultYes, bool& escaped);

// One master's maintenance, from the file table to the menu.
class JcMaintenance {
 public:
  explicit JcMaintenance(const JcMaster& master) : master_(master) {}
  void Run();

  // For the master's rules.
  const JcMaster& Master() const { return master_; }
  bool IsNew() const { return isNew_; }
  const std::string& Record() const { return record_; }
  JcValue Value(int field) const;
  void SetValue(int field, const JcValue& value);  // and shows it, with its description
  JcFiles& Files() { return files_; }
  std::optional<std::string> FindRecord(int fileNumber, const std::string& code) const;

 private:
  enum class KeyOutcome { Leave, Again, Shown };
  enum class EditOutcome { Done, Undo };
  const JcField& FieldAt(int field) const { return master_.fields.at(static_cast<size_t>(field - 1)); }
  bool Offered(int field) const;
  std::string Check(int field);
  bool CodeOnFile(int fileNumber, const std::string& code) const;
  void ShowScreen();
  void ShowRecord();
  void ShowDescription(int field);
  void ClearRecord();
  KeyOutcome AskKey();
  bool AskToAdd(const std::string& key);
  EditOutcome EditFields(int from);
  int FailingField(bool everyField);
  void AnswerLoop();
  // Whether the shown record may be changed or deleted (told when not).
  bool MayChange() const;
  // F8: a new record is dropped (true), a changed one gets its values back.
  bool Undo();
  void Load(const JcEntry& entry);
  bool ReadOnly() const { return files_.File(1).Linked(); }

  const JcMaster& master_;
  JcFiles files_;
  std::string record_;
  std::string original_;
  JcEntry entry_;
  bool isNew_ = false;
  bool shown_ = false;
};

// Runs a master's maintenance; leaves through ShowJobCostMenu.
void MaintainMaster(const JcMaster& master);

}  // namespace suite
