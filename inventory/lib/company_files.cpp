// Creates the inventory files of a new company and, on request, its demo items.
#include "inventory/lib/company_files.h"

#include <iterator>
#include <vector>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_options_rules.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/point_of_sale_files.h"
#include "common/records/point_of_sale.h"
#include "common/records/suite_records.h"
#include "runtime/program/program_variables.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

// Sets up a company in a way that can be repeated after a failure: a file that is present is kept,
// and a record whose key is already taken counts as added. CreateInventoryCompanyFiles works out
// the names, creates what is missing, loads the shared slot table in the order of these constants,
// opens it and adds the options record. The demo helpers then write through the same open slots
// and pass back the first failing status, so the slots must be open before a helper runs. The
// slots are closed and their names cleared before the point-of-sale step begins.
constexpr int16_t kOptionsSlot = 1, kItemsSlot = 2, kCostingSlot = 3, kUnitsSlot = 4, kHistorySlot = 5,
                  kExtendedSlot = 6, kComponentsSlot = 7;

// A record already there from an earlier run of the set-up counts as added.
int16_t Added(int16_t status) { return status == kStatusDuplicateKey ? kStatusOk : status; }

int16_t AddItem(const InventoryItemRecord& item) {
  int16_t status = 0;
  AddItemRecord(kItemsSlot, item, status);
  return Added(status);
}

struct DemoBucket { int16_t date; float quantity; double cost; };

// Builds the record in memory only; the callers complete it and add it. The second and third
// prices are 95 and 90 percent of the first: 19.99 gives 18.9905 and 17.991 before RoundMoney.
InventoryItemRecord DemoItem(char type, const char* department, const char* number, const char* description,
                             char costing, const char* vendor, double price) {
  InventoryItemRecord item = BlankInventoryItem(type);
  item.department = department;
  item.itemNumber = number;
  item.description = description;
  item.costingType = costing;
  item.vendorId = vendor;
  item.reorderReportDate = kNoDate;
  item.prices = {price, price * 0.95, price * 0.90};
  for (double& p : item.prices) p = RoundMoney(p);
  return item;
}

// Derives the item's totals from its buckets, so that the item and its costing record agree. For
// the nails, 25 at 2.10 and 15 at 2.25 give a quantity of 40, a valuation of 86.25 and a current
// cost of 2.10. The list is stored unsorted, so the caller must give it in the order of
// consumption: oldest first for FIFO, newest first for LIFO. It must hold at least one bucket and
// no more than the record has room for.
int16_t AddLayeredItem(InventoryItemRecord item, const std::vector<DemoBucket>& buckets) {
  CostRecord layers = BlankCostRecord(item.department, item.itemNumber, item.costingType);
  double quantity = 0;
  for (size_t i = 0; i < buckets.size(); ++i) {
    layers.dates[i] = buckets[i].date;
    layers.quantities[i] = buckets[i].quantity;
    layers.costs[i] = buckets[i].cost;
    quantity += buckets[i].quantity;
  }
  item.beginningQuantity = static_cast<float>(quantity);
  item.valuation = CostLayersValue(layers);
  item.currentCost = NextLayerCost(layers, 0);
  // The newest receipt stands at the front for LIFO and at the back for FIFO: the drill takes
  // 48.00 from its first bucket, the nails 2.25 from their last.
  item.lastCost = item.costingType == 'L' ? layers.costs[0] : layers.costs[buckets.size() - 1];
  // If the costing record below fails, the item stays behind; the next run passes over it as a
  // duplicate and still adds the layers.
  if (int16_t status = AddItem(item); status != kStatusOk) return status;
  int16_t status = 0;
  AddCostingRecord(kCostingSlot, layers, status);
  return Added(status);
}

// An assembly built in the shop from parts of each costing type: a hammer from one
// handle (average cost), one head (LIFO), two wedges (standard cost) and one grip
// (FIFO). The five heads on hand limit a build to five hammers.
int16_t AddDemoAssembly(int16_t receivedEarly, int16_t receivedLate) {
  InventoryItemRecord head = DemoItem('P', "HW", "HEAD-16", "HAMMER HEAD (PART)", 'L', "FAST01", 0);
  head.componentStatus = 'N';
  // LIFO, so the late receipt comes first. The valuation becomes 2 x 5.50 + 3 x 5.00 = 26.00.
  if (int16_t st = AddLayeredItem(head, {{receivedLate, 2, 5.50}, {receivedEarly, 3, 5.00}}); st != kStatusOk) return st;
  InventoryItemRecord grip = DemoItem('P', "HW", "GRIP-16", "RUBBER GRIP (PART)", 'F', "FAST01", 0);
  grip.componentStatus = 'N';
  if (int16_t st = AddLayeredItem(grip, {{receivedEarly, 4, 0.75}, {receivedLate, 6, 0.80}}); st != kStatusOk) return st;
  InventoryItemRecord wedge = DemoItem('P', "HW", "WEDGE", "HANDLE WEDGE (PART)", 'S', "FAST01", 0);
  wedge.componentStatus = 'N';
  // This part gets no costing record, so its totals are set by hand and must agree: 40 x 0.10 =
  // 4.00.
  wedge.beginningQuantity = 40;
  wedge.currentCost = 0.10;
  wedge.valuation = 4.00;
  if (int16_t st = AddItem(wedge); st != kStatusOk) return st;
  InventoryItemRecord built = DemoItem('P', "HW", "HAMMER-ASM", "ASSEMBLED HAMMER", 'A', "FAST01", 19.99);
  if (int16_t st = AddItem(built); st != kStatusOk) return st;
  const struct { const char* number; float required; } parts[] = {
      {"HANDLE-16", 1}, {"HEAD-16", 1}, {"WEDGE", 2}, {"GRIP-16", 1}};
  for (const auto& part : parts) {
    // The lines are written directly, not through AddComponentLine, so no item's componentStatus
    // changes here. The parts already carry 'N', which that method would leave alone as well.
    ComponentRecord c = ComponentLayout().Blank();
    c.assemblyKey = ItemKeyOf(built);
    c.componentKey = ItemKey(kProductItem, "HW", part.number);
    c.required = part.required;
    if (int16_t st = Added(AddRecordWithNumberedKeys(kComponentsSlot, ComponentLayout().Pack(c),
                                                     {{1, c.assemblyKey}, {2, c.componentKey}}));
        st != kStatusOk)
      return st;
  }
  return kStatusOk;
}

// The demo company's items: one of each costing type, with costing buckets, specific
// units and a sold unit in the history, a component-only item and a service, so that
// every transaction code and costing type can be tried.
int16_t AddDemoData() {
  // The bucket lists below rely on receivedEarly being the earlier day: swapping the two dates
  // would put the FIFO and LIFO buckets out of order.
  const int16_t receivedEarly = DayNumberFromCivil({2026, 10, 5}).value_or(0);
  const int16_t receivedLate = DayNumberFromCivil({2026, 11, 2}).value_or(0);

  // FIFO, received by the case of 12 boxes.
  InventoryItemRecord nails = DemoItem('P', "HW", "NAIL-10D", "NAILS 10D 1 LB BOX", 'F', "FAST01", 3.49);
  nails.receivingUnit = "CASE";
  nails.sellingUnit = "BOX ";
  nails.conversionFactor = 12;
  nails.location = "A-01";
  if (int16_t st = AddLayeredItem(nails, {{receivedEarly, 25, 2.10}, {receivedLate, 15, 2.25}}); st != kStatusOk)
    return st;
  if (int16_t st = AddLayeredItem(DemoItem('P', "EL", "DRILL-38", "CORDLESS DRILL 3/8", 'L', "VOLT02", 79.99),
                                  {{receivedLate, 4, 48.00}, {receivedEarly, 6, 45.00}});
      st != kStatusOk)
    return st;

  InventoryItemRecord hammer = DemoItem('P', "HW", "HAMMER-16", "CLAW HAMMER 16 OZ", 'A', "FAST01", 16.99);
  // An average-cost item has no buckets to derive its totals from, so quantity, cost and valuation
  // are kept in step by hand: 12 x 9.50 = 114.00.
  hammer.beginningQuantity = 12;
  hammer.currentCost = 9.50;
  hammer.lastCost = 9.50;
  hammer.valuation = 114.00;
  hammer.reorderLevel = 4;
  hammer.reorderQuantity = 12;
  hammer.yearSold = 30;
  // Goes with the text record added below under the same item key; change the two together.
  hammer.hasExtendedDescription = 'Y';
  if (int16_t st = AddItem(hammer); st != kStatusOk) return st;
  ExtendedDescriptionRecord hammerText = ExtendedDescriptionLayout().Blank();
  hammerText.itemKey = ItemKeyOf(hammer);
  hammerText.lines = {"Drop-forged steel head, curved claw.", "Hickory handle, replaceable.",
                      "Assembled in the shop as HAMMER-ASM", "from a head, handle, wedges and a grip."};
  if (int16_t st = Added(AddRecordWithKeys(kExtendedSlot, ExtendedDescriptionLayout().Pack(hammerText),
                                           {hammerText.itemKey}));
      st != kStatusOk)
    return st;

  InventoryItemRecord paint = DemoItem('P', "PT", "PAINT-WHT", "WHITE LATEX 1 GAL", 'S', "COAT03", 24.95);
  paint.beginningQuantity = 20;
  paint.currentCost = 11.00;
  paint.lastCost = 11.00;
  paint.valuation = 220.00;
  paint.negativeAllowed = 'Y';
  if (int16_t st = AddItem(paint); st != kStatusOk) return st;

  // Added before AddDemoAssembly runs, because one of the assembly's lines names HANDLE-16 and
  // that method does not add the handle itself.
  InventoryItemRecord handle = DemoItem('P', "HW", "HANDLE-16", "HAMMER HANDLE (PART)", 'A', "FAST01", 0);
  handle.componentStatus = 'N';
  handle.beginningQuantity = 8;
  handle.currentCost = 2.00;
  handle.valuation = 16.00;
  if (int16_t st = AddItem(handle); st != kStatusOk) return st;

  InventoryItemRecord saw = DemoItem('P', "EL", "SAW-CIRC", "CIRCULAR SAW 7 1/4", 'U', "VOLT02", 99.00);
  struct Unit { const char* serial; double cost; };
  const Unit units[] = {{"CS-10041", 61.00}, {"CS-10042", 62.50}};
  // Three saws at the start less one sold leaves two, the number of entries in units. The
  // valuation covers just those two, 61.00 + 62.50 = 123.50, while the 60.00 of the sold saw
  // appears as cost of sales.
  saw.beginningQuantity = 3;
  saw.periodSold = 1;
  saw.periodSales = 99.00;
  saw.periodCostOfSales = 60.00;
  saw.currentCost = 62.50;
  saw.lastCost = 62.50;
  saw.valuation = 61.00 + 62.50;
  if (int16_t st = AddItem(saw); st != kStatusOk) return st;
  for (const Unit& u : units) {
    SerialUnitRecord unit = SerialUnitLayout().Blank();
    unit.itemKey = ItemKeyOf(saw);
    unit.serialNumber = u.serial;
    unit.unitCost = u.cost;
    unit.status = kUnitAvailable;
    int16_t st = 0;
    AddSerialUnitRecord(kUnitsSlot, unit, st);
    // The status goes through Added, so a serial number left by an earlier run does not stop the
    // remaining units from being added.
    if (Added(st) != kStatusOk) return st;
  }
  // The saw sold this period, kept in the history so that it can come back.
  SerialTrackingRecord sold = SerialTrackingLayout().Blank();
  sold.itemKey = ItemKeyOf(saw);
  sold.description = saw.description;
  sold.serialNumber = "CS-10040";
  sold.purchaseDate = receivedLate;
  sold.optionalDate = kNoDate;
  sold.customerId = "ALDER1";
  sold.customerName = "Alder Street Hardware";
  // Price and cost repeat the saw's periodSales and periodCostOfSales, since this unit is the
  // whole of the period's sales.
  sold.unitPrice = 99.00;
  sold.unitCost = 60.00;
  if (int16_t st = Added(AddRecordWithNumberedKeys(kHistorySlot, SerialTrackingLayout().Pack(sold),
                                                   {{1, sold.itemKey}, {2, SerialNumberKey(sold.serialNumber)}}));
      st != kStatusOk)
    return st;

  // The first 'S' is the item type, a service, and the second the costing type, standard cost. No
  // quantity or valuation is set, only a cost.
  InventoryItemRecord delivery = DemoItem('S', "SV", "DELIVERY", "LOCAL DELIVERY", 'S', "", 25.00);
  delivery.currentCost = 12.00;
  if (int16_t st = AddItem(delivery); st != kStatusOk) return st;
  return AddDemoAssembly(receivedEarly, receivedLate);
}

}  // namespace

int16_t CreateFileUnlessPresent(const FileCreateBlock& block) {
  // FileExists reports 0 for a file that is there. Starting from 2 means that the file counts as
  // missing unless the call says otherwise.
  int exists = 2;
  FileExists(block.CreateFileName, exists);
  if (exists == 0) return kStatusOk;
  int16_t status = 0;
  CreateKeyedFile(block, status);
  return status;
}

FileCreateBlock InventoryOptionsCreateBlock(const std::string& name) {
  // Only describes the file; nothing is created until the block reaches CreateFileUnlessPresent.
  FileCreateBlock block;
  block.CreateFileName = name;
  block.CreateFileType = kInventoryOptionsFileType;
  block.CreateRecordLength = kInventoryOptionsLength;
  block.CreateBlockSize = 2048;
  block.CreateKeyLength[0] = 2;
  block.CreateKeyKind[0] = 12;
  block.CreateKeyDuplicates[0] = 0;
  return block;
}

InventoryOptionsRecord DefaultInventoryOptions() {
  InventoryOptionsRecord o = InventoryOptionsLayout().Blank();
  o.key = std::string(kInventoryOptionsKey);
  o.useMenus = 'Y';
  o.allowChanges = 'Y';
  o.forceControlReports = 'N';
  o.keepYearToDateDetail = 'Y';
  // Must equal the generation that CreateInventoryCompanyFiles builds its file names from, or the
  // options record would point to a different set of files.
  o.generation = "00";
  o.grandTotalsPage = 'N';
  o.defaultCostingType = 'A';
  o.keepUnitHistory = 'Y';
  o.backupCodes = std::string(kBackupCodes, 'N');
  return o;
}

// The result is either the number of a RuntimeError raised while the names are built or a file
// status. Names come first, so a bad path or company code ends the run before a file is created.
// The method takes over the shared slot table, so a caller must reopen its own files afterwards.
int CreateInventoryCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData) {
  const std::string generation = "00";
  std::string optionsName;
  std::vector<std::string> names;
  try {
    optionsName = InventoryOptionsFileName(dataPath, companyCode);
    for (InventoryFile file : kGenerationFiles) names.push_back(InventoryFileName(dataPath, generation, file, companyCode));
  } catch (const RuntimeError& e) {
    return e.number;
  }

  if (int16_t status = CreateFileUnlessPresent(InventoryOptionsCreateBlock(optionsName)); status != kStatusOk)
    return status;
  for (size_t i = 0; i < kGenerationFiles.size(); ++i)
    if (int16_t status = CreateFileUnlessPresent(InventoryCreateBlock(kGenerationFiles[i], names[i])); status != kStatusOk)
      return status;

  SharedFileBlock& s = Shared();
  CloseAllFiles();
  // names follows kGenerationFiles, whose order differs from the slots, so the entries are
  // rearranged here to fit the slot constants: names[2] goes to slot 3 for costing and names[1] to
  // slot 6 for extended descriptions. A change to either order has to be matched in this list.
  const std::string open[] = {optionsName, names[0], names[2], names[4], names[5], names[1], names[3]};
  for (size_t i = 0; i < std::size(open); ++i) {
    s.Files.FileName[i + 1] = open[i];
    s.Files.FileMode[i + 1] = kModeShared;
  }
  // Seven slots are filled, so clearing starts at slot 8 and names from the previous set of files
  // do not remain in the table when it is opened.
  ClearSlotNamesFrom(std::size(open) + 1);
  s.Files.FileMode[std::size(open) + 1] = 0;
  int16_t failedSlot = 0, status = 0;
  OpenSlotFiles(failedSlot, status);
  if (status != kStatusOk) return status;

  // On a repeated run the options record found in the file wins: the duplicate key counts as
  // success and the defaults do not overwrite the company's settings.
  status = Added(AddRecordWithKeys(kOptionsSlot, InventoryOptionsLayout().Pack(DefaultInventoryOptions()),
                                   {std::string(kInventoryOptionsKey)}));
  if (status == kStatusOk && withDemoData) status = AddDemoData();
  // Closing and clearing come before the status is tested, so a failed options or demo record does
  // not leave these files open.
  CloseAllFiles();
  for (size_t i = 1; i <= std::size(open) + 1; ++i) s.Files.FileName[i].clear();
  if (status != kStatusOk) return status;

  // A company linked to a point of sale gets its supplement file and tables too.
  const std::string keptCompany = ProgramShared().CompanyCode;
  // HasPointOfSaleLink takes no company argument, so the new code is put into the shared program
  // data for that one call. The previous code is back before the point-of-sale files are created,
  // which receive the company as a parameter.
  ProgramShared().CompanyCode = companyCode;
  const bool linked = HasPointOfSaleLink() != 0;
  ProgramShared().CompanyCode = keptCompany;
  if (linked) status = static_cast<int16_t>(
      CreatePointOfSaleFiles(dataPath, companyCode, SuiteCopies().PointOfSaleDirectory, withDemoData));
  return status;
}

}  // namespace suite
