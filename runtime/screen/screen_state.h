// The screen services' one state: the 80x25 model, the stack of open windows
// (each with the cells it covers), the hot-key bar and the insert mode. Every
// drawing primitive clips to the screen, so nothing a program writes can reach
// outside the model. Internal to runtime/screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/terminal.h"

namespace suite {

inline constexpr int kProgramRows = 24;  // rows 1..24; row 25 is the hot-key bar

// A box on the screen. Framed boxes place positions inside the frame: row r,
// column c of the window is screen row top + r, column left + c. Boxes of frame
// style 00, and the heading (window 06, rows 1-4), have no frame: row r is
// screen row top + r - 1.
struct WindowRect {
  int number = 0;  // 0 = the whole screen
  int style = 0;
  int top = 1, left = 1, bottom = kProgramRows, right = kScreenColumns;
  bool marked = false;  // "!" after the number: accepted, same box
  std::string title;
  bool Framed() const { return number != 0 && style != 0; }
  int OriginRow() const { return number == 0 ? 0 : (Framed() ? top : top - 1); }
  int OriginColumn() const { return number == 0 ? 0 : (Framed() ? left : left - 1); }
  // The area positions may reach.
  int FirstRow() const { return Framed() ? top + 1 : top; }
  int LastRow() const { return Framed() ? bottom - 1 : bottom; }
  int FirstColumn() const { return Framed() ? left + 1 : left; }
  int LastColumn() const { return Framed() ? right - 1 : right; }
};

struct SavedWindow {
  WindowRect rect;
  std::vector<Cell> under;  // the cells of rect, row by row, before it opened
  int cursorRow = 1, cursorColumn = 1;
  bool cursorVisible = false;
  bool isMenu = false;
};

struct HotKeyItem {
  uint16_t key = 0;  // 0 when the tag names no key
  std::string label;
};

struct ScreenState {
  ScreenModel model;
  std::vector<SavedWindow> windows;  // innermost last
  std::vector<HotKeyItem> hotKeys;
  std::vector<uint16_t> activeKeys;  // keys of the field being edited (shown high on the bar)
  std::string barMessage;            // a refusal shown on row 25 until the next key
  bool insertMode = false;
};

ScreenState& State();

// Shows the model on the current terminal.
void Present();
// Present, then the next key; clears a bar message once a key arrives.
uint16_t NextKey();

// Clipped drawing; text is CP437.
void PutChar(int row, int column, uint8_t ch, uint8_t attr);
void PutText(int row, int column, std::string_view text, uint8_t attr, int lastColumn = kScreenColumns);
void ClearArea(int top, int left, int bottom, int right);
void DrawFrame(const WindowRect& rect);
void DrawHotKeyBar();
// A refusal or hint on the bar row until the next key.
void ShowBarMessage(std::string_view text);

// The heading window (06) and the open windows by number.
WindowRect HeadingWindow();
// The innermost open window with this number; the heading for 6; nullptr-like
// result (number 0, whole screen) with found=false when none is open.
WindowRect FindWindow(int number, bool& found);

// Opens a box: keeps the cells under it, draws the frame and title, clears the
// inside. Closing puts the cells back exactly.
void OpenBox(const WindowRect& rect, bool isMenu);
void CloseBox(size_t index);

// Parses "080105012480< Add New Customer >"; false (and logged) when malformed,
// with what could be read filled in and clipped to the screen.
bool ParseWindowDefinition(std::string_view definition, WindowRect& rect);

// Drops the open menus (ResetScreen).
void ForgetMenus();

// Two decimal digits at text[pos]; -1 when they are not digits.
int TwoDigitsAt(std::string_view text, size_t pos);

}  // namespace suite
