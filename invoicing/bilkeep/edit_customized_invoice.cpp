// The customised invoice editor: which headings and data of the 27 elements of
// form "C" are printed, the wording of its headings, its spacing, columns and
// decimals; a sample invoice on request. Reached from the module options.
//
// Two screens: the elements with their heading and data flags, then the spacing
// and numeric options. The first screen's accepted work is kept in the editor's
// state; the pair "I2"+"I3" is written only when the second screen is accepted.
//
// Invariants:
// - The default pair ("I0"+"I1") is read, never written here.
// - A heading's marker is "*" exactly when its literal differs from the default's.
// - Element 1 has no heading field: its stored heading integer is never changed.
// - Record text reaches the screen only through MarkupLiteral.
#include <string>
#include <vector>

#include "common/records/suite_records.h"
#include "invoicing/bilkeep/options_steps.h"
#include "invoicing/lib/invoice_layouts.h"
#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/invoicing_shared.h"
#include "invoicing/printing/print_invoices.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_maintenance.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::bilkeep {
namespace {

constexpr int kFieldCount = 2 * kFormElements - 1;  // 53
constexpr int kCancelled = 400;
constexpr int kPrintInvoicesReport = 12;  // the "Print Invoices" printer of the workstation

std::string Rule(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

// ---- Where an element stands on the first screen ----------------------------------

struct ElementPlace {
  int row;
  int column;  // 1 (left half) or 41 (right half)
};

ElementPlace PlaceOf(int e) {
  static constexpr int kLeftRows[14] = {0, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18};
  if (e <= 13) return {kLeftRows[e], 1};
  return {e - 10, 41};
}

// The row of an element's two flag fields (6 and 7 stand on their second line).
int FlagRow(int e) { return e == 6 || e == 7 ? PlaceOf(e).row + 1 : PlaceOf(e).row; }

std::string ElementLines(const InvoiceFormLayout& l, int e) {
  const ElementPlace at = PlaceOf(e);
  const std::string number = (e < 10 ? " " : "") + std::to_string(e) + ". ";
  const std::string literal = ElementLiteral(l, e);
  std::string text;
  if (e == 1) text = "Company Name";
  else if (e == 2) text = "Invoice Box (" + literal + ")";
  else if (e == 6 || e == 7) text = literal.substr(0, 7);
  else text = literal;
  const char marker = static_cast<size_t>(e - 1) < l.first.markers.size() ? l.first.markers[static_cast<size_t>(e - 1)] : ' ';
  std::string markup = "[M" + TwoDigits(at.row) + TwoDigits(at.column) + "]" +
                       MarkupLiteral(PadText(std::string(1, marker) + number + text, 23));
  if (e == 6 || e == 7)
    markup += "[M" + TwoDigits(at.row + 1) + TwoDigits(at.column + 5) + "]" + MarkupLiteral(literal.substr(7, 7));
  return markup + "<>";
}

// The titles of the first screen.
std::string FirstTitles() {
  return "[CM0101L] " + Rule(25) + " Customized Invoice Options " + Rule(25) +
         "[M0222] HEADING   DATA [M0062] HEADING   DATA"
         "[M0322](Y/N/C/O)  (Y/N)[M0062](Y/N/C/O)  (Y/N)<>";
}

// ---- Questions -------------------------------------------------------------------

// The answer of an "ACCEPT (Y/N/P)" prompt: the letter typed, or the key that left it.
struct PromptAnswer {
  char letter = 0;
  uint16_t key = 0;
  bool escaped = false;
};

PromptAnswer AskAcceptPrint(const std::string& markup) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
  screen.EditText = "Y";
  screen.EditTextLength = 1;
  screen.EditTextAllowed.clear();
  InputText();
  PromptAnswer a;
  a.key = static_cast<uint16_t>(screen.LastKey);
  a.escaped = screen.InputResult > 1;
  const char c = screen.EditText.empty() ? ' ' : screen.EditText[0];
  a.letter = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return a;
}

bool AskReset() {
  auto& screen = SharedScreen();
  screen.YesNoAnswer = 0;
  ShowArMessage("",
                "This will reset all settings on the Customized Invoicing Screens to the original default settings.",
                "02]RESET ALL CUSTOMIZED INVOICING SETTINGS? (Y/N) [H]<Y000001>");
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

// The sample invoice of `layout`; the output asked for once per visit. False when
// the user cancelled the output.
bool PrintSample(CustomizedInvoiceState& state, const InvoiceFormLayout& layout) {
  if (state.askOutput) {
    ShowMarkup("[M2001KL]<>");
    const auto& numbers = SuiteCopies().PrinterNumber;
    ChooseReportOutput(kPrintInvoicesReport, std::string_view(numbers.data(), numbers.size()));
    if (SharedScreen().InputResult == kCancelled) return false;
    state.askOutput = false;
  }
  PrintInvoiceSample(layout, 'C');
  return true;
}

// ---- The heading windows -----------------------------------------------------------

std::string WindowOf(int e) { return e <= 13 ? "030103412380<>" : "030103022341<>"; }

// A literal shown at `row` of the window (elements 6 and 7 on two rows).
std::string LiteralRows(int e, int row, const std::string& literal) {
  if (e != 6 && e != 7) return "[M" + TwoDigits(row) + "03H]" + MarkupLiteral(literal) + "[L]";
  return "[M" + TwoDigits(row) + "03H]" + MarkupLiteral(literal.substr(0, 7)) + "[M" + TwoDigits(row + 1) + "03]" +
         MarkupLiteral(literal.substr(7, 7)) + "[L]";
}

// "C": a new literal for element `e`; true when the user accepted one.
bool NewLiteralWindow(InvoiceFormLayout& working, const InvoiceFormLayout& defaults, int e) {
  auto& screen = SharedScreen();
  const std::string window = WindowOf(e);
  SaveScreen(window);
  const std::string original = ElementLiteral(defaults, e);
  ShowMarkup("[W03M0202]Original Default Setting:" + LiteralRows(e, 3, original) +
             "[M0602]Enter New Literal for Heading:[M1002]** This will affect the literal"
             "[M1102]   heading only, not the data [M1202]   that prints on the invoice   ** <>");
  const int width = ElementLiteralWidth(e);
  const std::string current = ElementLiteral(working, e);
  std::string first = e == 6 || e == 7 ? current.substr(0, 7) : current;
  std::string second = e == 6 || e == 7 ? current.substr(7, 7) : "";
  screen.CurrentField = 0;
  if (e == 6 || e == 7) InputField("[W03H]<A070307267A080307267>", {first, second});
  else InputField("[W03H]<A0703" + TwoDigits(width) + "267>", {first});
  const uint16_t key = static_cast<uint16_t>(screen.LastKey);
  const bool accepted =
      screen.InputResult == 0 && (key == kKeyEnter || key == kKeyTab || key == kKeyDown);
  RestoreScreen(window);
  if (!accepted) return false;
  const std::string literal = e == 6 || e == 7 ? PadText(first, 7) + PadText(second, 7) : first;
  SetElementLiteral(working, e, literal);
  working.first.markers[static_cast<size_t>(e - 1)] = LiteralMarker(ElementLiteral(working, e), original);
  return true;
}

// "O": the element's literal back to the default's; true when the user said yes.
bool DefaultLiteralWindow(InvoiceFormLayout& working, const InvoiceFormLayout& defaults, int e) {
  auto& screen = SharedScreen();
  const std::string window = WindowOf(e);
  SaveScreen(window);
  const std::string original = ElementLiteral(defaults, e);
  ShowMarkup("[W03M0202]This will replace your current  [M0302]setting of:" + LiteralRows(e, 4, ElementLiteral(working, e)) +
             "[M0702]With the original default setting of:" + LiteralRows(e, 8, original) +
             "[M1102]Change the Current setting to the<>");
  screen.MarkupStart = 0;
  screen.MarkupText() = "[W03M1202]original default? (Y/N) [H]<Y122601>";
  screen.MarkupLines[1].clear();
  screen.YesNoAnswer = -1;
  AskYesNo();
  const bool yes = screen.InputResult <= 1 && screen.YesNoAnswer == -1;
  RestoreScreen(window);
  if (!yes) return false;
  SetElementLiteral(working, e, original);
  working.first.markers[static_cast<size_t>(e - 1)] = ' ';
  return true;
}

// ---- The first screen ----------------------------------------------------------------

class FirstScreen {
 public:
  FirstScreen(CustomizedInvoiceState& state, const InvoiceFormLayout& defaults) : state_(state), defaults_(defaults) {
    Load();
  }

  int Run() {
    while (true) {
      SetHotKeyBar("5 F5 - Default ");
      const PromptAnswer a = AskAcceptPrint("[M1901KM2002L]ACCEPT (Y/N/P): [H]<C{ 5 8}000001266>");
      if (a.escaped) return kEditorBack;
      if (a.key == kKeyF8) return kEditorLeave;
      if (a.key == kKeyF5) {
        if (AskReset()) {
          state_.current = defaults_;
          state_.current.first.key = "I2";
          state_.current.second.key = "I3";
          Load();
        }
        continue;
      }
      if (a.letter == 'Y') {
        Store();
        return kEditorSaved;
      }
      if (a.letter == 'N') {
        if (EditFlags() == CycleEnd::Undo) return kEditorLeave;
        continue;
      }
      if (a.letter == 'P') {
        Store(working_);
        PrintSample(state_, working_);
        Draw();
        continue;
      }
      Message("099");
    }
  }

 private:
  void Load() {
    working_ = state_.current;
    working_.first.markers = PadText(working_.first.markers, kFormElements);
    for (int16_t& flag : working_.first.dataFlags) flag = flag == -1 ? -1 : 0;
    const std::string text = HeadingFlagsText(working_.first);
    for (size_t k = 0; k < headings_.size(); ++k) headings_[k] = std::string(1, text[k]);
    fields_.clear();
    fields_.push_back({"[H]<Y{  80}043501269>", working_.first.dataFlags[0]});
    for (int e = 2; e <= kFormElements; ++e) {
      const bool right = PlaceOf(e).column == 41;
      const std::string row = TwoDigits(FlagRow(e));
      fields_.push_back({"[H]<C{  80}" + row + (right ? "66" : "26") + "01268>", headings_[static_cast<size_t>(e - 1)]});
      fields_.push_back({"[H]<Y{  80}" + row + (right ? "75" : "35") + "01" + std::to_string(268 + e) + ">",
                         working_.first.dataFlags[static_cast<size_t>(e - 1)]});
    }
    Draw();
  }

  void Draw() {
    ShowMarkup(FirstTitles());
    for (int e = 1; e <= kFormElements; ++e) ShowMarkup(ElementLines(working_, e));
    ShowFields(fields_);
  }

  // The heading flags as the fields hold them, back into `layout`.
  void Store(InvoiceFormLayout& layout) const {
    std::string text;
    for (const std::string& h : headings_) text += h.empty() ? 'N' : h[0];
    ApplyHeadingFlagsText(text, layout.first);
  }
  // The working buffers into the current pair: flags, markers and the literals (the
  // options are the second screen's).
  void Store() {
    Store(working_);
    state_.current.first = working_.first;
    state_.current.second.literals = working_.second.literals;
  }

  // Whether the field may be left; a heading flag of "C" or "O" opens its window.
  bool Check(size_t index) {
    // Field 0 is element 1's data flag; element e's heading flag is field 2e - 3 and
    // its data flag field 2e - 2.
    if (index % 2 == 0) return true;
    const int e = static_cast<int>(index + 3) / 2;
    std::string& flag = headings_[static_cast<size_t>(e - 1)];
    const char c = flag.empty() ? ' ' : flag[0];
    if (c == 'Y' || c == 'N') return true;
    if (c == 'C' || c == 'O') {
      const bool done = c == 'C' ? NewLiteralWindow(working_, defaults_, e) : DefaultLiteralWindow(working_, defaults_, e);
      if (!done) return false;
      flag = "Y";
      ShowMarkup(ElementLines(working_, e));
      InputField(fields_[index].markup.substr(0, fields_[index].markup.size() - 1) + "!", {fields_[index].value});
      return true;
    }
    Message("100");
    return false;
  }

  CycleEnd EditFlags() {
    const CycleEnd end = EditFieldCycle(fields_, 0, true, [this](size_t k) { return Check(k); });
    Store(working_);
    return end;
  }

  CustomizedInvoiceState& state_;
  const InvoiceFormLayout& defaults_;
  InvoiceFormLayout working_;
  std::array<std::string, kFormElements> headings_;
  std::vector<CycleField> fields_;
};

// ---- The second screen ---------------------------------------------------------------

const std::string kSecondLabels =
    "[CM0101L] " + Rule(16) + " Customized Invoice Spacing and Numeric Options " + Rule(15) +
    "[M0302]------- Line Spacing Options --------[M0346]------- Numeric Formatting Options -"
    "[M0402]Spacing between items......[M0502]Spacing before comments....[M0602]Floating Total section....."
    "[M0802]------- Column Options  -------------"
    "[M0902]Description................[M1002]Discount on Above..........[M1102]Serial Number.............."
    "[M1202]Quantity Backordered.......[M1302]Comments..................."
    "[M0445]# of decimals for 'Price'..[M0545]# of decimals for 'Ordered'[M0645]# of decimals for 'Shipped'<>";

int SecondScreen(CustomizedInvoiceState& state, const InvoiceFormLayout& defaults) {
  InvoiceFormSecondRecord options = state.current.second;
  std::vector<CycleField> fields;
  const auto build = [&] {
    fields.clear();
    static constexpr const char* kFields[kLayoutOptionCount] = {
        "[H]<N{  80}043302297>", "[H]<N{  80}053302298>", "[H]<Y{  80}063401299>", "[H]<N{  80}093302300>",
        "[H]<N{  80}103302301>", "[H]<N{  80}113302302>", "[H]<N{  80}123302303>", "[H]<N{  80}133302304>",
        "[H]<N{  80}047602305>", "[H]<N{  80}057602306>", "[H]<N{  80}067602307>"};
    for (int k = 1; k <= kLayoutOptionCount; ++k) fields.push_back({kFields[k - 1], LayoutOption(options, k)});
    ShowMarkup(kSecondLabels);
    ShowFields(fields);
  };
  build();
  while (true) {
    SetHotKeyBar("5 F5 - Default ");
    const PromptAnswer a = AskAcceptPrint("[M1901KM2002L]ACCEPT (Y/N/P): [H]<C{ 5 8}000001296>");
    if (a.escaped) return kEditorBack;
    if (a.key == kKeyF8) return kEditorLeave;
    if (a.key == kKeyF5) {
      if (AskReset()) {
        state.current = defaults;
        state.current.first.key = "I2";
        state.current.second.key = "I3";
        options = state.current.second;
        build();
      }
      continue;
    }
    if (a.letter == 'Y') {
      for (int k = 1; k <= kLayoutOptionCount; ++k) LayoutOption(state.current.second, k) = LayoutOption(options, k);
      return kEditorSaved;
    }
    if (a.letter == 'N') {
      const CycleEnd end = EditFieldCycle(fields, 0, true, [&](size_t k) {
        const std::string code = CheckLayoutOption(static_cast<int>(k) + 1, LayoutOption(options, static_cast<int>(k) + 1));
        if (!code.empty()) Message(code);
        return code.empty();
      });
      if (end == CycleEnd::Undo) return kEditorLeave;
      continue;
    }
    if (a.letter == 'P') {
      InvoiceFormLayout sample = state.current;
      for (int k = 1; k <= kLayoutOptionCount; ++k) LayoutOption(sample.second, k) = LayoutOption(options, k);
      PrintSample(state, sample);
      build();
      continue;
    }
    Message("099");
  }
}

// The current pair written as "I2"+"I3" in one unit of work.
int16_t WriteCustomizedPair(CustomizedInvoiceState& state) {
  UnitOfWork unit;
  ReadWriteInvoiceLayout(kCustomizedLayout, state.current.first, state.current.second, 1);
  if (Shared().FileStatus != kStatusOk) return Shared().FileStatus;
  return unit.Commit();
}

}  // namespace

int EditCustomizedInvoice(CustomizedInvoiceState& state) {
  if (state.load) {
    ReadInvoiceLayoutOrDefault(kCustomizedLayout, state.current);
    state.load = false;
  }
  InvoiceFormLayout defaults;
  ReadInvoiceLayoutOrDefault(kDefaultLayout, defaults);
  while (true) {
    FirstScreen first(state, defaults);
    const int result = first.Run();
    if (result != kEditorSaved) return result;
    const int second = SecondScreen(state, defaults);
    if (second == kEditorBack) continue;
    if (second == kEditorLeave) return second;
    const int16_t status = WriteRetryingWhenBusy("S/I OPTIONS FOR " + ProgramShared().CompanyCode,
                                                 [&] { return WriteCustomizedPair(state); });
    if (status != kStatusOk) {
      if (status != kStatusBusy)
        Message("", "The customized invoice could not be written (error " + std::to_string(status) + ").");
      return kEditorLeave;
    }
    return kEditorSaved;
  }
}

}  // namespace suite::bilkeep
