// Receivables files and options of a new company; see ar_company_setup.h.
#include "receivables/lib/ar_company_setup.h"

#include <ctime>
#include <vector>

#include "common/records/data_names.h"
#include "receivables/lib/ar_records.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

const std::string kFirstPeriod = "01";

ArOptionsRecord DefaultOptions() {
  ArOptionsRecord o = ArOptionsLayout().Blank();
  o.key = "AR";
  o.menuFlag = 'Y';
  o.changeFlag = 'Y';
  o.maintenanceFlag = 'N';
  o.keepDetail = 'N';
  o.periodCode = kFirstPeriod;
  o.glTransferPeriod = kFirstPeriod;
  o.glInterface = 'N';
  o.ageingDays = "030";
  o.serviceChargeCustomers = '0';
  o.serviceChargeRateKind = 'P';
  o.chargeOnServiceCharges = 'N';
  o.serviceChargeMethod = 'E';
  o.termsDescriptions = {"Net 30", "2% 10 Net30", "Net 10", "Due on Rcpt", "Net 10th"};
  o.termsDiscountPercents = {0.0f, 2.0f, 0.0f, 0.0f, 0.0f};
  o.termsDiscountDays = {0, 10, 0, 0, 0};
  o.termsDueDays = {30, 30, 10, 0, 10};
  o.autoNumbering = 'Y';
  o.nextInvoiceNumber = "001001";
  o.highestInvoiceNumber = "999999";
  o.restartInvoiceNumber = "000001";
  o.flag231 = 'N';
  o.useInventory = 'N';
  o.creditLimitWarning = 'Y';
  o.lastAgeingUpdate = kDateNotSet;
  o.printCompanyName = 'Y';
  o.printFieldTitles = 'Y';
  o.useMenus = 'Y';
  o.fourColumnPickList = 'N';
  o.updateJobCost = 'N';
  o.discountNextMonth = 'N';
  o.dueNextMonth = 'Y';
  o.printDepartment = 'N';
  return o;
}

// The demo company charges service charges: all customers, 18 % a year on code
// 1 and 12 % on code 2, by the ending balance, at least 1.00.
ArOptionsRecord DemoOptions() {
  ArOptionsRecord o = DefaultOptions();
  o.serviceChargeCustomers = '3';
  o.serviceChargeRates = {18.0f, 12.0f, 0.0f, 0.0f};
  o.minimumServiceCharge = 1.0f;
  return o;
}

int16_t OpenSlots(const std::vector<std::string>& names) {
  auto& s = Shared();
  CloseAllFiles();
  for (size_t k = 0; k < names.size(); ++k) {
    s.Files.FileName[k + 1] = names[k];
    s.Files.FileDescription[k + 1] = names[k];
    s.Files.FileMode[k + 1] = kModeExclusive;
  }
  ClearSlotNamesFrom(names.size() + 1);
  s.Files.FileMode[names.size() + 1] = 0;
  int16_t failed = 0;
  int16_t status = 0;
  OpenSlotFiles(failed, status);
  return status;
}

CustomerRecord DemoCustomer(const char* id, const char* name, const char* address, const char* city,
                            const char* zip, const char* phone, const char* contact, char terms, double creditLimit,
                            const char* taxCode = "DS1", char shipTo = 'N') {
  CustomerRecord c = NewCustomerRecord(id, taxCode);
  c.hasShipTo = shipTo;
  c.name = name;
  c.address1 = address;
  c.cityState = city;
  c.zip = zip;
  c.telephone = phone;
  c.contact = contact;
  c.salesperson = "HOUSE";
  c.termsCode = terms;
  c.creditLimit = creditLimit;
  return c;
}

// Today's day number from the local clock (the demo's automatic transaction starts
// on the day the company is made, so it is due at the first entry run).
int16_t Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DayNumberFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}).value_or(0);
}

// Accounts with a history, so that each function of the processing menu has
// something to work on: open invoices to pay (one still inside its early-payment
// discount date, one overdue for service charges), invoices with a credit
// balance to reconcile, and a balance-forward account with aged buckets.
// Slots: 1 customers, 5 transactions.
int16_t AddDemoAccounts() {
  const int16_t today = Today();
  auto day = [today](int offset) { return static_cast<int16_t>(today + offset); };
  struct Entry {
    const char* customer;
    const char* invoice;
    const char* type;
    double amount;
    int dated;     // days from today
    int due;       // days from today; kNoDate for credits
    int discount;  // days from today
    float percent;
    const char* comment;
  };
  constexpr int kNone = 99999;
  const Entry entries[] = {
      // Elmwood Marine: 2 % 10, net 30. 000901 may still take its discount; 000902 is overdue.
      {"ELMWOD", "000901", "SA", 1060.00, -5, 25, 5, 2.0f, "PO 2231"},
      {"ELMWOD", "000902", "SA", 530.00, -45, -15, -35, 2.0f, "PO 2190"},
      // Fernhill Garden Centre: 000904 was credited more than it was sold for.
      {"FERNHL", "000903", "SA", 800.00, -20, 10, 10, 0.0f, "Spring"},
      {"FERNHL", "000904", "SA", 200.00, -30, 0, 0, 0.0f, "Pots"},
      {"FERNHL", "000904", "CR", -350.00, -12, kNone, kNone, 0.0f, "Returns"},
      // Grange Farm: a balance-forward account opened with its beginning balance.
      {"GRANGE", "0     ", "BB", 1250.00, -60, -60, -60, 0.0f, "Bal Fwd"},
  };
  const CustomerRecord accounts[] = {
      DemoCustomer("ELMWOD", "Elmwood Marine Services", "3 Slipway Road", "Port Elms, DS", "40106", "555-0133",
                   "Dara Whitlow", '2', 6000),
      DemoCustomer("FERNHL", "Fernhill Garden Centre", "88 Orchard Lane", "Hollin, DS", "40233", "555-0168",
                   "Pim Ashcroft", '1', 4000, "DS2"),
      DemoCustomer("GRANGE", "Grange Farm Supplies", "Grange Road", "Hollin, DS", "40239", "555-0105",
                   "Ola Brennock", '1', 3000, "DS2"),
  };
  int16_t status = kStatusOk;
  for (CustomerRecord c : accounts) {
    double balance = 0;
    for (const Entry& e : entries)
      if (c.id == e.customer) balance += e.amount;
    c.balance = balance;
    if (c.id == "GRANGE") {
      c.accountType = 'B';
      c.balanceForward = balance;
      c.ageingCurrent = 250.00;
      c.ageingFirst = 400.00;
      c.ageingSecond = 600.00;
      c.ageingOlder = 0;
    } else {
      c.ageingCurrent = balance;
    }
    c.serviceChargeCode = '1';
    status = AddRecordWithKeys(1, CustomerLayout().Pack(c), {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)});
    if (status != kStatusOk) return status;
  }
  for (const Entry& e : entries) {
    TransactionRecord t = NewTransactionRecord(e.customer, e.invoice, e.type, kFirstPeriod);
    t.productCode = std::string(e.type) == "BB" ? ' ' : '1';
    t.date = day(e.dated);
    t.dueDate = e.due == kNone ? kNoDate : day(e.due);
    t.discountDate = e.discount == kNone ? kNoDate : day(e.discount);
    t.discountPercent = e.percent;
    t.amount = e.amount;
    t.reference = PadText(e.comment, 10);
    t.salesperson = "HOUSE";
    status = AddRecordWithKeys(5, TransactionLayout().Pack(t), {TransactionKey1(t), TransactionKey2(t)});
    if (status != kStatusOk) return status;
  }
  return kStatusOk;
}

int16_t AddDemoData(const std::string& customers, const std::string& taxes, const std::string& automatic,
                    const std::string& distribution, const std::string& transactions,
                    const std::string& shipTo) {
  int16_t status = OpenSlots({customers, taxes, distribution, automatic, transactions, shipTo});
  if (status != kStatusOk) return status;

  // Fictitious tax jurisdictions of the demo company.
  SalesTaxRecord tax = NewSalesTaxRecord("DS1");
  tax.parts[kStateTax].name = "Demo State";
  tax.parts[kStateTax].percent = 5.0f;
  tax.parts[kCountyTax].name = "Harbour County";
  tax.parts[kCountyTax].percent = 1.0f;
  tax.parts[kCityTax].name = "Port Elms";
  tax.parts[kCityTax].percent = 0.5f;
  if ((status = AddRecordWithKeys(2, SalesTaxLayout().Pack(tax), {SalesTaxKey(tax.code)})) != kStatusOk) return status;
  // A code with state and county tax only, for the customers outside the city.
  SalesTaxRecord county = NewSalesTaxRecord("DS2");
  county.parts[kStateTax].name = "Demo State";
  county.parts[kStateTax].percent = 5.0f;
  county.parts[kCountyTax].name = "Harbour County";
  county.parts[kCountyTax].percent = 1.0f;
  if ((status = AddRecordWithKeys(2, SalesTaxLayout().Pack(county), {SalesTaxKey(county.code)})) != kStatusOk) return status;
  SalesTaxRecord exempt = NewSalesTaxRecord("EX0");
  exempt.salesTaxable = 'E';
  exempt.parts[kStateTax].name = "Exempt Sales";
  if ((status = AddRecordWithKeys(2, SalesTaxLayout().Pack(exempt), {SalesTaxKey(exempt.code)})) != kStatusOk) return status;

  const CustomerRecord demo[] = {
      DemoCustomer("ALDER1", "Alder Street Hardware", "14 Alder Street", "Port Elms, DS", "40101", "555-0141",
                   "Mara Quint", '1', 5000),
      DemoCustomer("BRIGHT", "Brightwater Supply Co.", "200 Harbour Road", "Port Elms, DS", "40104", "555-0177",
                   "Tobias Vell", '2', 12000),
      DemoCustomer("CEDAR2", "Cedar Ridge Builders", "9 Quarry Lane", "Hollin, DS", "40230", "555-0190",
                   "Ines Pardo", '5', 8000, "DS2", 'Y'),
      DemoCustomer("DUNMOR", "Dunmore Cafe", "31 Market Square", "Hollin, DS", "40231", "555-0112",
                   "Rafe Okonjo", '4', 1500),
  };
  for (const CustomerRecord& c : demo) {
    status = AddRecordWithKeys(1, CustomerLayout().Pack(c), {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)});
    if (status != kStatusOk) return status;
  }

  // The building sites Cedar Ridge Builders has goods delivered to.
  struct Site { const char* id; const char* name; const char* address; const char* city; const char* zip; };
  const Site sites[] = {{"MILL", "Cedar Ridge - Mill Road", "Lot 4, Mill Road", "Hollin, DS", "40232"},
                        {"SHORE", "Cedar Ridge - Shore Site", "88 Shore Drive", "Port Elms, DS", "40108"}};
  for (const Site& site : sites) {
    ShipToRecord a = ShipToLayout().Blank();
    a.customerId = "CEDAR2";
    a.shipToId = site.id;
    a.name = site.name;
    a.address1 = site.address;
    a.cityState = site.city;
    a.zip = site.zip;
    a.telephone = "555-0190";
    status = AddRecordWithKeys(6, ShipToLayout().Pack(a), {ShipToKey(a.customerId, a.shipToId)});
    if (status != kStatusOk) return status;
  }

  // A record for every transaction type: the types with a product code for both
  // products of the demo (1 merchandise, 2 services), the others without one.
  struct Dist { const char* type; char product; const char* description; const char* credit; const char* debit; };
  const Dist accounts[] = {
      {"SA", '1', "Sales - Merchandise", " 40000", " 12000"},
      {"SA", '2', "Sales - Services", " 41000", " 12000"},
      {"MD", '1', "Misc. Debit - Merch.", " 49000", " 12000"},
      {"MD", '2', "Misc. Debit - Serv.", " 49000", " 12000"},
      {"PA", ' ', "Payment on Account", " 12000", " 10100"},
      {"PA", '1', "Payment - Merch.", " 12000", " 10100"},
      {"PA", '2', "Payment - Services", " 12000", " 10100"},
      {"CR", '1', "Credit Memo - Merch.", " 12000", " 40000"},
      {"CR", '2', "Credit Memo - Serv.", " 12000", " 41000"},
      {"AD", '1', "Adjustment - Merch.", " 49500", " 12000"},
      {"AD", '2', "Adjustment - Serv.", " 49500", " 12000"},
      {"RE", '1', "Returns - Merch.", " 12000", " 45000"},
      {"RE", '2', "Returns - Services", " 12000", " 45000"},
      {"EP", '1', "E.P. Discount - Merch", " 12000", " 46000"},
      {"EP", '2', "E.P. Discount - Serv.", " 12000", " 46000"},
      {"BD", '1', "Bad Debts - Merch.", " 12000", " 67000"},
      {"BD", '2', "Bad Debts - Services", " 12000", " 67000"},
      {"MC", '1', "Misc. Credit - Merch.", " 12000", " 49000"},
      {"MC", '2', "Misc. Credit - Serv.", " 12000", " 49000"},
      {"ST", ' ', "State Sales Tax", " 23100", " 12000"},
      {"CO", ' ', "County Sales Tax", " 23200", " 12000"},
      {"CI", ' ', "City Sales Tax", " 23300", " 12000"},
      {"FR", ' ', "Freight", " 40200", " 12000"},
      {"SC", ' ', "Service Charges", " 40500", " 12000"},
      {"BB", ' ', "Beginning Balances", " 30000", " 12000"},
  };
  for (const Dist& a : accounts) {
    DistributionRecord d = DistributionLayout().Blank();
    d.transactionType = a.type;
    d.productCode = a.product;
    d.description = a.description;
    d.creditAccount = a.credit;
    d.debitAccount = a.debit;
    status = AddRecordWithKeys(3, DistributionLayout().Pack(d), {DistributionKey(d.transactionType, d.productCode)});
    if (status != kStatusOk) return status;
  }

  // A monthly service contract of Alder Street Hardware, starting the day the
  // company is made: due at the first entry run.
  AutoTransactionRecord contract = NewAutoTransactionRecord("ALDER1", "01");
  contract.transactionType = "SA";
  contract.productCode = '2';
  contract.amount = 125.00;
  contract.stateTax = 6.25f;   // 5 % of 125.00
  contract.countyTax = 1.25f;  // 1 %
  contract.cityTax = 0.63f;    // 0.5 %, 0.625 rounded half away from zero
  contract.termsCode = '1';
  contract.comment = "Service";
  contract.salesperson = "HOUSE";
  contract.frequency = 'M';
  contract.periodsToBill = 12;
  contract.beginningDate = Today();
  contract.lastBilledDate = kDateNotSet;
  contract.taxCode = "DS1";
  status = AddRecordWithKeys(4, AutoTransactionLayout().Pack(contract), {AutoTransactionKey("ALDER1", "01")});
  if (status != kStatusOk) return status;
  return AddDemoAccounts();
}

}  // namespace

int CreateReceivablesCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData) {
  struct Planned { std::string name; const ArFileDefinition* definition; };
  std::vector<Planned> planned;
  const auto options = ArOptionsFileName(dataPath, companyCode);
  if (!options) return kStatusBadName;
  planned.push_back({*options, &ArFileDefinitionOf(ArFile::Options)});
  for (ArFile file : ArPeriodFiles()) {
    const auto name = ArDataFileName(dataPath, kFirstPeriod, ArFileDefinitionOf(file).base, companyCode);
    if (!name) return kStatusBadName;
    planned.push_back({*name, &ArFileDefinitionOf(file)});
  }
  // A company whose files exist keeps them: nothing is created over them (a stray
  // key file counts too, since the data file could not be created beside it).
  for (const Planned& p : planned) {
    for (const std::string& file : {p.name, KeyFileName(p.name)}) {
      int result = 2;
      FileExists(file, result);
      if (result == 0) return kStatusExists;
    }
  }
  CloseAllFiles();
  const std::string directory = NormaliseDataPath(dataPath).value_or("");
  if (!directory.empty()) {
    int16_t made = 0;
    MakeDirectory(directory, made);
    if (made != kStatusOk) return made;
  }
  // A set-up that fails part way (a full disk) takes back every file it made, so the
  // company is as before and the set-up can simply be run again.
  std::vector<std::string> created;
  auto failed = [&created](int16_t status) {
    CloseAllFiles();
    for (const std::string& name : created) {
      int16_t removed = 0;
      DeleteKeyedFile(name, removed);
    }
    return status;
  };
  for (const Planned& p : planned) {
    FileCreateBlock block;
    FillCreateBlock(*p.definition, p.name, block);
    int16_t status = 0;
    CreateKeyedFile(block, status);
    if (status != kStatusOk) return failed(status);
    created.push_back(p.name);
  }

  int16_t status = OpenSlots({*options});
  if (status == kStatusOk) status = AddRecordWithKeys(1, ArOptionsLayout().Pack(withDemoData ? DemoOptions() : DefaultOptions()),
                                                      {std::string(kArOptionsKey)});
  CloseAllFiles();
  if (status != kStatusOk) return failed(status);

  if (withDemoData) {
    status = AddDemoData(planned[1].name, planned[2].name, planned[3].name, planned[4].name, planned[6].name,
                         planned[5].name);
    CloseAllFiles();
    if (status != kStatusOk) return failed(status);
  }
  return kStatusOk;
}

}  // namespace suite
