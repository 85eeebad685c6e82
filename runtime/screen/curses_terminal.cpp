// The ncursesw terminal: shows the 80x25 model centred in the terminal, with a
// clear message instead when the terminal is smaller, and redraws it when the
// terminal is resized. Characters become Unicode only here. Keys are read as
// raw bytes and decoded by DecodeKey, so every terminal's sequences go through
// one table; a lone Escape is told from the start of a sequence by a short wait.
#include <clocale>
#include <cstdlib>
#include <exception>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

#include "runtime/core/errors.h"
#include "runtime/screen/key_decode.h"
#include "runtime/screen/terminal.h"

namespace suite {

namespace {

constexpr int kEscapeWaitMs = 40;  // a sequence's bytes arrive well within this
constexpr int kPollMs = 200;       // how often a wait for a key checks the size

std::terminate_handler previousTerminate = nullptr;

// A program that dies of an uncaught exception still gives the user back a
// working terminal.
[[noreturn]] void RestoreTerminalAndTerminate() {
  endwin();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

class CursesTerminal : public Terminal {
 public:
  CursesTerminal() {
    std::setlocale(LC_ALL, "");
    if (newterm(nullptr, stdout, stdin) == nullptr) throw RuntimeError(255, "the terminal cannot be opened");
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // sequences are decoded by DecodeKey
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    getmaxyx(stdscr, rows_, columns_);
    if (previousTerminate == nullptr) previousTerminate = std::set_terminate(RestoreTerminalAndTerminate);
  }
  ~CursesTerminal() override { endwin(); }

  void Show(const ScreenModel& screen) override {
    model_ = screen;
    Draw();
  }

  uint16_t ReadKey() override {
    for (;;) {
      while (pending_.empty()) {
        const int byte = ReadByte(-1);
        if (byte >= 0) pending_ += static_cast<char>(byte);
      }
      DecodedKey key = DecodeKey(pending_);
      while (!key.complete) {
        const int byte = ReadByte(kEscapeWaitMs);
        if (byte < 0) break;
        pending_ += static_cast<char>(byte);
        key = DecodeKey(pending_);
      }
      if (!key.complete) {  // nothing followed in time: an Escape, or a cut sequence
        key.code = static_cast<unsigned char>(pending_[0]) == 0x1B ? kKeyEscape : 0;
        key.length = 1;
      }
      pending_.erase(0, key.length);
      if (key.code != 0) return key.code;
    }
  }

  void Bell() override { beep(); }

 private:
  ScreenModel model_{};
  std::string pending_;
  int rows_ = 0, columns_ = 0;

  // One byte; -1 when none came within `waitMs` (-1 = wait for ever).
  int ReadByte(int waitMs) {
    int waited = 0;
    for (;;) {
      const int step = waitMs < 0 ? kPollMs : std::min(kPollMs, waitMs - waited);
      timeout(step);
      const int c = getch();
      if (c == KEY_RESIZE || CheckResize()) {
        Draw();
        if (c == KEY_RESIZE) continue;
      }
      if (c != ERR && c != KEY_RESIZE) return c & 0xFF;
      waited += step;
      if (waitMs >= 0 && waited >= waitMs) return -1;
    }
  }

  bool CheckResize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return false;
    if (size.ws_row == rows_ && size.ws_col == columns_) return false;
    resizeterm(size.ws_row, size.ws_col);
    return true;
  }

  void Draw() {
    getmaxyx(stdscr, rows_, columns_);
    erase();
    if (rows_ < kScreenRows || columns_ < kScreenColumns) {
      const std::string message = "This program needs a terminal of 80 x 25; this one is " +
                                  std::to_string(columns_) + " x " + std::to_string(rows_) + ".";
      const std::string hint = "Enlarge the window to go on.";
      mvaddnstr(rows_ / 2 - 1, std::max(0, (columns_ - static_cast<int>(message.size())) / 2), message.c_str(), columns_);
      mvaddnstr(rows_ / 2, std::max(0, (columns_ - static_cast<int>(hint.size())) / 2), hint.c_str(), columns_);
      curs_set(0);
      refresh();
      return;
    }
    const int top = (rows_ - kScreenRows) / 2;
    const int left = (columns_ - kScreenColumns) / 2;
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) {
        const Cell& cell = model_.At(r, c);
        wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
        attr_t attrs = A_NORMAL;
        if (cell.attr & kAttrHigh) attrs |= A_BOLD;
        if (cell.attr & kAttrReverse) attrs |= A_REVERSE;
        cchar_t wide;
        setcchar(&wide, text, attrs, 0, nullptr);
        mvadd_wch(top + r - 1, left + c - 1, &wide);
      }
    }
    if (model_.cursorVisible) {
      curs_set(1);
      move(top + model_.cursorRow - 1, left + std::min(model_.cursorColumn, kScreenColumns) - 1);
    } else {
      curs_set(0);
      move(top + kScreenRows - 1, left + kScreenColumns - 1);
    }
    refresh();
  }
};

}  // namespace

std::unique_ptr<Terminal> MakeCursesTerminal() { return std::make_unique<CursesTerminal>(); }

}  // namespace suite
