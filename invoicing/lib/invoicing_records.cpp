// Layouts, keys and file definitions of the invoicing files. Positions are written
// here once; see invoicing_records.h for the invariants.
#include "invoicing/lib/invoicing_records.h"

#include "common/records/data_names.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

using K = FieldKind;

// Element k of a form layout lies at slot k of the flag block, except elements 8
// and 9, which change places; each slot is a heading flag and a data flag.
size_t FormFlagOffset(size_t element) {
  // Takes the element number counted from 1. An element of 0 would wrap the unsigned subtraction
  // below and give an offset far outside the record, so callers loop from 1 to kFormElements.
  size_t slot = element;
  if (element == 8) slot = 9;
  if (element == 9) slot = 8;
  // A zero-based offset into the whole record, where the layouts count positions from 1: the block
  // starts at position 3, which is offset 2. Element 1 gives 2, element 8 takes slot 9 and gives 2
  // + 8 * 4 = 34, element 9 takes slot 8 and gives 30. Element 27 gives 106, so its data flag ends
  // at offset 109, position 110, just before the markers at 111.
  return 2 + (slot - 1) * 4;
}

// The block is 4 * 27 = 108 bytes, positions 3-110. Both codecs take their offsets from
// FormFlagOffset, so the swap of elements 8 and 9 made on writing is undone on reading.
FieldBinding<InvoiceFormFirstRecord> FormFlagsField() {
  using R = InvoiceFormFirstRecord;
  // One block of 16-bit flags with its own codec: to the layout it is a run of bytes.
  FieldBinding<R> f{"elementFlags", 3, 4 * kFormElements, K::Text, 1, {}, {}};
  // The buffer is the whole record, not the field's own bytes. Element 8, held at index 7 of both
  // arrays, has its heading flag written at offset 34 and its data flag two bytes on, at 36.
  f.pack = [](const R& r, std::string& b) {
    for (size_t e = 1; e <= kFormElements; ++e) {
      PutInt16(b, FormFlagOffset(e), r.headingFlags[e - 1]);
      PutInt16(b, FormFlagOffset(e) + 2, r.dataFlags[e - 1]);
    }
  };
  // Two bytes decoded as a 16-bit integer fit int16_t, so the casts lose nothing: a flag of -1
  // comes back as -1.
  f.unpack = [](std::string_view b, R& r) {
    for (size_t e = 1; e <= kFormElements; ++e) {
      r.headingFlags[e - 1] = static_cast<int16_t>(DecodeNumber(b, FormFlagOffset(e), 2, K::Int16));
      r.dataFlags[e - 1] = static_cast<int16_t>(DecodeNumber(b, FormFlagOffset(e) + 2, 2, K::Int16));
    }
  };
  return f;
}

// The heading literals of elements 10-27: eighteen texts of their own widths, one
// after another from position 3.
FieldBinding<InvoiceFormSecondRecord> FormLiteralsField() {
  using R = InvoiceFormSecondRecord;
  // The length is summed from the width table, not written out: the eighteen widths come to 253,
  // so the block fills positions 3-255 and itemSpacing follows at 256. A changed width changes
  // this total but does not move the fields after it, so the sum must stay 253.
  int total = 0;
  for (int w : kFormLiteralWidths10to27) total += w;
  FieldBinding<R> f{"literals10to27", 3, total, K::Text, 1, {}, {}};
  // The offset moves on by the declared width and not by the length of the text, so a short or
  // empty literal does not shift those behind it. Element 12, at index 2, starts at offset 2 + 13
  // + 13 = 28, which is position 29.
  f.pack = [](const R& r, std::string& b) {
    size_t offset = 2;
    for (size_t i = 0; i < r.literals.size(); ++i) {
      const int w = kFormLiteralWidths10to27[i];
      EncodeField(b, offset, w, K::Text, 0, r.literals[i]);
      offset += static_cast<size_t>(w);
    }
  };
  // Walks the same widths in the same order as the pack above; the two must stay in step or each
  // literal after the difference is read from the wrong place.
  f.unpack = [](std::string_view b, R& r) {
    size_t offset = 2;
    for (size_t i = 0; i < r.literals.size(); ++i) {
      const size_t w = static_cast<size_t>(kFormLiteralWidths10to27[i]);
      // A buffer that ends early still yields literals of full width: one cut short is padded, one
      // wholly beyond the end is blank. The test comes before substr because substr throws when
      // its start lies past the end.
      r.literals[i] = offset < b.size() ? PadText(b.substr(offset, w), w) : std::string(w, ' ');
      offset += w;
    }
  };
  return f;
}

}  // namespace

// The fields follow one another without a gap from 1 to 355, so a field cannot be widened without
// moving its neighbours. The width of an array field is that of one element: the four amounts take
// 4 * 8 = 32 bytes, 302-333, and invoiceTotal starts at 334.
const RecordLayout<InvoiceHeaderRecord>& InvoiceHeaderLayout() {
  using R = InvoiceHeaderRecord;
  // Built at the first call and kept for the life of the program, so callers may hold the
  // reference, and other static objects can use the layout without depending on initialisation
  // order across source files. The layouts below work the same way.
  static const RecordLayout<R> layout{
      "InvoiceHeaderRecord", kInvoiceHeaderLength,
      {
          Field("status", 1, 1, K::Text, &R::status),
          Field("invoiceNumber", 2, 6, K::Text, &R::invoiceNumber),
          Field("kind", 8, 1, K::Text, &R::kind),
          Field("printed", 9, 1, K::Text, &R::printed),
          Field("invoiceDate", 10, 2, K::DayNumber, &R::invoiceDate),
          Field("customerId", 12, 6, K::Text, &R::customerId),
          Field("customerName", 18, 25, K::Text, &R::customerName),
          Field("address1", 43, 25, K::Text, &R::address1),
          Field("address2", 68, 25, K::Text, &R::address2),
          Field("cityState", 93, 25, K::Text, &R::cityState),
          Field("zip", 118, 10, K::Text, &R::zip),
          Field("shipToName", 128, 25, K::Text, &R::shipToName),
          Field("shipToAddress1", 153, 25, K::Text, &R::shipToAddress1),
          Field("shipToAddress2", 178, 25, K::Text, &R::shipToAddress2),
          Field("shipToCityState", 203, 25, K::Text, &R::shipToCityState),
          Field("shipToZip", 228, 10, K::Text, &R::shipToZip),
          Field("element13Text", 238, 14, K::Text, &R::element13Text),
          Field("element14Date", 252, 2, K::DayNumber, &R::element14Date),
          Field("element9Date", 254, 2, K::DayNumber, &R::element9Date),
          Field("element8Text", 256, 28, K::Text, &R::element8Text),
          Field("salesperson", 284, 8, K::Text, &R::salesperson),
          Field("termsCode", 292, 1, K::Text, &R::termsCode),
          Field("jobNumber", 293, 6, K::Text, &R::jobNumber),
          Field("taxCode", 299, 3, K::Text, &R::taxCode),
          Field("amounts", 302, 8, K::Double, &R::amounts),
          Field("invoiceTotal", 334, 8, K::Double, &R::invoiceTotal),
          Field("accepted", 342, 1, K::Text, &R::accepted),
          Field("entryText343", 343, 6, K::Text, &R::entryText343),
          Field("entryFlag349", 349, 1, K::Text, &R::entryFlag349),
          Field("entryNumber350", 350, 2, K::Int16, &R::entryNumber350),
          Field("entryNumber352", 352, 2, K::Int16, &R::entryNumber352),
          Field("entryNumber354", 354, 2, K::Int16, &R::entryNumber354),
      }};
  return layout;
}

// Covers the record without a gap, 1-288. Status and invoice number have the same positions as in
// the header, and itemKey and productCode supply the first twenty characters of key 2.
const RecordLayout<InvoiceDetailRecord>& InvoiceDetailLayout() {
  using R = InvoiceDetailRecord;
  static const RecordLayout<R> layout{
      "InvoiceDetailRecord", kInvoiceDetailLength,
      {
          Field("status", 1, 1, K::Text, &R::status),
          Field("invoiceNumber", 2, 6, K::Text, &R::invoiceNumber),
          Field("recordMark", 8, 1, K::Text, &R::recordMark),
          Field("lineMark", 9, 1, K::Text, &R::lineMark),
          Field("lineType", 10, 2, K::Text, &R::lineType),
          Field("itemKey", 12, 19, K::Text, &R::itemKey),
          Field("description", 31, 160, K::Text, &R::description),
          Field("productCode", 191, 1, K::Text, &R::productCode),
          Field("unitOfMeasure", 192, 4, K::Text, &R::unitOfMeasure),
          Field("ordered", 196, 8, K::Double, &R::ordered),
          Field("shipped", 204, 8, K::Double, &R::shipped),
          Field("unitCost", 212, 8, K::Double, &R::unitCost),
          Field("entryFlag220", 220, 1, K::Text, &R::entryFlag220),
          Field("unitPrice", 221, 8, K::Double, &R::unitPrice),
          Field("amount", 229, 8, K::Double, &R::amount),
          Field("creditAccount", 237, 6, K::Text, &R::creditAccount),
          Field("debitAccount", 243, 6, K::Text, &R::debitAccount),
          Field("entryAmount249", 249, 8, K::Double, &R::entryAmount249),
          Field("taxStatus", 257, 1, K::Text, &R::taxStatus),
          Field("serialNumber", 258, 25, K::Text, &R::serialNumber),
          Field("entryText283", 283, 6, K::Text, &R::entryText283),
      }};
  return layout;
}

// The four lines of 45 end at position 182; the rest of the 287-byte record, 183-287, is not
// declared here.
const RecordLayout<InvoiceMessageRecord>& InvoiceMessageLayout() {
  using R = InvoiceMessageRecord;
  static const RecordLayout<R> layout{"InvoiceMessageRecord", kOptionsFileRecordLength,
                                      {
                                          Field("key", 1, 2, K::Text, &R::key),
                                          Field("lines", 3, 45, K::Text, &R::lines),
                                      }};
  return layout;
}

// The three literals of 17 fill 139-189, so literal6 starts at 190. Declared fields end at 243,
// leaving 244-287 undeclared.
const RecordLayout<InvoiceFormFirstRecord>& InvoiceFormFirstLayout() {
  using R = InvoiceFormFirstRecord;
  static const RecordLayout<R> layout{"InvoiceFormFirstRecord", kOptionsFileRecordLength,
                                      {
                                          Field("key", 1, 2, K::Text, &R::key),
                                          FormFlagsField(),
                                          Field("markers", 111, 27, K::Text, &R::markers),
                                          Field("boxCharacter", 138, 1, K::Text, &R::boxCharacter),
                                          Field("literals3to5", 139, 17, K::Text, &R::literals3to5),
                                          Field("literal6", 190, 14, K::Text, &R::literal6),
                                          Field("literal7", 204, 14, K::Text, &R::literal7),
                                          Field("literal8", 218, 13, K::Text, &R::literal8),
                                          Field("literal9", 231, 13, K::Text, &R::literal9),
                                      }};
  return layout;
}

// The literal block must end at 255 for itemSpacing to start at 256. The eleven numbers are two
// bytes each and end at 277; 278-287 are undeclared.
const RecordLayout<InvoiceFormSecondRecord>& InvoiceFormSecondLayout() {
  using R = InvoiceFormSecondRecord;
  static const RecordLayout<R> layout{"InvoiceFormSecondRecord", kOptionsFileRecordLength,
                                      {
                                          Field("key", 1, 2, K::Text, &R::key),
                                          FormLiteralsField(),
                                          Field("itemSpacing", 256, 2, K::Int16, &R::itemSpacing),
                                          Field("commentSpacing", 258, 2, K::Int16, &R::commentSpacing),
                                          Field("floatingTotals", 260, 2, K::Int16, &R::floatingTotals),
                                          Field("descriptionColumn", 262, 2, K::Int16, &R::descriptionColumn),
                                          Field("discountColumn", 264, 2, K::Int16, &R::discountColumn),
                                          Field("serialColumn", 266, 2, K::Int16, &R::serialColumn),
                                          Field("backorderColumn", 268, 2, K::Int16, &R::backorderColumn),
                                          Field("commentColumn", 270, 2, K::Int16, &R::commentColumn),
                                          Field("priceDecimals", 272, 2, K::Int16, &R::priceDecimals),
                                          Field("orderedDecimals", 274, 2, K::Int16, &R::orderedDecimals),
                                          Field("shippedDecimals", 276, 2, K::Int16, &R::shippedDecimals),
                                      }};
  return layout;
}

// InvoiceDetailKeysOf uses this to decide whether a line is filed under key 2, so changing the set
// also changes the keys expected for lines already on file. The match is exact: "SA" is an item
// line, while "ST" and "sa" are not.
bool IsItemLineType(std::string_view t) {
  return t == "SA" || t == "RE" || t == "SS" || t == "RS" || t == "SN" || t == "RN";
}

InvoiceHeaderRecord NewInvoiceHeader(const CustomerRecord& customer, std::string_view invoiceNumber, char kind,
                                     int16_t invoiceDate) {
  // Starts from the layout's blank record, which supplies the fields not assigned below: job
  // number, the texts of elements 8 and 13, the amounts, the total, the accepted flag and the
  // entry fields.
  InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
  h.status = kCurrentInvoice;
  // Padded to the field width so that the number in the record matches the number part of the
  // keys: "123" becomes "123" and three blanks.
  h.invoiceNumber = PadText(invoiceNumber, kInvoiceNumberLength);
  h.kind = kind;
  h.printed = 'N';
  h.invoiceDate = invoiceDate;
  h.customerId = customer.id;
  h.customerName = customer.name;
  h.address1 = customer.address1;
  h.address2 = customer.address2;
  h.cityState = customer.cityState;
  h.zip = customer.zip;
  // The ship-to address begins as a second copy of the customer's own and is held in separate
  // fields, so changing it on the invoice leaves the billing address as it was.
  h.shipToName = customer.name;
  h.shipToAddress1 = customer.address1;
  h.shipToAddress2 = customer.address2;
  h.shipToCityState = customer.cityState;
  h.shipToZip = customer.zip;
  // Set outright, so that "no date" does not rest on what a blank record holds in a day-number
  // field.
  h.element14Date = kNoDate;
  h.element9Date = kNoDate;
  h.salesperson = customer.salesperson;
  h.termsCode = customer.termsCode;
  h.taxCode = customer.taxCode;
  return h;
}

// Status "C" and number "123" give "C123" and three blanks, the 7 characters declared for key 1 in
// InvoicingFileDefinitionOf. An unpadded number would not match the stored key.
std::string InvoiceHeaderKey1(char status, std::string_view invoiceNumber) {
  return std::string(1, status) + PadText(invoiceNumber, kInvoiceNumberLength);
}
// As long as key 1 and led by the same status character, so the two cannot be told apart by
// length; the caller must pair each with the right key number.
std::string InvoiceHeaderKey2(char status, std::string_view customerId) {
  return std::string(1, status) + PadText(customerId, 6);
}
// Both keys lead with the status, so changing a header from "C" to "P" changes its place under
// both of them.
std::string InvoiceHeaderKey1Of(const InvoiceHeaderRecord& h) { return InvoiceHeaderKey1(h.status, h.invoiceNumber); }
std::string InvoiceHeaderKey2Of(const InvoiceHeaderRecord& h) { return InvoiceHeaderKey2(h.status, h.customerId); }
// Built by the header's key builder, so a header's key 1 is also the key its lines share; the
// detail file therefore allows duplicates on it.
std::string InvoiceDetailKey1(char status, std::string_view invoiceNumber) {
  return InvoiceHeaderKey1(status, invoiceNumber);
}
// 19 + 1 + 6 = 26 characters, led by the item so that an item's lines lie together. The status is
// not part of it: current and posted lines are mixed under this key, and a reader who needs one
// kind must look at the record's status.
std::string InvoiceDetailKey2(std::string_view itemKey, char productCode, std::string_view invoiceNumber) {
  return PadText(itemKey, 19) + std::string(1, productCode) + PadText(invoiceNumber, kInvoiceNumberLength);
}
std::string InvoiceDetailKey1Of(const InvoiceDetailRecord& l) { return InvoiceDetailKey1(l.status, l.invoiceNumber); }
std::string InvoiceDetailKey2Of(const InvoiceDetailRecord& l) {
  return InvoiceDetailKey2(l.itemKey, l.productCode, l.invoiceNumber);
}
// Key 1 comes first, then key 2 where there is one: an "SA" line gives two keys, a "CM" line one.
// The result follows the line type, so changing the type of a filed line can add or remove its key
// 2 entry.
std::vector<std::string> InvoiceDetailKeysOf(const InvoiceDetailRecord& l) {
  std::vector<std::string> keys = {InvoiceDetailKey1Of(l)};
  if (IsItemLineType(l.lineType)) keys.push_back(InvoiceDetailKey2Of(l));
  return keys;
}
// 1 + 6 + 6 = 13 characters. With the customer ahead of the number, a customer's repeating
// invoices lie together, and the same number may occur under two customers. The status is fixed at
// "C", not taken from a record.
std::string RepeatingInvoiceKey(std::string_view customerId, std::string_view invoiceNumber) {
  return std::string(1, kCurrentInvoice) + PadText(customerId, 6) + PadText(invoiceNumber, kInvoiceNumberLength);
}

// The digits in the keys do not follow the kind: 2 leads to "I4" and "I5", 3 to "I2" and "I3". The
// views point at string literals and stay valid after the call.
std::optional<FormLayoutKeys> FormLayoutKeysOf(int kind) {
  switch (kind) {
    case 1:
    case 4: return FormLayoutKeys{"I0", "I1"};
    case 2: return FormLayoutKeys{"I4", "I5"};
    case 3: return FormLayoutKeys{"I2", "I3"};
    default: return std::nullopt;
  }
}

// Each key is given as its length and whether duplicates are allowed, in key-number order. The
// lengths must equal what the key builders return: 7 for both header keys and for detail key 1, 26
// for detail key 2, 13 for the repeating files.
const ArFileDefinition& InvoicingFileDefinitionOf(InvoicingFile file) {
  static const ArFileDefinition kHeader{"INV", 201, kInvoiceHeaderLength, 2048, {{7, false}, {7, true}}};
  static const ArFileDefinition kDetail{"DET", 202, kInvoiceDetailLength, 2048, {{7, true}, {26, true}}};
  // A single key here, unique for headers and with duplicates for lines, since the lines of one
  // repeating invoice share their header's key.
  static const ArFileDefinition kRepeatingHeader{"RINV", 203, kInvoiceHeaderLength, 2048, {{13, false}}};
  static const ArFileDefinition kRepeatingDetail{"RDET", 204, kInvoiceDetailLength, 2048, {{13, true}}};
  // Same record length, block size and keys as the current pair, so records and keys carry over
  // unchanged; the base name and the file type differ.
  static const ArFileDefinition kNewHeader{"TINV", 159, kInvoiceHeaderLength, 2048, {{7, false}, {7, true}}};
  static const ArFileDefinition kNewDetail{"TDET", 160, kInvoiceDetailLength, 2048, {{7, true}, {26, true}}};
  // The names the current pair is moved to while a purge puts the new pair in place.
  static const ArFileDefinition kBackupHeader{"BINV", 201, kInvoiceHeaderLength, 2048, {{7, false}, {7, true}}};
  static const ArFileDefinition kBackupDetail{"BDET", 202, kInvoiceDetailLength, 2048, {{7, true}, {26, true}}};
  switch (file) {
    case InvoicingFile::Header: return kHeader;
    case InvoicingFile::Detail: return kDetail;
    case InvoicingFile::RepeatingHeader: return kRepeatingHeader;
    case InvoicingFile::RepeatingDetail: return kRepeatingDetail;
    case InvoicingFile::NewHeader: return kNewHeader;
    case InvoicingFile::NewDetail: return kNewDetail;
    case InvoicingFile::BackupHeader: return kBackupHeader;
    case InvoicingFile::BackupDetail: return kBackupDetail;
  }
  // Reached for a value outside the enumerators, as the function must return a reference to
  // something. A new enumerator needs its own case above, or it would be given the current header
  // file's definition and name.
  return kHeader;
}

std::string_view InvoicingFileCreateDescription(InvoicingFile file) {
  switch (file) {
    case InvoicingFile::Header: return "Current Invoice Header File";
    case InvoicingFile::Detail: return "Current Invoice Detail File";
    case InvoicingFile::RepeatingHeader: return "Repeating Invoice Header File";
    case InvoicingFile::RepeatingDetail: return "Repeating Invoice Detail File";
    case InvoicingFile::NewHeader: return "New Invoice Header File";
    case InvoicingFile::NewDetail: return "New Invoice Detail File";
    case InvoicingFile::BackupHeader: return "Old Invoice Header File";
    case InvoicingFile::BackupDetail: return "Old Invoice Detail File";
  }
  return "";
}

// Turns the RuntimeError by which DataFileName refuses a path or code into an empty result, which
// the caller must test before using the name; other exceptions pass through. With company "02" the
// repeating detail file becomes the path followed by "SIRDET.D02".
std::optional<std::string> InvoicingFileName(std::string_view dataPath, InvoicingFile file,
                                             std::string_view companyCode) {
  try {
    return DataFileName(dataPath, "SI", "", InvoicingFileDefinitionOf(file).base, companyCode);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace suite
