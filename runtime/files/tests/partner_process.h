// A second program for lock tests: a forked child that runs numbered actions on
// request and answers each with a 16-bit result, so a test can interleave what two
// processes do. The child is started before the parent opens anything, so it
// shares no open file (and no lock) with the parent.
#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace suite::testing {

class PartnerProcess {
 public:
  using Action = std::function<int16_t()>;

  explicit PartnerProcess(std::vector<Action> actions) {
    int toChild[2];
    int toParent[2];
    if (pipe(toChild) != 0 || pipe(toParent) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(toParent[0]);
      unsigned char command = 0;
      while (read(toChild[0], &command, 1) == 1) {
        const int16_t result = command < actions.size() ? actions[command]() : int16_t{-999};
        if (write(toParent[1], &result, sizeof result) != sizeof result) break;
      }
      _exit(0);
    }
    close(toChild[0]);
    close(toParent[1]);
    command_ = toChild[1];
    answer_ = toParent[0];
  }
  ~PartnerProcess() { Stop(); }
  PartnerProcess(const PartnerProcess&) = delete;
  PartnerProcess& operator=(const PartnerProcess&) = delete;

  // Runs action `index` in the partner and returns its result (-998 when it is gone).
  int16_t Run(unsigned char index) {
    int16_t result = -998;
    if (write(command_, &index, 1) != 1) return result;
    if (read(answer_, &result, sizeof result) != sizeof result) return -998;
    return result;
  }

  // Ends the partner (its opens and locks end with it) and waits for it.
  void Stop() {
    if (pid_ <= 0) return;
    close(command_);
    close(answer_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int command_ = -1;
  int answer_ = -1;
};

}  // namespace suite::testing
