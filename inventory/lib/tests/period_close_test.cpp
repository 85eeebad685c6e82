// Closing the inventory period: the generation numbers and creation numbers, the
// roll-forward of an item worked by hand, and the close over a fixture generation as
// a table (end of period and of year, Keep Year-To-Date Detail "Y" and "N", the
// "99" to "00" wrap, another directory), a leftover of the new generation, a close
// that fails midway, and a close killed at random points and run again.
#include "inventory/lib/period_close.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "inventory/lib/company_files.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "runtime/core/text.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

// ---- Pure pieces --------------------------------------------------------------------

TEST(InventoryGeneration, TheNextGenerationWrapsAfter99) {
  // Generations are two-digit text, so the cases cover a plain step, the carry from 09 to 10 and
  // the wrap from 99 to 00.
  const std::pair<const char*, const char*> cases[] = {{"00", "01"}, {"05", "06"}, {"09", "10"}, {"98", "99"}, {"99", "00"}};
  for (const auto& [now, next] : cases) EXPECT_EQ(NextGeneration(now), next) << now;
}

TEST(InventoryGeneration, CreationNumbersByGeneration) {
  // The number depends on the file and on the generation, and it does not simply count up: the
  // item file has 252 at 00, 251 at 01, 250 at 04 and 251 again at 07.
  const struct { InventoryFile file; const char* generation; int16_t number; } cases[] = {
      {InventoryFile::Items, "00", 252},        {InventoryFile::Items, "01", 251},
      {InventoryFile::Items, "04", 250},        {InventoryFile::Items, "07", 251},
      {InventoryFile::ExtendedDescriptions, "01", 256}, {InventoryFile::ExtendedDescriptions, "33", 255},
      {InventoryFile::Transactions, "00", 276}, {InventoryFile::Transactions, "01", 275},
      {InventoryFile::Transactions, "10", 274}, {InventoryFile::Transactions, "11", 275},
      {InventoryFile::SerialTracking, "02", 270}, {InventoryFile::Supplement, "01", 290},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GenerationFileNumber(c.file, c.generation), c.number) << TraitsOf(c.file).base << " " << c.generation;
}

// 20 at the start of the period, 12 sold, 30 received, 1 returned, -2 adjusted and 4
// used as components: 33 on hand.
InventoryItemRecord BusyItem() {
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  item.itemNumber = PadText("NAIL-10D", 15);
  item.costingType = 'F';
  item.beginningQuantity = 20;
  item.periodSold = 12;
  item.periodReceived = 30;
  item.periodReturned = 1;
  item.periodAdjusted = -2;
  item.periodComponents = 4;
  item.periodSales = 41.88;
  item.periodCostOfSales = 25.20;
  item.yearSales = 100.00;
  item.yearCostOfSales = 60.00;
  item.yearSold = 30;
  item.yearReceived = 40;
  item.yearReturned = 2;
  item.yearAdjusted = 1;
  item.yearComponents = 3;
  item.unitsPending = 6;
  item.currentCost = 2.10;
  // Agrees with the other figures: 33 on hand at 2.10 each is 69.30.
  item.valuation = 69.30;
  item.prices = {3.49, 3.32, 3.14};
  // Each slot gets its own value, 100 in the newest up to 112 in the oldest, so a shift by the
  // wrong distance shows in the checks.
  for (size_t k = 0; k < kPeriodHistory; ++k) item.periodBeginnings[k] = static_cast<float>(100 + k);
  return item;
}

TEST(RollItemForward, EndOfPeriodAddsThePeriodToTheYear) {
  // The false argument closes a period only. The new beginning quantity is the old on hand, 20 -
  // 12 + 30 + 1 - 2 - 4 = 33.
  const InventoryItemRecord r = RollItemForward(BusyItem(), false);
  EXPECT_FLOAT_EQ(r.beginningQuantity, 33);
  EXPECT_FLOAT_EQ(r.periodBeginnings[0], 20) << "the period's beginning quantity in front";
  EXPECT_FLOAT_EQ(r.periodBeginnings[1], 100);
  EXPECT_FLOAT_EQ(r.periodBeginnings[12], 111) << "the oldest (112) is dropped";
  // Each year figure grows by its period figure: sales 100.00 + 41.88, units sold 30 + 12 = 42,
  // received 40 + 30 = 70. The adjustment is signed, so 1 - 2 leaves -1.
  EXPECT_NEAR(r.yearSales, 141.88, 1e-9);
  EXPECT_NEAR(r.yearCostOfSales, 85.20, 1e-9);
  EXPECT_FLOAT_EQ(r.yearSold, 42);
  EXPECT_FLOAT_EQ(r.yearReceived, 70);
  EXPECT_FLOAT_EQ(r.yearReturned, 3);
  EXPECT_FLOAT_EQ(r.yearAdjusted, -1);
  EXPECT_FLOAT_EQ(r.yearComponents, 7);
  // The period figures must be cleared after they are added to the year and to the beginning
  // quantity, or the next close would count them twice.
  for (float f : {r.periodSold, r.periodReceived, r.periodReturned, r.periodAdjusted, r.periodComponents})
    EXPECT_EQ(f, 0);
  EXPECT_EQ(r.periodSales, 0);
  EXPECT_EQ(r.periodCostOfSales, 0);
  EXPECT_FLOAT_EQ(r.unitsPending, 6) << "units pending survive a close";
  EXPECT_DOUBLE_EQ(r.currentCost, 2.10);
  EXPECT_DOUBLE_EQ(r.valuation, 69.30);
  EXPECT_DOUBLE_EQ(r.prices[2], 3.14);
  // On hand is computed from the beginning quantity and the period's movements, so with the
  // movements at zero it must equal the new beginning of 33.
  EXPECT_NEAR(QuantityOnHand(r), 33, 1e-9) << "on hand is the same after the close";
}

TEST(RollItemForward, EndOfYearStartsTheYearFromNothing) {
  // At the end of a year the year figures become zero instead of taking in the period: units sold
  // is 0, neither 42 nor the period's 12. The beginning quantity rolls forward as usual.
  const InventoryItemRecord r = RollItemForward(BusyItem(), true);
  EXPECT_FLOAT_EQ(r.beginningQuantity, 33);
  for (double d : {r.yearSales, r.yearCostOfSales}) EXPECT_EQ(d, 0);
  for (float f : {r.yearSold, r.yearReceived, r.yearReturned, r.yearAdjusted, r.yearComponents}) EXPECT_EQ(f, 0);
  EXPECT_EQ(r.periodSold, 0);
}

TEST(RollItemForward, ThreeClosesKeepTheLastThreeBeginningsNewestFirst) {
  // Each close clears the movements, so only the one set before it counts: 10 + 5 = 15, 15 - 3 =
  // 12, 12 + 8 = 20. The history then holds the beginnings of the closed periods, 12, 15 and 10.
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.beginningQuantity = 10;
  item.periodReceived = 5;
  item = RollItemForward(item, false);  // begins 15
  item.periodSold = 3;
  item = RollItemForward(item, false);  // begins 12
  item.periodAdjusted = 8;
  item = RollItemForward(item, false);  // begins 20
  EXPECT_FLOAT_EQ(item.beginningQuantity, 20);
  EXPECT_FLOAT_EQ(item.periodBeginnings[0], 12);
  EXPECT_FLOAT_EQ(item.periodBeginnings[1], 15);
  EXPECT_FLOAT_EQ(item.periodBeginnings[2], 10);
}

// ---- The close over files -------------------------------------------------------------

// Every key entry of a file, key by key, with its record: two files are the same when
// their dumps are.
std::vector<std::string> Dump(const std::string& name, int keys) {
  auto& s = Shared();
  // Slot 1 is about to be reused, so whatever the test has open is closed first.
  CloseAllFiles();
  s.Files.FileName[1] = name;
  s.Files.FileMode[1] = kModeReadShared;
  // Clears the names left in the later slots by earlier work, so that only the file being dumped
  // is opened.
  ClearSlotNamesFrom(2);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  std::vector<std::string> out;
  // A file that cannot be opened gives one entry with its status, which makes a comparison with a
  // good dump fail and show why.
  if (status != 0) {
    out.push_back("not opened: " + std::to_string(status));
    return out;
  }
  for (int16_t k = 1; k <= keys; ++k) {
    // The empty bounds take in the whole key, and returning true keeps the pass going. Entries
    // start with the key number, as in "2|key|record", which lets a test pick out the entries of
    // one key.
    PassOverKeyRange(1, k, "", "", [&out, k](const PassEntry& e) {
      out.push_back(std::to_string(k) + "|" + e.key + "|" + e.record);
      return true;
    });
  }
  CloseAllFiles();
  return out;
}

// Counts the key lengths above zero; a zero length is an unused place. Dump walks keys 1 to this
// count, so the used keys must come first in the table.
int KeyCount(InventoryFile file) {
  int n = 0;
  for (int16_t length : TraitsOf(file).keyLengths) n += length > 0 ? 1 : 0;
  return n;
}

// Builds a generation of files on disk, runs RunInventoryClose on it and reads the result back
// from the files rather than from memory. MakeGeneration, Options, ItemIn and the dumps each use
// the shared slots and finish by closing all files, so the close starts with none open in this
// process. Company code "01" is used in the file names and in the requests, and the two must
// agree.
class PeriodCloseTest : public InventoryTest {
 protected:
  static std::string Name(const std::string& path, const std::string& generation, InventoryFile file) {
    return InventoryFileName(path, generation, file, "01");
  }
  // The options file name carries no generation: a directory has one options file, and the record
  // inside it says which generation is current.
  static std::string OptionsName(const std::string& path) { return InventoryOptionsFileName(path, "01"); }

  // A generation of the company's files in `path`: the options record on
  // `generation`, four items, their costing records, a component, a unit, a sold
  // unit, an extended description and a register of this generation and the one
  // before.
  static void MakeGeneration(const std::string& path, const std::string& generation, char keepDetail = 'Y') {
    int16_t status = 0;
    CreateKeyedFile(InventoryOptionsCreateBlock(OptionsName(path)), status);
    ASSERT_EQ(status, 0);
    for (InventoryFile file : kGenerationFiles) {
      CreateKeyedFile(InventoryCreateBlock(file, Name(path, generation, file)), status);
      ASSERT_EQ(status, 0);
    }
    // The slots follow this order: options in 1, then kGenerationFiles from 2, with items in 2,
    // extended descriptions 3, costing 4, components 5, units 6, tracking 7 and the register 8.
    // The adds below use those numbers directly, so a change in the order of kGenerationFiles must
    // be followed here.
    std::vector<std::string> names = {OptionsName(path)};
    for (InventoryFile file : kGenerationFiles) names.push_back(Name(path, generation, file));
    OpenInSlots(names);
    InventoryOptionsRecord o = DefaultInventoryOptions();
    o.generation = generation;
    o.keepYearToDateDetail = keepDetail;
    // Options() finds the record by this same key, "IN".
    ASSERT_EQ(AddRecordWithKeys(1, InventoryOptionsLayout().Pack(o), {"IN"}), 0);

    InventoryItemRecord nails = BusyItem();
    nails.vendorId = "FAST01";
    nails.hasExtendedDescription = 'Y';
    InventoryItemRecord drill = BusyItem();
    drill.department = "EL ";
    drill.itemNumber = PadText("DRILL-38", 15);
    drill.costingType = 'L';
    drill.vendorId = "VOLT02";
    InventoryItemRecord saw = BlankInventoryItem(kProductItem);
    saw.department = "EL ";
    saw.itemNumber = PadText("SAW-CIRC", 15);
    saw.costingType = 'U';
    saw.vendorId = "VOLT02";
    // One on hand, to agree with the single unit CS-1 added for the saw below.
    saw.beginningQuantity = 1;
    InventoryItemRecord delivery = BlankInventoryItem(kServiceItem);
    delivery.department = "SV ";
    delivery.itemNumber = PadText("DELIVERY", 15);
    delivery.costingType = 'S';
    for (const InventoryItemRecord& item : {nails, drill, saw, delivery}) {
      AddItemRecord(2, item, status);
      ASSERT_EQ(status, 0);
    }
    // Tied to the nails by their item key, to go with the 'Y' set on that item above.
    ExtendedDescriptionRecord text = ExtendedDescriptionLayout().Blank();
    text.itemKey = ItemKeyOf(nails);
    text.lines[0] = "Bright common nails.";
    ASSERT_EQ(AddRecordWithKeys(3, ExtendedDescriptionLayout().Pack(text), {text.itemKey}), 0);
    // Only the nails (FIFO) and the drill (LIFO) get a costing record, each with one bucket of 33,
    // the quantity BusyItem has on hand.
    for (const InventoryItemRecord& item : {nails, drill}) {
      CostRecord layers = BlankCostRecord(item.department, item.itemNumber, item.costingType);
      layers.dates[0] = 27000;
      layers.quantities[0] = 33;
      layers.costs[0] = 2.10;
      layers.flags[0] = 'Y';
      AddCostingRecord(4, layers, status);
      ASSERT_EQ(status, 0);
    }
    // The drill needs two nails. The record goes in under two keys, by assembly and by component,
    // so the dumps later compare both orders.
    ComponentRecord part = ComponentLayout().Blank();
    part.assemblyKey = ItemKeyOf(drill);
    part.componentKey = ItemKeyOf(nails);
    part.required = 2;
    ASSERT_EQ(AddRecordWithNumberedKeys(5, ComponentLayout().Pack(part), {{1, part.assemblyKey}, {2, part.componentKey}}), 0);
    SerialUnitRecord unit = SerialUnitLayout().Blank();
    unit.itemKey = ItemKeyOf(saw);
    unit.serialNumber = "CS-1";
    unit.unitCost = 61;
    unit.status = 'A';
    AddSerialUnitRecord(6, unit, status);
    ASSERT_EQ(status, 0);
    SerialTrackingRecord sold = SerialTrackingLayout().Blank();
    sold.itemKey = ItemKeyOf(saw);
    sold.serialNumber = "CS-0";
    sold.unitCost = 60;
    ASSERT_EQ(AddRecordWithNumberedKeys(7, SerialTrackingLayout().Pack(sold),
                                        {{1, sold.itemKey}, {2, SerialNumberKey(sold.serialNumber)}}),
              0);
    // There is no function for the step back, so this walks forward until the next generation is
    // the wanted one: for "05" it stops at "04", and for "00" it goes round to "99". The
    // generation must be two digits, or the loop would not end.
    std::string before = "00";  // the generation this one followed
    while (NextGeneration(before) != generation) before = NextGeneration(before);
    // With register records of two generations, a close that restamped the records instead of
    // carrying them over would show up in the comparison.
    for (const std::string& g : {before, generation}) {
      InventoryTransactionRecord t = InventoryTransactionLayout().Blank();
      t.itemType = 'P';
      t.department = "HW ";
      t.itemNumber = nails.itemNumber;
      t.generation = g;
      t.date = 27000;
      t.code = "SAL";
      t.quantity = 3;
      t.unitPrice = 3.49;
      t.unitCost = 2.10;
      AddTransactionRecord(8, t, status);
      ASSERT_EQ(status, 0);
    }
    CloseAllFiles();
  }

  // An empty path means the current directory. Tests that work in a directory of their own set
  // dataPath on the result as well, because only newPath can be passed in.
  static CloseRequest Request(const std::string& generation, bool endOfYear, bool keepDetail,
                              const std::string& newPath = "") {
    CloseRequest r;
    r.endOfYear = endOfYear;
    r.dataPath = "";
    r.newPath = newPath;
    r.companyCode = "01";
    r.generation = generation;
    r.keepYearToDateDetail = keepDetail;
    return r;
  }
  static CloseHooks Agree() {
    CloseHooks hooks;
    // Says yes to every question about an existing file, so leftovers of the new generation do not
    // stop the close.
    hooks.overwrite = [](const std::string&) { return true; };
    return hooks;
  }

  static InventoryOptionsRecord Options(const std::string& path) {
    OpenInSlots({OptionsName(path)});
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, "IN"));
    // The record is unpacked into a local copy before the files are closed.
    const InventoryOptionsRecord o = InventoryOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return o;
  }
  static InventoryItemRecord ItemIn(const std::string& name, const std::string& key) {
    OpenInSlots({name});
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, key)) << key;
    const InventoryItemRecord item = InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return item;
  }
  // Every file of a generation, dumped.
  static std::vector<std::vector<std::string>> DumpGeneration(const std::string& path, const std::string& generation) {
    std::vector<std::vector<std::string>> all;
    for (InventoryFile file : kGenerationFiles) all.push_back(Dump(Name(path, generation, file), KeyCount(file)));
    return all;
  }
  static bool AnyFileOf(const std::string& path, const std::string& generation) {
    for (InventoryFile file : kGenerationFiles) {
      const std::string name = Name(path, generation, file);
      // The data file and its key file are both checked, so half of a pair left behind counts as a
      // leftover.
      if (std::filesystem::exists(name) || std::filesystem::exists(KeyFileName(name))) return true;
    }
    return false;
  }
};

TEST_F(PeriodCloseTest, TheCloseAsATable) {
  const struct {
    const char* name;
    const char* generation;
    bool endOfYear;
    bool keepDetail;
    const char* next;
  } cases[] = {
      {"end of period, register kept", "00", false, true, "01"},
      {"end of year, register started empty", "04", true, false, "05"},
      {"end of period at 99 wraps to 00", "99", false, true, "00"},
      {"end of year, register kept", "41", true, true, "42"},
  };
  for (const auto& c : cases) {
    // Each case has a directory named after its generation, such as "case04/", so no case sees the
    // files of another.
    const std::string dir = std::string("case") + c.generation + "/";
    std::filesystem::create_directories(dir);
    MakeGeneration(dir, c.generation, c.keepDetail ? 'Y' : 'N');
    // Taken before the close, as the reference both for the untouched old generation and for the
    // files that are copied unchanged.
    const auto before = DumpGeneration(dir, c.generation);
    CloseRequest request = Request(c.generation, c.endOfYear, c.keepDetail, dir);
    // Data path and new path are the same here, so the old and new generations lie side by side
    // and the one options record is switched.
    request.dataPath = dir;
    const CloseOutcome out = RunInventoryClose(request, Agree());
    ASSERT_TRUE(out.Closed()) << c.name << ": " << out.messageCode << " " << out.messageText;
    EXPECT_EQ(out.newGeneration, c.next) << c.name;
    EXPECT_EQ(Options(dir).generation, c.next) << c.name;
    EXPECT_EQ(DumpGeneration(dir, c.generation), before) << c.name << ": the closed generation is never written";

    // The nails rolled forward: 33 on hand begin the new period.
    const InventoryItemRecord nails = ItemIn(Name(dir, c.next, InventoryFile::Items), ItemKey('P', "HW", "NAIL-10D"));
    EXPECT_FLOAT_EQ(nails.beginningQuantity, 33) << c.name;
    EXPECT_FLOAT_EQ(nails.periodBeginnings[0], 20) << c.name;
    EXPECT_EQ(nails.periodSold, 0) << c.name;
    // 30 sold earlier in the year and 12 in the period make 42, unless the close also ends the
    // year.
    EXPECT_FLOAT_EQ(nails.yearSold, c.endOfYear ? 0 : 42) << c.name;
    EXPECT_NEAR(nails.yearSales, c.endOfYear ? 0 : 141.88, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(nails.prices[0], 3.49) << c.name;
    EXPECT_FLOAT_EQ(nails.unitsPending, 6) << c.name;

    // The item master keeps its vendor and department keys; the other files are the
    // same, keys and all; the register as the options say.
    const auto after = DumpGeneration(dir, c.next);
    size_t items = 0;
    // Entries starting with '2' belong to the vendor key. The delivery service is given no vendor
    // above and must still be among the four.
    for (const std::string& entry : after[0]) items += entry[0] == '2' ? 1 : 0;
    EXPECT_EQ(items, 4u) << c.name << ": every item under the vendor key";
    // Key 3 starts with the item type and the padded department, so "3|PHW " finds a product in
    // HW. A match at position 0 makes rfind a test for a prefix.
    for (const char* department : {"PHW ", "PEL ", "SSV "})
      EXPECT_NE(std::find_if(after[0].begin(), after[0].end(),
                             [&](const std::string& e) { return e.rfind(std::string("3|") + department, 0) == 0; }),
                after[0].end())
          << c.name << " " << department;
    // Position 0 is the item file, which changes, and position 6 is the register, which depends on
    // the option. The five between must match entry for entry.
    for (size_t k = 1; k < 6; ++k)
      EXPECT_EQ(after[k], before[k]) << c.name << ": " << TraitsOf(kGenerationFiles[k]).base;
    if (c.keepDetail) {
      EXPECT_EQ(after[6], before[6]) << c.name << ": the register with each record's own generation";
    } else {
      // An empty dump means the register exists and has no records, since a missing file would
      // have given a "not opened" entry.
      EXPECT_TRUE(after[6].empty()) << c.name;
    }
  }
}

TEST_F(PeriodCloseTest, AnotherDirectoryLeavesBothUsableAsTheMessageSays) {
  MakeGeneration("", "00");
  std::filesystem::create_directories("next");
  const auto before = DumpGeneration("", "00");
  // Only the new path differs from the data path, so the old files are read here and the new
  // generation and its options record are written under "next/".
  const CloseOutcome out = RunInventoryClose(Request("00", false, true, "next/"), Agree());
  ASSERT_TRUE(out.Closed()) << out.messageCode << " " << out.messageText;
  // The current directory is as it was, still on generation 00.
  EXPECT_EQ(Options("").generation, "00");
  EXPECT_EQ(DumpGeneration("", "00"), before);
  EXPECT_FALSE(AnyFileOf("", "01"));
  // The other directory has generation 01 and the options record naming it.
  EXPECT_EQ(Options("next/").generation, "01");
  EXPECT_EQ(Options("next/").keepYearToDateDetail, 'Y') << "the options are those of the company";
  EXPECT_FLOAT_EQ(ItemIn(Name("next/", "01", InventoryFile::Items), ItemKey('P', "HW", "NAIL-10D")).beginningQuantity, 33);

  // Both open as the inventory programs open them.
  CreateCompany();
  for (const char* path : {"", "next/"}) {
    RunningFunction(2, 1);
    ProgramShared().DataPath = path;
    // The path goes into the shared data path and into the stored parameter string before the
    // files are opened, so both name the same directory.
    SetParameterField(ParameterString(), kDataPath, path);
    StoreParameterString(ParameterString());
    Keys("");
    OpenInventoryFiles();
    EXPECT_EQ(Shared().FileStatus, 0) << path << terminal_->Messages();
    // Each directory's own options record decides the generation, so the same steps give 00 in the
    // current directory and 01 in "next/".
    EXPECT_EQ(InventoryShared().GenerationNumber, std::string(path).empty() ? "00" : "01");
    EXPECT_TRUE(ReadRecordByExactKey(kItemFileSlot, 1, ItemKey('P', "EL", "SAW-CIRC"))) << path;
    CloseAllFiles();
  }
}

TEST_F(PeriodCloseTest, ADirectoryOutsideTheDataDirectoryIsRefusedBeforeAnythingIsMade) {
  MakeGeneration("", "00");
  // The path climbs out of the working directory. The checks below want the refusal to come first:
  // no directory made, no file of 01, and the options still on 00.
  const CloseOutcome out = RunInventoryClose(Request("00", false, true, "../elsewhere/"), Agree());
  EXPECT_EQ(out.status, kBadFileNameError);
  EXPECT_FALSE(std::filesystem::exists("../elsewhere"));
  EXPECT_FALSE(AnyFileOf("", "01"));
  EXPECT_EQ(Options("").generation, "00");
}

TEST_F(PeriodCloseTest, ALeftoverOfTheNewGenerationIsRemovedOnlyWhenTheUserAgrees) {
  MakeGeneration("", "00");
  // A register of generation 01 left by some earlier close.
  int16_t status = 0;
  // Only the register of 01 is made, so there should be exactly one question.
  CreateKeyedFile(InventoryCreateBlock(InventoryFile::Transactions, Name("", "01", InventoryFile::Transactions)), status);
  ASSERT_EQ(status, 0);
  std::vector<std::string> asked;
  CloseHooks refuse;
  // Keeps the text of each question and answers no, so the test can check both how often the user
  // was asked and the wording.
  refuse.overwrite = [&asked](const std::string& description) {
    asked.push_back(description);
    return false;
  };
  const CloseOutcome no = RunInventoryClose(Request("00", false, true), refuse);
  // A refusal ends the close with this status, and both the options record and the leftover file
  // stay as they were.
  EXPECT_EQ(no.status, kStatusInUse);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Transaction Register File for Company 01 Generation 01 Already Exists");
  EXPECT_EQ(Options("").generation, "00");
  EXPECT_TRUE(std::filesystem::exists(Name("", "01", InventoryFile::Transactions)));
  EXPECT_FALSE(std::filesystem::exists(Name("", "01", InventoryFile::Items))) << "nothing else was made";

  // The same request with a yes removes the leftover and goes through, which also shows that the
  // refused run left nothing that blocks a later one.
  EXPECT_TRUE(RunInventoryClose(Request("00", false, true), Agree()).Closed());
  EXPECT_EQ(Options("").generation, "01");
}

TEST_F(PeriodCloseTest, AFailureMidwayRemovesWhatItMadeAndKeepsTheGeneration) {
  MakeGeneration("", "00");
  // The closing generation's tracking file is gone: the close cannot open it.
  std::filesystem::remove(Name("", "00", InventoryFile::SerialTracking));
  // The key file goes too, so nothing of the tracking file remains.
  std::filesystem::remove(KeyFileName(Name("", "00", InventoryFile::SerialTracking)));
  const CloseOutcome out = RunInventoryClose(Request("00", false, true), Agree());
  EXPECT_FALSE(out.Closed());
  // The close reports the failure by its message code, and the checks after it show that the
  // options still name 00 and that no file of 01 remains.
  EXPECT_EQ(out.messageCode, "097");
  EXPECT_EQ(Options("").generation, "00");
  EXPECT_FALSE(AnyFileOf("", "01"));
}

TEST_F(PeriodCloseTest, AnOptionsFileInUseElsewhereStopsTheCloseBeforeAnythingIsMade) {
  MakeGeneration("", "00");
  // Another terminal, started before this one opens anything, has the options open.
  CloseAllFiles();
  const std::string options = OptionsName("");
  // The name is captured by value, so the step run in the other process has its own copy.
  suite::testing::PartnerProcess other({[options] {
    auto& s = Shared();
    // Starts the partner from an empty shared block, so it holds no slot names or open files taken
    // over from this process.
    s = SharedFileBlock{};
    s.Files.FileName[1] = options;
    s.Files.FileMode[1] = kModeShared;
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    return status;
  }});
  // Runs the partner's step and waits for its open status. Zero proves that the options are really
  // held open before the close begins.
  ASSERT_EQ(other.Run(0), 0);
  const CloseOutcome out = RunInventoryClose(Request("00", false, true), Agree());
  // The partner is stopped before Options() below opens the same file from this process.
  other.Stop();
  EXPECT_EQ(out.messageCode, "143");
  EXPECT_FALSE(AnyFileOf("", "01"));
  EXPECT_EQ(Options("").generation, "00");
}

// A close killed at random moments: after every kill the options name either the
// closing generation, whose files are as they were, or the new one, whose files are
// whole; run again, the close gives the same files as one never stopped.
TEST_F(PeriodCloseTest, AKilledCloseLeavesTheOldGenerationAndARerunGivesTheSameFiles) {
  std::filesystem::create_directories("ref");
  std::filesystem::create_directories("pristine");
  MakeGeneration("pristine/", "00");
  // The pristine copy is made once and copied for the reference and for every round, so all the
  // closes start from the same files.
  std::filesystem::copy("pristine", "ref", std::filesystem::copy_options::recursive);
  CloseRequest reference = Request("00", false, true);
  reference.dataPath = reference.newPath = "ref/";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunInventoryClose(reference, Agree()).Closed());
  // The time of one undisturbed close sets the range for the random kills.
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  // These two dumps are the yardstick for every round: the old generation after a complete close,
  // and the new one it produced.
  const auto closedOld = DumpGeneration("ref/", "00");
  const auto closedNew = DumpGeneration("ref/", "01");

  const char* ci = std::getenv("CI");
  // Fewer rounds when the CI variable is "true", since each one copies the files, forks and may
  // run the close twice.
  const int rounds = ci != nullptr && std::string(ci) == "true" ? 6 : 20;
  // The fixed seed repeats the same sequence of random draws, though where a kill lands in the
  // close still depends on the machine's speed.
  std::mt19937 random(20261201);
  // The delay runs from nothing to about one and a half times the measured close: for 40000
  // microseconds, 0 to 60001. Kills therefore fall before, during and after the work.
  std::uniform_int_distribution<long> when(0, static_cast<long>(took.count()) * 3 / 2 + 1);
  int killedBefore = 0;
  for (int round = 0; round < rounds; ++round) {
    std::filesystem::remove_all("data");
    std::filesystem::copy("pristine", "data", std::filesystem::copy_options::recursive);
    // The child inherits whatever is open at the fork, so the files are closed first.
    CloseAllFiles();
    const pid_t child = fork();
    if (child == 0) {
      CloseRequest request = Request("00", false, true);
      request.dataPath = request.newPath = "data/";
      RunInventoryClose(request, Agree());
      // Leaves at once, without the exit handlers and without returning into the test framework,
      // which would otherwise carry on with the tests in the child.
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
    // SIGKILL cannot be caught, so the child has no chance to tidy up. One that has already
    // finished stays a zombie until waitpid, so its process number cannot belong to another
    // process yet.
    kill(child, SIGKILL);
    // Waits until the child is gone, so that it can no longer write to the files read below.
    waitpid(child, nullptr, 0);

    const std::string current = Options("data/").generation;
    ASSERT_TRUE(current == "00" || current == "01") << current;
    EXPECT_EQ(DumpGeneration("data/", "00"), closedOld) << "round " << round << ": the closing generation is whole";
    // On 00 the switch had not happened, and the round goes on to run the close again. On 01 the
    // new files must already be complete, and there is nothing to rerun.
    if (current == "00") {
      ++killedBefore;
    } else {
      EXPECT_EQ(DumpGeneration("data/", "01"), closedNew) << "round " << round << ": switched only when whole";
      continue;
    }
    CloseRequest again = Request("00", false, true);
    again.dataPath = again.newPath = "data/";
    // The killed run may have left some files of 01 behind. Agree() lets this run replace them,
    // and the result must match the undisturbed close.
    const CloseOutcome out = RunInventoryClose(again, Agree());
    ASSERT_TRUE(out.Closed()) << "round " << round << ": " << out.messageCode << " " << out.messageText;
    EXPECT_EQ(DumpGeneration("data/", "01"), closedNew) << "round " << round << ": the rerun gives the same files";
  }
  // If every kill had come after the switch, the rerun would never have been tried and the test
  // would prove little.
  EXPECT_GT(killedBefore, 0) << "some kills came before the switch";
}

}  // namespace
}  // namespace suite
