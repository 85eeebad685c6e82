// The shared invoicing routines; see invoicing_routines.h.
#include "invoicing/lib/invoicing_routines.h"

#include <cmath>
#include <cstdio>

#include "common/lookup/lookup_list.h"
#include "invoicing/lib/area_records.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoice_field.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Turns values held in shared state into text, keyed records and screen fields for the invoicing
// programs. Option records pass through one path: the layout transfer packs or unpacks fields
// around ReadWriteOptionsRecord, which reads by key and then rewrites or adds. The header and item
// readers build a key from the current values and leave a found flag beside the buffered record.
// The screen fields work through the shared edit text, last key and input result, so callers must
// set the markup lines and open the file slots first.
void RoundInvoicingAmount(double value, int places, double& result) { result = RoundToPlaces(value, places); }

// Rounding comes before printing because printf would otherwise round the binary value by its own
// rule. A value that rounds to zero is replaced by plain 0.0, so -0.001 at 2 places gives "0.00"
// and not "-0.00". Places outside 0 to 10 are clamped.
std::string FormatDecimal(double value, int places) {
  places = std::max(0, std::min(places, 10));
  const double rounded = RoundToPlaces(value, places);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, rounded == 0 ? 0.0 : rounded);
  return text;
}

std::string PadNumber(int number, int width, int pad) {
  const bool negative = number < 0;
  // Widening to long long before negating matters for the lowest int, whose positive counterpart
  // does not fit in an int.
  std::string digits = std::to_string(negative ? -static_cast<long long>(number) : static_cast<long long>(number));
  const size_t w = static_cast<size_t>(std::max(width, 0));
  if (pad != 0) {
    std::string text = (negative ? "-" : "") + digits;
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
  }
  // The sign takes one place of the width, so -42 in width 5 has room for four digits and becomes
  // "-0042"; with blank padding it would be "  -42". A width of zero or less adds no padding.
  const size_t room = negative && w > 0 ? w - 1 : w;
  if (digits.size() < room) digits.insert(0, room - digits.size(), '0');
  return (negative ? "-" : "") + digits;
}

// ---- Records of the options file ---------------------------------------------

int ReadWriteOptionsRecord(std::string& record, int mode) {
  // Sizing the record first guarantees that the two key bytes exist and that a write covers the
  // full record length. It happens even when the key then proves blank.
  record.resize(static_cast<size_t>(kOptionsFileRecordLength), ' ');
  const std::string key = record.substr(0, 2);
  if (key == "  " || key == std::string(2, '\0')) return 0;
  auto& s = Shared();
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::Options);
  // The read is done for writes too: it decides between rewrite and add, and the rewrite below
  // relies on the slot standing on this record.
  const bool found = ReadArRecordByKey(slot, key);
  if (mode != 0) {
    if (found) {
      // RewriteRecord takes no arguments; it works on the slot named in FileSlot and that slot's
      // buffer, so both must be set before the call.
      s.FileSlot = slot;
      s.Files.RecordBuffer[static_cast<size_t>(slot)] = record;
      RewriteRecord();
    } else {
      AddRecordWithKeys(slot, record, {key});
    }
  } else if (found) {
    record = s.Files.RecordBuffer[static_cast<size_t>(slot)];
    record.resize(static_cast<size_t>(kOptionsFileRecordLength), ' ');
  } else {
    // An absent record still ends in -1, so callers cannot tell it from a stored one by the
    // result; they receive the key followed by blanks.
    record = key + std::string(kOptionsFileRecordLength - 2, ' ');
  }
  return -1;
}

namespace {

// Transfers one record of a layout: read unpacks the stored bytes; write packs over
// the stored bytes (blank when there are none) so undeclared bytes stay.
template <class R>
int Transfer(const RecordLayout<R>& layout, std::string_view key, R& record, int mode) {
  // The key must be exactly two characters for the buffer to come out at the full record length.
  std::string bytes = std::string(key) + std::string(kOptionsFileRecordLength - 2, ' ');
  if (mode == 0) {
    const int result = ReadWriteOptionsRecord(bytes, 0);
    record = layout.Unpack(bytes);
    record.key = std::string(key);
    return result;
  }
  ReadWriteOptionsRecord(bytes, 0);
  // The key is forced on a copy, so a write uses the right key whatever the caller's record holds
  // and leaves that record unchanged.
  R stored = record;
  stored.key = std::string(key);
  layout.Pack(stored, bytes);
  return ReadWriteOptionsRecord(bytes, mode);
}

}  // namespace

int ReadWriteInvoiceMessage(InvoiceMessageRecord& message, int mode) {
  return Transfer(InvoiceMessageLayout(), kInvoiceMessageKey, message, mode);
}

int ReadWriteInvoiceLayout(int kind, InvoiceFormFirstRecord& first, InvoiceFormSecondRecord& second, int mode) {
  const auto keys = FormLayoutKeysOf(kind);
  if (!keys) return 0;
  if (kind != 3 && mode == -1) return 0;
  // The result of the first transfer is dropped; the caller gets the second record's result.
  Transfer(InvoiceFormFirstLayout(), keys->first, first, mode);
  return Transfer(InvoiceFormSecondLayout(), keys->second, second, mode);
}

// ---- Readers ---------------------------------------------------------------------

void ReadInvoiceHeader(char& status) {
  auto& inv = InvoicingShared();
  const bool repeating = inv.EntryMode == 2;
  // The caller's status is overwritten in this mode even when no record is found afterwards.
  if (repeating) status = kCurrentInvoice;
  const int16_t slot = inv.SlotOf(repeating ? InvoicingRole::RepeatingHeader : InvoicingRole::InvoiceHeader);
  const std::string key = repeating ? RepeatingInvoiceKey(ArShared().CurrentCustomerId, inv.CurrentInvoiceNumber)
                                    : InvoiceHeaderKey1(status, inv.CurrentInvoiceNumber);
  inv.RecordFoundFlag = ReadArRecordByKey(slot, key) ? -1 : 0;
}

void ReadInventoryItem() {
  auto& inv = InvoicingShared();
  const std::string key = ItemKey(inv.CurrentItemType, inv.CurrentDepartment, inv.CurrentItemNumber);
  inv.RecordFoundFlag = ReadArRecordByKey(inv.SlotOf(InvoicingRole::Items), key) ? -1 : 0;
}

// ---- Screens ---------------------------------------------------------------------

void EnterItemNumber() {
  auto& screen = SharedScreen();
  auto& inv = InvoicingShared();
  auto& s = Shared();
  const int16_t slot = inv.SlotOf(InvoicingRole::Items);
  // The markup line is saved before the field is shown so that it can be put back when the pick
  // list is left without a choice and the loop asks again.
  const std::string kept = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  while (true) {
    screen.EditText = PadText(inv.CurrentItemNumber, kItemNumberLength);
    screen.EditTextLength = kItemNumberLength;
    screen.EditTextAllowed.clear();
    InputText();
    // F10 is tested before the general exit check because it must report 3 whatever InputText
    // returned. Neither exit stores the typed text, so CurrentItemNumber keeps its earlier value.
    if (screen.LastKey == kKeyF10) {
      screen.InputResult = 3;
      return;
    }
    if (screen.InputResult > 1) return;
    const bool blank = screen.EditText.find_first_not_of(' ') == std::string::npos;
    if (screen.LastKey != kKeyF2 && !blank) break;
    // Type and padded department form the key prefix. The list runs from this prefix to the same
    // prefix followed by byte 255, which confines it to items of that type and department.
    const std::string low = std::string(1, inv.CurrentItemType) + PadText(inv.CurrentDepartment, kDepartmentLength);
    LookupDefinition d;
    d.ColumnStart = {2, 29, 0, 0, 0, 0};
    d.ColumnWidth = {18, 20, 0, 0, 0, 0};
    d.KeyStart = 1;
    d.KeyLength = kItemKeyLength;
    d.KeyNumber = 1;
    d.Row = 6;
    d.Column = 20;
    d.Lines = 12;
    d.FileSlot = slot;
    int16_t status = 0;
    ShowLookupList(d, low, low, low + std::string(1, '\xFF'), "SELECT INVENTORY ITEM", status);
    if (screen.InputResult > 1 || slot < 1) {
      screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = kept;
      continue;
    }
    screen.EditText = s.Files.RecordBuffer[static_cast<size_t>(slot)].substr(4, kItemNumberLength);
    break;
  }
  inv.CurrentItemNumber = PadText(screen.EditText, kItemNumberLength);
}

// Each pass rebuilds the markup and reloads the field from the number parameter, so text refused
// by the check is replaced by the earlier number. The parameter changes just before a return of
// true; leaving the field keeps it intact.
bool EnterInvoiceNumberField(const std::string& markup, char status, bool blankOpensList, std::string& number) {
  auto& screen = SharedScreen();
  auto& s = Shared();
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::InvoiceHeader);
  while (true) {
    screen.MarkupStart = 0;
    screen.MarkupText() = markup;
    screen.MarkupLines[1].clear();
    screen.EditText = PadText(number, kInvoiceNumberLength);
    screen.EditTextLength = kInvoiceNumberLength;
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.InputResult > 1 || screen.LastKey == kKeyEscape || screen.LastKey == kKeyUp ||
        screen.LastKey == kKeyShiftTab)
      return false;
    const bool blank = IsBlankText(screen.EditText);
    if (screen.LastKey == kKeyF2 || (blank && blankOpensList)) {
      const std::string typed = TrimTrailingBlanks(screen.EditText);
      LookupDefinition d;
      d.ColumnStart = {2, 18, 0, 0, 0, 0};
      d.ColumnWidth = {6, 25, 0, 0, 0, 0};
      d.KeyStart = 1;
      d.KeyLength = 7;
      d.KeyNumber = 1;
      d.Row = 5;
      d.Column = 35;
      d.Lines = 12;
      d.FileSlot = slot;
      const std::string low(1, status);
      int16_t listStatus = 0;
      // The list opens at the status plus the typed digits but may scroll over the whole status.
      // With status C and "0010" typed, it starts at "C0010" within the bounds "C" and "C" plus
      // byte 255.
      ShowLookupList(d, low + typed, low, low + std::string(1, '\xFF'), "SELECT INVOICE", listStatus);
      if (screen.InputResult > 1 || slot == 0) continue;  // nothing chosen: ask again
      // The chosen key begins with the status character, so the number is taken from position 1:
      // "C001004" gives "001004".
      number = s.Files.KeyValue[static_cast<size_t>(slot)].substr(1, kInvoiceNumberLength);
      return true;
    }
    // Reached when a blank does not open the list; the blank field is then a valid answer,
    // returned as a number made of blanks.
    if (blank) {
      number = std::string(kInvoiceNumberLength, ' ');
      return true;
    }
    std::string normalised;
    if (!NormaliseTypedInvoiceNumber(screen.EditText, ArShared().Options.autoNumbering == 'Y', normalised)) {
      ShowArMessage("", "An invoice number holds digits only.", PromptEnterToContinue());
      continue;
    }
    number = normalised;
    return true;
  }
}

// The price is cut to cents before four decimals are printed, so 3.499 shows as "3.5000".
std::string PriceCodeLine(int number, double price) {
  return std::to_string(number) + " - " + FormatDecimal(RoundToPlaces(price, 2), 4);
}

void SelectPriceCode(const std::array<double, 5>& prices, int16_t& choice) {
  auto& screen = SharedScreen();
  const std::vector<std::string> kept = screen.MenuLines;
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = "01Y0102107571379010512345<< SELECT PRICE CODE>";
  for (size_t k = 0; k < prices.size(); ++k)
    screen.MenuLines[k + 1] = PriceCodeLine(static_cast<int>(k + 1), prices[k]);
  ShowPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines = kept;
}

void RedrawInvoicingScreen() {
  // Working on a copy keeps the "@@" mark in the shared heading, so a later redraw can fill in a
  // changed title.
  std::string heading = InvoicingShared().ScreenHeading;
  const size_t at = heading.find("@@");
  if (at != std::string::npos)
    heading.replace(at, 2, MarkupLiteral(CentreText(TrimTrailingBlanks(ProgramShared().FunctionTitle), 80)));
  // The clear comes first: "[C]" clears the whole screen here, the heading with it.
  ShowMarkup("[C]<>");
  ShowMarkup(heading);
}

void AbortToInvoicingMenu() {
  ShowArMessage("005", "", PromptEnterToContinue());
  ShowReceivablesMenu();
}

void PutEditTextInMarkupLine() {
  auto& screen = SharedScreen();
  std::string& line = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  const std::string text = MarkupLiteral(screen.EditText);
  // The length is tested first because size() - 2 would wrap around on a shorter line. Text placed
  // after the closing "<>" would fall outside the markup, hence the insertion before it.
  if (line.size() >= 2 && line.compare(line.size() - 2, 2, "<>") == 0)
    line.insert(line.size() - 2, text);
  else
    line += text;
}

}  // namespace suite
