// Fixture of the WAGRUN2 tests: the payroll screen fixture with the demo company
// (interfaced to the G/L), its employee-file header set to March of 2026's first
// quarter, the suite menu "installed" (so a return to it is a recorded start), a
// pay period brought to the status a test needs through the pay calculation of
// WAGRUN1, and readers of what the functions wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_open.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tests/payroll_screen_fixture.h"
#include "payroll/pay/pay_period.h"
#include "payroll/wagrun1/calculate_pay.h"
#include "payroll/wagrun2/wagrun2.h"
#include "receivables/lib/ar_records.h"
#include "runtime/core/dates.h"
#include "runtime/files/unit_of_work.h"

namespace suite::testing {

class Wagrun2Test : public PayrollScreenTest {
 protected:
  void SetUp() override {
    PayrollScreenTest::SetUp();
    std::ofstream(dir_ / "programs/MENU.RTM") << "program\n";
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/payroll/messages/PRHELP2", dir_ / "programs/PRHELP2");
    CreateCompany();
    SetHeader(3, 1, 26);
  }

  static int16_t Day(int year, int month, int day) { return *DayNumberFromCivil({year, month, day}); }

  // The employee file's header (generation `generation`): current month, quarter,
  // two-digit year.
  static void SetHeader(int month, int quarter, int year, const std::string& generation = "01") {
    OpenNames({"PR" + generation + "EMP.D01"});
    std::string header;
    int16_t status = -1;
    ReadHeaderRecord(Shared().Files.FileHandle[1], header, status);
    EmployeeFileHeader h = EmployeeFileHeaderLayout().Unpack(header);
    h.currentMonth = static_cast<int16_t>(month);
    h.currentQuarter = static_cast<int16_t>(quarter);
    h.currentYear = static_cast<int16_t>(year);
    EmployeeFileHeaderLayout().Pack(h, header);
    RewriteHeaderRecord(Shared().Files.FileHandle[1], header, status);
    ASSERT_EQ(status, 0);
    CloseAllFiles();
  }

  static EmployeeFileHeader Header(const std::string& generation = "01") {
    OpenNames({"PR" + generation + "EMP.D01"});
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
    OpenWagrun2Files();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  // The pay of the period ending 03/13/26 calculated for every demo employee, each
  // then given `status` and a check dated the period's end (as Print Checks and the
  // payroll register leave them).
  void PeriodAtStatus(char status) {
    Open(3);
    PayRunContext context;
    std::string fault;
    ASSERT_TRUE(LoadPayRunContext(context, fault)) << fault;
    context.run.periodEnding = Day(2026, 3, 13);
    for (size_t k = 0; k < 4; ++k)
      context.run.cycleBeginning[k] = DefaultPeriodBeginning(kPayCycles[k], context.run.periodEnding);
    const std::vector<EmployeeEntry> entries = EmployeeEntriesBetween("", "");
    for (const EmployeeEntry& e : entries) {
      EmployeeEntry now;
      ASSERT_TRUE(FindEmployeeEntry(e.Department(), e.EmployeeId(), now));
      std::string why;
      ASSERT_EQ(CalculateEmployeePay(now, context, [](char) { return true; }, why), EmployeePayResult::Calculated)
          << e.key << why;
    }
    CloseAllFiles();
    int32_t check = 100;
    for (const EmployeeEntry& e : entries) SetStatus(e.Department(), e.EmployeeId(), status, ++check);
  }

  // Record "0" of the employee changed, its key 2 with it.
  static void ChangeRecord0(const std::string& department, const std::string& id,
                            const std::function<void(EmployeeRecord0&)>& change, const std::string& generation = "01") {
    OpenNames({"PR" + generation + "EMP.D01"});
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

  // A new status (and a check dated the period's end).
  static void SetStatus(const std::string& department, const std::string& id, char status, int32_t check = 0,
                        const std::string& generation = "01") {
    ChangeRecord0(
        department, id,
        [&](EmployeeRecord0& r0) {
          r0.processingStatus = status;
          if (check != 0) {
            r0.lastCheckDate = Day(2026, 3, 13);
            r0.lastCheckNumber = check;
          }
        },
        generation);
  }

  // Record `type` of employee `department`-`id` in generation `generation`.
  static std::string Record(const std::string& department, const std::string& id, char type,
                            const std::string& generation = "01") {
    OpenNames({"PR" + generation + "EMP.D01"});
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
  static EmployeeRecord2 Record2(const std::string& d, const std::string& id, const std::string& g = "01") {
    return EmployeeRecord2Layout().Unpack(Record(d, id, '2', g));
  }
  // The key-2 entries of a generation.
  static std::vector<std::string> Keys2(const std::string& generation = "01") {
    OpenNames({"PR" + generation + "EMP.D01"});
    std::vector<std::string> keys;
    PassOverKeyRange(1, 2, "", "", [&](const PassEntry& e) {
      keys.push_back(e.key);
      return true;
    });
    CloseAllFiles();
    return keys;
  }

  static PayrollOptions Options() {
    OpenNames({"PRCOMP.D01"});
    PayrollOptions o;
    if (ReadRecordByExactKey(1, 1, "PR")) o = PayrollOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return o;
  }
  static void ChangeOptions(const std::function<void(PayrollOptions&)>& change) {
    OpenNames({"PRCOMP.D01"});
    auto& s = Shared();
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "PR"));
    PayrollOptions o = PayrollOptionsLayout().Unpack(s.Files.RecordBuffer[1]);
    change(o);
    PayrollOptionsLayout().Pack(o, s.Files.RecordBuffer[1]);
    s.FileSlot = 1;
    RewriteRecord();
    ASSERT_EQ(s.FileStatus, 0);
    CloseAllFiles();
  }

  // The keys of a keyed file, in key order.
  static std::vector<std::string> KeysOf(const std::string& file) {
    OpenNames({file});
    std::vector<std::string> keys;
    PassOverKeyRange(1, 1, "", "", [&](const PassEntry& e) {
      keys.push_back(e.key);
      return true;
    });
    CloseAllFiles();
    return keys;
  }
  static std::vector<TempGLTransactionRecord> Transfers(const std::string& file) {
    OpenNames({file});
    std::vector<TempGLTransactionRecord> out;
    PassOverKeyRange(1, 1, "", "", [&](const PassEntry& e) {
      out.push_back(TempGLTransactionLayout().Unpack(e.record));
      return true;
    });
    CloseAllFiles();
    return out;
  }

  static bool FileThere(const std::string& name) { return std::filesystem::exists(name); }
  static std::string FileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  bool Started(const std::string& program) const {
    return !started_.empty() && std::filesystem::path(started_.back()).filename() == program;
  }
};

}  // namespace suite::testing
