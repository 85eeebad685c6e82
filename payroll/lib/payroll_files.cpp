// Payroll file names, the file table and the field-position lists; see payroll_files.h.
#include "payroll/lib/payroll_files.h"

#include <cstdio>

#include "common/records/data_names.h"
#include "runtime/core/errors.h"
#include "runtime/core/shared_block.h"

namespace suite {
namespace {

// Builds the checked file names of a company's payroll, arranges them into numbered slots and
// answers where the fields of four record layouts start. A file set becomes a table through
// PayrollFileTable, and FillPayrollFileSlots copies that table into the shared block. Field
// positions exist twice: as constant lists, which FieldStart and FieldWidth read directly, and as
// a shared table that stays zero until LoadFieldPositionTables fills it.
constexpr int16_t kList0[] = {
    1,   8,   32,  56,  80,  100, 110, 121, 133, 153, 154, 156, 158, 160, 164, 168, 169, 170, 171, 172, 173, 174, 175,
    176, 177, 181, 183, 187, 188, 190, 194, 195, 196, 197, 198, 200, 202, 206, 210, 211, 212, 214, 216, 220, 224, 225,
    226, 228, 230, 234, 238, 239, 240, 242, 244, 248, 252, 256, 260, 264, 268, 272, 276, 277, 278, 279, 280, 281, 282,
    286, 290, 294, 298, 302, 306, 307, 308, 309, 313, 317, 318, 319, 320, 321, 322, 323, 324, 325, 329};
constexpr int16_t kList1[] = {
    1,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,  48,  52,  56,  60,  64,  68,  72,  76,  80,  84,
    88,  92,  96,  100, 104, 106, 108, 110, 114, 118, 122, 126, 130, 134, 138, 142, 146, 150, 154, 158, 162,
    166, 170, 174, 182, 190, 198, 206, 214, 222, 224, 228, 232, 236, 238, 244, 248, 254, 258, 264, 268, 274,
    278, 284, 288, 294, 298, 304, 308, 314, 318, 324, 328, 334, 338, 344, 348, 354, 358, 364, 368};
constexpr int16_t kList2[] = {
    1,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,  48,  52,  56,  60,  64,  68,  72,  76,  80,
    84,  88,  92,  96,  100, 104, 106, 110, 114, 118, 122, 126, 130, 134, 138, 142, 146, 150, 154, 158,
    162, 166, 170, 174, 178, 182, 186, 190, 194, 198, 202, 204, 208, 212, 216, 220, 224, 228, 230, 232,
    234, 236, 238, 240, 244, 248, 252, 253, 257, 261, 265, 266, 270, 274, 278, 280, 284, 288};
constexpr int16_t kList3[] = {1,  8,  12, 16, 20, 24, 28, 32, 36,  40,  44,  48,  52,  56,  60,
                              64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 106, 108, 112, 120};

// Gives lists of different lengths one type, so that they can be indexed by list number.
struct ListView {
  const int16_t* entries;
  int count;
};
// The counts are the bounds for every lookup below. The assertion stops the build when a list
// gains or loses an entry without its count being changed.
constexpr ListView kLists[kFieldLists] = {{kList0, 89}, {kList1, 82}, {kList2, 78}, {kList3, 30}};
static_assert(sizeof kList0 / sizeof kList0[0] == 89 && sizeof kList1 / sizeof kList1[0] == 82 &&
              sizeof kList2 / sizeof kList2[0] == 78 && sizeof kList3 / sizeof kList3[0] == 30);

// Returns the normalised path, ready for a file name to be appended directly; an empty result from
// NormaliseDataPath means refusal and becomes an exception.
std::string CheckedPath(std::string_view dataPath) {
  const auto path = NormaliseDataPath(dataPath);
  if (!path) throw RuntimeError(kBadFileNameError, "The payroll data path \"" + std::string(dataPath) + "\" is refused.");
  return *path;
}

void CheckCompany(std::string_view company) {
  if (!IsValidCompanyCode(company))
    throw RuntimeError(kBadFileNameError, "The company code \"" + std::string(company) + "\" is refused.");
}

void CheckGeneration(std::string_view generation) {
  if (!IsValidPayrollGeneration(generation))
    throw RuntimeError(kBadFileNameError, "The payroll generation \"" + std::string(generation) + "\" is not two digits.");
}

}  // namespace

bool IsValidPayrollGeneration(std::string_view generation) {
  return generation.size() == 2 && generation[0] >= '0' && generation[0] <= '9' && generation[1] >= '0' &&
         generation[1] <= '9';
}

std::string NextPayrollGeneration(std::string_view generation) {
  // The check must come first, since the arithmetic below takes two digit characters for granted.
  CheckGeneration(generation);
  // The remainder keeps the result within two digits: "99" gives 100 and then 0. The format below
  // restores the leading zero, so "08" becomes "09" and not "9".
  const int next = ((generation[0] - '0') * 10 + (generation[1] - '0') + 1) % 100;
  char text[8];
  std::snprintf(text, sizeof text, "%02d", next);
  return text;
}

std::string PayrollOptionsFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "PR", "", "COMP", company);
}

std::string EmployeeFileName(std::string_view dataPath, std::string_view generation, std::string_view company) {
  CheckGeneration(generation);
  return DataFileName(dataPath, "PR", generation, "EMP", company);
}

std::string PayrollTaxFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "PR", "", "TAX", company);
}

std::string PayrollTransactionFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "PR", "", "TRN", company);
}

std::string GLChartFileName(std::string_view glDataPath, std::string_view glGeneration, std::string_view company) {
  return DataFileName(glDataPath, "GL", glGeneration, "MST", company);
}

std::string TaxWorkFileName(std::string_view dataPath, std::string_view company) {
  // This name is assembled by hand instead of through DataFileName, so the company code and the
  // path are both checked here before they are joined.
  CheckCompany(company);
  return CheckedPath(dataPath) + "TAX.D" + std::string(company);
}

std::string PostingWorkFileName(std::string_view dataPath, std::string_view company) {
  return DataFileName(dataPath, "PR", "", "WORK", company);
}

std::string ScratchTransferFileName(std::string_view dataPath, std::string_view company) {
  // As with the tax work file, the name bypasses DataFileName and needs its own checks.
  CheckCompany(company);
  return CheckedPath(dataPath) + "PR$$X.D" + std::string(company);
}

std::string PeriodTransferFileName(std::string_view dataPath, int period, std::string_view company) {
  // The limits guarantee exactly two characters from the format below: period 3 gives "03", while
  // 100 would need a third digit.
  if (period < 0 || period > 99)
    throw RuntimeError(kBadFileNameError, "The G/L transfer period " + std::to_string(period) + " is not 0-99.");
  char two[8];
  std::snprintf(two, sizeof two, "%02d", period);
  return DataFileName(dataPath, "PR", two, "X", company);
}

std::vector<PayrollFileEntry> PayrollFileTable(const PayrollFileSet& set) {
  const std::string& co = set.company;
  std::vector<PayrollFileEntry> table = {
      {1, PayrollOptionsFileName(set.dataPath, co), "Payroll Options File For " + co, 6},
      {2, EmployeeFileName(set.dataPath, set.generation, co),
       "Payroll Master File For " + co + " GEN# " + set.generation, 6},
      {3, PayrollTaxFileName(set.dataPath, co), "Payroll Tax File For " + co, 0},
      {4, PayrollTransactionFileName(set.dataPath, co), "Payroll Transaction File For " + co, 6},
  };
  // The first four slots are fixed; from here the number depends on whether the chart is present.
  // With the G/L installed the chart takes 5 and the company file 6, otherwise the company file
  // takes 5. Code that needs the company file therefore cannot assume one slot number.
  int slot = 5;
  if (set.glInstalled)
    table.push_back({slot++, GLChartFileName(set.glDataPath, set.glGeneration, co),
                     "General Ledger Chart of Accounts File For " + co, 14});
  table.push_back({slot, std::string(kCompanyFileName), "Q.T.A. Company File", 6});
  return table;
}

void FillPayrollFileSlots(const std::vector<PayrollFileEntry>& table) {
  auto& files = Shared().Files;
  // All slots are cleared before any is filled, so a shorter table leaves no names from an
  // earlier, longer one. Slots count from 1, and element 0 of the arrays is left alone.
  for (int s = 1; s <= kFileSlots; ++s) {
    const size_t i = static_cast<size_t>(s);
    files.FileName[i].clear();
    files.FileDescription[i].clear();
    files.FileMode[i] = 0;
  }
  for (const auto& e : table) {
    // An entry whose slot lies outside the shared arrays is passed over without an error, which
    // keeps the writes below in bounds.
    if (e.slot < 1 || e.slot > kFileSlots) continue;
    const size_t i = static_cast<size_t>(e.slot);
    files.FileName[i] = e.fileName;
    files.FileDescription[i] = e.description;
    files.FileMode[i] = e.mode;
  }
}

// One table serves the whole process, and callers receive a reference they can write through.
FieldPositionTable& PayrollFieldPositions() {
  static FieldPositionTable table{};
  return table;
}

void LoadFieldPositionTables() {
  FieldPositionTable& table = PayrollFieldPositions();
  // Clearing first makes the rows beyond the end of a shorter list read 0: list 3 has 30 entries,
  // so its rows 30 to 89 stay zero.
  table = {};
  for (int t = 0; t < kFieldLists; ++t)
    for (int n = 0; n < kLists[t].count; ++n)
      table[static_cast<size_t>(n)][static_cast<size_t>(t)] = kLists[t].entries[n];
}

int FieldPositionCount(int list) { return list >= 0 && list < kFieldLists ? kLists[list].count : 0; }

// Fields count from 0, but the position returned is 1-based, so 0 can safely mean that no such
// field exists.
int FieldStart(int list, int field) {
  if (list < 0 || list >= kFieldLists || field < 0 || field >= kLists[list].count) return 0;
  return kLists[list].entries[field];
}

// The width is the distance to the next start: in list 3, field 0 runs from 1 to 8 and is 7 wide.
// The last entry has no successor, so field 29 of that list, starting at 120, gives 0 although
// FieldStart accepts it.
int FieldWidth(int list, int field) {
  if (list < 0 || list >= kFieldLists || field < 0 || field + 1 >= kLists[list].count) return 0;
  return kLists[list].entries[field + 1] - kLists[list].entries[field];
}

}  // namespace suite
