// FIXKEEP, the fixed-assets maintenance program ("FAMAINT.RTM"): its function table
// and its functions. The main module (main.cpp) only runs FixkeepProgram(); tests run
// the same table in the in-memory terminal.
//
// Selections of the maintenance group: 1 maintain the asset file, 2 the fixed-asset
// options (and the installation of the module for a company).
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram FixkeepProgram();

// Start-up after the parameter string: the file system check and the program number;
// started with selection 00 for a company whose installation has begun, selection 2
// (the options, which finish or abandon the installation).
void StartFixkeep();
// The opener before each function (OpenFixedAssetsFiles).
void OpenFixkeepFiles();

// Selection 1: add, change and dispose of assets on their three books.
void MaintainAssetFile();
// The ACE screen of the asset just saved (FaShared().CurrentAssetCode).
void EditAceDepreciation(char propertyType);
// Selection 2: the options, classes, G/L accounts, DB percentages, backup codes,
// printer assignments and the installation.
void MaintainFixedAssetOptions();

}  // namespace suite
