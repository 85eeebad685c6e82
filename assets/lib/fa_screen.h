// Screen pieces every fixed-assets function uses: the message box with an FAERROR
// code or a text, one field edited or shown at a time, yes/no questions, the legends
// of the function-key bar, the program title and the page test of the reports.
//
// Invariants:
// - Values reach the screen only as field values or through MarkupLiteral.
// - A field handed over is edited from its first field; its variable keeps its old
//   value when the user abandons it with Escape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen/screen.h"

namespace suite {

// How the user left a field.
struct FaFieldExit {
  uint16_t key = 0;
  int16_t result = 0;  // InputResult: 0/1 left normally, 2 abandoned (Escape)
  bool Forward() const;  // Enter, Tab, Down
  bool Back() const;     // Up, Shift-Tab, Escape
  bool Is(uint16_t k) const { return key == k; }
};

// Edits the one field of `markup` (the line with its field group) over `value`.
FaFieldExit EditFaField(const std::string& markup, FieldRef value);
// Shows `value` in the field of `fieldMarkup` (an open group such as "[H]<Q081412"),
// display only.
void ShowFaValue(const std::string& fieldMarkup, FieldRef value);

// The message box: an FAERROR code (or "") and a text, with the Enter line or `prompt`.
void ShowFaMessage(const std::string& code, const std::string& text = {}, const std::string& prompt = {});
// The message box with a yes/no answer line; true for yes (Escape is no).
bool AskFaMessageYesNo(const std::string& code, const std::string& text, const std::string& prompt,
                       bool defaultYes = true);
// A question on the screen (`markup` with a Y field); true for yes. `abandoned` tells
// whether the user left it with a key (Escape) instead of answering.
bool AskFaYesNo(const std::string& markup, bool defaultYes, bool* abandoned = nullptr);

// A pop-up menu: `definition` (MenuLines(0)) and its items; the item chosen (1..n),
// or 0 when the user left it.
int PickFromLines(const std::string& definition, const std::vector<std::string>& lines);

// The pick list of the eight classes (code + " - " + description, the blank rows
// left out) under `definition`, whose "@@" takes the number of lines; false when
// nothing was chosen, else `code` holds the class chosen.
bool PickClassCode(const std::string& definition, std::string& code);

// A lookup list over key 1 of `slot` from `startKey`: the key (the first `keyLength`
// bytes of the record) and a description from `textStart` (1-based, `textWidth` wide)
// a line, `lines` lines a page from `row`, `column`; false when nothing was chosen,
// else `key` holds the chosen record's key.
bool PickKeyFromFile(int16_t slot, int keyLength, int textStart, int textWidth, int row, int column, int lines,
                     const std::string& startKey, const std::string& title, std::string& key);

// The one-item legends of the hot-key bar: "0 F10 - Menu", "0 F10 - Done", "8 F8 - Undo".
void SetLegendMenu();
void SetLegendDone();
void SetLegendUndo();

// "[W06M0101H]" + program name + five blanks + "[M0012S45M00@@]" + the title
// centred in 36 + "<>", the placeholder filled with the title's column (22).
std::string ProgramTitleMarkup(const std::string& programName, const std::string& title);
void ShowProgramTitle(const std::string& programName, const std::string& title);

// Whether a report page is full before `needed` more lines after `lines`: on the
// screen when the lines reach the screen's page; on a printer when lines + needed
// reach its page length less 5; on disk the same with a disk page of 66 lines.
// A full page is ended (NewReportPage, `lines` back to 0) and -1 returned; else 0.
int CheckReportPageBreak(int needed, int& lines);

}  // namespace suite
