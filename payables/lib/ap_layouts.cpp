// The payables layout table and the type-letter codecs; see ap_layouts.h.
#include "payables/lib/ap_layouts.h"

#include <cmath>
#include <cstdlib>

#include "payables/lib/ap_numbers.h"
#include "runtime/core/errors.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/text.h"

namespace suite {

// The layouts as the payables library holds them: width and type letter per field.
const std::string_view kOptionsLayoutData =
    "2,C,8,C,8,C,1,Y,1,Y,1,Y,1,Y,2,N,2,N,1,Y,1,Y,1,Y,1,Y,6,N,12,C,2,N,"
    "6,N,6,N,6,N,6,N,6,N,6,N,6,N,6,N,6,N,"
    "6,N,6,N,6,N,6,N,6,N,6,N,6,N,6,N,6,N,"
    "1,Y,1,Y,1,Y,57,C,0,0";
// The layouts are lists of width and type letter closed by "0,0". A field's start is the sum of
// the widths before it, so changing one width moves every later field in the records on file.
const std::string_view kVendorLayoutData =
    "6,A,25,A,25,A,25,A,25,A,10,A,14,A,8,Q,8,Q,8,Q,8,N,2,D,8,Q,2,D,8,Q,8,Q,8,Q,8,Q,"
    "1,Y,1,C,1,C,11,C,25,A,6,N,8,Q,8,Q,1,Y,8,Q,1,C,0,0";
// A short one to follow: widths 6, 25, 25, 25 and 10 give starts 1, 7, 32, 57 and 82, five fields
// in 91 bytes.
const std::string_view kAddressLayoutData = "6,A,25,A,25,A,25,A,10,A,0,0";
const std::string_view kAutoInvoiceLayoutData =
    "6,A,2,A,1,C,8,Q,2,N,2,N,8,Q,3,N,3,N,2,N,3,N,4,N,1,N,1,N,"
    "6,N,6,N,6,N,6,N,6,N,6,N,6,N,6,N,"
    "8,Q,8,Q,8,Q,8,Q,8,Q,8,Q,8,Q,8,Q,"
    "25,A,2,D,110,A,0,0";
// Callers address fields by their number, so an item added in the middle renumbers those after it.
// Field 36, the record's own position, is the "4,L" at bytes 224 to 227 of 237.
const std::string_view kInvoiceLayoutData =
    "6,A,23,A,2,D,1,C,8,Q,2,D,8,Q,2,D,"
    "6,N,6,N,6,N,6,N,6,N,6,N,6,N,6,N,"
    "8,Q,8,Q,8,Q,8,Q,8,Q,8,Q,8,Q,8,Q,"
    "1,N,1,N,2,D,8,Q,1,Y,25,A,8,Q,1,Y,8,N,2,D,2,C,4,L,8,Q,1,C,1,C,0,0";
const std::string_view kDetailLayoutData =
    "6,A,23,A,4,L,1,N,1,C,8,C,2,D,8,Q,6,N,1,N,8,Q,2,D,2,C,1,C,1,C,1,C,0,0";

namespace {

// A letter added here also needs its case in ClearRecordFields, FieldNumber and SetFieldNumber;
// otherwise it is cleared to blanks, reads as 0 and refuses numbers.
constexpr std::string_view kTypeLetters = "ACIYDNQL";

[[noreturn]] void SubscriptOutOfRange(const std::string& what) { throw RuntimeError(9, "Subscript out of range: " + what); }

// Layout starts count from 1, string offsets from 0.
size_t Offset(const LayoutField& f) { return static_cast<size_t>(f.start - 1); }

// The field's bytes in a record brought to the field's end.
void Reach(std::string& record, const LayoutField& f) {
  // Lengthens a short record with blanks and never cuts a long one, so the field can be
  // overwritten in place.
  const size_t end = Offset(f) + static_cast<size_t>(f.width);
  if (record.size() < end) record.resize(end, ' ');
}

// Called for D, Q and L fields only, so the default stands for Q.
FieldKind BinaryKind(char type) {
  switch (type) {
    case 'D': return FieldKind::DayNumber;
    case 'L': return FieldKind::Int32;
    default: return FieldKind::Double;
  }
}

}  // namespace

RecordLayoutTable& PayablesLayouts() {
  static RecordLayoutTable table;
  return table;
}

// Reads the text into a local list and moves it into the table at the end, so a layout text that
// throws leaves the slot's earlier layout in place.
void ReadRecordLayout(int slot, std::string_view data) {
  if (slot < 0 || slot >= kLayoutSlots) SubscriptOutOfRange("layout slot " + std::to_string(slot));
  // Entry 0 is reserved for the totals, which puts field n at index n.
  std::vector<LayoutField> fields(1);
  int start = 1;
  size_t at = 0;
  auto item = [&]() {
    const size_t comma = data.find(',', at);
    const std::string_view part = data.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    at = comma == std::string_view::npos ? data.size() : comma + 1;
    return std::string(part);
  };
  for (;;) {
    // Running out of text before the end item is an error, so a list that lost its "0,0" is not
    // taken as a shorter layout.
    if (at >= data.size()) throw RuntimeError(5, "Layout text of slot " + std::to_string(slot) + " has no end item");
    const std::string width = item();
    const std::string type = item();
    char* end = nullptr;
    const long w = std::strtol(width.c_str(), &end, 10);
    if (width.empty() || *end != '\0') throw RuntimeError(5, "Layout width \"" + width + "\" is not a number");
    // A width of 0 or less ends the list; the letter that goes with it is read but not checked.
    if (w <= 0) break;
    if (type.size() != 1 || kTypeLetters.find(type[0]) == std::string_view::npos || w > 4096)
      throw RuntimeError(5, "Layout item \"" + width + "," + type + "\" is not a field");
    fields.push_back({static_cast<int16_t>(start), static_cast<int16_t>(w), type[0]});
    start += static_cast<int>(w);
  }
  // Entry 0 uses the members of a field for other things: start holds the number of fields and
  // width the record length. The address layout gives 5 and 91. FieldCount and RecordLength read
  // them from here.
  fields[0] = {static_cast<int16_t>(fields.size() - 1), static_cast<int16_t>(start - 1), ' '};
  PayablesLayouts().slots[static_cast<size_t>(slot)] = std::move(fields);
}

// Field access to a slot throws until its layout has been read, so the loader must run before the
// first record of that file is taken apart.
void LoadOptionsLayout() { ReadRecordLayout(kOptionsSlot, kOptionsLayoutData); }
void LoadVendorLayout() { ReadRecordLayout(kVendorSlot, kVendorLayoutData); }
void LoadAddressLayout() { ReadRecordLayout(kAddressSlot, kAddressLayoutData); }
void LoadAutoInvoiceLayout() { ReadRecordLayout(kAutoInvoiceSlot, kAutoInvoiceLayoutData); }
void LoadInvoiceLayout() { ReadRecordLayout(kInvoiceSlot, kInvoiceLayoutData); }
void LoadDetailLayout() { ReadRecordLayout(kDetailSlot, kDetailLayoutData); }

int RecordLength(int slot) {
  // The two transfer files have fixed lengths here and need no layout, so they are answered before
  // the test for a missing one.
  if (slot == kGLTransferSlot) return 50;
  if (slot == kJobCostTransferSlot) return 67;
  if (slot < 0 || slot >= kLayoutSlots || PayablesLayouts().slots[static_cast<size_t>(slot)].empty())
    SubscriptOutOfRange("no layout in slot " + std::to_string(slot));
  return PayablesLayouts().slots[static_cast<size_t>(slot)][0].width;
}

int FieldCount(int slot) {
  // An unknown slot or one without a layout has 0 fields, so LayoutFieldOf turns both into its
  // subscript error instead of reading outside the table.
  if (slot < 0 || slot >= kLayoutSlots || PayablesLayouts().slots[static_cast<size_t>(slot)].empty()) return 0;
  return PayablesLayouts().slots[static_cast<size_t>(slot)][0].start;
}

const LayoutField& LayoutFieldOf(int slot, int field) {
  if (field < 1 || field > FieldCount(slot))
    SubscriptOutOfRange("field " + std::to_string(field) + " of layout slot " + std::to_string(slot));
  return PayablesLayouts().slots[static_cast<size_t>(slot)][static_cast<size_t>(field)];
}

int FieldLength(int slot, int field) { return LayoutFieldOf(slot, field).width; }

// Gives exactly the field's width: a record that ends before or inside the field is filled up with
// blanks.
std::string GetField(int slot, int field, std::string_view record) {
  const LayoutField& f = LayoutFieldOf(slot, field);
  const size_t offset = Offset(f);
  std::string out = offset < record.size() ? std::string(record.substr(offset, static_cast<size_t>(f.width))) : "";
  out.resize(static_cast<size_t>(f.width), ' ');
  return out;
}

// Overwrites only as many bytes as the value has and cuts a longer one. "AB" put over "WXYZ"
// leaves "ABYZ", so values that must fill the field are padded before they come here.
void PutField(int slot, int field, std::string_view value, std::string& record) {
  const LayoutField& f = LayoutFieldOf(slot, field);
  Reach(record, f);
  const size_t n = std::min(value.size(), static_cast<size_t>(f.width));
  record.replace(Offset(f), n, value.substr(0, n));
}

std::string ClearRecordFields(int slot) {
  std::string record(static_cast<size_t>(RecordLength(slot)), ' ');
  for (int field = 1; field <= FieldCount(slot); ++field) {
    const LayoutField& f = LayoutFieldOf(slot, field);
    const size_t w = static_cast<size_t>(f.width);
    switch (f.type) {
      // Zero bytes are the number 0 in both the day number and the double. An L field gets blanks
      // instead, so its number means nothing until SetFieldNumber writes it.
      case 'D': case 'Q': record.replace(Offset(f), w, std::string(w, '\0')); break;
      case 'N': record.replace(Offset(f), w, std::string(w, '0')); break;
      case 'Y': record.replace(Offset(f), w, std::string(w, 'N')); break;
      default: break;  // A, C, I and L: blanks
    }
  }
  return record;
}

std::string FieldText(int slot, int field, std::string_view record) { return GetField(slot, field, record); }

// Skips leading blanks and stops at the first character that is not a digit: "0042" and "  42"
// give 42, "12A4" gives 12, and blanks or "-5" give 0.
double DigitsValue(std::string_view digits) {
  size_t at = digits.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  double value = 0;
  for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at) value = value * 10 + (digits[at] - '0');
  return value;
}

double FieldNumber(int slot, int field, std::string_view record) {
  const LayoutField& f = LayoutFieldOf(slot, field);
  switch (f.type) {
    case 'N': return DigitsValue(GetField(slot, field, record));
    // Yes is -1, not 1, so callers should test for nonzero; SetFieldNumber stores any nonzero
    // value as "Y".
    case 'Y': return GetField(slot, field, record)[0] == 'Y' ? -1 : 0;
    case 'D': case 'Q': case 'L': return DecodeNumber(record, Offset(f), f.width, BinaryKind(f.type));
    default: return 0;
  }
}

// The value is tested before the record is touched, so false means the record is unchanged. Text
// fields refuse numbers in the same way.
bool SetFieldNumber(int slot, int field, double value, std::string& record) {
  const LayoutField& f = LayoutFieldOf(slot, field);
  switch (f.type) {
    case 'N':
      if (!FitsNumericField(value, f.width)) return false;
      PutField(slot, field, ZeroPadNumber(value, f.width), record);
      return true;
    case 'Y':
      PutField(slot, field, YesNoLetter(value != 0 ? -1 : 0), record);
      return true;
    case 'D':
      // The range of a 16-bit day number; the unset date -18263 lies inside it.
      if (!std::isfinite(value) || value < -32768 || value > 32767) return false;
      break;
    case 'L':
      if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) return false;
      break;
    case 'Q':
      if (!std::isfinite(value)) return false;
      break;
    default:
      return false;
  }
  // The record must reach the end of the field before the binary value is encoded into it.
  Reach(record, f);
  EncodeField(record, Offset(f), f.width, BinaryKind(f.type), value, {});
  return true;
}

// Text in an N field is padded with blanks on the right, not with zeros: "42" in six places is "42
// ", which DigitsValue still reads as 42. Binary fields throw, because letters there would read
// back as a meaningless number.
void SetFieldText(int slot, int field, std::string_view text, std::string& record) {
  const LayoutField& f = LayoutFieldOf(slot, field);
  if (f.type == 'Y') {
    PutField(slot, field, !text.empty() && text[0] == 'Y' ? "Y" : "N", record);
    return;
  }
  if (f.type == 'D' || f.type == 'Q' || f.type == 'L')
    throw RuntimeError(13, "Type mismatch: text into field " + std::to_string(field) + " of slot " + std::to_string(slot));
  PutField(slot, field, PadText(text, static_cast<size_t>(f.width)), record);
}

}  // namespace suite
