// The options' accounts and G/L account entry; see ap_accounts.h.
#include "payables/lib/ap_accounts.h"

#include <algorithm>
#include <cmath>

#include "common/lookup/lookup_list.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_shared.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr std::string_view kPostingType = "2 ";

// SeekKey over the chart that steps past every entry that is not a posting account,
// in the direction of the operation asked: the lookup list then pages over posting
// accounts only.
void SeekPostingAccount() {
  auto& s = Shared();
  // The loop below overwrites the operation with single steps, so the caller's own is kept here
  // and put back at the end.
  const int16_t operation = s.RecordOperation;
  const auto slot = static_cast<size_t>(s.FileSlot);
  const bool back = operation == kSeekPrevious || operation == kSeekLast || operation == kSeekPreviousPage;
  SeekKey();
  // A status of key not found still leaves the seek on a neighbouring entry, so it is examined
  // like a found one. Other statuses, such as the end of the key, stop the loop, which keeps it
  // from running on when no posting account is left.
  while ((EntryFound(s.FileStatus) || s.FileStatus == kStatusKeyNotFound) && !IsPostingAccountKey(s.Files.KeyValue[slot])) {
    s.RecordOperation = back ? kSeekPrevious : kSeekNext;
    SeekKey();
  }
  s.RecordOperation = operation;
}

void ReadChartRecord() { ReadRecord(); }

}  // namespace

std::string ReadPayablesOptions(int16_t slot) {
  auto& s = Shared();
  if (!ReadRecordByExactKey(slot, 1, std::string(kPayablesOptionsKey))) return {};
  // This is a reference, so the passwords are blanked in the slot's shared buffer as well as in
  // the returned copy. A rewrite from that buffer would store the blanks.
  std::string& buffer = s.Files.RecordBuffer[static_cast<size_t>(slot)];
  // The record is brought to its full length first, so that each field position exists. The layout
  // is that of kOptionsSlot even when the record was read into another slot.
  buffer.resize(static_cast<size_t>(RecordLength(kOptionsSlot)), ' ');
  SetFieldText(kOptionsSlot, 2, "", buffer);
  SetFieldText(kOptionsSlot, 3, "", buffer);
  return buffer;
}

double ReadDiscountAccount(int16_t slot) {
  const std::string options = ReadPayablesOptions(slot);
  // 0 means either that the options record is missing or that no account is set; callers cannot
  // tell the two apart.
  return options.empty() ? 0 : FieldNumber(kOptionsSlot, kOptDiscountAccount, options);
}

void AccountTableFromOptions(const std::string& options, int firstField, std::vector<std::string>& lines,
                             AccountTable& accounts) {
  lines.clear();
  accounts.fill(0);
  for (int code = 1; code <= 9; ++code) {
    // Codes map to consecutive fields: with firstField 17, code 3 is read from field 19. If only
    // codes 1 and 3 are set, accounts[0] is 2 and there are two lines, the second for code 3, so a
    // line's place in the list is not its code.
    const double account = options.empty() ? 0 : FieldNumber(kOptionsSlot, firstField + code - 1, options);
    accounts[static_cast<size_t>(code)] = account;
    if (account == 0) continue;
    accounts[0] += 1;
    lines.push_back(" " + std::to_string(code) + " -" + ChartAccountText(account));
  }
}

void LoadAPAccounts(std::vector<std::string>& lines, AccountTable& accounts) {
  AccountTableFromOptions(ReadPayablesOptions(kOptionsSlot), kOptFirstAPAccount, lines, accounts);
}

void LoadCashAccounts(std::vector<std::string>& lines, AccountTable& accounts) {
  AccountTableFromOptions(ReadPayablesOptions(kOptionsSlot), kOptFirstCashAccount, lines, accounts);
}

std::string ChartAccountText(double account) {
  return account == 0 ? std::string(6, ' ') : GLTransferAccountText(account);
}

bool IsPostingAccountKey(const std::string& chartKey) {
  // The length test comes first because substr throws when it starts past the end of a short key.
  return chartKey.size() >= 8 && std::string_view(chartKey).substr(6, 2) == kPostingType;
}

std::string SelectGLAccountFromList(const std::string& startKey, int rows, int row, int column) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  // The lookup works on the chart's slot, so the caller's current slot is kept and restored before
  // returning.
  const int16_t kept = s.FileSlot;
  LookupDefinition d;
  d.ColumnStart = {1, 7, 0, 0, 0, 0};
  d.ColumnWidth = {6, 25, 0, 0, 0, 0};
  d.KeyStart = 1;
  // Only the account part of the key is entered in the list; the two type characters after it are
  // left out.
  d.KeyLength = 6;
  d.KeyNumber = 1;
  d.Row = static_cast<int16_t>(std::clamp(row, 1, 18));
  d.Column = static_cast<int16_t>(std::clamp(column, 1, 40));
  d.Lines = static_cast<int16_t>(std::clamp(rows, 1, kLookupMaxLines));
  d.FileSlot = kGLChartSlot;
  static const LookupFileCalls kPostingAccounts{&SeekPostingAccount, &ReadChartRecord};
  int16_t status = 0;
  // Eight bytes of FF sort after any account key, so the list has no upper limit but the end of
  // the chart.
  ShowLookupList(d, startKey, "", std::string(8, '\xFF'), "Select G/L Account", status, kPostingAccounts);
  std::string chosen;
  if (screen.InputResult <= 1) chosen = s.Files.KeyValue[kGLChartSlot].substr(0, 6);
  else screen.LastKey = kKeyEscape;
  s.FileSlot = kept;
  return chosen;
}

void EnterGLAccount(int row, int column, double account, double& result) {
  // The result is set before anything can return, so leaving the list or having no general ledger
  // keeps the old account.
  result = account;
  if (!GLInterfaced()) return;
  // The list takes up to 12 rows but does not pass row 18: from row 2 it gets 12, from row 10 it
  // gets 8, and from row 18 the lower limit gives it 1.
  const int lastRow = std::min(row + 12, 18);
  const int rows = std::max(lastRow - row, 1);
  const std::string chosen = SelectGLAccountFromList(ChartAccountText(account), rows, row, column);
  if (chosen.empty()) {
    SharedScreen().LastKey = kKeyEscape;
    return;
  }
  result = DigitsValue(chosen);
}

bool ValidateGLAccount(double account) {
  if (!GLInterfaced()) return true;
  auto& s = Shared();
  const int16_t kept = s.FileSlot;
  s.FileSlot = kGLChartSlot;
  s.Files.KeyNumber[kGLChartSlot] = 1;
  // This first seek only finds out whether the chart has any entries. An empty one skips the
  // comparison, and the account is accepted.
  s.RecordOperation = kSeekFirst;
  SeekKey();
  bool valid = true;
  if (s.FileStatus != kStatusNoEntries && s.FileStatus != kStatusEndOfKey) {
    const std::string text = ChartAccountText(account);
    s.Files.KeyValue[kGLChartSlot] = text;
    // The six-character text is shorter than the eight-character keys, so the seek aims at the
    // first key not below it. For 20000 it looks for " 20000" and can land on " 200002 ", which
    // passes. If it lands on " 201002 " the first six characters differ, and the account is
    // refused.
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    const std::string& key = s.Files.KeyValue[kGLChartSlot];
    valid = (EntryFound(s.FileStatus) || s.FileStatus == kStatusKeyNotFound) && key.compare(0, 6, text) == 0 &&
            IsPostingAccountKey(key);
  }
  s.FileSlot = kept;
  return valid;
}

}  // namespace suite
