// The range and report-date prompts of the fixed-asset reports; see fa_report_range.h.
#include "assets/lib/fa_report_range.h"

#include <functional>
#include <vector>

#include "assets/lib/fa_files.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "assets/lib/options_rules.h"
#include "common/records/data_names.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Runs the prompts that limit a report to classes or assets and set its date. AskReportRange
// starts with assets or classes depending on promptMode, and AskClasses goes on to AskAssets when
// a single class was chosen. The answers go into the shared Range, and InputResult tells the
// caller whether to go on (0) or not (2). Leaving a prompt is meant to cost nothing, so values are
// gathered in locals and stored once accepted.
enum class Dialogue { Done, Back, Left };

void ClearRows(int first, int last) {
  for (int row = first; row <= last; ++row) ShowMarkup("[M" + TwoDigits(row) + "01K]<>");
}

// One code field: F2 offers `pick`; Enter checks the code with `check` (its message
// shown and the field asked again, empty). False when the user left it with Escape.
bool AskCode(const std::string& markup, std::string& code, const std::function<bool(std::string&)>& pick,
             const std::function<std::string(const std::string&)>& check) {
  while (true) {
    std::string value = TrimRight(code);
    const FaFieldExit exit = EditFaField(markup, value);
    if (exit.result > 1) return false;
    // A picked code only refills the field. The loop shows it again, and it goes through the same
    // check as a typed one when the user confirms it.
    if (exit.Is(kKeyF2)) {
      std::string chosen = value;
      if (pick(chosen)) code = PadText(chosen, 6);
      continue;
    }
    // Upper case and padding come before the check, so the caller gets six-character codes it can
    // compare directly.
    code = PadText(UpperCase(TrimRight(value)), 6);
    const std::string problem = check(code);
    if (problem.empty()) return true;
    ShowFaMessage("", problem);
    code.clear();  // the field is asked again empty
  }
}

std::string CheckAssetCodeOnFile(const std::string& code) { return SeekAssetByCode(code) ? "" : "Invalid Asset Code"; }

bool PickAssetCode(std::string& code) {
  std::string key;
  if (!PickKeyFromFile(FaShared().AssetSlot, 6, 13, 25, 7, 19, 9, PadText(code, 12), "SELECT ASSET", key)) return false;
  // The picked key is the 12-character code plus class, as AssetKey1 builds it; the first six are
  // the asset code.
  code = key.substr(0, 6);
  return true;
}

bool PickClass(std::string& code) { return PickClassCode("{!}04Y000210615166001@@< Select Class >", code); }

// Sets only the asset limits and leaves the class limits in Range alone. Back means the menu
// itself was left; leaving one of the code fields just returns to the menu.
Dialogue AskAssets() {
  FaReportRange& range = FaShared().Range;
  while (true) {
    const int choice = PickFromLines("{!}01Y00021072610560102AR<< SELECT ASSETS  >",
                                     {" A - All Assets       <053>", " R - Range Of Assets  <053>"});
    if (choice == 0) return Dialogue::Back;
    if (choice == 1) {
      range.startAsset = std::string(6, FaReportRange::kFirst);
      range.endAsset = std::string(6, FaReportRange::kLast);
      // Marks that the limits are the open ones and not codes the user entered.
      range.assetRangeChosen = false;
      return Dialogue::Done;
    }
    ShowMarkup("[M1301ZM1305L]RANGE OF ASSETS..<>");
    std::string start, end;
    const bool taken =
        AskCode("[M1408KL]STARTING ASSET........: <A{!2}003206054>", start, PickAssetCode, CheckAssetCodeOnFile) &&
        AskCode("[M1508KL]ENDING ASSET..........:<A{!2}003206055>", end, PickAssetCode, [&](const std::string& code) {
          // The code must exist before its order is tested. The lambda can rely on start because
          // && asks for the ending asset only after the starting one was accepted.
          const std::string problem = CheckAssetCodeOnFile(code);
          return problem.empty() ? CheckAssetRangeOrder(start, code) : problem;
        });
    ClearRows(13, 15);
    if (!taken) continue;
    range.startAsset = start;
    range.endAsset = end;
    range.assetRangeChosen = true;
    return Dialogue::Done;
  }
}

Dialogue AskClasses() {
  FaReportRange& range = FaShared().Range;
  while (true) {
    const int choice = PickFromLines("{!}01Y00021072610560102AR<< SELECT CLASSES >",
                                     {" A - All Classes      <050>", " R - Range Of Classes <050>"});
    if (choice == 0) return Dialogue::Left;
    if (choice == 1) {
      range.SetAll();
      return Dialogue::Done;
    }
    ShowMarkup("[M0901ZM0905L]RANGE OF CLASSES:<>");
    std::string start, end;
    const bool taken =
        AskCode("[M1008KL]STARTING CLASS........:[H]<A{!2}003206051>", start, PickClass, CheckClassRangeCode) &&
        AskCode("[M1108KL]ENDING CLASS..........:[H]<A{!2}003206052>", end, PickClass, [&](const std::string& code) {
          const std::string problem = CheckClassRangeCode(code);
          return problem.empty() ? CheckClassRangeOrder(start, code) : problem;
        });
    if (!taken) {
      ClearRows(9, 11);
      continue;
    }
    // Kept so that backing out of the asset menu restores the earlier range in full.
    const FaReportRange kept = range;
    // Comes before the class limits are stored, because resetting the range afterwards could wipe
    // them.
    range.SetAll();
    range.startClass = start;
    range.endClass = end;
    // Assets are asked for only inside one class.
    if (start == end && AskAssets() == Dialogue::Back) {
      range = kept;
      ClearRows(9, 11);
      continue;
    }
    return Dialogue::Done;
  }
}

}  // namespace

// A blank code is refused as well, since FindClass returns nothing for it.
std::string CheckClassRangeCode(const std::string& code) {
  return FindClass(FaShared().Classes, code) ? "" : "Class code not found";
}

// Equal codes pass, which makes a range of one class.
std::string CheckClassRangeOrder(const std::string& startClass, const std::string& endClass) {
  return PadText(endClass, 6) < PadText(startClass, 6) ? "Ending Class code precedes beginning Class code " : "";
}

// The order is that of characters, not of numbers: "10" sorts before "9", so a range from 9 to 10
// is refused.
std::string CheckAssetRangeOrder(const std::string& startAsset, const std::string& endAsset) {
  return PadText(endAsset, 6) < PadText(startAsset, 6) ? "Ending asset precedes Beginning asset" : "";
}

// Any promptMode other than 2 starts with the classes. Back and Left both end as 2.
void AskReportRange() {
  auto& screen = SharedScreen();
  FaReportRange& range = FaShared().Range;
  const Dialogue d = range.promptMode == 2 ? AskAssets() : AskClasses();
  screen.InputResult = d == Dialogue::Done ? 0 : 2;
}

void AskReportDate() {
  FaReportRange& range = FaShared().Range;
  SetLegendMenu();
  // The field edits a copy, so leaving it keeps the earlier report date.
  int16_t date = range.reportDate;
  const FaFieldExit exit = EditFaField("[CM0301KL]REPORT DATE:<D{!  0*0}001408069>", date);
  // F10 and Shift-F10 are tested by themselves because they count as leaving here even when the
  // result is 1 or less.
  if (exit.result <= 1 && !exit.Is(kKeyF10) && !exit.Is(kKeyShiftF10)) {
    range.reportDate = date;
    SharedScreen().InputResult = 0;
    return;
  }
  SharedScreen().InputResult = 2;
}

}  // namespace suite
