// Specific units: the serial-numbered units of items of costing type "U". Units in
// stock are the records of the serial file (SERL, slot 7); units sold are kept, when
// the options' Keep Specific Unit History is "Y", as history records in the tracking
// file (TRK, slot 8). A specific-unit transaction always moves exactly one unit.
//
// Two layers:
// - The unit moves (ApplyUnitMove and the finders) are record calls only: they never
//   show anything, so a posting can run them inside its unit of work and tell the
//   user after the unit is committed or dropped.
// - The procedures transaction entry, assembly and the add-item form call
//   (EnterSerialNumber ... ReceiveOrRemoveUnit, CheckSerialNumberFree) ask and tell.
//
// Invariants:
// - A serial number is unique across both files: a new unit never takes a serial
//   number that is in stock or in the history.
// - A unit is added under key 2 (its serial number) first, so a serial number on
//   file is refused before anything is written; a unit leaves under both keys.
// - A committed unit ("C") is never sold, received back or adjusted out by entry.
#pragma once

#include <cstdint>
#include <string>

#include "inventory/lib/inventory_records.h"

namespace suite {

// ---- Record calls -----------------------------------------------------------------

// The unit filed under `serialNumber` in the serial file (slot `slot`), the slot left
// on it. False when there is none (FileStatus says why).
bool FindSerialUnit(int16_t slot, const std::string& serialNumber, SerialUnitRecord& unit);
// The history record of `serialNumber` (tracking file, slot `slot`).
bool FindUnitHistory(int16_t slot, const std::string& serialNumber, SerialTrackingRecord& history);

enum class UnitMoveKind { None, Sell, Return, Receive, Remove };

// What one transaction does to a specific unit.
struct SpecificUnitMove {
  UnitMoveKind kind = UnitMoveKind::None;
  std::string serialNumber;
  double unitCost = 0;     // Receive, and Return described by hand: the cost entered
  bool fromHistory = false;// Return: the unit comes back from its history record
  SerialTrackingRecord history;  // Sell: the date and the customer data typed at the sale
};

struct UnitMoveResult {
  int16_t status = 0;        // 0 done; else the failing status (or -1 for a refusal)
  std::string messageCode;   // the inventory message of a refusal, or empty
  std::string messageText;   // a composed message, or empty
  double unitCost = 0;       // the cost the unit moved at (its stored cost when it left stock)
  double unitPrice = 0;      // Return from history: the recorded price
  bool Done() const { return status == 0; }
};

// Carries out the move for the item `itemKey` on the serial and tracking slots
// (and the item slot for the description of a history record). Record calls only.
UnitMoveResult ApplyUnitMove(const std::string& itemKey, const SpecificUnitMove& move, bool keepHistory,
                             int16_t serialSlot, int16_t trackingSlot, int16_t itemSlot);

// Deletes every unit of the item under both keys, in one unit of work.
void DeleteItemSerialUnits(int16_t serialSlot, const std::string& itemKey, int16_t& status);

// ---- The procedures -----------------------------------------------------------------

// Message 065 and FileStatus 5 when the serial number is on file in either file (key
// 2); FileStatus 0 when free; another status when a file could not be read.
void CheckSerialNumberFree(const std::string& serialNumber, int16_t serialSlot, int16_t trackingSlot);

// Asks the unit of a transaction on row 17 for the current item (CurrentItemKey()).
// unitCost receives the cost the unit moves at when it leaves stock or comes back
// from history, unitPrice the price recorded in the history; historyFlag is -1, or 0
// when a returned unit was described by hand (unitCost and unitPrice typed).
// InputResult above 1 when the user left; 2 when a history record is in use.
void EnterSerialNumber(std::string& serialNumber, const std::string& transactionCode, double quantity,
                       double& unitCost, double& unitPrice, int16_t& historyFlag);
// A new available unit of the current item. FileStatus -1 (message 149 shown) when
// the serial number is on file.
void AddSerialUnit(const std::string& serialNumber, double unitCost);
// The pop-up for what the user tells of a sale: optional date, customer ID and
// name, comment. InputResult 2 when left at the date.
void EnterUnitHistory(SerialTrackingRecord& history);
// Takes the unit out of stock and, with history kept, records it. InputResult 2 when
// the unit is not on file (message 066).
void SellSpecificUnit(SerialTrackingRecord& history);
// Puts a sold unit back into stock. FileStatus -1 when it could not be added.
void ReturnSpecificUnit(const std::string& serialNumber, double& unitCost, double& unitPrice, int16_t historyFlag);
// quantity > 0 adds the unit like AddSerialUnit; quantity < 0 removes it and gives
// its stored cost in unitCost.
void ReceiveOrRemoveUnit(const std::string& serialNumber, double& unitCost, double quantity);

}  // namespace suite
