// Time-card entry ("C" of the worksheet and time-card menu): an hourly employee's
// card of in and out times (payroll/lib/time_card.h) turned into hours by earnings
// type, added to the employee's time-card hours of the period (record "1" fields
// 35-37) and printed on the "Time Card Entry Report".
//
// The function runs under the payroll module's shared hold; a card is entered under
// the employee lock, taken when the employee is chosen and let go when the card is
// saved or abandoned, so no pay calculation or other card changes the hours
// meanwhile. The hours are written in one unit of work before the card is printed.
#include <algorithm>
#include <array>
#include <vector>

#include "common/locks/module_semaphore.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/employee_selection.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_report.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/time_card.h"
#include "payroll/wagrun1/wagrun1.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Turns in and out times typed line by line into an employee's regular and overtime hours and adds
// them to the stored record. The outer function settles the report date, and the class then loops:
// choose an employee, lock, enter lines, accept, save, print. Card lines, paging and the report's
// line count live in one object kept across employees and date changes, so the cards share one
// report. Choosing an employee empties the card, so it must come before entering lines, and the
// report must be finished on the ways out once cards may have been printed.
constexpr const char* kTitle = "Time Card Entry Report";
constexpr int kMostLines = 99;
constexpr int kLastLineOfPage = 60;

int Row(int line) { return line % 10 + 11; }

std::string LineField(const char* typeAndKeys, int line, int column, int width, int help) {
  return "[H]<" + std::string(typeAndKeys) + TwoDigits(Row(line)) + TwoDigits(column) + TwoDigits(width) +
         std::to_string(help) + ">";
}

class TimeCards {
 public:
  TimeCards() {
    const PayrollOptions& options = PayrollLibrary().Options;
    clock_ = {options.timeCardOption1 == 'Y', options.timeCardOption2 == 'M'};
    departments_ = options.departmentsUsed == 'Y';
  }

  // Cards one employee after another from `current`; the key that left (F10,
  // Shift-F10) or Escape.
  uint16_t Run(EmployeeEntry current) {
    for (;;) {
      ShowScreen();
      EmployeeEntry chosen;
      const uint16_t left = ChooseEmployee(current, chosen);
      if (left != 0) return left;
      // The lock object lives just as long as the card, printing included. Saved, abandoned or
      // passed over as locked, the employee is followed by the next entry as the new suggestion.
      if (LockEmployee(chosen.position)) {
        EmployeeLockHeld unlock;
        Card(chosen);
      } else {
        PayrollMessage("", "Employee " + chosen.Department() + "-" + chosen.EmployeeId() +
                               " is in use by another program.");
      }
      current = NextEntry(chosen);
    }
  }

  void Finish() {
    // A line count above 1 means a heading was printed, so a session without printed cards gets no
    // end-of-report line.
    if (lines_ > 1 && SharedReport().IsOpen) PrintEndOfReport(lines_, kTitle);
  }

 private:
  static void ShowScreen() {
    ShowMarkup("[M0230KRRL]DEPARTMENT...:[S05]EMPLOYEE...:[R]EMPLOYEE NAME...:[RRRH]TIME ENTRIES<>");
    ShowMarkup("[M0550H]TIME CARD HOURS ON FILE[M0650L]REGULAR    OVT1    OVT2<>");
    ShowMarkup("[M0901L]NO.....IN.....OUT.....HOURS.....TYPE (R/1/2).....TOTAL HOURS...[M1050]REGULAR......:"
               "[M1150]OVT. 1.......:[M1250]OVT. 2.......:[H]<>");
  }

  // Nine 0xFF bytes after the entry's prefix sort behind the keys that start with it, so the
  // search lands on the following employee. Past the last one it wraps to the first; if that fails
  // too, the same entry is kept.
  static EmployeeEntry NextEntry(const EmployeeEntry& entry) {
    EmployeeEntry next;
    if (FirstEmployeeEntryFrom(entry.Prefix() + std::string(9, '\xFF'), next) || FirstEmployeeEntryFrom("", next))
      return next;
    return entry;
  }

  // Step 5: the department and the employee; 0 with `chosen`, or the key that left.
  uint16_t ChooseEmployee(EmployeeEntry current, EmployeeEntry& chosen) {
    for (;;) {
      // Each new attempt starts with an empty card, so lines of the previous employee cannot reach
      // the next one.
      ClearCard();
      std::string department = current.Department(), id = current.EmployeeId();
      InputField("[H]<C041602C043304!", {department, id});
      ShowMarkup("[M0519]" + std::string(24, ' ') + "<>");
      if (departments_) {
        double number = std::atoi(department.c_str());
        const PayrollFieldExit exit = EditPayrollNumber("[H]<N{  0*0}041602141>", number);
        if (exit.Leave()) return exit.key;
        if (exit.Back()) return kKeyEscape;
        // The number is held as a double, so the comparison with its integer part turns away
        // fractions such as 5.5 as well as values outside 0 to 99.
        if (number < 0 || number > 99 || number != static_cast<int>(number)) {
          SoundBell();
          continue;
        }
        // Another department moves the suggestion to the first entry at or after it. That entry
        // may belong to a later department, so the typed number is kept for the lookup below.
        if (TwoDigits(static_cast<int>(number)) != current.Department()) {
          EmployeeEntry first;
          if (FirstEmployeeEntryFrom(TwoDigits(static_cast<int>(number)), first)) current = first;
          id = current.EmployeeId();
          department = TwoDigits(static_cast<int>(number));
          InputField("[H]<C043304!", {id});
        }
      }
      const PayrollFieldExit exit = EditPayrollText("[H]<C{2 0*0}043304203>", id, 4);
      if (exit.Leave()) return exit.key;
      if (exit.Back()) {
        if (departments_) continue;
        return kKeyEscape;
      }
      bool found = false;
      // F2 or a blank number opens the pick list, limited to the department when departments are
      // in use. Leaving the list without a choice starts the questions again.
      if (exit.key == kKeyF2 || IsBlankText(id)) {
        found = EmployeeFileSource().Pick(departments_ ? department : std::string(), 3, 33, 10, "SELECT EMPLOYEE",
                                          chosen);
        if (!found) continue;
      } else {
        found = FindEmployeeEntry(department, PadText(id, 4), chosen);
        // Without departments the user cannot say which one the employee is in, so a failed lookup
        // goes on to search the whole file by number.
        if (!found && !departments_)
          for (const EmployeeEntry& e : EmployeeEntriesBetween("", ""))
            if (e.EmployeeId() == PadText(id, 4)) found = FindEmployeeEntry(e.Department(), e.EmployeeId(), chosen);
      }
      // The order matters: `chosen` may be looked at only once an employee was found. Inactive
      // employees and those not paid hourly are refused, and the suggestion then moves on one
      // entry.
      const char* refusal = !found ? "012" : chosen.Active() == 'I' ? "014" : chosen.PayType() != 'H' ? "031" : nullptr;
      if (!refusal) return 0;
      PayrollMessage(refusal);
      current = NextEntry(found ? chosen : current);
    }
  }

  void ClearCard() {
    card_.assign(kMostLines, TimeCardLine{});
    entered_ = last_ = 0;
    ClearScreenRows(5, 21);
    // The rows just cleared include the card's captions, so they have to be drawn again.
    ShowScreen();
  }

  // Steps 6-11 for the employee held.
  void Card(const EmployeeEntry& e) {
    std::string raw0, raw1;
    if (!ReadEmployeeRecordOrReport(e, '0', raw0) || !ReadEmployeeRecordOrReport(e, '1', raw1)) {
      PayrollMessage("", "The employee file is in use by another program.");
      return;
    }
    const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(raw0);
    std::string department = e.Department(), id = e.EmployeeId();
    InputField("[H]<C041602C043304!", {department, id});
    ShowMarkup("[M0519]" + MarkupLiteral(PadText(r0.name, 24)) + "<>");
    std::array<double, 3> onFile = EmployeeRecord1Layout().Unpack(raw1).timeCardHours;
    ShowOnFile(onFile);
    if (onFile[0] > 0.001 || onFile[1] > 0.001 || onFile[2] > 0.001) {
      auto& screen = SharedScreen();
      const bool retain = PayrollMessageYesNo("033", "", "01KH]Retain current hours? (Y/N) <Y003101>");
      // The returned answer alone does not tell Escape from N, so the key is checked before N is
      // allowed to discard the hours.
      if (screen.InputResult > 1 || screen.LastKey == kKeyEscape) return;
      // This zeroes the working copy alone; the stored hours stay until the card is accepted and
      // saved, so abandoning it now loses nothing.
      if (!retain) onFile = {0, 0, 0};
      ShowOnFile(onFile);
    }
    int start = 0;
    for (;;) {
      if (!EnterLines(start, onFile)) return;
      ShowTotals(-1);
      std::string answer = "Y";
      for (;;) {
        const PayrollFieldExit exit = EditPayrollText("[M2101KL]ACCEPT (Y/N):[H]<C001501>", answer, 1);
        if (exit.Escape()) {
          ShowMarkup("[M2101K]<>");
          return;
        }
        if (answer == "Y" || answer == "N") break;
        SoundBell();
      }
      ShowMarkup("[M2101K]<>");
      if (answer == "Y") break;
      // Answering N keeps the lines entered and resumes at the top of the page last worked on:
      // with line index 17 last in view, entry starts again at 10.
      start = last_ / 10 * 10;  // the first line of the page in view
    }
    const std::array<double, 3> card = CardTotals(card_);
    // An accepted card without hours is saved too, which is how discarding the hours on file takes
    // effect. Such a card is not printed, and neither is one whose save failed.
    if (!SaveHours(e, onFile, card)) return;
    if (MoneyToCents(card[0] + card[1] + card[2]) > 0) Print(r0);
  }

  static void ShowOnFile(std::array<double, 3> hours) {
    InputField("[H]<Q075106Q075906Q076706!", {hours[0], hours[1], hours[2]});
  }

  // The card's totals without line `except` (-1: all lines).
  std::array<double, 3> TotalsWithout(int except) const {
    // Works on a copy with one line's hours set to zero. While a line is re-entered its old hours
    // must not count: with 40 on the card and 8 on that line, the others give 32, and a new 9
    // makes 41.
    std::vector<TimeCardLine> others = card_;
    if (except >= 0) others[static_cast<size_t>(except)].hours = 0;
    return CardTotals(others);
  }
  void ShowTotals(int except) const {
    std::array<double, 3> totals = TotalsWithout(except);
    for (size_t e = 0; e < 3; ++e) InputField("[H]<Q" + TwoDigits(10 + static_cast<int>(e)) + "6508!", {totals[e]});
  }

  void ShowLine(int line) {
    TimeCardLine& l = card_[static_cast<size_t>(line)];
    const std::string row = TwoDigits(Row(line));
    ShowMarkup("[M" + row + "01]" + TwoDigits(line + 1) + ". <>");
    // A line without hours shows its number and blanks, which also wipes times typed and then
    // given up.
    if (MoneyToCents(l.hours) == 0) {
      ShowMarkup("[M" + row + "05]" + std::string(31, ' ') + "<>");
      return;
    }
    std::string type(1, l.type);
    InputField("[H]<Q" + row + "0506Q" + row + "1306Q" + row + "2306C" + row + "3501!",
               {l.typedIn, l.typedOut, l.hours, type});
    if (!clock_.twentyFourHour)
      ShowMarkup("[M" + row + "11H]" + std::string(l.inPm ? "P" : "A") + "[M" + row + "19]" + (l.outPm ? "P" : "A") +
                 "<>");
  }

  void ShowPage(int first) {
    for (int line = first; line < std::min(first + 10, kMostLines); ++line) ShowLine(line);
  }

  // A time typed into `field` of `line`: within the clock's limits, its minutes below
  // 60, with its A.M./P.M. letter on the 12-hour clock. Move::Next with the time in
  // hours on the 24-hour clock; Back and Done as the keys say.
  enum class Move { Next, Back, Done };
  Move AskTime(int line, bool out, double& typed, double& hours24, bool& pm) {
    const int column = out ? 13 : 5;
    for (;;) {
      const PayrollFieldExit exit = EditPayrollNumber(LineField("Q{  0}", line, column, 6, 132), typed);
      // On the IN field F10 is tested ahead of Back, so there it ends the entry of lines however
      // Back treats that key.
      if (!out && exit.key == kKeyF10) return Move::Done;
      if (exit.Back()) return Move::Back;
      if (exit.key == kKeyF10) return Move::Done;
      const std::optional<double> hours = TimeInHours(typed, clock_);
      if (!TimeWithinLimits(typed, clock_) || !hours) {
        SoundBell();
        continue;
      }
      if (clock_.twentyFourHour) {
        hours24 = *hours;
        return Move::Next;
      }
      std::string letter = pm ? "P" : "A";
      const PayrollFieldExit asked = EditPayrollText("[M2101KL]A.M. OR P.M. (A/P):[H]<C002101>", letter, 1);
      ShowMarkup("[M2101K]<>");
      // Escape or a letter other than A and P goes back to the time itself, leaving the stored
      // A.M./P.M. choice as it was.
      if (asked.Escape() || (letter != "A" && letter != "P")) continue;
      pm = letter == "P";
      // The letter stands six columns after the start of the time, at 11 for IN and 19 for OUT,
      // the places where a redrawn line puts it.
      ShowMarkup("[M" + TwoDigits(Row(line)) + TwoDigits(column + 6) + "H]" + letter + "<>");
      hours24 = On24HourClock(*hours, pm);
      return Move::Next;
    }
  }

  // Steps 7-10 from line `start`; false when the card is abandoned.
  bool EnterLines(int start, const std::array<double, 3>& onFile) {
    int line = start;
    shownPage_ = line / 10;
    ShowPage(shownPage_ * 10);
    for (;;) {
      // A full card of 99 lines ends by itself and goes on to the accept question.
      if (line >= kMostLines) return true;
      if (line / 10 != shownPage_) {
        shownPage_ = line / 10;
        ClearScreenRows(11, 20);
        // Clearing rows 11 to 20 for the new page also removes the two overtime captions beside
        // the lines; the amounts come back with the totals below.
        ShowMarkup("[M1050]REGULAR......:[M1150]OVT. 1.......:[M1250]OVT. 2.......:<>");
        ShowPage(shownPage_ * 10);
      }
      last_ = line;
      ShowTotals(line);
      // Typing changes a copy, and the card takes it over only after the type is accepted. Going
      // back from OUT to IN copies the stored line again, so the times typed so far are dropped.
      TimeCardLine l = card_[static_cast<size_t>(line)];
      ShowMarkup("[M" + TwoDigits(Row(line)) + "01]" + TwoDigits(line + 1) + ". <>");
      Move move = AskTime(line, false, l.typedIn, l.in, l.inPm);
      if (move == Move::Done) return true;
      if (move == Move::Back) {
        ShowLine(line);
        // Back steps to the previous line, but from the first it jumps to the first line not yet
        // entered: with three lines entered, from index 0 to index 3.
        line = line == 0 ? entered_ : line - 1;
        continue;
      }
      bool next = false;
      while (!next) {
        move = AskTime(line, true, l.typedOut, l.out, l.outPm);
        if (move == Move::Back) break;
        l.hours = LineHours(l.in, l.out);
        // The limit is checked against this line's new hours, the other lines and the hours kept
        // on file. When it is exceeded the OUT time is asked again.
        if (!WithinPeriodHours(l.hours, TotalsWithout(line), onFile)) {
          PayrollMessage("055");
          continue;
        }
        InputField("[H]<Q" + TwoDigits(Row(line)) + "2306!", {l.hours});
        std::string type(1, l.type);
        for (;;) {
          const PayrollFieldExit exit = EditPayrollText(LineField("C{  0}", line, 35, 1, 129), type, 1);
          // Back here leaves `next` false, so the loop returns to the OUT time and not to IN.
          if (exit.Back()) break;
          if (type.empty() || type == " ") type = "R";
          if (type != "R" && type != "1" && type != "2") {
            SoundBell();
            continue;
          }
          l.type = type[0];
          next = true;
          break;
        }
      }
      if (!next) continue;  // the IN time again
      card_[static_cast<size_t>(line)] = l;
      ShowLine(line);
      ShowTotals(-1);
      // Taking the larger value keeps the count when an earlier line is re-entered: index 0 of a
      // five-line card leaves it at 5.
      entered_ = std::max(entered_, line + 1);
      ++line;
    }
  }

  // Record "1" fields 35-37: the hours on file and the card's; one unit of work.
  bool SaveHours(const EmployeeEntry& e, const std::array<double, 3>& onFile, const std::array<double, 3>& card) {
    return WriteAsOneUnit(
        [&]() -> int16_t {
          std::string raw1;
          if (!ReadEmployeeRecord(e.Department(), e.EmployeeId(), '1', raw1))
            return Shared().FileStatus == kStatusOk ? kStatusKeyNotFound : Shared().FileStatus;
          EmployeeRecord1 r1 = EmployeeRecord1Layout().Unpack(raw1);
          // The sum is built from the hours agreed on screen, not from those just read, so running
          // the step twice gives the same result: 32 on file and 8 on the card make 40 both times.
          // The record's other fields are written back as read.
          for (size_t k = 0; k < 3; ++k) r1.timeCardHours[k] = RoundMoney(onFile[k] + card[k]);
          EmployeeRecord1Layout().Pack(r1, raw1);
          return RewriteEmployeeRecord(e.Department(), e.EmployeeId(), '1', raw1);
        },
        "The employee file is");
  }

  void Print(const EmployeeRecord0& r0) {
    ShowMarkup("[M2120KL]REPORT PRINTING...<>");
    if (OpenPayrollReport(kTitle, 80)) {
      if (lines_ == 1 || lines_ > kLastLineOfPage) {
        lines_ = PrintReportHeading(PayrollLibrary().PayrollCompanyName, kTitle, lines_, 80);
        for (const std::string& heading : TimeCardReportHeadings()) ReportLine(heading);
        lines_ = 9;
      }
      for (const std::string& line : TimeCardReportLines(r0.department, r0.employeeId, r0.name, card_, clock_))
        ReportLine(line);
      // The count grows by the lines with hours plus 4: after a heading at 9, a card of five such
      // lines brings it to 18.
      lines_ += static_cast<int>(std::count_if(card_.begin(), card_.end(),
                                               [](const TimeCardLine& l) { return MoneyToCents(l.hours) != 0; })) +
                4;
    }
    ShowMarkup("[M2120K]<>");
  }

  TimeClock clock_;
  bool departments_ = false;
  std::vector<TimeCardLine> card_;
  int entered_ = 0;    // lines entered on the card
  int last_ = 0;       // the line last in view
  int shownPage_ = 0;
  // The starting value 1 stands for no heading printed yet; printing and finishing the report both
  // rely on it.
  int lines_ = 1;      // the report's line count
};

}  // namespace

void EnterTimeCards() {
  auto& screen = SharedScreen();
  const auto& lib = PayrollLibrary();
  LockModuleShared(lib.PayrollDataPath, "PR");
  ShowMarkup("[M0301K] [M2301] <>");
  const DateParse working = ParseDate(ProgramShared().WorkingDate);
  int16_t date = working.status == 0 ? working.dayNumber : ParseDate(lib.ReportDate).dayNumber;
  // Created outside the loop so that the report and its line count survive a return to the date
  // question.
  TimeCards cards;
  for (;;) {
    ClearScreenRows(3, 22);
    const PayrollFieldExit exit = EditPayrollDate("{  0*0}[M0301LK]REPORT DATE:[H]<D001408>", date);
    if (exit.Leave() || exit.Back()) {
      cards.Finish();
      // The caller learns from this field how the function was left: the leaving key, or 0 after
      // Back.
      screen.InputResult = static_cast<int16_t>(exit.Leave() ? exit.key : 0);
      return;
    }
    PayrollLibrary().ReportDate = DateToText(date);
    EmployeeEntry first;
    if (!FirstEmployeeEntryFrom("", first)) {
      cards.Finish();
      return;
    }
    const uint16_t left = cards.Run(first);
    // Escape from the employee questions falls through to the date question with the report still
    // open; these two keys end the function.
    if (left == kKeyF10 || left == kKeyShiftF10) {
      cards.Finish();
      screen.InputResult = static_cast<int16_t>(left);
      return;
    }
  }
}

}  // namespace suite
