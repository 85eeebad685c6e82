// Layouts of the suite-wide records and the shared copies the openers fill.
#include "common/records/suite_records.h"

#include "runtime/core/text.h"

namespace suite {

// Built on the first call and shared from then on, so callers get a reference that stays valid
// until the program ends. Field takes a 1-based start and a width: code fills positions 1 to 2, so
// name starts at 3 and, being 25 wide, is followed by address at 28.
const RecordLayout<CompanyRecord>& CompanyRecordLayout() {
  static const RecordLayout<CompanyRecord> layout = {
      "company", kCompanyRecordLength,
      {
          Field("code", 1, 2, FieldKind::Text, &CompanyRecord::code),
          Field("name", 3, 25, FieldKind::Text, &CompanyRecord::name),
          Field("address", 28, 25, FieldKind::Text, &CompanyRecord::address),
          Field("accountLength", 103, 1, FieldKind::Text, &CompanyRecord::accountLength),
          Field("position104", 104, 1, FieldKind::Text, &CompanyRecord::position104),
          Field("positions105to109", 105, 5, FieldKind::Text, &CompanyRecord::positions105to109),
          Field("installed", 110, 1, FieldKind::Text, &CompanyRecord::installed),
          Field("moduleDataPath", 130, kModulePathWidth, FieldKind::Text, &CompanyRecord::moduleDataPath),
      }};
  return layout;
}

// The first two fields, positions 1 to 4, are the parts that PrinterAssignmentKey joins, so a
// change to either width must be made in both places.
const RecordLayout<PrinterAssignmentRecord>& PrinterAssignmentRecordLayout() {
  static const RecordLayout<PrinterAssignmentRecord> layout = {
      "printer assignment", kPrinterAssignmentRecordLength,
      {
          Field("terminalId", 1, 2, FieldKind::Text, &PrinterAssignmentRecord::terminalId),
          Field("moduleCode", 3, 2, FieldKind::Text, &PrinterAssignmentRecord::moduleCode),
          Field("printerNumber", 5, 1, FieldKind::Text, &PrinterAssignmentRecord::printerNumber),
      }};
  return layout;
}

// The directory is a fixed 30 characters wide; FindPointOfSaleDirectory trims it after unpacking.
const RecordLayout<SupplementalCompanyRecord>& SupplementalCompanyRecordLayout() {
  static const RecordLayout<SupplementalCompanyRecord> layout = {
      "supplemental company", kSupplementalCompanyRecordLength,
      {
          Field("productCode", 1, 2, FieldKind::Text, &SupplementalCompanyRecord::productCode),
          Field("companyCode", 3, 2, FieldKind::Text, &SupplementalCompanyRecord::companyCode),
          Field("directory", 5, 30, FieldKind::Text, &SupplementalCompanyRecord::directory),
      }};
  return layout;
}

std::string CompanyRecordKey(std::string_view companyCode) { return std::string(companyCode); }

// The terminal is brought to 2 characters so that the module code starts at position 3, as in the
// record. Terminal "01" with module "SI" gives "01AR".
std::string PrinterAssignmentKey(std::string_view terminalId, std::string_view moduleCode) {
  return PadText(terminalId, 2) + std::string(PrinterModuleFor(moduleCode));
}

// SI shares the printer assignments of AR; any other code comes back unchanged. In that case the
// result is a view of the caller's text and must not outlive it.
std::string_view PrinterModuleFor(std::string_view moduleCode) {
  return moduleCode == "SI" ? std::string_view("AR") : moduleCode;
}

// Fields not set here keep what Blank gives them, the module data paths among them. No module
// counts as installed until its mark is changed.
CompanyRecord NewCompanyRecord(std::string_view code, std::string_view name) {
  CompanyRecord record = CompanyRecordLayout().Blank();
  record.code = std::string(code);
  record.name = std::string(name);
  record.accountLength = '5';
  for (int k = 0; k < kModuleCount; ++k) record.installed[static_cast<size_t>(k)] = kModuleNotInstalled;
  return record;
}

// One instance for the whole program, created on first use. It is returned by reference without
// locking, so a change made through it is seen by every later caller.
SuiteRecordCopies& SuiteCopies() {
  static SuiteRecordCopies copies;
  return copies;
}

// Replaces the values of the previous company but leaves PrinterNumber and PointOfSaleDirectory
// alone. Index k is the module number less 1.
void CopyCompanyRecord(const CompanyRecord& record) {
  SuiteRecordCopies& copies = SuiteCopies();
  copies.CompanyName = record.name;
  copies.CompanyAddress = record.address;
  copies.AccountLength = record.accountLength;
  copies.CompanyPosition104 = record.position104;
  copies.CompanyPositions105to109 = record.positions105to109;
  for (size_t k = 0; k < static_cast<size_t>(kModuleCount); ++k) {
    copies.InstalledModules[k] = record.installed[k];
    // Paths lose their padding here, while the name and address are copied as they stand in the
    // record.
    copies.ModuleDataPath[k] = TrimRight(record.moduleDataPath[k]);
  }
}

void CopyPrinterNumbers(const PrinterAssignmentRecord& record) {
  SuiteCopies().PrinterNumber = record.printerNumber;
}

}  // namespace suite
