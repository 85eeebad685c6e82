// G/L distribution rules: the transaction types the file holds and which of them
// carry a product code, an account number as typed made into its stored form, the
// check of an account against the G/L chart of accounts, the listing's and the
// control report's lines, and the writes of a record.
//
// Invariants: an account is stored as its digits right-justified in 6; it has
// exactly the company's number of account digits (5 or 6); a main account typed
// short (below 1000) gets the sub-account "00". The types ST, CO, CI, SC and FR
// have a blank product code, every other type a product code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_records.h"

namespace suite {

// The types in their list order, each with its pick-list line.
struct DistributionType {
  std::string_view code;
  std::string_view line;  // "AD - Adjustment        <037>"
};
const std::vector<DistributionType>& DistributionTypes();
bool IsDistributionType(std::string_view type);
bool DistributionTypeHasProductCode(std::string_view type);

// The company's number of account digits (company record position 103): 6 when
// it says "6", else 5.
int CompanyAccountLength();

// `stored` = the account as the file keeps it; false when the typed number does not
// have `accountLength` digits once a short main account is made full (message 027).
bool NormaliseDistributionAccount(double typed, int accountLength, std::string& stored);

// Whether receivables posts to the general ledger: the general ledger installed
// and options position 29 "Y", with the chart of accounts open.
bool DistributionChecksChart();

enum class ChartCheck { Posting, Missing, NotPosting };
// The account (6 characters, right-justified) in the chart of accounts of
// `chartSlot`: its key entry must exist and end in "2 " (a posting account).
ChartCheck CheckChartAccount(int16_t chartSlot, const std::string& account);

// The listing's line of a record: type at column 4, product code at 11, credit
// account at 17, debit account at 25, description at 51.
std::string DistributionListingLine(const DistributionRecord& record);
// The control report's entry: one value per field (ADD, DELETE), or the new and
// old value of each (CHANGE, when `before` is given).
std::vector<std::string> DistributionReportLines(const DistributionRecord& record, const DistributionRecord* before,
                                                 const char* mode);

// One write as one unit: 0, 125 for an add of a key on file, or the failure.
int16_t WriteDistributionRecord(RecordWrite kind, const DistributionRecord& record);

}  // namespace suite
