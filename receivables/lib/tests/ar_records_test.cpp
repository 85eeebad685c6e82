// Receivables records: every layout round-trips its file's bytes unchanged, the
// money fields sit where the other programs read them, and keys and names are built
// the way the files are searched.
#include "receivables/lib/ar_records.h"

#include <gtest/gtest.h>

#include "runtime/core/dates.h"

namespace suite {
namespace {

// A record image of printable bytes: every numeric field then decodes to a finite
// value, so packing it back must give the same bytes, filler included.
std::string PatternBytes(int length, int seed) {
  std::string bytes(static_cast<size_t>(length), ' ');
  // Gives bytes from 0x21 to 0x7A. As 7 and 90 share no factor, the pattern repeats only after 90
  // bytes, so a field packed at a slightly wrong offset shows up. Seed 0 starts 0x21, 0x28, 0x2F.
  for (int i = 0; i < length; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(0x21 + (i * 7 + seed) % 90);
  return bytes;
}

// Unpacks and repacks pattern bytes under three seeds, into two targets: one filled with '#',
// which shows the bytes Pack writes, and one holding the original bytes, which shows that filler
// survives.
template <class R>
void ExpectRoundTrip(const RecordLayout<R>& layout, int expectedLength) {
  // All the layouts go through this one function, so the trace names the one that failed.
  SCOPED_TRACE(std::string(layout.name));
  EXPECT_EQ(layout.length, expectedLength);
  EXPECT_EQ(CheckLayout(layout), "");
  for (int seed : {0, 13, 41}) {
    const std::string bytes = PatternBytes(layout.length, seed);
    R record = layout.Unpack(bytes);
    std::string again(static_cast<size_t>(layout.length), '#');
    layout.Pack(record, again);
    // Declared fields restored from the record; the rest are the '#' filler.
    std::string expected = bytes;
    std::string blank(static_cast<size_t>(layout.length), '#');
    // Makes a mask of the filler: an all-blank record packs back to blanks in its declared fields,
    // so a '#' still standing marks a byte that Pack leaves alone. The pattern itself can contain
    // '#', so it could not serve as the mask.
    layout.Pack(layout.Unpack(std::string(static_cast<size_t>(layout.length), ' ')), blank);
    for (size_t i = 0; i < expected.size(); ++i)
      if (blank[i] == '#') expected[i] = '#';
    EXPECT_EQ(again, expected);
    std::string inPlace = bytes;
    // This is how an existing record is updated: packing over its old bytes must keep whatever the
    // layout doesn't declare.
    layout.Pack(record, inPlace);
    EXPECT_EQ(inPlace, bytes);
  }
}

// The lengths are those of the stored records, so a field added to a layout has to come out of
// filler and not lengthen the record.
TEST(ArRecords, EveryRecordRoundTripsByteForByte) {
  ExpectRoundTrip(CustomerLayout(), 460);
  ExpectRoundTrip(SalesTaxLayout(), 243);
  ExpectRoundTrip(AutoTransactionLayout(), 68);
  ExpectRoundTrip(DistributionLayout(), 38);
  ExpectRoundTrip(ShipToLayout(), 134);
  ExpectRoundTrip(TransactionLayout(), 56);
  ExpectRoundTrip(TempGLTransactionLayout(), 50);
  ExpectRoundTrip(SupplementalCustomerLayout(), 140);
  ExpectRoundTrip(ArOptionsLayout(), 287);
}

TEST(ArRecords, CustomerMoneySitsWhereTheOtherProgramsReadIt) {
  CustomerRecord c = NewCustomerRecord("ACME01", "OH1");
  c.name = "Acme Hardware";
  c.balance = 1234.56;
  // Index 0 is the newest period. Twelve eight-byte values from offset 322 put the last at 322 +
  // 11 * 8 = 410, holding 1200.
  for (int k = 0; k < 12; ++k) c.periodBalances[static_cast<size_t>(k)] = 100.0 * (k + 1);
  c.discountPercent = 2.5;
  const std::string b = CustomerLayout().Pack(c);
  ASSERT_EQ(b.size(), 460u);
  EXPECT_EQ(b.substr(0, 6), "ACME01");
  EXPECT_EQ(b.substr(6, 13), "Acme Hardware");
  // Only the tax code "OH1" was passed in; the other five characters are the defaults of a new
  // customer.
  EXPECT_EQ(b.substr(128, 8), "NRA11OH1");  // ship-to, account, class, service, terms, tax
  EXPECT_DOUBLE_EQ(GetDouble(b, 194), 1234.56);
  EXPECT_DOUBLE_EQ(GetDouble(b, 322), 100.0);        // newest period-end balance
  EXPECT_DOUBLE_EQ(GetDouble(b, 322 + 88), 1200.0);  // oldest
  EXPECT_DOUBLE_EQ(GetDouble(b, 452), 2.5);
  EXPECT_EQ(GetInt16(b, 202), kDateNotSet);  // last debit date of a new customer
  EXPECT_EQ(b.substr(316, 6), "      ");      // blanks 317-322
}

// Offsets here are zero-based: the state part starts at 9, the county at 87 and the city at 165.
// The percentage is a four-byte single, while the money is an eight-byte double.
TEST(ArRecords, SalesTaxPartsLieSeventyEightBytesApart) {
  SalesTaxRecord t = NewSalesTaxRecord("OH1");
  t.parts[kStateTax].name = "Ohio";
  t.parts[kStateTax].percent = 5.75f;
  t.parts[kCountyTax].taxCollected = 12.34;
  t.parts[kCityTax].brackets[10] = 99;
  const std::string b = SalesTaxLayout().Pack(t);
  EXPECT_EQ(b.substr(9, 4), "Ohio");
  EXPECT_FLOAT_EQ(GetSingle(b, 29), 5.75f);
  EXPECT_DOUBLE_EQ(GetDouble(b, 87 + 48), 12.34);
  // Bracket 10 lies 56 + 10 * 2 = 76 bytes into its part, and its two bytes end the part at 78 and
  // the record at 165 + 78 = 243.
  EXPECT_EQ(GetInt16(b, 165 + 56 + 20), 99);  // last bracket of the city, ends at 243
}

TEST(ArRecords, TransactionKeysAsTheFilesSearchThem) {
  TransactionRecord t = NewTransactionRecord("ACME01", "001042", "SA", "07");
  // Customer (6), invoice (6), type (2) and the code "07" padded to four make 18 characters.
  EXPECT_EQ(TransactionKey1(t), "ACME01001042SA07  ");
  EXPECT_EQ(TransactionKey1(t).size(), 18u);
  // The second key leaves out the type, so a sale and a payment on one invoice with the same code
  // share it.
  EXPECT_EQ(TransactionKey2(t), "ACME0100104207");
  EXPECT_EQ(t.dueDate, kNoDate);
  const std::string b = TransactionLayout().Pack(t);
  EXPECT_EQ(b.substr(0, 18), TransactionKey1(t));  // key 1 is positions 1-18 as stored
  TransactionRecord unapplied = NewTransactionRecord("ACME01", kUnappliedInvoice, "PA", "07");
  // The unapplied invoice is "0" padded to six, which keeps the key at 14 characters.
  EXPECT_EQ(TransactionKey2(unapplied), "ACME010     07");
}

TEST(ArRecords, OtherKeysArePaddedAndCut) {
  EXPECT_EQ(CustomerKey("AB"), "AB    ");
  // An ID that is too long is cut to six without an error, so two long IDs with the same first six
  // characters give the same key.
  EXPECT_EQ(CustomerKey("TOOLONGID"), "TOOLON");
  EXPECT_EQ(ShipToKey("ACME01", "WH1"), "ACME01WH1   ");
  EXPECT_EQ(DistributionKey("ST", ' '), "ST ");
  EXPECT_EQ(AutoTransactionKey("ACME01", "1"), "ACME011 ");
  CustomerRecord c = NewCustomerRecord("X", "");
  c.name = "Brightwater Supply";
  // The name key holds the first ten characters, so it can't tell apart names that differ only
  // later.
  EXPECT_EQ(CustomerNameKey(c), "Brightwate");
  EXPECT_EQ(CustomerClassKey(c), "A");
}

TEST(ArRecords, OptionsTermsAndNextMonthFlagsAtTheirPositions) {
  ArOptionsRecord o = ArOptionsLayout().Blank();
  o.key = "AR";
  o.periodCode = "07";
  o.termsDiscountDays[0] = 10;
  o.termsDueDays[4] = 30;
  o.fourColumnPickList = 'Y';
  // The two next-month flags are adjacent and get opposite values, so swapping them in the layout
  // would fail the test.
  o.discountNextMonth = 'Y';
  o.dueNextMonth = 'N';
  o.lastAgeingUpdate = 27000;
  const std::string b = ArOptionsLayout().Pack(o);
  EXPECT_EQ(b.substr(22, 2), "07");
  EXPECT_EQ(GetInt16(b, 191), 10);
  EXPECT_EQ(GetInt16(b, 209), 30);
  EXPECT_EQ(GetInt16(b, 234), 27000);
  EXPECT_EQ(b[244], 'Y');
  EXPECT_EQ(b[247], 'Y');
  EXPECT_EQ(b[248], 'N');
}

TEST(ArRecords, CreationBlocksCarryTypesLengthsAndKeys) {
  // One block is reused for all the fills below, so each must overwrite what the previous file
  // left in it.
  FileCreateBlock block;
  FillCreateBlock(ArFileDefinitionOf(ArFile::Customer), "/d/AR07CUST.D01", block);
  EXPECT_EQ(block.CreateFileType, 151);
  EXPECT_EQ(block.CreateRecordLength, 460);
  EXPECT_EQ(block.CreateBlockSize, 2048);
  // The key lengths must agree with what CustomerKey, CustomerClassKey and CustomerNameKey build:
  // 6, 1 and 10. Customer IDs are unique, while many customers may share a class.
  EXPECT_EQ(block.CreateKeyLength[0], 6);
  EXPECT_EQ(block.CreateKeyDuplicates[0], 0);
  EXPECT_EQ(block.CreateKeyLength[1], 1);
  EXPECT_EQ(block.CreateKeyDuplicates[1], 1);
  EXPECT_EQ(block.CreateKeyLength[2], 10);
  EXPECT_EQ(block.CreateKeyLength[3], 0);  // ends the key list
  EXPECT_EQ(block.CreateKeyKind[2], 12);
  FillCreateBlock(ArFileDefinitionOf(ArFile::Transaction), "t", block);
  EXPECT_EQ(block.CreateFileType, 156);
  EXPECT_EQ(block.CreateKeyLength[0], 18);
  // Even the full 18-character key allows duplicates, so it does not identify a single
  // transaction.
  EXPECT_EQ(block.CreateKeyDuplicates[0], 1);
  EXPECT_EQ(block.CreateKeyLength[1], 14);
  FillCreateBlock(ArFileDefinitionOf(ArFile::SupplementalCustomer), "s", block);
  EXPECT_EQ(block.CreateBlockSize, 1024);
  // The optional last argument replaces the block size from the file's definition, here 1024.
  FillCreateBlock(ArFileDefinitionOf(ArFile::SupplementalCustomer), "s", block, 2048);
  EXPECT_EQ(block.CreateBlockSize, 2048);
}

TEST(ArRecords, FileNamesOnlyFromCheckedCodes) {
  EXPECT_EQ(ArDataFileName("DATA/", "07", "CUST", "01").value(), "DATA/AR07CUST.D01");
  // A backslash in the directory comes out as a forward slash.
  EXPECT_EQ(ArOptionsFileName("DATA\\", "AB").value(), "DATA/ARCOMP.DAB");
  // Codes become part of a path, so one with a separator or a dot, or of the wrong length, yields
  // no name at all. Callers must test the result before using it.
  EXPECT_FALSE(ArDataFileName("/data/", "/.", "CUST", "01"));
  EXPECT_FALSE(ArDataFileName("/data/", "7", "CUST", "01"));
  EXPECT_FALSE(ArDataFileName("/data/", "07", "CUST", "../"));
  EXPECT_FALSE(ArOptionsFileName("/data/", "A/"));
  // The directory is checked as well: a ".." step is refused even when the codes are valid.
  EXPECT_FALSE(ArDataFileName("/data/../etc/", "07", "CUST", "01"));
}

}  // namespace
}  // namespace suite
