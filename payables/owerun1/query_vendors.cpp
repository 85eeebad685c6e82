// Query Vendors (selection 1): one vendor's master data and balances, then its
// invoices, discount-not-allowed entries, open credits, payments and specific credits
// in date order with their payment states, on the screen or as a printed copy.
// With the options' transactions-by-generation flag the listing is by generation
// (period code): the current one, all, or a range; otherwise it lists the open
// entries and the current period's payments and credits. Nothing is written and no
// record is locked.
#include "payables/owerun1/owerun1.h"

#include <string>
#include <vector>

#include "common/frame/module_frame.h"
#include "common/records/suite_records.h"
#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_menu.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_reports.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "payables/owerun1/vendor_query_rules.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// The vendor summary: screen 1 of the vendor layout, shown only.
const std::string_view kVendorQueryScreenDefinition =
    "2,\"Name\",2,32,25,\"0\",000\n"
    "3,\"Address 1\",3,32,25,\"0\",000\n"
    "4,\"Address 2\",4,32,25,\"0\",000\n"
    "5,\"Address 3\",5,32,25,\"0\",000\n"
    "6,\"Postal Code\",6,32,10,\"0\",000\n"
    "7,\"Telephone\",8,25,14,\"0\",000\n"
    "8,\"Calendar YTD Purchases\",13,25,13,\"0\",000\n"
    "9,\"Calendar YTD Payments\",14,25,13,\"0\",000\n"
    "25,\"Fiscal YTD Purchases\",13,42,13,\"0\",000\n"
    "26,\"Fiscal YTD Payments\",14,42,13,\"0\",000\n"
    "10,\"Current Balance\",16,25,13,\"0\",000\n"
    "11,\"Last Check Number\",13,68,8,\"0\",000\n"
    "12,\"Last Check Date\",14,68,8,\"0\",000\n"
    "13,\"Last Check Amount\",15,68,11,\"0\",000\n"
    "23,\"Contact\",9,25,25,\"0\",000\n"
    "28,\"Pending\",17,25,13,\"0\",000\n"
    "0,0,0,0,0,,000\n";

// Asks for a vendor, shows its summary and lists its entries on the screen or in print.
// QueryVendors reads the vendor record and acts on the answer ShowVendorSummary brings back;
// ListVendorTransactions then reads the vendor's invoices and details once and filters them for
// each generation. Row, line and page counts live in a Listing made anew for each listing. Prompts
// leave their answers in the shared screen state, so the key and the input result are read before
// another prompt can replace them. When a vendor is done, the next one in key order is offered.
constexpr int kQueryScreen = 1;
constexpr int kQueryMarkupLine = 20;
constexpr int kQueryReport = 2;
constexpr int kPrintWidth = 132;
constexpr int kPrintPageLines = 60;
constexpr int kBeginningHelp = 232;
constexpr int kEndingHelp = 233;

// Two widths exist: a width other than 55 gets the rule of 79. The strings are static, so the
// returned reference stays valid.
const std::string& Rule(size_t width) {
  static const std::string rule79(79, '\xC4');
  static const std::string rule55(55, '\xC4');
  return width == 55 ? rule55 : rule79;
}

const std::vector<std::string>& SummaryLabels() {
  static const std::vector<std::string> labels = {
      "[M0301KL]Address...............:[M0601L]Postal Code...........:[M0801L]",
      "Telephone Number......:[R]Contact...............:",
      "[M1129]Calendar        Fiscal         * * Last Check * *[M1225L]" + Rule(55) + "[R]",
      "YTD Purchases.........:[M0060]Number:[R]",
      "YTD Payments..........:[M0060]Date..:[R]",
      "[M0060]Amount:[R]",
      "Current Balance.......:[R]",
      "Pending...............:<>"};
  return labels;
}

// The title goes into the headings of printed pages; the screen listing does not show it.
std::string QueryTitle() {
  return ProgramShared().ModuleCode == "PO" ? "Purchase Order Query Vendor" : "Query Vendor";
}

// The whole array is copied by its bounds, not up to a terminator, so padding at its end is passed
// on as well.
std::string PrinterNumbers() {
  const auto& numbers = SuiteCopies().PrinterNumber;
  return std::string(numbers.begin(), numbers.end());
}

// The rule on row 19 and the answer line on row 20: 0 left, 1 "P" (print), -1 go on.
int AskContinueOrPrint(const std::string& message, bool printAllowed) {
  auto& screen = SharedScreen();
  ShowMarkup("[M1901KL]" + Rule(79) + "<>");
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M2003K]" + MarkupLiteral(message + "Press " + kEnterGlyph + " to continue.  ") +
                        (printAllowed ? MarkupLiteral("'P' to print a copy. ") + "<C000001>" : "<I008001>");
  // Cleared first, so that a "P" left from an earlier prompt cannot be taken for this answer.
  screen.EditText.clear();
  screen.EditTextAllowed.clear();
  screen.EditTextLength = 1;
  InputText();
  screen.EditTextLength = 0;
  // A result above 1 counts as leaving, whatever was typed; after that "P" in either case prints,
  // and other text or none goes on.
  const int result = screen.InputResult > 1 ? 0 : (screen.EditText == "P" || screen.EditText == "p") ? 1 : -1;
  ClearScreenRows(19, 20);
  return result;
}

// Two digits typed at a prompt; the value keeps its digits when the prompt is left.
std::string EnterTwoDigits(const std::string& prompt, int row, int column, const std::string& value,
                           const std::string& prefix, int help) {
  auto& screen = SharedScreen();
  // An "@" in the prompt marks where the field stands; without one the field follows the text.
  // "Beginning Generation: " has 22 characters, so from column 1 its field starts at column 23.
  const size_t at = prompt.find('@');
  const int fieldColumn =
      at == std::string::npos ? column + static_cast<int>(prompt.size()) : column + static_cast<int>(at);
  screen.MarkupStart = 0;
  // The help number is added only when there is one: the beginning generation, with its field at
  // column 23 and help 232, gives "<N002302232>".
  screen.MarkupText() = prefix + "[M" + TwoDigits(row) + TwoDigits(column) + "ZL]" + MarkupLiteral(prompt) + "<N00" +
                        TwoDigits(fieldColumn) + "02" + (help > 0 ? ZeroPadInteger(help, 3) : "") + ">";
  screen.EditNumber = DigitsValue(value);
  InputNumber();
  const double typed = screen.EditNumber;
  // A number that does not fit two digits is dropped and the earlier value kept; otherwise 5 comes
  // back as "05".
  if (typed < 0 || typed > 99) return value;
  return ZeroPadInteger(static_cast<long>(typed), 2);
}


// A range of generations; false when the beginning generation is left.
bool EnterGenerationRange(std::string& begin, std::string& end, int row, const std::string& prefix) {
  // Both values are changed as they are typed, so they keep the last entries even when the
  // function returns false.
  auto& screen = SharedScreen();
  ShowMarkup("[M" + TwoDigits(row) + "01K]Query by Range of Generations<>");
  for (;;) {
    begin = EnterTwoDigits("Beginning Generation: ", row + 2, 1, begin, prefix, kBeginningHelp);
    if (IsBackKey(screen.LastKey) || screen.InputResult > 1) return false;
    end = EnterTwoDigits("Ending Generation...: ", row + 4, 1, end, prefix, kEndingHelp);
    // Leaving the ending generation goes back to the beginning one, which still holds what was
    // typed.
    if (IsBackKey(screen.LastKey) || screen.InputResult > 1) continue;
    // Compared as text, which gives the numeric order only because both have two digits: "09"
    // comes before "10", whereas "9" would not.
    if (begin > end) {
      ShowPayablesMessage("078");
      continue;
    }
    return true;
  }
}

// The generations to list; false when the list is left.
bool ChooseGenerations(std::string& begin, std::string& end, int row, const std::string& prefix, char& choice) {
  const std::vector<std::string> items = {"C - Current Transactions<231>", "A - All Transactions",
                                          "R - Range Of Generations"};
  for (;;) {
    // Cleared on each pass, because a range that was left comes back to the list; the five rows
    // are those the range's heading and two prompts use, 5 to 9 when `row` is 5.
    ClearScreenRows(row, row + 4);
    const int chosen = ChooseFromList(3, 1, 0, 3, 2, 0, 0, 0, 0, 1, items, "CAR<<Select Transactions>", prefix);
    if (chosen < 1) return false;
    // The letters stand in the order of the items, so the second choice gives 'A'; a new item
    // needs its letter at the same place.
    choice = "CAR"[chosen - 1];
    if (choice == 'C') {
      begin = end = PayablesShared().PeriodCode;
      return true;
    }
    if (choice == 'A') {
      begin = "00";
      end = "99";
      return true;
    }
    // When the beginning generation is left, the loop offers the list again instead of giving up
    // the listing.
    if (EnterGenerationRange(begin, end, row, prefix)) return true;
  }
}

// The vendor's invoices (invoice key 3) and details (detail key 3, grouped by key value).
VendorActivity ReadVendorActivity(const std::string& vendorId) {
  VendorActivity activity;
  // The padding keeps vendors apart: "AB" becomes "AB" and four blanks, so keys of a vendor "ABC"
  // fall outside the range. The FF bytes of the upper bound take in the keys that begin with this
  // vendor.
  const std::string vendor = PadText(vendorId, 6);
  int16_t status = PassOverKeyRange(kInvoiceSlot, 3, vendor, vendor + std::string(6, '\xFF'), [&](const PassEntry& e) {
    activity.invoices.push_back({e.position, e.record});
    return true;
  });
  if (status != kStatusOk) ReportPayablesFileError();
  std::string lastKey;
  status = PassOverKeyRange(kDetailSlot, 3, vendor, vendor + std::string(15, '\xFF'), [&](const PassEntry& e) {
    // A new group starts whenever the key value changes, which works because equal keys follow
    // each other in the pass: K1, K1, K2 gives a group of two and a group of one.
    if (activity.detailGroups.empty() || e.key != lastKey) activity.detailGroups.emplace_back();
    activity.detailGroups.back().push_back(e.record);
    lastKey = e.key;
    return true;
  });
  if (status != kStatusOk) ReportPayablesFileError();
  return activity;
}

// `firstRow`, `lastRow` and `row` serve the screen, `lines` and `pages` the printed copy.
// QueryVendors keeps one with the account tables and the generation flag, and copies it for each
// listing.
struct Listing {
  std::string vendorRecord;
  bool print = false;
  bool byGeneration = false;
  char choice = 'C';
  AccountTable apAccounts{}, cashAccounts{};
  int firstRow = 7, lastRow = 18;
  int row = 7;
  int lines = 1, pages = 0;
};

// The values must stand in the order of the markup's nine fields. The number is cut to the 14
// columns its field has.
void ShowEntry(const VendorQueryEntry& e, int row) {
  std::string number = e.number.substr(0, 14);
  int16_t date = e.date, entryDate = e.entryDate, due = e.dueDate, discountDate = e.discountDate;
  double amount = e.amount, discount = e.discount;
  int16_t taken = e.discountTaken ? -1 : 0;
  std::string state = e.state;
  InputField("<A" + TwoDigits(row) + "0114D001608D002508Q003312D004608Q005412Y006701D006908A007802!",
             {number, date, entryDate, amount, due, discount, taken, discountDate, state});
}

void PrintLines(Listing& l, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    ReportLine(line);
    // Counted here because the page change and the report break go by this number; a line printed
    // past this function would have to be counted too.
    ++l.lines;
  }
}

void PrintEntry(Listing& l, const VendorQueryEntry& e, const std::string& title, bool newGeneration) {
  // No page yet means this is the first entry, the one time the vendor's block is printed; later
  // pages start with a blank line and the column headings.
  if (l.pages == 0) {
    PrintPayablesHeading(kPrintWidth, l.lines, l.pages, title);
    PrintLines(l, VendorQueryBlock(l.vendorRecord));
    PrintLines(l, VendorQueryEntryHeadings());
  } else if (l.lines > kPrintPageLines || newGeneration) {
    PrintPayablesHeading(kPrintWidth, l.lines, l.pages, title);
    PrintLines(l, {""});
    PrintLines(l, VendorQueryEntryHeadings());
  }
  PrintLines(l, VendorQueryEntryLines(e, l.apAccounts, l.cashAccounts));
}

// Lists the vendor's entries: 0 when the listing was left (the same vendor is shown
// again), else -1. `previous` is the result of the last screen listing of the query.
int ListVendorTransactions(Listing& l, int& previous) {
  auto& screen = SharedScreen();
  const std::string title = QueryTitle();
  const std::string vendorId = GetField(kVendorSlot, kVenId, l.vendorRecord);
  if (l.print) {
    ShowMarkup("[M1801KL]" + Rule(79) + "<>");
    ShowMarkup("[M2001L]<>");
    ChooseReportOutput(kQueryReport, PrinterNumbers());
    if (screen.InputResult == 400) return 0;
    int status = 0;
    OpenReportOutput(status);
    if (status != 0) {
      ShowPayablesMessage("", SharedReport().Problem.empty() ? "The report output cannot be opened." : SharedReport().Problem);
      return 0;
    }
    SetReportWidth(kPrintWidth);
    l.lines = 1;
    l.pages = 0;
  }
  // Without generations both ends are the current period, so the loop below runs exactly once.
  std::string begin = PayablesShared().PeriodCode, end = begin;
  if (l.byGeneration && !ChooseGenerations(begin, end, 5, "", l.choice)) {
    // The report is already open at this point, so leaving the generation list has to end it
    // first.
    if (l.print) PrintReportEnd(l.lines, "Query Vendor");
    return 0;
  }
  const bool rangeMode = l.byGeneration && (l.choice == 'A' || l.choice == 'R');
  // The listing by generation gives up a row at the top and one at the bottom: rows 8 to 17 hold
  // ten entries, rows 7 to 18 twelve.
  l.firstRow = l.byGeneration ? 8 : 7;
  l.lastRow = l.byGeneration ? 17 : 18;
  if (!l.print) {
    ClearScreenRows(3, 21);
    ShowMarkup("[M0301KLM" + std::string(l.byGeneration ? "04" : "03") +
               "78]P[R] * * * * Invoice * * * *    Entry  * * * * Due * * * *  * * * Discount * * * a[R]"
               " Number[S10]Date     Date      Amount     Date      Amount  Tak  Date   y [R]" +
               Rule(79) + "<>");
  }
  if (l.byGeneration) {
    ShowMarkup("[M1101KL]Please wait, searching Transaction File...<>");
    if (!l.print) ShowMarkup(std::string("[M0301]") + (l.choice == 'C' ? "Current Generation" : "Generation") + "<>");
  }
  // Read once before the loop; each generation is picked from the same records, so a range costs
  // no further file passes.
  const VendorActivity activity = ReadVendorActivity(vendorId);
  if (l.byGeneration) ShowMarkup("[M1101K]<>");

  VendorQueryFilter filter;
  filter.byGeneration = l.byGeneration;
  filter.choice = l.choice;
  filter.currentPeriod = PayablesShared().PeriodCode;
  int highest = 0;
  bool listedAny = false, shownPrevious = false, shownLast = false;
  l.row = l.firstRow;
  for (int g = static_cast<int>(DigitsValue(begin));; ++g) {
    filter.generation = ZeroPadInteger(g, 2);
    const std::string pageTitle = !l.byGeneration     ? title
                                  : l.choice == 'C'   ? title + " for Current Generation"
                                                      : title + " for Generation " + filter.generation;
    // Asked at the start of the next generation, not at the end of the last, so the final one gets
    // the closing prompt instead. A generation without entries causes no pause.
    if (!l.print && shownPrevious) {
      if (AskContinueOrPrint("No more for this generation...", false) == 0) return 0;
      ClearScreenRows(l.firstRow, l.lastRow);
      l.row = l.firstRow;
    }
    bool shownThis = false;
    bool stopped = false;
    for (const VendorQueryEntry& e : VendorQueryEntries(activity, filter, highest)) {
      if (l.print) {
        // A break in the report ends both loops through `stopped`, and the report is still closed
        // below.
        if (CheckReportBreak(l.lines) != 0) {
          stopped = true;
          break;
        }
        // True for the first entry of a generation when an earlier one has printed something,
        // which puts each later generation on a new page.
        PrintEntry(l, e, pageTitle, listedAny && !shownThis);
      } else {
        // The pause comes when another entry needs a row, so a listing that just fills the screen
        // goes straight to the closing prompt.
        if (l.row > l.lastRow) {
          if (AskContinueOrPrint("Screen Full...", false) == 0) return 0;
          ClearScreenRows(l.firstRow, l.lastRow);
          l.row = l.firstRow;
        }
        if (rangeMode && !shownThis) ShowMarkup("[M0313]" + MarkupLiteral(filter.generation) + "<>");
        ShowEntry(e, l.row++);
      }
      shownThis = true;
      listedAny = true;
    }
    shownPrevious = !l.print && shownThis;
    shownLast = shownThis;
    // "All" runs from 00 to 99 but stops at the highest generation: with `highest` at 12 the loop
    // ends after generation 12.
    if (stopped || g + 1 > static_cast<int>(DigitsValue(end)) || g + 1 > highest) break;
  }

  if (l.print) {
    PrintReportEnd(l.lines, "Query Vendor");
    if (!listedAny && l.byGeneration && l.choice == 'R') ShowPayablesMessage("116");
    // A printed copy ends with -1 even when it was stopped; QueryVendors shows the summary again
    // after it in any case.
    return -1;
  }
  if (!shownLast) {
    if (l.byGeneration && l.choice == 'R') {
      ShowPayablesMessage("116");
      return previous;
    }
    ShowMarkup("[M1101Z]<>");
    ShowMarkup("[M1105ZL]No Transactions To List...<>");
  }
  previous = AskContinueOrPrint("End Of Invoices...", false);
  return previous;
}

// The vendor's summary: -1 list on the screen, 1 print, 0 the next vendor.
int ShowVendorSummary(const std::string& vendorRecord) {
  auto& screen = SharedScreen();
  ClearScreenRows(3, 21);
  auto& markup = screen.MarkupLines;
  const auto& labels = SummaryLabels();
  for (size_t k = 0; k < labels.size(); ++k) markup[k] = labels[k];
  screen.MarkupStart = 0;
  ShowMarkup();
  // Has to come before ShowFormFields, which is given the form but not the record.
  FieldToText(kVendorSlot, vendorRecord, 1, kQueryScreen);
  PayablesForm form;
  form.slot = kVendorSlot;
  form.screen = kQueryScreen;
  form.start = 1;
  ShowFormFields(form);
  return AskContinueOrPrint("", true);
}

// The vendor after the current one in key order, the first after the last.
std::string NextVendorId(const std::string& vendorId) {
  auto& s = Shared();
  // Places the file on the current vendor's key, from which the next seek steps on.
  SeekExactKey(kVendorSlot, 1, VendorKey(vendorId));
  s.FileSlot = kVendorSlot;
  s.RecordOperation = kSeekNext;
  SeekKey();
  // Past the last key the search starts over at the first, so the offered vendors go round.
  if (s.FileStatus >= kStatusEndOfKey) {
    s.RecordOperation = kSeekFirst;
    SeekKey();
  }
  // Not found, end of key and an empty file are expected outcomes here and are not reported;
  // without an entry the result is six blanks.
  if (s.FileStatus > kStatusKeyNotFound && s.FileStatus != kStatusEndOfKey && s.FileStatus != kStatusNoEntries)
    ReportPayablesFileError();
  return EntryFound(s.FileStatus) ? PadText(s.Files.KeyValue[kVendorSlot], 6) : std::string(6, ' ');
}

}  // namespace

void QueryVendors() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  // Loaded once for the whole selection; the account tables and the flag are the same for each
  // vendor.
  Listing base;
  base.byGeneration = PayablesShared().TransactionsByGeneration == 'Y';
  std::vector<std::string> unused;
  LoadAPAccounts(unused, base.apAccounts);
  LoadCashAccounts(unused, base.cashAccounts);
  LoadScreenDefinition(kVendorSlot, kQueryScreen, kQueryMarkupLine, kVendorQueryScreenDefinition);
  std::string vendorId(6, ' ');
  int previous = 0;
  ShowMarkup("[C]<>");
  for (;;) {
    ShowMarkup("[M0101LK]<>");
    ClearScreenRows(2, 21);
    SetHotKeyBar("0 F10 - Menu ");
    const int16_t found = EnterVendorID(vendorId, 2, 1, "Vendor ID.............: ", "{2 0*0}");
    SetHotKeyBar(kStandardHotKeyBar);
    const int key = screen.LastKey;
    // F10 is the one way out of the selection; leaving the prompt otherwise, or a blank ID, asks
    // again.
    if (key == kKeyF10 || key == kKeyShiftF10) {
      screen.InputResult = static_cast<int16_t>(key);
      ShowPayablesMenu();
      return;
    }
    if (found == kVendorPromptLeft || IsBlankText(vendorId)) continue;
    std::string vendor;
    if (found == kStatusOk) {
      s.FileSlot = kVendorSlot;
      ReadRecord();
      if (s.FileStatus != kStatusOk) ReportPayablesFileError();
      vendor = s.Files.RecordBuffer[kVendorSlot];
    }
    // A record that begins with the byte FF is treated like a vendor that was not found.
    if (found != kStatusOk || (!vendor.empty() && vendor[0] == '\xFF')) {
      ShowPayablesMessage("019");
      // When the search missed but stopped on a key, that vendor is offered at the next prompt;
      // otherwise the prompt starts blank.
      const bool stoppedOnOne = found == kStatusKeyNotFound && !s.Files.KeyValue[kVendorSlot].empty();
      vendorId = stoppedOnOne ? PadText(s.Files.KeyValue[kVendorSlot], 6) : std::string(6, ' ');
      continue;
    }
    // The same vendor's summary returns after a printed copy and after a listing that was left; a
    // screen listing that ran through, or leaving the summary, goes on to the next vendor.
    for (;;) {
      const int answer = ShowVendorSummary(vendor);
      if (answer == 0) break;
      // A fresh copy, so rows, line and page counts and the choice of generations do not carry
      // over from the listing before.
      Listing listing = base;
      listing.vendorRecord = vendor;
      listing.print = answer == 1;
      const int result = ListVendorTransactions(listing, previous);
      if (answer == -1 && result != 0) break;
    }
    vendorId = NextVendorId(vendorId);
  }
}

}  // namespace suite
