// Whole plain files; see fa_plain_files.h. Writing goes through the keyed-file
// manager's whole-file write; reading is a plain stream read.
#include "assets/lib/fa_plain_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/files/keyed_file.h"

namespace suite {

// Moves whole files between disk and memory and builds the loading and saving of the class table
// on that: text that was read goes to ParseClassFile, and a table is formatted completely before
// anything is written. The plain reads and writes answer with a file status; without `replace` an
// existing file stays as it is and gives kStatusExists.
int16_t WritePlainFile(const std::string& path, const std::string& bytes, bool replace) {
  if (!replace) {
    int exists = 2;
    FileExists(path, exists);
    if (exists == 0) return kStatusExists;
  }
  int16_t status = 0;
  WritePlainFileWhole(path, bytes, status);
  return status;
}

int16_t ReadPlainFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return kStatusMissing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kStatusIoError;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return kStatusIoError;
  // Assigned only after the whole stream was read, so on a failure the caller's `bytes` keep their
  // former content.
  bytes = text.str();
  return kStatusOk;
}

ClassFileResult LoadClassFile(const std::string& dataPath, const std::string& company) {
  ClassFileResult result;
  const std::string name = ClassFileName(dataPath, company);
  std::string text;
  if (ReadPlainFile(name, text) != kStatusOk) {
    result.message = "Fixed Assets Class File Not Found in " + dataPath;
    return result;
  }
  return ParseClassFile(text);
}

int16_t SaveClassFile(const std::string& dataPath, const std::string& company, const ClassTable& classes,
                      std::string& error) {
  const std::string text = FormatClassFile(classes, error);
  // A table that cannot be formatted ends here, before the write, and leaves the existing class
  // file unchanged.
  if (!error.empty()) return kStatusBadName;
  return WritePlainFile(ClassFileName(dataPath, company), text, true);
}

}  // namespace suite
