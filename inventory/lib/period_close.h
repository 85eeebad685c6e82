// Closing the inventory period or year: the next generation of the inventory files
// is built as copies of the closing one (the item master rolled forward, the
// register kept or started empty), and only then does the options record name the
// new generation, so every inventory program opens it from then on. The closing
// generation's files are never written: they stay on disk as the record of the
// closed period.
//
// Generation g is followed by the last two digits of g + 101 ("00" follows "99").
// Rolling an item forward (RollItemForward):
// - the beginning quantities of the last thirteen periods shift by one, the period's
//   beginning quantity in front;
// - the beginning quantity becomes the quantity on hand;
// - at the end of a period each year-to-last-period figure takes in its period
//   figure; at the end of a year they all start again from 0;
// - the seven period figures are 0; units pending, costs, valuation and prices stay.
//
// Invariants of RunInventoryClose, the step that does the work:
// - The options record is the last thing written. A close stopped at any point
//   before it (a failure, a crash, a kill) leaves the closing generation current and
//   whole; a failure removes what it made of the new generation, and a later close
//   removes any leftover of it (after the caution the user answers) before it
//   starts, so a close run again gives the same files as one never stopped.
// - The options file is held alone (mode 15) from start to end, so no inventory or
//   invoicing program opens the inventory files while the close copies them.
// - When the new generation goes to another directory, that directory gets its own
//   options record naming the new generation, and the current directory's options
//   record is left on the closing generation: the current directory stays usable
//   as it was, and the other directory is usable once the inventory data path names
//   it. A close never switches to files that the programs will not open.
// - Every file is created with the creation numbers of its generation, and every
//   record is copied with all its keys through the file services.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "inventory/lib/inventory_records.h"

namespace suite {

// The generation after `generation` ("00".."99").
std::string NextGeneration(std::string_view generation);

// The creation file number of `file` in generation `generation`.
int16_t GenerationFileNumber(InventoryFile file, std::string_view generation);

// The item as the new generation starts it (see the file comment).
InventoryItemRecord RollItemForward(const InventoryItemRecord& item, bool endOfYear);

// The bytes the disk-room check counts: the data and key files of the closing
// generation (the supplement file too when point of sale is linked).
int64_t GenerationFilesSize(const std::string& dataPath, const std::string& companyCode,
                            const std::string& generation, bool pointOfSale);

struct CloseRequest {
  bool endOfYear = false;
  std::string dataPath;     // the current inventory data path ("" the data directory)
  std::string newPath;      // where the new generation goes: dataPath, or another directory
  std::string companyCode;
  std::string generation;   // the closing generation
  bool keepYearToDateDetail = true;
  bool pointOfSale = false; // the supplement file is part of the generation
};

struct CloseHooks {
  // A file of the new generation is on disk already (left by some earlier close):
  // true to remove it and go on, false to stop with nothing done. The argument is
  // the file's description.
  std::function<bool(const std::string&)> overwrite;
  // Shown while a file is copied: what is being processed, and the key of the record.
  std::function<void(const std::string& what, const std::string& key)> progress;
};

struct CloseOutcome {
  int16_t status = 0;          // 0 closed; 5 a leftover not overwritten; else why not
  std::string messageCode;     // "097" when what was made was removed again
  std::string messageText;
  std::string newGeneration;
  bool Closed() const { return status == 0; }
};

// Closes the period. Uses the file table (CloseAllFiles at start and at the end).
CloseOutcome RunInventoryClose(const CloseRequest& request, const CloseHooks& hooks);

}  // namespace suite
