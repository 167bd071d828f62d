// fenqquest: the sysop's tool for the question file FTRV1.DAT.
//   fenqquest compile SOURCE.txt FTRV1.DAT   text source to question file
//   fenqquest dump FTRV1.DAT [SOURCE.txt]    question file back to its source
//   fenqquest check FTRV1.DAT                count and check the records
#include <iostream>
#include <string>
#include <vector>

#include "tools/questions/quest_commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return fenq::RunQuestCommand(args, std::cout, std::cerr);
}
