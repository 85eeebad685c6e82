// The fixed-asset files of a new company; see fa_company_files.h.
#include "assets/lib/fa_company_files.h"

#include <chrono>
#include <cmath>
#include <vector>

#include "assets/lib/depreciation.h"
#include "assets/lib/fa_plain_files.h"
#include "assets/lib/fa_tax_table.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

// Slots while the files are made: the options file, then the asset file.
constexpr int16_t kOptionsSlot = 1;
// OpenAlone puts the first name of its list in slot 1 and the second in slot 2, so the list passed
// to it must keep the order options, then assets.
constexpr int16_t kAssetSlot = 2;

// The second remainder keeps a negative year in range: -1 gives -1, then 99, so "99". The century
// is lost: 1990 and 2090 both give "90".
std::string TwoDigits(int year) {
  const int y = ((year % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + y / 10)) + static_cast<char>('0' + y % 10);
}

// The system clock counts in UTC, so within hours of New Year this can differ from the local
// calendar year.
int ThisYear() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

// The resize pads a short code with blanks to six characters and would cut a longer one, so codes
// must differ within their first six. Land keeps the blank record's percentages and accounts;
// other types charge 100 percent to the first expense account.
AssetClass Class(const char* code, const char* description, char type, const char* expense,
                 const char* accumulated) {
  AssetClass k;
  k.code = code;
  k.code.resize(6, ' ');
  k.description = description;
  k.propertyType = type;
  if (type != kLand) {
    k.percent = {100, 0, 0};
    k.expenseAccount[0] = expense;
    k.accumulatedAccount = accumulated;
    k.lossAccount = " 81000";
    k.gainAccount = " 71000";
  }
  return k;
}

// Replaces whatever was open: files are closed before the slot names change, and the list then
// fills the slots from 1 up in exclusive mode. Only the status is returned; the number of the slot
// that failed is dropped.
int16_t OpenAlone(const std::vector<std::pair<std::string, std::string>>& files) {
  auto& s = Shared();
  CloseAllFiles();
  for (size_t k = 0; k < files.size(); ++k) {
    s.Files.FileName[k + 1] = files[k].first;
    s.Files.FileDescription[k + 1] = files[k].second;
    s.Files.FileMode[k + 1] = kModeExclusive;
  }
  // With two files this clears from slot 3 on, so that names left by earlier work do not stay in
  // the slot table beside the new ones.
  ClearSlotNamesFrom(files.size() + 1);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  return status;
}

struct DemoAsset {
  const char* code;
  const char* classCode;
  const char* description;
  const char* serial;
  CivilDate acquired;
  const char* location;
  const char* vendor;
  int method;
  // Tenths of a year, so that half years fit a whole number: 315 is 31.5 years.
  int lifeTimesTen;
  double cost;
  int optionalRecoveryPeriod = 0;
  CivilDate disposed = {0, 0, 0};  // year 0: not disposed
  double salesPrice = 0;
};

// Accumulated depreciation of a book through the last depreciation year.
double AccumulatedThrough(const AssetRecord& asset, int book, const FixedAssetOptions& options,
                          const ClassTable& classes, const TaxTables& table) {
  // The whole schedule is recomputed and summed from the acquisition year through the last
  // depreciation year, inclusive. For the network server, acquired in November 1998, with a last
  // year of 1998, that is the first year's amount alone.
  const DepreciationResult r = CalculateDepreciation(DepreciationInputFor(asset, book, options, classes, &table));
  return r.TotalThroughFiscalYear(options.LastDepreciationYearFull());
}

// Needs the asset file open in its slot and the options already final, since the last depreciation
// year decides the accumulated amounts. It stops at the first record that cannot be added; the
// caller then removes the files, so half-summed header totals are never written.
int16_t AddDemoAssets(const FixedAssetOptions& options, const ClassTable& classes, const TaxTables& table,
                      AssetFileHeader& header) {
  const DemoAsset demo[] = {
      // Sold in the demo's current depreciation year, for the year-end schedules.
      {"BLDG01", "BLDG", "Warehouse, 40 Quay Road", "", {1992, 2, 10}, "QUAY", "Harbour Realty", 1, 315, 240000.00, 0,
       {1999, 6, 30}, 230000.00},
      {"LAND01", "LAND", "Land under warehouse", "", {1992, 2, 10}, "QUAY", "Harbour Realty", 1, 0, 60000.00},
      {"DESK01", "FURN", "Office desks and chairs", "", {1995, 3, 15}, "OFFICE", "Elmwood Interiors", 5, 70,
       4800.00},
      {"TRUCK1", "TRUCK", "Delivery truck, 2-ton", "1FDX4477", {1997, 6, 2}, "YARD", "Port Elms Motors", 5, 50,
       32000.00},
      {"COMP01", "COMPUT", "Network server", "SRV-20931", {1998, 11, 20}, "OFFICE", "Quayside Systems", 5, 50,
       6500.00},
      // Two assets of the ACRS years: a shop on the 15-year real-property table and a
      // car under the luxury-automobile limits of its date (five years of them).
      {"SHOP84", "BLDG", "Repair shop, 12 Mill Lane", "", {1984, 2, 10}, "MILL", "Harbour Realty", 3, 150,
       100000.00},
      {"CAR85", "AUTO", "Company sedan", "1G4AH5", {1985, 6, 1}, "YARD", "Port Elms Motors", 3, 30, 20000.00, 5},
  };
  for (const DemoAsset& d : demo) {
    AssetBook tax;
    tax.method = d.method;
    tax.lifeTimesTen = static_cast<int16_t>(d.lifeTimesTen);
    tax.originalCost = d.cost;
    tax.optionalRecoveryPeriod = static_cast<int16_t>(d.optionalRecoveryPeriod);
    tax.autoSwitch = IsDecliningBalance(d.method) ? 'Y' : 'N';
    AssetRecord a = NewAssetRecord(d.code, d.classCode, tax);
    a.description = d.description;
    a.serialNumber = d.serial;
    // The converted date is used without a test, so each row of the demo table must hold a date
    // that converts.
    a.acquisitionDate = *DayNumberFromCivil(d.acquired);
    a.location = d.location;
    a.vendorName = d.vendor;
    if (d.disposed.year != 0) {
      a.dispositionDate = *DayNumberFromCivil(d.disposed);
      a.salesPrice = d.salesPrice;
    }
    if (IsDecliningBalance(d.method)) {
      // Runs before the accumulated amounts are computed, because the schedule depends on the
      // stored switch year. Each book gets its own proposal; 0, for no gain from switching, goes
      // through the same conversion to the stored form.
      for (int b = 0; b < kBookCount; ++b) {
        const int year = ProposeSwitchYear(DepreciationInputFor(a, b, options, classes, &table));
        a.books[static_cast<size_t>(b)].switchYearStored = static_cast<int16_t>(StoredFromSwitchYear(year));
      }
    }
    for (int b = 0; b < kBookCount; ++b)
      a.books[static_cast<size_t>(b)].accumulated = AccumulatedThrough(a, b, options, classes, table);
    const int16_t status = AddRecordWithKeys(kAssetSlot, PackAssetRecord(a), {AssetKey1(a), AssetKey2(a), AssetKey3(a), AssetKey4(a)});
    if (status != kStatusOk) return status;
    // The header sums the tax book only, in whole cents. A sold asset still counts: the seven demo
    // costs come to 463,300.00, stored as 46330000.
    header.accumulatedCents += RoundToPlaces(a.books[kTaxBook].accumulated * 100, 0);
    header.originalCostCents += RoundToPlaces(a.books[kTaxBook].originalCost * 100, 0);
  }
  return kStatusOk;
}

}  // namespace

FixedAssetOptions DefaultFixedAssetOptions(int setUpYear) {
  FixedAssetOptions o = OptionsLayout().Blank();
  o.key = "FA";
  o.useMenus = 'Y';
  o.allowChanges = 'Y';
  o.openingFlag = 'N';
  o.currentGlPeriod = "01";
  o.reportToGl = 'N';
  o.useDepartment = 'N';
  o.incorporated = 'N';
  o.fiscalYearEndMonth = "12";
  o.taxFinancialSame = 'Y';
  o.section179Financial = 'N';
  o.useOptionalTax = 'N';
  o.convention = '2';
  o.firstBusinessMonth = "01";
  // The last depreciation year is one before the first accounting year, so a new company starts
  // with nothing depreciated: set up in 2000, it holds "00" and "99".
  o.firstAccountingYear = TwoDigits(setUpYear);
  o.lastDepreciationYear = TwoDigits(setUpYear - 1);
  o.glTransferEndingDate = "";
  o.transferTax = 'N';
  o.optionalBookForAmt = 'N';
  o.backupFlags = "NNNNN";
  return o;
}

// The demo assets refer to these codes, and the property type found here steers their calculation:
// the sedan reaches the automobile limits only because AUTO is of the luxury type.
ClassTable DefaultAssetClasses() {
  return {
      Class("BLDG", "Buildings", kCommercialRealEstate, " 61500", " 17500"),
      Class("EQUIP", "Machinery and Equipment", kPersonal, " 61500", " 17600"),
      Class("FURN", "Furniture and Fixtures", kPersonal, " 61500", " 17700"),
      Class("TRUCK", "Trucks and Trailers", kPersonal, " 61600", " 17800"),
      Class("AUTO", "Passenger Automobiles", kLuxuryAutomobile, " 61600", " 17900"),
      Class("COMPUT", "Computers", kPersonal, " 61500", " 17600"),
      Class("RENTAL", "Rental Houses", kResidentialRealEstate, " 61700", " 17500"),
      Class("LAND", "Land", kLand, "", ""),
  };
}

// Returns a file status. Everything that can be refused is checked before the first file is made;
// from then on each failure goes through undo. Files the caller had open are closed on the way.
int CreateFixedAssetsCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData) {
  std::string optionsName, assetName, className, taxName;
  try {
    optionsName = OptionsFileName(dataPath, companyCode);
    assetName = AssetFileName(dataPath, companyCode);
    className = ClassFileName(dataPath, companyCode);
    taxName = TaxTableFileName(dataPath, companyCode);
  } catch (const std::exception&) {
    return kStatusBadName;
  }
  // A company whose files exist keeps them: nothing is created over them.
  for (const std::string* name : {&optionsName, &assetName, &className, &taxName}) {
    // Starts nonzero, so only a 0 set by the call counts as an existing file.
    int result = 2;
    FileExists(*name, result);
    if (result == 0) return kStatusExists;
  }
  const TaxTableParse table = ParseTaxTableSource(ShippedTaxTableSource());
  if (!table.ok) return kStatusCorrupt;

  // What this call made is removed again when a later step fails, so a failed set-up
  // can simply be run again.
  std::vector<std::pair<std::string, bool>> made;  // name, keyed
  // Files must be closed before they can be deleted. A name joins the list only once its file was
  // made here, so no other file is removed, and deletion errors are dropped to keep the first
  // failure as the result.
  auto undo = [&](int16_t failure) {
    CloseAllFiles();
    for (const auto& [name, keyed] : made) {
      int16_t ignored = 0;
      if (keyed) DeleteKeyedFile(name, ignored); else KillFile(name, ignored);
    }
    return failure;
  };

  CloseAllFiles();
  int16_t status = 0;
  CreateKeyedFile(OptionsFileCreateBlock(dataPath, companyCode), status);
  if (status != kStatusOk) return undo(status);
  made.emplace_back(optionsName, true);
  CreateKeyedFile(AssetFileCreateBlock(dataPath, companyCode), status);
  if (status != kStatusOk) return undo(status);
  made.emplace_back(assetName, true);
  // The same bytes are written to disk and parsed for the demo assets, so their amounts agree with
  // the file the company will read.
  const std::string taxBytes = BuildTaxTableFile(table.source);
  if ((status = WritePlainFile(taxName, taxBytes, false)) != kStatusOk) return undo(status);
  made.emplace_back(taxName, false);
  const ClassTable classes = DefaultAssetClasses();
  std::string error;
  if ((status = WritePlainFile(className, FormatClassFile(classes, error), false)) != kStatusOk) return undo(status);
  made.emplace_back(className, false);

  // The demo has fixed years, so its figures do not depend on today's date. Replacing "89" by "98"
  // below makes 1999, the year the warehouse is sold, the next to depreciate.
  FixedAssetOptions options = DefaultFixedAssetOptions(withDemoData ? 1990 : ThisYear());
  if (withDemoData) options.lastDepreciationYear = "98";
  status = OpenAlone({{optionsName, OptionsFileDescription(companyCode)}, {assetName, AssetFileDescription(companyCode)}});
  if (status != kStatusOk) return undo(status);
  status = AddRecordWithKeys(kOptionsSlot, OptionsLayout().Pack(options), {"FA"});
  AssetFileHeader header;
  if (status == kStatusOk && withDemoData) status = AddDemoAssets(options, classes, TaxTablesFromBytes(taxBytes), header);
  if (status == kStatusOk) {
    // The header of one record length: 0, then the three totals in hundredths.
    RewriteHeaderRecord(Shared().Files.FileHandle[kAssetSlot], AssetFileHeaderLayout().Pack(header), status);
  }
  if (status != kStatusOk) return undo(status);
  CloseAllFiles();
  return kStatusOk;
}

}  // namespace suite
