// The steps of the fixed-asset options function (MaintainFixedAssetOptions): the chain
// of module-option screens, the backup codes, the printer assignments and the
// installation. Internal to FIXKEEP.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "assets/lib/fa_records.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_tax_table.h"

namespace suite::fixkeep {

// What the options function works on; nothing of it reaches a file before the step
// that saves it.
struct OptionsSession {
  FixedAssetOptions options;  // the record as stored (and after each save)
  ClassTable classes{};
  TaxTables tables;
  bool installed = false;     // the company record marks fixed assets "Y"
  char accountFormat = '5';   // the G/L account format of the company record
  bool multiUser = false;
};

// One field of a screen form: its markup (label and field group, closed) and value.
struct FormField {
  std::string markup;
  FieldRef value;
};

// A field check's outcome: a message (code or text), the fields the cursor goes back,
// and whether the value is cleared.
struct FormCheck {
  std::string code;
  std::string text;
  int back = 0;
  bool Passed() const { return code.empty() && text.empty(); }
};

enum class FormEnd { Accept, Discard };

// Edits the fields in a cycle: each field is checked when it is left (Escape moves
// back only when the field passes; from the first field to the last); F10 checks
// all in order and puts the cursor on the first that fails; leaving the last field
// forward or F10 with every field passing ends with Accept; F8 with Discard. `onKey`
// handles a key of a field's block (F2) and answers true when it did.
FormEnd EditForm(std::vector<FormField>& fields, const std::function<FormCheck(size_t)>& check,
                 const std::function<bool(size_t, uint16_t)>& onKey = {});

enum class AcceptAnswer { Yes, No, Back, Discard };
// The accept question of a screen of the chain.
AcceptAnswer AskChainAccept(const std::string& markup);

// The screens of "O"; true when the chain was saved.
bool EditModuleOptions(OptionsSession& session);
// "B": the automatic-backup codes.
void EditBackupCodes(OptionsSession& session);
// "P": the printer numbers of this workstation's reports.
void EditPrinterAssignments();

// Leaving the options menu: the record rewritten when installed, else the
// installation (or its abandonment), with InputResult set for the menu (Shift-F10
// after an installation or its abandonment). False when the user went back to the
// options menu.
bool LeaveOptions(OptionsSession& session);
// The company record's fixed-assets entry set back to "N" with a blank path (when it
// reads "C"), and with `deleteFiles` the options, class and tax-table files deleted.
void AbandonInstallation(bool deleteFiles);

// The options record rewritten in its slot from `options`; false when it failed.
bool RewriteOptionsRecord(const FixedAssetOptions& options);

}  // namespace suite::fixkeep
