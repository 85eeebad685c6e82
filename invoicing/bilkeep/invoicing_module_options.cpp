// "O - Set Module Options": the invoicing fields of the receivables options record
// (menus, the inventory interface, invoice numbering, job cost, the format options
// of the standard invoice forms) and the invoice message, then, on request, the
// customised invoice editor.
//
// Invariants:
// - Nothing is written before the user accepts; then the options record (read
//   again) and the message are written in one unit of work, and the use-menus
//   flag goes into the parameter string.
// - "Use Inventory in Invoicing" is never turned on without inventory installed,
//   nor changed while a current invoice waits to be posted: posting would then
//   treat invoices entered one way by the other rule.
#include <cstdlib>
#include <string>

#include "common/records/suite_records.h"
#include "invoicing/bilkeep/options_steps.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::bilkeep {
namespace {

constexpr int kInvoicingModule = 4;
constexpr int kInventoryModule = 5;

const char* const kLabels =
    "[CM0125L]Use Menus....................:[M0225]Use Inventory in Invoicing...:"
    "[M0325]Automatic Invoice Numbering..:[M0425]Starting Invoice Number......:"
    "[M0525]Ending Invoice Number........:[M0625]Reset Invoice Number.........:"
    "[M0725]Update to Job Cost...........:[M0925]---- Invoice Format Options ----"
    "[M1025]Print Company Name...........:[M1125]Print Field Titles...........:"
    "[M1225]Print Inventory Dept. Code...:[M1425]Invoice Message:<>";

// The form's values.
struct ModuleOptionsForm {
  std::string useMenus, useInventory, autoNumbering, updateJobCost, printCompany, printTitles, printDepartment;
  double startNumber = 0, endNumber = 0, resetNumber = 0;
  std::array<std::string, 4> message;
};

std::string YesNo(char flag) { return flag == 'Y' ? "Y" : "N"; }
double NumberOf(const std::string& digits) { return std::atof(TrimBoth(digits).c_str()); }

ModuleOptionsForm Load(const ArOptionsRecord& o) {
  ModuleOptionsForm f;
  f.useMenus = YesNo(o.useMenus);
  f.useInventory = YesNo(o.useInventory);
  f.autoNumbering = YesNo(o.autoNumbering);
  f.updateJobCost = YesNo(o.updateJobCost);
  f.printCompany = YesNo(o.printCompanyName);
  f.printTitles = YesNo(o.printFieldTitles);
  f.printDepartment = YesNo(o.printDepartment);
  f.startNumber = NumberOf(o.nextInvoiceNumber);
  f.endNumber = NumberOf(o.highestInvoiceNumber);
  f.resetNumber = NumberOf(o.restartInvoiceNumber);
  InvoiceMessageRecord message;
  ReadWriteInvoiceMessage(message, 0);
  f.message = message.lines;
  return f;
}

std::vector<CycleField> FieldsOf(ModuleOptionsForm& f) {
  return {{"[H]<Y{  80}015701206>", f.useMenus},        {"[H]<Y{  80}025701082>", f.useInventory},
          {"[H]<Y{  80}035701114>", f.autoNumbering},   {"[H]<N{  80}045706115>", f.startNumber},
          {"[H]<N{  80}055706116>", f.endNumber},       {"[H]<N{  80}065706121>", f.resetNumber},
          {"[H]<Y{  80}075701263>", f.updateJobCost},   {"[H]<Y{  80}105701016>", f.printCompany},
          {"[H]<Y{  80}115701017>", f.printTitles},     {"[H]<Y{  80}125701261>", f.printDepartment},
          {"[H]<A{  80}152545264>", f.message[0]},      {"[H]<A{  80}162545264>", f.message[1]},
          {"[H]<A{  80}172545264>", f.message[2]},      {"[H]<A{  80}182545264>", f.message[3]}};
}

// Whether the invoice header file holds a current invoice (a key beginning "C").
// The options file is held alone here, so no program that writes invoices runs
// meanwhile; a file that cannot be read counts as holding one.
bool CurrentInvoicesOnFile() {
  const auto name = InvoicingFileName(InvoicingShared().InvoicingDataPath, InvoicingFile::Header,
                                      ProgramShared().CompanyCode);
  if (!name || !FileOnDisk(*name)) return false;
  int16_t handle = 0, status = 0;
  OpenKeyedFileDenyWrite(*name, handle, status);
  if (status != kStatusOk) return true;
  std::string key;
  int32_t record = 0;
  FirstKey(handle, 1, key, record, status);
  CloseFileHandle(handle);
  if (status == kStatusNoEntries || status == kStatusEndOfKey) return false;
  return status != kStatusOk && status != kStatusFoundNewKey ? true : !key.empty() && key[0] == kCurrentInvoice;
}

// The checks of the whole form; the index of the field to go back to, or -1.
int CheckForm(const ModuleOptionsForm& f, const ArOptionsRecord& stored) {
  const auto& installed = SuiteCopies().InstalledModules;
  if (f.useInventory == "Y" && installed[kInventoryModule - 1] != kModuleInstalled) {
    Message("", "Inventory not installed. The Use Inventory in Invoicing option cannot be set to Y unless "
                "Inventory is installed.");
    return 1;
  }
  if (f.useInventory != YesNo(stored.useInventory) && installed[kInvoicingModule - 1] == kModuleInstalled &&
      CurrentInvoicesOnFile()) {
    Message("", "Not all invoices have been posted.  You cannot change this option until all invoices have been "
                "posted.\r\rTo post your invoices, run the Post Invoices program on the Invoicing Processing Menu.");
    return 1;
  }
  return -1;
}


// The options record read again with the form's fields, and the message, in one
// unit of work; 0 or the status that stopped it.
int16_t WriteForm(const ModuleOptionsForm& f, ArOptionsRecord& written) {
  auto& s = Shared();
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::Options);
  UnitOfWork unit;
  if (int16_t st = JoinUnitNow(slot); st != kStatusOk) return st;
  if (!ReadArRecordByKey(slot, std::string(kArOptionsKey))) return s.FileStatus == kStatusOk ? kStatusKeyNotFound : s.FileStatus;
  ArOptionsRecord o = ArOptionsLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  o.autoNumbering = f.autoNumbering[0];
  o.nextInvoiceNumber = PadNumber(static_cast<int>(f.startNumber), kInvoiceNumberLength, 0);
  o.highestInvoiceNumber = PadNumber(static_cast<int>(f.endNumber), kInvoiceNumberLength, 0);
  o.restartInvoiceNumber = PadNumber(static_cast<int>(f.resetNumber), kInvoiceNumberLength, 0);
  o.useInventory = f.useInventory[0];
  o.printCompanyName = f.printCompany[0];
  o.printFieldTitles = f.printTitles[0];
  o.useMenus = f.useMenus[0];
  o.updateJobCost = f.updateJobCost[0];
  o.printDepartment = f.printDepartment[0];
  s.FileSlot = slot;
  ArOptionsLayout().Pack(o, s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  InvoiceMessageRecord message;
  message.key = std::string(kInvoiceMessageKey);
  message.lines = f.message;
  ReadWriteInvoiceMessage(message, 1);
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  const int16_t status = unit.Commit();
  if (status == kStatusOk) written = o;
  return status;
}

void Save(const ModuleOptionsForm& f, OptionsSession& session) {
  ArOptionsRecord written;
  const int16_t status = WriteRetryingWhenBusy("S/I OPTIONS FOR " + ProgramShared().CompanyCode,
                                               [&] { return WriteForm(f, written); });
  if (status != kStatusOk) {
    if (status != kStatusBusy)
      Message("", "The invoicing options could not be written (error " + std::to_string(status) + ").  Nothing was "
                  "changed.");
    return;
  }
  session.options = written;
  ArShared().Options = written;
  ProgramShared().MenuReturnFlag = std::string(1, written.useMenus);
  std::string& p = ParameterString();
  SetParameterField(p, kMenuReturnFlag, std::string(1, written.useMenus));
  StoreParameterString(p);
}

}  // namespace

void EditModuleOptions(OptionsSession& session) {
  ModuleOptionsForm form = Load(session.options);
  std::vector<CycleField> fields = FieldsOf(form);
  size_t start = 0;
  SetHotKeyBar("8 F8 - Undo|0 F10 - Done");
  ShowMarkup(kLabels);
  ShowFields(fields);
  while (true) {
    if (EditFieldCycle(fields, start, false, [](size_t) { return true; }) == CycleEnd::Undo) return;
    if (const int back = CheckForm(form, session.options); back >= 0) {
      start = static_cast<size_t>(back);
      continue;
    }
    start = 0;
    const Answer accept = Ask("[M2025KL]ACCEPT (Y/N):[H]<Y{  8}003901262>");
    if (accept == Answer::Escape || accept == Answer::Undo) return;
    if (accept == Answer::No) continue;
    const Answer edit = Ask("[M2025KL]EDIT CUSTOMIZED INVOICE (Y/N): [H]<Y{  8}000001265>");
    if (edit == Answer::Escape) continue;
    if (edit == Answer::Undo) return;
    if (edit == Answer::Yes) {
      const int result = EditCustomizedInvoice(session.editor);
      if (result == kEditorLeave) return;
      if (result == kEditorBack) {
        ShowMarkup(kLabels);
        ShowFields(fields);
        continue;
      }
    }
    Save(form, session);
    return;
  }
}

}  // namespace suite::bilkeep
