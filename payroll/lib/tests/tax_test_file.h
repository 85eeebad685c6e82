// A payroll tax file held in memory for the engine tests: records by number, an
// operation table written from readable operand letters, and small programs.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/lib/tax_engine.h"
#include "payroll/lib/tax_records.h"

namespace suite::testing {

// Operand mode from four letters (see OperandModeOf); a test's typing mistake fails loudly.
inline int Mode(std::string_view letters) {
  const std::optional<int> mode = OperandModeOf(letters);
  if (!mode) throw std::invalid_argument("operand letters");
  return *mode;
}

struct MemoryTaxFile {
  std::map<int, std::string> records;

  std::string& Record(int number) {
    std::string& r = records[number];
    if (r.empty()) r.assign(kTaxRecordLength, ' ');
    return r;
  }
  TaxRecordReader Reader() const {
    return [this](int number, std::string& record) {
      const auto it = records.find(number);
      if (it == records.end()) return false;
      record = it->second;
      return true;
    };
  }
  void Operations(const std::vector<OperationEntry>& entries) { PutOperationTable(entries, Record(kOperationTableRecord)); }
  // A defined tax code with its program.
  void TaxCode(int code, const TaxProgram& program) {
    std::string& r = Record(code);
    r[0] = static_cast<char>(code);
    PutTaxProgram(program, kTaxCodeProgram, r);
  }
  // Records 2, 3 and 4 present (blank programs), so the tables load.
  void Basics() {
    Record(kDeductionRecord);
    Record(kAbbreviationRecord);
    std::string& federal = Record(kFederalRecord);
    for (const auto* region : {&kEicProgram, &kFicaProgram, &kFederalProgram}) PutTaxProgram({}, *region, federal);
    Record(kOperationTableRecord);
  }
};

}  // namespace suite::testing
