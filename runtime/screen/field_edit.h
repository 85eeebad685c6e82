// Editing one field: the keys a bookkeeper uses (typing over or inserting,
// Home/End, Left/Right, Backspace/Delete), the characters each field type takes
// (others ring the bell), numbers formatted right-aligned in their field, dates
// typed as MM/DD/YY and handed over as day numbers, passwords that show nothing.
// Internal to runtime/screen.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/screen/markup.h"
#include "runtime/screen/screen.h"

namespace suite {

struct EditOptions {
  std::string allowed;     // EditTextAllowed; empty = the type's own characters
  int maxLength = 0;       // characters the value may hold; 0 = the field's length
  bool answerAtOnce = false;  // a Y field takes Y or N as the answer (questions, message box)
};

struct EditOutcome {
  uint16_t key = 0;  // the key that ended the field
  int result = 0;    // InputResult: 0 forward or block key, 1 back, 2 abandoned
};

// The field's text as shown (exactly spec.length columns).
std::string FormatField(const FieldSpec& spec, const FieldValue& value);
void DrawField(const FieldSpec& spec, const FieldValue& value);

// Edits until a key ends the field; stores the value unless abandoned (Escape)
// or the text does not make a value (then the variable keeps its old value).
EditOutcome EditField(const FieldSpec& spec, const FieldValue& value, const EditOptions& options);

// Help of a field, menu item or prompt (F1): the entry of `number` in the help
// files (those named in HelpFileName, then the run time's own, kRunTimeHelpFile),
// in a box, until a key is pressed.
void ShowHelpBox(int number);
// The hot-key bar's items in a box (Alt-F1).
void ShowHotKeyList();

}  // namespace suite
