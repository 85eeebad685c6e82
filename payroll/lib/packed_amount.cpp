// Packed amounts of the payroll files; see packed_amount.h.
#include "payroll/lib/packed_amount.h"

#include <cstdint>
#include <cstdio>

#include "runtime/core/errors.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/text.h"

namespace suite {

// Converts money between doubles and four-byte fields, alone or inside a record. Writing goes from
// PutAmountAt through PackAmount to TryPackAmount, which assigns its output after the range test
// has passed; reading goes from AmountAt to UnpackAmount.
bool TryPackAmount(double amount, std::string& bytes) {
  uint32_t packed = 0;
  if (!PackedAmountFromMoney(amount, packed)) return false;
  std::string out(4, '\0');
  PutUInt32(out, 0, packed);
  bytes = out;
  return true;
}

std::string PackAmount(double amount) {
  std::string bytes;
  if (!TryPackAmount(amount, bytes)) {
    char text[96];
    std::snprintf(text, sizeof text, "Amount %.2f is outside the payroll amount range -21474836.48 to 21474836.47.",
                  amount);
    throw RuntimeError(kPackedAmountOverflowError, text);
  }
  return bytes;
}

double UnpackAmount(std::string_view field) {
  return DecodeNumber(PadText(field, 4), 0, 4, FieldKind::PackedAmount);
}

double AmountAt(std::string_view record, int position) {
  // A field starting past the record's end reads as zero; one that is merely cut off goes on to be
  // padded with blanks.
  if (position < 1 || static_cast<size_t>(position) > record.size()) return 0.0;
  return UnpackAmount(record.substr(static_cast<size_t>(position - 1)));
}

void PutAmountAt(std::string& record, int position, double amount) {
  // Packing first means an amount out of range throws before the record is changed.
  const std::string bytes = PackAmount(amount);
  const size_t offset = static_cast<size_t>(position - 1);
  // Position is 1-based and must be at least 1. Writing at 9 in a 10-character record gives offset
  // 8 and grows it to 12.
  if (record.size() < offset + 4) record.resize(offset + 4, ' ');
  record.replace(offset, 4, bytes);
}

}  // namespace suite
