// The screen services' state and drawing primitives (see screen_state.h).
#include "runtime/screen/screen_state.h"

#include <algorithm>

#include "runtime/screen/debug_log.h"
#include "runtime/screen/screen.h"

namespace suite {

namespace {

// Keeps the screen as one in-memory model and does the low-level work on it: clipped text, frames,
// the bar row, and boxes that remember the cells they cover. Drawing changes only the model; the
// terminal sees the result when Present runs, which NextKey does before it waits for a key. A
// window definition is parsed into a clipped rectangle, OpenBox pushes that rectangle with the
// covered cells on a stack, and CloseBox pops the stack in reverse order. The functions share
// their data through State.
ScreenModel BlankModel() {
  ScreenModel model;
  model.cursorVisible = false;
  return model;
}

// Frame characters: top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
struct FrameSet {
  uint8_t tl, tr, bl, br, h, v;
};
constexpr FrameSet kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameSet kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr FrameSet kDoubleTop{0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};   // double lines, single sides
constexpr FrameSet kDoubleSide{0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};  // single lines, double sides

// Style 1 and unlisted numbers get the single-line frame. Style 0 does not reach this point from
// DrawFrame, which returns first for unframed boxes.
FrameSet FrameFor(int style) {
  switch (style) {
    case 2: return kDouble;
    case 3: return kDoubleTop;
    case 4: return kDoubleSide;
    default: return kSingle;
  }
}

}  // namespace

// The object is built on the first call and lives until the process ends. The initializer is
// positional, so it must follow the member order of ScreenState.
ScreenState& State() {
  static ScreenState state{BlankModel(), {}, {}, {}, {}, false};
  return state;
}

void Present() { CurrentTerminal().Show(State().model); }

uint16_t NextKey() {
  Present();
  const uint16_t key = CurrentTerminal().ReadKey();
  // The message is dropped only after ReadKey returns, so it stays visible during the wait. The
  // redrawn legend reaches the terminal with the next Present.
  if (!State().barMessage.empty()) {
    State().barMessage.clear();
    DrawHotKeyBar();
  }
  return key;
}

void PutChar(int row, int column, uint8_t ch, uint8_t attr) {
  if (!ScreenModel::Inside(row, column)) return;
  State().model.At(row, column) = Cell{ch, attr};
}

// Columns left of the screen are skipped by PutChar while the text still advances, so a text
// starting at column -1 loses its first two characters and the third lands in column 1.
void PutText(int row, int column, std::string_view text, uint8_t attr, int lastColumn) {
  lastColumn = std::min(lastColumn, kScreenColumns);
  for (char c : text) {
    if (column > lastColumn) break;
    PutChar(row, column, static_cast<uint8_t>(c), attr);
    ++column;
  }
}

// The bounds are clamped first because the loop writes cells directly, without the check in
// PutChar. A range that is empty after clamping clears nothing.
void ClearArea(int top, int left, int bottom, int right) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenColumns);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) State().model.At(r, c) = Cell{};
}

void DrawFrame(const WindowRect& rect) {
  // An unframed box leaves here, so its title is not drawn either.
  if (!rect.Framed()) return;
  const FrameSet f = FrameFor(rect.style);
  for (int c = rect.left + 1; c < rect.right; ++c) {
    PutChar(rect.top, c, f.h, kAttrNormal);
    PutChar(rect.bottom, c, f.h, kAttrNormal);
  }
  for (int r = rect.top + 1; r < rect.bottom; ++r) {
    PutChar(r, rect.left, f.v, kAttrNormal);
    PutChar(r, rect.right, f.v, kAttrNormal);
  }
  PutChar(rect.top, rect.left, f.tl, kAttrNormal);
  PutChar(rect.top, rect.right, f.tr, kAttrNormal);
  PutChar(rect.bottom, rect.left, f.bl, kAttrNormal);
  PutChar(rect.bottom, rect.right, f.br, kAttrNormal);
  if (!rect.title.empty()) {
    const int width = rect.right - rect.left - 1;
    std::string title = rect.title.substr(0, static_cast<size_t>(std::max(width, 0)));
    // The title is already cut to the inner width, so the start never falls on the left corner.
    // With left 1, right 80 and an 18-character title: 2 + (78 - 18) / 2 = 32, filling columns 32
    // to 49.
    const int start = rect.left + 1 + (width - static_cast<int>(title.size())) / 2;
    PutText(rect.top, start, title, kAttrHigh, rect.right - 1);
  }
}

void DrawHotKeyBar() {
  ScreenState& s = State();
  for (int c = 1; c <= kScreenColumns; ++c) s.model.At(kScreenRows, c) = Cell{};
  if (!s.barMessage.empty()) {
    PutText(kScreenRows, 1, s.barMessage, kAttrHigh);
    return;
  }
  // Labels side by side; the keys the current field takes are high, the others
  // normal. A legend too long for the row is packed: one blank between labels,
  // then "F2-Lookup" for "F2 - Lookup"; what still does not fit is dropped.
  std::vector<std::pair<std::string, bool>> labels;
  for (const HotKeyItem& item : s.hotKeys) {
    std::string label = item.label;
    while (!label.empty() && label.front() == ' ') label.erase(0, 1);
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (label.empty()) continue;
    // Key 0 marks a label without a key, so it must not count as active even if the list held a 0.
    const bool active = item.key != 0 && std::find(s.activeKeys.begin(), s.activeKeys.end(), item.key) != s.activeKeys.end();
    labels.emplace_back(std::move(label), active);
  }
  // Adds a gap after each label and takes the last one off again: labels of 9 and 11 characters
  // with gap 2 give 13 + 11 - 2 = 22. No labels give 0, which avoids an unsigned wrap.
  auto width = [&](size_t gap) {
    size_t total = 0;
    for (const auto& l : labels) total += l.first.size() + gap;
    return total == 0 ? 0 : total - gap;
  };
  size_t gap = 2;
  if (width(gap) > kScreenColumns) gap = 1;
  if (width(gap) > kScreenColumns) {
    for (auto& l : labels) {
      std::string packed;
      for (size_t i = 0; i < l.first.size(); ++i) {
        if (l.first.compare(i, 3, " - ") == 0) {
          packed += '-';
          // Together with the loop's own step this passes the three characters of " - ".
          i += 2;
        } else {
          packed += l.first[i];
        }
      }
      l.first = std::move(packed);
    }
  }
  int column = 1;
  for (const auto& [label, active] : labels) {
    // Stops at the first label that would cross the right edge; later labels are not tried, even
    // shorter ones, so the legend keeps its order without holes.
    if (column + static_cast<int>(label.size()) - 1 > kScreenColumns) break;
    PutText(kScreenRows, column, label, active ? kAttrHigh : kAttrNormal);
    column += static_cast<int>(label.size() + gap);
  }
}

void ShowBarMessage(std::string_view text) {
  State().barMessage = std::string(text.substr(0, kScreenColumns));
  DrawHotKeyBar();
}

WindowRect HeadingWindow() {
  WindowRect rect;
  rect.number = 6;
  rect.style = 0;  // the heading is drawn without a frame
  rect.top = 1;
  rect.left = 1;
  rect.bottom = 4;
  rect.right = kScreenColumns;
  return rect;
}

// Searches from the innermost box outwards and passes over menus. An open window numbered 6
// therefore hides the built-in heading. The result is a copy and stays usable after the stack
// changes.
WindowRect FindWindow(int number, bool& found) {
  const auto& windows = State().windows;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!it->isMenu && it->rect.number == number) {
      found = true;
      return it->rect;
    }
  }
  if (number == 6) {
    found = true;
    return HeadingWindow();
  }
  found = false;
  return WindowRect{};
}

// The rectangle must lie on the screen, as ParseWindowDefinition ensures, because the cells are
// read without clipping. They must be saved before the area is cleared, or closing would bring
// back blanks.
void OpenBox(const WindowRect& rect, bool isMenu) {
  ScreenState& s = State();
  SavedWindow saved;
  saved.rect = rect;
  saved.isMenu = isMenu;
  saved.cursorRow = s.model.cursorRow;
  saved.cursorColumn = s.model.cursorColumn;
  saved.cursorVisible = s.model.cursorVisible;
  for (int r = rect.top; r <= rect.bottom; ++r)
    for (int c = rect.left; c <= rect.right; ++c) saved.under.push_back(s.model.At(r, c));
  s.windows.push_back(std::move(saved));
  ClearArea(rect.FirstRow(), rect.FirstColumn(), rect.LastRow(), rect.LastColumn());
  DrawFrame(rect);
}

// The index is a position in the window stack, not a window number. With three boxes open, index 1
// closes the third and then the second; an index at or past the stack size closes nothing.
void CloseBox(size_t index) {
  ScreenState& s = State();
  // Boxes opened after this one go first, innermost first, so the screen comes
  // back exactly as it was before this box opened.
  while (s.windows.size() > index) {
    SavedWindow saved = std::move(s.windows.back());
    s.windows.pop_back();
    size_t i = 0;
    for (int r = saved.rect.top; r <= saved.rect.bottom; ++r)
      for (int c = saved.rect.left; c <= saved.rect.right; ++c) s.model.At(r, c) = saved.under[i++];
    s.model.cursorRow = saved.cursorRow;
    s.model.cursorColumn = saved.cursorColumn;
    s.model.cursorVisible = saved.cursorVisible;
  }
}

// Also gives -1 when fewer than two characters remain, so callers may pass positions past the end
// of a short text.
int TwoDigitsAt(std::string_view text, size_t pos) {
  if (pos + 1 >= text.size()) return -1;
  const char a = text[pos], b = text[pos + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

bool ParseWindowDefinition(std::string_view definition, WindowRect& rect) {
  bool ok = true;
  size_t pos = 0;
  const int number = TwoDigitsAt(definition, 0);
  pos = 2;
  // The optional mark moves the later fields by one, which is why they are read relative to pos.
  if (pos < definition.size() && definition[pos] == '!') {
    rect.marked = true;
    ++pos;
  }
  const int style = TwoDigitsAt(definition, pos);
  const int top = TwoDigitsAt(definition, pos + 2);
  const int left = TwoDigitsAt(definition, pos + 4);
  const int bottom = TwoDigitsAt(definition, pos + 6);
  const int right = TwoDigitsAt(definition, pos + 8);
  if (number < 0 || style < 0 || top < 0 || left < 0 || bottom < 0 || right < 0) ok = false;
  rect.number = number < 1 ? 99 : number;  // a window always has a number other than 0
  rect.style = std::max(style, 0);
  // A field that could not be read is -1 and is clamped to 1 here, so the rectangle is usable even
  // when the result is false.
  rect.top = std::clamp(top, 1, kProgramRows);
  rect.left = std::clamp(left, 1, kScreenColumns);
  rect.bottom = std::clamp(bottom, 1, kProgramRows);
  rect.right = std::clamp(right, 1, kScreenColumns);
  if (top != rect.top || left != rect.left || bottom != rect.bottom || right != rect.right) ok = false;
  // A box needs at least two rows. Top and bottom both 24 become 23 and 24: the bottom cannot
  // grow, so the top moves up.
  if (rect.bottom < rect.top + 1) {
    rect.bottom = std::min(rect.top + 1, kProgramRows);
    rect.top = rect.bottom - 1;
    ok = false;
  }
  if (rect.right < rect.left + 1) {
    rect.right = std::min(rect.left + 1, kScreenColumns);
    rect.left = rect.right - 1;
    ok = false;
  }
  const size_t open = definition.find('<', pos + 10);
  // Searching from the end lets the title itself contain ">".
  const size_t close = definition.rfind('>');
  if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
    rect.title = UnwrapLiteral(definition.substr(open + 1, close - open - 1));
  } else if (open != std::string_view::npos || definition.size() > pos + 10) {
    ok = false;
  }
  if (!ok) LogScreenFault("malformed window definition", definition);
  return ok;
}

}  // namespace suite
