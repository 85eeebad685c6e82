// The lookup list's loop: page, show, page again, or take the chosen record.
#include "common/lookup/lookup_list.h"

#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"

namespace suite {

namespace {

// The range check lets callers pass a slot that has not been validated, as ShowLookupList does for
// a bad definition.
void ClearSlot(int16_t slot) {
  if (slot < 1 || slot > kFileSlots) return;
  auto& files = Shared().Files;
  files.KeyValue[static_cast<size_t>(slot)].clear();
  files.RecordBuffer[static_cast<size_t>(slot)].clear();
  files.RecordPosition[static_cast<size_t>(slot)] = 0;
}

void NothingChosen(int16_t slot) {
  ClearSlot(slot);
  SharedScreen().InputResult = 2;
}

}  // namespace

std::string LookupMenuDefinition(const LookupDefinition& d, int rightColumn, int count, std::string_view title) {
  // The bottom row leaves one row beyond the items for the frame. Row 1, column 16, right column
  // 53, ten lines and title X give 01Y00021, 01, 16, 12, 53, 01, 10, then "< X >".
  return "01Y00021" + TwoDigits(d.Row) + TwoDigits(d.Column) + TwoDigits(d.Row + count + 1) +
         TwoDigits(rightColumn) + "01" + TwoDigits(count) + "< " + std::string(title) + " >";
}

int RunLookupMenu(const LookupState& state, int rightColumn, std::string_view title, int& chosenLine) {
  auto& screen = SharedScreen();
  const int count = state.page.count();
  screen.MenuLines[0] = LookupMenuDefinition(state.definition, rightColumn, count, title);
  for (int k = 1; k <= count; ++k)
    // Record data as a literal run: a name ending in "<123>" is text, not a help number.
    screen.MenuLines[static_cast<size_t>(k)] = MarkupLiteral(state.page.lines[static_cast<size_t>(k - 1)]);
  screen.MenuLines[static_cast<size_t>(count + 1)].clear();  // end of the items
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  if (choice >= 1 && choice <= count) {
    chosenLine = choice;
    return 13;
  }
  chosenLine = 0;
  return choice;
}

void ShowLookupList(const LookupDefinition& definition, std::string_view startKey, std::string_view lowKey,
                    std::string_view highKey, std::string_view title, int16_t& status,
                    const LookupFileCalls& calls) {
  int rightColumn = 80;
  // The status only informs the caller. A bad row or too great a width does not stop the list; a
  // right column of 85 is drawn at 80.
  status = static_cast<int16_t>(CheckLookupDefinition(definition, rightColumn));
  if (rightColumn > 80) rightColumn = 80;
  const int16_t slot = definition.FileSlot;
  // The slot must be checked before it indexes the shared arrays. More than 15 lines may pass,
  // because FillLookupList caps them.
  if (slot < 1 || slot > kFileSlots || LookupColumnCount(definition) == 0 || definition.Lines <= 0) {
    // Nothing can be listed from a definition without a slot, a column or a line.
    NothingChosen(slot);
    return;
  }
  LookupState state;
  state.definition = definition;
  state.startKey = std::string(startKey);
  state.lowKey = std::string(lowKey);
  state.highKey = std::string(highKey);

  int mode = kFirstPage;
  for (;;) {
    {
      // The inner block ends the snapshot before the menu waits for a key, so it is not held while
      // the user thinks.
      ReadSnapshot page(slot);  // one page, one state of the file
      FillLookupList(state, mode, calls);
    }
    // Only a first page can come up empty. A page move that finds nothing keeps the old page,
    // which is simply shown again.
    if (mode == kFirstPage && state.page.count() == 0) {
      auto& screen = SharedScreen();
      screen.MessageCode.clear();
      screen.MessageText = "No selections available.";
      screen.MessagePrompt = PromptEnterToContinue();
      ShowMessageBox();
      NothingChosen(slot);
      return;
    }
    int chosenLine = 0;
    const int key = RunLookupMenu(state, rightColumn, title, chosenLine);
    if (key == 202) { mode = kPreviousPage; continue; }
    if (key == 203) { mode = kNextPage; continue; }
    if (key != 13) {
      NothingChosen(slot);
      return;
    }
    auto& s = Shared();
    s.FileSlot = slot;
    // The position, not the key, identifies the record, so the right one of several equal keys is
    // read.
    s.Files.RecordPosition[static_cast<size_t>(slot)] = state.page.positions[static_cast<size_t>(chosenLine - 1)];
    calls.readRecord();
    if (s.FileStatus != 0) {
      // Deleted by another workstation since the page was read: nothing is chosen.
      NothingChosen(slot);
      return;
    }
    const std::string& record = s.Files.RecordBuffer[static_cast<size_t>(slot)];
    // KeyStart counts from 1, and 0 or less is taken as 1. The key is cut from the record, so it
    // may differ from the key that orders the list: start 1 and length 6 give 000104 from a list
    // sorted by name.
    const size_t keyStart = definition.KeyStart > 0 ? static_cast<size_t>(definition.KeyStart - 1) : 0;
    const size_t keyLength = definition.KeyLength > 0 ? static_cast<size_t>(definition.KeyLength) : 0;
    s.Files.KeyValue[static_cast<size_t>(slot)] =
        keyStart < record.size() ? record.substr(keyStart, keyLength) : std::string();
    return;
  }
}

// Binds the real record calls; the logic stays in the overload above.
void ShowLookupList(const LookupDefinition& definition, std::string_view startKey, std::string_view lowKey,
                    std::string_view highKey, std::string_view title, int16_t& status) {
  static const LookupFileCalls kKeyedFiles{&SeekKey, &ReadRecord};
  ShowLookupList(definition, startKey, lowKey, highKey, title, status, kKeyedFiles);
}

}  // namespace suite
