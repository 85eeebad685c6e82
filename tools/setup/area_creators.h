// The areas' file creators that the set-up command calls for a new company. Each
// area library provides one:
//   int Create<Area>CompanyFiles(const std::string& dataPath, const std::string& companyCode,
//                                bool withDemoData);
// (0 on success, else a file status). `dataPath` is the module's data path as the
// company record holds it (relative to the data directory, ending in "/"), and the
// creator runs with the data directory as the current directory.
#pragma once

#include <string>
#include <vector>

namespace suite {

using AreaCompanyFilesCreator = int (*)(const std::string& dataPath, const std::string& companyCode,
                                        bool withDemoData);

struct AreaCreator {
  // The module whose data path the creator gets ("AR", "IN", ...).
  const char* moduleCode;
  // Every module the creator installs, as two-character codes one after another
  // ("ARSI" when the receivables creator also makes the invoicing files).
  const char* installs;
  AreaCompanyFilesCreator create;
};

// The creators in the order they run (tools/setup/area_creators.cpp).
const std::vector<AreaCreator>& AreaCreators();

}  // namespace suite
