// The ACE screen: the ACE depreciation of the asset just saved in a fiscal year the
// user names. A calculator: nothing of it is written to any file.
//
// Invariants:
// - Only the class life and the year are edited; every other value is shown.
// - A value that fails its check gets back the value it had before.
#include <cmath>
#include <string>

#include "assets/fixkeep/fixkeep.h"
#include "assets/lib/ace.h"
#include "assets/lib/asset_rules.h"
#include "assets/lib/fa_files.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "common/frame/module_frame.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// The asset of the code under key 1 (code + its class), read again.
bool ReadAssetAgain(const std::string& code, AssetRecord& asset) {
  // The order matters: the seek finds the key entry, ReadRecord fetches the record it points to,
  // and the buffer of the asset slot then holds the bytes to unpack. On false, `asset` is left as
  // it was.
  auto& s = Shared();
  if (!SeekAssetByCode(code)) return false;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return false;
  asset = UnpackAssetRecord(s.Files.RecordBuffer[static_cast<size_t>(FaShared().AssetSlot)]);
  return true;
}

// State of one run of the screen. The input is set once, before the first calculation; classLife
// and year are what the user edits, and result is the last calculation shown. The initial group
// and book are replaced as soon as the asset has been read.
struct AceScreen {
  AceInput input;
  int group = 4;
  int book = kTaxBook;
  double classLife = 0;
  int16_t year = 0;  // two digits as typed
  AceResult result;
};

// Section 179, cost, TEFRA adjustment and method come from the book that belongs to the ACE group,
// not from the tax book in every case.
void ShowValues(const AceScreen& a) {
  const AssetBook& b = a.input.asset.books[static_cast<size_t>(a.book)];
  int16_t group = static_cast<int16_t>(a.group);
  double section179 = b.section179, cost = b.originalCost, tefra = b.tefraAdjustment;
  // For group 1 on the tax book, method 1 is shown whatever method the asset carries.
  int16_t method = static_cast<int16_t>(a.book == kTaxBook && a.group == 1 ? 1 : b.method);
  double classLife = a.classLife;
  int16_t year = a.year;
  double basis = a.result.basis;
  int16_t basisDate = a.result.basisDate;
  double remaining = a.result.remainingLife;
  std::string midQuarter(1, a.input.asset.midQuarter[static_cast<size_t>(a.book)] == 'Y' ? 'Y' : 'N');
  double depreciation = a.result.depreciation;
  ShowFaValue("[H]<N086401", group);
  ShowFaValue("[H]<Q096412", section179);
  ShowFaValue("[H]<Q106412", cost);
  ShowFaValue("[H]<Q116412", tefra);
  ShowFaValue("[H]<N126402", method);
  ShowFaValue("[H]<Q136405", classLife);
  ShowFaValue("[H]<N146402", year);
  ShowFaValue("[H]<Q156412", basis);
  ShowFaValue("[H]<D166408", basisDate);
  ShowFaValue("[H]<S176408", remaining);
  ShowFaValue("[H]<Y186401", midQuarter);
  ShowFaValue("[H]<Q196412", depreciation);
}

void DrawScreen() {
  for (int row = 7; row <= 20; ++row) ShowMarkup("[M" + TwoDigits(row) + "40Z]<>");
  ShowMarkup("[M0740H]" + std::string(12, '*') + "ACE DEPRECIATION" + std::string(9, '*') + "[L]<>");
  for (const char* label : {"[M0840]ACE GROUP#............:<>", "[M0940]SECTION 179...........:<>",
                            "[M1040]ORIGINAL COST.........:<>", "[M1140]TEFRA BASIS ADJUSTMENT:<>",
                            "[M1240]BASIS CALC. BY METHOD.:<>", "[M1340]168g CLASS LIFE.......:<>",
                            "[M1440]CALCULATE ACE FOR YEAR:<>", "[M1540]ACE BASIS.............:<>",
                            "[M1640]ACE BASIS DATE........:<>", "[M1740]ACE REMAINING LIFE....:<>",
                            "[M1840]MID-QUARTER CONV.(Y/N):<>", "[M1940]ACE DEPRECIATION......:<>"})
    ShowMarkup(label);
}

// A year typed as two digits is widened to a full year before the calculation. The display is
// refreshed on each call, so callers need no ShowValues afterwards.
void Calculate(AceScreen& a, bool showDepreciation) {
  const AceResult r =
      CalculateAceDepreciation(a.input, FullYearFromTwoDigits(a.year), a.group, a.classLife);
  // A group 1 result without a basis of its own brings just the depreciation and basis date; the
  // basis and remaining life shown before stay. Any other result replaces the whole.
  if (r.basisSet || a.group != 1) {
    a.result = r;
  } else {
    a.result.depreciation = r.depreciation;
    a.result.basisDate = r.basisDate;
  }
  // Before a year has been checked the depreciation is held at 0, so that no amount appears for
  // year 0.
  if (!showDepreciation) a.result.depreciation = 0;
  ShowValues(a);
}

}  // namespace

// Reads the asset named by FaShared().CurrentAssetCode, so the caller sets that first. Returns
// quietly when the asset can't be read or ACE doesn't apply, but throws ResumeAtModuleMenu when
// the tax tables can't be had.
void EditAceDepreciation(char propertyType) {
  auto& s = Shared();
  auto& fa = FaShared();
  auto& screen = SharedScreen();
  // 1: the DB percentages and the ACRS tables of record 1.
  if (!fa.Tables.RecordRead(1)) {
    // The tables are read here just when record 1 isn't loaded yet; the slot test keeps an
    // unassigned slot from being used as an index.
    if (fa.TaxSlot > 0) ReadTaxTables(s.Files.FileHandle[static_cast<size_t>(fa.TaxSlot)], fa.Tables);
    if (!fa.Tables.RecordRead(1)) {
      ShowFaMessage("", "unable to read tax file");
      throw ResumeAtModuleMenu{};
    }
  }
  // 2-3: the asset again, its group and book.
  AceScreen a;
  if (!ReadAssetAgain(fa.CurrentAssetCode, a.input.asset)) {
    ShowFaMessage("003");
    return;
  }
  a.input.propertyType = propertyType;
  a.input.options = fa.Options;
  a.input.classes = fa.Classes;
  // A pointer to the shared tables, not a copy: they must stay loaded while `a` is in use.
  a.input.tables = &fa.Tables;
  // The group comes from the acquisition date and the tax book's method; the book then follows
  // from the group.
  a.group = AceGroupOf(a.input.asset.acquisitionDate, a.input.asset.books[kTaxBook].method);
  a.book = AceBookOf(a.group);
  // 4: can it be calculated?
  std::string reason;
  if (!AceApplicable(a.input.asset, fa.Options, a.group, reason)) {
    // The answer is thrown away; the field is there to hold the reason on screen until a key is
    // pressed.
    std::string key;
    EditFaField("[M2001L]" + MarkupLiteral(reason) + "Press " + kEnterGlyph + "." + "<I{ }000000>", key);
    ShowMarkup("[M2001K]<>");
    return;
  }
  // 5: the screen.
  DrawScreen();
  SetHotKeyBar("0 F10 - DONE");
  const AssetBook& b = a.input.asset.books[static_cast<size_t>(a.book)];
  // Luxury automobiles are calculated over the optional recovery period instead of the life.
  const double bookClassLife = propertyType == kLuxuryAutomobile ? b.optionalRecoveryPeriod : b.Life();
  // Answering N to the accept question comes back here and drops the user's entries: the class
  // life returns to the book's value and the year to 0.
  while (true) {
    a.classLife = bookClassLife;
    a.year = 0;
    Calculate(a, false);
    // Whether each field passed its check when it was last left in this pass.
    bool lifePassed = true;
    // The class life starts as passed because it comes from the book, the year as failed because 0
    // was never checked. Depreciation therefore first appears once a year passes.
    bool yearPassed = false;
    int field = 0;  // 0 class life, 1 year; the two wrap round
    while (true) {
      FaFieldExit exit;
      if (field == 0) {
        const double before = a.classLife;
        exit = EditFaField("[M1340]168g CLASS LIFE.......:[H]<Q{  0}136405079>", a.classLife);
        // F10 goes to the accept question without checking the field or calculating again.
        if (exit.Is(kKeyF10)) break;
        const std::string code = CheckAceClassLife(a.classLife, propertyType, b.optionalRecoveryPeriod);
        lifePassed = code.empty();
        if (!lifePassed) {
          ShowFaMessage(code);
          a.classLife = before;
          // The refused value is still on screen, so the restored one must be drawn; `continue`
          // keeps the cursor on this field.
          ShowValues(a);
          continue;
        }
      } else {
        const int16_t before = a.year;
        exit = EditFaField("[M1440]CALCULATE ACE FOR YEAR:[H]<N{  0}146402080>", a.year);
        if (exit.Is(kKeyF10)) break;
        const std::string code = CheckAceYear(FullYearFromTwoDigits(a.year), a.group, a.classLife, a.input.asset,
                                              fa.Options.FiscalYearEndMonthNumber());
        yearPassed = code.empty();
        if (!yearPassed) {
          ShowFaMessage(code);
          a.year = before;
          ShowValues(a);
          continue;
        }
      }
      if (lifePassed && yearPassed) Calculate(a, true);
      // 0 becomes 1 and 1 becomes 0, so going forward and going back both lead to the other field.
      field = 1 - field;
    }
    screen.YesNoAnswer = -1;
    const bool accepted = AskFaYesNo("[M200101] ACCEPT?(Y/N): <Y000001>", true);
    ShowMarkup("[M200101K]<>");
    if (accepted) break;
  }
  SetHotKeyBar(kStandardHotKeyBar);
}

}  // namespace suite
