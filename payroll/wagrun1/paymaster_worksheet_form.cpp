// The paymaster worksheet's form; see paymaster_worksheet_form.h.
#include "payroll/wagrun1/paymaster_worksheet_form.h"

#include "payroll/lib/payroll_labels.h"
#include "payroll/lib/payroll_report.h"
#include "payroll/pay/check_forms.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// A blank field the paymaster writes in.
std::string Blank() { return std::string(14, '-') + "  "; }

// The print pictures: a number field and the blanks that follow it.
std::string Rate(double v) { return CheckPicture(v, "###########.###") + " "; }
// Rate, Hours and Blank all come to 16 characters with their trailing blanks (here 14 + 2), which
// keeps values and blank fields under the same headings.
std::string Hours(double v) { return CheckPicture(v, "###########.##") + "  "; }
std::string PayRate(double v) { return CheckPicture(v, "#########.###"); }
std::string Percent(double v) { return CheckPicture(v, "#########.##") + " "; }

constexpr int kMiddle = 35;
constexpr int kDeductionLabel = 100;
constexpr int kDeductionField = 114;

// The blank field with its label over it, centred from position 8 - len / 2.
std::string Heading(const std::string& label) {
  std::string field = Blank();
  // "RATE" has 4 letters, so it starts at index 8 - 2 - 1 = 5 and replaces four dashes; the field
  // stays 16 wide. A label may have at most 15 characters, since a longer one would make the index
  // negative.
  const size_t at = static_cast<size_t>(8 - static_cast<int>(label.size()) / 2 - 1);
  field.replace(at, label.size(), label);
  return field;
}

std::string Blanks(int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += Blank();
  return out;
}

// A left label with ":  " (or ": ") at column 16 and its value.
std::string Left(const std::string& label, const std::string& colon, const std::string& value) {
  std::string line = label;
  // Labels may take up to 15 characters, as "SICK HRS. TAKEN" does, before the colon overwrites
  // them.
  PutAt(line, 16, colon + value);
  return line;
}

}  // namespace

// Builds the form as three areas side by side: employee data on the left, earnings from column 35
// and deductions from column 100. A left part is assigned to its line as a whole, which would wipe
// out anything already there, so it has to be set before PutAt adds the other areas to that line.
std::vector<std::string> PaymasterWorksheetForm(const EmployeeRecord0& r0, const EmployeeRecord1& r1,
                                                const WorksheetLabels& labels) {
  const char type = r0.payType;
  const bool hoursPaid = type == 'H' || type == 'S';  // the hours columns and the distribution
  // The record holds ten times the rate, so a stored 123.45 gives 12.345.
  const double payRate = RoundToPlaces(r0.payRateTimesTen / 10, 3);
  std::vector<std::string> lines(kWorksheetFormLines);

  lines[0] = "EMPLOYEE CODE " + r0.department + r0.employeeId;
  // The earnings banner is 27 + 8 + 27 = 62 characters, so it covers columns 35 to 96; three
  // blanks then bring the deductions banner to column 100, where the deduction labels start.
  PutAt(lines[0], kMiddle, std::string(27, '-') + "EARNINGS" + std::string(27, '-') +
                                     "   ----------DEDUCTIONS----------");
  PutAt(lines[1], kMiddle,
              Heading("RATE") + (hoursPaid ? Heading("REG. HRS.") + Heading("OVT1 HRS.") + Heading("OVT2 HRS.")
                                           : Heading("SALES") + Heading("COMMISSION") + Heading("SALARY")) +
                  " ");

  lines[2] = TrimTrailingBlanks(r0.name);
  if (hoursPaid) {
    std::string rate = Blank();  // a salaried employee without standard hours: the paymaster writes it
    const double weekly = r1.weeklyStandardHours[0];
    if (type == 'H') rate = Rate(payRate);
    else if (weekly != 0) rate = Rate(payRate / (weekly * 52));
    std::string middle = rate;
    for (double hours : r1.weeklyStandardHours) middle += Hours(hours);
    PutAt(lines[2], kMiddle, middle);
  } else {
    PutAt(lines[2], kMiddle, Blanks(4) + " ");
  }
  lines[3] = TrimTrailingBlanks(r0.address1);
  lines[4] = TrimTrailingBlanks(r0.address2);
  lines[5] = TrimTrailingBlanks(r0.city) + " " + TrimTrailingBlanks(r0.cityRest);
  // Rows 3 to 6 get four blank fields under the headings for every pay type; the next row gets
  // them only when hours are paid.
  for (int row = 3; row <= 6; ++row) PutAt(lines[static_cast<size_t>(row)], kMiddle, Blanks(4) + " ");
  lines[7] = Left("SOC. SEC. NO.", ":  ", r0.socialSecurityNumber);
  if (hoursPaid) PutAt(lines[7], kMiddle, Blanks(4));
  lines[8] = Left("PAY PERIOD", ":  ", PayCycleName(r0.payCycle));
  lines[9] = Left("PAY TYPE", ":  ", PayTypeName(type));
  if (type == 'H') lines[10] = Left("SHIFT", ":  ", std::string(1, r0.shift));
  // The percentage is kept in hundredths, so 525 prints as 5.25. Pay type S has neither shift nor
  // commission, and the left part of this line stays empty.
  if (type == 'D' || type == 'C')
    lines[10] = Left("COMMISSION %", ":  ", Percent(r0.commissionPercent / 100.0));
  // Types other than H and D, including C, are labelled SALARY.
  lines[11] = Left(type == 'H' ? "PAY RATE" : type == 'D' ? "DRAW" : "SALARY", ": ", PayRate(payRate));
  lines[12] = Left("SICK HRS. TAKEN", ": ", Blank());
  lines[13] = Left("VAC. HRS. TAKEN", ": ", Blank());
  lines[14] = "TAKE GROUP TERM LIFE FICA (Y/N)?: ---";

  // Incomes from line 10, with the distribution beside them for hourly and salaried.
  const std::array<std::string, 5> incomes = {labels.incomes[0], labels.incomes[1], labels.incomes[2],
                                               labels.incomes[3], "EIC"};
  const std::array<std::string, 5> distribution = {"Gross Pay Acct. Distribution ", "----Account--- ----Amount----",
                                                   "-------------- --------------", "-------------- --------------",
                                                   "-------------- --------------"};
  for (size_t k = 0; k < 5; ++k) {
    std::string& line = lines[9 + k];
    PutAt(line, kMiddle, incomes[k]);
    // The colon at column 50 leaves 15 columns for the income label. With the 16-character blank
    // field the distribution starts at 68, and its 29 characters end at 96, clear of the
    // deductions at 100.
    PutAt(line, 50, ": " + Blank() + (hoursPaid ? distribution[k] : ""));
  }

  // The deduction column: FICA, federal, the tax codes (lines 3-8), the deductions (9-14).
  std::vector<std::string> deductionLabels = {"FICA", "FEDERAL WH."};
  // The order of insertion decides the rows: tax codes follow the two fixed labels, and deductions
  // follow the tax codes.
  deductionLabels.insert(deductionLabels.end(), labels.taxCodes.begin(), labels.taxCodes.end());
  deductionLabels.insert(deductionLabels.end(), labels.deductions.begin(), labels.deductions.end());
  for (size_t k = 0; k < deductionLabels.size(); ++k) {
    std::string& line = lines[2 + k];
    PutAt(line, kDeductionLabel, deductionLabels[k]);
    // The label has 14 columns, 100 to 113. The colon, blank and field then take 18 more and end
    // at column 131, inside the 132-column page.
    PutAt(line, kDeductionField, ": " + Blank());
  }
  return lines;
}

}  // namespace suite
