// Payroll company set-up; see company_files.h.
#include "payroll/lib/company_files.h"

#include <array>
#include <chrono>
#include <vector>

#include "common/records/suite_records.h"
#include "payroll/data/tax_file_generator.h"
#include "payroll/lib/job_transfer_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/money.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

constexpr int kOptionsFileType = 300;
constexpr int kTransactionFileType = 302;
constexpr const char* kFirstGeneration = "01";

FileCreateBlock KeyedBlock(const std::string& name, int type, int length, int blockSize, std::vector<int> keys) {
  FileCreateBlock b;
  b.CreateFileName = name;
  b.CreateFileType = static_cast<int16_t>(type);
  b.CreateRecordLength = static_cast<int16_t>(length);
  b.CreateBlockSize = static_cast<int16_t>(blockSize);
  for (size_t k = 0; k < keys.size(); ++k) b.CreateKeyLength[k] = static_cast<int16_t>(keys[k]);
  return b;
}

}  // namespace

PayrollOptions DefaultPayrollOptions() {
  PayrollOptions o = PayrollOptionsLayout().Blank();
  o.code = "PR";
  o.menuReturnFlag = 'N';
  o.askBeforeControlReports = 'Y';
  o.employeeGeneration = kFirstGeneration;
  o.glTransferPeriod = 1;
  o.glInterface = 'N';
  o.noStubHeadings = 'Y';
  o.companyOnChecks = 'N';
  o.departmentsUsed = 'N';
  o.accrueSick = 'N';
  o.accrueVacation = 'N';
  o.overtime1Factor = 1.5f;
  o.overtime2Factor = 2.0f;
  o.shiftDifferentialType = 'A';
  o.tipsThroughPayroll = 'N';
  o.miscNotThroughPayroll = {'Y', 'Y', 'Y'};
  o.miscAmountPerYear = {'A', 'A', 'A'};
  o.earningsInGeneralBase = {'Y', 'Y', 'Y', 'Y'};
  o.deductionsFromGeneralBase = {'N', 'N', 'N', 'N', 'N', 'N'};
  return o;
}

namespace {

struct DemoEmployee {
  const char* department;
  const char* id;
  const char* name;
  const char* address;
  const char* city;
  char cycle, type, federalStatus;
  double payRate;  // hourly rate, or annual salary or draw
  double weeklyHours, weeklyOvertime;
  std::array<double, 6> standing;  // deductions: health (amount a year), union, 401(k) (percent)
  double sales;  // commission exception of the period: 5 % of these sales
};

// One of each pay type and pay cycle: weekly hourly with standing overtime, bi-weekly
// salaried with a 401(k), monthly salaried with a pre-tax health plan, semi-monthly
// commission and monthly draw, both with the period's commission entered.
const DemoEmployee kDemoEmployees[] = {
    {"01", "1001", "BAKER, ANN", "14 ELM STREET", "SPRINGFIELD", 'W', 'H', 'S', 22.50, 40, 5, {}, 0},
    {"01", "1002", "DIAZ, CARL", "7 HARBOR ROAD", "SPRINGFIELD", 'B', 'S', 'M', 62400.00, 0, 0, {0, 0, 5, 0, 0, 0}, 0},
    {"02", "2001", "FOX, ERIN", "210 MILL LANE", "RIVERTON", 'M', 'S', 'H', 60000.00, 0, 0, {1200, 0, 0, 0, 0, 0}, 0},
    {"02", "2002", "GRAY, HANNAH", "9 BIRCH COURT", "RIVERTON", 'S', 'C', 'S', 18000.00, 0, 0, {}, 36000.00},
    {"02", "2003", "LANE, OSCAR", "55 CANAL STREET", "RIVERTON", 'M', 'D', 'M', 30000.00, 0, 0, {0, 120, 0, 0, 0, 0},
     64000.00},
};
constexpr double kDemoCommissionPercent = 5;

struct Work {
  std::vector<std::string> created;
  int16_t status = 0;
  bool Ok() const { return status == 0; }
};

// Adds `record` under key 1 (and key 2 when given) to the file open in `slot`.
void Add(Work& w, int slot, const std::string& key1, const std::string& record, const std::string& key2 = {}) {
  std::vector<std::string> keys = {key1};
  if (!key2.empty()) keys.push_back(key2);
  w.status = AddRecordWithKeys(static_cast<int16_t>(slot), record, keys);
}

void AddDemoEmployee(Work& w, const DemoEmployee& d) {
  EmployeeRecord0 e = EmployeeRecord0Layout().Blank();
  e.department = d.department;
  e.employeeId = d.id;
  e.recordType = '0';
  e.name = d.name;
  e.address1 = d.address;
  e.city = d.city;
  e.socialSecurityNumber = "000-00-" + std::string(d.id);
  e.active = 'A';
  e.lastCheckDate = kDateNotSet;
  e.eicStatus = 'N';
  e.shift = '1';
  e.payCycle = d.cycle;
  e.payType = d.type;
  e.payRateTimesTen = d.payRate * 10;
  e.federalStatus = d.federalStatus;
  e.processingStatus = d.sales > 0 ? '1' : '0';  // "1": exceptions entered
  e.commissionPercent = static_cast<int16_t>(kDemoCommissionPercent * 100);
  e.warningCode = ' ';
  for (auto& code : e.taxCodes) code = EmployeeTaxCodeFields{};
  e.deductionUsesCompanyLimit.fill(' ');
  e.miscUsesCompanyLimit.fill(' ');
  e.groupTermLife = 'N';
  e.groupTermLifeFicaTaken = 'N';
  e.unemploymentPosted = 'N';
  Add(w, 1, EmployeeKey1(d.department, d.id, '0'), EmployeeRecord0Layout().Pack(e), EmployeeKey2(e));
  if (!w.Ok()) return;

  EmployeeRecord1 p = EmployeeRecord1Layout().Blank();
  p.department = d.department;
  p.employeeId = d.id;
  p.recordType = '1';
  p.weeklyStandardHours = {d.weeklyHours, d.weeklyOvertime, 0};
  p.standingDeduction = d.standing;
  p.periodBeginning = kDateNotSet;
  p.periodEnding = kDateNotSet;
  for (auto& line : p.distribution) line.account = "000000";
  Add(w, 1, EmployeeKey1(d.department, d.id, '1'), EmployeeRecord1Layout().Pack(p));
  if (!w.Ok()) return;

  EmployeeRecord2 t = EmployeeRecord2Layout().Blank();
  t.department = d.department;
  t.employeeId = d.id;
  t.recordType = '2';
  t.sickMethod = 'N';
  t.vacationMethod = 'N';
  t.resetDate = kDateNotSet;
  Add(w, 1, EmployeeKey1(d.department, d.id, '2'), EmployeeRecord2Layout().Pack(t));
}

// The period's exceptions of a commission or draw employee: the commission on the
// sales, in the transaction file open in slot 1.
void AddDemoExceptions(Work& w, const DemoEmployee& d) {
  if (d.sales <= 0) return;
  TransactionRecord0 t = TransactionRecord0Layout().Blank();
  t.department = d.department;
  t.employeeId = d.id;
  t.recordType = '0';
  const double commission = RoundMoney(d.sales * kDemoCommissionPercent / 100);
  t.amounts[3] = commission;
  t.commissions[0] = {d.sales, kDemoCommissionPercent, commission};
  for (auto& line : t.distribution) line.account = "000000";
  t.groupTermLifeFica = 'N';
  Add(w, 1, EmployeeKey1(d.department, d.id, '0'), TransactionRecord0Layout().Pack(t));
  if (!w.Ok()) return;
  TransactionRecord1 hours = TransactionRecord1Layout().Blank();
  hours.department = d.department;
  hours.employeeId = d.id;
  hours.recordType = '1';
  for (auto& line : hours.distribution) line.account = "000000";
  Add(w, 1, EmployeeKey1(d.department, d.id, '1'), TransactionRecord1Layout().Pack(hours));
}

// The employee file header: the current month, quarter and two-digit year.
std::string NewEmployeeHeader() {
  const auto today = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  EmployeeFileHeader h = EmployeeFileHeaderLayout().Blank();
  const int month = static_cast<int>(static_cast<unsigned>(today.month()));
  h.currentMonth = static_cast<int16_t>(month);
  h.currentQuarter = static_cast<int16_t>((month - 1) / 3 + 1);
  h.currentYear = static_cast<int16_t>(static_cast<int>(today.year()) % 100);
  return EmployeeFileHeaderLayout().Pack(h);
}

// Opens `name` alone, in slot 1: one file at a time is all the set-up needs.
void OpenAlone(Work& w, const std::string& name, int16_t mode) {
  auto& s = Shared();
  for (int i = 1; i <= kFileSlots; ++i) s.Files.FileName[static_cast<size_t>(i)].clear();
  s.Files.FileName[1] = name;
  s.Files.FileMode[1] = mode;
  int16_t failed = 0;
  OpenSlotFiles(failed, w.status);
}

}  // namespace

// ---- Demo data of the period end (posting, closes, update from job cost) ----------------
namespace {

// The G/L accounts a demo company posts payroll to (the five digits of a new
// company's account format), by account slot of the options record; gross pay is
// kept by department (its last two digits become the department's).
constexpr double kDemoGLAccounts[23] = {
    10100,                                     // net pay (cash)
    22100, 61100, 22110,                       // employee FICA, employer FICA expense and liability
    22200,                                     // federal withholding
    22300, 22310, 22320, 22330, 22340, 22350,  // deductions 1-6
    22210, 13100,                              // earned income credit, draw exceeds commission
    60100, 60200,                              // gross pay, tips
    60300, 60310, 60320,                       // miscellaneous incomes 1-3
    61200, 22400,                              // FUTA expense and liability
    13200,                                     // deferred and allocated deductions
    61300, 22500,                              // industrial insurance expense and liability
};

// Job-cost time of the demo employees for the update from job cost: the weekly
// hourly employee's regular day and two overtime hours on the second shift, the
// bi-weekly salaried employee's day, and a record of an employee payroll does not
// know (listed as an error).
struct DemoJobTime {
  const char* employee;
  char payType, shift, hoursType;
  double rate, hours, earnings;
};
constexpr DemoJobTime kDemoJobTime[] = {
    {"011001", 'H', '1', 'R', 22.50, 8, 180.00},
    {"011001", 'E', '2', '1', 33.75, 2, 67.50},
    {"011002", 'S', '1', 'R', 30.00, 8, 240.00},
    {"019999", 'H', '1', 'R', 20.00, 4, 80.00},
};

// The options of the demo: interfaced to the G/L with the accounts above.
void AddDemoGLAccounts(Work& w, const std::string& optionsName) {
  OpenAlone(w, optionsName, kModeExclusive);
  if (w.Ok() && !ReadRecordByExactKey(1, 1, "PR")) w.status = Shared().FileStatus == 0 ? kStatusKeyNotFound : Shared().FileStatus;
  if (w.Ok()) {
    auto& s = Shared();
    PayrollOptions o = PayrollOptionsLayout().Unpack(s.Files.RecordBuffer[1]);
    for (size_t k = 0; k < o.glAccounts.size(); ++k) o.glAccounts[k] = kDemoGLAccounts[k];
    o.glDepartmentFlags = std::string(24, 'N');
    o.glDepartmentFlags[13] = 'Y';
    o.glInterface = 'Y';
    PayrollOptionsLayout().Pack(o, s.Files.RecordBuffer[1]);
    s.FileSlot = 1;
    RewriteRecord();
    w.status = s.FileStatus;
  }
  CloseAllFiles();
}

// The job transfer file in the company's job-cost data path (from the company
// record); nothing when the company file or record is not there.
void AddDemoJobTime(Work& w, const std::string& companyCode) {
  Work company;
  OpenAlone(company, std::string(kCompanyFileName), kModeShared);
  std::string path;
  const bool found = company.Ok() && ReadRecordByExactKey(1, 1, CompanyRecordKey(companyCode));
  if (found) path = TrimRight(CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]).moduleDataPath[7]);
  CloseAllFiles();
  if (!found) return;
  std::string name;
  try {
    name = JobTransferFileName(path, companyCode);
  } catch (const RuntimeError&) {
    return;
  }
  int exists = 2;
  FileExists(name, exists);
  if (exists == 0) return;
  if (const std::string directory = NormaliseDataPath(path).value_or(""); !directory.empty()) {
    int16_t made = 0;
    MakeDirectory(directory, made);
  }
  CreateKeyedFile(JobTransferFileBlock(name), w.status);
  if (!w.Ok()) return;
  OpenAlone(w, name, kModeExclusive);
  for (const DemoJobTime& t : kDemoJobTime) {
    if (!w.Ok()) break;
    JobTransferRecord r = JobTransferRecordLayout().Blank();
    r.employeeCode = t.employee;
    r.payType = t.payType;
    r.shift = t.shift;
    r.hoursType = t.hoursType;
    r.payRate = t.rate;
    r.firstFactor = 1;
    r.secondFactor = 1;
    r.hours = t.hours;
    r.earnings = t.earnings;
    Add(w, 1, t.employee, JobTransferRecordLayout().Pack(r));
  }
  CloseAllFiles();
  if (!w.Ok()) {
    int16_t ignored = 0;
    DeleteKeyedFile(name, ignored);
  }
}

}  // namespace

int CreatePayrollCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData) {
  std::string optionsName, employeeName, transactionName, taxName;
  try {
    optionsName = PayrollOptionsFileName(dataPath, companyCode);
    employeeName = EmployeeFileName(dataPath, kFirstGeneration, companyCode);
    transactionName = PayrollTransactionFileName(dataPath, companyCode);
    taxName = PayrollTaxFileName(dataPath, companyCode);
  } catch (const RuntimeError&) {
    return kStatusBadName;
  }
  for (const auto& name : {optionsName, employeeName, transactionName, taxName}) {
    int exists = 2;
    FileExists(name, exists);
    if (exists == 0) return kStatusExists;
  }
  std::string fault;
  auto taxFile = BuildTaxFile(StartingTaxFileSource(), fault);
  if (!taxFile) return kStatusCorrupt;
  if (withDemoData) {
    std::string& record2 = taxFile->records[static_cast<size_t>(kDeductionRecord - 1)];
    DeductionDefinitions deductions = DeductionDefinitionsFromRecord(record2);
    deductions.name[0] = "HEALTH";
    deductions.kind[0] = 'A';
    deductions.flags[0] = "NNN ";  // a pre-tax plan: out before FICA and federal
    deductions.name[1] = "UNION";
    deductions.kind[1] = 'A';
    deductions.flags[1] = "    ";
    deductions.name[2] = "401K";
    deductions.kind[2] = 'P';
    deductions.flags[2] = "  N ";  // out before federal withholding, not before FICA
    PutDeductionDefinitions(deductions, record2);
  }

  const SharedFileBlock kept = Shared();
  CloseAllFiles();
  Work w;
  const auto create = [&](const FileCreateBlock& block) {
    if (!w.Ok()) return;
    // The payroll programs' form of the call: the block and the status in the shared block.
    Shared().Create = block;
    CreateKeyedFile();
    w.status = Shared().FileStatus;
    if (w.Ok()) w.created.push_back(block.CreateFileName);
  };
  create(KeyedBlock(optionsName, kOptionsFileType, kPayrollOptionsRecordLength, 2048, {2}));
  create(KeyedBlock(employeeName, kEmployeeFileType, kEmployeeRecordLength, kEmployeeBlockSize,
                    {kEmployeeKey1Length, kEmployeeKey2Length}));
  create(KeyedBlock(transactionName, kTransactionFileType, kTransactionRecordLength, 2048, {kTransactionKeyLength}));

  // The tax file: 312 plain records written in order.
  if (w.Ok()) {
    int flag = 0;
    CreateEmptyFile(flag, taxName);
    w.status = static_cast<int16_t>(flag);
    if (w.Ok()) w.created.push_back(taxName);
  }
  if (w.Ok()) OpenAlone(w, taxName, kModePlainExclusive);
  for (int n = 1; w.Ok() && n <= kTaxFileRecords; ++n)
    WriteRecordByNumber(Shared().Files.FileHandle[1], n, kTaxRecordLength,
                        taxFile->records[static_cast<size_t>(n - 1)], w.status);
  CloseAllFiles();

  if (w.Ok()) OpenAlone(w, optionsName, kModeExclusive);
  PayrollOptions options = DefaultPayrollOptions();
  if (withDemoData) options.miscIncomeName = {"BONUS", "MEALS", "CAR ALLW"};  // named on the exception screens
  if (w.Ok()) Add(w, 1, "PR", PayrollOptionsLayout().Pack(options));
  if (w.Ok()) {
    std::string co(kPayrollOptionsRecordLength, ' ');
    co.replace(0, 2, "CO");
    Add(w, 1, "CO", co);
  }
  CloseAllFiles();

  if (w.Ok()) OpenAlone(w, employeeName, kModeExclusive);
  if (w.Ok()) RewriteHeaderRecord(Shared().Files.FileHandle[1], NewEmployeeHeader(), w.status);
  if (w.Ok() && withDemoData) {
    for (const auto& d : kDemoEmployees) {
      AddDemoEmployee(w, d);
      if (!w.Ok()) break;
    }
  }
  CloseAllFiles();

  if (w.Ok() && withDemoData) {
    OpenAlone(w, transactionName, kModeExclusive);
    for (const auto& d : kDemoEmployees) {
      if (!w.Ok()) break;
      AddDemoExceptions(w, d);
    }
    CloseAllFiles();
  }

  if (w.Ok() && withDemoData) AddDemoGLAccounts(w, optionsName);
  if (w.Ok() && withDemoData) AddDemoJobTime(w, companyCode);

  const int status = w.status;
  if (status != 0) {
    for (const auto& name : w.created) {
      int16_t ignored = 0;
      if (name == taxName) KillFile(name, ignored);
      else DeleteKeyedFile(name, ignored);
    }
  }
  Shared() = kept;
  for (int i = 1; i <= kFileSlots; ++i) Shared().Files.FileHandle[static_cast<size_t>(i)] = 0;
  return status;
}

}  // namespace suite
