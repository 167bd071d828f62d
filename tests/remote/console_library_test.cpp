// The terminfo library is the console's alone: a door without a console
// never loads it, one with a console loads it and no curses, and a door that
// cannot draw on its console (the library cannot be loaded, or TERM names a
// terminal that cannot be drawn on) says why there and plays on with the
// caller.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

TEST(ConsoleLibrary, OnlyADoorWithAConsoleLoadsTheTerminfoLibrary) {
  for (bool console : {false, true}) {
    SCOPED_TRACE(console ? "with a console" : "without one");
    RemoteNode node("DOOR.SYS", DoorSysFile({}));
    node.door = std::make_unique<ConsoleSession>(DoorOptions(node, console));
    ASSERT_TRUE(CallerSees(node.caller, "Press any key to continue."));
    const std::string mapped = MappedFiles(node.door->pid());
    EXPECT_EQ(mapped.find("libtinfo") != std::string::npos, console) << mapped;
    EXPECT_EQ(mapped.find("libncursesw"), std::string::npos) << "curses' screen is never loaded\n" << mapped;
    node.caller.HangUp();
    EXPECT_EQ(node.door->WaitExit(5s), 0);
  }
}

TEST(ConsoleLibrary, ADoorThatCannotDrawOnItsConsoleSaysWhyAndPlaysOn) {
  // The package is named only where the library is what is missing.
  const std::string package = "The libtinfo6 package brings the library.";
  struct Case {
    const char* intent;
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> said;
    bool namesThePackage;
  } cases[] = {
      {"its terminfo library cannot be loaded",
       {{"LD_LIBRARY_PATH", FENQ_UNUSABLE_TINFO_DIR}},
       {"The local console is not shown: libtinfo.so.6 cannot be loaded", package},
       true},
      {"a terminal that cannot move its cursor",
       {{"TERM", "dumb"}},
       {"The local console is not shown: TERM=dumb names a terminal that cannot move its cursor."},
       false},
      {"a terminal the database does not know",
       {{"TERM", "fenq-no-such-terminal"}},
       {"The local console is not shown: TERM=fenq-no-such-terminal is not in the terminal database"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intent);
    const std::string drop = DoorSysFile({});
    RemoteNode node("DOOR.SYS", drop);
    ProgramOptions options = DoorOptions(node, true);
    options.env = c.env;
    node.door = std::make_unique<ConsoleSession>(options);
    // The message may name the library's path, so where the screen wraps it
    // depends on the build folder: it is looked for in what the door wrote.
    const auto said = [&](std::string_view text) {
      return node.door->WaitUntil([&](const VtScreen&) { return node.door->output().find(text) != std::string::npos; });
    };
    for (const std::string& text : c.said) EXPECT_TRUE(said(text)) << node.door->output();
    EXPECT_EQ(node.door->output().find("package") != std::string::npos, c.namesThePackage) << node.door->output();
    ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(node.caller));
    node.caller.Send("1");
    ASSERT_TRUE(CallerSees(node.caller, "-= CORRECT =-"));
    EXPECT_EQ(MappedFiles(node.door->pid()).find("libncursesw"), std::string::npos);
    node.caller.HangUp();
    EXPECT_EQ(node.door->WaitExit(5s), 0);
    EXPECT_NE(node.dir.Read("DOOR.SYS"), drop) << "the session ended in order: the drop file went back";
    EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));
  }
}

}  // namespace
}  // namespace fenq::test
