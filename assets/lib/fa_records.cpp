// Fixed-asset record layouts, the class file codec and the file names; see fa_records.h.
#include "assets/lib/fa_records.h"

#include <cctype>
#include <charconv>

#include "common/records/data_names.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Converts fixed-asset data between structs and the bytes on disk, and holds the lookups, keys and
// file names that go with it. An asset record passes through two layouts: one for the fields of
// the asset itself, then the shared book layout once for each of its books. The class file is text
// and goes through ParseClassFile and FormatClassFile, which must agree on line and field order.
// The key builders and the creation blocks describe the same keys from two sides, so a new key
// length has to be set in both.
constexpr std::array<MethodInfo, 13> kMethods = {{
    {1, "ST-L", "straight line", 0},
    {2, "SYD", "sum of the years' digits", 0},
    {3, "ACRS", "accelerated cost recovery system", 0},
    {4, "AST-L", "ACRS straight line (alternate)", 0},
    {5, "DBA", "200% DB MACRS", 200},
    {6, "DBB", "declining balance", 175},
    {7, "DBC", "150% DB MACRS", 150},
    {8, "DBD", "declining balance", 125},
    {9, "DBE", "declining balance", 0},
    {10, "DBF", "declining balance", 0},
    {11, "DBG", "declining balance", 0},
    {12, "DBH", "declining balance", 0},
    {13, "DBI", "declining balance", 0},
}};


// Blanks around the digits are dropped and from_chars must use up all the rest: "07" and " 7" give
// 7, while "1x" and an empty field give 0. A caller cannot tell an unreadable field from a real
// zero.
int TwoDigitNumber(const std::string& digits) {
  int value = 0;
  const std::string t = TrimBoth(digits);
  if (t.empty()) return 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || ptr != t.data() + t.size()) return 0;
  return value;
}

}  // namespace

// The index is the number less 1, so the rows of kMethods must stay in number order without gaps:
// 5 reads index 4, the DBA row with 200. The range check has to come first because operator[] on
// the array makes none.
std::optional<MethodInfo> MethodByNumber(int method) {
  if (method < kFirstMethod || method > kLastMethod) return std::nullopt;
  return kMethods[static_cast<size_t>(method - 1)];
}
bool IsDecliningBalance(int method) { return method >= 5 && method <= kLastMethod; }
bool IsTableMethod(int method) { return method == 3 || method == 4; }

// The match is on exact case, so 'p' is refused, and so is the blank that an AssetClass starts
// with.
bool IsPropertyType(char type) { return type != '\0' && kPropertyTypes.find(type) != std::string_view::npos; }

// The views point at string literals, so they stay valid after the call.
std::string_view PropertyTypeName(char type) {
  switch (type) {
    case kPersonal: return "Personal";
    case kLuxuryAutomobile: return "Luxury Automobiles";
    case kCommercialRealEstate: return "Commercial Real Estate";
    case kResidentialRealEstate: return "Residential Real Estate";
    case kLand: return "Land";
    case kLowIncomeHousing: return "Low Income Housing";
    case kFarm: return "Farm";
    default: return {};
  }
}

// The double remainder brings the input into 0-99 first, even a negative one: 49 gives 2049, 1987
// gives 87 and so 1987 again, and -5 becomes 95 and so 1995.
int FullYearFromTwoDigits(int twoDigits) {
  const int y = ((twoDigits % 100) + 100) % 100;
  return y >= 50 ? 1900 + y : 2000 + y;
}

// Zero and negative values mean no switch year. Otherwise 99 gives 1999, 100 gives 2000 and 5
// gives 2005.
int SwitchYearFromStored(int stored) {
  if (stored <= 0) return 0;
  if (stored == 100) return 2000;
  return FullYearFromTwoDigits(stored);
}

// Only the last two digits survive, so the trip through SwitchYearFromStored returns the same year
// just for 1950-2049: 1995 is stored as 95 and comes back, but 1949 is stored as 49 and comes back
// as 2049.
int StoredFromSwitchYear(int fullYear) {
  if (fullYear <= 0) return 0;
  const int y = fullYear % 100;
  return y == 0 ? 100 : y;
}

// ---- Asset record ------------------------------------------------------------------------

const RecordLayout<AssetBook>& BookLayout() {
  // Offsets of the block are 0-based; positions here are offset + 1.
  static const RecordLayout<AssetBook> layout = {
      "asset book", kBookLength,
      {
          Field("taken this year", 1, 8, FieldKind::Double, &AssetBook::takenThisYear),
          Field("itc rate", 9, 2, FieldKind::Int16, &AssetBook::itcRate),
          Field("tefra code", 11, 1, FieldKind::Byte, &AssetBook::tefraCode),
          Field("section 179", 12, 8, FieldKind::Double, &AssetBook::section179),
          Field("original cost", 20, 8, FieldKind::Double, &AssetBook::originalCost),
          Field("salvage value", 28, 8, FieldKind::Double, &AssetBook::salvageValue),
          Field("tefra adjustment", 36, 8, FieldKind::Double, &AssetBook::tefraAdjustment),
          Field("method", 44, 1, FieldKind::Byte, &AssetBook::method),
          Field("life x 10", 45, 2, FieldKind::Int16, &AssetBook::lifeTimesTen),
          Field("accumulated", 47, 8, FieldKind::Double, &AssetBook::accumulated),
          Field("optional recovery period", 55, 2, FieldKind::Int16, &AssetBook::optionalRecoveryPeriod),
          Field("auto switch", 57, 1, FieldKind::Text, &AssetBook::autoSwitch),
          Field("switch year", 58, 2, FieldKind::Int16, &AssetBook::switchYearStored),
      }};
  // The fields follow each other without a gap and the last one ends at 59, the block length.
  // Widening one moves those after it, and with them the book positions in the asset record.
  return layout;
}

namespace {
const RecordLayout<AssetRecord>& AssetLayout() {
  static const RecordLayout<AssetRecord> layout = {
      "asset", kAssetRecordLength,
      {
          Field("asset code", 1, 6, FieldKind::Text, &AssetRecord::assetCode),
          Field("class code", 7, 6, FieldKind::Text, &AssetRecord::classCode),
          Field("description", 13, 25, FieldKind::Text, &AssetRecord::description),
          Field("serial number", 38, 10, FieldKind::Text, &AssetRecord::serialNumber),
          Field("acquisition date", 48, 2, FieldKind::DayNumber, &AssetRecord::acquisitionDate),
          Field("new or used", 50, 1, FieldKind::Text, &AssetRecord::newOrUsed),
          Field("gl department", 51, 2, FieldKind::Int16, &AssetRecord::glDepartment),
          Field("location", 53, 8, FieldKind::Text, &AssetRecord::location),
          Field("vendor name", 61, 15, FieldKind::Text, &AssetRecord::vendorName),
          Field("disposition date", 76, 2, FieldKind::DayNumber, &AssetRecord::dispositionDate),
          Field("sales price", 78, 8, FieldKind::Double, &AssetRecord::salesPrice),
          Field("amount", 86, 8, FieldKind::Double, &AssetRecord::amount),
          Field("post-1980 mark", 94, 3, FieldKind::Text, &AssetRecord::post1980Mark),
          // 97-98 blank; books at kBookPositions (99, 158, 217), packed by BookLayout.
          Field("mid-quarter flags", 276, 1, FieldKind::Text, &AssetRecord::midQuarter),
          // 279-300 blank
      }};
  // No field here covers 99-275, so packing or unpacking with this layout alone leaves the books
  // out. The flags start right behind the third book: 217 + 59 = 276.
  return layout;
}
}  // namespace

// The buffer must reach the start of the third book, index 216, once the asset layout is packed,
// because substr throws when its start lies past the end.
void PackAssetRecord(const AssetRecord& record, std::string& buffer) {
  // The flag is forced on a copy, so the caller's record stays as it was.
  AssetRecord r = record;
  r.midQuarter[kFinancialBook] = 'N';
  AssetLayout().Pack(r, buffer);
  for (int b = 0; b < kBookCount; ++b) {
    // Positions count from 1 and string indexes from 0: the book at 158 occupies indexes 157 to
    // 215. The block is cut out, packed and put back at equal length, so nothing behind it shifts.
    std::string block = buffer.substr(static_cast<size_t>(kBookPositions[b] - 1), kBookLength);
    BookLayout().Pack(r.books[static_cast<size_t>(b)], block);
    buffer.replace(static_cast<size_t>(kBookPositions[b] - 1), kBookLength, block);
  }
}

std::string PackAssetRecord(const AssetRecord& record) {
  // A fresh record starts as blanks, which is what the positions without a field then hold.
  std::string buffer(kAssetRecordLength, ' ');
  PackAssetRecord(record, buffer);
  return buffer;
}

// Reverses PackAssetRecord in the same two stages, asset fields first and then the books.
AssetRecord UnpackAssetRecord(std::string_view buffer) {
  AssetRecord r = AssetLayout().Unpack(buffer);
  for (int b = 0; b < kBookCount; ++b) {
    const size_t at = static_cast<size_t>(kBookPositions[b] - 1);
    // string_view::substr throws when the start is past the end, so a buffer that stops before a
    // book hands the layout an empty block. One that stops inside a book hands over the shorter
    // rest.
    std::string_view block = at < buffer.size() ? buffer.substr(at, kBookLength) : std::string_view{};
    r.books[static_cast<size_t>(b)] = BookLayout().Unpack(block);
  }
  // Forced on reading too, so a file that holds another value there cannot bring it into the
  // program.
  r.midQuarter[kFinancialBook] = 'N';
  return r;
}

// Starts from the layout's blank record and then sets the fields that need a definite value. The
// codes are padded to the widths the keys are built from.
AssetRecord NewAssetRecord(const std::string& assetCode, const std::string& classCode, const AssetBook& taxBook) {
  AssetRecord r = AssetLayout().Blank();
  r.assetCode = PadText(assetCode, 6);
  r.classCode = PadText(classCode, 6);
  r.newOrUsed = 'N';
  r.dispositionDate = -32768;
  // The whole book is copied, with the amounts already taken and accumulated; nothing is reset
  // here, so the caller passes a book that fits a new asset.
  for (auto& b : r.books) b = taxBook;
  r.midQuarter = {'N', 'N', 'N'};
  return r;
}

// The key lengths, 6 + 6, 6 + 6, 8 + 6 and 1, must match those in AssetFileCreateBlock. Padding
// each part keeps the second at a fixed place: code "A1" still leaves the class at index 6.
std::string AssetKey1(const AssetRecord& r) { return PadText(r.assetCode, 6) + PadText(r.classCode, 6); }
std::string AssetKey2(const AssetRecord& r) { return PadText(r.classCode, 6) + PadText(r.assetCode, 6); }
std::string AssetKey3(const AssetRecord& r) { return PadText(r.location, 8) + PadText(r.assetCode, 6); }
// The same for every record, which is why the creation block sets the duplicates entry of this key
// to 1.
std::string AssetKey4(const AssetRecord&) { return " "; }

// The header has the length of an asset record, and its fields cover just the first 26 bytes: 2
// for the integer and three times 8 for the totals.
const RecordLayout<AssetFileHeader>& AssetFileHeaderLayout() {
  static const RecordLayout<AssetFileHeader> layout = {
      "asset file header", kAssetRecordLength,
      {
          Field("zero", 1, 2, FieldKind::Int16, &AssetFileHeader::zero),
          Field("accumulated (cents)", 3, 8, FieldKind::Double, &AssetFileHeader::accumulatedCents),
          Field("original cost (cents)", 11, 8, FieldKind::Double, &AssetFileHeader::originalCostCents),
          Field("section 179 this year (cents)", 19, 8, FieldKind::Double,
                &AssetFileHeader::section179ThisYearCents),
      }};
  return layout;
}

// ---- Options -----------------------------------------------------------------------------

int FixedAssetOptions::FiscalYearEndMonthNumber() const { return TwoDigitNumber(fiscalYearEndMonth); }
int FixedAssetOptions::FirstBusinessMonthNumber() const { return TwoDigitNumber(firstBusinessMonth); }
// A blank or unreadable field counts as 0 in TwoDigitNumber and so comes out as 2000, the same as
// "00".
int FixedAssetOptions::FirstAccountingYearFull() const {
  return FullYearFromTwoDigits(TwoDigitNumber(firstAccountingYear));
}
int FixedAssetOptions::LastDepreciationYearFull() const {
  return FullYearFromTwoDigits(TwoDigitNumber(lastDepreciationYear));
}

// Positions 22, 48-59 and 81-128 belong to no field. Months, years and the period are stored as
// digits in text, not as binary numbers, hence the numeric views above.
const RecordLayout<FixedAssetOptions>& OptionsLayout() {
  static const RecordLayout<FixedAssetOptions> layout = {
      "fixed-asset options", kOptionsRecordLength,
      {
          Field("key", 1, 2, FieldKind::Text, &FixedAssetOptions::key),
          Field("controller password", 3, 8, FieldKind::Text, &FixedAssetOptions::controllerPassword),
          Field("operator password", 11, 8, FieldKind::Text, &FixedAssetOptions::operatorPassword),
          Field("use menus", 19, 1, FieldKind::Text, &FixedAssetOptions::useMenus),
          Field("allow changes", 20, 1, FieldKind::Text, &FixedAssetOptions::allowChanges),
          Field("opening flag", 21, 1, FieldKind::Text, &FixedAssetOptions::openingFlag),
          Field("current gl period", 23, 2, FieldKind::Text, &FixedAssetOptions::currentGlPeriod),
          Field("report to gl", 25, 1, FieldKind::Text, &FixedAssetOptions::reportToGl),
          Field("use department", 26, 1, FieldKind::Text, &FixedAssetOptions::useDepartment),
          Field("incorporated", 27, 1, FieldKind::Text, &FixedAssetOptions::incorporated),
          Field("fiscal year end month", 28, 2, FieldKind::Text, &FixedAssetOptions::fiscalYearEndMonth),
          Field("tax and financial the same", 30, 1, FieldKind::Text, &FixedAssetOptions::taxFinancialSame),
          Field("section 179 financial", 31, 1, FieldKind::Text, &FixedAssetOptions::section179Financial),
          Field("use optional tax", 32, 1, FieldKind::Text, &FixedAssetOptions::useOptionalTax),
          Field("convention", 33, 1, FieldKind::Text, &FixedAssetOptions::convention),
          Field("first business month", 34, 2, FieldKind::Text, &FixedAssetOptions::firstBusinessMonth),
          Field("first accounting year", 36, 2, FieldKind::Text, &FixedAssetOptions::firstAccountingYear),
          Field("last depreciation year", 38, 2, FieldKind::Text, &FixedAssetOptions::lastDepreciationYear),
          Field("gl transfer ending date", 40, 6, FieldKind::Text, &FixedAssetOptions::glTransferEndingDate),
          Field("transfer tax", 46, 1, FieldKind::Text, &FixedAssetOptions::transferTax),
          Field("optional book for amt", 47, 1, FieldKind::Text, &FixedAssetOptions::optionalBookForAmt),
          Field("backup flags", 60, 21, FieldKind::Text, &FixedAssetOptions::backupFlags),
      }};
  return layout;
}

// ---- Class file ------------------------------------------------------------------------------

namespace {

// Splits one comma-separated line: quoted text fields and plain numbers.
bool SplitLine(std::string_view line, std::vector<std::string>& fields) {
  // The caller's vector is emptied and reused, so after a false return it holds the fields read up
  // to the faulty one.
  fields.clear();
  size_t i = 0;
  // Each round reads one field and the comma behind it. After a trailing comma one more round adds
  // an empty field, so "1,2," gives three fields; an empty line gives one.
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      // Commas inside the quotes belong to the text and the blanks there are kept, while an
      // unquoted field is trimmed. There is no escape for a quote, so the next one ends the field.
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      field.assign(line.substr(i + 1, close - i - 1));
      i = close + 1;
      while (i < line.size() && line[i] == ' ') ++i;
    } else {
      const size_t comma = line.find(',', i);
      field = TrimBoth(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
      i = comma == std::string_view::npos ? line.size() : comma;
    }
    fields.push_back(field);
    if (i >= line.size()) return true;
    // Only a comma may follow a closing quote; anything else, as in "AB"C, makes the line invalid.
    if (line[i] != ',') return false;
    ++i;
  }
}

// An empty field is a valid 0, but letters, a leading plus sign or a number too large for int
// return false.
bool ParseInt(const std::string& text, int& value) {
  const std::string t = TrimBoth(text);
  if (t.empty()) {
    value = 0;
    return true;
  }
  // Accounts and percentages may be written "12300" or "12300.00" by older tools.
  const size_t point = t.find('.');
  // What follows the point is dropped unread, without rounding: "12300.00" gives 12300 and "12.9"
  // gives 12. With no digit before the point, as in ".5", the parse fails.
  const std::string whole = point == std::string::npos ? t : t.substr(0, point);
  auto [ptr, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
  return ec == std::errc() && ptr == whole.data() + whole.size();
}

// An account of exactly six characters is kept; any other reads as "     0".
std::string AccountField(const std::string& text) {
  const std::string t = TrimBoth(text);
  if (t.size() == 6) return t;
  // Six characters with blanks among them are kept as they stand: " 12300" trims to five but
  // passes here. The default "     0" passes the same way, so it survives being written and read
  // again.
  if (text.size() == 6) return text;
  return "     0";
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

ClassFileResult ParseClassFile(std::string_view text) {
  ClassFileResult result;
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Accepts both CR LF and plain LF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  // The classes filled before the fault stay in the result, so callers must look at ok before
  // using the table.
  auto damaged = [&] {
    result.ok = false;
    result.message = "class file damaged";
    return result;
  };
  std::vector<std::string> f;
  for (size_t c = 0; c < kClassCount; ++c) {
    if (c >= lines.size() || !SplitLine(lines[c], f) || f.size() < 3) return damaged();
    AssetClass& k = result.classes[c];
    k.code = PadText(f[0], 6);
    // A longer description is cut to 25 bytes without an error.
    k.description = f[1].substr(0, std::min<size_t>(f[1].size(), 25));
    k.propertyType = f[2].empty() ? ' ' : f[2][0];
  }
  for (size_t c = 0; c < kClassCount; ++c) {
    const size_t n = kClassCount + c;
    if (n >= lines.size() || !SplitLine(lines[n], f) || f.size() < 9) return damaged();
    AssetClass& k = result.classes[c];
    for (size_t d = 0; d < 3; ++d) {
      // Percentages and accounts alternate, so d = 2 reads fields 4 and 5, and the three single
      // accounts follow at 6 to 8.
      if (!ParseInt(f[d * 2], k.percent[d])) return damaged();
      k.expenseAccount[d] = AccountField(f[d * 2 + 1]);
    }
    k.accumulatedAccount = AccountField(f[6]);
    k.lossAccount = AccountField(f[7]);
    k.gainAccount = AccountField(f[8]);
  }
  result.ok = true;
  return result;
}

// Writes the two blocks in the order ParseClassFile reads them. On an error the text built so far
// is thrown away, so a caller must test error and not save the empty result.
std::string FormatClassFile(const ClassTable& classes, std::string& error) {
  error.clear();
  // A quoted field may hold commas; a double quote or a line break would end it.
  auto writable = [](const std::string& t) { return t.find_first_of("\"\r\n") == std::string::npos; };
  std::string out;
  for (const auto& k : classes) {
    const std::string type(1, k.propertyType);
    if (!writable(k.code) || !writable(k.description) || !writable(type)) {
      error = "A class code or description may not hold quotation marks";
      return {};
    }
    out += Quote(PadText(k.code, 6)) + "," + Quote(TrimRight(k.description)) + "," + Quote(type) + "\r\n";
  }
  for (const auto& k : classes) {
    for (const auto* a : {&k.expenseAccount[0], &k.expenseAccount[1], &k.expenseAccount[2], &k.accumulatedAccount,
                          &k.lossAccount, &k.gainAccount}) {
      // The account is tested as entered, before AccountField. Otherwise one of the wrong length
      // holding a quote would silently be written as "     0" instead of being refused.
      if (!writable(*a)) {
        error = "An account may not hold quotation marks";
        return {};
      }
    }
    out += std::to_string(k.percent[0]) + "," + Quote(AccountField(k.expenseAccount[0])) + "," +
           std::to_string(k.percent[1]) + "," + Quote(AccountField(k.expenseAccount[1])) + "," +
           std::to_string(k.percent[2]) + "," + Quote(AccountField(k.expenseAccount[2])) + "," +
           Quote(AccountField(k.accumulatedAccount)) + "," + Quote(AccountField(k.lossAccount)) + "," +
           Quote(AccountField(k.gainAccount)) + "\r\n";
  }
  return out;
}

// The pointer leads into the caller's table and is valid only as long as that table is. If two
// classes share a code, the first one wins.
const AssetClass* FindClass(const ClassTable& classes, std::string_view code) {
  const std::string wanted = PadText(code, 6);
  // Without this test a blank code would match the first class slot whose code is blank.
  if (TrimRight(wanted).empty()) return nullptr;
  for (const auto& k : classes)
    if (PadText(k.code, 6) == wanted) return &k;
  return nullptr;
}

// ---- File names -------------------------------------------------------------------------------

std::string AssetFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "FA", "", "ASSET", company);
}
std::string OptionsFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "FA", "", "COMP", company);
}
std::string ClassFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "FA", "", "CLS", company);
}
std::string TaxTableFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "FA", "", "TAX", company);
}
std::string AssetFileDescription(std::string_view company) {
  return "Fixed Assets File For Company " + std::string(company);
}
std::string OptionsFileDescription(std::string_view company) {
  return "Fixed Assets Options File For " + std::string(company);
}
std::string TaxTableFileDescription(std::string_view company) {
  return "Fixed Assets Tax File For Company " + std::string(company);
}

FileCreateBlock AssetFileCreateBlock(std::string_view dataPath, std::string_view company) {
  FileCreateBlock b;
  b.CreateFileName = AssetFileName(dataPath, company);
  b.CreateFileType = 350;
  b.CreateRecordLength = kAssetRecordLength;
  b.CreateBlockSize = 2048;
  // The three arrays run in parallel, one entry per key in the order AssetKey1 to AssetKey4.
  // Location plus code gives the 14.
  constexpr std::array<int16_t, 4> lengths{12, 12, 14, 1};
  constexpr std::array<int16_t, 4> kinds{12, 12, 0, 12};
  constexpr std::array<int16_t, 4> duplicates{0, 0, 0, 1};
  for (size_t k = 0; k < lengths.size(); ++k) {
    b.CreateKeyLength[k] = lengths[k];
    b.CreateKeyKind[k] = kinds[k];
    b.CreateKeyDuplicates[k] = duplicates[k];
  }
  return b;
}

FileCreateBlock OptionsFileCreateBlock(std::string_view dataPath, std::string_view company) {
  FileCreateBlock b;
  b.CreateFileName = OptionsFileName(dataPath, company);
  b.CreateFileType = 350;
  b.CreateRecordLength = kOptionsRecordLength;
  b.CreateBlockSize = 1024;
  // The single key is as long as the two-character key field at position 1 of the options record.
  b.CreateKeyLength[0] = 2;
  b.CreateKeyKind[0] = 12;
  b.CreateKeyDuplicates[0] = 0;
  return b;
}

}  // namespace suite
