// The installation of invoicing for a company (its four invoice files created, the
// default form layouts written, the company record marked installed), and the
// closing step of the options: the inventory module's hold as the inventory
// interface changed, an installation left unfinished abandoned.
//
// Invariants:
// - The company record changes only under its lock (lock 1), read again under it,
//   so what another workstation changed in it meanwhile stays.
// - Invoicing is marked installed only after all four files were made; a file that
//   exists is replaced only when the user says so, after being told it is there.
// - The inventory hold's handle travels in the parameter string (position 112) to
//   the programs that follow, as every module hold does.
#include <string>

#include "common/frame/company_record_change.h"
#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "invoicing/bilkeep/options_steps.h"
#include "invoicing/lib/invoice_layouts.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::bilkeep {
namespace {

constexpr int kInvoicingModule = 4;
constexpr int16_t kCompanyLock = 1;

// Creates one invoice file; false (told) when it could not be made or the user kept
// the one on file.
bool CreateOneFile(InvoicingFile file) {
  const std::string description(InvoicingFileCreateDescription(file));
  const auto name = InvoicingFileName(InvoicingShared().InvoicingDataPath, file, ProgramShared().CompanyCode);
  if (!name) {
    Message("", "Error Creating " + description);
    return false;
  }
  if (FileOnDisk(*name) || FileOnDisk(KeyFileName(*name))) {
    if (!AskMessageBoxYesNo("", description + " already exists.", "02]Delete the old file (Y/N)..:[H]<Y003001204>", false))
      return false;
    int16_t status = 0;
    DeleteKeyedFile(*name, status);
    if (status != kStatusOk) {
      Message("", "Error Creating " + description);
      return false;
    }
  }
  ShowMarkup("[M0101KL][M0520][H]Creating " + MarkupLiteral(description) + "<>");
  if (CreateInvoicingFile(file, *name) != kStatusOk) {
    Message("", "Error Creating " + description);
    return false;
  }
  return true;
}

}  // namespace

bool ChangeInvoicingEntry(char installedFlag, bool blankPath) {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::Company);
  while (true) {
    if (slot == 0 || !SeekExactKey(slot, 1, CompanyRecordKey(co))) return false;
    int16_t granted = 0;
    LockRecord(kCompanyLock, granted);
    if (granted == -1) {
      ReadRecord();
      bool written = false;
      if (s.FileStatus == kStatusOk) {
        CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
        company.installed[kInvoicingModule - 1] = installedFlag;
        if (blankPath) company.moduleDataPath[kInvoicingModule - 1] = std::string(kModulePathWidth, ' ');
        s.FileSlot = slot;
        CompanyRecordLayout().Pack(company, s.Files.RecordBuffer[static_cast<size_t>(slot)]);
        RewriteRecord();
        written = s.FileStatus == kStatusOk;
        if (written) {
          ArShared().Company = company;
          CopyCompanyRecord(company);
        }
      }
      UnlockRecord(kCompanyLock);
      if (!written) Message("", "The company record could not be rewritten (error " + std::to_string(s.FileStatus) + ").");
      return written;
    }
    if (!AskMessageBoxYesNo("", CompanyRecordInUseText(co), "03K][H]RETRY - Y/N:<Y001601>", true))
      return false;
  }
}

Creation CreateInvoicingFiles() {
  const Answer go = Ask("[M0510KL]Ready to Create Invoicing Files - Continue (Y/N)..:[H]<Y006201203>");
  ShowMarkup("[M0510K]<>");
  if (go == Answer::Escape || go == Answer::Undo) return Creation::Back;
  if (go == Answer::No) return Creation::Leave;
  for (InvoicingFile file : {InvoicingFile::Header, InvoicingFile::Detail, InvoicingFile::RepeatingHeader,
                             InvoicingFile::RepeatingDetail})
    if (!CreateOneFile(file)) return Creation::Leave;
  ShowMarkup("[M0520K]<>");
  // The forms are printed from these; a pair that cannot be written reads as its
  // default, so the installation goes on.
  if (const int16_t status = WriteMissingInvoiceLayouts(); status != kStatusOk)
    Message("", "The default invoice form layouts could not be written (error " + std::to_string(status) + ").");
  // Marked installed; when the company record stays out of reach, the menu finds the
  // installation unfinished and undoes it.
  ChangeInvoicingEntry(kModuleInstalled, false);
  CloseAllFiles();
  return Creation::Installed;
}

void CloseInvoicingOptions(const OptionsSession& session) {
  auto& screen = SharedScreen();
  const char now = ArShared().Options.useInventory;
  const int position = kFirstModuleHandlePosition + 2 * (5 - 1);  // inventory, module 5
  std::string& p = ParameterString();
  if (session.useInventoryAtStart != 'Y' && now == 'Y') {
    const std::string file = ModuleSemaphoreFile(InvoicingShared().InventoryDataPath, "IN", ProgramShared().CompanyCode);
    FetchParameterString(p);
    int status = 0;
    LockServiceClose(GetParameterHandle(p, position), status);
    int16_t handle = 0;
    LockServiceOpenShared(file, handle, status);
    SetParameterHandle(p, position, status == kLockGranted ? handle : 0);
    StoreParameterString(p);
    if (status != kLockGranted) {
      ShowArMessage("089", "", "03]Press " + kEnterGlyph + " to return to the TOVAK main menu...<I000001500>");
      SetParameterField(p, kReturnFlag, "0");
      SetParameterField(p, kSelection, "00");
      StoreParameterString(p);
      ChainToProgram(kSuiteMenuProgram);
    }
  } else if (session.useInventoryAtStart == 'Y' && now != 'Y') {
    FetchParameterString(p);
    int status = 0;
    LockServiceClose(GetParameterHandle(p, position), status);
    SetParameterHandle(p, position, 0);
    StoreParameterString(p);
  }
  if (SuiteCopies().InstalledModules[kInvoicingModule - 1] == kModuleInstalling) {
    ChangeInvoicingEntry(kModuleNotInstalled, true);
    CloseAllFiles();
    screen.InputResult = kKeyShiftF10;  // not installed: on to the suite menu
  }
}

}  // namespace suite::bilkeep
