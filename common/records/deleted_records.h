// The mark of a deleted record, the same in every data file of the suite: a record
// whose first byte has the code 255 counts as deleted, and readers report it as not
// on file (or as deleted by another user). One definition here, so that a file that
// works with the records of several areas sees one mark.
#pragma once

#include <string_view>

namespace suite {

inline constexpr char kDeletedRecordMark = static_cast<char>(255);

// True when the record bytes are marked deleted.
inline bool IsDeletedRecord(std::string_view bytes) { return !bytes.empty() && bytes[0] == kDeletedRecordMark; }

}  // namespace suite
