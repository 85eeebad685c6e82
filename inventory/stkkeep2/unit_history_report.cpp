// The specific-unit history report lines; see unit_history_report.h.
#include "inventory/stkkeep2/unit_history_report.h"

#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/reports/report_columns.h"

namespace suite::stkkeep2 {
namespace {

// Lays out the lines of the two unit history reports as plain text and leaves the printing to the
// caller. The correction report compares two copies of a record, the values now from column 21 and
// the earlier ones from column 50, and its heading goes through the same helper so that the
// columns agree. The purge report gives each record one line, with its columns matched by hand to
// those of its heading.
std::string Row(const std::string& label, const std::string& now, const std::string& was) {
  std::string line = label;
  PutAt(line, 21, now);
  PutAt(line, 50, was);
  return TrimTrailingBlanks(line);
}

}  // namespace

std::vector<std::string> HistoryReportHeads() { return {Row("FIELD", "NOW", "WAS"), ""}; }

std::vector<std::string> HistoryChangeLines(const SerialTrackingRecord& now, const SerialTrackingRecord& was) {
  // Both pictures are 14 characters wide with the sign last, so price and cost fill the same width
  // although the cost has seven decimals and the price four.
  const char* const price = "########.####-";
  const char* const cost = "#####.#######-";
  // Item and serial number are printed once, from the present record. The other fields appear in
  // both columns whether they changed or not.
  return {
      "ITEM ID...........: " + TrimTrailingBlanks(now.itemKey),
      "UNIT SERIAL #.....: " + TrimTrailingBlanks(now.serialNumber),
      Row("ITEM DESCRIPTION..: ", PadText(now.description, 20), PadText(was.description, 20)),
      Row("OPTIONAL DATE.....: ", DateToText(now.optionalDate), DateToText(was.optionalDate)),
      Row("CUSTOMER NAME.....: ", PadText(now.customerName, 25), PadText(was.customerName, 25)),
      Row("CUSTOMER ID.......: ", PadText(now.customerId, 6), PadText(was.customerId, 6)),
      Row("UNIT PRICE........: ", FormatPicture(now.unitPrice, price), FormatPicture(was.unitPrice, price)),
      Row("UNIT COST.........: ", FormatPicture(now.unitCost, cost), FormatPicture(was.unitCost, cost)),
      Row("COMMENT...........: ", PadText(now.comment, 25), PadText(was.comment, 25)),
      std::string(78, '-'),
  };
}

std::vector<std::string> PurgeReportHeads() {
  std::string line;
  PutAt(line, 1, "ITEM");
  PutAt(line, 25, "SERIAL NUMBER");
  PutAt(line, 52, "DESCRIPTION");
  return {line, ""};
}

std::string PurgedRecordLine(const SerialTrackingRecord& record) {
  // Padding to the full key length comes first because substr throws when it starts beyond the end
  // of a short key.
  const std::string key = PadText(record.itemKey, kItemKeyLength);
  std::string line;
  // The key is split into type, department and number with a blank between them: the saw's key
  // prints as "P EL  SAW-CIRC", the second blank after EL being the department's own padding.
  PutAt(line, 1, key.substr(0, 1));
  PutAt(line, 3, key.substr(1, kDepartmentLength));
  PutAt(line, 7, key.substr(1 + kDepartmentLength));
  PutAt(line, 25, PadText(record.serialNumber, kSerialNumberLength));
  PutAt(line, 52, PadText(record.description, 20));
  return TrimTrailingBlanks(line);
}

}  // namespace suite::stkkeep2
