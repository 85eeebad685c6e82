// The invoice layouts: the defaults as stored bytes, the editor's forms of the
// flags and literals, the option checks, and the defaults written with the files
// without replacing a customised form.
#include "invoicing/lib/invoice_layouts.h"

#include <gtest/gtest.h>

#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/tests/invoicing_fixture.h"
#include "receivables/lib/ar_files.h"

namespace suite {
namespace {

// `position` counts from 1, as the record positions in these tests do, so it is lowered by one
// before decoding; position 31 reads the bytes at offsets 30 and 31.
int16_t StoredInt16(const std::string& bytes, int position) {
  return static_cast<int16_t>(DecodeNumber(bytes, static_cast<size_t>(position - 1), 2, FieldKind::Int16));
}

// Elements 8 and 9 lie in the record in reverse order, element 9's pair first. A layout that
// stored them in element order would switch off the wrong one, which the checks of single
// positions catch.
TEST(InvoiceLayouts, TheSecondStandardFormLeavesElementNineOffWhereItsRecordKeepsIt) {
  const InvoiceFormLayout s = DefaultInvoiceLayout(kSecondLayout);
  const std::string first = InvoiceFormFirstLayout().Pack(s.first);
  EXPECT_EQ(first.substr(0, 2), "I4");
  // Element 9's pair at 31-34, element 8's at 35-38.
  EXPECT_EQ(StoredInt16(first, 31), 0);
  EXPECT_EQ(StoredInt16(first, 33), 0);
  // A flag that is on is stored as -1 and one that is off as 0, two bytes each.
  EXPECT_EQ(StoredInt16(first, 35), -1);
  EXPECT_EQ(StoredInt16(first, 37), -1);
  EXPECT_EQ(first.substr(137, 1), "*") << "the box character at 138";
  // Offset 138 is position 139, so this literal starts right behind the box character.
  EXPECT_EQ(first.substr(138, 17), "Invoice Number..:");
  EXPECT_EQ(InvoiceFormSecondLayout().Pack(s.second).substr(0, 2), "I5");
  const InvoiceFormLayout standard = DefaultInvoiceLayout(kStandardLayout);
  // Offsets 30-37 are positions 31-38: four integers of -1, each stored as two FF bytes, so one
  // comparison covers both elements' pairs.
  EXPECT_EQ(InvoiceFormFirstLayout().Pack(standard.first).substr(30, 8), std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8))
      << "the standard form prints elements 8 and 9";
  EXPECT_EQ(DefaultInvoiceLayout(kCustomizedLayout).first.key, "I2");
}

TEST(InvoiceLayouts, LiteralsKeepTheirElementsWidths) {
  InvoiceFormLayout l = DefaultInvoiceLayout(kCustomizedLayout);
  // Indexed by element number, with entry 0 as filler. Element 1 has no literal, and element 2's
  // single character is the box character.
  const int widths[kFormElements + 1] = {0, 0, 1, 17, 17, 17, 14, 14, 13, 13, 13, 13, 16, 16,
                                         16, 16, 16, 18, 12, 13, 6, 13, 14, 3, 17, 17, 17, 17};
  for (int e = 1; e <= kFormElements; ++e) {
    EXPECT_EQ(ElementLiteralWidth(e), widths[e]) << e;
    EXPECT_EQ(static_cast<int>(ElementLiteral(l, e).size()), widths[e]) << e;
  }
  // Text is cut or blank-padded to the element's width, so the stored positions behind it do not
  // move: element 23 has 3 characters and keeps "Tax" of "Taxable".
  SetElementLiteral(l, 23, "Taxable");
  EXPECT_EQ(ElementLiteral(l, 23), "Tax");
  SetElementLiteral(l, 2, "#");
  EXPECT_EQ(l.first.boxCharacter, '#');
  SetElementLiteral(l, 9, "Shipped On");
  EXPECT_EQ(l.first.literal9, "Shipped On   ");
  // The later elements' literals are in the second record, where element 27 is index 17.
  SetElementLiteral(l, 27, "Amount Due");
  EXPECT_EQ(l.second.literals[17], PadText("Amount Due", 17));
}

TEST(InvoiceLayouts, TheHeadingFlagsAsTheEditorShowsThem) {
  InvoiceFormFirstRecord first = DefaultInvoiceLayout(kStandardLayout).first;
  // The arrays count from 0, so element e is at index e - 1. This value is neither 0 nor -1 and
  // must show as "N": being non-zero is not enough for a "Y".
  first.headingFlags[0] = 8224;  // element 1's stored integer, as an older record may hold it
  first.headingFlags[4] = 0;
  const std::string text = HeadingFlagsText(first);
  EXPECT_EQ(text, "NYYYN" + std::string(22, 'Y'));
  std::string edited = text;
  edited[0] = 'Y';  // no field on the screen edits element 1
  edited[2] = 'N';
  edited[26] = 'x';  // anything but "Y" prints no heading
  // Applying the text must pass over element 1. Writing its "Y" back would replace the stored
  // integer with -1 although nobody could have edited it.
  ApplyHeadingFlagsText(edited, first);
  EXPECT_EQ(first.headingFlags[0], 8224) << "element 1 stays as stored";
  EXPECT_EQ(first.headingFlags[2], 0);
  EXPECT_EQ(first.headingFlags[4], 0);
  EXPECT_EQ(first.headingFlags[3], -1);
  EXPECT_EQ(first.headingFlags[26], 0);
}

TEST(InvoiceLayouts, AMarkerShowsALiteralChangedFromTheDefault) {
  EXPECT_EQ(LiteralMarker("Ship Via....:", "Ship Via....:"), ' ');
  EXPECT_EQ(LiteralMarker("Ship Via", "Ship Via     "), ' ') << "trailing blanks aside";
  EXPECT_EQ(LiteralMarker("Carrier.....:", "Ship Via....:"), '*');
  // Only trailing blanks are ignored; a leading blank shifts the printed text and counts as a
  // change.
  EXPECT_EQ(LiteralMarker(" Ship Via....", "Ship Via....:"), '*');
}

// An empty code means accepted. The values sit at the edges of the ranges: option 5 takes 1 to 40,
// so 0 and 41 give "103", while option 9 takes 2 to 4. Option 3 is a flag that takes just -1 and
// 0.
TEST(InvoiceLayouts, TheSpacingAndNumericOptionsTheEditorAccepts) {
  struct Case {
    int option;
    int16_t value;
    const char* code;
  } cases[] = {
      {1, 0, ""},   {1, 2, ""},    {1, 3, "101"}, {2, -1, "101"}, {3, -1, ""},   {3, 0, ""},   {3, 1, "099"},
      {4, 0, ""},   {4, 35, ""},   {4, 36, "102"}, {5, 0, "103"}, {5, 1, ""},    {5, 40, ""},  {5, 41, "103"},
      {6, 0, ""},   {7, 36, "102"}, {8, 35, ""},   {9, 1, "104"}, {9, 2, ""},    {9, 4, ""},   {9, 5, "104"},
      {10, 2, ""},  {10, 3, "101"}, {11, 0, ""},   {11, 3, "101"},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckLayoutOption(c.option, c.value), c.code) << c.option << " = " << c.value;
  InvoiceFormSecondRecord second = DefaultInvoiceLayout(kStandardLayout).second;
  // LayoutOption returns a reference into the record, so assigning to it sets the named field.
  LayoutOption(second, 5) = 12;
  LayoutOption(second, 10) = 1;
  EXPECT_EQ(second.discountColumn, 12);
  EXPECT_EQ(second.orderedDecimals, 1);
  // The options in their record positions 256-277, in screen order.
  const std::string bytes = InvoiceFormSecondLayout().Pack(second);
  // Option k is at 256 + 2(k - 1): option 5 at 264 and option 10 at 274.
  EXPECT_EQ(StoredInt16(bytes, 264), 12);
  EXPECT_EQ(StoredInt16(bytes, 274), 1);
}

class InvoiceLayoutsOnFile : public testing_si::InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    CreateCompanyFiles();
    // The options file also holds the form records. It is the one file in the table, which is why
    // the tests below read slot 1.
    SetInvoicingSlots({{InvoicingRole::Options, *ArOptionsFileName("", "01"), "options", kModeShared}});
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0);
  }
};

TEST_F(InvoiceLayoutsOnFile, TheDefaultsAreWrittenOnceAndACustomizedFormIsKept) {
  // The files were created with all six records.
  for (const char* key : {"I0", "I1", "I2", "I3", "I4", "I5"}) EXPECT_TRUE(ReadArRecordByKey(1, key)) << key;
  InvoiceFormLayout custom;
  ASSERT_TRUE(ReadInvoiceLayoutOrDefault(kCustomizedLayout, custom));
  SetElementLiteral(custom, 8, "Carrier");
  custom.second.itemSpacing = 2;
  // The last argument, 1, asks for a write; the pair read back below shows the changes.
  ReadWriteInvoiceLayout(kCustomizedLayout, custom.first, custom.second, 1);
  // Another creation of the files writes nothing over it.
  EXPECT_EQ(WriteMissingInvoiceLayouts(), 0);
  InvoiceFormLayout again;
  ReadInvoiceLayoutOrDefault(kCustomizedLayout, again);
  EXPECT_EQ(TrimRight(again.first.literal8), "Carrier");
  EXPECT_EQ(again.second.itemSpacing, 2);
}

TEST_F(InvoiceLayoutsOnFile, APairNotOnFileReadsAsItsDefaultAndIsWrittenWhenMissing) {
  auto& s = Shared();
  for (const char* key : {"I4", "I5"}) {
    // Both records of the pair go, each with its key 1 entry, so neither half is left to be read.
    ASSERT_TRUE(SeekExactKey(1, 1, key));
    ASSERT_EQ(DeleteRecordWithKeys(1, {{1, key}}), 0);
  }
  InvoiceFormLayout second;
  // False reports that the pair was not on file, yet the layout is still filled, so a caller can
  // use it either way.
  EXPECT_FALSE(ReadInvoiceLayoutOrDefault(kSecondLayout, second));
  EXPECT_EQ(second.first.dataFlags[8], 0) << "the second form's default, not blank records";
  EXPECT_EQ(TrimRight(second.second.literals[7]), "Item Number");
  EXPECT_EQ(WriteMissingInvoiceLayouts(), 0);
  ASSERT_TRUE(ReadArRecordByKey(1, "I4"));
  // Unpacked before "I5" is read, because that read uses the same slot's buffer.
  EXPECT_EQ(InvoiceFormFirstLayout().Unpack(s.Files.RecordBuffer[1]).dataFlags[8], 0);
  EXPECT_TRUE(ReadArRecordByKey(1, "I5"));
}

}  // namespace
}  // namespace suite
