// G/L distribution rules; see distribution_rules.h.
#include "receivables/duekeep/distribution_rules.h"

#include <cmath>
#include <cstdlib>

#include "common/records/suite_records.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "receivables/lib/ar_maintenance.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

// Holds the checks a distribution record must pass and turns a record into print lines and a file
// write. An account moves through here in two steps: NormaliseDistributionAccount brings the typed
// number to six characters, and CheckChartAccount looks for that text in the chart, which applies
// where DistributionChecksChart is true. Type questions are answered from a fixed table and a
// fixed list of exceptions. Account length, options and file slots come from shared program state
// at the time of the call, so the company and options records must be loaded first.
constexpr int kGeneralLedger = 1;  // module number, suite order
constexpr size_t kAccountWidth = 6;

// Columns count from 1: on an empty line, column 4 puts three blanks before the text. A line
// already longer than that is not cut, so an overlong value pushes what follows to the right.
std::string Column(std::string line, size_t column, std::string_view text) {
  if (line.size() < column - 1) line.resize(column - 1, ' ');
  return line + std::string(text);
}

}  // namespace

const std::vector<DistributionType>& DistributionTypes() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference.
  static const std::vector<DistributionType> types = {
      {"AD", "AD - Adjustment        <037>"}, {"BD", "BD - Bad Debt          <041>"},
      {"CI", "CI - City Tax          <041>"}, {"CO", "CO - County Tax        <041>"},
      {"CP", "CP - Cost of Product   <041>"}, {"CR", "CR - Credit            <041>"},
      {"CS", "CS - Cost of Service   <041>"}, {"EP", "EP - E.P. Discount     <041>"},
      {"FR", "FR - Freight           <041>"}, {"MC", "MC - Misc. Credit      <041>"},
      {"MD", "MD - Misc. Debit       <041>"}, {"PA", "PA - Payment           <041>"},
      {"RE", "RE - Return            <041>"}, {"RS", "RS - Return of Service <041>"},
      {"SA", "SA - Sale              <041>"}, {"SC", "SC - Service Charge    <041>"},
      {"SS", "SS - Sale of Service   <041>"}, {"ST", "ST - State Tax         <041>"}};
  return types;
}

bool IsDistributionType(std::string_view type) {
  // The match is exact: lower case or a trailing blank makes a code unknown.
  for (const DistributionType& t : DistributionTypes())
    if (t.code == type) return true;
  return false;
}

bool DistributionTypeHasProductCode(std::string_view type) {
  // This tests the exceptions alone, so an unknown or blank type also gives true. Use
  // IsDistributionType first where the type is not yet checked.
  return type != "ST" && type != "CO" && type != "CI" && type != "SC" && type != "FR";
}

int CompanyAccountLength() { return SuiteCopies().AccountLength == '6' ? 6 : 5; }

bool NormaliseDistributionAccount(double typed, int accountLength, std::string& stored) {
  // The finite test and the 1e6 limit come before the conversion, so lround gets a value it can
  // hold and the digits fit in six places. A fraction such as 4000.5 is refused.
  if (!std::isfinite(typed) || typed < 0 || typed >= 1e6 || typed != std::floor(typed)) return false;
  long account = std::lround(typed);
  // With 5 digits, 400 becomes 40000 and is stored as " 40000"; 4000 is not extended and fails the
  // length test below. Zero stays a single digit and fails too.
  if (account < 1000) account *= 100;
  const std::string digits = std::to_string(account);
  if (static_cast<int>(digits.size()) != accountLength) return false;
  // `stored` is set on success alone; after a false return the caller still has its old value.
  stored = std::string(kAccountWidth - digits.size(), ' ') + digits;
  return true;
}

bool DistributionChecksChart() {
  const auto& ar = ArShared();
  // The module table counts from 0 while module numbers count from 1, hence the subtraction.
  return SuiteCopies().InstalledModules[kGeneralLedger - 1] == 'Y' && ar.Options.glInterface == 'Y' &&
         ar.GLAccountFileSlot > 0;
}

ChartCheck CheckChartAccount(int16_t chartSlot, const std::string& account) {
  auto& s = Shared();
  // The slot indexes the shared arrays below, so one out of range is answered as Missing before
  // they are touched.
  if (chartSlot < 1 || chartSlot > kFileSlots) return ChartCheck::Missing;
  const std::string key = account.size() >= kAccountWidth ? account.substr(0, kAccountWidth)
                                                           : std::string(kAccountWidth - account.size(), ' ') + account;
  // The search leaves the shared current slot, key number and key value changed; a caller that
  // depends on them must set them again.
  s.FileSlot = chartSlot;
  s.Files.KeyNumber[static_cast<size_t>(chartSlot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(chartSlot)] = key;
  // The index entry holds more text after the account, so the search asks for the first entry at
  // or above the six characters.
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  // A key-not-found status is let through, because the comparison below decides; other failures
  // count as Missing.
  if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) return ChartCheck::Missing;
  const std::string& found = s.Files.KeyValue[static_cast<size_t>(chartSlot)];
  // The search can stop at the next higher account: asking for " 40000" and landing on " 40100" is
  // Missing.
  if (found.compare(0, kAccountWidth, key) != 0) return ChartCheck::Missing;
  // The length test keeps the two-character ending from overlapping the account digits.
  return found.size() >= kAccountWidth + 2 && found.compare(found.size() - 2, 2, "2 ") == 0 ? ChartCheck::Posting
                                                                                           : ChartCheck::NotPosting;
}

std::string DistributionListingLine(const DistributionRecord& r) {
  std::string line = Column("", 4, r.transactionType);
  line = Column(line, 11, std::string(1, r.productCode));
  line = Column(line, 17, r.creditAccount);
  line = Column(line, 25, r.debitAccount);
  line = Column(line, 51, r.description);
  return TrimTrailingBlanks(line);
}

std::vector<std::string> DistributionReportLines(const DistributionRecord& r, const DistributionRecord* before,
                                                 const char* mode) {
  // The labels and the values below are matched by position, so a field added or moved in one must
  // be added or moved in the other.
  const char* labels[] = {"Transaction Type....: ", "Product Code........: ", "Description.........: ",
                          "Sales Credit Account: ", "Sales Debit  Account: "};
  auto values = [](const DistributionRecord& d) {
    return std::vector<std::string>{d.transactionType, std::string(1, d.productCode), d.description, d.creditAccount,
                                    d.debitAccount};
  };
  std::vector<std::string> lines = {std::string("MAINTAIN DISTRIBUTION CONTROL REPORT - ") + mode};
  const std::vector<std::string> now = values(r);
  if (before) {
    // The widths 24 and 25 are repeated in the lines below, which keeps new values under their
    // heading from column 25 and old values from column 50.
    lines.push_back(std::string(24, ' ') + PadText("NEW VALUE", 25) + "OLD VALUE");
    const std::vector<std::string> old = values(*before);
    for (size_t k = 0; k < now.size(); ++k)
      lines.push_back(TrimTrailingBlanks(PadText(labels[k], 24) + PadText(now[k], 25) + old[k]));
  } else {
    for (size_t k = 0; k < now.size(); ++k) lines.push_back(TrimTrailingBlanks(labels[k] + now[k]));
  }
  return lines;
}

int16_t WriteDistributionRecord(RecordWrite kind, const DistributionRecord& record) {
  // The key is built from the record itself, so type and product code must be final before the
  // call.
  return WriteSingleKeyRecord(kind, ArShared().DistributionFileSlot,
                              DistributionKey(record.transactionType, record.productCode), DistributionLayout(), record);
}

}  // namespace suite
