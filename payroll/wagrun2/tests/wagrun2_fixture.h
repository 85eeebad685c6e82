// Fixture of the WAGRUN2 tests: the payroll program fixture (the demo company
// interfaced to the G/L) with the employee-file header set to March of 2026's first
// quarter, a pay period brought to the status a test needs through the pay calculation of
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
#include "payroll/lib/tests/payroll_program_fixture.h"
#include "payroll/pay/pay_period.h"
#include "payroll/wagrun1/calculate_pay.h"
#include "payroll/wagrun2/wagrun2.h"
#include "receivables/lib/ar_records.h"
#include "runtime/core/dates.h"
#include "runtime/files/unit_of_work.h"

namespace suite::testing {

class Wagrun2Test : public PayrollProgramTest {
 protected:
  void SetUp() override {
    PayrollProgramTest::SetUp();
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/payroll/messages/PRHELP2", dir_ / "programs/PRHELP2");
    SetHeader(3, 1, 26);
  }

  static int16_t Day(int year, int month, int day) { return *DayNumberFromCivil({year, month, day}); }

  // The employee file's header (generation `generation`): current month, quarter,
  // two-digit year.
  static void SetHeader(int month, int quarter, int year, const std::string& generation = "01") {
    OpenInSlots({"PR" + generation + "EMP.D01"});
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

  // The function's files opened as the dispatch loop opens them.
  void Open(int selection, const std::string& workingDate = "03/13/26") {
    OpenFunction(selection, workingDate, OpenPayrollProgramFiles);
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

  static EmployeeRecord2 Record2(const std::string& d, const std::string& id, const std::string& g = "01") {
    return EmployeeRecord2Layout().Unpack(Record(d, id, '2', g));
  }
  // The key-2 entries of a generation.
  static std::vector<std::string> Keys2(const std::string& generation = "01") {
    OpenInSlots({"PR" + generation + "EMP.D01"});
    std::vector<std::string> keys;
    PassOverKeyRange(1, 2, "", "", [&](const PassEntry& e) {
      keys.push_back(e.key);
      return true;
    });
    CloseAllFiles();
    return keys;
  }

  static PayrollOptions Options() {
    OpenInSlots({"PRCOMP.D01"});
    PayrollOptions o;
    if (ReadRecordByExactKey(1, 1, "PR")) o = PayrollOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return o;
  }
  static void ChangeOptions(const std::function<void(PayrollOptions&)>& change) {
    OpenInSlots({"PRCOMP.D01"});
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
    OpenInSlots({file});
    std::vector<std::string> keys;
    PassOverKeyRange(1, 1, "", "", [&](const PassEntry& e) {
      keys.push_back(e.key);
      return true;
    });
    CloseAllFiles();
    return keys;
  }
  static std::vector<TempGLTransactionRecord> Transfers(const std::string& file) {
    OpenInSlots({file});
    std::vector<TempGLTransactionRecord> out;
    PassOverKeyRange(1, 1, "", "", [&](const PassEntry& e) {
      out.push_back(TempGLTransactionLayout().Unpack(e.record));
      return true;
    });
    CloseAllFiles();
    return out;
  }

  static bool FileThere(const std::string& name) { return std::filesystem::exists(name); }
};

}  // namespace suite::testing
