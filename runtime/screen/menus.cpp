// Pop-up menus: a definition line (MenuLines(0)) and its items, shown in a box
// that keeps the screen under it until ClosePopupMenu. The user moves the
// highlight with the arrows, chooses with Enter or an item's choice key, leaves
// with Escape (201), pages with Page Up/Down (202/203), or ends with a key of the
// menu's key block (its code). Items hold a trailing "<nnn>" help number; the
// rest of an item line is shown as it stands (pick-list lines are record data).
#include <algorithm>
#include <cstdio>

#include "runtime/screen/debug_log.h"
#include "runtime/screen/field_edit.h"
#include "runtime/screen/markup.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/screen_state.h"

namespace suite {

namespace {

// Turns a definition line and its item lines into a box on the screen and runs the key loop that
// picks from it. ShowPopupMenu parses the shared MenuLines, opens a box, pushes the parsed menu on
// a stack and waits for a choice. The menu stays on the stack after the choice, so RepeatPopupMenu
// can run it again with its highlight and page kept, until ClosePopupMenu pops it and closes the
// newest menu box. Each menu pushed has one box opened for it, and the two must stay paired.
// PrepareModuleMenu works on the definition text, before it is parsed.
struct Menu {
  WindowRect rect;
  std::vector<uint16_t> keys;  // the key block
  std::string choiceKeys;
  std::vector<std::string> items;  // 0-based
  std::vector<int> helps;
  int columns = 1;
  int rows = 1;          // item rows inside the box
  int highlighted = 0;   // 0-based
  int firstShown = 0;    // first item of the page shown (menus longer than their box)
};

std::vector<Menu>& Menus() {
  static std::vector<Menu> menus;
  return menus;
}

// Clears `ok` on a failed read and leaves it alone otherwise, so one flag can gather the outcome
// of several reads.
int DigitsOr(std::string_view text, size_t pos, int fallback, bool& ok) {
  const int value = TwoDigitsAt(text, pos);
  if (value < 0) {
    ok = false;
    return fallback;
  }
  return value;
}

// The last `ch` of `text` that is not inside a literal run (record data in a
// title or an item may hold "<" and ">"); npos when there is none.
size_t LastOutsideLiterals(std::string_view text, char ch) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    if (const size_t run = LiteralRunLength(text, i); run > 0) {
      i += run;
      continue;
    }
    if (text[i] == ch) found = i;
    ++i;
  }
  return found;
}

Menu ParseMenu(const std::vector<std::string>& lines) {
  Menu menu;
  std::string_view def = lines.empty() ? std::string_view{} : std::string_view(lines[0]);
  const std::string_view whole = def;
  if (!def.empty() && def[0] == '{') {
    const size_t close = def.find('}');
    if (close != std::string_view::npos) {
      bool bang = false;
      menu.keys = ParseKeyBlock(def.substr(1, close - 1), bang);
      def.remove_prefix(close + 1);
    }
  }
  // Offsets count from behind the key block: style at 0, "Y" at 2, highlight at 3, the four box
  // edges from 8, columns at 16, item count at 18. One byte too many or too few shifts everything
  // after it.
  bool ok = def.size() >= 20 && def[2] == 'Y';
  bool filled = true;  // placeholders filled in
  menu.rect.number = 90;  // menus are boxes of their own, never addressed by W
  menu.rect.style = std::max(DigitsOr(def, 0, 1, ok), 1);  // a menu always has a frame
  const int highlighted = DigitsOr(def, 3, 1, filled);
  const int top = DigitsOr(def, 8, 5, ok);
  const int left = DigitsOr(def, 10, 20, ok);
  const int bottom = DigitsOr(def, 12, -1, filled);
  const int right = DigitsOr(def, 14, 60, ok);
  menu.columns = std::clamp(DigitsOr(def, 16, 1, ok), 1, 4);
  int count = DigitsOr(def, 18, -1, filled);

  if (def.size() > 20) {
    const std::string_view rest = def.substr(20);
    // Choice keys run up to the first "<"; the title lies between the last "<" and the last ">"
    // outside literal runs. "ABC<Orders>" gives the keys "ABC" and the title "Orders".
    const size_t firstOpen = rest.find('<');
    menu.choiceKeys = std::string(rest.substr(0, firstOpen));
    const size_t lastOpen = LastOutsideLiterals(rest, '<');
    const size_t close = LastOutsideLiterals(rest, '>');
    if (lastOpen != std::string_view::npos && close != std::string_view::npos && close > lastOpen)
      menu.rect.title = UnwrapLiteral(rest.substr(lastOpen + 1, close - lastOpen - 1));
  }
  // Without a written count, the items run up to the first empty line or the end of the list.
  if (count < 0) {
    count = 0;
    while (count + 1 < static_cast<int>(lines.size()) && !lines[static_cast<size_t>(count + 1)].empty()) ++count;
  }
  // An empty list makes this -1: the loop below is skipped and the blank item added after it
  // stands in.
  count = std::min(count, static_cast<int>(lines.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    std::string item = lines[static_cast<size_t>(i)];
    int help = -1;
    const size_t open = LastOutsideLiterals(item, '<');
    // The help tag must be the very end of the line: "Orders<017>" has its "<" at 6 and 11 bytes
    // in all, so it gives help 17 and the item "Orders".
    if (open != std::string::npos && item.size() == open + 5 && item[open + 4] == '>' &&
        TwoDigitsAt(item, open + 1) >= 0 && item[open + 3] >= '0' && item[open + 3] <= '9') {
      help = std::atoi(item.substr(open + 1, 3).c_str());
      item.erase(open);
    }
    // Unwrapped after the tag is cut off, because the search above relies on the literal runs to
    // tell record data from a tag.
    item = UnwrapLiteral(item);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    menu.items.push_back(std::move(item));
    menu.helps.push_back(help);
  }
  // There must be at least one item: Choose takes the highlight modulo the item count and uses it
  // as an index.
  if (menu.items.empty()) {
    ok = false;
    menu.items.push_back("");
    menu.helps.push_back(-1);
  }
  count = static_cast<int>(menu.items.size());
  // Rounded up, so a partly filled last row still counts: 7 items in 2 columns want 4 rows, and
  // with the top at 5 and no bottom given the box ends at row 10.
  const int wantedRows = (count + menu.columns - 1) / menu.columns;
  // Keeping two rows free below the top leaves the next clamp a valid range and gives at least one
  // item row. Draw divides by that number.
  menu.rect.top = std::clamp(top, 1, kProgramRows - 2);
  menu.rect.bottom = std::clamp(bottom < 0 ? menu.rect.top + wantedRows + 1 : bottom, menu.rect.top + 2, kProgramRows);
  menu.rect.left = std::clamp(left, 1, kScreenColumns - 2);
  menu.rect.right = std::clamp(right, menu.rect.left + 2, kScreenColumns);
  menu.rows = menu.rect.bottom - menu.rect.top - 1;
  menu.highlighted = (highlighted >= 1 && highlighted <= count) ? highlighted - 1 : 0;
  if (!ok || !filled || top != menu.rect.top || (bottom >= 0 && bottom != menu.rect.bottom))
    LogScreenFault("menu definition malformed, placeholder left or box outside the screen", whole);
  return menu;
}

void Draw(Menu& menu) {
  const int perPage = menu.rows * menu.columns;
  // The page start stays a multiple of the page size: with 8 items to a page, highlighting item 10
  // shows the page from item 8 on.
  if (menu.highlighted < menu.firstShown || menu.highlighted >= menu.firstShown + perPage)
    menu.firstShown = menu.highlighted / perPage * perPage;
  const int inner = menu.rect.right - menu.rect.left - 1;
  const int width = std::max(inner / menu.columns, 1);
  ClearArea(menu.rect.top + 1, menu.rect.left + 1, menu.rect.bottom - 1, menu.rect.right - 1);
  for (int k = 0; k < perPage; ++k) {
    const int item = menu.firstShown + k;
    if (item >= static_cast<int>(menu.items.size())) break;
    // Items run down a column before going on to the next: with 4 rows, the sixth item of a page
    // (k = 5) stands in the second row of the second column.
    const int row = menu.rect.top + 1 + k % menu.rows;
    const int column = menu.rect.left + 1 + (k / menu.rows) * width;
    std::string text = menu.items[static_cast<size_t>(item)];
    text.resize(static_cast<size_t>(width), ' ');
    PutText(row, column, text, item == menu.highlighted ? kAttrReverse | kAttrHigh : kAttrNormal,
            std::min(column + width - 1, menu.rect.right - 1));
  }
  ScreenModel& m = State().model;
  m.cursorVisible = false;
  m.cursorRow = menu.rect.top + 1 + (menu.highlighted - menu.firstShown) % menu.rows;
  m.cursorColumn = menu.rect.left + 1 + ((menu.highlighted - menu.firstShown) / menu.rows) * width;
}

uint8_t Upper(uint16_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : static_cast<uint8_t>(key);
}

// Redraws and reads keys until one gives a result, which is returned in `choice`. `menu` refers
// into the Menus() vector, so nothing called from here may open or close a menu.
void Choose(Menu& menu, int16_t& choice) {
  SharedScreenBlock& sh = SharedScreen();
  ScreenState& s = State();
  s.activeKeys = menu.keys;
  DrawHotKeyBar();
  const int count = static_cast<int>(menu.items.size());
  for (;;) {
    Draw(menu);
    const uint16_t key = NextKey();
    int result = -1;
    switch (key) {
      case kKeyUp: menu.highlighted = (menu.highlighted + count - 1) % count; continue;
      case kKeyDown: menu.highlighted = (menu.highlighted + 1) % count; continue;
      // Items fill columns downwards, so one column sideways is `rows` items. A move past either
      // end of the list is ignored, while Up and Down wrap around.
      case kKeyLeft: if (menu.highlighted - menu.rows >= 0) menu.highlighted -= menu.rows; continue;
      case kKeyRight: if (menu.highlighted + menu.rows < count) menu.highlighted += menu.rows; continue;
      case kKeyHome: menu.highlighted = 0; continue;
      case kKeyEnd: menu.highlighted = count - 1; continue;
      case kKeyEnter: result = menu.highlighted + 1; break;
      case kKeyEscape: result = kKeyMenuLeave; break;
      case kKeyPageUp: result = kKeyMenuPageUp; break;
      case kKeyPageDown: result = kKeyMenuPageDown; break;
      case kKeyF1: {
        const int help = menu.helps[static_cast<size_t>(menu.highlighted)];
        if (help >= 0) ShowHelpBox(help);
        else SoundBell();
        continue;
      }
      case kKeyAltF1: ShowHotKeyList(); continue;
      default: break;
    }
    if (result < 0 && key < 256 && key > ' ') {
      const size_t at = menu.choiceKeys.find(static_cast<char>(Upper(key)));
      const size_t exact = menu.choiceKeys.find(static_cast<char>(key));
      // The key as typed wins over its upper-case form. With the choice keys "ABC", "b" is found
      // only as "B" at place 1 and returns item 2.
      const size_t found = exact != std::string::npos ? exact : at;
      if (found != std::string::npos && static_cast<int>(found) < count) {
        menu.highlighted = static_cast<int>(found);
        result = static_cast<int>(found) + 1;
      }
    }
    // Tested last, so a key with a case of its own above, or one that chooses an item, does not
    // act through the key block.
    if (result < 0 && std::find(menu.keys.begin(), menu.keys.end(), key) != menu.keys.end()) result = key;
    if (result < 0) {
      SoundBell();
      continue;
    }
    Draw(menu);
    choice = static_cast<int16_t>(result);
    sh.LastKey = static_cast<int16_t>(key);
    sh.InputResult = result == kKeyMenuLeave ? 2 : 0;
    break;
  }
  s.activeKeys.clear();
  DrawHotKeyBar();
  Present();
}

}  // namespace

// Drops the menu records without closing their boxes; ResetScreen replaces the window list just
// before calling this.
void ForgetMenus() { Menus().clear(); }

void ShowPopupMenu(int16_t& choice) {
  Menu menu = ParseMenu(SharedScreen().MenuLines);
  // The box is opened before the move, while `menu` still holds its rectangle.
  OpenBox(menu.rect, true);
  Menus().push_back(std::move(menu));
  Choose(Menus().back(), choice);
}

void RepeatPopupMenu(int16_t& choice) {
  if (Menus().empty()) {
    LogScreenFault("RepeatPopupMenu without an open menu", SharedScreen().MenuLines[0]);
    ShowPopupMenu(choice);
    return;
  }
  Choose(Menus().back(), choice);
}

void ClosePopupMenu(int16_t& status) {
  auto& menus = Menus();
  if (menus.empty()) {
    LogScreenFault("ClosePopupMenu without an open menu", SharedScreen().MenuLines[0]);
    status = 1;
    return;
  }
  menus.pop_back();
  auto& windows = State().windows;
  // Searches from the newest window down. Windows that are not menus are passed over, and the
  // first menu box found belongs to the menu just popped.
  for (size_t i = windows.size(); i-- > 0;) {
    if (windows[i].isMenu) {
      CloseBox(i);
      break;
    }
  }
  status = 0;
  Present();
}

void ClosePopupMenu() {
  int16_t status = 0;
  ClosePopupMenu(status);
}

void PrepareModuleMenu(std::string& definition, int maintenanceCount, int processingCount, int group,
                       int selection) {
  // Numbers the items across the groups in sequence: with counts 5 and 3, selection 2 of group 3
  // is item 10. No selection, an unknown group or a number that two digits cannot hold falls back
  // to 1.
  int item = 0;
  if (selection > 0) {
    if (group == 1) item = selection;
    else if (group == 2) item = maintenanceCount + selection;
    else if (group == 3) item = maintenanceCount + processingCount + selection;
  }
  if (item < 1 || item > 99) item = 1;
  size_t from = 0;
  // Skips the key block. If its "}" is missing, npos + 1 wraps to 0 and the search covers the
  // whole definition.
  if (!definition.empty() && definition[0] == '{') from = definition.find('}') + 1;
  const size_t at = definition.find("&&", from);
  if (at == std::string::npos) {
    LogScreenFault("PrepareModuleMenu: no \"&&\" in the definition", definition);
    return;
  }
  char digits[4];
  std::snprintf(digits, sizeof digits, "%02d", item);
  // Two characters replace two, so the fixed offsets ParseMenu reads stay where they were.
  definition.replace(at, 2, digits);
}

}  // namespace suite
