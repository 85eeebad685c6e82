// The shared invoicing routines: number formats by exact decimal rounding, the
// options-file records with their read, write and leave-alone modes, the readers by
// the current values, and the item-number field with its pick list.
#include "invoicing/lib/invoicing_routines.h"

#include "invoicing/lib/tests/invoicing_fixture.h"
#include "receivables/lib/ar_files.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using testing_si::InvoicingTest;

// 2.005 is stored as a binary value slightly below 2.005, so rounding that value directly would
// give 2.00; the expected 2.01 needs its decimal form. A result that rounds to zero loses its
// sign, as -0.004 does.
TEST(InvoicingNumbers, FormatDecimalRoundsHalfAwayFromZeroOnTheDecimalValue) {
  const struct { double value; int places; const char* text; } cases[] = {
      {2.005, 2, "2.01"}, {-2.125, 2, "-2.13"}, {2.004, 2, "2.00"}, {1.5, 3, "1.500"},  {7, 0, "7"},
      {0.5, 0, "1"},      {-0.004, 2, "0.00"},  {12.5, 4, "12.5000"}, {1234.5678, 2, "1234.57"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDecimal(c.value, c.places), c.text) << c.value << " " << c.places;
  double result = 0;
  RoundInvoicingAmount(1.005, 2, result);
  EXPECT_EQ(result, 1.01);
  // -0.125 is exact in binary, so this is a true half, and it moves away from zero to -0.13.
  RoundInvoicingAmount(-0.125, 2, result);
  EXPECT_EQ(result, -0.13);
}

TEST(InvoicingNumbers, PadNumberWithBlanksOrZeros) {
  // With zeros the sign leads the padding (-005); with blanks it stays beside the digits. A number
  // wider than the field is kept whole, not cut.
  const struct { int number, width, pad; const char* text; } cases[] = {
      {42, 6, 0, "000042"}, {42, 6, 1, "    42"}, {-5, 4, 0, "-005"}, {-5, 4, 1, "  -5"},
      {1234567, 4, 0, "1234567"}, {0, 3, 0, "000"}};
  for (const auto& c : cases) EXPECT_EQ(PadNumber(c.number, c.width, c.pad), c.text) << c.number;
  // The price is first rounded to two places, 12.499 to 12.50, and then shown with four.
  EXPECT_EQ(PriceCodeLine(2, 12.499), "2 - 12.5000");
  EXPECT_EQ(PriceCodeLine(5, 3), "5 - 3.0000");
}

// Opens the options file as the first slot, which is why the tests below read record buffer 1. The
// company's files must be created before the slots are opened.
class InvoicingRecordsInOptionsFile : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    CreateCompanyFiles();
    SetInvoicingSlots({{InvoicingRole::Options, *ArOptionsFileName("", "01"), "options", kModeShared}});
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0);
  }
};

TEST_F(InvoicingRecordsInOptionsFile, AMessageIsAddedRewrittenAndReadBack) {
  std::string blankKey(kOptionsFileRecordLength, ' ');
  EXPECT_EQ(ReadWriteOptionsRecord(blankKey, 1), 0) << "a blank key does nothing";

  InvoiceMessageRecord message;
  // The answer -1 does not say that the record exists: here it is not on file and the lines come
  // back blank, yet the result is the same as after a successful write.
  EXPECT_EQ(ReadWriteInvoiceMessage(message, 0), -1);
  EXPECT_EQ(message.lines[0], std::string(45, ' ')) << "a record not on file reads blank";
  message.lines = {"Thank you for your business.", "Goods remain ours until paid.", "", "Harbour Supply Co."};
  EXPECT_EQ(ReadWriteInvoiceMessage(message, 1), -1);
  // The record is now on file, so this second write has to replace it rather than add another
  // under the same key.
  message.lines[2] = "Returns within 30 days.";
  ReadWriteInvoiceMessage(message, 1);
  InvoiceMessageRecord again;
  ReadWriteInvoiceMessage(again, 0);
  EXPECT_EQ(TrimRight(again.lines[2]), "Returns within 30 days.");
  EXPECT_EQ(TrimRight(again.lines[3]), "Harbour Supply Co.");
  // The receivables options record beside it is untouched.
  EXPECT_TRUE(ReadArRecordByKey(1, "AR"));
  // Unpacking the buffer relies on the key read just before it, which put the AR record there.
  EXPECT_EQ(ArOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]).useInventory, 'Y');
}

TEST_F(InvoicingRecordsInOptionsFile, LayoutKindsAndModes) {
  InvoiceFormFirstRecord first = InvoiceFormFirstLayout().Blank();
  InvoiceFormSecondRecord second = InvoiceFormSecondLayout().Blank();
  first.headingFlags.fill(-1);
  first.literal8 = "P.O. NUMBER";
  second.priceDecimals = 3;
  // Kind 1 with mode -1 leaves the file alone; kind 3 writes with any non-zero mode.
  ASSERT_TRUE(ReadArRecordByKey(1, "I0")) << "the files are created with the default layouts";
  // The buffer is copied because the next read overwrites it.
  const std::string standard = Shared().Files.RecordBuffer[1];
  EXPECT_EQ(ReadWriteInvoiceLayout(1, first, second, -1), 0);
  ASSERT_TRUE(ReadArRecordByKey(1, "I0"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1], standard);
  // The same mode -1 that returned 0 for kind 1 returns -1 here, and the two reads below show that
  // both records were added.
  EXPECT_EQ(ReadWriteInvoiceLayout(3, first, second, -1), -1);
  EXPECT_TRUE(ReadArRecordByKey(1, "I2"));
  EXPECT_TRUE(ReadArRecordByKey(1, "I3"));
  // Bytes past the declared fields (244-287) stay as another program left them.
  std::string bytes = Shared().Files.RecordBuffer[1];
  // The last read left I3 in the buffer. I2 must be read again, so that the rewrite below changes
  // that record.
  ASSERT_TRUE(ReadArRecordByKey(1, "I2"));
  bytes = Shared().Files.RecordBuffer[1];
  // Offset 243 is position 244. Five characters replace five, which leaves the record length as it
  // was.
  bytes.replace(243, 5, "KEEP!");
  Shared().Files.RecordBuffer[1] = bytes;
  RewriteRecord();
  first.literal8 = "ORDER NUMBER";
  ReadWriteInvoiceLayout(3, first, second, 1);
  ASSERT_TRUE(ReadArRecordByKey(1, "I2"));
  EXPECT_EQ(Shared().Files.RecordBuffer[1].substr(243, 5), "KEEP!");

  InvoiceFormFirstRecord readFirst;
  InvoiceFormSecondRecord readSecond;
  // Fresh records are passed in, so the fields checked below, the keys included, can come from
  // nowhere but the file.
  EXPECT_EQ(ReadWriteInvoiceLayout(3, readFirst, readSecond, 0), -1);
  EXPECT_EQ(TrimRight(readFirst.literal8), "ORDER NUMBER");
  EXPECT_EQ(readFirst.headingFlags[26], -1);
  EXPECT_EQ(readSecond.priceDecimals, 3);
  EXPECT_EQ(readSecond.key, "I3");
  // Kind 2 is its own pair; kind 4 reads the standard form's pair.
  ReadWriteInvoiceLayout(2, first, second, 1);
  EXPECT_TRUE(ReadArRecordByKey(1, "I4"));
  // Kinds 3 and 2 have been written by now. Finding the default text under I0 shows that neither
  // write reached the standard pair.
  EXPECT_EQ(ReadWriteInvoiceLayout(4, readFirst, readSecond, 0), -1);
  EXPECT_EQ(readFirst.key, "I0");
  EXPECT_EQ(TrimRight(readFirst.literal8), "Ship Via....:") << "the standard form's default, not the one written";
}

TEST_F(InvoicingTest, ReadersFindTheHeaderAndTheItemOfTheCurrentValues) {
  CreateCompanyFiles();
  // These slots serve to add the test's records; the routines under test find their files by role,
  // through the slots set further down.
  OpenInSlots({SiName(InvoicingFile::Header), InName(InventoryFile::Items)});
  InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
  h.status = 'P';
  h.invoiceNumber = "001004";
  h.customerId = "ALDER1";
  // The key values are passed in the file's key order: status and number first, then status and
  // customer.
  ASSERT_EQ(Add(1, InvoiceHeaderLayout().Pack(h), {InvoiceHeaderKey1Of(h), InvoiceHeaderKey2Of(h)}), 0);
  InventoryItemRecord item = BlankInventoryItem();
  item.department = "HW";
  item.itemNumber = "HAMMER-16";
  int16_t status = -1;
  AddItemRecord(2, item, status);
  ASSERT_EQ(status, 0);
  SetInvoicingSlots({{InvoicingRole::InvoiceHeader, SiName(InvoicingFile::Header), "h", kModeShared},
                     {InvoicingRole::Items, InName(InventoryFile::Items), "i", kModeShared}});
  int16_t failed = 0;
  OpenSlotFiles(failed, status);
  ASSERT_EQ(status, 0);

  auto& inv = InvoicingShared();
  inv.EntryMode = 1;
  inv.CurrentInvoiceNumber = "001004";
  // The status makes up the first character of the header key, so C001004 misses while P001004 is
  // found with the same current number.
  char current = 'C';
  ReadInvoiceHeader(current);
  EXPECT_EQ(inv.RecordFoundFlag, 0) << "only the posted copy is on file";
  char posted = 'P';
  ReadInvoiceHeader(posted);
  EXPECT_EQ(inv.RecordFoundFlag, -1);
  EXPECT_EQ(InvoiceHeaderLayout().Unpack(Shared().Files.RecordBuffer[1]).customerId, "ALDER1");

  inv.CurrentItemType = 'P';
  inv.CurrentDepartment = "HW";
  inv.CurrentItemNumber = "HAMMER-16";
  ReadInventoryItem();
  EXPECT_EQ(inv.RecordFoundFlag, -1);
  // HAMMER-1 is a leading part of the number on file. The lookup has to miss it, so a partial
  // match does not count as found.
  inv.CurrentItemNumber = "HAMMER-1";
  ReadInventoryItem();
  EXPECT_EQ(inv.RecordFoundFlag, 0);
}

TEST_F(InvoicingTest, TheItemNumberFieldPicksFromTheItemsOfTheDepartment) {
  CreateCompanyFiles();
  OpenInSlots({InName(InventoryFile::Items)});
  // The departments around HW, one sorting before and one after, give the list something to leave
  // out at either end.
  for (const auto& [department, number] : {std::pair{"EL", "DRILL-38"}, std::pair{"HW", "HAMMER-16"},
                                           std::pair{"HW", "NAIL-10D"}, std::pair{"SV", "DELIVERY"}}) {
    InventoryItemRecord item = BlankInventoryItem();
    item.department = department;
    item.itemNumber = number;
    item.description = number;
    int16_t status = -1;
    AddItemRecord(1, item, status);
    ASSERT_EQ(status, 0);
  }
  // The files opened for adding are closed before the same file is opened again through its role.
  CloseAllFiles();
  SetInvoicingSlots({{InvoicingRole::Items, InName(InventoryFile::Items), "items", kModeShared}});
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  ASSERT_EQ(status, 0);
  auto& inv = InvoicingShared();
  inv.CurrentItemType = 'P';
  inv.CurrentDepartment = "HW";
  inv.CurrentItemNumber = std::string(15, ' ');
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M0150KL]ITEM NUMBER :[H]<A{2 0}006415013>";
  // A blank entry opens the list at the department's first item; Down and Enter take the second.
  auto& terminal = Keys("{Enter}{Down}{Enter}");
  EnterItemNumber();
  EXPECT_TRUE(terminal.Showed("HW NAIL-10D")) << Snapshots();
  EXPECT_FALSE(terminal.Showed("DRILL-38")) << "another department's item";
  // The picked number is stored padded to its 15 characters, the same width as the blank value set
  // before the entry.
  EXPECT_EQ(inv.CurrentItemNumber, PadText("NAIL-10D", 15));
  Keys("{F10}");
  // F10 ends the field without a pick and is reported as input result 3.
  EnterItemNumber();
  EXPECT_EQ(screen.InputResult, 3);
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

TEST_F(InvoicingTest, ThePriceCodePopUpListsFivePricesAndAnswersTheChoice) {
  // The keys are queued before the call, because the pop-up reads its answer from them while it
  // runs.
  auto& terminal = Keys("3");
  int16_t choice = 0;
  // The third code is typed although the fifth price is zero. 11.875 is a half and rounds up to
  // 11.88, while 9.994 drops to 9.99.
  SelectPriceCode({12.5, 11.875, 10, 9.994, 0}, choice);
  EXPECT_EQ(choice, 3);
  EXPECT_TRUE(terminal.Showed("SELECT PRICE CODE")) << Snapshots();
  EXPECT_TRUE(terminal.Showed("2 - 11.8800")) << "rounded to 2 places, shown with 4";
  EXPECT_TRUE(terminal.Showed("4 - 9.9900"));
}

TEST_F(InvoicingTest, TheRedrawCentresTheProgramTitleInTheHeading) {
  Keys("");
  ProgramShared().FunctionTitle = "Post Invoices";
  InvoicingShared().ScreenHeading = "[W06M0101]@@<>";
  RedrawInvoicingScreen();
  // The row is gathered cell by cell from what was drawn, so the blanks on both sides of the title
  // are compared as well.
  std::string row1;
  for (int column = 1; column <= kScreenColumns; ++column)
    row1 += static_cast<char>(CurrentScreen().At(1, column).ch);
  EXPECT_EQ(row1, CentreText("Post Invoices", 80));
}

}  // namespace
}  // namespace suite
