// Data file names of the suite: data path + module code + generation + base name +
// ".D" or ".K" + company code, and the fixed names of the suite-wide files.
//
// Invariants:
// - Every company, module and generation code is checked against its allowed set
//   before it becomes part of a name; a base name is letters and digits only. A
//   refused value throws RuntimeError kBadFileNameError, so no value read from a
//   record or the parameter string can point a create, delete or rename elsewhere.
// - Data paths are used right-trimmed, "\" separators become "/", a drive letter is
//   mapped (SUITE_DRIVE_<letter> names its directory; without one the rest of the
//   path is taken inside the data directory), an empty path is the current directory,
//   and a non-empty path always ends in "/". A path with a ".." part is refused.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

// Run-time error number for a file name built from a refused code or path.
inline constexpr int kBadFileNameError = 64;

inline constexpr std::string_view kCompanyFileName = "COMP.D@@";
inline constexpr std::string_view kPrinterAssignmentFileName = "MODPTR.D@@";
inline constexpr std::string_view kSupplementalCompanyFileName = "SUPPCOMP.DAT";

// Module codes in suite order: module k (1..9) is kModuleCodes[k - 1].
inline constexpr int kModuleCount = 9;
inline constexpr std::array<std::string_view, kModuleCount> kModuleCodes = {
    "GL", "AP", "AR", "SI", "IN", "PR", "FA", "JC", "PO"};
inline constexpr std::array<std::string_view, kModuleCount> kModuleNames = {
    "General Ledger", "Accounts Payable", "Accounts Receivable", "Invoicing", "Inventory",
    "Payroll", "Fixed Assets", "Job Cost", "Purchase Order"};

// 1..9 for a module code of the table, 0 for anything else.
int ModuleNumber(std::string_view moduleCode);

// Two characters, each an upper-case letter or a digit.
bool IsValidCompanyCode(std::string_view code);
// One of the nine module codes.
bool IsValidModuleCode(std::string_view code);
// A generation or period code: empty (files that do not roll over), or one or two
// characters, each an upper-case letter or a digit (inventory "07", payroll "C",
// receivables period "12").
bool IsValidGenerationCode(std::string_view code);

// The data path in this system's form, or nothing when it is refused (a ".." part, a
// control character). See the invariants above.
std::optional<std::string> NormaliseDataPath(std::string_view path);

// `path` + `module` + `generation` + `base` + ".D" (or ".K" when `keyFile`) + `company`.
// Throws RuntimeError kBadFileNameError when a code, the base or the path is refused.
std::string DataFileName(std::string_view path, std::string_view module, std::string_view generation,
                         std::string_view base, std::string_view company, bool keyFile = false);

// The key file partner of a data file name: the "D" after the last point becomes "K".
std::string KeyFileNameOf(std::string_view dataFileName);

// Text with trailing blanks (and NULs) removed (TrimTrailingPadding,
// runtime/core/text.h); both ends with TrimBoth.
std::string TrimRight(std::string_view text);
std::string TrimBoth(std::string_view text);

}  // namespace suite
