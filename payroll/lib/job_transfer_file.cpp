// The job transfer file's record and name; see job_transfer_file.h.
#include "payroll/lib/job_transfer_file.h"

#include "common/records/data_names.h"

namespace suite {

// Maps the job transfer record to its bytes and supplies the name and creation settings of the
// file that holds it. The layout is built on the first call and shared by reference afterwards.
// Its record length is the same constant the creation block uses, so a file made from the block
// fits records encoded through the layout.
const RecordLayout<JobTransferRecord>& JobTransferRecordLayout() {
  using R = JobTransferRecord;
  using FK = FieldKind;
  // The fields leave no gaps: each position plus width gives the next position, and the trailer at
  // 50 for 4 ends at 53, the record length.
  static const RecordLayout<R> layout = {
      "job transfer", kJobTransferRecordLength,
      {
          Field("employee code", 1, 6, FK::Text, &R::employeeCode),
          Field("pay type", 7, 1, FK::Text, &R::payType),
          Field("shift", 8, 1, FK::Text, &R::shift),
          Field("pay rate", 9, 8, FK::Double, &R::payRate),
          Field("first factor", 17, 8, FK::Double, &R::firstFactor),
          Field("hours type", 25, 1, FK::Text, &R::hoursType),
          Field("second factor", 26, 8, FK::Double, &R::secondFactor),
          Field("hours", 34, 8, FK::Double, &R::hours),
          Field("earnings", 42, 8, FK::Double, &R::earnings),
          Field("trailer", 50, 4, FK::Text, &R::trailer),
      }};
  return layout;
}

std::string JobTransferFileName(std::string_view jobCostDataPath, std::string_view company) {
  return DataFileName(jobCostDataPath, "JC", "", "TMPFIL", company);
}

FileCreateBlock JobTransferFileBlock(const std::string& fileName) {
  FileCreateBlock block;
  block.CreateFileName = fileName;
  block.CreateFileType = kJobTransferFileType;
  block.CreateRecordLength = kJobTransferRecordLength;
  block.CreateBlockSize = 2048;
  block.CreateKeyLength[0] = kJobTransferKeyLength;
  // One employee may have several records, for example regular and overtime hours, so equal keys
  // have to be accepted.
  block.CreateKeyDuplicates[0] = 1;
  return block;
}

}  // namespace suite
