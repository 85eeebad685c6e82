// The invoice form engine: one invoice (or the sample invoice) laid out on an
// 80-column form whose parts a layout switches on and off and whose headings it
// words. Pure: it reads no file and writes nothing but the lines it hands to its
// output, so tests lay out an invoice and read the lines.
//
// The form, page by page: a page head of four five-row blocks (company and the
// invoice box with the title; invoice number, date and page; sold-to and ship-to
// addresses; the invoice's references, terms and due date) and two rows of column
// headings; then the lines, each its rows and its optional serial-number, discount
// and backorder rows; then the totals section (subtotal, tax, payments, total and
// the invoice message). A line that would not fit above the totals area closes the
// page with a subtotal ("continued") and starts a new page head.
//
// Invariants:
// - Every part is placed into a five-row page buffer of 80 columns; a part that
//   would not fit whole on its row (rows 1-5, columns 1-80) is left out, never cut
//   or wrapped into another part.
// - Numbers print right-justified with a trailing sign, rounded half away from
//   zero on their decimal value (the sample cuts instead); a number too wide for
//   its column prints "*OVERFLOW*".
// - The standard forms ("I", "S") follow the options: without field titles no
//   heading, box or rule line is printed (the title only for credit memos and
//   backorders); without the company name no company block. The customised form
//   ("C") follows its layout alone.
// - After every block the output's check is asked; a non-zero answer ends the
//   invoice at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/lib/invoice_layouts.h"
#include "invoicing/lib/invoicing_records.h"

namespace suite {

// What the form takes from the company record and the receivables options.
struct InvoiceFormSettings {
  char form = 'I';               // "I", "S" or "C"
  bool titles = true;            // options 239 "Y": print field titles
  bool company = true;           // options 238 "Y": print the company name
  bool useInventory = false;     // options 232 "Y"
  bool printDepartment = true;   // options 251 not "N"
  std::string companyName;
  std::array<std::string, 3> companyAddress;
  std::array<std::string, 5> termsDescription;  // 11 characters each
  std::array<int16_t, 5> termsDiscountDays{};
  std::array<int16_t, 5> termsDueDays{};
  bool discountNextMonth = false;  // options 248
  bool dueNextMonth = false;       // options 249
  std::array<std::string, 4> message;  // the invoice message "M1"
  int pageLength = 66;             // lines per page of the output's printer
};

// Where the form's lines go.
class InvoiceFormOutput {
 public:
  virtual ~InvoiceFormOutput() = default;
  virtual void Line(std::string_view text) = 0;
  // The page is full: the next line starts a new one.
  virtual void EndPage() = 0;
  // The check after a printed block: 0 goes on, anything else ends the print.
  virtual int Check() = 0;
};

// The status with which a page head ends when the day-of-month terms of the
// invoice are not valid (the page head is printed; the run is to end).
inline constexpr int kInvalidTermsStatus = -2;

// A number as the form prints it: |value| rounded half away from zero to
// `decimals` (cut when `cut`), right-justified in `width`, then "-" or " ": width
// + 1 characters; "*OVERFLOW*" when it does not fit (|value| not below
// 10^(width - decimals - 1)).
std::string FormNumber(double value, int width, int decimals, bool cut = false);

// The sample invoice of the alignment guide: its header (kind "A", "*" in every
// text field) and its lines (an item line of nines, a second one with a serial
// number and a backorder, and for the customised form two comment lines).
InvoiceHeaderRecord SampleInvoiceHeader();
std::vector<InvoiceDetailRecord> SampleInvoiceLines(char form);

class InvoiceFormPrinter {
 public:
  // The layout as given, with the standard forms' overrides from the settings.
  InvoiceFormPrinter(const InvoiceFormLayout& layout, const InvoiceFormSettings& settings, InvoiceFormOutput& output);

  // One stored invoice: page head, lines (tax lines only add to the tax), totals,
  // and the page ended. 0, the output's non-zero check, or kInvalidTermsStatus.
  int PrintInvoice(const InvoiceHeaderRecord& header, const std::vector<InvoiceDetailRecord>& lines,
                   bool withMessage);
  // The sample invoice of the form; its page is not ended.
  int PrintSample();

  // The layout as this printer prints it (after the standard forms' overrides).
  const InvoiceFormLayout& Layout() const { return layout_; }

 private:
  int PrintRows(int count);
  int BlankLines(int count);
  void Place(int row, int column, std::string_view text);
  int PageHead();
  int LineBlock(const InvoiceDetailRecord& line);
  int BuildLineRows(const InvoiceDetailRecord& line, const std::array<std::string, 4>& description);
  int Totals();
  int Check();
  bool Heading(int element) const { return HeadingPrinted(layout_, element); }
  bool Data(int element) const { return DataPrinted(layout_, element); }
  bool StandardForm() const { return settings_.form == 'I' || settings_.form == 'S'; }
  std::string Date(int16_t day) const;
  std::string Number(double value, int width, int decimals) const;

  InvoiceFormLayout layout_;
  InvoiceFormSettings settings_;
  InvoiceFormOutput& output_;
  std::array<std::string, 5> rows_;

  // The print control block of the run.
  bool firstLine_ = false;
  int page_ = 0;
  int lineCount_ = 1;
  bool continued_ = false;
  double subtotal_ = 0;
  double tax_ = 0;
  double payments_ = 0;
  double total_ = 0;
  bool sample_ = false;
  bool message_ = false;
  bool ruleLine_ = true;
  const InvoiceHeaderRecord* header_ = nullptr;
};

}  // namespace suite
