// Record layouts checked against a table of their fields written from the files'
// documentation: each field's position, width, kind and element count, and byte by
// byte that the field is read from and written to exactly those bytes and that no
// byte outside the table is ever written. A wrong position, width or kind in a
// layout fails here even when packing and unpacking agree with each other.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/record_layout.h"

namespace suite::testing_layout {

// One field as the documentation places it (1-based position). `roundTrip` false:
// the bytes are written but not kept as read (a flag always stored as "N", say).
struct DocumentedField {
  std::string_view name;
  int position;
  int width;
  FieldKind kind;
  int count = 1;
  bool roundTrip = true;
};

using FieldTable = std::vector<DocumentedField>;

// A field name built at run time for a repeated group ("tax code 2 number"), kept
// for the life of the test program so a table may point at it.
inline std::string_view KeepName(const std::string& name) {
  static std::deque<std::string> names;  // a deque never moves what it holds
  return names.emplace_back(name);
}

// A value of the field's kind that no other element shares, encoded at its bytes.
inline void PutProbe(std::string& buffer, const DocumentedField& f, int element) {
  const size_t offset = static_cast<size_t>(f.position - 1 + element * f.width);
  switch (f.kind) {
    case FieldKind::Text:
      for (int k = 0; k < f.width; ++k)
        buffer[offset + static_cast<size_t>(k)] = static_cast<char>('a' + (f.position + element + k) % 26);
      return;
    case FieldKind::Byte: EncodeField(buffer, offset, f.width, f.kind, 165 - element, {}); return;
    case FieldKind::Int16:
    case FieldKind::DayNumber: EncodeField(buffer, offset, f.width, f.kind, 4660 + element, {}); return;
    case FieldKind::Int32: EncodeField(buffer, offset, f.width, f.kind, 305419896 + element, {}); return;
    case FieldKind::UInt32: EncodeField(buffer, offset, f.width, f.kind, 2596069104.0 + element, {}); return;
    case FieldKind::Single: EncodeField(buffer, offset, f.width, f.kind, 1234.5 + element, {}); return;
    case FieldKind::Double: EncodeField(buffer, offset, f.width, f.kind, 98765.4321 + element, {}); return;
    case FieldKind::PackedAmount: EncodeField(buffer, offset, f.width, f.kind, 1234.56 + element, {}); return;
  }
}

// The byte checks, through any pair of pack and unpack: `base` is a valid record
// image (a new record packed); `unpackPack` reads an image and packs what it read
// over a buffer of '#'.
inline void ExpectFieldBytesAsDocumented(const std::string& base, const FieldTable& table,
                                         const std::function<std::string(const std::string&)>& unpackPack) {
  const size_t length = base.size();
  std::vector<bool> covered(length, false);
  for (const DocumentedField& f : table) {
    const int end = f.position - 1 + f.width * f.count;
    ASSERT_TRUE(f.position >= 1 && end <= static_cast<int>(length)) << f.name << " lies outside the record";
    for (int p = f.position - 1; p < end; ++p) covered[static_cast<size_t>(p)] = true;
  }
  const std::string packed = unpackPack(base);
  ASSERT_EQ(packed.size(), length);
  for (size_t p = 0; p < length; ++p) {
    if (!covered[p]) {
      EXPECT_EQ(packed[p], '#') << "byte " << p + 1 << " is written though no field holds it";
    }
  }
  for (const DocumentedField& f : table) {
    if (!f.roundTrip) continue;
    for (int element = 0; element < f.count; ++element) {
      std::string probe = base;
      PutProbe(probe, f, element);
      const std::string again = unpackPack(probe);
      const size_t offset = static_cast<size_t>(f.position - 1 + element * f.width);
      EXPECT_EQ(again.substr(offset, static_cast<size_t>(f.width)), probe.substr(offset, static_cast<size_t>(f.width)))
          << f.name << " element " << element + 1 << " at " << f.position + element * f.width;
    }
  }
}

// The whole check of a declared layout: length, its own consistency, every binding
// in the table and every table row bound (matched by position), and the bytes.
template <class R>
void ExpectLayoutAsDocumented(const RecordLayout<R>& layout, int length, const FieldTable& table) {
  SCOPED_TRACE(std::string(layout.name));
  EXPECT_EQ(layout.length, length);
  EXPECT_EQ(CheckLayout(layout), "");
  for (const DocumentedField& f : table) {
    const FieldBinding<R>* bound = nullptr;
    for (const auto& b : layout.fields)
      if (b.position == f.position) bound = &b;
    if (bound == nullptr) {
      ADD_FAILURE() << f.name << " at " << f.position << " is not in the layout";
      continue;
    }
    EXPECT_EQ(bound->name, f.name) << "at " << f.position;
    EXPECT_EQ(bound->width, f.width) << f.name;
    EXPECT_EQ(bound->kind, f.kind) << f.name;
    EXPECT_EQ(bound->count, f.count) << f.name;
  }
  for (const auto& b : layout.fields) {
    bool documented = false;
    for (const DocumentedField& f : table) documented = documented || f.position == b.position;
    EXPECT_TRUE(documented) << b.name << " at " << b.position << " is not in the table";
  }
  ExpectFieldBytesAsDocumented(layout.Pack(layout.Blank()), table, [&layout, length](const std::string& image) {
    std::string out(static_cast<size_t>(length), '#');
    layout.Pack(layout.Unpack(image), out);
    return out;
  });
}

}  // namespace suite::testing_layout
