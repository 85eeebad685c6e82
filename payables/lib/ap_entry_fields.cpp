// The vendor-ID and invoice-number fields; see ap_entry_fields.h.
#include "payables/lib/ap_entry_fields.h"

#include <algorithm>

#include "common/lookup/lookup_list.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Asks for a vendor ID or an invoice number on the screen and looks the answer up by key 1,
// offering a pick list for F2 or a blank field. Each field puts its markup and settings into the
// shared screen, runs InputText and reads EditText and LastKey back. The seek leaves the file slot
// on what it found, for the caller to use. The vendor field returns after one try and leaves an
// unknown ID to its caller, while the invoice field asks again until a number is accepted or a
// back key leaves it.
bool LeavesAtOnce(int key) {
  return IsBackKey(key) || key == kKeyF10 || key == kKeyShiftF10;
}

// Stands `slot` on the entry of exactly `key` under key 1: 0, 105 when it is not on
// file; a failure of the file is reported.
int16_t SeekWholeKey(int16_t slot, const std::string& key) {
  auto& s = Shared();
  // The key is compared as well because a seek may succeed on the next greater key. That case ends
  // as not found without a report, since its status isn't above 105.
  if (SeekExactKey(slot, 1, key) && s.Files.KeyValue[static_cast<size_t>(slot)] == key) return kStatusOk;
  if (s.FileStatus > kStatusKeyNotFound) ReportPayablesFileError();
  return kStatusKeyNotFound;
}

// The "Select Vendor" list from `startKey`; the chosen ID or "".
std::string PickVendor(const std::string& startKey) {
  auto& s = Shared();
  LookupDefinition d;
  // The wide list (options field 36) adds address line 1 and the telephone.
  const bool wide = PayablesShared().WideVendorList;
  // Columns with start and width 0 are unused. The narrow list needs 31 characters of data, the
  // wide one 68, which is why the wide window starts at column 1.
  d.ColumnStart = {1, 7, static_cast<int16_t>(wide ? 32 : 0), static_cast<int16_t>(wide ? 117 : 0), 0, 0};
  d.ColumnWidth = {6, 25, static_cast<int16_t>(wide ? 23 : 0), static_cast<int16_t>(wide ? 14 : 0), 0, 0};
  d.KeyStart = 1;
  d.KeyLength = 6;
  d.KeyNumber = 1;
  d.Row = 2;
  d.Column = wide ? 1 : 16;
  d.Lines = 12;
  d.FileSlot = kVendorSlot;
  int16_t status = 0;
  // The list opens at startKey, but its limits, from empty to six 0xFF bytes, take in all vendors,
  // so the user can also page back.
  ShowLookupList(d, startKey, "", std::string(6, '\xFF'), "Select Vendor", status);
  if (SharedScreen().InputResult > 1) return {};
  return s.Files.KeyValue[kVendorSlot];
}

}  // namespace

int16_t EnterVendorID(std::string& vendorId, int row, int column, std::string_view prompt, std::string_view prefix) {
  auto& screen = SharedScreen();
  // An ID of the wrong length starts as six blanks, so Enter without typing opens the list.
  if (vendorId.size() != 6) vendorId = std::string(6, ' ');
  const int fieldColumn = column + static_cast<int>(prompt.size());
  // The closing character is left off because the field is run twice, with ">" for typing and "!"
  // after a choice from the list.
  const std::string head = std::string(prefix) + "[M" + TwoDigits(row) + TwoDigits(column) + "KL]" +
                           MarkupLiteral(prompt) + "[H]<A00" + TwoDigits(fieldColumn) + "06017";
  screen.MarkupStart = 0;
  screen.MarkupText() = head + ">";
  screen.EditText = vendorId;
  screen.EditTextAllowed.clear();
  screen.EditTextLength = 6;
  InputText();
  screen.EditTextLength = 0;
  const int key = screen.LastKey;
  // The caller's ID is left as it was here, whereas leaving the list below blanks it and reports
  // Escape.
  if (LeavesAtOnce(key)) return kVendorPromptLeft;
  vendorId = PadText(screen.EditText, 6);
  if (key == kKeyF2 || IsBlankText(vendorId)) {
    const std::string chosen = PickVendor(vendorId);
    if (chosen.empty()) {
      vendorId = std::string(6, ' ');
      screen.LastKey = kKeyEscape;
      return kVendorPromptLeft;
    }
    vendorId = PadText(chosen, 6);
    screen.MarkupText() = head + "!";
    screen.EditText = vendorId;
    InputText();
    // Replaces the key left from the list, so a chosen ID looks to the caller like a typed one.
    screen.LastKey = kKeyEnter;
  }
  return SeekWholeKey(kVendorSlot, VendorKey(vendorId));
}

std::string SelectInvoiceFromList(int16_t slot, const std::string& startKey, const std::string& endKey,
                                  int recordColumn, int columnWidth, int row, int column, std::string_view title) {
  auto& s = Shared();
  LookupDefinition d;
  d.ColumnStart = {static_cast<int16_t>(recordColumn), 0, 0, 0, 0, 0};
  d.ColumnWidth = {static_cast<int16_t>(columnWidth), 0, 0, 0, 0, 0};
  d.KeyStart = static_cast<int16_t>(recordColumn);
  d.KeyLength = static_cast<int16_t>(columnWidth);
  d.KeyNumber = 1;
  d.Row = static_cast<int16_t>(std::clamp(row, 1, 18));
  // The right limit depends on the width: 23 characters allow column 55 at most. columnWidth must
  // stay at 77 or less, or the upper limit would fall below the lower one, which std::clamp
  // doesn't allow.
  d.Column = static_cast<int16_t>(std::clamp(column, 1, 78 - columnWidth));
  d.Lines = 10;
  d.FileSlot = slot;
  int16_t status = 0;
  // startKey is both the opening place and the lower limit, so the user can't page back to another
  // vendor's records.
  ShowLookupList(d, startKey, startKey, endKey, title, status);
  if (SharedScreen().InputResult > 1) return {};
  return s.Files.KeyValue[static_cast<size_t>(slot)];
}

int16_t EnterInvoiceNumber(int row, int column, std::string_view prompt, const std::string& vendorId,
                           std::string& invoiceNumber, int width, std::string& record, bool mustBeNew,
                           std::string_view statuses, std::string_view listTitle) {
  auto& screen = SharedScreen();
  auto& s = Shared();
  // Numbers are padded to 23 characters for the key, so a wider field could take in text that has
  // no place there.
  width = std::clamp(width, 1, 23);
  const int fieldColumn = column + static_cast<int>(prompt.size());
  const std::string markup = "[M" + TwoDigits(row) + TwoDigits(column) + "KL]" + MarkupLiteral(prompt) + "[H]<A" +
                             (listTitle.empty() ? "" : "{2}") + "00" + TwoDigits(fieldColumn) + TwoDigits(width) +
                             "200>";
  for (;;) {
    screen.MarkupStart = 0;
    screen.MarkupText() = markup;
    screen.EditText = TrimTrailingBlanks(invoiceNumber);
    screen.EditTextAllowed.clear();
    screen.EditTextLength = static_cast<int16_t>(width);
    InputText();
    screen.EditTextLength = 0;
    const int key = screen.LastKey;
    if (IsBackKey(key)) {
      screen.InputResult = 2;
      return 2;
    }
    std::string number = PadText(screen.EditText, 23);
    if (key == kKeyF2 || IsBlankText(number)) {
      // Without a list a blank number is just asked for again, so it is never accepted. The test
      // on statuses also protects front() and back() below.
      if (listTitle.empty() || statuses.empty()) continue;
      // The range runs from the first status to the last, so `statuses` must be in ascending
      // order; "13" also takes in records of status "2".
      const std::string chosen = SelectInvoiceFromList(
          kInvoiceSlot, InvoiceKey1(vendorId, statuses.front(), ""),
          PadText(vendorId, 6) + std::string(1, statuses.back()) + std::string(23, '\xFF'), 7, 23, row + 1,
          fieldColumn, listTitle);
      if (chosen.empty()) continue;
      number = PadText(chosen, 23);
    }
    bool found = false;
    // Statuses are tried in the order given and the first match wins, even if the number is also
    // on file under a later one.
    for (char status : statuses) {
      if (SeekWholeKey(kInvoiceSlot, InvoiceKey1(vendorId, status, number)) != kStatusOk) continue;
      s.FileSlot = kInvoiceSlot;
      ReadRecord();
      if (s.FileStatus != kStatusOk) ReportPayablesFileError();
      // Filled in even when mustBeNew then refuses the number, so `record` means something only
      // after a return of 0.
      record = s.Files.RecordBuffer[kInvoiceSlot];
      found = true;
      break;
    }
    if (mustBeNew && found) {
      ShowPayablesMessage("023");
      continue;
    }
    if (!mustBeNew && !found) {
      ShowPayablesMessage("020");
      continue;
    }
    // Set only on acceptance, so after a refusal the field shows the earlier number again. The
    // caller gets it padded to 23 characters.
    invoiceNumber = number;
    screen.InputResult = 0;
    return 0;
  }
}

}  // namespace suite
