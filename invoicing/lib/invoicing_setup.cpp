// The invoicing files of a new company and the demo invoices; see invoicing_setup.h.
#include "invoicing/lib/invoicing_setup.h"

#include <vector>

#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "invoicing/lib/area_records.h"
#include "invoicing/lib/invoice_layouts.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

// Creates the invoicing files a company lacks, adds missing form layouts to its options file and,
// when asked, fills in demo invoices with their effects on customers, items and units. Work passes
// from CreateInvoicingCompanyFiles to AddDemoData, which finds the file names, opens the slots and
// adds supporting records before handing each invoice to AddDemoInvoice and then CommitInvoice.
// Records travel through the shared slot buffers, so a rewrite must follow a read of the same
// record in the same slot. A failing status stops the work and is handed back to the caller.
constexpr int kInventoryModule = 5;

// A record already there from an earlier run of the set-up counts as added.
int16_t Added(int16_t status) { return status == kStatusDuplicateKey ? kStatusOk : status; }

// ---- Demo data --------------------------------------------------------------
// Slots while the demo data is written.
enum DemoSlot : int16_t { kOptions = 1, kCustomers, kDistribution, kHeaders, kLines, kItems, kUnits };

struct DemoLine {
  const char* type;
  char itemType;
  const char* department;
  const char* itemNumber;
  const char* description;
  char productCode;
  double ordered;
  double shipped;
  double unitCost;
  double unitPrice;
  double amount;
  char taxStatus;
  // The default lets lines without a specific unit omit the serial number; CommitInvoice takes an
  // empty one to mean that no unit needs committing.
  const char* serial = "";
};

// The number and customer are used as key parts, and the customer must already be on file when the
// invoice is added.
struct DemoInvoice {
  const char* number;
  char kind;
  const char* customer;
  std::vector<DemoLine> lines;
};

// Looks up key 1 and also compares the key the slot ended on, so the given key must have its full
// stored form. On failure the record is left untouched; on success the slot stands on the record,
// ready for Rewrite.
template <class R>
bool ReadExact(int16_t slot, const RecordLayout<R>& layout, const std::string& key, R& record) {
  if (!ReadRecordByExactKey(slot, 1, key) || Shared().Files.KeyValue[static_cast<size_t>(slot)] != key) return false;
  record = layout.Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  return true;
}

// Rewrites the record the slot stands on.
template <class R>
int16_t Rewrite(int16_t slot, const RecordLayout<R>& layout, const R& record) {
  // Call this straight after reading the same record in the same slot. The fields are packed over
  // the buffer that read filled, and RewriteRecord acts on the slot named in FileSlot, so a read
  // of another record in between would redirect the write.
  auto& s = Shared();
  s.FileSlot = slot;
  layout.Pack(record, s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  RewriteRecord();
  return s.FileStatus;
}

// A duplicate key counts as success, which lets the set-up run again over distribution records it
// added before.
int16_t AddDistribution(const char* type, char product, const char* description, const char* credit,
                        const char* debit) {
  DistributionRecord d = DistributionLayout().Blank();
  d.transactionType = type;
  d.productCode = product;
  d.description = description;
  d.creditAccount = credit;
  d.debitAccount = debit;
  return Added(AddRecordWithKeys(kDistribution, DistributionLayout().Pack(d), {DistributionKey(type, product)}));
}

// What invoice entry leaves beside an invoice: the customer's pending amount, the
// items' units pending and a specific unit committed to the sale.
int16_t CommitInvoice(const InvoiceHeaderRecord& header, const std::vector<InvoiceDetailRecord>& lines) {
  CustomerRecord customer;
  if (!ReadExact(kCustomers, CustomerLayout(), CustomerKey(header.customerId), customer)) return kStatusKeyNotFound;
  // The total is signed, so a credit memo lowers the pending amount: invoice 001003 adds -85.19,
  // from -79.99 goods and -5.20 taxes.
  customer.invoicesPending = RoundMoney(customer.invoicesPending + header.invoiceTotal);
  if (int16_t st = Rewrite(kCustomers, CustomerLayout(), customer); st != kStatusOk) return st;
  for (const InvoiceDetailRecord& line : lines) {
    if (!IsItemLineType(line.lineType)) continue;
    InventoryItemRecord item;
    if (!ReadExact(kItems, InventoryItemLayout(), line.itemKey, item)) return kStatusKeyNotFound;
    // Pending units follow what was shipped, not what was ordered: the line with 6 ordered and 4
    // shipped adds 4, and the returned drill adds -1.
    item.unitsPending = static_cast<float>(item.unitsPending + line.shipped);
    if (int16_t st = Rewrite(kItems, InventoryItemLayout(), item); st != kStatusOk) return st;
    if (TrimRight(line.serialNumber).empty()) continue;
    SerialUnitRecord unit;
    auto& s = Shared();
    // Units are looked up by serial number through key 2, which is why ReadExact, fixed to key 1,
    // is not used here.
    if (!ReadRecordByExactKey(kUnits, 2, SerialNumberKey(line.serialNumber))) return kStatusKeyNotFound;
    unit = SerialUnitLayout().Unpack(s.Files.RecordBuffer[kUnits]);
    unit.status = kUnitCommitted;
    if (int16_t st = Rewrite(kUnits, SerialUnitLayout(), unit); st != kStatusOk) return st;
  }
  return kStatusOk;
}

// Lines are built in memory before anything is written, because the header stores totals that come
// from them. The header is then added, its lines follow, and the balances are updated last, once
// the whole invoice is on file.
int16_t AddDemoInvoice(const DemoInvoice& demo, int16_t date) {
  CustomerRecord customer;
  if (!ReadExact(kCustomers, CustomerLayout(), CustomerKey(demo.customer), customer)) return kStatusKeyNotFound;
  InvoiceHeaderRecord h = NewInvoiceHeader(customer, demo.number, demo.kind, date);
  h.element9Date = date;
  h.accepted = kInvoiceAccepted;

  std::vector<InvoiceDetailRecord> lines;
  double goods = 0, taxes = 0, freight = 0;
  for (const DemoLine& d : demo.lines) {
    InvoiceDetailRecord l = InvoiceDetailLayout().Blank();
    l.status = kCurrentInvoice;
    l.invoiceNumber = demo.number;
    l.recordMark = 'I';
    l.lineMark = 'L';
    l.lineType = d.type;
    // Lines without an item number get an empty key instead of one built from blanks.
    l.itemKey = d.itemNumber[0] != '\0' ? ItemKey(d.itemType, d.department, d.itemNumber) : std::string();
    l.description = d.description;
    l.productCode = d.productCode;
    l.unitOfMeasure = IsItemLineType(d.type) ? "EACH" : "";
    l.ordered = d.ordered;
    l.shipped = d.shipped;
    l.unitCost = d.unitCost;
    l.unitPrice = d.unitPrice;
    l.amount = d.amount;
    l.taxStatus = d.taxStatus;
    l.serialNumber = d.serial;
    const std::string type = d.type;
    // Amounts are sorted by line type: ST, CO and CI are taxes, FR is freight, and everything else
    // except payments and comments counts as goods, returns and services included. Invoice 001001
    // gives goods 68.88, taxes 4.47 and freight 7.50.
    if (type == "ST" || type == "CO" || type == "CI") taxes += d.amount;
    else if (type == "FR") freight += d.amount;
    else if (type != "PA" && type != "CM") goods += d.amount;
    // Every line enters the total, payments too. Invoice 001005 therefore has goods of 69.80 but a
    // total of 19.80 after the -50.00 payment.
    h.invoiceTotal += d.amount;
    lines.push_back(l);
  }
  // Rounding once after the loop removes the small binary error that adding decimal amounts as
  // doubles can leave.
  h.invoiceTotal = RoundMoney(h.invoiceTotal);
  h.amounts = {RoundMoney(goods), 0, RoundMoney(taxes), RoundMoney(freight)};

  int16_t status = Added(AddRecordWithKeys(kHeaders, InvoiceHeaderLayout().Pack(h),
                                           {InvoiceHeaderKey1Of(h), InvoiceHeaderKey2Of(h)}));
  if (status != kStatusOk) return status;
  for (const InvoiceDetailRecord& l : lines) {
    // Unlike the header, a line does not pass through Added, so a duplicate line key ends the
    // set-up with that status.
    status = AddRecordWithKeys(kLines, InvoiceDetailLayout().Pack(l), InvoiceDetailKeysOf(l));
    if (status != kStatusOk) return status;
  }
  return CommitInvoice(h, lines);
}

// Totals are derived from these lines later, but the tax lines are literals and must be changed
// together with the goods. They come to 5, 1 and 0.5 percent of the lines marked T: 68.88 on the
// first invoice gives 3.44, 0.69 and 0.34. Adding an invoice also means moving the next invoice
// number set in AddDemoData.
std::vector<DemoInvoice> DemoInvoices() {
  const char* nails = "NAILS 10D 1 LB BOX";
  const char* hammer = "CLAW HAMMER 16 OZ";
  const char* drill = "CORDLESS DRILL 3/8";
  return {
      // Taxable sale of a FIFO and an average-cost item with freight.
      {"001001", kKindInvoice, "ALDER1",
       {{"SA", 'P', "HW", "NAIL-10D", nails, '1', 10, 10, 2.10, 3.49, 34.90, 'T'},
        {"SA", 'P', "HW", "HAMMER-16", hammer, '1', 2, 2, 9.50, 16.99, 33.98, 'T'},
        {"FR", ' ', "", "", "Freight - Harbour Carriers", ' ', 0, 0, 0, 0, 7.50, 'E'},
        {"ST", ' ', "", "", "State Sales Tax", ' ', 0, 0, 0, 0, 3.44, 'T'},
        {"CO", ' ', "", "", "County Sales Tax", ' ', 0, 0, 0, 0, 0.69, 'T'},
        {"CI", ' ', "", "", "City Sales Tax", ' ', 0, 0, 0, 0, 0.34, 'T'}}},
      // A LIFO item, a specific unit and a service on terms 2.
      {"001002", kKindInvoice, "BRIGHT",
       {{"SA", 'P', "EL", "DRILL-38", drill, '1', 1, 1, 48.00, 79.99, 79.99, 'T'},
        {"SA", 'P', "EL", "SAW-CIRC", "CIRCULAR SAW 7 1/4", '1', 1, 1, 61.00, 99.00, 99.00, 'T', "CS-10041"},
        {"SS", 'S', "SV", "DELIVERY", "LOCAL DELIVERY", '2', 1, 1, 12.00, 25.00, 25.00, 'E'},
        {"ST", ' ', "", "", "State Sales Tax", ' ', 0, 0, 0, 0, 8.95, 'T'},
        {"CO", ' ', "", "", "County Sales Tax", ' ', 0, 0, 0, 0, 1.79, 'T'},
        {"CI", ' ', "", "", "City Sales Tax", ' ', 0, 0, 0, 0, 0.89, 'T'}}},
      // A credit memo: the return of a LIFO item, on day-of-month terms.
      {"001003", kKindCreditMemo, "CEDAR2",
       {{"RE", 'P', "EL", "DRILL-38", drill, '1', -1, -1, 48.00, 79.99, -79.99, 'T'},
        {"ST", ' ', "", "", "State Sales Tax", ' ', 0, 0, 0, 0, -4.00, 'T'},
        {"CO", ' ', "", "", "County Sales Tax", ' ', 0, 0, 0, 0, -0.80, 'T'},
        {"CI", ' ', "", "", "City Sales Tax", ' ', 0, 0, 0, 0, -0.40, 'T'}}},
      // A short shipment: 6 ordered, 4 shipped; the rest stays on backorder.
      {"001004", kKindInvoice, "DUNMOR",
       {{"SA", 'P', "HW", "HAMMER-16", hammer, '1', 6, 4, 9.50, 16.99, 67.96, 'T'},
        {"ST", ' ', "", "", "State Sales Tax", ' ', 0, 0, 0, 0, 3.40, 'T'},
        {"CO", ' ', "", "", "County Sales Tax", ' ', 0, 0, 0, 0, 0.68, 'T'},
        {"CI", ' ', "", "", "City Sales Tax", ' ', 0, 0, 0, 0, 0.34, 'T'}}},
      // An exempt customer paying part at the counter.
      {"001005", kKindInvoice, "EASTGT",
       {{"SA", 'P', "HW", "NAIL-10D", nails, '1', 20, 20, 2.10, 3.49, 69.80, 'E'},
        {"CM", ' ', "", "", "Paid by cheque 2231 at the counter", ' ', 0, 0, 0, 0, 0, 'E'},
        {"PA", ' ', "", "", "Cheque 2231", ' ', 0, 0, 0, 0, -50.00, 'E'}}},
  };
}

int16_t AddDemoData(const std::string& dataPath, const std::string& companyCode, const std::vector<std::string>& files) {
  // The inventory files lie in the inventory data path of the company record.
  int16_t status =
      OpenInvoicingSlots({{InvoicingRole::Company, std::string(kCompanyFileName), "company", kModeShared}});
  if (status != kStatusOk) return status;
  // The company file is the one file open at this point, so it sits in slot 1, the number that
  // kOptions takes once the slots are opened again.
  if (!ReadRecordByExactKey(1, 1, CompanyRecordKey(companyCode))) return kStatusKeyNotFound;
  const CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  // Module numbers count from 1 while the path array counts from 0, hence the subtraction. The
  // stored path is padded and must be trimmed before a file name is built from it.
  const std::string inventoryPath = TrimRight(company.moduleDataPath[kInventoryModule - 1]);
  std::string items, units;
  // These name builders report a bad name by throwing, while the receivables ones return an empty
  // optional. The catch turns the error number into a status so that callers see one kind of
  // failure.
  try {
    items = InventoryFileName(inventoryPath, "00", InventoryFile::Items, companyCode);
    units = InventoryFileName(inventoryPath, "00", InventoryFile::SerialUnits, companyCode);
  } catch (const RuntimeError& e) {
    return static_cast<int16_t>(e.number);
  }
  const auto options = ArOptionsFileName(dataPath, companyCode);
  if (!options) return kStatusBadName;
  // The options file is opened alone first because its period code is needed to name the customer
  // and distribution files; the full set of slots can be opened after that.
  if ((status = OpenInvoicingSlots({{InvoicingRole::Options, *options, "options", kModeShared}})) != kStatusOk)
    return status;
  ArOptionsRecord o;
  if (!ReadExact(kOptions, ArOptionsLayout(), std::string(kArOptionsKey), o)) return kStatusKeyNotFound;
  const auto customers = ArDataFileName(dataPath, o.periodCode, "CUST", companyCode);
  const auto distribution = ArDataFileName(dataPath, o.periodCode, "DIST", companyCode);
  if (!customers || !distribution) return kStatusBadName;
  // In the order of the DemoSlot numbers.
  status = OpenInvoicingSlots({{InvoicingRole::Options, *options, "options", kModeShared},
                               {InvoicingRole::Customer, *customers, "customers", kModeShared},
                               {InvoicingRole::Distribution, *distribution, "distribution", kModeShared},
                               {InvoicingRole::InvoiceHeader, files[0], "headers", kModeShared},
                               {InvoicingRole::InvoiceDetail, files[1], "lines", kModeShared},
                               {InvoicingRole::Items, items, "items", kModeShared},
                               {InvoicingRole::SerialUnits, units, "units", kModeShared}});
  if (status != kStatusOk) return status;

  // Invoicing posts to inventory; the invoice numbers go on after the demo invoices.
  if (!ReadExact(kOptions, ArOptionsLayout(), std::string(kArOptionsKey), o)) return kStatusKeyNotFound;
  // The options were read again just above because the slots have been reopened since the first
  // read, and Rewrite needs the slot to stand on this record.
  o.useInventory = 'Y';
  o.nextInvoiceNumber = "001006";
  if ((status = Rewrite(kOptions, ArOptionsLayout(), o)) != kStatusOk) return status;

  // This customer has to be on file before the invoice loop, since invoice 001005 is billed to it
  // and AddDemoInvoice fails with a key-not-found status when the customer is missing.
  CustomerRecord school = NewCustomerRecord("EASTGT", "EX0");
  school.name = "Eastgate Primary School";
  school.address1 = "2 School Lane";
  school.cityState = "Hollin, DS";
  school.zip = "40233";
  school.telephone = "555-0163";
  school.contact = "Wren Halloway";
  school.salesperson = "HOUSE";
  school.creditLimit = 2500;
  // The record is added with all three of its keys, and a duplicate from an earlier run counts as
  // success.
  status = Added(AddRecordWithKeys(kCustomers, CustomerLayout().Pack(school),
                                   {CustomerKey(school.id), CustomerClassKey(school), CustomerNameKey(school)}));
  if (status != kStatusOk) return status;

  // Returns, service sales and the cost of goods, beside the receivables demo accounts.
  struct { const char* type; char product; const char* description; const char* credit; const char* debit; } const
      accounts[] = {{"RE", '1', "Returns - Merchandise", " 12000", " 40000"},
                    {"SS", '2', "Sales - Services", " 41000", " 12000"},
                    {"RS", '2', "Returns - Services", " 12000", " 41000"},
                    {"CP", '1', "Cost of Merchandise", " 13000", " 50000"},
                    {"CS", '2', "Cost of Services", " 13100", " 51000"}};
  // Returns reverse the accounts of the matching sale: SS credits 41000 and debits 12000, while RS
  // credits 12000 and debits 41000. The leading blank belongs to each account value.
  for (const auto& a : accounts)
    if ((status = AddDistribution(a.type, a.product, a.description, a.credit, a.debit)) != kStatusOk) return status;

  const int16_t date = DayNumberFromCivil({2026, 11, 16}).value_or(0);
  // Skipping an invoice already on file also keeps its amounts from being added a second time to
  // the customer's pending total and the items' pending units.
  for (const DemoInvoice& invoice : DemoInvoices()) {
    // An invoice already there from an earlier set-up is kept as it is.
    if (SeekExactKey(kHeaders, 1, InvoiceHeaderKey1(kCurrentInvoice, invoice.number))) continue;
    if ((status = AddDemoInvoice(invoice, date)) != kStatusOk) return status;
  }
  return kStatusOk;
}

}  // namespace

// Existing files are skipped, so the set-up can be repeated. Opening, layouts and demo data each
// run only if the step before succeeded, and the slots are cleared whether or not they did.
int CreateInvoicingCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData) {
  std::vector<std::string> names;
  for (InvoicingFile file : {InvoicingFile::Header, InvoicingFile::Detail, InvoicingFile::RepeatingHeader,
                             InvoicingFile::RepeatingDetail}) {
    const auto name = InvoicingFileName(dataPath, file, companyCode);
    if (!name) return kStatusBadName;
    // The name is stored before the existence test so that positions stay fixed: AddDemoData takes
    // element 0 as the header file and element 1 as the line file.
    names.push_back(*name);
    if (FileOnDisk(*name)) continue;
    if (const int16_t status = CreateInvoicingFile(file, *name); status != kStatusOk) return status;
  }
  // The invoice forms' layouts beside the options, where the forms are printed from.
  const auto options = ArOptionsFileName(dataPath, companyCode);
  if (!options) return kStatusBadName;
  int16_t status = OpenInvoicingSlots({{InvoicingRole::Options, *options, "options", kModeShared}});
  if (status == kStatusOk) status = WriteMissingInvoiceLayouts();
  if (status == kStatusOk && withDemoData) status = AddDemoData(dataPath, companyCode, names);
  SetInvoicingSlots({});  // every file closed and no slot left named
  return status;
}

}  // namespace suite
