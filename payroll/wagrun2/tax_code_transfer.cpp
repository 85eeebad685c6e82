// The tax-code transfer's record rules; see tax_code_transfer.h.
#include "payroll/wagrun2/tax_code_transfer.h"

#include <utility>
#include <vector>

#include "payroll/lib/tax_records.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

using Span = std::pair<int, int>;  // 1-based, both ends included

// Pads a short record with blanks, or cuts a long one, to the fixed record length. The public
// functions pass records through here first, so an empty or short record cannot make the position
// arithmetic in Copy or a later substr run out of range.
std::string Sized(const std::string& record) {
  std::string out = record;
  out.resize(static_cast<size_t>(kTaxRecordLength), ' ');
  return out;
}

void Copy(const std::string& from, std::string& to, Span span) {
  // Positions are 1-based and both ends count: {14, 17} becomes offset 13, length 4. As many bytes
  // go in as come out, so later fields keep their places.
  const size_t at = static_cast<size_t>(span.first - 1);
  const size_t length = static_cast<size_t>(span.second - span.first + 1);
  to.replace(at, length, from.substr(at, length));
}

std::vector<Span> SpansOf(FederalPart part) {
  switch (part) {
    case FederalPart::Federal: return {{14, 17}, {22, 25}, {34, 82}};
    case FederalPart::Fica: return {{18, 21}, {30, 33}, {83, 102}, {136, 155}};
    case FederalPart::Eic: return {{26, 29}, {103, 135}};
  }
  return {};
}

}  // namespace

std::string FederalPartName(FederalPart part) {
  switch (part) {
    case FederalPart::Federal: return "FEDERAL   ";
    case FederalPart::Fica: return "FICA      ";
    case FederalPart::Eic: return "EIC       ";
  }
  return "";
}

std::string WithFederalPart(FederalPart part, const std::string& source4, const std::string& destination4) {
  const std::string source = Sized(source4);
  std::string out = Sized(destination4);
  for (const Span& span : SpansOf(part)) Copy(source, out, span);
  return out;
}

std::string WithVersion(const std::string& source1, const std::string& destination1) {
  std::string out = Sized(destination1);
  Copy(Sized(source1), out, {kVersionPosition, kVersionPosition + kVersionLength - 1});
  return out;
}

std::string WithStateList(const std::string& source3, const std::string& destination3) {
  const std::string source = Sized(source3);
  std::string out = Sized(destination3);
  // Byte 2 holds the length, read unsigned so that 128 and above do not turn negative. The cap
  // keeps the copy inside the record. Length 128 copies positions 2-130, the length byte with its
  // text; what the destination holds beyond that stays.
  const int length = std::min(static_cast<unsigned char>(source[1]) + 0, kTaxRecordLength - 2);
  Copy(source, out, {2, 2 + length});
  return out;
}

std::string TaxTablesVersion(const std::string& record1) { return Sized(record1).substr(16, 16); }

int LastStateCode(const std::string& record3) {
  const std::string record = Sized(record3);
  const int length = std::min(static_cast<unsigned char>(record[1]) + 0, kTaxRecordLength - 2);
  // Two characters make one code: length 100 gives code 50, and 129 or more stops at 64.
  return std::min(length / 2, 64);
}

int StateCodeOf(const std::string& record3, std::string_view abbreviation) {
  // Blanks are refused, since an unassigned pair in the list would match them.
  if (abbreviation.size() != 2 || abbreviation == "  ") return 0;
  // With a duplicate abbreviation the lowest code wins.
  for (int code = kFirstTaxCode; code <= LastStateCode(record3); ++code)
    if (TaxCodeAbbreviation(record3, code) == abbreviation) return code;
  return 0;
}

std::string TransferredTaxCode(const std::string& source, const std::string& destination, int code,
                               const std::string& name) {
  const std::string from = Sized(source);
  const bool inUse = TaxCodeDefined(destination, code);
  // A destination in use keeps what the spans below do not replace.
  std::string out = inUse ? Sized(destination) : EmptyTaxCodeRecord();
  Copy(from, out, {54, 57});
  Copy(from, out, {58, 175});
  if (!name.empty()) out.replace(1, 10, PadText(name, 10));
  else if (!inUse) Copy(from, out, {2, 11});
  // The code is stored as one byte, so local code 94, record 158, still fits when read back
  // unsigned.
  out[0] = static_cast<char>(code);
  return out;
}

}  // namespace suite
