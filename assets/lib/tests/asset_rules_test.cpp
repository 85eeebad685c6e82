// The field checks of asset maintenance as a table (field, case, message), the TEFRA
// adjustment, the Section 179 limits, the proposals, the method names and the header
// totals.
#include "assets/lib/asset_rules.h"

#include <gtest/gtest.h>

#include "assets/lib/tests/shipped_tables.h"

#include <cmath>
#include <functional>
#include <vector>

#include "runtime/core/dates.h"

namespace suite {
namespace {

// Dereferences the result of the conversion directly, so the arguments must form a date that
// DayNumberFromCivil accepts.
int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

const TaxTables& Shipped() { return testing_fa::ShippedTaxTables(); }

// A starting point that each case changes in one or more places: an asset acquired on 03/01/95
// with method 5, a life of 5 years and a cost of 10,000 on the context's current book. A case
// about earlier rules, such as ACRS or the investment credit, has to move the acquisition date
// itself.
struct Form {
  AssetRecord asset = NewAssetRecord("A1", "EQUIP", AssetBook{});
  AssetCheckContext context;
  // Looks up the book at every call. A case that changes context.book must do so before it writes
  // through Book(), or its values land in the book that was current before.
  AssetBook& Book() { return asset.books[static_cast<size_t>(context.book)]; }
  Form() {
    // A fixed processing date keeps the results independent of the day the tests run: 03/16/2024
    // is one day too late and must give "011".
    context.processingDate = Day(2024, 3, 15);
    // The context holds only the address of the tables, which belong to the shared test data and
    // are not copied for each case.
    context.tables = &Shipped();
    asset.acquisitionDate = Day(1995, 3, 1);
    // These values go into the book that the context names by default. A case on another book may
    // have to enter them again.
    Book().method = 5;
    // Lives are kept in tenths of a year, so 50 is 5.0 years and a case can go just past a limit
    // with 9 or 501.
    Book().lifeTimesTen = 50;
    Book().originalCost = 10000;
  }
};

// One row of the table: set changes a new Form, check runs a single rule on it, and the result is
// compared with code and cursor.
struct CheckCase {
  const char* name;
  // Takes the Form by reference so that its changes are still there when check runs. Rows that
  // test a plain argument leave it empty.
  std::function<void(Form&)> set;
  std::function<FieldCheck(Form&)> check;
  // A warning is listed by its code in the same way as a refusal: salvage on an asset acquired
  // after 1980 expects "124".
  const char* code;  // "" passes
  // The field expected in the result's cursor. Rows that name no field expect 0; a row such as a
  // Section 179 amount above the cost names the field to be corrected.
  int cursor = 0;
};

// These wrappers give checks with different parameters the one signature that CheckCase holds.
// They capture nothing and read all their values from the Form passed in, so many rows can share
// one of them.
auto ByDate = [](Form& f) { return CheckAcquisitionDate(f.asset.acquisitionDate, f.context); };
auto Itc = [](Form& f) { return CheckItcRate(f.asset, f.Book(), f.context); };
auto Tefra = [](Form& f) { return CheckTefraCode(f.asset, f.Book(), f.context); };
// The cost check gets the book alone, so neither the date nor the property type can affect its
// rows, unlike those for salvage or method.
auto Cost = [](Form& f) { return CheckOriginalCost(f.Book()); };
auto Salvage = [](Form& f) { return CheckSalvageValue(f.asset, f.Book()); };
auto Adjustment = [](Form& f) { return CheckTefraAdjustment(f.asset, f.Book()); };
auto Method = [](Form& f) { return CheckMethod(f.asset, f.Book(), f.context); };
auto Life = [](Form& f) { return CheckLife(f.asset, f.Book(), f.context); };
auto Period = [](Form& f) { return CheckOptionalRecoveryPeriod(f.Book(), f.context); };
// The answer is fixed at 'Y', so each row tests whether the convention may be asked for with the
// given property type, method and book.
auto Mid = [](Form& f) { return CheckMidQuarter('Y', f.Book(), f.context); };

// The checks take the property type from the context and not from a class table, so changing it
// here is enough; the asset keeps its class code "EQUIP".
void Type(Form& f, char t) { f.context.propertyType = t; }
void Acquired(Form& f, int y, int m, int d) { f.asset.acquisitionDate = Day(y, m, d); }
// Rounding before the cast guards against a product that falls just below a whole number and would
// be cut to the tenth beneath it. A life of 31.5 is stored as 315.
void Years(Form& f, double life) { f.Book().lifeTimesTen = static_cast<int16_t>(std::lround(life * 10)); }

// Many rows stand in pairs on either side of a limit. An automobile of 06/18/84 is refused and one
// of 06/19/84 passes; ACRS real property with a life of 18 passes on 05/08/85 and gives "051" a
// day later. For the automobile of 1990, 13,000 x 20% is 2,600 and too low, while 13,300 x 20% is
// 2,660 and just enough. The ACRS automobile of 1985 yields 12,000 x 25% = 3,000, below its
// first-year limit of 3,200.
const std::vector<CheckCase>& Cases() {
  static const std::vector<CheckCase> cases = {
      // Codes and locations.
      {"asset code ALL", [](Form&) {}, [](Form&) { return CheckAssetCode("ALL"); }, "008"},
      {"asset code END", [](Form&) {}, [](Form&) { return CheckAssetCode("END   "); }, "008"},
      {"asset code ALLEN", [](Form&) {}, [](Form&) { return CheckAssetCode("ALLEN"); }, ""},
      {"location END", [](Form&) {}, [](Form&) { return CheckLocation("END"); }, "014"},
      {"new or used X", [](Form&) {}, [](Form&) { return CheckNewOrUsed('X'); }, "013"},
      // Acquisition date: the range of day numbers up to the processing date.
      {"acquired 12/31/49", [](Form& f) { f.asset.acquisitionDate = -1; }, ByDate, "011"},
      {"no acquisition date", [](Form& f) { f.asset.acquisitionDate = kNoDate; }, ByDate, "011"},
      {"acquired after the processing date", [](Form& f) { Acquired(f, 2024, 3, 16); }, ByDate, "011"},
      {"acquired in 2030 (processing date 2039)",
       [](Form& f) { Acquired(f, 2030, 1, 2); f.context.processingDate = 32767; }, ByDate, ""},
      {"automobile of 06/18/84", [](Form& f) { Type(f, 'A'); Acquired(f, 1984, 6, 18); }, ByDate, "012"},
      {"automobile of 06/19/84", [](Form& f) { Type(f, 'A'); Acquired(f, 1984, 6, 19); }, ByDate, ""},
      {"farm of 12/31/86", [](Form& f) { Type(f, 'F'); Acquired(f, 1986, 12, 31); }, ByDate, "115"},
      // ITC rate.
      {"automobile ITC 11", [](Form& f) { Type(f, 'A'); Acquired(f, 1985, 6, 1); f.Book().itcRate = 11; }, Itc, "015"},
      {"ITC after 1986", [](Form& f) { Acquired(f, 1987, 1, 1); f.Book().itcRate = 6; }, Itc, "016"},
      {"ITC 101", [](Form& f) { Acquired(f, 1985, 1, 1); f.Book().itcRate = 101; }, Itc, "017"},
      // TEFRA code.
      {"TEFRA code 4", [](Form& f) { f.Book().tefraCode = 4; }, Tefra, "018"},
      {"TEFRA 1 without ITC", [](Form& f) { Acquired(f, 1985, 1, 1); f.Book().tefraCode = 1; }, Tefra, "019"},
      {"TEFRA code after 1986", [](Form& f) { Acquired(f, 1987, 2, 1); f.Book().tefraCode = 3; }, Tefra, "020"},
      // Section 179, cost, salvage.
      {"Section 179 below 0", [](Form& f) { f.Book().section179 = -1; }, [](Form& f) { return CheckSection179(f.Book()); },
       "021"},
      {"cost below 0", [](Form& f) { f.Book().originalCost = -5; }, Cost, "023"},
      {"Section 179 above the cost", [](Form& f) { f.Book().section179 = 10000.01; }, Cost, "024", kFieldSection179},
      {"Section 179 above cost less salvage and adjustment",
       [](Form& f) { f.Book().section179 = 9000; f.Book().salvageValue = 1500; }, Cost, "025", kFieldSection179},
      {"salvage above the cost", [](Form& f) { f.Book().salvageValue = 10001; }, Salvage, "026"},
      {"salvage after 1980 warns", [](Form& f) { f.Book().salvageValue = 100; }, Salvage, "124"},
      {"salvage of 1980 stands", [](Form& f) { Acquired(f, 1980, 6, 1); f.Book().salvageValue = 100; }, Salvage, ""},
      // TEFRA basis adjustment.
      {"adjustment above cost less salvage, code 3",
       [](Form& f) { f.Book().tefraCode = 3; f.Book().salvageValue = 1000; f.Book().tefraAdjustment = 9000.01; },
       Adjustment, "027"},
      {"adjustment with code 0", [](Form& f) { f.Book().tefraAdjustment = 1; }, Adjustment, "028"},
      {"adjustment below 0", [](Form& f) { f.Book().tefraCode = 3; f.Book().tefraAdjustment = -1; }, Adjustment, "029"},
      {"adjustment after 1986",
       [](Form& f) { Acquired(f, 1987, 1, 5); f.Book().tefraCode = 3; f.Book().tefraAdjustment = 1; }, Adjustment, "030"},
      // Method, in its order, by date band.
      {"method 14", [](Form& f) { f.Book().method = 14; }, Method, "031"},
      {"ACRS before 1981", [](Form& f) { Acquired(f, 1980, 12, 31); f.Book().method = 3; }, Method, "102"},
      {"1981-07/86 not ACRS", [](Form& f) { Acquired(f, 1986, 7, 31); f.Book().method = 1; }, Method, "080"},
      {"1981-07/86 on the financial book",
       [](Form& f) { f.context.book = kFinancialBook; f.Book().method = 1; f.Book().lifeTimesTen = 50;
                     // The financial book is chosen first, so life and cost are entered again for
                     // it. The row before refuses method 1 with "080" for a date in the same band;
                     // on this book the method passes.
                     f.Book().originalCost = 10000; Acquired(f, 1985, 1, 1); }, Method, ""},
      {"ACRS after 1986", [](Form& f) { Acquired(f, 1987, 1, 1); f.Book().method = 4; }, Method, "032"},
      {"real property after 1986 not ST-L",
       [](Form& f) { Type(f, 'R'); Acquired(f, 1988, 1, 1); f.Book().method = 5; }, Method, "033"},
      {"automobile after 1986 on SYD",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1988, 1, 1); f.Book().method = 2; f.Book().originalCost = 30000; },
       Method, "034"},
      {"automobile of 1985 on ACRS",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1985, 6, 1); f.Book().method = 3; f.Book().originalCost = 30000; },
       Method, ""},
      {"automobile of 09/86 on SYD",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1986, 9, 1); f.Book().method = 2; f.Book().originalCost = 30000; },
       Method, "104"},
      {"personal after 1986 on DBB", [](Form& f) { Acquired(f, 1990, 1, 1); f.Book().method = 6; }, Method, "035"},
      {"TEFRA code with DBA on the financial book",
       [](Form& f) { f.context.book = kFinancialBook; f.Book().method = 5; f.Book().tefraCode = 1; f.Book().itcRate = 10; },
       Method, "036"},
      {"TEFRA code 1 on ACRS of 1982",
       [](Form& f) { Acquired(f, 1982, 5, 1); f.Book().method = 3; f.Book().tefraCode = 1; f.Book().itcRate = 10; },
       Method, "037"},
      {"ACRS of 1984 with ITC and code 0",
       [](Form& f) { Acquired(f, 1984, 5, 1); f.Book().method = 3; f.Book().itcRate = 10; }, Method, "038"},
      {"MACRS method with a TEFRA code on the financial book",
       [](Form& f) { f.context.book = kFinancialBook; f.Book().method = 7; f.Book().lifeTimesTen = 150;
                     // Life and cost are given again because the constructor filled the book that
                     // was current then. A life of 150 is 15.0 years, and the TEFRA code is what
                     // the expected "039" refers to.
                     f.Book().originalCost = 10000; Acquired(f, 1986, 9, 1); f.Book().tefraCode = 3; }, Method, "039"},
      {"personal of 09/86 on SYD", [](Form& f) { Acquired(f, 1986, 9, 1); f.Book().method = 2; }, Method, "099"},
      {"real property of 09/86 on DBA",
       [](Form& f) { Type(f, 'T'); Acquired(f, 1986, 9, 1); f.Book().method = 5; }, Method, "100"},
      {"farm of 1988 on DBC", [](Form& f) { Type(f, 'F'); Acquired(f, 1988, 3, 1); f.Book().method = 7; }, Method, "110"},
      {"farm of 03/89 on DBC", [](Form& f) { Type(f, 'F'); Acquired(f, 1989, 3, 1); f.Book().method = 7; }, Method, ""},
      {"farm of 03/89 on DBB", [](Form& f) { Type(f, 'F'); Acquired(f, 1989, 3, 1); f.Book().method = 6; }, Method, "111"},
      {"farm of 07/89 on DBA", [](Form& f) { Type(f, 'F'); Acquired(f, 1989, 7, 1); f.Book().method = 5; }, Method, "112"},
      {"automobile of 1990 below the limit x 20%",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1990, 3, 1); f.Book().method = 5; f.Book().originalCost = 13000; },
       Method, "103", kFieldOriginalCost},
      {"automobile of 1990 at the limit x 20%",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1990, 3, 1); f.Book().method = 5; f.Book().originalCost = 13300; },
       Method, ""},
      {"ACRS automobile of 1985 below the limit x 25%",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1985, 6, 1); f.Book().method = 3; f.Book().originalCost = 12000; },
       Method, "103", kFieldOriginalCost},
      // Life, by method, type and date band.
      {"life 0.9", [](Form& f) { f.Book().lifeTimesTen = 9; }, Life, "040"},
      {"life 50.1", [](Form& f) { f.Book().lifeTimesTen = 501; }, Life, "040"},
      {"land has no life", [](Form& f) { Type(f, 'L'); f.Book().lifeTimesTen = 0; }, Life, ""},
      {"residential ST-L 31.5", [](Form& f) { Type(f, 'T'); f.Book().method = 1; Years(f, 31.5); }, Life, "041"},
      {"commercial ST-L 27.5", [](Form& f) { Type(f, 'R'); f.Book().method = 1; Years(f, 27.5); }, Life, "042"},
      {"personal ST-L 12", [](Form& f) { f.Book().method = 1; Years(f, 12); }, Life, "043"},
      {"personal ST-L 11", [](Form& f) { f.Book().method = 1; Years(f, 11); }, Life, ""},
      {"personal DBA 15", [](Form& f) { Years(f, 15); }, Life, "044"},
      {"personal DBC 10", [](Form& f) { f.Book().method = 7; Years(f, 10); }, Life, "045"},
      {"farm of 1990 life 12", [](Form& f) { Type(f, 'F'); f.Book().method = 1; Years(f, 12); Acquired(f, 1990, 1, 1); },
       Life, "109"},
      {"ACRS personal life 7", [](Form& f) { Acquired(f, 1984, 1, 1); f.Book().method = 3; Years(f, 7); }, Life, "053"},
      {"ACRS low income housing 18",
       [](Form& f) { Type(f, 'N'); Acquired(f, 1985, 1, 1); f.Book().method = 3; Years(f, 18); }, Life, "047"},
      {"ACRS real property of 1983 life 18",
       [](Form& f) { Type(f, 'R'); Acquired(f, 1983, 1, 1); f.Book().method = 3; Years(f, 18); }, Life, "048"},
      {"ACRS real property of 04/84 life 15",
       [](Form& f) { Type(f, 'R'); Acquired(f, 1984, 4, 1); f.Book().method = 3; Years(f, 15); }, Life, "052"},
      {"ACRS real property of 05/08/85 life 18",
       [](Form& f) { Type(f, 'R'); Acquired(f, 1985, 5, 8); f.Book().method = 3; Years(f, 18); }, Life, ""},
      {"ACRS real property of 05/09/85 life 18",
       [](Form& f) { Type(f, 'T'); Acquired(f, 1985, 5, 9); f.Book().method = 3; Years(f, 18); }, Life, "051"},
      {"ACRS automobile life 5",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1985, 6, 1); f.Book().method = 3; Years(f, 5); }, Life, "054"},
      {"MACRS automobile life 3",
       [](Form& f) { Type(f, 'A'); Acquired(f, 1990, 6, 1); f.Book().method = 1; Years(f, 3); }, Life, "098"},
      // Optional recovery period and the switch.
      {"period with DBA", [](Form& f) { f.Book().optionalRecoveryPeriod = 5; }, Period, "057"},
      {"period 25 for 3 years", [](Form& f) { f.Book().method = 4; Years(f, 3); f.Book().optionalRecoveryPeriod = 25; },
       Period, "058"},
      {"period 45 for 18 years", [](Form& f) { f.Book().method = 4; Years(f, 18); f.Book().optionalRecoveryPeriod = 45; },
       Period, ""},
      {"period 12 for 19 years", [](Form& f) { f.Book().method = 4; Years(f, 19); f.Book().optionalRecoveryPeriod = 12; },
       Period, "063"},
      {"automobile period on ACRS",
       [](Form& f) { Type(f, 'A'); f.Book().method = 3; f.Book().optionalRecoveryPeriod = 5; }, Period, ""},
      {"auto switch with ST-L", [](Form& f) { f.Book().method = 1; f.Book().autoSwitch = 'Y'; },
       [](Form& f) { return CheckAutoSwitch(f.Book()); }, "064"},
      {"switch year 2050", [](Form&) {}, [](Form& f) { return CheckSwitchYear(2050, f.Book(), 1995); }, "065"},
      {"switch year with ACRS", [](Form& f) { f.Book().method = 3; },
       [](Form& f) { return CheckSwitchYear(1997, f.Book(), 1995); }, "066"},
      {"switch year before acquisition", [](Form&) {}, [](Form& f) { return CheckSwitchYear(1994, f.Book(), 1995); },
       "067"},
      {"switch year 2001 of a 1997 asset", [](Form&) {},
       [](Form& f) { return CheckSwitchYear(2001, f.Book(), 1997); }, ""},
      // Mid-quarter convention.
      {"mid-quarter on real property", [](Form& f) { Type(f, 'R'); }, Mid, "068"},
      {"mid-quarter on ACRS", [](Form& f) { f.Book().method = 3; }, Mid, "116"},
      {"mid-quarter on the financial book", [](Form& f) { f.context.book = kFinancialBook; }, Mid, "070"},
      {"mid-quarter on the optional book without AMT", [](Form& f) { f.context.book = kOptionalTaxBook; }, Mid, "070"},
      {"mid-quarter on the AMT book",
       [](Form& f) { f.context.book = kOptionalTaxBook; f.context.optionalBookForAmt = true; }, Mid, ""},
      {"land cost below 0", [](Form&) {}, [](Form&) { return CheckLandCost(-1); }, "069", kFieldOriginalCost},
      // The optional book for AMT against the tax book.
      {"AMT book of an ACRS machine on ST-L",
       [](Form& f) { f.context.optionalBookForAmt = true; f.asset.books[kTaxBook].method = 3;
                     // This check compares two books of one asset, so both are addressed by their
                     // own index; Book() would reach only the one that the context names.
                     f.asset.books[kOptionalTaxBook].method = 1; },
       [](Form& f) { return CheckOptionalBookMethod(f.asset, f.context); }, "121"},
      {"AMT book of an ACRS building on SYD",
       [](Form& f) { Type(f, 'R'); f.context.optionalBookForAmt = true; f.asset.books[kTaxBook].method = 3;
                     // Property type R with method 2 on the optional book must give "122", where
                     // the machine above with method 1 gives "121". The tax book is on method 3 in
                     // both.
                     f.asset.books[kOptionalTaxBook].method = 2; },
       [](Form& f) { return CheckOptionalBookMethod(f.asset, f.context); }, "122"},
      {"AMT book of a MACRS machine on SYD",
       [](Form& f) { f.context.optionalBookForAmt = true; f.asset.books[kOptionalTaxBook].method = 2; },
       [](Form& f) { return CheckOptionalBookMethod(f.asset, f.context); }, "123"},
      // Accept and disposition.
      {"accept a disposed asset", [](Form& f) { f.asset.dispositionDate = Day(1999, 1, 1); },
       [](Form& f) { return CheckAcceptYes(f.asset); }, "009"},
      {"dispose of a disposed asset", [](Form& f) { f.asset.dispositionDate = Day(1999, 1, 1); },
       [](Form& f) { return CheckAcceptDispose(f.asset); }, "010"},
      {"disposed before acquisition", [](Form&) {},
       [](Form& f) { return CheckDisposition(f.asset, Day(1995, 2, 28), 100); }, "071", kFieldDispositionDate},
      {"disposed in 2035", [](Form&) {}, [](Form& f) { return CheckDisposition(f.asset, Day(2035, 2, 28), 100); }, ""},
      {"sales price below 0", [](Form&) {}, [](Form& f) { return CheckDisposition(f.asset, Day(1999, 2, 28), -1); },
       "072", kFieldSalesPrice},
  };
  // The list is built on the first call and lives until the program ends, so the reference
  // returned here stays valid for the loop that reads it.
  return cases;
}

// Uses EXPECT and not ASSERT, so one wrong row does not hide the rows after it, and prints the
// row's name with each failure.
TEST(AssetFieldChecks, EachCheckGivesItsMessage) {
  for (const CheckCase& c : Cases()) {
    // A new Form for each row keeps the changes of one case from reaching the next, so rows can be
    // added, removed or moved freely.
    Form f;
    c.set(f);
    const FieldCheck result = c.check(f);
    EXPECT_EQ(result.code, c.code) << c.name;
    // The cursor is compared only where a code is expected; for a passing check its value is left
    // open.
    if (*c.code) {
      EXPECT_EQ(result.cursor, c.cursor) << c.name;
    }
  }
}

// The three entries take different ways out: a blank one answers with a text of its own, an
// unknown one with code "007", and "EQUIP" passes although the table keeps it padded to six
// characters.
TEST(AssetFieldChecks, TheClassCodeIsOneOfTheEight) {
  // Only the first row gets a code. The blank entry therefore also shows that an unused row is not
  // taken as a match.
  ClassTable classes{};
  classes[0].code = "EQUIP ";
  EXPECT_EQ(CheckClassCode("      ", classes).text, " Class Code Cannot be Left Blank ");
  EXPECT_EQ(CheckClassCode("TRUCK", classes).code, "007");
  EXPECT_TRUE(CheckClassCode("EQUIP", classes).Passed());
}

// The steps share one book, and each changes only what it names, so their order matters: the life
// of 3 years set for the second amount still applies to both amounts with code 2.
TEST(TefraAdjustment, HalfTheCreditOfTheQualifyingBasis) {
  TaxTableRecord1 r{};
  r.itcQualifyingPercentTimes100 = {6000, 10000};  // 60% for 3-year property, 100% for the rest
  AssetBook b;
  b.originalCost = 11000;
  // The expensed amount comes off the cost before the credit is taken: 11,000 less 1,000 leaves
  // the 10,000 used in the sums below.
  b.section179 = 1000;
  b.itcRate = 10;
  b.lifeTimesTen = 50;
  b.tefraCode = 1;
  // 10,000 x 100% x 10% x 0.5.
  EXPECT_DOUBLE_EQ(ComputeTefraAdjustment(b, r), 500.00);
  b.lifeTimesTen = 30;  // 10,000 x 60% x 10% x 0.5
  EXPECT_DOUBLE_EQ(ComputeTefraAdjustment(b, r), 300.00);
  // With a rate of 10 nothing remains after the deduction, so the adjustment is 0. The next step
  // raises the rate to 12 to show that only the 2 above it count.
  b.tefraCode = 2;  // the reduced credit: the rate less 10
  b.itcRate = 10;
  EXPECT_DOUBLE_EQ(ComputeTefraAdjustment(b, r), 0);
  b.itcRate = 12;  // 10,000 x 60% x 2% x 0.5
  EXPECT_DOUBLE_EQ(ComputeTefraAdjustment(b, r), 60.00);
  b.tefraCode = 3;
  // With code 3 the entered amount comes back unchanged although rate, life and cost would allow a
  // computed one, so a proposal does not overwrite it.
  b.tefraAdjustment = 77.70;  // entered by hand
  EXPECT_DOUBLE_EQ(ComputeTefraAdjustment(b, r), 77.70);
}

// An empty result means that the requested amount may stand; otherwise the value is the amount it
// is cut to. In the first case 5,000 and the 12,000 of the other assets make 17,000, which is
// within the 17,500 of the year.
TEST(Section179Limits, TheRowsShareOfTheCostAndTheAnnualLimitLessTheOtherAssets) {
  // The expected amounts rest on the shipped table, so a change to its Section 179 rows can change
  // them as well.
  const TaxTableRecord1& r = Shipped().record1;
  // 1995: the $17,500 row at 100% of the cost.
  EXPECT_FALSE(ApplySection179Limits(5000, 8000, 1995, 12000, r).has_value());
  // Other assets of 1995 took 14,000: 3,500 is left of 17,500.
  EXPECT_DOUBLE_EQ(ApplySection179Limits(5000, 8000, 1995, 14000, r).value(), 3500);
  // Never more than the cost (100% of 4,000).
  EXPECT_DOUBLE_EQ(ApplySection179Limits(5000, 4000, 1995, 0, r).value(), 4000);
  // 1985: $5,000; the annual limit is used up.
  EXPECT_DOUBLE_EQ(ApplySection179Limits(1000, 8000, 1985, 5000, r).value(), 0);
  // 1981: no row, no expensing.
  EXPECT_DOUBLE_EQ(ApplySection179Limits(1000, 8000, 1981, 0, r).value(), 0);
  // A row of 50% of the cost.
  TaxTableRecord1 half = r;
  // Changes a copy, so the shared tables stay as they were for other tests. Half of the cost of
  // 4,000 is 2,000, which cuts the 3,000 asked for even though no other asset has used any of the
  // annual limit.
  half.section179[0] = {82, 50, 500000};
  EXPECT_DOUBLE_EQ(ApplySection179Limits(3000, 4000, 1983, 0, half).value(), 2000);
}

// The period is the number of yearly limits that must be added up to cover the cost. ACRS reaches
// 17,600 in four years, so that cost needs four, and 20,000 needs a fifth year for the last 2,400.
TEST(AutomobileProposal, TheYearsTheLimitsNeed) {
  const TaxTableRecord4& r4 = Shipped().record4;
  // value() throws if there are no limits for the method and date, which ends the test here and
  // not with a misleading number further down.
  const auto acrs = AutomobileLimitsFor(3, Day(1985, 6, 1), true, r4).value();
  EXPECT_DOUBLE_EQ(acrs.firstYear, 3200);
  EXPECT_EQ(ProposeRecoveryPeriod(3000, acrs), 1);    // below the first-year limit
  EXPECT_EQ(ProposeRecoveryPeriod(20000, acrs), 5);   // 3,200 + 3 x 4,800 + 2,400
  EXPECT_EQ(ProposeRecoveryPeriod(17600, acrs), 4);   // exactly four years
  const auto macrs = AutomobileLimitsFor(5, Day(1987, 6, 1), true, r4).value();
  // Seven limits add up to exactly 14,000, so this is the largest cost that seven years can cover.
  // Reaching the sum counts as covered, as in the four-year case above.
  EXPECT_EQ(ProposeRecoveryPeriod(14000, macrs), 7);  // 2,560 + 4,100 + 2,450 + 3 x 1,475 + 465
  AutomobileLimits none = acrs;
  // With no limit for later years the sum could never reach 20,000. The expected 1 shows that the
  // count stops and does not run on without end.
  none.laterYears = 0;
  EXPECT_EQ(ProposeRecoveryPeriod(20000, none), 1);
  // One day before the first date with limits the result is empty, which matches the refusal of an
  // automobile of 06/18/84 in the table of field checks.
  EXPECT_FALSE(AutomobileLimitsFor(3, Day(1984, 6, 18), true, r4).has_value());
}

// The 200% rate over 5 years is 40%. The first year takes half of it, 10,000 x 40% / 2 = 2,000;
// the second takes 40% of the remaining 8,000, which is 3,200.
TEST(AccumulatedProposal, TheScheduleThroughTheLastDepreciationYear) {
  // The option fields are text of two characters, so the months and years below are written as
  // "01" or "80" and not as numbers.
  FixedAssetOptions o = OptionsLayout().Blank();
  o.fiscalYearEndMonth = "12";
  o.firstBusinessMonth = "01";
  o.firstAccountingYear = "80";
  // This year ends the sum. With "95" only the 2,000 of the first year would be proposed, and with
  // "97" a third year would be added.
  o.lastDepreciationYear = "96";
  o.convention = '2';
  ClassTable classes{};
  // The asset names its class by code, and the property type is taken from the matching class row,
  // so this code has to agree with the one given to NewAssetRecord.
  classes[0].code = "EQUIP ";
  classes[0].propertyType = kPersonal;
  AssetBook b;
  b.method = 5;
  b.lifeTimesTen = 50;
  b.originalCost = 10000;
  AssetRecord a = NewAssetRecord("A1", "EQUIP", b);
  a.acquisitionDate = Day(1995, 3, 1);
  // 1995 and 1996 of 5-year 200% DB: 2,000 + 3,200.
  EXPECT_DOUBLE_EQ(ProposeAccumulated(a, kTaxBook, o, classes, &Shipped()), 5200);
}

// Where the second argument shows in the name, it appears as its last two digits: 97 gives "SYD97"
// and 100 gives "DBI00". With 0 nothing is added, and the name of method 4 stays whole even with
// 5.
TEST(MethodNames, ShortNamesAndThePickList) {
  EXPECT_EQ(MethodShortName(1, 0), "ST-L ");
  EXPECT_EQ(MethodShortName(2, 97), "SYD97");
  EXPECT_EQ(MethodShortName(5, 0), "DBA");
  EXPECT_EQ(MethodShortName(13, 100), "DBI00");
  EXPECT_EQ(MethodShortName(4, 5), "AST-L");
  // The nine percentages belong to methods 5 to 13 in order, so method 9 takes the fifth value,
  // 110, and method 13 the last, 250.
  std::array<int, 9> db{200, 175, 150, 125, 110, 100, 100, 100, 250};
  const auto lines = MethodPickLines(db);
  // Stops the test when the number of lines is wrong, because the lines below are read by index.
  ASSERT_EQ(lines.size(), 13u);
  // Method n stands at index n - 1. One-digit numbers get a leading blank so that they line up
  // with 10 to 13.
  EXPECT_EQ(lines[4], " 5  - 200% DB MACRS ");
  EXPECT_EQ(lines[8], " 9  - 110% DB ");
  EXPECT_EQ(lines[12], "13  - 250% DB ");
  EXPECT_EQ(BookTitle(kFinancialBook), "**FINANCIAL*");
}

// The header counts in cents and the books in whole currency units. The three updates work on the
// same header one after another, so each expected total builds on the one before.
TEST(HeaderTotals, ChangesMoveTheTotalsByTheDifference) {
  AssetFileHeader h;
  h.accumulatedCents = 100000;
  h.originalCostCents = 5000000;
  h.section179ThisYearCents = 300000;
  AssetBook b;
  b.originalCost = 8000;
  b.accumulated = 1000;
  b.section179 = 2000;
  AssetRecord before = NewAssetRecord("A1", "EQUIP", b);
  before.acquisitionDate = Day(1997, 5, 1);
  // Starts as an exact copy, so the three tax book amounts changed below are the only differences
  // between the two records.
  AssetRecord after = before;
  after.books[kTaxBook].originalCost = 9000.50;
  after.books[kTaxBook].accumulated = 1200;
  after.books[kTaxBook].section179 = 2500;
  // With an earlier record given, only the differences are added: 1,000.50 of cost is 100,050
  // cents, 200 of accumulated depreciation is 20,000 and 500 of Section 179 is 50,000.
  UpdateHeaderTotals(h, &before, after, 1997, 12);
  EXPECT_DOUBLE_EQ(h.originalCostCents, 5100050);
  EXPECT_DOUBLE_EQ(h.accumulatedCents, 120000);
  EXPECT_DOUBLE_EQ(h.section179ThisYearCents, 350000);
  // Moved out of the current year: its old amount is given back.
  AssetRecord earlier = after;
  // Only the year changes here. The Section 179 amount of 2,500 leaves the total for 1997, so
  // 350,000 less 250,000 cents gives 100,000.
  earlier.acquisitionDate = Day(1996, 5, 1);
  UpdateHeaderTotals(h, &after, earlier, 1997, 12);
  EXPECT_DOUBLE_EQ(h.section179ThisYearCents, 100000);
  // A new asset of the year adds its whole amounts.
  UpdateHeaderTotals(h, nullptr, after, 1997, 12);
  // A null earlier record means that there is nothing to subtract: the full 250,000 cents go on
  // top of the 100,000 left by the step before.
  EXPECT_DOUBLE_EQ(h.section179ThisYearCents, 350000);
  // The cost total was not touched by the move to 1996, so the new asset's 9,000.50 is added to
  // the 5,100,050 cents of the first update.
  EXPECT_DOUBLE_EQ(h.originalCostCents, 5100050 + 900050);
}

}  // namespace
}  // namespace suite
