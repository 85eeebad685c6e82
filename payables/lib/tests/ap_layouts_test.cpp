// The payables layouts, codecs and keys against the stored records' own positions:
// fixtures written byte by byte where the record tables put each field.
#include "payables/lib/ap_layouts.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/record_layout.h"

namespace suite {
namespace {

class PayablesLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout table is global. Emptying it before loading keeps a layout that one test has
    // replaced from reaching the next.
    PayablesLayouts() = RecordLayoutTable{};
    LoadOptionsLayout();
    LoadVendorLayout();
    LoadAddressLayout();
    LoadAutoInvoiceLayout();
    LoadInvoiceLayout();
    LoadDetailLayout();
  }
};

// Gives the number of the run-time error a call raises, or 0 when it raises none. An exception of
// another type passes through and fails the test.
int Status(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

TEST_F(PayablesLayoutTest, EveryLayoutHasTheLengthAndFieldCountOfItsRecord) {
  // A field added to or dropped from a layout changes one of these pairs, which would shift the
  // fields after it in records already on file.
  const struct { int slot, length, fields; } cases[] = {
      {kOptionsSlot, 218, 38}, {kVendorSlot, 277, 29}, {kAddressSlot, 91, 5},
      {kAutoInvoiceSlot, 295, 33}, {kInvoiceSlot, 237, 39}, {kDetailSlot, 75, 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordLength(c.slot), c.length) << "slot " << c.slot;
    EXPECT_EQ(FieldCount(c.slot), c.fields) << "slot " << c.slot;
  }
  // These two are not loaded in SetUp; the length is expected all the same, so it can't depend on
  // the field table of a slot.
  EXPECT_EQ(RecordLength(kJobCostTransferSlot), 67);
  EXPECT_EQ(RecordLength(kGLTransferSlot), 50);
}

TEST_F(PayablesLayoutTest, FieldsLieWhereTheRecordTablesPutThem) {
  // Positions count from 1. The last fields close their records exactly: options field 38 starts
  // at 162 and is 57 wide, which ends at 218, and auto-invoice field 33 ends at 186 + 110 - 1 =
  // 295.
  const struct { int slot, field, start, width; char type; } cases[] = {
      {kOptionsSlot, 8, 23, 2, 'N'},   {kOptionsSlot, 14, 31, 6, 'N'},  {kOptionsSlot, 17, 51, 6, 'N'},
      {kOptionsSlot, 26, 105, 6, 'N'}, {kOptionsSlot, 36, 160, 1, 'Y'}, {kOptionsSlot, 38, 162, 57, 'C'},
      {kVendorSlot, 11, 155, 8, 'N'},  {kVendorSlot, 18, 199, 8, 'Q'},  {kVendorSlot, 22, 210, 11, 'C'},
      {kVendorSlot, 24, 246, 6, 'N'},  {kVendorSlot, 28, 269, 8, 'Q'},  {kAddressSlot, 5, 82, 10, 'A'},
      {kAutoInvoiceSlot, 12, 41, 4, 'N'}, {kAutoInvoiceSlot, 23, 95, 8, 'Q'}, {kAutoInvoiceSlot, 33, 186, 110, 'A'},
      {kInvoiceSlot, 9, 53, 6, 'N'},   {kInvoiceSlot, 17, 101, 8, 'Q'}, {kInvoiceSlot, 27, 167, 2, 'D'},
      {kInvoiceSlot, 33, 212, 8, 'N'}, {kInvoiceSlot, 36, 224, 4, 'L'}, {kInvoiceSlot, 38, 236, 1, 'C'},
      {kDetailSlot, 3, 30, 4, 'L'},    {kDetailSlot, 6, 36, 8, 'C'},    {kDetailSlot, 13, 71, 2, 'C'},
      {kDetailSlot, 16, 75, 1, 'C'},
  };
  for (const auto& c : cases) {
    const LayoutField& f = LayoutFieldOf(c.slot, c.field);
    EXPECT_EQ(f.start, c.start) << "slot " << c.slot << " field " << c.field;
    EXPECT_EQ(f.width, c.width) << "slot " << c.slot << " field " << c.field;
    EXPECT_EQ(f.type, c.type) << "slot " << c.slot << " field " << c.field;
  }
}

TEST_F(PayablesLayoutTest, AnInvoiceFixtureReadsAndWritesBackByteForByte) {
  // Filled with a byte that no field is given, so a position that was not written stands out.
  std::string r(237, '~');
  // This helper takes positions from 1, as the record tables do, whereas the Put functions take
  // offsets from 0: PutInt16(r, 29, ...) fills positions 30 and 31.
  auto text = [&](int pos, std::string_view t) { r.replace(static_cast<size_t>(pos - 1), t.size(), t); };
  text(1, "ACME  ");
  text(7, "INV-1001               ");
  PutInt16(r, 29, 27000);           // 30-31 invoice date
  text(32, "1");
  PutDouble(r, 32, 1234.56);        // 33-40 amount
  PutInt16(r, 40, 27030);           // 41-42 due date
  PutDouble(r, 42, 24.69);          // 43-50 discount
  PutInt16(r, 50, 27010);           // 51-52 discount date
  // Eight accounts of six digits fill positions 53 to 100, and the eight amounts of eight bytes
  // follow at 101 to 164, the first at offset 100.
  for (int j = 0; j < 8; ++j) text(53 + 6 * j, j == 0 ? "050000" : "000000");
  for (int j = 0; j < 8; ++j) PutDouble(r, static_cast<size_t>(100 + 8 * j), j == 0 ? 1234.56 : 0.0);
  text(165, "2");
  text(166, "0");
  PutInt16(r, 166, 0);
  PutDouble(r, 168, 0);
  text(177, "N");
  text(178, "Quarterly supplies       ");
  PutDouble(r, 202, 2.0);
  text(211, "N");
  text(212, "00001234");
  PutInt16(r, 219, 27000);
  text(222, "07");
  // Offset 223 is position 224, so the position field ends at 227. Positions 228 to 235 stay
  // unwritten and are read back below as field 37.
  PutInt32(r, 223, 41);
  text(236, "N");

  EXPECT_EQ(GetField(kInvoiceSlot, kInvNumber, r), "INV-1001               ");
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDate, r), 27000);
  EXPECT_DOUBLE_EQ(FieldNumber(kInvoiceSlot, kInvAmount, r), 1234.56);
  EXPECT_DOUBLE_EQ(FieldNumber(kInvoiceSlot, kInvFirstAccount, r), 50000);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvAPCode, r), 2);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvPrePaid, r), 0);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvCheckNumber, r), 1234);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvPosition, r), 41);
  EXPECT_EQ(GetField(kInvoiceSlot, 37, r), "~~~~~~~~") << "field 37 is the record's own bytes";

  // Writing the values just read must give the same bytes. This covers the zero fill of 50000 to
  // "050000", the N written for 0, and the comment padded from 18 to 25 characters, while the
  // bytes no field call touches must survive.
  std::string again = r;
  ASSERT_TRUE(SetFieldNumber(kInvoiceSlot, kInvAmount, 1234.56, again));
  ASSERT_TRUE(SetFieldNumber(kInvoiceSlot, kInvDueDate, 27030, again));
  ASSERT_TRUE(SetFieldNumber(kInvoiceSlot, kInvFirstAccount, 50000, again));
  ASSERT_TRUE(SetFieldNumber(kInvoiceSlot, kInvCheckNumber, 1234, again));
  ASSERT_TRUE(SetFieldNumber(kInvoiceSlot, kInvPosition, 41, again));
  ASSERT_TRUE(SetFieldNumber(kInvoiceSlot, kInvPrePaid, 0, again));
  SetFieldText(kInvoiceSlot, kInvComment, "Quarterly supplies", again);
  EXPECT_EQ(again, r);
}

TEST_F(PayablesLayoutTest, EmptyFieldsOfTheInvoiceLayout) {
  const std::string r = ClearRecordFields(kInvoiceSlot);
  ASSERT_EQ(r.size(), 237u);
  for (int field = 1; field <= FieldCount(kInvoiceSlot); ++field) {
    const LayoutField& f = LayoutFieldOf(kInvoiceSlot, field);
    const std::string bytes = r.substr(static_cast<size_t>(f.start - 1), static_cast<size_t>(f.width));
    // N fields clear to zeros, Y fields to N, and dates and amounts to binary zero. The rest, the
    // L field included, clears to blanks.
    const char expected = f.type == 'N' ? '0' : f.type == 'Y' ? 'N' : (f.type == 'D' || f.type == 'Q') ? '\0' : ' ';
    EXPECT_EQ(bytes, std::string(bytes.size(), expected)) << "field " << field << " type " << f.type;
  }
  EXPECT_EQ(r.substr(223, 4), "    ") << "field 36, the position, is blank";
  // Four blanks taken as a plain 32-bit number would be 538976288 (hex 20202020), so blank has to
  // be treated as empty.
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvPosition, r), 0) << "an empty L field reads 0";
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvAmount, r), 0) << "an empty Q field reads 0";
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDate, r), 0) << "an empty D field reads day 0";
  // The position field starts at 224, far beyond these 50 bytes; a short record reads as 0 and
  // raises no error.
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvPosition, std::string(50, ' ')), 0) << "beyond a short record";
}

TEST_F(PayablesLayoutTest, PutFieldOverwritesOnlyWhatItIsGiven) {
  std::string r = ClearRecordFields(kVendorSlot);
  PutField(kVendorSlot, kVenGLAccount, "123456", r);
  // Two characters replace the first two of six and the old 3456 stays: PutField does not pad,
  // unlike SetFieldText. Text that is too long is cut at the field's width, so the neighbouring
  // field and the record length are kept.
  PutField(kVendorSlot, kVenGLAccount, "99", r);
  EXPECT_EQ(GetField(kVendorSlot, kVenGLAccount, r), "993456");
  PutField(kVendorSlot, kVenId, "TOOLONGID", r);
  EXPECT_EQ(GetField(kVendorSlot, kVenId, r), "TOOLON");
  EXPECT_EQ(r.size(), 277u);
}

TEST_F(PayablesLayoutTest, AnNFieldRefusesWhatItCannotHold) {
  std::string r = ClearRecordFields(kVendorSlot);
  ASSERT_TRUE(SetFieldNumber(kVendorSlot, kVenGLAccount, 1234, r));
  EXPECT_EQ(GetField(kVendorSlot, kVenGLAccount, r), "001234");
  // Kept to show that a refused number leaves the record as it was, with no digits half written.
  const std::string before = r;
  // Six digits hold at most 999999 and have no place for a sign. The date field is a signed 16-bit
  // number, which ends at 32767.
  EXPECT_FALSE(SetFieldNumber(kVendorSlot, kVenGLAccount, 1234567, r));
  EXPECT_FALSE(SetFieldNumber(kVendorSlot, kVenGLAccount, -5, r));
  EXPECT_FALSE(SetFieldNumber(kVendorSlot, kVenLastCheckDate, 40000, r)) << "a day number beyond 16 bits";
  EXPECT_EQ(r, before);
  // Leading blanks are passed over and reading stops at the first other character, so the 4 after
  // the x does not count.
  EXPECT_EQ(DigitsValue(" 12x4"), 12);
}

TEST_F(PayablesLayoutTest, ProgramFaultsAreRunTimeErrors) {
  // The vendor layout has 29 fields, so 30 is out of range, as is slot 9 in the next check. Such
  // calls are mistakes in a program and not in data, so they raise an error where a bad value
  // would just return false.
  EXPECT_EQ(Status([] { GetField(kVendorSlot, 30, std::string(277, ' ')); }), 9);
  EXPECT_EQ(Status([] { RecordLength(8 + 1); }), 9);
  // A layout text is a list of width and type pairs closed by 0,0. X is not a known type, and the
  // text after it stops without the closing pair.
  EXPECT_EQ(Status([] { ReadRecordLayout(1, "6,A,25,X,0,0"); }), 5);
  EXPECT_EQ(Status([] { ReadRecordLayout(1, "6,A,25,A"); }), 5) << "no end item";
  EXPECT_EQ(Status([] {
              std::string r = ClearRecordFields(kInvoiceSlot);
              // Text can't be put into an amount, which is stored as a binary number;
              // SetFieldNumber is the way to write it.
              SetFieldText(kInvoiceSlot, kInvAmount, "12", r);
            }),
            13);
  // A good layout in the same notation: 8 + 2 gives a length of 10, and the closing pair adds
  // nothing.
  ReadRecordLayout(kScreenOnlySlot, "8,Q,2,D,0,0");
  EXPECT_EQ(RecordLength(kScreenOnlySlot), 10);
}

TEST_F(PayablesLayoutTest, InvoiceKeys) {
  // An open credit numbered CR1 of a vendor with a four-letter ID.
  EXPECT_EQ(InvoiceKey1("ACME", kInvoiceStatusOpenCredit, "CR1"), "ACME  3CR1" + std::string(20, ' '));
  // Vendor 6, status 1 and number 23 make 30, the length the create block gives key 1. A part that
  // is not padded would shift those after it, and exact look-ups would fail.
  EXPECT_EQ(InvoiceKey1("ACME", kInvoiceStatusOpenCredit, "CR1").size(), 30u);
  const int16_t due = ParseDate("04/14/24").dayNumber;
  // Dates go into keys as yymmdd text so that they sort by time; the stored binary day number
  // would not sort that way byte by byte.
  EXPECT_EQ(InvoiceKey2('1', due, "ACME"), "1240414ACME  ");
  EXPECT_EQ(InvoiceKey3("ACME", ParseDate("03/15/24").dayNumber), "ACME  240315");
  // Day 0 is written out as 500101, so an unset date still gives a key of full length: 6 + 1 + 6 +
  // 23 = 36.
  EXPECT_EQ(InvoiceKey4(0, '1', "ACME", "INV1"), "5001011ACME  INV1" + std::string(19, ' '));

  std::string r = ClearRecordFields(kInvoiceSlot);
  SetFieldText(kInvoiceSlot, kInvVendor, "ACME", r);
  SetFieldText(kInvoiceSlot, kInvNumber, "INV1", r);
  SetFieldText(kInvoiceSlot, kInvStatus, "1", r);
  SetFieldNumber(kInvoiceSlot, kInvDate, ParseDate("03/15/24").dayNumber, r);
  SetFieldNumber(kInvoiceSlot, kInvDueDate, due, r);
  // The keys are built from the record's own fields and come in key order. Three are returned; the
  // one InvoiceKey4 builds is not among them.
  const auto keys = InvoiceKeysOf(r);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], InvoiceKey1("ACME", '1', "INV1"));
  EXPECT_EQ(keys[1], "1240414ACME  ");
  EXPECT_EQ(keys[2], "ACME  240315");
}

TEST_F(PayablesLayoutTest, DetailAndTransferKeys) {
  const int16_t date = ParseDate("03/15/24").dayNumber;
  // 513 is 2 * 256 + 1, so its bytes are 01 02 00 00 with the low byte first, the same form as a
  // position stored in a record. The string needs its explicit length of 4 because it has zero
  // bytes in it.
  EXPECT_EQ(DetailKey1(513, date), std::string("\x01\x02\x00\x00", 4) + "240315");
  EXPECT_EQ(DetailKey2("ACME", '4', "00001234", '1'), "ACME  400001234" "1");
  // The reference is padded to eight characters even at the end of the key, since a shorter key
  // would not match.
  EXPECT_EQ(DetailKey3("ACME", date, '5', "CR-A"), "ACME  2403155CR-A    ");
  EXPECT_EQ(DetailKey4('1', "00001234", 'A', date, "ACME"), "100001234A240315ACME  ");
  // An empty reference still takes its eight places: 6 + 23 + 1 + 8 = 38.
  EXPECT_EQ(JobCostTransferKey("ACME", "INV1", '1', "").size(), 38u);
  // The transfer file has accounts right-aligned with a blank in front, not zero-filled as in the
  // N fields.
  EXPECT_EQ(GLTransferAccountText(40000), " 40000");
  EXPECT_EQ(GLTransferAccountText(123456), "123456");
}

TEST_F(PayablesLayoutTest, JobCostTransferRecordFromFixture) {
  std::string r(67, '~');
  // The pieces below cover the 67 bytes without a gap, so a "~" left in the record would mean a
  // wrong offset.
  r.replace(0, 6, "ACME  ");
  r.replace(6, 23, "INV1" + std::string(19, ' '));
  PutInt32(r, 29, 77);
  r.replace(33, 6, "J1001 ");
  r.replace(39, 2, "02");
  r.replace(41, 6, "CONC  ");
  PutInt16(r, 47, 27000);
  PutDouble(r, 49, -125.50);
  r.replace(57, 1, "A");
  r.replace(58, 1, "3");
  r.replace(59, 8, "        ");
  // The check returns the text of a problem, so empty means that the layout is sound. It comes
  // first because unpacking through a bad layout would give misleading failures.
  ASSERT_EQ(CheckLayout(JobCostTransferLayout()), "");
  const JobCostTransferRecord t = JobCostTransferLayout().Unpack(r);
  EXPECT_EQ(t.invoicePosition, 77);
  EXPECT_EQ(t.costCode, "CONC  ");
  EXPECT_DOUBLE_EQ(t.amount, -125.50);
  EXPECT_EQ(t.type, '3');
  // Packing must give back the same bytes, since other programs read these records by position.
  EXPECT_EQ(JobCostTransferLayout().Pack(t), r);
}

TEST_F(PayablesLayoutTest, FileNamesCarryThePeriodCode) {
  EXPECT_EQ(PayablesFileName("01/AP/", "07", PayablesFile::Vendor, "01").value(), "01/AP/AP07VEND.D01");
  EXPECT_EQ(PayablesFileName("01/AP/", "07", PayablesFile::Options, "01").value(), "01/AP/APCOMP.D01");
  // An empty path gives the bare name, and a company code may contain a letter.
  EXPECT_EQ(PayablesFileName("", "12", PayablesFile::GLTransfer, "A1").value(), "AP12TGLT.DA1");
  // Each part is checked before it goes into a name: the period must be two digits, and a path
  // that climbs out of its folder or a company code with punctuation gives no name at all.
  EXPECT_FALSE(PayablesFileName("01/AP/", "7", PayablesFile::Vendor, "01"));
  EXPECT_FALSE(PayablesFileName("01/AP/", "/.", PayablesFile::Vendor, "01"));
  EXPECT_FALSE(PayablesFileName("../", "07", PayablesFile::Vendor, "01"));
  EXPECT_FALSE(PayablesFileName("01/AP/", "07", PayablesFile::Vendor, "0;"));
  // The key arrays count from 0, so index 3 is key 4. Key 1 refuses duplicates, which is what
  // stops a second invoice with the same vendor, status and number, and length 0 marks the end of
  // the keys.
  const FileCreateBlock block = PayablesCreateBlock(PayablesFile::Invoice, "x.D01");
  EXPECT_EQ(block.CreateRecordLength, 237);
  EXPECT_EQ(block.CreateKeyLength[0], 30);
  EXPECT_EQ(block.CreateKeyDuplicates[0], 0);
  EXPECT_EQ(block.CreateKeyLength[3], 36);
  EXPECT_EQ(block.CreateKeyLength[4], 0);
}

}  // namespace
}  // namespace suite
