// Adding an inventory item on the fly; see add_item.h.
#include "inventory/lib/add_item.h"

#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/point_of_sale_info.h"
#include "inventory/lib/record_pick_lists.h"
#include "inventory/lib/specific_units.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// The same window string goes to SaveScreen and later to RestoreScreen, so both calls name the
// same window.
const char* const kWindow = "020105012480< Add New Inventory Item >";
const char* const kQuantitiesWindow = "030105101970< Quantities >";
const char* const kUnitsWindow = "030314171963<>";
const char* const kDescriptionWindow = "040308351376< Extended Description >";
// Locking and unlocking must use the same number: AddInventoryItem takes this lock, and Unreserve
// or the successful end releases it.
constexpr int16_t kItemLock = 1;
// The closing blank belongs to the set, so an item may go without a product code.
constexpr std::string_view kProductCodes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

bool YesNo(char c) { return c == 'Y' || c == 'N'; }
bool In(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
// An emptied entry field counts as a blank, so Store can take a first character from any text.
char First(const std::string& text) { return text.empty() ? ' ' : text[0]; }

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Ties a field to its entry line and label. LineOf completes spec before use, and labelAt is
// placed inside the markup by EditForm.
struct FormField {
  NewItemField field;
  const char* spec;  // after the line's key block
  const char* label;
  const char* labelAt;  // row and column of the label in the window
};
// The form in the order it is asked.
const std::vector<FormField>& Form(bool pointOfSale) {
  // The order matters twice: EditForm asks in it, and CheckNewItem reports the first fault in it.
  // The tables are static, so the returned reference stays valid.
  static const std::vector<FormField> all = {
      {NewItemField::Description, "A032320014", "DESCRIPTION.........:", "0302"},
      {NewItemField::ExtendedFlag, "C042301015", "EXTENDED DESC (Y/N).:", "0402"},
      {NewItemField::ProductCode, "C{2 80}052301016", "PRODUCT CODE........:", "0502"},
      {NewItemField::Location, "A062308017", "LOCATION............:", "0602"},
      {NewItemField::ReceivingUnit, "A072304018", "RECEIVING UNIT......:", "0702"},
      {NewItemField::SellingUnit, "A082304019", "SELLING UNIT........:", "0802"},
      {NewItemField::ConversionFactor, "Q092311020", "CONVERSION FACTOR...:", "0902"},
      {NewItemField::VendorId, "A{2 80}102306021", "VENDOR ID...........:", "1002"},
      {NewItemField::VendorItemNumber, "A112310022", "VENDOR ITEM #.......:", "1102"},
      {NewItemField::NegativeAllowed, "C122301023", "NEGATIVE QTY (Y/N)..:", "1202"},
      {NewItemField::CostingType, "C{2 80}132301024", "COSTING TYPE........:", "1302"},
      {NewItemField::ComponentStatus, "C142301025", "COMPONENT (S/C/N)...:", "1402"},
      {NewItemField::CurrentCost, "V152314026", "CURRENT COST........:", "1502"},
      {NewItemField::LastCost, "V162314027", "LAST COST / UNIT....:", "1602"},
      {NewItemField::TaxStatus, "C086601077", "TAX STATUS (T/E)..:", "0846"},
      {NewItemField::ReorderLevel, "Q096611028", "REORDER LEVEL.....:", "0946"},
      {NewItemField::ReorderQuantity, "Q106611029", "REORDER QUANTITY..:", "1046"},
      {NewItemField::ReorderDate, "B116608030", "ON REORDER RPT....:", "1146"},
      {NewItemField::PriceA, "V146513031", "PRICE A..........:", "1446"},
      {NewItemField::PriceB, "V156513031", "PRICE B..........:", "1546"},
      {NewItemField::PriceC, "V166513031", "PRICE C..........:", "1646"},
  };
  // Cuts the last three rows, so the three prices must stay at the end of the full table.
  static const std::vector<FormField> withoutPrices(all.begin(), all.end() - 3);
  return pointOfSale ? withoutPrices : all;
}

// The values of the form as InputField edits them.
struct FormValues {
  InventoryItemRecord item;
  std::string extended, productCode, negative, costing, component, tax;
  double factor = 1;

  void Load() {
    extended = std::string(1, item.hasExtendedDescription);
    productCode = std::string(1, item.productCode);
    negative = std::string(1, item.negativeAllowed);
    costing = std::string(1, item.costingType);
    component = std::string(1, item.componentStatus);
    tax = std::string(1, item.taxStatus);
    factor = item.conversionFactor;
  }
  void Store() {
    // Upper case is applied here, so a typed y passes the checks, which know just Y and N.
    item.hasExtendedDescription = First(Upper(extended));
    item.productCode = First(Upper(productCode));
    item.negativeAllowed = First(Upper(negative));
    item.costingType = First(Upper(costing));
    item.componentStatus = First(Upper(component));
    item.taxStatus = First(Upper(tax));
    item.conversionFactor = static_cast<float>(factor);
  }
  // Hands out references into this object, so InputField changes the form directly and the form
  // must outlive the call.
  FieldRef Ref(NewItemField f) {
    switch (f) {
      case NewItemField::Description: return item.description;
      case NewItemField::ExtendedFlag: return extended;
      case NewItemField::ProductCode: return productCode;
      case NewItemField::Location: return item.location;
      case NewItemField::ReceivingUnit: return item.receivingUnit;
      case NewItemField::SellingUnit: return item.sellingUnit;
      case NewItemField::ConversionFactor: return factor;
      case NewItemField::VendorId: return item.vendorId;
      case NewItemField::VendorItemNumber: return item.vendorItemNumber;
      case NewItemField::NegativeAllowed: return negative;
      case NewItemField::CostingType: return costing;
      case NewItemField::ComponentStatus: return component;
      case NewItemField::CurrentCost: return item.currentCost;
      case NewItemField::LastCost: return item.lastCost;
      case NewItemField::TaxStatus: return tax;
      case NewItemField::ReorderLevel: return reorderLevel;
      case NewItemField::ReorderQuantity: return reorderQuantity;
      case NewItemField::ReorderDate: return item.reorderReportDate;
      case NewItemField::PriceA: return item.prices[0];
      case NewItemField::PriceB: return item.prices[1];
      case NewItemField::PriceC: return item.prices[2];
    }
    // Reached just for a value outside the enumeration; it gives the function a valid reference to
    // return.
    return item.description;
  }
  // Load and Store leave these two alone. They start at 0, EditForm copies them into the item
  // after an entry, and they keep their values when the form is opened again.
  double reorderLevel = 0, reorderQuantity = 0;
};

std::string LineOf(const FormField& f, bool edited) {
  std::string spec = f.spec;
  // A spec without a key block gets the standard one after its first letter: A032320014 becomes A{
  // 80}032320014. The three specs that bring their own block belong to the fields that
  // PickForField has a list for.
  if (spec.find('{') == std::string::npos) spec.insert(1, "{ 80}");
  return "[W02H]<" + spec + (edited ? ">" : "!");
}

void ShowValues(FormValues& form, bool pointOfSale) {
  // Uses the closing mark for display, so the values are painted without being asked for.
  for (const FormField& f : Form(pointOfSale)) InputField(LineOf(f, false), {form.Ref(f.field)});
}


// The pick list of a field with one (F2); true when a value was chosen.
bool PickForField(NewItemField field, FormValues& form) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  if (field == NewItemField::CostingType) {
    const int choice = ChooseLineFromPopupMenu("03Y00021132319600105SALFU<< Select Costing Type >",
                                {" S - Standard Cost <024>", " A - Current Average Cost <024>",
                                 " L - Last In / First Out (LIFO) <024>", " F - First In / First Out (FIFO) <024>",
                                 " U - Specific Unit Costing <024>"});
    if (choice == 0) return false;
    // Choices count from 1, so the third line gives index 2, the letter L. The letters must stay
    // in the order of the menu lines.
    form.costing = std::string(1, "SALFU"[choice - 1]);
    return true;
  }
  // The vendor list serves whatever the two branches do not; it reports false when no vendor file
  // is open.
  if (field != NewItemField::ProductCode) return PickVendor(form.item.vendorId);
  const int16_t slot = in.ReceivablesDistributionSlot;
  // A slot below 1 means there is no distribution file to list from, and the code has to be typed.
  if (slot < 1) return false;
  RecordPickList list;
  list.limitKey = "SA";
  list.columnStart = {3, 4, 0};
  // The limit SA fills the first two key positions, so the product code is the single character at
  // position 3 and its text starts at 4.
  list.columnLength = {1, 20, 0};
  list.keyNumber = 1;
  list.keyPartStart = 3;
  list.keyPartLength = 1;
  list.firstOperation = 1;
  screen.MenuLines[0] = "01Y000210625205003@@< Select Product Code >";
  s.FileSlot = slot;
  s.Files.KeyValue[static_cast<size_t>(slot)] = "SA";
  int16_t result = 0;
  SelectFromLookup(list, result);
  // Any result outside 1 to 150 counts as nothing chosen and leaves the form as it was. PickVendor
  // uses the same range.
  if (result < 1 || result > 150) return false;
  // The first character is taken as the product code, so this counts on the lookup having replaced
  // the SA set above with the chosen key part.
  form.productCode = s.Files.KeyValue[static_cast<size_t>(slot)].substr(0, 1);
  return true;
}

void Message(int code) {
  char text[8];
  // Message numbers are three digits with leading zeros: 10 is shown as message 010, in the form
  // of the literals used elsewhere here.
  std::snprintf(text, sizeof text, "%03d", code);
  ShowInventoryMessage(text);
}

// The master form; false when abandoned (Escape on the first field, or F8).
bool EditForm(FormValues& form, bool pointOfSale) {
  auto& screen = SharedScreen();
  const auto& fields = Form(pointOfSale);
  // An open vendor file stands for installed payables; without one a vendor id is not looked up.
  const bool payables = InventoryShared().VendorFileSlot > 0;
  form.Load();
  for (const FormField& f : fields) ShowMarkup("[W02M" + std::string(f.labelAt) + "L]" + f.label + "<>");
  ShowValues(form, pointOfSale);
  size_t at = 0;
  for (;;) {
    const FormField& f = fields[at];
    screen.CurrentField = 0;
    InputField(LineOf(f, true), {form.Ref(f.field)});
    const int key = screen.LastKey;
    // Leaves before Store, so the last entry does not reach the item. That is enough because the
    // caller then removes the reservation.
    if (key == kKeyF8) return false;
    // Going back checks nothing, so a bad value can stay behind in the form. Store picks it up at
    // the next forward key, and CheckNewItem finds it before the form is accepted. On the first
    // field Escape gives up, while the other two keys just ask again.
    if (key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab) {
      if (at == 0) {
        if (key == kKeyEscape) return false;
        continue;
      }
      --at;
      continue;
    }
    if (key == kKeyF2) {
      if (PickForField(f.field, form)) ShowValues(form, pointOfSale);
      // Fields with a list go on to be stored and checked like a typed entry; for the others F2
      // leads back to the same field.
      if (f.field != NewItemField::CostingType && f.field != NewItemField::ProductCode &&
          f.field != NewItemField::VendorId)
        continue;
    }
    // The checks read the item and not the edited strings, so the values must be copied over
    // first.
    form.Store();
    form.item.reorderLevel = static_cast<float>(form.reorderLevel);
    form.item.reorderQuantity = static_cast<float>(form.reorderQuantity);
    // The vendor file is searched just when the vendor field was entered. For other fields false
    // is passed, which their checks do not read.
    const int refused = CheckNewItemField(f.field, form.item, payables,
                                          f.field == NewItemField::VendorId && VendorOnFile(form.item.vendorId));
    if (refused != 0) {
      Message(refused);
      continue;
    }
    const bool last = at + 1 == fields.size();
    if (key != kKeyF10 && !last) {
      ++at;
      continue;
    }
    // Done: every field once more (a later field may refuse an earlier one).
    NewItemField failed{};
    // For example, a factor of 12 passes while the costing type is A. Changing the type to U
    // passes too, but now the factor gives 124 and the cursor returns to the factor field.
    const int fault = CheckNewItem(form.item, payables, VendorOnFile(form.item.vendorId), failed);
    if (fault != 0) {
      Message(fault);
      for (size_t k = 0; k < fields.size(); ++k)
        if (fields[k].field == failed) at = k;
      continue;
    }
    return true;
  }
}

// The opening quantity and the year-to-last-period figures of a product.
struct Quantities {
  // Everything starts at 0. AddInventoryItem keeps one object for all rounds, so figures survive a
  // return to the form.
  double onHand = 0, sales = 0, costOfSales = 0, sold = 0, received = 0, returned = 0, adjusted = 0, components = 0;
};

bool EditQuantities(Quantities& q, const InventoryItemRecord& item) {
  auto& screen = SharedScreen();
  SaveScreen(kQuantitiesWindow);
  ShowMarkup("[W03M0102L]QUANTITY-ON-HAND.........:[M0302]YEAR-THROUGH-LAST-PERIOD INFORMATION:[M0404]PROFITABLITY:"
             "[M0506]SALES.................:[M0606]COST OF SALES.........:[M0704]QUANTITY FIGURES:"
             "[M0806]NUMBER SOLD...........:[M0906]NUMBER RECEIVED.......:[M1006]NUMBER RETURNED.......:"
             "[M1106]NUMBER ADJUSTED.......:[M1206]NUMBER AS COMPONENTS..:<>");
  struct Line { const char* spec; double* value; };
  // The pointers lead into the caller's object, so figures typed before an Escape are still there
  // when the window opens again.
  const Line lines[] = {{"<S012911106", &q.onHand},  {"<S053014093", &q.sales},   {"<S063014094", &q.costOfSales},
                        {"<S083011095", &q.sold},    {"<S093011096", &q.received}, {"<S103011097", &q.returned},
                        {"<S113011098", &q.adjusted}, {"<S123011099", &q.components}};
  size_t at = 0;
  bool accepted = false;
  for (;;) {
    screen.CurrentField = 0;
    InputField(std::string("{ 80}[W03H]") + lines[at].spec + ">", {*lines[at].value});
    const int key = screen.LastKey;
    // Giving up here closes this window alone: the caller goes back to the master form and keeps
    // the reservation.
    if (key == kKeyF8 || (key == kKeyEscape && at == 0)) break;
    if (key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab) {
      if (at > 0) --at;
      continue;
    }
    // Checking at the first line is enough, because the loop starts there and moves on only past
    // these tests. The item cannot change while the window is open.
    if (at == 0) {
      if (q.onHand < 0 && item.negativeAllowed != 'Y') {
        ShowInventoryMessage("120");
        continue;
      }
      // Each unit gets its own serial number later, so 2.5 is refused and 3 is accepted. The bound
      // 999 also keeps the later conversion to int exact.
      if (item.costingType == 'U' && (q.onHand < 0 || q.onHand != std::floor(q.onHand) || q.onHand > 999)) {
        ShowInventoryMessage("", "The opening quantity of a specific-unit item is a whole number of units.");
        continue;
      }
    }
    if (key == kKeyF10 || at + 1 == std::size(lines)) {
      accepted = true;
      break;
    }
    ++at;
  }
  // Both outcomes leave the loop by break, so the window is restored in one place.
  RestoreScreen(kQuantitiesWindow);
  return accepted;
}

bool EditExtendedDescription(ExtendedDescriptionRecord& text) {
  auto& screen = SharedScreen();
  SaveScreen(kDescriptionWindow);
  size_t at = 0;
  bool accepted = false;
  for (;;) {
    // The line number becomes part of the spec: the second line gives A{ 0}020140. This form suits
    // the four lines because each number has one digit.
    const std::string spec = "[W04H]<A{ 0}0" + std::to_string(at + 1) + "0140>";
    screen.CurrentField = 0;
    InputField(spec, {text.lines[at]});
    const int key = screen.LastKey;
    if (key == kKeyEscape && at == 0) break;
    if (key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab) {
      if (at > 0) --at;
      continue;
    }
    if (key == kKeyF10 || at == 3) {
      accepted = true;
      break;
    }
    ++at;
  }
  RestoreScreen(kDescriptionWindow);
  // The lines are padded to 40 characters whether the text was accepted or not, so the record
  // keeps full-width lines.
  for (auto& line : text.lines) line = PadText(line, 40);
  return accepted;
}

// Removes the reserved record (key 1 at its position) and the units entered.
void Unreserve(const std::string& key, int32_t position) {
  // Used on each way out after the item is locked and before it is written. The shared block may
  // point elsewhere by then, so slot, key and position are all set again.
  auto& s = Shared();
  s.FileSlot = kItemFileSlot;
  s.Files.KeyNumber[kItemFileSlot] = 1;
  s.Files.KeyValue[kItemFileSlot] = key;
  s.Files.RecordPosition[kItemFileSlot] = position;
  s.RecordOperation = kSeekExact;
  SeekKey();
  // Deletes just what the exact seek found, so an entry that is already gone does not lead to
  // another one being removed.
  if (EntryFound(s.FileStatus)) DeleteKey();
  // The lock is held until the entry is deleted, so the number is not released while the record
  // still stands.
  UnlockRecord(kItemLock);
  int16_t status = 0;
  // This runs for any costing type; an item that had no units entered has nothing to remove. The
  // status is not used because the item is being given up anyway.
  DeleteItemSerialUnits(kSerialUnitSlot, key, status);
}

// The accepted item, written in one unit of work over its reserved record.
int16_t WriteItem(const InventoryItemRecord& item, int32_t position, const ExtendedDescriptionRecord* description,
                  const ItemSupplementRecord* supplement, std::string& problem) {
  auto& s = Shared();
  const std::string key = ItemKeyOf(item);
  // Built from type and department without the item number, so one entry serves all items of a
  // department.
  const std::string department = DepartmentIndexKey(item.itemType, item.department);
  // Every early return below leaves the unit uncommitted. The caller's message that nothing was
  // added, and its retry, both rest on those writes being dropped.
  UnitOfWork unit;
  // Looked up before the item is selected, because this search moves the key and position of the
  // same slot.
  const bool newDepartment = !SeekExactKey(kItemFileSlot, 3, department);
  // File steps take their target from the shared block. Setting it before each key operation ties
  // the step to the reserved record.
  auto onItem = [&](int16_t keyNumber, const std::string& value) {
    s.FileSlot = kItemFileSlot;
    s.Files.KeyNumber[kItemFileSlot] = keyNumber;
    s.Files.KeyValue[kItemFileSlot] = value;
    s.Files.RecordPosition[kItemFileSlot] = position;
  };
  onItem(1, key);
  // The reserved record must be the current one before it can be rewritten; the seek also shows
  // whether it is still there.
  s.RecordOperation = kSeekExact;
  SeekKey();
  if (!EntryFound(s.FileStatus)) {
    problem = "The reserved item record is no longer on file.";
    return s.FileStatus;
  }
  std::string& buffer = s.Files.RecordBuffer[kItemFileSlot];
  // Filling with blanks first leaves positions that no field covers blank.
  buffer.assign(kInventoryItemLength, ' ');
  InventoryItemLayout().Pack(item, buffer);
  // A rewrite and not an add, since the reservation already stored the record under key 1.
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  // The reservation added key 1 alone, because the vendor could still change in the form. The
  // vendor key is built from the accepted item.
  onItem(2, VendorKeyOf(item));
  AddKey();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  if (newDepartment) {
    onItem(3, department);
    AddKey();
    // A duplicate is fine here: another program may have added the department since the search
    // above, and one entry is all that is needed.
    if (s.FileStatus != kStatusOk && s.FileStatus != kStatusDuplicateKey) return s.FileStatus;
  }
  int16_t status = 0;
  if (description != nullptr) {
    status = AddRecordWithKeys(kExtendedDescriptionSlot, ExtendedDescriptionLayout().Pack(*description), {key});
    if (status != kStatusOk) return status;
  }
  const int16_t supplementSlot = InventoryShared().ItemSupplementFileSlot;
  // Both are tested, since an item can go without a supplement and the file need not be open.
  if (supplement != nullptr && supplementSlot > 0) {
    status = AddRecordWithNumberedKeys(supplementSlot, ItemSupplementLayout().Pack(*supplement),
                                       {{1, key}, {2, SupplementKey2(*supplement)}, {3, SupplementKey3(*supplement)}});
    if (status != kStatusOk) return status;
  }
  // These two types keep cost layers. An opening quantity of 10 at 2.50 becomes a first layer of
  // 10 at 2.50 under the working date; with a quantity of zero or less the record is added without
  // a layer.
  if (item.costingType == 'L' || item.costingType == 'F') {
    CostRecord layers = BlankCostRecord(item.department, item.itemNumber, item.costingType);
    if (item.beginningQuantity > 0) {
      layers.dates[0] = ParseDate(ProgramShared().WorkingDate).dayNumber;
      layers.quantities[0] = item.beginningQuantity;
      layers.costs[0] = item.currentCost;
    }
    AddCostingRecord(kCostingFileSlot, layers, status);
    if (status != kStatusOk) return status;
  }
  // The result of the commit goes back like any write status, so a failed commit is reported or
  // retried by the caller.
  return unit.Commit();
}

}  // namespace

// Returns 0 for an accepted value, otherwise the number of the message to show. It reads no files
// and no shared state: what depends on the vendor file comes in as the two flags.
int CheckNewItemField(NewItemField field, const InventoryItemRecord& item, bool payablesInstalled, bool vendorOnFile) {
  const bool service = item.itemType == kServiceItem;
  switch (field) {
    case NewItemField::ExtendedFlag: return YesNo(item.hasExtendedDescription) ? 0 : 10;
    case NewItemField::ProductCode: return In(kProductCodes, item.productCode) ? 0 : 107;
    case NewItemField::ConversionFactor:
      if (item.conversionFactor <= 0) return 121;
      // A specific unit is one unit whichever way it is counted.
      return item.costingType == 'U' && item.conversionFactor != 1 ? 124 : 0;
    case NewItemField::VendorId:
      // A blank vendor is settled before any file question: allowed for a service, refused for a
      // product. Without payables any other id is accepted.
      if (TrimTrailingBlanks(item.vendorId).empty()) return service ? 0 : 11;
      return payablesInstalled && !vendorOnFile ? 89 : 0;
    case NewItemField::NegativeAllowed:
      if (!YesNo(item.negativeAllowed)) return 12;
      if (item.negativeAllowed == 'Y' && service) return 135;
      // Of the five costing types only U is missing from this set, so a specific-unit item cannot
      // go negative.
      if (item.negativeAllowed == 'Y' && !In("LFSA", item.costingType)) return 103;
      return 0;
    case NewItemField::CostingType:
      if (item.costingType == ' ') return 13;
      if (!In("ASLFU", item.costingType)) return 14;
      // A service may use S or A. A service with type F passes the first two tests and gives 122
      // here.
      return service && !In("SA", item.costingType) ? 122 : 0;
    case NewItemField::ComponentStatus:
      if (!In("SCN", item.componentStatus)) return 15;
      return item.costingType == 'U' && item.componentStatus != 'S' ? 125 : 0;
    case NewItemField::CurrentCost: return item.currentCost < 0 ? 16 : 0;
    case NewItemField::LastCost: return item.lastCost < 0 ? 17 : 0;
    case NewItemField::TaxStatus: return item.taxStatus == 'T' || item.taxStatus == 'E' ? 0 : 105;
    case NewItemField::ReorderLevel: return item.reorderLevel < 0 ? 18 : 0;
    case NewItemField::ReorderQuantity: return item.reorderQuantity < 0 ? 19 : 0;
    case NewItemField::PriceA: return item.prices[0] < 0 ? 20 : 0;
    case NewItemField::PriceB: return item.prices[1] < 0 ? 21 : 0;
    case NewItemField::PriceC: return item.prices[2] < 0 ? 22 : 0;
    // Description, location, both units, the vendor's item number and the reorder date have no
    // rule.
    default: return 0;
  }
}

int CheckNewItem(const InventoryItemRecord& item, bool payablesInstalled, bool vendorOnFile, NewItemField& failed) {
  // Walks the full form, so the prices are checked even when point of sale keeps them off the
  // screen. The first fault wins, and failed is left untouched when there is none.
  for (const FormField& f : Form(false)) {
    if (const int code = CheckNewItemField(f.field, item, payablesInstalled, vendorOnFile); code != 0) {
      failed = f.field;
      return code;
    }
  }
  return 0;
}

InventoryItemRecord NewItemDefaults(const std::string& itemKey, const std::string& vendorId, char defaultCostingType) {
  // Padding to full length comes first, so the fixed positions read below exist even for a short
  // or empty key.
  const std::string key = PadText(itemKey, kItemKeyLength);
  // Any first character other than the service type is treated as a product.
  const char type = key[0] == kServiceItem ? kServiceItem : kProductItem;
  InventoryItemRecord item = BlankInventoryItem(type);
  // The key is one character of type, then the department, then the item number.
  item.department = key.substr(1, kDepartmentLength);
  item.itemNumber = key.substr(1 + kDepartmentLength, kItemNumberLength);
  item.vendorId = PadText(vendorId, 6);
  // A service gets S whatever the default is. A product takes the caller's default if it is one of
  // the five types, so F stays F and a blank becomes A.
  item.costingType = type == kServiceItem ? 'S' : (In("ASLFU", defaultCostingType) ? defaultCostingType : 'A');
  item.reorderReportDate = kNoDate;
  return item;
}

void EnterSerialUnits(const std::string& itemKey, int16_t serialSlot, int16_t trackingSlot, int count, double unitCost,
                      double& value) {
  // Success shows in InputResult, 0 when all units are in and 2 when given up, while value sums
  // the costs of the units stored. Two units at 10 and 12.50 give 22.50.
  auto& s = Shared();
  auto& screen = SharedScreen();
  value = 0;
  SaveScreen(kUnitsWindow);
  // The counter moves on after a unit is completely stored, so any refusal asks for the same unit
  // again.
  for (int n = 1; n <= count;) {
    ShowMarkup("[W03M0110L]INFORMATION FOR UNIT #" + std::to_string(n) + " OF " + std::to_string(count) +
               ":[M0201]SERIAL NUMBER...: [M0301]COST OF UNIT....:<>");
    std::string serial(kSerialNumberLength, ' ');
    screen.CurrentField = 0;
    InputField("[W03H]<A021925034>", {serial});
    // Units already stored stay in the file at this point; AddInventoryItem removes them through
    // Unreserve.
    if (screen.LastKey == kKeyEscape || screen.InputResult >= 2) {
      RestoreScreen(kUnitsWindow);
      // Set after the window is restored, since Escape alone need not have left a 2 and the caller
      // tests this value.
      screen.InputResult = 2;
      return;
    }
    if (TrimTrailingBlanks(serial).empty()) {
      ShowInventoryMessage("064");
      continue;
    }
    // The answer comes back in the shared FileStatus, which must be read before another file step
    // changes it.
    CheckSerialNumberFree(serial, serialSlot, trackingSlot);
    if (s.FileStatus != kStatusOk) continue;
    // The serial number is taken at once (key 2); the unit is written when its cost is.
    SerialUnitRecord unit = SerialUnitLayout().Blank();
    unit.itemKey = PadText(itemKey, kItemKeyLength);
    unit.serialNumber = SerialNumberKey(serial);
    unit.status = kUnitAvailable;
    // Adding under the serial key settles who owns the number. Another program may have taken it
    // since the check, and then the duplicate status sends the operator back.
    const int16_t added = AddRecordWithNumberedKeys(serialSlot, SerialUnitLayout().Pack(unit), {{2, unit.serialNumber}});
    if (added == kStatusDuplicateKey) {
      ShowInventoryMessage("065");
      continue;
    }
    if (added != kStatusOk) {
      ShowInventoryMessage("", "Error encountered while adding this serial number.");
      continue;
    }
    // Kept in a local because the entry is selected again after the cost has been asked.
    const int32_t position = s.Files.RecordPosition[static_cast<size_t>(serialSlot)];
    // Starts from the item's current cost, which each unit may override.
    double cost = unitCost;
    bool taken = false;
    for (;;) {
      screen.CurrentField = 0;
      InputField("[W03H]<V031914035>", {cost});
      if (screen.LastKey == kKeyEscape || screen.InputResult >= 2) break;
      if (cost < 0) {
        ShowInventoryMessage("041");
        continue;
      }
      taken = true;
      break;
    }
    // Both outcomes need the entry selected again: giving it back deletes it, and keeping it
    // rewrites the record with the cost.
    s.FileSlot = serialSlot;
    s.Files.KeyNumber[static_cast<size_t>(serialSlot)] = 2;
    s.Files.KeyValue[static_cast<size_t>(serialSlot)] = unit.serialNumber;
    s.Files.RecordPosition[static_cast<size_t>(serialSlot)] = position;
    s.RecordOperation = kSeekExact;
    SeekKey();
    if (!taken) {
      // Escape at the cost: the serial number is given back and asked again.
      if (EntryFound(s.FileStatus)) DeleteKey();
      continue;
    }
    unit.unitCost = cost;
    std::string& buffer = s.Files.RecordBuffer[static_cast<size_t>(serialSlot)];
    buffer.assign(kSerialUnitLength, ' ');
    SerialUnitLayout().Pack(unit, buffer);
    RewriteRecord();
    if (s.FileStatus == kStatusOk) {
      // The item key is added after the rewrite succeeds, so a unit is not listed under its item
      // before its cost is stored.
      s.Files.KeyNumber[static_cast<size_t>(serialSlot)] = 1;
      s.Files.KeyValue[static_cast<size_t>(serialSlot)] = unit.itemKey;
      AddKey();
    }
    if (s.FileStatus != kStatusOk) {
      ShowInventoryMessage("", "Error encountered while adding this serial number.");
      continue;
    }
    value += cost;
    ++n;
  }
  RestoreScreen(kUnitsWindow);
  screen.InputResult = 0;
}

// The outcome is left in InputResult: 0 when the item was added, with itemKey replaced by its
// padded upper-case form, and 2 when it was not, with itemKey unchanged.
void AddInventoryItem(std::string& itemKey, char defaultCostingType) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  // The screen settings are shared with the caller, so they are saved here and put back by leave.
  const std::string callerBar = screen.HotKeyBar;
  const std::string callerErrors = screen.ErrorFileName;
  const std::string callerHelp = screen.HelpFileName;
  std::string key = Upper(PadText(itemKey, kItemKeyLength));
  // Both the link and an open supplement file are required. This one value hides the prices on the
  // form and later decides whether supplement data is asked for.
  const bool pointOfSale = in.PointOfSaleLinked && in.ItemSupplementFileSlot > 0;

  SetHotKeyBar(screen.HotKeyBar = "8 F8 - Undo");
  screen.ErrorFileName = "INERROR";
  screen.HelpFileName = "INHELP";
  SetHelpFiles();
  SaveScreen(kWindow);
  // Every exit below goes through here. The result is set last, so nothing done while restoring
  // can overwrite it.
  auto leave = [&](int16_t result) {
    RestoreScreen(kWindow);
    SetHotKeyBar(screen.HotKeyBar = callerBar);
    screen.ErrorFileName = callerErrors;
    screen.HelpFileName = callerHelp;
    SetHelpFiles();
    screen.InputResult = result;
  };

  // 3: an item type other than P and S is asked again before anything is reserved.
  if (key[0] != kProductItem && key[0] != kServiceItem) {
    const char* const typeWindow = "010308101170<>";
    SaveScreen(typeWindow);
    ShowMarkup("[W01BM0101H]              '" + MarkupLiteral(key.substr(0, 1)) +
               "' Is Not A Valid Item Type.[M0210L]P = Product       S = Service<>");
    screen.MarkupStart = 0;
    screen.MarkupText() = "[W01M0304L]Please Specify The Correct Item Type (P/S): <C005001>";
    screen.EditText = "P";
    screen.EditTextAllowed = "PS";
    screen.EditTextLength = 1;
    InputText();
    // The allowed set is shared screen state; leaving it would limit later text entries to P and
    // S.
    screen.EditTextAllowed.clear();
    RestoreScreen(typeWindow);
    if (screen.InputResult >= 2 || (screen.EditText != "P" && screen.EditText != "S")) {
      leave(2);
      return;
    }
    key[0] = screen.EditText[0];
  }

  // 2: the item number is reserved at once.
  FormValues form;
  form.item = NewItemDefaults(key, "", defaultCostingType);
  const std::string inUse = s.Files.FileDescription[kItemFileSlot] + " record: " + TrimTrailingBlanks(key) +
                            " is in use by another program. Please try again later.";
  // Storing the defaults under key 1 claims the number while the operator fills in the form. A
  // second program adding the same key gets the duplicate status and the in-use message.
  const int16_t reserved = AddRecordWithKeys(kItemFileSlot, InventoryItemLayout().Pack(form.item), {key});
  if (reserved != kStatusOk) {
    ShowInventoryMessage("", reserved == kStatusDuplicateKey
                                 ? inUse
                                 : "Error " + std::to_string(reserved) + " adding item " + TrimTrailingBlanks(key) + ".");
    leave(2);
    return;
  }
  // Taken at once, because later steps on this slot move its position, and both WriteItem and
  // Unreserve must find this very record.
  const int32_t position = s.Files.RecordPosition[kItemFileSlot];
  int16_t granted = 0;
  LockRecord(kItemLock, granted);
  // The lock was obtained when the answer is -1.
  if (granted != -1) {
    ShowInventoryMessage("", inUse);
    leave(2);
    return;
  }
  ShowMarkup("[W02M0102L]ITEM TYPE [H](P/S):[L] " + std::string(1, key[0]) + "[M0130L]DEPARTMENT: [H]" +
             MarkupLiteral(key.substr(1, 3)) + "[M0150L]ITEM: [H]" + MarkupLiteral(key.substr(4)) + "<>");

  // 4-7: the form, the quantities, the acceptance.
  Quantities quantities;
  // The form and the quantities live outside the loop, so declining the question brings back
  // everything that was typed.
  for (;;) {
    if (!EditForm(form, pointOfSale)) {
      Unreserve(key, position);
      leave(2);
      return;
    }
    // A service skips the quantities and keeps them at zero. Giving up in that window returns to
    // the form.
    if (form.item.itemType == kProductItem && !EditQuantities(quantities, form.item)) continue;
    const bool accepted = AskInventoryQuestion("[W02M1802KL]ACCEPT (Y/N) :     <Y{ 8}001701>", -1);
    ShowMarkup("[W02M1802K]<>");
    // F8 at the question abandons the item, while a plain no goes round the loop again.
    if (screen.LastKey == kKeyF8) {
      Unreserve(key, position);
      leave(2);
      return;
    }
    if (accepted) break;
  }
  InventoryItemRecord& item = form.item;
  item.beginningQuantity = static_cast<float>(quantities.onHand);
  item.yearSales = quantities.sales;
  item.yearCostOfSales = quantities.costOfSales;
  item.yearSold = static_cast<float>(quantities.sold);
  item.yearReceived = static_cast<float>(quantities.received);
  item.yearReturned = static_cast<float>(quantities.returned);
  item.yearAdjusted = static_cast<float>(quantities.adjusted);
  item.yearComponents = static_cast<float>(quantities.components);
  // Uses the quantity as entered, not its float copy: 3 at 4.25 gives 12.75. For units entered one
  // by one the sum below replaces it.
  item.valuation = quantities.onHand * item.currentCost;

  // 8: the opening units of a specific-unit item and the point-of-sale data.
  if (item.costingType == 'U' && quantities.onHand > 0) {
    InventoryShared().CurrentItemType = key[0];
    double value = 0;
    EnterSerialUnits(key, kSerialUnitSlot, kSerialTrackingSlot, static_cast<int>(quantities.onHand), item.currentCost,
                     value);
    if (screen.InputResult >= 2) {
      Unreserve(key, position);
      leave(2);
      return;
    }
    // Units may cost different amounts: three offered at 10 with one changed to 12 give 32, not
    // 30.
    item.valuation = value;
  }
  ItemSupplementRecord supplement;
  const bool withSupplement = pointOfSale && item.componentStatus != 'N';
  if (withSupplement) {
    int16_t result = 0;
    // The data is gathered before the unit of work starts, so no transaction stays open while the
    // operator types.
    ShowPointOfSaleInfo(item, supplement, true, kPointOfSaleAdd, result);
  }

  // 9: the extended description.
  ExtendedDescriptionRecord description = ExtendedDescriptionLayout().Blank();
  description.itemKey = key;
  const bool withDescription = item.hasExtendedDescription == 'Y';
  // Giving up the text clears the flag, so the item does not announce a description that is not
  // stored.
  if (withDescription && !EditExtendedDescription(description)) item.hasExtendedDescription = 'N';

  // 10: everything in one unit of work.
  for (;;) {
    std::string problem;
    // The item's flag is tested again because the step above may have cleared it; a null pointer
    // tells WriteItem to skip that record.
    const int16_t status = WriteItem(item, position, item.hasExtendedDescription == 'Y' ? &description : nullptr,
                                     withSupplement ? &supplement : nullptr, problem);
    if (status == kStatusOk) break;
    if (status == kStatusBusy) {
      // Preset to yes. The retry needs this value still in place and the prompt not cancelled;
      // then the whole write is repeated from the start.
      screen.YesNoAnswer = -1;
      ShowInventoryMessage("", s.Files.FileDescription[kItemFileSlot] + " in use by another program.",
                           "03K][H]RETRY - Y/N:<Y001601>");
      if (screen.InputResult <= 1 && screen.YesNoAnswer == -1) continue;
    } else {
      ShowInventoryMessage("", (problem.empty() ? "Error " + std::to_string(status) + " writing the new item." : problem) +
                                   "  Nothing of the item was added.");
    }
    // Reached after a declined retry and after any other failure, so the reservation and the
    // entered units go with it.
    Unreserve(key, position);
    leave(2);
    return;
  }

  // 11.
  UnlockRecord(kItemLock);
  itemKey = key;
  leave(0);
}

bool VendorOnFile(const std::string& vendor) {
  const int16_t slot = InventoryShared().VendorFileSlot;
  // Without a vendor file the answer is true, since nothing can be checked. The id is padded to
  // the six characters of the key.
  return slot < 1 || SeekExactKey(slot, 1, PadText(vendor, 6));
}

bool PickVendor(std::string& vendorId) {
  auto& s = Shared();
  const int16_t slot = InventoryShared().VendorFileSlot;
  if (slot < 1) return false;
  RecordPickList list;
  // The limit is one byte above any ordinary character, and the start key is cleared below, so the
  // list can cover the whole file.
  list.limitKey = std::string(1, '\xFF');
  list.columnStart = {1, 7, 0};
  list.columnLength = {6, 25, 0};
  list.keyNumber = 1;
  list.keyPartStart = 1;
  list.keyPartLength = 6;
  list.firstOperation = 0;
  SharedScreen().MenuLines[0] = "01Y000210420@@6001@@< Select Vendor >";
  s.FileSlot = slot;
  s.Files.KeyValue[static_cast<size_t>(slot)].clear();
  int16_t result = 0;
  SelectFromLookup(list, result);
  // The caller's id is changed only after a real choice; a cancelled list leaves it alone.
  if (result < 1 || result > 150) return false;
  vendorId = PadText(s.Files.KeyValue[static_cast<size_t>(slot)], 6);
  return true;
}

}  // namespace suite
