// Maintain Asset File (FIXKEEP selection 1): assets added from the template, changed
// and disposed of, one screen of general fields and one depreciation book at a time:
// the tax book always, the financial book on its own screen or copied from the tax
// book, the optional tax book when the options use it.
//
// Invariants:
// - The asset is locked (lock 1) from the moment it is read until the next asset is
//   asked for; a lock held elsewhere is told and another asset may be chosen.
// - Nothing is written before the user accepts. One asset saved (the record, its key
//   entries and the header's totals) is one unit of work; the header's totals change
//   under the lock of the options record (lock 3), so two workstations never lose
//   each other's totals.
// - An asset code is on file under one class only; a class change adds the new key-1
//   entry before the old one goes (refused when it exists).
// - Record data reaches the screen only as field values or through MarkupLiteral.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/fixkeep/fixkeep.h"
#include "assets/lib/asset_rules.h"
#include "assets/lib/depreciation.h"
#include "assets/lib/fa_files.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_tax_dates.h"
#include "assets/lib/fa_shared.h"
#include "assets/lib/options_rules.h"
#include "common/locks/module_semaphore.h"
#include "common/lookup/lookup_list.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Taken by ReadAsset before the record is read and released on the ways out of OneAsset. Lock 3 is
// taken inside it, for the short time of a save.
constexpr int16_t kAssetLock = 1;
constexpr int16_t kTotalsLock = 3;  // on the options record "FA", while the header totals change

const char* const kHotKeys = "2 F2 - Lookup|8 F8 - Undo|0 F10 - Done|*0Shft F10 - Menu";

// Two different values stand for "no date"; both must be ruled out before a date is compared or
// proposed.
bool IsDay(int16_t d) { return d != kNoDate && d != kDateNotSet; }

// The asset being edited.
struct Form {
  // The working copy that the fields edit. Nothing reaches the file from here until SaveAsset.
  AssetRecord asset;
  AssetRecord original;  // as read, or the template of a new asset
  // SaveAsset packs the edited fields over a copy of these bytes instead of starting from an empty
  // record. Empty for a new asset.
  std::string originalBytes;
  bool isNew = false;
  // File position of the record, needed to rewrite it and to move its key entries; for a new asset
  // it is known after the record has been added.
  int32_t position = 0;
  // The book that Get, Put and the checks work on. Changing it changes which amounts the book
  // fields mean, so it is set before a screen is drawn.
  int book = kTaxBook;
};

// What every check reads.
struct Run {
  int16_t processingDate = 0;
  // One more than the last depreciation year of the options.
  int currentYear = 0;  // the current depreciation year, four digits
  int fye = 12;
  // Copy of the totals as read at the start and renewed after each save made here. It serves the
  // Section 179 limit; SaveAsset reads the header afresh and doesn't build on this copy.
  AssetFileHeader header;
};

const AssetClass* ClassOf(const AssetRecord& a) { return FindClass(FaShared().Classes, a.classCode); }
// A class not on file gives a blank type, so callers can compare the result without testing for
// null.
char TypeOf(const AssetRecord& a) {
  const AssetClass* k = ClassOf(a);
  return k ? k->propertyType : ' ';
}

// Built anew for each check, because the book, the class and the tax book's method can change
// between two fields.
AssetCheckContext ContextOf(const Form& f, const Run& run) {
  AssetCheckContext c;
  c.book = f.book;
  c.propertyType = TypeOf(f.asset);
  c.processingDate = run.processingDate;
  c.tables = &FaShared().Tables;
  c.optionalBookForAmt = FaShared().Options.optionalBookForAmt == 'Y';
  c.fiscalYearEndMonth = run.fye;
  // The tax book's method is passed even when another book is being checked.
  c.taxBookMethod = f.asset.books[kTaxBook].method;
  return c;
}

// A working date that can't be parsed gives kLastDayNumber instead of an error.
int16_t ProcessingDate() {
  const DateParse parsed = ParseDate(ProgramShared().WorkingDate);
  if (parsed.status == 0) return parsed.dayNumber;
  return kLastDayNumber;
}

// ---- the screen -----------------------------------------------------------------------

struct FieldPlace {
  // `group` lacks its closing character because the two users differ: ShowField passes it as it
  // is, EditField appends ">".
  int field;
  const char* label;   // label markup
  const char* group;   // field group without the closing character: type, keys, row, column, length, number
};

// The order here is that of drawing; the order in which the cursor moves is FieldOrder's. The
// table is static, so the references PlaceOf returns stay valid.
const std::vector<FieldPlace>& Places() {
  static const std::vector<FieldPlace> places = {
      {kFieldAssetCode, "[M0301KL]ASSET CODE.......:", "[H]<A{2 0*0}032006001"},
      {kFieldClassCode, "[M0401L]CLASS CODE.......:", "[H]<A{2 80}042006002"},
      {kFieldDescription, "[M0601]ASSET DESCRIPTION:", "[H]<A{  80}062025003"},
      {kFieldSerialNumber, "[M0701]SERIAL NUMBER....:", "[H]<A{  80}072010004"},
      {kFieldAcquisitionDate, "[M0801]ACQUISITION DATE.:", "[H]<D{  80}082008005"},
      {kFieldNewOrUsed, "[M0901]NEW OR USED.(N/U):", "[H]<C{  80}092001006"},
      {kFieldGlDepartment, "[M1001]GL DEPARTMENT....:", "[H]<N{  80}102002007"},
      {kFieldLocation, "[M1101]LOCATION.........:", "[H]<A{  80}112008008"},
      {kFieldVendorName, "[M1201]VENDOR NAME......:", "[H]<A{  80}122015009"},
      {kFieldDispositionDate, "[M1301]DISPOSITION DATE.:", "[H]<D{  80}132008010"},
      {kFieldSalesPrice, "[M1401]SALES PRICE......:", "[H]<Q{  80}142012011"},
      {kFieldItcRate, "[M0840]ITC RATE..............:", "[H]<N{  80}086403012"},
      {kFieldTefraCode, "[M0940]TEFRA CODE (0-3)......:", "[H]<N{  80}096401013"},
      {kFieldSection179, "[M1040]SECTION 179...........:", "[H]<Q{  80}106412014"},
      {kFieldOriginalCost, "[M1140]ORIGINAL COST.........:", "[H]<Q{  80}116412015"},
      {kFieldSalvageValue, "[M1240]SALVAGE VALUE.........:", "[H]<Q{  80}126412016"},
      {kFieldTefraAdjustment, "[M1340]TEFRA BASIS ADJUSTMENT:", "[H]<Q{  80}136412017"},
      {kFieldMethod, "[M1440]METHOD (1-13).........:", "[H]<N{2 80}146402018"},
      {kFieldLife, "[M1540]LIFE..................:", "[H]<Q{  80}156406019"},
      {kFieldAccumulated, "[M1640]ACCUM DEPRECIATION....:", "[H]<Q{  80}166412020"},
      {kFieldOptionalRecoveryPeriod, "[M1740]OPT RECOVERY PERIOD...:", "[H]<N{  80}176402021"},
      {kFieldAutoSwitch, "[M1840]AUTO SW TO ST-L (Y/N).:", "[H]<Y{  80}186401022"},
      {kFieldSwitchYear, "[M1940]YEAR OF SW TO ST-L....:", "[H]<N{  80}196404023"},
      {kFieldMidQuarter, "[M2040]MID-QUARTER CONV.(Y/N):", "[H]<Y{  80}206401064"},
  };
  return places;
}

const FieldPlace& PlaceOf(int field) {
  for (const FieldPlace& p : Places())
    if (p.field == field) return p;
  // A field without an entry falls back to the place of the asset code.
  return Places().front();
}

// The value of a field, bound to a variable of the field's kind, and put back.
struct Value {
  // Just one member is in use for a given field, the one KindOf names; the others keep their
  // initial values.
  std::string text;
  double number = 0;
  int16_t integer = 0;
};

enum class Kind { Text, Number, Integer };
// Must agree with Get and Put. If a field were listed under another kind, the user would edit a
// member that Put doesn't read and the entry would be lost. A field missing here counts as text.
Kind KindOf(int field) {
  switch (field) {
    case kFieldAcquisitionDate:
    case kFieldDispositionDate:
    case kFieldGlDepartment:
    case kFieldItcRate:
    case kFieldTefraCode:
    case kFieldMethod:
    case kFieldOptionalRecoveryPeriod:
    case kFieldSwitchYear: return Kind::Integer;
    case kFieldSalesPrice:
    case kFieldSection179:
    case kFieldOriginalCost:
    case kFieldSalvageValue:
    case kFieldTefraAdjustment:
    case kFieldLife:
    case kFieldAccumulated: return Kind::Number;
    default: return Kind::Text;
  }
}

// Text is padded to the full width of its field, so that a shorter value overwrites a longer one
// on the screen. The book fields are taken from f.book; an unknown field gives an empty value.
Value Get(const Form& f, int field) {
  const AssetRecord& a = f.asset;
  const AssetBook& b = a.books[static_cast<size_t>(f.book)];
  Value v;
  switch (field) {
    case kFieldAssetCode: v.text = PadText(a.assetCode, 6); break;
    case kFieldClassCode: v.text = PadText(a.classCode, 6); break;
    case kFieldDescription: v.text = PadText(a.description, 25); break;
    case kFieldSerialNumber: v.text = PadText(a.serialNumber, 10); break;
    case kFieldAcquisitionDate: v.integer = a.acquisitionDate; break;
    case kFieldNewOrUsed: v.text = std::string(1, a.newOrUsed); break;
    case kFieldGlDepartment: v.integer = a.glDepartment; break;
    case kFieldLocation: v.text = PadText(a.location, 8); break;
    case kFieldVendorName: v.text = PadText(a.vendorName, 15); break;
    case kFieldDispositionDate: v.integer = a.dispositionDate; break;
    case kFieldSalesPrice: v.number = a.salesPrice; break;
    case kFieldItcRate: v.integer = b.itcRate; break;
    case kFieldTefraCode: v.integer = static_cast<int16_t>(b.tefraCode); break;
    case kFieldSection179: v.number = b.section179; break;
    case kFieldOriginalCost: v.number = b.originalCost; break;
    case kFieldSalvageValue: v.number = b.salvageValue; break;
    case kFieldTefraAdjustment: v.number = b.tefraAdjustment; break;
    case kFieldMethod: v.integer = static_cast<int16_t>(b.method); break;
    case kFieldLife: v.number = b.Life(); break;
    case kFieldAccumulated: v.number = b.accumulated; break;
    case kFieldOptionalRecoveryPeriod: v.integer = b.optionalRecoveryPeriod; break;
    // Any stored character other than 'Y' reads as N. The same holds for the mid-quarter flag
    // below.
    case kFieldAutoSwitch: v.text = std::string(1, b.autoSwitch == 'Y' ? 'Y' : 'N'); break;
    // The switch year is stored in a form of its own: it is converted here for the screen, and
    // back again in Put.
    case kFieldSwitchYear: v.integer = static_cast<int16_t>(SwitchYearFromStored(b.switchYearStored)); break;
    case kFieldMidQuarter:
      v.text = std::string(1, a.midQuarter[static_cast<size_t>(f.book)] == 'Y' ? 'Y' : 'N');
      break;
    default: break;
  }
  return v;
}

// Changes just the letters a to z; an empty text gives a blank, so the result can be compared
// directly.
char FirstUpper(const std::string& text) {
  const char c = text.empty() ? ' ' : text[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The counterpart of Get. Codes and location are put into upper case, while description, serial
// number and vendor keep the case typed. No check is made here: a wrong value stays in the form
// until CheckOne refuses it.
void Put(Form& f, int field, const Value& v) {
  AssetRecord& a = f.asset;
  AssetBook& b = a.books[static_cast<size_t>(f.book)];
  switch (field) {
    case kFieldAssetCode: a.assetCode = PadText(UpperCase(v.text), 6); break;
    case kFieldClassCode: a.classCode = PadText(UpperCase(v.text), 6); break;
    case kFieldDescription: a.description = PadText(v.text, 25); break;
    case kFieldSerialNumber: a.serialNumber = PadText(v.text, 10); break;
    case kFieldAcquisitionDate: a.acquisitionDate = v.integer; break;
    case kFieldNewOrUsed: a.newOrUsed = FirstUpper(v.text); break;
    case kFieldGlDepartment: a.glDepartment = v.integer; break;
    case kFieldLocation: a.location = PadText(UpperCase(v.text), 8); break;
    case kFieldVendorName: a.vendorName = PadText(v.text, 15); break;
    case kFieldDispositionDate: a.dispositionDate = v.integer; break;
    case kFieldSalesPrice: a.salesPrice = v.number; break;
    case kFieldItcRate: b.itcRate = v.integer; break;
    case kFieldTefraCode: b.tefraCode = v.integer; break;
    case kFieldSection179: b.section179 = v.number; break;
    case kFieldOriginalCost: b.originalCost = v.number; break;
    case kFieldSalvageValue: b.salvageValue = v.number; break;
    case kFieldTefraAdjustment: b.tefraAdjustment = v.number; break;
    case kFieldMethod: b.method = v.integer; break;
    // Life is kept in tenths: 27.5 is stored as 275. Rounding instead of cutting off means that
    // 27.46, which is 274.6 tenths, also gives 275.
    case kFieldLife: b.lifeTimesTen = static_cast<int16_t>(std::lround(v.number * 10)); break;
    case kFieldAccumulated: b.accumulated = v.number; break;
    case kFieldOptionalRecoveryPeriod: b.optionalRecoveryPeriod = v.integer; break;
    case kFieldAutoSwitch: b.autoSwitch = FirstUpper(v.text) == 'Y' ? 'Y' : 'N'; break;
    case kFieldSwitchYear: b.switchYearStored = static_cast<int16_t>(StoredFromSwitchYear(v.integer)); break;
    case kFieldMidQuarter:
      a.midQuarter[static_cast<size_t>(f.book)] = FirstUpper(v.text) == 'Y' ? 'Y' : 'N';
      // The financial book has no mid-quarter convention: a Y typed there turns back into N, which
      // the redraw in EditField then shows.
      if (f.book == kFinancialBook) a.midQuarter[kFinancialBook] = 'N';
      break;
    default: break;
  }
}

void ShowField(const Form& f, int field) {
  const FieldPlace& p = PlaceOf(field);
  Value v = Get(f, field);
  const std::string group = p.group;
  switch (KindOf(field)) {
    case Kind::Text: ShowFaValue(group, v.text); break;
    case Kind::Number: ShowFaValue(group, v.number); break;
    case Kind::Integer: ShowFaValue(group, v.integer); break;
  }
}

// The value goes into the form before the caller looks at the exit key, so even F8 and F2 leave
// the typed value there; undo therefore has to restore the whole asset. The redraw shows what was
// really stored, for example a lower-case code in capitals.
FaFieldExit EditField(Form& f, int field) {
  const FieldPlace& p = PlaceOf(field);
  Value v = Get(f, field);
  const std::string markup = std::string(p.label) + p.group + ">";
  FaFieldExit exit;
  switch (KindOf(field)) {
    case Kind::Text: exit = EditFaField(markup, v.text); break;
    case Kind::Number: exit = EditFaField(markup, v.number); break;
    case Kind::Integer: exit = EditFaField(markup, v.integer); break;
  }
  Put(f, field, v);
  ShowField(f, field);
  return exit;
}

// The name depends on the method and on the switch year, so it has to be redrawn after either
// changes.
void ShowMethodName(const Form& f) {
  const AssetBook& b = f.asset.books[static_cast<size_t>(f.book)];
  ShowMarkup("[M1469]" + MarkupLiteral(PadText(MethodShortName(b.method, b.switchYearStored), 5)) + "<>");
}

// An unknown class is shown as 25 blanks, which wipe the description of the class before it.
void ShowClassDescription(const Form& f) {
  const AssetClass* k = ClassOf(f.asset);
  ShowMarkup("[M0427H]" + MarkupLiteral(PadText(k ? k->description : "", 25)) + "<>");
}

// Rows 3 to 21 are cleared before the labels are drawn, so no value of the previous asset or book
// remains.
void DrawLabels() {
  ShowMarkup("[M0301K]<>");
  for (int row = 3; row <= 21; ++row) ShowMarkup("[M" + TwoDigits(row) + "01K]<>");
  for (const FieldPlace& p : Places()) ShowMarkup(std::string(p.label) + "<>");
}

void DrawForm(const Form& f) {
  DrawLabels();
  ShowMarkup("[M0752H]" + MarkupLiteral(BookTitle(f.book)) + "<>");
  for (const FieldPlace& p : Places()) {
    if (p.field == kFieldAssetCode && f.asset.assetCode.empty()) continue;
    ShowField(f, p.field);
  }
  ShowClassDescription(f);
  ShowMethodName(f);
}

// ---- reading and locking ------------------------------------------------------------------

enum class Found { Yes, No, InUse, Failed };

// The asset of `code` under key 1 (code + any class), locked; its record and position.
Found ReadAsset(const std::string& code, Form& f) {
  // Of the four results, Yes alone leaves the asset lock held; the others return with nothing to
  // release. `f` is filled in just on Yes.
  auto& s = Shared();
  const int16_t slot = FaShared().AssetSlot;
  if (!SeekAssetByCode(code)) {
    // Kept in a local so that the tests below all look at the status of the seek.
    const int16_t status = s.FileStatus;
    // A failed seek may still have found an entry, though not one for this code. That counts as
    // "not on file", as do a missing key, the end of the key and an empty index; any other status
    // is a real file error.
    if (EntryFound(status) || status == kStatusKeyNotFound || status == kStatusEndOfKey ||
        status == kStatusNoEntries)
      return Found::No;
    ShowFaMessage("002");
    return Found::Failed;
  }
  int16_t granted = 0;
  // Locked first and read afterwards: in the other order another workstation could change the
  // record between the two steps, and old bytes would be edited.
  LockRecord(kAssetLock, granted);
  if (granted != -1) return Found::InUse;
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    // OneAsset leaves on Failed without unlocking, so the lock has to go here.
    UnlockRecord(kAssetLock);
    ShowFaMessage("003");
    return Found::Failed;
  }
  f.originalBytes = s.Files.RecordBuffer[static_cast<size_t>(slot)];
  f.position = s.Files.RecordPosition[static_cast<size_t>(slot)];
  f.asset = UnpackAssetRecord(f.originalBytes);
  // Serves F8 as the state to return to, and SaveAsset as the source of the old keys and old
  // totals.
  f.original = f.asset;
  f.isNew = false;
  return Found::Yes;
}

bool PickAsset(std::string& code) {
  return PickKeyFromFile(FaShared().AssetSlot, 6, 13, 25, 6, 15, 11, PadText(code, 12), "SELECT ASSET", code);
}

bool PickClass(std::string& code) { return PickClassCode("02Y000210615166001@@< Select Class >", code); }

// Line numbers in the list are method numbers: the third line gives method 3. With 0, nothing was
// chosen and `method` keeps its value.
bool PickMethod(int16_t& method) {
  const std::vector<std::string> lines = MethodPickLines(FaShared().Tables.record1.dbPercent);
  const int choice = PickFromLines("01Y000210540206113< SELECT METHOD >", lines);
  if (choice == 0) return false;
  method = static_cast<int16_t>(choice);
  return true;
}

// ---- the checks of a field when it is left ------------------------------------------------

void ShowCheck(const FieldCheck& c) {
  if (c.Passed()) return;
  ShowFaMessage(c.code, c.text);
}

// The accumulated depreciation proposed when it is 0 (the schedule through the last
// depreciation year); false with its message when the result cannot stand.
FieldCheck ProposeAccumulatedIfZero(Form& f) {
  AssetBook& b = f.asset.books[static_cast<size_t>(f.book)];
  // Amounts are doubles, so zero is tested with a tolerance: 0.01 counts as entered and is merely
  // checked, 0.0004 counts as zero and is replaced by the schedule.
  if (std::fabs(b.accumulated) > 0.001) return CheckAccumulated(b);
  b.accumulated = ProposeAccumulated(f.asset, f.book, FaShared().Options, FaShared().Classes, &FaShared().Tables);
  ShowField(f, kFieldAccumulated);
  return CheckAccumulated(b);
}

// The header total already includes this asset as it was last saved, so that share is taken out or
// it would count twice. With 1,500,000 cents in the header and 5,000 on the saved asset, the
// others have 15,000 - 5,000 = 10,000. The saved values are used, not the edited ones, since the
// header knows nothing of the edits. A new asset has no share yet.
double OtherAssetsSection179(const Form& f, const Run& run) {
  double total = run.header.section179ThisYearCents / 100.0;
  if (!f.isNew && FiscalYearOf(f.original.acquisitionDate, run.fye) == run.currentYear)
    total -= f.original.books[kTaxBook].section179;
  return total;
}

// `leaving`: the user leaves the field (the proposals of leaving run); otherwise the
// field is checked with the others (F10).
FieldCheck CheckOne(Form& f, int field, const Run& run, bool leaving) {
  // More than a check: several cases change the form and redraw fields. The result is a pass, a
  // warning (the amount stands and the cursor may go on) or a refusal, which can name another
  // field for the cursor.
  AssetRecord& a = f.asset;
  AssetBook& b = a.books[static_cast<size_t>(f.book)];
  const AssetCheckContext c = ContextOf(f, run);
  const bool land = c.propertyType == kLand;
  switch (field) {
    case kFieldClassCode: {
      const FieldCheck k = CheckClassCode(a.classCode, FaShared().Classes);
      // Drawn before the result is returned, so a refused class shows a blank description beside
      // the error.
      ShowClassDescription(f);
      return k;
    }
    case kFieldDescription:
    case kFieldSerialNumber:
    case kFieldLocation:
    case kFieldVendorName: {
      const Value v = Get(f, field);
      // The four text fields share this test; the location alone has a further check of its own.
      if (HoldsQuotationMark(v.text)) return {{}, kQuotationMarksText, 0, false};
      return field == kFieldLocation ? CheckLocation(a.location) : FieldCheck{};
    }
    case kFieldAcquisitionDate: return CheckAcquisitionDate(a.acquisitionDate, c);
    case kFieldNewOrUsed: return CheckNewOrUsed(a.newOrUsed);
    case kFieldItcRate: return CheckItcRate(a, b, c);
    case kFieldTefraCode: return CheckTefraCode(a, b, c);
    case kFieldSection179: return CheckSection179(b);
    case kFieldOriginalCost: {
      // Land has no Section 179 or depreciation fields on its screen, so its cost has a separate
      // check and the limits below are skipped.
      if (land) return CheckLandCost(b.originalCost);
      const FieldCheck k = CheckOriginalCost(b);
      if (!k.Passed()) return k;
      // The Section 179 limits are applied just to assets acquired in the current depreciation
      // year that claim an amount.
      if (FiscalYearOf(a.acquisitionDate, run.fye) == run.currentYear && b.section179 > 0) {
        const auto lowered =
            ApplySection179Limits(b.section179, b.originalCost, FiscalYearOf(a.acquisitionDate, run.fye),
                                  OtherAssetsSection179(f, run), FaShared().Tables.record1);
        // Set when the limits allow less than was entered. The lower amount goes into the form at
        // once and the result is a warning, so the user isn't held on the field. CheckAll doesn't
        // show warnings, but the amount is lowered there too.
        if (lowered) {
          b.section179 = *lowered;
          ShowField(f, kFieldSection179);
          return {"022", {}, 0, true};
        }
      }
      return k;
    }
    case kFieldSalvageValue: return CheckSalvageValue(a, b);
    case kFieldTefraAdjustment:
      // Computed again at each check, so the result replaces whatever was typed in the field.
      b.tefraAdjustment = ComputeTefraAdjustment(b, FaShared().Tables.record1);
      ShowField(f, kFieldTefraAdjustment);
      return CheckTefraAdjustment(a, b);
    case kFieldMethod: {
      ShowMethodName(f);
      FieldCheck k = CheckMethod(a, b, c);
      // The rule for the optional book is looked at after the general one has passed, so one
      // message is shown at a time.
      if (k.Passed() && f.book == kOptionalTaxBook) k = CheckOptionalBookMethod(a, c);
      return k;
    }
    case kFieldLife: return CheckLife(a, b, c);
    case kFieldAccumulated: return CheckAccumulated(b);
    case kFieldOptionalRecoveryPeriod: return CheckOptionalRecoveryPeriod(b, c);
    case kFieldAutoSwitch: {
      const FieldCheck k = CheckAutoSwitch(b);
      // A switch year is proposed just on leaving the field. If F10 did it too, checking the
      // screen would overwrite a year the user typed further down.
      if (leaving && k.Passed() && b.autoSwitch == 'Y') {
        DepreciationInput in =
            DepreciationInputFor(a, f.book, FaShared().Options, FaShared().Classes, &FaShared().Tables);
        b.switchYearStored = static_cast<int16_t>(StoredFromSwitchYear(ProposeSwitchYear(in)));
        ShowField(f, kFieldSwitchYear);
        ShowMethodName(f);
      }
      return k;
    }
    case kFieldSwitchYear: {
      ShowMethodName(f);
      return CheckSwitchYear(SwitchYearFromStored(b.switchYearStored), b, FiscalYearOf(a.acquisitionDate, run.fye));
    }
    case kFieldMidQuarter: {
      const FieldCheck k = CheckMidQuarter(a.midQuarter[static_cast<size_t>(f.book)], b, c);
      if (!k.Passed() || !leaving) return k;
      // The convention changes the schedule, so on leaving the field the accumulated amount is
      // cleared and proposed again, even if it had been typed in. With F10 it is kept.
      b.accumulated = 0;
      return ProposeAccumulatedIfZero(f);
    }
    default: return {};
  }
}

// What entering a field proposes first.
void Propose(Form& f, int field, const Run&) {
  // Runs each time the cursor enters a field, also after a refusal. It fills in values that are
  // still zero, so an amount already entered is kept.
  AssetBook& b = f.asset.books[static_cast<size_t>(f.book)];
  const char type = TypeOf(f.asset);
  if (field == kFieldOptionalRecoveryPeriod && type == kLuxuryAutomobile && b.optionalRecoveryPeriod == 0) {
    const auto limits = AutomobileLimitsFor(b.method, f.asset.acquisitionDate, f.book == kTaxBook,
                                            FaShared().Tables.record4);
    // No limits for this method and date means no proposal; the field stays 0.
    if (limits) {
      // The period is proposed from the cost less the TEFRA adjustment: 20,000 with an adjustment
      // of 500 is looked up as 19,500.
      b.optionalRecoveryPeriod =
          static_cast<int16_t>(ProposeRecoveryPeriod(b.originalCost - b.tefraAdjustment, *limits));
      ShowField(f, kFieldOptionalRecoveryPeriod);
    }
  }
  if (field == kFieldAccumulated && std::fabs(b.accumulated) < 0.001) {
    const FieldCheck k = ProposeAccumulatedIfZero(f);
    // A failed proposal is told but doesn't block: the user is about to enter the field and can
    // correct the amount.
    if (!k.Passed()) ShowCheck(k);
  }
}

// ---- one screen of fields ------------------------------------------------------------------

enum class ScreenEnd { Done, Back, Undo, Leave };

// The fields of the screen, in order.
std::vector<int> FieldOrder(const Form& f) {
  // Depends on the book and the class: the tax book has 8 general fields before its 13 amounts,
  // the other books the 13 alone. Land has just the cost after the general fields. Asset code,
  // disposition date and sales price aren't here because OneAsset and EnterDisposition ask for
  // them. Since a new class can change the list, callers build it again instead of keeping it.
  std::vector<int> order;
  if (f.book == kTaxBook)
    order = {kFieldClassCode, kFieldDescription, kFieldSerialNumber, kFieldAcquisitionDate, kFieldNewOrUsed,
             kFieldGlDepartment, kFieldLocation, kFieldVendorName};
  if (TypeOf(f.asset) == kLand) {
    order.push_back(kFieldOriginalCost);
    return order;
  }
  for (int field : {kFieldItcRate, kFieldTefraCode, kFieldSection179, kFieldOriginalCost, kFieldSalvageValue,
                    kFieldTefraAdjustment, kFieldMethod, kFieldLife, kFieldAccumulated, kFieldOptionalRecoveryPeriod,
                    kFieldAutoSwitch, kFieldSwitchYear, kFieldMidQuarter})
    order.push_back(field);
  return order;
}

// A field that isn't on this screen gives 0, so a check that points to a general field from the
// financial book puts the cursor on the first field.
size_t IndexOf(const std::vector<int>& order, int field) {
  for (size_t k = 0; k < order.size(); ++k)
    if (order[k] == field) return k;
  return 0;
}

// Every field of the screen checked in order; false with the cursor on the first that fails.
bool CheckAll(Form& f, const Run& run, size_t& at) {
  const std::vector<int> order = FieldOrder(f);
  for (size_t k = 0; k < order.size(); ++k) {
    const FieldCheck c = CheckOne(f, order[k], run, false);
    // Warnings don't stop the pass, or F10 could not finish a screen with a lowered Section 179
    // amount.
    if (c.Passed() || c.warning) continue;
    ShowCheck(c);
    // A cursor of 0 means the failing field itself; otherwise the check names the field to
    // correct.
    at = c.cursor ? IndexOf(FieldOrder(f), c.cursor) : k;
    return false;
  }
  return true;
}

// Each turn proposes, edits, handles the function keys, checks and then moves. `at` is the index
// in the current field order, and `continue` without changing it asks for the same field again.
ScreenEnd EditScreen(Form& f, const Run& run) {
  DrawForm(f);
  size_t at = 0;
  while (true) {
    const std::vector<int> order = FieldOrder(f);
    // A change of class can shorten the order. For land on the tax book it has 9 fields, so an
    // index of 12 would become 8, the cost.
    if (at >= order.size()) at = order.size() - 1;
    const int field = order[at];
    Propose(f, field, run);
    FaFieldExit exit = EditField(f, field);
    // Leaving and undoing come before the checks, so a wrong value can't hold the user on the
    // screen.
    if (exit.Is(kKeyShiftF10)) return ScreenEnd::Leave;
    if (exit.Is(kKeyF8)) return ScreenEnd::Undo;
    // Lookup exists for class and method; on other fields F2 just asks again. The value picked
    // isn't checked yet: the cursor stays and the check runs when the field is left.
    if (exit.Is(kKeyF2)) {
      if (field == kFieldClassCode) {
        std::string code = f.asset.classCode;
        if (PickClass(code)) f.asset.classCode = PadText(code, 6);
        ShowField(f, field);
        ShowClassDescription(f);
      } else if (field == kFieldMethod) {
        int16_t method = static_cast<int16_t>(f.asset.books[static_cast<size_t>(f.book)].method);
        if (PickMethod(method)) f.asset.books[static_cast<size_t>(f.book)].method = method;
        ShowField(f, field);
        ShowMethodName(f);
      }
      continue;
    }
    if (exit.Is(kKeyF10)) {
      // On failure CheckAll has already moved `at` to the field to correct.
      if (CheckAll(f, run, at)) return ScreenEnd::Done;
      continue;
    }
    // Checked before the direction is looked at, so a refused value also stops the user from going
    // back.
    const FieldCheck c = CheckOne(f, field, run, true);
    if (!c.Passed()) {
      ShowCheck(c);
      if (!c.warning) {
        if (c.cursor) at = IndexOf(FieldOrder(f), c.cursor);
        continue;
      }
    }
    if (exit.Back()) {
      // Going back from the first field leaves the screen; the caller decides whether that means
      // the previous book or another asset.
      if (at == 0) return ScreenEnd::Back;
      --at;
      continue;
    }
    // The order is built again because the check or the edit may have changed the class. Passing
    // the last field does the same as F10.
    if (at + 1 >= FieldOrder(f).size()) {
      if (CheckAll(f, run, at)) return ScreenEnd::Done;
      continue;
    }
    ++at;
  }
}

// ---- saving -------------------------------------------------------------------------------------

// The options record locked as the guard of the header's totals.
bool LockTotals() {
  // True means lock 3 is held and the caller must release it. A failed seek of the "FA" record and
  // a refused lock lead to the same question; N gives up with no lock taken.
  const int16_t slot = FaShared().OptionsSlot;
  while (true) {
    if (SeekExactKey(slot, 1, "FA")) {
      int16_t granted = 0;
      LockRecord(kTotalsLock, granted);
      if (granted == -1) return true;
    }
    if (!AskFaMessageYesNo("", "The Fixed Assets file totals are in use by another program.",
                           "03K][H]RETRY - Y/N:<Y001601>"))
      return false;
  }
}

int16_t ReplaceKey(int16_t handle, int keyNumber, const std::string& oldKey, const std::string& newKey, int32_t position) {
  // An unchanged key isn't touched; adding it again would meet its own entry.
  if (oldKey == newKey) return kStatusOk;
  int16_t status = 0;
  // The new entry first: a unique key that exists refuses the change before anything goes.
  AddKeyEntry(handle, keyNumber, newKey, position, status);
  // Stops with the old entry still in place, and the caller then doesn't commit.
  if (status != kStatusOk) return status;
  RemoveKeyEntry(handle, keyNumber, oldKey, position, status);
  return status;
}

// Writes the asset and the header's totals as one unit; true when written.
bool SaveAsset(Form& f, Run& run) {
  // Order of work: lock the totals, read the header, write the record and keys, write the header,
  // commit, unlock. A failure at one step skips the later ones through `status`. The caller holds
  // the asset lock of an existing asset throughout.
  auto& s = Shared();
  const int16_t slot = FaShared().AssetSlot;
  const int16_t handle = s.Files.FileHandle[static_cast<size_t>(slot)];
  // Needed here as well as in Put, because the flag can also come from the record as read, without
  // passing through the field.
  f.asset.midQuarter[kFinancialBook] = 'N';
  // A retry after "busy" repeats everything, including the lock and the reading of the header, so
  // it never builds on totals from the failed attempt.
  while (true) {
    if (!LockTotals()) return false;
    int16_t status = kStatusOk;
    std::string failure;
    {
      // The block ends the unit before lock 3 is released below; another workstation that gets the
      // lock then finds the unit finished. A failure leaves the block without Commit.
      UnitOfWork unit;
      std::string headerBytes;
      // Read under the lock instead of using run.header, which may lack what other workstations
      // have saved since.
      ReadHeaderRecord(handle, headerBytes, status);
      AssetFileHeader header = AssetFileHeaderLayout().Unpack(headerBytes);
      if (status == kStatusOk) {
        if (f.isNew) {
          // Searched again because the code was free when the user began, and another workstation
          // may have added it since. Key 1 holds code and class, so the key alone would not refuse
          // the same code under another class.
          if (SeekAssetByCode(f.asset.assetCode)) {
            failure = "Asset " + TrimRight(f.asset.assetCode) + " is on file already.";
            status = kStatusDuplicateKey;
          } else {
            // The list gives the keys in the order of their numbers, 1 to 4.
            status = AddRecordWithKeys(slot, PackAssetRecord(f.asset),
                                       {AssetKey1(f.asset), AssetKey2(f.asset), AssetKey3(f.asset), AssetKey4(f.asset)});
            if (status != kStatusOk) failure = "005";
            f.position = s.Files.RecordPosition[static_cast<size_t>(slot)];
          }
        } else {
          // The old keys come from the asset as read, the new ones from the edited asset. Each
          // step runs just if the one before it succeeded.
          status = ReplaceKey(handle, 1, AssetKey1(f.original), AssetKey1(f.asset), f.position);
          if (status == kStatusOk) status = ReplaceKey(handle, 2, AssetKey2(f.original), AssetKey2(f.asset), f.position);
          if (status == kStatusOk) status = ReplaceKey(handle, 3, AssetKey3(f.original), AssetKey3(f.asset), f.position);
          if (status == kStatusOk) {
            std::string bytes = f.originalBytes;
            PackAssetRecord(f.asset, bytes);
            // RewriteRecord takes no arguments: slot, position and bytes have to be in the shared
            // state. They are set right before the call so that it doesn't depend on what the key
            // steps left there.
            s.FileSlot = slot;
            s.Files.RecordPosition[static_cast<size_t>(slot)] = f.position;
            s.Files.RecordBuffer[static_cast<size_t>(slot)] = bytes;
            RewriteRecord();
            status = s.FileStatus;
          }
          if (status != kStatusOk) failure = "005";
        }
      } else {
        failure = "073";
      }
      if (status == kStatusOk) {
        // For a new asset there are no earlier figures, hence the null pointer; otherwise the
        // totals are worked out from the old and the new state of the asset.
        UpdateHeaderTotals(header, f.isNew ? nullptr : &f.original, f.asset, run.currentYear, run.fye);
        RewriteHeaderRecord(handle, AssetFileHeaderLayout().Pack(header), status);
        if (status != kStatusOk) failure = "073";
      }
      if (status == kStatusOk) {
        status = unit.Commit();
        // Taken over after the commit, so a failed save doesn't alter the totals used for the next
        // Section 179 limit.
        if (status == kStatusOk) run.header = header;
      }
    }
    // Released before any message or question, so other workstations aren't kept waiting while
    // this user reads.
    UnlockRecord(kTotalsLock);
    if (status == kStatusOk) return true;
    if (status == kStatusBusy) {
      if (AskFaMessageYesNo("", "The Fixed Assets File" + std::string(SharedModuleConstants().InUseText),
                            "03K][H]RETRY - Y/N:<Y001601>"))
        continue;
      return false;
    }
    // `failure` holds either a three-character message code or a whole sentence, told apart by
    // length. It is empty when the commit itself failed, and then the status is shown.
    if (failure.size() == 3) ShowFaMessage(failure);
    else ShowFaMessage("", failure.empty() ? "The asset could not be saved (status " + std::to_string(status) + ")." : failure);
    return false;
  }
}

// ---- the accept question and the disposition ------------------------------------------------

enum class Accept { Save, Again, Abandon };

// Date and price stay in locals until they pass together; giving up at either field leaves the
// asset unchanged.
bool EnterDisposition(Form& f, const Run& run) {
  AssetRecord& a = f.asset;
  if (!AskFaYesNo("[M2001S36M2001]Dispose of Asset (Y/N):[H]<Y202501>", false)) return false;
  ShowMarkup("[M2001K]<>");
  // A disposition date already on the asset is offered again; otherwise the processing date is
  // proposed.
  int16_t date = IsDay(a.dispositionDate) ? a.dispositionDate : run.processingDate;
  double price = a.salesPrice;
  while (true) {
    EditFaField(std::string(PlaceOf(kFieldDispositionDate).label) + PlaceOf(kFieldDispositionDate).group + ">", date);
    if (SharedScreen().InputResult > 1) return false;
    EditFaField(std::string(PlaceOf(kFieldSalesPrice).label) + PlaceOf(kFieldSalesPrice).group + ">", price);
    if (SharedScreen().InputResult > 1) return false;
    const FieldCheck c = CheckDisposition(a, date, price);
    if (c.Passed()) break;
    ShowCheck(c);
  }
  a.dispositionDate = date;
  a.salesPrice = price;
  return true;
}

Accept AskAccept(Form& f, const Run& run) {
  // An answer other than Y, N or D asks again.
  while (true) {
    ShowMarkup("[M2001L]ACCEPT (Y/N):[S05]D=DISPOSE OF ASSET[H]<>");
    std::string answer = "Y";
    const FaFieldExit exit = EditFaField("[M2001L]ACCEPT (Y/N):[H]<C{  8}201501>", answer);
    ShowMarkup("[M2001K]<>");
    // Again returns to the tax book with the edits kept; it isn't an undo.
    if (exit.Is(kKeyF8) || exit.result > 1) return Accept::Again;
    const char c = FirstUpper(answer);
    if (c == 'N') return Accept::Again;
    if (c == 'Y') {
      // The record as it was read is checked here, not the edited one: the question is whether
      // that asset may still be changed. A new asset has no saved state, so its result is ignored.
      const FieldCheck k = CheckAcceptYes(f.original);
      if (!k.Passed() && !f.isNew) {
        ShowCheck(k);
        return Accept::Abandon;
      }
      return Accept::Save;
    }
    if (c == 'D') {
      const FieldCheck k = CheckAcceptDispose(f.original);
      if (!k.Passed() && !f.isNew) {
        ShowCheck(k);
        // Unlike the refusal after Y, which gives the asset up, this one leaves the user free to
        // answer again.
        continue;
      }
      if (EnterDisposition(f, run)) return Accept::Save;
      // The user may have typed over both fields before giving up, so the asset's own values are
      // drawn again.
      ShowField(f, kFieldDispositionDate);
      ShowField(f, kFieldSalesPrice);
    }
  }
}

// The books after the tax book: the financial book entered or copied, the optional
// book when the options use it. False when the user went back to the tax book.
enum class BooksEnd { Done, BackToTax, Undo, Leave };

BooksEnd EditOtherBooks(Form& f, const Run& run) {
  const FixedAssetOptions& o = FaShared().Options;
  std::vector<int> books;
  if (o.taxFinancialSame == 'N') books.push_back(kFinancialBook);
  if (o.useOptionalTax == 'Y') books.push_back(kOptionalTaxBook);
  if (o.taxFinancialSame != 'N') {
    // Copied on each pass, so a tax book corrected after going back also reaches the financial
    // book. The Section 179 amount goes along just when the options say so; with 5,000 on the tax
    // book and the option off, the financial book gets 0.
    AssetBook copy = f.asset.books[kTaxBook];
    if (o.section179Financial != 'Y') copy.section179 = 0;
    f.asset.books[kFinancialBook] = copy;
  }
  if (TypeOf(f.asset) == kLand) {
    // Land has its cost on every book.
    for (int b : {kFinancialBook, kOptionalTaxBook})
      f.asset.books[static_cast<size_t>(b)].originalCost = f.asset.books[kTaxBook].originalCost;
    // No further screens for land: its cost is all that the other books need.
    return BooksEnd::Done;
  }
  size_t at = 0;
  while (at < books.size()) {
    // Has to be set before EditScreen, which draws and edits the book named here.
    f.book = books[at];
    const ScreenEnd end = EditScreen(f, run);
    if (end == ScreenEnd::Leave) return BooksEnd::Leave;
    if (end == ScreenEnd::Undo) return BooksEnd::Undo;
    if (end == ScreenEnd::Back) {
      // Back from the first of these books returns to the tax screen; from the second it returns
      // to the first.
      if (at == 0) return BooksEnd::BackToTax;
      --at;
      continue;
    }
    ++at;
  }
  f.book = kTaxBook;
  return BooksEnd::Done;
}

// ---- one asset ----------------------------------------------------------------------------------------

enum class AssetStep { Next, Leave };

void ShowAceIfWanted(const Form& f) {
  const AssetRecord& a = f.asset;
  // The optional book's salvage value counts just when the options use that book.
  const bool salvage = a.books[kTaxBook].salvageValue > 0 ||
                       (FaShared().Options.useOptionalTax == 'Y' && a.books[kOptionalTaxBook].salvageValue > 0);
  if (!AskFaYesNo("[M2001L]Calculate ACE Depreciation? (Y/N): [H]<Y000001>", false)) {
    ShowMarkup("[M2001K]<>");
    return;
  }
  ShowMarkup("[M2001K]<>");
  if (IsDay(a.acquisitionDate) && a.acquisitionDate >= kDayJan1_1981 && salvage) ShowFaMessage("124");
  // EditAceDepreciation finds the asset by this code and reads it from the file, so the asset has
  // to be saved before this point.
  FaShared().CurrentAssetCode = a.assetCode;
  EditAceDepreciation(TypeOf(a));
}

AssetStep OneAsset(Run& run) {
  auto& screen = SharedScreen();
  // A fresh form for each asset, so nothing of the previous one carries over.
  Form f;
  DrawLabels();
  std::string code(6, ' ');
  while (true) {
    const FaFieldExit exit = EditFaField(std::string(PlaceOf(kFieldAssetCode).label) + PlaceOf(kFieldAssetCode).group + ">",
                                         code);
    if (exit.Is(kKeyShiftF10) || exit.Is(kKeyF10) || exit.result > 1) return AssetStep::Leave;
    // An empty code opens the same list as F2. If nothing is picked the code is blanked and asked
    // for again; a picked code goes through the check like a typed one.
    if (exit.Is(kKeyF2) || TrimRight(code).empty()) {
      if (!PickAsset(code)) {
        code = std::string(6, ' ');
        continue;
      }
    }
    code = PadText(UpperCase(code), 6);
    const FieldCheck c = CheckAssetCode(code);
    if (!c.Passed()) {
      ShowCheck(c);
      continue;
    }
    break;
  }
  const Found found = ReadAsset(code, f);
  // A file error ends the whole function, while an asset in use or one the user won't add merely
  // leads to the next code.
  if (found == Found::Failed) return AssetStep::Leave;
  if (found == Found::InUse) {
    ShowFaMessage("", "Asset " + TrimRight(code) + SharedModuleConstants().InUseText);
    return AssetStep::Next;
  }
  if (found == Found::No) {
    if (!AskFaYesNo("[M0338H]Asset code not found[L] - Add (Y/N):[H]<Y037201>", true)) return AssetStep::Next;
    ShowMarkup("[M0338K]<>");
    f.asset = NewAssetRecord(code, "", AssetBook{});
    f.asset.acquisitionDate = run.processingDate;
    f.asset.books[kTaxBook].method = 1;
    // The three books start out equal, with method 1. The template also becomes `original`, so F8
    // on a new asset returns to it.
    f.asset.books = {f.asset.books[kTaxBook], f.asset.books[kTaxBook], f.asset.books[kTaxBook]};
    f.original = f.asset;
    f.isNew = true;
  } else if (FaShared().Options.allowChanges != 'Y') {
    DrawForm(f);
    ShowFaMessage("006");
    UnlockRecord(kAssetLock);
    return AssetStep::Next;
  }

  // The exits below go through this, so that the asset lock isn't left behind when the next code
  // is asked for.
  auto finish = [](AssetStep step) {
    UnlockRecord(kAssetLock);
    return step;
  };
  while (true) {
    f.book = kTaxBook;
    const ScreenEnd tax = EditScreen(f, run);
    // The other books are edited just after the tax book is done; otherwise `books` is a neutral
    // Done and the result of the tax screen decides.
    const BooksEnd books = tax == ScreenEnd::Done ? EditOtherBooks(f, run) : BooksEnd::Done;
    if (tax == ScreenEnd::Leave || books == BooksEnd::Leave) return finish(AssetStep::Leave);
    if (tax == ScreenEnd::Back) return finish(AssetStep::Next);
    if (tax == ScreenEnd::Undo || books == BooksEnd::Undo) {
      // Undo on any book restores all three and starts again at the tax book.
      f.asset = f.original;
      continue;
    }
    // Going back keeps the edits, unlike undo.
    if (books == BooksEnd::BackToTax) continue;
    f.book = kTaxBook;
    DrawForm(f);
    const Accept accept = AskAccept(f, run);
    if (accept == Accept::Again) continue;
    if (accept == Accept::Abandon) break;
    if (SaveAsset(f, run)) {
      // The lock is released before the ACE question, so the saved asset isn't held while the user
      // tries out years.
      finish(AssetStep::Next);
      screen.InputResult = 0;
      ShowAceIfWanted(f);
      return AssetStep::Next;
    }
    break;
  }
  return finish(AssetStep::Next);
}

}  // namespace

void MaintainAssetFile() {
  auto& s = Shared();
  auto& fa = FaShared();
  LockModuleShared(FixedAssetsDataPath(), "FA");
  // The tax tables: records 1 and 4 must be read.
  fa.Tables = TaxTables{};
  ReadTaxTables(s.Files.FileHandle[static_cast<size_t>(fa.TaxSlot)], fa.Tables);
  if (!fa.Tables.RecordRead(1) || !fa.Tables.RecordRead(4)) {
    ShowFaMessage("001");
    ShowFixedAssetsMenu();
    return;
  }
  Run run;
  run.processingDate = ProcessingDate();
  run.fye = fa.Options.FiscalYearEndMonthNumber();
  // With 1988 as the last depreciation year, the current one is 1989.
  run.currentYear = fa.Options.LastDepreciationYearFull() + 1;
  std::string headerBytes;
  int16_t status = 0;
  ReadHeaderRecord(s.Files.FileHandle[static_cast<size_t>(fa.AssetSlot)], headerBytes, status);
  run.header = AssetFileHeaderLayout().Unpack(headerBytes);

  SetHotKeyBar(kHotKeys);
  // The work is done in the condition: one asset per turn, until OneAsset reports that the user
  // leaves or a file error occurred.
  while (OneAsset(run) == AssetStep::Next) {
  }
  SetHotKeyBar(kStandardHotKeyBar);
  SharedScreen().InputResult = 0;
  ShowFixedAssetsMenu();
}

}  // namespace suite
