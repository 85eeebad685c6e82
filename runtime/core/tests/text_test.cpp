// Fixed-width text: keys and columns cut or padded to their width, trailing blanks off.
#include "runtime/core/text.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// Width counts bytes, not characters. The last case gives its lengths explicitly because a plain
// literal would end at the NUL; its three bytes gain one blank.
TEST(PadText, CutsOrPadsToTheWidth) {
  struct Case {
    const char* what;
    std::string text;
    size_t width;
    std::string result;
  } cases[] = {
      {"customer id A1 in a 6-byte key", "A1", 6, "A1    "},
      {"a name longer than its 10 columns is cut", "Brightwater Marine", 10, "Brightwate"},
      {"exactly the width stays as it is", "NAIL-10D", 8, "NAIL-10D"},
      {"nothing becomes blanks", "", 3, "   "},
      {"width 0 is empty", "AR", 0, ""},
      {"cp437 bytes and NULs are kept as bytes", std::string("\x9b\0x", 3), 4, std::string("\x9b\0x ", 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(PadText(c.text, c.width), c.result) << c.what;
}

// Leading and inner blanks stay. A NUL stops the trimming, so of the four bytes in the last case
// only the final blank goes.
TEST(TrimTrailingBlanks, TakesOffOnlyTheTrailingBlanks) {
  EXPECT_EQ(TrimTrailingBlanks("01    "), "01");
  EXPECT_EQ(TrimTrailingBlanks("  DEPT 01  "), "  DEPT 01");
  EXPECT_EQ(TrimTrailingBlanks("      "), "");
  EXPECT_EQ(TrimTrailingBlanks(""), "");
  EXPECT_EQ(TrimTrailingBlanks(std::string("AB\0 ", 4)), std::string("AB\0", 3));
}

// Unlike the blank-only trim, this goes on through NULs, but stops at the last other byte: in the
// second case the NUL between A and B survives.
TEST(TrimTrailingPadding, TakesOffTrailingBlanksAndNulsInAnyMix) {
  EXPECT_EQ(TrimTrailingPadding(std::string("DATA/AR/\0\0  \0", 13)), "DATA/AR/");
  EXPECT_EQ(TrimTrailingPadding(std::string(" A\0B \0", 6)), std::string(" A\0B", 4));
  EXPECT_EQ(TrimTrailingPadding(std::string("\0 \0", 3)), "");
  EXPECT_EQ(TrimTrailingPadding(""), "");
}

}  // namespace
}  // namespace suite
