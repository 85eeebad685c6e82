// Payroll record layouts; see payroll_records.h. Positions are those of the
// field-position lists (payroll_files.cpp); the layout tests compare the two.
#include "payroll/lib/payroll_records.h"

#include <deque>

#include "runtime/core/text.h"

namespace suite {
namespace {

using FK = FieldKind;

// Field names built at start-up ("tax code 2 status") live here for the program's life.
std::string_view Name(std::string text) {
  // A deque's push_back leaves existing elements where they are, so views handed out earlier stay
  // valid as later names are added. In a vector, growth could move the strings and leave those
  // views dangling. Because the deque is first constructed while a layout is still being built, it
  // is also destroyed after that layout at exit.
  static std::deque<std::string> names;
  names.push_back(std::move(text));
  // The view must refer to the stored element; one taken of the parameter would dangle as soon as
  // the function returned.
  return names.back();
}

// A field inside an element of an array of structs.
template <class R, class Get>
FieldBinding<R> Nested(std::string_view name, int position, int width, FieldKind kind, Get get) {
  // The binding starts without its two conversion functions, which are assigned below once the
  // byte offset is known.
  FieldBinding<R> f{name, position, width, kind, 1, {}, {}};
  // Positions count from 1 as in the field lists, buffer offsets from 0: position 196 becomes
  // offset 195.
  const size_t offset = static_cast<size_t>(position - 1);
  // One getter serves both directions, so it takes a mutable record and the const has to be cast
  // away here. Packing must therefore only read through the reference it gets. Capturing by value
  // matters too: the function outlives this call and the loop that supplied its arguments.
  f.pack = [=](const R& r, std::string& b) { layout_detail::PutOne(b, offset, width, kind, get(const_cast<R&>(r))); };
  f.unpack = [=](std::string_view b, R& r) { layout_detail::GetOne(b, offset, width, kind, get(r)); };
  return f;
}

// Binds bytes 1-7, which have the same 2 + 4 + 1 shape as the string from EmployeeKey1, so an
// employee record starts with its own key 1. Both transaction records open with the same seven
// bytes. R must have the members department, employeeId and recordType.
template <class R>
void KeyFields(std::vector<FieldBinding<R>>& fields) {
  fields.push_back(Field("department", 1, 2, FK::Text, &R::department));
  fields.push_back(Field("employee ID", 3, 4, FK::Text, &R::employeeId));
  fields.push_back(Field("record type", 7, 1, FK::Text, &R::recordType));
}

// Binds N consecutive lines of 10 bytes each, a 6-character account followed by a 4-byte packed
// amount. N comes from the array member, so resizing that array changes how many bytes the record
// uses. firstLine affects only the field names, not the positions or the array index.
template <class R, size_t N>
void DistributionFields(std::vector<FieldBinding<R>>& fields, std::array<DistributionLine, N> R::*lines, int position,
                        int firstLine) {
  for (size_t i = 0; i < N; ++i) {
    // For employee record 1, which starts at 238 with 13 lines, the last line lands at 238 + 120 =
    // 358 and ends at byte 367, inside the 368-byte record.
    const int at = position + 10 * static_cast<int>(i);
    const std::string line = "distribution " + std::to_string(firstLine + static_cast<int>(i));
    // The explicit reference return type is needed: without it the lambda would return a copy of
    // the account, and unpacking could not store into the record.
    fields.push_back(Nested<R>(Name(line + " account"), at, 6, FK::Text,
                               [=](R& r) -> std::string& { return (r.*lines)[i].account; }));
    fields.push_back(Nested<R>(Name(line + " amount"), at + 6, 4, FK::PackedAmount,
                               [=](R& r) -> double& { return (r.*lines)[i].amount; }));
  }
}

}  // namespace

// An array member takes a single entry that gives the position of its first element and the width
// of one element. The 23 G/L accounts of 8 bytes thus run from 62 to 245, with the third at 62 + 2
// * 8 = 78. No entry covers bytes 28, 36-43, 334-343 and 364-384, so a new field there must first
// be checked against whatever else uses them.
const RecordLayout<PayrollOptions>& PayrollOptionsLayout() {
  using R = PayrollOptions;
  // Built on the first call and shared by later ones; the returned reference stays good until the
  // program ends.
  static const RecordLayout<R> layout = {
      "payroll options", 384,
      {
          Field("code", 1, 2, FK::Text, &R::code),
          Field("shared value 1", 3, 8, FK::Text, &R::sharedValue1),
          Field("shared value 2", 11, 8, FK::Text, &R::sharedValue2),
          Field("menu return flag", 19, 1, FK::Text, &R::menuReturnFlag),
          Field("option 20", 20, 1, FK::Text, &R::option20),
          Field("ask before control reports", 21, 1, FK::Text, &R::askBeforeControlReports),
          Field("option 22", 22, 1, FK::Text, &R::option22),
          Field("employee generation", 23, 2, FK::Text, &R::employeeGeneration),
          Field("G/L transfer period", 25, 2, FK::Int16, &R::glTransferPeriod),
          Field("G/L interface", 27, 1, FK::Text, &R::glInterface),
          Field("no stub headings", 29, 1, FK::Text, &R::noStubHeadings),
          Field("company on checks", 30, 1, FK::Text, &R::companyOnChecks),
          Field("time card option 1", 31, 1, FK::Text, &R::timeCardOption1),
          Field("time card option 2", 32, 1, FK::Text, &R::timeCardOption2),
          Field("departments used", 33, 1, FK::Text, &R::departmentsUsed),
          Field("accrue sick", 34, 1, FK::Text, &R::accrueSick),
          Field("accrue vacation", 35, 1, FK::Text, &R::accrueVacation),
          Field("overtime 1 factor", 44, 4, FK::Single, &R::overtime1Factor),
          Field("overtime 2 factor", 48, 4, FK::Single, &R::overtime2Factor),
          Field("shift differential type", 52, 1, FK::Text, &R::shiftDifferentialType),
          Field("second shift differential", 53, 4, FK::Single, &R::secondShiftDifferential),
          Field("third shift differential", 57, 4, FK::Single, &R::thirdShiftDifferential),
          Field("tips through payroll", 61, 1, FK::Text, &R::tipsThroughPayroll),
          Field("G/L accounts", 62, 8, FK::Double, &R::glAccounts),
          Field("G/L department flags", 246, 24, FK::Text, &R::glDepartmentFlags),
          Field("miscellaneous income names", 270, 8, FK::Text, &R::miscIncomeName),
          Field("miscellaneous not through payroll", 294, 1, FK::Text, &R::miscNotThroughPayroll),
          Field("miscellaneous amount per year", 297, 1, FK::Text, &R::miscAmountPerYear),
          Field("miscellaneous company limits", 300, 8, FK::Double, &R::miscCompanyLimit),
          Field("earnings in general base", 324, 1, FK::Text, &R::earningsInGeneralBase),
          Field("deductions from general base", 328, 1, FK::Text, &R::deductionsFromGeneralBase),
          Field("flags", 344, 20, FK::Text, &R::flags),
      }};
  return layout;
}

// Has the same 368-byte length as employee records "0", "1" and "2", but binds no key fields:
// bytes 1-11 are left unnamed, as are 108-111 and everything after 121. The federal deposits are
// carried as one 96-byte block, not split into separate values here.
const RecordLayout<EmployeeFileHeader>& EmployeeFileHeaderLayout() {
  using R = EmployeeFileHeader;
  static const RecordLayout<R> layout = {"employee file header", 368,
                                         {
                                             Field("federal deposits", 12, 96, FK::Text, &R::federalDeposits),
                                             Field("last check number", 112, 4, FK::PackedAmount, &R::lastCheckNumber),
                                             Field("current month", 116, 2, FK::Int16, &R::currentMonth),
                                             Field("current quarter", 118, 2, FK::Int16, &R::currentQuarter),
                                             Field("current year", 120, 2, FK::Int16, &R::currentYear),
                                         }};
  return layout;
}

// Department "01", employee "1234" and type '1' give "0112341". Since the type comes last, the
// records of one employee differ only in the seventh character and stand next to each other in key
// order, "0" before "1" before "2". Padding the short parts keeps the type in that seventh place.
std::string EmployeeKey1(std::string_view department, std::string_view employeeId, char recordType) {
  return PadText(department, 2) + PadText(employeeId, 4) + recordType;
}

// The fields run without a gap from byte 1 to 328; bytes 329-368 belong to the record but have no
// name here. Widening a field would overlap its neighbour, since nothing shifts the later
// positions.
const RecordLayout<EmployeeRecord0>& EmployeeRecord0Layout() {
  using R = EmployeeRecord0;
  // The tax code fields come from a loop, which a plain braced list cannot hold, so a lambda
  // builds the list and is called on the spot, once, to initialise the static.
  static const RecordLayout<R> layout = [] {
    std::vector<FieldBinding<R>> f;
    KeyFields(f);
    f.insert(f.end(), {
        Field("name", 8, 24, FK::Text, &R::name),
        Field("address 1", 32, 24, FK::Text, &R::address1),
        Field("address 2", 56, 24, FK::Text, &R::address2),
        Field("city", 80, 20, FK::Text, &R::city),
        Field("city rest", 100, 10, FK::Text, &R::cityRest),
        Field("social security number", 110, 11, FK::Text, &R::socialSecurityNumber),
        Field("field 7", 121, 12, FK::Text, &R::outside121),
        Field("field 8", 133, 20, FK::Text, &R::outside133),
        Field("active", 153, 1, FK::Text, &R::active),
        Field("fields 10-11", 154, 4, FK::Text, &R::outside154),
        Field("last check date", 158, 2, FK::DayNumber, &R::lastCheckDate),
        Field("last check number", 160, 4, FK::PackedAmount, &R::lastCheckNumber),
        Field("last check amount", 164, 4, FK::PackedAmount, &R::lastCheckAmount),
        Field("fields 15-19", 168, 5, FK::Text, &R::outside168),
        Field("EIC status", 173, 1, FK::Text, &R::eicStatus),
        Field("shift", 174, 1, FK::Text, &R::shift),
        Field("pay cycle", 175, 1, FK::Text, &R::payCycle),
        Field("pay type", 176, 1, FK::Text, &R::payType),
        Field("pay rate", 177, 4, FK::PackedAmount, &R::payRateTimesTen),
        Field("commission percent", 181, 2, FK::Int16, &R::commissionPercent),
        Field("check limit", 183, 4, FK::PackedAmount, &R::checkLimit),
        Field("federal status", 187, 1, FK::Text, &R::federalStatus),
        Field("federal exemptions", 188, 2, FK::Int16, &R::federalExemptions),
        Field("federal extra per year", 190, 4, FK::PackedAmount, &R::federalExtraPerYear),
        Field("processing status", 194, 1, FK::Text, &R::processingStatus),
        Field("warning code", 195, 1, FK::Text, &R::warningCode),
    });
    // Each tax code takes 14 bytes (1 + 1 + 2 + 2 + 4 + 4), so the fourth starts at 196 + 42 = 238
    // and ends at 251, directly before the deduction limits at 252.
    for (size_t k = 0; k < 4; ++k) {
      const int at = 196 + 14 * static_cast<int>(k);
      const std::string code = "tax code " + std::to_string(k + 1);
      // The number is stored as a single byte, not as a digit, and EmployeeKey2 puts it into the
      // key in the same form.
      f.push_back(Nested<R>(Name(code + " number"), at, 1, FK::Byte, [=](R& r) -> int& { return r.taxCodes[k].number; }));
      f.push_back(Nested<R>(Name(code + " status"), at + 1, 1, FK::Text,
                            [=](R& r) -> char& { return r.taxCodes[k].status; }));
      f.push_back(Nested<R>(Name(code + " exemptions"), at + 2, 2, FK::Int16,
                            [=](R& r) -> int16_t& { return r.taxCodes[k].exemptions; }));
      f.push_back(Nested<R>(Name(code + " second count"), at + 4, 2, FK::Int16,
                            [=](R& r) -> int16_t& { return r.taxCodes[k].secondCount; }));
      f.push_back(Nested<R>(Name(code + " extra per year"), at + 6, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.taxCodes[k].extraPerYear; }));
      f.push_back(Nested<R>(Name(code + " extra amount"), at + 10, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.taxCodes[k].extraAmount2; }));
    }
    f.insert(f.end(), {
        Field("deduction limits", 252, 4, FK::PackedAmount, &R::deductionLimit),
        Field("deduction uses company limit", 276, 1, FK::Text, &R::deductionUsesCompanyLimit),
        Field("miscellaneous income amounts", 282, 4, FK::PackedAmount, &R::miscIncomeAmount),
        Field("miscellaneous income limits", 294, 4, FK::PackedAmount, &R::miscIncomeLimit),
        Field("miscellaneous uses company limit", 306, 1, FK::Text, &R::miscUsesCompanyLimit),
        Field("sick hours accrued", 309, 4, FK::PackedAmount, &R::sickHoursAccrued),
        Field("vacation hours accrued", 313, 4, FK::PackedAmount, &R::vacationHoursAccrued),
        Field("group term life", 317, 1, FK::Text, &R::groupTermLife),
        Field("group term life FICA taken", 318, 1, FK::Text, &R::groupTermLifeFicaTaken),
        Field("unemployment posted", 319, 1, FK::Text, &R::unemploymentPosted),
        Field("fields 82-86", 320, 5, FK::Text, &R::outside320),
        Field("industrial insurance rate", 325, 4, FK::PackedAmount, &R::industrialInsuranceRate),
    });
    return RecordLayout<R>{"employee record 0", 368, f};
  }();
  return layout;
}

// The order of the amounts in bytes 8-103 is shared with other records. Counting from 0, these 24
// values are earnings 0-7, EIC 8, employee FICA 9, federal 10, tax codes 11-14, deductions 15-20
// and hours 21-23. EmployeeRecord2's totals and TransactionRecord0's amounts hold them as plain
// arrays of 24, so reordering or inserting an amount here would make those indexes mean something
// else.
const RecordLayout<EmployeeRecord1>& EmployeeRecord1Layout() {
  using R = EmployeeRecord1;
  static const RecordLayout<R> layout = [] {
    std::vector<FieldBinding<R>> f;
    KeyFields(f);
    f.insert(f.end(), {
        Field("earnings", 8, 4, FK::PackedAmount, &R::earnings),
        Field("EIC", 40, 4, FK::PackedAmount, &R::eic),
        Field("employee FICA", 44, 4, FK::PackedAmount, &R::employeeFica),
        Field("federal withholding", 48, 4, FK::PackedAmount, &R::federal),
        Field("tax codes", 52, 4, FK::PackedAmount, &R::taxCodes),
        Field("deductions", 68, 4, FK::PackedAmount, &R::deductions),
        Field("hours", 92, 4, FK::PackedAmount, &R::hours),
        Field("weeks x 100", 104, 2, FK::Int16, &R::weeksTimes100),
        Field("sick hours taken", 106, 2, FK::Int16, &R::sickHoursTaken),
        Field("vacation hours taken", 108, 2, FK::Int16, &R::vacationHoursTaken),
        Field("net pay", 110, 4, FK::PackedAmount, &R::netPay),
        Field("deferred tips FICA", 114, 4, FK::PackedAmount, &R::deferredTipsFica),
        Field("deferred deductions", 118, 4, FK::PackedAmount, &R::deferredDeductions),
        Field("allocated deductions", 122, 4, FK::PackedAmount, &R::allocatedDeductions),
        Field("weekly standard hours", 126, 4, FK::PackedAmount, &R::weeklyStandardHours),
        Field("time card hours", 138, 4, FK::PackedAmount, &R::timeCardHours),
        Field("standing deductions", 150, 4, FK::PackedAmount, &R::standingDeduction),
        Field("deduction codes", 174, 8, FK::Text, &R::deductionCodes),
        Field("period beginning", 222, 2, FK::DayNumber, &R::periodBeginning),
        Field("employer FICA", 224, 4, FK::PackedAmount, &R::employerFica),
        Field("tip shortfall", 228, 4, FK::PackedAmount, &R::tipShortfall),
        Field("prior draw applied", 232, 4, FK::PackedAmount, &R::priorDrawApplied),
        Field("period ending", 236, 2, FK::DayNumber, &R::periodEnding),
    });
    DistributionFields(f, &R::distribution, 238, 1);
    return RecordLayout<R>{"employee record 1", 368, f};
  }();
  return layout;
}

// Quarter and year are two blocks of the same shape, 24 amounts and a week count, 98 bytes apart.
// Employee FICA, index 9, is at 8 + 36 = 44 for the quarter and at 106 + 36 = 142 for the year.
// Bytes 288-368 have no name.
const RecordLayout<EmployeeRecord2>& EmployeeRecord2Layout() {
  using R = EmployeeRecord2;
  static const RecordLayout<R> layout = [] {
    std::vector<FieldBinding<R>> f;
    KeyFields(f);
    f.insert(f.end(), {
        Field("quarter to date", 8, 4, FK::PackedAmount, &R::quarterToDate),
        Field("quarter weeks", 104, 2, FK::Int16, &R::quarterWeeks),
        Field("year to date", 106, 4, FK::PackedAmount, &R::yearToDate),
        Field("year weeks", 202, 2, FK::Int16, &R::yearWeeks),
        Field("outstanding deferred", 204, 4, FK::PackedAmount, &R::outstandingDeferred),
        Field("deferred tips FICA", 208, 4, FK::PackedAmount, &R::deferredTipsFica),
        Field("net pay to date", 216, 4, FK::PackedAmount, &R::netPayToDate),
        Field("outstanding draw", 220, 4, FK::PackedAmount, &R::outstandingDraw),
        Field("group term life cost", 224, 4, FK::PackedAmount, &R::groupTermLifeCost),
        Field("fields 57-62", 228, 12, FK::Text, &R::outside228),
        Field("tip shortfall to date", 240, 4, FK::PackedAmount, &R::tipShortfallToDate),
        Field("field 65", 248, 4, FK::Text, &R::outside248),
        Field("sick method", 252, 1, FK::Text, &R::sickMethod),
        Field("sick value", 253, 4, FK::PackedAmount, &R::sickValue),
        Field("sick balance", 257, 4, FK::PackedAmount, &R::sickBalance),
        Field("sick used", 261, 4, FK::PackedAmount, &R::sickUsed),
        Field("vacation method", 265, 1, FK::Text, &R::vacationMethod),
        Field("vacation value", 266, 4, FK::PackedAmount, &R::vacationValue),
        Field("vacation balance", 270, 4, FK::PackedAmount, &R::vacationBalance),
        Field("vacation used", 274, 4, FK::PackedAmount, &R::vacationUsed),
        Field("reset date", 278, 2, FK::DayNumber, &R::resetDate),
        Field("group term life FICA", 280, 4, FK::PackedAmount, &R::groupTermLifeFica),
    });
    return RecordLayout<R>{"employee record 2", 368, f};
  }();
  return layout;
}

// The key is 15 characters: department and ID (6), pay cycle, pay type, processing status, warning
// code, four tax code numbers and the active flag. It is derived entirely from record "0", so a
// change to any of these fields changes the key as well.
std::string EmployeeKey2(const EmployeeRecord0& r) {
  // The blank record type only completes the call; substr drops it again, because key 2 identifies
  // the employee and not one of the records.
  std::string key = EmployeeKey1(r.department, r.employeeId, ' ').substr(0, 6);
  key += r.payCycle;
  key += r.payType;
  key += r.processingStatus;
  key += r.warningCode;
  // Each number becomes the character with that code: 5 adds byte 5, not "5". An unused code of 0
  // adds a zero byte, so the key has to be handled by its length and not as a C string. Values
  // above 255 would wrap, 300 becoming 44.
  for (const auto& code : r.taxCodes) key += static_cast<char>(static_cast<unsigned char>(code.number));
  key += r.active;
  return key;
}

// The sick and vacation hours sit two bytes earlier than in employee record 1 (104 and 106 against
// 106 and 108), because no week count follows the 24 amounts. The two records therefore cannot be
// copied onto each other byte for byte beyond byte 103.
const RecordLayout<TransactionRecord0>& TransactionRecord0Layout() {
  using R = TransactionRecord0;
  static const RecordLayout<R> layout = [] {
    std::vector<FieldBinding<R>> f;
    KeyFields(f);
    f.insert(f.end(), {
        Field("exception amounts", 8, 4, FK::PackedAmount, &R::amounts),
        Field("sick hours taken", 104, 2, FK::Int16, &R::sickHoursTaken),
        Field("vacation hours taken", 106, 2, FK::Int16, &R::vacationHoursTaken),
        Field("deferred to allocate", 108, 4, FK::PackedAmount, &R::deferredToAllocate),
    });
    // Ten lines of 12 bytes fill 112-231, the tenth starting at 220. Every slot is bound whether
    // used or not; stopping at the first zero commission is left to the code that reads the array.
    for (size_t i = 0; i < 10; ++i) {
      const int at = 112 + 12 * static_cast<int>(i);
      const std::string line = "commission " + std::to_string(i + 1);
      f.push_back(Nested<R>(Name(line + " sales base"), at, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.commissions[i].salesBase; }));
      f.push_back(Nested<R>(Name(line + " percent"), at + 4, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.commissions[i].percent; }));
      f.push_back(Nested<R>(Name(line + " commission"), at + 8, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.commissions[i].commission; }));
    }
    f.push_back(Field("prior draw applied", 232, 4, FK::PackedAmount, &R::priorDrawApplied));
    DistributionFields(f, &R::distribution, 236, 11);
    f.push_back(Field("group term life FICA", 266, 1, FK::Text, &R::groupTermLifeFica));
    return RecordLayout<R>{"transaction record 0", 327, f};
  }();
  return layout;
}

// The record is completely used: 7 key bytes, ten hours lines of 22 bytes in 8-227 and ten
// distribution lines in 228-327. One more line of either kind would not fit in the 327 bytes that
// both transaction records share.
const RecordLayout<TransactionRecord1>& TransactionRecord1Layout() {
  using R = TransactionRecord1;
  static const RecordLayout<R> layout = [] {
    std::vector<FieldBinding<R>> f;
    KeyFields(f);
    for (size_t i = 0; i < 10; ++i) {
      // A line is 1 + 4 + 4 + 1 + 4 + 4 + 4 = 22 bytes, so the tenth starts at 8 + 198 = 206 and
      // ends at 227.
      const int at = 8 + 22 * static_cast<int>(i);
      const std::string line = "hours line " + std::to_string(i + 1);
      f.push_back(Nested<R>(Name(line + " shift"), at, 1, FK::Text, [=](R& r) -> char& { return r.hours[i].shift; }));
      f.push_back(Nested<R>(Name(line + " differential"), at + 1, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.hours[i].differential; }));
      f.push_back(Nested<R>(Name(line + " base rate"), at + 5, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.hours[i].baseRateTimesTen; }));
      f.push_back(Nested<R>(Name(line + " pay type"), at + 9, 1, FK::Text,
                            [=](R& r) -> char& { return r.hours[i].payTypeCode; }));
      f.push_back(Nested<R>(Name(line + " computed rate"), at + 10, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.hours[i].computedRateTimesTen; }));
      f.push_back(Nested<R>(Name(line + " hours"), at + 14, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.hours[i].hours; }));
      f.push_back(Nested<R>(Name(line + " earnings"), at + 18, 4, FK::PackedAmount,
                            [=](R& r) -> double& { return r.hours[i].earnings; }));
    }
    DistributionFields(f, &R::distribution, 228, 1);
    return RecordLayout<R>{"transaction record 1", 327, f};
  }();
  return layout;
}

}  // namespace suite
