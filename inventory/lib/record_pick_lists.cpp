// The record pick lists; see record_pick_lists.h.
#include "inventory/lib/record_pick_lists.h"

#include <algorithm>
#include <vector>

#include "inventory/lib/inventory_utilities.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Pages through the keys of one file slot and lets the user choose a record from a pop-up menu.
// PickFromRecords drives it: the pager collects a page of entries, the menu shows them, and a page
// key asks the pager for the page after the last entry or before the first. An entry keeps its key
// and record position, because the menu is shown between reads and the slot has to be placed again
// each time. Everything runs through the shared file slot and the shared menu lines, so the caller
// sets FileSlot, KeyValue and MenuLines[0] first.
struct PickEntry {
  std::string key;
  int32_t position = 0;
  std::string line;
};

// Holds no place in the file between calls: each page call opens its own snapshot, seeks afresh
// and returns copies of the entries. The list is held by reference and must outlive the pager.
class PickListPager {
 public:
  PickListPager(const RecordPickList& list, int16_t slot, bool replaceNuls)
      : list_(list), slot_(slot), replaceNuls_(replaceNuls),
        lines_(static_cast<size_t>(std::clamp<int>(list.lines, 1, 15))) {}

  // The first page from the slot's key value (or the first key).
  std::vector<PickEntry> First(const std::string& startKey, int16_t operation) {
    ReadSnapshot snapshot(slot_);
    std::vector<PickEntry> page;
    if (!Seek(operation, startKey, 0)) return page;
    Collect(page);
    return page;
  }
  // The page after the entry (key, position).
  std::vector<PickEntry> After(const PickEntry& last) {
    ReadSnapshot snapshot(slot_);
    std::vector<PickEntry> page;
    // An empty page comes back both when the last entry is gone and when nothing follows it.
    if (!Seek(kSeekExact, last.key, last.position) || !Step(kSeekNext)) return page;
    Collect(page);
    return page;
  }
  // The page that ends just before the entry (key, position); the first page when
  // there is less than a page before it.
  std::vector<PickEntry> Before(const PickEntry& first) {
    ReadSnapshot snapshot(slot_);
    std::vector<PickEntry> page;
    if (!Seek(kSeekExact, first.key, first.position)) return page;
    std::string key = first.key;
    int32_t position = first.position;
    // Steps back one page at most, remembering the last entry that was still within the limit.
    // With 10 lines and a page that starts at the fourth entry, it goes back three and then
    // collects ten from the first, so the two pages overlap. It may pass the start key, since the
    // limit key alone stops it.
    for (size_t k = 0; k < lines_; ++k) {
      if (!Step(kSeekPrevious) || !InLimit()) break;
      key = Files().KeyValue[Index()];
      position = Files().RecordPosition[Index()];
    }
    // The step that failed or left the limit may have moved the slot, so it is placed again on the
    // remembered entry before collecting forward.
    if (!Seek(kSeekExact, key, position)) return page;
    Collect(page);
    return page;
  }

 private:
  FileSlotTable& Files() { return Shared().Files; }
  size_t Index() const { return static_cast<size_t>(slot_); }

  bool Seek(int16_t operation, const std::string& key, int32_t position) {
    auto& s = Shared();
    s.FileSlot = slot_;
    Files().KeyNumber[Index()] = list_.keyNumber;
    Files().KeyValue[Index()] = key;
    Files().RecordPosition[Index()] = position;
    s.RecordOperation = operation;
    SeekKey();
    // An equal-or-greater seek counts as successful even when the exact key is missing; InLimit
    // then decides in Collect whether the key reached belongs to the list.
    return EntryFound(s.FileStatus) || (operation == kSeekEqualOrGreater && s.FileStatus == kStatusKeyNotFound);
  }
  bool Step(int16_t operation) {
    auto& s = Shared();
    s.FileSlot = slot_;
    s.RecordOperation = operation;
    SeekKey();
    return EntryFound(s.FileStatus);
  }
  bool InLimit() {
    const std::string& key = Files().KeyValue[Index()];
    // A slot that now stands on another key number is past the end of the list, whatever its key
    // value looks like.
    if (Files().KeyNumber[Index()] != list_.keyNumber) return false;
    if (list_.limitKey == std::string(1, '\xFF')) return true;
    return key.compare(0, list_.limitKey.size(), list_.limitKey) == 0;
  }
  std::string Column(const std::string& record, size_t k) const {
    // Turns the 1-based column into an offset, taking a start below 1 as 1. A record too short for
    // the column gives blanks, so the columns stay aligned.
    const size_t start = static_cast<size_t>(std::max<int>(list_.columnStart[k], 1) - 1);
    std::string text = start < record.size() ? record.substr(start, static_cast<size_t>(list_.columnLength[k])) : "";
    text.resize(static_cast<size_t>(list_.columnLength[k]), ' ');
    return replaceNuls_ ? ReplaceTrailingChars(text, '\0', ' ') : text;
  }
  // Reads entries from the one the slot stands on, up to a page.
  void Collect(std::vector<PickEntry>& page) {
    auto& s = Shared();
    while (page.size() < lines_ && InLimit()) {
      const std::string key = Files().KeyValue[Index()];
      const int32_t position = Files().RecordPosition[Index()];
      ReadRecord();
      // A record that cannot be read is left out of the page and the walk goes on with the next
      // entry.
      if (s.FileStatus == kStatusOk) {
        const std::string& record = Files().RecordBuffer[Index()];
        // A record of NULs is the end of a point-of-sale file's records.
        if (record.substr(0, 26).find_first_not_of('\0') == std::string::npos) break;
        std::string line = Column(record, 0);
        for (size_t k = 1; k < 3 && list_.columnLength[k] > 0; ++k) line += " - " + Column(record, k);
        page.push_back({key, position, line});
      }
      // The entry's key and position are put back so that the step starts from this entry,
      // whatever the read left in the slot.
      Files().KeyValue[Index()] = key;
      Files().RecordPosition[Index()] = position;
      if (!Step(kSeekNext)) break;
    }
  }

  const RecordPickList& list_;
  int16_t slot_;
  bool replaceNuls_;
  size_t lines_;
};

// Fills the bottom-row and count placeholders of a pick-list definition.
std::string FillDefinition(const std::string& definition, int count) {
  std::string d = definition;
  // Offsets count from behind an optional "{...}" prefix.
  const size_t base = !d.empty() && d[0] == '{' && d.find('}') != std::string::npos ? d.find('}') + 1 : 0;
  auto at = [&](size_t offset) { return base + offset; };
  if (d.size() >= at(20)) {
    const int top = std::atoi(d.substr(at(8), 2).c_str());
    // The top row stands at offset 8, the bottom row at 12 and the count at 18. With top row 08
    // and 10 entries the bottom row becomes 08 + 10 + 1 = 19 and the count 10.
    if (d.compare(at(12), 2, "@@") == 0 || d.compare(at(12), 2, "&&") == 0) d.replace(at(12), 2, TwoDigits(top + count + 1));
    if (d.compare(at(18), 2, "@@") == 0 || d.compare(at(18), 2, "&&") == 0) d.replace(at(18), 2, TwoDigits(count));
  }
  return d;
}

void PickFromRecords(const RecordPickList& list, bool replaceNuls, int16_t& result) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  // Kept because the calls below work through the shared FileSlot.
  const int16_t slot = s.FileSlot;
  result = 0;
  if (slot < 1 || slot > kFileSlots) {
    screen.InputResult = 2;
    return;
  }
  int16_t operation = list.firstOperation == 0 ? kSeekFirst : kSeekEqualOrGreater;
  // Purchase orders list their vendors' items from the key value.
  if (ProgramShared().ModuleCode == "PO" && list.keyNumber == 2 && slot == 4) operation = kSeekEqualOrGreater;
  PickListPager pager(list, slot, replaceNuls);
  std::vector<PickEntry> page = pager.First(s.Files.KeyValue[static_cast<size_t>(slot)], operation);
  if (page.empty()) {
    ShowInventoryMessage("", "No selections available.");
    screen.InputResult = 2;
    return;
  }
  // The unfilled definition is kept because each page may have a different count; it is put back
  // after every menu, so the caller's placeholders survive.
  const std::string definition = screen.MenuLines[0];
  for (;;) {
    const int count = static_cast<int>(page.size());
    screen.MenuLines[0] = FillDefinition(definition, count);
    for (int k = 0; k < count; ++k)
      screen.MenuLines[static_cast<size_t>(k + 1)] = " " + MarkupLiteral(page[static_cast<size_t>(k)].line) + "<000>";
    screen.MenuLines[static_cast<size_t>(count + 1)].clear();
    int16_t choice = 0;
    ShowPopupMenu(choice);
    ClosePopupMenu();
    screen.MenuLines[0] = definition;
    if (choice == kKeyMenuPageDown || choice == kKeyMenuPageUp) {
      std::vector<PickEntry> next = choice == kKeyMenuPageDown ? pager.After(page.back()) : pager.Before(page.front());
      if (!next.empty()) page = std::move(next);
      continue;
    }
    if (choice >= 1 && choice <= count) {
      // The snapshot ended with the page read, so the chosen entry is sought again by key and
      // position and its record read anew.
      const PickEntry& chosen = page[static_cast<size_t>(choice - 1)];
      s.FileSlot = slot;
      s.Files.KeyNumber[static_cast<size_t>(slot)] = list.keyNumber;
      s.Files.KeyValue[static_cast<size_t>(slot)] = chosen.key;
      s.Files.RecordPosition[static_cast<size_t>(slot)] = chosen.position;
      s.RecordOperation = kSeekExact;
      SeekKey();
      if (EntryFound(s.FileStatus)) ReadRecord();
      if (s.FileStatus != kStatusOk) {
        // Removed by another workstation since the page was read.
        ShowInventoryMessage("", "This record has been deleted by another user.");
        screen.InputResult = 2;
        return;
      }
      const std::string& record = s.Files.RecordBuffer[static_cast<size_t>(slot)];
      const size_t start = static_cast<size_t>(std::max<int>(list.keyPartStart, 1) - 1);
      // KeyValue now holds the cut part, not the key the slot was sought by; a caller that wants
      // to step on must seek again.
      s.Files.KeyValue[static_cast<size_t>(slot)] =
          start < record.size() ? record.substr(start, static_cast<size_t>(std::max<int>(list.keyPartLength, 0))) : "";
      screen.InputResult = 0;
      result = choice;
      return;
    }
    screen.InputResult = 2;
    result = choice > kKeyF2 ? choice : 0;  // a function key goes back to the caller
    return;
  }
}

}  // namespace

std::string ReplaceTrailingChars(std::string_view text, char find, char replacement) {
  std::string out(text);
  // Works back from the end and stops at the first other character, so "A B  " with blank to NUL
  // keeps its inner blank. An empty text is returned as it is.
  for (size_t k = out.size(); k-- > 0 && out[k] == find;) out[k] = replacement;
  return out;
}

void SelectItemFromLookup(const RecordPickList& list, int16_t& result) { PickFromRecords(list, true, result); }
void SelectFromLookup(const RecordPickList& list, int16_t& result) { PickFromRecords(list, false, result); }

}  // namespace suite
