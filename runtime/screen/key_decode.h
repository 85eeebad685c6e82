// Key decoding: the bytes terminals send (xterm, tmux, screen, the Linux console,
// rxvt and the emulators that copy them) to the suite's 16-bit key codes. Kept
// apart from ncursesw so every sequence can be tested without a terminal.
// Internal to runtime/screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace suite {

struct DecodedKey {
  uint16_t code = 0;    // 0: a sequence this suite has no use for (skip it)
  size_t length = 0;    // bytes taken
  bool complete = false;  // false: more bytes may follow (an Escape alone waits briefly)
};

// Decodes the key at the start of `bytes` (not empty). Typed characters arrive
// as UTF-8 and come back as their code-page-437 byte.
DecodedKey DecodeKey(std::string_view bytes);

// CP437 byte of a Unicode character; -1 when code page 437 has none.
int UnicodeToCp437(char32_t c);

}  // namespace suite
