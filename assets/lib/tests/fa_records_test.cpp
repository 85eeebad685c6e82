// Fixed-asset record layouts and the class file, round-tripped from fixtures.
#include "assets/lib/fa_records.h"

#include <gtest/gtest.h>

#include "runtime/core/dates.h"

namespace suite {
namespace {

// Builds records and files from fixed values, packs or parses them, and checks both the bytes and
// the values read back. The asset, header and options records go through fixed-position layouts,
// where the tests use 0-based string offsets. The class file goes through text parsing and
// formatting. Other tests cover file names, the asset file's create block and the method table.
// The tests share no state except the constant class fixture, so they can run in any order.
TEST(AssetRecordLayout, BooksLieAtTheirPositionsAndRoundTripByteForByte) {
  AssetBook tax;
  tax.itcRate = 10;
  tax.tefraCode = 1;
  tax.section179 = 5000;
  tax.originalCost = 25000.50;
  tax.salvageValue = 100;
  tax.tefraAdjustment = 625.25;
  tax.method = 5;
  tax.lifeTimesTen = 75;
  tax.accumulated = 1234.56;
  tax.optionalRecoveryPeriod = 12;
  tax.autoSwitch = 'Y';
  tax.switchYearStored = 94;
  // The one book passed in fills all three, which is why the checks below find the tax values in
  // the financial and optional books too.
  AssetRecord r = NewAssetRecord("TRK001", "VEHIC", tax);
  r.description = "Delivery truck";
  r.acquisitionDate = *DayNumberFromCivil({1990, 3, 15});
  r.location = "DOCK";
  // All three flags are set to Y so that the N found in the middle after packing can only come
  // from the writer.
  r.midQuarter = {'Y', 'Y', 'Y'};
  const std::string bytes = PackAssetRecord(r);
  ASSERT_EQ(bytes.size(), 300u);
  EXPECT_EQ(bytes.substr(0, 12), "TRK001VEHIC ");
  // The books are 59 bytes each and start at offsets 98, 157 and 216, so the third ends at 275,
  // where the flags begin. Cost lies 19 bytes into a book: 98 + 19 = 117.
  EXPECT_DOUBLE_EQ(GetDouble(bytes, 98 + 19), 25000.50);   // tax book original cost
  EXPECT_DOUBLE_EQ(GetDouble(bytes, 157 + 19), 25000.50);  // copied to the financial book
  EXPECT_EQ(static_cast<unsigned char>(bytes[216 + 43]), 5u);  // optional book method
  EXPECT_EQ(GetInt16(bytes, 98 + 44), 75);                  // 7.5 years as 75
  EXPECT_EQ(bytes.substr(275, 3), "YNY");                   // the financial flag is always "N"
  EXPECT_EQ(bytes.substr(278), std::string(22, ' '));
  EXPECT_EQ(GetInt16(bytes, 75), -32768);                   // not disposed

  const AssetRecord back = UnpackAssetRecord(bytes);
  EXPECT_DOUBLE_EQ(back.books[kTaxBook].Life(), 7.5);
  EXPECT_EQ(back.books[kOptionalTaxBook].autoSwitch, 'Y');
  EXPECT_EQ(back.books[kFinancialBook].switchYearStored, 94);
  EXPECT_EQ(PackAssetRecord(back), bytes);
  // Each part is blank-padded to its field width before joining, so DOCK takes eight bytes and the
  // location key is 14 long. A search key without the padding would not match.
  EXPECT_EQ(AssetKey1(back), "TRK001VEHIC ");
  EXPECT_EQ(AssetKey2(back), "VEHIC TRK001");
  EXPECT_EQ(AssetKey3(back), "DOCK    TRK001");
}

// Packing into an existing image must write only the fields and leave the bytes between them
// alone. Letters fill the whole record, so any filler reset to blanks would show up in the
// comparison.
TEST(AssetRecordLayout, FillerBytesOfAnExistingRecordAreKept) {
  std::string bytes(300, ' ');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + i % 26);
  // The pattern puts Q here (276 % 26 = 16). Packing would turn it into N and the byte comparison
  // would fail.
  bytes[276] = 'N';  // the financial flag as it is always stored
  const AssetRecord r = UnpackAssetRecord(bytes);
  std::string again = bytes;
  PackAssetRecord(r, again);
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(BookLayout().length, 59);
  EXPECT_EQ(CheckLayout(BookLayout()), "");
  EXPECT_EQ(CheckLayout(OptionsLayout()), "");
  EXPECT_EQ(CheckLayout(AssetFileHeaderLayout()), "");
}

// Amounts are whole cents held in doubles, so 1,234.56 is stored as 123456. The two-byte integer
// in front puts the doubles at offsets 2, 10 and 18.
TEST(AssetFileHeader, TotalsAreDoublesInHundredths) {
  AssetFileHeader h;
  h.accumulatedCents = 123456;
  h.originalCostCents = 2500050;
  h.section179ThisYearCents = 500000;
  const std::string bytes = AssetFileHeaderLayout().Pack(h);
  ASSERT_EQ(bytes.size(), 300u);
  EXPECT_EQ(GetInt16(bytes, 0), 0);
  EXPECT_DOUBLE_EQ(GetDouble(bytes, 2), 123456);
  EXPECT_DOUBLE_EQ(GetDouble(bytes, 10), 2500050);
  EXPECT_DOUBLE_EQ(GetDouble(bytes, 18), 500000);
}

// Years are kept as two digits and the century is worked out on reading: 95 gives 1995 and 03
// gives 2003. The key FA is packed although the test never sets it.
TEST(OptionsRecord, TwoDigitFieldsReadAsYearsAndMonths) {
  FixedAssetOptions o;
  o.fiscalYearEndMonth = "06";
  o.firstAccountingYear = "95";
  o.lastDepreciationYear = "03";
  o.convention = '1';
  o.optionalBookForAmt = 'Y';
  const std::string bytes = OptionsLayout().Pack(o);
  EXPECT_EQ(bytes.substr(0, 2), "FA");
  EXPECT_EQ(bytes.substr(27, 2), "06");
  EXPECT_EQ(bytes[32], '1');
  EXPECT_EQ(bytes[46], 'Y');
  const FixedAssetOptions back = OptionsLayout().Unpack(bytes);
  EXPECT_EQ(back.FiscalYearEndMonthNumber(), 6);
  EXPECT_EQ(back.FirstAccountingYearFull(), 1995);
  EXPECT_EQ(back.LastDepreciationYearFull(), 2003);
}

// Eight class lines come first, then eight distribution lines in the same order, so the second of
// each belongs to EQUIP: 60 percent to 615000 and 40 to 616000. The eighth class is blank, and
// FARM's account 6200 is deliberately short.
const char* const kClassFixture =
    "\"BLDG  \",\"Buildings\",\"R\"\r\n"
    "\"EQUIP \",\"Office Equipment\",\"P\"\r\n"
    "\"FURN  \",\"Furniture and Fixtures\",\"P\"\r\n"
    "\"LAND  \",\"Land\",\"L\"\r\n"
    "\"RENT  \",\"Rental Houses\",\"T\"\r\n"
    "\"AUTO  \",\"Company Cars\",\"A\"\r\n"
    "\"FARM  \",\"Farm Machinery\",\"F\"\r\n"
    "\"      \",\"\",\" \"\r\n"
    "100,\"615000\",0,\"     0\",0,\"     0\",\"175000\",\"810000\",\"710000\"\r\n"
    "60,\"615000\",40,\"616000\",0,\"     0\",\"176000\",\"810000\",\"710000\"\r\n"
    "100,\"617000\",0,\"     0\",0,\"     0\",\"177000\",\"810000\",\"710000\"\r\n"
    "0,\"     0\",0,\"     0\",0,\"     0\",\"     0\",\"     0\",\"     0\"\r\n"
    "100,\"618000\",0,\"     0\",0,\"     0\",\"178000\",\"810000\",\"710000\"\r\n"
    "100,\"619000\",0,\"     0\",0,\"     0\",\"179000\",\"810000\",\"710000\"\r\n"
    "100,\"6200\",0,\"     0\",0,\"     0\",\"180000\",\"810000\",\"710000\"\r\n"
    "0,\"     0\",0,\"     0\",0,\"     0\",\"     0\",\"     0\",\"     0\"\r\n";

TEST(ClassFile, ReadsEightClassesAndTheirDistributionAndWritesThemBack) {
  const ClassFileResult r = ParseClassFile(kClassFixture);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.classes[1].code, "EQUIP ");
  EXPECT_EQ(r.classes[1].description, "Office Equipment");
  EXPECT_EQ(r.classes[1].propertyType, 'P');
  EXPECT_EQ(r.classes[1].percent[0], 60);
  EXPECT_EQ(r.classes[1].expenseAccount[1], "616000");
  EXPECT_EQ(r.classes[1].accumulatedAccount, "176000");
  // An account shorter than six characters reads as five blanks and "0".
  EXPECT_EQ(r.classes[6].expenseAccount[0], "     0");
  // Lookup accepts a code without its padding, but an empty code finds nothing even though the
  // table holds a blank entry.
  ASSERT_NE(FindClass(r.classes, "AUTO"), nullptr);
  EXPECT_EQ(FindClass(r.classes, "AUTO")->propertyType, 'A');
  EXPECT_EQ(FindClass(r.classes, ""), nullptr);
  std::string error;
  const std::string text = FormatClassFile(r.classes, error);
  EXPECT_EQ(error, "");
  const ClassFileResult again = ParseClassFile(text);
  ASSERT_TRUE(again.ok);
  // The comparison is with the first formatted text, not the fixture, because the short account
  // 6200 has already been replaced by a padded 0.
  EXPECT_EQ(FormatClassFile(again.classes, error), text);
}

TEST(ClassFile, RunningOutOfLinesIsDamagedAndQuotesCannotBeWritten) {
  // 200 characters end inside the seventh class line, FARM, before any distribution line.
  const std::string cut = std::string(kClassFixture).substr(0, 200);
  const ClassFileResult r = ParseClassFile(cut);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "class file damaged");
  ClassTable classes{};
  // Quotes delimit the text fields, so a code containing one is refused. The result is then empty
  // text with the error set, and a caller must check the error before writing the file.
  classes[0].code = "A\"B";
  std::string error;
  EXPECT_EQ(FormatClassFile(classes, error), "");
  EXPECT_FALSE(error.empty());
}

TEST(FileNames, EndInTheCompanyCodeAndRefuseABadOne) {
  EXPECT_EQ(AssetFileName("data/", "01"), "data/FAASSET.D01");
  EXPECT_EQ(OptionsFileName("data/", "01"), "data/FACOMP.D01");
  EXPECT_EQ(ClassFileName("data/", "01"), "data/FACLS.D01");
  EXPECT_EQ(TaxTableFileName("data/", "01"), "data/FATAX.D01");
  // A bad company code throws here, whereas CreateFixedAssetsCompanyFiles reports the same code as
  // kStatusBadName.
  EXPECT_ANY_THROW(AssetFileName("data/", "../"));
  const FileCreateBlock b = AssetFileCreateBlock("data/", "01");
  EXPECT_EQ(b.CreateFileType, 350);
  EXPECT_EQ(b.CreateRecordLength, 300);
  EXPECT_EQ(b.CreateKeyLength[2], 14);
  EXPECT_EQ(b.CreateKeyKind[2], 0);
  EXPECT_EQ(b.CreateKeyDuplicates[3], 1);
  EXPECT_EQ(b.CreateKeyLength[4], 0);
}

TEST(MethodTable, NamesAndPercentages) {
  EXPECT_EQ(MethodByNumber(5)->abbreviation, "DBA");
  EXPECT_EQ(MethodByNumber(8)->fixedDbPercent, 125);
  EXPECT_EQ(MethodByNumber(13)->abbreviation, "DBI");
  // Numbers outside the table give an empty optional, so a method byte read from a record needs
  // checking before it is dereferenced.
  EXPECT_FALSE(MethodByNumber(14).has_value());
  EXPECT_FALSE(MethodByNumber(0).has_value());
  EXPECT_TRUE(IsPropertyType('N'));
  EXPECT_FALSE(IsPropertyType('X'));
}

}  // namespace
}  // namespace suite
