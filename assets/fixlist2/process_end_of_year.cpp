// Process End of Year (FIXLIST2 selection 5): with the fixed-assets module held
// exclusively, the year-end schedules print in their fixed order over all classes and
// assets, then the year-end update brings every asset's books to the fiscal year end
// and moves the options to the next depreciation year. A schedule broken off (or whose
// output fails) ends the run before anything is written.
//
// The schedules go to one destination: on a printer or a disk file they make one
// report, opened here and closed before the update (which asks for the destination of
// its own control report); on the screen each schedule is shown when it is done, and
// the pause after it lets the user break the run off.
#include "assets/fixlist2/fixlist2.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "assets/lib/fa_year_figures.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "runtime/core/dates.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int kYearEndReport = 16;  // the printer assignment of "Process End of Year"
constexpr int kCancelled = 400;

int16_t WorkingDay() {
  const DateParse parsed = ParseDate(ProgramShared().WorkingDate);
  return parsed.status == 0 ? parsed.dayNumber : 0;
}

// The current depreciation year and the caution of what the run updates.
void ShowRunScreen(int currentYear) {
  ShowMarkup("[C]<>");
  double shownYear = currentYear % 100;
  ShowFaValue("[M0201KLM0226L]CURRENT DEPRECIATION YEAR:[H]<N025402", shownYear);
  ShowMarkup(
      "[M0401H]** CAUTION **   THE CURRENT DEPRECIATION YEAR AND THE ASSET[M0517]ACCUMULATED DEPRECIATION FIGURES "
      "WILL BE UPDATED.[M0617]YOU SHOULD HAVE A BACKUP OF YOUR DATA FILES.<>");
  ShowMarkup("[M1901KLS20H]REPORT PRINTING...<>");
}

void EndFunction() {
  FaShared().YearEnd = 'N';
  LockModuleShared(FixedAssetsDataPath(), "FA");
  ShowFixedAssetsMenu();
}

}  // namespace

void ProcessEndOfYear() {
  auto& fa = FaShared();
  auto& screen = SharedScreen();
  ReportOutput& out = SharedReport();
  int16_t granted = 0;
  LockModuleExclusive(FixedAssetsDataPath(), granted, "FA");
  if (granted != -1) {
    ShowFixedAssetsMenu();
    return;
  }
  const int current = CurrentDepreciationYearOf(fa.Options);
  if (!FiscalYearBounds(current, fa.Options.FiscalYearEndMonthNumber())) {
    ShowFaMessage("", "The fiscal year " + std::to_string(current) +
                          " ends after 09/18/2039, the last date the Fixed Assets files can hold.");
    return EndFunction();
  }

  // 1: the destination of the schedules.
  ShowMarkup("[C]<>");
  const auto& numbers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(kYearEndReport, std::string(numbers.begin(), numbers.end()));
  if (screen.InputResult == kCancelled) return EndFunction();
  const std::string destination = out.Destination;

  // 2: what the run will do.
  ShowRunScreen(current);

  // 3: the schedules over every class and asset, then the update.
  fa.Range.SetAll();
  fa.Range.reportDate = WorkingDay();
  fa.YearEnd = 'Y';
  fa.Aborted = false;
  out.Title = "Process End of Year";
  if (destination != "S") {
    int status = 0;
    OpenReportOutput(status);
    if (status != 0) {
      ShowFaMessage("", out.Problem.empty() ? "The report could not be opened (error " + std::to_string(status) + ")."
                                            : out.Problem);
      return EndFunction();
    }
  }
  void (*const schedules[])() = {PrintDepreciationSchedule, PrintIndividualDisposition, PrintLeadSchedule,
                                 PrintItcSchedule, PrintItcRecaptureSchedule};
  for (const auto schedule : schedules) {
    schedule();
    if (fa.Aborted) break;
  }
  if (destination != "S") {
    int status = 0;
    CloseReportOutput(status);
    if (status != 0) fa.Aborted = true;
  }
  if (!fa.Aborted) {
    ShowRunScreen(current);  // again: the screen reports have covered it
    TransferYearEndToGL();
  }

  // 4: the end of the run.
  if (fa.Aborted) {
    ShowFaMessage("", "End of Year has been abnormally terminated");
    if (destination == "S") ShowMarkup("[C]<>");
  }
  SetErrorState(0);
  EndFunction();
}

}  // namespace suite
