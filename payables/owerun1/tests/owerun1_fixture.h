// Fixture of the OWERUN1 tests: the payables company fixture with the program and the
// suite menu installed, a working date of 03/15/24 in the parameter string, and a run
// of the whole program (the module frame) over a key script until it starts another
// program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "payables/owerun1/owerun1.h"
#include "runtime/core/dates.h"
#include "runtime/reports/report_output.h"

namespace suite::testing_ap {

class OwerunTest : public PayablesCompanyTest {
 protected:
  void SetUp() override {
    PayablesCompanyTest::SetUp();
    InstallProgram("APPROC1.RTM");
    InstallProgram("MENU.RTM");
  }
  // Runs the program from the stored parameter string until it starts another.
  void Run(int selection, const std::string& keys) {
    RunningFunction(2, selection);
    std::string& text = ParameterString();
    SetParameterField(text, kWorkingDate, "03/15/24");
    StoreParameterString(text);
    ProgramShared() = ProgramVariables{};
    SharedReport() = ReportOutput{};
    Keys(keys);
    try {
      EXPECT_EQ(RunModuleProgram(OwerunProgram()), 0) << Snapshots();
    } catch (const KeyScriptExhausted&) {
      ADD_FAILURE() << "the keys ran out; the last screens:\n" << LastSnapshots(12);
    }
  }
  std::string LastSnapshots(size_t count) const {
    const auto& shots = terminal_->Snapshots();
    std::string all;
    for (size_t k = shots.size() > count ? shots.size() - count : 0; k < shots.size(); ++k)
      all += "---- key " + std::to_string(k + 1) + "\n" + shots[k];
    return all;
  }
  std::string StartedProgram() const {
    return started_.empty() ? std::string() : std::filesystem::path(started_.back()).filename().string();
  }
  static int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }

  // Records of a file of the company's period "01", read after the run.
  std::vector<std::string> FileRecords(PayablesFile file) {
    Open();
    return Records(PayablesSlotOf(file));
  }
  // The invoice of a vendor and number, or "".
  std::string Invoice(const std::string& vendor, const std::string& number) {
    for (const std::string& r : FileRecords(PayablesFile::Invoice))
      if (GetField(kInvoiceSlot, kInvVendor, r) == PadText(vendor, 6) &&
          GetField(kInvoiceSlot, kInvNumber, r) == PadText(number, 23))
        return r;
    return {};
  }
  // The G/L transfer records whose reference is `reference`, as (account text, amount).
  std::vector<std::pair<std::string, double>> GLRecords(const std::string& reference) {
    std::vector<std::pair<std::string, double>> out;
    for (const std::string& r : FileRecords(PayablesFile::GLTransfer)) {
      const TempGLTransactionRecord g = TempGLTransactionLayout().Unpack(r);
      if (g.reference == PadText(reference, 8)) out.emplace_back(g.account, g.amount);
    }
    return out;
  }
};

}  // namespace suite::testing_ap
