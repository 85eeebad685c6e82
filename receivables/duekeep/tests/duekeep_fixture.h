// Fixture of the DUEKEEP1 tests: the receivables screen fixture with company "01"
// set up with its demo data, the maintenance function of the test opened as
// DUEKEEP1 opens it, and a run of a function over a key script to its end in the
// module menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "receivables/duekeep/duekeep.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/files/record_steps.h"
#include "runtime/reports/report_output.h"

namespace suite::testing_ar {

// What a run showed while it waited for keys.
struct RunShown {
  std::vector<std::string> screens;
  std::string messages;  // every message-box text, "[" text "]" a line
  bool Showed(const std::string& text) const {
    for (const auto& screen : screens)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }
  bool ShowedMessage(const std::string& text) const { return messages.find("[" + text + "]") != std::string::npos; }
  std::string All() const {
    std::string all;
    int n = 0;
    for (const auto& screen : screens) all += "---- key " + std::to_string(++n) + "\n" + screen;
    return all + messages;
  }
};

class DuekeepTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateDemoCompany();
    InstallProgram("DUEKEEP1.RTM");
    SharedReport() = ReportOutput{};
  }

  // The function's files opened as the dispatch loop opens them.
  void Open(int selection) {
    RunningFunction(1, selection);
    ProgramShared().WorkingDate = "03/15/24";
    Keys("");
    OpenDuekeepFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  // Runs `function` over `keys`; it ends in the module menu, where the keys run
  // out. The function's table is opened again for the test to look at the files.
  RunShown Run(const std::function<void()>& function, const std::string& keys) {
    SharedScreen().MessageText.clear();  // no message of an earlier run is taken for one of this run
    auto& terminal = Keys(keys);
    EXPECT_THROW(function(), KeyScriptExhausted);
    RunShown shown{terminal.Snapshots(), terminal.Messages()};
    EXPECT_FALSE(shown.screens.empty());
    if (!shown.screens.empty()) {
      EXPECT_NE(shown.screens.back().find("Accounts Receivable Program Selections"), std::string::npos)
          << "the run did not end in the module menu:\n" << shown.All();
    }
    Keys("");
    OpenDuekeepFiles();
    EXPECT_EQ(Shared().FileStatus, 0);
    return shown;
  }

  static std::string Name(const char* base) { return ArDataFileName("", "01", base, "01").value(); }

  // The record of `key` in `slot`, when there is one.
  template <class R>
  static std::optional<R> Read(int16_t slot, const RecordLayout<R>& layout, const std::string& key) {
    if (!ReadRecordByExactKey(slot, 1, key)) return std::nullopt;
    return layout.Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  }
  static std::optional<CustomerRecord> Customer(const std::string& id) {
    return Read(ArShared().CustomerFileSlot, CustomerLayout(), CustomerKey(id));
  }
  // The record positions filed under `key` in key `keyNumber` of `slot`.
  static std::vector<int32_t> Entries(int16_t slot, int16_t keyNumber, const std::string& key) {
    auto& s = Shared();
    std::vector<int32_t> positions;
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = keyNumber;
    s.Files.KeyValue[static_cast<size_t>(slot)] = key;
    s.RecordOperation = kSeekEqualOrGreater;
    for (SeekKey(); EntryFound(s.FileStatus) && s.Files.KeyValue[static_cast<size_t>(slot)] == key; SeekKey()) {
      positions.push_back(s.Files.RecordPosition[static_cast<size_t>(slot)]);
      s.RecordOperation = kSeekNext;
    }
    return positions;
  }
  static int32_t PositionOf(int16_t slot, const std::string& key) {
    return ReadRecordByExactKey(slot, 1, key) ? Shared().Files.RecordPosition[static_cast<size_t>(slot)] : -1;
  }

  // Changes the company record of company "01" (the tables are closed first).
  static void ChangeCompany(const std::function<void(CompanyRecord&)>& change) {
    CloseAllFiles();
    OpenInSlots({std::string(kCompanyFileName)});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, CompanyRecordKey("01")));
    CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
    change(company);
    Shared().FileSlot = 1;
    PackRecord(CompanyRecordLayout(), company);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }

  // Keys that type `text` over a text field's whole width.
  static std::string Over(const std::string& text, int width) {
    std::string keys = text;
    for (int k = 0; k < width; ++k) keys += "{Del}";
    return keys;
  }
  static std::string Down(int times) {
    std::string keys;
    for (int k = 0; k < times; ++k) keys += "{Down}";
    return keys;
  }
};

}  // namespace suite::testing_ar
