// Maintain Allocation File (menu entry A): the cost allocations of ALLMAS. An
// allocation entry says how the costs booked under one phase and cost code, as
// estimate (E) or actual (A), are spread over other phase and cost codes; it is a
// group of ALLMAS records under the same nine-character key, one record per line,
// shown ten lines to a page. The entry's key is asked in three fields; the lines
// are entered row by row below it.
//
// Each line is written when it is left (a new line as a record with its key entry,
// a changed line at its record number, a deleted line with its key entry), each
// write one unit of work through the master engine's files (jc_maintenance.h);
// a line rewritten or deleted from a stale screen is refused there ("194").
#include <algorithm>

#include "jobcost/jobkeep/jobkeep.h"
#include "jobcost/lib/jc_common.h"
#include "jobcost/lib/jc_menu.h"
#include "jobcost/lib/jc_options.h"
#include "jobcost/lib/jc_shared.h"
#include "common/records/data_names.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Lets the user find, add, change and delete the lines of one allocation entry at a time. Run is a
// loop over states: KeyEntry, Question and AddQuestion each return the Next step, and LineEntry
// turns the LineEnd of EnterLine into one. They share key_, the loaded lines_ and page_, so key_
// must be set before LoadLines and the lines loaded before ShowPage. The lines are read again
// after a write or delete, so a pointer from LineAt does not outlive it.
constexpr int kAllocationFile = 1;
constexpr int kPhaseFile = 2;
constexpr int kCostFile = 3;
constexpr int kLinesPerPage = 10;
constexpr int kFirstLineRow = 9;  // row 8 + line number
constexpr int kQuestionRow = 20;
constexpr size_t kUsesCostCodes = 27;  // position 28 of a phase

// The values are one-based positions in the field list of AllocationTable, and FieldAt subtracts
// 1. Loops run from kFromPhase to kKind for the key and from kToPhase to kDollars for a line, so
// the order and the gapless numbering must be kept when a field is added.
enum Field : int { kFromPhase = 1, kFromCost = 2, kKind = 3, kToPhase = 4, kToCost = 5, kPercent = 6, kDollars = 7 };

constexpr const char* kWord = "ALLOCATION ENTRY";

}  // namespace

JcMaster AllocationTable() {
  JcMaster m;
  // The order gives the files their numbers: kAllocationFile 1, kPhaseFile 2, kCostFile 3. The
  // allocation key of 9 is phase 2, cost code 6 and kind 1.
  m.files = {
      {.file = JobCostFile::AllocationMaster, .keyNumber = 1, .keyLength = 9, .recordLength = kAllocationLength,
       .description = "ALLOCATION FILE"},
      {.file = JobCostFile::PhaseMaster, .keyNumber = 1, .keyLength = 2, .recordLength = kPhaseLength,
       .description = "PHASE CODE FILE", .listStart = 3, .listWidth = 25},
      {.file = JobCostFile::CostMaster, .keyNumber = 1, .keyLength = 6, .recordLength = kCostCodeLength,
       .description = "COST CODE FILE", .listStart = 7, .listWidth = 25},
  };
  // Start and end are one-based, inclusive record positions: the key fills 1 to 9, the target
  // codes 10 to 17, the percent 18 to 25 and the dollars 26 to 33. The line fields carry row 0
  // because LineField supplies the real row. All lines share the two description places at column
  // 56, which show the codes of the line being entered.
  m.fields = {
      {.column = 13, .row = 1, .descriptionColumn = 23, .descriptionRow = 1, .width = 2, .required = true,
       .check = JcCheck::FileDriven, .fileNumber = kPhaseFile, .descriptionStart = 3, .descriptionEnd = 27,
       .label = "ALLOCATE FROM PHASE CODE", .type = 'A', .start = 1, .end = 2, .message = 181,
       .pickList = "01Y01021014621800118< SELECT PHASE CODE >"},
      {.column = 13, .row = 2, .descriptionColumn = 23, .descriptionRow = 2, .width = 6, .required = true,
       .check = JcCheck::FileDriven, .fileNumber = kCostFile, .descriptionStart = 7, .descriptionEnd = 31,
       .label = "ALLOCATE FROM COST CODE", .changeable = false, .type = 'A', .start = 3, .end = 8, .message = 182,
       .pickList = "01Y01021014221800118< SELECT COST CODE >"},
      {.column = 13, .row = 3, .width = 1, .required = true, .check = JcCheck::Match, .argument = "EA",
       .label = "ESTIMATE (E) OR ACTUAL (A)", .type = 'C', .start = 9, .end = 9, .message = 183},
      {.column = 5, .row = 0, .descriptionColumn = 56, .descriptionRow = 3, .width = 2, .required = true,
       .check = JcCheck::FileDriven, .fileNumber = kPhaseFile, .descriptionStart = 3, .descriptionEnd = 27,
       .label = "ALLOCATE TO PHASE CODE", .changeable = false, .type = 'A', .start = 10, .end = 11, .message = 184,
       .pickList = "01Y01021014621800118< SELECT PHASE CODE >"},
      {.column = 10, .row = 0, .descriptionColumn = 56, .descriptionRow = 4, .width = 6, .required = true,
       .check = JcCheck::FileDriven, .fileNumber = kCostFile, .descriptionStart = 7, .descriptionEnd = 31,
       .label = "ALLOCATE TO COST CODE", .changeable = false, .type = 'A', .start = 12, .end = 17, .message = 185,
       .pickList = "01Y01021014221800118< SELECT COST CODE >"},
      {.column = 18, .row = 0, .width = 14, .check = JcCheck::Numeric, .label = "PERCENT ALLOCATED", .ranged = true,
       .minimum = -kPercentLimit, .maximum = kPercentLimit, .type = 'S', .start = 18, .end = 25, .message = 186},
      {.column = 34, .row = 0, .width = 14, .check = JcCheck::Numeric, .label = "DOLLARS ALLOCATED", .ranged = true,
       .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = 26, .end = 33, .message = 187},
  };
  // From row 3 on, each [R] goes one row down, so the last heading stands on row 8 and the first
  // line on row 9. A heading row added or removed here means changing kFirstLineRow too.
  m.labels = "[M0101KL]PHASE CODE:[M0201KL]COST CODE.:"
             "[M0301KL]EST OR ACT:                                PHASE CODE:"
             "[R]                                            COST CODE:"
             "[R]" + std::string(80, '-') +
             "[R]    PHA   COST       PERCENT         DOLLARS"
             "[R]    COD   CODE      ALLOCATED       ALLOCATED"
             "[R]    ---  ------  --------------  --------------";
  return m;
}

namespace {

class AllocationMaintenance {
 public:
  void Run();

 private:
  // What Run does next; Leave is the one value that ends it.
  enum class Next { Key, Kind, Question, Add, Leave };
  // How the entry of one row ended. Only Written lets LineEntry go on to the following row, and it
  // also stands for an existing line left unchanged.
  enum class LineEnd { Written, Stop, Undo, FirstRowUndo, Deleted, Stale, DiskFull };

  const JcField& FieldAt(int field) const { return table_.fields.at(static_cast<size_t>(field - 1)); }
  // Returns a copy, so the table keeps its row 0. Row 1 becomes screen row 9 and row 10 becomes
  // screen row 18.
  JcField LineField(int field, int row) const {
    JcField f = FieldAt(field);
    f.row = kFirstLineRow + row - 1;
    return f;
  }
  std::string EntryKey() const { return key_.substr(0, 9); }
  bool PhaseWithoutCostCodes(const std::string& phase) const;
  std::string Check(const JcField& field, const JcValue& value) const;
  void ShowDescription(const JcField& field, const JcValue& value) const;
  // F2 on a code field: the code chosen from its file's list goes into `record`.
  void PickCode(const JcField& field, JcValue& value, std::string& record);
  void ClearLineDescriptions() const;
  void LoadLines();
  const JcEntry* LineAt(int row) const;
  int FirstEmptyRow() const;
  void ShowKey() const;
  void ShowPage() const;
  void ShowEntry(const JcEntry& first);
  void ClearEntry();
  Next KeyEntry(int from);
  Next Question();
  Next AddQuestion();
  Next LineEntry(int row, bool oneLine);
  LineEnd EnterLine(int row);
  bool DuplicateTarget(const std::string& line, int32_t number) const;

  JcMaster table_ = AllocationTable();
  JcFiles files_;
  // Kept at full record length so that the field functions can read and write fields 1 to 3 in it
  // just as in a record from the file.
  std::string key_ = std::string(kAllocationLength, ' ');  // fields 1-3 in an ALLMAS record
  int page_ = 1;
  std::vector<JcEntry> lines_;  // every line of the entry, in key order
  bool edited_ = false;         // a line added or changed since the last answer
};

// A blank phase or one not on file gives false, so the cost code is still asked. A record of 27
// characters or fewer has no position 28 and counts as kept without cost codes.
bool AllocationMaintenance::PhaseWithoutCostCodes(const std::string& phase) const {
  if (TrimRight(phase).empty()) return false;
  auto entry = files_.Find(kPhaseFile, phase);
  return entry && (entry->record.size() <= kUsesCostCodes || entry->record[kUsesCostCodes] != 'Y');
}

// An empty result means the value passed; otherwise it is the code for ShowMessageCode. The lambda
// lets the general field check look codes up in the files opened here.
std::string AllocationMaintenance::Check(const JcField& field, const JcValue& value) const {
  return CheckFieldValue(field, value, [this](int file, const std::string& code) {
    return files_.Find(file, code).has_value();
  });
}

// Positions 3 to 27 give a width of 25, read from offset 2. A blank or unknown code shows empty
// text over the same width, which wipes the description of the code before it.
void AllocationMaintenance::ShowDescription(const JcField& field, const JcValue& value) const {
  const int width = field.descriptionEnd - field.descriptionStart + 1;
  std::string text;
  if (!TrimRight(value.text).empty())
    if (auto entry = files_.Find(field.fileNumber, TrimRight(value.text)))
      text = entry->record.substr(static_cast<size_t>(field.descriptionStart - 1), static_cast<size_t>(width));
  ShowTextAt(field.descriptionColumn, field.descriptionRow, text, width);
}

// The chosen code must go into the record, because the callers then ask the same field again and
// take its value from there. The steps that depend on a code, such as setting the cost code to
// "ALL", wait until the field is left with Enter, Tab or Down. Leaving the list without a choice
// changes nothing.
void AllocationMaintenance::PickCode(const JcField& field, JcValue& value, std::string& record) {
  auto chosen = PickFromFile(files_, field.fileNumber, field.pickList, TrimRight(value.text));
  if (!chosen) return;
  value.text = chosen->record.substr(0, static_cast<size_t>(field.width));
  PutFieldValue(field, value, record);
  ShowFieldValue(field, value);
  ShowDescription(field, value);
}

void AllocationMaintenance::ClearLineDescriptions() const {
  ShowTextAt(56, 3, "", 25);
  ShowTextAt(56, 4, "", 25);
}

// The lines of an entry share one key, so reading starts at the record found and goes on until the
// key differs. Clearing lines_ makes earlier LineAt pointers invalid.
void AllocationMaintenance::LoadLines() {
  lines_.clear();
  auto entry = files_.Find(kAllocationFile, EntryKey());
  while (entry && entry->key == EntryKey()) {
    lines_.push_back(*entry);
    entry = files_.Next(kAllocationFile, *entry);
  }
}

// Page 2, row 3 gives index (2 - 1) * 10 + 3 - 1 = 12, the thirteenth line. A row outside 1 to 10
// or past the last line gives null, which callers take as an empty row.
const JcEntry* AllocationMaintenance::LineAt(int row) const {
  const size_t at = static_cast<size_t>((page_ - 1) * kLinesPerPage + row - 1);
  return row >= 1 && row <= kLinesPerPage && at < lines_.size() ? &lines_[at] : nullptr;
}

// Returns 0 when the page is full.
int AllocationMaintenance::FirstEmptyRow() const {
  for (int row = 1; row <= kLinesPerPage; ++row)
    if (!LineAt(row)) return row;
  return 0;
}

void AllocationMaintenance::ShowKey() const {
  for (int field = kFromPhase; field <= kKind; ++field) {
    const JcValue value = FieldValueOf(FieldAt(field), key_);
    ShowFieldValue(FieldAt(field), value);
    if (field != kKind) ShowDescription(FieldAt(field), value);
  }
}

void AllocationMaintenance::ShowPage() const {
  for (int row = 1; row <= kLinesPerPage; ++row) {
    const int screenRow = kFirstLineRow + row - 1;
    ShowMarkup("[M" + TwoDigits(screenRow) + "01K]<>");
    const JcEntry* line = LineAt(row);
    if (!line) continue;
    ShowTextAt(1, screenRow, TwoDigits(row), 2);
    for (int field = kToPhase; field <= kDollars; ++field)
      ShowFieldValue(LineField(field, row), FieldValueOf(FieldAt(field), line->record));
  }
  ClearLineDescriptions();
}

// Any line of the entry will do as `first`: only its nine key characters are used, and the lines
// are then loaded from the file.
void AllocationMaintenance::ShowEntry(const JcEntry& first) {
  key_ = PadText(first.record.substr(0, 9), kAllocationLength);
  page_ = 1;
  LoadLines();
  ShowKey();
  ShowPage();
}

void AllocationMaintenance::ClearEntry() {
  key_.assign(kAllocationLength, ' ');
  page_ = 1;
  lines_.clear();
  for (int field = kFromPhase; field <= kKind; ++field) {
    const JcField& f = FieldAt(field);
    ShowTextAt(f.column, f.row, "", f.width);
    if (field != kKind) ShowTextAt(f.descriptionColumn, f.descriptionRow, "", 25);
  }
  ShowPage();
}

// Compares positions 10 to 17, phase and cost code together. `number` keeps a line from matching
// itself; a new line passes 0.
bool AllocationMaintenance::DuplicateTarget(const std::string& line, int32_t number) const {
  const auto target = [](const std::string& record) { return record.substr(9, 8); };  // to phase and cost code
  return std::any_of(lines_.begin(), lines_.end(), [&](const JcEntry& other) {
    return other.number != number && target(other.record) == target(line);
  });
}

// Fields 1-3 from `from` on; the entry found is shown.
AllocationMaintenance::Next AllocationMaintenance::KeyEntry(int from) {
  // A typed value enters key_ only after its check, so going back or failing a check leaves the
  // former value in place.
  auto& screen = SharedScreen();
  int field = from;
  for (;;) {
    SetHotKeyBar("2 F2 - Lookup|0 F10 - Menu");
    const JcField& f = FieldAt(field);
    JcValue value = FieldValueOf(f, key_);
    const uint16_t key = EditFieldValue(f, value, field == kFromPhase ? "2 0*0" : (field == kKind ? "" : "2"));
    if (field == kFromPhase && (key == kKeyF10 || key == kKeyShiftF10)) {
      screen.InputResult = static_cast<int16_t>(key);
      return Next::Leave;
    }
    if (screen.InputResult == 1 || screen.InputResult == 2) {  // Up or Escape: one field back
      // The stored value is shown again over what was typed. From the kind, a phase kept without
      // cost codes leads straight back to the phase, since its cost code was set by the program
      // and is not asked.
      ShowFieldValue(f, FieldValueOf(f, key_));
      if (field == kKind && PhaseWithoutCostCodes(FieldValueOf(FieldAt(kFromPhase), key_).text)) field = kFromPhase;
      else if (field > kFromPhase) --field;
      continue;
    }
    if (key == kKeyF2 && field != kKind) {
      PickCode(f, value, key_);
      continue;
    }
    if (key != kKeyEnter && key != kKeyTab && key != kKeyDown) continue;
    const std::string typed = TrimRight(value.text);
    // "+" and "-" in the kind field jump to the last or first entry on file. They must be handled
    // before Check, which accepts only E or A here. With an empty file the field is simply asked
    // again.
    if (field == kKind && (typed == "+" || typed == "-")) {
      auto entry = typed == "+" ? files_.Last(kAllocationFile) : files_.First(kAllocationFile);
      if (!entry) continue;
      ShowEntry(*entry);
      return lines_.empty() ? Next::Add : Next::Question;
    }
    if (const std::string failed = Check(f, value); !failed.empty()) {
      ShowMessageCode(failed);
      continue;
    }
    PutFieldValue(f, value, key_);
    ShowFieldValue(f, value);
    if (field != kKind) ShowDescription(f, value);
    if (field == kFromPhase) {
      if (PhaseWithoutCostCodes(value.text)) {
        JcValue all;
        // Padded to the six characters of the field, so the key built here has the same form as
        // one typed in full.
        all.text = PadText(kAllCostCode, 6);
        PutFieldValue(FieldAt(kFromCost), all, key_);
        ShowFieldValue(FieldAt(kFromCost), all);
        ShowDescription(FieldAt(kFromCost), all);
        field = kKind;
      } else {
        field = kFromCost;
      }
      continue;
    }
    if (field == kFromCost) {
      field = kKind;
      continue;
    }
    // All three key fields are accepted now. An entry has no record of its own, so finding no
    // lines means that it does not exist yet.
    page_ = 1;
    LoadLines();
    ShowPage();
    return lines_.empty() ? Next::Add : Next::Question;
  }
}

// "NOT FOUND - ADD (Y/N)" over an empty page.
AllocationMaintenance::Next AllocationMaintenance::AddQuestion() {
  // Also reached from Question when paging has gone past the last line. page_ is left alone, so
  // the new lines then start on row 1 of that later page.
  bool escaped = false;
  const bool add = AskYesNoAt(4, 1, std::string("[H]") + kWord + " NOT FOUND [L]- ADD (Y/N): ", true, escaped);
  if (!add) return Next::Kind;
  return LineEntry(1, false);
}

AllocationMaintenance::Next AllocationMaintenance::Question() {
  auto& screen = SharedScreen();
  for (;;) {
    SetHotKeyBar("0 F10 - Menu");
    // After a write the proposed answer is Y, otherwise B, which browses. The flag is cleared with
    // each answer, so it affects one question only. Escape counts as Y.
    const char answer = AskAnswer(kQuestionRow, "ACCEPT (Y/N/M):", "", edited_ ? 'Y' : 'B');
    const char choice = answer == '\x1B' ? 'Y' : answer;
    edited_ = false;
    switch (choice) {
      case 'Y':
        return Next::Kind;
      case 'N': {
        if (!ChangesAllowed()) {
          ShowMessageCode("192");
          continue;
        }
        for (;;) {
          screen.MarkupStart = 0;
          screen.MarkupText() = "[M2001KL]ENTER LINE NUMBER TO EDIT (1 - 10): <N000002>";
          screen.MarkupLines[1].clear();
          screen.EditInteger = 0;
          InputInteger();
          const bool left = screen.InputResult == 2;
          ShowMarkup("[M2001K]<>");
          if (left) break;
          const int row = screen.EditInteger;
          if (row < 1 || row > kLinesPerPage || !LineAt(row)) {
            ShowMessageCode("199");
            continue;
          }
          const Next next = LineEntry(row, true);
          // Question means staying in this loop; another result must go up to Run.
          if (next != Next::Question) return next;
          break;
        }
        continue;
      }
      case 'M': {
        // A free row on this page is filled first. With exactly 10 lines page 1 is full, so page 2
        // is shown, found empty, and the add question follows.
        if (const int row = FirstEmptyRow(); row != 0) {
          const Next next = LineEntry(row, false);
          if (next != Next::Question) return next;
          continue;
        }
        ++page_;
        ShowPage();
        if (!LineAt(1)) return Next::Add;
        continue;
      }
      case 'A': {
        // Goes to where the next new line belongs. With 12 lines this is page 2 and entry starts
        // at row 3; with 20 lines it is page 3, which is empty, so the add question comes first.
        page_ = static_cast<int>(lines_.size()) / kLinesPerPage + 1;
        ShowPage();
        if (!LineAt(1)) return Next::Add;
        const Next next = LineEntry(FirstEmptyRow(), false);
        if (next != Next::Question) return next;
        continue;
      }
      case 'F':
      case 'L':
      case 'B':
      case 'P': {
        // From number 0 the steps pass every line of the entry's key.
        std::optional<JcEntry> entry = files_.Browse(kAllocationFile, choice, JcEntry{0, EntryKey(), ""});
        if (!entry) continue;
        // Back from an entry lands on its last line: the entry is shown from its first.
        if (auto first = files_.Find(kAllocationFile, entry->record.substr(0, 9))) entry = first;
        ShowEntry(*entry);
        if (lines_.empty()) return Next::Add;
        continue;
      }
      default:
        SoundBell();
        continue;
    }
  }
}

// Rows from `row` on (only that row with `oneLine`); then the question, or what a
// line's end asks for.
AllocationMaintenance::Next AllocationMaintenance::LineEntry(int row, bool oneLine) {
  // The loop ends after row 10, or at once for row 0, and both lead to the question. More lines
  // are then added from there on the next page.
  for (; row >= 1 && row <= kLinesPerPage; ++row) {
    const LineEnd end = EnterLine(row);
    switch (end) {
      case LineEnd::Written:
        if (oneLine) return Next::Question;
        continue;
      case LineEnd::Stop:
      case LineEnd::Undo:
        return Next::Question;
      // The first line of a new entry was given up, so nothing is on file under this key. The
      // screen is drawn anew with the first entry of the file, or blank when there is none, and
      // the key is asked again.
      case LineEnd::FirstRowUndo: {
        ShowMarkup("[C]<>");
        ShowMarkup(table_.labels + "<>");
        if (auto first = files_.First(kAllocationFile)) ShowEntry(*first);
        else ClearEntry();
        return Next::Key;
      }
      case LineEnd::Deleted:
        LoadLines();
        if (lines_.empty()) {
          page_ = 1;
          ShowPage();
          return Next::Add;
        }
        if (!LineAt(1)) page_ = 1;
        ShowPage();
        return Next::Question;
      // The record no longer matches what was read, so the entry is loaded again to show its
      // present lines and record numbers. It may have no lines left, which leads to the add
      // question.
      case LineEnd::Stale:
        ShowMessageCode("194");
        page_ = 1;
        LoadLines();
        ShowPage();
        return lines_.empty() ? Next::Add : Next::Question;
      case LineEnd::DiskFull:
        ShowMessageText(kDiskFullText);
        return Next::Key;
    }
  }
  return Next::Question;
}

AllocationMaintenance::LineEnd AllocationMaintenance::EnterLine(int row) {
  auto& screen = SharedScreen();
  auto& jc = JobCostShared();
  const JcEntry* existing = LineAt(row);
  const bool isNew = existing == nullptr;
  // Editing works on this copy, and `kept` holds the state before it for undo and for seeing
  // whether anything changed. The record number is copied too, because `existing` points into
  // lines_.
  std::string line = existing ? existing->record : key_.substr(0, 9) + std::string(kAllocationLength - 9, ' ');
  if (isNew) {
    // Gives both amounts a stored zero instead of blanks, so a line saved with F10 before they are
    // reached still holds valid numbers.
    JcValue zero;
    PutFieldValue(FieldAt(kPercent), zero, line);
    PutFieldValue(FieldAt(kDollars), zero, line);
  }
  const std::string kept = line;
  const int32_t number = existing ? existing->number : 0;
  // On an existing line only the amounts are asked. Another target takes a delete and a new line.
  const std::vector<int> fields = isNew ? std::vector<int>{kToPhase, kToCost, kPercent, kDollars}
                                        : std::vector<int>{kPercent, kDollars};
  const int screenRow = kFirstLineRow + row - 1;
  ShowTextAt(1, screenRow, TwoDigits(row), 2);
  for (int field = kToPhase; field <= kDollars; ++field)
    ShowFieldValue(LineField(field, row), FieldValueOf(FieldAt(field), line));

  // An unchanged line touches no file and sets no flag. After a real write the lines are loaded
  // again, so that LineAt sees this row as filled and holds its record number.
  const auto write = [&]() -> LineEnd {
    ClearLineDescriptions();
    if (isNew) {
      int32_t added = 0;
      const JcWrite written = files_.Add(kAllocationFile, line, added);
      if (written == JcWrite::DiskFull) return LineEnd::DiskFull;
      if (written != JcWrite::Written) return LineEnd::Stop;
    } else if (line != kept) {
      const JcWrite written = files_.Rewrite(kAllocationFile, number, line);
      if (written == JcWrite::Refused) return LineEnd::Stale;
      if (written != JcWrite::Written) return LineEnd::Stop;
    } else {
      return LineEnd::Written;
    }
    jc.DataChanged = true;
    edited_ = true;
    LoadLines();
    return LineEnd::Written;
  };
  // Puts the screen back only, as nothing has been written yet. Row 1 of page 1 can be new only
  // when the entry has no lines, hence its own result.
  const auto undo = [&]() -> LineEnd {
    ClearLineDescriptions();
    if (isNew) {
      if (row == 1 && page_ == 1) return LineEnd::FirstRowUndo;
      ShowMarkup("[M" + TwoDigits(screenRow) + "01K]<>");
    } else {
      for (int field = kToPhase; field <= kDollars; ++field)
        ShowFieldValue(LineField(field, row), FieldValueOf(FieldAt(field), kept));
    }
    return LineEnd::Undo;
  };

  const std::string bar = std::string("2 F2 - Lookup|8 F8 - Undo Line|0 F10 - Done") + (isNew ? "" : "|7 F7 - Delete");
  size_t at = 0;
  for (;;) {
    SetHotKeyBar(bar);
    const int field = fields[at];
    const JcField f = LineField(field, row);
    JcValue value = FieldValueOf(f, line);
    const bool code = field == kToPhase || field == kToCost;
    const uint16_t key = EditFieldValue(f, value, std::string(code ? "2" : "") + (isNew ? "" : "7") + "8 0");
    if (key == kKeyF8) return undo();
    if (key == kKeyF7 && !isNew) {
      if (!ChangesAllowed()) {
        ShowMessageCode("192");
        continue;
      }
      bool escaped = false;
      if (!AskYesNoAt(kQuestionRow, 1, std::string("DELETE ") + kWord + " (Y/N):", false, escaped)) continue;
      // A refused delete means a stale screen. After another failure the line stays open for
      // editing and lines_ is unchanged.
      const JcWrite deleted = files_.Delete(kAllocationFile, number, key_.substr(0, 9));
      if (deleted == JcWrite::Refused) return LineEnd::Stale;
      if (deleted != JcWrite::Written) continue;
      jc.DataChanged = true;
      edited_ = true;
      ClearLineDescriptions();
      return LineEnd::Deleted;
    }
    if (screen.InputResult == 1 || screen.InputResult == 2) {
      ShowFieldValue(f, FieldValueOf(f, line));
      if (at > 0) {
        --at;
        // From the percent, one step back lands on the cost code; if the phase keeps none, a
        // second step goes on to the phase.
        if (fields[at] == kToCost && PhaseWithoutCostCodes(FieldValueOf(FieldAt(kToPhase), line).text) && at > 0)
          --at;
      }
      continue;
    }
    if (key == kKeyF2 && code) {
      PickCode(f, value, line);
      continue;
    }
    const bool forward = key == kKeyEnter || key == kKeyTab || key == kKeyDown;
    // F10 here drops the row, since its codes are not complete. In later fields F10 checks the
    // current value and writes the line. The result of undo is replaced by Stop, so the question
    // follows even on the first row.
    if (key == kKeyF10 && isNew && field == kToPhase) {
      undo();
      return LineEnd::Stop;
    }
    if (!forward && key != kKeyF10) continue;
    if (const std::string failed = Check(f, value); !failed.empty()) {
      ShowMessageCode(failed);
      continue;
    }
    PutFieldValue(f, value, line);
    ShowFieldValue(f, value);
    if (code) ShowDescription(f, value);
    bool costChecked = field == kToCost;
    if (field == kToPhase && PhaseWithoutCostCodes(value.text)) {
      JcValue all;
      all.text = PadText(kAllCostCode, 6);
      PutFieldValue(FieldAt(kToCost), all, line);
      ShowFieldValue(LineField(kToCost, row), all);
      ShowDescription(LineField(kToCost, row), all);
      ++at;  // the cost code is passed over
      costChecked = true;
    }
    // A warning only: the line can still be written. It is also given when "ALL" was filled in,
    // which is why costChecked is set there.
    if (costChecked && DuplicateTarget(line, number)) ShowMessageCode("188");
    if (key == kKeyF10) return write();
    if (++at >= fields.size()) return write();
  }
}

void AllocationMaintenance::Run() {
  // Nothing is held yet at this return. The hold taken next is released in the Leave case, the
  // only way out of the loop.
  if (!files_.Open(table_.files)) return;  // told; the menu ran
  HoldJobCostModuleShared();
  ShowMarkup("[C]<>");
  ShowMarkup(table_.labels + "<>");
  // Shown before the key is asked, so its key fields are the proposed values of the first
  // KeyEntry.
  if (auto first = files_.First(kAllocationFile)) ShowEntry(*first);
  Next next = Next::Key;
  for (;;) {
    switch (next) {
      case Next::Key: next = KeyEntry(kFromPhase); break;
      case Next::Kind: next = KeyEntry(kKind); break;
      case Next::Question: next = Question(); break;
      case Next::Add: next = AddQuestion(); break;
      case Next::Leave:
        RequestAutomaticBackupIfChanged();
        ReleaseJobCostModule();
        ShowJobCostMenu();
        return;
    }
  }
}

}  // namespace

void MaintainAllocations() {
  AllocationMaintenance maintenance;
  maintenance.Run();
}

}  // namespace suite
