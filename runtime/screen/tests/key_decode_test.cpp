// What terminals send for each key, decoded to the suite's key codes; and the
// key-script notation the tests and end-to-end scripts use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/screen/key_decode.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Checks the path from terminal bytes to key codes and from key-script text to the same codes. The
// first tests hand DecodeKey whole, partial and useless sequences, and look at the completeness,
// code and length it reports. The KeyScript tests turn notation such as {F2} into codes, and the
// EnvironmentScript fixture lets a program's terminal read such a script from the environment.
// That terminal is built when first asked for, so the variables must be set before it and the old
// terminal dropped. The last test converts code page 437 to Unicode and back.
struct SequenceCase {
  const char* terminal;
  std::string bytes;
  // Holds characters as well as named keys: a letter is its own byte, and an accented letter is
  // its code page 437 byte, 0x82 for e acute.
  uint16_t code;
};

TEST(KeyDecodeTest, SequencesOfTheCommonTerminals) {
  const SequenceCase cases[] = {
      {"xterm F1", "\x1BOP", kKeyF1},
      {"xterm F2", "\x1BOQ", kKeyF2},
      {"xterm F5", "\x1B[15~", kKeyF5},
      {"xterm F8", "\x1B[19~", kKeyF8},
      {"xterm F10", "\x1B[21~", kKeyF10},
      {"xterm Shift-F1", "\x1B[1;2P", kKeyShiftF1},
      {"xterm Shift-F10", "\x1B[21;2~", kKeyShiftF10},
      {"xterm Ctrl-F1", "\x1B[1;5P", kKeyCtrlF1},
      {"xterm Ctrl-F10", "\x1B[21;5~", kKeyCtrlF10},
      {"xterm Alt-F1", "\x1B[1;3P", kKeyAltF1},
      {"xterm Alt-F10", "\x1B[21;3~", kKeyAltF10},
      {"old xterm Shift-F2", "\x1BO2Q", ShiftFunctionKey(2)},
      {"Linux console F1", "\x1B[[A", kKeyF1},
      {"Linux console F5", "\x1B[[E", kKeyF5},
      {"Linux console Shift-F1", "\x1B[23~", kKeyShiftF1},
      {"Linux console Shift-F10", "\x1B[34~", kKeyShiftF10},
      {"Linux console F2", "\x1B[[B", kKeyF2},
      {"Linux console F10", "\x1B[21~", kKeyF10},
      {"Linux console Shift-F2", "\x1B[24~", ShiftFunctionKey(2)},
      {"Linux console Shift-F5", "\x1B[28~", ShiftFunctionKey(5)},
      {"Linux console Alt-F1 as Escape prefix", "\x1B\x1B[[A", kKeyAltF1},
      {"xterm Shift-F5", "\x1B[15;2~", ShiftFunctionKey(5)},
      {"xterm Ctrl-Shift-F2 taken as Ctrl", "\x1B[1;6Q", CtrlFunctionKey(2)},
      {"xterm Shift-Page Down", "\x1B[6;2~", kKeyPageDown},
      {"xterm Home, application mode", "\x1BOH", kKeyHome},
      {"xterm End, application mode", "\x1BOF", kKeyEnd},
      {"rxvt F1", "\x1B[11~", kKeyF1},
      {"rxvt Shift-F5", "\x1B[15$", ShiftFunctionKey(5)},
      {"rxvt Ctrl-F2", "\x1B[12^", CtrlFunctionKey(2)},
      {"Alt as Escape prefix, F2", "\x1B\x1BOQ", AltFunctionKey(2)},
      {"Page Up", "\x1B[5~", kKeyPageUp},
      {"Page Down", "\x1B[6~", kKeyPageDown},
      {"Up", "\x1B[A", kKeyUp},
      {"Up, application mode", "\x1BOA", kKeyUp},
      {"Down", "\x1B[B", kKeyDown},
      {"Left", "\x1B[D", kKeyLeft},
      {"Right", "\x1B[C", kKeyRight},
      {"Home", "\x1B[H", kKeyHome},
      {"Home, vt", "\x1B[1~", kKeyHome},
      {"Home, rxvt", "\x1B[7~", kKeyHome},
      {"End", "\x1B[F", kKeyEnd},
      {"End, vt", "\x1B[4~", kKeyEnd},
      {"Insert", "\x1B[2~", kKeyInsert},
      {"Delete", "\x1B[3~", kKeyDelete},
      {"Shift-Tab", "\x1B[Z", kKeyShiftTab},
      {"Enter", "\r", kKeyEnter},
      {"Enter as line feed", "\n", kKeyEnter},
      {"keypad Enter", "\x1BOM", kKeyEnter},
      {"Tab", "\t", kKeyTab},
      {"Backspace as DEL", "\x7F", kKeyBackspace},
      {"Backspace as BS", "\x08", kKeyBackspace},
      {"a letter", "a", 'a'},
      {"e acute in UTF-8", "\xC3\xA9", 0x82},
      {"box corner in UTF-8", "\xE2\x94\x98", 0xD9},
  };
  for (const SequenceCase& c : cases) {
    const DecodedKey key = DecodeKey(c.bytes);
    EXPECT_TRUE(key.complete) << c.terminal;
    EXPECT_EQ(key.code, c.code) << c.terminal;
    // The length must cover the whole sequence, 5 bytes for "\x1B[15~"; with a smaller one the
    // leftover bytes would be read as further keys.
    EXPECT_EQ(key.length, c.bytes.size()) << c.terminal;
  }
}

TEST(KeyDecodeTest, AnEscapeAloneWaitsForWhatFollows) {
  EXPECT_FALSE(DecodeKey("\x1B").complete);
  EXPECT_FALSE(DecodeKey("\x1B[").complete);
  // These bytes can still become F10 with "~" or Shift-F10 with ";2~", so the decoder may not
  // decide yet.
  EXPECT_FALSE(DecodeKey("\x1B[21").complete);
  // Two of the three UTF-8 bytes of a box character; the third decides which one it is.
  EXPECT_FALSE(DecodeKey("\xE2\x94").complete);
  // Escape followed by an ordinary key is the Escape key, then that key.
  const DecodedKey key = DecodeKey("\x1Bx");
  EXPECT_EQ(key.code, kKeyEscape);
  // Only the Escape byte is consumed, so the "x" stays in the input for the next call.
  EXPECT_EQ(key.length, 1u);
}

TEST(KeyDecodeTest, SequencesWithoutUseAreSkippedWhole) {
  const DecodedKey f12 = DecodeKey("\x1B[99~");
  EXPECT_TRUE(f12.complete);
  // Code 0 together with a length above 0 means that the bytes are to be dropped and no key
  // reported.
  EXPECT_EQ(f12.code, 0);
  EXPECT_EQ(f12.length, 5u);
  const DecodedKey longNumber = DecodeKey("\x1B[3123021112B");  // found by the fuzzer
  EXPECT_TRUE(longNumber.complete);
  // Escape, the bracket, ten digits and the final letter make 13. The number is larger than a
  // signed 32-bit integer can hold, and the sequence must still be consumed to its end.
  EXPECT_EQ(longNumber.length, 13u);
  const DecodedKey chinese = DecodeKey("\xE4\xB8\xAD");  // no code-page-437 character
  EXPECT_EQ(chinese.code, 0);
  EXPECT_EQ(chinese.length, 3u);
}

TEST(KeyScriptTest, NamesBecomeKeyCodes) {
  // The codes are written as numbers so that a changed key constant shows up here. "{{}" stands
  // for the brace itself, and a number in braces is the code as it is.
  EXPECT_EQ(KeyScript("AB{F2}{S-F10}{PgDn}{Enter}{Esc}{{}{201}"),
            (std::vector<uint16_t>{'A', 'B', 316, 349, 337, 13, 27, '{', 201}));
  EXPECT_EQ(KeyScript("{C-F1}{A-F10}{S-Tab}{Up}{Down}"), (std::vector<uint16_t>{350, 369, 271, 328, 336}));
  EXPECT_THROW(KeyScript("{F11}"), std::invalid_argument);
  // A brace that is never closed is refused, not taken as plain text.
  EXPECT_THROW(KeyScript("{Enter"), std::invalid_argument);
}

// The keys of SUITE_KEY_SCRIPT in a program; the hand-over between the programs of
// a chain is seen with real processes (tools/menu/tests/chain_test.cpp).
class EnvironmentScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's stored
    // script positions.
    state_ = std::filesystem::temp_directory_path() / ("key_script_state_" + std::to_string(::getpid()));
    std::filesystem::remove_all(state_);
    ::setenv("SUITE_STATE_DIR", state_.c_str(), 1);
    ::setenv("SUITE_TERMINAL_ID", "KEYTEST", 1);
    // Drops the terminal an earlier test may have left, so that the next CurrentTerminal call
    // builds one from these variables.
    UseTerminal(nullptr);
  }
  void TearDown() override {
    UseTerminal(nullptr);
    ::unsetenv("SUITE_KEY_SCRIPT");
    ::unsetenv("SUITE_TERMINAL_ID");
    ::unsetenv("SUITE_STATE_DIR");
    std::filesystem::remove_all(state_);
  }
  // The script counts only if no terminal exists yet. A test that calls this twice must call
  // UseTerminal(nullptr) in between.
  Terminal& Scripted(const char* script) {
    ::setenv("SUITE_KEY_SCRIPT", script, 1);
    return CurrentTerminal();
  }
  std::filesystem::path state_;
};

TEST_F(EnvironmentScript, AProgramReadsTheScriptAndEndsWhenItRunsOut) {
  Terminal& terminal = Scripted("Y{Enter}");
  // With a script set, the program gets the in-memory terminal, not the real one.
  ASSERT_NE(dynamic_cast<MemoryTerminal*>(&terminal), nullptr);
  EXPECT_EQ(terminal.ReadKey(), 'Y');
  EXPECT_EQ(terminal.ReadKey(), kKeyEnter);
  ::testing::internal::CaptureStderr();
  // A plain try block, because the exit code inside the exception is checked too: running out of
  // script is a normal end with code 0.
  try {
    terminal.ReadKey();
    ADD_FAILURE() << "a key was read past the end of the script";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("ran out after 2 keys"), std::string::npos);
}

TEST_F(EnvironmentScript, TheNextProgramGoesOnWhereTheLastStopped) {
  // The position counts keys, not characters: 2 skips A and B, and {F10} is next.
  StoreKeyScriptPosition("AB{F10}C", 2);  // what a program start leaves
  Terminal& terminal = Scripted("AB{F10}C");
  EXPECT_EQ(terminal.ReadKey(), kKeyF10);
  EXPECT_EQ(terminal.ReadKey(), 'C');
  // The position was taken: a program started afterwards, outside the chain, or
  // with another script, starts from the beginning.
  UseTerminal(nullptr);
  EXPECT_EQ(Scripted("AB{F10}C").ReadKey(), 'A');
  UseTerminal(nullptr);
  // The stored position belongs to the script "XY". Applied to the other script, position 1 would
  // give B, so reading A shows that it was ignored.
  StoreKeyScriptPosition("XY", 1);
  EXPECT_EQ(Scripted("AB{F10}C").ReadKey(), 'A');
}

TEST_F(EnvironmentScript, AnUnknownKeyNameEndsTheProgramWithTheReason) {
  ::testing::internal::CaptureStderr();
  // The exception comes from building the terminal, before a key is read, so a misspelt script
  // stops the program at its start.
  EXPECT_THROW(Scripted("{F11}"), ProgramEnded);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("{F11}"), std::string::npos);
}

TEST(Cp437Test, TheEnterGlyphAndBoxCharactersBecomeUnicode) {
  EXPECT_EQ(Cp437ToUtf8("\x11\xC4\xC4\xD9"), "\u25C4\u2500\u2500\u2518");
  EXPECT_EQ(Cp437ToUtf8("Caf\x82"), "Caf\u00E9");
  // Each byte from 32 up must survive the way to Unicode and back, which also proves that no two
  // of them share a character.
  for (int b = 32; b < 256; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
}

}  // namespace
}  // namespace suite
