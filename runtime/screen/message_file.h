// Message and help files: the numbered texts the message box and F1 show.
//
// Format (shipped beside the programs, written by each area):
// - A plain text file named exactly as the programs name it ("ARERROR", "ARHELP",
//   "INERROR", ...), no extension, in the program directory: the directory of the
//   running executable, or SUITE_PROGRAM_DIR when that is set.
// - One entry per line: three digits, one blank, the text (code-page-437 bytes):
//     017 This customer is not on file.
// - Several lines with the same code form one multi-line entry, in file order:
//   a help text or a message shown line for line.
// - Lines starting with "#" and blank lines are ignored; a line ending in CR LF
//   reads as one ending in LF; any other line is skipped and logged.
// - An unknown code shows its number ("Message 017") rather than an empty box.
//
// Files are read once and kept; names are checked (letters and digits only) before
// they become paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The directory programs and their text files are installed in.
std::filesystem::path ProgramDirectory();

// The lines of entry `code` ("017" or "17") in message file `fileName`; empty when
// the file or the code is not there.
std::vector<std::string> LookupMessage(std::string_view fileName, std::string_view code);

// The text of a message code: the entry's lines, each after the first behind a
// carriage return (the message box shows them line for line), or "Message nnn"
// when the code is not on file.
std::string MessageTextFor(std::string_view fileName, std::string_view code);

// Parses file contents (for tests and the loader): the entry lines of `code`.
std::vector<std::string> ParseMessageEntry(std::string_view contents, int code);

// Whether a file name is safe to open (1-12 letters, digits, "_").
bool IsValidMessageFileName(std::string_view fileName);

// Forgets the files read so far (tests that write new files).
void ForgetMessageFiles();

}  // namespace suite
