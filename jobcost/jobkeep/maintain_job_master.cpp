// Maintain Job Master File (menu entry J): the jobs of JOBMAS through the master
// engine, with the customer checked in CUSMAS (or the receivables customers while
// that interface is on). Jobs are not deleted here. Most money totals belong to the
// job-cost processing and the payables and receivables updates: the original
// price is typed only while the job has no change orders (and sets the revised
// price), the A/R billings and payments only on a new job or while the
// receivables interface is off, the A/P invoices likewise with the payables
// interface; the others are shown only.
#include "jobcost/jobkeep/jobkeep.h"

#include "jobcost/lib/jc_shared.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

// One-based positions in m.fields of JobMasterTable: the start date is the sixth entry, the vendor
// invoices the sixteenth. Inserting or moving a field there shifts the numbers after it, so these
// must change in step or the rules act on the wrong field.
enum Field : int {
  kStartDate = 6, kDueDate = 7, kClosedDate = 8, kOriginalPrice = 9, kRevisedPrice = 10, kChangeOrders = 11,
  kBillings = 14, kPayments = 15, kVendorInvoices = 16,
};

// An empty date can be held as either of two values; both have to be ruled out before days are
// compared as numbers.
bool DateSet(int16_t day) { return day != kNoDate && day != kDateNotSet; }

// "128" / "129" when the start date lies after the due / closed date.
std::string DateOrder(const JcMaintenance& m, int field) {
  const int16_t start = m.Value(kStartDate).integer;
  // True when the start lies after the other date. Equal days pass, so a job may be due on the day
  // it starts, and a missing date on either side makes no conflict.
  const auto later = [&](int other) {
    const int16_t day = m.Value(other).integer;
    return DateSet(start) && DateSet(day) && start > day;
  };
  // Each pair is tested from both ends: typing the due date compares it with the start, and typing
  // the start compares it with the due and the closed date. With a due date of 02/20/24, a start
  // of 03/01/24 gives "128". If a new start breaks both, the due date is reported first.
  if ((field == kDueDate || field == kStartDate) && later(kDueDate)) return "128";
  if ((field == kClosedDate || field == kStartDate) && later(kClosedDate)) return "129";
  return "";
}

// Builds a money field of eight stored bytes, as end is start + 7: the original price at 127 fills
// 127 to 134. Negative amounts are allowed down to -kAmountLimit.
JcField Amount(int column, int row, const char* label, int start, int message, bool display = false) {
  JcField f{.column = column, .row = row, .width = 14, .check = JcCheck::Numeric, .label = label, .ranged = true,
            .minimum = -kAmountLimit, .maximum = kAmountLimit, .type = 'Q', .start = start, .end = start + 7,
            .message = message};
  if (display) f.argument = "DISPLAY";
  return f;
}

}  // namespace

JcMaster JobMasterTable() {
  JcMaster m;
  // The order counts: the customer number field names its file by position (fileNumber 2).
  m.files = {
      {.file = JobCostFile::JobMaster, .keyNumber = 1, .keyLength = 6, .recordLength = kJobMasterLength,
       .description = "JOB MASTER FILE", .listStart = 7, .listWidth = 25},
      {.file = JobCostFile::CustomerMaster, .keyNumber = 1, .keyLength = 6, .recordLength = kJobCustomerLength,
       .description = "CUSTOMER FILE", .listStart = 7, .listWidth = 25},
  };
  // Listed in the order the fields are offered, which is not the order of the stored bytes: the
  // closed date at 137 comes before the original price at 127.
  m.fields = {
      {.column = 18, .row = 1, .width = 6, .required = true, .label = "JOB NUMBER", .changeable = false, .type = 'A',
       .start = 1, .end = 6, .message = 101, .pickList = "01Y01021014221800118< SELECT JOB NUMBER >"},
      {.column = 18, .row = 3, .width = 25, .required = true, .label = "JOB DESCRIPTION", .type = 'A', .start = 7,
       .end = 31, .message = 102},
      {.column = 18, .row = 4, .width = 25, .label = "JOB SUPERVISOR", .type = 'A', .start = 32, .end = 56,
       .message = 103},
      {.column = 18, .row = 5, .descriptionColumn = 28, .descriptionRow = 5, .width = 6, .check = JcCheck::FileDriven,
       .fileNumber = 2, .descriptionStart = 7, .descriptionEnd = 31, .label = "CUSTOMER NUMBER", .type = 'A',
       .start = 57, .end = 62, .message = 104, .pickList = "01Y01021014221800118< SELECT CUSTOMER >"},
      {.column = 18, .row = 6, .width = 15, .label = "PURCHASE ORDER NUMBER", .type = 'A', .start = 63, .end = 77,
       .message = 105},
      {.column = 14, .row = 8, .width = 8, .check = JcCheck::Date, .argument = "TODAY", .label = "START DATE",
       .type = 'B', .start = 78, .end = 79, .message = 106},
      {.column = 14, .row = 9, .width = 8, .check = JcCheck::Date, .label = "DUE DATE", .type = 'B', .start = 80,
       .end = 81, .message = 107},
      {.column = 14, .row = 10, .width = 8, .check = JcCheck::Date, .label = "CLOSED DATE", .type = 'B',
       .start = 137, .end = 138, .message = 108},
      Amount(21, 12, "ORIGINAL JOB PRICE", 127, 109),
      Amount(21, 13, "REVISED JOB PRICE", 119, 110, true),
      {.column = 31, .row = 14, .width = 4, .check = JcCheck::Numeric, .argument = "DISPLAY",
       .label = "NUMBER OF CHANGE ORDERS", .ranged = true, .minimum = 0, .maximum = 9999, .type = 'N', .start = 117,
       .end = 118, .message = 111},
      {.column = 32, .row = 15, .width = 3, .check = JcCheck::Numeric, .label = "PERCENT COMPLETE", .ranged = true,
       .minimum = 0, .maximum = 100, .type = 'N', .start = 135, .end = 136, .message = 112},
      {.column = 21, .row = 16, .width = 1, .check = JcCheck::Match, .argument = "YN", .label = "PREVENT PURGE?",
       .type = 'Y', .start = 139, .end = 139, .message = 113},
      Amount(64, 7, "A/R CUSTOMER BILLINGS", 82, 114),
      Amount(64, 8, "A/R CUSTOMER PAYMENTS", 93, 115),
      Amount(64, 9, "A/P VENDOR INVOICES", 101, 116),
      Amount(64, 10, "TOTAL COSTS INCURRED", 109, 117, true),
      Amount(64, 12, "LABOR COSTS", 140, 118, true),
      Amount(64, 13, "MATERIAL COSTS", 148, 119, true),
      Amount(64, 14, "EQUIPMENT COSTS", 156, 120, true),
      Amount(64, 15, "SUBCONTRACT COSTS", 164, 121, true),
      Amount(64, 16, "OTHER COSTS", 172, 122, true),
  };
  // Each text must stay on the row of its field. The line that starts with blanks is row 7, used
  // on its right half, and the double R skips row 11 so that the original price and the labor
  // costs land on row 12.
  m.labels =
      "[M0101KL]JOB NUMBER.....:[M0301KL]JOB DESCRIPTION:[R]JOB SUPERVISOR.:[R]CUSTOMER NUMBER:"
      "[R]P/O NUMBER.....:"
      "[R]                                        A/R CUSTOMER BILLINGS:"
      "[R]START DATE.:                            A/R CUSTOMER PAYMENTS:"
      "[R]DUE DATE...:                            A/P VENDOR INVOICES..:"
      "[R]CLOSED DATE:                            TOTAL COSTS INCURRED.:"
      "[RR]ORIGINAL JOB PRICE:                     LABOR COSTS..........:"
      "[R]REVISED JOB PRICE.:                     MATERIAL COSTS.......:"
      "[R]# OF CHANGE ORDERS:                     EQUIPMENT COSTS......:"
      "[R]PERCENT COMPLETE..:                     SUBCONTRACT COSTS....:"
      "[R]PREVENT PURGE Y/N?:                     OTHER COSTS..........:";
  m.deletes = false;
  // Answers from the record on screen and the options at the time of the call, so it follows the
  // change orders of the job shown.
  m.rules.offered = [](const JcMaintenance& e, int field) {
    const JobCostOptionsRecord& options = JobCostShared().Options;
    switch (field) {
      case kOriginalPrice: return e.Value(kChangeOrders).integer == 0;
      case kBillings:
      // On an existing job with the interface on, both totals are passed over; a new job can still
      // be given its opening amounts.
      case kPayments: return e.IsNew() || options.receivablesInterface != 'Y';
      case kVendorInvoices: return e.IsNew() || options.payablesInterface != 'Y';
      default: return true;
    }
  };
  m.rules.check = [](const JcMaintenance& e, int field) { return DateOrder(e, field); };
  m.rules.after = [](JcMaintenance& e, int field) {
    // Keeps the revised price equal to the original while there are no change orders: typing
    // 190000 makes both 190000. Without the test, a revised price that includes change orders
    // could be overwritten.
    if (field == kOriginalPrice && e.Value(kChangeOrders).integer == 0) e.SetValue(kRevisedPrice, e.Value(kOriginalPrice));
  };
  return m;
}

void MaintainJobMaster() { MaintainMaster(JobMasterTable()); }

}  // namespace suite
