// fatax_gen: writes the binary tax-table file "FATAX" (24 records of 192 bytes) from
// its readable source. Usage: fatax_gen <source.txt> <output file>. The output is
// written to a temporary name and renamed, so a failed run leaves no half file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "assets/lib/fa_tax_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fatax_gen <source.txt> <output file>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "fatax_gen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const suite::TaxTableParse parse = suite::ParseTaxTableSource(text.str());
  if (!parse.ok) {
    std::cerr << argv[1] << ": " << parse.message << "\n";
    return 1;
  }
  const std::string bytes = suite::BuildTaxTableFile(parse.source);
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::cerr << "fatax_gen: cannot write " << temporary << "\n";
      std::remove(temporary.c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, argv[2], ec);
  if (ec) {
    std::cerr << "fatax_gen: cannot rename to " << argv[2] << ": " << ec.message() << "\n";
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
