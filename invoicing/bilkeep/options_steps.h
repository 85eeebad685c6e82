// The steps of the invoicing options (MaintainInvoicingOptions): the module options
// with the invoice message, the customised invoice editor, the printer assignments,
// the installation of the invoicing files and the closing step. Internal to BILKEEP.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "invoicing/lib/invoice_layouts.h"
#include "invoicing/lib/invoicing_records.h"
#include "receivables/lib/ar_records.h"
#include "runtime/screen/screen.h"

namespace suite::bilkeep {

// What the customised invoice editor keeps from one call to the next.
struct CustomizedInvoiceState {
  bool load = true;       // read the stored pair at the next call (set at each return to the options menu)
  bool askOutput = true;  // the output of the sample is still to be chosen (once per visit)
  InvoiceFormLayout current;
};

// What the options function works on; nothing of it reaches a file before the step
// that saves it.
struct OptionsSession {
  ArOptionsRecord options;          // the record as stored (and after each save)
  char useInventoryAtStart = 'N';   // "Use Inventory in Invoicing" when the visit began
  bool multiUser = false;
  CustomizedInvoiceState editor;
};

// One field of a form: its markup (a closed group of one field) and its value.
struct CycleField {
  std::string markup;
  FieldRef value;
};

enum class CycleEnd { Done, Undo };

// Edits `fields` from `start`: Enter, Tab and Down go forward, Up, Shift-Tab and
// Escape back (from the first field to the last); `check` is asked whenever a field
// is left and keeps the cursor there when it answers false (it has said why). F10
// ends with Done when the field passes; forward from the last field goes to the
// first when `wrap`, else ends with Done; F8 ends at once with Undo. Any other key
// of a field's block goes to `onKey` (the field's index and the key).
CycleEnd EditFieldCycle(std::vector<CycleField>& fields, size_t start, bool wrap,
                        const std::function<bool(size_t)>& check,
                        const std::function<void(size_t, uint16_t)>& onKey = {});
// The fields shown, none edited.
void ShowFields(std::vector<CycleField>& fields);

// A message box with an area message code (or "") and a text, and the Enter line.
void Message(const std::string& code, const std::string& text = "");

// A yes/no question of `markup` (default yes): the answer, Escape (or another key
// that abandons it) or F8.
enum class Answer { Yes, No, Escape, Undo };
Answer Ask(const std::string& markup);

// "O": the module options and the invoice message; saved in the session and the
// files when accepted.
void EditModuleOptions(OptionsSession& session);

// The customised invoice editor: 1 back to the module options, 2 leave (the options
// are reloaded), 3 saved (the options are written).
inline constexpr int kEditorBack = 1;
inline constexpr int kEditorLeave = 2;
inline constexpr int kEditorSaved = 3;
int EditCustomizedInvoice(CustomizedInvoiceState& state);

// "P": the workstation's invoicing printers.
void EditPrinterAssignments();

// The installation: the invoicing files created and invoicing marked installed
// (Installed); the user went back to the options menu (Back); or the user said no,
// or a file could not be made (told), and the closing step follows (Leave).
enum class Creation { Installed, Back, Leave };
Creation CreateInvoicingFiles();
// Leaving the function: the inventory module's shared hold taken or given back as
// "Use Inventory in Invoicing" changed in this visit, an installation still under
// way abandoned.
void CloseInvoicingOptions(const OptionsSession& session);

// The company record's invoicing entry changed under its lock (lock 1, "RETRY" while
// another program holds it); false when the user gave up or the write failed.
bool ChangeInvoicingEntry(char installedFlag, bool blankPath);

}  // namespace suite::bilkeep
