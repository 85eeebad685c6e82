// Leaving the options menu, and the installation of the module for a company: the
// asset file created with its header, the company record marked installed; or the
// installation abandoned.
//
// Invariants:
// - The company record changes only under its lock (lock 1), read again under it, so
//   what another workstation changed in it meanwhile stays.
// - An asset file that holds assets is never replaced without one more answer that
//   names it.
// - After an installation or its abandonment the user goes back through the menu to
//   the suite menu (InputResult Shift-F10).
#include <string>

#include "assets/fixkeep/options_steps.h"
#include "assets/lib/fa_files.h"
#include "assets/lib/fa_shared.h"
#include "common/frame/company_record_change.h"
#include "common/frame/file_slots.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::fixkeep {
namespace {

constexpr int16_t kCompanyLock = 1;

const char* const kCreating = "Fixed Assets Asset File ";

bool Exists(const std::string& name) {
  int result = 2;
  FileExists(name, result);
  return result == 0;
}

int16_t OpenAlone(const std::string& name, const std::string& description) {
  return OpenFileAlone(name, description, kModeShared);
}

// The company record changed by `change` under its lock; false when the user gave
// up on a lock held elsewhere, or the record could not be written.
template <class Change>
bool ChangeCompanyRecord(Change change) {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  if (OpenAlone(std::string(kCompanyFileName), "Q.T.A Company File") != kStatusOk) return false;
  bool done = false;
  while (true) {
    if (!SeekExactKey(1, 1, CompanyRecordKey(co))) break;
    int16_t granted = 0;
    LockRecord(kCompanyLock, granted);
    if (granted == -1) {
      ReadRecord();
      if (s.FileStatus == kStatusOk) {
        CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
        change(company);
        CompanyRecordLayout().Pack(company, s.Files.RecordBuffer[1]);
        s.FileSlot = 1;
        RewriteRecord();
        if (s.FileStatus == kStatusOk) {
          FaShared().Company = company;
          CopyCompanyRecord(company);
          done = true;
        }
      }
      UnlockRecord(kCompanyLock);
      break;
    }
    if (!AskFaMessageYesNo("", CompanyRecordInUseText(co), "03K][H]RETRY - Y/N:<Y001601>"))
      break;
  }
  CloseAllFiles();
  return done;
}

// The number of assets in an asset file (0 when it cannot be opened).
int AssetsIn(const std::string& name, const std::string& description) {
  if (OpenAlone(name, description) != kStatusOk) return 0;
  int count = 0;
  PassOverKeyRange(1, 1, "", "", [&](const PassEntry&) {
    ++count;
    return true;
  });
  CloseAllFiles();
  return count;
}

// Creates the asset file with its header; false (message shown) when it failed.
bool CreateAssetFile(const std::string& path, const std::string& co) {
  auto& s = Shared();
  const std::string name = AssetFileName(path, co);
  const std::string description = "Fixed Assets File For " + co;
  CloseAllFiles();
  if (Exists(name)) {
    // Re-installing: a file of assets is replaced only on one more answer.
    const int assets = AssetsIn(name, description);
    if (assets > 0 &&
        !AskFaMessageYesNo("",
                           description + " (" + name + ") holds " + std::to_string(assets) +
                               (assets == 1 ? " asset" : " assets") + ". Creating the file anew loses " +
                               (assets == 1 ? "it." : "them all."),
                           "03K][H]CREATE IT ANEW - Y/N:<Y001601>", false))
      return false;
    int16_t status = 0;
    DeleteKeyedFile(name, status);
    if (status != kStatusOk) {
      ShowFaMessage("", "Error Creating " + std::string(kCreating));
      return false;
    }
  }
  ShowMarkup("[M0101KL][M0520][H]Creating " + std::string(kCreating) + "<>");
  int16_t status = 0;
  CreateKeyedFile(AssetFileCreateBlock(path, co), status);
  if (status != kStatusOk) {
    ShowFaMessage("", "Error Creating " + std::string(kCreating));
    return false;
  }
  status = OpenAlone(name, description);
  if (status != kStatusOk) {
    ShowFaMessage("", description + (status == kStatusInUse ? " in use by another program." : " not found. "));
    return false;
  }
  // The header: 0 and the three totals 0.0.
  RewriteHeaderRecord(s.Files.FileHandle[1], AssetFileHeaderLayout().Pack(AssetFileHeader{}), status);
  CloseAllFiles();
  if (status != kStatusOk) {
    ShowFaMessage("095");
    int16_t ignored = 0;
    DeleteKeyedFile(name, ignored);
    return false;
  }
  return true;
}

}  // namespace

void AbandonInstallation(bool deleteFiles) {
  const std::string path = FixedAssetsDataPath();
  const std::string& co = ProgramShared().CompanyCode;
  if (FixedAssetsInstalledFlag() == kModuleInstalling) {
    ChangeCompanyRecord([](CompanyRecord& company) {
      company.installed[kFixedAssetsModule - 1] = kModuleNotInstalled;
      company.moduleDataPath[kFixedAssetsModule - 1] = std::string(kModulePathWidth, ' ');
    });
  }
  if (!deleteFiles) return;
  CloseAllFiles();
  int16_t ignored = 0;
  if (Exists(OptionsFileName(path, co))) DeleteKeyedFile(OptionsFileName(path, co), ignored);
  for (const std::string& name :
       {KeyFileNameOf(OptionsFileName(path, co)), ClassFileName(path, co), TaxTableFileName(path, co)})
    if (Exists(name)) KillFile(name, ignored);
}

bool LeaveOptions(OptionsSession& session) {
  auto& screen = SharedScreen();
  if (session.installed) {
    RewriteOptionsRecord(session.options);
    screen.InputResult = 0;
    return true;
  }
  bool abandoned = false;
  const bool create = AskFaYesNo("[M0510KL]Ready to Create Fixed Assets Files - Continue (Y/N)..:[H]<Y006501>", true,
                                 &abandoned);
  ShowMarkup("[M0510K]<>");
  if (abandoned) return false;
  const std::string path = FixedAssetsDataPath();
  const std::string co = ProgramShared().CompanyCode;
  if (!create) {
    AbandonInstallation(true);
    screen.InputResult = kKeyShiftF10;
    return true;
  }
  if (!CreateAssetFile(path, co)) {
    // A file of assets kept: back to the options menu, nothing is abandoned.
    if (Exists(AssetFileName(path, co))) {
      OpenFixedAssetsFiles();
      return false;
    }
    AbandonInstallation(true);
    screen.InputResult = kKeyShiftF10;
    return true;
  }
  ChangeCompanyRecord([](CompanyRecord& company) { company.installed[kFixedAssetsModule - 1] = kModuleInstalled; });
  screen.InputResult = kKeyShiftF10;
  return true;
}

}  // namespace suite::fixkeep
