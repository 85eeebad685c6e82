// The screen services' debug log (see debug_log.h).
#include "runtime/screen/debug_log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace suite {

void LogScreenFault(std::string_view what, std::string_view markup) {
  const char* path = std::getenv("SUITE_DEBUG_LOG");
  if (path == nullptr || *path == '\0') return;
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return;
  std::string line = "screen: ";
  line.append(what);
  if (!markup.empty()) {
    line += " in \"";
    // Markup may hold control bytes; keep the log one line per fault.
    for (char c : markup) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 32 || b == 127) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        line += hex;
      } else {
        line += c;
      }
    }
    line += "\"";
  }
  line += "\n";
  std::fputs(line.c_str(), file);
  std::fclose(file);
}

}  // namespace suite
