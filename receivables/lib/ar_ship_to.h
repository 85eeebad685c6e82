// Ship-to addresses: the other delivery addresses of a customer in SHIP.D, which
// invoice entry offers for an invoice's ship-to block. One function keeps them for
// the invoicing maintenance program (its selection 1) and the receivables
// maintenance program (its selection 2), and the same address editor serves the
// ship-to step of customer maintenance.
//
// Invariants:
// - The customer is locked (lock 1) while its addresses are edited, so no two
//   workstations edit one customer's addresses at once.
// - A new address is written when it is accepted, never before: a program ended
//   during the form leaves no nameless address behind. An address never has a
//   blank name.
// - An address ID equal to its customer ID is refused before anything is written
//   or deleted.
// - Every write is one unit of work; a file another program keeps busy is offered
//   again (RETRY), and a refused write changes nothing.
// - Record data reaches the screen only as field values or through MarkupLiteral.
#pragma once

#include <string>
#include <vector>

#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_records.h"

namespace suite {

// How the address loop of one customer ended: F10 (the next customer), or Escape
// on the address ID (back to where the caller came from).
enum class ShipToLoopEnd { NextCustomer, Back };

// The address loop of `customer`, whose record the caller holds locked: shows the
// customer block, then asks for address IDs until F10 or Escape. Accepted changes
// are reported in `report`.
ShipToLoopEnd EditShipToAddresses(const CustomerRecord& customer, MaintenanceReport& report);

// The listing's lines of one address: ID, address ID, name and telephone, then
// the address lines and the city with its ZIP from column 20, and a blank line.
std::vector<std::string> ShipToListingLines(const ShipToRecord& address);
// The control report's entry: for an added or deleted address its heading and
// listing lines; for a change the new and old value of every field side by side.
std::vector<std::string> ShipToReportLines(const ShipToRecord& address, const ShipToRecord* before, bool deleted);

// Prints the listing of every address to the chosen destination; false (nothing
// printed) when the file holds no address (message "023") or the user left the
// destination.
bool PrintShipToListing();

// The maintenance function: the listing offered, the control report asked for,
// then customer after customer; ends in the module menu.
void MaintainShipToAddresses();

}  // namespace suite
