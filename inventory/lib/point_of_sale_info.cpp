// The point-of-sale information of an item; see point_of_sale_info.h.
#include "inventory/lib/point_of_sale_info.h"

#include <vector>

#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/record_pick_lists.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/files/record_steps.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// The same text goes to SaveScreen and RestoreScreen, so both act on one window.
constexpr const char* kNoteWindow = "031014052275< PLEASE NOTE >";

// The fields of the screen in their order.
enum class PosField { Department, Class, SubClass, PrintDescription, Quantity, Price, Category, Tax };
struct Slot {
  PosField field;
  int index;  // break, category or tax table 0..4
};

// Builds the order in which the cursor moves. The full list has 22 entries; when adding, the three
// codes at the top and the three tax fields are left out, which leaves 16.
std::vector<Slot> Fields(bool add) {
  std::vector<Slot> fields;
  fields.reserve(21);
  if (!add) {
    fields.push_back({PosField::Department, 0});
    fields.push_back({PosField::Class, 0});
    fields.push_back({PosField::SubClass, 0});
  }
  fields.push_back({PosField::PrintDescription, 0});
  // Quantity and price alternate, so the user fills in one break completely before the next.
  for (int k = 0; k < 5; ++k) {
    fields.push_back({PosField::Quantity, k});
    fields.push_back({PosField::Price, k});
  }
  for (int k = 0; k < 5; ++k) fields.push_back({PosField::Category, k});
  if (!add)
    for (int k = 0; k < 3; ++k) fields.push_back({PosField::Tax, k});
  return fields;
}

// The values as the screen edits them.
struct Values {
  ItemSupplementRecord record;
  std::string printDescription;
  std::array<std::string, 3> tax;
  void Load() {
    printDescription = std::string(1, record.hasExtendedDescription);
    // Padding to 3 keeps substr within the text when fewer digits are stored. "120" becomes "1",
    // "2" and "0".
    for (size_t k = 0; k < 3; ++k) tax[k] = PadText(record.taxDigits, 3).substr(k, 1);
  }
  void Store() {
    // Anything other than a capital Y, an empty field included, is stored as N.
    record.hasExtendedDescription = printDescription.empty() || printDescription[0] != 'Y' ? 'N' : 'Y';
    record.taxDigits = tax[0].substr(0, 1) + tax[1].substr(0, 1) + tax[2].substr(0, 1);
    record.taxDigits = PadText(record.taxDigits, 3);
  }
  FieldRef Ref(const Slot& s) {
    const size_t k = static_cast<size_t>(s.index);
    switch (s.field) {
      case PosField::Department: return record.posDepartment;
      case PosField::Class: return record.classCode;
      case PosField::SubClass: return record.subClass;
      case PosField::PrintDescription: return printDescription;
      // The breaks are stored as quantity and price in turn, so row k has its quantity at 2k and
      // its price at 2k + 1; the third row, k = 2, uses 4 and 5.
      case PosField::Quantity: return record.quantityBreaks[2 * k];
      case PosField::Price: return record.quantityBreaks[2 * k + 1];
      case PosField::Category: return record.categories[k];
      case PosField::Tax: return tax[k];
    }
    return printDescription;
  }
};

// The field definition handed to InputField. For the repeated fields the two digits after the
// brace grow with the index: 09 to 13 for the breaks and categories, 15 to 17 for the tax fields.
// The labels in ShowScreen carry the same numbers, so both have to change together.
std::string Spec(const Slot& s) {
  const int k = s.index;
  switch (s.field) {
    case PosField::Department: return "C{278}032004121";
    case PosField::Class: return "C{278}042004122";
    case PosField::SubClass: return "C{ 78}052004123";
    case PosField::PrintDescription: return "C{ 78}062001124";
    case PosField::Quantity: return "Q{ 78}" + TwoDigits(9 + k) + "0511125";
    case PosField::Price: return "V{ 78}" + TwoDigits(9 + k) + "2013126";
    case PosField::Category: return "A{ 78}" + TwoDigits(9 + k) + "4010127";
    case PosField::Tax: return "C{278}" + TwoDigits(15 + k) + "2001128";
  }
  return "";
}

// The ending chooses between editing the field and merely showing its value.
std::string Line(const Slot& s, bool edited) { return "[W05H]<" + Spec(s) + (edited ? ">" : "!"); }

// The tables hold their codes with NULs at the end, so a blank-padded code would not be found.
// "12" at width 4 becomes "12" and two NULs.
std::string PosKey(const std::string& code, size_t width) { return ReplaceTrailingChars(PadText(code, width), ' ', '\0'); }

// Slot 0 means the file is not linked; the test comes first so that no seek is tried on it.
bool OnFile(int16_t slot, const std::string& key) { return slot > 0 && SeekExactKey(slot, 1, key); }

// The department, class or tax-table pick list; the chosen code, or nothing.
bool PickCode(int16_t slot, size_t width, const std::string& definition, std::string& code) {
  auto& s = Shared();
  // With no file there is nothing to choose from, and code stays unchanged, as it also does when
  // the user leaves the list.
  if (slot < 1) return false;
  RecordPickList list;
  list.limitKey = std::string(1, '\xFF');
  // The name column begins right after the code: at 5 for a code of 4, with 23 characters, and at
  // 2 for a tax digit, with 20.
  list.columnStart = {1, static_cast<int16_t>(width + 1), 0};
  list.columnLength = {static_cast<int16_t>(width), static_cast<int16_t>(width == 1 ? 20 : 23), 0};
  list.keyNumber = 1;
  list.firstOperation = 0;
  list.keyPartStart = 1;
  list.keyPartLength = static_cast<int16_t>(width);
  SharedScreen().MenuLines[0] = definition;
  // The list works on the shared current file, so the slot and its key have to be set before the
  // call.
  s.FileSlot = slot;
  s.Files.KeyValue[static_cast<size_t>(slot)] = "";
  int16_t result = 0;
  SelectItemFromLookup(list, result);
  // A result outside 1 to 150 is taken as no choice.
  if (result < 1 || result > 150) return false;
  // The key comes back with the NULs of the table; the record keeps its codes blank padded.
  code = ReplaceTrailingChars(s.Files.KeyValue[static_cast<size_t>(slot)], '\0', ' ');
  return true;
}

void Tell(const std::string& text) { ShowInventoryMessage("", text); }

// The checks of the field just left; false keeps the user on it.
bool Check(const Slot& slot, Values& v, const InventoryItemRecord& item, bool list) {
  auto& in = InventoryShared();
  switch (slot.field) {
    case PosField::Department:
    case PosField::Class: {
      const bool department = slot.field == PosField::Department;
      std::string& code = department ? v.record.posDepartment : v.record.classCode;
      const int16_t file = department ? in.PosDepartmentSlot : in.PosClassSlot;
      // F2 or a blank field opens the list. Leaving it without a choice returns false, so neither
      // code can be left blank by moving forward.
      if (list || TrimTrailingBlanks(code).empty()) {
        return PickCode(file, 4,
                        department ? "{    }09Y000210520@@5401@@< SELECT DEPARTMENT >"
                                   : "{    }09Y000210520@@5401@@< SELECT CLASS >",
                        code);
      }
      // The code is checked only when the table is linked; without it a code that is not blank
      // passes.
      if (file > 0 && !OnFile(file, PosKey(code, 4))) {
        Tell(std::string("This Point of Sale ") + (department ? "department" : "class") + " does not exist.");
        return false;
      }
      return true;
    }
    case PosField::Quantity:
    case PosField::Price: {
      // The comparison adds 1 for a price, the same place as in Ref: the third price is 2 * 2 + 1
      // = 5.
      const double value = v.record.quantityBreaks[static_cast<size_t>(2 * slot.index + (slot.field == PosField::Price))];
      if (value < 0) {
        Tell(std::string("You cannot enter a negative value for a ") +
             (slot.field == PosField::Price ? "price level" : "quantity level") + " field.");
        return false;
      }
      return true;
    }
    case PosField::Tax: {
      std::string& digit = v.tax[static_cast<size_t>(slot.index)];
      if (list || TrimTrailingBlanks(digit).empty()) {
        std::string code;
        if (!PickCode(in.PosTaxTableSlot, 1, "09Y000210827205301@@< SELECT TAX CODE >", code)) {
          if (TrimTrailingBlanks(digit).empty()) digit = "0";
          return !list;
        }
        digit = code.substr(0, 1);
      }
      const char d = digit.empty() ? '0' : digit[0];
      // Digit 0 counts as on file without a seek, so it passes even when no tax table is linked.
      // Any other digit must be found there.
      const std::string fault = TaxDigitFault(d, item.taxStatus, d == '0' || OnFile(in.PosTaxTableSlot, std::string(1, d)));
      if (!fault.empty()) {
        Tell(fault);
        if (item.taxStatus == 'E') digit = "0";
        return false;
      }
      return true;
    }
    // Sub-class, print flag and categories take whatever was entered.
    default:
      return true;
  }
}

// F7 on a category: the five categories of the record; the chosen one is copied.
void PickCategory(Values& v, int index) {
  auto& screen = SharedScreen();
  screen.MenuLines[0] = "09Y00021094615610105< CATEGORIES >";
  // The user's text is passed through MarkupLiteral so that characters in it are not read as
  // screen markup.
  for (size_t k = 0; k < 5; ++k) screen.MenuLines[k + 1] = " " + MarkupLiteral(PadText(v.record.categories[k], 10)) + "<127>";
  // Ends the menu after five lines, whatever an earlier, longer menu left here.
  screen.MenuLines[6].clear();
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  // Choices count from 1, so choice 3 copies categories[2]. Anything outside 1 to 5 leaves the
  // field as it was.
  if (choice >= 1 && choice <= 5) v.record.categories[static_cast<size_t>(index)] = v.record.categories[static_cast<size_t>(choice - 1)];
}

void ShowScreen(const InventoryItemRecord& item, Values& v) {
  ShowMarkup("[W05M0102L]ITEM ID (SKU #): [H]" + MarkupLiteral(ItemKeyOf(item)) + "[M0140]" +
             MarkupLiteral(item.description) + "[M0202L]LOCATION: [H]" + MarkupLiteral(item.location) +
             "[M0302L]DEPARTMENT......:[M0402]CLASS...........:[M0502]SUB-CLASS.......:"
             "[M0602]PRINT EXT. DESC.:[M0805]QTYS[M0820]PRICES[M0840]CATEGORIES"
             "[M0902]1.[M1002]2.[M1102]3.[M1202]4.[M1302]5."
             "[M1502]CITY TAX TABLE..:[M1602]COUNTY TAX TABLE:[M1702]STATE TAX TABLE.:<>");
  // The full list is drawn even when adding, so the fields that cannot be entered then are still
  // shown with their values.
  for (const Slot& s : Fields(false)) InputField(Line(s, false), {v.Ref(s)});
}

}  // namespace

ItemSupplementRecord NewSupplementRecord(const InventoryItemRecord& item) {
  // Starts from the blank layout, then sets the fields whose first value matters. The codes and
  // categories are blanks of full width.
  ItemSupplementRecord r = ItemSupplementLayout().Blank();
  r.itemKey = ItemKeyOf(item);
  r.description = PadText(item.description, 20);
  r.posDepartment = std::string(4, ' ');
  r.classCode = std::string(4, ' ');
  r.subClass = std::string(4, ' ');
  for (auto& c : r.categories) c = std::string(10, ' ');
  r.quantityBreaks.fill(0);
  // The first break begins at a quantity of 1; its price and the other four breaks stay 0.
  r.quantityBreaks[0] = 1.0;
  r.taxDigits = "000";
  r.hasExtendedDescription = item.hasExtendedDescription;
  r.specificUnit = item.costingType == 'U' ? 'Y' : 'N';
  return r;
}

// Brings over what follows from the item rather than from the user. It can be repeated without
// harm, and ShowPointOfSaleInfo calls it both on entry and before handing the record back.
void ApplyItemToSupplement(const InventoryItemRecord& item, ItemSupplementRecord& supplement) {
  if (item.taxStatus == 'E') supplement.taxDigits = "000";
  supplement.specificUnit = item.costingType == 'U' ? 'Y' : 'N';
}

std::string TaxDigitFault(char digit, char taxStatus, bool tableOnFile) {
  // The exempt test comes first, so an exempt item with an unknown digit gets the message about
  // the exemption. An empty result means the digit is accepted.
  if (taxStatus == 'E' && digit != '0')
    return "This item is a tax exempt item.  You cannot assign a tax code to a tax exempt item.";
  if (!tableOnFile) return "This is an invalid tax code.";
  return "";
}

void ShowPointOfSaleInfo(const InventoryItemRecord& item, ItemSupplementRecord& supplement, bool newRecord, int mode,
                         int16_t& result) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  // Stays -1 when the item is not carried here. Viewing or accepting gives 0, and Escape on the
  // first field gives 2.
  result = -1;
  if (item.componentStatus == 'N') return;  // not carried at the point of sale
  if (newRecord) supplement = NewSupplementRecord(item);
  // Done on the caller's record before the copy is taken, so these values stay in it even if the
  // user escapes.
  ApplyItemToSupplement(item, supplement);
  const bool add = mode == kPointOfSaleAdd;
  const bool view = mode == kPointOfSaleView;
  // Reads the first store record when the store file is linked. A failure is reported, but the
  // screen still opens.
  if (in.PosStoreSlot > 0) {
    s.FileSlot = in.PosStoreSlot;
    s.Files.KeyNumber[static_cast<size_t>(in.PosStoreSlot)] = 1;
    s.RecordOperation = kSeekFirst;
    SeekKey();
    if (EntryFound(s.FileStatus)) ReadRecord();
    if (s.FileStatus != kStatusOk) Tell("Error reading Point of Sale Store file.");
  }

  const std::string window = std::string("05010") + (add ? "2" : "5") + "012480< POINT-OF-SALE INFORMATION >";
  // Kept so that the close lambda can give the caller its key bar back on each way out.
  const std::string callerBar = screen.HotKeyBar;
  SetHotKeyBar(screen.HotKeyBar = "7 F7 - Popup ");
  SaveScreen(window);
  Values v;
  // The edits go to this copy; the caller's record is written again only after the user accepts.
  v.record = supplement;
  v.Load();
  // What F8 returns to: the record as it stood on entry, with the item's values already applied.
  const ItemSupplementRecord original = supplement;
  const std::vector<Slot> fields = Fields(add);
  ShowScreen(item, v);
  auto close = [&](int16_t r) {
    RestoreScreen(window);
    SetHotKeyBar(screen.HotKeyBar = callerBar);
    result = r;
  };
  // Viewing waits for one key and leaves before the edit loop, so nothing can be changed.
  if (view) {
    screen.MarkupStart = 0;
    screen.MarkupText() = "[W05M1802L]PRESS " + kEnterGlyph + " TO CONTINUE...<I000000>";
    screen.EditText.clear();
    InputText();
    close(0);
    return;
  }
  if (add) {
    // The note lies over the main window and is taken off before the first field is edited.
    SaveScreen(kNoteWindow);
    ShowMarkup("[W03M0202]Since the add inventory items screen does not allow you to enter [R] values for the "
               "Point of Sale department, class, and tax fields, be[R] sure that you enter these values later using "
               "the Inventory [R] Maintain Items program.<>");
    screen.MarkupStart = 0;
    screen.MarkupText() = "[W03M0703]Press " + kEnterGlyph + " to continue...<I000001>";
    screen.EditText.clear();
    InputText();
    RestoreScreen(kNoteWindow);
  }
  size_t at = 0;
  for (;;) {
    const Slot& slot = fields[at];
    screen.CurrentField = 0;
    InputField(Line(slot, true), {v.Ref(slot)});
    const int key = screen.LastKey;
    if (key == kKeyF8) {
      v.record = original;  // undo: the record as it was
      v.Load();
      ShowScreen(item, v);
      at = 0;
      continue;
    }
    // Leaves without copying the edits back. On a later field Escape is just a step back.
    if (key == kKeyEscape && at == 0) {
      close(2);
      return;
    }
    if (key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab) {
      // Going back skips the checks, so a wrong value can be left this way and is checked when the
      // user moves forward over it again. On the first field the cursor stays where it is.
      if (at > 0) --at;
      continue;
    }
    if (key == kKeyF7) {
      // The popup serves the categories; on other fields F7 only redraws the value.
      if (slot.field == PosField::Category) PickCategory(v, slot.index);
      InputField(Line(slot, false), {v.Ref(slot)});
      continue;
    }
    v.Store();
    const bool ok = Check(slot, v, item, key == kKeyF2);
    // The redraw below shows the values as stored, so a print answer other than Y turns into N on
    // the screen.
    v.Load();
    InputField(Line(slot, false), {v.Ref(slot)});
    // After F2 the cursor stays on the field even when the check passed, so the user sees the
    // value before moving on.
    if (!ok || key == kKeyF2) continue;
    if (at + 1 < fields.size()) {
      ++at;
      continue;
    }
    const bool accepted = AskInventoryQuestion("[W05M1802L]Accept? (Y/N): <Y{  8}000001>", -1);
    ShowMarkup("[W05M1802K]<>");
    // Tested before the answer, so F8 at the question undoes the edits whatever
    // AskInventoryQuestion returned.
    if (screen.LastKey == kKeyF8) {
      v.record = original;
      v.Load();
      ShowScreen(item, v);
      at = 0;
      continue;
    }
    if (accepted) break;
    // A refusal goes back to the first field with the edits kept.
    at = 0;
  }
  v.Store();
  // Applied once more after the edits, so an exempt item leaves here with tax digits "000"
  // whatever was entered.
  ApplyItemToSupplement(item, v.record);
  supplement = v.record;
  close(0);
}

}  // namespace suite
