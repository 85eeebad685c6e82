// Company set-up: suite-wide files, company record, printer records, area files.
#include "tools/setup/company_setup.h"

#include <unistd.h>

#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "runtime/core/errors.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "tools/setup/area_creators.h"

namespace suite {

namespace {

// Slot numbers in the shared file table. The company file has the lower slot, so clearing names
// from kCompanySlot + 1 after the creators have run drops the printer slot too.
constexpr int16_t kCompanySlot = 1;
constexpr int16_t kPrinterSlot = 2;

// The width counts bytes. Bytes from 128 up pass, because the loop reads unsigned values, and so
// does empty text, which is why the company name gets its own empty check while a blank address
// line is accepted.
bool IsPrintableName(const std::string& text, size_t width) {
  if (text.size() > width) return false;
  for (unsigned char c : text)
    if (c < 32 || c == 127) return false;
  return true;
}

// An existing file returns 0 at once and its type and lengths are not compared with the arguments.
// `message` is set only when creation fails.
int CreateIfMissing(const std::string& name, int16_t type, int16_t length, int16_t keyLength,
                    std::string& message) {
  int exists = 2;
  FileExists(name, exists);
  if (exists == 0) return 0;
  FileCreateBlock block;
  block.CreateFileName = name;
  block.CreateFileType = type;
  block.CreateRecordLength = length;
  block.CreateBlockSize = 2048;
  block.CreateKeyLength[0] = keyLength;
  block.CreateKeyKind[0] = 12;
  block.CreateKeyDuplicates[0] = 0;
  int16_t status = 0;
  CreateKeyedFile(block, status);
  if (status != 0) message = "Error Occurred During File Creation. " + name + " (status " + std::to_string(status) + ")";
  return status;
}

// Writes the company record over the one on file.
int RewriteCompany(const CompanyRecord& company) {
  // The seek makes the company's record the current one, and RewriteRecord takes no arguments, so
  // both the seek and the filled slot buffer must come before it.
  if (!SeekExactKey(kCompanySlot, 1, CompanyRecordKey(company.code))) return Shared().FileStatus;
  auto& s = Shared();
  CompanyRecordLayout().Pack(company, s.Files.RecordBuffer[kCompanySlot]);
  RewriteRecord();
  return s.FileStatus;
}

// Changes only the record in memory; the caller has to write it. Module numbers start at 1 and the
// arrays at 0, so AR, number 3, is held at index 2. A code without a number is ignored.
void SetModule(CompanyRecord& company, std::string_view module, char flag, const std::string& path) {
  const int k = ModuleNumber(module);
  if (k == 0) return;
  company.installed[static_cast<size_t>(k - 1)] = flag;
  company.moduleDataPath[static_cast<size_t>(k - 1)] = path;
}

}  // namespace

// The path is relative, so it resolves only while the data directory is current. For company "01",
// "IN" gives "01/IN/" and "SI" gives "01/AR/".
std::string CompanyModulePath(const std::string& companyCode, const std::string& moduleCode) {
  // Invoicing works on the receivables files, so its data path is the receivables path.
  const std::string folder = moduleCode == "SI" ? "AR" : moduleCode;
  return companyCode + "/" + folder + "/";
}

CompanySetUp DemoCompany(const std::string& dataDirectory) {
  CompanySetUp demo;
  demo.dataDirectory = dataDirectory;
  demo.companyCode = "01";
  demo.companyName = "Harbour Supply Co.";
  demo.addressLines = {"14 Quay Street", "Lowtown", "Westmark 40211"};
  demo.withDemoData = true;
  return demo;
}

int SetUpCompany(const CompanySetUp& setUp, std::string& message) {
  return SetUpCompany(setUp, message, AreaCreators());
}

// The steps run in a fixed order: check the input, enter the data directory, create and open the
// shared files, add the company and printer records, run the creators, then store their outcome.
// Work done before a failure stays in place.
int SetUpCompany(const CompanySetUp& setUp, std::string& message, const std::vector<AreaCreator>& creators) {
  // The code becomes a directory name, so a value such as ".." has to be refused before any path
  // is built from it.
  if (!IsValidCompanyCode(setUp.companyCode)) {
    message = "Invalid company code \"" + setUp.companyCode +
              "\": two characters, each an upper-case letter or a digit.";
    return 1;
  }
  if (setUp.companyName.empty() || !IsPrintableName(setUp.companyName, 25)) {
    message = "Invalid company name: 1 to 25 printable characters.";
    return 1;
  }
  // The address loop further down indexes company.address without a bound of its own and relies on
  // this limit.
  if (setUp.addressLines.size() > 3) {
    message = "A company has at most three address lines.";
    return 1;
  }
  for (const std::string& line : setUp.addressLines)
    if (!IsPrintableName(line, 25)) {
      message = "Invalid address line: up to 25 printable characters.";
      return 1;
    }

  int16_t status = 0;
  // Every later file name and module path is relative, so nothing may be created before chdir
  // succeeds. An existing directory has to count as success here, since a second company uses the
  // same one.
  MakeDirectory(setUp.dataDirectory, status);
  if (status != 0 || chdir(setUp.dataDirectory.c_str()) != 0) {
    message = "Cannot use the data directory " + setUp.dataDirectory + ".";
    // When only chdir failed, status is still 0, and returning it would read as success.
    return status != 0 ? status : 1;
  }

  // Suite-wide files live in the data directory, under their fixed names.
  if (int s = CreateIfMissing(std::string(kCompanyFileName), kCompanyFileType, kCompanyRecordLength, 2, message))
    return s;
  // The key is four characters, terminal then module, for example "09IN".
  if (int s = CreateIfMissing(std::string(kPrinterAssignmentFileName), kPrinterAssignmentFileType,
                              kPrinterAssignmentRecordLength, 4, message))
    return s;

  CloseAllFiles();
  auto& sh = Shared();
  sh.Files.FileName[kCompanySlot] = std::string(kCompanyFileName);
  sh.Files.FileDescription[kCompanySlot] = "COMPANY FILE FOR " + setUp.companyCode;
  sh.Files.FileMode[kCompanySlot] = kModeShared;
  sh.Files.FileName[kPrinterSlot] = std::string(kPrinterAssignmentFileName);
  sh.Files.FileDescription[kPrinterSlot] = "Printer Assignment File";
  sh.Files.FileMode[kPrinterSlot] = kModeShared;
  ClearSlotNamesFrom(kPrinterSlot + 1);
  int16_t failedSlot = 0;
  OpenSlotFiles(failedSlot, status);
  if (status != 0) {
    message = sh.Files.FileDescription[static_cast<size_t>(failedSlot)] +
              (status == kStatusInUse ? " in use by another program." : " not found. ");
    return status;
  }

  // Closes the files on every return from here on, and also when an exception other than
  // RuntimeError leaves a creator.
  struct Closer {
    ~Closer() { CloseAllFiles(); }
  } closer;

  if (SeekExactKey(kCompanySlot, 1, CompanyRecordKey(setUp.companyCode))) {
    message = "Company " + setUp.companyCode + " exists already in " + setUp.dataDirectory + ".";
    return 1;
  }

  // Every module gets its directory and path; modules with a creator read "C"
  // (installation begun) until their files are made.
  CompanyRecord company = NewCompanyRecord(setUp.companyCode, setUp.companyName);
  for (size_t i = 0; i < setUp.addressLines.size(); ++i) company.address[i] = setUp.addressLines[i];
  // SI maps to the AR path, so that directory is requested twice and the second request must
  // succeed as well.
  for (int k = 1; k <= kModuleCount; ++k) {
    const std::string module(kModuleCodes[static_cast<size_t>(k - 1)]);
    const std::string path = CompanyModulePath(setUp.companyCode, module);
    MakeDirectory(path, status);
    if (status != 0) {
      message = "Cannot make the directory " + path + " in " + setUp.dataDirectory + ".";
      return status;
    }
    SetModule(company, module, kModuleNotInstalled, path);
  }
  // Runs after the loop above so that its flag replaces "not installed". An `installs` of "ARSI"
  // is taken two characters at a time, as AR and then SI; a single leftover character is ignored.
  for (const AreaCreator& creator : creators)
    for (std::string_view m = creator.installs; m.size() >= 2; m.remove_prefix(2))
      SetModule(company, m.substr(0, 2), kModuleInstalling,
                CompanyModulePath(setUp.companyCode, std::string(m.substr(0, 2))));
  if (int s = AddRecordWithKeys(kCompanySlot, CompanyRecordLayout().Pack(company), {CompanyRecordKey(company.code)})) {
    message = "Cannot add the company record (status " + std::to_string(s) + ").";
    return s;
  }

  // Printer records are per terminal and module, shared by every company: a record
  // already there is kept as the workstation set it.
  for (int t = 1; t <= kSetUpTerminals; ++t) {
    // Builds the id from one digit, so kSetUpTerminals cannot go above 9 without changing this
    // line.
    const std::string terminal = std::string("0") + static_cast<char>('0' + t);
    for (std::string_view module : kModuleCodes) {
      if (PrinterModuleFor(module) != module) continue;  // invoicing prints by the receivables record
      PrinterAssignmentRecord printer = PrinterAssignmentRecordLayout().Blank();
      printer.terminalId = terminal;
      printer.moduleCode = std::string(module);
      printer.printerNumber.fill('1');
      const int s = AddRecordWithKeys(kPrinterSlot, PrinterAssignmentRecordLayout().Pack(printer),
                                      {PrinterAssignmentKey(terminal, module)});
      // A duplicate key is the normal case for a second company in the same data directory.
      if (s != 0 && s != kStatusDuplicateKey) {
        message = "Cannot add the printer assignment records (status " + std::to_string(s) + ").";
        return s;
      }
    }
  }

  // The areas' files. A creator opens its own files, so the table is closed first
  // and the company file reopened afterwards.
  int result = 0;
  // The company file is closed while creators run, so their results are collected here and written
  // in one rewrite at the end.
  std::vector<std::pair<std::string, char>> outcome;
  CloseAllFiles();
  for (const AreaCreator& creator : creators) {
    int created = 0;
    try {
      created = creator.create(CompanyModulePath(setUp.companyCode, creator.moduleCode), setUp.companyCode,
                               setUp.withDemoData);
    } catch (const RuntimeError& e) {
      // An error numbered 0 becomes 1, otherwise the failed creator would be recorded as
      // installed.
      created = e.number != 0 ? e.number : 1;
    }
    CloseAllFiles();
    for (std::string_view m = creator.installs; m.size() >= 2; m.remove_prefix(2))
      outcome.emplace_back(std::string(m.substr(0, 2)), created == 0 ? kModuleInstalled : kModuleNotInstalled);
    // Only the first failure sets the result and message. Later creators still run, so one area's
    // failure does not keep the others from being installed.
    if (created != 0 && result == 0) {
      result = created;
      message = std::string("The ") + creator.moduleCode + " files could not be created (status " +
                std::to_string(created) + ").";
    }
  }
  sh.Files.FileName[kCompanySlot] = std::string(kCompanyFileName);
  sh.Files.FileMode[kCompanySlot] = kModeShared;
  ClearSlotNamesFrom(kCompanySlot + 1);
  OpenSlotFiles(failedSlot, status);
  if (status != 0) {
    message = "COMPANY FILE FOR " + setUp.companyCode + " in use by another program.";
    return status;
  }
  for (const auto& [module, flag] : outcome)
    SetModule(company, module, flag, CompanyModulePath(setUp.companyCode, module));
  // Without outcomes, the record already on file has the right flags.
  if (!outcome.empty()) {
    if (int s = RewriteCompany(company)) {
      message = "Cannot rewrite the company record (status " + std::to_string(s) + ").";
      return s;
    }
  }
  // Can be non-zero although the company exists and other modules were installed.
  return result;
}

}  // namespace suite
