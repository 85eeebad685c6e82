// Whole plain files; see fa_plain_files.h. Only the standard library's file streams
// are used, so this stays a small adapter until the run-time library offers a
// whole-file write.
#include "assets/lib/fa_plain_files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/files/keyed_file.h"

namespace suite {

int16_t WritePlainFile(const std::string& path, const std::string& bytes, bool replace) {
  std::error_code ec;
  if (!replace && std::filesystem::exists(path, ec)) return kStatusExists;
  const std::string temporary = path + ".$$$";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return kStatusIoError;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      const bool full = errno == ENOSPC;
      out.close();
      std::filesystem::remove(temporary, ec);
      return full ? kStatusDiskFull : kStatusIoError;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return kStatusIoError;
  }
  return kStatusOk;
}

int16_t ReadPlainFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return kStatusMissing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kStatusIoError;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return kStatusIoError;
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
  if (!error.empty()) return kStatusBadName;
  return WritePlainFile(ClassFileName(dataPath, company), text, true);
}

}  // namespace suite
