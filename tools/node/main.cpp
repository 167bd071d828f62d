// fenqnode NODE: writes NODE<n>.CFG, the door configuration file of one node,
// in the current folder from FQ.CFG and Node.cfg.
#include <cstdio>
#include <string>

#include "platform/program_info.h"
#include "tools/node/fenqnode_help.h"
#include "tools/node/node_info.h"

int main(int argc, char** argv) {
  if (auto code = fenq::AnswerHelpOrVersion(argc, argv, "fenqnode", fenq::kFenqnodeHelp)) return *code;
  if (argc != 2) {
    std::fputs(std::string(fenq::UsageOf(fenq::kFenqnodeHelp)).c_str(), stderr);
    return 2;
  }
  const auto node = fenq::ParseNodeNumber(argv[1]);
  if (!node) {
    std::fprintf(stderr, "fenqnode: the node number must be 1 to 255, not \"%s\"\n", argv[1]);
    return 1;
  }
  const fenq::NodeInfoResult result = fenq::WriteDoorConfig({}, *node);
  if (!result.ok) {
    std::fprintf(stderr, "fenqnode: %s\n", result.message.c_str());
    return 1;
  }
  std::printf("fenqnode: %s\n", result.message.c_str());
  return 0;
}
