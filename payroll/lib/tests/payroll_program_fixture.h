// The start the payroll program fixtures share: the payroll screen fixture with the
// demo company, the suite menu "installed" (so a return to it is a recorded start),
// and readers and writers of the employee file of a generation.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tests/payroll_screen_fixture.h"

namespace suite::testing {

class PayrollProgramTest : public PayrollScreenTest {
 protected:
  void SetUp() override {
    PayrollScreenTest::SetUp();
    InstallProgram("MENU.RTM");
    CreateCompany();
  }

  // The function's files opened by `openFiles` as the dispatch loop opens them.
  void OpenFunction(int selection, const std::string& workingDate, void (*openFiles)()) {
    RunningFunction(2, selection, workingDate);
    Keys("");
    openFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  static EmployeeFileHeader Header(const std::string& generation = "01") {
    OpenInSlots({"PR" + generation + "EMP.D01"});
    std::string header;
    int16_t status = -1;
    ReadHeaderRecord(Shared().Files.FileHandle[1], header, status);
    CloseAllFiles();
    return EmployeeFileHeaderLayout().Unpack(header);
  }

  // Record `type` of employee `department`-`id` in generation `generation`, as it is
  // on file now.
  static std::string Record(const std::string& department, const std::string& id, char type,
                            const std::string& generation = "01") {
    OpenInSlots({"PR" + generation + "EMP.D01"});
    std::string record;
    if (ReadRecordByExactKey(1, 1, EmployeeKey1(department, id, type))) record = Shared().Files.RecordBuffer[1];
    CloseAllFiles();
    return record;
  }
  static EmployeeRecord0 Record0(const std::string& d, const std::string& id, const std::string& g = "01") {
    return EmployeeRecord0Layout().Unpack(Record(d, id, '0', g));
  }
  static EmployeeRecord1 Record1(const std::string& d, const std::string& id, const std::string& g = "01") {
    return EmployeeRecord1Layout().Unpack(Record(d, id, '1', g));
  }

  // Record "0" of the employee changed by `change`, its key-2 entry following it.
  static void ChangeRecord0(const std::string& department, const std::string& id,
                            const std::function<void(EmployeeRecord0&)>& change, const std::string& generation = "01") {
    OpenInSlots({"PR" + generation + "EMP.D01"});
    auto& s = Shared();
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, EmployeeKey1(department, id, '0')));
    const int32_t position = s.Files.RecordPosition[1];
    EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(s.Files.RecordBuffer[1]);
    const std::string oldKey = EmployeeKey2(r0);
    change(r0);
    EmployeeRecord0Layout().Pack(r0, s.Files.RecordBuffer[1]);
    s.FileSlot = 1;
    RewriteRecord();
    ASSERT_EQ(s.FileStatus, 0);
    const std::string newKey = EmployeeKey2(r0);
    if (newKey != oldKey) {
      s.FileSlot = 1;
      s.Files.KeyNumber[1] = 2;
      s.Files.RecordPosition[1] = position;
      s.Files.KeyValue[1] = newKey;
      AddKey();
      ASSERT_EQ(s.FileStatus, 0);
      s.Files.KeyValue[1] = oldKey;
      s.Files.RecordPosition[1] = position;
      DeleteKey();
      ASSERT_EQ(s.FileStatus, 0);
    }
    CloseAllFiles();
  }

  // The text of a report written to a disk file.
  static std::string FileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Whether the last program start named `program`.
  bool Started(const std::string& program) const {
    return !started_.empty() && std::filesystem::path(started_.back()).filename() == program;
  }
};

}  // namespace suite::testing
