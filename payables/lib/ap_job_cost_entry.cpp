// Job-cost distribution entry; see ap_job_cost_entry.h.
#include "payables/lib/ap_job_cost_entry.h"

#include <algorithm>
#include <cmath>

#include "common/lookup/lookup_list.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// The lines are edited as a record of the screen-only layout: per line job (C 6),
// phase (C 2), cost code (C 6) and amount (Q 8), on screen 3 from edit value 31.
constexpr std::string_view kLinesLayout =
    "6,C,2,C,6,C,8,Q,6,C,2,C,6,C,8,Q,6,C,2,C,6,C,8,Q,6,C,2,C,6,C,8,Q,6,C,2,C,6,C,8,Q,0,0";
// The form's window is tied to this screen number, the markup line and the first edit value
// together: with five lines of four fields it occupies edit values 31 to 50, so another form that
// must keep its values while this window is open has to stay outside that range.
constexpr int kLinesScreen = 3;
constexpr int kLinesMarkupLine = 30;
constexpr int kFirstEditValue = 31;
constexpr int kFieldsPerLine = 4;
enum LineField : int { kJobField = 1, kPhaseField = 2, kCostField = 3, kAmountField = 4 };

constexpr int kJobWidth = 6, kPhaseWidth = 2, kCostWidth = 6;
constexpr int kJobColumn = 18, kPhaseColumn = 33, kCostColumn = 44, kAmountColumn = 55;
// Blank-padded to the six characters of a cost code, because it is compared with padded codes by
// plain string equality; "ALL" without the blanks would not match.
const std::string kAllCode = "ALL   ";

// True for an empty string as well as for one of blanks, so codes that were never padded and
// padded ones test alike.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

int ScreenLineOf(int line, int field) { return (line - 1) * kFieldsPerLine + field; }
size_t EditIndex(int line, int field) { return static_cast<size_t>(kFirstEditValue + ScreenLineOf(line, field) - 1); }

std::string& EditCode(int line, int field) { return PayablesEditValues().ScreenTexts[EditIndex(line, field)]; }
double& EditAmount(int line) { return PayablesEditValues().ScreenNumbers[EditIndex(line, kAmountField)]; }

std::string Row(int row) { return TwoDigits(row); }

// Needs the layout of kScreenOnlySlot to be read already, since clearing and setting fields both
// go by it. SetFieldText pads the codes, so lines that start as empty strings become blank fields
// of full width.
std::string LinesRecord(const JobCostLines& lines) {
  std::string r = ClearRecordFields(kScreenOnlySlot);
  for (int k = 1; k <= kJobCostLineCount; ++k) {
    const JobCostLine& l = lines[static_cast<size_t>(k - 1)];
    SetFieldText(kScreenOnlySlot, ScreenLineOf(k, kJobField), l.job, r);
    SetFieldText(kScreenOnlySlot, ScreenLineOf(k, kPhaseField), l.phase, r);
    SetFieldText(kScreenOnlySlot, ScreenLineOf(k, kCostField), l.costCode, r);
    SetFieldNumber(kScreenOnlySlot, ScreenLineOf(k, kAmountField), l.amount, r);
  }
  return r;
}

// The codes come back at full field width, blank-padded, which is how the caller's lines keep
// them. Amounts are rounded again, so no fraction of a cent reaches the posting.
void LinesFromRecord(const std::string& r, JobCostLines& lines) {
  for (int k = 1; k <= kJobCostLineCount; ++k) {
    JobCostLine& l = lines[static_cast<size_t>(k - 1)];
    l.job = GetField(kScreenOnlySlot, ScreenLineOf(k, kJobField), r);
    l.phase = GetField(kScreenOnlySlot, ScreenLineOf(k, kPhaseField), r);
    l.costCode = GetField(kScreenOnlySlot, ScreenLineOf(k, kCostField), r);
    l.amount = RoundCents(FieldNumber(kScreenOnlySlot, ScreenLineOf(k, kAmountField), r));
  }
}

// The lines' screen definition: line k on row + 5 + k.
std::string LinesDefinition(int row) {
  const std::string mask = JobCostInterfaced() ? "\"!2 80\"" : "\"!  80\"";
  std::string d;
  for (int k = 1; k <= kJobCostLineCount; ++k) {
    // With the window at row 4 the five lines stand on rows 10 to 14; ShowAllAt and the pick lists
    // use the same row + 5 + line, so the three must move together.
    const std::string r = std::to_string(row + 5 + k);
    const std::string n = std::to_string(k);
    d += std::to_string(ScreenLineOf(k, kJobField)) + ",\"Job " + n + "\"," + r + "," + std::to_string(kJobColumn) +
         ",6," + mask + ",500\n";
    d += std::to_string(ScreenLineOf(k, kPhaseField)) + ",\"Phase " + n + "\"," + r + "," +
         std::to_string(kPhaseColumn) + ",2," + mask + ",501\n";
    d += std::to_string(ScreenLineOf(k, kCostField)) + ",\"Cost Code " + n + "\"," + r + "," +
         std::to_string(kCostColumn) + ",6," + mask + ",502\n";
    d += std::to_string(ScreenLineOf(k, kAmountField)) + ",\"Amount " + n + "\"," + r + "," +
         std::to_string(kAmountColumn) + ",11,\"!  80\",503\n";
  }
  return d + "0,0,0,0,0,,000\n";
}

std::vector<std::string> WindowLabels(int row) {
  return {"[M" + Row(row) + "01KR]",
          "Amount To Distribute To Job Cost: ",
          "[M" + Row(row + 2) + "01LR]",
          "[S15]Job Number   Phase Code   Cost Code     Amount[R]",
          "[S15]----------  ------------ ----------- ---------------",
          "<>"};
}

// Adds the edit values, not the record, so it is right only once FieldToText has filled them. The
// sum is rounded again because cents are not exact in binary: 0.10 + 0.20 gives slightly more than
// 0.30 until it is rounded.
double LinesTotal() {
  double total = 0;
  for (int k = 1; k <= kJobCostLineCount; ++k) total += RoundCents(EditAmount(k));
  return RoundCents(total);
}

// The rule and the total follow the last line directly: rows 15 and 16 for a window at row 4.
// DistributeToJobCost clears down to row + 12, so a total placed lower would be left out of that
// clearing.
void ShowTotal(int row) {
  double total = LinesTotal();
  ShowMarkup("[M" + Row(row + 11) + "01KS52]===============<>");
  InputField("[M" + Row(row + 12) + "01K][H]<Q" + Row(row + 12) + std::to_string(kAmountColumn) + "11!", {total});
}

void ShowAllAt(int row, int line) {
  ShowMarkup("[M" + Row(row + 5 + line) + std::to_string(kCostColumn) + "L]" + MarkupLiteral(kAllCode) + "<>");
}

// A line holding only a code or only an amount is not empty and must then pass the full check. The
// absolute value makes a negative amount count as an entry too.
bool LineIsEmpty(const JobCostLine& l) {
  return IsBlank(l.job) && IsBlank(l.phase) && IsBlank(l.costCode) && std::fabs(RoundCents(l.amount)) < 0.01;
}

// Turns the argument order of JobCostLookup into that of JobCostRecordExists, so CheckJobCostLines
// can run against the real masters here and against any other look-up elsewhere.
bool FileLookup(int16_t slot, const std::string& key, bool& costedByCostCode) {
  return JobCostRecordExists(key, slot, costedByCostCode);
}

// What the form's validation needs beyond the edit values. It is captured by reference, so
// toDistribute can be filled in after the form is set up but must be set before the form runs.
struct Window {
  int row = 4;
  double toDistribute = 0;
};

// The check of one field left with `key`, or of every line (line 0). 0 when it
// passes, else the screen line to go to.
int ValidateJobCostLine(const Window& w, int screenLine, uint16_t key) {
  // The whole form is checked on a copy of the edit values, as CheckJobCostLines may change cost
  // codes in the lines it is given.
  if (screenLine == 0) {
    JobCostLines lines;
    for (int k = 1; k <= kJobCostLineCount; ++k)
      lines[static_cast<size_t>(k - 1)] = {EditCode(k, kJobField), EditCode(k, kPhaseField), EditCode(k, kCostField),
                                           EditAmount(k)};
    const JobCostLinesCheck check = CheckJobCostLines(lines, w.toDistribute, FileLookup);
    // Cost codes forced to "ALL" in the copy are carried back to the edit values and the screen
    // before the result is looked at, so they show even when a later line fails.
    for (int k = 1; k <= kJobCostLineCount; ++k)
      if (lines[static_cast<size_t>(k - 1)].costCode == kAllCode && EditCode(k, kCostField) != kAllCode) {
        EditCode(k, kCostField) = kAllCode;
        ShowAllAt(w.row, k);
      }
    if (check.code.empty()) return 0;
    ShowFormMessage(check.code);
    return ScreenLineOf(check.line, check.field);
  }

  const int line = (screenLine - 1) / kFieldsPerLine + 1;
  const int field = (screenLine - 1) % kFieldsPerLine + 1;
  const bool back = IsBackKey(key);
  const int lineRow = w.row + 5 + line;
  const int nextJob = line == kJobCostLineCount ? ScreenLineOf(1, kJobField) : ScreenLineOf(line + 1, kJobField);
  bool costedByCostCode = true;
  switch (field) {
    case kJobField: {
      std::string& job = EditCode(line, kJobField);
      job = PadText(job, kJobWidth);
      // A blank code opens the list unless the user is moving back, so going up through an empty
      // line is not interrupted. The list writes into the edit value through the reference, and
      // leaving it without a choice keeps the code as it was.
      if (key == kKeyF2 || (IsBlank(job) && !back)) {
        PickJobCostCode(kJobMasterSlot, lineRow, kJobColumn, job);
        job = PadText(job, kJobWidth);
      }
      if (IsBlank(job)) return back ? 0 : nextJob;  // an empty line is passed over
      if (!JobCostRecordExists(job, kJobMasterSlot, costedByCostCode)) {
        ShowFormMessage("083");
        return screenLine;
      }
      return 0;
    }
    case kPhaseField: {
      std::string& phase = EditCode(line, kPhaseField);
      phase = PadText(phase, kPhaseWidth);
      if (key == kKeyF2 || (IsBlank(phase) && !back)) {
        PickJobCostCode(kPhaseMasterSlot, lineRow, kPhaseColumn, phase);
        phase = PadText(phase, kPhaseWidth);
      }
      // Moving back may leave the phase blank; moving forward, a blank phase goes through the
      // look-up like any other code, which accepts it when job cost is not interfaced.
      if (back && IsBlank(phase)) return 0;
      if (!JobCostRecordExists(phase, kPhaseMasterSlot, costedByCostCode)) {
        ShowFormMessage("084");
        return screenLine;
      }
      if (!costedByCostCode) {
        EditCode(line, kCostField) = kAllCode;
        ShowAllAt(w.row, line);
        return back ? 0 : ScreenLineOf(line, kAmountField);
      }
      return 0;
    }
    case kCostField: {
      std::string& cost = EditCode(line, kCostField);
      cost = PadText(cost, kCostWidth);
      // Only the flag is wanted, not whether the phase exists. The phase is read again because the
      // cost code can be reached without passing the phase check just before, for instance by
      // moving back from the amount.
      JobCostRecordExists(EditCode(line, kPhaseField), kPhaseMasterSlot, costedByCostCode);
      if (!costedByCostCode) {
        cost = kAllCode;
        ShowAllAt(w.row, line);
        return 0;
      }
      if (key == kKeyF2 || (IsBlank(cost) && !back)) {
        PickJobCostCode(kCostCodeMasterSlot, lineRow, kCostColumn, cost);
        cost = PadText(cost, kCostWidth);
      }
      if (back && IsBlank(cost)) return 0;
      bool unused = true;
      if (!JobCostRecordExists(cost, kCostCodeMasterSlot, unused)) {
        ShowFormMessage("085");
        return screenLine;
      }
      // "ALL" is kept for phases without cost codes, which returned above; here the phase does use
      // them, so "ALL" is refused even when the master holds such a key.
      if (JobCostInterfaced() && cost == kAllCode) {
        ShowFormMessage("102");
        return screenLine;
      }
      return 0;
    }
    default:
      // A missing amount is not refused here; the check of all lines reports it as "082", so the
      // user can leave the field and come back.
      EditAmount(line) = RoundCents(EditAmount(line));
      ShowTotal(w.row);
      return 0;
  }
}

AcceptResult AcceptLines() {
  auto& screen = SharedScreen();
  const std::string answer = InputPromptField("Accept (Y/N):", 20, 1, "Y", "YN", "{  8}", "");
  const int key = screen.LastKey;
  ShowMarkup("[M2001K]<>");
  if (key == kKeyF8 || IsBackKey(key) || screen.InputResult > 1) return {FormAnswer::Abandon, 0};
  return {answer == "Y" ? FormAnswer::Yes : FormAnswer::No, 0};
}

// The amount to distribute: 0 asked and checked; 2 left with F8; -1 left with Escape.
int AskAmountToDistribute(int row, double documentAmount, double& amount) {
  auto& screen = SharedScreen();
  for (;;) {
    double value = amount;
    InputField("[H]<Q{!  80}" + Row(row + 1) + "3511505>", {value});
    if (screen.LastKey == kKeyF8) return 2;
    if (screen.InputResult > 1 || screen.LastKey == kKeyEscape) return -1;
    value = RoundCents(value);
    // Stored before the checks, so after a message the field starts again from the refused amount
    // instead of the earlier one.
    amount = value;
    if (value < 0.01) {
      ShowPayablesMessage("091");
      continue;
    }
    // The upper limit applies only to a document with a positive amount: for 500.00, an entry of
    // 500.01 is refused and 500.00 passes.
    if (documentAmount > 0 && value > RoundCents(documentAmount)) {
      ShowPayablesMessage("089");
      continue;
    }
    return 0;
  }
}

}  // namespace

// Stops at the first problem, so cost codes of later lines may not yet be forced to "ALL" when a
// code is returned. Amounts are added with their signs: 150.00 and -50.00 meet an amount of
// 100.00.
JobCostLinesCheck CheckJobCostLines(JobCostLines& lines, double amountToDistribute, const JobCostLookup& lookup) {
  double total = 0;
  for (const JobCostLine& l : lines) total += RoundCents(l.amount);
  if (RoundCents(total) != RoundCents(amountToDistribute)) return {"015", 1, kJobField};
  for (int k = 1; k <= kJobCostLineCount; ++k) {
    JobCostLine& l = lines[static_cast<size_t>(k - 1)];
    // Empty lines are skipped wherever they stand, so gaps between filled lines are allowed.
    if (LineIsEmpty(l)) continue;
    bool costedByCostCode = true;
    if (IsBlank(l.job)) return {"081", k, kJobField};
    if (!lookup(kJobMasterSlot, PadText(l.job, kJobWidth), costedByCostCode)) return {"083", k, kJobField};
    // Set back to true because the job look-up was handed the same variable; a value left over
    // from it must not decide how the phase is costed.
    costedByCostCode = true;
    if (!lookup(kPhaseMasterSlot, PadText(l.phase, kPhaseWidth), costedByCostCode)) return {"084", k, kPhaseField};
    if (!costedByCostCode) {
      l.costCode = kAllCode;
    } else {
      bool unused = true;
      if (!lookup(kCostCodeMasterSlot, PadText(l.costCode, kCostWidth), unused)) return {"085", k, kCostField};
      if (JobCostInterfaced() && PadText(l.costCode, kCostWidth) == kAllCode) return {"102", k, kCostField};
    }
    if (std::fabs(RoundCents(l.amount)) < 0.01) return {"082", k, kAmountField};
  }
  return {};
}

// Uses the shared file state of `slot` and puts the current file slot back before returning, so
// callers in the middle of other file work keep their slot. It leaves that master's key and
// position changed.
bool JobCostRecordExists(const std::string& key, int16_t slot, bool& costedByCostCode) {
  costedByCostCode = true;
  if (!JobCostInterfaced()) return true;
  auto& s = Shared();
  const int16_t kept = s.FileSlot;
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.KeyNumber[i] = 1;
  // The seek to the first entry only tells an empty master from one that lacks the code; without
  // it an empty master would refuse every code.
  s.RecordOperation = kSeekFirst;
  SeekKey();
  bool exists = true;
  if (s.FileStatus == kStatusNoEntries || s.FileStatus == kStatusEndOfKey) {
    exists = true;  // an empty master accepts every code
  } else if (s.FileStatus > kStatusKeyNotFound) {
    ReportPayablesFileError();
  } else {
    // Set after the first seek, since seeking puts the key it found into this same field.
    s.Files.KeyValue[i] = key;
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    if (s.FileStatus > kStatusKeyNotFound) ReportPayablesFileError();
    // The seek stops at the first key not below the wanted one, so finding an entry is not enough:
    // looking for "JOB10" may land on "JOB20", and the comparison makes that a miss. Trailing
    // blanks do not count.
    exists = EntryFound(s.FileStatus) && TrimTrailingBlanks(s.Files.KeyValue[i]) == TrimTrailingBlanks(key);
    if (exists && slot == kPhaseMasterSlot) {
      ReadRecord();
      if (s.FileStatus != kStatusOk) ReportPayablesFileError();
      const std::string& record = s.Files.RecordBuffer[i];
      // A record too short to hold position 28 counts as a phase without cost codes.
      costedByCostCode = record.size() >= 28 && record[27] == 'Y';
    }
  }
  s.FileSlot = kept;
  return exists;
}

void PickJobCostCode(int16_t slot, int row, int column, std::string& code) {
  if (!JobCostInterfaced()) return;
  auto& s = Shared();
  auto& screen = SharedScreen();
  const int keyLength = slot == kPhaseMasterSlot ? kPhaseWidth : kJobWidth;
  const char* title = slot == kJobMasterSlot     ? "Select J/C Code"
                      : slot == kPhaseMasterSlot ? "Select J/C Phase Code"
                                                 : "Select J/C Cost Code";
  const int lastRow = std::min(row + 12, 18);
  LookupDefinition d;
  // The second column starts right after the key and fills the list to 20 characters: 2 + 18 for a
  // phase, 6 + 14 for a job or cost code.
  d.ColumnStart = {1, static_cast<int16_t>(keyLength + 1), 0, 0, 0, 0};
  d.ColumnWidth = {static_cast<int16_t>(keyLength), static_cast<int16_t>(20 - keyLength), 0, 0, 0, 0};
  d.KeyStart = 1;
  d.KeyLength = static_cast<int16_t>(keyLength);
  d.KeyNumber = 1;
  d.Row = static_cast<int16_t>(std::clamp(row, 1, 17));
  d.Column = static_cast<int16_t>(std::clamp(column, 1, 50));
  d.Lines = static_cast<int16_t>(std::clamp(lastRow - row, 1, kLookupMaxLines));
  d.FileSlot = slot;
  const int16_t kept = s.FileSlot;
  int16_t status = 0;
  ShowLookupList(d, PadText(code, static_cast<size_t>(keyLength)), "", std::string(8, '\xFF'), title, status);
  if (screen.InputResult <= 1 && !s.Files.KeyValue[static_cast<size_t>(slot)].empty())
    code = PadText(s.Files.KeyValue[static_cast<size_t>(slot)], static_cast<size_t>(keyLength));
  else
    screen.LastKey = kKeyEscape;
  s.FileSlot = kept;
}

// The caller's lines change only when the form is accepted; on the other ways out the edits are
// dropped, though the amount to distribute may already have changed.
int DistributeToJobCost(int row, double documentAmount, double& amountToDistribute, JobCostLines& lines) {
  // Layout and screen definition come first: LinesRecord and FieldToText both work from them.
  ReadRecordLayout(kScreenOnlySlot, kLinesLayout);
  LoadScreenDefinition(kScreenOnlySlot, kLinesScreen, kLinesMarkupLine, LinesDefinition(row));
  Window w;
  w.row = row;

  PayablesForm form;
  form.slot = kScreenOnlySlot;
  form.screen = kLinesScreen;
  form.start = kFirstEditValue;
  form.markupLine = kLinesMarkupLine;
  form.labels = WindowLabels(row);
  form.validate = [&w](int line, uint16_t key) { return ValidateJobCostLine(w, line, key); };
  form.accept = AcceptLines;

  std::string record = LinesRecord(lines);
  ClearScreenRows(row, row + 12);
  ShowFormLabels(form);
  FieldToText(kScreenOnlySlot, record, kFirstEditValue, kLinesScreen);
  double shown = RoundCents(amountToDistribute);
  // Lines kept from an earlier pass through the window are shown before the amount is asked. The
  // total is meaningful only because FieldToText has just filled the edit values.
  if (LinesTotal() != 0) {
    ShowFormFields(form);
    ShowTotal(row);
  }
  InputField("[H]<Q" + Row(row + 1) + "3511!", {shown});
  amountToDistribute = RoundCents(amountToDistribute);
  const int asked = AskAmountToDistribute(row, documentAmount, amountToDistribute);
  if (asked == 2) return 2;
  if (asked == -1) return 0;
  w.toDistribute = amountToDistribute;

  const int result = RunPayablesForm(form, record);
  if (result == -1) LinesFromRecord(record, lines);
  return result == -1 ? -1 : 2;
}

JobCostStep AskJobCostDistribution(double amount, double& amountToDistribute, JobCostLines& lines, bool& accepted) {
  auto& screen = SharedScreen();
  const std::string answer = InputPromptField("Distribute To Job Cost (Y/N)?", 20, 1, "N", "YN", "", "");
  const int key = screen.LastKey;
  ShowMarkup("[M2001K]<>");
  const bool confirmed = key == kKeyEnter || key == kKeyTab || key == kKeyDown;
  if (screen.InputResult > 1 || !confirmed) return JobCostStep::BackToForm;
  // Answering no clears the flag of an earlier yes but keeps the lines, so they are at hand if the
  // user returns and answers yes.
  if (answer != "Y") {
    accepted = false;
    return JobCostStep::Post;
  }
  // Fills in the whole document amount on the first pass only: with a document of 250.00, an
  // amount of 0 becomes 250.00, while 100.00 entered earlier stays.
  if (std::fabs(amountToDistribute) < 0.01) amountToDistribute = amount;
  const int result = DistributeToJobCost(4, amount, amountToDistribute, lines);
  if (result == 2) return JobCostStep::Drop;
  if (result != -1) return JobCostStep::BackToForm;
  accepted = true;
  return JobCostStep::Post;
}

}  // namespace suite
