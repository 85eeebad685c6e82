// Paths written the DOS way, as the records store them and users type them
// ("ACCT\CO01\", "D:\REPORTS\AGING.TXT"), in this system's form.
//
// Invariants: "\" separators become "/"; a drive letter is mapped when
// SUITE_DRIVE_<letter> names its directory, else dropped, and the rest stays inside
// the directory the caller puts it in (a leading separator names that directory
// itself, never the file system's root); a ".." part or a control character refuses
// the path, so a stored or typed path never climbs out of where it starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suite {

struct MappedPath {
  std::string path;     // right-trimmed, "/" separators, no trailing separator added
  bool onDrive = false; // starts with a mapped drive's directory: not inside the caller's
};

std::optional<MappedPath> MapDosPath(std::string_view path);

}  // namespace suite
