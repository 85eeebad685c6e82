// Fixture of the WAGRUN1 tests: the payroll screen fixture with the demo company,
// its employee-file header set to the first quarter of 2026, the suite menu
// "installed" (so a return to it is a recorded start), and readers of what the
// functions wrote.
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
#include "payroll/lib/tests/payroll_screen_fixture.h"
#include "payroll/wagrun1/wagrun1.h"

namespace suite::testing {

class Wagrun1Test : public PayrollScreenTest {
 protected:
  void SetUp() override {
    PayrollScreenTest::SetUp();
    std::ofstream(dir_ / "programs/MENU.RTM") << "program\n";
    CreateCompany();
    SetHeader(3, 1, 26, 0);
  }

  // The employee file's header: current month, quarter, two-digit year, last check.
  static void SetHeader(int month, int quarter, int year, double lastCheck) {
    OpenNames({"PR01EMP.D01"});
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

  static EmployeeFileHeader Header() {
    OpenNames({"PR01EMP.D01"});
    std::string header;
    int16_t status = -1;
    ReadHeaderRecord(Shared().Files.FileHandle[1], header, status);
    CloseAllFiles();
    return EmployeeFileHeaderLayout().Unpack(header);
  }

  // The function's files opened as the dispatch loop opens them.
  void Open(int selection, const std::string& workingDate = "03/13/26") {
    RunningFunction(2, selection, workingDate);
    Keys("");
    OpenPayrollProgramFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  // Record `type` of employee `department`-`id` as it is on file now.
  static std::string Record(const std::string& department, const std::string& id, char type) {
    OpenNames({"PR01EMP.D01"});
    std::string record;
    if (ReadRecordByExactKey(1, 1, EmployeeKey1(department, id, type))) record = Shared().Files.RecordBuffer[1];
    CloseAllFiles();
    return record;
  }
  static EmployeeRecord0 Record0(const std::string& department, const std::string& id) {
    return EmployeeRecord0Layout().Unpack(Record(department, id, '0'));
  }
  static EmployeeRecord1 Record1(const std::string& department, const std::string& id) {
    return EmployeeRecord1Layout().Unpack(Record(department, id, '1'));
  }
  // The key-2 entry of the employee.
  static std::string Key2(const std::string& department, const std::string& id) {
    OpenNames({"PR01EMP.D01"});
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

  // Record "0" of an employee changed by `change`, its key-2 entry following it.
  static void ChangeRecord0(const std::string& department, const std::string& id,
                            const std::function<void(EmployeeRecord0&)>& change) {
    OpenNames({"PR01EMP.D01"});
    auto& s = Shared();
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, EmployeeKey1(department, id, '0')));
    const int32_t position = s.Files.RecordPosition[1];
    std::string raw = s.Files.RecordBuffer[1];
    EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(raw);
    const std::string oldKey = EmployeeKey2(r0);
    change(r0);
    EmployeeRecord0Layout().Pack(r0, raw);
    s.Files.RecordBuffer[1] = raw;
    RewriteRecord();
    ASSERT_EQ(s.FileStatus, 0);
    if (EmployeeKey2(r0) != oldKey) {
      for (const auto& [key, add] : {std::pair{EmployeeKey2(r0), true}, {oldKey, false}}) {
        s.FileSlot = 1;
        s.Files.KeyNumber[1] = 2;
        s.Files.RecordPosition[1] = position;
        s.Files.KeyValue[1] = key;
        if (add) AddKey();
        else DeleteKey();
        ASSERT_EQ(s.FileStatus, 0);
      }
    }
    CloseAllFiles();
  }
  // Record "1" or "2" of an employee changed by `change`.
  template <class R>
  static void ChangeRecord(const std::string& department, const std::string& id, char type,
                           const RecordLayout<R>& layout, const std::function<void(R&)>& change) {
    OpenNames({"PR01EMP.D01"});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, EmployeeKey1(department, id, type)));
    R record = layout.Unpack(Shared().Files.RecordBuffer[1]);
    change(record);
    layout.Pack(record, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }

  // The text of a report written to a disk file.
  static std::string FileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  bool Started(const std::string& program) const {
    return !started_.empty() && std::filesystem::path(started_.back()).filename() == program;
  }
};

}  // namespace suite::testing
