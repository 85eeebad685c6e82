// The receivables shared block, the program-number table and the data path.
#include "receivables/lib/ar_shared.h"

#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"

namespace suite {
namespace {
// Holds the one shared block and derives from it, and from the parameter string, the numbers that
// menu selections are compared with and the path of the data files. FillArProgramNumbers reads the
// point-of-sale link out of the block, so the link must be set before the call.
constexpr int kReceivables = 3;  // module number, suite order
}  // namespace

ArSharedBlock& ArShared() {
  static ArSharedBlock block;
  return block;
}

void FillProgramNumberTable(bool pointOfSale, bool importFlag, ProgramNumberTable& table) {
  table.fill(-1);
  for (int k = 1; k <= 5; ++k) table[static_cast<size_t>(k)] = static_cast<int16_t>(k);
  table[kPnMaintainOptions] = pointOfSale ? 7 : 6;
  for (int k = 0; k < 7; ++k) table[static_cast<size_t>(kPnQueryCustomers + k)] = static_cast<int16_t>(k + 1);
  table[kPnImport] = importFlag ? 8 : -1;
  for (int k = 0; k < 8; ++k) table[static_cast<size_t>(kPnFirstReport + k)] = static_cast<int16_t>(k + 1);
  table[kPnPointOfSaleSetup] = pointOfSale ? 6 : -1;
}

bool ArImportFlagSet() {
  const std::string flag = GetParameterField(ParameterString(), kImportFlag);
  return !flag.empty() && flag[0] >= '1' && flag[0] <= '9';
}

void FillArProgramNumbers() {
  FillProgramNumberTable(ArShared().PointOfSaleLinked, ArImportFlagSet(), ArShared().ProgramNumbers);
}

int16_t SetMenuReturnCode(int16_t code) {
  // Passing -2 only asks for the stored value; another code replaces it first.
  if (code != -2) ArShared().MenuReturnCode = code;
  return ArShared().MenuReturnCode;
}

std::string ReceivablesDataPath() {
  // Module numbers start at 1 and the path array at 0, so module 3 reads element 2.
  const std::string& fromCompany = SuiteCopies().ModuleDataPath[kReceivables - 1];
  return fromCompany.empty() ? ProgramShared().DataPath : fromCompany;
}

std::string InvoicingDataPath() { return ReceivablesDataPath(); }

}  // namespace suite
