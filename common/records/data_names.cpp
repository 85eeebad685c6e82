// Data file names and the checks on the codes and paths that go into them.
#include "common/records/data_names.h"

#include "runtime/core/dos_path.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"

namespace suite {

namespace {

// Fixed ranges do not depend on the locale, and they are defined for negative char values, which
// isalnum is not.
bool IsCodeCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Empty text passes, so callers set the length themselves: a company code needs exactly 2
// characters, a generation code may have none.
bool AllCodeCharacters(std::string_view text) {
  for (char c : text)
    if (!IsCodeCharacter(c)) return false;
  return true;
}

// With no point, slash or blank allowed, a base name cannot bring in an extension or a directory
// of its own.
bool IsBaseName(std::string_view base) {
  if (base.empty()) return false;
  for (char c : base)
    if (!IsCodeCharacter(c) && !(c >= 'a' && c <= 'z')) return false;
  return true;
}

// Never returns, which is why DataFileName can use *directory right after its test.
[[noreturn]] void Refuse(const std::string& what) {
  throw RuntimeError(kBadFileNameError, "Bad file name: " + what);
}

}  // namespace

// The match is exact and case-sensitive: "GL" gives 1, "PO" gives 9 and "gl" gives 0.
int ModuleNumber(std::string_view moduleCode) {
  for (int k = 0; k < kModuleCount; ++k)
    if (kModuleCodes[static_cast<size_t>(k)] == moduleCode) return k + 1;
  return 0;
}

bool IsValidCompanyCode(std::string_view code) { return code.size() == 2 && AllCodeCharacters(code); }

bool IsValidModuleCode(std::string_view code) { return ModuleNumber(code) != 0; }

bool IsValidGenerationCode(std::string_view code) { return code.size() <= 2 && AllCodeCharacters(code); }

std::string TrimRight(std::string_view text) { return TrimTrailingPadding(text); }

std::string TrimBoth(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\0')) ++begin;
  // For text of blanks only, begin equals the size; substr accepts that and gives an empty view.
  return TrimRight(text.substr(begin));
}

std::optional<std::string> NormaliseDataPath(std::string_view raw) {
  const std::optional<MappedPath> mapped = MapDosPath(raw);
  if (!mapped) return std::nullopt;
  std::string path = mapped->path;
  // An empty path must stay empty, because a lone "/" would turn the current directory into the
  // root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string DataFileName(std::string_view path, std::string_view module, std::string_view generation,
                         std::string_view base, std::string_view company, bool keyFile) {
  if (!IsValidModuleCode(module)) Refuse("module code \"" + std::string(module) + "\"");
  if (!IsValidGenerationCode(generation)) Refuse("generation \"" + std::string(generation) + "\"");
  if (!IsBaseName(base)) Refuse("base name \"" + std::string(base) + "\"");
  if (!IsValidCompanyCode(company)) Refuse("company code \"" + std::string(company) + "\"");
  const std::optional<std::string> directory = NormaliseDataPath(path);
  if (!directory) Refuse("data path \"" + TrimRight(path) + "\"");
  // With the directory DATA/, the parts AR, 12, TRAN and 01 give DATA/AR12TRAN.D01, or
  // DATA/AR12TRAN.K01 for the key file.
  return *directory + std::string(module) + std::string(generation) + std::string(base) +
         (keyFile ? ".K" : ".D") + std::string(company);
}

std::string KeyFileNameOf(std::string_view dataFileName) {
  std::string name(dataFileName);
  const size_t dot = name.rfind('.');
  // The length test keeps a name that ends in a point from being read past its end. COMP.D@@
  // becomes COMP.K@@; a name without a point is returned unchanged.
  if (dot != std::string::npos && dot + 1 < name.size() && name[dot + 1] == 'D') name[dot + 1] = 'K';
  return name;
}

}  // namespace suite
