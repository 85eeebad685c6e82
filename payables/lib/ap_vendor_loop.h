// The vendor a payables function works on, and the vendor loop of the credit and
// deletion functions: a vendor prompt, the vendor locked and read, the function's work
// for it, and the prompt again until it is left.
//
// Invariants:
// - One vendor record is locked (lock 1) from its selection until the next vendor
//   prompt; the loop releases it before every prompt and when it ends.
// - A vendor marked deleted (first byte 255) or one another program holds is told and
//   never taken.
// - The vendor's name is shown through the markup's literal form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace suite {

inline constexpr int16_t kVendorLock = 1;

// The vendor taken: its ID (6), the record as read and its record position.
struct TakenVendor {
  std::string id;
  std::string record;
  int32_t position = 0;
};

// Locks (lock 1) the vendor the vendor slot stands on; false, with "<vendor file> record:
// <ID> is in use by another program.", when another program holds it.
bool LockVendor(const std::string& vendorId);
// Reads the locked vendor the slot stands on and shows its name at row 2, column 36;
// false (told, and the lock released) when it cannot be read or is marked deleted.
bool ReadTakenVendor(std::string& record);

struct VendorLoopTexts {
  std::string banner;  // markup shown before each prompt ("[M0101LK]<>", ...)
  std::string prompt;  // "Vendor ID....: "
};

// The vendor loop: the banner, the vendor prompt at row 2, column 1 (prefix "{2}"), a
// blank ID asked again, a vendor not on file told ("019") with the prompt then
// offering the ID the search stopped at, a vendor on file locked, read and handed to
// `perVendor`. Ends when the prompt is left with Escape, Up, Shift-Tab, F10 or
// Shift-F10, the lock released; returns that key.
int RunVendorLoop(const VendorLoopTexts& texts, const std::function<void(const TakenVendor&)>& perVendor);

}  // namespace suite
