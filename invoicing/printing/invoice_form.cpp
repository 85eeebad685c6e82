// The invoice form engine; see invoice_form.h for the form and its invariants.
#include "invoicing/printing/invoice_form.h"

#include <algorithm>
#include <cmath>

#include "receivables/lib/ar_calculations.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Prints invoices, and a sample filled with asterisks and large numbers, as text pages of 80
// columns. Place writes into a buffer of five rows; PrintRows sends rows to the output, blanks
// them and advances lineCount_, the number of the next line on the page. Both print methods run
// PageHead, then LineBlock for the lines, then Totals. LineBlock itself closes a full page with
// Totals and starts another with PageHead, so the running sums and continued_ carry over between
// pages. The first non-zero status ends the printing, except that the sample ignores an invalid
// terms status.
constexpr int kRows = 5;
constexpr int kColumns = 80;
const std::string kSampleDate = "MM/DD/YY";

// What a column needs of a value the sample prints in place of its own.
constexpr double kSampleAmount = 999999999.99;
// Ten digits is the most that width 11 with two decimals holds, so the sample totals use this
// value; kSampleAmount would print there as *OVERFLOW*.
constexpr double kSampleQuantity = 99999999.99;

bool TypeIn(std::string_view type, std::initializer_list<std::string_view> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The label an invoice line of the customised form shows in its item field.
std::string_view LineLabel(std::string_view type) {
  // The leading blank stands where an item key has its type character; BuildLineRows drops that
  // first position from both.
  if (type == "FR") return " Freight";
  if (type == "CR") return " Credit";
  if (type == "AD") return " Adjustment";
  if (type == "PA") return " Payment";
  if (type == "MD") return " Misc. debit";
  if (type == "MC") return " Misc. credit";
  if (type == "SC") return " Service Charge";
  return "";
}

// round(round(price, 4) x round(shipped, 2), 2): the amount of an item line before
// any discount, in exact decimals.
ExactDecimal GrossAmount(const InvoiceDetailRecord& line) {
  const ExactDecimal price = DecimalOfAmount(RoundToPlaces(line.unitPrice, 4));
  const ExactDecimal shipped = DecimalOfAmount(RoundToPlaces(line.shipped, 2));
  return RoundDecimal(price * shipped, 2);
}

double Absolute(double v) { return v < 0 ? -v : v; }

}  // namespace

// Gives the number right-aligned in width characters, followed by one for the sign: -79.99 in
// width 12 with two decimals is seven blanks, "79.99" and "-". A caller therefore has to allow for
// width + 1 columns.
std::string FormNumber(double value, int width, int decimals, bool cut) {
  decimals = std::clamp(decimals, 0, 10);
  width = std::clamp(width, 1, 30);
  const ExactDecimal exact = DecimalOfAmount(value);
  const ExactDecimal scaled = AbsoluteValue(exact) * DecimalOfUnits(1, decimals);
  // Cutting keeps a sample value from growing a digit: 9999999.9999 with two decimals prints as
  // 9999999.99, where rounding would give 10000000.00.
  const ExactDecimal units = cut ? FloorDecimal(scaled) : RoundDecimal(scaled, 0);
  // One of the width characters is kept for the decimal point, so width 12 takes at most 11
  // digits. The overflow text has its own fixed length, whatever the width.
  if (!(units < DecimalOfUnits(1, width - 1))) return "*OVERFLOW*";
  const long long count = std::llround(DecimalToDouble(units));
  std::string digits = std::to_string(count);
  if (decimals > 0) {
    // Zeros in front guarantee a digit before the point: 0.05 has the units "5", which becomes
    // "005" and then "0.05".
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
  }
  if (digits.size() < static_cast<size_t>(width)) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  // A value that prints as zero carries no sign.
  return digits + (IsNegative(exact) && count != 0 ? "-" : " ");
}

// Text fields are filled with asterisks to show how far they reach. The dates can stay empty
// because Date() prints a fixed pattern while sample_ is set.
InvoiceHeaderRecord SampleInvoiceHeader() {
  InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
  h.status = kCurrentInvoice;
  h.kind = kKindSample;
  h.printed = 'N';
  const auto stars = [](size_t n) { return std::string(n, '*'); };
  h.invoiceNumber = stars(6);
  h.customerId = stars(6);
  for (std::string* field : {&h.customerName, &h.address1, &h.address2, &h.cityState, &h.shipToName,
                             &h.shipToAddress1, &h.shipToAddress2, &h.shipToCityState})
    *field = stars(25);
  h.zip = h.shipToZip = stars(10);
  h.element13Text = stars(14);
  h.element8Text = stars(28);
  h.salesperson = stars(8);
  h.jobNumber = stars(6);
  h.invoiceDate = h.element9Date = h.element14Date = kNoDate;
  return h;
}

std::vector<InvoiceDetailRecord> SampleInvoiceLines(char form) {
  InvoiceDetailRecord item = InvoiceDetailLayout().Blank();
  item.status = kCurrentInvoice;
  item.invoiceNumber = std::string(6, '*');
  item.lineType = "SA";
  item.itemKey = std::string(19, '*');
  item.description = PadText(std::string(20, '*'), 160);
  item.productCode = '*';
  item.unitOfMeasure = "****";
  item.ordered = item.shipped = 99999999.99;
  item.unitCost = 99999999.9999;
  item.unitPrice = 9999999.9999;
  item.amount = 9999999.99;
  item.taxStatus = '*';
  item.entryText283 = "******";
  // The second line brings out the optional rows: a serial number, a non-zero entryAmount249 for
  // the discount row, and an ordered quantity 0.004 above the shipped one for the backorder row.
  // That is enough for the sample's limit of 0.0009, though below the 0.009 of a real line.
  InvoiceDetailRecord second = item;
  second.serialNumber = std::string(25, '*');
  second.entryAmount249 = 99.99;
  second.ordered = 99999999.994;
  std::vector<InvoiceDetailRecord> lines = {item, second};
  if (form != 'I' && form != 'S') {
    for (const char* n : {"1", "2"}) {
      InvoiceDetailRecord comment = InvoiceDetailLayout().Blank();
      comment.status = kCurrentInvoice;
      comment.invoiceNumber = std::string(6, '*');
      comment.lineType = "CM";
      // Both halves are 40 characters long, so LineBlock's cut at every 40th character puts them
      // on separate rows.
      comment.description = PadText(std::string("*********** Comment ") + n + "-Line 1 ***********" +
                                        "*********** Comment " + n + "-Line 2 ***********",
                                    160);
      lines.push_back(comment);
    }
  }
  return lines;
}

InvoiceFormPrinter::InvoiceFormPrinter(const InvoiceFormLayout& layout, const InvoiceFormSettings& settings,
                                       InvoiceFormOutput& output)
    : layout_(layout), settings_(settings), output_(output) {
  for (std::string& row : rows_) row.assign(kColumns, ' ');
  if (!StandardForm()) return;
  // layout_ is the printer's own copy, so elements can be switched off here without changing the
  // caller's layout. Index k belongs to element k + 1: dataFlags[0] is the company block that
  // Data(1) asks about.
  if (!settings_.titles) {
    for (size_t k = 1; k < kFormElements; ++k) layout_.first.headingFlags[k] = 0;
    layout_.first.dataFlags[1] = 0;
    ruleLine_ = false;
  }
  if (!settings_.company) layout_.first.dataFlags[0] = 0;
}

// ---- The page buffer --------------------------------------------------------------

void InvoiceFormPrinter::Place(int row, int column, std::string_view text) {
  // Rows and columns count from 1. Text that would run past column 80 is left out whole, not cut
  // short.
  if (row < 1 || row > kRows || column < 1 || column + static_cast<int>(text.size()) - 1 > kColumns) return;
  rows_[static_cast<size_t>(row - 1)].replace(static_cast<size_t>(column - 1), text.size(), text);
}

// Clears just the rows it prints, so anything placed further down stays in the buffer for the next
// call. The result is 0 even if the output failed; callers learn of that through Check().
int InvoiceFormPrinter::PrintRows(int count) {
  count = std::clamp(count, 0, kRows);
  for (int r = 0; r < count; ++r) {
    std::string& row = rows_[static_cast<size_t>(r)];
    output_.Line(TrimTrailingBlanks(row));
    row.assign(kColumns, ' ');
  }
  lineCount_ += count;
  return 0;
}

int InvoiceFormPrinter::BlankLines(int count) {
  for (int k = 0; k < count; ++k) output_.Line("");
  // Totals may ask for a negative number of lines when the page is already that far down; that
  // prints nothing and leaves the count alone.
  lineCount_ += std::max(count, 0);
  return 0;
}

int InvoiceFormPrinter::Check() { return output_.Check(); }

std::string InvoiceFormPrinter::Date(int16_t day) const { return sample_ ? kSampleDate : DateToText(day); }

std::string InvoiceFormPrinter::Number(double value, int width, int decimals) const {
  return FormNumber(value, width, decimals, sample_);
}

// ---- The page head -------------------------------------------------------------

int InvoiceFormPrinter::PageHead() {
  const InvoiceHeaderRecord& h = *header_;
  lineCount_ = 1;
  firstLine_ = true;
  ++page_;

  // Block 1: the company, the invoice box and the form's title.
  if (Data(1)) {
    Place(2, 3, TrimTrailingBlanks(settings_.companyName));
    for (int k = 0; k < 3; ++k) Place(3 + k, 3, TrimTrailingBlanks(settings_.companyAddress[static_cast<size_t>(k)]));
  }
  const bool standard = StandardForm();
  // The standard forms ignore the layout's flags for the box and follow the settings: the sample
  // goes by company, a real invoice by titles.
  const bool box = standard ? (sample_ ? settings_.company : settings_.titles) : Heading(2);
  if (box) {
    const char c = layout_.first.boxCharacter;
    const std::string edge(15, c), one(1, c);
    Place(1, 58, edge);
    Place(5, 58, edge);
    for (int row : {2, 4}) {
      Place(row, 57, one);
      Place(row, 73, one);
    }
    Place(3, 56, one);
    Place(3, 74, one);
  }
  std::string title = "I N V O I C E";
  if (!sample_ && h.kind == kKindCreditMemo) title = " CREDIT MEMO";
  if (!sample_ && h.kind == kKindBackorder) title = "  BACKORDER";
  bool showTitle = Data(2);
  if (standard)
    showTitle = sample_ ? settings_.company
                        : settings_.titles || h.kind == kKindCreditMemo || h.kind == kKindBackorder;
  // With titles off, a standard form still names a credit memo or a backorder; just the ordinary
  // invoice goes without a title. Without a box the title drops from row 3 to row 5.
  if (showTitle) Place(box ? 3 : 5, 59, title);
  PrintRows(kRows);
  BlankLines(1);
  if (int st = Check()) return st;

  // Block 2: number, date and page.
  const auto pair = [&](int element, int row, const std::string& data) {
    if (Heading(element)) Place(row, 40, ElementLiteral(layout_, element));
    if (Data(element)) Place(row, 57, data);
  };
  pair(3, 1, h.invoiceNumber);
  pair(4, 3, Date(h.invoiceDate));
  // The page number has two places, so page 100 prints as " 0".
  std::string pageText = std::to_string(page_ % 100);
  if (pageText.size() < 2) pageText.insert(0, " ");
  pair(5, 5, sample_ ? std::string("*") : pageText);
  PrintRows(kRows);
  BlankLines(1);
  if (int st = Check()) return st;

  // Block 3: sold to and ship to; blank address rows are closed up.
  const auto address = [&](int element, int headingColumn, int dataColumn, int zipColumn,
                           const std::array<const std::string*, 4>& lines, const std::string& zip) {
    if (Heading(element)) {
      const std::string literal = ElementLiteral(layout_, element);
      // The heading is two words of seven characters stacked on rows 1 and 2, so the literal has
      // to be at least seven long; substr throws otherwise.
      Place(1, headingColumn, literal.substr(0, 7));
      Place(2, headingColumn, literal.substr(7, 7));
    }
    if (!Data(element)) return;
    for (int k = 0; k < 4; ++k) Place(1 + k, dataColumn, TrimTrailingBlanks(*lines[static_cast<size_t>(k)]));
    Place(5, zipColumn, TrimTrailingBlanks(zip));
  };
  address(6, 1, 8, 23, {&h.customerName, &h.address1, &h.address2, &h.cityState}, h.zip);
  address(7, 40, 47, 62, {&h.shipToName, &h.shipToAddress1, &h.shipToAddress2, &h.shipToCityState}, h.shipToZip);
  // Closes up rows 2 to 5 inside the two data windows, columns 8 to 32 and 47 to 71. With a blank
  // second address line, the city moves from row 4 to 3 and the zip from 5 to 4, keeping its
  // column. Row 1 and the headings lie outside the windows and stay put.
  for (const auto& [first, last] : {std::pair{8, 32}, std::pair{47, 71}}) {
    const size_t from = static_cast<size_t>(first - 1), width = static_cast<size_t>(last - first + 1);
    std::vector<std::string> kept;
    for (int r = 2; r <= kRows; ++r) {
      const std::string part = rows_[static_cast<size_t>(r - 1)].substr(from, width);
      if (!IsBlankText(part)) kept.push_back(part);
    }
    kept.resize(kRows - 1, std::string(width, ' '));
    for (int r = 2; r <= kRows; ++r) rows_[static_cast<size_t>(r - 1)].replace(from, width, kept[static_cast<size_t>(r - 2)]);
  }
  PrintRows(kRows);
  BlankLines(2);
  if (int st = Check()) return st;

  // Block 4: references, terms and due date.
  bool termsValid = true;
  std::string dueText = kSampleDate, termsText(11, '*');
  if (!sample_) {
    const int code = h.termsCode - '0';
    int16_t due = h.invoiceDate;
    termsText = std::string(11, ' ');
    // With a terms code outside '1' to '5' the terms text stays blank and the due date is the
    // invoice date.
    if (code >= 1 && code <= 5) {
      const size_t k = static_cast<size_t>(code - 1);
      termsText = PadText(settings_.termsDescription[k], 11);
      if (code == 5) {
        int16_t discount = settings_.termsDiscountDays[k];
        // For code 5, due goes in as the day figure from the settings and is read as a date after
        // the call. A result of 0 marks the terms as invalid, but the head is still printed to its
        // end.
        due = settings_.termsDueDays[k];
        termsValid = ComputeTermsDates(h.invoiceDate, discount, settings_.discountNextMonth, due,
                                       settings_.dueNextMonth) != 0;
      } else if (h.invoiceDate != kNoDate) {
        // Added as int because the sum can leave the 16-bit range: day 27102 and 30 days give
        // 27132, while 32750 and 30 would give 32780 and so count as no date.
        const int day = h.invoiceDate + settings_.termsDueDays[k];
        due = day >= -32767 && day <= 32767 ? static_cast<int16_t>(day) : kNoDate;
      }
    }
    dueText = DateToText(due);
  }
  const auto left = [&](int element, int row, const std::string& data) {
    if (Heading(element)) Place(row, 1, ElementLiteral(layout_, element));
    if (Data(element)) Place(row, 14, data);
  };
  const auto right = [&](int element, int row, const std::string& data) {
    if (Heading(element)) Place(row, 43, ElementLiteral(layout_, element));
    if (Data(element)) Place(row, 59, data);
  };
  if (settings_.form == 'S') {
    if (Heading(12)) Place(3, 1, "  Cust I.D.:");
    if (Data(12)) Place(3, 14, h.customerId);
  } else {
    right(12, 1, h.customerId);
  }
  left(8, 2, h.element8Text);
  right(13, 2, h.element13Text);
  left(9, 3, Date(h.element9Date));
  right(14, 3, Date(h.element14Date));
  left(10, 4, dueText);
  right(15, 4, h.jobNumber);
  left(11, 5, termsText);
  right(16, 5, h.salesperson);
  PrintRows(kRows);
  BlankLines(2);
  if (int st = Check()) return st;

  // The column headings and the rule.
  constexpr std::array<int, 7> kHeadingColumns = {1, 19, 31, 44, 50, 63, 77};
  for (int e = 17; e <= 23; ++e)
    if (Heading(e)) Place(1, kHeadingColumns[static_cast<size_t>(e - 17)], ElementLiteral(layout_, e));
  if (ruleLine_) Place(2, 1, std::string(79, '-') + " ");
  PrintRows(2);
  if (int st = Check()) return st;
  // Reported after the whole head is out. PrintInvoice then stops before the first line, so an
  // invoice with invalid terms gets neither lines nor totals.
  return termsValid ? 0 : kInvalidTermsStatus;
}

// ---- A line ----------------------------------------------------------------------

int InvoiceFormPrinter::BuildLineRows(const InvoiceDetailRecord& line, const std::array<std::string, 4>& description) {
  const InvoiceFormSecondRecord& o = layout_.second;
  const std::string& t = line.lineType;
  const bool comment = t == "CM";
  std::string item = PadText(line.itemKey, 19);
  // The key is type, department (3) and number (15). Position 0 is cut off below, so the blank put
  // in front here keeps the number whole: "PHW NAIL-10D" shows as "HW NAIL-10D", or as "NAIL-10D"
  // without the department.
  if (TypeIn(t, {"SA", "RE"}) && !settings_.printDepartment && settings_.useInventory)
    item = PadText(" " + item.substr(4, 15), 19);
  const std::string itemShown = item.substr(1, 18);
  // An item line shows its amount before discount, and the discount row printed under it leads to
  // the net amount. The sample needs a fixed value, since its price times its quantity would
  // overflow the column.
  const std::string amount =
      sample_ ? Number(kSampleAmount, 12, 2)
              : Number(IsItemLineType(t) ? DecimalToDouble(GrossAmount(line)) : line.amount, 12, 2);
  const auto quantities = [&](bool ordered, bool rest) {
    if (ordered) Place(1, 20, Number(line.ordered, 11, o.orderedDecimals));
    if (!rest) return;
    Place(1, 33, Number(line.shipped, 11, o.shippedDecimals));
    Place(1, 46, PadText(line.unitOfMeasure, 4));
    Place(1, 51, Number(line.unitPrice, 12, o.priceDecimals));
  };

  // start is the row where the description begins: 2 when row 1 holds the item, 1 when the text
  // has that row to itself.
  int start = 1, column = 0, amountRow = 1;
  if (!StandardForm()) {
    if (comment) {
      column = o.commentColumn;
    } else {
      if (Data(17)) Place(1, 1, LineLabel(t).empty() ? itemShown : PadText(LineLabel(t), 19).substr(1, 18));
      start = 2;
      column = o.descriptionColumn;
      if (!TypeIn(t, {"FR", "AD", "PA", "MD", "MC", "SC", "CR"})) {
        if (Data(18)) Place(1, 20, Number(line.ordered, 11, o.orderedDecimals));
        if (Data(19)) Place(1, 33, Number(line.shipped, 11, o.shippedDecimals));
        if (Data(20)) Place(1, 46, PadText(line.unitOfMeasure, 4));
        if (Data(21)) Place(1, 51, Number(line.unitPrice, 12, o.priceDecimals));
      }
    }
  } else {
    const bool stocked = TypeIn(t, {"SA", "RE", "SN", "RN"});
    if (stocked) {
      Place(1, 1, itemShown);
      start = 2;
      column = 3;
    } else {
      column = 1;
    }
    if (Data(18) && TypeIn(t, {"SA", "SN"})) quantities(true, false);
    if (settings_.form == 'I') {
      if (stocked) quantities(false, true);
    } else if (!TypeIn(t, {"CM", "FR", "AD", "PA", "MD", "MC", "SC", "CR"})) {
      if (Data(19)) Place(1, 33, Number(line.shipped, 11, o.shippedDecimals));
      if (Data(20)) Place(1, 46, PadText(line.unitOfMeasure, 4));
      if (Data(21)) Place(1, 51, Number(line.unitPrice, 12, o.priceDecimals));
    }
  }
  int rows = 1;
  for (size_t k = 0; k < description.size(); ++k) {
    // The text ends at its first blank row; later rows are not printed even if filled. With column
    // 0 the text is left out, but its rows still count and come out empty.
    if (IsBlankText(description[k])) break;
    const int row = start + static_cast<int>(k);
    if (column > 0) Place(row, column, TrimTrailingBlanks(description[k]));
    rows = std::max(rows, row);
  }
  // On standard forms these two types show their amount beside the last row of the description
  // instead of the first.
  if (StandardForm() && TypeIn(t, {"SS", "RS"})) amountRow = rows;
  if (!comment) {
    if (Data(22)) Place(amountRow, 65, amount);
    if (Data(23)) Place(amountRow, 79, std::string(1, line.taxStatus));
  }
  return rows;
}

int InvoiceFormPrinter::LineBlock(const InvoiceDetailRecord& line) {
  const InvoiceFormSecondRecord& o = layout_.second;
  const std::string& t = line.lineType;
  const bool comment = t == "CM";
  std::string text = PadText(line.description, 160);
  // Null characters are turned into blanks so that unfilled text counts as blank below and does
  // not reach the output.
  std::replace(text.begin(), text.end(), '\0', ' ');
  std::array<std::string, 4> description;
  for (size_t k = 0; k < description.size(); ++k) description[k] = text.substr(40 * k, 40);

  // What the line needs: its rows, the optional rows, the spacing before it.
  double discount = 0;
  if (sample_) discount = line.entryAmount249 != 0 ? kSampleAmount : 0;
  else discount = DecimalToDouble(GrossAmount(line) - DecimalOfAmount(line.amount));
  const bool discountRow = IsItemLineType(t) && Absolute(discount) >= 0.01 && o.discountColumn != 0;
  const double backorder = line.ordered - line.shipped;
  // Ordering 10 and shipping 4 leaves 6 on backorder. The small limit ignores rounding residue in
  // the subtraction, and shipping more than ordered gives a negative figure and no row.
  const bool backorderRow = backorder >= (sample_ ? 0.0009 : 0.009) && o.backorderColumn > 0;
  const bool serialRow = !IsBlankText(line.serialNumber) && o.serialColumn > 0;
  int needed = comment ? o.commentSpacing : o.itemSpacing + 1;
  for (const std::string& row : description)
    if (!IsBlankText(row)) ++needed;
  needed += static_cast<int>(serialRow) + static_cast<int>(discountRow) + static_cast<int>(backorderRow);

  if (lineCount_ + needed + 1 > settings_.pageLength - 9) {
    continued_ = true;
    if (int st = Totals()) return st;
    if (int st = PageHead()) return st;
  }
  // Added after the page change, so the subtotal at the foot of the old page covers just the lines
  // printed on it and before. Payments are kept apart to print on their own row.
  if (t == "PA") payments_ += line.amount;
  else subtotal_ += line.amount;
  // The first line after a page head needs no spacing, as the head ends right above it.
  if (!firstLine_) BlankLines(comment ? o.commentSpacing : o.itemSpacing);

  PrintRows(BuildLineRows(line, description));
  if (serialRow) {
    // The label and a 25-character serial number take 41 columns, so serialColumn can be at most
    // 40 before Place drops a full-length row.
    Place(1, o.serialColumn, "Serial Number:  " + TrimTrailingBlanks(line.serialNumber));
    PrintRows(1);
  }
  if (discountRow) {
    Place(1, o.discountColumn, "Discount On Above");
    // The sign is turned, so a reduction prints with a minus under the gross amount: 10.47 off
    // shows as "10.47-".
    Place(1, 65, Number(-discount, 12, 2));
    PrintRows(1);
  }
  if (backorderRow) {
    Place(1, o.backorderColumn,
          "**** Quantity Backordered:" + Number(sample_ ? kSampleQuantity : backorder, 12, o.orderedDecimals) + "****");
    PrintRows(1);
  }
  if (int st = Check()) return st;
  firstLine_ = false;
  return 0;
}

// ---- The totals --------------------------------------------------------------------

int InvoiceFormPrinter::Totals() {
  const InvoiceFormSecondRecord& o = layout_.second;
  const bool floating = o.floatingTotals != 0;
  if (floating) BlankLines(2);
  else BlankLines(settings_.pageLength - 9 - lineCount_ + 1);
  int row = 1;
  // An element with neither heading nor data takes up no row, so the ones after it move up.
  const auto put = [&](int element, double value) {
    if (!Heading(element) && !Data(element)) return;
    if (Heading(element)) Place(row, 48, ElementLiteral(layout_, element));
    if (Data(element)) Place(row, 66, Number(value, 11, 2));
    ++row;
  };
  put(24, subtotal_);
  if (!continued_) {
    put(25, tax_);
    if (!(StandardForm() && settings_.titles && Absolute(payments_) < 0.01)) put(26, payments_);
    put(27, total_);
    if (message_ && !sample_)
      for (int k = 0; k < 4; ++k) Place(1 + k, 1, TrimTrailingBlanks(settings_.message[static_cast<size_t>(k)]));
  }
  if (continued_) {
    // A continued page shows just the subtotal so far, which runs on from the start of the
    // invoice.
    PrintRows(1);
  } else {
    PrintRows(4);
    BlankLines(4);
  }
  if (floating) BlankLines(settings_.pageLength - 1 - lineCount_ + 1);
  if (!sample_) {
    // A real page is ended and the count restarted. The sample leaves its page open.
    output_.EndPage();
    lineCount_ = 1;
  }
  return Check();
}

// ---- The invoices -------------------------------------------------------------------

int InvoiceFormPrinter::PrintInvoice(const InvoiceHeaderRecord& header, const std::vector<InvoiceDetailRecord>& lines,
                                     bool withMessage) {
  // PageHead reads the header through this pointer, also for continuation pages, so it is set
  // before the first head.
  header_ = &header;
  sample_ = false;
  message_ = withMessage;
  page_ = 0;
  continued_ = false;
  if (int st = PageHead()) return st;
  subtotal_ = tax_ = payments_ = 0;
  for (const InvoiceDetailRecord& line : lines) {
    // Tax lines are summed and not printed as lines; they appear in the tax row of the totals.
    if (TypeIn(line.lineType, {"ST", "CO", "CI"})) {
      tax_ += line.amount;
      continue;
    }
    if (int st = LineBlock(line)) return st;
  }
  // Payments are negative amounts and so are added. A subtotal of 17.45, no tax and a payment of
  // -10.00 give 7.45.
  total_ = RoundToPlaces(subtotal_, 2) + RoundToPlaces(tax_, 3) + payments_;
  // LineBlock may have set this on a page change; cleared, it lets the last page show tax,
  // payments and total.
  continued_ = false;
  return Totals();
}

int InvoiceFormPrinter::PrintSample() {
  const InvoiceHeaderRecord header = SampleInvoiceHeader();
  header_ = &header;
  sample_ = true;
  message_ = false;
  page_ = 0;
  continued_ = false;
  int st = PageHead();
  if (st == kInvalidTermsStatus) st = 0;
  if (st != 0) return st;
  subtotal_ = tax_ = payments_ = 0;
  for (const InvoiceDetailRecord& line : SampleInvoiceLines(settings_.form))
    if (int s = LineBlock(line)) return s;
  // Replaces the sums LineBlock built up, so the totals show the widest value their column takes.
  // Payments are then non-zero, which keeps their row on a standard form with titles.
  subtotal_ = tax_ = payments_ = total_ = kSampleQuantity;
  continued_ = false;
  const int result = Totals();
  // The header is a local of this call, so the pointer must not outlive it.
  header_ = nullptr;
  return result;
}

}  // namespace suite
