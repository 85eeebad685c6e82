// The invoice layouts: defaults, elements and the records in the options file; see
// invoice_layouts.h.
#include "invoicing/lib/invoice_layouts.h"

#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_files.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// A flag prints only when it is exactly -1; 0 and every other value count as not printed.
constexpr int16_t kPrint = -1;

// The headings of elements 10-27 of the defaults, at their widths.
constexpr std::array<std::string_view, 18> kDefaultLiterals10to27 = {
    "Due Date....:",     "Terms.......:",     "Customer ID....:",  "Purchase Order.:", "Order Date.....:",
    "Job Number.....:",  "Salesperson....:",  "Item Number",       "     Ordered",     "      Shipped",
    "   U/M",            "   Unit Price",     "        Amount",    "Tax",              "Subtotal........:",
    "Sales Tax.......:", "Payments........:", "Invoice Total...:"};

// The base of all the default layouts. DefaultInvoiceLayout changes the keys and a few flags
// afterwards, so a change made here reaches every kind of form.
InvoiceFormLayout StandardLayout() {
  InvoiceFormLayout l;
  InvoiceFormFirstRecord& f = l.first;
  f.key = "I0";
  f.headingFlags.fill(kPrint);
  f.dataFlags.fill(kPrint);
  f.headingFlags[0] = 0;  // the company name has no heading
  // One marker for each element; blank stands for a heading equal to its default, as in
  // LiteralMarker.
  f.markers = std::string(kFormElements, ' ');
  f.boxCharacter = '*';
  f.literals3to5 = {"Invoice Number..:", "Invoice Date....:", "Page............:"};
  f.literal6 = "Sold   To:    ";
  f.literal7 = "Ship   To:    ";
  f.literal8 = "Ship Via....:";
  f.literal9 = "Ship Date...:";
  InvoiceFormSecondRecord& s = l.second;
  s.key = "I1";
  // Entry k belongs to element 10 + k, and each heading is padded to the width that
  // ElementLiteralWidth gives for that element.
  for (size_t k = 0; k < s.literals.size(); ++k)
    s.literals[k] = PadText(kDefaultLiterals10to27[k], static_cast<size_t>(kFormLiteralWidths10to27[k]));
  s.itemSpacing = 0;
  s.commentSpacing = 0;
  s.floatingTotals = 0;
  s.descriptionColumn = 3;
  s.discountColumn = 20;
  s.serialColumn = 3;
  s.backorderColumn = 3;
  s.commentColumn = 1;
  s.priceDecimals = 2;
  s.orderedDecimals = 2;
  s.shippedDecimals = 2;
  return l;
}

}  // namespace

// Only 'I' and 'S' are told apart; every other letter, a blank too, gives the customized layout.
int LayoutKindOfForm(char form) {
  if (form == 'I') return kStandardLayout;
  if (form == 'S') return kSecondLayout;
  return kCustomizedLayout;
}

// A kind without keys of its own keeps the standard keys I0 and I1.
InvoiceFormLayout DefaultInvoiceLayout(int kind) {
  InvoiceFormLayout l = StandardLayout();
  const auto keys = FormLayoutKeysOf(kind);
  if (keys) {
    l.first.key = std::string(keys->first);
    l.second.key = std::string(keys->second);
  }
  if (kind == kSecondLayout) {
    // On this form the customer ID stands where element 9 would.
    l.first.headingFlags[8] = 0;
    // Index 8 is element 9, since the flags count from 0 and the elements from 1. Heading and data
    // are both turned off, or one of them would still print there.
    l.first.dataFlags[8] = 0;
  }
  return l;
}

// Gives 0 for element 1, the company name, which has no heading, and for numbers outside the form.
// Element 10 takes the first entry of the width table.
int ElementLiteralWidth(int element) {
  if (element == 2) return 1;
  if (element >= 3 && element <= 5) return 17;
  if (element == 6 || element == 7) return 14;
  if (element == 8 || element == 9) return 13;
  if (element >= 10 && element <= kFormElements) return kFormLiteralWidths10to27[static_cast<size_t>(element - 10)];
  return 0;
}

// Returns the heading at its full width, whatever length is stored, so that the columns after it
// keep their places. An element without a heading gives an empty text.
std::string ElementLiteral(const InvoiceFormLayout& l, int element) {
  const size_t width = static_cast<size_t>(ElementLiteralWidth(element));
  switch (element) {
    case 2: return std::string(1, l.first.boxCharacter);
    case 3: case 4: case 5: return PadText(l.first.literals3to5[static_cast<size_t>(element - 3)], width);
    case 6: return PadText(l.first.literal6, width);
    case 7: return PadText(l.first.literal7, width);
    case 8: return PadText(l.first.literal8, width);
    case 9: return PadText(l.first.literal9, width);
    default: break;
  }
  if (element >= 10 && element <= kFormElements) return PadText(l.second.literals[static_cast<size_t>(element - 10)], width);
  return "";
}

// The counterpart of ElementLiteral: the text is padded before it is stored. Element 1 and numbers
// outside the form change nothing.
void SetElementLiteral(InvoiceFormLayout& l, int element, std::string_view literal) {
  const std::string text = PadText(literal, static_cast<size_t>(ElementLiteralWidth(element)));
  switch (element) {
    case 2: l.first.boxCharacter = text.empty() ? ' ' : text[0]; return;
    case 3: case 4: case 5: l.first.literals3to5[static_cast<size_t>(element - 3)] = text; return;
    case 6: l.first.literal6 = text; return;
    case 7: l.first.literal7 = text; return;
    case 8: l.first.literal8 = text; return;
    case 9: l.first.literal9 = text; return;
    default: break;
  }
  if (element >= 10 && element <= kFormElements) l.second.literals[static_cast<size_t>(element - 10)] = text;
}

// The range is checked before the flag is read, so a number outside 1 to 27 answers false and
// never reaches the array.
bool HeadingPrinted(const InvoiceFormLayout& l, int element) {
  return element >= 1 && element <= kFormElements && l.first.headingFlags[static_cast<size_t>(element - 1)] == kPrint;
}

bool DataPrinted(const InvoiceFormLayout& l, int element) {
  return element >= 1 && element <= kFormElements && l.first.dataFlags[static_cast<size_t>(element - 1)] == kPrint;
}

// One letter for each element, beginning with element 1, so that the text can be shown and edited
// as a row of Y and N.
std::string HeadingFlagsText(const InvoiceFormFirstRecord& first) {
  std::string text;
  for (int16_t flag : first.headingFlags) text += flag == kPrint ? 'Y' : 'N';
  return text;
}

void ApplyHeadingFlagsText(std::string_view text, InvoiceFormFirstRecord& first) {
  // Starts at index 1, so the company name never gets a heading, whatever the first letter says.
  // Letters missing at the end count as N: "NYN" prints the heading of element 2 and turns off 3
  // to 27.
  for (size_t k = 1; k < first.headingFlags.size(); ++k)
    first.headingFlags[k] = k < text.size() && text[k] == 'Y' ? kPrint : 0;
}

// Trailing blanks don't count, because stored headings are padded: "Tax" with blanks after it is
// still the default and gives a blank, while "VAT" gives '*'.
char LiteralMarker(std::string_view literal, std::string_view defaultLiteral) {
  return TrimTrailingBlanks(literal) == TrimTrailingBlanks(defaultLiteral) ? ' ' : '*';
}

// Returns a reference, so the same call serves to show an option and to store a new value. The
// numbers are those of CheckLayoutOption; any number outside 1 to 10 reaches the shipped decimals,
// so callers must keep to 1 to 11.
int16_t& LayoutOption(InvoiceFormSecondRecord& s, int number) {
  switch (number) {
    case 1: return s.itemSpacing;
    case 2: return s.commentSpacing;
    case 3: return s.floatingTotals;
    case 4: return s.descriptionColumn;
    case 5: return s.discountColumn;
    case 6: return s.serialColumn;
    case 7: return s.backorderColumn;
    case 8: return s.commentColumn;
    case 9: return s.priceDecimals;
    case 10: return s.orderedDecimals;
    default: return s.shippedDecimals;
  }
}

// Returns the number of the message to show, or an empty text when the value is allowed. A
// description column of 36 gives "102", a discount column of 0 gives "103", and floating totals
// accept only -1 and 0.
std::string CheckLayoutOption(int number, int16_t value) {
  const auto within = [value](int low, int high) { return value >= low && value <= high; };
  switch (number) {
    case 1: case 2: case 10: case 11: return within(0, 2) ? "" : "101";
    case 3: return value == -1 || value == 0 ? "" : "099";
    case 4: case 6: case 7: case 8: return within(0, 35) ? "" : "102";
    case 5: return within(1, 40) ? "" : "103";
    case 9: return within(2, 4) ? "" : "104";
    default: return "";
  }
}

// The layout is filled in either way; the result only tells whether it came from the file. Whether
// it is on file is decided by the first of its two records.
bool ReadInvoiceLayoutOrDefault(int kind, InvoiceFormLayout& layout) {
  const auto keys = FormLayoutKeysOf(kind);
  if (!keys) {
    layout = DefaultInvoiceLayout(kStandardLayout);
    return false;
  }
  const bool onFile = ReadArRecordByKey(InvoicingShared().SlotOf(InvoicingRole::Options), std::string(keys->first));
  if (!onFile) {
    layout = DefaultInvoiceLayout(kind);
    return false;
  }
  // The last argument chooses the direction: 0 reads both records into the layout, 1 writes them,
  // as WriteMissingInvoiceLayouts does.
  ReadWriteInvoiceLayout(kind, layout.first, layout.second, 0);
  return true;
}

int16_t WriteMissingInvoiceLayouts() {
  const int16_t slot = InvoicingShared().SlotOf(InvoicingRole::Options);
  // Slot 0 means the options file is not open, so nothing is read or written.
  if (slot == 0) return kStatusNotOpen;
  UnitOfWork unit;
  for (int kind : {kStandardLayout, kCustomizedLayout, kSecondLayout}) {
    const auto keys = FormLayoutKeysOf(kind);
    // A layout already on file is skipped, so settings changed by the user are not replaced by the
    // defaults and the function can be run again.
    if (ReadArRecordByKey(slot, std::string(keys->first))) continue;
    InvoiceFormLayout layout = DefaultInvoiceLayout(kind);
    ReadWriteInvoiceLayout(kind, layout.first, layout.second, 1);
    // A failed write returns before the commit; Commit is reached only when every missing layout
    // was written.
    if (Shared().FileStatus != kStatusOk) return Shared().FileStatus;
  }
  return unit.Commit();
}

}  // namespace suite
