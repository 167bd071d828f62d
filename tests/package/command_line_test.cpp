// --help and --version of every program, and that nothing else of a command
// line changed meaning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/package/program_words.h"
#include "tests/package/run_program.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// Runs each TEST_P below once per entry of AllPrograms(), so a program added to that list is held
// to the same --help and --version rules.
class CommandLine : public ::testing::TestWithParam<ProgramWords> {};

TEST_P(CommandLine, HelpNamesEveryOptionWordAndFile) {
  const ProgramWords& p = GetParam();
  TempDir dir;
  ProgramRun run = RunProgram({BuiltProgram(p.name), "--help"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  // rfind from position 0 can match only at the very start, so a result of 0 means that the output
  // begins with the usage line.
  EXPECT_EQ(run.output.rfind("usage: " + std::string(p.name), 0), 0u) << run.output;
  for (const std::string& word : p.words) EXPECT_NE(run.output.find(word), std::string::npos) << word;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "--help makes no file";
}

TEST_P(CommandLine, VersionIsTheProjectsOne) {
  const ProgramWords& p = GetParam();
  ProgramRun run = RunProgram({BuiltProgram(p.name), "--version"});
  EXPECT_EQ(run.status, 0);
  // FENQ_VERSION is a string literal joined to its neighbours at compile time. The whole output is
  // compared, so one extra line fails the test.
  EXPECT_EQ(run.output, std::string(p.name) + " (FENQ Trivia) " FENQ_VERSION "\n");
  EXPECT_EQ(run.errors, "");
}

// On a terminal, where each program would otherwise take the screen: the
// answer is plain text and no file is made.
TEST_P(CommandLine, HelpOnATerminalOpensNoScreen) {
  const ProgramWords& p = GetParam();
  TempDir dir;
  ProgramOptions options;
  options.argv = {BuiltProgram(p.name), "--help"};
  options.cwd = dir.path();
  ConsoleSession program(options);
  // The exit comes first: that no escape byte was sent can be judged only once the program has
  // finished writing.
  EXPECT_EQ(program.WaitExit(), 0);
  EXPECT_EQ(program.output().find('\x1b'), std::string::npos) << "no escape sequence, so no screen";
  EXPECT_NE(program.output().find("usage: "), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The program's name becomes the end of the test's name, where GoogleTest accepts only letters,
// digits and underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(AllPrograms()),
                         [](const ::testing::TestParamInfo<ProgramWords>& c) { return c.param.name; });

// The door reads its configuration file's name in capitals; only the exact
// words --help and --version, first, are answered.
TEST(CommandLine, OtherDoorArgumentsKeepTheirMeaning) {
  struct Case {
    std::vector<std::string> args;
    const char* shown;
  };
  // The folder is empty, so no configuration can be found and the message shows which argument was
  // taken as its name. In the last case --help comes second and is not answered.
  const Case cases[] = {
      {{}, "No configuration file given!"},
      {{"--HELP"}, "Configuration file ( --HELP ) not found!"},
      {{"missing.cfg", "--help"}, "Configuration file ( MISSING.CFG ) not found!"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ProgramOptions options;
    options.argv = {BuiltProgram("fenqtrv")};
    options.argv.insert(options.argv.end(), c.args.begin(), c.args.end());
    options.cwd = dir.path();
    ConsoleSession door(options);
    EXPECT_TRUE(door.WaitForText(c.shown)) << c.shown << "\n" << door.screen().Text();
    // The door exits with 0 even when it finds no configuration, unlike the tools below, which
    // return 2 for a wrong command line.
    EXPECT_EQ(door.WaitExit(), 0);
  }
}

TEST(CommandLine, AWrongToolCommandLineStillShowsTheUsage) {
  ProgramRun node = RunProgram({BuiltProgram("fenqnode")});
  EXPECT_EQ(node.status, 2);
  EXPECT_EQ(node.errors.rfind("usage: fenqnode NODE", 0), 0u) << node.errors;
  // The bare word help is no request for help: the usage goes to the error stream with status 2,
  // and standard output stays empty.
  ProgramRun quest = RunProgram({BuiltProgram("fenqquest"), "help"});
  EXPECT_EQ(quest.status, 2);
  EXPECT_EQ(quest.errors.rfind("usage: fenqquest compile", 0), 0u) << quest.errors;
  EXPECT_EQ(quest.output, "");
}

}  // namespace
}  // namespace fenq::test
