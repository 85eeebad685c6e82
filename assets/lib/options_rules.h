// The rules of the fixed-asset options that need no screen: the checks of the general
// options, the class grid and its G/L accounts, the declining-balance percentages, the
// backup codes and the printer numbers, the normalising of typed accounts, and the
// password test.
//
// Invariants:
// - A check answers its FAERROR code ("" when the value passes) and, where the form
//   moves the cursor elsewhere, how many fields back.
// - Years are two digits read as 50-99 19xx and 00-49 20xx.
// - Passwords are compared and kept in capitals.
#pragma once

#include <string>
#include <string_view>

#include "assets/lib/fa_records.h"

namespace suite {

// The general module options, as edited (numbers as the fields hold them).
struct GeneralOptionsForm {
  std::string controllerPassword;
  std::string operatorPassword;
  char useMenus = 'Y';
  char allowChanges = 'Y';
  char reportToGl = 'N';
  double currentGlPeriod = 1;
  char useDepartment = 'N';
  char taxFinancialSame = 'Y';
  char transferTax = 'N';
  double fiscalYearEndMonth = 12;
  char section179Financial = 'N';
  char useOptionalTax = 'N';
  double convention = 2;
  double firstBusinessMonth = 1;
  double firstAccountingYear = 0;   // two digits
  double lastDepreciationYear = 0;  // two digits
  char incorporated = 'N';
  int16_t glTransferEndingDate = kNoDateMarker;
  char optionalBookForAmt = 'N';
  static constexpr int16_t kNoDateMarker = -32768;
};
GeneralOptionsForm GeneralOptionsFormOf(const FixedAssetOptions& options);
// The form's answers put into a copy of the record (yes/no as "Y"/"N", two-digit
// numbers with a leading zero, the convention as one digit, the date as its day
// number's decimal text behind a sign position, the passwords in capitals).
FixedAssetOptions ApplyGeneralOptions(const FixedAssetOptions& record, const GeneralOptionsForm& form);

// Fields of the general options screen, in the order of the form.
enum class GeneralOption {
  ControllerPassword, OperatorPassword, UseMenus, AllowChanges, ReportToGl, CurrentGlPeriod, UseDepartment,
  TaxFinancialSame, TransferTax, FiscalYearEndMonth, Section179Financial, UseOptionalTax, Convention,
  FirstBusinessMonth, FirstAccountingYear, LastDepreciationYear, Incorporated, GlTransferEndingDate,
  OptionalBookForAmt,
};
// The check of one field when it is left.
std::string CheckGeneralOption(GeneralOption field, const GeneralOptionsForm& form);

// Text fields of records and the class file refuse double quotes.
bool HoldsQuotationMark(std::string_view text);
inline constexpr const char* kQuotationMarksText = "Entry must exclude quotation marks";

// The class grid: "083" for a description without a code; "084" for a property type
// outside P, A, R, T, L, N, F on a row with a code.
std::string CheckClassRow(const AssetClass& row);
std::string CheckPropertyType(const AssetClass& row);

// A typed account in the G/L format (5 or 6 digits): a land class's accounts are 0;
// with 5 digits, 100-999 is a main account (x 100), 10000-99999 stands, anything else
// is 0; with 6 digits, 1000-9999 is a main account (x 100), from 100000 it stands,
// anything else is 0.
long NormaliseAccount(long typed, char accountFormat, bool landClass);
// The account as kept: the last six characters of its decimal text.
std::string AccountText(long account);
long AccountNumber(const std::string& text);  // the number of a kept account (0 for blanks)
// Before the installation a 5-digit account of the class file becomes 6 digits (x 10)
// when the G/L format is "6"; an account already in 6-digit form is left alone.
std::string WidenAccount(const std::string& text, char accountFormat);
// Whether the G/L chart's key entry `found` is the posting account `account` (its six
// characters, then "2" and a blank or "D").
bool IsPostingAccountEntry(std::string_view found, long account);

// The expense distribution of a class with a code and a type other than land:
// "085" a percentage outside 0-100; "088" a percentage without an account; "089" an
// account without a percentage (the cursor back to the percentage).
std::string CheckDistribution(const AssetClass& row, int distribution);
// The three percentages add up to 100 ("090", the cursor back four fields).
std::string CheckDistributionTotal(const AssetClass& row);
// An accumulated-depreciation, loss or gain account of 0: "088".
std::string CheckCreditAccount(const AssetClass& row, const std::string& account);
bool ClassNeedsAccounts(const AssetClass& row);  // a code and a type other than land

// A DB percentage of methods 9-13: 1-255, else "091".
std::string CheckDbPercent(double percent);
// A backup code: "R", "O" or "N", else "094".
std::string CheckBackupCode(char code);
// A printer number: "1"-"4" and set up; the message, or "".
std::string CheckPrinterNumber(char number);

// The entry against the controller password, both in capitals; a blank entry is wrong.
bool PasswordMatches(std::string_view entry, std::string_view controllerPassword);
std::string UpperCase(std::string_view text);

}  // namespace suite
