// Print Invoices (the invoicing reports program's selection 1): which invoices
// (current ones, the backorder remainders, or posted ones printed again), on which
// form (the standard invoice, the second standard form, the customised invoice),
// the range of invoice numbers, whether the invoice message is printed, the output;
// then the print, and the choice again until the user leaves.
#include <string>
#include <vector>

#include "common/records/suite_records.h"
#include "invoicing/lib/invoicing_records.h"
#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/invoicing_shared.h"
#include "invoicing/printing/print_invoices.h"
#include "invoicing/reports/invoicing_reports.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int kCancelled = 400;
constexpr int kPrintInvoicesReport = 12;  // the "Print Invoices" printer of the workstation

// A pop-up of fixed lines; the choice, or 0 when it was left (`key` the key).
int Choose(const std::string& definition, const std::vector<std::string>& lines, int16_t& key) {
  key = ChooseFromPopupMenu(definition, lines, OtherMenuKeys::ChooseAgain);
  return key >= 1 && key <= static_cast<int16_t>(lines.size()) ? key : 0;
}

// The text of a pop-up line, for the row that shows the choice.
std::string LineText(const std::string& line) {
  return TrimTrailingBlanks(line.substr(1, line.rfind('<') == std::string::npos ? std::string::npos : line.rfind('<') - 1));
}

// Whether the invoice message holds any text.
bool MessageOnFile() {
  InvoiceMessageRecord message;
  ReadWriteInvoiceMessage(message, 0);
  for (const std::string& line : message.lines)
    if (!IsBlankText(line)) return true;
  return false;
}

// The range of invoice numbers: a blank beginning starts at the first invoice, a
// blank end runs to the last. False when the user left it.
bool EnterRange(char status, std::string& first, std::string& last) {
  while (true) {
    first = std::string(kInvoiceNumberLength, ' ');
    if (!EnterInvoiceNumberField("[M0901KL]Beginning Invoice Number:<C{2}002706004>", status, false, first))
      return false;
    last = first;
    if (!EnterInvoiceNumberField("[M1001KL]Ending Invoice Number...:<C{2}002706005>", status, false, last)) continue;
    if (IsBlankText(last)) last = std::string(kInvoiceNumberLength, '9');
    if (!IsBlankText(first) && PadText(first, kInvoiceNumberLength) > PadText(last, kInvoiceNumberLength)) {
      ShowArMessage("109", "", PromptEnterToContinue());
      continue;
    }
    return true;
  }
}

void ShowChoice(int row, const std::string& text) {
  ShowMarkup("[M" + TwoDigits(row) + "01KH]" + MarkupLiteral(text) + "[L]<>");
}

}  // namespace

void PrintInvoicesFrontEnd() {
  auto& screen = SharedScreen();
  screen.HelpFileName = "ARHELP3";
  SetHelpFiles();
  while (true) {
    SetHotKeyBar("0 F10 - Menu");
    ShowMarkup("[C]<>");
    const std::vector<std::string> runs = {" C - Current Invoices <001>", " B - Backorder Invoices <001>",
                                           " P - Previously Posted Invoices <001>"};
    int16_t key = 0;
    const int run = Choose("{  0*0}01Y01021052009620103CBP<< Print Options >", runs, key);
    if (run == 0) {
      if (key == kKeyShiftF10) screen.InputResult = kKeyShiftF10;
      ShowReceivablesMenu();
      return;
    }
    const char runKind = run == 1 ? kPrintCurrent : run == 2 ? kPrintBackorder : kPrintPosted;
    const char status = runKind == kPrintPosted ? kPostedInvoice : kCurrentInvoice;
    ShowChoice(3, LineText(runs[static_cast<size_t>(run - 1)]));

    const std::vector<std::string> forms = {" I - Standard Invoice <002>", " S - Second Standard Form <002>",
                                            " C - Customized Invoice <002>"};
    const int form = Choose("{  0}01Y01021082012620103ISC<< Invoice Form >", forms, key);
    if (form == 0) continue;
    const char formLetter = form == 1 ? 'I' : form == 2 ? 'S' : 'C';
    ShowChoice(5, LineText(forms[static_cast<size_t>(form - 1)]));

    std::string first, last;
    if (!EnterRange(status, first, last)) continue;

    bool withMessage = false;
    if (MessageOnFile()) {
      screen.MarkupStart = 0;
      screen.MarkupText() = "[M1201KL]Print the Invoice Message (Y/N):[H]<Y004101006>";
      screen.MarkupLines[1].clear();
      screen.YesNoAnswer = -1;
      AskYesNo();
      if (screen.InputResult > 1) continue;
      withMessage = screen.YesNoAnswer == -1;
    }

    const auto& numbers = SuiteCopies().PrinterNumber;
    ChooseReportOutput(kPrintInvoicesReport, std::string_view(numbers.data(), numbers.size()));
    if (screen.InputResult == kCancelled) continue;
    PrintInvoices(first, last, status, runKind, formLetter, withMessage);
  }
}

}  // namespace suite
