#pragma once
// Runs a program to its end without a terminal, as a script or a package
// tool would, and keeps what it printed.
#include <filesystem>
#include <string>
#include <vector>

namespace fenq::test {

struct ProgramRun {
  int status = -1;     // the exit code; -1 when it did not exit normally
  std::string output;  // standard output
  std::string errors;  // standard error
};

// argv[0] is the program's path (or a name found on PATH). Standard input
// is /dev/null.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& cwd = {});

}  // namespace fenq::test
