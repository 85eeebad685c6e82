// A small program for the terminal test: draws a form, edits a field and shows
// a menu, then writes what it read to the file named on its command line. Run
// under tmux, it shows that the ncursesw terminal draws the screen the
// in-memory one does and decodes the keys as a real terminal sends them. With
// "--keys" it only writes the code of each key it reads.
#include <cstdio>
#include <string>

#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

int main(int argc, char** argv) {
  using namespace suite;
  if (argc < 2) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 2;
  if (argc > 2 && std::string(argv[2]) == "--keys") {
    // Key mode: writes the code of every key read, one a line, until "q".
    UseTerminal(MakeCursesTerminal());
    ShowMarkup("[C][M0101]Keys:<>");
    for (uint16_t key = 0; key != 'q';) {
      key = CurrentTerminal().ReadKey();
      std::fprintf(out, "%d\n", key);
      std::fflush(out);
    }
    std::fclose(out);
    UseTerminal(nullptr);
    return 0;
  }
  const bool memory = argc > 2;  // a key script: dump the in-memory screen instead
  MemoryTerminal* memoryTerminal = nullptr;
  if (memory) memoryTerminal = &UseMemoryTerminal(std::string(argv[2]));
  else UseTerminal(MakeCursesTerminal());

  SetHotKeyBar("2 F2 - Lookup|8 F8 - Undo|*0Shft F10 - Home|0 F10 - Done");
  ShowMarkup("[C][W06M0121H]Quillmoor Tessaran Accounting<>");
  SaveScreen("080105012480< Add New Customer >");
  ShowMarkup("[W08M0301]Customer ID..:[M0401]Name.........: " + MarkupLiteral("SMITH [& SONS] <EAST>") + "<>");
  ShowMarkup("[W08M0601]Press " + kEnterGlyph + " to go on<>");
  SharedScreen().MarkupText() = "[W08M0301]Customer ID..:[H]<A{2 0*0}031706100>";
  SharedScreen().EditText = "";
  InputText();
  std::fprintf(out, "field=%s lastkey=%d result=%d\n", SharedScreen().EditText.c_str(), SharedScreen().LastKey,
               SharedScreen().InputResult);
  InputText();
  std::fprintf(out, "field=%s lastkey=%d result=%d\n", SharedScreen().EditText.c_str(), SharedScreen().LastKey,
               SharedScreen().InputResult);
  SharedScreen().MenuLines[0] = "02Y00021122516520103RBT<< Select Account Type >";
  SharedScreen().MenuLines[1] = " R - Regular <101>";
  SharedScreen().MenuLines[2] = " B - Balance-Forward <068>";
  SharedScreen().MenuLines[3] = " T - Temporary <102>";
  int16_t choice = 0;
  ShowPopupMenu(choice);
  std::fprintf(out, "menu=%d\n", choice);
  // The screen as it stands when the last key was read, for the comparison.
  SharedScreen().MarkupText() = "[W08M1801]Done? <Y000001>";
  SharedScreen().YesNoAnswer = -1;
  if (memory) {
    try {
      AskYesNo();
    } catch (const KeyScriptExhausted&) {
    }
    std::fputs("screen\n", out);
    for (int row = 1; row <= kScreenRows; ++row) std::fprintf(out, "%s\n", Cp437ToUtf8(memoryTerminal->TrimmedRow(row)).c_str());
  } else {
    AskYesNo();
  }
  std::fclose(out);
  UseTerminal(nullptr);
  return 0;
}
