// Maintain Sales Tax Records: adding and changing tax codes with their state,
// county and city rates, maxima and bracket tables, deactivating and activating
// them, and the control report. Codes are never deleted.
//
// Invariants:
// - The tax file is open to this function alone (mode 15), and the code being
//   edited is locked (lock 1) until the next code is asked for.
// - A new code is written when it is accepted, never before, so a program ended
//   during the form leaves no half-made code that would tax sales at 0.
// - A "Use Tax Brackets" answer N leaves that table all 0; a 99 ends a table.
#include <array>

#include "common/frame/module_frame.h"
#include "receivables/duekeep/duekeep.h"
#include "receivables/duekeep/sales_tax_rules.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Runs the tax code form: each pass asks for a code, finds or starts its record, lets the fields
// be edited, then writes and reports the result. The record is copied into a TaxForm, whose
// members the input fields edit directly, and Record() turns it back into a record for comparing
// and writing. OneCode drives the pass, EditFields moves through the fields, and EditBrackets
// takes over for a bracket column. The lock is taken before a record is read for editing, and the
// next pass starts by releasing it.
constexpr int16_t kTaxLock = 1;
const char* const kReportTitle = "Maintain Sales Tax Control Report";
const char* const kNotFoundWindow = "020305220760<>";
const char* const kAcceptPrompt = "[M2001KL]Accept (Y/N):      (D=Deactivate, A=Activate)[H]<C{  8}001501157>";

// The form's fields in their order; the part (state, county, city) a field belongs to.
enum TaxField : int {
  kSales, kFreight, kStateName, kStatePercent, kStateBrackets, kCountyName, kCountyPercent, kCountyMaximum,
  kCountyBrackets, kCityName, kCityPercent, kCityMaximum, kCityBrackets, kTaxFieldCount
};
// Indexed by TaxField, so each entry must keep the place of its enumerator. After the letter come
// the screen row and column: "Q132811088" is row 13, column 28, beside the county maximum label
// that DrawForm puts on row 13.
constexpr std::array<const char*, kTaxFieldCount> kSpecs = {
    "C032801050", "C042801083", "A072820081", "R083507087", "Y092801091", "A112820081", "R123507087",
    "Q132811088", "Y142801091", "A162820081", "R173507087", "Q182811088", "Y192801091"};
constexpr std::array<int, 3> kBracketColumn = {62, 69, 76};

int PartOfBracketField(int field) {
  return field == kStateBrackets ? kStateTax : field == kCountyBrackets ? kCountyTax : field == kCityBrackets ? kCityTax : -1;
}

// The values the fields edit.
struct TaxForm {
  // Names and bracket values are edited in place inside this record; the answers, percentages and
  // maxima have copies below, which Record() must put back.
  SalesTaxRecord tax;
  std::string sales, freight;
  std::array<double, 3> percent{}, maximum{};
  std::array<std::string, 3> useBrackets;

  static TaxForm Of(const SalesTaxRecord& t) {
    TaxForm f;
    f.tax = t;
    f.sales = std::string(1, t.salesTaxable);
    f.freight = std::string(1, t.freightTaxable);
    for (size_t k = 0; k < 3; ++k) {
      f.percent[k] = t.parts[k].percent;
      f.maximum[k] = t.parts[k].maximumTaxable;
      f.useBrackets[k] = std::string(1, t.useBrackets[k]);
    }
    return f;
  }
  // Starts from the carried record, so what the form does not edit survives. An untouched
  // percentage goes from float to double and back to the same float, which keeps an unedited code
  // equal in OneCode's comparison.
  SalesTaxRecord Record() const {
    SalesTaxRecord t = tax;
    t.salesTaxable = sales.empty() ? ' ' : sales[0];
    t.freightTaxable = freight.empty() ? ' ' : freight[0];
    for (size_t k = 0; k < 3; ++k) {
      t.parts[k].percent = static_cast<float>(percent[k]);
      // The form has no state maximum field, so the state keeps the carried value.
      t.parts[k].maximumTaxable = k == kStateTax ? t.parts[k].maximumTaxable : maximum[k];
      t.useBrackets[k] = useBrackets[k].empty() ? ' ' : useBrackets[k][0];
    }
    return t;
  }
  // Hands out the member itself, so typed input lands in the form. The default stands for
  // kCityBrackets; a new enumerator without its own case would edit the city's answer.
  FieldRef Ref(int field) {
    switch (field) {
      case kSales: return sales;
      case kFreight: return freight;
      case kStateName: return tax.parts[kStateTax].name;
      case kStatePercent: return percent[kStateTax];
      case kStateBrackets: return useBrackets[kStateTax];
      case kCountyName: return tax.parts[kCountyTax].name;
      case kCountyPercent: return percent[kCountyTax];
      case kCountyMaximum: return maximum[kCountyTax];
      case kCountyBrackets: return useBrackets[kCountyTax];
      case kCityName: return tax.parts[kCityTax].name;
      case kCityPercent: return percent[kCityTax];
      case kCityMaximum: return maximum[kCityTax];
      default: return useBrackets[kCityTax];
    }
  }
};

std::string BracketSpec(int part, size_t row) {
  return "N" + TwoDigits(static_cast<int>(8 + row)) + TwoDigits(kBracketColumn[static_cast<size_t>(part)]) + "02";
}

// Specs and references are matched by position, so each step must append one of both: 13 fields,
// then 3 x 11 bracket values, 46 in all.
void ShowValues(TaxForm& f) {
  std::string line = "[H]<";
  std::vector<FieldRef> refs;
  for (int k = 0; k < kTaxFieldCount; ++k) {
    line += kSpecs[static_cast<size_t>(k)];
    refs.push_back(f.Ref(k));
  }
  for (int part = 0; part < 3; ++part)
    for (size_t row = 0; row < 11; ++row) {
      line += BracketSpec(part, row);
      refs.push_back(f.tax.parts[static_cast<size_t>(part)].brackets[row]);
    }
  line += "!";
  InputField(line, std::span<const FieldRef>(refs.data(), refs.size()));
}

void ShowStatus(const SalesTaxRecord& tax) {
  std::string text = TaxStatusText(tax);
  InputField("[H]<A015311!", {text});
}

// Without a maximum line the state's bracket answer is 3 rows under its heading, the others' 4:
// rows 6 + 3 = 9, 10 + 4 = 14 and 15 + 4 = 19. These must agree with the rows in kSpecs.
void DrawForm() {
  ShowMarkup("[C]<>");
  ShowMarkup("[M0101KL]SALES TAX CODE:<>");
  ShowMarkup("[M0145L]STATUS: <>");
  ShowMarkup("[M0301L]Sales   Taxable/Exempt...:<>");
  ShowMarkup("[M0401L]Freight Taxable/Exempt...:<>");
  const char* heads[3] = {"STATE", "COUNTY", "CITY"};
  const int headRows[3] = {6, 10, 15};
  for (int part = 0; part < 3; ++part) {
    const std::string row = TwoDigits(headRows[part]);
    ShowMarkup("[M" + row + "01H]" + heads[part] + "[L]<>");
    ShowMarkup("[M" + TwoDigits(headRows[part] + 1) + "01]   Name..................:<>");
    ShowMarkup("[M" + TwoDigits(headRows[part] + 2) + "01]   Tax Percentage........:<>");
    if (part != kStateTax) ShowMarkup("[M" + TwoDigits(headRows[part] + 3) + "01]   Maximum Taxable.......:<>");
    ShowMarkup("[M" + TwoDigits(headRows[part] + (part == kStateTax ? 3 : 4)) + "01]   Use Tax Brackets......:<>");
  }
  ShowMarkup("[M0554H]***** TAX BRACKETS *****[L]<>");
  ShowMarkup("[M0760]State  County   City<>");
  for (int row = 0; row <= 10; ++row)
    ShowMarkup("[M" + TwoDigits(8 + row) + "55]." + TwoDigits(row) + "<>");
}

enum class ColumnEnd { Done, BackToFlag, Undo };

// The bracket column of one part, value by value; a 99 ends it.
ColumnEnd EditBrackets(TaxForm& f, int part) {
  auto& screen = SharedScreen();
  auto& brackets = f.tax.parts[static_cast<size_t>(part)].brackets;
  size_t row = 0;
  while (true) {
    screen.CurrentField = 0;
    InputField("{ 80}[H]<" + BracketSpec(part, row) + "092>", {brackets[row]});
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF8) return ColumnEnd::Undo;
    // F10 ends this column only, and EditFields goes on to the next field. Rows not visited keep
    // their values unless a 99 stands above them.
    if (key == kKeyF10) {
      EndBracketTable(brackets);
      return ColumnEnd::Done;
    }
    if (screen.InputResult >= 1) {  // back: before the first value, the flag again
      if (row == 0) return ColumnEnd::BackToFlag;
      --row;
      continue;
    }
    // Typing 99 at row 3 clears rows 4 to 10, so older values do not linger below the new end; the
    // eleventh value closes the table without a 99.
    if (brackets[row] == 99 || row + 1 == brackets.size()) {
      EndBracketTable(brackets);
      ShowValues(f);
      return ColumnEnd::Done;
    }
    ++row;
  }
}

enum class FormEnd { Accept, Undo };

FormEnd EditFields(TaxForm& f) {
  auto& screen = SharedScreen();
  int field = 0;
  while (true) {
    screen.CurrentField = 0;
    InputField("{ 80}[H]<" + std::string(kSpecs[static_cast<size_t>(field)]) + ">", {f.Ref(field)});
    // Saved here because EditBrackets reads further keys and changes LastKey, while the F10 test
    // below is about this field's key.
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF8) return FormEnd::Undo;
    const bool back = screen.InputResult >= 1;
    if (!back && (field == kSales || field == kFreight)) {
      const std::string& value = field == kSales ? f.sales : f.freight;
      if (value != "T" && value != "E") {
        SoundBell();
        continue;
      }
    }
    const int part = PartOfBracketField(field);
    if (part >= 0 && screen.InputResult == 0 && key != kKeyF10) {
      if (f.useBrackets[static_cast<size_t>(part)] == "Y") {
        const ColumnEnd column = EditBrackets(f, part);
        if (column == ColumnEnd::Undo) return FormEnd::Undo;
        if (column == ColumnEnd::BackToFlag) continue;
      } else {
        // Any answer but Y clears the table at once, so a later change back to Y starts from
        // zeros.
        f.tax.parts[static_cast<size_t>(part)].brackets.fill(0);
      }
      ShowValues(f);
    }
    if (key == kKeyF10) {
      // Both taxable/exempt answers must be given before the code is accepted.
      if (f.sales != "T" && f.sales != "E") field = kSales;
      else if (f.freight != "T" && f.freight != "E") field = kFreight;
      else return FormEnd::Accept;
      SoundBell();
      continue;
    }
    // The 13 fields form a ring: back from field 0 gives (0 + 12) % 13 = 12, forward from 12 gives
    // 13 % 13 = 0. Passing the last field therefore does not accept the form.
    field = back ? (field + kTaxFieldCount - 1) % kTaxFieldCount : (field + 1) % kTaxFieldCount;
  }
}

const std::string& TaxFileName() {
  return Shared().Files.FileDescription[static_cast<size_t>(ArShared().TaxFileSlot)];
}

bool WriteCode(const SalesTaxRecord& tax, bool isNew) {
  return WriteTold(TaxFileName(), "Tax Code " + TrimTrailingBlanks(tax.code), "Tax Code", isNew,
                   [&] { return WriteSalesTaxCode(tax, isNew); });
}

enum class Step { Again, End };

Step OneCode(MaintenanceReport& report) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // Frees the code of the previous pass, so the early returns below need no unlocking of their
  // own.
  UnlockRecord(kTaxLock);
  DrawForm();
  SetHotKeyBar("0 F10 - Menu");
  EnterListedField(EnterTaxCodeField, "[M0101L]SALES TAX CODE:[H]<A{2 0*0}011703080>",
                   "01Y000210123115401@@< SELECT TAX CODE >", 1, "");
  if (screen.InputResult == 3) return Step::End;
  if (screen.InputResult > 1 || IsBlankText(ar.CurrentTaxCode)) return Step::Again;
  SetHotKeyBar("0 F10 - Done");

  ReadSalesTaxRecord(0);
  const bool isNew = ar.RecordFoundFlag != -1;
  // Tested before the add question, so that a failed lookup is not offered as a new code.
  if (isNew && LookupFailed("Tax Code " + TrimTrailingBlanks(ar.CurrentTaxCode))) return Step::Again;
  SalesTaxRecord read;
  if (isNew) {
    if (!AskYesNoInWindow(kNotFoundWindow, "[W02M0102LB]Tax Code Not Found. Add (Y/N).:[H]<Y003401029>", true))
      return Step::Again;
    read = NewMaintainedTaxCode(ar.CurrentTaxCode);
  } else {
    // LockRecord takes no slot, so the tax file is made the current one first. The record is then
    // read again, so that editing starts from values read with the lock held.
    s.FileSlot = ar.TaxFileSlot;
    int16_t granted = 0;
    LockRecord(kTaxLock, granted);
    if (granted != -1 || !ReadArRecordByKey(ar.TaxFileSlot, SalesTaxKey(ar.CurrentTaxCode))) {
      ShowMaintenanceMessage("", "Tax Code " + TrimTrailingBlanks(ar.CurrentTaxCode) + SharedModuleConstants().InUseText);
      return Step::Again;
    }
    read = SalesTaxLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.TaxFileSlot)]);
    // Done on the copy that later serves as the old value, so blank brackets turned into 0 do not
    // by themselves make the code count as changed.
    ReadBracketsAsStored(read);
  }
  TaxForm form = TaxForm::Of(read);
  InputField("[H]<A011703!", {form.tax.code});
  ShowStatus(form.tax);
  ShowValues(form);

  // A new code opens in the fields; one on file goes to the Accept question first and is edited
  // after an N.
  bool edit = isNew;
  while (true) {
    if (edit && EditFields(form) == FormEnd::Undo) return Step::Again;
    edit = false;
    uint16_t key = 0;
    const char answer = AskMaintenanceChoice(kAcceptPrompt, "YNDA", 'Y', key);
    ShowMarkup("[M2001K]<>");
    if (answer == 0) return Step::Again;  // Escape or F8: nothing written
    // Y passes here because accepting an unchanged code alters nothing; a Y with edits to a code
    // on file is tested below, once the difference is known.
    if (answer != 'Y' && !MaintenanceChangesAllowed()) {
      ShowMaintenanceMessage("024");
      return Step::Again;
    }
    SalesTaxRecord now = form.Record();
    if (answer == 'N') {
      edit = true;
      continue;
    }
    // A confirmed D or A falls through to the write below and takes any edits made in the form
    // along with it.
    if (answer == 'D') {
      if (!IsActiveTaxCode(now)) {
        ShowMaintenanceMessage("058");
        continue;
      }
      if (!AskMaintenanceYesNo("[M2001KHB]Deactivate (Y/N):[H]<Y001901090>", false, "[M2001K]<>")) continue;
      form.tax.status = now.status = 'D';
      ShowStatus(now);
    } else if (answer == 'A') {
      if (IsActiveTaxCode(now)) {
        ShowMaintenanceMessage("059");
        continue;
      }
      form.tax.status = now.status = 'A';
      ShowStatus(now);
    }
    // Compares the packed bytes. A new code is written even if it equals its starting record,
    // while an unchanged one is neither written nor reported.
    const bool changed = isNew || SalesTaxLayout().Pack(now) != SalesTaxLayout().Pack(read);
    if (changed && !isNew && !MaintenanceChangesAllowed()) {
      ShowMaintenanceMessage("024");
      return Step::Again;
    }
    // The report entry waits for a successful write, so the control report lists no change that
    // failed to reach the file.
    if (changed && WriteCode(now, isNew))
      report.Entry(isNew ? SalesTaxReportBlock(now) : SalesTaxChangeLines(now, read));
    return Step::Again;
  }
}

}  // namespace

void MaintainSalesTaxRecords() {
  SetHotKeyBar("0 F10 - Menu");
  ShowMarkup("[C]<>");
  RunMaintenanceEntries(kReportTitle, "*** End Of - Maintain Tax File Control Report ***", kTaxLock,
                        [](MaintenanceReport& report) { return OneCode(report) == Step::Again; });
}

}  // namespace suite
