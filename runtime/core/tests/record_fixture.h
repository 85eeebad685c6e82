// A stored record written byte by byte at its documented positions, and the round
// trip an area's record test puts it through: the layout is sound, the fixture
// unpacks (the test then checks the fields it holds) and packs back to the very same
// bytes, filler included, so a field at a wrong place or width is caught.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/record_layout.h"

namespace suite::testing_layout {

// A record of `length` bytes of a filler no field writes, so a layout that touches
// a byte it does not own is caught by the round trip. Positions count from 1.
struct RecordFixture {
  std::string bytes;
  explicit RecordFixture(int length) : bytes(static_cast<size_t>(length), '~') {}
  RecordFixture& Text(int pos, std::string_view t) {
    bytes.replace(static_cast<size_t>(pos - 1), t.size(), t);
    return *this;
  }
  RecordFixture& I16(int pos, int16_t v) {
    PutInt16(bytes, static_cast<size_t>(pos - 1), v);
    return *this;
  }
  RecordFixture& F32(int pos, float v) {
    PutSingle(bytes, static_cast<size_t>(pos - 1), v);
    return *this;
  }
  RecordFixture& F64(int pos, double v) {
    PutDouble(bytes, static_cast<size_t>(pos - 1), v);
    return *this;
  }
};

// The record `bytes` unpacks to, once the layout is checked and the bytes packed
// again are compared with `bytes`; a blank record (and a failure) when `bytes` is not
// a record of the layout's length.
template <class R>
R RoundTrip(const RecordLayout<R>& layout, const std::string& bytes) {
  EXPECT_EQ(CheckLayout(layout), "");
  if (static_cast<int>(bytes.size()) != layout.length) {
    ADD_FAILURE() << layout.name << ": a fixture of " << bytes.size() << " bytes for a record of " << layout.length;
    return layout.Blank();
  }
  R record = layout.Unpack(bytes);
  std::string again = bytes;
  layout.Pack(record, again);
  EXPECT_EQ(again, bytes);
  return record;
}

}  // namespace suite::testing_layout
