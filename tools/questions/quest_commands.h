#pragma once
// The commands of fenqquest, apart from main() so tests can run them.
#include <ostream>
#include <string>
#include <vector>

namespace fenq {

// args without the program name, e.g. {"compile", "questions.txt", "FTRV1.DAT"}.
// Returns the exit status: 0 all well, 1 an error, 2 a wrong command line.
int RunQuestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fenq
