// A host's SIGTERM or SIGHUP in the door's first moments, before or while
// it reads its files: the door still ends in order with exit code 0. Before
// the drop file is read it reads nothing and writes nothing back; once it
// has read it, the signal is a lost carrier and the file goes back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

ProgramOptions DoorOptions(const RemoteNode& node) {
  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg"};
  options.cwd = node.dir.path();
  return options;
}

// A host that starts its doors from a thread with the hang-up signals
// blocked, and a signal that has already come: the door takes it at once.
TEST(EarlySignals, ASignalPendingAtTheStartEndsTheDoorBeforeItReadsTheDropFile) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGHUP");
    const std::string drop = DoorSysFile({});
    RemoteNode node("DOOR.SYS", drop);
    ProgramOptions options = DoorOptions(node);
    options.pendingSignal = sig;
    node.door = std::make_unique<ConsoleSession>(options);
    EXPECT_EQ(node.door->WaitExit(5s), 0);
    const std::string name = sig == SIGTERM ? "SIGTERM" : "SIGHUP";
    EXPECT_NE(node.door->output().find("Stopped by the BBS (" + name + ") before the drop file was read."),
              std::string::npos)
        << node.door->output();
    EXPECT_EQ(node.dir.Read("DOOR.SYS"), drop) << "a file not read is not written back";
    EXPECT_TRUE(SameTermios(node.callerAtStart, node.caller.Termios()));
    EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));
  }
}

// True once the process catches both SIGHUP and SIGTERM (its SigCgt mask).
bool CatchesHangups(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    const unsigned long long both = (1ull << (SIGHUP - 1)) | (1ull << (SIGTERM - 1));
    return (mask & both) == both;
  }
  return false;
}

// The process runs the program (no longer the harness's child before exec):
// its first argument is the program's path. /proc/<pid>/cmdline is open to
// every user, also for a door that has made itself non-dumpable (its exe
// link is not).
bool Runs(pid_t pid, const std::string& program) {
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string first;
  std::getline(cmdline, first, '\0');
  return first == program;
}

// The signal sent the moment the door catches it, many times over: it lands
// anywhere in the start-up, before the drop file is read or after. Every
// run ends with exit code 0, and the drop file is either the host's own or
// the door's whole 31-line write-back.
TEST(EarlySignals, ASignalAtOnceAfterTheStartAlwaysEndsTheDoorInOrder) {
  const std::string door = BuiltProgram("fenqtrv");
  for (int run = 0; run < 40; ++run) {
    const int sig = run % 2 ? SIGHUP : SIGTERM;
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string drop = DoorSysFile({});
    RemoteNode node("DOOR.SYS", drop);
    node.door = std::make_unique<ConsoleSession>(DoorOptions(node));
    const pid_t pid = node.door->pid();
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!(Runs(pid, door) && CatchesHangups(pid)) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    kill(pid, sig);
    ASSERT_EQ(node.door->WaitExit(5s), 0) << node.door->output();
    const std::string after = node.dir.Read("DOOR.SYS");
    if (after != drop) {
      std::vector<std::string> lines = FileLines(after);
      ASSERT_EQ(lines.size(), 31u) << after;
      EXPECT_EQ(lines[0], "COM1:");
      EXPECT_EQ(lines[9], "JOHN SMITH");
    }
    EXPECT_TRUE(SameTermios(node.callerAtStart, node.caller.Termios()));
  }
}

}  // namespace
}  // namespace fenq::test
