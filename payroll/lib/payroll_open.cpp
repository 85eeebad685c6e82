// The payroll opener; see payroll_open.h.
#include "payroll/lib/payroll_open.h"

#include <chrono>
#include <cstdlib>

#include "common/frame/file_slots.h"
#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Module numbers count from 1, while the module arrays of the company record and SuiteCopies count
// from 0, hence the "- 1" at each use.
constexpr int kGeneralLedger = 1;
constexpr int kPayroll = 6;

// The message, the payroll menu, and FileStatus -1 for the dispatch loop.
void Fail(const std::string& code, const std::string& text) {
  PayrollMessage(code, text);
  ShowPayrollMenu();
  // Set after the menu, because ShowPayrollMenu reads FileStatus on entry and does file work of
  // its own. When it comes back with a new choice, the -1 still tells the caller that the files
  // are not open.
  Shared().FileStatus = -1;
}

// Empties names and descriptions so that nothing from an earlier phase stays in a slot the next
// phase does not fill. It does not close files, so CloseAllFiles comes first.
void ClearSlots() {
  auto& files = Shared().Files;
  for (size_t slot = 1; slot <= static_cast<size_t>(kFileSlots); ++slot) {
    files.FileName[slot].clear();
    files.FileDescription[slot].clear();
  }
}

// Opens the slots as filled; false after the failure was shown.
bool OpenSlots() {
  auto& s = Shared();
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status == kStatusOk) return true;
  // A file in use has its own message code. Other failures are told by the description of the slot
  // that failed, which is why each SetFileSlot gives one; the number is checked before it is used
  // as an index.
  if (status == kStatusInUse) {
    Fail("098", "");
  } else {
    const std::string description =
        failed >= 1 && failed <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failed)] : "";
    Fail("", description + " not found.");
  }
  return false;
}

std::string Today() {
  // The clock is floored to whole days without a time zone, so this is the UTC date.
  const auto today = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const auto day = DayNumberFromCivil({static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
                                       static_cast<int>(static_cast<unsigned>(today.day()))});
  return day ? DateToText(*day) : std::string(8, ' ');
}

// Two digits from options 23-24 (" 7" or "07"); empty when they are no number.
std::string GenerationOf(const std::string& field) {
  const std::string text = TrimBoth(field);
  // The digit test comes before atoi, which therefore sees one or two digits only. " 7" becomes
  // "07"; "7A" or blanks give an empty string, which PhaseOptions refuses.
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  return TwoDigits(std::atoi(text.c_str()));
}

// The first phase opens the company file alone, because the data paths needed to name the other
// files are in its record.
bool PhaseCompany() {
  auto& s = Shared();
  auto& lib = PayrollLibrary();
  const std::string& co = ProgramShared().CompanyCode;
  CheckFileSystem();
  if (s.FileStatus != 0) {
    ShowPayrollMenu();
    s.FileStatus = -1;
    return false;
  }
  CloseAllFiles();
  ClearSlots();
  SetFileSlot(1, std::string(kCompanyFileName), "Q.T.A. Company File", kModeShared);
  if (!OpenSlots()) return false;
  // The code is checked first, so no key is built or read for an invalid one.
  if (!IsValidCompanyCode(co) || !ReadRecordByExactKey(1, 1, CompanyRecordKey(co))) {
    Fail("", CompanyRecordMissingText(co));
    return false;
  }
  const CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
  CopyCompanyRecord(company);
  lib.PayrollCompanyName = TrimBoth(company.name);
  lib.GLAccountFormat = company.accountLength;
  // Read from the copies that CopyCompanyRecord has just filled, so that call has to stay above
  // these lines.
  lib.PayrollDataPath = SuiteCopies().ModuleDataPath[kPayroll - 1];
  lib.GLDataPath = SuiteCopies().ModuleDataPath[kGeneralLedger - 1];
  // An installation still in progress counts as "N" as well, so the later phases then open no
  // general ledger file.
  lib.GLInstalled.assign(1, company.installed[kGeneralLedger - 1] == kModuleInstalled ? 'Y' : 'N');
  // The default without a general ledger. PhaseOptions replaces it when the ledger is installed.
  lib.GLOptionsNumber = 12;
  lib.ReportDate = Today();
  return true;
}

bool PhaseOptions() {
  auto& s = Shared();
  auto& lib = PayrollLibrary();
  const auto& program = ProgramShared();
  const std::string& co = program.CompanyCode;
  // Files are closed before the slots are emptied and filled again. The company file goes back
  // into slot 1 because PhaseTable may keep slots 1 and 2 as they are set here.
  CloseAllFiles();
  ClearSlots();
  SetFileSlot(1, std::string(kCompanyFileName), "Q.T.A. Company File", kModeShared);
  // Building a name from an unusable path throws. No file of this phase is open yet, so reporting
  // the error is enough.
  try {
    SetFileSlot(2, PayrollOptionsFileName(lib.PayrollDataPath, co), "Payroll Options File For " + co, kModeShared);
    SetFileSlot(3, std::string(kPrinterAssignmentFileName), "Q.T.A. Printer Assignment File", kModeShared);
    if (lib.GLInstalled == "Y")
      SetFileSlot(4, DataFileName(lib.GLDataPath, "GL", "", "COMP", co), "General Ledger Options File for " + co,
              kModeReadShared);
  } catch (const RuntimeError&) {
    Fail("", "The payroll or G/L data path of company " + co + " cannot name a file.");
    return false;
  }
  if (!OpenSlots()) return false;

  if (!ReadRecordByExactKey(2, 1, "PR")) {
    // These three statuses mean that the record is not there; any other is shown as the file being
    // in use.
    Fail("", s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries
                 ? PayrollOptionsMissingText(co)
                 : s.Files.FileDescription[2] + " in use by another program.");
    return false;
  }
  lib.Options = PayrollOptionsLayout().Unpack(s.Files.RecordBuffer[2]);
  lib.OptionsGLInterface = lib.Options.glInterface;
  lib.OptionFlags = lib.Options.flags;
  // ShowPayrollMenu decides by this flag whether the menu follows a function, so failures from
  // here on already obey the company's option.
  ProgramShared().MenuReturnFlag = std::string(1, lib.Options.menuReturnFlag);
  lib.PayrollGeneration = GenerationOf(lib.Options.employeeGeneration);
  // The generation goes into the file set PhaseTable builds, so a bad one stops here. The message
  // quotes the field as stored, since the converted value is empty.
  if (lib.PayrollGeneration.empty()) {
    Fail("", "The payroll options record holds the employee file generation \"" + lib.Options.employeeGeneration +
                 "\"; it must be two digits.");
    return false;
  }

  // Printer assignments are kept per terminal and module, so a terminal without a "PR" record
  // cannot go on.
  if (!ReadRecordByExactKey(3, 1, PrinterAssignmentKey(program.TerminalId, "PR"))) {
    Fail("", "Cannot read Payroll Printer Assignments Record for Terminal " + program.TerminalId);
    return false;
  }
  CopyPrinterNumbers(PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[3]));

  if (lib.GLInstalled == "Y") {
    if (!ReadRecordByExactKey(4, 1, "GL")) {
      Fail("", s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries
                   ? "General Ledger Options file for " + co + " not found. "
                   : s.Files.FileDescription[4] + " in use by another program.");
      return false;
    }
    const std::string& gl = s.Files.RecordBuffer[4];
    // Positions 23-24 are offset 22, length 2, and need 24 characters; positions 27-28 need 28. A
    // shorter record gives an empty generation and number 0 instead of an exception from substr.
    lib.GLGeneration = gl.size() >= 24 ? gl.substr(22, 2) : "";
    lib.GLOptionsNumber = gl.size() >= 28 ? std::atoi(gl.substr(26, 2).c_str()) : 0;
  }
  return true;
}

bool PhaseTable() {
  auto& lib = PayrollLibrary();
  const auto& program = ProgramShared();
  const std::string& co = program.CompanyCode;
  const bool glChart = lib.GLInstalled == "Y";
  const bool installing = SuiteCopies().InstalledModules[kPayroll - 1] == kModuleInstalling;
  // The slots are not cleared here as in the other phases, because the first branch below opens
  // slots 1 and 2 again under the names they hold.
  CloseAllFiles();
  try {
    if ((program.ProgramGroup == 1 && program.Selection == 3) || installing) {
      // The options maintenance and an unfinished installation work on the options
      // and tax files alone; slots 1 and 2 stay as the options phase had them.
      SetFileSlot(3, PayrollTaxFileName(lib.PayrollDataPath, co), "Payroll Tax File for " + co, kModePlainShared);
      SetFileSlot(4, std::string(kPrinterAssignmentFileName), "Q.T.A. Printer Assignment File", kModeShared);
      int next = 5;
      if (glChart)
        SetFileSlot(next++, GLChartFileName(lib.GLDataPath, lib.GLGeneration, co),
                "General Ledger Chart of Accounts File For " + co, kModeReadShared);
      // Empties the slot after the last one filled: 6 when the chart of accounts took 5, otherwise
      // 5.
      SetFileSlot(next, "", "", 0);
    } else {
      PayrollFileSet set;
      set.dataPath = lib.PayrollDataPath;
      set.company = co;
      set.generation = lib.PayrollGeneration;
      set.glInstalled = glChart;
      set.glDataPath = lib.GLDataPath;
      set.glGeneration = lib.GLGeneration;
      FillPayrollFileSlots(PayrollFileTable(set));
    }
  } catch (const RuntimeError& e) {
    Fail("", std::string(e.what()));
    return false;
  }
  return OpenSlots();
}

}  // namespace

std::string CompanyRecordMissingText(const std::string& companyCode) {
  return "Company File Record For " + companyCode + " not found. ";
}

std::string PayrollOptionsMissingText(const std::string& companyCode) {
  return "Payroll Options file for " + companyCode + " not found. ";
}

void OpenPayrollFiles() {
  auto& s = Shared();
  s.FileStatus = 0;
  // The order matters: the first phase finds the paths, the second the generations, and the third
  // builds file names from both. A phase that fails has already shown its message and the menu and
  // left FileStatus at -1, so nothing is added here.
  if (!PhaseCompany() || !PhaseOptions() || !PhaseTable()) return;
  s.FileStatus = 0;
}

void StartPayrollProgram() {
  CheckFileSystem();
  if (Shared().FileStatus != 0) ShowPayrollMenu();
}

void OpenPayrollProgramFiles() {
  OpenPayrollFiles();
  // The tables are loaded only once all three phases have succeeded; otherwise the -1 is left for
  // the caller.
  if (Shared().FileStatus != 0) return;
  LoadFieldPositionTables();
}

}  // namespace suite
