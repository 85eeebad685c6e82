// Fuzz target over the screen services: arbitrary markup lines, menu and window
// definitions and key scripts must never crash, hang or write outside the screen.
// Input: lines separated by "\n"; the last line is the key script, one key per
// byte (bytes 0xE0 and above stand for the special keys of kSpecial).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen/key_decode.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace {

using namespace suite;

constexpr uint16_t kSpecial[] = {
    kKeyEnter, kKeyTab, kKeyEscape, kKeyShiftTab, kKeyUp, kKeyDown, kKeyLeft, kKeyRight,
    kKeyHome, kKeyEnd, kKeyInsert, kKeyDelete, kKeyBackspace, kKeyPageUp, kKeyPageDown, kKeyF1,
    kKeyF2, kKeyF5, kKeyF6, kKeyF7, kKeyF8, FunctionKey(9), kKeyF10, kKeyShiftF10,
    kKeyAltF1, kKeyCtrlF1, kKeyMenuLeave, ShiftFunctionKey(2), AltFunctionKey(10), 0, 255, 65535,
};

std::vector<uint16_t> Keys(const std::string& script) {
  std::vector<uint16_t> keys;
  for (unsigned char b : script) keys.push_back(b >= 0xE0 ? kSpecial[b - 0xE0] : b);
  return keys;
}

template <typename F>
void Run(F f) {
  try {
    f();
  } catch (const KeyScriptExhausted&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos <= input.size()) {
    const size_t end = std::min(input.find('\n', pos), input.size());
    lines.push_back(input.substr(pos, end - pos));
    pos = end + 1;
  }
  const std::vector<uint16_t> keys = Keys(lines.back());
  lines.pop_back();
  if (lines.empty()) lines.push_back("");

  // Key decoding over the raw bytes.
  for (size_t at = 0; at < input.size();) {
    const DecodedKey key = DecodeKey(std::string_view(input).substr(at));
    at += key.length == 0 ? 1 : key.length;
  }

  SharedScreen() = SharedScreenBlock{};
  FillKeyCodes(SharedScreen());
  MemoryTerminal& terminal = UseMemoryTerminal(keys);
  SetHotKeyBar(lines[0]);

  SharedScreenBlock& sh = SharedScreen();
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kMarkupLineCount); ++i) sh.MarkupLines[i] = lines[i];
  Run([] { ShowMarkup(); });
  Run([&] { SaveScreen(lines[0]); });
  Run([] { InputText(); });
  Run([] { InputNumber(); });
  Run([] { InputInteger(); });
  Run([] { AskYesNo(); });
  std::string a, b;
  double d = 0;
  int16_t n = 0;
  sh.CurrentField = static_cast<int16_t>(size % 5) - 1;
  Run([&] { InputField(lines[0], {a, d, n, b}); });
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kMenuLineCount); ++i) sh.MenuLines[i] = lines[i];
  int16_t choice = 0;
  Run([&] { ShowPopupMenu(choice); });
  Run([&] { RepeatPopupMenu(choice); });
  Run([] { ClosePopupMenu(); });
  sh.MessageCode = lines[0].substr(0, 3);
  sh.MessageText = lines.size() > 1 ? lines[1] : "";
  sh.MessagePrompt = lines.back();
  Run([] { ShowMessageBox(); });
  Run([&] { RestoreScreen(lines[0]); });
  std::string definition = lines[0];
  PrepareModuleMenu(definition, static_cast<int>(size % 7), 3, static_cast<int>(size % 4), static_cast<int>(size % 9));
  (void)terminal.Dump();
  return 0;
}
