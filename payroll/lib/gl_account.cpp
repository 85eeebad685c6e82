// G/L account number formats; see gl_account.h.
#include "payroll/lib/gl_account.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "common/frame/module_frame.h"
#include "payroll/lib/payroll_library.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Brings typed G/L accounts to full length, checks them against the chart of accounts and lets the
// user pick one from a paged list. EnterPayrollGLAccount runs LookupList, and both the list and
// ValidatePayrollGLAccount read the chart through ChartCursor. The cursor works on the shared file
// state and leaves the chart slot selected, so the two payroll entry points save and restore the
// slot, while LookupList does not. LookupList reports through the screen's LastKey: 27 means
// nothing was chosen, 0 that an account was. Without the G/L interface, accounts pass unchecked.
std::string Two(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n < 0 ? 0 : n % 100);
  return text;
}

// Padding to two characters matters because Offered compares it with exactly two characters of the
// key.
std::string TypeOrDefault(std::string_view listType) {
  return PadText(listType.empty() ? std::string_view("2 ") : listType, 2);
}

// An entry the list offers: its type (key characters 7-8) is the list's or "2 ".
bool Offered(const std::string& key, const std::string& type) {
  // A key too short to hold a type counts as blank type, so it is offered only in a list of blank
  // type.
  const std::string kind = key.size() >= 8 ? key.substr(6, 2) : std::string("  ");
  return kind == type || kind == "2 ";
}

// The record calls of one list page on the chart slot.
struct ChartCursor {
  // The seek takes its slot, key and operation from shared state, so all of them are set first.
  // The key of the entry reached is then read back through Key(), until the next Seek replaces it.
  int16_t Seek(int16_t operation, const std::string& key) {
    auto& s = Shared();
    s.FileSlot = kChartSlot;
    s.Files.KeyNumber[kChartSlot] = 1;
    s.Files.KeyValue[kChartSlot] = key;
    s.RecordOperation = operation;
    SeekKey();
    return s.FileStatus;
  }
  std::string Key() const { return Shared().Files.KeyValue[kChartSlot]; }
  // A failed read gives an empty string, which the list shows as a blank description.
  std::string Record() {
    ReadRecord();
    return Shared().FileStatus == 0 ? Shared().Files.RecordBuffer[kChartSlot] : std::string();
  }
};

}  // namespace

// `account` is changed only when a short number is extended; a refused number leaves it alone and
// puts -1 in `result`. In format '6', 1234 becomes 123400 and 123400 stays; in the other format
// 123 becomes 12300.
void NormalizeGLAccountNumber(double& result, double& account, char format) {
  result = account;
  // Short main accounts, the gap between short and full numbers, and the range.
  const double shortLow = format == '6' ? 1000 : 100;
  const double shortHigh = format == '6' ? 9999 : 999;
  const double fullLow = format == '6' ? 100000 : 10000;
  const double highest = format == '6' ? 999999 : 99999;
  if (account < shortLow || account > highest) {
    result = -1;
  } else if (account > shortHigh && account < fullLow) {
    // Numbers between the short and full lengths are refused: 5000 is neither 100-999 nor
    // 10000-99999.
    result = -1;
  } else if (account <= shortHigh) {
    account *= 100;
    result = account;
  }
}

}  // namespace suite

namespace suite {

bool PayrollGLInterfaced() {
  const auto& lib = PayrollLibrary();
  // Only 'N' switches the option off; any other character leaves it on.
  return lib.GLInstalled == "Y" && lib.OptionsGLInterface != 'N';
}

std::string ChartKeyOf(double account) {
  // Account 0 becomes six blanks, whereas 12300 becomes " 12300", lined up as the comparison with
  // the chart key needs.
  if (account == 0) return std::string(6, ' ');
  char text[32];
  std::snprintf(text, sizeof text, "%6.0f", std::round(account));
  std::string key = text;
  return key.size() > 6 ? key.substr(key.size() - 6) : key;
}

// Returns -1 to accept and 0 to refuse. `invalid` separates the two refusals: it is -1 when the
// account is on the chart with an unsuitable type, and 0 when it is not there.
int ValidatePayrollGLAccount(double account, int& invalid, std::string_view listType) {
  const std::string type = TypeOrDefault(listType);
  invalid = 0;
  if (!PayrollGLInterfaced()) return -1;
  auto& s = Shared();
  const int16_t kept = s.FileSlot;
  ChartCursor chart;
  int result = -1;
  if (chart.Seek(kSeekFirst, "") == kStatusNoEntries) {
    result = -1;  // an empty chart accepts every account
  } else {
    const std::string key = ChartKeyOf(account);
    const int16_t status = chart.Seek(kSeekEqualOrGreater, key);
    // The chart key goes on past the account with the type, so a six-character key may be reported
    // as not found while the seek stands on the right entry. Comparing the first six characters
    // tells that from landing on the next account.
    const bool onFile = (status == kStatusOk || status == kStatusKeyNotFound) && chart.Key().compare(0, 6, key) == 0;
    if (!onFile) {
      result = 0;
    } else {
      if (!Offered(chart.Key(), type)) invalid = -1;
      result = invalid == 0 ? -1 : 0;
    }
  }
  s.FileSlot = kept;
  return result;
}

std::string LookupList(const std::string& startKey, int lineCount, std::string_view listType,
                       const std::string& definition) {
  auto& screen = SharedScreen();
  const std::string type = TypeOrDefault(listType);
  const int lines = std::max(1, std::min(lineCount, kMenuLineCount - 2));
  ChartCursor chart;
  const int16_t first = chart.Seek(kSeekEqualOrGreater, startKey);
  // A status above kStatusKeyNotFound ends the list without a message.
  if (first > kStatusKeyNotFound) {
    screen.LastKey = 27;
    return {};
  }
  // A blank start key lists the whole chart; otherwise the list starts inside it.
  const bool blankStart = startKey.find_first_not_of(' ') == std::string::npos;
  if (first == kStatusEndOfKey || first == kStatusNoEntries ||
      (!blankStart && chart.Key().compare(0, startKey.size(), startKey) != 0)) {
    ShowTextMessage("No selections available.");
    screen.LastKey = 27;
    return {};
  }

  // The page shown depends on this key alone: each key that turns the page moves it, and the loop
  // reads the page afresh.
  std::string pageStart = chart.Key();
  for (;;) {
    // Collect one page from pageStart.
    std::vector<std::string> keys;
    int16_t status = chart.Seek(kSeekEqualOrGreater, pageStart);
    // The first seek may stand on a later entry than asked for, so not-found is accepted too.
    // Entries of other types are passed over and do not use up a line.
    while ((status == kStatusOk || status == kStatusKeyNotFound || EntryFound(status)) &&
           static_cast<int>(keys.size()) < lines) {
      const std::string key = chart.Key();
      if (Offered(key, type)) {
        const std::string record = chart.Record();
        std::string text = record.size() > 6 ? record.substr(6, 25) : std::string();
        text.resize(25, ' ');
        screen.MenuLines[keys.size() + 1] = " " + key.substr(0, 6) + " - " + text + "<000>";
        keys.push_back(key);
      }
      status = chart.Seek(kSeekNext, key);
    }
    if (keys.empty()) {
      screen.LastKey = 27;
      return {};
    }
    // After a longer page, an old entry would otherwise still follow the last one.
    screen.MenuLines[keys.size() + 1].clear();
    std::string menu = definition;
    if (menu.size() >= 20) {
      menu.replace(8, 2, Two(static_cast<int>(keys.size())));
      menu.replace(18, 2, Two(static_cast<int>(keys.size())));
    }
    screen.MenuLines[0] = menu;
    int16_t choice = 0;
    ShowPopupMenu(choice);
    ClosePopupMenu();
    if (choice >= 1 && choice <= static_cast<int>(keys.size())) {
      const std::string chosen = keys[static_cast<size_t>(choice - 1)];
      // Collecting the page moved the chart past the chosen entry; this puts it back there.
      chart.Seek(kSeekEqualOrGreater, chosen);
      screen.LastKey = 0;
      return chosen.substr(0, 6);
    }
    if (choice == 203) {  // next page: from the entry after the last shown
      chart.Seek(kSeekEqualOrGreater, keys.back());
      // At the end of the chart the start key stays, and the same page is shown again.
      if (EntryFound(chart.Seek(kSeekNext, keys.back()))) pageStart = chart.Key();
    } else if (choice == 202) {  // previous page: back from the first shown
      chart.Seek(kSeekEqualOrGreater, keys.front());
      std::string back = keys.front();
      // Steps back until a full page of offered entries has been passed, or stops at the first
      // entry of the chart with what it has.
      for (int n = 0; n < lines;) {
        const int16_t previous = chart.Seek(kSeekPrevious, back);
        if (!EntryFound(previous)) break;
        back = chart.Key();
        if (Offered(back, type)) ++n;
      }
      pageStart = back;
    } else if (choice == 388) {  // first entry
      // Goes to the start of the whole chart, even when the list was opened at a given account.
      if (EntryFound(chart.Seek(kSeekFirst, ""))) pageStart = chart.Key();
    } else {
      screen.LastKey = 27;
      return {};
    }
  }
}

void EnterPayrollGLAccount(double& result, std::string_view listType, double account, int column, int row) {
  if (!PayrollGLInterfaced()) {
    result = account;
    return;
  }
  auto& screen = SharedScreen();
  auto& s = Shared();
  const std::vector<std::string> keptMarkup = screen.MarkupLines;
  const int16_t keptSlot = s.FileSlot;
  // The window ends at row 18 at the latest: from row 5 it runs to 17 with 12 lines, from row 10
  // to 18 with 8. From row 18 on, one line remains.
  const int bottom = std::min(row + 12, 18);
  const int lines = std::max(bottom - row, 1);
  std::string key;
  if (account == 0) {
    // A blank key makes LookupList begin with the whole chart.
    key = std::string(6, ' ');
  } else if (PayrollLibrary().GLAccountFormat == '5') {
    char text[32];
    // The leading blank lines a five-digit account up with the six-character chart key, as in "
    // 12300"; without it the list would find no match.
    std::snprintf(text, sizeof text, " %.0f", std::round(account));
    key = text;
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::round(account));
    key = text;
  }
  key.resize(6, ' ');
  const std::string definition = "04Y00031" + Two(row) + Two(column) + Two(bottom) + Two(column + 38) + "01" +
                                 Two(lines) + "< Select G/L Account >";
  const std::string chosen = LookupList(key, lines, listType, definition);
  // When nothing is chosen the caller gets its own account back, not the 0 an empty string would
  // convert to.
  result = screen.LastKey == 27 ? account : std::atof(chosen.c_str());
  screen.MarkupLines = keptMarkup;
  s.FileSlot = keptSlot;
}

}  // namespace suite
