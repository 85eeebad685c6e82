// The job-cost files of a company; see jc_company_files.h.
#include "jobcost/lib/jc_company_files.h"

#include <vector>

#include "common/records/data_names.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Creates, fills and inspects the job-cost files of one company. A full set-up first makes sure
// that none of the files exist, then makes the data files with their ALL cost code, then the
// options file, then the demo records if wanted, and deletes what it made if a step fails. Records
// are written through slot 1 of the shared file table with one file open at a time, so a file must
// be opened alone before records are added to it. Statuses are passed back to the caller, and
// kStatusOk lets the next step run.
constexpr int16_t kWorkSlot = 1;

// Opens one file alone in slot 1.
int16_t OpenAlone(const std::string& name) { return OpenNamesInSlots({name}, kModeExclusive); }

// Adds the records to the file open in slot 1, each under key 1, as one unit.
template <class R>
int16_t AddAll(const RecordLayout<R>& layout, const std::vector<R>& records, std::string (*key)(const R&)) {
  // A failed add returns before Commit, so the unit covers either the whole list or nothing that
  // was committed.
  UnitOfWork unit;
  for (const R& record : records)
    if (const int16_t status = AddRecordWithKeys(kWorkSlot, layout.Pack(record), {key(record)}); status != kStatusOk)
      return status;
  return unit.Commit();
}

// These small functions give AddAll the key of a record, built from the record itself so that key
// and contents agree.
std::string CostKeyOf(const CostCodeRecord& r) { return CostCodeKey(r.code); }
std::string PhaseKeyOf(const PhaseRecord& r) { return PhaseKey(r.code); }
std::string JobKeyOf(const JobMasterRecord& r) { return JobKey(r.jobNumber); }
// Ignores the record: the options file holds one record under a fixed key.
std::string OptionsKeyOf(const JobCostOptionsRecord&) { return std::string(kJobCostOptionsKey); }

// Closes the files on failure as well as success, so the caller can go on to delete or open files.
int16_t WriteAllCostCode(const std::string& costFile) {
  int16_t status = OpenAlone(costFile);
  if (status == kStatusOk) status = AddAll(CostCodeLayout(), {AllCostCodeRecord()}, CostKeyOf);
  CloseAllFiles();
  return status;
}

PhaseRecord Phase(const char* code, const char* description, char useCostCodes, char type) {
  // Starts from the layout's blank record, as the other builders do, so fields not set here hold
  // the layout's blank values.
  PhaseRecord p = PhaseLayout().Blank();
  p.code = code;
  p.description = description;
  p.useCostCodes = useCostCodes;
  p.phaseType = type;
  return p;
}

CostCodeRecord CostCode(const char* code, const char* description, char type, const char* unit, double cost,
                        double rate) {
  CostCodeRecord c = CostCodeLayout().Blank();
  c.code = code;
  c.description = description;
  c.costType = type;
  c.unitOfMeasure = unit;
  c.unitCost = cost;
  c.billingRate = rate;
  return c;
}

JobMasterRecord Job(const char* number, const char* description, const char* supervisor, const char* customer,
                    CivilDate start, double price) {
  // The start date is turned into a day number; a date that does not exist in the calendar becomes
  // kNoDate.
  JobMasterRecord j = NewJobMasterRecord(number, DayNumberFromCivil(start).value_or(kNoDate));
  j.description = description;
  j.supervisor = supervisor;
  j.customerNumber = customer;
  j.originalPrice = price;
  // The revised price starts equal to the original one.
  j.revisedPrice = price;
  return j;
}

EquipmentRecord Equipment(const char* code, const char* description, const char* phase, const char* cost,
                          double rate, double price, CivilDate acquired) {
  EquipmentRecord e = EquipmentLayout().Blank();
  e.code = code;
  e.description = description;
  e.phaseCode = phase;
  e.costCode = cost;
  e.hourlyRate = rate;
  e.acquisitionCost = price;
  e.acquisitionDate = DayNumberFromCivil(acquired).value_or(kNoDate);
  e.lastServiceDate = kNoDate;
  return e;
}

JobEmployeeRecord Employee(const char* code, const char* name, char type, char shift, double rate,
                           const char* socialSecurityNumber) {
  JobEmployeeRecord e = JobEmployeeLayout().Blank();
  e.code = code;
  e.name = name;
  e.employeeType = type;
  e.shift = shift;
  e.baseRate = rate;
  e.payByTypeOfWork = 'N';
  e.socialSecurityNumber = socialSecurityNumber;
  return e;
}

JobCustomerRecord Customer(const char* number, const char* name) { return JobCustomerRecord{number, name}; }

// The source is fixed at phase 02, cost code CONC, so the demo allocations differ just in target
// and percent. The two made below, 60 and 40, share out the full 100 percent.
AllocationRecord Allocation(const char* toPhase, const char* toCost, double percent) {
  AllocationRecord a = AllocationLayout().Blank();
  a.fromPhase = "02";
  a.fromCostCode = "CONC";
  a.kind = 'E';
  a.toPhase = toPhase;
  a.toCostCode = toCost;
  a.percent = percent;
  return a;
}

std::string EquipmentKeyOf(const EquipmentRecord& r) { return EquipmentKey(r.code); }
std::string EmployeeKeyOf(const JobEmployeeRecord& r) { return JobEmployeeKey(r.code); }
std::string CustomerKeyOf(const JobCustomerRecord& r) { return JobCustomerKey(r.number); }
std::string AllocationKeyOf(const AllocationRecord& r) { return AllocationKey(r); }

// Fictitious jobs of the demo company: one phase kept without cost codes (its costs
// go to "ALL"), two kept by cost code; the jobs' customers, two pieces of equipment
// (the backhoe on the phase without cost codes books to "ALL"), two employees and
// the estimates of the concrete of the foundations spread over the framing.
int16_t AddDemoData(const std::string& path, const std::string& co) {
  // An unusable name becomes an empty string here; CreateJobCostCompanyFiles has already turned
  // away a bad path or company code before it calls this.
  const auto name = [&](JobCostFile file) { return JobCostFileName(path, file, co).value_or(""); };
  const std::string phases = name(JobCostFile::PhaseMaster);
  const std::string costs = name(JobCostFile::CostMaster);
  const std::string jobs = name(JobCostFile::JobMaster);
  // From here on each step runs if the status is still good, so the first failure skips the rest
  // and is the one returned. Every list needs its own file opened first, because AddAll writes to
  // whatever is in slot 1.
  int16_t status = OpenAlone(phases);
  if (status == kStatusOk)
    status = AddAll(PhaseLayout(),
                    {Phase("01", "Site Preparation", 'N', 'L'), Phase("02", "Foundations", 'Y', 'M'),
                     Phase("03", "Framing", 'Y', 'L')},
                    PhaseKeyOf);
  if (status == kStatusOk) status = OpenAlone(costs);
  // ALL is not in this list: CreateJobCostFiles has already written it, and the equipment on phase
  // 01 refers to it.
  if (status == kStatusOk)
    status = AddAll(CostCodeLayout(),
                    {CostCode("CONC", "Ready-Mix Concrete", 'M', "CUYD", 118.00, 145.00),
                     CostCode("LUMBER", "Framing Lumber", 'M', "BDFT", 0.85, 1.10),
                     CostCode("LABOR", "Site Labor", 'L', "HOUR", 24.50, 38.00),
                     CostCode("SUBS", "Subcontracted Work", 'S', "EACH", 0, 0)},
                    CostKeyOf);
  if (status == kStatusOk) status = OpenAlone(jobs);
  if (status == kStatusOk)
    status = AddAll(JobMasterLayout(),
                    {Job("J1001", "Harbour Road Warehouse", "Ines Pardo", "ALDER1", {2024, 2, 5}, 185000.00),
                     Job("J1002", "Quay Street Offices", "Tobias Vell", "QUAYDV", {2024, 3, 11}, 96500.00)},
                    JobKeyOf);
  if (status == kStatusOk) status = OpenAlone(name(JobCostFile::CustomerMaster));
  if (status == kStatusOk)
    status = AddAll(JobCustomerLayout(),
                    {Customer("ALDER1", "Alder Creek Homes"), Customer("QUAYDV", "Quay Street Developments")},
                    CustomerKeyOf);
  if (status == kStatusOk) status = OpenAlone(name(JobCostFile::EquipmentMaster));
  if (status == kStatusOk)
    status = AddAll(EquipmentLayout(),
                    {Equipment("BK01", "Backhoe", "01", "ALL", 65.00, 48000.00, {2021, 6, 14}),
                     Equipment("MX02", "Concrete Mixer", "02", "CONC", 40.00, 22500.00, {2022, 9, 1})},
                    EquipmentKeyOf);
  if (status == kStatusOk) status = OpenAlone(name(JobCostFile::EmployeeMaster));
  if (status == kStatusOk)
    status = AddAll(JobEmployeeLayout(),
                    {Employee("E001", "Rafe Okonjo", 'H', '1', 24.5, "123-45-6789"),
                     Employee("E002", "Lena Marsh", 'S', '1', 1850, "987-65-4321")},
                    EmployeeKeyOf);
  if (status == kStatusOk) status = OpenAlone(name(JobCostFile::AllocationMaster));
  if (status == kStatusOk)
    status = AddAll(AllocationLayout(), {Allocation("03", "LABOR", 60), Allocation("03", "LUMBER", 40)},
                    AllocationKeyOf);
  CloseAllFiles();
  return status;
}

// Looks for the key file as well as the data file, so half of a pair left behind also counts as
// existing.
bool AnyExists(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    for (const std::string& file : {name, KeyFileName(name)}) {
      int result = 2;
      FileExists(file, result);
      if (result == 0) return true;
    }
  return false;
}

}  // namespace

JobCostOptionsRecord DefaultJobCostOptions() {
  // Blank comes first because it sets the whole record; the passwords, for one, keep its blank
  // value.
  JobCostOptionsRecord o = JobCostOptionsLayout().Blank();
  o.key = std::string(kJobCostOptionsKey);
  o.useMenu = 'Y';
  o.allowChanges = 'Y';
  o.overtime1Rate = 1.5;
  o.overtime2Rate = 2.0;
  o.differentialKind = 'A';
  o.hoursSalaryPeriod = 40;
  o.backupCodes.fill('N');
  o.printerNumbers.fill('1');
  return o;
}

// For callers that need neither progress calls nor the name of the failing file; the empty
// function is tested before it is called.
int CreateJobCostFiles(const std::string& dataPath, const std::string& companyCode) {
  std::optional<JobCostFile> failed;
  return CreateJobCostFiles(dataPath, companyCode, {}, failed);
}

// Deletes and remakes the data files without asking, so a caller must first make sure that nothing
// in them is wanted, for instance with JobCostFilesHoldingRecords. A failure stops at once and
// leaves the files made so far in place.
int CreateJobCostFiles(const std::string& dataPath, const std::string& companyCode,
                       const std::function<void(JobCostFile)>& before, std::optional<JobCostFile>& failed) {
  CloseAllFiles();
  failed.reset();
  std::string costFile;
  for (JobCostFile file : JobCostDataFiles()) {
    if (before) before(file);
    // Set before the work on the file, so each early return below leaves the culprit named. It is
    // cleared after the loop, so a failure to write the ALL record comes back as a status with no
    // file named.
    failed = file;
    const auto name = JobCostFileName(dataPath, file, companyCode);
    if (!name) return kStatusBadName;
    int16_t status = 0;
    DeleteKeyedFile(*name, status);
    // A missing file is the normal case in a first installation and is no reason to stop.
    if (status != kStatusOk && status != kStatusMissing) return status;
    CreateKeyedFile(JobCostCreateBlock(file, *name), status);
    if (status != kStatusOk) return status;
    // Kept for later, since ALL is written once the whole set has been created.
    if (file == JobCostFile::CostMaster) costFile = *name;
  }
  failed.reset();
  return WriteAllCostCode(costFile);
}

std::vector<JobCostFile> JobCostFilesHoldingRecords(const std::string& dataPath, const std::string& companyCode) {
  std::vector<JobCostFile> holding;
  for (JobCostFile file : JobCostDataFiles()) {
    const auto name = JobCostFileName(dataPath, file, companyCode);
    // A name that cannot be built or a file that is not there has no records to lose.
    if (!name || !AnyExists({*name})) continue;
    if (OpenNamesInSlots({*name}, kModeReadShared) != kStatusOk) {
      holding.push_back(file);  // a file that cannot be read is not emptied unasked either
      continue;
    }
    int32_t count = 0;
    int16_t status = 0;
    HandleRecordCount(Shared().Files.FileHandle[kWorkSlot], count, status);
    // A newly made cost master already counts 1, so it is reported from 2 records on; the other
    // files are reported from 1.
    const int32_t own = file == JobCostFile::CostMaster ? 1 : 0;  // the "ALL" record
    // A count that fails is treated as holding records, so the doubt leads to a question and not
    // to a loss.
    if (status != kStatusOk || count > own) holding.push_back(file);
    CloseAllFiles();
  }
  return holding;
}

int CreateJobCostOptionsFile(const std::string& dataPath, const std::string& companyCode) {
  const auto options = JobCostFileName(dataPath, JobCostFile::Options, companyCode);
  if (!options) return kStatusBadName;
  // Comes before the creation and its clean-up, so options already kept by the company are neither
  // overwritten nor deleted.
  if (AnyExists({*options})) return kStatusExists;
  CloseAllFiles();
  if (const std::string directory = NormaliseDataPath(dataPath).value_or(""); !directory.empty()) {
    int16_t made = 0;
    // In a full set-up the directory has already been made by CreateJobCostCompanyFiles, so this
    // relies on an existing directory giving kStatusOk.
    MakeDirectory(directory, made);
    if (made != kStatusOk) return made;
  }
  int16_t status = 0;
  CreateKeyedFile(JobCostCreateBlock(JobCostFile::Options, *options), status);
  if (status == kStatusOk) status = OpenAlone(*options);
  if (status == kStatusOk) status = AddAll(JobCostOptionsLayout(), {DefaultJobCostOptions()}, OptionsKeyOf);
  CloseAllFiles();
  if (status != kStatusOk) {
    int16_t removed = 0;
    // Removes a half-made file, which would otherwise make the next attempt end with
    // kStatusExists. The result goes into its own variable, so the first failure is what the
    // caller gets.
    DeleteKeyedFile(*options, removed);
  }
  return status;
}

int CreateJobCostCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData) {
  // The names are all built before anything is touched, so a bad path or code returns with the
  // disk unchanged.
  std::vector<std::string> names;
  for (JobCostFile file : JobCostDataFiles()) {
    const auto name = JobCostFileName(dataPath, file, companyCode);
    if (!name) return kStatusBadName;
    names.push_back(*name);
  }
  const auto options = JobCostFileName(dataPath, JobCostFile::Options, companyCode);
  if (!options) return kStatusBadName;
  names.push_back(*options);
  // Must stay ahead of CreateJobCostFiles, which deletes files it finds under these names. It also
  // makes the take-back below right: whatever bears these names then was made by this call.
  if (AnyExists(names)) return kStatusExists;

  CloseAllFiles();
  if (const std::string directory = NormaliseDataPath(dataPath).value_or(""); !directory.empty()) {
    int16_t made = 0;
    MakeDirectory(directory, made);
    if (made != kStatusOk) return made;
  }
  // A set-up that fails part way takes back every file it made, so it can be run again.
  auto takeBack = [&names](int16_t status) {
    // The files are closed before they are deleted, since a failed step may have left one open.
    CloseAllFiles();
    for (const std::string& name : names) {
      int16_t removed = 0;
      // The result is ignored because files not reached yet are simply missing. The directory
      // stays.
      DeleteKeyedFile(name, removed);
    }
    return status;
  };
  int16_t status = static_cast<int16_t>(CreateJobCostFiles(dataPath, companyCode));
  if (status != kStatusOk) return takeBack(status);
  status = static_cast<int16_t>(CreateJobCostOptionsFile(dataPath, companyCode));
  // Demo records come last, as they need the data files to exist and ALL to be in place.
  if (status == kStatusOk && withDemoData) status = AddDemoData(dataPath, companyCode);
  return status == kStatusOk ? 0 : takeBack(status);
}

}  // namespace suite
