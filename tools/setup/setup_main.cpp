// suite-setup: creates a company in a data directory.
//   suite-setup demo DATADIR                  the demo company "01" with a little data
//   suite-setup company CODE "NAME" DATADIR   an empty company
#include <cstdio>
#include <string>

#include "tools/setup/company_setup.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: suite-setup demo DATADIR\n"
               "       suite-setup company CODE \"NAME\" DATADIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  suite::CompanySetUp setUp;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "demo" && argc == 3) {
    setUp = suite::DemoCompany(argv[2]);
  } else if (command == "company" && argc == 5) {
    setUp.companyCode = argv[2];
    setUp.companyName = argv[3];
    setUp.dataDirectory = argv[4];
  } else {
    return Usage();
  }
  std::string message;
  const int result = suite::SetUpCompany(setUp, message);
  if (result != 0) {
    std::fprintf(stderr, "suite-setup: %s\n", message.c_str());
    return 1;
  }
  std::printf("Company %s (%s) set up in %s\n", setUp.companyCode.c_str(), setUp.companyName.c_str(),
              setUp.dataDirectory.c_str());
  return 0;
}
