// "B - Automatic File Backup" (the codes of five programs, not offered with several
// workstations) and "P - Set Printer Assignments" (the printer numbers of this
// workstation's sixteen reports).
//
// Invariants:
// - The printer record is read and rewritten under its lock (lock 2) in a slot of its
//   own, and rewritten before the lock is released.
// - Each screen saves only on its own "Y"; leaving it puts the values back.
#include <string>
#include <vector>

#include "assets/fixkeep/options_steps.h"
#include "assets/lib/fa_files.h"
#include "assets/lib/fa_shared.h"
#include "assets/lib/options_rules.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/printer_table.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::fixkeep {
namespace {

constexpr int16_t kPrinterLock = 2;

// Builds the markup of one entry field: type, key set, then row, column and length in two digits
// each and the help number in three. Field('C', "{!   0}", 5, 55, 1, 900) gives "[H]<C{!
// 0}055501900>". The ">" has to stay last, because EditForm cuts off the final character and puts
// "!" there to show a field without asking for it.
std::string Field(char type, const std::string& keys, int row, int column, int length, int help) {
  return "[H]<" + std::string(1, type) + keys + TwoDigits(row) + TwoDigits(column) + TwoDigits(length) +
         (help < 100 ? "0" : "") + (help < 10 ? "0" : "") + std::to_string(help) + ">";
}

// The first slot after the file table, for the printer assignment file.
int16_t FreeSlot() {
  const auto& files = Shared().Files;
  // A handle of 0 marks an unused slot. Slots count from 1, which leaves 0 free to tell the caller
  // that none is left.
  for (int slot = 1; slot <= kFileSlots; ++slot)
    if (files.FileHandle[static_cast<size_t>(slot)] == 0) return static_cast<int16_t>(slot);
  return 0;
}

// Opens the printer assignment file in `slot` beside the open table.
bool OpenPrinterFile(int16_t slot) {
  auto& s = Shared();
  // OpenSlotFiles opens the whole table: the table's names stay, the printer file joins it.
  s.Files.FileName[static_cast<size_t>(slot)] = std::string(kPrinterAssignmentFileName);
  s.Files.FileDescription[static_cast<size_t>(slot)] = "Q.T.A Printer Assignment File";
  s.Files.FileMode[static_cast<size_t>(slot)] = kModeShared;
  ClearSlotNamesFrom(static_cast<size_t>(slot) + 1);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  return status == kStatusOk;
}

// Closes by the same whole-table open, this time without the printer file's name, so the module's
// other files are open again afterwards.
void ClosePrinterFile(int16_t slot) {
  ClearSlotNamesFrom(static_cast<size_t>(slot));
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
}

}  // namespace

void EditBackupCodes(OptionsSession& session) {
  if (session.multiUser) return;
  std::string stored = session.options.backupFlags;
  // Pads to 21 so that the first five positions can be read even from a short or empty value;
  // positions 5 to 20 go back as they were. A blank code is shown as N: stored "Y N" gives Y, N,
  // N, N, N.
  stored.resize(21, ' ');
  std::vector<std::string> codes(5);
  for (size_t k = 0; k < 5; ++k) codes[k] = std::string(1, stored[k] == ' ' ? 'N' : stored[k]);
  std::vector<FormField> fields;
  for (size_t k = 0; k < 5; ++k) fields.push_back({Field('C', "{!   0}", 5 + static_cast<int>(k), 55, 1, 900), codes[k]});
  while (true) {
    ShowMarkup("[C][M0101KLM0323]Automatic File Backup"
               "[RRM0023]Maintain Fixed Asset File.....:[RM0023]Maintain Fixed Asset Options..:"
               "[RM0023]Purge Asset File..............:[RM0023]Transfer to General Ledger....:"
               "[RM0023]Process End of Year...........:[M1523]Accept (Y/N)...:<>");
    // The form's result is not used: F8 and F10 both lead to the accept question, which alone
    // decides about saving. Codes are judged in capitals, as they are saved, and an empty one as a
    // blank.
    EditForm(fields, [&](size_t i) {
      FormCheck c;
      c.code = CheckBackupCode(UpperCase(codes[i]).empty() ? ' ' : UpperCase(codes[i])[0]);
      return c;
    });
    const AcceptAnswer a = AskChainAccept("[M1523]Accept (Y/N)...:[H]<Y154001>");
    if (a == AcceptAnswer::Back || a == AcceptAnswer::Discard) return;  // the codes stay as stored
    // Shows the form again with the codes as typed, not as stored.
    if (a == AcceptAnswer::No) continue;
    // The change is made on a copy, which the session takes over only after the rewrite succeeded,
    // so session and record agree when it fails.
    FixedAssetOptions options = session.options;
    for (size_t k = 0; k < 5; ++k) stored[k] = UpperCase(codes[k])[0];
    options.backupFlags = stored;
    if (RewriteOptionsRecord(options)) session.options = options;
    else ShowFaMessage("", "The Fixed Assets options record could not be rewritten.");
    return;
  }
}

// The record stays locked while the user edits. Once the lock is granted, each way out has to
// unlock first and then close the file.
void EditPrinterAssignments() {
  auto& s = Shared();
  const int16_t slot = FreeSlot();
  if (slot == 0 || !OpenPrinterFile(slot)) {
    ShowFaMessage("", "Cannot read Fixed Assets Printer Assignments Record for Terminal " + ProgramShared().TerminalId);
    return;
  }
  // Locked and read (on a single workstation nothing is locked; the record is read here).
  if (LockTerminalPrinterRecord(kPrinterLock, slot) != -1) {
    ClosePrinterFile(slot);
    return;
  }
  if (!ReadFixedAssetsPrinterRecord(slot)) {
    UnlockRecord(kPrinterLock);
    ClosePrinterFile(slot);
    ShowFaMessage("", "Cannot read Fixed Assets Printer Assignments Record for Terminal " + ProgramShared().TerminalId);
    return;
  }
  // Kept so that the rewrite can be aimed at the record read here, whatever happens to the slot's
  // position during the editing.
  const int32_t position = s.Files.RecordPosition[static_cast<size_t>(slot)];
  PrinterAssignmentRecord record = FaShared().Printers;
  std::vector<std::string> numbers(16);
  for (size_t k = 0; k < 16; ++k) numbers[k] = std::string(1, record.printerNumber[k]);
  std::vector<FormField> fields;
  // Report k sits on row 3 + k, so the sixteen fill rows 3 to 18. The same index picks its label
  // in kReports and its place in printerNumber, so the three must keep one order.
  for (size_t k = 0; k < 16; ++k) fields.push_back({Field('C', "{!2 80}", 3 + static_cast<int>(k), 35, 1, 901), numbers[k]});
  static const char* const kReports[16] = {
      "Interim Depreciation Schedule..:", "Pro Forma Schedule.............:", "Expanded Depreciation Schedule.:",
      "Asset Acquisition Schedule.....:", "Asset Disposition Schedule.....:", "Cumulative Timing Differences..:",
      "Investment Tax Credit Schedule.:", "ITC Recapture Schedule..... ...:", "Property Control Report........:",
      "Individual Disposition Report..:", "List Asset File................:", "Depreciation Inquiry...........:",
      "Lead Schedule Inquiry..........:", "Purge Asset File...............:", "Transfer to General Ledger.....:",
      "Process End of Year............:"};
  // Each piece ends with an open bracket that the next one completes: the first report gets
  // "[RRM0001]", the following ones "[RM0001]", and the last bracket becomes "[M2001]" before the
  // accept text.
  std::string labels = "[C][M0101KLM0101]Printer Assignments[R";
  for (size_t k = 0; k < 16; ++k) labels += std::string("RM0001]") + kReports[k] + "[";
  labels += "M2001]Accept (Y/N)...:<>";
  bool save = false;
  while (true) {
    ShowMarkup(labels);
    EditForm(
        fields,
        [&](size_t i) {
          FormCheck c;
          c.text = CheckPrinterNumber(numbers[i].empty() ? ' ' : numbers[i][0]);
          return c;
        },
        [&](size_t i, uint16_t key) {
          // EditForm passes on only keys it does not handle itself and ignores the answer given
          // here; it then asks for the same field again, which shows a number picked from the
          // list.
          if (key != kKeyF2) return false;
          std::vector<std::string> lines;
          std::vector<char> which;
          for (int p = 1; p <= kPrinterCount; ++p) {
            const PrinterEntry& e = SharedPrinterTable().Printers[static_cast<size_t>(p)];
            // Printers without a name are left out, so a line's place can differ from its printer
            // number, and which keeps the link. With only printers 1 and 3 named, choice 2 reads
            // which[1] and gives '3'. Choice 0 leaves the number alone.
            if (TrimRight(e.Name).empty()) continue;
            lines.push_back(MarkupLiteral(std::to_string(p) + " - " + PadText(e.Name, 30) + " " + PadText(e.Code, 4)));
            which.push_back(static_cast<char>('0' + p));
          }
          if (lines.empty()) return true;
          const int choice =
              PickFromLines("04Y000310535147801" + TwoDigits(static_cast<int>(lines.size())) + "< Select Printer >", lines);
          if (choice > 0) numbers[i] = std::string(1, which[static_cast<size_t>(choice - 1)]);
          return true;
        });
    const AcceptAnswer a = AskChainAccept("[M2001]Accept (Y/N)...:[H]<Y201801>");
    if (a == AcceptAnswer::No) continue;
    // Back and Discard leave save false but still run on to the unlock and close below, instead of
    // returning here.
    save = a == AcceptAnswer::Yes;
    break;
  }
  if (save) {
    // A number left empty is stored as printer 1.
    for (size_t k = 0; k < 16; ++k) record.printerNumber[k] = numbers[k].empty() ? '1' : numbers[k][0];
    s.FileSlot = slot;
    s.Files.RecordPosition[static_cast<size_t>(slot)] = position;
    PrinterAssignmentRecordLayout().Pack(record, s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    RewriteRecord();  // before the lock goes, so nobody writes in between
    // The shared assignments follow only a successful rewrite, so they never run ahead of the
    // record.
    if (s.FileStatus == kStatusOk) {
      FaShared().Printers = record;
      CopyPrinterNumbers(record);
    } else {
      ShowFaMessage("", "The printer assignments could not be rewritten.");
    }
  }
  UnlockRecord(kPrinterLock);
  ClosePrinterFile(slot);
}

}  // namespace suite::fixkeep
