// Enter Invoices (selection 2): the vendor prompt of the entry run. A vendor on file
// is locked for the run's invoices; a vendor not on file can be added on the fly. The
// invoice entry itself is not built yet: a vendor taken answers "Program not
// implemented" and the prompt asks for the next vendor.
#include "payables/owerun1/owerun1.h"

#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_menu.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_vendor_form.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int16_t kVendorLock = 1;

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A yes to "NOT ON FILE - ADD (Y/N):", answered with Y or confirmed with Enter, Tab or Down.
bool AnswersAdd() {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M0232KHB] NOT ON FILE - ADD (Y/N):[H]<Y005801>";
  screen.YesNoAnswer = -1;
  AskYesNo();
  const int key = screen.LastKey;
  const bool confirmed = key == kKeyEnter || key == kKeyTab || key == kKeyDown || key == 'Y' || key == 'y';
  ShowMarkup("[M0232K]<>");
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1 && confirmed;
}

// Locks the vendor the slot stands on and reads it; false (told) when it is held
// elsewhere, cannot be read or was deleted.
bool TakeVendor(const std::string& vendorId) {
  auto& s = Shared();
  s.FileSlot = kVendorSlot;
  int16_t granted = 0;
  LockRecord(kVendorLock, granted);
  if (granted != -1) {
    ShowPayablesMessage("", s.Files.FileDescription[kVendorSlot] + " record: " + TrimTrailingBlanks(vendorId) +
                                " is in use by another program.");
    return false;
  }
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    UnlockRecord(kVendorLock);
    ShowPayablesMessage("", "Error seeking vendor record.  Please retry.");
    return false;
  }
  const std::string& record = s.Files.RecordBuffer[kVendorSlot];
  if (!record.empty() && record[0] == '\xFF') {
    UnlockRecord(kVendorLock);
    ShowPayablesMessage("", "Vendor record has just been deleted.");
    return false;
  }
  ShowMarkup("[M0236]" + MarkupLiteral(GetField(kVendorSlot, kVenName, record)) + "<>");
  return true;
}

}  // namespace

void EnterInvoices() {
  auto& screen = SharedScreen();
  ShowMarkup("[C]<>");
  std::string vendorId(6, ' ');
  for (;;) {
    ShowMarkup("[M0101LK]<>");
    UnlockRecord(kVendorLock);
    SetHotKeyBar("0 F10 - Menu ");
    const int16_t found = EnterVendorID(vendorId, 2, 1, "Vendor ID..............: ", "{2 0*0}");
    const int key = screen.LastKey;
    if (key == kKeyF10 || key == kKeyShiftF10) {
      screen.InputResult = static_cast<int16_t>(key);
      UnlockRecord(kVendorLock);
      ShowPayablesMenu();
      return;
    }
    if (found == kVendorPromptLeft || IsBlank(vendorId)) continue;
    if (found != kStatusOk) {
      if (!AnswersAdd()) continue;
      bool added = true;
      AddVendorOnTheFly(vendorId, false, added);
      if (Shared().FileStatus > 0 || !added) continue;
      const int leftWith = screen.LastKey;
      if (leftWith != kKeyEnter && leftWith != kKeyTab && leftWith != kKeyShiftTab) continue;
      // Added and locked under lock 1; read it as a vendor on file.
      Shared().FileSlot = kVendorSlot;
      ReadRecord();
      ShowMarkup("[M0236]" + MarkupLiteral(GetField(kVendorSlot, kVenName, Shared().Files.RecordBuffer[kVendorSlot])) +
                 "<>");
    } else if (!TakeVendor(vendorId)) {
      continue;
    }
    ShowPayablesMessage("", kProgramNotImplementedText);
    ShowMarkup("[C]<>");
  }
}

}  // namespace suite
