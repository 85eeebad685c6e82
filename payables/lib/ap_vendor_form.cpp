// The vendor form and a vendor added on the fly; see ap_vendor_form.h.
#include "payables/lib/ap_vendor_form.h"

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_writers.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Enters and checks vendors, and adds one for a caller that needs it at once. AddVendorOnTheFly
// first writes a record with just the ID, so that the ID is taken, then locks it, runs the form
// and either rewrites the record or, on F8, removes it. The definition, the labels, the Line
// values and the validator are tied together by screen line number, not field number, so a line
// inserted or moved here must be followed in all of them.
const std::string_view kVendorScreenDefinition =
    "2,\"Vendor Name\",3,26,25,\"!  80\",020\n"
    "3,\"Address\",4,26,25,\"!  80\",021\n"
    "4,\"Address\",5,26,25,\"!  80\",021\n"
    "5,\"Address\",6,26,25,\"!  80\",021\n"
    "6,\"Postal Code\",7,26,10,\"!  80\",022\n"
    "7,\"Telephone\",8,26,14,\"!  80\",023\n"
    "23,\"Contact\",9,26,25,\"!  80\",024\n"
    "24,\"G/L Account\",10,26,6,\"!G 80\",025\n"
    "27,\"Temporary Vendor\",11,26,1,\"!  80\",026\n"
    "19,\"1099 Employee\",12,26,1,\"!  80\",027\n"
    "20,\"1099 Type\",13,26,1,\"!  80\",028\n"
    "21,\"1099 Box\",14,26,1,\"!  80\",029\n"
    "22,\"Federal ID Number\",15,26,11,\"!  80\",030\n"
    "8,\"Calendar YTD Pur.\",17,26,13,\"!  80\",031\n"
    "9,\"Calendar YTD Pmt.\",18,26,13,\"!  80\",032\n"
    "25,\"Fiscal YTD Pur.\",17,42,13,\"!  80\",033\n"
    "26,\"Fiscal YTD Pmt.\",18,42,13,\"!  80\",034\n"
    "0,0,0,0,0,,000\n";

namespace {

// Lines of the vendor screen.
enum Line : int {
  // With the form's start at 1, a line number is also its edit-value index: G/L Account is field
  // 24 but the eighth line, so its value is ScreenNumbers[8].
  kLineName = 1, kLineGLAccount = 8, kLineTemporary = 9, kLine1099 = 10, kLineType = 11, kLineBox = 12,
  kLineFederalId = 13,
};

constexpr std::string_view k1099Types = "ABDGIMOPR";

// Only the last label ends in "<>", so ShowFormLabels shows them all as a single run.
const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = {
      "[M0232KRL]Vendor Name............:[R]", "Address................:[R]", "Address................:[R]",
      "Address................:[R]",           "Postal Code............:[R]", "Telephone..............:[R]",
      "Contact................:[R]",           "G/L Account Number.....:[R]", "Temporary Vendor (Y/N).:[R]",
      "1099 Vendor (Y/N)......:[R]",           "1099 Type (ABDGIMOPR)..:[R]", "1099 Box...............:[R]",
      "Federal ID Number......:[R]",           "[M0029]Calendar[S08]Fiscal[R]", "YTD Purchases..........:[R]",
      "YTD Payments...........:<>"};
  return labels;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }
// An empty text counts as a blank, so the type and box checks need no length test.
char First(const std::string& text) { return text.empty() ? ' ' : text[0]; }

// Differs from AskAcceptForm in that a back key abandons the form instead of returning to the
// fields.
AcceptResult AcceptVendor(bool newVendor) {
  auto& screen = SharedScreen();
  std::string answer;
  if (newVendor) {
    answer = InputPromptField("Accept (Y/N):", 20, 1, "Y", "YN", "{  8}", "");
  } else if (PayablesShared().ChangesAllowed == 'Y') {
    answer = InputPromptField("Accept (Y/N/D=Delete):", 20, 1, "Y", "YND", "{  8}", "");
  } else {
    ShowMarkup("[B]<>");
    InputPromptField("Changes/Deletions Not Allowed:", 20, 1, "%", "", "{  8}", "");
    // The answer is fixed to Y after the notice, so this prompt does not lead back into the fields
    // as an N would.
    answer = "Y";
  }
  const int key = screen.LastKey;
  ShowMarkup("[M2001K]<>");
  if (key == kKeyF8 || IsBackKey(key) || screen.InputResult > 1) return {FormAnswer::Abandon, 0};
  if (answer == "Y") return {FormAnswer::Yes, 0};
  if (answer == "D") return {FormAnswer::Delete, 0};
  return {FormAnswer::No, 0};
}

// Adds the record that reserves the ID: 0, 125 when the ID is on file, or a failure.
int16_t ReserveVendorId(const std::string& key, const std::string& record) {
  auto& s = Shared();
  UnitOfWork unit;
  s.FileSlot = kVendorSlot;
  s.Files.KeyNumber[kVendorSlot] = 1;
  s.Files.KeyValue[kVendorSlot] = key;
  s.Files.RecordBuffer[kVendorSlot] = record;
  AddRecord();
  // The commit is reached only after a successful add; a duplicate ID goes back as its status for
  // the caller to tell.
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return unit.Commit();
}

// Takes the reserving record back: its key entry, then the record itself.
int16_t RemoveVendor(const std::string& key, int32_t position) {
  auto& s = Shared();
  const int16_t handle = s.Files.FileHandle[kVendorSlot];
  UnitOfWork unit;
  int16_t status = 0;
  RemoveKeyEntry(handle, 1, key, position, status);
  // A status up to kStatusNoEntries does not stop the removal; only a higher one ends it before
  // the commit.
  if (status > kStatusNoEntries) return status;
  FreeRecordNumber(handle, position, status);
  if (status > kStatusNoEntries) return status;
  return unit.Commit();
}

std::string VendorFileDescription() { return Shared().Files.FileDescription[kVendorSlot]; }

}  // namespace

int ValidateVendorField(int line, uint16_t key) {
  auto& v = PayablesEditValues();
  auto& screen = SharedScreen();
  const bool all = line == 0;
  const bool back = IsBackKey(key);

  if (all || line == kLineGLAccount) {
    double account = v.ScreenNumbers[kLineGLAccount];
    // The account entry opens only when the cursor leaves this very line, with a zero account or
    // F2; the final check of the whole form never opens it.
    if (line == kLineGLAccount && (account == 0 || key == kKeyF2)) {
      // Starts as the present account, so the number stays as it was if nothing else is chosen.
      double chosen = account;
      EnterGLAccount(ScreenFieldRow(kVendorScreen, kLineGLAccount) - 1,
                     ScreenFieldColumn(kVendorScreen, kLineGLAccount) - 1, account, chosen);
      if (screen.LastKey == kKeyEscape && GLInterfaced()) return kLineGLAccount;
      account = chosen;
    }
    const char digit = PayablesShared().CompanyAccountDigit;
    const double normalized = NormalizeGLAccount(account, digit);
    if (normalized < 0) {
      ShowFormMessage("", InvalidAccountLengthText(digit));
      return kLineGLAccount;
    }
    // Stored before the account is looked up, so a refused number is shown in its normalized form.
    v.ScreenNumbers[kLineGLAccount] = normalized;
    if (!ValidateGLAccount(normalized)) {
      ShowFormMessage("014");
      return kLineGLAccount;
    }
  }

  const bool is1099 = v.ScreenIntegers[kLine1099] != 0;
  // References, so the assignments below change the edit values themselves.
  std::string& type = v.ScreenTexts[kLineType];
  std::string& box = v.ScreenTexts[kLineBox];
  if (all || line == kLine1099) {
    if (is1099 && v.ScreenIntegers[kLineTemporary] != 0) {
      ShowFormMessage("033");
      return kLine1099;
    }
    // The defaults are given only on leaving the 1099 line. In the final check a blank type is
    // refused instead of being filled in.
    if (is1099 && line == kLine1099) {
      if (IsBlank(type)) type = "M";
      if (IsBlank(box)) box = "1";
    }
    if (!is1099) {
      type = " ";
      box = " ";
      if (line == kLine1099 && !back) return kLineFederalId;  // forward past type and box
    }
  }
  if (!is1099) return line == kLineFederalId && back ? kLine1099 : 0;

  if ((all || line == kLineType) && k1099Types.find(First(type)) == std::string_view::npos) {
    ShowFormMessage("034");
    return kLineType;
  }
  if (all || line == kLineBox) {
    const char t = First(type);
    const char b = First(box);
    const bool fits = t == 'M' ? std::string_view("1235678").find(b) != std::string_view::npos
                               : t == 'I' ? b == '1' : true;
    if (!fits) {
      ShowFormMessage("035");
      return kLineBox;
    }
  }
  if ((all || line == kLineFederalId) && IsBlank(v.ScreenTexts[kLineFederalId])) {
    ShowFormMessage("080");
    return kLineFederalId;
  }
  return 0;
}

int EditVendorForm(std::string& record, bool newVendor) {
  PayablesForm form;
  form.slot = kVendorSlot;
  form.screen = kVendorScreen;
  form.start = 1;
  form.markupLine = kVendorMarkupLine;
  form.labels = Labels();
  // The fields open at once only for a new vendor with LastKey 0, so the caller must clear LastKey
  // just before. Otherwise the record is shown and the accept prompt comes first.
  form.showOnlyFirst = !(newVendor && SharedScreen().LastKey == 0);
  form.validate = ValidateVendorField;
  form.accept = [newVendor] { return AcceptVendor(newVendor); };
  return RunPayablesForm(form, record);
}

int16_t RewriteVendor(const std::string& vendorId, const std::string& record) {
  auto& s = Shared();
  UnitOfWork unit;
  // The key found is compared as well, so that a seek ending on another vendor cannot lead to that
  // vendor's record being overwritten.
  if (!SeekExactKey(kVendorSlot, 1, VendorKey(vendorId)) || s.Files.KeyValue[kVendorSlot] != VendorKey(vendorId)) {
    const int16_t status = s.FileStatus;
    s.FileStatus = status > kStatusKeyNotFound ? status : kStatusKeyNotFound;  // not on file, or the failure
    return s.FileStatus;
  }
  s.FileSlot = kVendorSlot;
  s.Files.RecordBuffer[kVendorSlot] = record;
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  s.FileStatus = unit.Commit();
  return s.FileStatus;
}

// The result is only ever set to false here, so the caller must set it to true before the call.
void AddVendorOnTheFly(const std::string& vendorId, bool /*controlReport*/, bool& result) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  LoadScreenDefinition(kVendorSlot, kVendorScreen, kVendorMarkupLine, kVendorScreenDefinition);
  const std::string id = PadText(vendorId, 6);
  const std::string key = VendorKey(id);
  std::string record = ClearRecordFields(kVendorSlot);
  SetFieldText(kVendorSlot, kVenId, id, record);

  const int16_t added = WriteChangeWithRetry(VendorFileDescription(), [&] { return ReserveVendorId(key, record); });
  if (added != kStatusOk) {
    result = false;
    s.FileSlot = kVendorSlot;
    s.FileStatus = added;
    if (added == kStatusDuplicateKey) {
      ShowPayablesMessage("110");
      // Set again after the message so that the caller finds the duplicate status whatever the
      // message box did to it.
      s.FileStatus = added;
      return;
    }
    if (added == kStatusBusy) return;  // told as in use; the user chose not to try again
    ReportPayablesFileError();
  }
  // Kept now because later file work can move the slot's position; both the lock and the removal
  // need this record.
  const int32_t position = s.Files.RecordPosition[kVendorSlot];

  // A list of one record, closed by the zero handle. Its lock number 1 is the one passed to
  // UnlockRecord below.
  s.LockListHandle[0] = s.Files.FileHandle[kVendorSlot];
  s.LockListPosition[0] = position;
  s.LockListNumber[0] = 1;
  s.LockListHandle[1] = 0;
  int16_t locked = 0;
  LockRecordList(0, locked);
  if (locked != kStatusOk) {
    ShowPayablesMessage("", VendorFileDescription() + " record: " + TrimTrailingBlanks(id) +
                                " is in use by another program. Please try again later.");
    result = false;
    s.FileStatus = 0;
    return;
  }

  screen.LastKey = 0;  // a new vendor opens with its fields to fill in
  const int answer = EditVendorForm(record, true);
  if (answer == -1) {
    const int16_t written = WriteChangeWithRetry(VendorFileDescription(), [&] { return RewriteVendor(id, record); });
    s.FileSlot = kVendorSlot;
    if (written == kStatusBusy) {  // told as in use: the vendor keeps its ID alone
      result = false;
      s.FileStatus = 0;
      return;
    }
    s.FileStatus = written;
    ReportPayablesFileError();
    screen.LastKey = kKeyEnter;
  } else if (answer == 2 && screen.LastKey == kKeyF8) {
    result = false;
    const int16_t removed = WriteChangeWithRetry(VendorFileDescription(), [&] { return RemoveVendor(key, position); });
    UnlockRecord(1);
    s.FileSlot = kVendorSlot;
    // A busy record was already told to the user, so it becomes 0 and is not reported a second
    // time.
    s.FileStatus = removed == kStatusBusy ? 0 : removed;
    ReportPayablesFileError();
    // Set last, since the removal and its messages may have changed the key, and the caller can
    // then see that F8 ended the form.
    screen.LastKey = kKeyF8;
    return;
  }
  // The vendor slot stands on the new vendor for the caller.
  SeekExactKey(kVendorSlot, 1, key);
  s.FileStatus = 0;
}

}  // namespace suite
