// Point-of-sale presence: the scan of the supplemental company file.
#include "common/records/point_of_sale.h"

#include "common/records/data_names.h"
#include "common/records/suite_records.h"

namespace suite {

std::optional<std::string> FindPointOfSaleDirectory(const ReadNumberedRecord& read,
                                                    std::string_view companyCode) {
  std::string buffer;
  // The first matching record wins, and the first failed read ends the scan, so records after a
  // gap are not looked at.
  for (int32_t number = 1; read(number, buffer); ++number) {
    const SupplementalCompanyRecord record = SupplementalCompanyRecordLayout().Unpack(buffer);
    // A match with a blank directory returns an empty string, which still counts as a link, unlike
    // nullopt.
    if (record.productCode == "PS" && record.companyCode == companyCode)
      return TrimBoth(record.directory);
  }
  return std::nullopt;
}

}  // namespace suite
