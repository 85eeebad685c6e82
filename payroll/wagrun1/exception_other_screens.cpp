// The screens of exception entry's function menu: miscellaneous income, deductions,
// sick and vacation hours taken, replaced taxes and FICA on group-term life. Each
// edits a copy of the amounts and puts it into the session's image only when the
// user accepts it; Escape or F8 at the accept question leave the image as it was.
#include <cstdio>
#include <functional>

#include "payroll/lib/exception_rules.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/wagrun1/exception_entry.h"
#include "runtime/core/money.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// "[M" + row + column + "]".
std::string At(int row, int column) { return "[M" + TwoDigits(row) + TwoDigits(column) + "]"; }

// A number field at (row, column): "Q" + keys + row + column + width + help.
std::string NumberField(const std::string& keys, int row, int column, int width, int help) {
  // All four numbers are zero-padded to a fixed width, because the field definition has no
  // separators: row 8, column 21, width 9 and help 133 become "082109133".
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02d%02d%03d", row, column, width, help);
  return "[H]<Q" + keys + text + ">";
}

// Edits fields 0..count-1 in turn (`edit` asks field k until its value may stand);
// fields `skip` names are passed over. True when the user went past the last field
// or pressed F10; false when the user went back from the first.
bool EditInTurn(int count, const std::function<PayrollFieldExit(int)>& edit,
                const std::function<bool(int)>& skip = [](int) { return false; }) {
  int k = 0;
  while (k < count) {
    // The skip test runs again each time a field is reached, so an answer given in one field can
    // open or close a later one within the same pass.
    if (skip(k)) {
      ++k;
      continue;
    }
    const PayrollFieldExit exit = edit(k);
    // F10 is looked at before the back keys and ends the pass as if the last field had been
    // passed, so the accept question still follows.
    if (exit.key == kKeyF10) return true;
    if (!exit.Back()) {
      ++k;
      continue;
    }
    // Going back also steps over skipped fields, otherwise the forward loop would push the user
    // straight on again. If only skipped fields lie before the current one, the user has gone back
    // from the first.
    do {
      if (--k < 0) return false;
    } while (skip(k));
  }
  return true;
}

// Edits with `edit` until the user accepts (true) or leaves (false).
bool EditAndAccept(const std::function<bool()>& edit) {
  // "No" runs `edit` again on the caller's working copy, so the values typed so far are offered
  // once more instead of those of the image.
  for (;;) {
    if (!edit()) return false;
    const Acceptance accepted = AskToAccept();
    if (accepted == Acceptance::Yes) return true;
    // Leave and Restart both come out as false; the screens of this file return nothing, so their
    // callers cannot tell the two apart.
    if (accepted != Acceptance::No) return false;
  }
}

}  // namespace

// Works on amounts 4 to 8 of the image: tips, the three incomes and EIC, in the order of the
// labels. All five are copied first and put back together after acceptance.
void EnterMiscellaneousIncome(ExceptionSession& session) {
  ClearScreenRows(5, 22);
  std::string markup = "[M0601KL] * MISCELLANEOUS INCOME *[RR]";
  for (const std::string& label : session.incomeLabels) markup += MarkupLiteral(label) + "[R]";
  ShowMarkup(markup + "[S18]-----------[RS08]TOTAL :<>");
  std::array<double, 5> values;
  for (size_t k = 0; k < 5; ++k) values[k] = session.image.amounts.amounts[4 + k];
  const auto showAll = [&] {
    for (int k = 0; k < 5; ++k) {
      // An employee without EIC gets no fifth field, here and in the skip test below. The two
      // conditions must stay the same, or a field would be edited that is not shown.
      if (k == 4 && !session.employee.eicAllowed) continue;
      InputField("[H]<Q" + TwoDigits(8 + k) + "2109!", {values[static_cast<size_t>(k)]});
    }
    double total = IncomeTotal(values);
    InputField("[H]<Q141911!", {total});
  };
  const bool accepted = EditAndAccept([&] {
    showAll();
    return EditInTurn(
        5,
        [&](int k) {
          const PayrollFieldExit exit =
              EditPayrollNumber(NumberField("{  0}", 8 + k, 21, 9, 133), values[static_cast<size_t>(k)]);
          // Everything is redrawn after each field, whichever way it was left, so that the total
          // follows the value just typed.
          showAll();
          return exit;
        },
        [&](int k) { return k == 4 && !session.employee.eicAllowed; });
  });
  if (!accepted) return;
  // Rounding to cents is done here once, on the way into the image.
  for (size_t k = 0; k < 5; ++k) session.image.amounts.amounts[4 + k] = RoundMoney(values[k]);
}

// Works on amounts 15 to 20, deduction d being amount 15 + d. Treatment and kind are shown beside
// each amount but cannot be changed here.
void ChangeDeductions(ExceptionSession& session) {
  ClearScreenRows(5, 22);
  ShowMarkup("[M0501KL]* * D E D U C T I O N S * *[RS17]BEFORE    AMOUNT[R].DESCRIPTION....AFTER.TAX../PCT.....AMOUNT..<>");
  std::array<double, 6> values;
  for (size_t d = 0; d < 6; ++d) {
    values[d] = session.image.amounts.amounts[15 + d];
    const int row = 8 + static_cast<int>(d);
    ShowMarkup(At(row, 1) + MarkupLiteral(session.deductionLabels[d]) + At(row, 20) +
               MarkupLiteral(std::string(1, session.deductionTreatment[d])) + At(row, 29) +
               MarkupLiteral(std::string(1, session.deductionKind[d])) + "<>");
  }
  // A percent is shown and typed in the narrower field.
  const auto field = [&](size_t d, bool edited) {
    // Both forms end in the same column: 7 positions from column 37 and 9 from column 35 each
    // reach column 43. The display and the edit field must use the same choice, or digits of one
    // would remain beside the other.
    const bool percent = session.deductionKind[d] == 'P';
    const int row = 8 + static_cast<int>(d);
    if (edited) return NumberField("{  0}", row, percent ? 37 : 35, percent ? 7 : 9, 201);
    return "[H]<Q" + TwoDigits(row) + (percent ? "3707!" : "3509!");
  };
  const bool accepted = EditAndAccept([&] {
    // The amounts are drawn again on every pass, so a "No" at the accept question starts from a
    // complete list.
    for (size_t d = 0; d < 6; ++d) InputField(field(d, false), {values[d]});
    return EditInTurn(6, [&](int d) {
      const size_t i = static_cast<size_t>(d);
      const PayrollFieldExit exit = EditPayrollNumber(field(i, true), values[i]);
      InputField(field(i, false), {values[i]});
      return exit;
    });
  });
  if (!accepted) return;
  for (size_t d = 0; d < 6; ++d) session.image.amounts.amounts[15 + d] = RoundMoney(values[d]);
}

void EnterSickAndVacationHours(ExceptionSession& session) {
  ClearScreenRows(5, 22);
  ShowMarkup("[M0601KL]* * SICK - VACATION   HOURS * *[RRM0013]..HOURS.USED...HRS.ACCRUED....HOURS.TAKEN..[RM0003]SICK....."
             ":[RM0003]VACATION.:<>");
  const ExceptionEmployee& e = session.employee;
  // The image holds hours taken as whole hundredths, so 1250 there is shown as 12.50;
  // HoursInHundredths turns them back on acceptance.
  std::array<double, 2> taken = {session.image.amounts.sickHoursTaken / 100.0,
                                 session.image.amounts.vacationHoursTaken / 100.0};
  for (size_t k = 0; k < 2; ++k) {
    double used = e.hoursUsed[k], accrued = e.hoursAccrued[k];
    const std::string row = TwoDigits(9 + static_cast<int>(k));
    InputField("[H]<Q" + row + "1707Q" + row + "3007Q" + row + "4507!", {used, accrued, taken[k]});
  }
  const bool accepted = EditAndAccept([&] {
    return EditInTurn(2, [&](int k) {
      const size_t i = static_cast<size_t>(k);
      for (;;) {
        // Each try starts from the last allowed value. A refused entry lives only in this local
        // and is dropped, both when the field is asked again and when the user goes back.
        double hours = taken[i];
        const PayrollFieldExit exit = EditPayrollNumber(NumberField("{  0}", 9 + k, 45, 7, 136), hours);
        if (exit.Back()) return exit;
        // Going forward requires allowed hours; going back, tested above, does not.
        if (HoursTakenAllowed(hours)) {
          taken[i] = hours;
          return exit;
        }
        SoundBell();
      }
    });
  });
  if (!accepted) return;
  session.image.amounts.sickHoursTaken = HoursInHundredths(taken[0]);
  session.image.amounts.vacationHoursTaken = HoursInHundredths(taken[1]);
}

// The choice is not stored in the image. It is derived from the amount on entry, and a computed
// tax is written back as 0, so zero is what marks a tax to be computed.
void ChangeTaxes(ExceptionSession& session) {
  ClearScreenRows(5, 22);
  ShowMarkup("[M0501KL] * * C H A N G E  T A X E S * *[RS17]REPLACE/[RS17]..COMPUTE.....AMOUNT..[M0801L]<>");
  const std::vector<TaxRow>& rows = session.taxRows;
  std::vector<double> amounts;
  std::vector<std::string> choices;
  for (size_t i = 0; i < rows.size(); ++i) {
    amounts.push_back(session.image.amounts.amounts[rows[i].field]);
    // Compared in cents, so a tiny remainder of a floating-point amount does not make a tax look
    // replaced.
    choices.push_back(MoneyToCents(amounts.back()) == 0 ? "C" : "R");
    ShowMarkup(At(8 + static_cast<int>(i), 1) + MarkupLiteral(rows[i].label) + "<>");
  }
  const auto showRow = [&](size_t i) {
    const std::string row = TwoDigits(8 + static_cast<int>(i));
    InputField("[H]<C" + row + "2301!", {choices[i]});
    // For "C" the nine positions of the amount field are blanked, or the amount of an earlier "R"
    // would stay on the screen.
    if (choices[i] == "R") InputField("[H]<Q" + row + "3109!", {amounts[i]});
    else ShowMarkup("[M" + row + "31]         <>");
  };
  // Two fields a row: the choice, then the amount when the tax is replaced.
  const int count = static_cast<int>(rows.size()) * 2;
  const bool accepted = EditAndAccept([&] {
    for (size_t i = 0; i < rows.size(); ++i) showRow(i);
    return EditInTurn(
        count,
        [&](int k) {
          const size_t i = static_cast<size_t>(k / 2);
          const int row = 8 + static_cast<int>(i);
          if (k % 2 == 1) {
            const PayrollFieldExit exit = EditPayrollNumber(NumberField("{  0}", row, 31, 9, 138), amounts[i]);
            showRow(i);
            return exit;
          }
          for (;;) {
            std::string choice = choices[i];
            const PayrollFieldExit exit = EditPayrollText("[H]<C{  0}" + TwoDigits(row) + "2301137>", choice, 1);
            if (exit.Back()) return exit;
            if (choice != "C" && choice != "R") {
              SoundBell();
              continue;
            }
            choices[i] = choice;
            // The old amount is forgotten, so changing the row back to "R" starts from 0.
            if (choice == "C") amounts[i] = 0;
            showRow(i);
            return exit;
          }
        },
        [&](int k) { return k % 2 == 1 && choices[static_cast<size_t>(k / 2)] != "R"; });
  });
  if (!accepted) return;
  for (size_t i = 0; i < rows.size(); ++i)
    session.image.amounts.amounts[rows[i].field] = choices[i] == "R" ? RoundMoney(amounts[i]) : 0;
}

void TakeGroupTermLifeFica(ExceptionSession& session) {
  ClearScreenRows(5, 22);
  ShowMarkup("[M0501KL] * * F I C A  O N  G R O U P  T E R M  L I F E * *<>");
  // An employee whose own record already says Y gets message 028 and no question, and the image is
  // left alone.
  if (session.employee.groupTermLife == 'Y') {
    PayrollMessage("028");
    return;
  }
  // The answer already in the image is the one offered, so passing over the question keeps it.
  bool take = session.image.amounts.groupTermLifeFica == 'Y';
  const PayrollFieldExit exit = AskPayrollYesNo("[M1001KL]TAKE FICA ON GROUP TERM LIFE (Y/N):[H]<Y003701187>", take);
  if (exit.Escape()) return;
  // There is no accept question on this screen: the answer itself goes into the image, and only
  // Escape leaves it unchanged.
  session.image.amounts.groupTermLifeFica = take ? 'Y' : 'N';
}

}  // namespace suite
