// The receipt-number question and pick list of LIFO/FIFO transactions. See receipt_number.h.
#include "inventory/lib/receipt_number.h"

#include <cmath>
#include <cstdio>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// The message travels through the shared screen block, and an answer comes back the same way:
// EnterReceiptNumber reads InputResult and YesNoAnswer from it after the call.
void Tell(const std::string& code, const std::string& text, const std::string& prompt) {
  SharedScreenBlock& screen = SharedScreen();
  screen.MessageCode = code;
  screen.MessageText = text;
  screen.MessagePrompt = prompt;
  ShowMessageBox();
}
void Tell(const std::string& text) { Tell("", text, PromptEnterToContinue()); }

std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Asks the unit cost of a new bucket until it is accepted with a value of at least 0.
double AskNewBucketCost() {
  SharedScreenBlock& screen = SharedScreen();
  double cost = 0;
  for (;;) {
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M1740L]UNIT COST...: <V005414089>";
    screen.EditNumber = cost;
    InputNumber();
    cost = screen.EditNumber;
    const int key = screen.LastKey;
    // Only Enter, Tab and Shift-Tab accept the field. After another key the question returns with
    // the typed cost still in it, so the caller always gets a cost.
    if (key != kKeyEnter && key != kKeyTab && key != kKeyShiftTab) continue;
    if (cost < 0) {
      Tell("Unit cost cannot be less than zero. ");
      cost = 0;
      continue;
    }
    return cost;
  }
}

}  // namespace

std::string ReceiptCostText(double cost) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9f", cost + 1E-9);
  std::string s = text;
  const size_t point = s.find('.');
  // Cuts after two decimals instead of rounding: 12.349 is shown as 12.34.
  if (point != std::string::npos && s.size() > point + 3) s.resize(point + 3);
  // The column holds 13 characters, enough for 9999999999.99; a longer amount is replaced by
  // asterisks rather than cut to a wrong figure.
  if (s.size() >= 14) return std::string(13, '*');
  return RightAligned(s, 13);
}

std::string ReceiptQuantityText(double quantity) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", quantity);
  std::string s = text;
  const size_t point = s.find('.');
  if (point == std::string::npos) return s + ".00";
  if (s.size() > point + 3) s.resize(point + 3);
  return s;
}

std::vector<std::string> ReceiptNumberLines(const CostRecord& record) {
  std::vector<std::string> lines;
  const int used = UsedBucketCount(record);
  // Line i describes bucket i, stored at index i - 1. SelectReceiptNumber hands the menu choice
  // back as the bucket number, so no bucket may be skipped or reordered here.
  for (int i = 1; i <= used; ++i) {
    const size_t k = static_cast<size_t>(i - 1);
    std::string line = std::to_string(i) + ".  ";
    // A missing date is filled with 8 blanks to keep the columns in line.
    line += record.dates[k] == kNoDate ? std::string(8, ' ') : DateToText(record.dates[k]);
    line += "     $" + ReceiptCostText(record.costs[k]);
    line += "     " + RightAligned(ReceiptQuantityText(record.quantities[k]), 10) + "    UNITS ";
    lines.push_back(line);
  }
  return lines;
}

void SelectReceiptNumber(int16_t& bucket) {
  CostRecord record;
  // Set before the first return, so a cost record that cannot be loaded or has no used bucket
  // looks to the caller like a menu that was left.
  bucket = kKeyMenuLeave;
  if (!LoadCostRecord(record)) return;
  const std::vector<std::string> lines = ReceiptNumberLines(record);
  if (lines.empty()) return;
  SharedScreenBlock& screen = SharedScreen();
  char counts[16];
  // The bottom row is the top row (3) plus the lines plus the frame.
  std::snprintf(counts, sizeof counts, "%02d", static_cast<int>(lines.size()) + 4);
  std::string definition = "01Y000210315&&7401@@< SELECT RECEIPT NUMBER >";
  // Both marks are two characters wide and are replaced by two digits, which keeps the later parts
  // of the definition in their columns. Five lines give "09" for the bottom row and "05" for the
  // count.
  definition.replace(definition.find("&&"), 2, counts);
  std::snprintf(counts, sizeof counts, "%02d", static_cast<int>(lines.size()));
  definition.replace(definition.find("@@"), 2, counts);
  screen.MenuLines[0] = definition;
  for (size_t i = 0; i < lines.size(); ++i) screen.MenuLines[i + 1] = MarkupLiteral(lines[i]) + "<067>";
  // Empties the entry after the last line so that text from a longer, earlier menu does not follow
  // the list.
  screen.MenuLines[lines.size() + 1].clear();

  int16_t choice = 0;
  ShowPopupMenu(choice);
  while (choice > kKeyMenuLeave) RepeatPopupMenu(choice);
  ClosePopupMenu();
  bucket = choice;
}

// InputResult tells the outcome: 0 with `bucket` set, or 2 when the user left or no cost record
// could be loaded. Bucket 0 stands for a new bucket, and only then is `unitCost` set. `quantity`
// is read, not changed.
void EnterReceiptNumber(int16_t& bucket, double& unitCost, const std::string& transactionCode, double& quantity) {
  SharedScreenBlock& screen = SharedScreen();
  CostRecord record;
  if (!LoadCostRecord(record)) {
    screen.InputResult = 2;  // nothing to choose from: the costing step is abandoned
    return;
  }
  const char type = CurrentCostingItem().costingType;
  const std::string prompt = std::string("[M1701ZL]RECEIPT #...:    (FOR ") + type + "IFO COSTING.)";
  int16_t answer = 1;
  for (;;) {
    screen.MarkupStart = 0;
    screen.MarkupText() = prompt + "<N{2}001502067>";
    screen.EditInteger = answer;
    InputInteger();
    answer = screen.EditInteger;
    const int key = screen.LastKey;
    if (key == screen.KeyCode[2] || key == FunctionKey(2)) {
      int16_t chosen = 0;
      SelectReceiptNumber(chosen);
      // A pick list that was left brings the question back; a picked number goes through the same
      // checks below as a typed one.
      if (chosen > 200) continue;
      answer = chosen;
    } else if (screen.InputResult >= 2 || key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab) {
      screen.InputResult = 2;
      return;
    }

    if (answer == 0) {
      // A new bucket would start below zero with a negative quantity, so these two transaction
      // codes are refused before the confirmation is asked.
      if ((transactionCode == "REC" || transactionCode == "ADJ") && quantity < 0) {
        Tell("You cannot create a new costing bucket with a reversing receipt\ror negative adjustment transaction.");
        continue;
      }
      screen.YesNoAnswer = -1;
      Tell("112", "", PromptContinueYesNoOpen() + "088>");
      // Only -1, preset as the answer, goes on to the cost; another answer or leaving the box
      // returns to the receipt question.
      if (screen.InputResult > 1 || screen.YesNoAnswer != -1) continue;
      unitCost = AskNewBucketCost();
      bucket = 0;
      // The message and cost inputs share this field, so the accepted result is written last.
      screen.InputResult = 0;
      return;
    }
    // The upper limit is tested before the number is used to look into the bucket arrays.
    if (answer > kCostBuckets) {
      Tell("The Receipt Number Cannot Be Greater Than 12.");
      continue;
    }
    if (!BucketInUse(record, answer)) {
      Tell("This Receipt Number Has Not Been Used");
      continue;
    }
    // `quantity` is signed: with 5 units in the bucket, -5 leaves 0 and is accepted, -8 is
    // refused. Sales ("SAL") skip this test.
    if (transactionCode != "SAL" && record.quantities[static_cast<size_t>(answer - 1)] + quantity < 0) {
      Tell("You cannot make an adjustment which forces the number \rof units in a costing bucket to fall below zero.");
      continue;
    }
    bucket = answer;
    screen.InputResult = 0;
    return;
  }
}

}  // namespace suite
