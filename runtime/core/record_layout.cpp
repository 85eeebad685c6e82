/*
 * Turns single values into the bytes of a fixed-length record and back. EncodeField and
 * DecodeNumber pick a codec by field kind, and the multi-byte codecs all end in the same two raw
 * copies. Packed amounts pass through whole cents on the way. Nothing is kept between calls, so
 * fields can be handled in any order.
 */
#include "runtime/core/record_layout.h"

#include <cmath>
#include <cstring>

#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {
template <class T>
void PutRaw(std::string& buffer, size_t offset, T value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));  // the suite runs on little-endian machines only
  // A write past the end grows the buffer with blanks: four bytes at offset 10 of a 6-byte buffer
  // make it 14 long, bytes 6 to 9 blank.
  if (buffer.size() < offset + sizeof(T)) buffer.resize(offset + sizeof(T), ' ');
  for (size_t i = 0; i < sizeof(T); ++i) buffer[offset + i] = static_cast<char>(bytes[i]);
}
template <class T>
T GetRaw(std::string_view buffer, size_t offset) {
  T value{};
  // A value cut off by the end of the buffer reads as zero, not as a mix of its first bytes.
  if (buffer.size() < offset + sizeof(T)) return value;
  std::memcpy(&value, buffer.data() + offset, sizeof(T));
  return value;
}
bool AllBlank(std::string_view buffer, size_t offset, int width) {
  // Answering here keeps substr from throwing on an offset past the end; a field cut short is
  // judged on the bytes it has.
  if (offset >= buffer.size()) return true;
  std::string_view part = buffer.substr(offset, static_cast<size_t>(width));
  return part.find_first_not_of(' ') == std::string_view::npos;
}
static_assert(sizeof(float) == 4 && sizeof(double) == 8);
}  // namespace

void PutInt16(std::string& b, size_t o, int16_t v) { PutRaw(b, o, v); }
void PutInt32(std::string& b, size_t o, int32_t v) { PutRaw(b, o, v); }
void PutUInt32(std::string& b, size_t o, uint32_t v) { PutRaw(b, o, v); }
void PutSingle(std::string& b, size_t o, float v) { PutRaw(b, o, v); }
void PutDouble(std::string& b, size_t o, double v) { PutRaw(b, o, v); }
int16_t GetInt16(std::string_view b, size_t o) { return GetRaw<int16_t>(b, o); }
int32_t GetInt32(std::string_view b, size_t o) { return GetRaw<int32_t>(b, o); }
uint32_t GetUInt32(std::string_view b, size_t o) { return GetRaw<uint32_t>(b, o); }
float GetSingle(std::string_view b, size_t o) { return GetRaw<float>(b, o); }
double GetDouble(std::string_view b, size_t o) { return GetRaw<double>(b, o); }

bool PackedAmountFromMoney(double amount, uint32_t& packed) {
  if (!std::isfinite(amount)) return false;
  const int64_t cents = MoneyToCents(amount);
  // Compared in 64 bits before narrowing, so the limits are -21474836.48 and 21474836.47. 12.34
  // becomes 1234 cents and is stored as 2147484882.
  if (cents < -int64_t{2147483648} || cents > int64_t{2147483647}) return false;
  packed = static_cast<uint32_t>(cents + int64_t{2147483648});
  return true;
}

double MoneyFromPackedAmount(uint32_t packed) {
  // Subtracts in double, which holds each 32-bit value exactly; unsigned arithmetic would wrap for
  // negative amounts. 2147483548 gives -100 cents, so -1.00.
  return (static_cast<double>(packed) - 2147483648.0) / 100.0;
}

int FieldKindWidth(FieldKind kind) {
  switch (kind) {
    case FieldKind::Text: return 0;
    case FieldKind::Byte: return 1;
    case FieldKind::Int16:
    case FieldKind::DayNumber: return 2;
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Single:
    case FieldKind::PackedAmount: return 4;
    case FieldKind::Double: return 8;
  }
  return 0;
}

void EncodeField(std::string& buffer, size_t offset, int width, FieldKind kind, double number,
                 std::string_view text) {
  const size_t w = static_cast<size_t>(width);
  if (buffer.size() < offset + w) buffer.resize(offset + w, ' ');
  switch (kind) {
    case FieldKind::Text: {
      buffer.replace(offset, w, PadText(text, w));
      return;
    }
    case FieldKind::Byte:
      buffer[offset] = static_cast<char>(static_cast<unsigned char>(number));
      return;
    case FieldKind::Int16:
    case FieldKind::DayNumber:
      // The cast drops a fraction towards zero (7.9 is stored as 7), so a caller wanting rounding
      // does it first.
      PutInt16(buffer, offset, static_cast<int16_t>(number));
      return;
    case FieldKind::Int32: PutInt32(buffer, offset, static_cast<int32_t>(number)); return;
    case FieldKind::UInt32: PutUInt32(buffer, offset, static_cast<uint32_t>(number)); return;
    case FieldKind::Single: PutSingle(buffer, offset, static_cast<float>(number)); return;
    case FieldKind::Double: PutDouble(buffer, offset, number); return;
    case FieldKind::PackedAmount: {
      uint32_t packed = 0;
      // Throws before any byte of the field is written, though the buffer may already have grown.
      if (!PackedAmountFromMoney(number, packed))
        throw FieldRangeError("amount out of the packed range");
      PutUInt32(buffer, offset, packed);
      return;
    }
  }
}

double DecodeNumber(std::string_view buffer, size_t offset, int width, FieldKind kind) {
  if (offset >= buffer.size()) return 0.0;
  // Older records hold blanks where a single or double was never written, and the
  // payroll tax records where no packed amount was set. Integer bytes are taken as
  // they are: two blanks are the day number 8224 (07/08/1972).
  const bool blankReadsAsZero =
      kind == FieldKind::Single || kind == FieldKind::Double || kind == FieldKind::PackedAmount;
  // Must come before the switch: four blanks taken as a packed amount would decode to
  // -16085073.60.
  if (blankReadsAsZero && AllBlank(buffer, offset, width)) return 0.0;
  switch (kind) {
    case FieldKind::Text: return 0.0;
    // Through unsigned char, so a byte of 200 reads as 200 and not -56 where char is signed.
    case FieldKind::Byte: return static_cast<unsigned char>(buffer[offset]);
    case FieldKind::Int16:
    case FieldKind::DayNumber: return GetInt16(buffer, offset);
    case FieldKind::Int32: return GetInt32(buffer, offset);
    case FieldKind::UInt32: return GetUInt32(buffer, offset);
    case FieldKind::Single: return GetSingle(buffer, offset);
    case FieldKind::Double: return GetDouble(buffer, offset);
    case FieldKind::PackedAmount: return MoneyFromPackedAmount(GetUInt32(buffer, offset));
  }
  return 0.0;
}

}  // namespace suite
