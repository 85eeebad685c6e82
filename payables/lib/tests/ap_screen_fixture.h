// Fixture of the payables screen tests: a scratch directory as the data directory,
// the screen-test surroundings with the payables message and help files, and the
// payables layouts loaded as OWERUN1 loads them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/frame/tests/scratch_directory.h"
#include "common/frame/tests/screen_test_steps.h"
#include "jobcost/lib/tests/jc_fixture.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"

namespace suite::testing_ap {

using RecordingTerminal = suite::testing::RecordingTerminal;

class PayablesScreenTest : public ::testing::Test, protected suite::testing::ScreenTestSteps {
 protected:
  void SetUp() override {
    ResetSuiteBlocks();
    PayablesShared() = PayablesSharedBlock{};
    PayablesScreens() = ScreenFieldTable{};
    PayablesEditValues() = ScreenEditValues{};
    StartScreenTest(dir_.path(), {"APTEST", {"payables/messages/APERROR", "payables/messages/APHELP"}, "APERROR", "APHELP"});
    LoadOptionsLayout();
    LoadVendorLayout();
    LoadAutoInvoiceLayout();
    LoadInvoiceLayout();
    LoadDetailLayout();
  }
  void TearDown() override {
    CloseAllFiles();
    EndScreenTest();
  }

  // The message texts in the order they were shown (the message codes' texts
  // come from APERROR).
  bool Showed(const std::string& text) const { return terminal_->Showed(text); }

  suite::testing::ScratchDirectory dir_{"ap-lib"};
};

}  // namespace suite::testing_ap
