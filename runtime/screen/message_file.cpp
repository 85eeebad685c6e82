// Message and help files (see message_file.h for the format).
#include "runtime/screen/message_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "runtime/screen/debug_log.h"

namespace suite {

namespace {

using Entries = std::map<int, std::vector<std::string>>;

// Finds numbered texts in files beside the program and keeps each parsed file in memory.
// LookupMessage checks the code and the name, then has Load fetch the file from the cache or read
// and parse it; MessageTextFor joins the lines found or makes up a substitute text. The cache is
// shared by the whole process and lasts until ForgetMessageFiles.
std::map<std::string, Entries>& Cache() {
  static std::map<std::string, Entries> cache;
  return cache;
}

// An empty `fileName` turns off the logging of bad lines, which is how ParseMessageEntry calls it.
Entries ParseAll(std::string_view contents, std::string_view fileName) {
  Entries entries;
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < contents.size()) {
    size_t end = contents.find('\n', pos);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    // The casts matter: code-page-437 bytes above 127 may be negative as plain char, which isdigit
    // does not accept.
    const bool digits = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                        std::isdigit(static_cast<unsigned char>(line[1])) &&
                        std::isdigit(static_cast<unsigned char>(line[2]));
    if (!digits || (line.size() > 3 && line[3] != ' ')) {
      if (!fileName.empty())
        LogScreenFault("message file " + std::string(fileName) + " line " + std::to_string(lineNumber) +
                       " is not \"nnn text\"");
      continue;
    }
    const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    // A bare "017" adds an empty line to entry 17, which gives a blank line inside a longer text.
    entries[code].emplace_back(line.size() > 4 ? line.substr(4) : std::string_view{});
  }
  return entries;
}

int CodeOf(std::string_view code) {
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  // Returns -1 for anything but one to three digits between optional blanks; "17" and "017" both
  // give 17.
  if (code.empty() || code.size() > 3) return -1;
  int value = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

const Entries& Load(const std::string& fileName) {
  auto& cache = Cache();
  // The key is the full path, so a changed program directory leads to a fresh read.
  const std::string path = (ProgramDirectory() / fileName).string();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  Entries entries;
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The temporary buffer lives until this statement ends; the entries hold copies of its text,
    // not views.
    entries = ParseAll(buffer.str(), fileName);
  } else {
    LogScreenFault("message file not found: " + (ProgramDirectory() / fileName).string());
  }
  // A missing file is cached as an empty set too, so it is logged once and not looked for again.
  // References into a std::map survive later insertions.
  return cache.emplace(path, std::move(entries)).first->second;
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  // A variable that is set but empty counts as unset. The running program's own link comes next,
  // then the current directory.
  if (const char* dir = std::getenv("SUITE_PROGRAM_DIR"); dir != nullptr && *dir != '\0') return dir;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::current_path(error);
}

bool IsValidMessageFileName(std::string_view fileName) {
  if (fileName.empty() || fileName.size() > 12) return false;
  for (char c : fileName)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::vector<std::string> ParseMessageEntry(std::string_view contents, int code) {
  Entries entries = ParseAll(contents, {});
  auto it = entries.find(code);
  return it == entries.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> LookupMessage(std::string_view fileName, std::string_view code) {
  const int number = CodeOf(code);
  if (number < 0) return {};
  if (!IsValidMessageFileName(fileName)) {
    LogScreenFault("message file name refused: " + std::string(fileName));
    return {};
  }
  const Entries& entries = Load(std::string(fileName));
  auto it = entries.find(number);
  // Returned as a copy, so callers keep their lines when the cache is cleared.
  return it == entries.end() ? std::vector<std::string>{} : it->second;
}

std::string MessageTextFor(std::string_view fileName, std::string_view code) {
  const std::vector<std::string> lines = LookupMessage(fileName, code);
  if (lines.empty()) {
    // A code that is not a number is shown as written, cut to 8 bytes.
    const int number = CodeOf(code);
    char text[32];
    if (number >= 0) std::snprintf(text, sizeof text, "Message %03d", number);
    else std::snprintf(text, sizeof text, "Message %.8s", std::string(code).c_str());
    return text;
  }
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\r';
    text += line;
  }
  return text;
}

void ForgetMessageFiles() { Cache().clear(); }

}  // namespace suite
