// DOS-style paths in this system's form; see dos_path.h.
#include "runtime/core/dos_path.h"

#include <cstdlib>

#include "runtime/core/text.h"

namespace suite {

std::optional<MappedPath> MapDosPath(std::string_view raw) {
  std::string path = TrimTrailingPadding(raw);
  for (char& c : path) {
    // Without the cast, bytes above 127 would be negative where char is signed, and accented names
    // would be refused.
    if (static_cast<unsigned char>(c) < 32 || c == 127) return std::nullopt;
    if (c == '\\') c = '/';
  }
  MappedPath mapped;
  std::string root;
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    // Clearing this bit makes the letter upper case, so "d:" and "D:" read the same setting.
    const char drive = static_cast<char>(path[0] & ~0x20);
    const std::string setting = std::string("SUITE_DRIVE_") + drive;
    if (const char* directory = std::getenv(setting.c_str()); directory != nullptr && *directory != '\0') {
      root = directory;
      if (root.back() != '/') root += '/';
      mapped.onDrive = true;
    }
    // Removed whether mapped or not: an unmapped "C:\ACCT" becomes "ACCT".
    path.erase(0, 2);
  }
  size_t start = 0;
  while (start < path.size() && path[start] == '/') ++start;
  path.erase(0, start);
  // Compares whole parts, so "A..B" passes and "A/../B" is refused. It runs after the drive is
  // cut, which also catches "D:..\X".
  for (size_t partStart = 0; partStart <= path.size();) {
    size_t partEnd = path.find('/', partStart);
    if (partEnd == std::string::npos) partEnd = path.size();
    if (path.compare(partStart, partEnd - partStart, "..") == 0) return std::nullopt;
    partStart = partEnd + 1;
  }
  mapped.path = root + path;
  return mapped;
}

}  // namespace suite
