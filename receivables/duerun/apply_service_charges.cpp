// Apply Service Charges: finance charges on past-due amounts for a date range,
// by the ending balance or the average daily balance, reviewed customer by
// customer or printed, and in a final run posted as "SC" transactions with their
// G/L pair or written as service-charge invoices for invoice posting to take.
//
// Invariants:
// - A trial run writes nothing and asks no invoice number.
// - In a final run each customer is locked (lock 1) around its read, its charges
//   and their write; one held elsewhere is passed over and reported. All that a
//   customer's charges write (the customer, the transaction or the invoice, and
//   the options' next invoice number) is one unit of work; a file another program
//   keeps busy passes the customer over, reported, with nothing written.
// - The next invoice number is on the options record after every customer and on
//   every way out of the run, the F10 abort included.
// - A final run holds the options file alone (mode 15) for the run.
#include <cmath>

#include "common/records/suite_records.h"
#include "invoicing/lib/invoicing_records.h"
#include "receivables/duerun/control_report.h"
#include "receivables/duerun/duerun.h"
#include "receivables/duerun/entry_rules.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/duerun/service_charge_rules.h"
#include "receivables/duerun/unit_writes.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoice_field.h"
#include "receivables/lib/ar_ledger.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/gl_journal.h"
#include "receivables/posting/posting.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using duerun::FieldExit;

// Walks every undeleted customer, works out its charges from its ledger, and lets the user change
// or refuse them before they are posted and printed. ApplyServiceCharges checks the settings, asks
// the questions into one ServiceChargeRun, gathers the customer ids and hands them one at a time
// to ChargeCustomer. That calls review, numbering, posting and printing in this order, so a charge
// reaches the report only after its write succeeded. The run object carries the next number, the
// totals, the notes and the abort flag from customer to customer. Failures of a single customer
// become notes, and the run goes on with the next one.
constexpr int16_t kCustomerLock = 1;
// Modules count from one, so the lookup in InstalledModules subtracts 1: module 4 is element 3.
constexpr int kInvoicingModule = 4;
const char* const kTitle = "Apply Service Charges Control Report";
// The same window string must go to SaveScreen and RestoreScreen, so that the area put back is the
// area that was saved.
const char* const kQuitWindow = "010119012380<>";

// Answers, settings and running state of one run, passed by reference through every step. The
// answers are fixed once AskRun returns; the totals, next number, notes and abort flag change with
// each customer.
struct ServiceChargeRun {
  ServiceChargeSettings settings;
  int16_t starting = 0;
  int16_t ending = 0;
  bool finalRun = true;
  // Stays false for a trial run, since AskRun puts the question only for a final one.
  bool createInvoices = false;
  // 'A', 'B' or 'R' as answered. It matters only when createInvoices is set; CreatesInvoiceFor
  // weighs it against the account type, and a customer it excludes gets a posted transaction
  // instead.
  char invoiceCustomers = 'A';
  bool review = true;
  DistributionRecord serviceCharge;
  duerun::ControlReport report{kTitle, 131};
  ServiceChargeTotals totals;
  bool autoNumbering = false;
  std::string nextNumber;  // the next automatic number
  // Zero until OpenFinalRunTable finds a free slot, which it does only when invoices are created.
  int16_t detailSlot = 0;  // the invoice lines when invoices are created
  // One sentence for each customer passed over or other failure; printed at the end of the report
  // and shown on the screen.
  std::vector<std::string> notes;
  // Set when the user quits during review. ChargeCustomer returns at once and the customer loop
  // stops, but the closing steps still run.
  bool aborted = false;
};

std::string Blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// ---- The start ------------------------------------------------------------------
// The dates; false when the user left the ending date.
bool AskDates(ServiceChargeRun& run) {
  // Declared outside the loop, so stepping back from the starting date offers the ending date last
  // entered, not the processing date again.
  int16_t ending = duerun::ProcessingDate();
  while (true) {
    const FieldExit end = duerun::EditDate("[M0701LK]Ending Date..: [H]<D{  0*0}000008035>", ending);
    if (end.Done() || end.key == kKeyShiftF10 || end.result == 2) {
      // Shift-F10 is handed on in InputResult; the other ways out leave 0 there.
      SharedScreen().InputResult = end.key == kKeyShiftF10 ? kKeyShiftF10 : 0;
      return false;
    }
    // The offer is computed again from each accepted ending date, so a starting date typed earlier
    // is dropped when the user steps back.
    int16_t starting = static_cast<int16_t>(ending - 30);
    while (true) {
      const FieldExit start = duerun::EditDate("[M0901LK]Starting Date: [H]<D000008036>", starting);
      if (start.Back()) break;
      const int days = ending - starting;
      // The start must lie before the end, and the average daily balance takes at most 99 days:
      // with an ending day number of 5000, 4901 gives 99 and passes, while 4900 gives 100 and is
      // refused. By the ending balance the 100-day span is accepted. After a refusal the typed
      // date is offered again.
      if (days <= 0 || (!run.settings.endingBalance && days > 99)) {
        duerun::Message("033");
        continue;
      }
      run.starting = starting;
      run.ending = ending;
      return true;
    }
  }
}

// Asks for one letter out of `allowed` and returns '\0' when the user leaves the field, so callers
// must test for that before storing the answer. An empty or unlisted answer puts the offered
// letter back and asks again.
char AskChoice(const std::string& markup, const std::string& allowed, char offered) {
  std::string answer(1, offered);
  while (true) {
    const FieldExit exit = duerun::EditText(markup, answer, 1, allowed);
    if (exit.result == 2) return '\0';
    if (!answer.empty() && allowed.find(answer[0]) != std::string::npos) return answer[0];
    answer = std::string(1, offered);
  }
}

// The run's questions; false when the user left them.
bool AskRun(ServiceChargeRun& run) {
  if (!AskDates(run)) return false;
  const char kind = AskChoice("[M1101LK]Trial or Final Run (T/F): [H]<C000001037>", "TF", 'F');
  if (kind == '\0') return false;
  run.finalRun = kind == 'F';
  run.createInvoices = false;
  // Invoices are offered only when the invoicing module is installed and its header file has a
  // slot in the table; otherwise the final run posts transactions for everyone.
  if (run.finalRun && SuiteCopies().InstalledModules[kInvoicingModule - 1] == kModuleInstalled &&
      ArShared().SiInvoiceFileSlot > 0) {
    if (!duerun::AskYesNoLine("[M1301LK]Create Invoices (Y/N):[H] <Y000001167>", true, run.createInvoices)) return false;
    if (run.createInvoices) {
      run.invoiceCustomers =
          AskChoice("[M1501LK]All Customers, Bal Fwd Only, or Regular Only (A/B/R):[H] <C000001005>", "ABR", 'A');
      if (run.invoiceCustomers == '\0') return false;
    }
  }
  return duerun::AskYesNoLine("[M1701LK]Review Each Customer (Y/N):[H] <Y000001033>", true, run.review);
}

// The final run's file table: distribution shared, options alone, and the
// invoice files open for update in the table's free slots; false when it could
// not be opened (said, and the module menu has run).
bool OpenFinalRunTable(ServiceChargeRun& run) {
  auto& s = Shared();
  auto& ar = ArShared();
  auto& files = s.Files;
  // Modes are set in the table first and take effect when the files are opened again below, so
  // these assignments must stay ahead of CloseAllFiles and OpenFileTable.
  files.FileMode[static_cast<size_t>(ar.ArOptionsFileSlot)] = kModeUpdateAlone;
  files.FileMode[static_cast<size_t>(ar.DistributionFileSlot)] = kModeShared;
  if (run.createInvoices) {
    files.FileMode[static_cast<size_t>(ar.SiInvoiceFileSlot)] = kModeShared;
    // Slots count from 1, and the first one without a file name is taken.
    int16_t free = 1;
    while (free <= kFileSlots && !files.FileName[static_cast<size_t>(free)].empty()) ++free;
    const auto detail = InvoicingFileName(InvoicingDataPath(), InvoicingFile::Detail,
                                          ProgramShared().CompanyCode);
    // The last slot counts as full too: a search ending at kFileSlots is refused, so the slot
    // after the chosen one, cleared below, is still within the table.
    if (!detail || free >= kFileSlots) {
      duerun::Message("", "The invoice detail file cannot be added to the file table.");
      ShowReceivablesMenu();
      return false;
    }
    files.FileName[static_cast<size_t>(free)] = *detail;
    files.FileDescription[static_cast<size_t>(free)] = "S/I Invoice Detail File For " + ProgramShared().CompanyCode;
    files.FileMode[static_cast<size_t>(free)] = kModeShared;
    // Names left in later slots are cleared so that opening the table ends with the detail file.
    ClearSlotNamesFrom(static_cast<size_t>(free) + 1);
    run.detailSlot = free;
  }
  CloseAllFiles();
  OpenFileTable();
  return s.FileStatus == kStatusOk;
}

// ---- The options' next invoice number ----------------------------------------------
// Rewrites the options record with `next` (the options slot is held alone).
int16_t WriteNextNumber(const std::string& next) {
  auto& s = Shared();
  const int16_t slot = ArShared().ArOptionsFileSlot;
  // A read can fail with file status 0. That is turned into "key not found", because callers take
  // 0 as success and would otherwise commit without the number written.
  if (!ReadArRecordByKey(slot, std::string(kArOptionsKey))) return s.FileStatus == 0 ? kStatusKeyNotFound : s.FileStatus;
  ArOptionsRecord options = ArOptionsLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  // Nothing is rewritten when the record already holds the number, which makes the extra call at
  // the end of the run cheap.
  if (options.nextInvoiceNumber == next) return kStatusOk;
  options.nextInvoiceNumber = next;
  // PackRecord and RewriteRecord work on the shared current slot, so it is set to the options file
  // just before them.
  s.FileSlot = slot;
  PackRecord(ArOptionsLayout(), options);
  RewriteRecord();
  // The copy in memory follows the record only after a good rewrite; later reads of the options
  // see the number that was written.
  if (s.FileStatus == kStatusOk) ArShared().Options = options;
  return s.FileStatus;
}

// The number after `used` (with the wrap to the restart number); "" when `used`
// is not a number.
std::string NumberAfter(const std::string& used) {
  // Trailing blanks are trimmed first because numbers travel padded to six places. A typed number
  // such as "AB12" has no successor, and the empty result tells PostCharges to leave the options
  // alone.
  if (!InvoiceNumberValue(TrimTrailingBlanks(used))) return "";
  return NextInvoiceNumber(ArShared().Options, InvoiceNumberText(*InvoiceNumberValue(TrimTrailingBlanks(used))));
}

// With no invoice header file in the table (slot 0) the answer is false without a read.
bool HeaderOnFile(const std::string& number) {
  const int16_t slot = ArShared().SiInvoiceFileSlot;
  return slot > 0 && ReadArRecordByKey(slot, InvoiceHeaderKey1(kCurrentInvoice, number));
}

// The invoice number of the customer's charges; "" when the charges are dropped.
std::string InvoiceNumberFor(ServiceChargeRun& run, const CustomerRecord& customer,
                             const std::vector<LedgerInvoice>& ledger) {
  auto& screen = SharedScreen();
  if (run.autoNumbering) {
    // A number already used for this customer, or by a current invoice, is passed.
    for (int tries = 0; tries < 1000; ++tries) {
      const std::string number = PadText(run.nextNumber, 6);
      // The ledger check covers this customer only; the header check covers current invoices of
      // all customers and applies only when invoices are being created.
      if (!FindLedgerInvoice(ledger, number) && !(run.createInvoices && HeaderOnFile(number))) return number;
      run.nextNumber = NumberAfter(number);
      if (run.nextNumber.empty()) break;
    }
    run.notes.push_back("Customer " + TrimTrailingBlanks(customer.id) + ": no free invoice number was found.");
    return "";
  }
  while (true) {
    std::string typed(6, ' ');
    const FieldExit exit = duerun::EditText("[M2001LK]Invoice Number For Customer [H](" +
                                                MarkupLiteral(TrimTrailingBlanks(customer.id)) +
                                                ")[L]:[HS12]('ESC' TO SKIP)<A004006>",
                                            typed, 6);
    ShowMarkup("[M2001K]<>");
    // Leaving the field skips the customer: ChargeCustomer sees the empty number, unlocks, and
    // neither posts nor prints the charges.
    if (exit.result == 2) return "";
    const std::string number = PadText(typed, 6);
    if (TrimTrailingBlanks(number).empty()) continue;
    if (run.createInvoices) {
      // When invoices are created a number already on file is refused outright. In the other case
      // the number becomes a posted transaction, so a match in the invoice file only asks for
      // confirmation.
      if (HeaderOnFile(number)) {
        duerun::Message("", "Invoice " + TrimTrailingBlanks(number) +
                                " already exists. Duplicate invoice numbers are not allowed.");
        continue;
      }
    } else if (InvoiceInFile(customer.id, number, ArShared().SiInvoiceFileSlot) == -1 &&
               !duerun::AskMessageYesNo("087", "", "03K][H]CONTINUE - Y/N:<Y001901>")) {
      continue;
    }
    const LedgerInvoice* existing = FindLedgerInvoice(ledger, number);
    // Under half a cent counts as a zero balance: 0.004 asks the question, 0.01 does not. A number
    // whose invoice still has a balance is accepted without asking, and the charge goes to that
    // number.
    if (existing && std::fabs(existing->balance) < 0.005 &&
        !duerun::AskMessageYesNo("086", "", "03K][H]CONTINUE - Y/N:<Y001901>"))
      continue;
    screen.InputResult = 0;
    return number;
  }
}

// ---- Review ---------------------------------------------------------------------------
// Asks whether to quit the run; true for yes.
bool ConfirmQuit() {
  auto& screen = SharedScreen();
  SaveScreen(kQuitWindow);
  screen.MarkupStart = 0;
  screen.MarkupText() = "[W01M0202KB] Are you sure that you want to quit? (Y/N): <Y000001>";
  // The answer starts as no (0), and -1 stands for yes. Leaving the question with a result above 1
  // also counts as no, so only a plain yes ends the run.
  screen.YesNoAnswer = 0;
  AskYesNo();
  RestoreScreen(kQuitWindow);
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

// One charge reviewed: the amount may be changed, or refused (0); false when the
// user quit the run.
bool Review(const CustomerRecord& customer, double rate, ServiceChargeLine& line) {
  auto& screen = SharedScreen();
  ShowMarkup("[CM0301L]Customer Account No.....: [H]" + MarkupLiteral(TrimTrailingBlanks(customer.id)) + "<>");
  ShowMarkup("[M0401L]Customer Name...........: [H]" + MarkupLiteral(TrimTrailingBlanks(customer.name)) + "<>");
  ShowMarkup("[M0501L]Account Type............: [H]" + AccountTypeText(customer.accountType) + "<>");
  ShowMarkup("[M0601L]Annual S. C. Rate.......: [H]" + MarkupLiteral(FormatPicture(rate, "###.##")) + "<>");
  // The field gets a copy, so the line's own amount subject to the charge is left out of its
  // reach.
  double subject = line.subject;
  ShowMarkup("[M0701L]Amount Subject To S. C..:<>");
  InputField("[H]<Q072712!", {subject});
  if (customer.accountType == 'R' && !line.appliedTo.empty())
    ShowMarkup("[M0901L]Applied To Invoice No...: [H]" + MarkupLiteral(line.appliedTo) + "<>");
  // Each pass offers line.charge as it now stands, so a changed amount survives a declined quit or
  // a step back from the Accept question.
  while (true) {
    double amount = line.charge;
    ShowMarkup("[M0801L]Service Charge Amount...:<>");
    const FieldExit exit = duerun::EditNumber("[H]<Q082712038>", amount);
    // Rounding comes before the sign test and the store, so the charge is in whole cents: 12.345
    // cannot reach the posting as typed.
    amount = RoundMoney(amount);
    if (exit.result != 2 && amount < 0) {
      duerun::Message("", "A service charge cannot be negative.");
      continue;
    }
    // Leaving the amount field keeps the previous charge and still goes on to the Accept question.
    if (exit.result != 2) line.charge = amount;
    SetHotKeyBar("0 F10 - Quit ");
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M1101L]Accept? (Y/N):[H] <Y{  0}000001>";
    screen.YesNoAnswer = -1;
    AskYesNo();
    SetHotKeyBar(kStandardHotKeyBar);
    // F10 is tested before the answer, because YesNoAnswer was preset to -1 and would otherwise
    // read as an acceptance. If the user declines to quit, the amount is asked again.
    if (screen.LastKey == kKeyF10) {
      if (ConfirmQuit()) return false;
      continue;
    }
    if (screen.InputResult > 1) continue;
    // A refused line stays in the list with a charge of 0; it adds nothing to the total, and
    // PrintCharges leaves it out.
    if (screen.YesNoAnswer != -1) line.charge = 0;
    return true;
  }
}

// ---- Posting ----------------------------------------------------------------------------
// The customer's charges as one unit; 0 or the status that stopped it.
int16_t PostCharges(ServiceChargeRun& run, const CustomerRecord& customer, const std::string& number,
                    const std::vector<ServiceChargeLine>& lines, double total) {
  auto& s = Shared();
  const auto& ar = ArShared();
  // Worked out before the unit starts, for typed numbers as well as automatic ones: a typed 500
  // moves the options' next number on just as an automatic 500 does.
  const std::string next = NumberAfter(number);
  // Any status but 0 returned from this function stops the remaining writes, and the unit is given
  // up with those already made, so each step must hand its failure back instead of going on.
  return duerun::WriteInUnit([&]() -> int16_t {
    if (run.createInvoices && CreatesInvoiceFor(run.invoiceCustomers, customer.accountType)) {
      const int16_t slot = ar.CustomerFileSlot;
      // The record is read again so that the slot's buffer and position are those of this customer
      // when RewriteRecord replaces it.
      if (!ReadArRecordByKey(slot, CustomerKey(customer.id))) return s.FileStatus == 0 ? kStatusKeyNotFound : s.FileStatus;
      const CustomerRecord now = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
      s.FileSlot = slot;
      // Only the pending invoice is entered on the customer here. The charge becomes a ledger
      // transaction when invoice posting takes the invoice.
      PackRecord(CustomerLayout(), CustomerWithPendingInvoice(now, run.ending, total));
      RewriteRecord();
      if (s.FileStatus != kStatusOk) return s.FileStatus;
      const ServiceChargeInvoice invoice =
          BuildServiceChargeInvoice(now, number, run.starting, run.ending, lines, run.serviceCharge);
      int16_t status = AddRecordWithKeys(ar.SiInvoiceFileSlot, InvoiceHeaderLayout().Pack(invoice.header),
                                         {InvoiceHeaderKey1Of(invoice.header), InvoiceHeaderKey2Of(invoice.header)});
      if (status != kStatusOk) return status;
      // A failure on any line leaves by the same return as the header, so no invoice is kept with
      // part of its lines or without the customer's pending amount.
      for (const InvoiceDetailRecord& line : invoice.lines) {
        status = AddRecordWithKeys(run.detailSlot, InvoiceDetailLayout().Pack(line), InvoiceDetailKeysOf(line));
        if (status != kStatusOk) return status;
      }
    } else {
      // Reached when no invoices are created, and also for customers outside the chosen kind: with
      // 'B' chosen, a regular customer's charge is posted directly in the same run.
      const PostingOutcome outcome =
          PostTransaction(ServiceChargeEntry(customer, number, ar.PeriodCode, run.ending, total), run.serviceCharge);
      if (outcome.status != kStatusOk) return outcome.status;
    }
    // The options are written last, within the same unit, so the number counts as used only if the
    // charges were written too.
    return next.empty() ? kStatusOk : WriteNextNumber(next);
  });
}

// Adds each printed line to the customer's totals and the run's totals together, so the final
// totals match the lines on the report. Call it after posting: a customer whose write failed must
// not be counted. In a trial run the number is empty.
void PrintCharges(ServiceChargeRun& run, const CustomerRecord& customer, double rate,
                  const std::vector<ServiceChargeLine>& lines, const std::string& number) {
  ServiceChargeTotals customerTotals;
  std::vector<std::string> printed;
  for (const ServiceChargeLine& line : lines) {
    if (line.charge == 0) continue;
    printed.push_back(ServiceChargeReportLine(customer, rate, line, number, run.ending));
    AddToTotals(customerTotals, line);
    AddToTotals(run.totals, line);
  }
  // A customer total is printed only for two or more lines, since for a single line it would
  // repeat the same figures.
  if (printed.size() >= 2)
    for (const std::string& total : ServiceChargeTotalLines(customerTotals, false)) printed.push_back(total);
  if (!printed.empty()) run.report.Print(printed, static_cast<int>(printed.size()));
}

// Locks and reads the customer for the final run; false (noted) when it is held
// elsewhere or gone.
bool LockCustomer(ServiceChargeRun& run, const std::string& id, CustomerRecord& customer) {
  auto& ar = ArShared();
  // The shared customer id is the input of ReadActiveCustomerRecord, so it must be set, padded to
  // six places, before the call.
  ar.CurrentCustomerId = PadText(id, 6);
  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, kCustomerLock, 0);
  // A found record is flagged by -1, and so is a lock obtained. A customer gone since the ids were
  // gathered is passed over without a note; only one in use gets a note.
  if (ar.RecordFoundFlag != -1) return false;
  if (locked != -1) {
    run.notes.push_back("Customer " + TrimTrailingBlanks(id) +
                        " was in use by another program; no service charge was applied to it.");
    return false;
  }
  customer = CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  return true;
}

// Takes one customer from its read to its report lines. In a final run lock 1 is held from
// LockCustomer to the end, review included, so every return after that point must unlock it, or
// the customer would stay held while the run moves on.
void ChargeCustomer(ServiceChargeRun& run, const std::string& id) {
  auto& s = Shared();
  const auto& ar = ArShared();
  CustomerRecord customer;
  if (run.finalRun) {
    if (!LockCustomer(run, id, customer)) return;
  } else {
    // A trial reads without a lock, since it writes nothing back.
    if (!ReadArRecordByKey(ar.CustomerFileSlot, CustomerKey(id))) return;
    customer = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  }
  int16_t status = 0;
  const std::vector<LedgerInvoice> ledger = ReadCustomerLedger(ar.TransactionFileSlot, customer.id, status);
  if (status != kStatusOk) {
    run.notes.push_back("Customer " + TrimTrailingBlanks(id) + ": the transaction file could not be read (file status " +
                        std::to_string(status) + ").");
    UnlockRecord(kCustomerLock);
    return;
  }
  int days = 0;
  double rate = 0;
  std::vector<ServiceChargeLine> lines =
      ComputeServiceCharges(customer, ledger, run.settings, run.starting, run.ending, days, rate);
  double total = 0;
  for (ServiceChargeLine& line : lines) {
    // Posting starts only after the last line is reviewed, so quitting halfway drops this
    // customer's earlier lines as well. Customers finished before it keep their charges.
    if (run.review && !Review(customer, rate, line)) {
      run.aborted = true;
      UnlockRecord(kCustomerLock);
      return;
    }
    // Rounding after each addition keeps binary remainders out of the sum: 1.10 + 2.20 gives
    // 3.3000000000000003 and is brought back to 3.30. The total posted and the test against 0
    // below rely on this.
    total = RoundMoney(total + line.charge);
  }
  std::string number;
  // A customer whose lines were all refused, or who owes no charge, uses up no number.
  if (run.finalRun && total != 0) {
    number = InvoiceNumberFor(run, customer, ledger);
    if (number.empty()) {
      UnlockRecord(kCustomerLock);
      return;
    }
    status = PostCharges(run, customer, number, lines, total);
    if (status != kStatusOk) {
      run.notes.push_back("Customer " + TrimTrailingBlanks(id) + ": " +
                          (status == kStatusBusy ? std::string("a file was in use by another program")
                                                 : "a file failed (file status " + std::to_string(status) + ")") +
                          "; no service charge was applied to it.");
      UnlockRecord(kCustomerLock);
      return;
    }
    // Moved on only after a successful write; a number whose posting failed is offered to the next
    // customer.
    if (run.autoNumbering) run.nextNumber = NumberAfter(number);
  }
  PrintCharges(run, customer, rate, lines, number);
  UnlockRecord(kCustomerLock);
}

}  // namespace

// The order of the steps matters: settings, rates and the "SC" distribution are checked before the
// questions, and the file table is reopened before the options are read again for numbering. From
// the customer loop on there is no early return, so an aborted run also stores its number and
// prints its totals and notes.
void ApplyServiceCharges() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  ServiceChargeRun run;
  ShowMarkup("[CM0301KL]<>");
  if (!run.report.Ask()) {
    ShowReceivablesMenu();
    return;
  }
  // Ends the report that Ask has started and brings the menu back, for the ways out before any
  // customer is charged.
  auto leave = [&] {
    run.report.End({});
    ShowReceivablesMenu();
  };
  run.settings = ServiceChargeSettingsOf(ar.Options);
  if (run.settings.customers == '0') {
    duerun::Message("030");
    return leave();
  }
  // One rate above zero is enough to go on.
  bool anyRate = false;
  for (double rate : run.settings.rates) anyRate = anyRate || rate > 0;
  if (!anyRate) {
    duerun::Message("031", "Service Charge Percentage Rates Are[R]Zero For All Service Charge Codes");
    return leave();
  }
  if (!ReadArRecordByKey(ar.DistributionFileSlot, DistributionKey("SC", ' '))) {
    duerun::Message("032");
    return leave();
  }
  // Unpacked into the run now, because reopening the table and later reads replace the slot's
  // buffer. Every posting and invoice of the run uses this one copy.
  run.serviceCharge = DistributionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.DistributionFileSlot)]);
  if (!AskRun(run)) return leave();
  if (run.finalRun && !OpenFinalRunTable(run)) return;
  // The options as the run starts (the final run holds them alone from here).
  if (ReadArRecordByKey(ar.ArOptionsFileSlot, std::string(kArOptionsKey)))
    ar.Options = ArOptionsLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.ArOptionsFileSlot)]);
  run.autoNumbering = ar.Options.autoNumbering == 'Y';
  // A stored value that is not a number starts the count at 1.
  run.nextNumber = InvoiceNumberText(InvoiceNumberValue(ar.Options.nextInvoiceNumber).value_or(1));

  ServiceChargeReportTitle title;
  title.startingDate = run.starting;
  title.endingDate = run.ending;
  title.finalRun = run.finalRun;
  title.creditAccount = run.serviceCharge.creditAccount;
  title.debitAccount = run.serviceCharge.debitAccount;
  title.endingBalance = run.settings.endingBalance;
  run.report.SetHeadings(ServiceChargeReportHeadings(title));
  run.report.SetDate(run.ending);
  ShowMarkup("[M2001H]Processing Service Charges...<>");

  // The ids are gathered before the first charge, so the reads and rewrites made while charging
  // cannot disturb the pass over the customer file.
  std::vector<std::string> ids;
  PassOverKeyRange(ar.CustomerFileSlot, 1, "", "", [&](const PassEntry& e) {
    if (!IsDeletedRecord(e.record)) ids.push_back(CustomerLayout().Unpack(e.record).id);
    return true;
  });
  if (ids.empty()) {
    duerun::Message("034");
    return leave();
  }
  for (const std::string& id : ids) {
    ChargeCustomer(run, id);
    if (run.aborted) break;
  }
  // Each posting stores its own successor, but numbers passed over later are known only to the
  // run. For example, posting 41 stores 42; the next customer already has 42, so the run moves to
  // 43, and if that posting fails the options still say 42. This write brings them to 43.
  if (run.finalRun && run.autoNumbering && !run.nextNumber.empty()) {
    const int16_t status = duerun::WriteInUnit([&] { return WriteNextNumber(PadText(run.nextNumber, 6)); });
    if (status != kStatusOk)
      run.notes.push_back("The next invoice number " + run.nextNumber +
                          " could not be written to the options record (file status " + std::to_string(status) + ").");
  }
  std::vector<std::string> closing;
  if (run.aborted) closing.push_back(" **** Process aborted by user. **** ");
  // Totals are printed after an abort too, as the customers charged before it stay charged.
  for (const std::string& line : ServiceChargeTotalLines(run.totals, true)) closing.push_back(line);
  for (const std::string& note : run.notes) closing.push_back(note);
  closing.push_back("");
  closing.push_back(std::string("*** End of ") + kTitle + " ***");
  run.report.Print({}, 0);  // a page for the totals even when no charge was printed
  run.report.End(closing);
  // The notes already printed are also shown on the screen, so a customer passed over is noticed
  // without reading the report.
  if (!run.notes.empty()) {
    std::string text;
    for (const std::string& note : run.notes) text += note + "[R]";
    duerun::Message("", text);
  }
  // Forty blanks cover the processing message written at the same position before the loop.
  ShowMarkup("[M2001]" + Blanks(40) + "<>");
  screen.InputResult = 0;
  ShowReceivablesMenu();
}

}  // namespace suite
