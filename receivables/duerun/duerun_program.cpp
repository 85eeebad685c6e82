// DUERUN's function table, start-up and opener; see duerun.h.
#include "receivables/duerun/duerun.h"

#include "common/locks/module_semaphore.h"
#include "common/records/point_of_sale.h"
#include "receivables/duerun/journal_recovery.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_query.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"

namespace suite {
namespace {

constexpr int kCloseSelection = 7;

bool Exists(const std::string& name) {
  int result = 2;
  FileExists(name, result);
  return result == 0;
}

// A consolidation or transfer a crash stopped between removing the temporary
// file and putting its successor in place leaves no temporary file, and the
// file table could not open. Nobody can write the missing file, so the step is
// finished here, under the exclusive hold, before the table is opened.
void FinishInterruptedJournal() {
  const auto files = CurrentGLJournalFiles();
  if (!files || Exists(files->temporary) || !Exists(files->work)) return;
  int16_t granted = 0;
  LockModuleExclusive(ReceivablesDataPath(), granted, "AR");
  if (granted != -1) return;
  FinishStoppedGLJournalStep(*files, "028");
  LockModuleShared(ReceivablesDataPath(), "AR");
}

}  // namespace

void StartDuerun() {
  auto& s = Shared();
  ArShared().PointOfSaleLinked = HasPointOfSaleLink() != 0;
  InitialiseRunTime();
  CheckFileSystem();
  if (s.FileStatus != 0) {
    ShowReceivablesMenu();
    return;
  }
  const bool importFlag = GetParameterField(ParameterString(), kImportFlag).find_first_of("123456789") == 0;
  FillProgramNumberTable(ArShared().PointOfSaleLinked, importFlag, ArShared().ProgramNumbers);
}

void OpenDuerunFiles() {
  auto& s = Shared();
  const int selection = ProgramShared().Selection;
  OpenCompanyAndOptionsFiles();
  if (s.FileStatus != 0 || selection >= kCloseSelection) return;
  FinishInterruptedJournal();
  OpenArFileTable();
}

ModuleProgram DuerunProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "ARERROR";
  program.helpFileName = "ARHELP";
  program.titleWidth = 30;
  program.startUp = StartDuerun;
  program.openFiles = OpenDuerunFiles;
  program.functions = {{1, QueryCustomerAccounts}, {2, EnterTransactions}, {3, ApplyPayments},
                       {4, ReconcileOpenCredits}, {5, ApplyServiceCharges}, {6, CreateGLJournalEntries},
                       {7, CloseCurrentPeriod}};
  program.notImplementedText = kReceivablesNotImplementedText;
  program.showModuleMenu = ShowReceivablesMenu;
  return program;
}

}  // namespace suite
