// Closing the inventory period; see period_close.h.
#include "inventory/lib/period_close.h"

#include <vector>

#include "common/records/data_names.h"
#include "inventory/lib/company_files.h"
#include "runtime/core/errors.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// The generation files in the order they are copied, with what the progress line
// calls them.
struct GenerationFile {
  InventoryFile file;
  const char* what;
};
// The order also numbers everything that follows: FilesOf keeps it, and position k in its result
// is position k in the name and slot lists of Close.
constexpr GenerationFile kCopyOrder[] = {
    {InventoryFile::Items, "INVENTORY MASTER"},
    {InventoryFile::Supplement, "SUPPLEMENTAL MASTER"},
    {InventoryFile::ExtendedDescriptions, "EXTENDED DESCRIPTION"},
    {InventoryFile::Costing, "LIFO/FIFO COSTING DATA"},
    {InventoryFile::Components, "ASSEMBLY DATA"},
    {InventoryFile::SerialUnits, "SERIALIZED ITEMS"},
    {InventoryFile::SerialTracking, "SERIAL TRACKING"},
    {InventoryFile::Transactions, "TRANSACTION REGISTER"},
};

std::vector<GenerationFile> FilesOf(bool pointOfSale) {
  std::vector<GenerationFile> files;
  // The supplement belongs to the set only when point of sale is linked, so the result has eight
  // entries with it and seven without.
  for (const GenerationFile& f : kCopyOrder)
    if (f.file != InventoryFile::Supplement || pointOfSale) files.push_back(f);
  return files;
}

int GenerationValue(std::string_view generation) {
  // An invalid generation counts as 0 and is then handled like "00" by NextGeneration and
  // GenerationFileNumber; a valid one such as "37" gives 3 * 10 + 7 = 37.
  if (!IsValidInventoryGeneration(generation)) return 0;
  return (generation[0] - '0') * 10 + (generation[1] - '0');
}

// The further keys of a record (key 2 onward), from the key parts of its file.
std::vector<RecordKey> FurtherKeys(InventoryFile file, const std::string& record) {
  // Positions count from 1. The test keeps substr from throwing when a record ends before the key
  // part; such a part comes back empty, and one that is cut off comes back shorter.
  auto part = [&record](size_t from, size_t length) {
    return from - 1 < record.size() ? record.substr(from - 1, length) : std::string();
  };
  switch (file) {
    case InventoryFile::Items: return {{2, part(62, 6)}, {3, part(1, 4)}};
    case InventoryFile::Supplement: return {{2, part(20, 20)}, {3, part(5, 15)}};
    case InventoryFile::Components: return {{2, part(20, 19)}};
    case InventoryFile::SerialUnits: return {{2, part(20, 25)}};
    case InventoryFile::SerialTracking: return {{2, part(40, 25)}};
    case InventoryFile::Transactions: {
      // These keys are not plain stretches of the record, so they are built from its unpacked
      // fields.
      const InventoryTransactionRecord t = InventoryTransactionLayout().Unpack(record);
      return {{2, TransactionKey2(t)}, {3, TransactionKey3(t)}};
    }
    // Extended descriptions and costing data land here and are added under key 1 alone.
    default: return {};
  }
}

bool OnDisk(const std::string& name) {
  // Starts as "not there", since 0 is the one value taken to mean that the file exists.
  int result = 2;
  FileExists(name, result);
  return result == 0;
}

// Removes the data and key file of one name, each when it is there.
int16_t RemovePair(const std::string& dataName) {
  // The data file goes first. If its key file then fails to go, the status is returned with the
  // data file already removed.
  for (const std::string& name : {dataName, KeyFileName(dataName)}) {
    if (!OnDisk(name)) continue;
    int16_t status = 0;
    KillFile(name, status);
    // Status 2 does not stop the removal; any other failure ends it at once.
    if (status != kStatusOk && status != 2) return status;
  }
  return kStatusOk;
}

// One close, carried out once per object, because its steps append to the name and slot lists.
// Each step returns false after filling out_, and Run stops there. From Create onward a failing
// step ends through Undo, which also takes away the files made so far; the steps before it have
// created nothing and fill out_ themselves.
class Close {
 public:
  // The request and hooks are held by reference, so both must outlive the object.
  Close(const CloseRequest& request, const CloseHooks& hooks) : request_(request), hooks_(hooks) {}

  CloseOutcome Run() {
    // Set before a step can fail, so the outcome names the new generation even when the close
    // stops. Name, NewDescription and Create rely on it.
    out_.newGeneration = NextGeneration(request_.generation);
    files_ = FilesOf(request_.pointOfSale);
    if (!Name()) return out_;
    if (!HoldOptions()) return out_;
    if (!RemoveLeftovers()) return out_;
    if (!Create()) return out_;
    if (!Open()) return out_;
    for (size_t k = 0; k < files_.size(); ++k) {
      const InventoryFile file = files_[k].file;
      // The register has still been created and opened with the others; just the copying of its
      // records is left out.
      if (file == InventoryFile::Transactions && !request_.keepYearToDateDetail) continue;  // started empty
      if (!Copy(k)) return out_;
    }
    // Must stay after the copy loop: once the options record is written, programs open the new
    // generation, which has to be complete by then.
    if (!SwitchGeneration()) return out_;
    CloseAllFiles();
    ClearSlots();
    return out_;
  }

 private:
  bool Name() {
    try {
      // The normalised forms are compared, so two spellings that normalise alike count as the same
      // directory and no second options file is involved.
      otherDirectory_ = NormaliseDataPath(request_.newPath) != NormaliseDataPath(request_.dataPath);
      options_ = InventoryOptionsFileName(request_.dataPath, request_.companyCode);
      if (otherDirectory_) newOptions_ = InventoryOptionsFileName(request_.newPath, request_.companyCode);
      for (const GenerationFile& f : files_) {
        // Old and new names are appended in step with files_, which lets the later steps use one
        // index for the file, its names and its slots.
        oldNames_.push_back(InventoryFileName(request_.dataPath, request_.generation, f.file, request_.companyCode));
        newNames_.push_back(InventoryFileName(request_.newPath, out_.newGeneration, f.file, request_.companyCode));
      }
    } catch (const RuntimeError&) {
      // A name that cannot be built is turned into an ordinary outcome here, before a file has
      // been opened or changed.
      out_.status = kBadFileNameError;
      out_.messageText = "The inventory files of this company cannot be named from the data path given.";
      return false;
    }
    return true;
  }

  // The options file alone, held from here to the end.
  bool HoldOptions() {
    auto& s = Shared();
    const std::string description = "Inventory Options File For " + request_.companyCode;
    // Names left in the table by earlier work are dropped, so slot 1 is the one slot that asks to
    // be opened.
    ClearSlots();
    s.Files.FileName[1] = options_;
    s.Files.FileDescription[1] = description;
    s.Files.FileMode[1] = kModeUpdateAlone;
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    if (status == kStatusOk) return true;
    CloseAllFiles();
    ClearSlots();
    out_.status = status;
    // A file in use is reported by code with no text, other failures by text with no code.
    out_.messageCode = status == kStatusInUse ? "143" : "";
    out_.messageText = status == kStatusInUse ? "" : description + " could not be opened.";
    return false;
  }

  std::string NewDescription(InventoryFile file) const {
    return InventoryFileDescription(file, request_.companyCode, out_.newGeneration);
  }

  // Files of the new generation left by some earlier close go, once the user agrees.
  bool RemoveLeftovers() {
    for (size_t k = 0; k < files_.size(); ++k) {
      const std::string& name = newNames_[k];
      // A lone data file or a lone key file is enough to count as a leftover, and RemovePair copes
      // with either.
      if (!OnDisk(name) && !OnDisk(KeyFileName(name))) continue;
      // With no overwrite hook the answer is no. The question comes once per file, so leftovers
      // agreed to earlier in the loop are already gone when a later one is refused.
      if (!hooks_.overwrite || !hooks_.overwrite(NewDescription(files_[k].file) + " Already Exists")) {
        out_.status = kStatusInUse;
        return false;
      }
      if (const int16_t status = RemovePair(name); status != kStatusOk) {
        out_.status = status;
        out_.messageText = NewDescription(files_[k].file) + " could not be removed (status " + std::to_string(status) + ").";
        return false;
      }
    }
    return true;
  }

  bool Create() {
    for (size_t k = 0; k < files_.size(); ++k) {
      const InventoryFile file = files_[k].file;
      FileCreateBlock block = InventoryCreateBlock(file, newNames_[k]);
      // The file number depends on the generation as well as on the kind of file, so it is set
      // over what the general block holds.
      block.CreateFileType = GenerationFileNumber(file, out_.newGeneration);
      int16_t status = 0;
      CreateKeyedFile(block, status);
      if (status != kStatusOk) {
        // The register has a message code of its own and no text; the other files share 097 and
        // are named in the text.
        if (file == InventoryFile::Transactions) return Undo(status, "102", "");
        return Undo(status, "097", "Error Occurred During File Creation.  " + NewDescription(file));
      }
      // Recorded only after the creation succeeded, so Undo removes what this close made and
      // nothing else.
      created_.push_back(newNames_[k]);
    }
    // An options file already in the other directory is kept. createdOptions_ then stays false and
    // Undo leaves that file alone.
    if (otherDirectory_ && !OnDisk(newOptions_)) {
      int16_t status = 0;
      CreateKeyedFile(InventoryOptionsCreateBlock(newOptions_), status);
      if (status != kStatusOk) return Undo(status, "097", "Error Occurred During File Creation.  " + newOptions_);
      createdOptions_ = true;
    }
    return true;
  }

  // Slot 1 the options (alone), then the closing generation's files, then the new
  // ones, then the other directory's options.
  bool Open() {
    auto& s = Shared();
    ClearSlots();
    // With seven files the options take slot 1, the closing generation 2 to 8, the new one 9 to 15
    // and the other directory's options 16. With the supplement these become 1, 2 to 9, 10 to 17
    // and 18.
    int16_t slot = 1;
    auto put = [&s, &slot](const std::string& name, const std::string& description, int16_t mode) {
      s.Files.FileName[static_cast<size_t>(slot)] = name;
      s.Files.FileDescription[static_cast<size_t>(slot)] = description;
      s.Files.FileMode[static_cast<size_t>(slot)] = mode;
      // Gives back the slot just filled and moves on to the next.
      return slot++;
    };
    optionsSlot_ = put(options_, "Inventory Options File For " + request_.companyCode, kModeUpdateAlone);
    for (size_t k = 0; k < files_.size(); ++k)
      oldSlots_.push_back(put(oldNames_[k],
                              InventoryFileDescription(files_[k].file, request_.companyCode, request_.generation),
                              kModeExclusive));
    for (size_t k = 0; k < files_.size(); ++k)
      newSlots_.push_back(put(newNames_[k], NewDescription(files_[k].file), kModeExclusive));
    // Without another directory newOptionsSlot_ stays 0, which the comparison with the failed slot
    // below and SwitchGeneration allow for.
    if (otherDirectory_) newOptionsSlot_ = put(newOptions_, "Inventory Options File in " + request_.newPath, kModeUpdateAlone);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    if (status == kStatusOk) return true;
    // Taken from the table before Undo, which clears the descriptions.
    std::string why = s.Files.FileDescription[static_cast<size_t>(failed)];
    if (failed == newOptionsSlot_) why = "The new directory holds the current inventory files: " + why;
    return Undo(status, status == kStatusInUse ? "143" : "097",
                why + (status == kStatusInUse ? " in use by another program." : " could not be opened."));
  }

  bool Copy(size_t k) {
    const GenerationFile& f = files_[k];
    const bool roll = f.file == InventoryFile::Items;
    int16_t failed = kStatusOk;
    // The pass goes through the closing file by key 1 and hands over one record at a time. The
    // lambda returns false to stop it and leaves the reason in failed.
    const int16_t passed = PassOverKeyRange(oldSlots_[k], 1, "", "", [&](const PassEntry& e) {
      std::string record = e.record;
      // Items carrying the deletion mark, and empty records, are copied as they are without being
      // rolled forward.
      if (roll && !record.empty() && record[0] != kDeletedRecordMark) {
        const InventoryItemRecord item = RollItemForward(InventoryItemLayout().Unpack(record), request_.endOfYear);
        // The record is blanked to full length before packing, so bytes the layout does not cover
        // become blanks here, unlike in the options record.
        record.assign(kInventoryItemLength, ' ');
        InventoryItemLayout().Pack(item, record);
      }
      std::vector<RecordKey> keys = {{1, e.key}};
      // The further keys come from the record as it will be written, after any roll forward; key 1
      // is the one the pass delivered.
      for (RecordKey& key : FurtherKeys(f.file, record)) keys.push_back(std::move(key));
      if (hooks_.progress) hooks_.progress(f.what, e.key);
      // Records may share a value in a further key, so duplicates there are accepted and do not
      // fail the copy.
      failed = AddRecordWithNumberedKeys(newSlots_[k], record, keys, FurtherKeyDuplicates::Accept);
      return failed == kStatusOk;
    });
    if (failed == kStatusOk && passed == kStatusOk) return true;
    // A failed write is reported ahead of the status of the pass, because the write is what
    // stopped the pass.
    const int16_t status = failed != kStatusOk ? failed : passed;
    if (roll) return Undo(status, "097", failed != kStatusOk ? "The item master could not be written (003)." : "An item could not be read (005).");
    return Undo(status, "097", "Error Occurred During File Transfer.  " + NewDescription(f.file));
  }

  // The options record names the new generation: the last write of the close.
  bool SwitchGeneration() {
    auto& s = Shared();
    const std::string key(kInventoryOptionsKey);
    if (!ReadRecordByExactKey(optionsSlot_, 1, key)) return Undo(s.FileStatus, "097", "The options record could not be read (100).");
    // Copied out of the buffer now, because the read further down may load another record or the
    // same one again.
    std::string record = s.Files.RecordBuffer[static_cast<size_t>(optionsSlot_)];
    InventoryOptionsRecord options = InventoryOptionsLayout().Unpack(record);
    options.generation = out_.newGeneration;
    InventoryOptionsLayout().Pack(options, record);  // the bytes no layout names are kept
    const int16_t slot = otherDirectory_ ? newOptionsSlot_ : optionsSlot_;
    int16_t status = kStatusOk;
    // The read tells whether there is a record to replace and makes it the current one for the
    // rewrite. In another directory an existing options record is replaced whole by the current
    // company's options with the new generation.
    if (ReadRecordByExactKey(slot, 1, key)) {
      // Filled after the read, which has just put the old record into this buffer.
      s.Files.RecordBuffer[static_cast<size_t>(slot)] = record;
      RewriteRecord();
      status = s.FileStatus;
    } else {
      // Taken when the other directory's options file has no such record yet, as when Create has
      // just made it.
      status = AddRecordWithKeys(slot, record, {key});
    }
    if (status != kStatusOk) return Undo(status, "097", "The options record could not be rewritten (099).");
    return true;
  }

  // Closes the files first so that they can be removed, then reports the failure that led here.
  // Returning false lets a step end with "return Undo(...)".
  bool Undo(int16_t status, const std::string& code, const std::string& text) {
    CloseAllFiles();
    ClearSlots();
    for (const std::string& name : created_) RemovePair(name);
    if (createdOptions_) RemovePair(newOptions_);
    // A step can fail while the file status is 0, and 0 would make Closed() report success, so -1
    // stands in for it.
    out_.status = status == 0 ? -1 : status;
    out_.messageCode = code;
    out_.messageText = text;
    return false;
  }

  // Empties names and descriptions but closes nothing, so CloseAllFiles comes first wherever files
  // are to be let go.
  static void ClearSlots() {
    auto& s = Shared();
    for (int slot = 1; slot <= kFileSlots; ++slot) {
      s.Files.FileName[static_cast<size_t>(slot)].clear();
      s.Files.FileDescription[static_cast<size_t>(slot)].clear();
    }
  }

  const CloseRequest& request_;
  const CloseHooks& hooks_;
  CloseOutcome out_;
  std::vector<GenerationFile> files_;
  bool otherDirectory_ = false;
  std::string options_, newOptions_;
  // The first two run parallel to files_; created_ grows as creation succeeds and can be shorter.
  std::vector<std::string> oldNames_, newNames_, created_;
  bool createdOptions_ = false;
  int16_t optionsSlot_ = 0, newOptionsSlot_ = 0;
  std::vector<int16_t> oldSlots_, newSlots_;
};

}  // namespace

std::string NextGeneration(std::string_view generation) {
  // Adding 101 and keeping two digits is a step of one that wraps: 7 gives 108 and so "08", 99
  // gives 200 and so "00". An invalid generation counts as 0 and is followed by "01".
  const int next = (GenerationValue(generation) + 101) % 100;
  return std::string(1, static_cast<char>('0' + next / 10)) + static_cast<char>('0' + next % 10);
}

int16_t GenerationFileNumber(InventoryFile file, std::string_view generation) {
  struct Row {
    InventoryFile file;
    int16_t first, second, even, odd;  // generation "00", "01", another even one, another odd one
  };
  static constexpr Row kRows[] = {
      {InventoryFile::Items, 252, 251, 250, 251},          {InventoryFile::ExtendedDescriptions, 254, 256, 254, 255},
      {InventoryFile::Costing, 258, 260, 258, 259},        {InventoryFile::Components, 262, 264, 262, 263},
      {InventoryFile::SerialUnits, 266, 268, 266, 267},    {InventoryFile::SerialTracking, 270, 272, 270, 271},
      {InventoryFile::Transactions, 276, 275, 274, 275},   {InventoryFile::Supplement, 290, 290, 290, 290},
  };
  const int g = GenerationValue(generation);
  // 0 and 1 are tested before even and odd because they have numbers of their own. For the items
  // "00" gives 252, "01" gives 251, "02" gives 250 and "03" gives 251.
  for (const Row& row : kRows)
    if (row.file == file) return g == 0 ? row.first : g == 1 ? row.second : g % 2 == 0 ? row.even : row.odd;
  // Reached by a file that has no row in the table; its number does not change with the
  // generation.
  return TraitsOf(file).fileType;
}

InventoryItemRecord RollItemForward(const InventoryItemRecord& item, bool endOfYear) {
  InventoryItemRecord r = item;
  // Reads from item and writes to r, so no entry is overwritten before it is used. The oldest one
  // drops out: a history of 5, 8, ... with a beginning quantity of 12 becomes 12, 5, 8, ...
  for (size_t k = kPeriodHistory - 1; k >= 1; --k) r.periodBeginnings[k] = item.periodBeginnings[k - 1];
  r.periodBeginnings[0] = item.beginningQuantity;
  // Worked out from the untouched item, since the period figures in r are about to be cleared.
  r.beginningQuantity = static_cast<float>(QuantityOnHand(item));
  // At year end the last period's figures are not added in first; the totals simply go to 0.
  // Otherwise 40 sold in the year and 6 in the period give 46.
  if (endOfYear) {
    r.yearSales = r.yearCostOfSales = 0;
    r.yearSold = r.yearReceived = r.yearReturned = r.yearAdjusted = r.yearComponents = 0;
  } else {
    r.yearSales += item.periodSales;
    r.yearCostOfSales += item.periodCostOfSales;
    r.yearSold += item.periodSold;
    r.yearReceived += item.periodReceived;
    r.yearReturned += item.periodReturned;
    r.yearAdjusted += item.periodAdjusted;
    r.yearComponents += item.periodComponents;
  }
  r.periodSales = r.periodCostOfSales = 0;
  r.periodSold = r.periodReceived = r.periodReturned = r.periodAdjusted = r.periodComponents = 0;
  return r;
}

int64_t GenerationFilesSize(const std::string& dataPath, const std::string& companyCode,
                            const std::string& generation, bool pointOfSale) {
  int64_t total = 0;
  for (const GenerationFile& f : FilesOf(pointOfSale)) {
    std::string name;
    try {
      name = InventoryFileName(dataPath, generation, f.file, companyCode);
    } catch (const RuntimeError&) {
      // A file that cannot be named adds nothing to the total, and the others are still counted.
      continue;
    }
    for (const std::string& part : {name, KeyFileName(name)}) {
      int64_t bytes = 0;
      int16_t status = 0;
      FileSize(part, bytes, status);
      // A size that cannot be read, as for a missing file, likewise counts as nothing.
      if (status == kStatusOk) total += bytes;
    }
  }
  return total;
}

CloseOutcome RunInventoryClose(const CloseRequest& request, const CloseHooks& hooks) {
  // A fresh object for each call, so the lists and slots of one close never reach the next.
  Close close(request, hooks);
  return close.Run();
}

}  // namespace suite
