// Receivables field entry, pick lists and record readers; see ar_fields.h.
#include "receivables/lib/ar_fields.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/lookup/lookup_list.h"
#include "receivables/lib/ar_calculations.h"
#include "receivables/lib/ar_customer_reservation.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_records.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Keys are compared with a high key over the high key's length, here one byte. No byte is above
// 255, so a list given this bound runs to the end of the file.
const std::string kHighestKey(1, static_cast<char>(255));

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for the negative values a
  // plain char can hold.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void ReportMissing(int showError, const char* code) {
  // Only -1 shows the message; with another value the caller learns of the missing record from
  // RecordFoundFlag alone.
  if (showError == -1) ShowArMessage(code, "", PromptEnterToContinue());
}

// The place of one list line in the file. The record position is kept beside the key because an
// exact seek is given both, so that paging and choosing return to this very entry.
struct PickEntry {
  std::string key;
  int32_t position;
};

// One page of PickFromFile from the entry (key, position) on; `exact` positions on
// that entry (4), else on the first key not below it (1).
std::vector<PickEntry> ReadPickPage(int16_t slot, int keyNumber, const PickEntry& from, bool exact,
                                    std::string_view highKey, size_t pageSize) {
  auto& s = Shared();
  std::vector<PickEntry> page;
  ReadSnapshot view(slot);  // the page reads one state of the file
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = static_cast<int16_t>(keyNumber);
  s.Files.KeyValue[static_cast<size_t>(slot)] = from.key;
  s.Files.RecordPosition[static_cast<size_t>(slot)] = from.position;
  // This operation serves the first seek only; the end of the loop switches to kSeekNext, so the
  // rest of the page follows in key order.
  s.RecordOperation = exact ? kSeekExact : kSeekEqualOrGreater;
  while (page.size() < pageSize) {
    SeekKey();
    // kStatusKeyNotFound does not end the page by itself: the key left in the slot is still looked
    // at, and an empty one ends the page on the next test.
    if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) break;
    const std::string& key = s.Files.KeyValue[static_cast<size_t>(slot)];
    // Only the first highKey.size() characters count. With the high key "C00001", the key
    // "C00001SHIP01" compares equal and is listed, while "C00002SHIP01" is above it and ends the
    // page.
    if (key.empty() || std::string_view(key).substr(0, highKey.size()) > highKey) break;
    page.push_back({key, s.Files.RecordPosition[static_cast<size_t>(slot)]});
    s.RecordOperation = kSeekNext;
  }
  return page;
}

std::string FillPlaceholder(std::string text, std::string_view placeholder, int value) {
  // Two characters are replaced, so a placeholder must be two long: "@@" with 8 items becomes
  // "08". Text without the placeholder comes back unchanged.
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, 2, TwoDigits(value));
  return text;
}

// Shows the customer lookup list; true with the chosen ID in `chosen`.
bool PickCustomer(const std::string& startKey, std::string& chosen) {
  auto& s = Shared();
  const int16_t slot = ArShared().CustomerFileSlot;
  const bool fourColumns = ArShared().Options.fourColumnPickList == 'Y';
  LookupDefinition d;
  d.ColumnStart = {1, 7, 0, 0, 0, 0};
  d.ColumnWidth = {6, 25, 0, 0, 0, 0};
  // The wider list adds two more columns of the record, making 68 characters of data against 31;
  // that is why its window starts at screen column 1 and not 16.
  if (fourColumns) {
    d.ColumnStart = {1, 7, 32, 117, 0, 0};
    d.ColumnWidth = {6, 25, 25, 12, 0, 0};
  }
  d.KeyStart = 1;
  d.KeyLength = 6;
  d.KeyNumber = 1;
  d.Row = 1;
  d.Column = fourColumns ? 1 : 16;
  d.Lines = 12;
  d.FileSlot = slot;
  int16_t status = 0;
  ShowLookupList(d, startKey, "", kHighestKey, "SELECT CUSTOMER ID", status);
  // The slot is tested here because the next line indexes KeyValue with it. An InputResult above 1
  // means that nothing was chosen.
  if (SharedScreen().InputResult > 1 || slot < 1) return false;
  // The lookup list leaves its choice in the key value of the customer slot, which is how the ID
  // comes back.
  chosen = s.Files.KeyValue[static_cast<size_t>(slot)];
  return true;
}

// A value chosen from a pick list, shown in its field before the caller goes on.
void ShowChosen(const std::string& kept, const std::string& value, int length) {
  // ShowFieldValue runs InputText, which works on EditText, so the chosen value is stored again
  // afterwards for the caller to read.
  ShowFieldValue(kept, value, length);
  SharedScreen().EditText = value;
}

}  // namespace

// Turns the closing ">" of the field into "!", which makes it display-only, and lets InputText
// draw it. The markup line and EditTextLength are put back afterwards, but EditText is not.
void ShowFieldValue(const std::string& line, const std::string& value, int length) {
  auto& screen = SharedScreen();
  std::string display = line;
  const size_t open = display.find('<');
  // The search for ">" starts at the field's own "<", so an earlier ">" in the line is left alone;
  // without a "<" it starts at the beginning.
  const size_t close = display.find('>', open == std::string::npos ? 0 : open);
  if (close != std::string::npos) display[close] = '!';
  const size_t at = static_cast<size_t>(std::clamp<int>(screen.MarkupStart, 0, kMarkupLineCount - 1));
  const int16_t keptLength = screen.EditTextLength;
  screen.MarkupLines[at] = display;
  screen.EditText = value;
  screen.EditTextLength = static_cast<int16_t>(length);
  InputText();
  // Without this the field would still be display-only the next time the caller enters it.
  screen.MarkupLines[at] = line;
  screen.EditTextLength = keptLength;
}

// Keeps one page of entries in memory and a stack of the first entries of earlier pages. Each pass
// reads the records for the page, shows them as a pop-up menu and acts on the choice: an item, a
// page key, or anything else, which cancels. The shared slot fields are set anew before each seek
// because the page reads and the menu come between.
void PickFromFile(std::string_view highKey, int keyStart, int keyLength, int textStart, int textLength, int row,
                  int itemColumns, int keyNumber, int16_t& result) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const int16_t slot = s.FileSlot;
  // The slot comes from the shared FileSlot and indexes the slot arrays below, so one out of range
  // ends here as if nothing had been chosen.
  if (slot < 1 || slot > kFileSlots) {
    screen.InputResult = 2;
    result = 2;
    return;
  }
  if (row <= 0 || row > 12) row = 12;
  itemColumns = std::max(1, std::min(itemColumns, 2));
  // With row held to 1 through 12, this gives 10 lines a column: at row 12, min(10, 22 - 12) = 10.
  // Two columns therefore make a page of 20.
  const size_t perColumn = static_cast<size_t>(std::min(10, 22 - row));
  const size_t pageSize = perColumn * static_cast<size_t>(itemColumns);
  // Copied because MenuLines is wiped on each pass. "&&" stands for the bottom row of the window
  // and "@@" for the number of items; both are filled in per page.
  const std::string definition = screen.MenuLines[0].empty()
                                     ? "01Y00021" + TwoDigits(row) + "20&&70" + TwoDigits(itemColumns) + "@@< Select >"
                                     : screen.MenuLines[0];

  std::vector<PickEntry> pageStarts;  // first entry of every page shown before this one
  // The caller's key may be only the start of one, or blank, so the first page begins at the first
  // key not below it. No entry is known yet, hence position 0.
  std::vector<PickEntry> page =
      ReadPickPage(slot, keyNumber, {s.Files.KeyValue[static_cast<size_t>(slot)], 0}, false, highKey, pageSize);
  if (page.empty()) {
    ShowArMessage("", "No selections available.", PromptEnterToContinue());
    screen.InputResult = 2;
    result = 2;
    return;
  }
  while (true) {
    std::vector<std::string> items;
    // The page holds only keys and positions, so each record is sought and read here. An entry
    // that cannot be read still gets a line, with blank or no text, which keeps the menu numbers
    // in step with the page.
    for (const PickEntry& e : page) {
      s.FileSlot = slot;
      s.Files.KeyValue[static_cast<size_t>(slot)] = e.key;
      s.Files.RecordPosition[static_cast<size_t>(slot)] = e.position;
      s.RecordOperation = kSeekExact;
      SeekKey();
      std::string text;
      if (EntryFound(s.FileStatus)) {
        ReadRecord();
        if (EntryFound(s.FileStatus) && textLength > 0)
          text = PadText(std::string_view(s.Files.RecordBuffer[static_cast<size_t>(slot)])
                             .substr(std::min<size_t>(static_cast<size_t>(textStart - 1),
                                                      s.Files.RecordBuffer[static_cast<size_t>(slot)].size())),
                         static_cast<size_t>(textLength));
      }
      // Starting positions count from 1. The start is cut to the key's size because substr throws
      // when it begins past the end; PadText then fills the column.
      const std::string keyPart = PadText(
          std::string_view(e.key).substr(std::min<size_t>(static_cast<size_t>(keyStart - 1), e.key.size())),
          static_cast<size_t>(keyLength));
      // Items end in a help number of their own, so a "<" in a name is only text.
      items.push_back(" " + keyPart + (textLength > 0 ? "  " + text : "") + " <000>");
    }
    const int count = static_cast<int>(items.size());
    // Rounds up: 7 items in 2 columns take (7 + 2 - 1) / 2 = 4 rows. At row 12 the bottom row is
    // then 12 + 4 + 1 = 17.
    const int rows = (count + itemColumns - 1) / itemColumns;
    screen.MenuLines.assign(kMenuLineCount, "");
    screen.MenuLines[0] = FillPlaceholder(FillPlaceholder(definition, "&&", row + rows + 1), "@@", count);
    for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = items[static_cast<size_t>(k)];
    int16_t choice = 0;
    ShowPopupMenu(choice);
    ClosePopupMenu();
    // Puts back the definition with its placeholders unfilled, so that the caller finds its own
    // text there and not the numbers of the last page.
    screen.MenuLines[0] = definition;
    if (choice >= 1 && choice <= count) {
      const PickEntry& e = page[static_cast<size_t>(choice - 1)];
      s.FileSlot = slot;
      s.Files.KeyNumber[static_cast<size_t>(slot)] = static_cast<int16_t>(keyNumber);
      s.Files.KeyValue[static_cast<size_t>(slot)] = e.key;
      s.Files.RecordPosition[static_cast<size_t>(slot)] = e.position;
      s.RecordOperation = kSeekExact;
      SeekKey();
      if (EntryFound(s.FileStatus)) ReadRecord();
      // The key is stored once more after the seek and read, so the caller gets exactly the key
      // that was on the chosen line.
      s.Files.KeyValue[static_cast<size_t>(slot)] = e.key;
      screen.InputResult = 1;
      result = 1;
      return;
    }
    if (choice == kKeyMenuPageDown) {
      // Starts again on the last entry shown and asks for one entry more than a page. That first
      // entry is dropped: with 20 to a page, 21 are read and 20 new ones remain. A result of only
      // one entry means there is no further page, and the current one is shown again.
      std::vector<PickEntry> next = ReadPickPage(slot, keyNumber, page.back(), true, highKey, pageSize + 1);
      if (next.size() > 1) {
        // The start of the page being left goes on the stack before page is replaced; Page Up
        // depends on it.
        pageStarts.push_back(page.front());
        next.erase(next.begin());
        page = std::move(next);
      }
      continue;
    }
    if (choice == kKeyMenuPageUp) {
      if (!pageStarts.empty()) {
        // The file is read forward only, so going back means reading again from the remembered
        // first entry. It is popped after use, which leaves the start of the page before it on
        // top.
        page = ReadPickPage(slot, keyNumber, pageStarts.back(), true, highKey, pageSize);
        pageStarts.pop_back();
      }
      continue;
    }
    s.FileSlot = slot;
    // On cancel the slot's key, record and position are emptied, so that a caller cannot take the
    // last entry drawn for a choice.
    s.Files.KeyValue[static_cast<size_t>(slot)].clear();
    s.Files.RecordBuffer[static_cast<size_t>(slot)].clear();
    s.Files.RecordPosition[static_cast<size_t>(slot)] = 0;
    screen.InputResult = 2;
    result = 2;
    return;
  }
}

// Loops until the field gives an ID or the user leaves with F10 or Shift-F10, in which case
// CurrentCustomerId keeps its earlier value. F2, or Enter on a blank field, opens the customer
// list from whatever was typed.
void EnterCustomerIdField() {
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const std::string kept = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  while (true) {
    // Set on each pass because the screen fields are shared and the list may have changed them.
    screen.EditTextLength = 6;
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
      screen.InputResult = 3;
      return;
    }
    if (screen.LastKey == kKeyF2 || (screen.LastKey == kKeyEnter && IsBlankText(screen.EditText))) {
      std::string chosen;
      if (!PickCustomer(TrimTrailingBlanks(screen.EditText), chosen)) {
        // The list chose nothing, so the saved markup line is put back and the field is entered
        // again, empty.
        screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = kept;
        screen.EditText.clear();
        continue;
      }
      ShowChosen(kept, PadText(chosen, 6), 6);
    }
    ar.CurrentCustomerId = PadText(screen.EditText, 6);
    return;
  }
}

// Works like the customer ID field but over the tax file, with one difference: leaving with F10 or
// Shift-F10 still stores what was typed in CurrentTaxCode.
void EnterTaxCodeField() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const std::string kept = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  while (true) {
    screen.EditTextLength = 3;
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
      ar.CurrentTaxCode = PadText(screen.EditText, 3);
      screen.InputResult = 3;
      return;
    }
    if (screen.LastKey == kKeyF2 || (screen.LastKey == kKeyEnter && IsBlankText(screen.EditText))) {
      s.FileSlot = ar.TaxFileSlot;
      // The slot is tested before it is used as an index. With slot 0 PickFromFile reports that
      // nothing was chosen, so the line that reads the chosen key is not reached.
      if (ar.TaxFileSlot >= 1) s.Files.KeyValue[static_cast<size_t>(ar.TaxFileSlot)] = TrimTrailingBlanks(screen.EditText);
      int16_t result = 0;
      // Each line shows the three-character code and 20 characters of the record from position 10,
      // in two columns.
      PickFromFile(kHighestKey, 1, 3, 10, 20, ar.ListRow, 2, 1, result);
      if (screen.InputResult > 1) {
        screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = kept;
        screen.EditText.clear();
        continue;
      }
      ShowChosen(kept, PadText(s.Files.KeyValue[static_cast<size_t>(ar.TaxFileSlot)].substr(0, 3), 3), 3);
    }
    ar.CurrentTaxCode = PadText(screen.EditText, 3);
    return;
  }
}

// F10 and every other exit with InputResult above 1 leave CurrentShipToId as it was. An ID picked
// from the list passes the same test against the customer ID as a typed one.
void EnterShipToIdField(bool allowSame) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const std::string kept = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  while (true) {
    screen.EditTextLength = 6;
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.LastKey == kKeyF10) {
      screen.InputResult = 3;
      return;
    }
    if (screen.InputResult > 1) return;
    if (screen.LastKey == kKeyF2 || (screen.LastKey == kKeyEnter && IsBlankText(screen.EditText))) {
      // Ship-to keys are the six-character customer ID followed by the six-character ship-to ID.
      // Starting at the customer's own prefix and using it as the high key limits the list to that
      // customer's addresses.
      s.FileSlot = ar.ShipToFileSlot;
      if (ar.ShipToFileSlot >= 1)
        s.Files.KeyValue[static_cast<size_t>(ar.ShipToFileSlot)] =
            PadText(ar.CurrentCustomerId, 6) + TrimTrailingBlanks(screen.EditText);
      int16_t result = 0;
      PickFromFile(PadText(ar.CurrentCustomerId, 6), 7, 6, 13, 25, ar.ListRow, 1, 1, result);
      if (screen.InputResult > 1) {
        screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = kept;
        screen.EditText.clear();
        continue;
      }
      // The first six characters of the chosen key are the customer ID; only the rest is the value
      // of this field.
      ShowChosen(kept, PadText(std::string_view(s.Files.KeyValue[static_cast<size_t>(ar.ShipToFileSlot)]).substr(6), 6), 6);
    }
    // Both sides are padded to six, so "AB" and "AB    " count as the same ID.
    if (!allowSame && PadText(screen.EditText, 6) == PadText(ar.CurrentCustomerId, 6)) {
      // Refused before anything is written; a stored address under that ID is left
      // for ship-to maintenance to remove.
      ShowArMessage("", "The Shipping ID cannot be the same as the Customer ID.", PromptEnterToContinue());
      screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = kept;
      screen.EditText.clear();
      continue;
    }
    ar.CurrentShipToId = PadText(screen.EditText, 6);
    return;
  }
}

// Edits a single character. A blank is a valid code here, so Enter on a blank field is accepted as
// it stands and only F2 opens the list.
void EnterProductCodeField() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const std::string kept = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  while (true) {
    // Kept on each pass, so that a refused character or a cancelled list gives back the value the
    // field had before.
    const std::string previous = screen.EditText;
    screen.EditTextLength = 1;
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.LastKey == kKeyF10) {
      screen.InputResult = 3;
      return;
    }
    if (screen.InputResult > 1) return;
    // Padding to one character makes typed[0] valid for an empty field, which then counts as a
    // blank.
    const std::string typed = PadText(screen.EditText, 1);
    // Letters are accepted in upper case only, as the permitted set holds no lower-case ones; a
    // refused key sounds the bell and the field is entered again.
    if (kProductCodeCharacters.find(typed[0]) == std::string_view::npos) {
      SoundBell();
      screen.EditText = previous;
      continue;
    }
    if (screen.LastKey == kKeyF2) {
      s.FileSlot = ar.DistributionFileSlot;
      if (ar.DistributionFileSlot >= 1)
        s.Files.KeyValue[static_cast<size_t>(ar.DistributionFileSlot)] = PadText(ar.CurrentTransactionType, 2);
      int16_t result = 0;
      PickFromFile(PadText(ar.CurrentTransactionType, 2), 3, 1, 4, 20, ar.ListRow, 1, 1, result);
      if (screen.InputResult > 1) {
        screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = kept;
        screen.EditText = previous;
        continue;
      }
      ShowChosen(kept, PadText(std::string_view(s.Files.KeyValue[static_cast<size_t>(ar.DistributionFileSlot)]).substr(2), 1), 1);
    }
    ar.CurrentProductCode = PadText(screen.EditText, 1)[0];
    return;
  }
}

// Does not lock and does not look at the state of the record: a deleted customer or a placeholder
// counts as found here. Posting steps that must refuse those use ReadActiveCustomerRecord.
void ReadCustomerRecord(int showError) {
  auto& ar = ArShared();
  ar.RecordFoundFlag = ReadArRecordByKey(ar.CustomerFileSlot, CustomerKey(ar.CurrentCustomerId)) ? -1 : 0;
  if (ar.RecordFoundFlag == 0) ReportMissing(showError, "006");
}

// Finds the customer, tries for the lock, reads the record again and only then judges it. The flag
// and locked start at 0, so a missing customer leaves both that way.
void ReadActiveCustomerRecord(int16_t& locked, int16_t lockNumber, int showError) {
  auto& s = Shared();
  auto& ar = ArShared();
  locked = 0;
  ar.RecordFoundFlag = 0;
  const int16_t slot = ar.CustomerFileSlot;
  if (ReadArRecordByKey(slot, CustomerKey(ar.CurrentCustomerId))) {
    int16_t granted = 0;
    LockRecord(lockNumber, granted);
    locked = granted;
    // The lock number is given up at once when the lock is refused, but the record is still read,
    // so the caller can show it although locked is 0.
    if (granted != -1) UnlockRecord(lockNumber);
    // The first read came before the lock, and another workstation may have changed the record in
    // between, so the decision rests on this second read.
    ReadRecord();
    const std::string& bytes = s.Files.RecordBuffer[static_cast<size_t>(slot)];
    if (EntryFound(s.FileStatus) && !IsDeletedRecord(bytes) && !IsUnfinishedCustomer(bytes)) {
      ar.RecordFoundFlag = -1;
      return;
    }
    // A deleted customer, or one whose add never finished, is not on file for a
    // posting: nothing stays locked for it. A record that could not be read keeps
    // its status past the unlock.
    const int16_t readStatus = s.FileStatus;
    if (granted == -1) UnlockRecord(lockNumber);
    // A refused record was read successfully, so its found status is replaced with
    // kStatusKeyNotFound; otherwise a caller testing FileStatus would take the customer as
    // present.
    s.FileStatus = EntryFound(readStatus) ? kStatusKeyNotFound : readStatus;
    locked = 0;
  }
  ReportMissing(showError, "006");
}

void ReadSalesTaxRecord(int showError) {
  auto& ar = ArShared();
  // ReadArRecordByKey gives a bool, while the shared flag uses -1 for true and 0 for false.
  ar.RecordFoundFlag = ReadArRecordByKey(ar.TaxFileSlot, SalesTaxKey(ar.CurrentTaxCode)) ? -1 : 0;
  if (ar.RecordFoundFlag == 0) ReportMissing(showError, "020");
}

void ReadShipToRecord(int showError) {
  auto& ar = ArShared();
  ar.RecordFoundFlag = ReadArRecordByKey(ar.ShipToFileSlot, ShipToKey(ar.CurrentCustomerId, ar.CurrentShipToId)) ? -1 : 0;
  if (ar.RecordFoundFlag == 0) ReportMissing(showError, "009");
}

// Unlike the other readers this one has no showError: a missing distribution record is reported on
// each call.
void ReadDistributionRecord() {
  auto& ar = ArShared();
  ar.RecordFoundFlag =
      ReadArRecordByKey(ar.DistributionFileSlot, DistributionKey(ar.CurrentTransactionType, ar.CurrentProductCode)) ? -1 : 0;
  if (ar.RecordFoundFlag == 0) ReportMissing(-1, "008");
}

// Asks `question` (a markup line with one Y field) with `answer` as the default,
// from line 0; the caller's markup position and line 0 are put back afterwards, so
// the field it was entering is entered next, not the question.
static void AskYesNoFromLineZero(const std::string& question, int16_t answer) {
  auto& screen = SharedScreen();
  const int16_t keptStart = screen.MarkupStart;
  const std::string keptLine = screen.MarkupText();
  screen.MarkupStart = 0;
  screen.MarkupText() = question;
  screen.YesNoAnswer = answer;
  AskYesNo();
  screen.MarkupStart = keptStart;
  screen.MarkupText() = keptLine;
}

void AskAddWhenNotFound(std::string_view what) {
  auto& screen = SharedScreen();
  // The same window text must go to SaveScreen and RestoreScreen, so that the area under the
  // question is the one put back.
  SaveScreen("020306401065<>");
  AskYesNoFromLineZero("[W02M0102LB]" + MarkupLiteral(what) + " NOT FOUND[RR] ADD (Y/N):[H]<Y001301029>", -1);
  // Leaving the question without an answer would keep the default of -1, which means yes, so it is
  // turned into no.
  if (screen.InputResult > 1) screen.YesNoAnswer = 0;
  RestoreScreen("020306401065<>");
}

int AskAddCustomer() {
  auto& screen = SharedScreen();
  SaveScreen("010308261154<>");
  ShowMarkup("[W01M0104HB]CUSTOMER NOT FOUND.<>");
  AskYesNoFromLineZero("[W01M0204H]   ADD? (Y/N): <Y000001>", 0);
  // Only a completed question answered yes adds the customer; leaving it counts as no.
  const bool yes = screen.InputResult <= 1 && screen.YesNoAnswer == -1;
  RestoreScreen("010308261154<>");
  return yes ? -1 : 0;
}

int WarnLowerCaseCustomerId(std::string_view id) {
  auto& screen = SharedScreen();
  // An ID equal to its upper-case form holds no lower-case letters, so digits, blanks and signs
  // raise no question.
  if (Upper(id) == id) return 0;
  screen.YesNoAnswer = -1;
  ShowArMessage("",
                "This Customer ID contains lower case letters.  This may cause problems in the Point of Sale program.",
                "03]Do you wish to re-enter the Customer ID? (Y/N): <Y000001>");
  // The default is to enter the ID again, but leaving the question returns 0 and keeps the ID as
  // typed.
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1 ? -1 : 0;
}

// Seeks the first key 1 entry of each flagged slot and stops at the first slot without one, so the
// user hears of one empty file at a time.
void CheckRequiredFilesNotEmpty(int16_t& ok) {
  auto& s = Shared();
  auto& ar = ArShared();
  ok = -1;
  for (int slot = 1; slot <= 10; ++slot) {
    if (ar.RequiredFileFlags[static_cast<size_t>(slot)] == 0) continue;
    s.FileSlot = static_cast<int16_t>(slot);
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
    s.Files.KeyValue[static_cast<size_t>(slot)] = std::string(1, ' ');
    s.RecordOperation = kSeekFirst;
    SeekKey();
    if (!EntryFound(s.FileStatus)) {
      ShowMarkup("[C]<>");
      ShowArMessage("", s.Files.FileDescription[static_cast<size_t>(slot)] +
                            " is empty.  You must set up this file before you can run this program.",
                    PromptEnterToContinue());
      ok = 0;
      break;
    }
  }
  // The flags are cleared on both outcomes, so a caller must set them again before each check.
  ar.RequiredFileFlags.fill(0);
}

int InvoiceInFile(std::string_view customerId, std::string_view invoiceNumber, int16_t slot) {
  if (slot < 1 || slot > kFileSlots) return 0;
  auto& s = Shared();
  // FileSlot and RecordOperation are put back because the caller may be in the middle of its own
  // file steps. FileStatus and the key and record of this slot do change.
  const int16_t keptSlot = s.FileSlot;
  const int16_t keptOperation = s.RecordOperation;
  // The customer ID is the six characters at offset 11, which needs 11 + 6 = 17 bytes; the size is
  // tested first because substr would throw on a much shorter record.
  const bool found = ReadArRecordByKey(slot, "C" + PadText(invoiceNumber, 6)) &&
                     s.Files.RecordBuffer[static_cast<size_t>(slot)].size() >= 17 &&
                     s.Files.RecordBuffer[static_cast<size_t>(slot)].substr(11, 6) == PadText(customerId, 6);
  s.FileSlot = keptSlot;
  s.RecordOperation = keptOperation;
  return found ? -1 : 0;
}

void CheckTaxDistributionCodes(int16_t& ok) {
  auto& s = Shared();
  auto& ar = ArShared();
  ok = -1;
  // The tax accounts are stored under a blank product code. This check leaves the blank in
  // CurrentProductCode and, after the loop, "CI" in CurrentTransactionType.
  ar.CurrentProductCode = ' ';
  static constexpr const char* kTypes[3] = {"ST", "CO", "CI"};
  int missing = 0;
  for (int k = 0; k < 3; ++k) {
    ar.CurrentTransactionType = kTypes[k];
    if (!ReadArRecordByKey(ar.DistributionFileSlot, DistributionKey(kTypes[k], ' '))) {
      // One bit for each type: ST is 1, CO is 2 and CI is 4. With ST and CI missing the sum is 5,
      // from which the message names both.
      missing += 1 << k;
      continue;
    }
    // Once a type is missing, no further accounts are stored, since the check will fail anyway.
    // The account arrays are filled at indexes 1 to 3, in the order of kTypes.
    if (missing == 0) {
      const DistributionRecord d =
          DistributionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.DistributionFileSlot)]);
      ar.TaxCreditAccount[static_cast<size_t>(k + 1)] = d.creditAccount;
      ar.TaxDebitAccount[static_cast<size_t>(k + 1)] = d.debitAccount;
    }
  }
  if (missing == 0) return;
  ShowArMessage("", MissingTaxCodesMessage(missing), PromptEnterToContinue());
  ok = 0;
}

}  // namespace suite
