// DOOR32.SYS as the Linux hosts that hand over the caller's connection use
// it: the door inherits a socket, finds its number in the drop file, plays
// on it, ends in order when the caller hangs up, and leaves the file as the
// host wrote it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

// The socket pair comes first because its descriptor number has to be in the drop file before the
// door starts. The expected caller name, speed and node are the fixed values that Door32Sys
// writes.
TEST(RemoteDoor32, ASocketCallerPlaysAndHangsUp) {
  SocketCaller caller;
  // Kept in a variable because doorFd() gives -1 after CloseDoorEnd, while the log check at the
  // end still needs the number. Inheritance keeps descriptor numbers, so the door finds its socket
  // under the same one.
  const int handle = caller.doorFd();
  const std::string drop = Door32Sys(2, handle);
  RemoteNode node("door32.sys", drop);
  node.Start();
  // Only after Start, or the door would have nothing to inherit. A socket's peer sees a close when
  // the last descriptor goes, so with this copy open the caller could not notice the door's exit.
  caller.CloseDoorEnd();
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(caller));
  EXPECT_TRUE(caller.screen().Contains(kQuestion));
  caller.Send("1");
  ASSERT_TRUE(caller.Sees("-= CORRECT =-")) << caller.screen().Text();
  ASSERT_TRUE(caller.Sees("Time-Out Bar")) << caller.screen().Text();
  caller.HangUp();
  EXPECT_EQ(node.door->WaitExit(5s), 0);

  // ANSI from the emulation line, the alias as the caller's name.
  const std::string& got = caller.received();
  // Searched in the raw bytes, since these are control sequences and not text on the screen: bold
  // red on black here, then form feed, clear screen and cursor home.
  EXPECT_NE(got.find("\x1b[1;31;40m"), std::string::npos);
  EXPECT_NE(got.find("\f\x1b[2J\x1b[H"), std::string::npos);
  EXPECT_NE(node.door->output().find("(38400) ZORRO"), std::string::npos) << "the sysop's status line names the caller";
  EXPECT_NE(node.door->output().find("Carrier Dropped"), std::string::npos);
  EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));
  EXPECT_EQ(node.dir.Read("door32.sys"), drop) << "DOOR32.SYS is never rewritten";
  // The sysop's log in the door's folder.
  EXPECT_EQ(DoorLogEvents(node.dir),
            (std::vector<std::string>{
                "node 2: start: caller \"ZORRO\", DOOR32 " + (node.dir / "door32.sys").string() + ", socket " +
                    std::to_string(handle) + " at 38400, telnet",
                "node 2: carrier lost",
                "node 2: end: carrier lost; DOOR32.SYS left as the host wrote it",
            }));
}

struct HangUpCase {
  const char* intent;
  SocketCaller::Kind kind;
  bool reset;
};

// A plain close reaches the door as an end of file, a TCP reset as a read error. Both have to
// count as a lost carrier.
TEST(RemoteDoor32, EveryKindOfHangUpEndsTheDoorInOrder) {
  const HangUpCase cases[] = {
      {"a TCP caller closes", SocketCaller::Kind::Tcp, false},
      {"a TCP connection is reset", SocketCaller::Kind::Tcp, true},
      {"a socket pair closes", SocketCaller::Kind::UnixPair, false},
  };
  for (const HangUpCase& c : cases) {
    SCOPED_TRACE(c.intent);
    SocketCaller caller(c.kind);
    const std::string drop = Door32Sys(2, caller.doorFd());
    RemoteNode node("DOOR32.SYS", drop);
    node.Start();
    caller.CloseDoorEnd();
    // Shows that the door is up and using the socket, so the hang-up falls in the session and not
    // in the start-up.
    ASSERT_TRUE(caller.Sees("Press any key to continue.")) << caller.screen().Text();
    caller.HangUp(c.reset);
    EXPECT_EQ(node.door->WaitExit(5s), 0);
    EXPECT_NE(node.door->output().find("Carrier Dropped"), std::string::npos);
    EXPECT_EQ(node.dir.Read("DOOR32.SYS"), drop);
  }
}

// The node is built with an empty drop file first, because the tty to open belongs to the node's
// own caller line. The file is then written again with the descriptor's number, before Start.
TEST(RemoteDoor32, ATtyHandleIsPutRawAndGivenBackAsFound) {
  RemoteNode node("DOOR32.SYS", "");
  int tty = open(node.caller.slavePath().c_str(), O_RDWR | O_NOCTTY);  // inherited by the door
  ASSERT_GE(tty, 0);
  const std::string drop = Door32Sys(1, tty);
  node.dir.Write("DOOR32.SYS", drop);
  node.Start();
  close(tty);
  CallerLine& caller = node.caller;
  ASSERT_TRUE(CallerSees(caller, "Press any key to continue.")) << caller.screen().Text();
  // Modes belong to the terminal and not to one descriptor, so the caller's side can read what the
  // door has set.
  termios during = caller.Termios();
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw while the door has the line";
  caller.Send(" ");
  ASSERT_TRUE(CallerSees(caller, "[Q] Quit Game")) << caller.screen().Text();
  caller.Send("Q");
  ASSERT_TRUE(CallerSees(caller, "Thanks for playing")) << caller.screen().Text();
  EXPECT_EQ(node.door->WaitExit(), 0);
  EXPECT_TRUE(SameTermios(node.callerAtStart, caller.Termios())) << "the tty's modes are given back";
  EXPECT_EQ(node.dir.Read("DOOR32.SYS"), drop);
  std::vector<std::string> log = DoorLogEvents(node.dir);
  // back() on an empty vector is undefined, so an empty log has to end the test here.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "node 2: end: the caller left; DOOR32.SYS left as the host wrote it");
}

TEST(RemoteDoor32, AHandleOfTheWrongKindStopsTheDoorAndIsNeverWrittenTo) {
  // A host's mix-up: the handle is some file of the host's, open for
  // reading and writing and inherited by the door.
  TempDir hosts;
  hosts.Write("users.dat", "the host's own data\n");
  // Opened without O_CLOEXEC so that the door inherits it, and with write access so that a stray
  // write would really change the file.
  int file = open((hosts / "users.dat").c_str(), O_RDWR);
  ASSERT_GE(file, 0);
  RemoteNode node("DOOR32.SYS", Door32Sys(2, file));
  node.Start();
  close(file);
  EXPECT_EQ(node.door->WaitExit(5s), 0);
  const std::string wrong = "comm type 2 needs a socket, and handle " + std::to_string(file) + " is a regular file";
  EXPECT_TRUE(node.door->WaitForText("comm type 2 needs a socket")) << node.door->screen().Text();
  EXPECT_EQ(hosts.Read("users.dat"), "the host's own data\n") << "not read as keys, not written to";
  EXPECT_EQ(DoorLogEvents(node.dir),
            std::vector<std::string>{"node 2: start-up failed: Drop file ( DOOR32.SYS ): " + wrong + "!"});
}

TEST(RemoteDoor32, ASocketGivenAsATerminalTellsTheCallerTheDoorIsNotAvailable) {
  SocketCaller caller;
  RemoteNode node("DOOR32.SYS", Door32Sys(1, caller.doorFd()));
  node.Start();
  caller.CloseDoorEnd();
  EXPECT_EQ(node.door->WaitExit(5s), 0);
  // The door has already exited, but what it sent before closing stays queued in the socket.
  // Receives looks for the bytes before it acts on the end of file, so it still finds them.
  EXPECT_TRUE(caller.Receives("This door is not available right now.\r\n"));
  EXPECT_TRUE(node.door->WaitForText("comm type 1 needs a terminal")) << node.door->screen().Text();
}

TEST(RemoteDoor32, AHandleThatIsNotOpenStopsTheDoorAtOnce) {
  // The test counts on 250 being far above the descriptors in use, so that the door inherits
  // nothing under that number.
  RemoteNode node("DOOR32.SYS", Door32Sys(2, 250));
  node.Start();
  EXPECT_EQ(node.door->WaitExit(5s), 0);
  EXPECT_TRUE(node.door->WaitForText("comm handle 250 is not open in the door")) << node.door->screen().Text();
  EXPECT_EQ(node.dir.Read("DOOR32.SYS"), Door32Sys(2, 250));
}

}  // namespace
}  // namespace fenq::test
