#pragma once
// fenqquest import: questions from Open Trivia DB JSON or CSV into a
// question file.
#include <ostream>
#include <string>
#include <vector>

namespace fenq {

// args after "import": options and SOURCE OUT. Returns the exit status:
// 0 all well, 1 an error (OUT is then as it was), 2 a wrong command line.
int RunImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fenq
