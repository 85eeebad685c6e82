// HasPointOfSaleLink over the run time's plain-file services.
#include "common/records/point_of_sale.h"
#include "common/records/suite_records.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"

namespace suite {

int HasPointOfSaleLink() {
  // Slot 1 is about to be given a new file, so whatever the table holds open is closed first.
  CloseAllFiles();
  auto& s = Shared();
  s.Files.FileName[1] = std::string(kSupplementalCompanyFileName);
  s.Files.FileMode[1] = kModePlainShared;
  s.Files.FileDescription[1] = "Supplemental Company file.";
  ClearSlotNamesFrom(2);
  int16_t failedSlot = 0, status = 0;
  OpenSlotFiles(failedSlot, status);
  if (status != 0) return 0;  // no supplemental company file: no link
  const int16_t handle = s.Files.FileHandle[1];
  // Any nonzero read status becomes false, which ends the scan just as the end of the file does.
  const auto read = [handle](int32_t number, std::string& record) {
    int16_t readStatus = 0;
    ReadRecordByNumber(handle, number, kSupplementalCompanyRecordLength, record, readStatus);
    return readStatus == 0;
  };
  const std::optional<std::string> directory = FindPointOfSaleDirectory(read, ProgramShared().CompanyCode);
  // Closing before the result is tested leaves the table closed whether or not a link was found.
  CloseAllFiles();
  // PointOfSaleDirectory keeps its earlier value here, so callers must go by the return value.
  if (!directory) return 0;
  SuiteCopies().PointOfSaleDirectory = *directory;
  return -1;
}

}  // namespace suite
