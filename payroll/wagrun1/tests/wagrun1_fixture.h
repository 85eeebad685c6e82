// Fixture of the WAGRUN1 tests: the payroll program fixture with the employee-file
// header set to the first quarter of 2026, and readers of what the functions wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_open.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tests/payroll_program_fixture.h"
#include "payroll/wagrun1/wagrun1.h"

namespace suite::testing {

class Wagrun1Test : public PayrollProgramTest {
 protected:
  void SetUp() override {
    PayrollProgramTest::SetUp();
    SetHeader(3, 1, 26, 0);
  }

  // The employee file's header: current month, quarter, two-digit year, last check.
  static void SetHeader(int month, int quarter, int year, double lastCheck) {
    OpenInSlots({"PR01EMP.D01"});
    EmployeeFileHeader header = EmployeeFileHeaderLayout().Blank();
    header.currentMonth = static_cast<int16_t>(month);
    header.currentQuarter = static_cast<int16_t>(quarter);
    header.currentYear = static_cast<int16_t>(year);
    header.lastCheckNumber = lastCheck;
    int16_t status = -1;
    RewriteHeaderRecord(Shared().Files.FileHandle[1], EmployeeFileHeaderLayout().Pack(header), status);
    ASSERT_EQ(status, 0);
    CloseAllFiles();
  }

  // The function's files opened as the dispatch loop opens them.
  void Open(int selection, const std::string& workingDate = "03/13/26") {
    OpenFunction(selection, workingDate, OpenPayrollProgramFiles);
  }

  // The key-2 entry of the employee.
  static std::string Key2(const std::string& department, const std::string& id) {
    OpenInSlots({"PR01EMP.D01"});
    auto& s = Shared();
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 2;
    s.Files.KeyValue[1] = department + id;
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    const std::string key = s.Files.KeyValue[1];
    CloseAllFiles();
    return key.substr(0, 6) == department + id ? key : std::string();
  }

  // Record "1" or "2" of an employee changed by `change`.
  template <class R>
  static void ChangeRecord(const std::string& department, const std::string& id, char type,
                           const RecordLayout<R>& layout, const std::function<void(R&)>& change) {
    OpenInSlots({"PR01EMP.D01"});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, EmployeeKey1(department, id, type)));
    R record = layout.Unpack(Shared().Files.RecordBuffer[1]);
    change(record);
    layout.Pack(record, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }

};

}  // namespace suite::testing
