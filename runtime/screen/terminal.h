// Terminals: what shows the 80x25 screen model and delivers keys. The markup
// interpreter draws only into a `ScreenModel`; a terminal shows that model and
// turns what the keyboard sends into 16-bit key codes. A program never knows
// which terminal it runs on: the ncursesw one for people, the in-memory one for
// tests (driven by a key script; it never waits, and throws `KeyScriptExhausted`
// when the script runs out so a test can never hang).
//
// Characters are code-page-437 bytes everywhere; only the ncursesw terminal turns
// them into Unicode, at output. Rows and columns are 1-based, as in the markup:
// rows 1..25, columns 1..80.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Key codes: an ordinary key is its character code; an extended key is 256 + its
// keyboard scan code. Pop-up menus and lists add 201 (leave), 202/203 (page keys).
inline constexpr uint16_t kKeyBackspace = 8;
inline constexpr uint16_t kKeyTab = 9;
inline constexpr uint16_t kKeyEnter = 13;
inline constexpr uint16_t kKeyEscape = 27;
inline constexpr uint16_t kKeyShiftTab = 271;
inline constexpr uint16_t kKeyF1 = 315;
inline constexpr uint16_t kKeyF2 = 316;
inline constexpr uint16_t kKeyF5 = 319;
inline constexpr uint16_t kKeyF6 = 320;
inline constexpr uint16_t kKeyF7 = 321;
inline constexpr uint16_t kKeyF8 = 322;
inline constexpr uint16_t kKeyF10 = 324;
inline constexpr uint16_t kKeyHome = 327;
inline constexpr uint16_t kKeyUp = 328;
inline constexpr uint16_t kKeyPageUp = 329;
inline constexpr uint16_t kKeyLeft = 331;
inline constexpr uint16_t kKeyRight = 333;
inline constexpr uint16_t kKeyEnd = 335;
inline constexpr uint16_t kKeyDown = 336;
inline constexpr uint16_t kKeyPageDown = 337;
inline constexpr uint16_t kKeyInsert = 338;
inline constexpr uint16_t kKeyDelete = 339;
inline constexpr uint16_t kKeyShiftF1 = 340;
inline constexpr uint16_t kKeyShiftF10 = 349;
inline constexpr uint16_t kKeyCtrlF1 = 350;
inline constexpr uint16_t kKeyCtrlF10 = 359;
inline constexpr uint16_t kKeyAltF1 = 360;
inline constexpr uint16_t kKeyAltF10 = 369;
inline constexpr uint16_t kKeyMenuLeave = 201;
inline constexpr uint16_t kKeyMenuPageUp = 202;
inline constexpr uint16_t kKeyMenuPageDown = 203;

// The keys that go back a field or leave a prompt the way it came: Escape, Up, Shift-Tab.
// Over a key code (16 bits), so that a local test over int still in an area's own
// namespace is chosen there without ambiguity until it is folded into this one.
inline constexpr bool IsBackKey(uint16_t key) { return key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab; }

// Function key n (1..10), plain and with Shift, Ctrl, Alt.
constexpr uint16_t FunctionKey(int n) { return static_cast<uint16_t>(314 + n); }
constexpr uint16_t ShiftFunctionKey(int n) { return static_cast<uint16_t>(339 + n); }
constexpr uint16_t CtrlFunctionKey(int n) { return static_cast<uint16_t>(349 + n); }
constexpr uint16_t AltFunctionKey(int n) { return static_cast<uint16_t>(359 + n); }

// Cell attributes (bits).
inline constexpr uint8_t kAttrNormal = 0;
inline constexpr uint8_t kAttrHigh = 1;     // high intensity ("H")
inline constexpr uint8_t kAttrReverse = 2;  // the highlighted menu item

struct Cell {
  uint8_t ch = ' ';  // code-page-437 byte
  uint8_t attr = kAttrNormal;
  bool operator==(const Cell&) const = default;
};

// The 80x25 screen as the interpreter leaves it. Row 25 holds the hot-key bar.
struct ScreenModel {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = false;

  // 1-based; positions outside the screen are clamped by the caller, never here.
  Cell& At(int row, int column) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& At(int row, int column) const { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  static bool Inside(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
  }
  bool operator==(const ScreenModel&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the model as it is now (the whole screen, cursor included).
  virtual void Show(const ScreenModel& screen) = 0;
  // The next key code; waits for one (the in-memory terminal never waits).
  virtual uint16_t ReadKey() = 0;
  // The attention signal.
  virtual void Bell() = 0;
};

// Thrown by the in-memory terminal when a program asks for a key after the script ran out.
struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Key script text to codes. Plain characters stand for themselves (CP437 bytes);
// names in braces are keys: {Enter} {Tab} {S-Tab} {Esc} {BS} {Up} {Down} {Left}
// {Right} {Home} {End} {Ins} {Del} {PgUp} {PgDn} {F1}..{F10} {S-F1}..{S-F10}
// {C-F1}..{C-F10} {A-F1}..{A-F10}; {123} is the code 123; {{} is "{".
// Throws std::invalid_argument on an unknown name (a test's typing mistake).
std::vector<uint16_t> KeyScript(std::string_view text);

// The in-memory 80x25 terminal for tests.
class MemoryTerminal : public Terminal {
 public:
  explicit MemoryTerminal(std::vector<uint16_t> keys = {});
  explicit MemoryTerminal(std::string_view keyScriptText) : MemoryTerminal(KeyScript(keyScriptText)) {}

  void Show(const ScreenModel& screen) override;
  uint16_t ReadKey() override;  // throws KeyScriptExhausted
  void Bell() override { ++bells_; }

  // Appends keys to the script.
  void AddKeys(const std::vector<uint16_t>& keys);
  void AddKeys(std::string_view keyScriptText) { AddKeys(KeyScript(keyScriptText)); }
  size_t KeysLeft() const { return keys_.size() - next_; }

  // The screen last shown (1-based row and column; outside the screen: a blank).
  uint8_t CharAt(int row, int column) const;
  uint8_t AttrAt(int row, int column) const;
  bool HighAt(int row, int column) const { return (AttrAt(row, column) & kAttrHigh) != 0; }
  // `length` bytes from (row, column); a whole row when length is omitted.
  std::string Text(int row, int column = 1, int length = kScreenColumns) const;
  // The row with trailing blanks removed.
  std::string TrimmedRow(int row) const;
  // All 25 rows, one per line, for failure messages.
  std::string Dump() const;
  int CursorRow() const { return shown_.cursorRow; }
  int CursorColumn() const { return shown_.cursorColumn; }
  bool CursorVisible() const { return shown_.cursorVisible; }
  const ScreenModel& Screen() const { return shown_; }

  // Every screen shown while a key was waited for, as 25 rows of CP437 joined by
  // "\n", oldest first: a test can see each message a run showed, not only the last.
  const std::vector<std::string>& Snapshots() const { return snapshots_; }
  // Whether one of those screens held `text` on one row.
  bool Showed(std::string_view text) const;

  int BellCount() const { return bells_; }
  bool BellRang() const { return bells_ > 0; }
  void ClearBell() { bells_ = 0; }

 private:
  std::vector<uint16_t> keys_;
  size_t next_ = 0;
  ScreenModel shown_{};
  std::vector<std::string> snapshots_;
  int bells_ = 0;
};

// The ncursesw terminal: the 80x25 screen centred in any terminal that can hold
// it, a clear message when the terminal is smaller, a redraw on resize.
// Throws suite::RuntimeError when no terminal can be opened.
std::unique_ptr<Terminal> MakeCursesTerminal();

// The process's terminal. UseTerminal installs one (the previous one is closed);
// CurrentTerminal gives the installed one or, when none was installed, makes one:
// an in-memory terminal fed from the environment variable SUITE_KEY_SCRIPT when
// that is set, else the ncursesw terminal when standard input and output are
// terminals, else (or when the ncursesw terminal cannot be opened) a MemoryTerminal
// with no keys. The keys of SUITE_KEY_SCRIPT are read across the program starts of
// a chain (each program goes on where the last stopped); when they run out, or the
// script names an unknown key, the program ends (ProgramEnded, exit status 0 or 2)
// after saying so on standard error.
void UseTerminal(std::unique_ptr<Terminal> terminal);
Terminal& CurrentTerminal();
// Installs a fresh in-memory terminal (and clears the screen model) and returns it.
MemoryTerminal& UseMemoryTerminal(std::vector<uint16_t> keys = {});
MemoryTerminal& UseMemoryTerminal(std::string_view keyScriptText);

// Unicode of a code-page-437 byte (0..31 as the display glyphs: 17 is "◄").
char32_t Cp437ToUnicode(uint8_t ch);
// UTF-8 of a run of CP437 bytes (for terminals and failure messages).
std::string Cp437ToUtf8(std::string_view text);

}  // namespace suite
