#pragma once
// One fenqquest command run as the program runs it, without a process.
#include <sstream>
#include <string>
#include <vector>

#include "tools/questions/quest_commands.h"

namespace fenq::test {

struct Result {
  int status;
  std::string out, err;
};

inline Result Quest(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = RunQuestCommand(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace fenq::test
