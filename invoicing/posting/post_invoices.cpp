// The posting and delete runs and the Post Invoices function; see post_invoices.h.
#include "invoicing/posting/post_invoices.h"

#include <memory>
#include <set>
#include <vector>

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "invoicing/lib/invoice_file_replacement.h"
#include "invoicing/lib/invoicing_shared.h"
#include "invoicing/posting/posting_writer.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Module numbers count from 1, while the module tables in SuiteCopies() are indexed from 0, so
// every use below subtracts 1: the inventory flag is entry 4 and the invoicing data path entry 3.
constexpr int kInvoicingModule = 4;
constexpr int kInventoryModule = 5;
constexpr int kControlReportPrinter = 1;
constexpr int kReportCancelled = 400;
const std::string kAmountPicture = "###,###,###.##-";

// Callers take slot 0 to mean that the role's file is not open, so the result must be tested
// before it is used.
int16_t SlotOf(InvoicingRole role) { return InvoicingShared().SlotOf(role); }

// Upper bound for a pass over one status: the status letter followed by the highest byte in each
// position of the invoice number, which sorts after the ordinary numbers under that letter.
std::string HighestKeyAfter(char status) { return std::string(1, status) + std::string(kInvoiceNumberLength, '\xFF'); }

struct CollectedHeader {
  InvoiceHeaderRecord header;
  int32_t position;
};

}  // namespace

// Both ends of a range are included, and a range whose start lies after its end matches nothing.
// Invoice numbers are compared as text, so both sides are padded to the same length first. Any
// option other than 2 or 3 selects every invoice.
bool InRange(const InvoiceRange& range, const InvoiceHeaderRecord& header) {
  switch (range.option) {
    case 2: return header.invoiceDate >= range.fromDate && header.invoiceDate <= range.toDate;
    case 3: {
      const std::string number = PadText(header.invoiceNumber, kInvoiceNumberLength);
      return number >= PadText(range.fromNumber, kInvoiceNumberLength) &&
             number <= PadText(range.toNumber, kInvoiceNumberLength);
    }
    default: return true;
  }
}

// Blank option characters do not all mean the same: a blank useInventory leaves the interface on,
// because only "N" turns it off, a blank KeepUnitHistory turns history off, and the job cost and
// next-month options need an explicit "Y".
PostingSettings CurrentPostingSettings(int16_t today) {
  const auto& o = ArShared().Options;
  const auto& inv = InvoicingShared();
  PostingSettings s;
  s.inventoryInterface = o.useInventory != 'N';
  s.updateJobCost = o.updateJobCost == 'Y';
  s.periodCode = ArShared().PeriodCode;
  s.termsDiscountPercent = inv.TermsDiscountPercent;
  s.termsDiscountDays = inv.TermsDiscountDays;
  s.termsDueDays = inv.TermsDueDays;
  s.discountNextMonth = o.discountNextMonth == 'Y';
  s.dueNextMonth = o.dueNextMonth == 'Y';
  s.today = today;
  s.generation = inv.InventoryGeneration;
  s.keepUnitHistory = inv.KeepUnitHistory != 'N' && inv.KeepUnitHistory != ' ';
  return s;
}

// Posts the selected current invoices one at a time, each in a unit of work of its own, so a
// refused invoice does not stop the run or undo those before it. The run's own status is set only
// when the header file is closed or unreadable; a problem with one invoice is kept in its
// PostedInvoice.
PostingRunResult PostCurrentInvoices(const InvoiceRange& range, const PostingSettings& settings,
                                     const std::function<void(const PostedInvoice&)>& each) {
  PostingRunResult run;
  const int16_t headers = SlotOf(InvoicingRole::InvoiceHeader);
  if (headers == 0) {
    run.status = kStatusNotOpen;
    run.problem = "The invoice header file is not open.";
    return run;
  }
  // Every current header first: posting adds and removes keys of this file.
  std::vector<CollectedHeader> current;
  const int16_t passed = PassOverKeyRange(headers, 1, std::string(1, kCurrentInvoice), HighestKeyAfter(kCurrentInvoice),
                                          [&](const PassEntry& e) {
                                            // Returning false ends the pass, so it stops at the
                                            // first key that does not belong to a current invoice.
                                            if (e.key.empty() || e.key[0] != kCurrentInvoice) return false;
                                            current.push_back({InvoiceHeaderLayout().Unpack(e.record), e.position});
                                            return true;
                                          });
  if (passed != kStatusOk) {
    run.status = passed;
    run.problem = "The invoice header file could not be read (file status " + std::to_string(passed) + ").";
    return run;
  }
  // Taken before the range and the backorder test, so callers can tell an empty file from a
  // selection that matched nothing.
  run.anyCurrent = !current.empty();
  const PostingLookups lookups = FilePostingLookups();
  for (const CollectedHeader& c : current) {
    // A header skipped here gets no PostedInvoice: it is neither counted, reported nor passed to
    // the callback.
    if (c.header.kind == kKindBackorder || !InRange(range, c.header)) continue;
    PostedInvoice done;
    done.header = c.header;
    // The plan's look-ups read each of their files in one read transaction; the
    // unit's first write to a file ends that file's view (the writer takes a file
    // into the unit before it reads what it rewrites).
    std::vector<std::unique_ptr<ReadSnapshot>> views;
    for (InvoicingRole role : {InvoicingRole::Customer, InvoicingRole::SalesTax, InvoicingRole::Distribution,
                               InvoicingRole::Items, InvoicingRole::Costing})
      if (const int16_t slot = SlotOf(role); slot != 0) views.push_back(std::make_unique<ReadSnapshot>(slot));
    // The invoice is read, checked and written in one unit, so what the plan read is
    // what its writes replace.
    UnitOfWork unit;
    InvoiceToPost invoice;
    int16_t status = ReadInvoiceToPost(c.header, c.position, invoice);
    if (status != kStatusOk) {
      done.outcome = InvoicePostingPlan::Outcome::NotPosted;
      done.problem = "Its lines could not be read (file status " + std::to_string(status) + ").";
    } else {
      const InvoicePostingPlan plan = PlanInvoicePosting(invoice, settings, lookups);
      done.outcome = plan.outcome;
      done.lines = plan.lineReports;
      done.notes = plan.notes;
      if (plan.outcome == InvoicePostingPlan::Outcome::NotPosted) {
        // An inventory message code takes precedence over the plan's own text, which is used only
        // when the code is empty.
        done.problem = plan.inventoryMessageCode.empty() ? plan.problem
                                                         : MessageTextFor("INERROR", plan.inventoryMessageCode);
      } else {
        // Removed plans come through here as well as Posted ones, since an unaccepted invoice
        // still has its records to delete.
        PostingWriteOutcome written = WriteInvoicePosting(invoice, plan);
        if (written.status == kStatusOk) {
          // The commit is reached only when every write succeeded. Its failure is recast as a
          // failed write step, so one block below words both cases.
          const int16_t committed = unit.Commit();
          if (committed != kStatusOk) written = {committed, "unit of work"};
        }
        if (written.status == kStatusOk) {
          done.written = true;
        } else {
          // This replaces the outcome the plan gave. Without it an invoice whose writes failed
          // would still be counted and totalled as posted.
          done.outcome = InvoicePostingPlan::Outcome::NotPosted;
          done.problem = written.status == kStatusBusy
                             ? "A file of this invoice is in use by another program; the invoice stays current."
                             : "Writing the " + written.step + " failed (file status " +
                                   std::to_string(written.status) + "); the invoice stays current.";
        }
      }
    }
    // Each invoice opens fresh views, so the next plan reads the customer, item and costing
    // records as this invoice left them. Two invoices for the same item therefore build on each
    // other.
    views.clear();
    if (done.outcome == InvoicePostingPlan::Outcome::Posted) {
      ++run.posted;
      // The total adds the amount in the header as collected, not the plan's figure, and is
      // rounded at each step so fractions cannot build up: 100.10 and then 50.25 give 150.35.
      // Removed invoices add to neither count.
      run.postedTotal = RoundMoney(run.postedTotal + c.header.invoiceTotal);
    } else if (done.outcome == InvoicePostingPlan::Outcome::NotPosted) {
      ++run.notPosted;
    }
    // The callback must run before the move on the next line, which empties the record. It sees
    // the final outcome, after the commit or the refusal.
    if (each) each(done);
    run.invoices.push_back(std::move(done));
  }
  return run;
}

// Deletes by copying: whatever is to stay goes into the two work files, which then take the place
// of the invoice files. The invoice files are only read until the copy is complete, so a failure
// while copying loses nothing. All four files must be open on entry, and all files are closed once
// copying has begun, whatever the result.
PurgeResult DeletePostedInvoices(const InvoiceRange& range, const std::function<void(const std::string&)>& each) {
  PurgeResult result;
  const int16_t headers = SlotOf(InvoicingRole::InvoiceHeader), lines = SlotOf(InvoicingRole::InvoiceDetail);
  const int16_t newHeaders = SlotOf(InvoicingRole::NewHeader), newLines = SlotOf(InvoicingRole::NewDetail);
  const auto names = InvoiceFileNamesFor(InvoicingShared().InvoicingDataPath, ProgramShared().CompanyCode);
  if (headers == 0 || lines == 0 || newHeaders == 0 || newLines == 0 || !names) {
    result.status = kStatusNotOpen;
    result.problem = "The invoice files and their work files are not open.";
    return result;
  }
  auto copyFailed = [&](int16_t status, const std::string& what) {
    result.status = status;
    result.problem = "Copying " + what + " stopped (file status " + std::to_string(status) +
                     "); the invoice files were not changed.";
  };
  std::set<std::string> currentNumbers;  // "C" keys come before "P" keys
  const int16_t passed = PassOverKeyRange(headers, 1, "", "", [&](const PassEntry& e) {
    const InvoiceHeaderRecord h = InvoiceHeaderLayout().Unpack(e.record);
    const std::string number = PadText(h.invoiceNumber, kInvoiceNumberLength);
    if (each) each(number);
    if (h.status == kCurrentInvoice) currentNumbers.insert(number);
    if (h.status == kPostedInvoice) {
      // Set for any posted invoice, inside the range or not.
      result.anyPosted = true;
      // A posted invoice whose backorder remainder is still current stays with it.
      if (InRange(range, h) && !currentNumbers.count(number)) {
        // Returning without copying is what deletes the invoice. Its lines need no step of their
        // own, because lines are copied only along with their header. With "C" 1001, "P" 1001 and
        // "P" 1002 on file and all selected, 1001 is kept under both letters and only 1002 is
        // dropped.
        ++result.dropped;
        return true;
      }
    }
    // The header keeps its first key as stored, and the second is rebuilt from the record. A
    // duplicate key is tolerated here and for the lines below; any other status ends the copy.
    int16_t status = AddRecordWithKeys(newHeaders, e.record, {e.key, InvoiceHeaderKey2Of(h)});
    if (status != kStatusOk && status != kStatusDuplicateKey) {
      copyFailed(status, "invoice header " + number);
      return false;
    }
    // The status is part of the line key, so a posted header brings only its posted lines and a
    // current header only its current ones. The same key serves as both ends of the pass.
    const std::string lineKey = InvoiceDetailKey1(h.status, number);
    status = PassOverKeyRange(lines, 1, lineKey, lineKey, [&](const PassEntry& l) {
      if (l.key != lineKey) return false;
      const InvoiceDetailRecord line = InvoiceDetailLayout().Unpack(l.record);
      std::vector<std::string> keys = InvoiceDetailKeysOf(line);
      keys[0] = l.key;  // key 1 as stored
      const int16_t added = AddRecordWithKeys(newLines, l.record, keys);
      if (added != kStatusOk && added != kStatusDuplicateKey) {
        copyFailed(added, "the lines of invoice " + number);
        return false;
      }
      return true;
    });
    // A failure recorded inside the pass is kept, since it names the actual cause; the pass's own
    // status counts only when nothing was recorded. The check after the outer pass follows the
    // same rule.
    if (result.status == kStatusOk && status != kStatusOk) copyFailed(status, "the lines of invoice " + number);
    if (result.status != kStatusOk) return false;
    // Counts headers, and only after all their lines are copied.
    ++result.kept;
    return true;
  });
  if (result.status == kStatusOk && passed != kStatusOk) copyFailed(passed, "the invoices");
  // The files must be closed before they can be deleted or replaced, so this comes ahead of both
  // the failure and the success path.
  CloseAllFiles();
  if (result.status != kStatusOk) {
    // The half-filled work files are discarded. The status of these deletions is ignored so that
    // the result still reports why the copy stopped.
    int16_t ignored = 0;
    DeleteKeyedFile(names->newHeader, ignored);
    DeleteKeyedFile(names->newDetail, ignored);
    return result;
  }
  const ReplacementOutcome replaced = ReplaceInvoiceFiles(*names);
  if (replaced.status != kStatusOk) {
    result.status = replaced.status;
    result.problem = replaced.problem;
  }
  return result;
}

// ---- The control report ----------------------------------------------------------

std::vector<std::string> PostingReportHeadings(bool wide) {
  // The dashes mark the columns that the PutAt positions below fill, counted from 1: date 8,
  // customer 18, name 26, amount 53. Change a heading and its positions together. The narrow form
  // ends at column 74 and the wide one at 132, within the widths of 80 and 132 set when the report
  // opens.
  const std::string first = "Inv #  Inv Date  Cust ID     Customer Name          Invoice Amount";
  const std::string dashes = "------ --------  ------- -------------------------  --------------";
  if (!wide) return {first + "   Job", dashes + "  ------"};
  return {first + "   Item ID               Type UOM    Number Posted  Status   Job",
          dashes + "   --------------------- ---- ----  --------------- ------  ------"};
}

std::string PostingReportInvoiceLine(const InvoiceHeaderRecord& h, bool wide) {
  std::string line;
  PutAt(line, 1, PadText(h.invoiceNumber, kInvoiceNumberLength));
  PutAt(line, 8, DateToText(h.invoiceDate));
  PutAt(line, 18, PadText(h.customerId, 6));
  PutAt(line, 26, PadText(h.customerName, 25));
  PutAt(line, 53, FormatPicture(h.invoiceTotal, kAmountPicture));
  // The amount picture is 15 characters and fills columns 53 to 67, so the narrow job column can
  // start at 69. In the wide form the job number moves to 127, to the right of the item columns.
  PutAt(line, wide ? 127 : 69, PadText(h.jobNumber, 6));
  return TrimTrailingBlanks(line);
}

std::string PostingReportItemLine(const PostedLineReport& l) {
  const std::string key = PadText(l.itemKey, kItemKeyLength);
  std::string line;
  // Splits the item key into its first character, the department and the item number, with blanks
  // between them for reading.
  PutAt(line, 70, key.substr(0, 1) + " " + key.substr(1, kDepartmentLength) + " " +
                      key.substr(1 + kDepartmentLength, kItemNumberLength));
  PutAt(line, 93, PadText(l.lineType, 2));
  PutAt(line, 97, PadText(l.unitOfMeasure, 4));
  PutAt(line, 103, FormatPicture(l.shipped, kAmountPicture));
  // Both texts are six characters, the width of the status column.
  PutAt(line, 119, l.ok ? "  ok  " : "Error ");
  return TrimTrailingBlanks(line);
}

// Item lines appear only in the wide form, but notes and the reason for a refusal are printed in
// both, indented to column 8 under the invoice date.
std::vector<std::string> PostingReportDetailLines(const PostedInvoice& invoice, bool wide) {
  std::vector<std::string> lines;
  if (wide)
    for (const PostedLineReport& l : invoice.lines) lines.push_back(PostingReportItemLine(l));
  for (const std::string& note : invoice.notes) lines.push_back(std::string(7, ' ') + "Note: " + note);
  if (invoice.outcome == InvoicePostingPlan::Outcome::NotPosted)
    lines.push_back(std::string(7, ' ') + "Error - not posted: " + invoice.problem);
  return lines;
}

std::vector<std::string> PostingReportTotalLines(const PostingRunResult& run, char updateJobCost, bool wide) {
  std::vector<std::string> lines;
  std::string totals = "Totals..:";
  // The label is 23 characters from column 12, so the count starts at column 35, as it does in the
  // not-posted line below. The amount at 53 falls under the invoice amounts.
  PutAt(totals, 12, "Number of Invoices =   " + FormatPicture(run.posted, "##,###") + "  Amount = ");
  PutAt(totals, 53, FormatPicture(run.postedTotal, kAmountPicture));
  lines.push_back("");
  lines.push_back(TrimTrailingBlanks(totals));
  if (run.notPosted > 0) {
    std::string errors;
    PutAt(errors, 12, "Invoices Not Posted =  " + FormatPicture(run.notPosted, "##,###"));
    lines.push_back(errors);
  }
  lines.push_back("");
  lines.push_back("Update to Job Cost = " + std::string(1, updateJobCost) + " at time of posting.");
  lines.push_back("");
  std::string end;
  PutAt(end, wide ? 42 : 16, std::string("* * * End of ") + kPostingReportTitle + " * * *");
  lines.push_back(end);
  return lines;
}

// ---- The function ------------------------------------------------------------------

namespace {

// Callers give either a message code or a text, with the other left empty.
void Message(const std::string& code, const std::string& text) {
  ShowArMessage(code, text, PromptEnterToContinue());
}

const std::string kNoCurrentInvoices = "There are no Current Invoices in the Invoice File to post.";

// The report of a posting run, opened at the first invoice it lists.
class PostingReport {
 public:
  explicit PostingReport(bool wide) : wide_(wide) {}
  // Can be called for each invoice, as it does nothing once the report is open. A failure is
  // remembered in failed_, so the user is told once and posting goes on without a report.
  bool Open() {
    if (open_) return true;
    SharedReport().Title = kPostingReportTitle;
    SetReportWidth(wide_ ? 132 : 80);
    int status = 0;
    OpenReportOutput(status);
    if (status != 0) {
      Message("", "The control report could not be opened (error " + std::to_string(status) + ").");
      failed_ = true;
      return false;
    }
    open_ = true;
    NewReportPage(lines_);
    Heading();
    return true;
  }
  void Invoice(const PostedInvoice& invoice) {
    // The order of these tests matters: a removed invoice must not open the report, and a report
    // that failed to open must not be tried again.
    if (invoice.outcome == InvoicePostingPlan::Outcome::Removed || failed_ || !Open()) return;
    const std::vector<std::string> detail = PostingReportDetailLines(invoice, wide_);
    if (CheckPageBreak(7, lines_) == -1) Heading();
    Line(PostingReportInvoiceLine(invoice.header, wide_));
    for (const std::string& l : detail) Line(l);
  }
  void Close(const PostingRunResult& run) {
    // When no invoice was listed there is no report, and so no totals page either.
    if (!open_) return;
    if (CheckPageBreak(16, lines_) == -1) Heading();
    for (const std::string& l : PostingReportTotalLines(run, ArShared().Options.updateJobCost, wide_)) Line(l);
    int status = 0;
    CloseReportOutput(status);
    open_ = false;
  }

 private:
  void Heading() {
    ReportHeading(SuiteCopies().CompanyName, kPostingReportTitle, ProgramShared().WorkingDate, lines_);
    for (const std::string& l : PostingReportHeadings(wide_)) Line(l);
  }
  void Line(const std::string& text) {
    ReportLine(text);
    // Every line printed must go through here, because the page-break check works from this count.
    ++lines_;
  }
  bool wide_;
  bool open_ = false;
  bool failed_ = false;
  int lines_ = 0;
};

// The number goes through MarkupLiteral so that its characters are shown as they are and not read
// as markup.
void ShowWorkingOn(const std::string& number) { ShowMarkup("[M1835H]" + MarkupLiteral(number) + "<>"); }

// The post run: A to I.
int PostRun(const InvoiceRange& range) {
  // The result goes back to the caller as `again`: 0 leaves the function for the menu, -1 keeps it
  // going for another range. The checks up to the printer choice all come before the first invoice
  // is touched, so leaving at any of them posts nothing.
  auto& screen = SharedScreen();
  const auto& options = ArShared().Options;
  const char inventoryFlag = SuiteCopies().InstalledModules[kInventoryModule - 1];
  if (options.useInventory != 'N' && inventoryFlag != kModuleInstalled) {
    Message("022", "");
    Shared().FileStatus = 1;
    return 0;
  }
  const DateParse today = ParseDate(ProgramShared().WorkingDate);
  if (today.status != 0) {
    Message("", "The working date \"" + ProgramShared().WorkingDate + "\" is not a date; nothing was posted.");
    return 0;
  }
  const auto& printers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(kControlReportPrinter, std::string(printers.begin(), printers.end()));
  if (screen.InputResult == kReportCancelled || screen.LastKey == kKeyEscape) return 0;
  const bool wide = options.useInventory != 'N';

  ShowMarkup("[C]<>");
  ShowMarkup("[M1801KL]PROCESSING INVOICES - WORKING ON:<>");
  PostingReport report(wide);
  const PostingRunResult run =
      PostCurrentInvoices(range, CurrentPostingSettings(today.dayNumber), [&](const PostedInvoice& invoice) {
        // This runs after an invoice has been dealt with, so the number on the screen is that of
        // the last one finished.
        ShowWorkingOn(invoice.header.invoiceNumber);
        report.Invoice(invoice);
      });
  report.Close(run);
  if (run.status != kStatusOk) {
    Message("", run.problem);
    return 0;
  }
  // Option 1 takes in every invoice, so there is no other range to offer and the function ends.
  // One posted invoice is enough to get here; refusals in the same run are left to the control
  // report.
  if (run.posted > 0) return range.option != 1 ? -1 : 0;
  if (run.notPosted > 0) {
    Message("", "No invoice was posted; the control report says why.");
    return range.option != 1 ? -1 : 0;
  }
  if (range.option == 2 && run.anyCurrent) {
    Message("111", "");
    // F10 at this message leaves the function, and any other key allows another date range.
    return screen.LastKey == kKeyF10 ? 0 : -1;
  }
  Message("", kNoCurrentInvoices);
  return 0;
}

// The delete run: J.
int DeleteRun(const InvoiceRange& range) {
  ShowMarkup("[CM1801KL]PROCESSING INVOICES - WORKING ON:<>");
  const PurgeResult result = DeletePostedInvoices(range, ShowWorkingOn);
  if (result.status != kStatusOk) {
    Message("", result.problem);
    return 0;
  }
  // With a date range that dropped nothing the user is told and may leave with F10; otherwise the
  // normal result below applies.
  if (result.dropped == 0 && range.option == 2) {
    Message("111", "");
    if (SharedScreen().LastKey == kKeyF10) return 0;
  }
  return range.option != 1 ? -1 : 0;
}

}  // namespace

// The range arguments are both input and output: they are gathered into `range` first and cleared
// after the run, so a next round starts without old limits. `option` is left as it was, and
// `status` tells the caller which kind of invoice the run dealt with.
void PostInvoices(char& status, int& option, int16_t& fromDate, int16_t& toDate, std::string& fromNumber,
                  std::string& toNumber, int& again) {
  auto& inv = InvoicingShared();
  const InvoiceRange range{option, fromDate, toDate, fromNumber, toNumber};
  status = inv.RunChoice == kDeleteRun ? kPostedInvoice : kCurrentInvoice;
  again = inv.RunChoice == kDeleteRun ? DeleteRun(range) : PostRun(range);
  fromDate = toDate = 0;
  fromNumber.clear();
  toNumber.clear();
  CloseAllFiles();
  // When another round follows, the exclusive hold stays in place and the menu is not shown. The
  // files are closed before the hold is changed.
  if (again == 0) {
    // Both runs held the module exclusively; the other functions run under the shared hold.
    LockModuleShared(SuiteCopies().ModuleDataPath[kInvoicingModule - 1], "SI");
    ShowReceivablesMenu();
  }
}

}  // namespace suite
