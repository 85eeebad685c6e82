// Change Item Prices (menu letter P): raises or lowers the selling prices of all
// items, of a range of departments or of a range of vendors, by an amount or a
// percentage, and prints every item touched on the control report. Without point of
// sale the prices A, B and C of the item record change; with it the five price-break
// prices of the item's supplement, and the item record is left alone.
//
// The opener holds the options file alone (mode 15) while this function runs, so no
// other inventory program starts meanwhile. Each item is changed in a unit of work of
// its own; an item another program holds is skipped and reported, and the run goes on.
#include <string>

#include "common/lookup/lookup_list.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/item_fields.h"
#include "inventory/lib/price_changes.h"
#include "inventory/stkkeep2/control_report.h"
#include "inventory/stkkeep2/price_report.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using namespace stkkeep2;

const std::string kHighest(1, '\xFF');

enum class Range { All, Departments, Vendors };

struct Selection {
  Range range = Range::All;
  char itemType = kProductItem;
  std::string startDepartment, endDepartment;
  std::string startVendor, endVendor;
  PriceAdjustment adjustment;
};

enum class Step { Scope, Range, Direction, Adjust, Accept, Run, Leave };

struct Visit {
  ControlReport report{kPriceReportTitle, 132, 8};
  PriceRunCounts counts;
  int leaveKey = 0;
};

bool PointOfSale() {
  const auto& in = InventoryShared();
  return in.PointOfSaleLinked && in.ItemSupplementFileSlot > 0;
}

// ---- the selection -----------------------------------------------------------------

Step AskScope(Selection& sel, Visit& visit) {
  ShowMarkup("[C]<>");
  const int choice = ChooseFromPopupMenu("{  0*0}02Y00021052508550102AR<< PRICE CHANGE OPTIONS >",
                                {" A - All Items      <036>", " R - Range Of Items <036>"});
  if (choice == 1) {
    sel.range = Range::All;
    ShowMarkup("[M0305KLH]CHANGE PRICES FOR ALL ITEMS<>");
    return Step::Direction;
  }
  if (choice == 2) return Step::Range;
  if (IsDoneKey(choice)) {
    visit.leaveKey = choice;
    return Step::Leave;
  }
  return Step::Scope;
}

bool AskItemType(char& type) {
  for (;;) {
    std::string text(1, type);
    const int key = FormTextField("[M0510KL]ENTER ITEM TYPE........:<C003501011>", text, 1);
    if (IsBackKey(key)) return false;
    if (!IsForwardKey(key)) continue;
    if (text[0] == kProductItem || text[0] == kServiceItem) {
      type = text[0];
      return true;
    }
    type = kProductItem;  // anything else is reset to P and asked again
  }
}

// A department of the item type on file, through the department field.
bool AskDepartment(const std::string& field, const char* listDefinition, std::string& department) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  screen.MenuLines[0] = listDefinition;  // the list opens at the row it names
  screen.MarkupStart = 0;
  screen.MarkupText() = field;
  screen.MarkupLines[1].clear();
  screen.EditText = department;
  EnterInventoryDepartment(kRefuseNew);
  screen.MenuLines[0].clear();
  if (screen.InputResult >= 2) return false;
  department = in.CurrentDepartment;
  return true;
}

bool AskDepartmentRange(Selection& sel) {
  ShowMarkup("[M0305KL]RANGE OF DEPARTMENTS: <>");
  int field = 0;
  while (field < 3) {
    if (field == 0) {
      if (!AskItemType(sel.itemType)) return false;
      InventoryShared().CurrentItemType = sel.itemType;
      field = 1;
    } else if (field == 1) {
      field = AskDepartment("[M0710KL]STARTING DEPARTMENT....:<A{2}003503038>",
                            "01Y000210635115703@@< SELECT DEPARTMENT >", sel.startDepartment)
                  ? 2
                  : 0;
    } else {
      if (!AskDepartment("[M0910KL]ENDING DEPARTMENT......:<A{2}003503038>",
                         "01Y000210835135703@@< SELECT DEPARTMENT >", sel.endDepartment)) {
        field = 1;
      } else if (sel.endDepartment < sel.startDepartment) {
        ShowInventoryMessage("046");
      } else {
        field = 3;
      }
    }
  }
  return true;
}

// The vendors of the item file, by key 2 (one line per item).
bool PickVendor(int row, std::string& vendor) {
  LookupDefinition d;
  d.ColumnStart = {62, 29, 0, 0, 0, 0};
  d.ColumnWidth = {6, 20, 0, 0, 0, 0};
  d.KeyStart = 62;
  d.KeyLength = 6;
  d.KeyNumber = 2;
  d.Row = static_cast<int16_t>(row);
  d.Column = 35;
  d.Lines = 10;
  d.FileSlot = kItemFileSlot;
  int16_t status = 0;
  ShowLookupList(d, TrimTrailingBlanks(vendor), "", kHighest, "SELECT VENDOR", status);
  if (SharedScreen().InputResult > 1) return false;
  vendor = PadText(Shared().Files.KeyValue[kItemFileSlot], 6);
  return true;
}

// 0 when the vendor has items, else the message shown.
bool VendorOnFile(const std::string& vendor) {
  auto& s = Shared();
  if (SeekExactKey(kItemFileSlot, 2, PadText(vendor, 6))) return true;
  if (s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries)
    ShowInventoryMessage("056");
  else
    ShowInventoryMessage("", "The item file could not be searched by vendor (error " + std::to_string(s.FileStatus) + ").");
  return false;
}

bool AskVendor(const std::string& field, int listRow, std::string& vendor) {
  for (;;) {
    const int key = FormTextField(field, vendor, 6);
    if (IsBackKey(key)) return false;
    if (key == kKeyF2 || (IsForwardKey(key) && IsBlankText(vendor))) {
      if (PickVendor(listRow, vendor)) {
        InputField(field.substr(0, field.size() - 4) + "!", {vendor});
        return true;
      }
      vendor = std::string(6, ' ');
      continue;
    }
    if (IsForwardKey(key) && VendorOnFile(vendor)) return true;
  }
}

bool AskVendorRange(Selection& sel) {
  ShowMarkup("[M0305KL]RANGE OF VENDORS:<>");
  int field = 0;
  while (field < 2) {
    if (field == 0) {
      if (!AskVendor("[M0510L]STARTING VENDOR........:<A{2}003506039>", 4, sel.startVendor)) return false;
      field = 1;
    } else if (!AskVendor("[M0710KL]ENDING VENDOR..........:<A{2}003506039>", 6, sel.endVendor)) {
      field = 0;
    } else if (sel.endVendor < sel.startVendor) {
      ShowInventoryMessage("042");
    } else {
      field = 2;
    }
  }
  return true;
}

Step AskRange(Selection& sel) {
  for (;;) {
    const int choice = ChooseFromPopupMenu("02Y00021052508550102DV<< RANGE OPTIONS >",
                                  {" D - Range Of Departments <104>", " V - Range Of Vendors     <104>"});
    if (choice == 1) {
      sel.range = Range::Departments;
      if (AskDepartmentRange(sel)) return Step::Direction;
      ShowMarkup("[M0301K][M0501K][M0701K][M0901K]<>");
      continue;
    }
    if (choice == 2) {
      sel.range = Range::Vendors;
      if (AskVendorRange(sel)) return Step::Direction;
      ShowMarkup("[M0301K][M0501K][M0701K]<>");
      continue;
    }
    return Step::Scope;
  }
}

Step AskDirection(Selection& sel) {
  const int choice = ChooseFromPopupMenu("02Y00021102513550102ID<<>", {" I - Increase Prices <078>", " D - Decrease Prices <078>"});
  if (choice != 1 && choice != 2) return sel.range == Range::All ? Step::Scope : Step::Range;
  sel.adjustment.kind = choice == 1 ? PriceChangeKind::Increase : PriceChangeKind::Decrease;
  ShowMarkup(choice == 1 ? "[M1110L]INCREASE PRICES<>" : "[M1110L]DECREASE PRICES<>");
  return Step::Adjust;
}

Step AskAdjustment(Selection& sel) {
  for (;;) {
    ShowMarkup("[M1126Z][M1510K]<>");
    const int choice = ChooseFromPopupMenu("02Y00021122515550102AP<< ADJUST PRICES >",
                                  {" A - By Amount     <037>", " P - By Percentage <037>"});
    if (choice != 1 && choice != 2) {
      ShowMarkup("[M1110K]<>");
      return Step::Direction;
    }
    PriceAdjustment& a = sel.adjustment;
    a.by = choice == 1 ? PriceAdjustBy::Amount : PriceAdjustBy::Percentage;
    const std::string field = a.by == PriceAdjustBy::Amount
                                  ? "[M1126ZL]BY AN AMOUNT[M1510KL]ENTER THE ADJUSTMENT AMOUNT......:<S004512040>"
                                  : "[M1126ZL]BY A PERCENTAGE[M1510KL]ENTER THE ADJUSTMENT PERCENTAGE..:<S004509040>";
    double value = a.entered;
    for (;;) {
      const int key = FormNumberField(field, value);
      if (IsBackKey(key)) break;
      if (!IsForwardKey(key)) continue;
      // A negative or zero percentage is refused as an amount is: it would turn the
      // change the other way or change nothing.
      if (const std::string code = CheckAdjustmentAmount(value); !code.empty()) {
        ShowInventoryMessage(code);
        continue;
      }
      a.entered = value;
      if (AsksFullDecreaseConfirmation(a) && !AskMessageBoxYesNo("106", "", PromptContinueYesNo(), false)) continue;
      return Step::Accept;
    }
  }
}

Step AskAccept() {
  const int answer = AskQuestion("[M2002L]ACCEPT? (Y/N): <Y001701>", -1);
  ShowMarkup("[M2002K]<>");
  return answer == 1 ? Step::Run : Step::Adjust;
}

// ---- the run ----------------------------------------------------------------------

struct RunRange {
  int16_t keyNumber = 1;
  std::string from, to;
};

RunRange RangeOf(const Selection& sel) {
  switch (sel.range) {
    case Range::Departments:
      return {1, DepartmentIndexKey(sel.itemType, sel.startDepartment),
              DepartmentIndexKey(sel.itemType, sel.endDepartment) + std::string(kItemNumberLength, '\xFF')};
    case Range::Vendors:
      return {2, PadText(sel.startVendor, 6), PadText(sel.endVendor, 6)};
    case Range::All:
      break;
  }
  return {1, "", ""};
}

// The supplement of the item, with its position; false when it has none.
bool ReadSupplement(const std::string& itemKey, ItemSupplementRecord& supplement) {
  const int16_t slot = InventoryShared().ItemSupplementFileSlot;
  if (!ReadRecordByExactKey(slot, 1, itemKey)) return false;
  supplement = ItemSupplementLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  return true;
}

std::array<double, 5> BreakPrices(const ItemSupplementRecord& s) {
  std::array<double, 5> prices{};
  for (int n = 1; n <= 5; ++n) prices[static_cast<size_t>(n - 1)] = s.BreakPrice(n);
  return prices;
}

bool AnyNewPrice(const ItemPriceChange& change) {
  for (const PriceLevelChange& level : change.levels)
    if (level.newPrice != level.oldPrice) return true;
  return false;
}

// Writes the changed record of one item in a unit of work: the item record at the
// entry the pass stands on, or the supplement. 0, or the failing status.
int16_t WriteItemPrices(const PassEntry& entry, InventoryItemRecord& item, const ItemPriceChange& change,
                        bool pointOfSale) {
  auto& s = Shared();
  UnitOfWork unit;
  if (pointOfSale) {
    const int16_t slot = InventoryShared().ItemSupplementFileSlot;
    ItemSupplementRecord supplement;
    if (!ReadSupplement(ItemKeyOf(item), supplement)) return s.FileStatus;
    for (size_t k = 0; k < change.levels.size(); ++k) supplement.quantityBreaks[2 * k + 1] = change.levels[k].newPrice;
    s.FileSlot = slot;
    PackRecord(ItemSupplementLayout(), supplement);
  } else {
    for (size_t k = 0; k < 3; ++k) item.prices[k] = change.levels[k].newPrice;
    s.FileSlot = kItemFileSlot;
    s.Files.RecordPosition[kItemFileSlot] = entry.position;
    s.Files.RecordBuffer[kItemFileSlot] = entry.record;
    PackRecord(InventoryItemLayout(), item);
  }
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return unit.Commit();
}

void RunPriceChange(const Selection& sel, Visit& visit) {
  const bool pointOfSale = PointOfSale();
  const RunRange range = RangeOf(sel);
  visit.report.columnHeads = [a = sel.adjustment, pointOfSale] { return PriceReportHeads(a, pointOfSale); };
  // A later run of the visit starts a page of its own, under its type of change.
  if (visit.report.Started()) visit.report.NewPage();
  bool any = false;
  bool stopped = false;
  std::string lastDepartment;
  const int16_t walk = PassOverKeyRange(kItemFileSlot, range.keyNumber, range.from, range.to, [&](const PassEntry& e) {
    any = true;
    InventoryItemRecord item = InventoryItemLayout().Unpack(e.record);
    ItemPriceChange change;
    if (pointOfSale) {
      ItemSupplementRecord supplement;
      change = ChangeBreakPrices(ReadSupplement(ItemKeyOf(item), supplement) ? BreakPrices(supplement)
                                                                            : std::array<double, 5>{},
                                 sel.adjustment);
    } else {
      change = ChangeItemPrices(item.prices, sel.adjustment);
    }
    ShowMarkup("[M1802L]PROCESSING ITEM: [H]" + MarkupLiteral(ItemKeyOf(item) + " - " + item.description) + "<>");
    bool written = true;
    if (AnyNewPrice(change)) {
      const int16_t status = WriteItemPrices(e, item, change, pointOfSale);
      if (status == kStatusBusy) {
        written = false;  // another program holds the file: this item is left as it was
      } else if (status != kStatusOk) {
        ShowInventoryMessage("", "The prices of item " + TrimTrailingBlanks(ItemKeyOf(item)) +
                                     " could not be written (error " + std::to_string(status) + ").");
        stopped = true;
        return false;
      }
    }
    if (!written) change.itemChanged = false;
    visit.counts.Add(change.itemChanged, sel.adjustment.kind);
    std::vector<std::string> lines;
    if (!pointOfSale && item.department != lastDepartment) {
      lines = PriceDepartmentLines(item.department);
      lastDepartment = item.department;
    }
    for (std::string& line : PriceItemLines(item, change, pointOfSale)) lines.push_back(std::move(line));
    if (!written) lines.push_back("    (in use by another program: not changed)");
    visit.report.Print(lines);
    return true;
  });
  if (stopped) return;
  if (walk != kStatusOk) {
    ShowInventoryMessage("005");
  } else if (!any) {
    ShowInventoryMessage("140");
  }
}

}  // namespace

void ChangeItemPrices() {
  auto& in = InventoryShared();
  Visit visit;
  if (!visit.report.Choose()) return LeaveToMenu();
  in.CurrentItemType = kProductItem;
  if (in.Options.allowChanges == 'N') {
    ShowInventoryMessage("108");
    visit.report.Close({});
    return LeaveToMenu();
  }
  Selection sel;
  sel.startDepartment = sel.endDepartment = std::string(kDepartmentLength, ' ');
  sel.startVendor = sel.endVendor = std::string(6, ' ');
  Step step = Step::Scope;
  while (step != Step::Leave) {
    switch (step) {
      case Step::Scope: step = AskScope(sel, visit); break;
      case Step::Range: step = AskRange(sel); break;
      case Step::Direction: step = AskDirection(sel); break;
      case Step::Adjust: step = AskAdjustment(sel); break;
      case Step::Accept: step = AskAccept(); break;
      case Step::Run:
        RunPriceChange(sel, visit);
        step = Step::Scope;  // a run never asks again for the range
        break;
      case Step::Leave: break;
    }
  }
  visit.report.Close(PriceReportEndLines(visit.counts));
  LeaveToMenu(visit.leaveKey);
}

}  // namespace suite
