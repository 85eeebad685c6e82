// The master engine's values and checks without a screen or a file: each field kind
// read from and written to record bytes at its positions, every check kind of the
// field table, and the values a new record starts with.
#include "jobcost/lib/jc_maintenance.h"

#include <gtest/gtest.h>

#include "runtime/core/dates.h"
#include "runtime/core/record_layout.h"

namespace suite {
namespace {

JcField Text(int start, int end) { return JcField{.type = 'A', .start = start, .end = end, .message = 131}; }

TEST(JobCostFieldValues, EachTypeLiesAtItsPositions) {
  std::string record(20, '~');
  const JcField code{.type = 'C', .start = 2, .end = 3};
  const JcField day{.type = 'B', .start = 4, .end = 5};
  const JcField count{.type = 'N', .start = 6, .end = 7};
  const JcField amount{.type = 'Q', .start = 8, .end = 15};
  JcValue v;
  v.text = "X";
  PutFieldValue(code, v, record);
  v.integer = 26372;
  PutFieldValue(day, v, record);
  v.integer = 12;
  PutFieldValue(count, v, record);
  v.number = -1234.56;
  PutFieldValue(amount, v, record);
  EXPECT_EQ(record.substr(0, 3), "~X ") << "text padded to its width";
  EXPECT_EQ(GetInt16(record, 3), 26372);
  EXPECT_EQ(GetInt16(record, 5), 12);
  EXPECT_DOUBLE_EQ(GetDouble(record, 7), -1234.56);
  EXPECT_EQ(record.substr(15), "~~~~~") << "bytes no field owns are kept";
  EXPECT_EQ(FieldValueOf(code, record).text, "X ");
  EXPECT_EQ(FieldValueOf(day, record).integer, 26372);
  EXPECT_DOUBLE_EQ(FieldValueOf(amount, record).number, -1234.56);
  EXPECT_EQ(FieldValueOf(Text(30, 32), record).text, "   ") << "beyond a short record: blanks";
}

TEST(JobCostFieldChecks, EveryKindOfTheFieldTable) {
  const auto onFile = [](int file, const std::string& code) { return file == 2 && code == "02"; };
  struct Case {
    const char* what;
    JcField field;
    const char* text;
    double number;
    const char* expected;
  } cases[] = {
      {"a required text left blank", {.required = true, .type = 'A', .start = 1, .end = 2, .message = 132}, "  ", 0,
       "132"},
      {"a required text given", {.required = true, .type = 'A', .start = 1, .end = 2, .message = 132}, "AB", 0, ""},
      {"a blank text not required", {.type = 'A', .start = 1, .end = 2, .message = 135}, "  ", 0, ""},
      {"MATCH: a letter of the argument",
       {.check = JcCheck::Match, .argument = "LMESO", .type = 'C', .start = 1, .end = 1, .message = 134}, "E", 0, ""},
      {"MATCH: another letter",
       {.check = JcCheck::Match, .argument = "LMESO", .type = 'C', .start = 1, .end = 1, .message = 134}, "X", 0, "134"},
      {"MATCH: blank is taken",
       {.check = JcCheck::Match, .argument = "LMESO", .type = 'C', .start = 1, .end = 1, .message = 134}, " ", 0, ""},
      {"EXCEPT: a letter of the argument",
       {.check = JcCheck::Except, .argument = "Z", .type = 'C', .start = 1, .end = 1, .message = 140}, "Z", 0, "140"},
      {"EXCEPT: another letter",
       {.check = JcCheck::Except, .argument = "Z", .type = 'C', .start = 1, .end = 1, .message = 140}, "A", 0, ""},
      {"FILE.DRIVEN: on file",
       {.check = JcCheck::FileDriven, .fileNumber = 2, .type = 'A', .start = 1, .end = 2, .message = 152}, "02", 0, ""},
      {"FILE.DRIVEN: not on file",
       {.check = JcCheck::FileDriven, .fileNumber = 2, .type = 'A', .start = 1, .end = 2, .message = 152}, "09", 0,
       "152"},
      {"FILE.DRIVEN: the accepted value without a look",
       {.check = JcCheck::FileDriven, .fileNumber = 3, .acceptedValue = "ALL", .type = 'A', .start = 1, .end = 6,
        .message = 153},
       "ALL   ", 0, ""},
      {"a range: the maximum itself",
       {.ranged = true, .minimum = 0, .maximum = 999999999.999, .type = 'R', .start = 1, .end = 8, .message = 166}, "",
       999999999.999, ""},
      {"a range: below the minimum",
       {.ranged = true, .minimum = 0, .maximum = 999999999.999, .type = 'R', .start = 1, .end = 8, .message = 166}, "",
       -0.001, "166"},
      {"DISPLAY fields are never checked",
       {.required = true, .argument = "DISPLAY", .type = 'A', .start = 1, .end = 2, .message = 110}, "  ", 0, ""},
  };
  for (const Case& c : cases) {
    JcValue value;
    value.text = c.text;
    value.number = c.number;
    EXPECT_EQ(CheckFieldValue(c.field, value, onFile), c.expected) << c.what;
  }
}

TEST(JobCostFieldChecks, IntegersAreComparedAsIntegers) {
  const JcField percent{.check = JcCheck::Numeric, .ranged = true, .minimum = 0, .maximum = 100, .type = 'N',
                        .start = 1, .end = 2, .message = 112};
  for (const auto& [value, expected] : std::vector<std::pair<int16_t, const char*>>{
           {0, ""}, {100, ""}, {101, "112"}, {-1, "112"}}) {
    JcValue v;
    v.integer = value;
    EXPECT_EQ(CheckFieldValue(percent, v, {}), expected) << value;
  }
}

TEST(JobCostNewRecords, StartWithBlanksZerosTheWorkingDateAndNo) {
  JcMaster master;
  master.fields = {
      {.type = 'A', .start = 1, .end = 6},
      {.argument = "TODAY", .type = 'B', .start = 7, .end = 8},
      {.type = 'B', .start = 9, .end = 10},
      {.type = 'Q', .start = 11, .end = 18},
      {.type = 'Y', .start = 19, .end = 19},
  };
  master.rules.newRecord = [](std::string& record) { record[19] = 'H'; };
  const std::string record = NewMasterRecord(master, 22, "J7    ", 26372);
  ASSERT_EQ(record.size(), 22u);
  EXPECT_EQ(record.substr(0, 6), "J7    ");
  EXPECT_EQ(GetInt16(record, 6), 26372);
  EXPECT_EQ(GetInt16(record, 8), kNoDate);
  EXPECT_DOUBLE_EQ(GetDouble(record, 10), 0);
  EXPECT_EQ(record[18], 'N');
  EXPECT_EQ(record[19], 'H') << "the master's own default";
  EXPECT_EQ(record[21], ' ');
}

TEST(JobCostFieldValues, SignedPercentagesAreEditedWithFourDecimals) {
  EXPECT_EQ(ScreenTypeOf('S'), 'V');
  EXPECT_EQ(ScreenTypeOf('Q'), 'Q');
  const JcField percent{.column = 18, .row = 9, .width = 14, .type = 'S', .start = 18, .end = 25, .message = 186};
  EXPECT_EQ(FieldCode(percent, "8 0"), "V{8 0}091814186");
}

}  // namespace
}  // namespace suite
