// The vendor form (screen 2 of the vendor layout) with its checks, and a vendor
// added on the fly from a vendor prompt: the new ID is reserved at once by a record
// that holds the ID alone, locked, and filled in through the form.
//
// Invariants:
// - Each write (the reserving record, the accepted vendor, the removal after F8) is
//   one unit of work; a vendor file held busy elsewhere is told as in use, with the
//   retry.
// - Two workstations adding the same ID: the second one's reserving add finds the key
//   on file ("110") and nothing of it is written.
// - The new vendor stays locked (lock 1) until the caller's next vendor prompt.
// - The federal ID number is shown on this form only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// The form's screen definition and its labels (markup lines 0-15).
extern const std::string_view kVendorScreenDefinition;
inline constexpr int kVendorScreen = 2;
inline constexpr int kVendorMarkupLine = 22;

// Adds `vendorId` on the fly. `result` is left as the caller set it when the vendor
// was added (it stays locked and is the current entry of the vendor slot), and set
// to false when the ID is in use or the addition was undone (F8). FileStatus above 0
// tells a failed addition (125: the ID is on file).
void AddVendorOnTheFly(const std::string& vendorId, bool controlReport, bool& result);

// The form over `record` (a vendor record): -1 accepted (the record holds the new
// values), 0 not accepted, 1 delete asked ("D"), 2 abandoned (F8, Escape, Up or
// Shift-Tab at the accept prompt).
int EditVendorForm(std::string& record, bool newVendor);

// The form's checks: line `line` left with `key` (0: every check). 0 when it passes,
// else the line to go to.
int ValidateVendorField(int line, uint16_t key);

// Seeks the vendor by key 1 and writes `record` over it; the FileStatus.
int16_t RewriteVendor(const std::string& vendorId, const std::string& record);

}  // namespace suite
