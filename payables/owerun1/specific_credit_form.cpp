// The specific-credit form and its checks; see credit_forms.h.
//
// Moving forward through the line credits skips the lines without an account; a line
// moved into with no credit takes what is left of the credit amount (no more than the
// line has left, never below 0). The running total under the credits is always their
// sum as they stand.
#include <algorithm>
#include <cmath>

#include "payables/lib/ap_credit_posting.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/owerun1/credit_forms.h"
#include "runtime/core/text.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

const std::string_view kSpecificCreditLayout =
    "3,N,11,Q,3,N,11,Q,11,Q,11,Q,11,Q,11,Q,11,Q,11,Q,11,Q,11,Q,11,Q,11,Q,8,A,0,0";

namespace {

constexpr int kMarkupLine = 24;
constexpr int kLastLine = ScLineOf(kDistributionLines - 1);

const std::string_view kCreditScreenDefinition =
    "6,\"Credit Amount\",14,16,11,\"!  80\",215\n"
    "15,\"Ref. Code\",16,16,8,\"!  80\",216\n"
    "7,\"Credit 1\",7,66,11,\"!  80\",217\n"
    "8,\"Credit 2\",8,66,11,\"!  80\",217\n"
    "9,\"Credit 3\",9,66,11,\"!  80\",217\n"
    "10,\"Credit 4\",10,66,11,\"!  80\",217\n"
    "11,\"Credit 5\",11,66,11,\"!  80\",217\n"
    "12,\"Credit 6\",12,66,11,\"!  80\",217\n"
    "13,\"Credit 7\",13,66,11,\"!  80\",217\n"
    "14,\"Credit 8\",14,66,11,\"!  80\",217\n"
    "0,0,0,0,0,,000\n";

size_t Index(int line) { return static_cast<size_t>(kCreditStart - 1 + line); }

// A view, not a copy: the members refer into the shared edit values, so a check that rounds or
// pads through it changes what the form holds.
struct Edit {
  ScreenEditValues& v = PayablesEditValues();
  double& credit = v.ScreenNumbers[Index(kScAmount)];
  std::string& reference = v.ScreenTexts[Index(kScReference)];
  double& part(int j) { return v.ScreenNumbers[Index(ScLineOf(j))]; }
  // Rounds each part and then the sum, which lets ValidateAll compare the result with the rounded
  // credit by plain inequality. The parts themselves stay as typed.
  double Parts() {
    double total = 0;
    for (int j = 0; j < kDistributionLines; ++j) total += RoundCents(part(j));
    return RoundCents(total);
  }
};

void ShowRunningTotal(Edit& e) {
  double total = e.Parts();
  InputField("[H]<Q166611!", {total});
}

bool HasAccount(const SpecificCreditFormState& st, int j) { return st.accounts[static_cast<size_t>(j)] != 0; }

// The first line from `j` on (or back from it) whose distribution line has an account.
int NextWithAccount(const SpecificCreditFormState& st, int j, int step) {
  // A start outside the lines ends the loop at once with -1, so callers may pass j - 1 from the
  // first line or j + 1 from the last.
  for (; j >= 0 && j < kDistributionLines; j += step)
    if (HasAccount(st, j)) return j;
  return -1;
}

// Fills an empty line credit with what the other lines leave of the credit amount,
// no more than the line has left and not below 0.
void FillFromRest(const SpecificCreditFormState& st, Edit& e, int j) {
  // An amount already on the line stays, so moving through the form again does not overwrite it.
  // Past this test the line counts as 0, and Parts() is the sum of the others.
  if (RoundCents(e.part(j)) != 0) return;
  double rest = RoundCents(e.credit - e.Parts());
  rest = std::min(rest, RoundCents(st.remaining[static_cast<size_t>(j)]));
  // The rest is negative when the other parts already exceed the credit; the line then gets 0.
  e.part(j) = std::max(rest, 0.0);
}

int CheckAmount(const SpecificCreditFormState& st, Edit& e) {
  e.credit = RoundCents(e.credit);
  const double net = RoundCents(st.netInvoice);
  if (e.credit > net) return FormCheckFails("061", kScAmount);
  if (e.credit == 0) return FormCheckFails("060", kScAmount);
  if (e.credit < 0) return FormCheckFails("104", kScAmount);
  return 0;
}

int CheckReference(const SpecificCreditFormState& st, Edit& e) {
  // The padded text replaces the typed one, so the blank test, the lookup and later readers see
  // the same eight characters.
  e.reference = PadText(e.reference, 8);
  if (IsBlankText(e.reference)) return FormCheckFails("042", kScReference);
  if (SpecificCreditReferenceUsed(st.vendorId, e.reference)) return FormCheckFails("024", kScReference);
  return 0;
}

// An amount of 0 passes on a line without an account, so unused lines do not stop ValidateAll. The
// account is tested before the remainder: 5.00 on a line with neither gives 072, not 043.
int CheckPart(const SpecificCreditFormState& st, Edit& e, int j) {
  const int line = ScLineOf(j);
  e.part(j) = RoundCents(e.part(j));
  if (e.part(j) < 0) return FormCheckFails("104", line);
  if (AtLeastOneCent(e.part(j)) && !HasAccount(st, j)) return FormCheckFails("072", line);
  if (e.part(j) > RoundCents(st.remaining[static_cast<size_t>(j)])) return FormCheckFails("043", line);
  return 0;
}

// Stops at the first failure, in the order of the form. The parts come before their sum: 601.00 on
// a line with 600.00 left fails with 043 even when the credit is 601.00 too.
int ValidateAll(const SpecificCreditFormState& st, Edit& e) {
  if (const int failed = CheckAmount(st, e)) return failed;
  if (const int failed = CheckReference(st, e)) return failed;
  for (int j = 0; j < kDistributionLines; ++j)
    if (const int failed = CheckPart(st, e, j)) return failed;
  // CheckAmount has already rounded the credit, so both sides are rounded the same way.
  if (e.Parts() != e.credit) return FormCheckFails("015", ScLineOf(0));
  return 0;
}

}  // namespace

void LoadSpecificCreditScreen() {
  ReadRecordLayout(kScreenOnlySlot, kSpecificCreditLayout);
  LoadScreenDefinition(kScreenOnlySlot, kCreditScreen, kMarkupLine, kCreditScreenDefinition);
}

int ValidateCreditField(const SpecificCreditFormState& st, int line, uint16_t key) {
  Edit e;
  int result = 0;
  const bool back = IsBackKey(key);
  if (line == 0) {
    result = ValidateAll(st, e);
  } else if (line == kScAmount) {
    // Going back leaves the amount unchecked and wraps round to the last line with an account.
    if (back) {
      const int j = NextWithAccount(st, kDistributionLines - 1, -1);
      result = j < 0 ? kScReference : ScLineOf(j);
    } else {
      result = CheckAmount(st, e);
    }
  } else if (line == kScReference) {
    if (!back) {
      result = CheckReference(st, e);
      if (result == 0) {
        const int j = NextWithAccount(st, 0, +1);
        if (j < 0) {
          result = kScAmount;
        } else {
          FillFromRest(st, e, j);
          result = ScLineOf(j);
        }
      }
    }
  } else if (line >= ScLineOf(0) && line <= kLastLine) {
    const int j = line - ScLineOf(0);
    // A part is checked going back as well, unlike the amount and the reference.
    result = CheckPart(st, e, j);
    if (result == 0 && back) {
      const int previous = NextWithAccount(st, j - 1, -1);
      result = previous < 0 ? kScReference : ScLineOf(previous);
    } else if (result == 0) {
      const int next = NextWithAccount(st, j + 1, +1);
      if (next < 0) {
        result = kScAmount;  // no later line to credit: round to the credit amount
      } else {
        FillFromRest(st, e, next);
        result = ScLineOf(next);
      }
    }
  }
  // Comes after the fills, so the total includes an amount just filled in; it is shown after a
  // failed check too.
  ShowRunningTotal(e);
  return result;
}

int EditCreditForm(const SpecificCreditFormState& state, std::string& credit) {
  LoadSpecificCreditScreen();
  PayablesForm form;
  form.slot = kScreenOnlySlot;
  form.screen = kCreditScreen;
  form.start = kCreditStart;
  form.markupLine = kMarkupLine;
  // The reference to the state is held by a form that lives no longer than this call.
  form.validate = [&state](int line, uint16_t key) { return ValidateCreditField(state, line, key); };
  form.accept = [] { return AskAcceptForm(kScReference); };
  return RunPayablesForm(form, credit);
}

}  // namespace suite
