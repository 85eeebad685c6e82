// Selection 11, Transfer Tax Codes: the federal part, all or selected state codes, or
// single local codes copied from the shipped tax tables ("PRTAX.DAT", the record
// form of a company's tax file) into the company's tax file. The function works on a
// copy of the tax file and puts it in place (written whole, so a crash leaves the old
// file or the new one) only when the user leaves it normally; leaving it any other
// way leaves the company's tax file as it was.
//
// The shipped tables are looked for in the data directory first (tables the user
// received) and then in the program directory (those shipped with the suite).
#include <filesystem>

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/tax_records.h"
#include "payroll/wagrun2/period_end_steps.h"
#include "payroll/wagrun2/tax_code_transfer.h"
#include "payroll/wagrun2/wagrun2.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr const char* kSourceName = "PRTAX.DAT";
// Compared with the free bytes of the payroll data path before the working copy is made: 65000
// passes, 64999 asks for the date again. The message in AskRunDate spells out the same figure, so
// the two must change together.
constexpr int64_t kSpaceNeeded = 65000;

bool Leave(uint16_t key) { return key == kKeyF10 || key == kKeyShiftF10; }

// FileExists answers 0 for a file that is there. The bare name is tried first, so received tables
// win over the shipped ones. An empty result means neither was found, and Prepare stops on it.
std::string SourceFile() {
  int exists = 2;
  FileExists(kSourceName, exists);
  if (exists == 0) return kSourceName;
  const std::string shipped = (std::filesystem::path(SuiteProgramDirectory()) / kSourceName).string();
  FileExists(shipped, exists);
  return exists == 0 ? shipped : "";
}

class TaxTransfer {
 public:
  // Only builds names; nothing is opened or created yet, so a run given up at the date prompt has
  // nothing to tidy. The copy carries the company code: for company 01 its name ends in
  // PRTAX.D$$01, apart from any other company's copy.
  TaxTransfer() : co_(ProgramShared().CompanyCode) {
    const auto& lib = PayrollLibrary();
    companyFile_ = PayrollTaxFileName(lib.PayrollDataPath, co_);
    copyFile_ = NormalisedPayrollPath() + "PRTAX.D$$" + co_;
  }

  void Run() {
    if (!AskRunDate()) return;
    // From here on the working copy may exist, so a failed Prepare goes through Cleanup, which
    // drops it without touching the company's file.
    if (!Prepare()) return Cleanup();
    Menu();
    Finish();
  }

 private:
  bool AskRunDate() {
    int16_t runDate = WorkingDay();
    for (;;) {
      SetHotKeyBar("0 F10 - Menu");
      const PayrollFieldExit exit = EditPayrollDate("{  0*0}[M0301K]RUN DATE:<D001108>", runDate);
      SetHotKeyBar(kStandardHotKeyBar);
      if (exit.Leave()) {
        SharedScreen().InputResult = static_cast<int16_t>(exit.key);
        return false;
      }
      // There is no earlier field to go back to, so the date is simply asked again.
      if (exit.Back()) continue;
      const int64_t free = GetDriveFreeSpace(1, NormalisedPayrollPath());
      if (free >= kSpaceNeeded) return true;
      PayrollMessage("", "There are " + std::to_string(free) +
                             " free on current drive. 65,000 bytes free are needed to run Update Tax File.");
    }
  }

  bool Prepare() {
    ShowMarkup("[M0701]BUILDING TEMPORARY TAX FILE FOR COMPANY - " + MarkupLiteral(co_) + "<>");
    // The opener has left the payroll files open. They are closed before the tax file is copied as
    // a plain file, and StepFiles then opens just the two files needed here.
    CloseAllFiles();
    int16_t status = 0;
    CopyPlainFile(companyFile_, copyFile_, status);
    if (status != kStatusOk) {
      PayrollMessage("", "Error creating temporary Tax file.");
      return false;
    }
    const std::string source = SourceFile();
    if (source.empty()) {
      PayrollMessage("", std::string("Can not find ") + kSourceName);
      return false;
    }
    StepFiles files;
    // The source is only read, so others may share it; the copy is written, so it is held
    // exclusively. The slots returned by Add are what Read and Write use for the rest of the run.
    sourceSlot_ = files.Add(source, "Source Tax File For " + co_, kModePlainShared);
    copySlot_ = files.Add(copyFile_, "Destination Tax File For " + co_, kModePlainExclusive);
    if (!files.Open()) return false;
    // The source's state list and version are kept in members for the whole run: States looks
    // codes up in the list, and Federal writes both into the copy.
    if (!Read(sourceSlot_, kAbbreviationRecord, sourceStates_) || !Read(sourceSlot_, kVersionRecord, sourceVersion_))
      return false;
    std::string operations;
    // The operation table is not kept. Reading it here makes a source without a readable one stop
    // the run before the menu appears.
    if (!Read(sourceSlot_, kOperationTableRecord, operations)) return false;
    ShowMarkup("[M0301KL]SOURCE TAX FILE VERSION IS: [H]" + MarkupLiteral(TaxTablesVersion(sourceVersion_)) + "<>");
    return true;
  }

  bool Read(int16_t slot, int number, std::string& record) {
    int16_t status = 0;
    ReadRecordByNumber(Shared().Files.FileHandle[static_cast<size_t>(slot)], number, kTaxRecordLength, record, status);
    if (status == kStatusOk) return true;
    // The error report takes its slot and status from the shared block, while the read by number
    // returns its status in a local, so both are handed over first.
    Shared().FileSlot = slot;
    Shared().FileStatus = status;
    ReportPayrollFileError();
    return false;
  }
  // Writes go to the copy's slot and nowhere else. The company's own tax file therefore stays
  // unchanged until Finish.
  void Write(int number, const std::string& record) {
    int16_t status = 0;
    WriteRecordByNumber(Shared().Files.FileHandle[static_cast<size_t>(copySlot_)], number, kTaxRecordLength, record,
                        status);
    if (status == kStatusOk) return;
    Shared().FileSlot = copySlot_;
    Shared().FileStatus = status;
    ReportPayrollFileError();
  }

  void Menu() {
    for (;;) {
      SetHotKeyBar("0 F10 - Menu");
      const int16_t choice = PayrollPopUp("{  0*0}01Y01021082212580103FSL<< SELECT TYPE TRANSFER >",
                                          {"F - FEDERAL TAXES ", "S - STATE TAXES ", "L - LOCAL TAXES "});
      SetHotKeyBar(kStandardHotKeyBar);
      // The pop-up returns either an entry number from 1 or the key that left it. The cast lets a
      // key code above 32767, negative as int16_t, still match its constant.
      if (Leave(static_cast<uint16_t>(choice))) return;
      if (choice == 1) Federal();
      if (choice == 2) States();
      if (choice == 3) Local();
    }
  }

  void Federal() {
    std::string source, destination;
    Read(sourceSlot_, kFederalRecord, source);
    Read(copySlot_, kFederalRecord, destination);
    // Each part is merged into the result of the one before, so the federal record is written once
    // with all three parts in it.
    for (FederalPart part : {FederalPart::Federal, FederalPart::Fica, FederalPart::Eic}) {
      ShowMarkup("[M1101KL]TRANSFERRING [H]" + MarkupLiteral(FederalPartName(part)) + "<>");
      destination = WithFederalPart(part, source, destination);
    }
    Write(kFederalRecord, destination);
    // The federal table records, up to the last record of the file, are copied whole; nothing of
    // the company's is merged into them.
    for (int n = kFirstFederalTableRecord; n <= kTaxFileRecords; ++n) {
      Read(sourceSlot_, n, source);
      Write(n, source);
    }
    // The version and the state list are merged into the copy's own records, not laid over them.
    // Only the federal transfer carries them across; States and Local leave both records alone.
    Read(copySlot_, kVersionRecord, destination);
    Write(kVersionRecord, WithVersion(sourceVersion_, destination));
    Read(copySlot_, kAbbreviationRecord, destination);
    Write(kAbbreviationRecord, WithStateList(sourceStates_, destination));
    ShowMarkup("[M1101KL]FEDERAL TAXES TRANSFERRED.<>");
  }

  // One code: the source record over the destination's, under `name` ("" keeps the
  // name as the transfer rule says).
  void TransferCode(int sourceCode, int destinationCode, const std::string& name) {
    std::string source, destination;
    Read(sourceSlot_, sourceCode, source);
    Read(copySlot_, destinationCode, destination);
    Write(destinationCode, TransferredTaxCode(source, destination, destinationCode, name));
  }

  void States() {
    const int16_t choice =
        PayrollPopUp("01Y01021102213580102AS<< SELECT OPTION >", {"A - ALL STATES ", "S - SELECTED STATE "});
    if (choice == 1) {
      // A state code is also its record number, in the source and in the copy alike. The source's
      // list sets the upper end, and a code undefined there is skipped, which leaves the copy's
      // record as it was.
      for (int code = kFirstTaxCode; code <= LastStateCode(sourceStates_); ++code) {
        std::string source;
        Read(sourceSlot_, code, source);
        if (!TaxCodeDefined(source, code)) continue;
        ShowMarkup("[M1301KL]TRANSFERRING [H]" + MarkupLiteral(source.substr(1, 10)) + "<>");
        TransferCode(code, code, "");
      }
      ShowMarkup("[M1301K]<>");
      return;
    }
    if (choice != 2) return;
    for (;;) {
      std::string state;
      const PayrollFieldExit exit = EditPayrollText("[M1301KL]STATE TAX CODE:[H]<C001702220>", state, 2);
      if (exit.Back() || exit.Leave()) break;
      // Padded to the two characters of a list entry, so N is looked up as N and a blank. An entry
      // left blank asks again without a message.
      state = PadText(state, 2);
      if (IsBlankText(state)) continue;
      const int code = StateCodeOf(sourceStates_, state);
      std::string source;
      if (code != 0) Read(sourceSlot_, code, source);
      // Code 0 means the list does not have the state. It is tested first, so the definition check
      // never sees the empty record left when nothing was read.
      if (code == 0 || !TaxCodeDefined(source, code)) {
        PayrollMessage("010");
        continue;
      }
      ShowMarkup("[M1322H]" + MarkupLiteral(source.substr(1, 10)) + "<>");
      bool accept = true;
      AskPayrollYesNo("[M1501KL]ACCEPT (Y/N):[H]<Y001501>", accept);
      ShowMarkup("[M1322KM1501K]<>");
      if (accept) TransferCode(code, code, "");
    }
    ShowMarkup("[M1301K]<>");
  }

  void Local() {
    for (;;) {
      double sourceNumber = 0;
      PayrollFieldExit exit = EditPayrollNumber("[M1101KL]SOURCE TAX CODE:[H]<N001802207>", sourceNumber);
      if (exit.Back() || exit.Leave()) break;
      const int sourceLocal = static_cast<int>(sourceNumber);
      std::string source;
      // The number arrives as a double, and comparing it with its whole part refuses fractions:
      // 12.5 becomes 12, which differs. Local code 12 is read from record 12 + kLocalCodeOffset; a
      // refused number leaves the record empty and gets message 010 below.
      if (sourceLocal >= 1 && sourceLocal <= kLastLocalCode && sourceLocal == sourceNumber)
        Read(sourceSlot_, sourceLocal + kLocalCodeOffset, source);
      if (source.empty() || !TaxCodeDefined(source, sourceLocal + kLocalCodeOffset)) {
        PayrollMessage("010");
        continue;
      }
      ShowMarkup("[M1122H]" + std::to_string(sourceLocal) + " " + MarkupLiteral(source.substr(1, 10)) + "<>");
      for (;;) {
        // The source's number is offered as the destination again on every pass, including after a
        // refused overwrite or a step back from the name.
        double destinationNumber = sourceNumber;
        exit = EditPayrollNumber("[M1301KL]DESTINATION TAX CODE:[H]<N002302208>", destinationNumber);
        if (exit.Back() || exit.Leave()) break;
        const int destinationLocal = static_cast<int>(destinationNumber);
        if (destinationLocal < 1 || destinationLocal > kLastLocalCode || destinationLocal != destinationNumber) {
          SoundBell();
          continue;
        }
        const int code = destinationLocal + kLocalCodeOffset;
        std::string destination;
        Read(copySlot_, code, destination);
        if (TaxCodeDefined(destination, code) && !PayrollMessageYesNo("035", "", PromptContinueYesNo())) continue;
        // A code already defined in the copy offers its present name for editing, a new one starts
        // blank. A name left blank reaches TransferCode as an empty string, so the transfer rule
        // picks the name.
        std::string name = TaxCodeDefined(destination, code) ? TrimTrailingBlanks(destination.substr(1, 10)) : "";
        exit = EditPayrollText("[M1501KL]TAX NAME:[H]<C001110209>", name, 10);
        if (exit.Back() || exit.Leave()) continue;
        TransferCode(sourceLocal + kLocalCodeOffset, code, TrimTrailingBlanks(name));
        break;
      }
      ShowMarkup("[M1122KM1301KM1501K]<>");
    }
  }

  // The normal end: the copy takes the company tax file's place.
  void Finish() {
    // The copy is open exclusively until here and must be closed before it is read as a plain
    // file.
    CloseAllFiles();
    ShowMarkup("[M1501KM0701]UPDATING TAX FILE FOR COMPANY - " + MarkupLiteral(co_) + "<>");
    int16_t status = 0;
    CopyPlainFile(copyFile_, companyFile_, status);
    if (status != kStatusOk) PayrollMessage("037");
    Cleanup();
  }

  // Shared by the normal end and a failed Prepare, so it must cope with files not yet opened and a
  // copy never made. Closing comes before deleting.
  void Cleanup() {
    CloseAllFiles();
    DeleteFileIfPresent(copyFile_);
  }

  std::string co_;
  std::string companyFile_, copyFile_;
  int16_t sourceSlot_ = 0, copySlot_ = 0;
  std::string sourceStates_, sourceVersion_;
};

}  // namespace

void TransferTaxCodes() {
  int16_t granted = 0;
  LockModuleExclusive(PayrollLibrary().PayrollDataPath, granted, "PR");
  // -1 means the lock was granted; otherwise the transfer is skipped. Either way the shared hold
  // is taken again and the menu shown.
  if (granted == -1) TaxTransfer().Run();
  LockModuleShared(PayrollLibrary().PayrollDataPath, "PR");
  ShowPayrollMenu();
}

}  // namespace suite
