// ncursesw is the console's alone: a door without a console never loads it,
// and a door whose ncursesw cannot be loaded says so on its console and
// plays on with the caller.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

// The shared objects the process has mapped, one path a line.
std::string MappedFiles(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string all, line;
  while (std::getline(maps, line))
    if (std::size_t slash = line.find('/'); slash != std::string::npos) all += line.substr(slash) + "\n";
  return all;
}

ProgramOptions DoorOptions(const RemoteNode& node, bool onTerminal) {
  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg"};
  options.cwd = node.dir.path();
  options.onTerminal = onTerminal;
  return options;
}

TEST(ConsoleLibrary, OnlyADoorWithAConsoleLoadsNcursesw) {
  for (bool console : {false, true}) {
    SCOPED_TRACE(console ? "with a console" : "without one");
    RemoteNode node("DOOR.SYS", DoorSysFile({}));
    node.door = std::make_unique<ConsoleSession>(DoorOptions(node, console));
    ASSERT_TRUE(CallerSees(node.caller, "Press any key to continue."));
    const std::string mapped = MappedFiles(node.door->pid());
    EXPECT_EQ(mapped.find("libncursesw") != std::string::npos, console) << mapped;
    EXPECT_EQ(mapped.find("libtinfo") != std::string::npos, console) << mapped;
    node.caller.HangUp();
    EXPECT_EQ(node.door->WaitExit(5s), 0);
  }
}

TEST(ConsoleLibrary, ADoorWhoseNcurseswCannotBeLoadedSaysSoAndPlaysOn) {
  const std::string drop = DoorSysFile({});
  RemoteNode node("DOOR.SYS", drop);
  ProgramOptions options = DoorOptions(node, true);
  options.env = {{"LD_LIBRARY_PATH", FENQ_UNUSABLE_CURSES_DIR}};
  node.door = std::make_unique<ConsoleSession>(options);
  // The message names the library's path, so where the screen wraps it
  // depends on the build folder: it is looked for in what the door wrote.
  const auto said = [&](std::string_view text) {
    return node.door->WaitUntil([&](const VtScreen&) { return node.door->output().find(text) != std::string::npos; });
  };
  EXPECT_TRUE(said("The local console is not shown: libncursesw.so.6 cannot be loaded")) << node.door->output();
  EXPECT_TRUE(said("The libncursesw6 package brings the library.")) << node.door->output();
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(node.caller));
  node.caller.Send("1");
  ASSERT_TRUE(CallerSees(node.caller, "-= CORRECT =-"));
  node.caller.HangUp();
  EXPECT_EQ(node.door->WaitExit(5s), 0);
  EXPECT_NE(node.dir.Read("DOOR.SYS"), drop) << "the session ended in order: the drop file went back";
  EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));
}

}  // namespace
}  // namespace fenq::test
