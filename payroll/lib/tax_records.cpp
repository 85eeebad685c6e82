// Tax file records; see tax_records.h.
#include "payroll/lib/tax_records.h"

#include <cstdint>
#include <string>

#include "payroll/lib/packed_amount.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Turns the fixed positions of a tax file record into structures and back, counting positions from
// 1. Reads outside the record are tolerated: a missing byte counts as 0 and missing text as
// blanks. Tax programs are stricter, and a short record or a length byte too large for its region
// yields a fault text instead of a program. Writers bring the record to full length first and then
// overlay their own fields, so bytes they don't write keep their contents. A formula character
// read from a program is resolved through the operation table lookup at the end.
unsigned char ByteAt(std::string_view record, int position) {
  if (position < 1 || static_cast<size_t>(position) > record.size()) return 0;
  return static_cast<unsigned char>(record[static_cast<size_t>(position - 1)]);
}

// The result has the asked width even when the record ends early, because it starts as blanks and
// takes over just the characters that exist.
std::string TextAt(std::string_view record, int position, int width) {
  std::string out(static_cast<size_t>(width), ' ');
  for (int i = 0; i < width; ++i) {
    const size_t at = static_cast<size_t>(position - 1 + i);
    if (at < record.size()) out[static_cast<size_t>(i)] = record[at];
  }
  return out;
}

void PutText(std::string& record, int position, std::string_view text, int width) {
  const std::string padded = PadText(text, static_cast<size_t>(width));
  const size_t offset = static_cast<size_t>(position - 1);
  // Growing first keeps the replace within the string. Since it swaps equal lengths, the fields
  // behind this one don't shift.
  if (record.size() < offset + padded.size()) record.resize(offset + padded.size(), ' ');
  record.replace(offset, padded.size(), padded);
}

void PutByte(std::string& record, int position, int value) {
  const size_t offset = static_cast<size_t>(position - 1);
  if (record.size() <= offset) record.resize(offset + 1, ' ');
  // Only the low 8 bits are stored, so a length or count above 255 would wrap.
  record[offset] = static_cast<char>(static_cast<unsigned char>(value));
}

// The text after the length byte at `lengthAt`; false and the reason in `fault` when
// the length claims more than the `max` characters of its region.
bool CountedText(std::string_view record, int lengthAt, int max, const char* what, std::string& text,
                 std::string& fault) {
  // The check comes before any text is taken. With the formula of a tax code (length at 63,
  // maximum 15), a length of 15 reads 64-78, while 16 would run into the amount count at 79 and is
  // refused. Length 0 gives an empty text and is no fault.
  const int length = ByteAt(record, lengthAt);
  if (length > max) {
    fault = std::string("its ") + what + " claims " + std::to_string(length) + " characters (at most " +
            std::to_string(max) + ")";
    return false;
  }
  text = TextAt(record, lengthAt + 1, length);
  return true;
}

// Grows a short record with blanks and never cuts a longer one.
void SizeRecord(std::string& record) {
  if (record.size() < static_cast<size_t>(kTaxRecordLength)) record.resize(kTaxRecordLength, ' ');
}

}  // namespace

DeductionDefinitions DeductionDefinitionsFromRecord(std::string_view record) {
  DeductionDefinitions out;
  for (int d = 0; d < 6; ++d) {
    const size_t i = static_cast<size_t>(d);
    // Each deduction has a block of 17 bytes: d = 1 has its name at 18-25, its kind at 26 and its
    // limit at 31-34. The sixth block ends at 102, just before the flags, which form their own
    // table of 4 characters per deduction from 103.
    out.name[i] = TextAt(record, 17 * d + 1, 8);
    out.kind[i] = static_cast<char>(ByteAt(record, 17 * d + 9));
    out.companyLimit[i] = AmountAt(record, 17 * d + 14);
    out.flags[i] = TextAt(record, 103 + 4 * d, 4);
  }
  return out;
}

// The four bytes between kind and limit of each block are not written, so an existing record keeps
// them.
void PutDeductionDefinitions(const DeductionDefinitions& definitions, std::string& record) {
  SizeRecord(record);
  for (int d = 0; d < 6; ++d) {
    const size_t i = static_cast<size_t>(d);
    PutText(record, 17 * d + 1, definitions.name[i], 8);
    PutByte(record, 17 * d + 9, static_cast<unsigned char>(definitions.kind[i]));
    PutAmountAt(record, 17 * d + 14, definitions.companyLimit[i]);
    PutText(record, 103 + 4 * d, definitions.flags[i], 4);
  }
}

std::string TaxCodeAbbreviation(std::string_view record3, int code) {
  if (code >= 5 && code <= 64) {
    const int length = ByteAt(record3, 2);
    // Code 5 gives 9, the characters at record positions 11-12. The length byte must cover both
    // characters of the pair, otherwise the number is shown.
    const int at = 2 * code - 1;  // in the text, which starts at position 3
    if (at + 1 <= length && at + 1 <= kTaxRecordLength - 2) {
      const std::string two = TextAt(record3, 2 + at, 2);
      if (two != "  ") return two;
    }
  }
  // Codes above 64 restart at 1, so code 70 shows as "6". The result is for display and doesn't
  // identify a code: 5 without an abbreviation and 69 both give "5".
  return std::to_string(code > 64 ? code - 64 : code);
}

std::optional<TaxProgram> TaxProgramFromRecord(std::string_view record, const TaxProgramRegion& region,
                                               std::string& fault) {
  if (record.size() < static_cast<size_t>(kTaxRecordLength)) {
    fault = "the record is shorter than 192 bytes";
    return std::nullopt;
  }
  TaxProgram program;
  // A region with status position 0, as FICA has, skips this step and leaves the status empty.
  if (region.statusLength > 0 &&
      !CountedText(record, region.statusLength, region.statusMax, "status string", program.status, fault))
    return std::nullopt;
  if (!CountedText(record, region.formulaLength, region.formulaMax, "formula", program.formula, fault))
    return std::nullopt;
  const int count = ByteAt(record, region.listCount);
  if (count > region.listMax) {
    fault = "its amount list claims " + std::to_string(count) + " amounts (at most " +
            std::to_string(region.listMax) + ")";
    return std::nullopt;
  }
  // The count was checked against the region first. For a tax code the largest list, 24 amounts,
  // fills 80-175 and stops right before the expense account at 176.
  for (int i = 0; i < count; ++i) program.amounts.push_back(AmountAt(record, region.listCount + 1 + 4 * i));
  program.taxableFlags = TextAt(record, region.taxableFlags, 4);
  return program;
}

void PutTaxProgram(const TaxProgram& program, const TaxProgramRegion& region, std::string& record) {
  SizeRecord(record);
  // Position 0 means there is no status string; writing at it would compute an offset before the
  // start of the record.
  if (region.statusLength > 0) {
    PutByte(record, region.statusLength, static_cast<int>(program.status.size()));
    PutText(record, region.statusLength + 1, program.status, region.statusMax);
  }
  PutByte(record, region.formulaLength, static_cast<int>(program.formula.size()));
  // The text is padded to the full region, so a shorter formula leaves no characters of a longer
  // one behind.
  PutText(record, region.formulaLength + 1, program.formula, region.formulaMax);
  // Amounts beyond the new count keep their old bytes, and the count is what stops the reader from
  // taking them.
  PutByte(record, region.listCount, static_cast<int>(program.amounts.size()));
  for (size_t i = 0; i < program.amounts.size(); ++i)
    PutAmountAt(record, region.listCount + 1 + 4 * static_cast<int>(i), program.amounts[i]);
  PutText(record, region.taxableFlags, program.taxableFlags, 4);
}

// The layout is built on the first call and shared afterwards. The gap from 46 to 135 holds the
// federal, FICA and EIC programs, which are read through their regions, so a new field must not be
// placed there.
const RecordLayout<FederalTaxFigures>& FederalTaxFiguresLayout() {
  static const RecordLayout<FederalTaxFigures> layout = {
      "federal tax record", kTaxRecordLength,
      {
          Field("social security rate", 30, 4, FieldKind::PackedAmount, &FederalTaxFigures::socialSecurityRate),
          Field("unemployment rate", 34, 4, FieldKind::PackedAmount, &FederalTaxFigures::unemploymentRate),
          Field("unemployment wage limit", 38, 4, FieldKind::PackedAmount,
                &FederalTaxFigures::unemploymentWageLimit),
          Field("minimum wage", 42, 4, FieldKind::PackedAmount, &FederalTaxFigures::minimumWage),
          Field("social security wage base", 136, 4, FieldKind::PackedAmount,
                &FederalTaxFigures::socialSecurityWageBase),
          Field("medicare wage base", 140, 4, FieldKind::PackedAmount, &FederalTaxFigures::medicareWageBase),
          Field("medicare rate", 144, 4, FieldKind::PackedAmount, &FederalTaxFigures::medicareRate),
          Field("additional medicare threshold", 148, 4, FieldKind::PackedAmount,
                &FederalTaxFigures::additionalMedicareThreshold),
          Field("additional medicare rate", 152, 4, FieldKind::PackedAmount,
                &FederalTaxFigures::additionalMedicareRate),
      }};
  return layout;
}

// Positions 58-175 are left out because the tax program occupies them; the unemployment fields
// continue directly behind it.
const RecordLayout<TaxCodeHeading>& TaxCodeHeadingLayout() {
  static const RecordLayout<TaxCodeHeading> layout = {
      "tax code record", kTaxRecordLength,
      {
          Field("code character", 1, 1, FieldKind::Text, &TaxCodeHeading::codeCharacter),
          Field("name", 2, 10, FieldKind::Text, &TaxCodeHeading::name),
          Field("liability account", 27, 6, FieldKind::Text, &TaxCodeHeading::liabilityAccount),
          Field("unemployment rate", 50, 4, FieldKind::PackedAmount, &TaxCodeHeading::unemploymentRate),
          Field("unemployment wage limit", 54, 4, FieldKind::PackedAmount, &TaxCodeHeading::unemploymentWageLimit),
          Field("unemployment expense account", 176, 6, FieldKind::Text,
                &TaxCodeHeading::unemploymentExpenseAccount),
          Field("unemployment liability account", 182, 6, FieldKind::Text,
                &TaxCodeHeading::unemploymentLiabilityAccount),
          Field("unemployment flags", 188, 4, FieldKind::Text, &TaxCodeHeading::unemploymentFlags),
      }};
  return layout;
}

bool TaxCodeDefined(std::string_view record, int code) {
  // The byte is compared unsigned, since codes run up to 160 and a signed character would turn
  // negative from 128 on.
  return code >= kFirstTaxCode && code <= kLastTaxCode && ByteAt(record, 1) == static_cast<unsigned char>(code);
}

std::string EmptyTaxCodeRecord() {
  std::string record(kTaxRecordLength, ' ');
  // A blank here would have the value 32, and record 32 would then count as a defined tax code. 0
  // matches no code.
  PutByte(record, 1, 0);
  // The last four of these characters, 36-39, are the program's taxable flags, so tips and
  // miscellaneous incomes start as not taxable.
  PutText(record, 33, "NNNNNNN", 7);
  PutAmountAt(record, 50, 0);
  PutAmountAt(record, 54, 0);
  // These bytes must be 0: a blank reads as 32, more than the status, formula or list may hold,
  // and the program would be refused.
  for (const int at : {kTaxCodeProgram.statusLength, kTaxCodeProgram.formulaLength, kTaxCodeProgram.listCount})
    PutByte(record, at, 0);
  for (int k = 0; k < 8; ++k) PutAmountAt(record, kTaxCodeProgram.listCount + 1 + 4 * k, 0);
  PutText(record, 176, "     0", 6);
  PutText(record, 182, "     0", 6);
  PutText(record, 188, "NNNN", 4);
  return record;
}

// Entries follow each other without a count. A 192-byte record has room for 16 wide entries of 12
// bytes or 24 narrow ones of 8. Bytes after the last entry given keep what the record held.
void PutBracketTable(const std::vector<BracketEntry>& entries, bool wide, std::string& record) {
  SizeRecord(record);
  const int size = wide ? kWideBracketEntry : kNarrowBracketEntry;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int at = 1 + size * static_cast<int>(i);
    PutAmountAt(record, at, entries[i].threshold);
    PutAmountAt(record, at + 4, entries[i].rate);
    if (wide) PutAmountAt(record, at + 8, entries[i].amount);
  }
}

std::optional<int> OperandModeOf(std::string_view letters) {
  if (letters.size() != 4) return std::nullopt;
  int mode = 0;
  // Operand e owns bit e (taken from the list) and bit 4 + e (constant value, or one amount per
  // status). "LS01" gives 1 for L, 2 + 32 for S, nothing for 0 and 128 for the final 1, so 163.
  for (int e = 0; e < 4; ++e) {
    switch (letters[static_cast<size_t>(e)]) {
      case '0': break;
      case '1': mode |= 1 << (4 + e); break;
      case 'L': mode |= 1 << e; break;
      case 'S': mode |= (1 << e) | (1 << (4 + e)); break;
      default: return std::nullopt;
    }
  }
  return mode;
}

// The characters from position 129 run parallel to two-byte values from position 1: the third
// character, at 131, belongs to the value at 5-6. The first match wins, so a character entered
// twice uses its earlier entry.
OperationEntry LookUpOperation(std::string_view record312, char c) {
  OperationEntry entry;
  entry.character = c;
  for (int k = 1; k <= kOperationEntries; ++k) {
    const size_t at = static_cast<size_t>(kOperationCharacters - 1 + k - 1);
    if (at < record312.size() && record312[at] == c) {
      const size_t valueAt = static_cast<size_t>(2 * k - 2);
      if (valueAt + 2 > record312.size()) return entry;
      // Going through unsigned keeps the shift below from carrying a sign into the operation
      // number.
      const auto value = static_cast<uint16_t>(GetInt16(record312, valueAt));
      entry.operation = value >> 8;
      entry.mode = value & 0xFF;
      return entry;
    }
  }
  return entry;
}

void PutOperationTable(const std::vector<OperationEntry>& entries, std::string& record) {
  SizeRecord(record);
  // Unused entries are blank characters of operation 0, so they match nothing harmful.
  for (size_t i = 0; i < static_cast<size_t>(kOperationEntries); ++i) {
    // All 48 entries are rewritten, so a shorter list clears the old ones; entries past the 48th
    // are not stored.
    const OperationEntry e = i < entries.size() ? entries[i] : OperationEntry{};
    // Operation 4 with mode 163 is stored as 4 x 256 + 163 = 1187, which LookUpOperation splits
    // again into high and low byte. The mode must stay within 0-255 or it would change the
    // operation.
    PutInt16(record, 2 * i, static_cast<int16_t>(e.operation * 256 + e.mode));
    record[static_cast<size_t>(kOperationCharacters - 1) + i] = e.character;
  }
}

}  // namespace suite
