// Key decoding (see key_decode.h). One table of what each sequence means; the
// function-key numbers of the CSI "n~" form are shared by all terminals, except
// 23-34, which the Linux console and rxvt send for Shift-F1..F10.
#include "runtime/screen/key_decode.h"

#include <algorithm>

#include "runtime/screen/terminal.h"

namespace suite {

namespace {

enum Modifier { kNone, kShift, kCtrl, kAlt };

uint16_t WithModifier(int functionKey, Modifier modifier) {
  switch (modifier) {
    case kShift: return ShiftFunctionKey(functionKey);
    case kCtrl: return CtrlFunctionKey(functionKey);
    case kAlt: return AltFunctionKey(functionKey);
    default: return FunctionKey(functionKey);
  }
}

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
Modifier FromXterm(int parameter) {
  if (parameter < 2) return kNone;
  const int bits = parameter - 1;
  if (bits & 4) return kCtrl;
  if (bits & 2) return kAlt;
  if (bits & 1) return kShift;
  return kNone;
}

// Function key of the CSI "n~" numbers; 0 when n is none.
int FunctionOfTilde(int n) {
  switch (n) {
    case 11: return 1; case 12: return 2; case 13: return 3; case 14: return 4; case 15: return 5;
    case 17: return 6; case 18: return 7; case 19: return 8; case 20: return 9; case 21: return 10;
    default: return 0;
  }
}

// Linux console and rxvt: Shift-F1..F10 arrive as 23..34 (F11..F20).
int ShiftedFunctionOfTilde(int n) {
  switch (n) {
    case 23: return 1; case 24: return 2; case 25: return 3; case 26: return 4; case 28: return 5;
    case 29: return 6; case 31: return 7; case 32: return 8; case 33: return 9; case 34: return 10;
    default: return 0;
  }
}

uint16_t EditingKeyOfTilde(int n) {
  switch (n) {
    case 1: case 7: return kKeyHome;
    case 2: return kKeyInsert;
    case 3: return kKeyDelete;
    case 4: case 8: return kKeyEnd;
    case 5: return kKeyPageUp;
    case 6: return kKeyPageDown;
    default: return 0;
  }
}

uint16_t CursorKey(char final) {
  switch (final) {
    case 'A': return kKeyUp;
    case 'B': return kKeyDown;
    case 'C': return kKeyRight;
    case 'D': return kKeyLeft;
    case 'H': return kKeyHome;
    case 'F': return kKeyEnd;
    default: return 0;
  }
}

DecodedKey Done(uint16_t code, size_t length) { return {code, length, true}; }

DecodedKey DecodeCsi(std::string_view b) {
  // b starts with ESC [
  if (b.size() < 3) return {};
  if (b[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (b.size() < 4) return {};
    const char f = b[3];
    return Done(f >= 'A' && f <= 'E' ? FunctionKey(f - 'A' + 1) : 0, 4);
  }
  int params[4] = {0, 0, 0, 0};
  int count = 0;
  size_t i = 2;
  bool any = false;
  for (; i < b.size(); ++i) {
    const char c = b[i];
    if (c >= '0' && c <= '9') {
      if (count == 0) count = 1;
      // Parameters saturate: a long run of digits is no key, never an overflow.
      if (count <= 4) params[count - 1] = std::min(params[count - 1] * 10 + (c - '0'), 9999);
      any = true;
    } else if (c == ';') {
      if (count == 0) count = 1;
      ++count;
    } else {
      break;
    }
    if (i - 2 > 16) return Done(0, i + 1);  // a runaway sequence
  }
  if (i >= b.size()) return {};
  const char final = b[i];
  const size_t length = i + 1;
  const int p1 = params[0];
  const Modifier xterm = count >= 2 ? FromXterm(params[1]) : kNone;
  (void)any;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    Modifier modifier = xterm;
    if (final == '$') modifier = kShift;
    if (final == '^' || final == '@') modifier = kCtrl;
    if (const int f = FunctionOfTilde(p1); f != 0) return Done(WithModifier(f, modifier), length);
    if (const int f = ShiftedFunctionOfTilde(p1); f != 0)
      return Done(modifier == kCtrl ? CtrlFunctionKey(f) : ShiftFunctionKey(f), length);
    return Done(EditingKeyOfTilde(p1), length);
  }
  if (final >= 'P' && final <= 'S') return Done(WithModifier(final - 'P' + 1, xterm), length);
  if (final == 'Z') return Done(kKeyShiftTab, length);
  if (final == 'G') return Done(0, length);  // keypad 5
  return Done(CursorKey(final), length);
}

DecodedKey DecodeSs3(std::string_view b) {
  // b starts with ESC O
  if (b.size() < 3) return {};
  size_t at = 2;
  Modifier modifier = kNone;
  if (b[2] >= '1' && b[2] <= '9') {  // old xterm: ESC O 2 P
    if (b.size() < 4) return {};
    modifier = FromXterm(b[2] - '0');
    at = 3;
  }
  const char final = b[at];
  if (final >= 'P' && final <= 'S') return Done(WithModifier(final - 'P' + 1, modifier), at + 1);
  if (final == 'M') return Done(kKeyEnter, at + 1);
  return Done(CursorKey(final), at + 1);
}

DecodedKey DecodeUtf8(std::string_view b) {
  const auto lead = static_cast<unsigned char>(b[0]);
  size_t length = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) { length = 2; c = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; c = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; c = lead & 0x07; }
  else return Done(0, 1);  // a stray continuation byte
  if (b.size() < length) return {};
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(b[i]);
    if ((next & 0xC0) != 0x80) return Done(0, i);
    c = (c << 6) | (next & 0x3F);
  }
  const int cp = UnicodeToCp437(c);
  return Done(cp < 0 ? 0 : static_cast<uint16_t>(cp), length);
}

}  // namespace

int UnicodeToCp437(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<int>(c);
  for (int b = 128; b < 256; ++b)
    if (Cp437ToUnicode(static_cast<uint8_t>(b)) == c) return b;
  for (int b = 1; b < 32; ++b)
    if (Cp437ToUnicode(static_cast<uint8_t>(b)) == c) return b;
  if (c == 0x2302) return 127;
  return -1;
}

DecodedKey DecodeKey(std::string_view b) {
  if (b.empty()) return {};
  const auto b0 = static_cast<unsigned char>(b[0]);
  if (b0 == 0x1B) {
    if (b.size() < 2) return {};
    if (b[1] == '[') return DecodeCsi(b);
    if (b[1] == 'O') return DecodeSs3(b);
    if (b[1] == 0x1B && b.size() >= 3 && (b[2] == '[' || b[2] == 'O')) {
      // Alt sent as an Escape in front of the key.
      DecodedKey inner = DecodeKey(b.substr(1));
      if (!inner.complete) return {};
      if (inner.code >= kKeyF1 && inner.code <= kKeyF10) inner.code = static_cast<uint16_t>(inner.code + 45);
      inner.length += 1;
      return inner;
    }
    if (b[1] == 0x1B && b.size() == 2) return {};  // may still become Alt + a sequence
    return Done(kKeyEscape, 1);  // Escape, then an ordinary key
  }
  if (b0 == 127 || b0 == 8) return Done(kKeyBackspace, 1);
  if (b0 == '\r' || b0 == '\n') return Done(kKeyEnter, 1);
  if (b0 < 0x80) return Done(b0, 1);
  return DecodeUtf8(b);
}

}  // namespace suite
