// Telnet on the caller's line. A DOOR32.SYS comm type 2 socket is the
// caller's own telnet connection, handed over by a host that negotiated with
// the client already: the door takes the client's commands out of its keys,
// answers its requests, doubles every 255 it sends and proposes nothing. A
// host that passes a clean byte stream says NOTELNET. And the TELNET option
// on standard I/O is a bare TCP listener (inetd, a systemd socket, socat)
// wired straight to the door: a stock telnet client is taken into character
// mode by the door itself and plays without ever pressing Enter.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/question_record.h"
#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
namespace fs = std::filesystem;

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The node's one question, with a byte 255 (code page 437's no-break space)
// in its second answer: the one byte telnet must double.
void WriteQuestionWith255(const TempDir& dir) {
  QuestionRecord q;
  q.QuestionText = kQuestion;
  q.CorrectAnswer = 1;
  q.Answer1 = "Seine";
  q.Answer2 = "Rhine\xff";
  q.Answer3 = "Loire";
  dir.Write("FTRV1.DAT", q.ToBytes());
}

TEST(RemoteTelnet, ASocketCallerWhoNegotiatesPlaysAndHangsUp) {
  SocketCaller caller;
  const int handle = caller.doorFd();
  const std::string drop = Door32Sys(2, handle);
  RemoteNode node("DOOR32.SYS", drop);
  WriteQuestionWith255(node.dir);
  node.Start();
  caller.CloseDoorEnd();
  // What a client says on its own: WILL TERMINAL-TYPE, WILL NAWS, DO ECHO,
  // the last split between two reads.
  caller.Send("\xff\xfb\x18\xff\xfb\x1f\xff\xfd");
  caller.Send("\x01");
  ASSERT_TRUE(caller.Sees("Press any key to continue.")) << caller.screen().Text();
  ASSERT_TRUE(caller.Receives("\xff\xfe\x18")) << "DONT TERMINAL-TYPE";
  ASSERT_TRUE(caller.Receives("\xff\xfe\x1f")) << "DONT NAWS";
  ASSERT_TRUE(caller.Receives("\xff\xfb\x01")) << "WILL ECHO";
  caller.Send(" ");
  ASSERT_TRUE(caller.Sees("[Q] Quit Game")) << caller.screen().Text();
  caller.Send("2");
  ASSERT_TRUE(caller.Sees("Time-Out Bar")) << caller.screen().Text();

  // A window size whose bytes are digits, and DO SUPPRESS-GO-AHEAD, at a
  // question: had any of it become a key, the question would be answered.
  const std::string digitsReport = "\xff\xfa\x1f\x00\x32\x00\x33\xff\xf0"s;  // 50 x 51: "2" and "3"
  caller.Send(digitsReport + "\xff\xfd\x03");
  ASSERT_TRUE(caller.Receives("\xff\xfb\x03")) << "WILL SUPPRESS-GO-AHEAD, once asked";
  caller.Send("1");
  ASSERT_TRUE(caller.Sees("Correct:  1")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("In-Correct: 0")) << caller.screen().Text();

  // Enter as telnet sends it, CR NUL, here in two reads: one wrong answer.
  ASSERT_TRUE(caller.Sees("Time-Out Bar")) << caller.screen().Text();
  caller.Send("\r");
  caller.Send("\0"s);
  ASSERT_TRUE(caller.Sees("In-Correct: 1")) << caller.screen().Text();
  ASSERT_TRUE(caller.Sees("Time-Out Bar")) << caller.screen().Text();
  caller.Send("1");
  ASSERT_TRUE(caller.Sees("Correct:  2")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("In-Correct: 1")) << caller.screen().Text();
  caller.HangUp();
  EXPECT_EQ(node.door->WaitExit(5s), 0);

  const std::string& got = caller.received();
  EXPECT_EQ(Count(got, "-= IN-CORRECT =-"), 1);
  EXPECT_NE(got.find("Rhine\xff\xff "), std::string::npos) << "255 doubled";
  EXPECT_EQ(got.find("Rhine\xff "), std::string::npos);
  EXPECT_EQ(got.find("\xff\xfb\x03"), got.rfind("\xff\xfb\x03")) << "nothing proposed of the door's own accord";
  EXPECT_NE(node.door->output().find("Carrier Dropped"), std::string::npos);
  EXPECT_EQ(node.dir.Read("DOOR32.SYS"), drop) << "DOOR32.SYS is never rewritten";
  EXPECT_EQ(DoorLogEvents(node.dir),
            (std::vector<std::string>{
                "node 2: start: caller \"ZORRO\", DOOR32 " + (node.dir / "DOOR32.SYS").string() + ", socket " +
                    std::to_string(handle) + " at 38400, telnet",
                "node 2: carrier lost",
                "node 2: end: carrier lost; DOOR32.SYS left as the host wrote it",
            }));
}

TEST(RemoteTelnet, ACallerWhoStopsReadingEndsTheDoorInOrder) {
  SocketCaller caller;
  const std::string drop = Door32Sys(2, caller.doorFd());
  RemoteNode node("DOOR32.SYS", drop);
  node.Start();
  caller.CloseDoorEnd();
  ASSERT_TRUE(caller.Sees("Press any key to continue.")) << caller.screen().Text();
  caller.StopReading();
  caller.Send(" ");  // the menu the door then draws meets EPIPE
  EXPECT_EQ(node.door->WaitExit(5s), 0) << "ended in order, not by SIGPIPE";
  EXPECT_NE(node.door->output().find("Carrier Dropped"), std::string::npos);
  EXPECT_EQ(node.dir.Read("DOOR32.SYS"), drop);
  std::vector<std::string> log = DoorLogEvents(node.dir);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "node 2: end: carrier lost; DOOR32.SYS left as the host wrote it");
}

TEST(RemoteTelnet, ASynchIsNoKey) {
  SocketCaller caller(SocketCaller::Kind::Tcp);
  RemoteNode node("DOOR32.SYS", Door32Sys(2, caller.doorFd()));
  node.Start();
  caller.CloseDoorEnd();
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(caller));
  // A client's "send synch": IAC in the stream, the DM after it as urgent
  // data; then the caller's answer.
  caller.Send("\xff");
  caller.SendUrgent('\xf2');
  caller.Send("1");
  ASSERT_TRUE(caller.Sees("-= CORRECT =-")) << caller.screen().Text();
  caller.HangUp();
  EXPECT_EQ(node.door->WaitExit(5s), 0);
}

TEST(RemoteTelnet, NotelnetLeavesAHostsCleanSocketAlone) {
  SocketCaller caller;
  const std::string drop = Door32Sys(2, caller.doorFd());
  RemoteNode node("DOOR32.SYS", drop);
  WriteQuestionWith255(node.dir);
  node.Start({"NOTELNET"});
  caller.CloseDoorEnd();
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(caller));
  EXPECT_NE(caller.received().find("Rhine\xff "), std::string::npos) << "255 sent once";
  caller.Send("1");
  ASSERT_TRUE(caller.Sees("-= CORRECT =-")) << caller.screen().Text();
  caller.HangUp();
  EXPECT_EQ(node.door->WaitExit(5s), 0);
  EXPECT_EQ(caller.received().find("\xff\xff"), std::string::npos);
  EXPECT_EQ(node.dir.Read("DOOR32.SYS"), drop);
}

// A TCP listener on the loopback, on a port the kernel picks.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 1) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
      throw std::runtime_error("tcp listener");
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() { Close(); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  int port() const { return port_; }
  // The next connection, or -1 when none came in time.
  int Accept(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return -1;
    return accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The door as inetd, or systemd with Accept=yes, starts it: the accepted
// connection is its standard input and output, standard error a file.
class InetdDoor {
 public:
  InetdDoor(int connection, const fs::path& cwd, const std::vector<std::string>& args) {
    pid_ = StartDoorOnConnection(connection, cwd, cwd / "errors.txt", args);
  }
  ~InetdDoor() {
    if (pid_ > 0 && !exit_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  InetdDoor(const InetdDoor&) = delete;
  InetdDoor& operator=(const InetdDoor&) = delete;

  std::optional<int> WaitExit(std::chrono::milliseconds timeout) {
    if (exit_ || pid_ <= 0) return exit_;
    // A process descriptor turns readable when the child ends.
    int ended = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    pollfd p{ended, POLLIN, 0};
    if (ended >= 0) poll(&p, 1, static_cast<int>(timeout.count()));
    if (ended >= 0) close(ended);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_)
      exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exit_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_;
};

// A port nobody listens on just now, for a listener of another program.
int FreePort() {
  Listener probe;
  return probe.port();
}

constexpr const char* kTelnet = "/usr/bin/telnet";
constexpr const char* kSocat = "/usr/bin/socat";

// A folder for a bare listener: one static DOOR32.SYS for every caller
// (never rewritten, so any number may share it), comm type 0: STDIO wins.
struct ListenerNode {
  ListenerNode() {
    dir.Write("NODE1.CFG", "DOOR32.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
    dir.Write("DOOR32.SYS", drop);
    WriteQuestionWith255(dir);
  }
  TempDir dir;
  const std::string drop = "0\n-1\n38400\nsocat\n1\nTelnet Guest\n\n10\n60\n1\n1\n";
};

enum class Wiring { Inetd, Socat };

struct ListenerCase {
  const char* intent;
  Wiring wiring;
};

TEST(RemoteTelnet, AStockTelnetClientPlaysWithoutPressingEnter) {
  ASSERT_TRUE(fs::exists(kTelnet)) << "telnet is missing: scripts/install-deps installs it";
  ASSERT_TRUE(fs::exists(kSocat)) << "socat is missing: scripts/install-deps installs it";
  const ListenerCase cases[] = {
      {"the connection handed over as inetd and systemd's Accept=yes do", Wiring::Inetd},
      {"the README's socat line", Wiring::Socat},
  };
  for (const ListenerCase& c : cases) {
    SCOPED_TRACE(c.intent);
    ListenerNode node;
    const std::vector<std::string> words = {"STDIO", "TELNET", "ASKNAME", "UTF8"};
    std::unique_ptr<ConsoleSession> socat;
    std::unique_ptr<InetdDoor> door;
    std::unique_ptr<ConsoleSession> telnet;
    auto startTelnet = [&](int port) {
      ProgramOptions client;
      client.argv = {kTelnet, "127.0.0.1", std::to_string(port)};
      client.cwd = node.dir.path();
      telnet = std::make_unique<ConsoleSession>(client);
    };
    if (c.wiring == Wiring::Inetd) {
      Listener listener;
      startTelnet(listener.port());
      int connection = listener.Accept(10s);
      ASSERT_GE(connection, 0) << "telnet never connected";
      std::vector<std::string> args = {"NODE1.CFG"};
      args.insert(args.end(), words.begin(), words.end());
      door = std::make_unique<InetdDoor>(connection, node.dir.path(), args);
      close(connection);
    } else {
      int port = FreePort();
      std::string exec = "EXEC:" + BuiltProgram("fenqtrv") + " NODE1.CFG";
      for (const std::string& w : words) exec += " " + w;
      ProgramOptions options;
      options.argv = {kSocat, "-d", "-d", "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork",
                      exec};
      options.cwd = node.dir.path();
      options.onTerminal = false;  // its notices alone on the pty
      socat = std::make_unique<ConsoleSession>(options);
      ASSERT_TRUE(socat->WaitForText("listening on")) << socat->screen().Text();
      startTelnet(port);
    }

    ASSERT_TRUE(telnet->WaitForText("Please enter your full complete name?")) << telnet->screen().Text();
    telnet->Type("zorro\r");
    ASSERT_TRUE(telnet->WaitForText("Press any key to continue.")) << telnet->screen().Text();
    EXPECT_TRUE(telnet->screen().Contains("\u2588\u2588\u2588")) << "the logo's blocks on a UTF-8 terminal";
    telnet->Type(" ");
    ASSERT_TRUE(telnet->WaitForText("[Q] Quit Game")) << telnet->screen().Text();
    telnet->Type("2");
    ASSERT_TRUE(telnet->WaitForText("Time-Out Bar")) << telnet->screen().Text();
    EXPECT_EQ(telnet->TermiosNow().c_lflag & (ICANON | ECHO), 0u) << "the client went to character mode";
    // The client's own Enter, CR NUL or CR LF: one wrong answer.
    telnet->Type("\r");
    ASSERT_TRUE(telnet->WaitForText("In-Correct: 1")) << telnet->screen().Text();
    ASSERT_TRUE(telnet->WaitForText("Time-Out Bar")) << telnet->screen().Text();
    telnet->Type("1");
    ASSERT_TRUE(telnet->WaitForText("Correct:  1")) << telnet->screen().Text();
    EXPECT_TRUE(telnet->screen().Contains("In-Correct: 1")) << telnet->screen().Text();
    EXPECT_TRUE(telnet->screen().Contains("Rhine\u00a0")) << telnet->screen().Text();
    ASSERT_TRUE(telnet->WaitForText("Time-Out Bar")) << telnet->screen().Text();
    telnet->Type("Q");
    ASSERT_TRUE(telnet->WaitForText("Press [ANY KEY] to continue:")) << telnet->screen().Text();
    EXPECT_TRUE(telnet->screen().Contains("ZORRO")) << "the name typed, in the top ten";
    telnet->Type(" ");
    // The door never closes its standard I/O: the connection closes as it
    // exits, after its last line in the log.
    EXPECT_TRUE(telnet->WaitForText("Connection closed by foreign host.")) << telnet->screen().Text();
    EXPECT_TRUE(telnet->WaitExit().has_value());
    if (door) {
      EXPECT_EQ(door->WaitExit(10s), 0);
    }

    EXPECT_EQ(DoorLogEvents(node.dir),
              (std::vector<std::string>{
                  "node 1: start: caller \"Telnet Guest\", DOOR32 " + (node.dir / "DOOR32.SYS").string() +
                      ", standard I/O at 38400, telnet, character mode proposed, UTF-8",
                  "node 1: caller typed the name \"ZORRO\" (the drop file names \"Telnet Guest\")",
                  "node 1: end: the caller left; DOOR32.SYS left as the host wrote it",
              }));
    EXPECT_EQ(node.dir.Read("DOOR32.SYS"), node.drop);
    EXPECT_EQ(Count(telnet->output(), "-= IN-CORRECT =-"), 1);
  }
}

}  // namespace
}  // namespace fenq::test
