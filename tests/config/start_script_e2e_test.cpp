// fenqnode and the sample start script with the caller on standard I/O (the
// door's STDIO option): the caller gets nothing from either, a failure goes
// to the door's log; a sysop at a shell still sees what fenqnode says.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/config_files.h"
#include "tests/support/local_game.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// A door folder with the sysop's set-up for node 1 done, its drop file
// named DOOR.SYS in that folder.
void SetUpNode1(const TempDir& dir) {
  SaveSiteConfig(dir.path(), SiteTexts{"Test BBS", "Jane", "Doe", ""});
  NodeFile f;
  f.Open(dir.path());
  NodeConfig n;
  SetDropFilePath(n, "DOOR.SYS");
  f.WriteNodeConfig(1, n);
}

// The lines of FENQTRV.LOG without their date and time.
std::vector<std::string> LogEvents(const TempDir& dir) {
  std::vector<std::string> out;
  std::string text = dir.Read("FENQTRV.LOG");
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    out.push_back(line.size() > 20 ? line.substr(20) : "(malformed) " + line);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

std::string WithoutCr(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(FenqNode, QuietSaysNothingAndLogsAFailure) {
  TempDir dir;
  // The pty is standard input, output and error at once, as a host's is.
  ConsoleSession missing({{BuiltProgram("fenqnode"), "--quiet", "1"}, dir.path(), {}});
  EXPECT_EQ(missing.WaitExit(), 1);
  EXPECT_EQ(missing.output(), "");
  EXPECT_EQ(LogEvents(dir), std::vector<std::string>{"node 1: fenqnode: FQ.CFG not found: run fenqcfg here first "
                                                     "and save the BBS and sysop names"});
  SetUpNode1(dir);
  ConsoleSession written({{BuiltProgram("fenqnode"), "--quiet", "1"}, dir.path(), {}});
  EXPECT_EQ(written.WaitExit(), 0);
  EXPECT_EQ(written.output(), "");
  EXPECT_EQ(dir.Read("NODE1.CFG"), "DOOR.SYS\r\nTest BBS\r\nJane\r\nDoe\r\n");
  EXPECT_EQ(LogEvents(dir).size(), 1u) << "nothing logged on success";
}

TEST(FenqNode, ASysopAtAShellSeesWhatItDid) {
  TempDir dir;
  ConsoleSession missing({{BuiltProgram("fenqnode"), "1"}, dir.path(), {}});
  EXPECT_EQ(missing.WaitExit(), 1);
  EXPECT_TRUE(missing.screen().Contains("fenqnode: FQ.CFG not found")) << missing.screen().Text();
  SetUpNode1(dir);
  ConsoleSession written({{BuiltProgram("fenqnode"), "1"}, dir.path(), {}});
  EXPECT_EQ(written.WaitExit(), 0);
  EXPECT_TRUE(written.screen().Contains("fenqnode: wrote")) << written.screen().Text();
  EXPECT_FALSE(fs::exists(dir / "FENQTRV.LOG"));
}

class StartScript : public ::testing::Test {
 protected:
  StartScript() {
    fs::create_directories(bin);
    fs::create_symlink(fs::absolute(BuiltProgram("fenqtrv")), bin / "fenqtrv");
    fs::create_symlink(fs::absolute(BuiltProgram("fenqnode")), bin / "fenqnode");
  }
  // The script from the source tree, the programs named by FENQ_BIN.
  std::unique_ptr<ConsoleSession> Run(const std::vector<std::string>& args) {
    return RunScript(std::string(FENQ_SOURCE_DIR) + "/tools/node/fenqtrv.sh", args, {{"FENQ_BIN", bin.string()}});
  }
  std::unique_ptr<ConsoleSession> RunScript(const std::string& script, const std::vector<std::string>& args,
                                            std::vector<std::pair<std::string, std::string>> env) {
    std::vector<std::string> argv = {"/bin/sh", script};
    argv.insert(argv.end(), args.begin(), args.end());
    env.emplace_back("FENQ_HOME", home.path().string());
    return std::make_unique<ConsoleSession>(ProgramOptions{argv, home.path(), env});
  }
  TempDir home;
  TempDir binDir;
  fs::path bin = binDir / "bin";
};

TEST_F(StartScript, OnStdioTheCallerGetsOnlyWhatTheDoorSends) {
  if (!fs::exists(BuiltProgram("fenqtrv"))) GTEST_SKIP() << "fenqtrv is not built";
  SetUpNode1(home);
  // No DOOR.SYS: the door stops at start-up, so all the caller can get is
  // the door's one line.
  auto run = Run({"1", "stdio"});
  EXPECT_EQ(run->WaitExit(), 0);
  EXPECT_EQ(WithoutCr(run->output()), "This door is not available right now.\n");
  EXPECT_TRUE(fs::exists(home / "NODE1.CFG"));
  std::vector<std::string> log = LogEvents(home);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "node -: start-up failed: Could not find ( DOOR.SYS )!");
}

TEST_F(StartScript, OnStdioAFenqNodeFailureReachesOnlyTheLog) {
  auto run = Run({"1", "DOORSYS", "STDIO"});
  EXPECT_EQ(run->WaitExit(), 1);
  EXPECT_EQ(run->output(), "");
  EXPECT_EQ(LogEvents(home), std::vector<std::string>{"node 1: fenqnode: FQ.CFG not found: run fenqcfg here first "
                                                      "and save the BBS and sysop names"});
}

// Copied out of the package's share folder into a folder of its own, as a
// sysop does, the script finds the programs on the PATH.
TEST_F(StartScript, ACopyFindsTheProgramsOnThePath) {
  if (!fs::exists(BuiltProgram("fenqtrv"))) GTEST_SKIP() << "fenqtrv is not built";
  SetUpNode1(home);
  TempDir copyDir;
  fs::copy_file(fs::path(FENQ_SOURCE_DIR) / "tools/node/fenqtrv.sh", copyDir / "fenqtrv.sh");
  auto run = RunScript((copyDir / "fenqtrv.sh").string(), {"1", "STDIO"}, {{"PATH", bin.string() + ":/usr/bin:/bin"}});
  EXPECT_EQ(run->WaitExit(), 0);
  EXPECT_EQ(WithoutCr(run->output()), "This door is not available right now.\n") << "the door ran";
  EXPECT_EQ(home.Read("NODE1.CFG"), "DOOR.SYS\r\nTest BBS\r\nJane\r\nDoe\r\n") << "fenqnode ran";

  // With the programs nowhere the script says so; on a machine with the
  // package installed they are on every PATH.
  if (fs::exists("/usr/bin/fenqnode") || fs::exists("/bin/fenqnode")) return;
  auto nowhere = RunScript((copyDir / "fenqtrv.sh").string(), {"1"}, {{"PATH", "/usr/bin:/bin"}});
  EXPECT_EQ(nowhere->WaitExit(), 127);
  EXPECT_TRUE(nowhere->screen().Contains("fenqnode and fenqtrv are not beside the script")) << nowhere->screen().Text();
}

// A host's drop-file path is longer than the 40 characters of Node.cfg: the
// host hands it over on the command line, and the door reads that file and
// writes it back.
TEST_F(StartScript, ALongDropFilePathFromTheCommandLineReachesTheDoor) {
  if (!fs::exists(BuiltProgram("fenqtrv"))) GTEST_SKIP() << "fenqtrv is not built";
  SaveSiteConfig(home.path(), SiteTexts{"Test BBS", "Jane", "Doe", ""});
  fs::copy_file(fs::path(FENQ_BUILD_DIR) / "FTRV1.DAT", home / "FTRV1.DAT");
  const std::string start = (home / "drop" / "node1" / "").string();
  const std::size_t pad = 120 - start.size() - std::string("/DOOR.SYS").size();
  ASSERT_GT(start.size() + 20, std::size_t{40});
  ASSERT_LT(start.size(), std::size_t{100});
  const fs::path drop = home / "drop" / "node1" / std::string(pad, 'd') / "DOOR.SYS";
  ASSERT_EQ(drop.string().size(), 120u);
  fs::create_directories(drop.parent_path());
  fs::copy_file(fs::path(FENQ_SOURCE_DIR) / "data/sample-door/DOOR.SYS", drop);
  const fs::file_time_type before = fs::last_write_time(drop) - 1h;
  fs::last_write_time(drop, before);

  auto run = Run({"1", "--drop-file", drop.string()});
  LocalGame game;
  game.atTitle = [](const VtScreen& screen) {
    EXPECT_TRUE(screen.Contains("Sample Caller")) << "the caller of the long path's DOOR.SYS";
  };
  ASSERT_NO_FATAL_FAILURE(PlayLocalGame(*run, game));
  EXPECT_EQ(run->WaitExit(), 0);
  EXPECT_EQ(home.Read("NODE1.CFG"), drop.string() + "\r\nTest BBS\r\nJane\r\nDoe\r\n");
  EXPECT_NE(fs::last_write_time(drop), before) << "DOOR.SYS written back";
  std::vector<std::string> log = LogEvents(home);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find(drop.string()), std::string::npos) << log.front();
  EXPECT_NE(log.back().find("drop file written back"), std::string::npos) << log.back();
}

// The path is one word, of any length, but never a second line of the
// door's configuration file, nor anything a host's token left empty.
TEST_F(StartScript, ADropFilePathThatWouldBreakTheFileIsRefused) {
  SaveSiteConfig(home.path(), SiteTexts{"Test BBS", "Jane", "Doe", ""});
  struct Case {
    const char* intent;
    std::vector<std::string> args;
    int exit;
    const char* shown;
  } cases[] = {
      {"a line break in the path", {"1", "--drop-file", "DOOR.SYS\nEvil BBS"}, 1, "holds a control character"},
      {"a carriage return", {"1", "--drop-file", "DOOR.SYS\r"}, 1, "holds a control character"},
      {"an empty token", {"1", "--drop-file", ""}, 1, "the drop-file path given is empty"},
      {"no path after the flag", {"1", "--drop-file"}, 2, "usage:"},
      {"a path longer than Linux takes", {"1", "--drop-file", std::string(5000, 'p')}, 1, "more than the 4095"},
  };
  for (const Case& c : cases) {
    auto run = Run(c.args);
    EXPECT_EQ(run->WaitExit(), c.exit) << c.intent;
    EXPECT_TRUE(run->screen().Contains(c.shown)) << c.intent << "\n" << run->screen().Text();
    EXPECT_FALSE(fs::exists(home / "NODE1.CFG")) << c.intent;
  }
}

}  // namespace
}  // namespace fenq::test
