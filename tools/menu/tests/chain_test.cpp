// The commands a person runs, as real processes: suite-setup makes the data
// directory, suite-start gives the terminal its parameter string and starts
// MENU.RTM, and the menu starts the chosen module program with the choice stored.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/program/parameter_string.h"
#include "tools/setup/company_setup.h"
#include "tools/setup/area_creators.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

int NoFiles(const std::string&, const std::string&, bool) { return 0; }

class SuiteChain : public ::testing::Test {
 protected:
  void SetUp() override {
    original = fs::current_path();
    root = fs::temp_directory_path() / ("suite-chain-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "programs");
    fs::copy_file(MENU_PROGRAM_PATH, root / "programs" / "MENU.RTM");
    fs::copy_file(RECEIVED_HELPER_PATH, root / "programs" / "DUEKEEP1.RTM");
  }
  void TearDown() override {
    fs::current_path(original);
    fs::remove_all(root);
  }
  // Runs a command line with the environment the chain needs; its exit code.
  int Run(const std::string& command, const std::string& keys = "") {
    const std::string line = "env SUITE_STATE_DIR='" + (root / "state").string() + "' SUITE_TERMINAL_ID=chain1" +
                             " SUITE_KEY_SCRIPT='" + keys + "' " + command + " >'" + (root / "out.txt").string() +
                             "' 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // suite-start on the test's program and data directories.
  std::string StartCommand() {
    return std::string(START_PROGRAM_PATH) + " '" + (root / "programs").string() + "' '" + (root / "data").string() + "'";
  }
  std::string Output() {
    std::ifstream in(root / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path original, root;
};

TEST_F(SuiteChain, SetupCommandMakesTheDemoCompanyOnceAndRefusesBadCodes) {
  const std::string data = (root / "data").string();
  EXPECT_EQ(Run(std::string(SETUP_PROGRAM_PATH) + " demo '" + data + "'"), 0) << Output();
  EXPECT_TRUE(fs::exists(root / "data" / "COMP.D@@"));
  EXPECT_TRUE(fs::is_directory(root / "data" / "01" / "AR"));
  EXPECT_EQ(Run(std::string(SETUP_PROGRAM_PATH) + " demo '" + data + "'"), 1);
  EXPECT_NE(Output().find("exists already"), std::string::npos) << Output();
  EXPECT_EQ(Run(std::string(SETUP_PROGRAM_PATH) + " company .. 'Escape Ltd' '" + data + "'"), 1);
  EXPECT_NE(Output().find("Invalid company code"), std::string::npos) << Output();
  EXPECT_FALSE(fs::exists(root / "data" / ".." / "AR"));
  EXPECT_EQ(Run(std::string(SETUP_PROGRAM_PATH) + " company 02 'Second Books' '" + data + "'"), 0) << Output();
  EXPECT_EQ(Run(std::string(SETUP_PROGRAM_PATH) + " nonsense"), 2);
}

TEST_F(SuiteChain, StartMenuAndTheChosenProgramReceivesTheChoiceByteForByte) {
  std::string message;
  ASSERT_EQ(SetUpCompany(DemoCompany((root / "data").string()), message, {{"AR", "AR", &NoFiles}}), 0) << message;
  fs::current_path(original);
  // Company 01, Accounts Receivable (third module), Maintenance: DUEKEEP1.RTM.
  EXPECT_EQ(Run(std::string(START_PROGRAM_PATH) + " '" + (root / "programs").string() + "' '" +
                    (root / "data").string() + "'",
                "{Enter}{Down}{Down}{Enter}{Enter}"),
            0)
      << Output();
  std::ifstream in(root / "data" / "received.bin", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string p = bytes.str();
  ASSERT_EQ(p.size(), 128u) << Output();
  EXPECT_EQ(GetParameterField(p, kCompanyCode), "01");
  EXPECT_EQ(GetParameterField(p, kModuleCode), "AR");
  EXPECT_EQ(GetParameterField(p, kProgramGroup), "01");
  EXPECT_EQ(GetParameterField(p, kSelection), "00");
  EXPECT_EQ(GetParameterField(p, kTerminalId), "01");
  EXPECT_EQ(GetParameterField(p, kNetworkMode), "M");
  EXPECT_EQ(GetParameterField(p, kDataPath), "01/AR/" + std::string(24, ' '));
  EXPECT_EQ(GetParameterField(p, kWorkingDate)[2], '/');
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One key script for the whole chain: the menu reads its keys, the program it starts
// goes on with the next ones, and the menu, started again, with the rest.
TEST_F(SuiteChain, TheKeysOfAScriptAreReadOnceAcrossTheProgramsOfTheChain) {
  std::string message;
  ASSERT_EQ(SetUpCompany(DemoCompany((root / "data").string()), message, {{"AR", "AR", &NoFiles}}), 0) << message;
  fs::current_path(original);
  const std::string start = "timeout 30 " + StartCommand();
  // Company, module AR, Maintenance: DUEKEEP1.RTM reads "AB" and F10 and starts the
  // menu, which reads Escape and ends the chain.
  EXPECT_EQ(Run(start, "{Enter}{Down}{Down}{Enter}{Enter}AB{F10}{Esc}"), 0) << Output();
  EXPECT_EQ(FileText(root / "data" / "keys.txt"), "65\n66\n324\n") << Output();
  // A script that runs out inside the program ends it with the reason, not a crash.
  fs::remove(root / "data" / "keys.txt");
  EXPECT_EQ(Run(start, "{Enter}{Down}{Down}{Enter}{Enter}A"), 0) << Output();
  EXPECT_EQ(FileText(root / "data" / "keys.txt"), "65\nended\n") << Output();
  EXPECT_NE(Output().find("The key script (SUITE_KEY_SCRIPT) ran out after 6 keys"), std::string::npos) << Output();
  // A new chain starts the script from its beginning again.
  fs::remove(root / "data" / "keys.txt");
  EXPECT_EQ(Run(start, "{Enter}{Down}{Down}{Enter}{Enter}{F10}{Esc}"), 0) << Output();
  EXPECT_EQ(FileText(root / "data" / "keys.txt"), "324\n") << Output();
}

TEST_F(SuiteChain, AStartWithABadTerminalIdIsRefusedAndStartsNothing) {
  std::string message;
  ASSERT_EQ(SetUpCompany(DemoCompany((root / "data").string()), message, {}), 0) << message;
  fs::current_path(original);
  const std::string start = StartCommand();
  EXPECT_EQ(Run("env SUITE_TERMINAL=ABC " + start, "{Esc}"), 2);
  EXPECT_NE(Output().find("SUITE_TERMINAL must be two letters or digits"), std::string::npos) << Output();
  // No terminal (the test's output is a file, its input nothing) and no id.
  const std::string bare = "env -u SUITE_TERMINAL_ID -u SUITE_TERMINAL " + start + " </dev/null";
  EXPECT_EQ(Run(bare, "{Esc}"), 2);
  EXPECT_NE(Output().find("needs a terminal"), std::string::npos) << Output();
}

TEST_F(SuiteChain, LeavingTheMenuEndsTheChainAndAMissingMenuIsSaid) {
  std::string message;
  ASSERT_EQ(SetUpCompany(DemoCompany((root / "data").string()), message, {}), 0) << message;
  fs::current_path(original);
  const std::string start = StartCommand();
  EXPECT_EQ(Run(start, "{Esc}"), 0) << Output();
  fs::remove(root / "programs" / "MENU.RTM");
  EXPECT_EQ(Run(start, "{Esc}"), 1);
  EXPECT_NE(Output().find("Program MENU.RTM not found.  System returning to DOS."), std::string::npos) << Output();
}

}  // namespace
}  // namespace suite
