// The rules of the fixed-asset options; see options_rules.h.
#include "assets/lib/options_rules.h"

#include <cctype>
#include <cmath>
#include <string>

#include "common/records/data_names.h"
#include "runtime/core/text.h"
#include "runtime/reports/printer_table.h"

namespace suite {
namespace {

// Rounds to the nearest whole number and keeps its last two digits: 1997 gives "97" and 7 gives
// "07", so the record field stays two characters wide.
std::string Digits2(double value) {
  const int v = static_cast<int>(std::lround(value));
  // The remainder of a negative number is negative in C++; adding 100 before the second remainder
  // keeps both digits in range, so -1 gives "99" and not characters below '0'.
  const int y = ((v % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + y / 10)) + static_cast<char>('0' + y % 10);
}

// A blank field and text that std::stod refuses both read as 0. std::stod stops at the first
// character it cannot use, so "12x" still gives 12.
double Number(const std::string& digits) {
  const std::string t = TrimBoth(digits);
  if (t.empty()) return 0;
  try {
    return std::stod(t);
  } catch (const std::exception&) {
    return 0;
  }
}

// Only a capital 'Y' counts as yes. A blank, a lower-case 'y' or any other character becomes 'N',
// both when the record is read and when it is written back.
char YesNo(char c) { return c == 'Y' ? 'Y' : 'N'; }

}  // namespace

// Changes the letters a to z alone and asks no locale, so digits, blanks and other bytes keep
// their value and the length stays the same.
std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The reverse of ApplyGeneralOptions. The passwords are not put into capitals here; that happens
// on the way back into the record.
GeneralOptionsForm GeneralOptionsFormOf(const FixedAssetOptions& o) {
  GeneralOptionsForm f;
  f.controllerPassword = PadText(TrimRight(o.controllerPassword), 8);
  f.operatorPassword = PadText(TrimRight(o.operatorPassword), 8);
  f.useMenus = YesNo(o.useMenus);
  f.allowChanges = YesNo(o.allowChanges);
  f.reportToGl = YesNo(o.reportToGl);
  f.currentGlPeriod = Number(o.currentGlPeriod);
  f.useDepartment = YesNo(o.useDepartment);
  f.taxFinancialSame = YesNo(o.taxFinancialSame);
  f.transferTax = YesNo(o.transferTax);
  f.fiscalYearEndMonth = Number(o.fiscalYearEndMonth);
  f.section179Financial = YesNo(o.section179Financial);
  f.useOptionalTax = YesNo(o.useOptionalTax);
  // Anything but '1' to '3' becomes 0, which CheckGeneralOption refuses with "078", so an unset
  // convention has to be chosen before that check passes.
  f.convention = o.convention >= '1' && o.convention <= '3' ? o.convention - '0' : 0;
  f.firstBusinessMonth = Number(o.firstBusinessMonth);
  f.firstAccountingYear = Number(o.firstAccountingYear);
  f.lastDepreciationYear = Number(o.lastDepreciationYear);
  f.incorporated = YesNo(o.incorporated);
  const std::string date = TrimBoth(o.glTransferEndingDate);
  // Blanks become the marker and not 0, because 0 is a day number that the field can hold. Text
  // such as "-1" keeps its sign through Number.
  f.glTransferEndingDate = date.empty() ? GeneralOptionsForm::kNoDateMarker : static_cast<int16_t>(Number(date));
  f.optionalBookForAmt = YesNo(o.optionalBookForAmt);
  return f;
}

FixedAssetOptions ApplyGeneralOptions(const FixedAssetOptions& record, const GeneralOptionsForm& f) {
  // Starting from the record keeps the values of fields that the form does not carry.
  FixedAssetOptions o = record;
  o.controllerPassword = PadText(UpperCase(TrimRight(f.controllerPassword)), 8);
  o.operatorPassword = PadText(UpperCase(TrimRight(f.operatorPassword)), 8);
  o.useMenus = YesNo(f.useMenus);
  o.allowChanges = YesNo(f.allowChanges);
  o.reportToGl = YesNo(f.reportToGl);
  o.currentGlPeriod = Digits2(f.currentGlPeriod);
  o.useDepartment = YesNo(f.useDepartment);
  o.taxFinancialSame = YesNo(f.taxFinancialSame);
  o.transferTax = YesNo(f.transferTax);
  o.fiscalYearEndMonth = Digits2(f.fiscalYearEndMonth);
  o.section179Financial = YesNo(f.section179Financial);
  o.useOptionalTax = YesNo(f.useOptionalTax);
  // Makes one digit only for 0 to 9, so the convention should have passed its check first. A 0 is
  // written as '0' and read back as 0.
  o.convention = static_cast<char>('0' + std::lround(f.convention));
  o.firstBusinessMonth = Digits2(f.firstBusinessMonth);
  o.firstAccountingYear = Digits2(f.firstAccountingYear);
  o.lastDepreciationYear = Digits2(f.lastDepreciationYear);
  o.incorporated = YesNo(f.incorporated);
  if (f.glTransferEndingDate == GeneralOptionsForm::kNoDateMarker) {
    // The marker has to be tested before the conversion to text, since -32768 would otherwise be
    // stored as a day number. Six blanks read back as the marker.
    o.glTransferEndingDate = std::string(6, ' ');
  } else {
    // The sign position, then the day number's digits.
    const int day = f.glTransferEndingDate;
    // Six characters hold the sign position and the five digits an int16_t can need: 12345 is kept
    // as " 12345", and -1 as "-1" followed by blanks.
    o.glTransferEndingDate = PadText((day < 0 ? "-" : " ") + std::to_string(day < 0 ? -day : day), 6);
  }
  o.optionalBookForAmt = YesNo(f.optionalBookForAmt);
  return o;
}

// Takes the whole form because some rules compare two fields. A field without a rule of its own
// passes through the default.
std::string CheckGeneralOption(GeneralOption field, const GeneralOptionsForm& f) {
  switch (field) {
    case GeneralOption::CurrentGlPeriod:
      return f.currentGlPeriod >= 1 && f.currentGlPeriod <= 13 ? "" : "075";
    case GeneralOption::TransferTax:
      return f.transferTax == 'Y' && f.taxFinancialSame != 'Y' ? "076" : "";
    case GeneralOption::FiscalYearEndMonth:
      return f.fiscalYearEndMonth >= 1 && f.fiscalYearEndMonth <= 12 ? "" : "077";
    case GeneralOption::FirstBusinessMonth:
      return f.firstBusinessMonth >= 1 && f.firstBusinessMonth <= 12 ? "" : "077";
    case GeneralOption::UseOptionalTax:
      // The same combination is tested for OptionalBookForAmt below under another code, so it is
      // refused whichever of the two fields is left last.
      return f.useOptionalTax != 'Y' && f.optionalBookForAmt == 'Y' ? "114" : "";
    case GeneralOption::OptionalBookForAmt:
      return f.useOptionalTax != 'Y' && f.optionalBookForAmt == 'Y' ? "113" : "";
    case GeneralOption::Convention:
      return f.convention >= 1 && f.convention <= 3 ? "" : "078";
    case GeneralOption::FirstAccountingYear:
      return f.firstAccountingYear >= 0 && f.firstAccountingYear <= 99 ? "" : "079";
    case GeneralOption::LastDepreciationYear: {
      if (f.lastDepreciationYear < 0 || f.lastDepreciationYear > 99) return "079";
      // The comparison needs full years: with first year 00 and last year 99, the two-digit
      // numbers would be in the wrong order, but 1999 against 2000 is right.
      const int first = FullYearFromTwoDigits(static_cast<int>(std::lround(f.firstAccountingYear)));
      const int last = FullYearFromTwoDigits(static_cast<int>(std::lround(f.lastDepreciationYear)));
      // The last year may lie one year before the first: with 97 as the first year, 96 passes and
      // 95 gives "081".
      return last < first - 1 ? "081" : "";
    }
    default:
      return "";
  }
}

bool HoldsQuotationMark(std::string_view text) { return text.find('"') != std::string_view::npos; }

std::string CheckClassRow(const AssetClass& row) {
  // A wholly blank row passes, and so does a code without a description.
  return TrimRight(row.code).empty() && !TrimRight(row.description).empty() ? "083" : "";
}

std::string CheckPropertyType(const AssetClass& row) {
  if (TrimRight(row.code).empty()) return "";
  return IsPropertyType(row.propertyType) ? "" : "084";
}

long NormaliseAccount(long typed, char accountFormat, bool landClass) {
  if (landClass || typed <= 0) return 0;
  // Any format other than '6' falls through to the five-digit rules. Under '6', 1234 becomes
  // 123400, while 12345 fits neither range and gives 0.
  if (accountFormat == '6') {
    if (typed >= 1000 && typed <= 9999) return typed * 100;
    if (typed >= 100000) return typed;
    return 0;
  }
  if (typed >= 100 && typed <= 999) return typed * 100;
  if (typed >= 10000 && typed <= 99999) return typed;
  return 0;
}

// Shorter numbers are right-aligned: 500 becomes three blanks and "500". Account 0 ends in a "0"
// and is not all blanks, but AccountNumber reads both as 0.
std::string AccountText(long account) {
  const std::string digits = std::to_string(account);
  return digits.size() >= 6 ? digits.substr(digits.size() - 6) : std::string(6 - digits.size(), ' ') + digits;
}

long AccountNumber(const std::string& text) {
  const std::string t = TrimBoth(text);
  long value = 0;
  for (char c : t) {
    // One character that is not a digit, such as a minus sign or an inner blank, makes the whole
    // account 0, which the checks treat as no account.
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string WidenAccount(const std::string& text, char accountFormat) {
  const long account = AccountNumber(text);
  // 12345 becomes "123450", which lies above the range tested here, so a second run leaves it
  // unchanged.
  if (accountFormat != '6' || account < 10000 || account > 99999) return text;
  return AccountText(account * 10);
}

bool IsPostingAccountEntry(std::string_view found, long account) {
  const std::string six = AccountText(account);
  // The length test comes first because positions 6 and 7 are read directly. A short account must
  // match with its leading blanks too.
  return found.size() >= 8 && found.substr(0, 6) == six && found[6] == '2' && (found[7] == ' ' || found[7] == 'D');
}

bool ClassNeedsAccounts(const AssetClass& row) {
  return !TrimRight(row.code).empty() && row.propertyType != kLand;
}

std::string CheckDistribution(const AssetClass& row, int d) {
  // The range test stands before the test for accounts, so a percentage of 101 is refused on a
  // land row or a row without a code as well. The index d counts from 0.
  const int percent = row.percent[static_cast<size_t>(d)];
  if (percent < 0 || percent > 100) return "085";
  if (!ClassNeedsAccounts(row)) return "";
  const long account = AccountNumber(row.expenseAccount[static_cast<size_t>(d)]);
  if (percent > 0 && account == 0) return "088";
  if (percent == 0 && account != 0) return "089";
  return "";
}

std::string CheckDistributionTotal(const AssetClass& row) {
  if (!ClassNeedsAccounts(row)) return "";
  // Looks at the sum alone: 150, -50 and 0 also make 100, and it is CheckDistribution that refuses
  // such single values.
  return row.percent[0] + row.percent[1] + row.percent[2] == 100 ? "" : "090";
}

std::string CheckCreditAccount(const AssetClass& row, const std::string& account) {
  return ClassNeedsAccounts(row) && AccountNumber(account) == 0 ? "088" : "";
}

std::string CheckDbPercent(double percent) { return percent >= 1 && percent <= 255 ? "" : "091"; }

std::string CheckBackupCode(char code) { return code == 'R' || code == 'O' || code == 'N' ? "" : "094"; }

std::string CheckPrinterNumber(char number) {
  if (number < '1' || number > '4') return "Invalid printer number.  Printer numbers must be between 1 and 4.";
  // The range test above must come first, because the digit itself is the index into the table:
  // '1' reads entry 1. A blank name marks a printer as not set up.
  if (TrimRight(SharedPrinterTable().Printers[static_cast<size_t>(number - '0')].Name).empty())
    return std::string("Invalid printer number.  Printer number ") + number + " not set up.";
  return "";
}

bool PasswordMatches(std::string_view entry, std::string_view controllerPassword) {
  const std::string typed = UpperCase(TrimBoth(entry));
  // Both sides are trimmed, so the padding of the stored password does not count. Without the test
  // for an empty entry, a blank entry would equal a blank controller password.
  return !typed.empty() && typed == UpperCase(TrimBoth(controllerPassword));
}

}  // namespace suite
