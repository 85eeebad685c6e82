// The message and help file format.
#include <gtest/gtest.h>

#include "runtime/screen/message_file.h"

namespace suite {
namespace {

// Covers what the parser does with awkward lines: a "#" comment, a CRLF ending, a blank line, and
// a line with no code.
TEST(MessageFileTest, EntriesByCodeWithMultiLineHelpAndComments) {
  const std::string contents =
      "# Receivables messages\n"
      "017 This customer is not on file.\r\n"
      "\n"
      "100 Choose the function you want to run.\n"
      "not a message line\n"
      "100 Press Escape to leave the menu.\n"
      "005\n";
  EXPECT_EQ(ParseMessageEntry(contents, 17), std::vector<std::string>{"This customer is not on file."});
  // Code 100 stands on two lines with a non-message line between them, and both texts come back in
  // file order.
  EXPECT_EQ(ParseMessageEntry(contents, 100),
            (std::vector<std::string>{"Choose the function you want to run.", "Press Escape to leave the menu."}));
  // A code with no text gives one empty string, while an absent code gives an empty vector.
  // Callers can therefore test empty() to tell whether an entry exists.
  EXPECT_EQ(ParseMessageEntry(contents, 5), std::vector<std::string>{""});
  EXPECT_TRUE(ParseMessageEntry(contents, 18).empty());
}

TEST(MessageFileTest, FileNamesThatCouldLeaveTheProgramDirectoryAreRefused) {
  EXPECT_TRUE(IsValidMessageFileName("ARERROR"));
  EXPECT_TRUE(IsValidMessageFileName("JCERROR1"));
  EXPECT_FALSE(IsValidMessageFileName("../etc/passwd"));
  EXPECT_FALSE(IsValidMessageFileName("AR/ERROR"));
  EXPECT_FALSE(IsValidMessageFileName(""));
  EXPECT_TRUE(LookupMessage("../ARERROR", "017").empty());
}

TEST(MessageFileTest, AnUnknownCodeOrFileGivesTheNumber) {
  EXPECT_EQ(MessageTextFor("NOSUCHFILE", "017"), "Message 017");
  // The fallback pads the code to three digits, so "17" and "017" read the same.
  EXPECT_EQ(MessageTextFor("NOSUCHFILE", "17"), "Message 017");
}

}  // namespace
}  // namespace suite
