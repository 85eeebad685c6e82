// The fixed-asset files of a new company, made by the set-up command: the options
// file with its record "FA", the asset file with its header of totals, the class file
// with eight classes and the tax-table file generated from the shipped source.
#pragma once

#include <string>

#include "assets/lib/fa_records.h"

namespace suite {

// Defaults a new business accepts (all can be changed in the options):
// - no passwords, menus used, changes and deletions allowed, G/L period 01, no G/L
//   interface, not incorporated;
// - calendar fiscal year (last month 12, first business month 01), tax and financial
//   books the same, no Section 179 in the financial book, no optional tax book;
// - the six-months (half-year) convention;
// - first accounting year the year of set-up and last depreciation year the year
//   before (the demo company: 1990 and 1998);
// - automatic backups off.
FixedAssetOptions DefaultFixedAssetOptions(int setUpYear);
// Eight classes with their distribution to a plain chart of 5-digit accounts (the
// company record's default format): buildings,
// machinery and equipment, furniture and fixtures, trucks, passenger automobiles,
// computers, rental houses and land.
ClassTable DefaultAssetClasses();

// Creates the four files of a company (none may exist: kStatusExists) and, with
// withDemoData, seven demo assets (one sold in the current depreciation year) with
// their accumulated depreciation to the last depreciation year and the header
// totals. 0, or the file status that stopped it.
int CreateFixedAssetsCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData);

}  // namespace suite
