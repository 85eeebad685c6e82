// The item query of inventory and invoicing; see item_query.h.
#include "inventory/lib/item_query.h"

#include <algorithm>
#include <utility>

#include "inventory/lib/control_report.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/item_fields.h"
#include "inventory/lib/point_of_sale_info.h"
#include "inventory/lib/report_lines.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Lets the user select an item, then shows and prints what is on file for it. The main loop runs
// from the selection line through reading the item into one view to the master and activity
// screens, and then back to the selection. Those screens and the item report draw on that view, so
// it must be read before anything is drawn, while cost layers and serial units are read only when
// asked for. The report builders return plain text lines, which a single printing method hands to
// the report printer with the caller's setup.
constexpr int kUnitsPerPage = 12;  // rows 6 to 17

// The pictures of the screens and reports.
std::string Amount(double v) { return PictureNumber(v, 8, 2); }      // "########.##-"
std::string UnitCost(double v) { return PictureNumber(v, 5, 7); }    // "#####.#######-"
std::string Quantity(double v) { return PictureNumber(v, 8, 4); }    // "########.####-"
std::string Factor(double v) { return PictureNumber(v, 8, 7); }      // "########.#######-"
std::string BucketCost(double v) { return PictureNumber(v, 8, 4); }  // four decimals

std::string OneChar(char c) { return std::string(1, c); }
// " 1.", "12.": a line number right-aligned in `width` and its point.
std::string Numbered(int n, int width) {
  std::string text = PictureNumber(n, width, 0);
  // The last place of the picture belongs to the minus sign, which is blank for a positive count,
  // so the point can take it over: 7 in width 2 gives " 7.".
  text.back() = '.';
  return text;
}
std::string Trimmed(std::string_view text) { return TrimTrailingBlanks(text); }

using LabelledValue = std::pair<std::string, std::string>;  // label, value

// The order counts. The screen puts these 15 fields on rows 3 to 17 as they come, and
// ItemReportLines removes the last cost by its position.
std::vector<LabelledValue> MasterFields(const InventoryItemRecord& item) {
  return {{"ITEM DESCRIPTION..:", Trimmed(item.description)},
          {"PRODUCT CODE......:", OneChar(item.productCode)},
          {"LOCATION..........:", Trimmed(item.location)},
          {"RECEIVING UNIT....:", Trimmed(item.receivingUnit)},
          {"SELLING UNIT......:", Trimmed(item.sellingUnit)},
          {"CONVERSION FACTOR.:", Factor(item.conversionFactor)},
          {"VENDOR ID.........:", Trimmed(item.vendorId)},
          {"VENDOR ITEM #.....:", Trimmed(item.vendorItemNumber)},
          {"NEGATIVE QUANTITY.:", OneChar(item.negativeAllowed)},
          {"COSTING METHOD....:", CostingMethodText(item.costingType)},
          {"CURRENT COST......:", UnitCost(item.currentCost)},
          {"LAST COST/UNIT....:", UnitCost(item.lastCost)},
          {"REORDER LEVEL.....:", Quantity(item.reorderLevel)},
          {"REORDER QUANTITY..:", Quantity(item.reorderQuantity)},
          {"ON RO REPORT DATE.:", DateToText(item.reorderReportDate)}};
}

std::string Joined(const LabelledValue& f) { return f.first + " " + f.second; }

// The period and year-to-last-period figures side by side; the year has no
// beginning quantity.
struct ActivityRow {
  std::string label;
  std::string period;
  std::string year;  // empty: none
};
// Used by both the activity screen and the printed copy. On the screen the eight rows fill rows 5
// to 12, and the stock block starts at row 14, so there is room for just one more.
std::vector<ActivityRow> ActivityRows(const InventoryItemRecord& item) {
  return {{"SALES...........:", Amount(item.periodSales), Amount(item.yearSales)},
          {"COST OF SALES...:", Amount(item.periodCostOfSales), Amount(item.yearCostOfSales)},
          {"BEGINNING QTY...:", Quantity(item.beginningQuantity), ""},
          {"# SOLD..........:", Quantity(item.periodSold), Quantity(item.yearSold)},
          {"# RECEIVED......:", Quantity(item.periodReceived), Quantity(item.yearReceived)},
          {"# RETURNED......:", Quantity(item.periodReturned), Quantity(item.yearReturned)},
          {"# ADJUSTED......:", Quantity(item.periodAdjusted), Quantity(item.yearAdjusted)},
          {"# COMPONENTS....:", Quantity(item.periodComponents), Quantity(item.yearComponents)}};
}

// The lines as printed: without trailing blanks.
std::vector<std::string> Printed(std::vector<std::string> lines) {
  for (std::string& line : lines) line = TrimTrailingBlanks(line);
  return lines;
}

std::string PriceLabel(int k) { return std::string("PRICE ") + static_cast<char>('A' + k) + "..........:"; }

}  // namespace

// ---- What is shown --------------------------------------------------------------

ItemStock StockOf(const InventoryItemRecord& item) {
  ItemStock s;
  // An item that is not a product keeps the default figures of ItemStock, whatever quantities its
  // record holds.
  if (item.itemType != kProductItem) return s;
  // On-hand and available are computed and rounded to two places, so 12.3456 shows as 12.3500 in
  // the four-decimal picture. Pending and on-order are taken as stored.
  s.onHand = RoundToPlaces(QuantityOnHand(item), 2);
  s.pending = item.unitsPending;
  s.available = RoundToPlaces(QuantityAvailable(item), 2);
  s.onOrder = item.unitsOnOrder;
  return s;
}

// Each text is 14 characters wide, the blank one for an unknown type included, so the field keeps
// its width. CostingReportLines trims it.
std::string CostingMethodText(char costingType) {
  switch (costingType) {
    case 'S': return "STANDARD COST ";
    case 'A': return "CURRENT AVG.  ";
    case 'L': return "LIFO          ";
    case 'F': return "FIFO          ";
    case 'U': return "SPECIFIC UNIT ";
    default: return std::string(14, ' ');
  }
}

std::vector<std::string> MasterDataLines(const InventoryItemRecord& item) {
  std::vector<std::string> lines;
  for (const LabelledValue& f : MasterFields(item)) lines.push_back(Joined(f));
  return lines;
}

// ---- The printed copies ---------------------------------------------------------

std::vector<std::string> ItemReportLines(const ItemQueryView& view, bool pointOfSale) {
  const InventoryItemRecord& item = view.item;
  std::vector<std::string> out;
  std::string head;
  // Columns count from 1. "ITEM TYPE: P" ends at column 12, clear of the department at column 18.
  PlaceInLine(head, 1, "ITEM TYPE: " + OneChar(item.itemType));
  PlaceInLine(head, 18, "DEPARTMENT: " + Trimmed(item.department));
  PlaceInLine(head, 38, "ITEM NUMBER: " + Trimmed(item.itemNumber));
  out.push_back(head);
  out.push_back(std::string(80, '-'));

  // The master data, with the extended description beside it.
  std::vector<std::string> beside;
  // The block takes columns 41 to 80 and is there only when ReadView could read the description.
  // Without it the master data stands alone.
  if (view.hasExtended) {
    beside.push_back("--------- Extended Description ---------");
    for (const std::string& line : view.extended.lines) beside.push_back(PadText(line, 40));
    beside.push_back(std::string(40, '-'));
  }
  std::vector<LabelledValue> master = MasterFields(item);
  // Position 11 counts from 0 in MasterFields, so a field added there before the last cost moves
  // this number too.
  master.erase(master.begin() + 11);  // the last cost stands with the prices
  // Runs to the longer of the two blocks, so neither is cut short. Past the end of the master data
  // the line starts empty, and the description is still placed at column 41.
  for (size_t k = 0; k < std::max(master.size(), beside.size()); ++k) {
    std::string line;
    if (k < master.size()) line = Joined(master[k]);
    if (k < beside.size()) PlaceInLine(line, 41, beside[k]);
    out.push_back(TrimTrailingBlanks(line));
  }

  out.push_back("");
  out.push_back("SELLING PRICES");
  out.push_back("LAST COST / UNIT..: " + UnitCost(item.lastCost));
  // The last cost is printed for every item, but the three prices only when componentStatus is not
  // 'N', a test DrawMaster makes as well.
  if (item.componentStatus != 'N')
    for (int k = 0; k < 3; ++k)
      out.push_back(std::string("PRICE ") + static_cast<char>('A' + k) + "...........: " +
                    Amount(item.prices[static_cast<size_t>(k)]));

  out.push_back("");
  std::string headings;
  PlaceInLine(headings, 1, "PTD ACTIVITY");
  PlaceInLine(headings, 41, "YTLP ACTIVITY");
  out.push_back(headings);
  for (const ActivityRow& row : ActivityRows(item)) {
    std::string line = row.label + " " + row.period;
    // The beginning quantity has no year figure, so its right half stays empty instead of showing
    // a label without a value.
    if (!row.year.empty()) PlaceInLine(line, 41, row.label + " " + row.year);
    out.push_back(line);
  }

  // Printed for services too, with StockOf's default figures; the activity screen can leave this
  // block out for them.
  const ItemStock stock = StockOf(item);
  out.push_back("");
  out.push_back("QUANTITY-ON-HAND..: " + Quantity(stock.onHand));
  out.push_back("(-) UNITS PENDING.: " + Quantity(stock.pending));
  out.push_back("# UNITS AVAILABLE.: " + Quantity(stock.available));
  out.push_back("# UNITS ON ORDER..: " + Quantity(stock.onOrder));
  out.push_back("ITEM VALUATION....: " + Amount(item.valuation));

  // ReadView leaves hasSupplement false when the record is missing or componentStatus is 'N', and
  // the section is then left out without a message.
  if (pointOfSale && view.hasSupplement) {
    const ItemSupplementRecord& s = view.supplement;
    out.push_back("");
    out.push_back("-------- POINT-OF-SALE INFORMATION --------");
    out.push_back("P-O-S DEPARTMENT: " + Trimmed(s.posDepartment));
    out.push_back("P-O-S CLASS.....: " + Trimmed(s.classCode));
    out.push_back("P-O-S SUB-CLASS.: " + Trimmed(s.subClass));
    out.push_back("PRINT EXTENDEDED DESCRIPTION? " + OneChar(s.hasExtendedDescription));
    std::string columns;
    PlaceInLine(columns, 1, "QTYS");
    PlaceInLine(columns, 21, "PRICES");
    PlaceInLine(columns, 41, "CATEGORIES");
    out.push_back(columns);
    // Break quantities and prices are asked for by level 1 to 5, but the categories array counts
    // from 0, hence n - 1 there.
    for (int n = 1; n <= 5; ++n) {
      std::string line = Quantity(s.BreakQuantity(n));
      PlaceInLine(line, 17, Amount(s.BreakPrice(n)));
      PlaceInLine(line, 41, Trimmed(s.categories[static_cast<size_t>(n - 1)]));
      out.push_back(TrimTrailingBlanks(line));
    }
    // Padding to three makes each of the indexes 0 to 2 valid even when fewer digits are stored; a
    // missing one prints as a blank.
    const std::string digits = PadText(s.taxDigits, 3);
    for (int k = 0; k < 3; ++k)
      out.push_back("TAX TABLE " + std::to_string(k + 1) + ": " + OneChar(digits[static_cast<size_t>(k)]));
  }
  return Printed(std::move(out));
}

std::vector<std::string> CostingReportLines(const InventoryItemRecord& item, const CostRecord& layers, bool star) {
  std::vector<std::string> out;
  std::string head = "ITEM: " + OneChar(item.itemType) + " " + item.department + " " + item.itemNumber;
  PlaceInLine(head, 40, Trimmed(item.description));
  out.push_back(TrimTrailingBlanks(head));
  out.push_back("COSTING METHOD: " + Trimmed(CostingMethodText(item.costingType)));
  out.push_back("");
  std::string columns;
  PlaceInLine(columns, 1, "RECEIPT #");
  PlaceInLine(columns, 14, "Purchased");
  PlaceInLine(columns, 35, "Unit Cost");
  PlaceInLine(columns, 51, "Amount Remaining");
  out.push_back(columns);
  out.push_back(std::string(80, '-'));
  bool merged = false;
  for (int b = 1; b <= kCostBuckets; ++b) {
    // The number printed is the bucket's own and not a running count: with only buckets 1 and 3 in
    // use, the lines are numbered 1 and 3. The arrays count from 0, so bucket b is at b - 1.
    if (!BucketInUse(layers, b)) continue;
    const size_t i = static_cast<size_t>(b - 1);
    std::string line = Numbered(b, 3);
    PlaceInLine(line, 14, DateToText(layers.dates[i]));
    PlaceInLine(line, 30, BucketCost(layers.costs[i]));
    PlaceInLine(line, 55, Amount(layers.quantities[i]));
    // The amount starts at column 55 and is 12 wide, ending at 66, so the mark at 68 stays clear
    // of it. The caller's style decides between the star and the words.
    if (layers.flags[i] == 'Y') {
      PlaceInLine(line, 68, star ? "*" : "(Avg. Cost)");
      merged = true;
    }
    out.push_back(TrimTrailingBlanks(line));
  }
  // The footnote is added only when at least one star was printed; the "(Avg. Cost)" form explains
  // itself.
  if (star && merged) {
    out.push_back("");
    out.push_back("* - Receipts merged at their average cost.");
  }
  return Printed(std::move(out));
}

std::vector<std::string> UnitReportLines(const InventoryItemRecord& item, const std::vector<SerialUnitRecord>& units) {
  std::vector<std::string> out;
  std::string head = "ITEM: " + OneChar(item.itemType) + " " + item.department + " " + item.itemNumber;
  PlaceInLine(head, 40, Trimmed(item.description));
  out.push_back(TrimTrailingBlanks(head));
  out.push_back("");
  std::string columns;
  PlaceInLine(columns, 6, "Serial Number");
  PlaceInLine(columns, 36, "Unit Cost");
  PlaceInLine(columns, 50, "Status");
  out.push_back(columns);
  out.push_back(std::string(80, '-'));
  int n = 0;
  // The units keep the order they were read in, so the numbers here match those on the screen
  // pages.
  for (const SerialUnitRecord& u : units) {
    std::string line = Numbered(++n, 3);
    PlaceInLine(line, 6, Trimmed(u.serialNumber));
    PlaceInLine(line, 33, Amount(u.unitCost));
    PlaceInLine(line, 52, OneChar(u.status));
    out.push_back(line);
  }
  return Printed(std::move(out));
}

// ---- The query -------------------------------------------------------------------

namespace {

// One query session. view_ belongs to the current selection: ReadView replaces it, and the screens
// may use it only after ReadView has returned true.
class ItemQuery {
 public:
  explicit ItemQuery(const ItemQuerySetup& setup) : setup_(setup) {}

  void Run() {
    auto& screen = SharedScreen();
    for (;;) {
      const int16_t done = SelectItem();
      if (done != 0) {
        screen.InputResult = done;
        return;
      }
      // When the item cannot be shown, ReadView has already told the user, so the loop just
      // returns to the selection.
      if (!ReadView()) continue;
      // Escape on the master screen skips the activity screen. Either way the next pass starts
      // again at the item type.
      if (MasterScreen()) ActivityScreen();
    }
  }

 private:
  // ---- the selection line ----

  // 0 with an item chosen, else the result to leave with (3 or Shift-F10).
  int16_t SelectItem() {
    auto& screen = SharedScreen();
    auto& in = InventoryShared();
    enum class Step { Type, Department, Item };
    // Each selection starts at the type, but the department and number fields are prefilled from
    // the shared state, so the last item can be taken again with Enter.
    Step step = Step::Type;
    for (;;) {
      switch (step) {
        case Step::Type: {
          SetMenuKeyBar();
          ShowMarkup("[C]<>");
          const TypeEntry entry = EnterInventoryItemType("[CM0101LK]ITEM TYPE [H](P/S):  [L]<C{  0*0}001801" +
                                                         Help(setup_.style.typeHelp) + ">");
          // F10 and Shift-F10 in the type field are the only ways out of the query. Escape here
          // has no earlier field to go back to, so the type is asked again.
          if (entry == TypeEntry::Done) return 3;
          if (entry == TypeEntry::Home) return static_cast<int16_t>(kKeyShiftF10);
          if (entry == TypeEntry::Back) continue;
          step = Step::Department;
          break;
        }
        case Step::Department: {
          screen.MarkupStart = 0;
          screen.MarkupText() = "[M0126KL]DEPARTMENT :[H]<A{2}003903" + Help(setup_.style.departmentHelp) + ">";
          // The pick list takes its top row from positions 9-10 of this definition, here "03". It
          // is cleared after the field so that it does not stay behind for a later list.
          screen.MenuLines[0] = "01Y000210339066103@@< SELECT DEPARTMENT >";
          screen.EditText = in.CurrentDepartment;
          EnterInventoryDepartment(kRefuseNew, setup_.files.items);
          screen.MenuLines[0].clear();
          // F10 gives 3 and so goes back to the type as Escape does; leaving the query takes a
          // second F10 there.
          step = screen.InputResult >= 2 ? Step::Type : Step::Item;
          break;
        }
        case Step::Item: {
          screen.MarkupStart = 0;
          screen.MarkupText() = "[M0150KL]ITEM NUMBER :[H]<A{2}006415" + Help(setup_.style.itemHelp) + ">";
          screen.MenuLines[0] = "02Y000210335148001@@< SELECT INVENTORY ITEM >";
          screen.EditText = in.CurrentItemNumber;
          // With kRefuseNew the field itself turns away a number that is not on file. With
          // kLeaveToCaller any typed number is accepted, and ReadView reports it if it is missing.
          EnterInventoryItemNumber(setup_.style.checksItemAtField ? kRefuseNew : kLeaveToCaller, setup_.files.items);
          screen.MenuLines[0].clear();
          if (screen.InputResult >= 2) {
            step = Step::Department;
            break;
          }
          return 0;
        }
      }
    }
  }

  static std::string Help(int number) {
    // Field codes end in a three-digit help number: 7 becomes "007" and 45 becomes "045". The min
    // keeps the subtraction from wrapping below zero for a longer number, which is passed on
    // unpadded.
    std::string text = std::to_string(number);
    return std::string(3 - std::min<size_t>(3, text.size()), '0') + text;
  }

  // Reads the item of the selection; false (told) when it cannot be shown.
  bool ReadView() {
    auto& s = Shared();
    const std::string key = CurrentItemKey();
    // Emptied before the first read, so that the description or supplement of the previous item
    // cannot appear with this one.
    view_ = ItemQueryView{};
    if (!SeekExactKey(setup_.files.items, 1, key)) {
      // These three statuses mean that the key is not there, which gives message 004. Any other
      // failure is reported as an error with 005.
      const bool missing = s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
                           s.FileStatus == kStatusNoEntries;
      ShowInventoryMessage(missing ? "004" : "005");
      return false;
    }
    // Reads the entry that the seek has just made current, so no other file call may come between
    // the two.
    ReadRecord();
    const std::string& buffer = s.Files.RecordBuffer[static_cast<size_t>(setup_.files.items)];
    if (s.FileStatus != kStatusOk) {
      ShowInventoryMessage("005");
      return false;
    }
    // A record carrying the deletion mark in its first byte can still be found by key; it is
    // reported as not on file.
    if (!buffer.empty() && buffer[0] == kDeletedRecordMark) {
      ShowInventoryMessage("004");
      return false;
    }
    view_.item = InventoryItemLayout().Unpack(buffer);
    // A slot of 0 or less means the caller has no such file. A failed read only leaves hasExtended
    // false, because the item can be shown without its description.
    if (view_.item.hasExtendedDescription == 'Y' && setup_.files.extendedDescriptions > 0 &&
        ReadRecordByExactKey(setup_.files.extendedDescriptions, 1, key)) {
      view_.extended = ExtendedDescriptionLayout().Unpack(
          s.Files.RecordBuffer[static_cast<size_t>(setup_.files.extendedDescriptions)]);
      view_.hasExtended = true;
    }
    // Needs point of sale in the setup, a file slot and a componentStatus other than 'N'. Failing
    // to find the record is not an error here; ShowPointOfSale tells the user when the data is
    // asked for.
    if (setup_.pointOfSale && setup_.files.supplement > 0 && view_.item.componentStatus != 'N' &&
        ReadRecordByExactKey(setup_.files.supplement, 1, key)) {
      view_.supplement = ItemSupplementLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(setup_.files.supplement)]);
      view_.hasSupplement = true;
    }
    return true;
  }

  // ---- drawing ----

  // A clear screen under the selection line as the user left it (a printed copy
  // shown on the screen has covered it).
  void ClearBelowSelection() const {
    const InventoryItemRecord& item = view_.item;
    ShowMarkup("[CM0101L]ITEM TYPE (P/S):[M0118H]" + MarkupLiteral(OneChar(item.itemType)) +
               "[M0126L]DEPARTMENT :[M0139H]" + MarkupLiteral(item.department) + "[M0150L]ITEM NUMBER :[M0164H]" +
               MarkupLiteral(item.itemNumber) + "<>");
  }

  static void Label(int row, int column, const std::string& label, const std::string& value = {}) {
    // The value passes through MarkupLiteral because it is record data. The label goes into the
    // markup as it is, so it must not contain markup characters of its own.
    ShowMarkup("[M" + TwoDigits(row) + TwoDigits(column) + "L]" + label +
               (value.empty() ? std::string() : "[H]" + MarkupLiteral(" " + value)) + "<>");
  }
  static void Heading(int row, int column, const std::string& text) {
    ShowMarkup("[M" + TwoDigits(row) + TwoDigits(column) + "H]" + text + "<>");
  }

  // The answer line at row 20 (and 21 when the choices do not fit one row):
  // " PRESS <Enter> TO CONTINUE   'P' TO PRINT A COPY" and the choices given; the
  // letter typed, blank for Enter, or "\x1b" when left with Escape.
  static char Ask(const std::vector<std::pair<char, std::string>>& choices, bool print = true,
                  const std::string& continueText = " TO CONTINUE   ") {
    auto& screen = SharedScreen();
    std::string first = " PRESS " + kEnterGlyph + continueText + (print ? "'P' TO PRINT A COPY" : "");
    std::string second;
    // The blank stands for Enter. Only letters that are offered become allowed, so the callers'
    // switches need no case for a choice they did not show.
    std::string allowed = print ? " P" : " ";
    for (const auto& [letter, text] : choices) {
      allowed += letter;
      const std::string piece = "  '" + OneChar(letter) + "' " + text;
      // A choice stays on the first row while the row holds at most 79 characters: the 34 of the
      // extended description choice fit after a text of up to 45. Once one has moved to the second
      // row the later ones follow, which keeps their order.
      if (second.empty() && first.size() + piece.size() <= 79) {
        first += piece;
      } else {
        second += piece;
      }
    }
    // Both rows are cleared, since the previous question may have used the second one.
    ShowMarkup("[M2001K][M2101K]<>");
    screen.MarkupStart = 0;
    if (second.empty()) {
      // A separating blank is added only when there is room; a full row of 79 leaves column 80 for
      // the answer field.
      screen.MarkupText() = "[M2001L]" + first + (first.size() < 79 ? " " : "") + "<C000001>";
      screen.MarkupLines[1].clear();
    } else {
      ShowMarkup("[M2001L]" + first + "<>");
      screen.MarkupText() = "[M2101L]" + second + " <C000001>";
      screen.MarkupLines[1].clear();
    }
    screen.EditText = " ";
    screen.EditTextLength = 1;
    screen.EditTextAllowed = allowed;
    InputText();
    // The allowed characters are shared screen state and would otherwise restrict the next field
    // that does not set its own.
    screen.EditTextAllowed.clear();
    if (screen.InputResult >= 2 || screen.LastKey == kKeyEscape) return '\x1b';
    const char answer = screen.EditText.empty() ? ' ' : screen.EditText[0];
    // Lower case is raised, so "p" answers as 'P' and the callers compare capitals only.
    return answer >= 'a' && answer <= 'z' ? static_cast<char>(answer - 'a' + 'A') : answer;
  }

  void DrawMaster() const {
    const InventoryItemRecord& item = view_.item;
    ClearBelowSelection();
    const std::vector<LabelledValue> master = MasterFields(item);
    for (size_t k = 0; k < master.size(); ++k) Label(3 + static_cast<int>(k), 3, master[k].first, master[k].second);
    // Each block on the right moves the row down only when it is drawn. With all three, stock
    // starts at row 3, prices at 11 and the point-of-sale codes at 17 to 19, just above the answer
    // line at 20.
    int row = 3;
    const bool pos = setup_.pointOfSale;
    if (setup_.style.stockOnMasterScreen) {
      const ItemStock stock = StockOf(item);
      Heading(row, 46, "INVENTORY STATUS");
      Label(row + 2, 42, "QUANTITY-ON-HAND.....:", Quantity(stock.onHand));
      Label(row + 3, 42, "(-) UNITS PENDING....:", Quantity(stock.pending));
      Label(row + 4, 42, "# UNITS AVAILABLE....:", Quantity(stock.available));
      Label(row + 5, 42, "# UNITS ON ORDER ....:", Quantity(stock.onOrder));
      row += 8;
    }
    // When the style lets prices give way and point of sale is on, the codes below move up into
    // their place.
    if (item.componentStatus != 'N' && !(pos && setup_.style.pricesGiveWayToPos)) {
      Heading(row, 46, "SELLING PRICES");
      for (int k = 0; k < 3; ++k) Label(row + 2 + k, 42, PriceLabel(k), Amount(item.prices[static_cast<size_t>(k)]));
      row += 6;
    }
    if (pos && setup_.style.posCodesOnMaster && view_.hasSupplement) {
      Label(row, 42, "P-O-S DEPARTMENT.:", Trimmed(view_.supplement.posDepartment));
      Label(row + 1, 42, "P-O-S CLASS......:", Trimmed(view_.supplement.classCode));
      Label(row + 2, 42, "P-O-S SUB-CLASS..:", Trimmed(view_.supplement.subClass));
    }
  }

  void DrawActivity() const {
    const InventoryItemRecord& item = view_.item;
    ClearBelowSelection();
    Heading(3, 8, "PTD ACTIVITY");
    Heading(3, 48, "YTLP ACTIVITY");
    int row = 5;
    for (const ActivityRow& r : ActivityRows(item)) {
      Label(row, 3, r.label, r.period);
      if (!r.year.empty()) Label(row, 42, r.label, r.year);
      ++row;
    }
    // Services end here unless the style asks for the block, which then shows StockOf's default
    // figures.
    if (item.itemType != kProductItem && !setup_.style.stockBlockForServices) return;
    const ItemStock stock = StockOf(item);
    Label(14, 3, "CURRENT QTY-ON-HAND...:", Quantity(stock.onHand));
    Label(15, 3, "(-) # UNITS PENDING...:", Quantity(stock.pending));
    Label(16, 3, "# UNITS AVAILABLE.....:", Quantity(stock.available));
    Label(17, 3, "ITEM VALUATION........:", Amount(item.valuation));
    Label(18, 3, "UNITS ON ORDER........:", Quantity(stock.onOrder));
  }

  // ---- the screens ----

  // The master screen; true to go on to the activity screen.
  bool MasterScreen() {
    for (;;) {
      DrawMaster();
      std::vector<std::pair<char, std::string>> choices;
      if (view_.item.hasExtendedDescription == 'Y') choices.push_back({'E', "TO VIEW EXTENDED DESCRIPTION"});
      // Printing or viewing the description covers the screen, so both return to the top of the
      // loop and redraw. Any answer other than these and Escape goes on to the activity screen.
      switch (Ask(choices)) {
        case '\x1b': return false;
        case 'P': PrintItemReport(); break;
        case 'E': ShowExtendedDescription(); break;
        default: return true;
      }
    }
  }

  void ActivityScreen() {
    const char type = view_.item.costingType;
    const bool product = view_.item.itemType == kProductItem;
    for (;;) {
      DrawActivity();
      std::vector<std::pair<char, std::string>> choices;
      // Cost layers are offered only for LIFO and FIFO products and serial numbers only for
      // specific-unit products; other costing types get neither choice.
      if (product && (type == 'L' || type == 'F')) choices.push_back({'C', "TO VIEW COSTING DATA"});
      if (product && type == 'U') choices.push_back({'U', "TO VIEW SERIAL NUMBER DATA"});
      // Offered even when no supplement was read, so that the user is told about the missing
      // record instead of finding the choice gone.
      if (setup_.pointOfSale && view_.item.componentStatus != 'N') choices.push_back({'S', "TO VIEW POINT-OF-SALE DATA"});
      switch (Ask(choices)) {
        case 'P': PrintItemReport(); break;
        case 'C': ShowCostingData(); break;
        case 'U': ShowSerialUnits(); break;
        case 'S': ShowPointOfSale(); break;
        // Enter and Escape both end here and lead back to the selection.
        default: return;
      }
    }
  }

  void ShowExtendedDescription() {
    auto& s = Shared();
    // The description is sought again instead of being taken from view_, because ReadView passes
    // over a failed read in silence and here the user has to be told why there is nothing to show.
    const int16_t slot = setup_.files.extendedDescriptions;
    if (slot <= 0 || !SeekExactKey(slot, 1, CurrentItemKey())) {
      const bool missing = s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
                           s.FileStatus == kStatusNoEntries;
      if (missing)
        ShowInventoryMessage("008");
      else
        ShowInventoryMessage("", "Error encountered while seeking Extended Description");
      return;
    }
    ReadRecord();
    if (s.FileStatus != kStatusOk) {
      ShowInventoryMessage("009");
      return;
    }
    const ExtendedDescriptionRecord record = ExtendedDescriptionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    const char* const window = "020307351280< Extended Description >";
    SaveScreen(window);
    for (int k = 0; k < 4; ++k)
      ShowMarkup("[W02M" + TwoDigits(k + 1) + "02]" + MarkupLiteral(PadText(record.lines[static_cast<size_t>(k)], 40)) + "<>");
    auto& screen = SharedScreen();
    ShowMarkup("[M2001K][M2101K]<>");
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M2001L] PRESS " + kEnterGlyph + " TO CONTINUE <I000000>";
    screen.MarkupLines[1].clear();
    screen.EditText.clear();
    InputText();
    RestoreScreen(window);
  }

  // Reads the item's costing record; false (told: 039 or 040) when it cannot.
  bool ReadLayers(CostRecord& layers) {
    auto& s = Shared();
    const InventoryItemRecord& item = view_.item;
    const int16_t slot = setup_.files.costing;
    // The costing type is part of the key, so only the record kept under the item's present method
    // is found.
    if (slot <= 0 || !SeekExactKey(slot, 1, CostRecordKey(item.department, item.itemNumber, item.costingType))) {
      ShowInventoryMessage("039");
      return false;
    }
    ReadRecord();
    if (s.FileStatus != kStatusOk) {
      ShowInventoryMessage("040");
      return false;
    }
    layers = CostRecordLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    return true;
  }

  void ShowCostingData() {
    CostRecord layers;
    // Read once, before the loop, so the printed copy shows the same layers as the screen.
    if (!ReadLayers(layers)) return;
    for (;;) {
      ClearBelowSelection();
      ShowMarkup("[M0301KM0414L] Purchased           Unit Cost        Amount Remaining<>");
      for (int b = 1; b <= kCostBuckets; ++b) {
        // Bucket 1 stands on row 6. More than 14 buckets would run into the answer line at row 20.
        const int row = 5 + b;
        std::string line = Numbered(b, 2);
        // An unused bucket still shows its number on the screen, whereas the printed copy leaves
        // it out.
        if (BucketInUse(layers, b)) {
          const size_t i = static_cast<size_t>(b - 1);
          PlaceInLine(line, 7, DateToText(layers.dates[i]));
          PlaceInLine(line, 22, BucketCost(layers.costs[i]));
          PlaceInLine(line, 48, Amount(layers.quantities[i]));
          if (layers.flags[i] == 'Y') PlaceInLine(line, 61, "(Avg. Cost)");
        }
        ShowMarkup("[M" + TwoDigits(row) + "09L]" + MarkupLiteral(line) + "<>");
      }
      // Only 'P' goes on to print and then redraw; Enter and Escape return to the activity screen.
      if (Ask({}) != 'P') return;
      PrintCopy(kCostingQueryReportTitle,
                "[M2001KH]PLEASE WAIT -- PRINTING QUERY INVENTORY ITEMS COSTING REPORT #3<>",
                CostingReportLines(view_.item, layers, setup_.style.marksMergedWithStar));
    }
  }

  // The item's units in key order; false (told) when a unit cannot be read.
  bool ReadUnits(std::vector<SerialUnitRecord>& units) {
    const int16_t slot = setup_.files.serialUnits;
    const std::string key = CurrentItemKey();
    units.clear();
    // Without a unit file the list is simply empty and not an error, and ShowSerialUnits then
    // tells the user that there are no units.
    if (slot <= 0) return true;
    // Both ends of the range are the item key, which limits the pass to this item's units.
    // Returning true from the callback keeps the pass going.
    const int16_t status = PassOverKeyRange(slot, 1, key, key, [&units](const PassEntry& e) {
      units.push_back(SerialUnitLayout().Unpack(e.record));
      return true;
    });
    if (status != kStatusOk) {
      ShowInventoryMessage("066");
      return false;
    }
    return true;
  }

  void ShowSerialUnits() {
    std::vector<SerialUnitRecord> units;
    if (!ReadUnits(units)) return;
    if (units.empty()) {
      ShowInventoryMessage("074");
      return;
    }
    // Rounds up: 12 units give (12 + 11) / 12 = 1 page and 13 units give 2.
    const int pages = (static_cast<int>(units.size()) + kUnitsPerPage - 1) / kUnitsPerPage;
    // The loop header does not advance the page. Only Enter does, so after a print the same page
    // is drawn again.
    for (int page = 0; page < pages;) {
      ClearBelowSelection();
      ShowMarkup("[M0401KM0416L]SERIAL NUMBER[M0443]UNIT COST[M0460]STATUS<>");
      for (int k = 0; k < kUnitsPerPage; ++k) {
        // The index runs on across pages: the first line of the second page is unit 12 from 0 and
        // is shown as number 13. The last page stops where the units end.
        const size_t n = static_cast<size_t>(page * kUnitsPerPage + k);
        if (n >= units.size()) break;
        const SerialUnitRecord& u = units[n];
        std::string line = Numbered(static_cast<int>(n + 1), 3);
        PlaceInLine(line, 6, PadText(u.serialNumber, kSerialNumberLength));
        PlaceInLine(line, 28, Amount(u.unitCost));
        PlaceInLine(line, 50, OneChar(u.status));
        ShowMarkup("[M" + TwoDigits(6 + k) + "11L]" + MarkupLiteral(line) + "<>");
      }
      if (pages > 1) ShowMarkup("[M1811L]PAGE " + std::to_string(page + 1) + " OF " + std::to_string(pages) + "<>");
      const bool last = page + 1 == pages;
      // When the style prints no unit list, 'P' is neither shown nor allowed, so the print branch
      // below cannot be reached.
      const char answer = Ask({}, setup_.style.printsUnitList, last ? " TO CONTINUE   " : " FOR THE NEXT PAGE   ");
      if (answer == '\x1b') return;
      if (answer == 'P') {
        // Prints all the item's units and not just the page on the screen.
        PrintCopy(kUnitQueryReportTitle, "[M2001KH]PLEASE WAIT -- PRINTING QUERY INVENTORY ITEMS UNIT TRACKING REPORT<>",
                  UnitReportLines(view_.item, units));
        continue;
      }
      // Past the last page the loop ends and the activity screen comes back.
      ++page;
    }
  }

  void ShowPointOfSale() {
    if (!view_.hasSupplement) {
      ShowInventoryMessage("", "Unable to find the Point of Sale information for this item.");
      return;
    }
    // A copy is handed over, so view_ and the reports made from it stay as they were read. The
    // result is not looked at, because this is a view only.
    ItemSupplementRecord shown = view_.supplement;
    int16_t result = 0;
    ShowPointOfSaleInfo(view_.item, shown, false, kPointOfSaleView, result);
  }

  // ---- printing ----

  void PrintItemReport() {
    PrintCopy(kItemQueryReportTitle, "[M2001KH]PLEASE WAIT -- PRINTING QUERY INVENTORY ITEMS REPORT<>",
              ItemReportLines(view_, setup_.pointOfSale));
  }

  void PrintCopy(const char* title, const std::string& waitMarkup, const std::vector<std::string>& body) const {
    // Common to the item, costing and unit copies: only the title, the waiting line and the body
    // differ. The body is already complete here, so no item data is read during printing.
    WholeReport report;
    report.title = title;
    report.reportNumber = setup_.reportNumber;
    report.printerNumbers = setup_.printerNumbers;
    report.companyName = setup_.companyName;
    report.date = setup_.workingDate;
    report.waitMarkup = waitMarkup;
    PrintWholeReport(report, body);
  }

  // Held by reference, so the caller's setup must outlive this object; RunItemQuery ensures that
  // by keeping the query inside its own call.
  const ItemQuerySetup& setup_;
  ItemQueryView view_;
};

}  // namespace

// Returns once the user leaves the type field, with InputResult 3 after F10 or the Shift-F10 key
// code, so the caller can tell the two apart.
void RunItemQuery(const ItemQuerySetup& setup) {
  ItemQuery query(setup);
  query.Run();
}

}  // namespace suite
