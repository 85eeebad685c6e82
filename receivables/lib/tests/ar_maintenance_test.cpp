// The writes of the maintenance functions: a file another program keeps busy is
// offered again while the user answers RETRY, and an add refused because the key is
// on file is told as another user's add.
#include "receivables/lib/ar_maintenance.h"

#include "receivables/lib/tests/ar_screen_fixture.h"
#include "common/frame/module_frame.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

class MaintenanceWriteTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    SharedModuleConstants().InUseText = " in use by another program.";  // as the prologue sets it
  }
};

TEST_F(MaintenanceWriteTest, ABusyFileIsOfferedAgainAndARefusedAddIsToldAsAnotherUsersAdd) {
  struct Case {
    const char* how;
    std::vector<int16_t> answers;  // of the write, try by try
    const char* keys;
    bool written;
    size_t tries;
    const char* message;
  } cases[] = {
      {"busy, then free after RETRY", {kStatusBusy, kStatusOk}, "Y", true, 2, "A/R Sales Tax File For 01 in use by another program."},
      {"busy, and the user stops", {kStatusBusy}, "N", false, 1, "A/R Sales Tax File For 01 in use by another program."},
      {"the key on file", {kStatusDuplicateKey}, "{Enter}", false, 1,
       "Error adding Tax Code N1. Tax Code is probably being added by another user, please try again."},
      {"a full disk", {kStatusDiskFull}, "{Enter}", false, 1, "Error 121 writing Tax Code N1.  Nothing was changed."},
  };
  for (const Case& c : cases) {
    size_t tries = 0;
    SharedScreen().MessageText.clear();
    auto& keys = Keys(c.keys);
    const bool written = WriteTold("A/R Sales Tax File For 01", "Tax Code N1", "Tax Code", true,
                                   [&] { return c.answers[std::min(tries++, c.answers.size() - 1)]; });
    EXPECT_EQ(written, c.written) << c.how;
    EXPECT_EQ(tries, c.tries) << c.how;
    EXPECT_TRUE(keys.ShowedMessage(c.message)) << c.how << "\n" << keys.Messages();
    EXPECT_EQ(keys.KeysLeft(), 0u) << c.how;
  }
}

}  // namespace
}  // namespace suite
