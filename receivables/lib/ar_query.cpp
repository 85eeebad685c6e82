// Query customer accounts; see ar_query.h.
#include "receivables/lib/ar_query.h"

#include <cstdio>
#include <string>

#include "common/records/suite_records.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/reports/report_columns.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Lets the user look up a customer by ID, shows that customer's screen, then pages through the
// transactions and prints a copy of either on request. QueryCustomerAccounts holds the outer loop
// and passes a customer that was found to QueryTransactions, which settles the selection and
// leaves reading and paging to ListTransactions. The return values steer the user: they say
// whether to go back to the ID field, the selection menu or the customer screen. Prompts share one
// screen state, so the markup and edit fields must be set before the input call and InputResult,
// LastKey and EditText read after it. Screen and printer have their own line layouts but share the
// type names, the money picture and the adjusted balance.
constexpr int kReportCancelled = 400;
constexpr int kLinesPerPage = 8;  // rows 9 to 16
constexpr int kFirstListRow = 9;
const char* const kReportTitle = "Query Customer Accounts";

// Code-page-437 box characters of the list frame.
const std::string kVertical = "\xB3";
const std::string kHorizontal = "\xC4";

// The value right-aligned in the picture "#...#.##" with `whole` places before the
// point; too wide a value comes back whole with "%" in front, never cut.
std::string Picture(double value, int whole, int decimals) {
  // With 9 and 2 this builds "#########.##", twelve characters, which is exactly the amount column
  // of the screen list; 2 and 2 give the five of the rate column. A change to either side needs
  // the other changed too.
  const std::string picture = std::string(static_cast<size_t>(whole), '#') +
                              (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '#') : "");
  return FormatPicture(value, picture, {.markOverflow = true});
}

std::string Fit(std::string_view text, size_t width) { return PadText(text, width); }

// Column widths of the screen list: invoice, type, product code, three dates,
// rate, amount, comment.
constexpr size_t kScreenWidths[] = {6, 11, 2, 8, 8, 8, 5, 12, 10};

// Repeats the horizontal stroke for each column width, with the middle piece between columns and
// the right piece after the last. The widths add up to 70 and the ten joints bring the line to the
// full 80 columns.
std::string FrameLine(const std::string& left, const std::string& middle, const std::string& right) {
  std::string line = left;
  for (size_t k = 0; k < std::size(kScreenWidths); ++k) {
    for (size_t n = 0; n < kScreenWidths[k]; ++n) line += kHorizontal;
    line += k + 1 < std::size(kScreenWidths) ? middle : right;
  }
  return line;
}

// Cells are matched to kScreenWidths by position. Missing cells become blanks and cells beyond the
// ninth are ignored, so the bars line up with FrameLine however few cells are passed.
std::string BarredLine(const std::vector<std::string>& cells) {
  std::string line = kVertical;
  for (size_t k = 0; k < std::size(kScreenWidths); ++k)
    line += Fit(k < cells.size() ? cells[k] : "", kScreenWidths[k]) + kVertical;
  return line;
}

// No cells at all gives a row of blanks between bars, used both to draw the frame and to wipe
// unused rows of a page.
std::string EmptyListLine() { return BarredLine({}); }

// Row 9 gives "[M0901]" in front of the text. The text goes through MarkupLiteral because it can
// hold record data, which must not be read as markup.
std::string ShowLine(int row, const std::string& text) {
  return "[M" + TwoDigits(row) + "01]" + MarkupLiteral(text) + "<>";
}

// The values are matched to the field specifications in the markup by position, so the two lists
// must keep the same order and length.
void ShowDisplayField(const std::string& markup, std::initializer_list<FieldRef> values) {
  InputField(markup, values);
}

std::string OneChar(char c) { return std::string(1, c); }

// ---- the customer screen -----------------------------------------------------

void ShowCustomerScreen(const CustomerRecord& c) {
  SetHotKeyBar("0 F10 - Done");
  ShowMarkup("[C]<>");
  // The array index is the screen row less one. The empty tenth entry keeps row 10 free and is
  // skipped when the labels are drawn, so removing it would shift the labels below away from their
  // values.
  const char* left[] = {"Customer ID.....:", "Name............:", "Address.........:", "Address.........:",
                        "City, ST........:", "ZIP Code........:", "Telephone.......:", "Contact.........:",
                        "Salesperson.....:", "", "Customer Class..:", "Account Type....:", "Terms Code......:",
                        "Service Chg Code:", "Sales Tax Code..:", "Discount Percent:", "Credit Limit....:",
                        "Balance Forward.:"};
  for (int row = 1; row <= 18; ++row)
    if (*left[row - 1] != '\0') ShowMarkup("[M" + TwoDigits(row) + "01L]" + left[row - 1] + "<>");
  const char* middle[] = {"Ship-To.:", "Dunning.:", "Stmts...:", "Invoices:"};
  for (int k = 0; k < 4; ++k) ShowMarkup("[M" + TwoDigits(11 + k) + "33L]" + middle[k] + "<>");
  // The name stands two columns right of the one-letter account type that the field list below
  // puts in row 12, so code and name read together.
  ShowMarkup("[M1221L]" + AccountTypeName(c.accountType) + "<>");
  const char* headings[] = {"Debits", "Credits", "Payments", "Service Charges"};
  for (int k = 0; k < 4; ++k) {
    // Four groups of four rows start at rows 1, 5, 9 and 13. The dates therefore land in rows 2,
    // 6, 10 and 14, the rows that the second field list below relies on.
    const int row = 1 + 4 * k;
    ShowMarkup("[M" + TwoDigits(row) + "51H]" + headings[k] + "<>");
    ShowMarkup("[M" + TwoDigits(row + 1) + "51L]Last Date.......:<>");
    ShowMarkup("[M" + TwoDigits(row + 2) + "51L]Last Amount.....:<>");
    ShowMarkup("[M" + TwoDigits(row + 3) + "51L]Year To Date....:<>");
  }
  ShowMarkup("[M1851L]Balance.........:<>");
  ShowMarkup("[M1951L]Pending Invoices:<>");
  ShowMarkup("[M2051L]Adjusted Balance:<>");

  // The record is const, so its values are copied into local variables for the field references;
  // single characters become one-letter strings on the way.
  std::string id = c.id, name = c.name, a1 = c.address1, a2 = c.address2, city = c.cityState, zip = c.zip,
              phone = c.telephone, contact = c.contact, sales = c.salesperson, cls = OneChar(c.customerClass),
              type = OneChar(c.accountType), terms = OneChar(c.termsCode), service = OneChar(c.serviceChargeCode),
              tax = c.taxCode, ship = OneChar(c.hasShipTo), dunning = OneChar(c.dunningNotices),
              statements = OneChar(c.printStatements), invoices = OneChar(c.printInvoices);
  double discount = c.discountPercent, limit = c.creditLimit, forward = c.balanceForward;
  // Twenty-one specifications take twenty-one values: the left column from top to bottom, then the
  // four flags of the middle column. A field added to the markup needs its value at the same place
  // in the list.
  ShowDisplayField(
      "<A011906A021925A031925A041925A051925A061910A071912"
      "A081925A091908A111901A121901A131901A141901A151903"
      "Q161906Q171912Q181912A114301A124301A134301A144301!",
      {id, name, a1, a2, city, zip, phone, contact, sales, cls, type, terms, service, tax, discount, limit, forward,
       ship, dunning, statements, invoices});
  int16_t debitDate = c.lastDebitDate, creditDate = c.lastCreditDate, paymentDate = c.lastPaymentDate,
          serviceDate = c.lastServiceChargeDate;
  double debit = c.lastDebitAmount, ytdDebit = c.ytdDebits, credit = c.lastCreditAmount, ytdCredit = c.ytdCredits,
         payment = c.lastPaymentAmount, ytdPayment = c.ytdPayments, service2 = c.lastServiceChargeAmount,
         ytdService = c.ytdServiceCharges, balance = c.balance, pending = c.invoicesPending,
         adjusted = AdjustedBalance(c);
  // Fifteen values, a date and two amounts for each of the four groups and then the three
  // balances, in the order of the rows drawn above.
  ShowDisplayField(
      "<D027208Q036812Q046812D067208Q076812Q086812"
      "D107208Q116812Q126812D147208Q156812Q166812"
      "Q186812Q196812Q206812!",
      {debitDate, debit, ytdDebit, creditDate, credit, ytdCredit, paymentDate, payment, ytdPayment, serviceDate,
       service2, ytdService, balance, pending, adjusted});
}

// ---- printing ----------------------------------------------------------------

void PrintHeading(int& lines, bool withColumns) {
  ReportHeading(SuiteCopies().CompanyName, kReportTitle, ProgramShared().WorkingDate, lines);
  if (!withColumns) return;
  for (const std::string& line : QueryReportColumnHeadings()) ReportLine(line);
  // The heading lines are added to the running count because the page-break check works from it;
  // leaving them out would let a page run over its length.
  lines += static_cast<int>(QueryReportColumnHeadings().size());
}

// Prints the customer block, and the list when `listed` is given.
void PrintCopy(const CustomerRecord& customer, const std::vector<TransactionRecord>* listed) {
  auto& screen = SharedScreen();
  const auto& numbers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(2, std::string(numbers.begin(), numbers.end()));
  // Giving up here comes before the report is opened, so there is nothing to close. Both callers
  // redraw their screen after the return, whether or not a copy was printed.
  if (screen.InputResult == kReportCancelled || screen.InputResult > 1) return;
  ShowMarkup("[M2001KLH]Please wait while printing...<>");
  auto& report = SharedReport();
  report.Title = kReportTitle;
  SetReportWidth(80);
  int status = 0;
  OpenReportOutput(status);
  // A failed open is reported and ends the copy; no line is written and the close at the end is
  // not reached.
  if (status != 0) {
    ShowArMessage("", "The report could not be opened (error " + std::to_string(status) + ").",
                  PromptEnterToContinue());
    return;
  }
  int lines = 0;
  NewReportPage(lines);
  PrintHeading(lines, false);
  for (const std::string& line : QueryReportCustomerLines(customer)) {
    // The check runs before the line is printed. A result of -1 means that a new page was begun,
    // so the heading is repeated first, here without column headings because the customer block
    // has none.
    if (CheckPageBreak(1, lines) == -1) PrintHeading(lines, false);
    ReportLine(line);
    ++lines;
  }
  // The customer screen passes a null pointer and gets the customer block alone; the list prompt
  // passes its transactions.
  if (listed != nullptr) {
    ReportLine("");
    ++lines;
    for (const std::string& line : QueryReportColumnHeadings()) ReportLine(line);
    lines += static_cast<int>(QueryReportColumnHeadings().size());
    for (const TransactionRecord& t : *listed) {
      // From here on a new page repeats the column headings too, so that a list running over
      // several pages stays readable.
      if (CheckPageBreak(1, lines) == -1) PrintHeading(lines, true);
      ReportLine(QueryReportTransactionLine(t));
      ++lines;
    }
    const auto total = QueryReportTotalLines(*listed);
    // Room is asked for all the total lines at once, so that the rule above the sum is not parted
    // from the sum by a page break.
    if (CheckPageBreak(static_cast<int>(total.size()), lines) == -1) PrintHeading(lines, true);
    for (const std::string& line : total) ReportLine(line);
  }
  ReportEnd(kReportTitle);
  CloseReportOutput(status);
}

// ---- the transaction list ----------------------------------------------------

enum class ListEnd { Finished, ToCustomerScreen };

void ShowListScreen(const CustomerRecord& c, QuerySelection selection, int16_t begin, int16_t end) {
  std::string id = c.id, name = c.name, a1 = c.address1, a2 = c.address2, city = c.cityState, zip = c.zip;
  ShowDisplayField("[CM0101L]Customer ID.....:<A011906A012725A015425A025425A035425A045410!",
                   {id, name, a1, a2, city, zip});
  if (selection == QuerySelection::Current) ShowMarkup("[M0201H]Current Transactions<>");
  if (selection == QuerySelection::All) ShowMarkup("[M0201H]All Transactions<>");
  if (selection == QuerySelection::Range)
    ShowMarkup("[M0201H]Range of Transactions[R]" + DateToText(begin) + " - " + DateToText(end) + "<>");
  // The frame is gathered into one string and shown in a single call. The cells of both heading
  // rows follow the order of kScreenWidths, as those of QueryScreenLine do.
  std::string frame = "[M0501KLR]" + MarkupLiteral(FrameLine("\xDA", "\xC2", "\xBF"));
  frame += "[R]" + MarkupLiteral(BarredLine({"", "", "", "Trans.", "  Due", "Discount", "Disc.", "", ""}));
  frame += "[R]" + MarkupLiteral(BarredLine({" Inv#", "Transaction", "PC", "  Date", "  Date", "  Date", "Rate",
                                             "   Amount", " Comment"}));
  for (int k = 0; k < kLinesPerPage; ++k) frame += "[R]" + MarkupLiteral(EmptyListLine());
  frame += "[R]" + MarkupLiteral(FrameLine("\xC0", "\xC1", "\xD9")) + "<>";
  ShowMarkup(frame);
  double adjusted = AdjustedBalance(c);
  ShowDisplayField("[M1801ZL]Adjusted Balance: <Q000014!", {adjusted});
}

void ShowPage(const std::vector<TransactionRecord>& listed, size_t first, size_t count) {
  // All eight rows are written on each page, so a short last page leaves nothing of the page
  // before it. With eleven transactions the second page has first 8 and count 3: rows 9 to 11 show
  // entries 8 to 10, and rows 12 to 16 are cleared. The index is used only while k is below count.
  for (int k = 0; k < kLinesPerPage; ++k) {
    const size_t index = first + static_cast<size_t>(k);
    ShowMarkup(ShowLine(kFirstListRow + k,
                        static_cast<size_t>(k) < count ? QueryScreenLine(listed[index]) : EmptyListLine()));
  }
}

// The page prompt; true for Enter (go on), false for a leaving key. "P" prints
// the list and asks again.
bool PagePrompt(const std::string& prompt, const CustomerRecord& c, const std::vector<TransactionRecord>& listed,
                QuerySelection selection, int16_t begin, int16_t end, size_t first, size_t count) {
  auto& screen = SharedScreen();
  while (true) {
    SetHotKeyBar("5 F5 - Cust Scrn");
    ShowMarkup("[M1901L]" + std::string(80, '\xC4') + "<>");
    // What an earlier prompt left in the shared screen state is cleared here; an old "P" in
    // EditText could otherwise be taken for a new answer.
    screen.MarkupStart = 0;
    screen.MarkupText() = "{5}[M2001L]" + prompt + " TO CONTINUE   'P' TO PRINT A COPY <C000001>";
    screen.MarkupLines[1].clear();
    screen.EditText.clear();
    screen.EditTextLength = 1;
    screen.EditTextAllowed.clear();
    InputText();
    // The key is tested before the text, so F5 or a nonzero result leaves the list even when a
    // letter was typed.
    if (screen.InputResult != 0 || screen.LastKey == kKeyF5) return false;
    if (screen.EditText == "P" || screen.EditText == "p") {
      PrintCopy(c, &listed);
      // Printing writes its own messages over the screen, so the frame and the same page are drawn
      // again before the prompt returns.
      ShowListScreen(c, selection, begin, end);
      ShowPage(listed, first, count);
      continue;
    }
    return true;
  }
}

ListEnd ListTransactions(const CustomerRecord& c, QuerySelection selection, int16_t begin, int16_t end) {
  auto& screen = SharedScreen();
  // The transactions are read once and kept, so the pages and a printed copy show the same set
  // even if the file changes while the user reads.
  const std::vector<TransactionRecord> listed = ReadQueryTransactions(c.id, selection, begin, end);
  ShowListScreen(c, selection, begin, end);
  if (listed.empty()) {
    screen.MarkupStart = 0;
    if (selection == QuerySelection::Current)
      screen.MarkupText() = "[M2001KH]No current transactions found.  Press " + kEnterGlyph + " to continue. <I000000>";
    else if (selection == QuerySelection::Range)
      screen.MarkupText() =
          "[M2001KH]No transactions found in range selected.  Press " + kEnterGlyph + " to continue. <I000000>";
    else
      screen.MarkupText() = "[M2001H]No transactions to list-Press " + kEnterGlyph + " to continue.<I000000>";
    screen.MarkupLines[1].clear();
    screen.EditText.clear();
    InputText();
    // An empty list counts as finished, so QueryTransactions treats it as it does a list read to
    // its end.
    return ListEnd::Finished;
  }
  size_t first = 0;
  while (true) {
    // The subtraction is unsigned and relies on first being below the size. That holds because the
    // empty list has returned above and first moves on only when the page was not the last.
    const size_t count = std::min(listed.size() - first, static_cast<size_t>(kLinesPerPage));
    ShowPage(listed, first, count);
    // Sixteen transactions make two full pages: 0 + 8 is below 16, 8 + 8 reaches it. The second
    // page already carries the end prompt and no blank third page follows.
    const bool last = first + count >= listed.size();
    const std::string prompt = last ? "END OF TRANSACTIONS LIST -- PRESS " + kEnterGlyphShort
                                    : "SCREEN FULL -- PRESS " + kEnterGlyphShort;
    if (!PagePrompt(prompt, c, listed, selection, begin, end, first, count)) return ListEnd::ToCustomerScreen;
    if (last) return ListEnd::Finished;
    first += count;
  }
}

// One date of the range prompt; false when it was left with Escape.
bool AskRangeDate(const std::string& markup, int16_t& date) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
  screen.EditInteger = date;
  InputInteger();
  // The caller's date is changed only after this test, so a prompt that was left keeps the earlier
  // value. A result of 1 still accepts the date.
  if (screen.InputResult > 1) return false;
  date = screen.EditInteger;
  return true;
}

// Steps 4 to 9 for one customer; true to go back to the customer-ID field, false
// for the customer screen.
bool QueryTransactions(const CustomerRecord& c) {
  auto& screen = SharedScreen();
  // Without kept detail there is no selection menu: the list is shown once for current
  // transactions and the user then goes back to the customer ID.
  const bool keepDetail = ArShared().Options.keepDetail == 'Y';
  while (true) {
    QuerySelection selection = QuerySelection::Current;
    // Both dates are declared inside the loop, so an abandoned range does not carry its dates into
    // the next choice. kNoDate leaves that side of the range open.
    int16_t begin = kNoDate, end = kNoDate;
    if (keepDetail) {
      screen.MenuLines.assign(kMenuLineCount, "");
      screen.MenuLines[0] = "03Y00021072411560103CAR<< SELECT TRANSACTIONS >";
      screen.MenuLines[1] = " C - Current Transactions  <256>";
      screen.MenuLines[2] = " A - All Transactions      <256>";
      screen.MenuLines[3] = " R - Range of Transactions <256>";
      int16_t choice = 0;
      ShowPopupMenu(choice);
      ClosePopupMenu();
      // The menu definition is removed once the choice is made, so that the date prompts that
      // follow do not find it in the shared menu lines.
      screen.MenuLines[0].clear();
      // Leaving the menu without one of its three lines goes back to the customer screen, not to
      // the ID field.
      if (choice < 1 || choice > 3) return false;
      selection = choice == 1 ? QuerySelection::Current : choice == 2 ? QuerySelection::All : QuerySelection::Range;
      if (selection == QuerySelection::Range) {
        // Leaving either date prompt starts the loop again and shows the selection menu.
        if (!AskRangeDate("[M0601KL]Beginning Transaction Date: <B002908257>", begin)) continue;
        if (!AskRangeDate("[M0801L]Ending Transaction Date: <B002908258>", end)) continue;
      }
    }
    if (ListTransactions(c, selection, begin, end) == ListEnd::ToCustomerScreen) return false;
    // After all transactions there is nothing more to choose, so the ID field comes next. After a
    // current or range list the menu opens again for another selection on the same customer.
    if (selection == QuerySelection::All || !keepDetail) return true;
  }
}

}  // namespace

// Each name is filled to eleven characters, the width of the type column on screen and paper. The
// code must match exactly, two capitals without padding; an unlisted code gives eleven blanks,
// which keeps the columns in place.
std::string TransactionTypeName(std::string_view type) {
  static const struct {
    const char* code;
    const char* name;
  } names[] = {{"AD", "Adjustment "}, {"BD", "Bad Debt   "}, {"CI", "City Tax   "}, {"CO", "County Tax "},
               {"CR", "Credit     "}, {"EP", "EP Discount"}, {"FR", "Freight    "}, {"MC", "Misc Credit"},
               {"MD", "Misc Debit "}, {"OC", "OCR Credit "}, {"OD", "OCR Debit  "}, {"PA", "Payment    "},
               {"RE", "Return     "}, {"SA", "Sale       "}, {"SC", "Service Chg"}, {"ST", "State Tax  "},
               {"BB", "Beg Balance"}};
  for (const auto& n : names)
    if (type == n.code) return n.name;
  return std::string(11, ' ');
}

// These names have the same fixed width of eleven, and an unlisted letter gives blanks.
std::string AccountTypeName(char accountType) {
  switch (accountType) {
    case 'R': return "Regular    ";
    case 'B': return "Balance Fwd";
    case 'T': return "Temporary  ";
    default: return std::string(11, ' ');
  }
}

// The sum is rounded to cents so that screen and print do not show binary remainders. A balance of
// 250.00 with 75.50 pending gives 325.50.
double AdjustedBalance(const CustomerRecord& customer) {
  return RoundToPlaces(customer.balance + customer.invoicesPending, 2);
}

// Current leaves out status 'C' only. Range looks at the transaction date alone, whatever the
// status, and includes both end dates; with kNoDate at both ends it lists the same as All.
bool TransactionListed(const TransactionRecord& t, QuerySelection selection, int16_t begin, int16_t end) {
  switch (selection) {
    case QuerySelection::Current: return t.status != 'C';
    case QuerySelection::All: return true;
    case QuerySelection::Range:
      return (begin == kNoDate || t.date >= begin) && (end == kNoDate || t.date <= end);
  }
  return false;
}

std::vector<TransactionRecord> ReadQueryTransactions(const std::string& customerId, QuerySelection selection,
                                                     int16_t begin, int16_t end) {
  std::vector<TransactionRecord> listed;
  const int16_t slot = ArShared().TransactionFileSlot;
  // A slot outside the file table yields an empty list instead of a read, and the user then sees
  // the message for no transactions.
  if (slot < 1 || slot > kFileSlots) return listed;
  // The ID is padded to the full six characters given as the key length, so a short ID such as
  // "AB12" is looked up with its trailing blanks.
  ForEachTransactionUnder(slot, PadText(customerId, 6), 6, true,
                          [&](const TransactionRecord& t, const std::string&, int32_t) {
                            if (TransactionListed(t, selection, begin, end)) listed.push_back(t);
                          });
  return listed;
}

// The nine cells follow kScreenWidths. The blank before the one-letter product code fills its
// column of two.
std::string QueryScreenLine(const TransactionRecord& t) {
  return BarredLine({t.invoiceNumber, TransactionTypeName(t.transactionType), " " + OneChar(t.productCode),
                     DateToText(t.date), DateToText(t.dueDate), DateToText(t.discountDate),
                     Picture(t.discountPercent, 2, 2), Picture(t.amount, 9, 2), t.reference});
}

std::vector<std::string> QueryReportCustomerLines(const CustomerRecord& c) {
  // The left text is fitted to 44 characters, so the right-hand labels start in column 45 whatever
  // the length of the value before them.
  auto pair = [](const std::string& left, const std::string& right) { return Fit(left, 44) + right; };
  auto amount = [](double v) { return Picture(v, 10, 2); };
  std::vector<std::string> lines = {
      "Customer ID.....: " + Fit(c.id, 6) + "  " + Fit(c.name, 25),
      "                  " + Fit(c.address1, 25),
      "                  " + Fit(c.address2, 25),
      "                  " + Fit(c.cityState, 25) + "  " + Fit(c.zip, 10),
      pair("Telephone #.....: " + c.telephone, "Ship Addresses..: " + OneChar(c.hasShipTo)),
      pair("Contact.........: " + c.contact, "Dunning Notices.: " + OneChar(c.dunningNotices)),
      pair("Salesperson.....: " + c.salesperson, "Discount Percent: " + Picture(c.discountPercent, 4, 2)),
      pair("Customer Class..: " + OneChar(c.customerClass), "Print Statements: " + OneChar(c.printStatements)),
      pair("Account Type....: " + OneChar(c.accountType) + " " + AccountTypeName(c.accountType),
           "Print Invoices..: " + OneChar(c.printInvoices)),
      "Service Chg Code: " + OneChar(c.serviceChargeCode),
      "Terms Code......: " + OneChar(c.termsCode),
      "Sales Tax Code..: " + c.taxCode,
      pair("Credit Limit....: " + amount(c.creditLimit), "Balance.........: " + amount(c.balance)),
      pair("Balance Forward.: " + amount(c.balanceForward), "Pending Invoices: " + amount(c.invoicesPending)),
      pair("", "Adjusted Balance: " + amount(AdjustedBalance(c))),
      "",
      "-----LAST-----+---DATE---+-----AMOUNT---",
  };
  // The label with its bar takes 16 characters and the date 8, which puts the second bar in column
  // 26, under the plus sign of the heading line.
  auto last = [&](const char* label, int16_t date, double value) {
    lines.push_back(std::string(label) + Fit(DateToText(date), 8) + " | " + amount(value));
  };
  last("Debit         | ", c.lastDebitDate, c.lastDebitAmount);
  last("Credit        | ", c.lastCreditDate, c.lastCreditAmount);
  last("Payment       | ", c.lastPaymentDate, c.lastPaymentAmount);
  last("Service Charge| ", c.lastServiceChargeDate, c.lastServiceChargeAmount);
  lines.push_back("-----YTD------+----------+-----AMOUNT---");
  // Year-to-date rows use the same helper to keep the columns and pass kNoDate because a total has
  // no single date.
  last("Debit         | ", kNoDate, c.ytdDebits);
  last("Credit        | ", kNoDate, c.ytdCredits);
  last("Payment       | ", kNoDate, c.ytdPayments);
  last("Service Charge| ", kNoDate, c.ytdServiceCharges);
  // Trailing blanks are cut, but a line of blanks stays in the list as an empty one. An unused
  // second address therefore still takes its row, and the block has 26 lines for each customer.
  for (std::string& line : lines) {
    const size_t end = line.find_last_not_of(' ');
    line.resize(end == std::string::npos ? 0 : end + 1);
  }
  return lines;
}

std::vector<std::string> QueryReportColumnHeadings() {
  return {"                       Trans.    Due    Discount  Disc.              ",
          " Inv#  Transaction PC   Date     Date     Date    Rate     Amount      Comment ",
          std::string(79, '-')};
}

// The parts add up to 79 characters, the length of the dashed heading rule. The amount starts
// after 56 characters, a figure that QueryReportTotalLines depends on.
std::string QueryReportTransactionLine(const TransactionRecord& t) {
  return Fit(t.invoiceNumber, 6) + " " + Fit(TransactionTypeName(t.transactionType), 11) + " " +
         OneChar(t.productCode) + "  " + Fit(DateToText(t.date), 8) + " " + Fit(DateToText(t.dueDate), 8) + " " +
         Fit(DateToText(t.discountDate), 8) + " " + Picture(t.discountPercent, 3, 2) + " " +
         Picture(t.amount, 9, 2) + " " + Fit(t.reference, 10);
}

std::vector<std::string> QueryReportTotalLines(const std::vector<TransactionRecord>& listed) {
  if (listed.empty()) return {"*** There are no transactions to list for this customer ***"};
  double total = 0;
  // Each amount is rounded before it is added, so the total agrees with the cents printed on the
  // lines above it.
  for (const TransactionRecord& t : listed) total += RoundMoney(t.amount);
  // Three blanks and at most eleven characters of a 32-bit number, with the closing zero, need 15
  // of the 16 places.
  char count[16];
  std::snprintf(count, sizeof count, "   %5d", static_cast<int>(listed.size()));
  // The 56 characters in front place the rule and the sum under the amount column of the
  // transaction lines, both twelve wide.
  return {std::string(56, ' ') + "============",
          Fit(std::string("TOTAL TRANSACTIONS") + count, 56) + Picture(total, 9, 2)};
}

void QueryCustomerAccounts() {
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  while (true) {
    // 1: the customer.
    SetHotKeyBar("0 F10 - Menu");
    ShowMarkup("[C]<>");
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0101KL]Customer ID.....:<A{2 0*0}001906126>";
    screen.MarkupLines[1].clear();
    screen.MenuLines[0] = "01Y000210119145901@@< SELECT CUSTOMER ID >";
    ar.ListRow = 12;
    screen.EditText.clear();
    EnterCustomerIdField();
    screen.MenuLines[0].clear();
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
      // The key is handed on in InputResult, which ShowReceivablesMenu saves on entry. Shift-F10
      // goes straight to the suite menu there, while F10 opens the module menu unless the menu
      // flag is 'N'.
      screen.InputResult = screen.LastKey;
      SetErrorState(0);
      ShowReceivablesMenu();
      // The menu returns here when it is left or when the chosen function belongs to the running
      // program, so this function must end and not ask for another customer.
      return;
    }
    if (IsBlankText(ar.CurrentCustomerId)) continue;
    ReadCustomerRecord(0);
    const int16_t slot = ar.CustomerFileSlot;
    // The found flag is tested first, so the buffer is examined only after a successful read. A
    // deleted record is treated like a missing one.
    if (ar.RecordFoundFlag != -1 || IsDeletedRecord(Shared().Files.RecordBuffer[static_cast<size_t>(slot)])) {
      // The user is told why the ID is asked again.
      ShowArMessage("006", "", PromptEnterToContinue());
      continue;
    }
    // The record is unpacked into a separate value, so the screens, the list heading and the
    // printed copies no longer depend on the shared buffer.
    const CustomerRecord customer = CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);

    // 2-3: the customer screen, until a leaving key.
    while (true) {
      // The screen is drawn again on each turn because the list, its menu and the print messages
      // overwrite it.
      ShowCustomerScreen(customer);
      screen.MarkupStart = 0;
      screen.MarkupText() = "{0}[M2001L]PRESS " + kEnterGlyph + " TO CONTINUE   'P' TO PRINT A COPY <C000001>";
      screen.MarkupLines[1].clear();
      screen.EditText.clear();
      screen.EditTextLength = 1;
      screen.EditTextAllowed.clear();
      InputText();
      // F10 or a nonzero result ends only the inner loop: the user returns to the customer ID and
      // reaches the menu from there.
      if (screen.InputResult != 0 || screen.LastKey == kKeyF10) break;
      if (screen.EditText == "P" || screen.EditText == "p") {
        PrintCopy(customer, nullptr);
        continue;
      }
      // True means that the list was finished and the next customer is asked for; false stays with
      // this customer and redraws the screen.
      if (QueryTransactions(customer)) break;
    }
  }
}

}  // namespace suite
