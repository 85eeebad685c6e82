// The vendor taken by a payables function and the vendor loop; see ap_vendor_loop.h.
#include "payables/lib/ap_vendor_loop.h"

#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Takes a vendor under lock 1 and hands it to a function's own work, again and again until the
// prompt is left. RunVendorLoop searches for the entered ID, LockVendor locks the record found,
// and ReadTakenVendor reads it only after that, so the copy handed on is the record as it stands
// under the lock. The steps share the slot and record position in the shared block, so the vendor
// slot must still stand on the vendor when they run.
bool LockVendor(const std::string& vendorId) {
  auto& s = Shared();
  s.FileSlot = kVendorSlot;
  int16_t granted = 0;
  LockRecord(kVendorLock, granted);
  if (granted == -1) return true;
  ShowPayablesMessage("", s.Files.FileDescription[kVendorSlot] + " record: " + TrimTrailingBlanks(vendorId) +
                              " is in use by another program.");
  return false;
}

bool ReadTakenVendor(std::string& record) {
  auto& s = Shared();
  s.FileSlot = kVendorSlot;
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    UnlockRecord(kVendorLock);
    ShowPayablesMessage("", "Error seeking vendor record.  Please retry.");
    return false;
  }
  record = s.Files.RecordBuffer[kVendorSlot];
  // The vendor can be marked deleted between the search and the lock, so the mark is tested on the
  // copy read under the lock.
  if (!record.empty() && record[0] == '\xFF') {
    UnlockRecord(kVendorLock);
    ShowPayablesMessage("", "Vendor record has just been deleted.");
    return false;
  }
  ShowMarkup("[M0236]" + MarkupLiteral(GetField(kVendorSlot, kVenName, record)) + "<>");
  return true;
}

int RunVendorLoop(const VendorLoopTexts& texts, const std::function<void(const TakenVendor&)>& perVendor) {
  auto& s = Shared();
  std::string vendorId(6, ' ');
  for (;;) {
    ShowMarkup(texts.banner);
    ClearScreenRows(2, 21);
    // Releases the vendor of the previous pass, whether its work was done or its read failed. The
    // first pass holds none yet.
    UnlockRecord(kVendorLock);
    const int16_t found = EnterVendorID(vendorId, 2, 1, texts.prompt, "{2}");
    const int key = SharedScreen().LastKey;
    if (found == kVendorPromptLeft) {
      if (key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab || key == kKeyF10 || key == kKeyShiftF10) {
        UnlockRecord(kVendorLock);
        return key;
      }
      continue;
    }
    if (IsBlankText(vendorId)) continue;
    if (found != kStatusOk) {
      // The search stood on the next vendor on file, if any: the prompt offers it.
      const bool stoodOnNext = s.FileStatus == kStatusKeyNotFound;
      // Taken, like the status above, before the message is shown, while the shared block still
      // holds what the search left.
      const std::string next = s.Files.KeyValue[kVendorSlot];
      ShowPayablesMessage("019");
      if (stoodOnNext && !next.empty()) vendorId = PadText(next, 6);
      continue;
    }
    if (!LockVendor(vendorId)) continue;
    TakenVendor vendor;
    vendor.id = vendorId;
    vendor.position = s.Files.RecordPosition[kVendorSlot];
    if (!ReadTakenVendor(vendor.record)) continue;
    perVendor(vendor);
  }
}

}  // namespace suite
