// Adding a customer on the fly: from inside a processing screen, when the ID just
// typed (ArShared().CurrentCustomerId) is not on file, the user creates the
// customer in a pop-up form of all 19 customer fields a new account needs.
//
// Invariants:
// - The ID is reserved at once by a placeholder record, locked from the moment it
//   is written, so a second workstation adding the same ID is refused (status 125
//   on its add, or the lock on the placeholder).
// - Undo (F8), a refused accept write or any way out but an accepted form removes
//   the placeholder: an ID is either a complete customer or not on file. A program
//   killed during the form leaves the placeholder (ar_customer_reservation.h), which
//   no posting accepts; the next add of that ID offers to finish the form or remove
//   it (refused while another workstation holds it: that add is still under way).
// - With point of sale linked, an added customer gets its supplemental record.
#pragma once

#include <cstdint>

namespace suite {

// lockEntry: the lock-list entry (0..5) for the new record, the next entry's
// handle is set to 0. InputResult 3 when no customer was added; otherwise the new
// customer is the current entry of the customer slot (key 1).
void AddCustomerOnTheFly(int16_t lockEntry);

}  // namespace suite
