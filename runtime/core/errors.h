// A run-time error anywhere in a program, a shared routine included, is one
// exception type carrying its error number. Each program catches it in one place
// (the module frame), stores the number in FileStatus and resumes into its module menu.
#pragma once

#include <stdexcept>
#include <string>

namespace suite {

struct RuntimeError : std::runtime_error {
  int number;
  RuntimeError(int errorNumber, const std::string& what) : std::runtime_error(what), number(errorNumber) {}
};

}  // namespace suite
