// The pay screens of exception entry: the hours screen with its ten hours lines
// (hourly employees, and the overtime of salaried and commission employees), the
// salary-or-draw screen with the gross-pay distribution of salaried employees, the
// commission lines of draw and commission employees, the draw reduced by the
// commission and the deduction of last year's draw. They edit the session's image.
//
// Each list is first shown (lines with nothing in them passed over, the totals built)
// and then accepted; "N" edits it and shows it again. While editing, Enter, Tab and
// Down go to the next field, Up, Shift-Tab and Escape to the one before (Escape on a
// line's first field to the line before), F10 ends the editing. Going forward from a
// line passes over empty lines but the first after a line in use (where a new one
// is typed), and wraps from the tenth to the first.
#include <cmath>
#include <cstdio>
#include <functional>

#include "payroll/lib/exception_rules.h"
#include "payroll/lib/gl_account.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/wagrun1/exception_entry.h"
#include "runtime/core/money.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int kLines = 10;
constexpr std::string_view kTypeKeys = "R12";  // regular, overtime 1, overtime 2

std::string Three(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// A field's definition in markup: type, key block, row, column, length, help number (or none).
std::string Spec(const std::string& typeAndKeys, int row, int column, int length, int help = -1) {
  // The parts are joined without separators, so each number needs its fixed width: Spec("Q{  0}",
  // 11, 2, 7, 127) gives "Q{  0}110207127". Without a help number the definition ends after the
  // length.
  return typeAndKeys + TwoDigits(row) + TwoDigits(column) + TwoDigits(length) + (help >= 0 ? Three(help) : "");
}

// Less than half a cent either way counts as nothing, which absorbs floating-point remainders:
// 0.004 is zero, while 0.01 and -0.01 are not.
bool Zero(double v) { return std::fabs(v) < 0.005; }

// Blanks over columns `from` to `to` of `row`.
void Blank(int row, int from, int to) {
  // Both end columns are included, hence the + 1: from 1 to 44 writes 44 blanks.
  ShowMarkup("[M" + TwoDigits(row) + TwoDigits(from) + "]" + std::string(static_cast<size_t>(to - from + 1), ' ') +
             "<>");
}

// How the user left a field being edited.
enum class Move { Next, Previous, Done };
// F10 is tested first. A key that is neither F10 nor a back key counts as Next, so a caller with a
// use for another key, such as F2 on accounts, must test it before calling this.
Move MoveOf(const PayrollFieldExit& exit) {
  if (exit.key == kKeyF10) return Move::Done;
  return exit.Back() ? Move::Previous : Move::Next;
}

// The edit pass over ten lines: `editLine` edits one and says where to go; going
// forward from a line goes to the next line in use, or to the first empty line after
// a line in use, wrapping from the tenth to the first; back from the first line, or
// F10, ends the pass. `before` is told the line about to be edited.
void EditLines(const std::function<bool(int)>& empty, const std::function<void(int)>& before,
               const std::function<Move(int)>& editLine) {
  int line = 0;
  for (;;) {
    before(line);
    switch (editLine(line)) {
      case Move::Done: return;
      case Move::Previous:
        if (line == 0) return;
        --line;
        break;
      case Move::Next: {
        int next = 0;
        for (int step = 1; step <= kLines; ++step) {
          next = (line + step) % kLines;
          if (!empty(next) || next == 0 || !empty(next - 1)) break;
        }
        line = next;
        break;
      }
    }
  }
}

// The G/L account of a line or of a distribution: F2 lists the chart; the account
// must fit the company's account format and be in the chart with a type lines may
// use. Without the general ledger an account may stay 0.
bool AccountAccepted(double& account) {
  // Without the general ledger a zero account passes before the length and chart checks; other
  // accounts still go through both.
  if (!PayrollGLInterfaced() && account == 0) return true;
  const char format = PayrollLibrary().GLAccountFormat;
  double normalized = 0;
  NormalizeGLAccountNumber(normalized, account, format);
  // Here -1 reports an account that does not fit the company's format.
  if (normalized == -1) {
    PayrollMessage("", "Invalid account length.  The valid account length is " + std::string(1, format) + ".");
    return false;
  }
  // The normalized form replaces the typed one before the chart is consulted, so an account the
  // chart refuses comes back to the field already normalized.
  account = normalized;
  int invalid = 0;
  // For this call -1 means the account is valid, the opposite of the -1 from the normalizing
  // above. On failure `invalid` picks between the two messages.
  if (ValidatePayrollGLAccount(account, invalid, "2D") == -1) return true;
  PayrollMessage(invalid == -1 ? "059" : "042");
  return false;
}

// Edits an account field at (row, column); Move::Next only with an accepted account.
Move EditAccount(double& account, int row, int column) {
  const std::string keys = PayrollGLInterfaced() ? "N{2 0}" : "N{  0}";
  for (;;) {
    const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec(keys, row, column, 6, 186) + ">", account);
    if (exit.key == kKeyF2) {
      // The account chosen from the list only refills the field. The user still has to leave the
      // field, so the choice passes through the same check as a typed account.
      double chosen = account;
      EnterPayrollGLAccount(chosen, "2D", account, column, row);
      account = chosen;
      continue;
    }
    const Move move = MoveOf(exit);
    // Going back is allowed with an unaccepted account, and callers then drop the value. Both Next
    // and Done need an accepted one, so F10 cannot store a bad account.
    if (move == Move::Previous) return move;
    if (AccountAccepted(account)) return move;
  }
}

// ---- The hours screen -----------------------------------------------------------------
class HoursScreen {
 public:
  // `lines_` refers to the hours lines inside the image, so edits take effect there at once,
  // before the accept question.
  explicit HoursScreen(ExceptionSession& session) : s_(session), lines_(session.image.lines.hours) {}

  ScreenExit Run() {
    ClearScreenRows(5, 21);
    ShowMarkup("[M0601KLS17]  S[RS17]T H[RS17]Y I                    [RS17]P F   ACTUAL  GL       "
               "[M0957]* * H O U R S * *<>");
    ShowMarkup("[M1001L]..HOURS....RATE..E.T....RATE....ACCT..   [S14].STANDARD.TIME.CARD[M1145L]REGULAR....:"
               "[M1245L]OVERTIME 1 :[M1345L]OVERTIME 2 :<>");
    ShowMarkup("[M1557L]* * T O T A L S * *[M1657L]..HOURS...EARNINGS.[M1745L]REGULAR....:[M1845L]OVERTIME 1 :"
               "[M1945L]OVERTIME 2 :[M2057L]-------------------<>");
    for (size_t e = 0; e < 3; ++e) {
      double weekly = s_.employee.weeklyStandardHours[e], card = s_.employee.timeCardHours[e];
      const int row = 11 + static_cast<int>(e);
      InputField("[H]<" + Spec("Q", row, 60, 7) + Spec("Q", row, 70, 7) + "!", {weekly, card});
    }
    for (;;) {
      // Each round shows the list afresh and builds the totals from it; after a "No" this displays
      // the outcome of the edit pass.
      ShowTotals(ShowPass());
      switch (AskToAccept()) {
        case Acceptance::Yes:
          // The lines are already in the image; only their totals wait for the Yes. The screen
          // also serves the overtime of employees who are not hourly, so PutHoursTotals is told
          // which case it has.
          PutHoursTotals(TotalsBefore(kLines), s_.employee.Hourly(), s_.image);
          return ScreenExit::Accepted;
        case Acceptance::Leave: return ScreenExit::Back;
        case Acceptance::Restart: return ScreenExit::Restart;
        case Acceptance::No: EditPass(); break;
      }
    }
  }

 private:
  static int Row(int line) { return 11 + line; }
  // A line is in use by its earnings, not by its hours, so one that holds only a default rate is
  // passed over. Code that drops a line must therefore clear its earnings.
  bool Empty(int line) const { return Zero(lines_[static_cast<size_t>(line)].earnings); }

  void ShowLine(int line) {
    HoursLine& l = lines_[static_cast<size_t>(line)];
    // Rates are stored times ten, so that rounding to cents keeps a third decimal: 12.345 is held
    // as 123.45. Divide when reading and multiply before rounding when storing.
    double hours = l.hours, rate = l.baseRateTimesTen / 10, actual = l.computedRateTimesTen / 10;
    // The account is not part of the hours line: hours line i uses the account of distribution
    // line i, so the two arrays must keep the same order.
    double account = DistributionAccountNumber(s_.image.lines.distribution[static_cast<size_t>(line)].account);
    std::string type(1, l.payTypeCode), shift(1, l.shift);
    const int r = Row(line);
    InputField("[H]<" + Spec("Q", r, 2, 7) + Spec("R", r, 9, 8) + Spec("C", r, 18, 1) + Spec("C", r, 20, 1) +
                   Spec("R", r, 22, 8) + Spec("N", r, 31, 6) + "!",
               {hours, rate, type, shift, actual, account});
  }
  // Stops at column 44, because the time card and the totals stand to the right on the same rows.
  void ClearLine(int line) { Blank(Row(line), 1, 44); }

  HoursTotals TotalsBefore(int line) const {
    HoursTotals totals;
    for (int i = 0; i < line; ++i) totals.Add(lines_[static_cast<size_t>(i)]);
    return totals;
  }

  static void ShowTotals(const HoursTotals& totals) {
    for (size_t e = 0; e < 3; ++e) {
      double hours = totals.hours[e], earnings = totals.earnings[e];
      const int row = 17 + static_cast<int>(e);
      InputField("[H]<" + Spec("Q", row, 56, 8) + Spec("Q", row, 64, 10) + "!", {hours, earnings});
    }
    double hours = totals.PositiveHours(), earnings = totals.Earnings();
    InputField("[H]<" + Spec("Q", 21, 56, 8) + Spec("Q", 21, 64, 10) + "!", {hours, earnings});
  }

  HoursTotals ShowPass() {
    for (int i = 0; i < kLines; ++i) {
      if (Empty(i)) ClearLine(i);
      else ShowLine(i);
    }
    return TotalsBefore(kLines);
  }

  void EditPass() {
    // While a line is edited, the totals on the screen cover only the lines above it.
    EditLines([this](int i) { return Empty(i); }, [this](int i) { ShowTotals(TotalsBefore(i)); },
              [this](int i) { return EditLine(i); });
  }

  // One line, field by field.
  Move EditLine(int line) {
    HoursLine& l = lines_[static_cast<size_t>(line)];
    // Kept for leaving the line backwards from its first field, which undoes everything done to it
    // in this visit. F10 does not restore it.
    const HoursLine asItWas = l;
    const int r = Row(line);
    const ExceptionEmployee& e = s_.employee;
    bool rateChanged = false;
    // The line is a small state machine: 0 hours, 1 rate, 2 type, 3 shift, 4 actual rate, 5
    // account. `continue` without changing `field` asks the same field again, after the line has
    // been redrawn.
    int field = 0;
    for (;;) {
      ShowLine(line);
      if (field == 0) {  // HOURS
        // The offer depends on the standard hours of the period and the hours of the lines above.
        // It is written into the line before the user has agreed to it, so going back must restore
        // the saved line.
        if (Zero(l.hours)) l.hours = OfferedLineHours(e.standardPeriodHours, TotalsBefore(line).PositiveHours());
        ShowLine(line);
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec("Q{  0}", r, 2, 7, 127) + ">", l.hours);
        const Move move = MoveOf(exit);
        if (move == Move::Done) return move;
        if (move == Move::Previous) {
          l = asItWas;
          if (Empty(line)) ClearLine(line);
          else ShowLine(line);
          return move;
        }
        // No hours means no line: clearing the earnings makes Empty() true, while rate, type and
        // shift stay for the next use.
        if (Zero(l.hours)) {
          l.hours = 0;
          l.earnings = 0;
          ShowLine(line);
          return Move::Next;
        }
        field = 1;
      } else if (field == 1) {  // RATE
        // A rate below one cent is taken as missing and replaced by the employee's default, in the
        // stored times-ten form.
        if (std::fabs(l.baseRateTimesTen / 10) < 0.01) l.baseRateTimesTen = RoundMoney(e.DefaultRate() * 10);
        double rate = l.baseRateTimesTen / 10;
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec("R{  0}", r, 9, 8, 128) + ">", rate);
        const Move move = MoveOf(exit);
        if (move == Move::Done) return move;
        if (move == Move::Previous) {
          field = 0;
          continue;
        }
        // A zero rate drops the line, hours included, back to the employee's default line. The
        // limit is finer than Zero() because rates carry three decimals.
        if (std::fabs(rate) < 0.0005) {
          ClearLine(line);
          l = DefaultHoursLine(e);
          return Move::Next;
        }
        // Compared in the stored, rounded form, so passing through the field without a change does
        // not count as one. The flag is only set here and stays set until the actual rate has been
        // worked out again.
        if (RoundMoney(rate * 10) != l.baseRateTimesTen) rateChanged = true;
        l.baseRateTimesTen = RoundMoney(rate * 10);
        field = 2;
      } else if (field == 2 || field == 3) {  // TYPE, SHIFT
        const bool type = field == 2;
        std::string code(1, type ? l.payTypeCode : l.shift);
        const PayrollFieldExit exit =
            EditPayrollText("[H]<" + Spec("C{  0}", r, type ? 18 : 20, 1, type ? 129 : 130) + ">", code, 1);
        const Move move = MoveOf(exit);
        if (move == Move::Done) return move;
        if (move == Move::Previous) {
          --field;
          continue;
        }
        // A blank stands for the usual code, regular pay or shift 1, and is then checked like a
        // typed one.
        char c = code.empty() || code[0] == ' ' ? (type ? 'R' : '1') : code[0];
        const bool known = type ? kTypeKeys.find(c) != std::string_view::npos : c >= '1' && c <= '3';
        if (!known) {
          SoundBell();
          continue;
        }
        // Employees who are not hourly come here for overtime only, so regular time is refused,
        // including the R that a blank turns into.
        if (type && c == 'R' && !e.Hourly()) {
          PayrollMessage("040");
          continue;
        }
        char& kept = type ? l.payTypeCode : l.shift;
        // Type and shift enter into the actual rate just as the base rate does, so a change in
        // either forces it to be worked out again.
        if (kept != c) rateChanged = true;
        kept = c;
        ++field;
      } else if (field == 4) {  // ACTUAL RATE
        // The actual rate is derived only when something it depends on has changed or when there
        // is none yet. An actual rate typed by the user therefore survives a later pass through an
        // unchanged line.
        if (rateChanged || Zero(l.computedRateTimesTen)) {
          l.differential = ShiftDifferential(l.shift, s_.options);
          l.computedRateTimesTen =
              RoundMoney(ActualRate(l.baseRateTimesTen / 10, l.shift, l.payTypeCode, s_.options) * 10);
          rateChanged = false;
        }
        // Set before the field is edited, so F10 here leaves a line with earnings for the rate
        // shown; without them the line would count as empty.
        l.earnings = LineEarnings(l.computedRateTimesTen / 10, l.hours);
        ShowLine(line);
        double actual = l.computedRateTimesTen / 10;
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec("R{  0}", r, 22, 8, 131) + ">", actual);
        const Move move = MoveOf(exit);
        if (move == Move::Done) return move;
        if (move == Move::Previous) {
          field = 3;
          continue;
        }
        // The typed rate is stored and the earnings follow it, replacing those worked out from the
        // derived rate.
        l.computedRateTimesTen = RoundMoney(actual * 10);
        l.earnings = LineEarnings(actual, l.hours);
        field = 5;
      } else {  // G/L ACCOUNT
        DistributionLine& d = s_.image.lines.distribution[static_cast<size_t>(line)];
        double account = DistributionAccountNumber(d.account);
        const Move move = EditAccount(account, r, 31);
        if (move == Move::Previous) {
          field = 4;
          continue;
        }
        // Reached for Next and for Done, so an account accepted with F10 is kept as well.
        d.account = DistributionAccountText(account);
        ShowLine(line);
        return move;
      }
    }
  }

  ExceptionSession& s_;
  std::array<HoursLine, 10>& lines_;
};

// ---- The commission lines --------------------------------------------------------------
class CommissionScreen {
 public:
  explicit CommissionScreen(ExceptionSession& session) : s_(session), lines_(session.image.amounts.commissions) {}

  // The heading and the lines as they stand, beside the salary or draw.
  void Show() {
    // The heading is drawn only here. Run() redraws just the lines and totals, so Show() must have
    // come before it; ShowScreen() sees to that.
    ShowMarkup("[M0655L]COMM.[RS40].SALES.BASE...PERCENT...COMMISSION.[M1840] -----------           -----------<>");
    ShowPass();
  }

  ScreenExit Run() {
    for (;;) {
      ShowPass();
      switch (AskToAccept(true)) {
        // The total commission goes into amount 3 only on Yes. AdjustDraw() reads it from there
        // afterwards, so this screen has to run first for a draw employee.
        case Acceptance::Yes: s_.image.amounts.amounts[3] = Totals(kLines).second; return ScreenExit::Accepted;
        case Acceptance::Leave: return ScreenExit::Back;
        case Acceptance::Restart: return ScreenExit::Restart;
        case Acceptance::No: EditPass(); break;
      }
    }
  }

 private:
  static int Row(int line) { return 8 + line; }
  // As with the hours, the result decides: a line with a percent but no commission is unused.
  bool Empty(int line) const { return Zero(lines_[static_cast<size_t>(line)].commission); }
  // Begins at column 42, to the right of the salary or draw on the same rows.
  void ClearLine(int line) { ShowMarkup("[M" + TwoDigits(Row(line)) + "42Z]<>"); }
  void ShowLine(int line) {
    CommissionLine& l = lines_[static_cast<size_t>(line)];
    const int r = Row(line);
    InputField("[H]<" + Spec("Q", r, 42, 10) + Spec("Q", r, 54, 6) + Spec("Q", r, 63, 10) + "!",
               {l.salesBase, l.percent, l.commission});
  }
  std::pair<double, double> Totals(int upTo) const {
    double sales = 0, commission = 0;
    for (int i = 0; i < upTo; ++i) {
      const CommissionLine& l = lines_[static_cast<size_t>(i)];
      // A line without a sales base adds nothing, even if a commission stands in it. The sums are
      // rounded after each addition, so no fractions of a cent build up.
      if (Zero(l.salesBase)) continue;
      sales = RoundMoney(sales + l.salesBase);
      commission = RoundMoney(commission + l.commission);
    }
    return {sales, commission};
  }
  void ShowTotals(int upTo) {
    auto [sales, commission] = Totals(upTo);
    InputField("[H]<" + Spec("Q", 19, 40, 12) + Spec("Q", 19, 62, 12) + "!", {sales, commission});
  }
  void ShowPass() {
    for (int i = 0; i < kLines; ++i) {
      if (Empty(i)) ClearLine(i);
      else ShowLine(i);
    }
    ShowTotals(kLines);
  }

  void EditPass() {
    EditLines([this](int i) { return Empty(i); }, [this](int i) { ShowTotals(i); },
              [this](int i) { return EditLine(i); });
  }

  Move EditLine(int line) {
    CommissionLine& l = lines_[static_cast<size_t>(line)];
    const CommissionLine asItWas = l;
    const int r = Row(line);
    int field = 0;
    for (;;) {
      ShowLine(line);
      if (field == 0) {  // SALES BASE
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec("Q{  0}", r, 42, 10) + ">", l.salesBase);
        const Move move = MoveOf(exit);
        if (move == Move::Done) return move;
        if (move == Move::Previous) {
          l = asItWas;
          if (Empty(line)) ClearLine(line);
          return move;
        }
        if (Zero(l.salesBase)) {
          l.salesBase = 0;
          // Emptiness goes by the commission, so it must be cleared together with the base; the
          // percent stays.
          l.commission = 0;
          ClearLine(line);
          return Move::Next;
        }
        field = 1;
      } else if (field == 1) {  // PERCENT
        // The field edits the line's percent directly, so the old value has to be kept for the
        // comparison below.
        const double before = l.percent;
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec("Q{  0}", r, 54, 6) + ">", l.percent);
        const Move move = MoveOf(exit);
        if (move == Move::Done) return move;
        if (move == Move::Previous) {
          field = 0;
          continue;
        }
        // No percent drops the line: base and commission go too, and the employee's default line
        // takes their place.
        if (Zero(l.percent)) {
          ClearLine(line);
          l = DefaultCommissionLine(s_.employee);
          return Move::Next;
        }
        // The commission is worked out for a changed percent or when there is none yet. Otherwise
        // it stays, so an amount the user typed over it is not lost by passing through.
        if (l.percent != before || Zero(l.commission)) l.commission = CommissionOf(l.salesBase, l.percent);
        field = 2;
      } else {  // COMMISSION
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec("Q{  0}", r, 63, 10) + ">", l.commission);
        const Move move = MoveOf(exit);
        if (move == Move::Previous) {
          field = 1;
          continue;
        }
        // Done has no test of its own in this field, so F10 too rounds and redraws the commission
        // before leaving.
        l.commission = RoundMoney(l.commission);
        ShowLine(line);
        return move;
      }
    }
  }

  ExceptionSession& s_;
  std::array<CommissionLine, 10>& lines_;
};

// ---- The salary or draw ------------------------------------------------------------------
class SalaryScreen {
 public:
  explicit SalaryScreen(ExceptionSession& session) : s_(session), e_(session.employee) {}

  ScreenExit Run() {
    // A reference into the image: the amount changes there as it is typed, not on acceptance.
    double& amount = s_.image.amounts.amounts[0];
    // The first round only shows the amount and asks for acceptance; editing starts after a "No",
    // an unbalanced distribution or a draw that was turned down.
    bool edit = false;
    for (;;) {  // the salary or draw, shown or edited
      amount = StartingPayAmount(amount, e_);
      ShowScreen(amount);
      if (edit) EditAmount(amount);
      // Remembers the amount before the commission reduces it; AdjustDraw() calculates from it and
      // puts it back when the reduced draw is not accepted.
      entered_ = amount;
      if (e_.Salaried()) {
        // Without a salary there is nothing to distribute. Amounts left on the lines would make
        // the balance test below fail.
        if (amount <= 0.001)
          for (auto& d : s_.image.amounts.distribution) d.amount = 0;
        ShowDistribution();
        if (edit && !EditDistribution()) continue;  // Escape: the amount again
        // The accept question is out of reach until the lines add up to the salary; the user is
        // sent back to editing instead.
        if (!DistributionBalances(s_.image.amounts.distribution, amount)) {
          PayrollMessage("043");
          edit = true;
          continue;
        }
      }
      const Acceptance accepted = AskToAccept();
      if (accepted == Acceptance::Leave) return ScreenExit::Back;
      if (accepted == Acceptance::Restart) return ScreenExit::Restart;
      if (accepted == Acceptance::No) {
        edit = true;
        continue;
      }
      // Coming back from one of the later steps shows the salary or draw for acceptance again and
      // does not open it for editing.
      edit = false;
      if (e_.Draw() || e_.Commission()) {
        const ScreenExit lines = CommissionScreen(s_).Run();
        if (lines == ScreenExit::Restart) return lines;
        if (lines == ScreenExit::Back) continue;
      }
      // A draw employee ends here, accepted or restarted, and is never asked for overtime.
      if (e_.Draw()) {
        const ScreenExit drawn = AdjustDraw(amount);
        if (drawn == ScreenExit::Back) {
          edit = true;
          continue;
        }
        if (drawn == ScreenExit::Restart) return drawn;
        return ScreenExit::Accepted;
      }
      bool overtime = false;
      const PayrollFieldExit exit = AskPayrollYesNo("[M2131KL]ENTER OVERTIME HOURS (Y/N):[H]<Y005901>", overtime);
      ShowMarkup("[M2101K]<>");
      // Escape at the overtime question returns to the salary or commission, as does leaving the
      // hours screen below; a restart or an acceptance there is passed on to the caller.
      if (exit.Escape()) continue;
      if (!overtime) return ScreenExit::Accepted;
      const ScreenExit hours = HoursScreen(s_).Run();
      if (hours != ScreenExit::Back) return hours;
    }
  }

 private:
  // The amount with the distribution or the commission lines beside it.
  void ShowScreen(double amount) {
    ClearScreenRows(5, 21);
    ShowMarkup("[M0901KL]SALARY OR DRAW<>");
    ShowAmount(amount);
    if (e_.Salaried()) {
      ShowMarkup("[LM0648]GROSS PAY DISTRIBUTION[RS48]ACCOUNT       AMOUNT[LM1257]------------<>");
      ShowDistribution();
    } else {
      CommissionScreen(s_).Show();
    }
  }
  static void ShowAmount(double amount) { InputField("[H]<Q091812!", {amount}); }
  void EditAmount(double& amount) {
    const double before = amount;
    const PayrollFieldExit exit = EditPayrollNumber("[H]<Q{  0}091812126>", amount);
    if (exit.Escape()) return;
    typed_ = true;
    // A salary changed while one line takes all of it: the line follows.
    auto& d = s_.image.amounts.distribution;
    // If 1000.00 stood wholly on the first line and the salary becomes 1200.00, the line becomes
    // 1200.00 too. Once the second or third line has an amount, the split is left to the user.
    // Comparing in cents avoids false differences between doubles.
    if (e_.Salaried() && Zero(d[1].amount) && Zero(d[2].amount) && MoneyToCents(d[0].amount) == MoneyToCents(before))
      d[0].amount = std::max(amount, 0.0);
  }

  void ShowDistribution() {
    double total = 0;
    for (int k = 0; k < 3; ++k) {
      DistributionLine& d = s_.image.amounts.distribution[static_cast<size_t>(k)];
      const int row = 9 + k;
      double account = DistributionAccountNumber(d.account);
      // The first line is shown even when empty, since a distribution starts there; the other two
      // are blanked unless they have an account or an amount.
      if (k > 0 && account == 0 && Zero(d.amount)) {
        Blank(row, 48, 80);
        continue;
      }
      InputField("[H]<" + Spec("N", row, 48, 6) + Spec("Q", row, 57, 12) + "!", {account, d.amount});
      total = RoundMoney(total + d.amount);
    }
    InputField("[H]<Q135712126!", {total});
  }

  // The three distribution lines, field by field; false when the user went back
  // from the first account (to the amount).
  bool EditDistribution() {
    auto& lines = s_.image.amounts.distribution;
    // `k` is the line, and `field` is 0 for its account and 1 for its amount.
    int k = 0, field = 0;
    while (k < 3) {
      DistributionLine& d = lines[static_cast<size_t>(k)];
      const int row = 9 + k;
      double account = DistributionAccountNumber(d.account);
      Move move = Move::Next;
      if (field == 0) {
        const std::string keys = PayrollGLInterfaced() ? "N{2 0}" : "N{  0}";
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec(keys, row, 48, 6, 186) + ">", account);
        if (exit.key == kKeyF2) {
          double chosen = account;
          EnterPayrollGLAccount(chosen, "2D", account, 48, row);
          // The choice must go into the line itself, because `account` is read from the line again
          // at the top of the loop.
          d.account = DistributionAccountText(chosen);
          continue;
        }
        move = MoveOf(exit);
        if (move == Move::Previous) {
          if (k == 0) return false;
          // From an account, back leads to the amount of the line above.
          --k;
          field = 1;
          continue;
        }
        // A zero account on the second or third line ends the list. It is refused while the line
        // still has an amount; otherwise this line and those after it are cleared, so nothing
        // remains behind the end. On the first line a zero goes through the ordinary account
        // check.
        if (k > 0 && account == 0) {
          if (!Zero(d.amount)) {
            PayrollMessage("", "Invalid account length.  The valid account length is " +
                                   std::string(1, PayrollLibrary().GLAccountFormat) + ".");
            continue;
          }
          for (int rest = k; rest < 3; ++rest) {
            lines[static_cast<size_t>(rest)] = {DistributionAccountText(0), 0};
            Blank(9 + rest, 48, 80);
          }
          break;
        }
        if (!AccountAccepted(account)) continue;
        d.account = DistributionAccountText(account);
        if (move == Move::Done) break;
        field = 1;
      } else {
        const PayrollFieldExit exit = EditPayrollNumber("[H]<" + Spec("Q{  0}", row, 57, 12, 202) + ">", d.amount);
        // Rounded and shown with the new total before the key is looked at, so an amount left with
        // a back key is kept too.
        d.amount = RoundMoney(d.amount);
        ShowDistribution();
        move = MoveOf(exit);
        if (move == Move::Previous) {
          field = 0;
          continue;
        }
        if (move == Move::Done) break;
        field = 0;
        ++k;
      }
    }
    ShowDistribution();
    return true;
  }

  // A draw employee's draw after the commission lines: reduced by the commission
  // and accepted again, then the deduction of last year's draw. Back: the amount
  // is to be edited again.
  ScreenExit AdjustDraw(double& amount) {
    const double commission = s_.image.amounts.amounts[3];
    if (commission >= 0.001) {
      // Starts from the entered draw and not from `amount`, along with whether the user typed it,
      // the standard draw and the regular pay of the year so far.
      amount = DrawAfterCommission(entered_, typed_, e_.standardDraw, commission, e_.yearToDateRegular);
      ShowMarkup("[B]<>");
      // The calculation can give -1, which is used for no draw; the user sees 0.
      ShowScreen(amount == -1 ? 0 : amount);
      const Acceptance again = AskToAccept();
      if (again == Acceptance::Restart) return ScreenExit::Restart;
      // No and Escape are alike here: the unreduced draw returns to the image, and Run() opens it
      // for editing.
      if (again != Acceptance::Yes) {
        amount = entered_;
        return ScreenExit::Back;
      }
      if (e_.outstandingDraw > 0.001 && commission > 0.001) {
        const ScreenExit prior = DeductPriorDraw(commission);
        // Only a restart is passed on. Escape from the prior-draw screen leaves the deduction in
        // the image as it was, and the reduced draw stays accepted.
        if (prior == ScreenExit::Restart) return prior;
      }
    }
    if (Zero(amount)) {  // an entered 0 is no draw this period
      amount = -1;
      for (auto& d : s_.image.amounts.distribution) d.amount = 0;
    }
    return ScreenExit::Accepted;
  }

  ScreenExit DeductPriorDraw(double commission) {
    ClearScreenRows(5, 21);
    ShowMarkup("[M0801L]DRAW REMAINING FROM LAST YEAR[RR]DEDUCT FROM COMMISSION[H]<>");
    double outstanding = e_.outstandingDraw;
    InputField("[H]<Q091812!", {outstanding});
    // Nothing is deducted unless the user types an amount. After a "No" the typed amount is
    // offered again, because this stands outside the loop.
    double deduct = 0;
    for (;;) {
      const PayrollFieldExit exit = EditPayrollNumber("[H]<Q{  0}111812>", deduct);
      if (exit.Escape()) return ScreenExit::Back;
      // From 0 up to the whole commission, compared in cents: with a commission of 250.00, 250.00
      // passes and 250.01 sounds the bell.
      if (deduct < 0 || MoneyToCents(deduct) > MoneyToCents(commission)) {
        SoundBell();
        continue;
      }
      const Acceptance accepted = AskToAccept();
      if (accepted == Acceptance::Restart) return ScreenExit::Restart;
      if (accepted == Acceptance::Leave) return ScreenExit::Back;
      if (accepted == Acceptance::Yes) {
        s_.image.amounts.priorDrawApplied = RoundMoney(deduct);
        return ScreenExit::Accepted;
      }
    }
  }

  ExceptionSession& s_;
  const ExceptionEmployee& e_;
  // The salary or draw as it stood at the last showing, before any reduction.
  double entered_ = 0;
  // Set once the user has left the amount field other than by Escape, and not reset while this
  // screen lives.
  bool typed_ = false;
};

}  // namespace

Acceptance AskToAccept(bool rightHalf) {
  // The right-hand form is the same question moved 40 columns, from 1 and 15 to 41 and 55.
  const std::string column = rightHalf ? "41" : "01", field = rightHalf ? "55" : "15";
  bool yes = true;
  const PayrollFieldExit exit =
      AskPayrollYesNo("[M2201ZM22" + column + "KL]ACCEPT (Y/N):[H]<Y{  8}00" + field + "01>", yes);
  // The question is erased whatever the answer, so row 22 is free for the next one.
  ShowMarkup("[M22" + column + "Z]<>");
  if (exit.key == kKeyF8) return Acceptance::Restart;
  if (exit.Escape()) return Acceptance::Leave;
  return yes ? Acceptance::Yes : Acceptance::No;
}

ScreenExit EnterPay(ExceptionSession& session) {
  // Everyone not paid by the hour starts at the salary screen, which calls the commission and
  // hours screens itself as needed.
  if (session.employee.Hourly()) return HoursScreen(session).Run();
  return SalaryScreen(session).Run();
}

}  // namespace suite
