// The in-memory terminal, key scripts, the process's terminal and the
// code-page-437 table (see terminal.h).
#include "runtime/screen/terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/screen/screen.h"

namespace suite {

namespace {

// Unicode of every CP437 byte; 0..31 and 127 as the display glyphs.
constexpr char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Names are compared exactly, so "enter" does not match "Enter".
struct NamedKey {
  std::string_view name;
  uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kKeyEnter},   {"Tab", kKeyTab},        {"S-Tab", kKeyShiftTab}, {"Esc", kKeyEscape},
    {"BS", kKeyBackspace},  {"Up", kKeyUp},          {"Down", kKeyDown},      {"Left", kKeyLeft},
    {"Right", kKeyRight},   {"Home", kKeyHome},      {"End", kKeyEnd},        {"Ins", kKeyInsert},
    {"Del", kKeyDelete},    {"PgUp", kKeyPageUp},    {"PgDn", kKeyPageDown},
};

// Holds the one owned terminal, null until UseTerminal or CurrentTerminal fills it. It returns a
// reference to the pointer so that callers can replace the owner itself.
std::unique_ptr<Terminal>& Installed() {
  static std::unique_ptr<Terminal> terminal;
  return terminal;
}

// The terminal of SUITE_KEY_SCRIPT. The keys of one script are read across the
// program starts of a chain: each program goes on where the last one stopped (the
// position is handed over in the terminal's store), and a script that runs out ends
// the program with a message, as a user leaving would, instead of failing it.
class ScriptTerminal final : public MemoryTerminal {
 public:
  // The base class gets only the keys not yet used, while position_ counts from the start of the
  // whole script. With 5 keys and start 3, two keys are left and the position ends at 5. A start
  // past the end is clamped and leaves no keys.
  ScriptTerminal(std::string script, const std::vector<uint16_t>& keys, size_t start)
      : MemoryTerminal(std::vector<uint16_t>(keys.begin() + static_cast<std::ptrdiff_t>(std::min(start, keys.size())),
                                             keys.end())),
        script_(std::move(script)),
        position_(std::min(start, keys.size())) {}

  uint16_t ReadKey() override {
    // Checked before the base call, which would throw KeyScriptExhausted instead of ending the
    // program.
    if (KeysLeft() == 0) {
      std::fprintf(stderr, "The key script (SUITE_KEY_SCRIPT) ran out after %zu keys: the program ends.\n",
                   position_);
      throw ProgramEnded{0};
    }
    const uint16_t key = MemoryTerminal::ReadKey();
    // Counted after the read, so the position covers only keys that were really delivered.
    ++position_;
    return key;
  }
  const std::string& Script() const { return script_; }
  size_t Position() const { return position_; }

 private:
  std::string script_;
  size_t position_;
};

// Builds the scripted terminal and registers the hand-over of its position. A script that cannot
// be parsed is reported on stderr and ends the program with 2 before any terminal is installed.
std::unique_ptr<Terminal> MakeScriptTerminal(const char* script) {
  std::vector<uint16_t> keys;
  try {
    keys = KeyScript(script);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "SUITE_KEY_SCRIPT: %s\n", error.what());
    throw ProgramEnded{2};
  }
  auto terminal = std::make_unique<ScriptTerminal>(script, keys, TakeKeyScriptPosition(script));
  // The callback captures nothing and looks up the installed terminal when it runs. If that is
  // null or of another kind by then, the cast gives null and no position is stored.
  SetKeyScriptHandOver([] {
    if (const auto* scripted = dynamic_cast<const ScriptTerminal*>(Installed().get()))
      StoreKeyScriptPosition(scripted->Script(), scripted->Position());
  });
  return terminal;
}

// Handles one to three bytes, which is enough because the table holds nothing above U+FFFF. For
// U+2500 the parts are 2, 0x14 and 0, giving E2 94 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// A byte index cannot leave the 256-entry table, so no range check is needed.
char32_t Cp437ToUnicode(uint8_t ch) { return kCp437[ch]; }

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The cast is needed because char may be signed, and bytes from 0x80 up would then give negative
  // indexes.
  for (char c : text) AppendUtf8(out, kCp437[static_cast<unsigned char>(c)]);
  return out;
}

// Turns script text into key codes: a plain character is its own byte value, and a name in braces
// is looked up or computed. "A{F2}" gives 65 and 316. An unclosed brace or unknown name throws
// std::invalid_argument, so no partial list is returned.
std::vector<uint16_t> KeyScript(std::string_view text) {
  std::vector<uint16_t> keys;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '{') {
      keys.push_back(static_cast<unsigned char>(c));
      continue;
    }
    const size_t close = text.find('}', i + 2);  // "{}}" never occurs; "{{}" is "{"
    if (close == std::string_view::npos) throw std::invalid_argument("key script: unclosed { in " + std::string(text));
    const std::string_view name = text.substr(i + 1, close - i - 1);
    // Leaves i on the closing brace; the loop's own step then moves past it.
    i = close;
    if (name == "{") {
      keys.push_back('{');
      continue;
    }
    bool found = false;
    for (const NamedKey& key : kNamedKeys) {
      if (key.name == name) {
        keys.push_back(key.code);
        found = true;
        break;
      }
    }
    if (found) continue;
    // Function keys: F1..F10 with an optional S-, C- or A- prefix.
    std::string_view rest = name;
    // The base is one below the code of F1, so adding the key number gives the code: F2 is 314 + 2
    // = 316, Alt-F10 is 359 + 10 = 369.
    int base = 314;
    if (rest.size() > 2 && rest[1] == '-') {
      switch (rest[0]) {
        case 'S': base = 339; break;
        case 'C': base = 349; break;
        case 'A': base = 359; break;
        // An unknown prefix rules out the function-key branch. The name also fails the digits test
        // because of its "-", so it ends in the exception.
        default: base = -1; break;
      }
      rest.remove_prefix(2);
    }
    if (base > 0 && rest.size() >= 2 && rest[0] == 'F') {
      int n = 0;
      bool digits = true;
      for (char d : rest.substr(1)) {
        if (d < '0' || d > '9') digits = false;
        n = n * 10 + (d - '0');
      }
      if (digits && n >= 1 && n <= 10) {
        keys.push_back(static_cast<uint16_t>(base + n));
        continue;
      }
    }
    // A number is the code itself.
    if (!name.empty() && name.size() <= 5 && name.find_first_not_of("0123456789") == std::string_view::npos) {
      // At most five digits get here, so the conversion cannot overflow, but 70000 is still
      // refused as too large for a key code. "{5}" gives code 5, whereas a bare 5 gives the
      // character code 53.
      const int code = std::atoi(std::string(name).c_str());
      if (code <= 0xFFFF) {
        keys.push_back(static_cast<uint16_t>(code));
        continue;
      }
    }
    throw std::invalid_argument("key script: unknown key {" + std::string(name) + "}");
  }
  return keys;
}

MemoryTerminal::MemoryTerminal(std::vector<uint16_t> keys) : keys_(std::move(keys)) {}

// Keeps a copy, so later changes to the model stay unseen here until the next Show.
void MemoryTerminal::Show(const ScreenModel& screen) { shown_ = screen; }

// Records the screen last shown, then hands out the next key. The snapshot comes before the check
// for remaining keys, so the screen on which a script ran out can still be searched with Showed.
uint16_t MemoryTerminal::ReadKey() {
  std::string screen;
  screen.reserve(kScreenRows * (kScreenColumns + 1));
  for (int row = 1; row <= kScreenRows; ++row) {
    screen += Text(row);
    screen += '\n';
  }
  snapshots_.push_back(std::move(screen));
  if (next_ >= keys_.size()) throw KeyScriptExhausted();
  return keys_[next_++];
}

// Looks only at the snapshots taken by ReadKey; a screen shown after the last read is not found.
// Rows are joined by line feeds, so text running over two rows does not match without one. The
// comparison is on CP437 bytes.
bool MemoryTerminal::Showed(std::string_view text) const {
  for (const std::string& screen : snapshots_)
    if (screen.find(text) != std::string::npos) return true;
  return false;
}

// New keys go behind the unread ones and the read position stays, so a terminal that ran out can
// go on.
void MemoryTerminal::AddKeys(const std::vector<uint16_t>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

// Positions off the screen read as a blank rather than failing, and Text relies on this for rows
// out of range.
uint8_t MemoryTerminal::CharAt(int row, int column) const {
  return ScreenModel::Inside(row, column) ? shown_.At(row, column).ch : ' ';
}

uint8_t MemoryTerminal::AttrAt(int row, int column) const {
  return ScreenModel::Inside(row, column) ? shown_.At(row, column).attr : kAttrNormal;
}

// Stops at the right edge, so the result can be shorter than the length asked for.
std::string MemoryTerminal::Text(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) text += static_cast<char>(CharAt(row, c));
  return text;
}

std::string MemoryTerminal::TrimmedRow(int row) const {
  std::string text = Text(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased as
  // intended.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string MemoryTerminal::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%02d|", row);
    out += label;
    // Trimming comes before the conversion, while one byte is still one column.
    out += Cp437ToUtf8(TrimmedRow(row));
    out += '\n';
  }
  return out;
}

// Takes ownership and destroys the terminal held before, which ends references to it. Null is
// allowed: the next CurrentTerminal call then chooses one afresh. A new terminal is shown the
// current screen at once.
void UseTerminal(std::unique_ptr<Terminal> terminal) {
  Installed() = std::move(terminal);
  if (Installed()) Installed()->Show(CurrentScreen());
}

// Chooses a terminal on first use and keeps it until it is replaced. A key script wins over a real
// terminal, and the curses one needs both input and output to be a tty.
Terminal& CurrentTerminal() {
  auto& terminal = Installed();
  if (!terminal) {
    const char* script = std::getenv("SUITE_KEY_SCRIPT");
    // A variable that is set but empty still counts as a script; it has no keys, so the program
    // ends at its first wait for a key.
    if (script != nullptr) {
      terminal = MakeScriptTerminal(script);
    } else if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
      try {
        terminal = MakeCursesTerminal();
      } catch (const std::exception& error) {
        // An unknown TERM must not turn every screen call into an error: the program
        // runs without a screen and ends at its first wait for a key.
        std::fprintf(stderr, "%s (TERM=%s)\n", error.what(), std::getenv("TERM") ? std::getenv("TERM") : "");
        terminal = std::make_unique<MemoryTerminal>();
      }
    } else {
      // This terminal has no keys, so drawing works but the first ReadKey throws
      // KeyScriptExhausted.
      terminal = std::make_unique<MemoryTerminal>();
    }
  }
  return *terminal;
}

MemoryTerminal& UseMemoryTerminal(std::vector<uint16_t> keys) {
  Installed().reset();  // an open ncursesw terminal ends before the screen is cleared
  ResetScreen();
  auto terminal = std::make_unique<MemoryTerminal>(std::move(keys));
  // Taken before the pointer is moved away. The object itself does not move, so the reference
  // stays valid until another terminal is installed.
  MemoryTerminal& ref = *terminal;
  Installed() = std::move(terminal);
  ref.Show(CurrentScreen());
  return ref;
}

// The script is parsed before the other overload runs, so a bad script throws while the old
// terminal and screen are still untouched.
MemoryTerminal& UseMemoryTerminal(std::string_view keyScriptText) { return UseMemoryTerminal(KeyScript(keyScriptText)); }

}  // namespace suite
