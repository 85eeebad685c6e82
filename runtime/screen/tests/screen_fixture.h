// A fresh screen for each test: the shared screen variables reset, the in-memory
// terminal installed with the test's keys, faults logged to a file the test can read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = std::filesystem::temp_directory_path() /
           ("screen_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
    std::filesystem::remove(log_);
    ::setenv("SUITE_DEBUG_LOG", log_.c_str(), 1);
    SharedScreen() = SharedScreenBlock{};
    UseMemoryTerminal();
  }
  void TearDown() override {
    ::unsetenv("SUITE_DEBUG_LOG");
    std::filesystem::remove(log_);
  }

  // Sets the keys the program will read next.
  MemoryTerminal& Keys(std::string_view script) {
    Term().AddKeys(script);
    return Term();
  }
  // The terminal installed now (tests may install a fresh one per case).
  MemoryTerminal& Term() { return dynamic_cast<MemoryTerminal&>(CurrentTerminal()); }
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  SharedScreenBlock& Sh() { return SharedScreen(); }

 private:
  std::filesystem::path log_;
};

}  // namespace suite::testing
