// Small steps the STKKEEP2 screens share: single fields edited over the shared field
// entry (runtime/screen/field_entry.h) with the form's key convention, the keys that
// move through a form, and the way back to the module menu. Internal to STKKEEP2.
// The back keys are IsBackKey (runtime/screen/terminal.h); a yes/no message box is
// AskMessageBoxYesNo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen/terminal.h"  // IsBackKey, which the forms use

namespace suite::stkkeep2 {

bool IsForwardKey(int key);  // Enter, Tab, Down
bool IsDoneKey(int key);     // F10, Shift-F10

// One field of `markup` (its one field in the line) over EditText; `value` is padded
// to `length`. The key that ended it; Escape when the entry was abandoned.
int FormTextField(const std::string& markup, std::string& value, int length, const std::string& allowed = {});
int FormNumberField(const std::string& markup, double& value);
int FormDateField(const std::string& markup, int16_t& day);
// A yes/no question (`markup` with its Y field) with a default (-1 yes, 0 no).
// 1 yes, 0 no, -1 left with Escape.
int AskQuestion(const std::string& markup, int16_t defaultAnswer);

// The answer line "Press <Enter> to ..." with `what` ("re-enter the item number").
std::string PressEnterTo(const std::string& what);

// Leaves the function for the module menu; `key` Shift-F10 asks for the suite menu.
void LeaveToMenu(int key = 0);

// The message of a record call that failed: "<description> in use by another
// program." for 138, else "Error <status> on <description>.".
std::string FileFailureText(int16_t slot, int16_t status);

// A pick list over a point-of-sale table of `slot` (code and name, NUL padded) under
// the menu `definition`: the code chosen in `code`, or false.
bool PickFromPosTable(int16_t slot, const std::string& definition, int16_t codeLength, int16_t nameLength,
                      int16_t lines, std::string& code);

// A change that could not be written because another program held a file: the
// in-use message with the retry question. True when the user asks to try again.
bool AskRetryInUse(int16_t slot);

}  // namespace suite::stkkeep2
