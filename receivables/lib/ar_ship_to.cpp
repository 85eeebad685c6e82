// Ship-to address maintenance: the listing, the customer loop, the address editor
// and its writes; see ar_ship_to.h.
#include "receivables/lib/ar_ship_to.h"

#include <array>

#include "common/frame/module_frame.h"
#include "common/records/suite_records.h"
#include "receivables/lib/ar_customer_add.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Runs ship-to upkeep as nested loops: an optional printed listing, then one customer at a time,
// then address after address for that customer. ChooseCustomer must succeed first, since it leaves
// the customer locked and flagged for ship-to addresses. An address travels from the ship-to
// slot's file buffer into a struct, through the form, and back through WriteAddress; a report
// entry follows only a write that succeeded. IDs, found flags and key results pass through shared
// blocks, so a result has to be tested before the next call can replace it.
constexpr int16_t kCustomerLock = 1;
const char* const kListingTitle = "Ship-To Address Listing";
const char* const kReportTitle = "Maintain Ship-To Addresses Control Report";
const char* const kNotFoundWindow = "020312151466<>";
const std::string kListHeading = "CUST ID  SHIP ID        NAME/ADDRESS";

// The address fields: the label and the field of each.
struct AddressField {
  const char* label;  // row and label
  const char* spec;   // text field: row, column, length, help number
};
// The order is shared with the switch in AddressValue and sets the order on screen, in entry and
// in the change report. The first spec, "A131625063", puts the name at row 13, column 16, 25
// characters wide, with help 063.
constexpr std::array<AddressField, 6> kAddressFields = {{
    {"[M1301L]Name.........:", "A131625063"},
    {"[M1401L]Address......:", "A141625064"},
    {"[M1501L]Address......:", "A151625064"},
    {"[M1601L]City, ST.....:", "A161625011"},
    {"[M1701L]ZIP Code.....:", "A171610207"},
    {"[M1801L]Telephone....:", "A181612067"},
}};

// Gives a reference, so an input field writes straight into the record. An index above 4 means the
// telephone.
std::string& AddressValue(ShipToRecord& a, size_t field) {
  switch (field) {
    case 0: return a.name;
    case 1: return a.address1;
    case 2: return a.address2;
    case 3: return a.cityState;
    case 4: return a.zip;
    default: return a.telephone;
  }
}

// Padding to the full width wipes what a longer earlier value left on the screen. Position "0216"
// with length 6 becomes "A021606".
void ShowTextAt(const std::string& rowColumn, int length, const std::string& value) {
  std::string shown = PadText(value, static_cast<size_t>(length));
  InputField("[H]<A" + rowColumn + TwoDigits(length) + "!", {shown});
}

void ShowCustomerBlock(const CustomerRecord& c) {
  ShowMarkup("[CM0201KL]Customer ID..:<>");
  ShowTextAt("0216", 6, c.id);
  const char* labels[] = {"Name.........:", "Address......:", "Address......:", "City, ST.....:", "ZIP Code.....:",
                          "Telephone....:"};
  const std::string values[] = {c.name, c.address1, c.address2, c.cityState, c.zip, c.telephone};
  const int widths[] = {25, 25, 25, 25, 10, 12};
  for (int k = 0; k < 6; ++k) {
    ShowMarkup("[M" + TwoDigits(4 + k) + "01L]" + labels[k] + "<>");
    ShowTextAt(TwoDigits(4 + k) + "16", widths[k], values[k]);
  }
  ShowMarkup("[M1101KL]Shipping ID..:<>");
  for (const AddressField& f : kAddressFields) ShowMarkup(std::string(f.label) + "<>");
}

void ShowAddress(ShipToRecord& a) {
  std::string line = "[H]<";
  std::vector<FieldRef> refs;
  for (size_t k = 0; k < kAddressFields.size(); ++k) {
    line += kAddressFields[k].spec;
    refs.push_back(AddressValue(a, k));
  }
  line += "!";
  InputField(line, std::span<const FieldRef>(refs.data(), refs.size()));
}

void ClearAddress() {
  ShipToRecord blank = ShipToLayout().Blank();
  ShowAddress(blank);
}

std::string ShipToFileName() {
  const int16_t slot = ArShared().ShipToFileSlot;
  return slot >= 1 && slot <= kFileSlots ? Shared().Files.FileDescription[static_cast<size_t>(slot)]
                                         : std::string("A/R Ship-To Address File");
}

// ---- writes --------------------------------------------------------------------

// The write, offered again while the file is busy; true when it went through.
bool WriteAddress(RecordWrite kind, const ShipToRecord& a) {
  const int16_t slot = ArShared().ShipToFileSlot;
  return WriteTold(ShipToFileName(), "Shipping Address " + TrimTrailingBlanks(a.shipToId), "Shipping Address",
                   kind == RecordWrite::Add, [&] {
                     return WriteSingleKeyRecord(kind, slot, ShipToKey(a.customerId, a.shipToId), ShipToLayout(), a);
                   });
}

// ---- the address form ----------------------------------------------------------

enum class FormEnd { Accept, Undo };

// The six fields, cycled; Escape on the first goes to the last. Ends with F10 or
// after the last field, with a name; F8 undoes.
FormEnd EditAddressFields(ShipToRecord& a) {
  auto& screen = SharedScreen();
  size_t field = 0;
  while (true) {
    screen.CurrentField = 0;
    InputField("{ 80}[H]<" + std::string(kAddressFields[field].spec) + ">", {AddressValue(a, field)});
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF8) return FormEnd::Undo;
    const bool back = screen.InputResult == 1 || screen.InputResult == 2;
    // Moving forward from index 5 ends the form, since 5 + 1 equals the six fields; moving back
    // from there does not.
    const bool end = key == kKeyF10 || (!back && field + 1 == kAddressFields.size());
    // Stepping back from a blank name is allowed, so the name is tested again when the form ends,
    // and the user is returned to it.
    if (!back && (field == 0 || end) && IsBlankText(a.name)) {
      ShowMaintenanceMessage("", "Ship to name cannot be blank.");
      field = 0;
      continue;
    }
    if (end) return FormEnd::Accept;
    // Adding 6 before subtracting keeps the unsigned index from dropping below zero: from field 0,
    // (0 + 6 - 1) % 6 gives 5, the telephone.
    field = back ? (field + kAddressFields.size() - 1) % kAddressFields.size() : field + 1;
  }
}

// Compares the packed bytes, so only a difference that would reach the file counts as a change.
bool SameAddress(const ShipToRecord& a, const ShipToRecord& b) { return ShipToLayout().Pack(a) == ShipToLayout().Pack(b); }

// One address from its ID on; false when the user left the ID field (`end` says how).
bool EditOneAddress(const CustomerRecord& customer, MaintenanceReport& report, ShipToLoopEnd& end) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  ClearAddress();
  ShowTextAt("1116", 6, "");
  // The ID field and the record lookup are handed no customer, so the ID is placed in the shared
  // block before either runs.
  ar.CurrentCustomerId = PadText(customer.id, 6);
  EnterListedField([] { EnterShipToIdField(false); }, "[M1101KL]Shipping ID..:[H]<A{2 0}111606202>",
                   "01Y000211126206601@@< SELECT SHIP-TO ID >", 11, "");
  // Result 3 has to be tested ahead of the general test, which it would also pass and which would
  // report Back instead of NextCustomer.
  if (screen.InputResult == 3) {
    end = ShipToLoopEnd::NextCustomer;
    return false;
  }
  if (screen.InputResult > 1) {
    end = ShipToLoopEnd::Back;
    return false;
  }
  // True means ask for another address, not that one was saved; a blank ID simply starts over.
  if (IsBlankText(ar.CurrentShipToId)) return true;
  ShowTextAt("1116", 6, ar.CurrentShipToId);

  ReadShipToRecord(0);
  const bool isNew = ar.RecordFoundFlag != -1;
  // A record not found may also be a failed read; when LookupFailed says so, no add is offered.
  if (isNew && LookupFailed("Shipping Address " + TrimTrailingBlanks(ar.CurrentShipToId))) return true;
  ShipToRecord address = ShipToLayout().Blank();
  if (isNew) {
    if (!AskYesNoInWindow(kNotFoundWindow, "[W02M0102LB]Shipping Address Not Found. Add (Y/N).:[H]<Y004201029>",
                          true))
      return true;
    address.customerId = PadText(customer.id, 6);
    address.shipToId = ar.CurrentShipToId;
  } else {
    address = ShipToLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.ShipToFileSlot)]);
  }
  // Kept as the stored state: it decides whether anything changed, fills the old-value column, and
  // is what a delete uses, so edits typed before D affect neither the key nor the report.
  const ShipToRecord before = address;
  ShowAddress(address);

  const std::string prompt = isNew ? "[M2001KL]ACCEPT (Y/N):[H]<Y{  8}001501157>"
                                   : "[M2001KL]ACCEPT (Y/N):    (D=DELETE)[H]<C{  8}001501157>";
  bool editFields = true;
  while (true) {
    if (editFields && EditAddressFields(address) == FormEnd::Undo) return true;
    ShowAddress(address);
    char answer = 0;
    uint16_t key = 0;
    if (isNew) {
      screen.MarkupStart = 0;
      screen.MarkupText() = prompt;
      screen.YesNoAnswer = -1;
      AskYesNo();
      key = static_cast<uint16_t>(screen.LastKey);
      // A result above 1 or F8 leaves `answer` at 0, which is taken below as leaving without a
      // write.
      if (screen.InputResult <= 1 && key != kKeyF8) answer = screen.YesNoAnswer == -1 ? 'Y' : 'N';
    } else {
      answer = AskMaintenanceChoice(prompt, "YND", 'Y', key);
    }
    ShowMarkup("[M2001K]<>");
    if (answer == 0) return true;  // Escape or F8: nothing written
    // Stays false for a new address, so where changes are not allowed an add can still be
    // accepted, as can an existing address left as it was; N, D and a real change are refused.
    const bool changed = !isNew && !SameAddress(address, before);
    if (!MaintenanceChangesAllowed() && (answer == 'N' || answer == 'D' || (answer == 'Y' && changed))) {
      ShowMaintenanceMessage("024");
      return true;
    }
    if (answer == 'N') {
      editFields = true;
      continue;
    }
    if (answer == 'D') {
      if (!AskMaintenanceYesNo("[M2001KHB]Delete? (Y/N):[H] <Y000001090>", false, "[M2001K]<>")) {
        // A declined delete goes back to the accept question with the typed values kept, without
        // passing through the fields again.
        editFields = false;
        continue;
      }
      if (WriteAddress(RecordWrite::Delete, before)) report.Entry(ShipToReportLines(before, nullptr, true));
      return true;
    }
    if (isNew) {
      if (WriteAddress(RecordWrite::Add, address)) report.Entry(ShipToReportLines(address, nullptr, false));
    } else if (changed && WriteAddress(RecordWrite::Rewrite, address)) {
      report.Entry(ShipToReportLines(address, &before, false));
    }
    return true;
  }
}

// Sets the customer up for addresses (its flag "Y"), under the lock the caller holds.
bool SetShipToFlag(CustomerRecord& customer) {
  auto& s = Shared();
  const int16_t slot = ArShared().CustomerFileSlot;
  customer.hasShipTo = 'Y';
  const int16_t status = WriteRetryingWhenBusy(s.Files.FileDescription[static_cast<size_t>(slot)], [&]() -> int16_t {
    UnitOfWork unit;
    // The record is read again on each try and only its flag is set, so the write does not put
    // back other values from the caller's copy.
    if (!ReadRecordByExactKey(slot, 1, CustomerKey(customer.id))) return s.FileStatus;
    CustomerRecord stored = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    stored.hasShipTo = 'Y';
    // PackRecord and RewriteRecord are given no slot; this selects the customer file for them.
    s.FileSlot = slot;
    PackRecord(CustomerLayout(), stored);
    RewriteRecord();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
    // Only this path commits; an earlier return hands its error status to the retry wrapper with
    // the unit uncommitted.
    return unit.Commit();
  });
  if (status != kStatusOk && status != kStatusBusy)
    ShowMaintenanceMessage("", "Error " + std::to_string(status) + " writing Customer " +
                                   TrimTrailingBlanks(customer.id) + ".  Nothing was changed.");
  return status == kStatusOk;
}

// The customer of the next addresses, locked; false to ask again, and `leave` when
// the user ended the function.
bool ChooseCustomer(CustomerRecord& customer, bool& leave) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // The previous customer's lock is released before the prompt, so it is not held while the user
  // decides.
  UnlockRecord(kCustomerLock);
  SetHotKeyBar("0 F10 - Menu");
  ShowMarkup("[C]<>");
  const CustomerIdEntry entry = EnterMaintenanceCustomerId("[CM0201KL]Customer ID..:[H]<A{2 0*0}021606126>");
  leave = entry == CustomerIdEntry::Leave;
  if (entry != CustomerIdEntry::Entered) return false;
  SetHotKeyBar("0 F10 - Done");
  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, kCustomerLock, 0);
  if (ar.RecordFoundFlag != -1) {
    if (LookupFailed("Customer " + TrimTrailingBlanks(ar.CurrentCustomerId))) return false;
    AddCustomerOnTheFly(0);  // locks the new customer under lock 1
    if (screen.InputResult == 3) return false;
    // The customer is unpacked from the file buffer below, so a newly added one is read back into
    // it first.
    if (!ReadArRecordByKey(ar.CustomerFileSlot, CustomerKey(ar.CurrentCustomerId))) return false;
  } else if (locked != -1) {
    ShowMaintenanceMessage("", "Customer " + TrimTrailingBlanks(ar.CurrentCustomerId) +
                                   SharedModuleConstants().InUseText);
    return false;
  }
  customer = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  if (customer.hasShipTo == 'Y') return true;
  if (!MaintenanceChangesAllowed()) {
    ShowMaintenanceMessage("072");
    return false;
  }
  screen.YesNoAnswer = -1;
  ShowArMessage("047", "", PromptContinueYesNo());
  if (screen.InputResult > 1 || screen.YesNoAnswer != -1) return false;
  return SetShipToFlag(customer);
}

}  // namespace

std::vector<std::string> ShipToListingLines(const ShipToRecord& a) {
  // 19 is the width before the name on the first line, 6 + 4 + 6 + 3, so address lines start under
  // the name.
  const std::string indent(19, ' ');
  return {TrimTrailingBlanks(PadText(a.customerId, 6) + "    " + PadText(a.shipToId, 6) + "   " +
                             PadText(a.name, 25) + " " + std::string(12, ' ') + "  PHONE: " + PadText(a.telephone, 12)),
          TrimTrailingBlanks(indent + a.address1), TrimTrailingBlanks(indent + a.address2),
          TrimTrailingBlanks(indent + TrimTrailingBlanks(a.cityState) + std::string(6, ' ') + a.zip), ""};
}

std::vector<std::string> ShipToReportLines(const ShipToRecord& a, const ShipToRecord* before, bool deleted) {
  const char* mode = deleted ? "DELETE" : before ? "CHANGE" : "ADD";
  std::vector<std::string> lines = {std::string("MAINTAIN SHIP-TO ADDRESS CONTROL REPORT - ") + mode};
  if (!before) {
    lines.push_back(kListHeading);
    lines.push_back(std::string(79, '='));
    for (const std::string& line : ShipToListingLines(a)) lines.push_back(line);
    return lines;
  }
  lines.push_back("CUST ID  SHIP ID                 NEW VALUE                  OLD VALUE");
  lines.push_back("=======  =======         =========================  =========================");
  // Copies are made because AddressValue needs a record it may modify, and both parameters are
  // const.
  ShipToRecord now = a, old = *before;
  for (size_t k = 0; k < kAddressFields.size(); ++k) {
    // The IDs fill 9 + 16 = 25 columns on the first row and blanks fill them on the other five.
    // New values take 27 more, so old values start after column 52, under their heading. Unchanged
    // fields are printed too.
    const std::string front = k == 0 ? PadText(a.customerId, 9) + PadText(a.shipToId, 16) : std::string(25, ' ');
    lines.push_back(TrimTrailingBlanks(front + PadText(AddressValue(now, k), 27) + AddressValue(old, k)));
  }
  return lines;
}

bool PrintShipToListing() {
  if (!FileHoldsRecords(ArShared().ShipToFileSlot)) {
    ShowMaintenanceMessage("023");
    return false;
  }
  MaintenanceListing listing;
  if (!listing.Open(kListingTitle, 80, {kListHeading, std::string(79, '=')})) return false;
  PassOverKeyRange(ArShared().ShipToFileSlot, 1, "", "", [&](const PassEntry& entry) {
    listing.Block(ShipToListingLines(ShipToLayout().Unpack(entry.record)));
    return true;
  });
  listing.End();
  return true;
}

ShipToLoopEnd EditShipToAddresses(const CustomerRecord& customer, MaintenanceReport& report) {
  ShowCustomerBlock(customer);
  ShipToLoopEnd end = ShipToLoopEnd::NextCustomer;
  while (EditOneAddress(customer, report, end)) {
  }
  return end;
}

void MaintainShipToAddresses() {
  auto& screen = SharedScreen();
  SetHotKeyBar("0 F10 - Menu ");
  ShowMarkup("[C]<>");
  while (true) {
    const bool yes =
        AskMaintenanceYesNo("[M0101KL]PRINT A LISTING OF ADDRESSES (Y/N):[H]<Y{  0*0}003901173>", false, "[M0101K]<>");
    // The key is examined before the answer because the menu keys leave the whole function, while
    // a plain no goes on to maintenance.
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
      ShowReceivablesMenu();
      return;
    }
    if (!yes) break;
    PrintShipToListing();
  }
  RunMaintenanceEntries(kReportTitle, std::string("*** End Of - ") + kReportTitle + " ***", kCustomerLock,
                        [](MaintenanceReport& report) {
                          CustomerRecord customer;
                          bool leave = false;
                          // A customer that was refused keeps `leave` false, so the next entry
                          // asks again; only leaving the ID prompt ends the entries. How the
                          // address loop ended makes no difference here.
                          if (ChooseCustomer(customer, leave)) EditShipToAddresses(customer, report);
                          return !leave;
                        });
}

}  // namespace suite
