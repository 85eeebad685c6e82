// The point-of-sale files of a company; see point_of_sale_files.h.
#include "inventory/lib/point_of_sale_files.h"

#include <set>
#include <vector>

#include "common/records/data_names.h"
#include "inventory/lib/company_files.h"
#include "inventory/lib/inventory_files.h"
#include "inventory/lib/point_of_sale_info.h"
#include "inventory/lib/pos_setup.h"
#include "inventory/lib/record_pick_lists.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

FileCreateBlock TableBlock(const std::string& name, int16_t firstKey, int16_t secondKey) {
  FileCreateBlock block;
  block.CreateFileName = name;
  block.CreateFileType = 257;
  block.CreateRecordLength = kPosTableLength;
  block.CreateKeyLength[0] = firstKey;
  block.CreateKeyKind[0] = 12;
  // A second key length of 0 makes a table with a single key. The record length is the same for
  // the four tables.
  if (secondKey > 0) {
    block.CreateKeyLength[1] = secondKey;
    block.CreateKeyKind[1] = 12;
    // Two codes may carry the same name, so the name key has to allow duplicates; the code key is
    // left without that setting.
    block.CreateKeyDuplicates[1] = 1;
  }
  return block;
}

// Adds a record under its keys; one there already counts as added.
int16_t AddOnce(int16_t slot, const std::string& record, const std::vector<std::string>& keys) {
  // Duplicates are accepted in the further keys, which leaves a repeated first key as the case
  // that reports a duplicate. The record on file then stays as it is.
  const int16_t status = AddRecordWithKeys(slot, record, keys, FurtherKeyDuplicates::Accept);
  return status == kStatusDuplicateKey ? kStatusOk : status;
}

}  // namespace

std::string PosTableField(const std::string& text, size_t width) {
  // Padding comes first, so only the blanks at the end become NULs and those inside a name stay.
  // "MAIN STORE" at width 25 is 10 characters and 15 NULs. Keys must be built the same way as the
  // fields, or look-ups miss.
  return ReplaceTrailingChars(PadText(text, width), ' ', '\0');
}

std::string PosCodeRecord(const std::string& code, const std::string& name) {
  // 4 + 23 + 5 = 32, the length of a table record.
  return PosTableField(code, 4) + PosTableField(name, 23) + std::string(5, '\0');
}

ItemSupplementRecord SetUpSupplementRecord(const InventoryItemRecord& item) {
  return BuildSupplementalRecord(item, "000", true);
}

int CreatePointOfSaleFiles(const std::string& dataPath, const std::string& companyCode,
                           const std::string& pointOfSaleDirectory, bool withDemoData) {
  std::string supplement, tax;
  try {
    supplement = InventoryFileName(dataPath, "00", InventoryFile::Supplement, companyCode);
    tax = PosTaxFileName(dataPath, companyCode);
  } catch (const RuntimeError& e) {
    // The error's own number is the result; nothing has been created at this point.
    return e.number;
  }
  const std::string department = PointOfSaleFileName(pointOfSaleDirectory, "DEPT.DAT");
  // Tested before the file name is cut off below, which needs a name at least that long.
  if (department.empty()) return kStatusBadName;
  const std::string names[] = {department, PointOfSaleFileName(pointOfSaleDirectory, "TAXTBL.DAT"),
                               PointOfSaleFileName(pointOfSaleDirectory, "CLASS.DAT"),
                               PointOfSaleFileName(pointOfSaleDirectory, "STORMAIN.DAT")};
  int16_t status = 0;
  // Cuts the 8 characters of "DEPT.DAT" off the end, leaving the directory to be made.
  MakeDirectory(department.substr(0, department.size() - 8), status);
  if (status != kStatusOk) return status;
  // The files are created one after another and the first failure ends the set-up. Those already
  // made stay, and a later run passes over them.
  if (int16_t st = CreateFileUnlessPresent(InventoryCreateBlock(InventoryFile::Supplement, supplement)); st != kStatusOk) return st;
  if (int16_t st = CreateFileUnlessPresent(PosTaxCreateBlock(tax)); st != kStatusOk) return st;
  if (int16_t st = CreateFileUnlessPresent(TableBlock(names[0], 4, 23)); st != kStatusOk) return st;
  if (int16_t st = CreateFileUnlessPresent(TableBlock(names[1], 1, 0)); st != kStatusOk) return st;
  if (int16_t st = CreateFileUnlessPresent(TableBlock(names[2], 4, 23)); st != kStatusOk) return st;
  if (int16_t st = CreateFileUnlessPresent(TableBlock(names[3], 2, 0)); st != kStatusOk) return st;

  auto& s = Shared();
  // The file table is about to be filled again from slot 1, so files still open from earlier work
  // are let go first.
  CloseAllFiles();
  const std::string items = InventoryFileName(dataPath, "00", InventoryFile::Items, companyCode);
  // The position here fixes the slot numbers written out below: 1 departments, 2 tax table, 3
  // classes, 4 stores, 5 supplement, 6 items. The item master is opened but not created here, and
  // the supplemental tax file is created but not opened.
  const std::string open[] = {names[0], names[1], names[2], names[3], supplement, items};
  for (size_t k = 0; k < 6; ++k) {
    s.Files.FileName[k + 1] = open[k];
    s.Files.FileDescription[k + 1] = open[k];
    s.Files.FileMode[k + 1] = kModeShared;
  }
  // Names from slot 7 on may be left from earlier work and must not be opened along with these
  // six.
  ClearSlotNamesFrom(7);
  int16_t failed = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk) return status;
  // Closes the files on each return from here on. It is declared before the unit of work, so it is
  // destroyed after it, and the unit ends while the files are still open.
  struct Closer {
    ~Closer() { CloseAllFiles(); }
  } closer;

  // Covers the additions below. An early return on failure leaves without reaching Commit.
  UnitOfWork unit;
  struct Entry {
    int16_t slot;
    std::string code, name;
  };
  const Entry fixed[] = {{1, "0000", "NO DEPARTMENT"}, {1, "9999", "MISCELLANEOUS"}, {3, "0000", "NO CLASS"}};
  for (const Entry& e : fixed)
    if (int16_t st = AddOnce(e.slot, PosCodeRecord(e.code, e.name), {PosTableField(e.code, 4), PosTableField(e.name, 23)}); st != kStatusOk)
      return st;
  const char* const taxNames[] = {"CITY SALES TAX", "COUNTY SALES TAX", "STATE SALES TAX"};
  for (int k = 0; k < 3; ++k) {
    const std::string digit(1, static_cast<char>('1' + k));
    // The digit and the 20-character name make 21; PadText fills the other 11 up to the record
    // length.
    if (int16_t st = AddOnce(2, PadText(digit + PosTableField(taxNames[k], 20), kPosTableLength), {digit}); st != kStatusOk)
      return st;
  }
  if (int16_t st = AddOnce(4, PadText("01" + PosTableField("MAIN STORE", 25), kPosTableLength), {"01"}); st != kStatusOk)
    return st;

  if (withDemoData) {
    std::vector<InventoryItemRecord> sold;
    std::set<std::string> departments;
    // The pass only collects; the records are added once it has ended, so the walk through the
    // items is not mixed with writes.
    const int16_t walk = PassOverKeyRange(6, 1, "", "", [&](const PassEntry& e) {
      const InventoryItemRecord item = InventoryItemLayout().Unpack(e.record);
      // An item with status N gets no supplement, yet its department still counts on the next
      // line.
      if (item.componentStatus != 'N') sold.push_back(item);
      // Padded so that the same code with and without trailing blanks is one entry; the set drops
      // repeats.
      departments.insert(PadText(item.department, 3));
      return true;
    });
    if (walk != kStatusOk) return walk;
    for (const InventoryItemRecord& item : sold) {
      const ItemSupplementRecord r = SetUpSupplementRecord(item);
      const int16_t st = AddRecordWithNumberedKeys(5, ItemSupplementLayout().Pack(r),
                                                   {{1, r.itemKey}, {2, SupplementKey2(r)}, {3, SupplementKey3(r)}},
                                                   FurtherKeyDuplicates::Accept);
      // A supplement already on file is kept and counts as done, which lets the set-up run again.
      if (st != kStatusOk && st != kStatusDuplicateKey) return st;
    }
    for (const std::string& d : departments) {
      const PosDepartment pos = PosDepartmentOf(d);
      if (int16_t st = AddOnce(1, PosCodeRecord(pos.code, pos.name), {PosTableField(pos.code, 4), PosTableField(pos.name, 23)});
          st != kStatusOk)
        return st;
    }
  }
  // The additions count as done only with this step, so its status is the result of the whole
  // set-up.
  return unit.Commit();
}

}  // namespace suite
