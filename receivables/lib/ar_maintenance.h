// What the receivables maintenance functions (customers, ship-to addresses, sales
// tax, the distribution file, automatic transactions) share: the control report of
// the changes accepted, the options flag that forbids changes, the retry of a write
// another program kept busy, and their yes/no questions.
//
// Invariants:
// - A report entry is printed only after its change was written; an entry never
//   breaks over a page (a page that cannot take it whole is ended first).
// - A write answered kStatusBusy wrote nothing; it is offered again ("in use by
//   another program", RETRY) until it goes through or the user gives up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/record_layout.h"

namespace suite {

// Options position 20: "N" forbids changes and deletions in maintenance.
bool MaintenanceChangesAllowed();

// The control report of one maintenance function.
class MaintenanceReport {
 public:
  // Asks whether to print the report and where. False when the user left the
  // question (the function ends); true otherwise, with or without a report.
  bool Ask(std::string_view title, int width = 80);
  bool Active() const { return active_; }
  // One entry: its lines, then a dashed line.
  void Entry(const std::vector<std::string>& lines);
  // The end line ("*** End Of - ... ***") after the last entry, and the output
  // closed (a screen report is shown); nothing is printed when no entry was.
  void End(std::string_view endLine);

 private:
  void Heading();
  bool active_ = false;
  bool pageStarted_ = false;
  int lines_ = 0;
  int width_ = 80;
  std::string title_;
};

// The writes of a record of a file keyed by key 1 alone, each one unit of work,
// answering 0 or the status of the call that failed (nothing written then).
// Adds `record` under `key` (125 when the key is on file).
int16_t AddSingleKeyRecord(int16_t slot, const std::string& key, const std::string& record);
// Reads the record of `key` and rewrites it as `change` leaves its bytes
// (kStatusKeyNotFound when it is gone).
int16_t RewriteSingleKeyRecord(int16_t slot, const std::string& key, const std::function<void(std::string&)>& change);
// Removes the record of `key` (kStatusKeyNotFound when it is gone).
int16_t DeleteSingleKeyRecord(int16_t slot, const std::string& key);

enum class RecordWrite { Add, Rewrite, Delete };
// One of the three writes of `record` under `key`.
template <class R>
int16_t WriteSingleKeyRecord(RecordWrite kind, int16_t slot, const std::string& key, const RecordLayout<R>& layout,
                             const R& record) {
  switch (kind) {
    case RecordWrite::Add: return AddSingleKeyRecord(slot, key, layout.Pack(record));
    case RecordWrite::Rewrite:
      return RewriteSingleKeyRecord(slot, key, [&](std::string& bytes) { layout.Pack(record, bytes); });
    default: return DeleteSingleKeyRecord(slot, key);
  }
}

// Runs `write` (a unit of work, answering its status) until it answers anything
// but kStatusBusy, asking "<what> in use by another program." with RETRY between
// tries; the last status (kStatusBusy when the user stopped).
int16_t WriteRetryingWhenBusy(const std::string& what, const std::function<int16_t()>& write);

// A write as the maintenance functions make it: offered again while the file
// (`fileDescription`) is busy, and a failure told: an add refused because the key
// is on file as "Error adding <record>. <addedBy> is probably being added by another
// user, please try again.", any other as "Error <status> writing <record>.  Nothing
// was changed.". True when written.
bool WriteTold(const std::string& fileDescription, const std::string& record, const std::string& addedBy, bool isAdd,
               const std::function<int16_t()>& write);

// After a lookup that found nothing: true, with "Error <status> reading <what>."
// told, when it failed for another reason than the key not being on file (a busy or
// damaged file), so that no record is offered to be added over it.
bool LookupFailed(const std::string& what);

// True when the file in `slot` holds a record.
bool FileHoldsRecords(int16_t slot);

// The customer ID field of a maintenance screen at `markup` (its pick list on F2 or
// Enter in a blank field): Entered with the ID in ArShared().CurrentCustomerId,
// Again for a blank or abandoned entry, Leave after F10 or Shift-F10.
enum class CustomerIdEntry { Entered, Again, Leave };
CustomerIdEntry EnterMaintenanceCustomerId(const std::string& markup);

// A field of the receivables library that names a record (`field`: the tax-code or
// ship-to ID field) edited at `markup` with `text` in it, its pick list defined by
// `listDefinition` from row `listRow`; InputResult as the field leaves it.
void EnterListedField(const std::function<void()>& field, const std::string& markup, const std::string& listDefinition,
                      int16_t listRow, const std::string& text);
// The product-code field of the type in ArShared().CurrentTransactionType the same
// way. The code typed, also when the field was left with F10 (InputResult 3).
char EnterMaintenanceProductCode(const std::string& markup, const std::string& listDefinition, int16_t listRow,
                                 char code);

// A listing a maintenance function prints before its changes: the destination
// asked for, pages headed with the company, date, title and the listing's own
// heading lines, blocks of lines never broken over a page, and the end line.
class MaintenanceListing {
 public:
  // False when the user left the destination, or the output could not be opened.
  bool Open(std::string_view title, int width, const std::vector<std::string>& headings);
  // A block of lines; a new page first when it does not fit.
  void Block(const std::vector<std::string>& lines, int linesNeeded = 0);
  // "*** End Of - <title> ***" and the output closed (a screen listing is shown).
  void End();

 private:
  void Heading();
  std::string title_;
  std::vector<std::string> headings_;
  int lines_ = 0;
};

// The frame of a maintenance function after its listing: the control report asked
// for (Escape ends the function), `entry` run until it answers false, the record
// lock `lockNumber` given back, the report ended with `endLine`, the module menu.
void RunMaintenanceEntries(std::string_view reportTitle, std::string_view endLine, int16_t lockNumber,
                           const std::function<bool(MaintenanceReport&)>& entry);

// The message box with an area code (or "") and a text, and the Enter line.
void ShowMaintenanceMessage(const std::string& code, const std::string& text = "");
// A question of one Y field in `markup` (MarkupText), answered with `defaultYes`
// on Enter; true for yes, false for no or Escape. The line is cleared afterwards
// when `clearWith` is not empty (markup that blanks it).
bool AskMaintenanceYesNo(const std::string& markup, bool defaultYes, const std::string& clearWith = "");
// The same question in a window of its own (`window` as SaveScreen takes it).
bool AskYesNoInWindow(const std::string& window, const std::string& markup, bool defaultYes);

// A one-character choice at `markup` (a C field with its key block) among `keys`;
// the key typed in capitals, or 0 when left with Escape; `lastKey` the key that
// ended it (F8 ...).
char AskMaintenanceChoice(const std::string& markup, std::string_view keys, char defaultKey, uint16_t& lastKey);

}  // namespace suite
