// Opening the fixed-assets files; see fa_files.h.
#include "assets/lib/fa_files.h"

#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_plain_files.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "common/frame/file_slots.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

// Takes the running program from a bare company code to a set of open slots, with the company,
// options, printer and class records unpacked into FaShared(). The opener works in stages: slot 1
// is opened, read and closed several times for single records, because paths and flags found early
// decide what may be opened later. The table it opens last is the one that stays open. The asset
// seek and the pass over all assets rely on the slot number stored then, and leave their outcome
// in FileStatus.
constexpr int kGeneralLedger = 1;

// Modules count from 1 and the flags from 0, so the general ledger, module 1, is read at index 0;
// a module number below 1 would index outside the flags.
char InstalledFlag(int module) { return SuiteCopies().InstalledModules[static_cast<size_t>(module - 1)]; }

void FailToMenu(const std::string& code, const std::string& text = {}) {
  ShowFaMessage(code, text);
  ShowFixedAssetsMenu();
  // Set after the menu, whose own file calls can change FileStatus. The menu may return normally
  // with a new function chosen, and only the -1 tells the caller that this opening failed.
  Shared().FileStatus = -1;
}

// A slot of 0 is what SeekAssetByCode and ReadAllRecordsOfSlot3 take for "not open", so the
// numbers must not outlive a table that was closed or failed to open.
void ForgetSlots() {
  auto& fa = FaShared();
  fa.CompanySlot = fa.OptionsSlot = fa.AssetSlot = fa.TaxSlot = fa.GLChartSlot = 0;
}

// Opens slots 1.. as set; on failure the message of the failing slot and the menu.
bool OpenTable() {
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status == kStatusOk) return true;
  FailToMenu("", SlotOpenFailureText(failed, status));
  ForgetSlots();
  return false;
}

// Reads the record filed under exactly `key` in `slot`.
bool ReadByKey(int16_t slot, const std::string& key) {
  // The key left in KeyValue after the seek is compared once more, so a record is read only when
  // the slot stands on exactly this key. Without a match RecordBuffer is not refilled and must not
  // be used.
  if (!SeekExactKey(slot, 1, key) || Shared().Files.KeyValue[static_cast<size_t>(slot)] != key) return false;
  ReadRecord();
  return Shared().FileStatus == kStatusOk;
}

}  // namespace

// The pairs follow the numbering of BuildFixedAssetsMenuLines: 'O' is program 1 selection 2, 'T'
// is program 2 selection 4 and 'Y' is program 4 selection 5. Reordering the menu items means
// changing these numbers too.
bool FunctionNeedsGLOptions(int program, int group, int selection) {
  return (program == kFixkeepProgram && group == 1 && selection == 2) ||
         (program == kFixrunProgram && group == 2 && selection == 4) ||
         (program == kFixlist2Program && group == 4 && selection == 5);
}

// The order of the entries decides the slot numbers. With every file present they are company 1,
// options 2, asset 3, tax table 4 and chart 5; without the asset file the tax table moves to 3 and
// the chart to 4. Callers must therefore find a file by its role and not by a fixed number.
std::vector<FaTableSlot> PlanFixedAssetsFileTable(const FaFileTableInputs& in, std::string& fault) {
  fault.clear();
  std::vector<FaTableSlot> table;
  const std::string& co = in.companyCode;
  try {
    table.push_back({FaSlotRole::Company, std::string(kCompanyFileName), "Q.T.A Company File", kModeShared});
    table.push_back({FaSlotRole::Options, OptionsFileName(in.dataPath, co), OptionsFileDescription(co),
                     in.optionsAlone ? kModeUpdateAlone : kModeShared});
    if (in.assetFile)
      table.push_back({FaSlotRole::Asset, AssetFileName(in.dataPath, co), AssetFileDescription(co), kModeShared});
    table.push_back({FaSlotRole::TaxTable, TaxTableFileName(in.dataPath, co), TaxTableFileDescription(co),
                     kModePlainShared});
  } catch (const RuntimeError&) {
    fault = "The Fixed Assets data path or company code cannot name a file.";
    // The company entry is already in the table at this point; it is dropped so that a fault never
    // comes with half a table.
    table.clear();
    return table;
  }
  if (in.glChart) {
    std::string name;
    // A wrong generation and a path that makes DataFileName throw both leave `name` empty and end
    // in the same fault below. An empty generation, as from a short G/L options record, is stopped
    // here by the size test.
    if (in.glGeneration.size() == 2 && IsValidGenerationCode(in.glGeneration)) {
      try {
        name = DataFileName(in.glPath, "GL", in.glGeneration, "MST", co);
      } catch (const RuntimeError&) {
      }
    }
    if (name.empty()) {
      fault = "The G/L chart generation \"" + in.glGeneration + "\" cannot name a file.";
      table.clear();
      return table;
    }
    table.push_back({FaSlotRole::GLChart, name, "General Ledger Master File for Company " + co, kModeShared});
  }
  return table;
}

void OpenFixedAssetsFiles() {
  auto& s = Shared();
  auto& fa = FaShared();
  const auto& program = ProgramShared();
  const std::string& co = program.CompanyCode;
  SharedReport().PageNumber = 0;
  CloseAllFiles();
  ClearFileSlots();
  ForgetSlots();
  s.FileStatus = kStatusOk;

  // 1: the company record.
  SetFileSlot(1, std::string(kCompanyFileName), "Q.T.A Company File", kModeShared);
  if (!OpenTable()) return;
  // The code is checked before a key is built from it, so a malformed code ends in the same "not
  // found" message as an unknown one.
  if (!IsValidCompanyCode(co) || !ReadByKey(1, CompanyRecordKey(co))) {
    CloseAllFiles();
    return FailToMenu("", "Company File For " + co + " not found. ");
  }
  fa.Company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
  CopyCompanyRecord(fa.Company);
  CloseAllFiles();

  // 2: modules that are barred.
  if (FixedAssetsInstalledFlag() == kModuleBarred) return FailToMenu("107");
  // A barred general ledger stops all fixed-assets functions, even those that make no use of it.
  // One that is merely not installed only leaves GLInstalled false, and the opening goes on.
  if (InstalledFlag(kGeneralLedger) == kModuleBarred) return FailToMenu("108");
  fa.GLInstalled = InstalledFlag(kGeneralLedger) == kModuleInstalled;

  // 3: the G/L options, for the functions that need them.
  const bool optionsFunction = fa.RunningProgram == kFixkeepProgram && program.ProgramGroup == 1 && program.Selection == 2;
  if (fa.GLInstalled && FunctionNeedsGLOptions(fa.RunningProgram, program.ProgramGroup, program.Selection)) {
    std::string name;
    try {
      name = DataFileName(SuiteCopies().ModuleDataPath[kGeneralLedger - 1], "GL", "", "COMP", co);
    } catch (const RuntimeError&) {
      return FailToMenu("", "The G/L data path cannot name a file.");
    }
    ClearFileSlots();
    SetFileSlot(1, name, "GL Options File For " + co, kModeReadShared);
    if (!OpenTable()) return;
    if (!ReadByKey(1, "GL")) {
      CloseAllFiles();
      return FailToMenu("", "GL Options File For " + co + " not found. ");
    }
    const std::string& record = s.Files.RecordBuffer[1];
    // The generation is at positions 23-24 of the record and the period count at 27-28. The length
    // tests keep substr within the record; a shorter record gives empty texts.
    fa.GLGeneration = record.size() >= 24 ? record.substr(22, 2) : "";
    fa.GLPeriodCount = record.size() >= 28 ? record.substr(26, 2) : "";
    CloseAllFiles();
  }

  // 6 (planned first, so that nothing is read from a file the table cannot name).
  FaFileTableInputs in;
  in.companyCode = co;
  in.dataPath = FixedAssetsDataPath();
  in.optionsAlone = optionsFunction;
  // Before the installation has made the asset file the options function works without it.
  in.assetFile = !(optionsFunction && FixedAssetsInstalledFlag() != kModuleInstalled);
  // The chart is planned only for the options function, which is also one that
  // FunctionNeedsGLOptions accepts, so GLGeneration has just been read when the name is built from
  // it.
  in.glChart = fa.GLInstalled && optionsFunction;
  in.glPath = SuiteCopies().ModuleDataPath[kGeneralLedger - 1];
  in.glGeneration = fa.GLGeneration;
  std::string fault;
  const std::vector<FaTableSlot> table = PlanFixedAssetsFileTable(in, fault);
  if (!fault.empty()) return FailToMenu("", fault);

  // 5: the printer assignment record of this terminal.
  ClearFileSlots();
  SetFileSlot(1, std::string(kPrinterAssignmentFileName), "Q.T.A Printer Assignment File", kModeShared);
  if (!OpenTable()) return;
  if (!ReadFixedAssetsPrinterRecord(1)) {
    CloseAllFiles();
    return FailToMenu("", "Cannot read Fixed Assets Printer Assignments Record for Terminal " + program.TerminalId);
  }
  CloseAllFiles();

  ClearFileSlots();
  for (size_t k = 0; k < table.size(); ++k) {
    // Slot numbers are stored before the files are opened; if that fails, OpenTable sets them back
    // to 0.
    const int16_t slot = static_cast<int16_t>(k + 1);
    SetFileSlot(slot, table[k].fileName, table[k].description, table[k].mode);
    switch (table[k].role) {
      case FaSlotRole::Company: fa.CompanySlot = slot; break;
      case FaSlotRole::Options: fa.OptionsSlot = slot; break;
      case FaSlotRole::Asset: fa.AssetSlot = slot; break;
      case FaSlotRole::TaxTable: fa.TaxSlot = slot; break;
      case FaSlotRole::GLChart: fa.GLChartSlot = slot; break;
    }
  }
  if (!OpenTable()) return;

  // 4: the options record.
  if (!ReadByKey(fa.OptionsSlot, "FA")) {
    CloseAllFiles();
    ForgetSlots();
    return FailToMenu("106");
  }
  fa.Options = OptionsLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(fa.OptionsSlot)]);
  // Only the copy in memory changes: in this mode each flag that is not blank becomes 'N' and
  // blanks stay, so "Y N" becomes "N N". The record on file is not written here.
  if (program.NetworkMode == "M") {
    std::string& flags = fa.Options.backupFlags;
    for (char& c : flags)
      if (c != ' ') c = 'N';
  }

  // 7: the classes.
  const ClassFileResult classes = LoadClassFile(in.dataPath, co);
  if (!classes.ok) {
    CloseAllFiles();
    ForgetSlots();
    return FailToMenu("", classes.message);
  }
  fa.Classes = classes.classes;
  s.FileStatus = kStatusOk;
}

bool SeekAssetByCode(const std::string& code) {
  auto& s = Shared();
  const int16_t slot = FaShared().AssetSlot;
  if (slot < 1) {
    s.FileStatus = kStatusNotOpen;
    return false;
  }
  const std::string padded = PadText(code, 6);
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  // The key is the code in six characters followed by six for the class. Blanks sort before
  // letters and digits, so the seek for equal or greater lands on the code's first entry whatever
  // its class: "A100" seeks "A100" and eight blanks.
  s.Files.KeyValue[static_cast<size_t>(slot)] = padded + std::string(6, ' ');
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  // A status of key not found does not end the search, because the slot may stand on the same code
  // under a class that is not blank. The comparison of the first six characters decides; landing
  // on the next higher code gives false.
  if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) return false;
  return s.Files.KeyValue[static_cast<size_t>(slot)].substr(0, 6) == padded;
}

bool ReadFixedAssetsPrinterRecord(int16_t slot) {
  auto& fa = FaShared();
  const auto& program = ProgramShared();
  // The key joins terminal and module, so each terminal has its own record. When it cannot be
  // read, fa.Printers keeps its former contents.
  if (!ReadByKey(slot, PrinterAssignmentKey(program.TerminalId, "FA"))) return false;
  fa.Printers = PrinterAssignmentRecordLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  CopyPrinterNumbers(fa.Printers);
  return true;
}

std::vector<AssetRecord> ReadAllRecordsOfSlot3() {
  std::vector<AssetRecord> assets;
  // The slot is taken from AssetSlot, whatever number that is. An empty result can mean an empty
  // file, a file not open or a failed read, so the caller has to look at FileStatus as well.
  const int16_t slot = FaShared().AssetSlot;
  if (slot < 1) {
    Shared().FileStatus = kStatusNotOpen;
    return assets;
  }
  PassOverKeyRange(slot, 1, "", "", [&](const PassEntry& entry) {
    assets.push_back(UnpackAssetRecord(entry.record));
    return true;
  });
  return assets;
}

}  // namespace suite
