// "P - Set Printer Assignments": the printers of this workstation's invoicing
// reports (control reports, invoices, the invoice register, the backorder report,
// the inventory activity report), numbers 1, 12, 13, 14 and 15 of its receivables
// printer record.
//
// Invariants:
// - The printer record is read and rewritten under its lock (lock 2), rewritten
//   before the lock is released; the fifteen numbers invoicing does not use stay
//   as the record holds them.
// - Only a printer of the printer table that is set up can be chosen.
#include <array>
#include <string>
#include <vector>

#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "invoicing/bilkeep/options_steps.h"
#include "invoicing/lib/invoicing_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/printer_table.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::bilkeep {
namespace {

constexpr int16_t kPrinterLock = 2;
// The entries of the printer record invoicing prints by, in screen order.
constexpr std::array<size_t, 5> kEntries = {0, 11, 12, 13, 14};

const char* const kLabels =
    "[C][M0101KLM0301]Printer Assignments[M0501]Control Reports...............:"
    "[M0601]Print Invoices................:[M0701]Invoice Register..............:"
    "[M0801]Backorder Report..............:[M0901]Inventory Activity Report.....:"
    "[M1101]Accept (Y/N)...:<>";

// Why a printer number cannot be taken, or "".
std::string Refusal(const std::string& typed) {
  const char n = typed.empty() ? ' ' : typed[0];
  if (n < '1' || n > '4') return "Invalid printer number.  Printer numbers must between 1 and 4.";
  if (IsBlankText(SharedPrinterTable().Printers[static_cast<size_t>(n - '0')].Name))
    return std::string("Printer number ") + n + " has not been set up.";
  return "";
}

// The pick list of the printers that are set up, on `current`; the number chosen,
// or `current` when the list was left.
std::string PickPrinter(const std::string& current) {
  auto& screen = SharedScreen();
  std::vector<std::string> lines;
  std::string numbers;
  int highlight = 0;
  for (int p = 1; p <= kPrinterCount; ++p) {
    const PrinterEntry& e = SharedPrinterTable().Printers[static_cast<size_t>(p)];
    if (IsBlankText(e.Name)) continue;
    numbers += static_cast<char>('0' + p);
    lines.push_back(MarkupLiteral(std::to_string(p) + " - " + PadText(e.Name, 30) + " " + PadText(e.Code, 4)));
    if (!current.empty() && current[0] == '0' + p) highlight = static_cast<int>(lines.size());
  }
  if (lines.empty()) {
    Message("", "No printers are set up.");
    return current;
  }
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = "04Y" + TwoDigits(highlight) + "0310535147801" + TwoDigits(static_cast<int>(lines.size())) +
                        "< Select Printer >";
  for (size_t k = 0; k < lines.size(); ++k) screen.MenuLines[k + 1] = lines[k];
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines.assign(kMenuLineCount, "");
  if (choice >= 1 && choice < 200 && choice <= static_cast<int16_t>(lines.size()))
    return std::string(1, numbers[static_cast<size_t>(choice - 1)]);
  return current;
}

}  // namespace

void EditPrinterAssignments() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::Printer);
  const std::string terminal = ProgramShared().TerminalId;
  if (slot == 0 || LockTerminalPrinterRecord(kPrinterLock, slot) != -1) {
    Message("", "Invoicing Printer Assignments Record for Terminal " + terminal + " is in use by another program.");
    return;
  }
  const auto release = [&] { UnlockRecord(kPrinterLock); };
  if (!ReadRecordByExactKey(slot, 1, PrinterAssignmentKey(terminal, "AR"))) {
    release();
    Message("", "Invoicing Printer Assignments Record for Terminal " + terminal + " not found.");
    return;
  }
  PrinterAssignmentRecord record = PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  const int32_t position = s.Files.RecordPosition[static_cast<size_t>(slot)];
  std::array<std::string, kEntries.size()> typed;
  for (size_t k = 0; k < kEntries.size(); ++k) typed[k] = std::string(1, record.printerNumber[kEntries[k]]);
  std::vector<CycleField> fields;
  for (size_t k = 0; k < kEntries.size(); ++k)
    fields.push_back({"[H]<C{2 80}" + TwoDigits(5 + static_cast<int>(k)) + "3301203>", typed[k]});

  SetHotKeyBar("2 F2 - Lookup|8 F8 - Undo|0 F10 - Done");
  ShowMarkup(kLabels);
  ShowFields(fields);
  bool save = false;
  while (true) {
    const CycleEnd end = EditFieldCycle(
        fields, 0, false,
        [&](size_t k) {
          const std::string why = Refusal(TrimRight(typed[k]));
          if (!why.empty()) Message("", why);
          return why.empty();
        },
        [&](size_t k, uint16_t key) {
          if (key == kKeyF2) typed[k] = PickPrinter(TrimRight(typed[k]));
        });
    if (end == CycleEnd::Undo) break;
    screen.MarkupStart = 0;
    screen.MarkupText() = "[H]<Y111801>";
    screen.MarkupLines[1].clear();
    screen.YesNoAnswer = -1;
    AskYesNo();
    if (screen.InputResult > 1) break;  // Escape: the numbers stay as stored
    if (screen.YesNoAnswer != -1) continue;
    save = true;
    break;
  }
  if (save) {
    for (size_t k = 0; k < kEntries.size(); ++k) record.printerNumber[kEntries[k]] = typed[k][0];
    s.FileSlot = slot;
    s.Files.RecordPosition[static_cast<size_t>(slot)] = position;
    PrinterAssignmentRecordLayout().Pack(record, s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    RewriteRecord();  // before the lock goes, so nobody writes in between
    if (s.FileStatus == kStatusOk) CopyPrinterNumbers(record);
    else Message("", "The printer assignments could not be rewritten (error " + std::to_string(s.FileStatus) + ").");
  }
  release();
}

}  // namespace suite::bilkeep
