// Printing stored invoices and the sample invoice; see print_invoices.h.
#include "invoicing/printing/print_invoices.h"

#include <vector>

#include "common/frame/module_frame.h"
#include "common/records/suite_records.h"
#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/run_time.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Invoices are picked by key range, then locked, filtered, printed through the form engine and
// marked as printed one at a time. The range is first read whole into a list of keys. Each key is
// then sought and locked, and its header is read only under that lock, so the filters and the form
// work on the locked record. The record buffers, file status and report state are shared, which is
// why a header is unpacked into a local copy before further file calls. The lock stays held until
// the mark has been written, and every way out of the loop body after locking releases it.
constexpr int16_t kHeaderLock = 1;

// The form's lines into the report output; a page is begun only when a line of it
// comes, so the last invoice leaves no empty page behind.
class ReportFormOutput : public InvoiceFormOutput {
 public:
  void Line(std::string_view text) override {
    if (pagePending_) {
      int lines = 0;
      NewReportPage(lines);
      pagePending_ = false;
    }
    ReportLine(text);
  }
  void EndPage() override { pagePending_ = true; }
  int Check() override {
    int status = 0;
    CheckReportLine(status);
    return status;
  }

 private:
  // Starts true so that the very first line also begins a page, just as a line after EndPage does.
  bool pagePending_ = true;
};

void ShowWorking(const std::string& text) { ShowMarkup("[M1902K]" + MarkupLiteral(CentreText(text, 78)) + "<>"); }
void ClearWorking() { ShowMarkup("[M1901K]<>"); }

void Tell(const std::string& text) { ShowTextMessage(text); }

// The words of a run kind in the messages.
std::string RunWords(char runKind) {
  if (runKind == kPrintCurrent) return "Current ";
  if (runKind == kPrintBackorder) return "Backorder ";
  return "Previously Posted ";
}

int16_t Slot(InvoicingRole role) { return InvoicingShared().SlotOf(role); }

// Opens the chosen output; false (told) when it cannot be opened.
bool OpenOutput(const std::string& title) {
  // Title and width are set before the open call, which is given nothing but the status to fill.
  SharedReport().Title = title;
  SetReportWidth(80);
  int status = 0;
  OpenReportOutput(status);
  if (status == 0) return true;
  // The report's own problem text is preferred; the bare status number is told only when that text
  // is empty.
  const std::string problem = SharedReport().Problem;
  Tell(problem.empty() ? "The report output could not be opened (error " + std::to_string(status) + ")." : problem);
  return false;
}

// The lines of an invoice in key-1 order.
std::vector<InvoiceDetailRecord> InvoiceLines(char status, const std::string& number) {
  std::vector<InvoiceDetailRecord> lines;
  // One key serves as both ends of the range, so the pass covers the lines of this invoice alone.
  // An invoice without lines gives an empty vector.
  const std::string key = InvoiceDetailKey1(status, number);
  PassOverKeyRange(Slot(InvoicingRole::InvoiceDetail), 1, key, key, [&](const PassEntry& e) {
    lines.push_back(InvoiceDetailLayout().Unpack(e.record));
    return true;
  });
  return lines;
}

// Whether the customer of `header` is on file with "Print Invoices" off.
bool CustomerPrintsNoInvoices(const InvoiceHeaderRecord& header) {
  const int16_t slot = Slot(InvoicingRole::Customer);
  // A customer who is not on file counts as accepting invoices, so a missing customer record does
  // not hold an invoice back.
  if (!ReadArRecordByKey(slot, CustomerKey(header.customerId))) return false;
  return CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]).printInvoices == 'N';
}

enum class Locked { Yes, Skip };

// Stands on the header of `key` and locks it; asks again while another program
// holds it (on the screen the invoice is skipped at once).
Locked LockHeader(const std::string& key, const std::string& number) {
  const int16_t slot = Slot(InvoicingRole::InvoiceHeader);
  auto& screen = SharedScreen();
  while (true) {
    if (!SeekExactKey(slot, 1, key)) return Locked::Skip;  // gone since the range was read
    int16_t granted = 0;
    LockRecord(kHeaderLock, granted);
    // Here -1 is the value that means the lock was granted; any other value is taken as held
    // elsewhere.
    if (granted == -1) return Locked::Yes;
    if (SharedReport().Destination == "S") return Locked::Skip;
    // The answer is preset to -1, and only an answer that is still -1 with an input result of at
    // most 1 goes round again. The loop then seeks the key afresh, since the invoice may have gone
    // while the question waited.
    screen.YesNoAnswer = -1;
    ShowArMessage("",
                  "Invoice # " + number +
                      " is being updated by another program.  An invoice cannot be printed while it is being updated.",
                  "03K][H]RETRY - Y/N:<Y001601>");
    if (screen.InputResult > 1 || screen.YesNoAnswer != -1) return Locked::Skip;
  }
}

// The header of `key` marked printed, in a unit of work of its own.
int16_t MarkPrinted(const std::string& key) {
  const int16_t slot = Slot(InvoicingRole::InvoiceHeader);
  auto& s = Shared();
  UnitOfWork unit;
  // The file joins the unit before the read and the rewrite. Each failure returns before Commit is
  // reached.
  if (int16_t st = JoinUnitNow(slot); st != kStatusOk) return st;
  // A failed read can leave the file status at OK; it is turned into "key not found" so that the
  // caller cannot take it for success.
  if (!ReadRecordByExactKey(slot, 1, key)) return s.FileStatus == kStatusOk ? kStatusKeyNotFound : s.FileStatus;
  InvoiceHeaderRecord header = InvoiceHeaderLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  header.printed = 'Y';
  // RewriteRecord takes no arguments, so the slot and the packed buffer must both be in place
  // before it is called.
  s.FileSlot = slot;
  InvoiceHeaderLayout().Pack(header, s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return unit.Commit();
}

}  // namespace

InvoiceFormSettings CurrentInvoiceFormSettings(char form, int pageLength) {
  const ArOptionsRecord& o = ArShared().Options;
  const auto& inv = InvoicingShared();
  const auto& copies = SuiteCopies();
  InvoiceFormSettings s;
  s.form = form;
  s.titles = o.printFieldTitles == 'Y';
  s.company = o.printCompanyName == 'Y';
  s.useInventory = o.useInventory == 'Y';
  // This option is on unless it is "N", while the others need a "Y": a blank field prints the
  // department but no field titles.
  s.printDepartment = o.printDepartment != 'N';
  s.companyName = copies.CompanyName;
  s.companyAddress = copies.CompanyAddress;
  s.termsDescription = inv.TermsDescription;
  s.termsDiscountDays = inv.TermsDiscountDays;
  s.termsDueDays = inv.TermsDueDays;
  s.discountNextMonth = o.discountNextMonth == 'Y';
  s.dueNextMonth = o.dueNextMonth == 'Y';
  // Without a slot for the options file the message is not read and its four lines stay empty.
  if (inv.SlotOf(InvoicingRole::Options) != 0) {
    InvoiceMessageRecord message;
    ReadWriteInvoiceMessage(message, 0);
    s.message = message.lines;
  }
  s.pageLength = pageLength;
  return s;
}

int ChosenOutputPageLength() {
  const std::string& d = SharedReport().Destination;
  // Destination "3" gives printer 3; "S", an empty text or anything longer than one character
  // gives printer 1. The number indexes the table directly.
  const int printer = d.size() == 1 && d[0] >= '1' && d[0] <= '4' ? d[0] - '0' : 1;
  const int length = SharedPrinterTable().Printers[static_cast<size_t>(printer)].LinesPerPage;
  return length > 0 ? length : kDefaultLinesPerPage;
}

void PrintInvoiceSample(const InvoiceFormLayout& layout, char form) {
  ShowWorking("Please Wait...Printing Alignment Guide");
  if (OpenOutput("Invoice Alignment Guide")) {
    ReportFormOutput output;
    InvoiceFormPrinter printer(layout, CurrentInvoiceFormSettings(form, ChosenOutputPageLength()), output);
    printer.PrintSample();
    int status = 0;
    CloseReportOutput(status);
  }
  ClearWorking();
}

int PrintInvoices(const std::string& first, const std::string& last, char status, char runKind, char form,
                  bool withMessage) {
  auto& s = Shared();
  ShowWorking("Please Wait...Printing Invoices");
  const std::string words = RunWords(runKind);
  const int16_t headers = Slot(InvoicingRole::InvoiceHeader);
  if (!FileHoldsRecords(headers)) {
    ClearWorking();
    Tell("There are no " + words + "Invoices in the Invoice File.");
    return 0;
  }
  InvoiceFormLayout layout;
  ReadInvoiceLayoutOrDefault(LayoutKindOfForm(form), layout);
  const InvoiceFormSettings settings = CurrentInvoiceFormSettings(form, ChosenOutputPageLength());

  // The keys of the range first: the walk holds no read open while a question waits.
  std::vector<std::string> keys;
  PassOverKeyRange(headers, 1, InvoiceHeaderKey1(status, first), InvoiceHeaderKey1(status, last),
                   [&](const PassEntry& e) {
                     keys.push_back(e.key);
                     return true;
                   });
  // Compares the numbers asked for, not the invoices found: a wider range that holds just one
  // invoice still honours the customer's flag. Padding makes a short number equal to the same
  // number with trailing blanks.
  const bool single = PadText(first, kInvoiceNumberLength) == PadText(last, kInvoiceNumberLength);

  ReportFormOutput output;
  InvoiceFormPrinter printer(layout, settings, output);
  bool open = false;
  int printed = 0;
  for (const std::string& key : keys) {
    // The key starts with the one-character status, so the invoice number begins at position 1.
    const std::string number = key.substr(1, kInvoiceNumberLength);
    if (LockHeader(key, number) != Locked::Yes) continue;
    // Reads the record LockHeader stands on, so no other seek in this file may come between the
    // two.
    ReadRecord();
    const InvoiceHeaderRecord header = InvoiceHeaderLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(headers)]);
    // A current run takes every kind except backorders, credit memos included; a posted run takes
    // all kinds.
    const bool byKind = runKind == kPrintCurrent   ? header.kind != kKindBackorder
                        : runKind == kPrintBackorder ? header.kind == kKindBackorder
                                                     : true;
    // The customer test stands last, so the customer file is read only for an invoice that passed
    // the other tests.
    if (s.FileStatus != kStatusOk || header.accepted == kInvoiceVoided || !byKind ||
        (!single && CustomerPrintsNoInvoices(header))) {
      UnlockRecord(kHeaderLock);
      continue;
    }
    // Opens at the first invoice that passes the filters; later rounds find `open` true and share
    // the same output.
    if (!open && !(open = OpenOutput("Invoices"))) {
      UnlockRecord(kHeaderLock);
      break;
    }
    const int result = printer.PrintInvoice(header, InvoiceLines(status, number), withMessage);
    if (result == kInvalidTermsStatus) {
      UnlockRecord(kHeaderLock);
      Tell("The day-of-month terms (terms code 5) of invoice # " + number +
           " are not valid, so its due date cannot be printed.  Printing has stopped.");
      break;
    }
    if (result != 0) {
      UnlockRecord(kHeaderLock);
      break;  // the output failed; its close says where the report is
    }
    // Counted before the mark is written, so an invoice that printed but could not be marked is
    // still in the result.
    ++printed;
    const int16_t marked =
        WriteRetryingWhenBusy("Invoice Header File", [&] { return MarkPrinted(InvoiceHeaderKey1(status, number)); });
    UnlockRecord(kHeaderLock);
    // A failed mark does not stop the run; the loop goes on to the next key. A busy status is
    // passed over here without a message.
    if (marked != kStatusOk && marked != kStatusBusy)
      Tell("Invoice # " + number + " was printed, but it could not be marked as printed (error " +
           std::to_string(marked) + ").");
  }
  ClearWorking();
  if (printed == 0) Tell("There are no " + words + "invoices to be printed.");
  // Reached after a break too, so an output that was opened is closed even when the run stopped
  // early.
  if (open) {
    int closed = 0;
    CloseReportOutput(closed);
  }
  SetErrorState(0);
  return printed;
}

}  // namespace suite
