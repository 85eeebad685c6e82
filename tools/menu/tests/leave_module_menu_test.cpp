// Every module program on the demo company, as a real process: a function runs and
// ends through the module menu, the user leaves the menu with Escape, and the
// program goes back to the suite menu (a stand-in that keeps the parameter string it
// is started with) instead of running the function it has just left again. A
// program that ran the function again would read keys the script does not hold and
// end there, never starting the suite menu.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/tests/test_dirs.h"
#include "tools/menu/suite_menu.h"
#include "tools/start/fresh_parameters.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

class LeaveModuleMenu : public ::testing::Test {
 protected:
  LeaveModuleMenu()
      : state_("SUITE_STATE_DIR", (Root() / "state").string()), session_("SUITE_TERMINAL_ID", "leave1") {}

  void SetUp() override {
    fs::create_directories(Root() / "state");
    fs::permissions(Root() / "state", fs::perms::owner_all, fs::perm_options::replace);
    // The built programs and their text files, with the stand-in as the suite menu.
    fs::create_directories(Root() / "programs");
    for (const auto& entry : fs::directory_iterator(SUITE_PROGRAMS_DIR))
      if (entry.path().filename() != "MENU.RTM")
        fs::create_symlink(entry.path(), Root() / "programs" / entry.path().filename());
    fs::copy_file(RECEIVED_HELPER_PATH, Root() / "programs" / "MENU.RTM");
    ASSERT_EQ(Run(std::string(SETUP_PROGRAM_PATH) + " demo '" + (Root() / "data").string() + "'", Root()), 0)
        << Output();
    testing::ScopedCwd cwd((Root() / "data").string());
    std::vector<CompanyRecord> companies;
    std::string why;
    ASSERT_EQ(ReadCompanies(companies, why), 0) << why;
    ASSERT_FALSE(companies.empty());
    company_ = companies.front();
    CloseAllFiles();
    CloseKeptConnections();
  }

  // The parameter string the suite menu leaves for `module`, `group`, with
  // `selection` chosen in the module menu and position 18 `menuFlag`.
  void StoreChoice(const std::string& module, int group, int selection, char menuFlag) {
    std::string p = FreshParameterString("03/13/26", "01");
    std::string why;
    ASSERT_TRUE(WriteModuleChoice(p, company_, module, group, why)) << why;
    SetParameterField(p, kSelection, TwoDigits(selection));
    SetParameterField(p, kMenuReturnFlag, std::string(1, menuFlag));
    StoreParameterString(p);
    ForgetKeyScriptPosition();
  }

  int Run(const std::string& command, const fs::path& where, const std::string& keys = "") {
    const std::string line = "cd '" + where.string() + "' && env SUITE_PROGRAM_DIR='" + (Root() / "programs").string() +
                             "' SUITE_KEY_SCRIPT='" + keys + "' timeout 60 " + command + " >'" +
                             (Root() / "out.txt").string() + "' 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const {
    std::ifstream in(Root() / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The parameter string the suite menu was started with; empty when it was not.
  std::string Received() const {
    std::ifstream in(Root() / "data" / "received.bin", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  fs::path Root() const { return dir_.path(); }

  testing::TempDir dir_;
  testing::ScopedEnv state_, session_;
  CompanyRecord company_;
};

TEST_F(LeaveModuleMenu, EveryProgramGoesToTheSuiteMenuInsteadOfRunningTheLeftFunctionAgain) {
  struct Case {
    const char* program;
    const char* module;
    int group, selection;
    char menuFlag;     // position 18 as the suite menu passes it on
    const char* keys;  // the function ended, then Escape at the module menu
  };
  const Case cases[] = {
      {"ARPROC.RTM", "AR", 2, 7, ' ', "{F10}{Esc}"},   // Close Current Period: F10 at the ending date
      {"SIPROC2.RTM", "SI", 2, 1, ' ', "{F10}{Esc}"},  // Query Customer Accounts
      {"INPROC.RTM", "IN", 2, 2, ' ', "N{F10}{Esc}"},  // Enter Inventory Transactions, no report
      {"PRPROC1.RTM", "PR", 2, 4, ' ', "{Esc}{Esc}"},  // Print Checks: Escape at the report output
      {"APPROC1.RTM", "AP", 2, 1, ' ', "{F10}{Esc}"},  // Query Vendors
      {"JCMAINT.RTM", "JC", 1, 1, 'N', "{F10}{Esc}"},  // Maintain Job Master ("N": the menu after it)
      {"FAMAINT.RTM", "FA", 1, 1, ' ', "{F10}{Esc}"},  // Maintain Asset File
      {"FARPTS2.RTM", "FA", 4, 5, ' ', "{Esc}{Esc}"},  // Process End of Year: Escape at the report output
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    if (!fs::exists(Root() / "programs" / c.program)) continue;  // an area left out of this build
    fs::remove(Root() / "data" / "received.bin");
    StoreChoice(c.module, c.group, c.selection, c.menuFlag);
    Run((Root() / "programs" / c.program).string(), Root() / "data", c.keys);
    const std::string p = Received();
    EXPECT_EQ(p.size(), 128u) << "the suite menu was never started\n" << Output();
    if (p.size() != 128u) continue;
    EXPECT_EQ(GetParameterField(p, kReturnFlag), "0");
    EXPECT_EQ(GetParameterField(p, kModuleCode), "  ");
    EXPECT_EQ(GetParameterField(p, kCompanyCode), "01");
  }
}

}  // namespace
}  // namespace suite
