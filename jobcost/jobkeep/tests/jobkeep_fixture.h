// Fixture of the JOBKEEP tests: the job-cost company fixture and a run of the
// whole program through the module frame, from the stored parameter string until it
// starts another program.
#pragma once

#include "jobcost/jobkeep/jobkeep.h"
#include "common/records/data_names.h"
#include "jobcost/lib/tests/jc_company_fixture.h"
#include "runtime/core/text.h"

namespace suite::testing_jc {

class JobKeepTest : public JobCostScreenTest {
 protected:
  // Runs JOBKEEP on selection `selection` of group `group` with `keys`.
  void Run(int selection, const std::string& keys, const std::string& network = "M", int group = 1) {
    RunningFunction(group, selection, network);
    ProgramShared() = ProgramVariables{};
    Keys(keys);
    EXPECT_EQ(RunModuleProgram(JobKeepProgram()), 0) << Snapshots();
  }
  bool Showed(const std::string& text) const { return terminal_->Showed(text); }
  // The message texts of the codes of JCERROR1 as the box shows them.
  static std::string MessageOf(const std::string& code) {
    std::ifstream in(std::filesystem::path(SUITE_SOURCE_DIR) / "jobcost/messages/JCERROR1");
    std::string line;
    while (std::getline(in, line))
      if (line.compare(0, 4, code + " ") == 0) return line.substr(4);
    return {};
  }
  // Whether the message of `code` was shown (its first 40 characters on a screen).
  bool ShowedMessage(const std::string& code) const { return Showed(MessageOf(code).substr(0, 40)); }
};

}  // namespace suite::testing_jc
