// Writes the tax tables the suite ships ("PRTAX.DAT", the record form of a company's
// tax file) from the starting tax file of this build, for Transfer Tax Codes to copy
// from. The build runs it into the program directory. Usage: payroll-tax-tables FILE
#include <cstdio>
#include <string>

#include "payroll/data/tax_file_generator.h"
#include "runtime/files/keyed_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: payroll-tax-tables FILE\n");
    return 2;
  }
  std::string fault;
  const auto file = suite::BuildTaxFile(suite::StartingTaxFileSource(), fault);
  if (!file) {
    std::fprintf(stderr, "payroll-tax-tables: %s\n", fault.c_str());
    return 1;
  }
  std::string bytes;
  for (const std::string& record : file->records) bytes += record;
  int16_t status = 0;
  suite::WritePlainFileWhole(argv[1], bytes, status);
  if (status != 0) {
    std::fprintf(stderr, "payroll-tax-tables: %s not written (status %d)\n", argv[1], status);
    return 1;
  }
  return 0;
}
