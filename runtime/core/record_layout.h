// Record layouts as data: each record of the suite is declared once as a table of
// fields (name, 1-based position, width, kind) bound to the members of a plain
// struct, and packed to and unpacked from its fixed-length bytes by one routine.
//
// Invariants:
// - Packing writes only the bytes of declared fields; filler bytes of the buffer
//   are kept, so a record read and written back is unchanged byte for byte.
// - Text is kept as code-page-437 bytes, padded with blanks and cut at its width.
// - Binary numbers are little-endian 16/32-bit integers and IEEE singles/doubles.
// - A floating-point field (single, double) that holds only blanks (older records)
//   reads as 0, and so does a payroll packed amount (the tax records hold blanks
//   where no amount was set); integer fields read as stored, so a day number whose
//   two bytes are blanks (8224) is that date. The suite never writes blanks into
//   numeric fields.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace suite {

enum class FieldKind {
  Text,          // blank-padded bytes
  Byte,          // one unsigned byte (0-255)
  Int16,         // little-endian signed 16-bit
  Int32,         // little-endian signed 32-bit
  UInt32,        // little-endian unsigned 32-bit
  Single,        // IEEE 754 single, 4 bytes
  Double,        // IEEE 754 double, 8 bytes
  DayNumber,     // signed 16-bit day number from 01/01/1950
  PackedAmount,  // payroll money: cents + 2^31 as unsigned 32-bit
};

// Low-level codecs on a byte buffer at a 0-based offset. The buffer must hold the bytes.
void PutInt16(std::string& buffer, size_t offset, int16_t value);
void PutInt32(std::string& buffer, size_t offset, int32_t value);
void PutUInt32(std::string& buffer, size_t offset, uint32_t value);
void PutSingle(std::string& buffer, size_t offset, float value);
void PutDouble(std::string& buffer, size_t offset, double value);
int16_t GetInt16(std::string_view buffer, size_t offset);
int32_t GetInt32(std::string_view buffer, size_t offset);
uint32_t GetUInt32(std::string_view buffer, size_t offset);
float GetSingle(std::string_view buffer, size_t offset);
double GetDouble(std::string_view buffer, size_t offset);

// Payroll packed amounts. Refused (false) outside the packed range, never wrapped.
bool PackedAmountFromMoney(double amount, uint32_t& packed);
double MoneyFromPackedAmount(uint32_t packed);

// Thrown when a value cannot be packed (a packed amount out of range): a program
// error the caller must have prevented, so it reaches the module's error trap.
struct FieldRangeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One value encoded and decoded by kind; the generic routine below calls these.
void EncodeField(std::string& buffer, size_t offset, int width, FieldKind kind, double number,
                 std::string_view text);
double DecodeNumber(std::string_view buffer, size_t offset, int width, FieldKind kind);

template <class R>
struct FieldBinding {
  std::string_view name;
  int position;  // 1-based
  int width;     // bytes of one element
  FieldKind kind;
  int count;     // elements of an array field, 1 otherwise
  std::function<void(const R&, std::string&)> pack;
  std::function<void(std::string_view, R&)> unpack;
};

namespace layout_detail {
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
void PutOne(std::string& buffer, size_t offset, int width, FieldKind kind, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    EncodeField(buffer, offset, width, kind, 0, value);
  } else if constexpr (std::is_same_v<T, char>) {
    EncodeField(buffer, offset, width, kind, static_cast<unsigned char>(value), std::string_view(&value, 1));
  } else {
    static_assert(std::is_arithmetic_v<T>, "field member must be text or a number");
    EncodeField(buffer, offset, width, kind, static_cast<double>(value), {});
  }
}

template <class T>
void GetOne(std::string_view buffer, size_t offset, int width, FieldKind kind, T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (offset >= buffer.size()) {
      value.assign(static_cast<size_t>(width), ' ');
    } else {
      value.assign(buffer.substr(offset, static_cast<size_t>(width)));
      value.resize(static_cast<size_t>(width), ' ');
    }
  } else if constexpr (std::is_same_v<T, char>) {
    value = offset < buffer.size() ? buffer[offset] : ' ';
  } else {
    value = static_cast<T>(DecodeNumber(buffer, offset, width, kind));
  }
}
}  // namespace layout_detail

// A field bound to a member. Text fields bind to std::string (or char for width 1);
// numeric kinds bind to any arithmetic member. std::array members are array fields
// whose elements follow each other, `width` bytes apart.
template <class R, class M>
FieldBinding<R> Field(std::string_view name, int position, int width, FieldKind kind, M R::*member) {
  FieldBinding<R> f{name, position, width, kind, 1, {}, {}};
  const size_t offset = static_cast<size_t>(position - 1);
  if constexpr (layout_detail::IsStdArray<M>::value) {
    f.count = static_cast<int>(std::tuple_size_v<M>);
    f.pack = [=](const R& r, std::string& b) {
      for (size_t i = 0; i < std::tuple_size_v<M>; ++i)
        layout_detail::PutOne(b, offset + i * static_cast<size_t>(width), width, kind, (r.*member)[i]);
    };
    f.unpack = [=](std::string_view b, R& r) {
      for (size_t i = 0; i < std::tuple_size_v<M>; ++i)
        layout_detail::GetOne(b, offset + i * static_cast<size_t>(width), width, kind, (r.*member)[i]);
    };
  } else {
    f.pack = [=](const R& r, std::string& b) { layout_detail::PutOne(b, offset, width, kind, r.*member); };
    f.unpack = [=](std::string_view b, R& r) { layout_detail::GetOne(b, offset, width, kind, r.*member); };
  }
  return f;
}

template <class R>
struct RecordLayout {
  std::string_view name;
  int length;  // record length in bytes
  std::vector<FieldBinding<R>> fields;

  // Writes the fields into `buffer`, first sized to the record length (new bytes blank).
  void Pack(const R& record, std::string& buffer) const {
    buffer.resize(static_cast<size_t>(length), ' ');
    for (const auto& f : fields) f.pack(record, buffer);
  }
  std::string Pack(const R& record) const {
    std::string buffer;
    Pack(record, buffer);
    return buffer;
  }
  // Reads the fields; of a short buffer, missing text reads as blanks and missing numbers as 0.
  void Unpack(std::string_view buffer, R& record) const {
    for (const auto& f : fields) f.unpack(buffer, record);
  }
  R Unpack(std::string_view buffer) const {
    R record{};
    Unpack(buffer, record);
    return record;
  }
  // A fresh record: every text and byte field blank, every number 0.
  R Blank() const {
    std::string buffer(static_cast<size_t>(length), ' ');
    for (const auto& f : fields) {
      if (f.kind == FieldKind::Text || f.kind == FieldKind::Byte) continue;
      for (int i = 0; i < f.count; ++i)
        EncodeField(buffer, static_cast<size_t>(f.position - 1 + i * f.width), f.width, f.kind, 0, {});
    }
    return Unpack(buffer);
  }
};

// The width a binary kind takes (0 for Text, which takes any width of 1 or more).
int FieldKindWidth(FieldKind kind);

// Checks a layout: every field one or more elements of a width its kind can hold,
// inside the record, overlapping no other. Returns the first fault as text, or an
// empty string. Used by the layout tests of every area.
template <class R>
std::string CheckLayout(const RecordLayout<R>& layout) {
  if (layout.length < 1) return std::string(layout.name) + " has no length";
  std::vector<std::string_view> owner(static_cast<size_t>(layout.length) + 1);
  for (const auto& f : layout.fields) {
    if (f.width < 1 || f.count < 1) return std::string(f.name) + " has no width";
    const int kindWidth = FieldKindWidth(f.kind);
    if (kindWidth != 0 && f.width != kindWidth)
      return std::string(f.name) + " is " + std::to_string(f.width) + " bytes wide; its kind takes " +
             std::to_string(kindWidth);
    const int end = f.position + f.width * f.count - 1;
    if (f.position < 1 || end > layout.length)
      return std::string(f.name) + " lies outside the record";
    for (int p = f.position; p <= end; ++p) {
      if (!owner[static_cast<size_t>(p)].empty())
        return std::string(f.name) + " overlaps " + std::string(owner[static_cast<size_t>(p)]);
      owner[static_cast<size_t>(p)] = f.name;
    }
  }
  return {};
}

}  // namespace suite
