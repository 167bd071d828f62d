// fenqnode and the sample start script with the caller on standard I/O (the
// door's STDIO option): the caller gets nothing from either, a failure goes
// to the door's log; a sysop at a shell still sees what fenqnode says.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/config_files.h"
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
  std::unique_ptr<ConsoleSession> Run(std::vector<std::string> args) {
    std::vector<std::string> argv = {"/bin/sh", std::string(FENQ_SOURCE_DIR) + "/tools/node/fenqtrv.sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<ConsoleSession>(
        ProgramOptions{argv, home.path(), {{"FENQ_HOME", home.path().string()}, {"FENQ_BIN", bin.string()}}});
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

}  // namespace
}  // namespace fenq::test
