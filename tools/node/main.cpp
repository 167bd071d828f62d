// fenqnode [--quiet] NODE [--drop-file PATH]: writes NODE<n>.CFG, the door
// configuration file of one node, in the current folder from FQ.CFG and
// Node.cfg (or the drop-file path given).
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "door/session/door_log.h"
#include "door/session/inherited_line.h"
#include "platform/clock.h"
#include "platform/program_info.h"
#include "tools/node/fenqnode_help.h"
#include "tools/node/node_info.h"

namespace {

// With --quiet the start script's standard I/O is a caller's line (the
// door's STDIO option): nothing is said on success, and a failure goes to
// the door's log, FENQTRV.LOG, and to standard error only when standard
// error is not that line.
void Fail(bool quiet, int node, const std::string& text) {
  if (quiet) {
    fenq::RealClock clock;
    std::string firstLine = text.substr(0, text.find('\n'));
    fenq::AppendDoorLog(fenq::kDoorLogName, fenq::DoorLogLine(clock.Now(), static_cast<float>(node), firstLine));
    if (fenq::SameOpenFile(2, 0) || fenq::SameOpenFile(2, 1)) return;
  }
  std::fputs(text.c_str(), stderr);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = fenq::AnswerHelpOrVersion(argc, argv, "fenqnode", fenq::kFenqnodeHelp)) return *code;
  const bool quiet = argc > 1 && std::string_view(argv[1]) == "--quiet";
  const int first = quiet ? 2 : 1;
  // The path is taken only as the one word after --drop-file: a host's
  // token that expands to nothing, or to several words, is a wrong command
  // line rather than a path.
  const bool givenPath = argc == first + 3 && std::string_view(argv[first + 1]) == "--drop-file";
  if (argc != first + 1 && !givenPath) {
    Fail(quiet, 0, std::string(fenq::UsageOf(fenq::kFenqnodeHelp)));
    return 2;
  }
  const auto node = fenq::ParseNodeNumber(argv[first]);
  if (!node) {
    Fail(quiet, 0, std::string("fenqnode: the node number must be 1 to 255, not \"") + argv[first] + "\"");
    return 1;
  }
  const std::optional<std::string> dropFile = givenPath ? std::optional<std::string>(argv[first + 2]) : std::nullopt;
  const fenq::NodeInfoResult result = fenq::WriteDoorConfig({}, *node, dropFile);
  if (!result.ok) {
    Fail(quiet, *node, "fenqnode: " + result.message);
    return 1;
  }
  if (!quiet) std::printf("fenqnode: %s\n", result.message.c_str());
  return 0;
}
