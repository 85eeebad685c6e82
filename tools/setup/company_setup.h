// Setting up a company in a data directory: the suite-wide files "COMP.D@@" and
// "MODPTR.D@@" (created when missing), the company record with a data directory
// per module, the printer assignment records of every terminal, and each area's
// files through its creator (area_creators.h).
//
// Invariants:
// - The company code and name are checked before anything is written; an existing
//   company is never touched.
// - Module data paths are relative to the data directory ("01/AR/"), so the data
//   directory can move and every path fits the record's 30 characters.
// - A module reads "C" while its creator runs and "Y" only after it succeeded; a
//   creator that fails leaves "N", so the module can be installed again later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace suite {

inline constexpr int16_t kCompanyFileType = 100;
inline constexpr int16_t kPrinterAssignmentFileType = 101;
// Terminals that get printer assignment records: "01" to this number.
inline constexpr int kSetUpTerminals = 9;

struct CompanySetUp {
  std::string dataDirectory;
  std::string companyCode;
  std::string companyName;
  std::vector<std::string> addressLines;  // up to three
  bool withDemoData = false;
};

// The module data path of a company ("01/AR/"); invoicing and receivables keep
// their own directories.
std::string CompanyModulePath(const std::string& companyCode, const std::string& moduleCode);

// Creates the company. Returns 0, or a non-zero value with `message` saying why
// (refused code or name, company exists, a file status of a creator).
// Changes the current directory to the data directory.
int SetUpCompany(const CompanySetUp& setUp, std::string& message);
// The same with another list of creators (tests).
struct AreaCreator;
int SetUpCompany(const CompanySetUp& setUp, std::string& message, const std::vector<AreaCreator>& creators);

// The demo company "01".
CompanySetUp DemoCompany(const std::string& dataDirectory);

}  // namespace suite
