// The screen-field engine of the payables functions: each entry screen is a screen
// definition (field number, label, row, column, width, mask, help number per line)
// loaded into the screen table; the engine moves values between a record and the
// edit values of the screen by the fields' type letters, builds the input-field
// codes of the markup, and runs the one form loop every entry form uses.
//
// Edit values by type letter (index = screen line index, or field number for the
// whole-record conversions):
//   A, C, I         ScreenTexts, padded or cut to the screen width
//   Y               ScreenIntegers, -1 yes / 0 no
//   D               ScreenIntegers (day number) and ScreenTexts ("MM/DD/YY")
//   N, width 1-4    ScreenIntegers
//   N, wider; Q; L  ScreenNumbers
//
// The form loop (RunPayablesForm): fields are edited one at a time; after each the
// validator checks the field left. Enter, Tab and Down move forward, Up, Shift-Tab
// and Escape back (the first field back to the last, a key of the field's key block
// such as F2 forward from the last to the first); leaving the last field forward or
// F10 runs every check and then the accept prompt; F8 abandons.
//
// Invariants:
// - A definition of more than 30 lines, or for a screen above 3, is a program
//   fault: "field count error" / "screen number error" is shown and the program ends.
// - Writing edit values back never cuts or signs an N field wrongly: a value the
//   field cannot hold leaves the record unchanged and names its line.
// - The validator's message boxes leave CurrentField and LastKey as they were.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr int kPayablesScreens = 3;      // screens 1..3
inline constexpr int kScreenLinesMax = 30;      // lines 1..30 of a screen
inline constexpr int kEditValueCount = 64;      // edit-value arrays 0..63

struct ScreenFieldLine {
  int field = 0;       // field number of the slot's layout; 0 only takes a place
  int position = 0;    // row x 100 + column
  int width = 0;
  int help = 0;
  std::string label;
  std::string fieldCode;  // as built by BuildFieldSpec ("" for field 0)
};

struct ScreenFieldTable {
  // screens[s][0] is unused; lines 1..count follow.
  std::array<std::vector<ScreenFieldLine>, kPayablesScreens + 1> screens;
  int slotOf[kPayablesScreens + 1] = {0, 0, 0, 0};
};

struct ScreenEditValues {
  std::array<std::string, kEditValueCount> ScreenTexts;
  std::array<double, kEditValueCount> ScreenNumbers{};
  std::array<int16_t, kEditValueCount> ScreenIntegers{};
};

ScreenFieldTable& PayablesScreens();
ScreenEditValues& PayablesEditValues();

// The number of lines of a screen (0 when not loaded).
int ScreenLineCount(int screen);
const ScreenFieldLine& ScreenLine(int screen, int index);

// Reads a definition (one line per field, items separated by commas, ended by a line
// of width 0; masks and labels may be quoted) into the screen table and builds the
// screen's field codes into MarkupLines[markupLine]: "[H]<" + one field code per line
// with a field number. The form sets the next line to ">" or "!".
void LoadScreenDefinition(int slot, int screen, int markupLine, std::string_view definition);

// "G" becomes "2" when the general ledger is installed and interfaced, else a blank;
// "P" becomes "7" when the module code is "PO", else a blank.
std::string ResolveFieldMask(std::string_view mask);
// The field's type letter (L shown as Q), "{" + mask without trailing blanks + "}" for
// a mask that is not blank, then row, column, width (two digits each) and the help
// number (three). Vendor name, row 3, column 26, width 25, "!  80", help 20 gives
// "A{!  80}032625020".
std::string BuildFieldSpec(int slot, int field, int row, int column, int width, std::string_view mask, int help);

int ScreenFieldRow(int screen, int index);
int ScreenFieldColumn(int screen, int index);

// Record to edit values for each line of the screen, filling indexes start, start+1, ...
void FieldToText(int slot, std::string_view record, int start, int screen);
// Edit values back into the record; 0 when every line was written, else the first
// line whose value its N field cannot hold (the record keeps that field's digits).
int TextToField(int slot, std::string& record, int start, int screen);
// The same conversions for every field of the layout, indexed by field number; text
// fields are not padded.
void RecordToArrays(int slot, std::string_view record);
int ArraysToRecord(int slot, std::string& record);

// Shows the value of one numeric line on its own ("<" + its field code + "!").
void InputScreenField(int slot, int screen, int index);
// Blanks the field's place on the screen.
void BlankScreenField(int screen, int index);

// ---- The form loop ----------------------------------------------------------------

enum class FormAnswer { Yes, No, Abandon, Delete };
struct AcceptResult {
  FormAnswer answer = FormAnswer::No;
  int line = 0;  // with No: the line the cursor goes to (0: the line it was on)
};

struct PayablesForm {
  int slot = 0;
  int screen = 0;
  int start = 1;                   // first edit-value index
  int markupLine = 0;              // the line LoadScreenDefinition built
  std::vector<std::string> labels; // markup lines shown before the fields (fewer than markupLine)
  bool showOnlyFirst = false;      // the fields are shown, then the accept prompt
  // Checks line `line` left with `key` (line 0: every check, key F10 or Enter).
  // 0 when it passes (the loop moves on), else the line to go to.
  std::function<int(int line, uint16_t key)> validate;
  // The accept prompt; empty: "Accept (Y/N):" at row 20 with default "Y", prefix
  // "{  8}" (F8 abandons; Escape, Up, Shift-Tab and "N" return to the fields).
  std::function<AcceptResult()> accept;
};

// The accept prompt of the entry forms: "Accept (Y/N):" at row 20 (default "Y", prefix
// "{  8}"). F8 abandons; Escape, Up, Shift-Tab or leaving the prompt count as "N" and
// put the cursor on `lineOnBack` (0: the line it was on).
AcceptResult AskAcceptForm(int lineOnBack);

// Runs the form over `record`: -1 accepted (the edit values are in the record), 1
// delete asked, 2 abandoned. The record is written only when accepted.
int RunPayablesForm(const PayablesForm& form, std::string& record);

// Shows the labels: they go into MarkupLines 0.. (below the field codes' line) and are
// shown run by run, a run ending with the line that ends in "<>".
void ShowFormLabels(const PayablesForm& form);
// The markup that shows every field of the screen with its current edit value.
void ShowFormFields(const PayablesForm& form);

// The message box of a validator (message code of the area's file, or a text), with
// the Enter prompt; CurrentField and LastKey are kept across it.
void ShowFormMessage(const std::string& code, const std::string& text = "");
// A failed check of a validator: its message shown, the line to go back to returned.
int FormCheckFails(const std::string& code, int line);

}  // namespace suite
