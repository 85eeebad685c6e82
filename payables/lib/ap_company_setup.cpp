// Payables files and options of a new company; see ap_company_setup.h.
#include "payables/lib/ap_company_setup.h"

#include <cstdlib>
#include <vector>

#include "common/records/data_names.h"
#include "jobcost/lib/area_files.h"
#include "payables/lib/ap_file_table.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_writers.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/record_layout.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Creates a new company's payables files, opens them, and writes the options record and, on
// request, demo data inside one unit of work. Names are worked out and checked before the first
// file is made, and a failure after that closes and deletes what was created. The demo postings
// build records from small constant tables; invoices, details and transfers go to file as they are
// posted, while vendor records stay in DemoBooks, gather their balances there and are written near
// the end. Failures inside the demo code are thrown as a status and caught in
// CreatePayablesCompanyFiles.
const std::string kFirstPeriod = "01";
// The A/P and cash accounts serve both the default options and the demo postings, so a change here
// keeps the two in agreement.
constexpr double kAPAccount = 20000;
constexpr double kCashAccount = 10100;
constexpr double kDiscountAccount = 49500;

// The record builders below set fields through these five layouts, so this runs before any of
// them.
void LoadLayouts() {
  LoadOptionsLayout();
  LoadVendorLayout();
  LoadAutoInvoiceLayout();
  LoadInvoiceLayout();
  LoadDetailLayout();
}

// A date that does not exist gives kNoDate instead of an error. The result is a day number, so
// adding 30 to it means 30 days later.
int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value_or(kNoDate); }

// ---- The demo company's payables -------------------------------------------------

struct DemoVendor {
  const char* id;
  const char* name;
  const char* address;
  const char* city;
  const char* postalCode;
  const char* telephone;
  const char* contact;
  double account;
  bool is1099;
};

std::string VendorRecordOf(const DemoVendor& d) {
  std::string r = ClearRecordFields(kVendorSlot);
  SetFieldText(kVendorSlot, kVenId, d.id, r);
  SetFieldText(kVendorSlot, kVenName, d.name, r);
  SetFieldText(kVendorSlot, kVenAddress1, d.address, r);
  SetFieldText(kVendorSlot, kVenAddress2, d.city, r);
  SetFieldText(kVendorSlot, kVenPostalCode, d.postalCode, r);
  SetFieldText(kVendorSlot, kVenTelephone, d.telephone, r);
  SetFieldText(kVendorSlot, kVenContact, d.contact, r);
  SetFieldNumber(kVendorSlot, kVenGLAccount, d.account, r);
  // The 1099 fields are filled together or stay as the cleared record has them. Of the demo
  // vendors, just CARVER takes this branch.
  if (d.is1099) {
    SetFieldText(kVendorSlot, kVen1099, "Y", r);
    SetFieldText(kVendorSlot, kVen1099Type, "M", r);
    SetFieldText(kVendorSlot, kVen1099Box, "7", r);
    SetFieldText(kVendorSlot, kVenFederalId, "36-4455112", r);
  }
  return r;
}

// The vendor records while the demo postings are made, by ID.
struct DemoBooks {
  std::vector<std::pair<std::string, std::string>> vendors;
  // Finds a vendor by its ID padded to six characters, or adds an empty record for it. The
  // reference points into the vector, so use it at once: a later call that adds a vendor can move
  // the records.
  std::string& Vendor(const std::string& id) {
    for (auto& [key, record] : vendors)
      if (key == PadText(id, 6)) return record;
    vendors.emplace_back(PadText(id, 6), std::string());
    return vendors.back().second;
  }
};

struct DemoInvoice {
  const char* vendor;
  const char* number;
  int16_t date;
  // Given as a positive size for open credits too; PostOpenCredit turns the sign.
  double amount;
  double account;
  // In whole percent: 2 means 2%, not 0.02.
  double discountPercent;
  const char* comment;
  long prepaidCheck;  // 0: not pre-paid
};

// Adds an invoice under keys 1-3 and writes its own position into field 36.
int32_t AddInvoice(std::string record) {
  auto& s = Shared();
  Shared().FileStatus = AddRecordWithKeys(kInvoiceSlot, record, InvoiceKeysOf(record));
  if (s.FileStatus != kStatusOk) throw s.FileStatus;
  // The position is known only after the record has been added, which is why the invoice is added
  // first and then rewritten with the position in it.
  const int32_t position = s.Files.RecordPosition[kInvoiceSlot];
  SetFieldNumber(kInvoiceSlot, kInvPosition, PositionToLong(position), record);
  s.FileSlot = kInvoiceSlot;
  // The rewrite works from the shared block, so the changed copy has to be put into the slot's
  // buffer first.
  s.Files.RecordBuffer[kInvoiceSlot] = record;
  RewriteRecord();
  if (s.FileStatus != kStatusOk) throw s.FileStatus;
  return position;
}

// The amount is passed apart from d.amount because it differs by kind: an invoice passes it as it
// is, an open credit negated, a discount not allowed as 0.
std::string InvoiceRecordOf(const DemoInvoice& d, char status, double amount) {
  std::string r = ClearRecordFields(kInvoiceSlot);
  SetFieldText(kInvoiceSlot, kInvVendor, d.vendor, r);
  SetFieldText(kInvoiceSlot, kInvNumber, d.number, r);
  SetFieldNumber(kInvoiceSlot, kInvDate, d.date, r);
  SetFieldText(kInvoiceSlot, kInvStatus, std::string(1, status), r);
  SetFieldNumber(kInvoiceSlot, kInvAmount, amount, r);
  SetFieldNumber(kInvoiceSlot, kInvDueDate, d.date + 30, r);
  // For 412.50 at 2% this is 8.25. On an invoice of March 1 the discount then runs to March 11 and
  // the bill is due March 31; with no discount the discount date stays kDateNotSet.
  const double discount = RoundCents(amount * d.discountPercent / 100);
  SetFieldNumber(kInvoiceSlot, kInvDiscount, discount, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountDate, discount != 0 ? d.date + 10 : kDateNotSet, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountPercent, d.discountPercent, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAccount, d.account, r);
  // The whole amount goes to the first distribution line, so the distribution sums to the invoice
  // amount.
  SetFieldNumber(kInvoiceSlot, kInvFirstAmount, amount, r);
  SetFieldNumber(kInvoiceSlot, kInvAPCode, 1, r);
  SetFieldText(kInvoiceSlot, kInvComment, d.comment, r);
  SetFieldNumber(kInvoiceSlot, kInvEntryDate, d.date, r);
  SetFieldText(kInvoiceSlot, kInvPeriod, kFirstPeriod, r);
  SetFieldText(kInvoiceSlot, kInvBeginningBalance, "N", r);
  if (d.prepaidCheck != 0) {
    SetFieldText(kInvoiceSlot, kInvPrePaid, "Y", r);
    SetFieldNumber(kInvoiceSlot, kInvCashCode, 1, r);
    SetFieldNumber(kInvoiceSlot, kInvCheckNumber, static_cast<double>(d.prepaidCheck), r);
  }
  return r;
}

// The amount is stored with the sign the caller gives it, so payments and credits must come in
// negative.
std::string DetailRecordOf(const DemoInvoice& d, int32_t position, char kind, const std::string& reference,
                           int16_t date, double amount, double account, char cashCode) {
  std::string r = ClearRecordFields(kDetailSlot);
  SetFieldText(kDetailSlot, kDtlVendor, d.vendor, r);
  SetFieldText(kDetailSlot, kDtlInvoice, d.number, r);
  // The position goes in as raw bytes, the same form SummarizeInvoiceActivity uses to look up an
  // invoice's details.
  PutField(kDetailSlot, kDtlInvoicePosition, PositionBytes(position), r);
  SetFieldText(kDetailSlot, kDtlKind, std::string(1, kind), r);
  SetFieldText(kDetailSlot, kDtlStatus, "A", r);
  SetFieldText(kDetailSlot, kDtlReference, reference, r);
  SetFieldNumber(kDetailSlot, kDtlDate, date, r);
  SetFieldNumber(kDetailSlot, kDtlAmount, amount, r);
  SetFieldNumber(kDetailSlot, kDtlAccount, account, r);
  // The code arrives as a digit character and is stored as its value: '1' becomes 1.
  SetFieldNumber(kDetailSlot, kDtlCashCode, cashCode - '0', r);
  SetFieldText(kDetailSlot, kDtlPeriod, kFirstPeriod, r);
  SetFieldText(kDetailSlot, kDtlInvoiceStatus, "1", r);
  SetFieldText(kDetailSlot, kDtlPrePaid, kind == kKindCheckPayment ? "Y" : " ", r);
  SetFieldText(kDetailSlot, kDtlBeginningBalance, "N", r);
  return r;
}

// An invoice posted as invoice entry posts it: the record, its G/L transfer records,
// a pre-payment, the vendor's balances.
int32_t PostInvoice(DemoBooks& books, const DemoInvoice& d) {
  const std::string vendor = PadText(d.vendor, 6);
  const int32_t position = AddInvoice(InvoiceRecordOf(d, kInvoiceStatusInvoice, d.amount));
  // The two transfers cancel out: 412.50 puts -412.50 on 20000 and +412.50 on 61000. A new kind of
  // posting has to keep its transfers summing to zero in the same way.
  WriteGLTransfer(kAPAccount, d.number, d.date, vendor + " - Entered Invoices", -d.amount);
  WriteGLTransfer(d.account, d.number, d.date, vendor + " - Invoice Dist.", d.amount);
  UpdateVendorBalances(books.Vendor(d.vendor), d.amount, 0, 0, 0, false);
  if (d.prepaidCheck != 0) {
    // The detail carries the check number padded to eight digits, the ledger a shorter form: 1001
    // becomes "00001001" here and "Ck 1001" there. Numbers of six digits or more go to the ledger
    // without the "Ck ".
    const std::string check = ZeroPadInteger(d.prepaidCheck, 8);
    AddRecordWithKeys(kDetailSlot, DetailRecordOf(d, position, kKindCheckPayment, check, d.date, -d.amount, kAPAccount, '1'),
                      vendor, d.date, check);
    UpdateVendorBalances(books.Vendor(d.vendor), 0, d.amount, 0, 0, false);
    const std::string number = std::to_string(d.prepaidCheck);
    const std::string reference = number.size() < 6 ? "Ck " + number : number;
    // The payment takes back what the invoice put on the A/P account: for 150.00, +150.00 on 20000
    // and -150.00 on 10100.
    WriteGLTransfer(kAPAccount, reference, d.date, vendor + " - Payments", d.amount);
    WriteGLTransfer(kCashAccount, reference, d.date, vendor + " - Cash", -d.amount);
  }
  return position;
}

// A credit applied to an invoice (kind "5"), as specific-credit entry posts it.
void PostCredit(DemoBooks& books, const DemoInvoice& d, int32_t position, const std::string& reference, int16_t date,
                double credit) {
  const std::string vendor = PadText(d.vendor, 6);
  AddRecordWithKeys(kDetailSlot, DetailRecordOf(d, position, kKindCredit, reference, date, -credit, d.account, '1'),
                    vendor, date, reference);
  WriteGLTransfer(d.account, reference, date, vendor + " - Invoice Dist.", -credit);
  UpdateVendorBalances(books.Vendor(d.vendor), -credit, 0, 0, 0, false);
  WriteGLTransfer(kAPAccount, reference, date, vendor + " - Entered Invoices", credit);
}

// An open credit: stored negative, the control total grows by its size.
void PostOpenCredit(DemoBooks& books, const DemoInvoice& d) {
  const std::string vendor = PadText(d.vendor, 6);
  AddInvoice(InvoiceRecordOf(d, kInvoiceStatusOpenCredit, -d.amount));
  UpdateVendorBalances(books.Vendor(d.vendor), -d.amount, 0, d.amount, 0, false);
  WriteGLTransfer(kAPAccount, d.number, d.date, vendor + " - Open Credit", d.amount);
  WriteGLTransfer(d.account, d.number, d.date, vendor + " - Open Credit Dist.", -d.amount);
}

// A discount not allowed: an entry of amount 0 whose negative discount is the
// discount the vendor refused; it posts nothing to the G/L or the vendor's balances.
void PostDiscountNotAllowed(const DemoInvoice& d, double discount) {
  std::string r = InvoiceRecordOf(d, kInvoiceStatusDiscountNotAllowed, 0);
  // An amount of 0 made InvoiceRecordOf compute no discount and leave its date unset, so both are
  // set here afterwards.
  SetFieldNumber(kInvoiceSlot, kInvDiscount, discount, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountDate, d.date + 10, r);
  AddInvoice(r);
}

// A recurring bill to try the automatic invoices with: Bayside's monthly fuel
// surcharge, starting in the month the company is set up (so the first run of that
// month generates it), 95.00 to freight, all of it to job J1001.
void AddDemoAutoInvoice() {
  // Takes the first two characters of today's date as the month. If they do not read as 1 to 12,
  // the start month below falls back to 1.
  const int month = std::atoi(TodayText().substr(0, 2).c_str());
  std::string a = ClearRecordFields(kAutoInvoiceSlot);
  SetFieldText(kAutoInvoiceSlot, kAutoVendor, "BAYFRT", a);
  SetFieldText(kAutoInvoiceSlot, kAutoId, "FS", a);
  SetFieldText(kAutoInvoiceSlot, kAutoStatus, "A", a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoAmount, 95.00, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoInvoiceDay, 15, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoDuration, 12, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoStartMonth, month >= 1 && month <= 12 ? month : 1, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoFrequency, 1, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoAPCode, 1, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoFirstAccount, 62000, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoFirstAmount, 95.00, a);
  SetFieldText(kAutoInvoiceSlot, kAutoComment, "Monthly fuel surcharge", a);
  // A blank block of fixed length: the job text fills its first 14 characters exactly, and the
  // amount follows at offset 14. The text must keep that length, trailing blanks included, or the
  // amount would no longer sit right behind it.
  std::string jobCost(110, ' ');
  jobCost.replace(0, 14, "J1001 02CONC  ");
  PutDouble(jobCost, 14, 95.00);
  PutField(kAutoInvoiceSlot, kAutoJobCostLines, jobCost, a);
  // The key is built from the same vendor and ID as the fields above; change them together.
  if (const int16_t status = AddRecordWithKeys(kAutoInvoiceSlot, a, {AutoInvoiceKey("BAYFRT", "FS")});
      status != kStatusOk)
    throw status;
}

void AddDemoData() {
  const DemoVendor vendors[] = {
      {"ACME01", "Acme Office Products", "12 Dock Road", "Port Elms, DS", "40110", "555-0120", "Lena Marsh", 61000,
       false},
      {"BAYFRT", "Bayside Freight Lines", "300 Harbour Road", "Port Elms, DS", "40104", "555-0166", "Oren Blake",
       62000, false},
      {"CARVER", "Carver & Sons Consulting", "7 Mill Street", "Hollin, DS", "40230", "555-0183", "Ada Carver", 64000,
       true},
      {"DELTA2", "Delta Power & Light", "1 Grid Plaza", "Hollin, DS", "40231", "555-0101", "Accounts Desk", 63000,
       false},
  };
  DemoBooks books;
  // All vendors are entered before the first posting, since a posting for an unknown ID would
  // start from an empty record.
  for (const DemoVendor& v : vendors) books.Vendor(v.id) = VendorRecordOf(v);

  const DemoInvoice acme{"ACME01", "A-10045", Day(2024, 3, 1), 412.50, 61000, 2, "Paper and toner", 0};
  const DemoInvoice acmePaid{"ACME01", "A-10102", Day(2024, 3, 8), 150.00, 61000, 0, "Desk chairs", 1001};
  const DemoInvoice freight{"BAYFRT", "BF-7781", Day(2024, 2, 20), 980.00, 62000, 0, "February shipments", 0};
  const DemoInvoice consulting{"CARVER", "2024-03", Day(2024, 3, 5), 2400.00, 64000, 0, "Process review", 0};
  const DemoInvoice power{"DELTA2", "FEB-2024", Day(2024, 2, 28), 205.33, 63000, 0, "February power", 0};
  const DemoInvoice openCredit{"BAYFRT", "CR-115", Day(2024, 3, 10), 120.00, 62000, 0, "Overbilled fuel surcharge", 0};
  const DemoInvoice notAllowed{"DELTA2", "DNA-0124", Day(2024, 2, 12), 0, 63000, 0, "January discount refused", 0};

  PostInvoice(books, acme);
  PostInvoice(books, acmePaid);
  // The position is kept because the credit's detail has to point at this invoice.
  const int32_t freightPosition = PostInvoice(books, freight);
  PostCredit(books, freight, freightPosition, "DMG-01", Day(2024, 3, 2), 80.00);
  PostInvoice(books, consulting);
  PostInvoice(books, power);
  PostOpenCredit(books, openCredit);
  PostDiscountNotAllowed(notAllowed, -4.11);

  AddDemoAutoInvoice();

  // Vendors are written after the postings, so each is added once, with its final balances.
  for (const auto& [id, record] : books.vendors) {
    if (const int16_t status = AddRecordWithKeys(kVendorSlot, record, {VendorKey(id)}); status != kStatusOk) throw status;
  }
  VendorControlRecord control = VendorControlLayout().Unpack(ReadWorkRecord(1));
  // Adds the one demo open credit, 120.00, as a positive size, although its invoice record holds
  // -120.00.
  control.openCreditTotal = RoundCents(control.openCreditTotal + openCredit.amount);
  UpdateWorkRecord(control);
}

}  // namespace

std::string DefaultPayablesOptions(bool jobCostInterface) {
  // Loaded here too, so that this function can be called on its own.
  LoadOptionsLayout();
  std::string o = ClearRecordFields(kOptionsSlot);
  SetFieldText(kOptionsSlot, kOptKey, std::string(kPayablesOptionsKey), o);
  SetFieldText(kOptionsSlot, kOptMenuReturn, "N", o);
  SetFieldText(kOptionsSlot, kOptChangesAllowed, "Y", o);
  SetFieldText(kOptionsSlot, kOptPeriodCode, kFirstPeriod, o);
  SetFieldText(kOptionsSlot, kOptGLInterface, "N", o);
  SetFieldText(kOptionsSlot, kOptJobCostInterface, jobCostInterface ? "Y" : "N", o);
  SetFieldNumber(kOptionsSlot, kOptDiscountAccount, kDiscountAccount, o);
  SetFieldNumber(kOptionsSlot, kOptFirstAPAccount, kAPAccount, o);
  SetFieldNumber(kOptionsSlot, kOptFirstCashAccount, kCashAccount, o);
  SetFieldText(kOptionsSlot, kOptWideVendorList, "N", o);
  return o;
}

int CreatePayablesCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData) {
  LoadLayouts();
  // The options file has no period in its name, unlike the files in the loop below, which carry
  // "01".
  const auto options = PayablesFileName(dataPath, "", PayablesFile::Options, companyCode);
  if (!options) return kStatusBadName;
  // The options file must stay first: the slot list further down skips entry 0 on that ground.
  std::vector<std::pair<std::string, PayablesFile>> planned{{*options, PayablesFile::Options}};
  for (PayablesFile file : PayablesPeriodFiles()) {
    const auto name = PayablesFileName(dataPath, kFirstPeriod, file, companyCode);
    if (!name) return kStatusBadName;
    planned.emplace_back(*name, file);
  }
  // Looks for both the data file and its key file under every planned name before anything is
  // created, so a company that exists already is left as it was.
  for (const auto& [name, file] : planned)
    for (const std::string& each : {name, KeyFileName(name)}) {
      // Starts at a value other than 0, so a file counts as existing only when the call itself
      // sets 0.
      int result = 2;
      FileExists(each, result);
      if (result == 0) return kStatusExists;
    }
  CloseAllFiles();
  if (const std::string directory = NormaliseDataPath(dataPath).value_or(""); !directory.empty()) {
    int16_t made = 0;
    MakeDirectory(directory, made);
    if (made != kStatusOk) return made;
  }
  std::vector<std::string> created;
  // Undoes the creation: files are closed first, then those listed in created are deleted. The
  // outcome of a deletion is not looked at; the caller gets the status that caused the failure.
  auto takeBack = [&created](int16_t status) {
    CloseAllFiles();
    for (const std::string& name : created) {
      int16_t removed = 0;
      DeleteKeyedFile(name, removed);
    }
    return static_cast<int>(status);
  };
  for (const auto& [name, file] : planned) {
    int16_t status = 0;
    CreateKeyedFile(PayablesCreateBlock(file, name), status);
    if (status != kStatusOk) return takeBack(status);
    // Listed only after it was created, so takeBack deletes no file this call did not make.
    created.push_back(name);
  }

  // Every payables file at its own slot in mode 6; slot 1, the chart's, holds the
  // options file a second time.
  std::vector<std::string> slots{*options, *options};
  // The order of PayablesPeriodFiles decides which slot a file gets, so it has to agree with the
  // slot constants used for writing.
  for (size_t k = 1; k < planned.size(); ++k) slots.push_back(planned[k].first);
  int16_t status = OpenNamesInSlots(slots, kModeShared);
  if (status == kStatusOk) {
    try {
      // Declared inside the try block so that a throw ends the unit before the files are closed
      // below.
      UnitOfWork unit;
      // The demo flag also switches on the job-cost interface, which the demo automatic invoice
      // with its job line makes use of.
      if ((status = AddRecordWithKeys(kOptionsSlot, DefaultPayablesOptions(withDemoData),
                                      {std::string(kPayablesOptionsKey)})) != kStatusOk)
        throw status;
      if (withDemoData) {
        // Set before the demo postings so that they run under the new company's period.
        PayablesShared().PeriodCode = kFirstPeriod;
        AddDemoData();
      }
      // A failed commit is treated like a failed write: the files are taken back.
      status = unit.Commit();
    } catch (int16_t failed) {
      status = failed;
    } catch (...) {
      // For an exception that carries no status, the last file status is used, or kStatusIoError
      // if that shows no error, so the failure cannot be returned as 0.
      status = Shared().FileStatus != kStatusOk ? Shared().FileStatus : kStatusIoError;
    }
  }
  CloseAllFiles();
  return status == kStatusOk ? 0 : takeBack(status);
}

}  // namespace suite
