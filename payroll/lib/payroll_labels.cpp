// Payroll labels; see payroll_labels.h.
#include "payroll/lib/payroll_labels.h"

#include <array>

#include "runtime/core/text.h"

namespace suite {
namespace {

// Turns payroll codes and option values into the short texts shown beside them. Pay cycles and pay
// types share one lookup that pairs the position of a code letter with the name at the same index,
// so letters and names must stay in the same order. The other labels are padded to fixed widths to
// keep columns aligned.
std::string NameOf(char code, std::string_view codes, const std::array<const char*, 4>& names) {
  const size_t at = codes.find(code);
  return code != '\0' && at != std::string_view::npos ? names[at] : "";
}

}  // namespace

std::string PayCycleName(char cycle) {
  return NameOf(cycle, "WBSM", {"WEEKLY", "BI-WEEKLY", "SEMI-MONTHLY", "MONTHLY"});
}

std::string PayTypeName(char type) { return NameOf(type, "HSDC", {"HOURLY", "SALARY", "DRAW", "COMMISSION"}); }

std::string DottedLabel(std::string_view text, size_t width) {
  std::string label = PadText(TrimTrailingBlanks(text), width);
  // Working back from the end stops at the first non-blank, so inner blanks survive: "AB CD" at
  // width 8 becomes "AB CD...".
  for (size_t i = label.size(); i > 0 && label[i - 1] == ' '; --i) label[i - 1] = '.';
  return label;
}

std::string IncomeName(const PayrollOptions& options, int k) {
  // Tips have no entry in the miscellaneous arrays, so income 1 is element 0.
  if (k <= 0) return "Tips";
  return options.miscIncomeName[static_cast<size_t>(k - 1)];
}

char IncomeMarker(const PayrollOptions& options, int k) {
  const char paid = k <= 0 ? options.tipsThroughPayroll : options.miscNotThroughPayroll[static_cast<size_t>(k - 1)];
  return paid == 'Y' ? ' ' : '*';
}

std::string ExceptionTaxCodeLabel(int code, std::string_view abbreviations) {
  std::string label;
  if (code > 64 && code <= kLastTaxCode) {
    // Code 70 gives "6", then "06" before the dots are added.
    label = std::to_string(code - 64);
    if (label.size() < 2) label = "0" + label;
  } else if (code >= kFirstTaxCode && code <= 64) {
    label = TaxCodeAbbreviation(abbreviations, code);
  } else {
    return "";
  }
  return DottedLabel(label, 14);
}

std::string WithholdingLabel(int k, int code, std::string_view taxCodeRecord) {
  if (code == 0) return "TAX CODE " + std::to_string(k) + " WH.";
  // Positions 2-11 need 11 characters; a shorter record gives ten blanks, keeping the label 14
  // wide.
  const std::string name = taxCodeRecord.size() >= 11 ? std::string(taxCodeRecord.substr(1, 10)) : PadText("", 10);
  return PadText(name, 10) + " WH.";
}

std::string DeductionLabel(const DeductionDefinitions& deductions, int d) {
  return PadText(deductions.name[static_cast<size_t>(d)], 8) + " DED.";
}

}  // namespace suite
