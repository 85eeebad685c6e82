// Sales-tax maintenance rules; see sales_tax_rules.h.
#include "receivables/duekeep/sales_tax_rules.h"

#include <utility>

#include "receivables/duekeep/report_format.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "receivables/lib/ar_maintenance.h"

namespace suite {
namespace {

// Holds the rules for a tax code's content, its report text and its write. Rows turns a record
// into label and value pairs from which both kinds of report entry are built, so a field added
// there appears in the add and the change entry alike. WriteSalesTaxCode either adds the record or
// merges it with the one on file.
constexpr int16_t kBlankBracket = 0x2020;  // two blanks read as an integer
constexpr int16_t kEndOfTable = 99;

const char* const kPartNames[3][4] = {{"State Name...: ", "State Tax %..: ", "", "St. Brackets.: "},
                                      {"County Name..: ", "County Tax %.: ", "Max. Taxable.: ", "Co. Brackets.: "},
                                      {"City Name....: ", "City Tax %...: ", "Max. Taxable.: ", "Ci. Brackets.: "}};

// The report's rows of a code: label and value.
std::vector<std::pair<std::string, std::string>> Rows(const SalesTaxRecord& t) {
  std::vector<std::pair<std::string, std::string>> rows = {
      {"Tax ID........: ", t.code},
      {"Status.......: ", TaxStatusText(t)},
      {"Sales Tax/Ex.: ", std::string(1, t.salesTaxable)},
      {"Frght Tax/Ex.: ", std::string(1, t.freightTaxable)}};
  // The state gets no maximum row, but the number and order of rows never depend on the values,
  // which lets SalesTaxChangeLines pair new and old rows by index.
  for (size_t k = 0; k < 3; ++k) {
    const SalesTaxPart& p = t.parts[k];
    rows.push_back({kPartNames[k][0], p.name});
    rows.push_back({kPartNames[k][1], FormatReportNumber(p.percent, 10)});
    if (k != kStateTax) rows.push_back({kPartNames[k][2], FormatReportNumber(p.maximumTaxable, 11, 2, true)});
    rows.push_back({kPartNames[k][3], std::string(1, t.useBrackets[k])});
    for (size_t b = 0; b < p.brackets.size(); ++b)
      rows.push_back({"Bracket  ." + std::string(b < 10 ? "0" : "") + std::to_string(b) + " : ",
                      FormatReportNumber(p.brackets[b], 10, 0)});
  }
  return rows;
}

}  // namespace

// The blank taxable answers are neither T nor E, so the form does not accept a new code until both
// have been typed.
SalesTaxRecord NewMaintainedTaxCode(std::string_view code) {
  SalesTaxRecord t = SalesTaxLayout().Blank();
  t.code = PadText(code, 3);
  t.status = ' ';
  t.salesTaxable = ' ';
  t.freightTaxable = ' ';
  t.useBrackets = {' ', ' ', ' '};
  for (SalesTaxPart& part : t.parts) {
    part.name = std::string(20, ' ');
    part.brackets.fill(0);
  }
  return t;
}

void ReadBracketsAsStored(SalesTaxRecord& tax) {
  for (SalesTaxPart& part : tax.parts)
    for (int16_t& value : part.brackets)
      if (value == kBlankBracket) value = 0;
}

// The 99 itself stays: 10, 29, 99, 48 becomes 10, 29, 99 and then zeros, and 2 is returned.
// Without a 99 nothing is cleared, and 10 is the last index of a full table.
size_t EndBracketTable(std::array<int16_t, 11>& brackets) {
  for (size_t k = 0; k < brackets.size(); ++k) {
    if (brackets[k] != kEndOfTable) continue;
    for (size_t after = k + 1; after < brackets.size(); ++after) brackets[after] = 0;
    return k;
  }
  return brackets.size() - 1;
}

// Both texts are 11 characters wide, so on the form the shorter one fully covers the longer.
std::string TaxStatusText(const SalesTaxRecord& tax) { return IsActiveTaxCode(tax) ? "Active     " : "Deactivated"; }

std::vector<std::string> SalesTaxReportBlock(const SalesTaxRecord& tax) {
  std::vector<std::string> lines = {"MAINTAIN SALES TAX CONTROL REPORT - ADD"};
  for (const auto& [label, value] : Rows(tax)) lines.push_back(TrimTrailingBlanks(label + value));
  return lines;
}

// Lists each row, changed or not. The label takes 24 columns and the new value 35, so old values
// start after column 59, under their heading.
std::vector<std::string> SalesTaxChangeLines(const SalesTaxRecord& now, const SalesTaxRecord& before) {
  std::vector<std::string> lines = {"MAINTAIN SALES TAX CONTROL REPORT - CHANGE",
                                    std::string(24, ' ') + PadText("NEW VALUE", 35) + "OLD VALUE",
                                    std::string(24, ' ') + std::string(30, '-') + "     " + std::string(30, '-')};
  const auto newRows = Rows(now);
  const auto oldRows = Rows(before);
  for (size_t k = 0; k < newRows.size(); ++k)
    lines.push_back(TrimTrailingBlanks(PadText(newRows[k].first, 24) + PadText(newRows[k].second, 35) +
                                       oldRows[k].second));
  return lines;
}

int16_t WriteSalesTaxCode(const SalesTaxRecord& tax, bool isNew) {
  const int16_t slot = ArShared().TaxFileSlot;
  const std::string key = SalesTaxKey(tax.code);
  if (isNew) return AddSingleKeyRecord(slot, key, SalesTaxLayout().Pack(tax));
  // The totals in the edited record date from when the code was opened; writing them back would
  // undo sales posted since, so they are taken from the bytes being rewritten.
  return RewriteSingleKeyRecord(slot, key, [&](std::string& bytes) {
    // Entry and invoicing add to the sales totals meanwhile: those on file stay.
    SalesTaxRecord written = tax;
    const SalesTaxRecord stored = SalesTaxLayout().Unpack(bytes);
    for (size_t k = 0; k < 3; ++k) {
      written.parts[k].taxableSales = stored.parts[k].taxableSales;
      written.parts[k].exemptSales = stored.parts[k].exemptSales;
      written.parts[k].taxCollected = stored.parts[k].taxCollected;
    }
    SalesTaxLayout().Pack(written, bytes);
  });
}

}  // namespace suite
