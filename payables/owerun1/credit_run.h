// What the credit run (Enter Credits) and the deletion run (Delete Invoices) share:
// the values a run hands to its functions, the question whether beginning balances are
// entered (or deleted), and the functions each run offers in its list.
//
// A run asks once for a control report; each function of the run prints its own part
// of it, and the run closes the printout when it is left for the payables menu.
#pragma once

#include <cstdint>
#include <functional>

namespace suite {

struct CreditRun {
  int16_t date = 0;            // the credit date (credits) or the run date (deletions)
  bool report = false;         // a control report is printed
  bool beginningBalances = false;
};

// The working date of the parameter string as a day number (no date when it is not one).
int16_t WorkingDay();

// Message "074" with "Do you want to continue? (Y/N):".
enum class ContinueAnswer { Yes, No, Back };
ContinueAnswer ConfirmBeginningBalances();

// "Beginning Balances (Y/N)?" at row 3 (a yes confirmed at message "074"). False when
// the run is to end for the payables menu: F10 or Shift-F10 at the question, or no at
// the confirmation. Escape, Up and Shift-Tab ask again.
bool AskBeginningBalances(bool& beginningBalances);

// The steps of a run after its control-report question: the beginning-balance
// question, the run's date, the run's list of functions.
enum class RunStep { BeginningBalances, Date, Choice, Menu };
// A whole run: the control-report question (from the working date on), then the steps,
// `askDate` and `choose` naming the step that follows theirs; the run ends with its
// printout closed, in the payables menu.
void RunCreditRun(const std::function<RunStep(CreditRun&)>& askDate,
                  const std::function<RunStep(const CreditRun&)>& choose);

// Whether a file of the table holds any entry.
bool PayablesFileHasEntries(int16_t slot);

// The functions of the credit run (both return when their vendor prompt is left).
void EnterOpenCredits(const CreditRun& run);
void EnterSpecificCredits(const CreditRun& run);
// The functions of the deletion run: mode 1 invoices, 2 discounts not allowed, 3 open
// credits; and the specific credits.
void DeleteInvoiceEntries(int mode, const CreditRun& run);
void DeleteSpecificCredits(const CreditRun& run);

}  // namespace suite
