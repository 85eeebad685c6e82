// The check forms: the amount in words (the check's own example, rounding, a twelve-
// digit amount, the split of a long text), the pictures of the stub and check, a
// stub built from an employee's records, a voided check for a stub of 13 earnings
// lines with the numbering across 9999999, a negative net's block letters, and the
// control report's totals.
#include "payroll/pay/check_forms.h"

#include <gtest/gtest.h>

#include "payroll/lib/amount_text.h"

namespace suite {
namespace {

// Pins the printed text of pay checks, stubs and the control report by comparing lines and columns
// with figures worked out by hand. The helpers for digits, words and pictures come first, since
// the form tests expect their texts inside a full page. CheckFormLines draws its check numbers
// from a callback, so a test sees how many a form takes. It returns a flat list of page breaks and
// text lines; a line added to the layout shifts the indexes used after it.
TEST(AmountText, CentsRoundHalfAwayFromZero) {
  EXPECT_EQ(FormatAmountText(1234.56), "1234.56");
  // Under a dollar no zero stands before the point, but zero itself keeps one, and so does 0.004,
  // which rounds to it.
  EXPECT_EQ(FormatAmountText(0.05), ".05");
  EXPECT_EQ(FormatAmountText(12.995), "13.00");
  EXPECT_EQ(FormatAmountText(7), "7.00");
  EXPECT_EQ(FormatAmountText(0), "0.00");
  EXPECT_EQ(FormatAmountText(0.004), "0.00");
}

// A word brings a blank after it and the cents part begins with another, hence two blanks before
// the ampersand. Cents alone give no word at all, while a true zero is spelled ZERO. From
// 1,000,000,000,000 on, TOO LONG replaces the words; a cent less still prints in full.
TEST(AmountInWords, EveryWordWithItsBlank) {
  struct Case {
    double amount;
    const char* words;
  } cases[] = {
      {1234.56, " **** ONE THOUSAND TWO HUNDRED THIRTY FOUR  & 56 /100 DOLLARS"},
      {0.05, " ****  & 05 /100 DOLLARS"},
      {12.995, " **** THIRTEEN  & 00 /100 DOLLARS"},
      {0, " **** ZERO  & 00 /100 DOLLARS"},
      {115, " **** ONE HUNDRED FIFTEEN  & 00 /100 DOLLARS"},
      {1000000.01, " **** ONE MILLION  & 01 /100 DOLLARS"},
      {999999999999.99,
       " **** NINE HUNDRED NINETY NINE BILLION NINE HUNDRED NINETY NINE MILLION NINE HUNDRED NINETY NINE THOUSAND "
       "NINE HUNDRED NINETY NINE  & 99 /100 DOLLARS"},
      {1000000000000, " **** TOO LONG & 00 /100 DOLLARS"},
  };
  for (const Case& c : cases) EXPECT_EQ(AmountInWords(c.amount), c.words) << c.amount;
}

TEST(AmountInWords, ALineLongerThanSeventyFiveIsSplitAndTheRestEndsAtColumnEighty) {
  // 103 characters: split at the first blank from position 38 (103 - 65).
  const auto lines = AmountInWordsLines(21474836.47);
  // The blank at position 38 is dropped: 37 characters stay here behind five blanks, and 103 - 38
  // = 65 go to the next line.
  EXPECT_EQ(lines[0], "     **** TWENTY ONE MILLION FOUR HUNDRED");
  // 15 blanks and the 65 remaining characters fill the 80 columns. Searching from 103 - 65 keeps
  // the rest from being longer than that.
  EXPECT_EQ(lines[1], std::string(15, ' ') + "SEVENTY FOUR THOUSAND EIGHT HUNDRED THIRTY SIX  & 47 /100 DOLLARS");
  EXPECT_EQ(lines[1].size(), 80u);
  const auto short_ = AmountInWordsLines(1234.56);
  EXPECT_EQ(short_[0], "     **** ONE THOUSAND TWO HUNDRED THIRTY FOUR  & 56 /100 DOLLARS");
  EXPECT_EQ(short_[1], "");
}

// The result keeps the width of its picture: the dollar sign moves up to the first digit and stars
// or blanks fill what is left, so 1234.56 in 13 characters gets four stars. A closing minus in the
// picture prints for a negative amount and leaves a blank for a positive one, which keeps columns
// aligned.
TEST(CheckPictures, FillSignsAndCommas) {
  EXPECT_EQ(CheckPicture(1234.56, "**$###,###.##"), "****$1,234.56");
  EXPECT_EQ(CheckPicture(0, "**$###,###.##"), "********$0.00");
  EXPECT_EQ(CheckPicture(-12.5, "######.##-"), "    12.50-");
  EXPECT_EQ(CheckPicture(75, "####.##"), "  75.00");
  EXPECT_EQ(CheckPicture(1234567.891, "##,###,###.##-"), " 1,234,567.89 ");
  EXPECT_EQ(CheckPicture(999999.999, "######.###"), "999999.999");
  EXPECT_EQ(CheckPicture(42, "#######"), "     42");
  // Numbers have seven digits at most and start over at 1, not 0.
  EXPECT_EQ(NextCheckNumber(9999999), 1);
  EXPECT_EQ(NextCheckNumber(41), 42);
}

// An hourly employee's week: 40 hours and 5 of overtime, FICA, federal withholding
// and union dues, with earlier weeks of the year in record "2".
struct HourlyWeek {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Blank();
  PayrollOptions options = PayrollOptionsLayout().Blank();
  StubNames names;
  HourlyWeek() {
    r0.payType = 'H';
    // The field holds ten times the rate: 225 is 22.50 an hour, so 40 hours earn 900.00 and 5 at
    // time and a half 168.75.
    r0.payRateTimesTen = 225;
    r1.hours = {40, 5, 0};
    r1.earnings[0] = 900;
    r1.earnings[1] = 168.75;
    r1.employeeFica = 81.76;
    r1.federal = 86.33;
    r1.deductions[1] = 10;
    r1.netPay = 890.66;
    // These amounts stop before this week, and the stub adds the week itself: 9000 + 900 = 9900.
    // Places 0 and 1 are earnings, 9 and 10 FICA and federal tax, 16 the second deduction, UNION.
    r2.yearToDate[0] = 9000;
    r2.yearToDate[1] = 500;
    r2.yearToDate[9] = 700;
    r2.yearToDate[10] = 800;
    r2.yearToDate[16] = 100;
    r2.netPayToDate = 7900;
    options.tipsThroughPayroll = 'N';
    options.miscNotThroughPayroll = {'Y', 'Y', 'Y'};
    names.deductions.name = {"HEALTH  ", "UNION   ", "401K    ", "", "", ""};
    names.ficaFlags = "YYYY";
  }
};

TEST(CheckStubs, AnHourlyWeekAndItsYearToDate) {
  HourlyWeek week;
  const CheckStub stub = BuildCheckStub(week.r0, week.r1, week.r2, week.options, week.names);
  // OVERTIME 2 counts although it is zero: unlike an empty deduction, it stays on this hourly
  // stub.
  ASSERT_EQ(stub.earnings.size(), 3u);
  EXPECT_EQ(stub.earnings[0].description, "REGULAR");
  EXPECT_DOUBLE_EQ(stub.earnings[0].yearToDate, 9900);
  EXPECT_EQ(stub.earnings[1].description, "OVERTIME 1");
  EXPECT_DOUBLE_EQ(stub.earnings[1].yearToDate, 668.75);
  ASSERT_EQ(stub.deductions.size(), 3u);  // FICA, federal, union: the empty ones stay off
  EXPECT_EQ(stub.deductions[2].description, "UNION");
  EXPECT_DOUBLE_EQ(stub.deductions[2].yearToDate, 110);
  // 1,068.75 earned less 178.09 taken is the net of 890.66.
  EXPECT_DOUBLE_EQ(stub.summary.currentEarnings, 1068.75);
  EXPECT_DOUBLE_EQ(stub.summary.currentDeductions, 178.09);
  EXPECT_DOUBLE_EQ(stub.summary.net, 890.66);
  EXPECT_DOUBLE_EQ(stub.summary.yearToDateEarnings, 10568.75);
  EXPECT_DOUBLE_EQ(stub.summary.yearToDateNet, 8790.66);

  CheckForm form;
  form.employeeId = "1001";
  form.department = "01";
  form.name = "BAKER, ANN";
  form.socialSecurityNumber = "000-00-1001";
  form.periodBeginning = "03/07/26";
  form.periodEnding = "03/13/26";
  form.stub = stub;
  form.checkDate = "03/13/26";
  form.amount = 890.66;
  form.payee = {"BAKER, ANN", "14 ELM STREET", "", "SPRINGFIELD"};
  int32_t next = 1041;
  const FormLines lines = CheckFormLines(form, [&] { return next++; });
  ASSERT_GE(lines.size(), 30u);
  EXPECT_TRUE(lines[0].newPage);
  EXPECT_EQ(lines[1].text, "100101 BAKER, ANN               000-00-1001 03/07/26 03/13/26   1041");
  EXPECT_EQ(lines[3].text, "EARNINGS        HRS.   CURR AMT      Y.T.D.  DEDUCTIONS      CURR AMT    Y.T.D.");
  EXPECT_EQ(lines[4].text, "REGULAR         40.00    900.00     9900.00  FICA               81.76    781.76");
  EXPECT_EQ(lines[5].text, "OVERTIME 1       5.00    168.75      668.75  FEDERAL WH.        86.33    886.33");
  EXPECT_EQ(lines[6].text, "OVERTIME 2       0.00      0.00        0.00  UNION              10.00    110.00");
  // Unused stub lines still print, empty, so the summary stands at index 4 + 12 = 16 however few
  // lines are filled.
  EXPECT_EQ(lines[7].text, "");
  EXPECT_EQ(lines[16].text, "    22.500    1068.75      178.09      890.66    10568.75    1778.09    8790.66");
  EXPECT_EQ(lines[17].text, "  PAY RATE  CURR EARN    CURR DED     NET PAY    YTD EARN   YTD DED YTD NET PAY");
  // The check: the number at column 61, the amount in words, the date and amount, the payee.
  EXPECT_EQ(lines[20].text, std::string(60, ' ') + "    1041");
  EXPECT_EQ(lines[26].text, "     **** EIGHT HUNDRED NINETY  & 66 /100 DOLLARS");
  EXPECT_EQ(lines[29].text, std::string(56, ' ') + " 03/13/26 ******$890.66");
  EXPECT_EQ(lines[31].text, "       BAKER, ANN");
  EXPECT_EQ(next, 1042) << "one number for one check";
}

// The first form holds 12 stub lines, so the thirteenth forces a second one. The first check is
// voided but uses up its number, and the start at 9999999 makes the change to 1 fall between the
// two forms.
TEST(CheckStubs, ThirteenEarningsLinesVoidTheFirstFormAndGoOnAcrossNineNines) {
  CheckForm form;
  form.employeeId = "2003";
  form.department = "02";
  form.name = "LANE, OSCAR";
  for (int i = 1; i <= 13; ++i)
    form.stub.earnings.push_back({"LINE " + std::to_string(i), true, static_cast<double>(i), 10.0 * i, 100.0 * i});
  form.stub.deductions.push_back({"FICA", 7.65, 70});
  form.checkDate = "03/13/26";
  form.amount = 100;
  int32_t next = 9999999;
  std::vector<int32_t> taken;
  const FormLines lines = CheckFormLines(form, [&] {
    // Recording the numbers shows that the heading and the check of one form share a number
    // instead of drawing two.
    taken.push_back(next);
    const int32_t number = next;
    next = NextCheckNumber(next);
    return number;
  });
  EXPECT_EQ(taken, (std::vector<int32_t>{9999999, 1}));
  std::vector<std::string> text;
  // Page breaks get a visible mark and keep their place, so an index into text is also an index
  // into lines.
  for (const PrintItem& item : lines) text.push_back(item.newPage ? "<page>" : item.text);
  // First form: the stub heading, 12 stub lines, then its check part voided.
  EXPECT_EQ(text[1].substr(text[1].size() - 7), "9999999");
  EXPECT_EQ(text[4].substr(0, 22), "LINE 1           1.00 ");
  EXPECT_EQ(text[15].substr(0, 7), "LINE 12");
  EXPECT_EQ(text[20], std::string(60, ' ') + " 9999999");
  EXPECT_EQ(text[25], "     **** ZERO  & 00 /100 DOLLARS");
  // The voided check prints zero although form.amount is 100.
  EXPECT_EQ(text[29], std::string(56, ' ') + " 03/13/26 ********$0.00");
  EXPECT_EQ(text[31], "       V   V  OO  I DDD        ");
  EXPECT_EQ(text[34], "         V    OO  I DDD");
  // The continuation stub on the next page, line 13 without its hours, 16 lines.
  EXPECT_EQ(text[39], "<page>");
  EXPECT_EQ(text[40].substr(text[40].size() - 7), "      1");
  EXPECT_EQ(text[43], "LINE 13                  130.00     1300.00 ");
  EXPECT_EQ(text[44], "");
  EXPECT_EQ(text[59].substr(0, 10), "     0.000");  // the summary after 16 stub lines
  EXPECT_EQ(text[63], std::string(60, ' ') + "       1");
}

TEST(CheckStubs, ANegativeNetPrintsZeroAndTheBlockLettersForThePayee) {
  CheckForm form;
  form.checkDate = "03/13/26";
  form.amount = -25;
  form.payee = {"DIAZ, CARL", "7 HARBOR ROAD", "", "SPRINGFIELD"};
  int32_t next = 7;
  const FormLines lines = CheckFormLines(form, [&] { return next++; });
  std::string all;
  for (const PrintItem& item : lines) all += item.text + "\n";
  EXPECT_NE(all.find("     **** ZERO  & 00 /100 DOLLARS\n"), std::string::npos);
  EXPECT_NE(all.find(" 03/13/26 ********$0.00\n"), std::string::npos);
  EXPECT_NE(all.find("\n        V V  O  O I D  D\n"), std::string::npos);
  // form.name is left unset here, so this name could come only from the payee lines, which the
  // block letters must replace.
  EXPECT_EQ(all.find("DIAZ, CARL"), std::string::npos);
}

TEST(CheckStubs, TheContinuousFormRunsOnAndEndsEachCheckWithAPageOfForty) {
  CheckForm form;
  form.employeeId = "1001";
  form.department = "01";
  form.checkDate = "03/13/26";
  form.amount = 12.5;
  form.payee = {"BAKER, ANN", "", "", ""};
  form.continuousForm = true;
  int32_t next = 10;
  const FormLines lines = CheckFormLines(form, [&] { return next++; });
  EXPECT_FALSE(lines.front().newPage) << "no page of its own before the stub";
  EXPECT_TRUE(lines.back().newPage);
  std::string all;
  for (const PrintItem& item : lines) all += item.text + "\n";
  // The date and amount from column 54 with the date in 11 columns, no empty line after.
  EXPECT_NE(all.find("\n" + std::string(53, ' ') + " 03/13/26   *******$12.50\n       BAKER, ANN\n"), std::string::npos)
      << all;
}

TEST(ControlReport, TheTotalsFootToTheNetPay) {
  ControlReport report;
  report.checkDate = "03/13/26";
  report.periodEnding = "03/13/26";
  report.startingNumber = 9999999;
  report.lastNumber = 2;
  report.numbersUsed = 4;
  CheckTotals a, b;
  a.hours = {40, 5, 0};
  a.earnings = 1068.75;
  a.deductions = 178.09;
  a.net = 890.66;
  // 100.00 earned against 157.65 of deductions: the 57.65 not covered is deferred and the net is
  // zero.
  b.earnings = 100;
  b.deductions = 157.65;
  b.deferred = 57.65;
  b.notDisbursed = 0;
  a.Add(b);
  report.totals = a;
  const auto lines = ControlReportLines(report);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[3], "STARTING CHECK NUMBER:  9999999  LAST CHECK NUMBER:  2  TOTAL:  4");
  EXPECT_EQ(lines[5], "REPRINT: NO");
  EXPECT_EQ(lines[7], "TOTAL REGULAR HOURS         :         40.00 ");
  // 1,168.75 + 57.65 - 335.74 = 890.66
  EXPECT_EQ(lines[10], "TOTAL EARNINGS              :      1,168.75 ");
  EXPECT_EQ(lines[12], "TOTAL DEFERRED DEDUCTIONS   :         57.65 ");
  // The minus marks what is subtracted on the way to the net. Deferred deductions are added back,
  // because they are part of this total but were not taken from pay.
  EXPECT_EQ(lines[14], "TOTAL DEDUCTIONS            :        335.74-");
  EXPECT_EQ(lines[15], std::string(31, ' ') + std::string(13, '-'));
  EXPECT_EQ(lines[16], "  TOTAL NET PAY             :        890.66 ");
}

}  // namespace
}  // namespace suite
