// Leaving the inventory options while inventory is being installed for the company:
// the seven files of the current generation created, and the company record marked
// inventory installed; or the installation abandoned.
//
// Invariants:
// - The company record changes only under its lock (lock 1), read again under it, so
//   what another workstation changed in it meanwhile stays.
// - A file that holds records is never replaced without one more answer that names it
//   and what it holds; a replaced file is made new beside the old one first, so a
//   creation that fails leaves the old file (file_replacement.h).
// - After the installation or its abandonment the user goes back through the menu to
//   the suite menu (InputResult Shift-F10).
#include <string>

#include "common/records/suite_records.h"
#include "common/frame/company_record_change.h"
#include "inventory/lib/file_replacement.h"
#include "inventory/lib/inventory_records.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/stkkeep2/options_steps.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "runtime/core/errors.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::stkkeep2 {
namespace {

constexpr int kInventoryModule = 5;
constexpr int16_t kCompanyLock = 1;

// The company record changed by `change` under its lock, in slot 1 beside the options
// file. False when the user gave up on a lock held elsewhere, or it could not be written.
template <class Change>
bool ChangeCompanyRecord(Change change) {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  for (;;) {
    if (!SeekExactKey(kCompanyFileSlot, 1, CompanyRecordKey(co))) return false;
    int16_t granted = 0;
    LockRecord(kCompanyLock, granted);
    if (granted == -1) {
      bool done = false;
      ReadRecord();
      if (s.FileStatus == kStatusOk) {
        CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[kCompanyFileSlot]);
        change(company);
        CompanyRecordLayout().Pack(company, s.Files.RecordBuffer[kCompanyFileSlot]);
        s.FileSlot = kCompanyFileSlot;
        RewriteRecord();
        if (s.FileStatus == kStatusOk) {
          InventoryShared().Company = company;
          CopyCompanyRecord(company);
          done = true;
        }
      }
      UnlockRecord(kCompanyLock);
      return done;
    }
    if (!AskMessageBoxYesNo("", CompanyRecordInUseText(co), "03K][H]RETRY - Y/N:<Y001601>", true))
      return false;
  }
}

enum class Creation { Done, Abandoned };

// Asks before a file that is there is made anew: false keeps it, and `abandon` is set
// when the user left the question.
bool ReplaceExisting(const std::string& name, const std::string& description, bool& abandon) {
  const int answer = [&] {
    auto& screen = SharedScreen();
    screen.YesNoAnswer = 0;
    ShowInventoryMessage("", description + " already exists.", "02]Delete the old file (Y/N)..:[H]<Y003001>");
    if (screen.InputResult > 1) return -1;
    return screen.YesNoAnswer == -1 ? 1 : 0;
  }();
  if (answer < 0) abandon = true;
  if (answer != 1) return false;
  const int32_t records = KeyedFileRecordCount(name);
  if (records == 0) return true;
  const std::string holds = records > 0 ? std::to_string(records) + (records == 1 ? " record" : " records")
                                        : "records that could not be counted";
  return AskMessageBoxYesNo("", description + "holds " + holds + ". They will all be lost.",
                        "02]Delete them (Y/N)..:[H]<Y002501>", false);
}

Creation CreateGenerationFiles() {
  const auto& in = InventoryShared();
  const std::string& co = ProgramShared().CompanyCode;
  for (const InventoryFile file : kGenerationFiles) {
    std::string name;
    try {
      name = InventoryFileName(in.DataPath, in.GenerationNumber, file, co);
    } catch (const RuntimeError&) {
      ShowInventoryMessage("", "The inventory data path or generation cannot name a file.");
      return Creation::Abandoned;
    }
    const std::string description = std::string(TraitsOf(file).createDescription);
    bool abandon = false;
    if (FileIsThere(name) && !ReplaceExisting(name, description, abandon)) {
      if (abandon) return Creation::Abandoned;
      continue;  // the old file is kept
    }
    ShowMarkup("[M0101KL][M0520][H]Creating " + MarkupLiteral(description) + "<>");
    if (ReplaceKeyedFile(InventoryCreateBlock(file, name)) != kStatusOk) {
      ShowInventoryMessage("", "Error Creating " + description);
      return Creation::Abandoned;
    }
  }
  return Creation::Done;
}

}  // namespace

void AbandonInventoryInstallation(bool removeOptionsFile) {
  if (SuiteCopies().InstalledModules[kInventoryModule - 1] == kModuleInstalling) {
    ChangeCompanyRecord([](CompanyRecord& company) {
      if (company.installed[kInventoryModule - 1] != kModuleInstalling) return;
      company.installed[kInventoryModule - 1] = kModuleNotInstalled;
      company.moduleDataPath[kInventoryModule - 1] = std::string(kModulePathWidth, ' ');
    });
  }
  if (!removeOptionsFile) return;
  const std::string dataPath = InventoryShared().DataPath;
  CloseAllFiles();
  for (const bool keyFile : {false, true}) {
    std::string name;
    try {
      name = InventoryOptionsFileName(dataPath, ProgramShared().CompanyCode, keyFile);
    } catch (const RuntimeError&) {
      return;
    }
    int16_t status = 0;
    if (FileIsThere(name)) KillFile(name, status);
  }
}

bool LeaveInventoryOptions(OptionsSession& session) {
  auto& screen = SharedScreen();
  if (session.installed) {
    screen.InputResult = 0;
    return true;
  }
  ShowMarkup("[C]<>");
  const int answer = AskQuestion("[M0510KL]Ready to Create Inventory Files - Continue (Y/N)..:[H]<Y006301110>", -1);
  if (answer < 0) return false;  // back to the options menu
  if (answer == 0) {
    AbandonInventoryInstallation(true);
    screen.InputResult = kKeyShiftF10;
    return true;
  }
  if (CreateGenerationFiles() == Creation::Abandoned) {
    AbandonInventoryInstallation(false);
    screen.InputResult = kKeyShiftF10;
    return true;
  }
  const bool marked = ChangeCompanyRecord([](CompanyRecord& company) {
    company.installed[kInventoryModule - 1] = kModuleInstalled;
  });
  if (marked) session.installed = true;
  screen.InputResult = kKeyShiftF10;
  return true;
}

}  // namespace suite::stkkeep2
