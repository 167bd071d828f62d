// The STDIO option as a Linux BBS host uses it: the caller is already on the
// door's standard input and output, a pty the host left in cooked mode, and
// the drop file's port and speed lines describe no real port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

std::string HostDoorSys() {
  DoorSysCaller caller;
  caller.port = "COM0:";
  caller.speed = "0";
  return DoorSysFile(caller);
}

// A lock at 1 bit/s on a line the host handed over: the line keeps its
// speed, and the caller is on it. (A speed of 1 once stood for a local
// session, and the caller got nothing at all.)
TEST(RemoteStdio, ALockOfOneLeavesTheCallerOnTheLine) {
  RemoteNode node("DOOR.SYS", HostDoorSys());
  node.Start({"STDIO", "LOCKED:1"});
  ConsoleSession& door = *node.door;
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(StdioSideOf(door)));
  ASSERT_NO_FATAL_FAILURE(RightAnswerThenTheTable(StdioSideOf(door)));
  door.Type(" ");
  EXPECT_EQ(door.WaitExit(), 0);
}

TEST(RemoteStdio, CallerOnStandardIoPlaysAGame) {
  RemoteNode node("DOOR.SYS", HostDoorSys());
  node.Start({"STDIO"});
  ConsoleSession& door = *node.door;
  // The caller's Ctrl-C is a key like any other, not a signal.
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(StdioSideOf(door), "\x03"));
  ASSERT_NO_FATAL_FAILURE(RightAnswerThenTheTable(StdioSideOf(door)));
  door.Type(" ");
  EXPECT_EQ(door.WaitExit(), 0);

  const std::string& got = door.output();
  // A remote session in ANSI, despite COM0: and a speed of 0.
  EXPECT_NE(got.find("\x1b[1;31;40m"), std::string::npos);
  EXPECT_NE(got.find('\f'), std::string::npos);
  EXPECT_NE(got.find("Thanks for playing"), std::string::npos);
  // Headless: no console screen is drawn on the caller's terminal.
  EXPECT_EQ(got.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
  EXPECT_EQ(got.find("Vivi Voduvu"), std::string::npos) << "no status line";
  // Raw while the door ran (no echo of the keys), cooked again afterwards.
  EXPECT_EQ(got.find("^C"), std::string::npos);
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));

  std::vector<std::string> lines = FileLines(node.dir.Read("DOOR.SYS"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "COM0:");
  EXPECT_EQ(lines[1], " 0 ");
  EXPECT_EQ(lines[9], "JOHN SMITH");
}

TEST(RemoteStdio, HangUpSignalEndsInOrderAndGivesTheModesBack) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  node.Start({"DOORSYS", "stdio"});
  ConsoleSession& door = *node.door;
  ASSERT_TRUE(StdioCallerSees(door, "Press any key to continue."));
  kill(door.pid(), SIGHUP);
  EXPECT_EQ(door.WaitExit(5s), 0);
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));
  std::vector<std::string> lines = FileLines(node.dir.Read("DOOR.SYS"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[1], " 38400 ");
}

// What the caller's terminal got, without the CR a cooked pty adds
// before each LF.
std::string WithoutCr(std::string text) {
  std::erase(text, '\r');
  return text;
}

struct FailureCase {
  const char* intent;
  std::string dropBytes;          // DOOR.SYS; none when empty
  std::vector<std::string> argv;  // after the program's name
  std::string logged;
};

TEST(RemoteStdio, AStartUpFailureShowsTheCallerOneNeutralLineAndLogsTheRest) {
  const FailureCase cases[] = {
      {"the drop file is missing",
       "",
       {"door.cfg", "DOORSYS", "STDIO"},
       "start-up failed: Could not find ( DOOR.SYS )!"},
      {"a short drop file",
       "COM0:\r\n0\r\n",
       {"door.cfg", "STDIO"},
       "start-up failed: Drop file ( DOOR.SYS ) is incomplete: 31 lines expected, 2 found!"},
      {"no configuration file: STDIO is known from the command line",
       HostDoorSys(),
       {"nosuch.cfg", "stdio"},
       "start-up failed: Configuration file ( NOSUCH.CFG ) not found!"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.intent);
    RemoteNode node("DOOR.SYS", c.dropBytes);
    std::filesystem::remove(node.dir / "DOOR.SYS");
    if (!c.dropBytes.empty()) node.dir.Write("DOOR.SYS", c.dropBytes);
    ProgramOptions options;
    options.argv = {BuiltProgram("fenqtrv")};
    options.argv.insert(options.argv.end(), c.argv.begin(), c.argv.end());
    options.cwd = node.dir.path();
    ConsoleSession door(options);
    EXPECT_EQ(door.WaitExit(), 0);
    // The host's pty is the door's standard input, output and error: the
    // caller sees the one line and nothing of the sysop's.
    EXPECT_EQ(WithoutCr(door.output()), "This door is not available right now.\n");
    std::vector<std::string> log = DoorLogEvents(node.dir);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "node -: " + c.logged);
    EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));
  }
}

// The door started as a host with a socket on standard input and output
// and standard error into a file of its own; the exit code.
int RunDoorOnSocket(int socket, const std::filesystem::path& cwd, const std::filesystem::path& errors,
                    const std::vector<std::string>& args) {
  pid_t pid = StartDoorOnConnection(socket, cwd, errors, args);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(RemoteStdio, TheDetailsGoToStandardErrorWhenItIsNotTheCallersLine) {
  TempDir dir;
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  EXPECT_EQ(RunDoorOnSocket(pair[1], dir.path(), dir / "errors.txt", {"door.cfg", "STDIO"}), 0);
  close(pair[1]);
  std::string got;
  char buf[512];
  for (ssize_t n; (n = read(pair[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  close(pair[0]);
  EXPECT_EQ(got, "This door is not available right now.\r\n");
  EXPECT_EQ(dir.Read("errors.txt"), "Could not find ( DOOR.SYS )!\n");
  EXPECT_EQ(DoorLogEvents(dir), std::vector<std::string>{"node -: start-up failed: Could not find ( DOOR.SYS )!"});
}

TEST(RemoteStdio, ACallerGoneBeforeTheFailureIsToldDoesNotKillTheDoor) {
  TempDir dir;
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  close(pair[0]);  // the caller hung up at once: a write gets EPIPE and SIGPIPE
  EXPECT_EQ(RunDoorOnSocket(pair[1], dir.path(), dir / "errors.txt", {"door.cfg", "STDIO"}), 0);
  close(pair[1]);
  EXPECT_EQ(DoorLogEvents(dir), std::vector<std::string>{"node -: start-up failed: Could not find ( DOOR.SYS )!"});
}

}  // namespace
}  // namespace fenq::test
