// fenqquest: the sysop's tool for the question file FTRV1.DAT (and the
// top-ten table Trv1.Dat).
//   fenqquest compile SOURCE.txt FTRV1.DAT   text source to question file
//   fenqquest dump FTRV1.DAT [SOURCE.txt]    question file back to its source
//   fenqquest check FTRV1.DAT                count and check the records
//   fenqquest import [options] SOURCE OUT    Open Trivia DB JSON or CSV to a question file
//   fenqquest scores [options] [Trv1.Dat]    the top ten as a bulletin, JSON or a web page
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_info.h"
#include "tools/questions/fenqquest_help.h"
#include "tools/questions/quest_commands.h"

int main(int argc, char** argv) {
  if (auto code = fenq::AnswerHelpOrVersion(argc, argv, "fenqquest", fenq::kFenqquestHelp)) return *code;
  std::vector<std::string> args(argv + 1, argv + argc);
  return fenq::RunQuestCommand(args, std::cout, std::cerr);
}
