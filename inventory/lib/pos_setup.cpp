// Point-of-sale set-up rules; see pos_setup.h.
#include "inventory/lib/pos_setup.h"

#include "common/records/data_names.h"
#include "inventory/lib/point_of_sale_info.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

constexpr size_t kPosItemNumberLength = 12;

}  // namespace

ItemSupplementRecord BuildSupplementalRecord(const InventoryItemRecord& item, const std::string& taxTables,
                                             bool useDepartments) {
  ItemSupplementRecord r = NewSupplementRecord(item);
  r.posDepartment = useDepartments ? PadText(item.department, kDepartmentLength) + " " : "0000";
  r.classCode = "0000";
  // NewSupplementRecord sets the first break quantity to 1, so it is cleared here and set again
  // below only when price A is not zero.
  r.quantityBreaks.fill(0);
  // Quantities stand at even indexes and prices at odd ones, so prices A, B and C go to 1, 3 and
  // 5. Prices 10, 8 and 0 give 1, 10, 0, 8 and then zeros.
  for (size_t k = 0; k < 3; ++k) r.quantityBreaks[2 * k + 1] = item.prices[k];
  if (item.prices[0] != 0) r.quantityBreaks[0] = 1.0;
  r.taxDigits = item.taxStatus == 'E' ? "000" : PadText(taxTables, 3);
  return r;
}

// Takes back two defaults of NewSupplementRecord, the first break quantity 1 and the tax digits
// "000". The digits are left blank here for a tax-exempt item too.
ItemSupplementRecord VerificationSupplement(const InventoryItemRecord& item) {
  ItemSupplementRecord r = NewSupplementRecord(item);
  r.quantityBreaks.fill(0);
  r.taxDigits = "   ";
  return r;
}

// Both parts are checked before they are joined, so a refused company code or path ends in the
// exception and no file name is returned.
std::string PosTaxFileName(std::string_view dataPath, std::string_view companyCode) {
  if (!IsValidCompanyCode(companyCode)) throw RuntimeError(kBadFileNameError, "company code refused");
  const auto path = NormaliseDataPath(dataPath);
  if (!path) throw RuntimeError(kBadFileNameError, "data path refused");
  return *path + "PSTAX.D" + std::string(companyCode);
}

FileCreateBlock PosTaxCreateBlock(const std::string& dataFileName) {
  return InventoryCreateBlock(InventoryFile::PosTax, dataFileName);
}

PosDepartment PosDepartmentOf(const std::string& inventoryDepartment) {
  const std::string department = PadText(inventoryDepartment, kDepartmentLength);
  return {department, "INVENTORY DEPART. " + TrimTrailingBlanks(department)};
}

// Tests the plain letters a to z only; an accented small letter is not reported.
bool HasLowerCase(std::string_view text) {
  for (const char c : text)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

std::vector<std::string> ItemNumberProblems(std::string_view itemNumber) {
  std::vector<std::string> problems;
  if (HasLowerCase(itemNumber)) problems.push_back("Contains lower case characters");
  if (TrimTrailingBlanks(itemNumber).size() > kPosItemNumberLength) problems.push_back("Greater than 12 characters");
  return problems;
}

// Collects a run of neighbours with equal prefixes and compares each entry with the last of the
// run. Entries out of order would split a group and hide duplicates.
std::vector<std::vector<SupplementEntry>> NonUniqueItemNumbers(const std::vector<SupplementEntry>& entries) {
  std::vector<std::vector<SupplementEntry>> groups;
  std::vector<SupplementEntry> group;
  // Padding first lets numbers shorter than 12 characters be cut and compared like the long ones.
  auto prefix = [](const SupplementEntry& e) { return PadText(e.itemNumber, kItemNumberLength).substr(0, kPosItemNumberLength); };
  for (const SupplementEntry& e : entries) {
    if (!group.empty() && prefix(group.back()) != prefix(e)) {
      if (group.size() > 1) groups.push_back(group);
      group.clear();
    }
    group.push_back(e);
  }
  // No later entry closes the last run, so it is tested once more after the loop.
  if (group.size() > 1) groups.push_back(group);
  return groups;
}

}  // namespace suite
