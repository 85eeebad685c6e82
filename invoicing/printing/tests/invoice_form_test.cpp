// The invoice form engine laid out on the demo company's invoices and on small
// invoices made for one rule each. The expected rows were worked by hand from the
// form's placing rules: a page head of 28 lines (four blocks of five rows with
// their blank lines, two heading rows), the lines from line 29, the totals section
// from line pageLength - 8.
#include "invoicing/printing/invoice_form.h"

#include <gtest/gtest.h>

#include "invoicing/lib/tests/invoicing_fixture.h"

namespace suite {
namespace {

// The form's lines, page by page.
class CollectedForm : public InvoiceFormOutput {
 public:
  void Line(std::string_view text) override {
    if (pending_) {
      pages.emplace_back();
      pending_ = false;
    }
    pages.back().emplace_back(text);
  }
  void EndPage() override {
    pending_ = true;
    ++pagesEnded;
  }
  int Check() override { return ++checks == failAtCheck ? 57 : 0; }

  // Line `line` (1-based) of page `page`, padded to 80 columns.
  std::string At(size_t page, size_t line) const {
    if (page < 1 || page > pages.size() || line < 1 || line > pages[page - 1].size()) return "<no such line>";
    return PadText(pages[page - 1][line - 1], 80);
  }
  // `width` columns from `column` of that line.
  std::string Cols(size_t page, size_t line, size_t column, size_t width) const {
    return At(page, line).substr(column - 1, width);
  }
  std::string Dump() const {
    std::string all;
    for (size_t p = 0; p < pages.size(); ++p)
      for (size_t l = 0; l < pages[p].size(); ++l)
        all += std::to_string(p + 1) + "." + std::to_string(l + 1) + "|" + pages[p][l] + "\n";
    return all;
  }

  std::vector<std::vector<std::string>> pages;
  int pagesEnded = 0;
  int checks = 0;
  int failAtCheck = -1;

 private:
  bool pending_ = true;
};

// What the demo company's records give the form.
InvoiceFormSettings DemoSettings(char form) {
  InvoiceFormSettings s;
  s.form = form;
  s.titles = true;
  s.company = true;
  s.useInventory = true;
  s.printDepartment = false;
  s.companyName = "Harbour Supply Co.";
  s.companyAddress = {"14 Quay Street", "Lowtown", "Westmark 40211"};
  s.termsDescription = {"Net 30", "2% 10 Net30", "Net 10", "Due on Rcpt", "Net 10th"};
  s.termsDiscountDays = {0, 10, 0, 0, 0};
  s.termsDueDays = {30, 30, 10, 0, 10};
  s.discountNextMonth = false;
  s.dueNextMonth = true;
  s.pageLength = 66;
  return s;
}

// Right-justified text ending at `lastColumn` as the numbers stand in their columns.
std::string Money(std::string_view digits, size_t width) {
  return std::string(width - digits.size(), ' ') + std::string(digits);
}

TEST(FormNumber, RoundsCutsSignsAndOverflows) {
  struct Case {
    double value;
    int width, decimals;
    bool cut;
    const char* text;
  } cases[] = {
      {34.90, 12, 2, false, "       34.90 "},
      {-79.99, 12, 2, false, "       79.99-"},
      {2.005, 6, 2, false, "  2.01 "},    // half away from zero on the decimal value
      {-2.125, 6, 2, false, "  2.13-"},
      {2.009, 6, 2, true, "  2.00 "},     // the sample cuts
      {99999999.994, 11, 2, true, "99999999.99 "},
      {0.05, 6, 2, false, "  0.05 "},
      {10, 11, 0, false, "         10 "},
      {0.5, 5, 0, false, "    1 "},
      {-0.001, 6, 2, false, "  0.00 "},   // prints as zero: no sign
      {999999999.99, 12, 2, false, "999999999.99 "},
      {999999999.995, 12, 2, false, "*OVERFLOW*"},  // rounds to 1,000,000,000.00
      {1000000000, 12, 2, false, "*OVERFLOW*"},
      {-1000000000, 12, 2, false, "*OVERFLOW*"},
      {12.3456, 12, 4, false, "     12.3456 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormNumber(c.value, c.width, c.decimals, c.cut), c.text) << c.value << " w" << c.width << " d" << c.decimals;
}

class DemoInvoiceForm : public testing_si::InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    CreateCompanyFiles('Y', 'Y', 'Y', 'N', true);
    OpenInSlots({SiName(InvoicingFile::Header), SiName(InvoicingFile::Detail)});
  }
  void TearDown() override {
    CloseAllFiles();
    InvoicingTest::TearDown();
  }
  static InvoiceHeaderRecord Header(const std::string& number) {
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, InvoiceHeaderKey1('C', number))) << number;
    return InvoiceHeaderLayout().Unpack(Shared().Files.RecordBuffer[1]);
  }
  static std::vector<InvoiceDetailRecord> Lines(const std::string& number) {
    std::vector<InvoiceDetailRecord> lines;
    const std::string key = InvoiceDetailKey1('C', number);
    PassOverKeyRange(2, 1, key, key, [&](const PassEntry& e) {
      lines.push_back(InvoiceDetailLayout().Unpack(e.record));
      return true;
    });
    return lines;
  }
  CollectedForm Print(const std::string& number, const InvoiceFormLayout& layout, const InvoiceFormSettings& settings,
                      bool message = false, int expected = 0) {
    CollectedForm form;
    InvoiceFormPrinter printer(layout, settings, form);
    EXPECT_EQ(printer.PrintInvoice(Header(number), Lines(number), message), expected);
    return form;
  }
};

TEST_F(DemoInvoiceForm, TheStandardFormOfATaxableSaleWithFreight) {
  // 001001: Alder Street Hardware, 10 nails at 3.49 and 2 hammers at 16.99, freight
  // 7.50, taxes 3.44 + 0.69 + 0.34; terms 1 (net 30) from 11/16/26.
  const CollectedForm f = Print("001001", DefaultInvoiceLayout(kStandardLayout), DemoSettings('I'));
  ASSERT_EQ(f.pages.size(), 1u) << f.Dump();
  EXPECT_EQ(f.pages[0].size(), 65u) << "66 lines a page, the last left for the next form" << f.Dump();
  EXPECT_EQ(f.pagesEnded, 1);
  // The box and the title beside the company.
  EXPECT_EQ(f.At(1, 1), std::string(57, ' ') + std::string(15, '*') + std::string(8, ' '));
  EXPECT_EQ(f.Cols(1, 2, 3, 18), "Harbour Supply Co.");
  EXPECT_EQ(f.Cols(1, 2, 57, 17), "*               *");
  EXPECT_EQ(f.Cols(1, 3, 56, 19), "*  I N V O I C E  *");
  EXPECT_EQ(f.Cols(1, 5, 3, 14), "Westmark 40211");
  // Number, date, page.
  EXPECT_EQ(f.Cols(1, 7, 40, 23), "Invoice Number..:001001");
  EXPECT_EQ(f.Cols(1, 9, 40, 25), "Invoice Date....:11/16/26");
  EXPECT_EQ(f.Cols(1, 11, 40, 19), "Page............: 1");
  // The addresses: the blank second address line is closed up, the ZIP with it.
  EXPECT_EQ(f.At(1, 13).substr(0, 28), "Sold   Alder Street Hardware");
  EXPECT_EQ(f.Cols(1, 13, 40, 28), "Ship   Alder Street Hardware");
  EXPECT_EQ(f.Cols(1, 14, 1, 22), "To:    14 Alder Street");
  EXPECT_EQ(f.Cols(1, 15, 8, 13), "Port Elms, DS");
  EXPECT_EQ(f.Cols(1, 15, 47, 13), "Port Elms, DS");
  EXPECT_EQ(f.Cols(1, 16, 23, 5), "40101");
  EXPECT_EQ(f.Cols(1, 16, 62, 5), "40101");
  EXPECT_EQ(TrimRight(f.At(1, 17)), "");
  // References: the ship date is the invoice date; due 30 days later.
  EXPECT_EQ(f.Cols(1, 20, 43, 22), "Customer ID....:ALDER1");
  EXPECT_EQ(f.Cols(1, 22, 1, 21), "Ship Date...:11/16/26");
  EXPECT_EQ(f.Cols(1, 23, 1, 21), "Due Date....:12/16/26");
  EXPECT_EQ(f.Cols(1, 24, 1, 19), "Terms.......:Net 30");
  EXPECT_EQ(f.Cols(1, 24, 43, 21), "Salesperson....:HOUSE");
  // The column headings, each ending over its column.
  for (const auto& [column, heading] : {std::pair{1, "Item Number"}, std::pair{24, "Ordered"}, std::pair{37, "Shipped"},
                                        std::pair{47, "U/M"}, std::pair{53, "Unit Price"}, std::pair{71, "Amount"},
                                        std::pair{77, "Tax"}})
    EXPECT_EQ(f.Cols(1, 27, static_cast<size_t>(column), std::string_view(heading).size()), heading) << heading;
  EXPECT_EQ(f.At(1, 28), std::string(79, '-') + " ");
  // The item lines: the department left out (print department "N" with inventory).
  EXPECT_EQ(f.At(1, 29), PadText("NAIL-10D", 19) + Money("10.00", 11) + "  " + Money("10.00", 11) + "  EACH " +
                             Money("3.49", 12) + "  " + Money("34.90", 12) + "  T ");
  EXPECT_EQ(f.Cols(1, 30, 1, 20), "  NAILS 10D 1 LB BOX");
  EXPECT_EQ(f.Cols(1, 31, 1, 9), "HAMMER-16");
  EXPECT_EQ(f.Cols(1, 31, 65, 13), Money("33.98", 12) + " ");
  // Freight: its description from the first column, no quantities.
  EXPECT_EQ(f.At(1, 33), PadText("Freight - Harbour Carriers", 64) + Money("7.50", 12) + "  E ");
  EXPECT_EQ(TrimRight(f.At(1, 57)), "");
  // 34.90 + 33.98 + 7.50 = 76.38; tax 4.47; no payments row; total 80.85.
  EXPECT_EQ(f.Cols(1, 58, 48, 30), "Subtotal........:" + Money("76.38", 12) + " ");
  EXPECT_EQ(f.Cols(1, 59, 48, 30), "Sales Tax.......:" + Money("4.47", 12) + " ");
  EXPECT_EQ(f.Cols(1, 60, 48, 30), "Invoice Total...:" + Money("80.85", 12) + " ");
  EXPECT_EQ(TrimRight(f.At(1, 61)), "");
}

TEST_F(DemoInvoiceForm, TheCustomizedFormFollowsItsLayout) {
  // 001005: Eastgate Primary School, 20 nails exempt, a comment and a payment of 50.00.
  InvoiceFormLayout layout = DefaultInvoiceLayout(kCustomizedLayout);
  layout.first.headingFlags[1] = 0;  // no box: the title drops to row 5
  SetElementLiteral(layout, 4, "Dated");
  layout.first.dataFlags[22] = 0;  // no tax status
  layout.second.descriptionColumn = 10;
  layout.second.commentColumn = 5;
  layout.second.itemSpacing = 1;
  InvoiceFormSettings settings = DemoSettings('C');
  settings.titles = false;  // the customised form follows its layout alone
  settings.message = {"Thank you for your order.", "Goods remain ours until paid.", "", "Harbour Supply Co."};
  const CollectedForm f = Print("001005", layout, settings, true);
  EXPECT_EQ(TrimRight(f.At(1, 1)), "") << f.Dump();
  EXPECT_EQ(f.Cols(1, 5, 59, 13), "I N V O I C E");
  EXPECT_EQ(f.Cols(1, 9, 40, 25), PadText("Dated", 17) + "11/16/26");
  EXPECT_EQ(f.At(1, 28), std::string(79, '-') + " ") << "the rule line whatever the titles option";
  EXPECT_EQ(f.At(1, 29), PadText("NAIL-10D", 19) + Money("20.00", 11) + "  " + Money("20.00", 11) + "  EACH " +
                             Money("3.49", 12) + "  " + Money("69.80", 12) + "    ");
  EXPECT_EQ(f.Cols(1, 30, 1, 27), "         NAILS 10D 1 LB BOX");
  // The comment at its column, no spacing before it; one blank line before the payment.
  EXPECT_EQ(TrimRight(f.At(1, 31)), "    Paid by cheque 2231 at the counter");
  EXPECT_EQ(TrimRight(f.At(1, 32)), "");
  EXPECT_EQ(TrimRight(f.At(1, 33)), "Payment" + std::string(57, ' ') + Money("50.00", 12) + "-");
  EXPECT_EQ(TrimRight(f.At(1, 34)), "         Cheque 2231");
  // 69.80 - 50.00 = 19.80; the message beside the totals.
  EXPECT_EQ(f.At(1, 58), PadText("Thank you for your order.", 47) + "Subtotal........:" + Money("69.80", 12) + "    ");
  EXPECT_EQ(f.Cols(1, 59, 1, 29), "Goods remain ours until paid.");
  EXPECT_EQ(f.Cols(1, 59, 48, 30), "Sales Tax.......:" + Money("0.00", 12) + " ");
  EXPECT_EQ(f.Cols(1, 60, 48, 30), "Payments........:" + Money("50.00", 12) + "-");
  EXPECT_EQ(f.Cols(1, 61, 1, 18), "Harbour Supply Co.");
  EXPECT_EQ(f.Cols(1, 61, 48, 30), "Invoice Total...:" + Money("19.80", 12) + " ");
}

TEST_F(DemoInvoiceForm, WithoutTitlesOrCompanyTheStandardFormPrintsDataOnly) {
  // 001003: a credit memo of Cedar Ridge Builders, the return of a drill at 79.99 with
  // its taxes (4.00 + 0.80 + 0.40); terms 5 (the 10th of the next month).
  InvoiceFormSettings settings = DemoSettings('I');
  settings.titles = false;
  settings.company = false;
  const CollectedForm f = Print("001003", DefaultInvoiceLayout(kStandardLayout), settings);
  for (size_t line = 1; line <= 4; ++line) EXPECT_EQ(TrimRight(f.At(1, line)), "") << line << f.Dump();
  EXPECT_EQ(TrimRight(f.At(1, 5)), std::string(58, ' ') + " CREDIT MEMO") << "no box: the title on row 5";
  EXPECT_EQ(TrimRight(f.At(1, 7)), std::string(56, ' ') + "001003");
  EXPECT_EQ(TrimRight(f.At(1, 13)), std::string(7, ' ') + PadText("Cedar Ridge Builders", 39) + "Cedar Ridge Builders");
  EXPECT_EQ(TrimRight(f.At(1, 23)), std::string(13, ' ') + "12/10/26");
  EXPECT_EQ(TrimRight(f.At(1, 27)), "");
  EXPECT_EQ(TrimRight(f.At(1, 28)), "") << "no rule line without titles";
  // A return: no ordered quantity on the standard forms; its amount negative.
  EXPECT_EQ(TrimRight(f.At(1, 29)), PadText("DRILL-38", 32) + Money("1.00", 11) + "-" + " EACH " + Money("79.99", 12) +
                                        "  " + Money("79.99", 12) + "- T");
  // The rows of the totals stand without headings; the payments row is kept.
  EXPECT_EQ(TrimRight(f.At(1, 58)), std::string(65, ' ') + Money("79.99", 11) + "-");
  EXPECT_EQ(TrimRight(f.At(1, 59)), std::string(65, ' ') + Money("5.20", 11) + "-");
  EXPECT_EQ(TrimRight(f.At(1, 60)), std::string(65, ' ') + Money("0.00", 11));
  EXPECT_EQ(TrimRight(f.At(1, 61)), std::string(65, ' ') + Money("85.19", 11) + "-");
}

TEST_F(DemoInvoiceForm, TheSecondStandardFormPutsTheCustomerIdOnTheLeft) {
  // 001002: Brightwater Supply, terms 2; with the department code printed.
  InvoiceFormSettings settings = DemoSettings('S');
  settings.printDepartment = true;
  const CollectedForm f = Print("001002", DefaultInvoiceLayout(kSecondLayout), settings);
  EXPECT_EQ(TrimRight(f.At(1, 20)), "") << "no customer ID on the right" << f.Dump();
  EXPECT_EQ(f.Cols(1, 22, 1, 19), "  Cust I.D.: BRIGHT");
  EXPECT_EQ(f.Cols(1, 24, 1, 24), "Terms.......:2% 10 Net30");
  EXPECT_EQ(f.Cols(1, 29, 1, 11), "EL DRILL-38");
  // The specific unit's serial number under its line.
  EXPECT_EQ(f.Cols(1, 31, 1, 11), "EL SAW-CIRC");
  EXPECT_EQ(TrimRight(f.At(1, 33)), "  Serial Number:  CS-10041");
  // A service line: its description from the first column, the amount beside it.
  EXPECT_EQ(TrimRight(f.At(1, 34)), PadText("LOCAL DELIVERY", 32) + Money("1.00", 11) + "  " + "EACH " +
                                        Money("25.00", 12) + "  " + Money("25.00", 12) + "  E");
}

TEST_F(DemoInvoiceForm, DayOfMonthTermsThatAreNotValidEndTheRunAfterThePageHead) {
  InvoiceFormSettings settings = DemoSettings('I');
  settings.termsDueDays[4] = 31;  // no day 31 in the day-of-month terms
  const CollectedForm f = Print("001003", DefaultInvoiceLayout(kStandardLayout), settings, false, kInvalidTermsStatus);
  EXPECT_EQ(f.pages[0].size(), 28u) << "the page head, nothing after it" << f.Dump();
  EXPECT_EQ(TrimRight(f.Cols(1, 23, 14, 8)), "");
}

TEST_F(DemoInvoiceForm, AFailedOutputEndsTheInvoiceAtTheBlockInHand) {
  CollectedForm f;
  f.failAtCheck = 1;
  InvoiceFormPrinter printer(DefaultInvoiceLayout(kStandardLayout), DemoSettings('I'), f);
  EXPECT_EQ(printer.PrintInvoice(Header("001001"), Lines("001001"), false), 57);
  EXPECT_EQ(f.pages[0].size(), 6u) << "block 1 and its blank line only";
}

// A made-up invoice whose lines are given.
InvoiceHeaderRecord MadeHeader() {
  InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
  h.invoiceNumber = "000777";
  h.kind = kKindInvoice;
  h.invoiceDate = DayNumberFromCivil({2024, 3, 15}).value();
  h.customerId = "HARBOR";
  h.customerName = "Harbor Marine";
  h.termsCode = '3';
  return h;
}

InvoiceDetailRecord MadeLine(const char* type, double ordered, double shipped, double price, double amount,
                             const std::string& description = "WIDGET") {
  InvoiceDetailRecord l = InvoiceDetailLayout().Blank();
  l.invoiceNumber = "000777";
  l.lineType = type;
  l.itemKey = std::string(type) == "ST" ? "" : ItemKey('P', "HW", "WIDGET");
  l.description = PadText(description, 160);
  l.unitOfMeasure = "EACH";
  l.ordered = ordered;
  l.shipped = shipped;
  l.unitPrice = price;
  l.amount = amount;
  l.taxStatus = 'T';
  return l;
}

TEST(MadeInvoiceForm, ALongInvoiceIsContinuedWithItsSubtotalOnTheNextPage) {
  // 45 lines a page: the lines may reach line 36; each needs 2 rows and one more.
  std::vector<InvoiceDetailRecord> lines;
  for (int k = 1; k <= 5; ++k) lines.push_back(MadeLine("SA", 1, 1, 10.0 * k, 10.0 * k));
  InvoiceFormSettings settings = DemoSettings('I');
  settings.pageLength = 45;
  settings.message = {"Pay within 10 days.", "", "", ""};
  CollectedForm f;
  InvoiceFormPrinter printer(DefaultInvoiceLayout(kStandardLayout), settings, f);
  const InvoiceHeaderRecord header = MadeHeader();
  ASSERT_EQ(printer.PrintInvoice(header, lines, true), 0);
  ASSERT_EQ(f.pages.size(), 2u) << f.Dump();
  // Page 1: three lines (29-34), two blank lines, the subtotal alone, no message.
  EXPECT_EQ(f.pages[0].size(), 37u) << f.Dump();
  EXPECT_EQ(f.Cols(1, 33, 65, 12), Money("30.00", 12));
  EXPECT_EQ(f.At(1, 37), std::string(47, ' ') + "Subtotal........:" + Money("60.00", 12) + "    ");
  EXPECT_EQ(f.Cols(2, 37, 1, 19), "Pay within 10 days.") << "the message on the last page only";
  // Page 2: its own head with page 2, the first line without spacing.
  EXPECT_EQ(f.Cols(2, 7, 57, 6), "000777");
  EXPECT_EQ(f.Cols(2, 11, 57, 2), " 2");
  EXPECT_EQ(f.Cols(2, 29, 65, 12), Money("40.00", 12));
  EXPECT_EQ(f.Cols(2, 31, 65, 12), Money("50.00", 12));
  EXPECT_EQ(f.Cols(2, 37, 48, 29), "Subtotal........:" + Money("150.00", 12));
  EXPECT_EQ(f.Cols(2, 39, 48, 29), "Invoice Total...:" + Money("150.00", 12));
  EXPECT_EQ(f.pages[1].size(), 44u);
  EXPECT_EQ(f.pagesEnded, 2);
}

TEST(MadeInvoiceForm, TheOptionalRowsOfALineFollowItInTurn) {
  // 10 of 12 shipped at 3.49 for 31.41: a discount of 3.49 on 34.90, 2 backordered;
  // a serial number; a description whose second row is blank.
  InvoiceDetailRecord line = MadeLine("SA", 12, 10, 3.49, 31.41, PadText("FIRST ROW", 80) + "THIRD ROW");
  line.serialNumber = "SN-0042";
  std::vector<InvoiceDetailRecord> lines = {line, MadeLine("SA", 1, 1, 2, 2)};
  CollectedForm f;
  InvoiceFormPrinter printer(DefaultInvoiceLayout(kStandardLayout), DemoSettings('I'), f);
  const InvoiceHeaderRecord header = MadeHeader();
  ASSERT_EQ(printer.PrintInvoice(header, lines, false), 0);
  EXPECT_EQ(f.Cols(1, 29, 20, 57), Money("12.00", 11) + "  " + Money("10.00", 11) + "  EACH " + Money("3.49", 12) +
                                        "  " + Money("34.90", 12))
      << "the amount before the discount" << f.Dump();
  EXPECT_EQ(TrimRight(f.At(1, 30)), "  FIRST ROW");
  EXPECT_EQ(TrimRight(f.At(1, 31)), "  Serial Number:  SN-0042");
  EXPECT_EQ(TrimRight(f.At(1, 32)), std::string(19, ' ') + PadText("Discount On Above", 45) + Money("3.49", 12) + "-");
  EXPECT_EQ(TrimRight(f.At(1, 33)), "  **** Quantity Backordered:" + Money("2.00", 12) + " ****");
  EXPECT_EQ(f.Cols(1, 34, 1, 6), "WIDGET") << "the third description row is not printed";
  // The subtotal adds the amounts as stored: 31.41 + 2.00; due 10 days after 03/15/24.
  EXPECT_EQ(f.Cols(1, 23, 14, 8), "03/25/24");
  EXPECT_EQ(f.Cols(1, 58, 48, 29), "Subtotal........:" + Money("33.41", 12));
}

TEST(MadeInvoiceForm, TheTotalAddsTheTaxRoundedToThreePlaces) {
  std::vector<InvoiceDetailRecord> lines = {MadeLine("SA", 1, 1, 10, 10), MadeLine("ST", 0, 0, 0, 0.0045)};
  CollectedForm f;
  InvoiceFormPrinter printer(DefaultInvoiceLayout(kStandardLayout), DemoSettings('I'), f);
  const InvoiceHeaderRecord header = MadeHeader();
  ASSERT_EQ(printer.PrintInvoice(header, lines, false), 0);
  EXPECT_EQ(f.Cols(1, 59, 48, 29), "Sales Tax.......:" + Money("0.00", 12)) << f.Dump();
  EXPECT_EQ(f.Cols(1, 60, 48, 29), "Invoice Total...:" + Money("10.01", 12)) << "10.00 + 0.005";
}

TEST(SampleInvoiceForm, TheAlignmentGuideOfTheCustomizedForm) {
  CollectedForm f;
  InvoiceFormPrinter printer(DefaultInvoiceLayout(kCustomizedLayout), DemoSettings('C'), f);
  ASSERT_EQ(printer.PrintSample(), 0);
  EXPECT_EQ(f.pagesEnded, 0) << "the sample ends no page";
  ASSERT_EQ(f.pages[0].size(), 65u) << f.Dump();
  EXPECT_EQ(f.Cols(1, 7, 57, 6), "******");
  EXPECT_EQ(f.Cols(1, 9, 57, 8), "MM/DD/YY");
  EXPECT_EQ(f.Cols(1, 11, 57, 2), "* ");
  EXPECT_EQ(f.Cols(1, 13, 8, 26), std::string(25, '*') + " ");
  EXPECT_EQ(f.Cols(1, 16, 8, 25), std::string(25, '*')) << "the rows of the address, the ZIP code below";
  EXPECT_EQ(f.Cols(1, 17, 23, 10), std::string(10, '*'));
  EXPECT_EQ(f.Cols(1, 21, 14, 28), std::string(28, '*'));
  EXPECT_EQ(f.Cols(1, 23, 14, 8), "MM/DD/YY");
  EXPECT_EQ(f.Cols(1, 24, 14, 11), std::string(11, '*'));
  // The item line of nines, cut to the columns' decimals; the item field without
  // its department, as the demo options say.
  EXPECT_EQ(f.At(1, 29), std::string(15, '*') + "    " + "99999999.99 " + " " + "99999999.99 " + " ****" + " " +
                             "  9999999.99 " + " " + "999999999.99 " + " * ");
  EXPECT_EQ(TrimRight(f.At(1, 30)), "  " + std::string(20, '*'));
  // The second: its serial number, a discount and a backorder.
  EXPECT_EQ(TrimRight(f.At(1, 33)), "  Serial Number:  " + std::string(25, '*'));
  EXPECT_EQ(TrimRight(f.At(1, 34)), std::string(19, ' ') + PadText("Discount On Above", 45) + "999999999.99-");
  EXPECT_EQ(TrimRight(f.At(1, 35)), "  **** Quantity Backordered: 99999999.99 ****");
  // The two comments at the comments column.
  EXPECT_EQ(TrimRight(f.At(1, 36)), "*********** Comment 1-Line 1 ***********");
  EXPECT_EQ(TrimRight(f.At(1, 39)), "*********** Comment 2-Line 2 ***********");
  // All four totals of nines.
  for (size_t line = 58; line <= 61; ++line) EXPECT_EQ(f.Cols(1, line, 66, 12), "99999999.99 ") << line;
  EXPECT_EQ(f.Cols(1, 60, 48, 17), "Payments........:");
}

}  // namespace
}  // namespace suite
