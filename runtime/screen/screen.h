// The screen services: markup display, field input, yes/no questions, pop-up
// menus, windows, the hot-key bar and the message box. Programs describe every
// screen as markup text and hand it here; inputs come from, and results go to,
// the shared screen variables (`SharedScreen()`), as the record calls use the
// shared file block.
//
// Invariants:
// - Everything is drawn into one 80x25 screen model; the current terminal
//   (terminal.h) is shown the model before every key is read and after every call.
// - Bad markup never throws and never writes outside the screen: what can be drawn
//   is drawn, and the fault goes to the debug log (SUITE_DEBUG_LOG).
// - Record data goes into markup only through `MarkupLiteral`, so a name holding
//   "[" or "<" shows as typed.
// - Windows nest: `RestoreScreen` puts back exactly the cells `SaveScreen` covered.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/screen/terminal.h"

namespace suite {

inline constexpr int kMarkupLineCount = 100;  // MarkupLines(0..99)
inline constexpr int kMenuLineCount = 100;    // MenuLines(0..99): two-digit item counts
inline constexpr int kKeyCodeCount = 46;      // KeyCode(1..46)

struct SharedScreenBlock {
  // Consecutive markup lines; line 0 is MarkupText.
  std::vector<std::string> MarkupLines = std::vector<std::string>(kMarkupLineCount);
  std::string& MarkupText() { return MarkupLines[0]; }
  int16_t MarkupStart = 0;     // line at which display or input starts
  int16_t CurrentField = 0;    // field of the line where InputField starts / stopped
  int16_t LastKey = 0;         // key that ended the last input, menu or message box
  int16_t InputResult = 0;     // 0/1 ended normally; 2 or more abandoned
  int16_t FieldNumber = 0;     // number of value variables handed to InputField
  std::string EditText;        // InputText value, in and out (CP437)
  std::string EditTextAllowed; // characters InputText accepts; empty = any
  int16_t EditTextLength = 0;  // length of the InputText field (0: the field's own)
  double EditNumber = 0;       // InputNumber value
  int16_t EditInteger = 0;     // InputInteger value; dates as day numbers
  int16_t YesNoAnswer = 0;     // -1 yes, 0 no
  std::array<int16_t, kKeyCodeCount + 1> KeyCode{};  // index 1..46, filled by the prologue
  std::string HotKeyBar;
  std::vector<std::string> MenuLines = std::vector<std::string>(kMenuLineCount);
  std::string MessageCode;     // three digits, or empty when MessageText is the message
  std::string MessageText;
  std::string MessagePrompt;   // answer line; see ShowMessageBox
  std::string ErrorFileName;   // "ARERROR", ...
  std::string HelpFileName;    // "ARHELP", ...
};

// The program's one block. Tests reset it with `SharedScreen() = SharedScreenBlock{}`.
SharedScreenBlock& SharedScreen();

// Fills KeyCode(1..46) as the module prologue does (F2 316 ... Alt-F10 369).
void FillKeyCodes(SharedScreenBlock& block);

// ---- Markup helpers -------------------------------------------------------

// Markup that shows `text` exactly as it stands (record data: a customer name
// holding "[", "<", "{" or "]"). Use it for every value spliced into markup:
//   "[M0301]NAME: " + MarkupLiteral(customer.name) + "<>"
// The form is the display token "[Tnnn]" followed by nnn raw bytes; longer text
// is split into several such runs. Empty text gives "".
std::string MarkupLiteral(std::string_view text);
// The text of plain-text places (menu items and titles, message texts) with any
// literal runs unwrapped, so MarkupLiteral is safe there too.
std::string UnwrapLiteral(std::string_view text);

// Text centred in `width` columns (cut when longer).
std::string CentreText(std::string_view text, int width);

// The Enter glyph of the prompts: CP437 17, 196, 196, 217 ("◄──┘").
inline const std::string kEnterGlyph = "\x11\xC4\xC4\xD9";
inline const std::string kEnterGlyphShort = "\x11\xC4\xD9";

// ---- Display --------------------------------------------------------------

// Shows MarkupLines from MarkupStart on, up to and including the line that ends
// the markup ("<>" or a closed field group). Fields are not drawn (their values
// come with InputField / InputText).
void ShowMarkup();
// Shows one markup line (a convenience over MarkupText + ShowMarkup).
void ShowMarkup(std::string_view markupLine);
// Clears the whole screen rows `first` to `last` of the current window (rows
// outside 1..24 are skipped; an empty range shows nothing).
void ClearScreenRows(int first, int last);

// Opens a window ("080105012480< Add New Customer >": number, frame style, top,
// left, bottom, right, title) keeping the screen under it. status 0 = done.
void SaveScreen(std::string_view windowDefinition, int16_t& status);
void SaveScreen(std::string_view windowDefinition);
// Closes the window and puts back the screen under it, exactly.
void RestoreScreen(std::string_view windowDefinition, int16_t& status);
void RestoreScreen(std::string_view windowDefinition);

// Installs the function-key legend shown on row 25 ("2 F2 - Lookup|...").
void SetHotKeyBar(std::string_view legend, int16_t& status);
void SetHotKeyBar(std::string_view legend);

// The bell.
void SoundBell();

// ---- Field input ----------------------------------------------------------

// One value variable of InputField: text (A, C, I, Y: "Y"/"N"), a number
// (N, Q, S, V, R, O) or a 16-bit integer (D and B day numbers, O, N whole numbers).
// A Y field bound to an integer takes -1/0.
using FieldValue = std::variant<std::string*, double*, int16_t*>;
struct FieldRef {
  FieldValue value;
  FieldRef(std::string& s) : value(&s) {}  // NOLINT: implicit by design
  FieldRef(double& d) : value(&d) {}       // NOLINT
  FieldRef(int16_t& i) : value(&i) {}      // NOLINT
};

// Edits the fields of `markupLine` from CurrentField on; returns when a key
// leaves the field list (Enter/Tab/Down past the last field, Up/Shift-Tab/Escape
// before the first, or a key of a field's key block). Updates the values,
// CurrentField, LastKey, InputResult; FieldNumber = values.size().
// A display-only group ("!") shows the values and returns at once.
void InputField(std::string_view markupLine, std::span<const FieldRef> values);
void InputField(std::string_view markupLine, std::initializer_list<FieldRef> values);

// Shows the lines from MarkupStart on and edits their one field (in the last line)
// over EditText, EditTextAllowed, EditTextLength; shows only, when the group is
// closed by "!". Results: EditText, LastKey, InputResult.
void InputText();
// The same over EditNumber.
void InputNumber();
// The same over EditInteger (a D or B field edits a day number as MM/DD/YY).
void InputInteger();
// MarkupText with a Y field; YesNoAnswer the default. YesNoAnswer -1/0; InputResult
// 1 or less when answered (also with a key of the key block, in LastKey), above 1
// when abandoned (Escape).
void AskYesNo();

// ---- Menus ----------------------------------------------------------------

// Opens the menu of MenuLines(0..n) and lets the user choose: choice = the item
// number, or a key code above the item count (201 leave, 202/203 page keys,
// Shift-F10 and the other keys of the menu's key block).
void ShowPopupMenu(int16_t& choice);
// Another choice in the menu that is still open.
void RepeatPopupMenu(int16_t& choice);
// Removes the menu and restores the screen under it.
void ClosePopupMenu(int16_t& status);
void ClosePopupMenu();

// Fills the "&&" (item highlighted when the menu opens) of a module-menu
// definition with the item of the running function: group 1 selection s is item
// s, group 2 item maintenanceCount + s, group 3 item maintenanceCount +
// processingCount + s; an item of 0 (no function) opens on the first.
void PrepareModuleMenu(std::string& definition, int maintenanceCount, int processingCount,
                       int group, int selection);

// ---- Message box and help -------------------------------------------------

// Shows MessageCode's text from the message file (ErrorFileName; an entry of several
// lines line for line), then MessageText, then the answer line MessagePrompt (markup
// whose first bracket group is open at the front: "03K][H]PRESS ...<I003601>"), and
// waits for the answer. Texts are shown as written, blanks included, wrapped at
// blanks to the box; a carriage return, a line feed or the token "[R]" ("[RR]" two)
// breaks the line.
// Results: LastKey, InputResult, YesNoAnswer (for a Y answer line).
void ShowMessageBox();

// The run time's own help file, asked after the area's: the help of the run
// time's prompts (the report output) and the general help number 000 of lists.
inline constexpr std::string_view kRunTimeHelpFile = "RUNHELP";

// Names the help and message files (HelpFileName, ErrorFileName; several help
// files may be named in HelpFileName separated by blanks). status is always 0: a
// file that is missing is logged, and its texts show their numbers.
void SetHelpFiles(int16_t& status);
void SetHelpFiles();

// ---- Standard answer lines ------------------------------------------------
std::string PromptEnterToContinue();      // "03K][H]PRESS ◄──┘ TO CONTINUE<I003601>"
std::string PromptEnterToContinueOpen();  // the same without ">"
std::string PromptContinueYesNo();        // "03K][H]CONTINUE - Y/N:<Y001901>"
std::string PromptContinueYesNoOpen();

// ---- For tests --------------------------------------------------------------

// The screen model as the services left it.
const ScreenModel& CurrentScreen();
// Clears the screen model, the window stack, the open menus and the hot-key bar.
void ResetScreen();

}  // namespace suite
