// "O - Set Module Options": five screens in a chain (general options, class
// definitions, the G/L interface of the classes, the DB percentages of methods 9-13,
// the luxury-automobile limits), saved together at the end of the last one.
//
// Invariants:
// - Nothing of the chain reaches a file before the last screen is confirmed; F8
//   anywhere discards it (the class table too).
// - Each screen's accept: "Y" goes on, "N" edits the screen again, leaving the
//   question with a key goes back to the previous screen.
// - Passwords are edited in fields that show nothing and kept in capitals.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/fixkeep/options_steps.h"
#include "assets/lib/fa_plain_files.h"
#include "assets/lib/fa_shared.h"
#include "assets/lib/options_rules.h"
#include "common/lookup/lookup_list.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::fixkeep {
namespace {

// Any stored character other than 'Y', a blank included, shows as "N", and FromYN then turns it
// into a stored 'N' when the screen is collected.
std::string YN(char c) { return std::string(1, c == 'Y' ? 'Y' : 'N'); }
// Looks only at the first character, in either case; an empty field counts as 'N'.
char FromYN(const std::string& s) { return !s.empty() && (s[0] == 'Y' || s[0] == 'y') ? 'Y' : 'N'; }

// The field markup "[H]<" + type + key block + row, column, length and help number + ">".
std::string Field(char type, const std::string& keys, int row, int column, int length, int help) {
  // The parts are joined without separators, so each must keep its width: Field('I', "{!  80}", 4,
  // 30, 8, 24) gives "[H]<I{!  80}043008024>", with help number 24 padded to three digits.
  return "[H]<" + std::string(1, type) + keys + TwoDigits(row) + TwoDigits(column) + TwoDigits(length) +
         (help < 100 ? "0" : "") + (help < 10 ? "0" : "") + std::to_string(help) + ">";
}

// All three conditions are needed. A chart slot of zero or below means there is no chart to look
// accounts up in, and EditGLInterface then offers no list and skips the lookup.
bool UsesChart(const OptionsSession& session) {
  return FaShared().GLInstalled && session.options.reportToGl == 'Y' && FaShared().GLChartSlot > 0;
}

// ---- 1: General Module Options -------------------------------------------------------------

struct GeneralScreen {
  // The values being edited. The form's fields refer to members of this struct, so it has to
  // outlive them and must not be moved while the form runs.
  GeneralOptionsForm form;
  // The password fields start blank (they show nothing, so a value typed over the old
  // one would keep its hidden tail): a blank entry keeps the password, a typed one
  // replaces it whole.
  std::string controller = std::string(8, ' '), operatorPassword = std::string(8, ' ');
  // The Y/N options as text, because their fields edit strings while the form keeps single
  // characters; YN fills them and collect turns them back.
  std::string menus, changes, report, department, same, transfer, s179, optional, incorporated, amt;
};

// Edits a form derived from the options and writes `copy` only after "Y". False means the user
// discarded the chain; there is no "back" result, since no screen comes before this one.
bool EditGeneral(OptionsSession& session, FixedAssetOptions& copy) {
  GeneralScreen g;
  g.form = GeneralOptionsFormOf(copy);
  GeneralOptionsForm& f = g.form;
  g.menus = YN(f.useMenus);
  g.changes = YN(f.allowChanges);
  g.report = YN(f.reportToGl);
  g.department = YN(f.useDepartment);
  g.same = YN(f.taxFinancialSame);
  g.transfer = YN(f.transferTax);
  g.s179 = YN(f.section179Financial);
  g.optional = YN(f.useOptionalTax);
  g.incorporated = YN(f.incorporated);
  g.amt = YN(f.optionalBookForAmt);
  // Brings the text fields into the form. It runs before each field check, because
  // CheckGeneralOption looks at the form and not at the strings, and once more when the form has
  // ended. A password that is blank after trimming leaves the form's password alone.
  auto collect = [&] {
    if (!TrimRight(g.controller).empty()) f.controllerPassword = g.controller;
    if (!TrimRight(g.operatorPassword).empty()) f.operatorPassword = g.operatorPassword;
    f.useMenus = FromYN(g.menus);
    f.allowChanges = FromYN(g.changes);
    f.reportToGl = FromYN(g.report);
    f.useDepartment = FromYN(g.department);
    f.taxFinancialSame = FromYN(g.same);
    f.transferTax = FromYN(g.transfer);
    f.section179Financial = FromYN(g.s179);
    f.useOptionalTax = FromYN(g.optional);
    f.incorporated = FromYN(g.incorporated);
    f.optionalBookForAmt = FromYN(g.amt);
  };
  // The key block of the fields without a list. Convention takes "{!2 80}" instead, the block used
  // where F2 opens a list.
  const std::string k = "{!  80}";
  // The position in this vector is the index the check and key callbacks receive, so each entry
  // must stand at the same place as its option in `order`.
  std::vector<FormField> fields = {
      {Field('I', k, 4, 30, 8, 24), g.controller},  // shown as nothing
      {Field('I', k, 5, 30, 8, 25), g.operatorPassword},
      {Field('Y', k, 6, 30, 1, 65), g.menus},
      {Field('Y', k, 7, 30, 1, 28), g.changes},
      {Field('Y', k, 10, 30, 1, 29), g.report},
      {Field('N', k, 11, 30, 2, 66), f.currentGlPeriod},
      {Field('Y', k, 12, 30, 1, 35), g.department},
      {Field('Y', k, 13, 30, 1, 31), g.same},
      {Field('Y', k, 4, 69, 1, 67), g.transfer},
      {Field('N', k, 5, 69, 2, 30), f.fiscalYearEndMonth},
      {Field('Y', k, 6, 69, 1, 32), g.s179},
      {Field('Y', k, 7, 69, 1, 33), g.optional},
      {Field('N', "{!2 80}", 8, 69, 1, 34), f.convention},
      {Field('N', k, 9, 69, 2, 36), f.firstBusinessMonth},
      {Field('N', k, 10, 69, 2, 37), f.firstAccountingYear},
      {Field('N', k, 11, 69, 2, 38), f.lastDepreciationYear},
      {Field('Y', k, 12, 69, 1, 26), g.incorporated},
      {Field('D', k, 13, 69, 8, 39), f.glTransferEndingDate},
      {Field('Y', k, 14, 69, 1, 78), g.amt},
  };
  // Runs parallel to `fields`: index 12, for example, is the convention field there and
  // GeneralOption::Convention here. An insertion or removal in one must be made in the other.
  std::vector<GeneralOption> order = {
      GeneralOption::ControllerPassword, GeneralOption::OperatorPassword,   GeneralOption::UseMenus,
      GeneralOption::AllowChanges,       GeneralOption::ReportToGl,         GeneralOption::CurrentGlPeriod,
      GeneralOption::UseDepartment,      GeneralOption::TaxFinancialSame,   GeneralOption::TransferTax,
      GeneralOption::FiscalYearEndMonth, GeneralOption::Section179Financial, GeneralOption::UseOptionalTax,
      GeneralOption::Convention,         GeneralOption::FirstBusinessMonth, GeneralOption::FirstAccountingYear,
      GeneralOption::LastDepreciationYear, GeneralOption::Incorporated,     GeneralOption::GlTransferEndingDate,
      GeneralOption::OptionalBookForAmt,
  };
  // Once the module is installed the G/L transfer keeps its ending date.
  if (session.installed) {
    // Index 17 is the ending date in both vectors. Were it removed from only one, the AMT field
    // that moves up to 17 would be paired with the wrong option. Its label is left out under the
    // same condition below.
    fields.erase(fields.begin() + 17);
    order.erase(order.begin() + 17);
  }
  const std::string labels =
      "[C][M0101KLM0301]General Module Options"
      "[RM0003]Controller Password......:[M0040]Transfer Tax (Y/N).........:"
      "[RM0003]Operator Password........:[M0040]Last Month of Fiscal Year..:"
      "[RM0003]Use Menus................:[M0040]Section 179 - Financial....:"
      "[RM0003]Allow Changes/Deletions..:[M0040]Use Optional Tax (Y/N).....:"
      "[RM0003M0040]Depreciation Convention....:"
      "[RM0001]Other Module Options[M0040]First Business Month.......:"
      "[RM0003]Report to G/L............:[M0040]First Accounting Year......:"
      "[RM0003]Current G/L Period.......:[M0040]Last Depreciation Year.....:"
      "[RM0003]Use Dept Code in G/L.....:[M0040]Incorporated...............:" +
      std::string(session.installed ? "[RM0003]Tax/Financial the Same...:"
                                    : "[RM0003]Tax/Financial the Same...:[M0040]GL Transfer Ending Date....:") +
      "[RM0003M0040]Use Optional Book For AMT:.:<>";
  // "N" comes back here with the values as typed, because the fields and the form are built before
  // the loop.
  while (true) {
    ShowMarkup(labels);
    const FormEnd end = EditForm(
        fields,
        [&](size_t i) {
          collect();
          FormCheck c;
          c.code = CheckGeneralOption(order[i], f);
          return c;
        },
        [&](size_t i, uint16_t key) {
          // False tells the form that the key was not handled here; only the convention field has
          // a list.
          if (key != kKeyF2 || order[i] != GeneralOption::Convention) return false;
          const int choice = PickFromLines("04Y01031095415790103123<< Select Convention >",
                                           {" 1 - Actual Months ", " 2 - Six Months ", " 3 - Whole Year "});
          // The list position is itself the stored code, so picking " 2 - Six Months " stores 2.
          // Leaving the list without a choice keeps the old value, and the key still counts as
          // handled.
          if (choice > 0) f.convention = choice;
          return true;
        });
    if (end == FormEnd::Discard) return false;
    collect();
    const AcceptAnswer a = AskChainAccept("[RRM0020]Accept (Y/N)...:[H]<Y{  8}163701>");
    if (a == AcceptAnswer::Discard) return false;
    // Back has nowhere to go from the first screen, so it edits again just as "N" does.
    if (a == AcceptAnswer::No || a == AcceptAnswer::Back) continue;
    // The only place where the chain's options change, so a discarded form leaves them as they
    // were.
    copy = ApplyGeneralOptions(copy, f);
    return true;
  }
}

// ---- 2: class definitions ---------------------------------------------------------------------------

enum class Step { Next, Back, Discard };

// How a screen of the chain ends after its form: F8 discards; its accept question
// goes on ("Y", after `keep` has taken the screen's values), back, discards, or edits
// the screen again ("N": nothing).
std::optional<Step> AfterForm(FormEnd end, const std::string& acceptMarkup, const std::function<void()>& keep) {
  // An empty result makes the caller's loop show the same screen again. `keep` runs for "Y" alone,
  // so going back leaves the chain's working copy without the values typed on this screen.
  if (end == FormEnd::Discard) return Step::Discard;
  switch (AskChainAccept(acceptMarkup)) {
    case AcceptAnswer::Discard: return Step::Discard;
    case AcceptAnswer::Back: return Step::Back;
    case AcceptAnswer::No: return std::nullopt;
    case AcceptAnswer::Yes: break;
  }
  keep();
  return Step::Next;
}

// Edits text copies of code, description and type for each class; the table itself changes only in
// `keep`. Codes and descriptions are padded to 6 and 25 characters, the lengths of their fields.
Step EditClasses(ClassTable& classes) {
  std::vector<std::string> codes(kClassCount), descriptions(kClassCount), types(kClassCount);
  for (size_t r = 0; r < static_cast<size_t>(kClassCount); ++r) {
    codes[r] = PadText(classes[r].code, 6);
    descriptions[r] = PadText(classes[r].description, 25);
    types[r] = std::string(1, classes[r].propertyType);
  }
  // Three fields per class, in the order code, description, type. The callbacks undo this with i /
  // 3 and i % 3: field 7 is the description of the class at index 2, on row 8.
  std::vector<FormField> fields;
  for (size_t r = 0; r < static_cast<size_t>(kClassCount); ++r) {
    const int row = 6 + static_cast<int>(r);
    fields.push_back({Field('A', "{!  80}", row, 2, 6, 49), codes[r]});
    fields.push_back({Field('A', "{!  80}", row, 12, 25, 40), descriptions[r]});
    fields.push_back({Field('C', "{!2 80}", row, 44, 1, 41), types[r]});
  }
  // Starts from the existing class so that the percentages and accounts, which this screen does
  // not show, survive. An empty type becomes a blank instead of being indexed.
  auto rowOf = [&](size_t r) {
    AssetClass k = classes[r];
    k.code = PadText(UpperCase(codes[r]), 6);
    k.description = TrimRight(descriptions[r]);
    k.propertyType = types[r].empty() ? ' ' : UpperCase(types[r])[0];
    return k;
  };
  auto keep = [&] {
    for (size_t r = 0; r < static_cast<size_t>(kClassCount); ++r) classes[r] = rowOf(r);
  };
  while (true) {
    ShowMarkup("[C][M0232KL]CLASS DEFINITIONS[M0402]CLASS[M0441]PROPERTY[M0501]"
               " .CODE.    .......DESCRIPTION.......      TYPE<>");
    const FormEnd end = EditForm(
        fields,
        [&](size_t i) {
          const size_t r = i / 3;
          FormCheck c;
          // Tested at every field of the row and before the other checks, so a quotation mark
          // stops the cursor whichever column is being left.
          if (HoldsQuotationMark(codes[r]) || HoldsQuotationMark(descriptions[r])) {
            c.text = kQuotationMarksText;
            return c;
          }
          const AssetClass k = rowOf(r);
          // The row is checked on leaving the description, when code and description have both
          // been entered. A failure moves the cursor back one field, to the code.
          if (i % 3 == 1) {
            c.code = CheckClassRow(k);
            if (!c.code.empty()) c.back = 1;
          } else if (i % 3 == 2) {
            c.code = CheckPropertyType(k);
            // A rejected type is blanked, so the field does not keep the wrong letter.
            if (!c.code.empty()) types[r] = " ";
          }
          return c;
        },
        [&](size_t i, uint16_t key) {
          if (key != kKeyF2 || i % 3 != 2) return false;
          const int choice = PickFromLines("04Y01031064614780107PARTLN<< Select Property Type >",
                                           {" P - Personal ", " A - Luxury Automobiles ", " R - Commercial Real Estate ",
                                            " T - Residential Real Estate ", " L - Land ", " N - Low Income Housing ",
                                            " F - Farm "});
          // The letters must stand in the order of the list lines: choice 4, " T - Residential
          // Real Estate ", takes index 3, which is 'T'.
          if (choice > 0) types[i / 3] = std::string(1, "PARTLNF"[choice - 1]);
          return true;
        });
    if (const auto step = AfterForm(end, "[M1501KL]Accept (Y/N)..:[H]<Y{  8 }151701>", keep)) return *step;
  }
}

// ---- 3: the G/L interface --------------------------------------------------------------------------

// The chart's key entry at or after the account; true when it is the posting account.
bool InChart(long account) {
  auto& s = Shared();
  const int16_t slot = FaShared().GLChartSlot;
  // SeekKey takes no arguments: slot, key number, key value and operation are all passed through
  // the shared block and must be set before the call. What they held before is overwritten.
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = AccountText(account);
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  // A key-not-found status does not settle the answer, because the entry in KeyValue is still
  // compared with the account below. Any other failed status counts as not in the chart.
  if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) return false;
  return IsPostingAccountEntry(s.Files.KeyValue[static_cast<size_t>(slot)], account);
}

// Offers the chart's keys starting from the current account; `account` is untouched when nothing
// is picked.
bool PickAccount(double& account) {
  std::string key;
  if (!PickKeyFromFile(FaShared().GLChartSlot, 6, 9, 30, 3, 24, 12, AccountText(std::lround(account)),
                       "SELECT ACCOUNT NUMBER", key))
    return false;
  account = static_cast<double>(AccountNumber(key));
  return true;
}

Step EditGLInterface(const OptionsSession& session, ClassTable& classes) {
  // Account format '6' gives six-digit fields; every other format gives five.
  const int width = session.accountFormat == '6' ? 6 : 5;
  const bool chart = UsesChart(session);
  const std::string keys = chart ? "{!2 80}" : "{!  80}";
  // One row of nine numbers per class: 0, 2 and 4 are percentages, 1, 3 and 5 the expense accounts
  // beside them, 6 to 8 the accumulated, loss and gain accounts. The fields refer to these
  // elements, so the vector must not be resized once they exist.
  std::vector<std::array<double, 9>> values(kClassCount);
  for (size_t r = 0; r < static_cast<size_t>(kClassCount); ++r) {
    const AssetClass& k = classes[r];
    values[r] = {static_cast<double>(k.percent[0]), static_cast<double>(AccountNumber(k.expenseAccount[0])),
                 static_cast<double>(k.percent[1]), static_cast<double>(AccountNumber(k.expenseAccount[1])),
                 static_cast<double>(k.percent[2]), static_cast<double>(AccountNumber(k.expenseAccount[2])),
                 static_cast<double>(AccountNumber(k.accumulatedAccount)),
                 static_cast<double>(AccountNumber(k.lossAccount)), static_cast<double>(AccountNumber(k.gainAccount))};
  }
  static constexpr int kColumns[9] = {10, 16, 25, 31, 40, 46, 55, 64, 73};
  static constexpr int kHelp[9] = {42, 43, 42, 43, 42, 43, 61, 62, 63};
  std::vector<FormField> fields;
  for (size_t r = 0; r < static_cast<size_t>(kClassCount); ++r)
    for (size_t d = 0; d < 9; ++d) {
      // Even columns below 6 are percentages, three digits wide; the rest are accounts. The check
      // and the F2 handler use the same rule and must change with it.
      const bool percent = d < 6 && d % 2 == 0;
      fields.push_back({Field('N', keys, 8 + static_cast<int>(r), kColumns[d], percent ? 3 : width, kHelp[d]),
                        values[r][d]});
    }
  // Starts from the existing class to keep its code, description and type. The edited doubles are
  // rounded to whole numbers before they become percentages or account text.
  auto rowOf = [&](size_t r) {
    AssetClass k = classes[r];
    for (size_t d = 0; d < 3; ++d) {
      k.percent[d] = static_cast<int>(std::lround(values[r][d * 2]));
      k.expenseAccount[d] = AccountText(std::lround(values[r][d * 2 + 1]));
    }
    k.accumulatedAccount = AccountText(std::lround(values[r][6]));
    k.lossAccount = AccountText(std::lround(values[r][7]));
    k.gainAccount = AccountText(std::lround(values[r][8]));
    return k;
  };
  // The index splits into class and column by nine: field 14 is class index 1, column 5, that is
  // its third expense account, and 5 / 2 gives distribution 2.
  auto check = [&](size_t i) {
    const size_t r = i / 9, d = i % 9;
    FormCheck c;
    const bool percent = d < 6 && d % 2 == 0;
    if (!percent) {
      double& account = values[r][d];
      // The account is normalised in place, with land passed as a special case, so the checks
      // below and the saved row see the normalised number and not the typed one.
      account = static_cast<double>(NormaliseAccount(std::lround(account), session.accountFormat,
                                                     classes[r].propertyType == kLand));
      // Shows the normalised account in its field: the closing ">" is replaced by "!", the ending
      // the automobile screen also uses for values that are only displayed.
      InputField(fields[i].markup.substr(0, fields[i].markup.size() - 1) + "!", {fields[i].value});
      // Zero stands for no account and is not looked up; without a chart no lookup takes place at
      // all.
      if (chart && account != 0 && !InChart(std::lround(account))) {
        c.code = "087";
        return c;
      }
    }
    // Taken after the normalisation above, since rowOf reads the current values.
    const AssetClass k = rowOf(r);
    if (percent) {
      c.code = CheckDistribution(k, static_cast<int>(d / 2));
      if (c.code != "085") c.code.clear();  // the account's checks come with the account
      // The total can be judged only once the third percentage is in. On failure the cursor goes
      // back four fields, from column 4 to column 0, the first percentage of the class.
      if (c.code.empty() && d == 4) {
        c.code = CheckDistributionTotal(k);
        if (!c.code.empty()) c.back = 4;
      }
    } else if (d < 6) {
      c.code = CheckDistribution(k, static_cast<int>(d / 2));
      // This code sends the cursor back one field, to the percentage that belongs to the account.
      if (c.code == "089") c.back = 1;
    } else {
      c.code = CheckCreditAccount(k, AccountText(std::lround(values[r][d])));
    }
    return c;
  };
  auto keep = [&] {
    for (size_t r = 0; r < static_cast<size_t>(kClassCount); ++r) classes[r] = rowOf(r);
  };
  while (true) {
    std::string labels = "[C][M0228KL]GENERAL LEDGER INTERFACE[M0401]CLASS:"
                         "[M0601]CLASS    ......GL EXPENSE ACCOUNT DISTRIBUTION.....   ...GL CREDIT ACCOUNTS..."
                         "[M0701].CODE.   .%.   ACCOUNT  .%.   ACCOUNT  .%.   ACCOUNT  .ACCUM   .LOSS.   .GAIN.";
    for (size_t r = 0; r < static_cast<size_t>(kClassCount); ++r)
      labels += "[M" + TwoDigits(8 + static_cast<int>(r)) + "01]" + MarkupLiteral(PadText(classes[r].code, 6));
    ShowMarkup(labels + "<>");
    const FormEnd end = EditForm(fields, check, [&](size_t i, uint16_t key) {
      const size_t d = i % 9;
      // Percentage columns have no list, so F2 is reported there as not handled.
      if (key != kKeyF2 || (d < 6 && d % 2 == 0)) return false;
      if (!chart) {
        ShowFaMessage("086");
        return true;
      }
      PickAccount(values[i / 9][d]);
      return true;
    });
    if (const auto step = AfterForm(end, "[M1801KL]Accept (Y/N)..:[H]<Y{  8 }181701>", keep)) return *step;
  }
}

// ---- 4: depreciation methods -------------------------------------------------------------------------

Step EditMethods(std::array<int, 9>& dbPercent) {
  std::array<double, 5> values{};
  // Elements 4 to 8 are the percentages of methods 9 to 13. The first four elements are not edited
  // and pass through the chain unchanged.
  for (size_t m = 0; m < 5; ++m) values[m] = dbPercent[m + 4];
  std::vector<FormField> fields;
  // Rows 15 to 19 must match the lines of methods 9 to 13 in the markup below, which shows the
  // percentages of methods 5 to 8 as fixed text.
  for (size_t m = 0; m < 5; ++m) fields.push_back({Field('N', "{!  80}", 15 + static_cast<int>(m), 38, 3, 44), values[m]});
  while (true) {
    ShowMarkup("[C][M0201KM0230L]DEPRECIATION METHODS[RR]METHOD  ..............DESCRIPTION..............[R]  1     "
               "STRAIGHT LINE  (ST-L)[R]  2     SUM-OF-THE-YEARS-DIGITS  (SYD)[R]  3     ACCELERATED COST RECOVERY "
               "SYSTEM (ACRS)[R]"
               "  4     ACRS STRAIGHT LINE  (AST-L)[M1037] DB% [R]  5     DECLINING BALANCE  (DBA)     [H]200[RL]  6     "
               "DECLINING BALANCE  (DBB)     [H]175[RL]  7     DECLINING BALANCE  (DBC)     [H]150[RL]  8     DECLINING "
               "BALANCE  (DBD)     [H]125"
               "[RL]  9     DECLINING BALANCE  (DBE)[R] 10     DECLINING BALANCE  (DBF)[R] 11     DECLINING BALANCE  "
               "(DBG)[R] 12     DECLINING BALANCE  (DBH)[R] 13     DECLINING BALANCE  (DBI)<>");
    const FormEnd end = EditForm(fields, [&](size_t i) {
      FormCheck c;
      c.code = CheckDbPercent(values[i]);
      return c;
    });
    if (const auto step = AfterForm(end, "[M2001KL]Accept (Y/N)..:[H]<Y{  8 }201701>", [&] {
          // Runs only after "Y"; until then the edited percentages stay in `values`.
          for (size_t m = 0; m < 5; ++m) dbPercent[m + 4] = static_cast<int>(std::lround(values[m]));
        }))
      return *step;
  }
}

// ---- 5: luxury automobiles, and the save -------------------------------------------------------------

Step ShowAutomobileLimits(const TaxTableRecord4& r4) {
  // Only displays the limits; nothing here is editable. Amounts are held in cents and divided by
  // 100 for display, so 256000 shows as 2560.00.
  ShowMarkup("[C][M0213KL]DEPRECIATION LIMITATIONS FOR LUXURY AUTOMOBILES"
             "[M0503]EFFECTIVE[S10]FIRST YEAR[S10]REMAINING YEARS[S12]ITC"
             "[M0605]DATE[S12]DEPRECIATION[S11]DEPRECIATION[S10]LIMITATION"
             "[M1112]FIRST YEAR[S08]SECOND YEAR[S08]THIRD YEAR[S08]REMAINING<>");
  for (size_t i = 0; i < 2; ++i) {
    const int row = 8 + static_cast<int>(i);
    int16_t date = r4.acrs[i].effectiveDate;
    double first = r4.acrs[i].firstYearCents / 100.0, rest = r4.acrs[i].remainingYearsCents / 100.0,
           itc = r4.acrs[i].itcLimitCents / 100.0;
    InputField("[H]<D" + TwoDigits(row) + "0308Q" + TwoDigits(row) + "1812Q" + TwoDigits(row) + "3712Q" +
                   TwoDigits(row) + "5712!",
               {date, first, rest, itc});
  }
  for (size_t i = 0; i < 2; ++i) {
    const int row = 13 + static_cast<int>(i);
    const auto& set = i == 0 ? r4.macrsLimitsCents : r4.macrsLimits1989Cents;
    // The dates of these two rows are fixed here and not read from the record. Both are valid
    // calendar dates, so the result can be dereferenced without a test.
    int16_t date = *DayNumberFromCivil({i == 0 ? 1987 : 1989, 1, 1});
    double a = set[0] / 100.0, b = set[1] / 100.0, c = set[2] / 100.0, d = set[3] / 100.0;
    InputField("[H]<D" + TwoDigits(row) + "0308Q" + TwoDigits(row) + "1012Q" + TwoDigits(row) + "2812Q" +
                   TwoDigits(row) + "4612Q" + TwoDigits(row) + "6412!",
               {date, a, b, c, d});
  }
  std::string key;
  SharedScreen().CurrentField = 0;
  // The input serves only to wait for a key; `key` is never read. LastKey decides afterwards: F8
  // discards, Enter goes on to the save, and any other key goes back to the methods screen.
  InputField("[M1901KL]PRESS 'ENTER' TO CONTINUE <I{  8}193001>", {key});
  const auto& screen = SharedScreen();
  if (screen.LastKey == kKeyF8) return Step::Discard;
  if (screen.LastKey != kKeyEnter) return Step::Back;
  return Step::Next;
}

// Writes the tax table, the class file and the options record in that order and stops at the first
// failure with a message. Each part is copied into the session only after its own write has
// succeeded, so the session does not run ahead of the files.
bool SaveChain(OptionsSession& session, const FixedAssetOptions& options, const ClassTable& classes,
               const std::array<int, 9>& dbPercent) {
  auto& s = Shared();
  auto& fa = FaShared();
  // 1: tax-table record 1 with the DB percentages.
  TaxTableRecord1 r1 = session.tables.record1;
  r1.dbPercent = dbPercent;
  // Packs into a copy of the stored bytes, so whatever the layout does not cover is written back
  // as it was. Record 1 lies at the front of `bytes`.
  std::string record = session.tables.bytes.substr(0, kTaxTableRecordLength);
  TaxTableRecord1Layout().Pack(r1, record);
  int16_t status = 0;
  WriteRecordByNumber(s.Files.FileHandle[static_cast<size_t>(fa.TaxSlot)], 1, kTaxTableRecordLength, record, status);
  if (status != kStatusOk) {
    ShowFaMessage("093");
    return false;
  }
  // The raw bytes and the unpacked record describe the same data and are updated together, before
  // the shared tables take their copy.
  session.tables.bytes.replace(0, kTaxTableRecordLength, record);
  session.tables.record1 = r1;
  fa.Tables = session.tables;
  // 2: the class file, anew.
  std::string error;
  status = SaveClassFile(FixedAssetsDataPath(), ProgramShared().CompanyCode, classes, error);
  if (status != kStatusOk) {
    // The fallback text with the status is used when SaveClassFile gives no message of its own.
    ShowFaMessage("", error.empty() ? "The class file could not be written (status " + std::to_string(status) + ")."
                                    : error);
    return false;
  }
  session.classes = classes;
  fa.Classes = classes;
  // 3: the options record.
  if (!RewriteOptionsRecord(options)) {
    ShowFaMessage("", "The Fixed Assets options record could not be rewritten.");
    return false;
  }
  session.options = options;
  return true;
}

}  // namespace

// Runs the screens as a small state machine over working copies of the options, classes and
// percentages. Values confirmed on one screen stay in the copies when the user moves back and
// forth, and the session changes only in SaveChain.
bool EditModuleOptions(OptionsSession& session) {
  FixedAssetOptions options = session.options;
  ClassTable classes = session.classes;
  // Record 1 supplies the percentages and is rewritten by the save; record 4 supplies the
  // automobile limits. Without both the chain does not start.
  if (!session.tables.RecordRead(1) || !session.tables.RecordRead(4)) {
    ShowFaMessage("001");
    return false;
  }
  std::array<int, 9> dbPercent = session.tables.record1.dbPercent;
  int screenNumber = 1;
  while (true) {
    Step step = Step::Next;
    switch (screenNumber) {
      case 1: step = EditGeneral(session, options) ? Step::Next : Step::Discard; break;
      case 2: step = EditClasses(classes); break;
      case 3: step = EditGLInterface(session, classes); break;
      case 4: step = EditMethods(dbPercent); break;
      default: step = ShowAutomobileLimits(session.tables.record4); break;
    }
    if (step == Step::Discard) return false;  // the class table in memory stays as it was
    if (step == Step::Back) {
      // Keeps the number at 1 or above: back from screen 3 gives 2, and screen 1 could only lead
      // to itself.
      screenNumber = std::max(1, screenNumber - 1);
      continue;
    }
    // Enter on the fifth screen ends the loop with the result of the save, so a failed write also
    // returns false.
    if (screenNumber == 5) return SaveChain(session, options, classes, dbPercent);
    ++screenNumber;
  }
}

}  // namespace suite::fixkeep
