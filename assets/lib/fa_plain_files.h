// Whole plain files of the fixed-asset area: the class file (text) and the tax-table
// file (24 binary records). Both are written whole through WritePlainFileWhole: into
// a temporary name beside the target, synced, then renamed over it, so a crash or a
// full disk leaves the old file or the new one, never half of either.
#pragma once

#include <cstdint>
#include <string>

#include "assets/lib/fa_records.h"

namespace suite {

// 0, or a keyed-file status: kStatusExists (when !replace and the file exists), or
// WritePlainFileWhole's kStatusInUse, kStatusDiskFull, kStatusBadName, kStatusIoError.
int16_t WritePlainFile(const std::string& path, const std::string& bytes, bool replace);
// 0 and the bytes, kStatusMissing, or kStatusIoError.
int16_t ReadPlainFile(const std::string& path, std::string& bytes);

// The class file of a company. A missing file gives the message
// "Fixed Assets Class File Not Found in " + path; a short one "class file damaged".
ClassFileResult LoadClassFile(const std::string& dataPath, const std::string& company);
int16_t SaveClassFile(const std::string& dataPath, const std::string& company, const ClassTable& classes,
                      std::string& error);

}  // namespace suite
