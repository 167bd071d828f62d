#pragma once
// What every program answers to --help and --version before it does
// anything else, as Linux programs do. Only a first argument spelled exactly
// so counts: any other command line goes to the program as before.
#include <cstdio>
#include <optional>
#include <string_view>

namespace fenq {

// The project's version, as the build set it (e.g. "1.0.0").
std::string_view ProjectVersion();

// With argv[1] "--help" the help text goes to out, with "--version" the
// program's name and version; either way the exit code 0 comes back.
// nullopt for every other command line.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, std::string_view program, std::string_view help,
                                       std::FILE* out = stdout);

// The help text up to its first blank line: the usage lines a wrong command
// line is shown.
std::string_view UsageOf(std::string_view help);

}  // namespace fenq
