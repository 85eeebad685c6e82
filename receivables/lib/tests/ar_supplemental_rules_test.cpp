// The point-of-sale name and place split, case by case as a bookkeeper types them.
#include <gtest/gtest.h>

#include "receivables/lib/ar_supplemental.h"

namespace suite {
namespace {

// One row is a typed name and the split expected from it. For a company row, first and last are no
// real names but characters 1-10 and 11-25 of the capitalised name, without outer blanks: "BAXTER
// LTD PARTNERS" cuts to "BAXTER LTD" and " PARTNERS", expected as "PARTNERS".
struct NameCase {
  const char* name;
  bool company;
  const char* first;
  const char* last;
};

TEST(SupplementalNameSplit, EachPassSplitsAsTheListsSay) {
  const NameCase cases[] = {
      {"Acme Tool Co.", true, "ACME TOOL", "CO."},           // pass 1: "CO."
      {"Harbour Supplies Inc", true, "HARBOUR SU", "PPLIES INC"},  // pass 2: " INC "
      {"Baxter Ltd Partners", true, "BAXTER LTD", "PARTNERS"},     // pass 2: " LTD "
      {"Mr and Mrs John Smith", false, "JOHN", "SMITH"},           // couple form
      {"Mr. & Mrs. Ann Van Dyke", false, "ANN", "VAN DYKE"},       // couple form, rest kept whole
      {"Smith & Jones", true, "SMITH & JO", "NES"},                // "&" without a couple form
      {"Dr. Helen Ward", false, "DR. HELEN", "WARD"},              // title
      {"Peter van Houten", false, "PETER", "VAN HOUTEN"},          // particle keeps VAN with the last name
      {"Doe, Jane", false, "JANE", "DOE"},                         // last, first
      {"J. Random", false, "J.", "RANDOM"},                        // a period
      {"Margaret Oyelaran", false, "MARGARET", "OYELARAN"},        // first word, rest
      {"Cher", false, "CHER", ""},                                 // one word
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", false, "ABCDEFGHIJ", "KLMNOPQRSTUVWXY"},  // no blank in 25
  };
  // The rows share these expectations, so the streamed name is what tells which row failed; EXPECT
  // lets the later rows still run.
  for (const auto& c : cases) {
    const SplitName split = SplitCustomerName(c.name);
    EXPECT_EQ(split.company, c.company) << c.name;
    EXPECT_EQ(split.firstName, c.first) << c.name;
    EXPECT_EQ(split.lastName, c.last) << c.name;
  }
}

TEST(SupplementalNameSplit, ACompanyKeepsItsWholeNameInCapitals) {
  // This name is exactly 25 characters, so it shows nothing about longer ones.
  const SplitName split = SplitCustomerName("Northwind Trading Company");
  EXPECT_TRUE(split.company);
  EXPECT_EQ(split.companyName, "NORTHWIND TRADING COMPANY");
}

TEST(SupplementalPlaceSplit, StateCodesFromCodesNamesAndTwoWordNames) {
  struct Case {
    const char* field;
    const char* city;
    const char* state;
  };
  // "West Virginia" must not be taken for the "Virginia" it contains, so both have a row. The city
  // keeps its typed case, and an empty field gives an empty city and state.
  const Case cases[] = {
      {"Charleston, West Virginia", "Charleston", "WV"},
      {"Wheeling, W.Va.", "Wheeling", "WV"},  // "WVA" names no state: its first two letters
      {"Springfield, IL", "Springfield", "IL"},
      {"Albany, New York", "Albany", "NY"},
      {"Washington, District of Columbia", "Washington", "DC"},
      {"Pago Pago, American Samoa", "Pago Pago", "AS"},
      {"Sacramento, Calif.", "Sacramento", "CA"},
      {"Richmond, Virginia", "Richmond", "VA"},
      {"Toronto, Ontario", "Toronto", "ON"},       // no match: first two letters
      {"Portland,OR", "Portland", "OR"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const CityState place = SplitCityState(c.field);
    EXPECT_EQ(place.city, c.city) << c.field;
    EXPECT_EQ(place.state, c.state) << c.field;
  }
}

TEST(SupplementalPlaceSplit, TheTableHoldsTheFiftySixCodes) {
  size_t count = 0;
  // StateTable returns the first entry and sets count through its argument.
  const StateEntry* table = StateTable(count);
  EXPECT_EQ(count, 56u);
  EXPECT_EQ(StateCodeFor("mariana islands"), "MP");
  EXPECT_EQ(StateCodeFor("GU"), "GU");
  // An unknown code comes back as its own first two letters, so a returned code does not prove
  // that the state exists.
  EXPECT_EQ(StateCodeFor("ZZ"), "ZZ");
  EXPECT_EQ(table[0].code, "AK");
}

TEST(SupplementalRecord, ACompanyIsStoredOverFirstAndLastName) {
  CustomerRecord customer = CustomerLayout().Blank();
  // The lower-case id raises the lowerCaseId flag, yet is stored below as typed.
  customer.id = "acme01";
  customer.name = "Acme Tool Co.";
  customer.address1 = "1 Dock Road";
  customer.cityState = "Albany, NY";
  customer.zip = "12207";
  const SupplementalWorking working = BuildSupplementalWorking(customer);
  EXPECT_TRUE(working.lowerCaseId);
  const SupplementalCustomerRecord record = SupplementalRecordFrom(customer, working);
  const std::string bytes = SupplementalCustomerLayout().Pack(record);
  // ASSERT stops the test here, because substr throws when its start lies past the end of a
  // shorter record.
  ASSERT_EQ(bytes.size(), 140u);
  EXPECT_EQ(bytes.substr(0, 6), "acme01");
  // The last name field lies before the first name field, so a company's name reads back as bytes
  // 21-30 followed by 6-20.
  EXPECT_EQ(bytes.substr(6, 15), "CO.            ");  // name characters 11-25
  EXPECT_EQ(bytes.substr(21, 10), "ACME TOOL ");      // name characters 1-10
  EXPECT_EQ(bytes[31], 'Y');
  EXPECT_EQ(bytes.substr(32, 11), "1 Dock Road");
  // The trailing blanks check the padding to 23: the city starts at 82, so the state follows at
  // 105.
  EXPECT_EQ(bytes.substr(82, 23), "Albany                 ");
  EXPECT_EQ(bytes.substr(105, 2), "NY");
  EXPECT_EQ(bytes.substr(107, 5), "12207");
}

}  // namespace
}  // namespace suite
