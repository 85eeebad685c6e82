// Plays a module program in the chain tests: writes the parameter string it was
// started with to "received.bin" in the current directory, byte for byte, and ends.
#include <fstream>
#include <string>

#include "runtime/program/parameter_string.h"

int main() {
  std::string parameters;
  suite::FetchParameterString(parameters);
  std::ofstream("received.bin", std::ios::binary) << parameters;
  return 0;
}
