// Invoicing records against fixtures written byte by byte at the stored files'
// positions: each fixture unpacks to the expected fields and packs back to the
// same bytes, filler included.
#include "invoicing/lib/invoicing_records.h"

#include <gtest/gtest.h>

#include "runtime/core/tests/record_fixture.h"

namespace suite {
namespace {

using testing_layout::RecordFixture;
using testing_layout::RoundTrip;

// Positions in the fixture count from 1, so position p is offset p - 1 in the packed string. The
// total at 334 is the one-past-the-end of four 8-byte amounts that begin at 302.
TEST(InvoicingRecords, HeaderFromFixture) {
  RecordFixture f(355);
  f.Text(1, "C001042IN").I16(10, 27400).Text(12, "ALDER1").Text(18, "Alder Street Hardware    ")
      .Text(284, "HOUSE   ").Text(292, "2").Text(293, "J-0007").Text(299, "DS1")
      .F64(302, 100).F64(310, 0).F64(318, 7.5).F64(326, 0).F64(334, 107.5).Text(342, "A");
  const InvoiceHeaderRecord h = RoundTrip(InvoiceHeaderLayout(), f.bytes);
  EXPECT_EQ(h.status, 'C');
  EXPECT_EQ(h.invoiceNumber, "001042");
  EXPECT_EQ(h.kind, 'I');
  EXPECT_EQ(h.printed, 'N');
  EXPECT_EQ(h.invoiceDate, 27400);
  EXPECT_EQ(h.customerId, "ALDER1");
  EXPECT_EQ(h.termsCode, '2');
  EXPECT_EQ(h.jobNumber, "J-0007");
  EXPECT_EQ(h.taxCode, "DS1");
  // Amount 2 is read from 302 + 2 * 8 = 318. It is the one non-zero tax-sized value, so a shift by
  // one slot shows up.
  EXPECT_EQ(h.amounts[2], 7.5);
  EXPECT_EQ(h.invoiceTotal, 107.5);
  EXPECT_EQ(h.accepted, 'A');
  // Both keys start with the status and are 7 long: status plus six-character invoice number, then
  // status plus six-character customer id.
  EXPECT_EQ(InvoiceHeaderKey1Of(h), "C001042");
  EXPECT_EQ(InvoiceHeaderKey2Of(h), "CALDER1");
}

TEST(InvoicingRecords, DetailFromFixture) {
  RecordFixture f(288);
  // The invoice number is followed by two single characters, so the line type SA sits at 10-11 and
  // the 19-character item key at 12-30.
  f.Text(1, "P001042ILSA").Text(12, "PHW NAIL-10D       ").Text(31, "NAILS 10D 1 LB BOX").Text(191, "1")
      .Text(192, "BOX ").F64(196, 10).F64(204, 4).F64(212, 2.1).F64(221, 3.49).F64(229, 13.96)
      .Text(237, " 40000").Text(243, " 12000").Text(257, "T").Text(258, "SN-0001");
  const InvoiceDetailRecord l = RoundTrip(InvoiceDetailLayout(), f.bytes);
  EXPECT_EQ(l.lineType, "SA");
  EXPECT_EQ(l.itemKey, "PHW NAIL-10D       ");
  EXPECT_EQ(l.productCode, '1');
  EXPECT_EQ(l.unitOfMeasure, "BOX ");
  EXPECT_EQ(l.ordered, 10);
  EXPECT_EQ(l.shipped, 4);
  EXPECT_EQ(l.unitCost, 2.1);
  EXPECT_EQ(l.unitPrice, 3.49);
  EXPECT_EQ(l.amount, 13.96);
  EXPECT_EQ(l.creditAccount, " 40000");
  EXPECT_EQ(l.taxStatus, 'T');
  // The field is wider than the seven characters written, so the comparison stops where the
  // fixture's text ends.
  EXPECT_EQ(l.serialNumber.substr(0, 7), "SN-0001");
  EXPECT_EQ(InvoiceDetailKey1Of(l), "P001042");
  // Key 2 is item key (19), product code (1) and invoice number (6), 26 in all. The 1 before the
  // number is the product code; the status of this line is P.
  EXPECT_EQ(InvoiceDetailKey2Of(l), "PHW NAIL-10D       1001042");
}

TEST(InvoicingRecords, MessageRecordHoldsFourLinesOf45) {
  RecordFixture f(287);
  // Four lines of 45 from position 3 start at 3, 48, 93 and 138. A different letter in each makes
  // a wrong start visible.
  f.Text(1, "M1").Text(3, std::string(45, 'a')).Text(48, std::string(45, 'b')).Text(93, std::string(45, 'c'))
      .Text(138, std::string(45, 'd'));
  const InvoiceMessageRecord m = RoundTrip(InvoiceMessageLayout(), f.bytes);
  EXPECT_EQ(m.lines[0], std::string(45, 'a'));
  EXPECT_EQ(m.lines[3], std::string(45, 'd'));
}

// Element 9's flags are stored at 31-34, before element 8's at 35-38.
TEST(InvoicingRecords, FormFlagsOfElementsEightAndNineAreStoredSwapped) {
  RecordFixture f(287);
  f.Text(1, "I2");
  for (int slot = 1; slot <= kFormElements; ++slot) {
    // Each slot is a heading and a data flag of two bytes. Slot 8 therefore begins at 3 + 4 * 7 =
    // 31 and slot 9 at 35. The values 100 + slot and 200 + slot tell which slot a field was read
    // from.
    f.I16(3 + 4 * (slot - 1), static_cast<int16_t>(100 + slot));  // heading
    f.I16(5 + 4 * (slot - 1), static_cast<int16_t>(200 + slot));  // data
  }
  // The 27 markers are blanked first and the star is then laid over the eighth, at 118; in the
  // other order the blanks would wipe it out.
  f.Text(111, std::string(27, ' ')).Text(118, "*").Text(138, "#").Text(139, "INVOICE NUMBER:  ").Text(190, "SHIP   TO:    ")
      .Text(218, "P.O. NUMBER  ").Text(231, "SHIP DATE    ");
  const InvoiceFormFirstRecord form = RoundTrip(InvoiceFormFirstLayout(), f.bytes);
  EXPECT_EQ(form.headingFlags[6], 107);  // element 7 at slot 7
  EXPECT_EQ(form.headingFlags[7], 109);  // element 8 at slot 9
  EXPECT_EQ(form.dataFlags[7], 209);
  EXPECT_EQ(form.headingFlags[8], 108);  // element 9 at slot 8
  EXPECT_EQ(form.dataFlags[8], 208);
  EXPECT_EQ(form.headingFlags[9], 110);  // element 10 at slot 10
  EXPECT_EQ(form.dataFlags[26], 227);
  EXPECT_EQ(form.markers[7], '*');
  EXPECT_EQ(form.boxCharacter, '#');
  EXPECT_EQ(form.literals3to5[0], "INVOICE NUMBER:  ");
  EXPECT_EQ(form.literal6, "SHIP   TO:    ");
  EXPECT_EQ(form.literal8, "P.O. NUMBER  ");
  EXPECT_EQ(form.literal9, "SHIP DATE    ");

  // Writing element 8's flags changes positions 35-38 only.
  InvoiceFormFirstRecord changed = form;
  changed.headingFlags[7] = -1;
  changed.dataFlags[7] = 0;
  // Pack writes into a copy of the stored bytes, so whatever it does not touch can be compared
  // with the fixture afterwards.
  std::string bytes = f.bytes;
  InvoiceFormFirstLayout().Pack(changed, bytes);
  // GetInt16 takes an offset from 0: offset 34 is position 35, the heading flag of slot 9.
  EXPECT_EQ(GetInt16(bytes, 34), -1);
  EXPECT_EQ(GetInt16(bytes, 36), 0);
  EXPECT_EQ(bytes.substr(0, 34), f.bytes.substr(0, 34));
  EXPECT_EQ(bytes.substr(38), f.bytes.substr(38));
}

TEST(InvoicingRecords, SecondFormRecordLiteralsAndOptions) {
  RecordFixture f(287);
  f.Text(1, "I3");
  int pos = 3;
  for (size_t i = 0; i < kFormLiteralWidths10to27.size(); ++i) {
    const int w = kFormLiteralWidths10to27[i];
    // Literal i is filled with the letter A + i, so element n shows the letter at index n - 10 and
    // a wrong width spills a neighbour's letter into it.
    f.Text(pos, std::string(static_cast<size_t>(w), static_cast<char>('A' + i)));
    pos += w;
  }
  // The widths must add up to 253, because the two-byte options start at 256.
  EXPECT_EQ(pos, 256);
  f.I16(256, 1).I16(258, 2).I16(260, -1).I16(262, 35).I16(264, 40).I16(266, 0).I16(268, 12).I16(270, 5)
      .I16(272, 4).I16(274, 2).I16(276, 1);
  const InvoiceFormSecondRecord form = RoundTrip(InvoiceFormSecondLayout(), f.bytes);
  EXPECT_EQ(form.literals[0], std::string(13, 'A'));      // element 10
  EXPECT_EQ(form.literals[7], std::string(18, 'H'));      // element 17
  EXPECT_EQ(form.literals[13], std::string(3, 'N'));      // element 23
  EXPECT_EQ(form.literals[17], std::string(17, 'R'));     // element 27
  EXPECT_EQ(form.floatingTotals, -1);
  EXPECT_EQ(form.discountColumn, 40);
  EXPECT_EQ(form.shippedDecimals, 1);
}

TEST(InvoicingRecords, FormLayoutKindsNameTheirRecordPairs) {
  const struct { int kind; const char* first; const char* second; } cases[] = {
      {1, "I0", "I1"}, {2, "I4", "I5"}, {3, "I2", "I3"}, {4, "I0", "I1"}};
  for (const auto& c : cases) {
    const auto keys = FormLayoutKeysOf(c.kind);
    // The result is dereferenced below, so a missing pair has to stop the test here.
    ASSERT_TRUE(keys) << c.kind;
    EXPECT_EQ(keys->first, c.first);
    EXPECT_EQ(keys->second, c.second);
  }
  EXPECT_FALSE(FormLayoutKeysOf(0));
  EXPECT_FALSE(FormLayoutKeysOf(5));
}

TEST(InvoicingRecords, FilesAndTheirNames) {
  const struct {
    InvoicingFile file;
    int16_t type;
    int16_t length;
    // A second header may share a customer but not a number, so key 1 is unique. Lines of one
    // invoice share its number, so the detail keys allow duplicates.
    std::vector<KeySpec> keys;
    const char* name;
  } cases[] = {
      {InvoicingFile::Header, 201, 355, {{7, false}, {7, true}}, "01/AR/SIINV.D01"},
      {InvoicingFile::Detail, 202, 288, {{7, true}, {26, true}}, "01/AR/SIDET.D01"},
      {InvoicingFile::RepeatingHeader, 203, 355, {{13, false}}, "01/AR/SIRINV.D01"},
      {InvoicingFile::RepeatingDetail, 204, 288, {{13, true}}, "01/AR/SIRDET.D01"},
      {InvoicingFile::NewHeader, 159, 355, {{7, false}, {7, true}}, "01/AR/SITINV.D01"},
      {InvoicingFile::NewDetail, 160, 288, {{7, true}, {26, true}}, "01/AR/SITDET.D01"},
  };
  for (const auto& c : cases) {
    const ArFileDefinition& d = InvoicingFileDefinitionOf(c.file);
    EXPECT_EQ(d.fileType, c.type) << c.name;
    EXPECT_EQ(d.recordLength, c.length) << c.name;
    EXPECT_EQ(d.blockSize, 2048) << c.name;
    // A differing key count ends the test before the loop indexes both lists.
    ASSERT_EQ(d.keys.size(), c.keys.size()) << c.name;
    for (size_t k = 0; k < d.keys.size(); ++k) {
      EXPECT_EQ(d.keys[k].length, c.keys[k].length) << c.name;
      EXPECT_EQ(d.keys[k].duplicates, c.keys[k].duplicates) << c.name;
    }
    EXPECT_EQ(InvoicingFileName("01/AR/", c.file, "01").value_or("refused"), c.name);
  }
  // A path that climbs out with two dots, or a company code holding a slash, yields no name at
  // all.
  EXPECT_FALSE(InvoicingFileName("../elsewhere/", InvoicingFile::Header, "01"));
  EXPECT_FALSE(InvoicingFileName("01/AR/", InvoicingFile::Header, "0/"));
}

TEST(InvoicingRecords, KeysArePaddedToTheirLengths) {
  EXPECT_EQ(InvoiceHeaderKey1('C', "42"), "C42    ");
  EXPECT_EQ(InvoiceHeaderKey2('P', "AB"), "PAB    ");
  EXPECT_EQ(InvoiceDetailKey2("PEL DRILL-38", ' ', "001001"), "PEL DRILL-38        001001");
  // C, the customer id and the number padded to six make 1 + 6 + 6 = 13, the key length of the
  // repeating files.
  EXPECT_EQ(RepeatingInvoiceKey("ALDER1", "7"), "CALDER17     ");
  EXPECT_TRUE(IsItemLineType("RN"));
  EXPECT_FALSE(IsItemLineType("FR"));
  EXPECT_FALSE(IsItemLineType("CM"));
}

}  // namespace
}  // namespace suite
