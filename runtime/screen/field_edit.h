// Editing one field: the keys a bookkeeper uses (typing over or inserting,
// Home/End, Left/Right, Backspace/Delete), the characters each field type takes
// (others ring the bell; amounts take a sign; codes and choices are kept in
// capitals), numbers formatted right-aligned in their field and never holding more
// decimals than it shows, dates typed as MM/DD/YY and handed over as day numbers
// (a stored date keeps its century while its year is not changed), passwords that
// show nothing.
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

// Edits until a key ends the field and stores the value, unless abandoned (Escape).
// Whatever key ends it (Enter, a cursor key or a key of the field's block), a text
// that makes no value the field can hold (a bad date, a lone "-", a number too wide
// for the field or out of range) is refused with the reason on the bar and the
// field stays; nothing typed, and the variable keeps its exact value. Each field
// starts typing over.
EditOutcome EditField(const FieldSpec& spec, const FieldValue& value, const EditOptions& options);

// Help of a field, menu item or prompt (F1): the entry of `number` in the help
// files (those named in HelpFileName, then the run time's own, kRunTimeHelpFile),
// in a box, until a key is pressed.
void ShowHelpBox(int number);
// The hot-key bar's items in a box (Alt-F1).
void ShowHotKeyList();

}  // namespace suite
