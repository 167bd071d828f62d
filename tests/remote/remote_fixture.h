#pragma once
// A node as a BBS sets it up for fenqtrv: the door's folder with its
// configuration file, a drop file, one question, and the caller's line (a
// pty pair whose door side is the folder's COM1). The door runs on a console
// pty of its own, so the sysop's screen and keys are there too.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/pty_harness.h"

namespace fenq::test {

// The lines of a 31-line DOOR.SYS for a caller on COM1.
struct DoorSysCaller {
  std::string port = "COM1:";
  std::string speed = "38400";
  std::string graphics = "GR";  // line 20: GR or NG
  std::string name = "JOHN SMITH";
  int minutes = 45;
  std::string pageBell = "Y";
  std::string callerAlarm = "N";
};
std::string DoorSysFile(const DoorSysCaller& c);
// A DOOR32.SYS for the caller ZORRO on node 2 with 45 minutes, ANSI, LF
// line ends as Synchronet and WWIV write it for a native door.
std::string Door32Sys(int commType, int handle);
std::vector<std::string> FileLines(const std::string& bytes);

// The lines of the node's FENQTRV.LOG, each without its date and time;
// empty lines and lines not of the log's form are kept as "(malformed) ...".
std::vector<std::string> DoorLogEvents(const TempDir& dir);

// Text (UTF-8) on the caller's terminal, read as it arrives.
bool CallerSees(CallerLine& caller, std::string_view text,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Text on the door's own pty, which is the caller's terminal when the caller
// is on standard I/O: what it shows, in code page 437, read as it arrives.
bool StdioCallerSees(ConsoleSession& door, std::string_view text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Starts the built door as inetd (or systemd with Accept=yes) starts it for
// a caller: the connection as its standard input and output, standard error
// the file errors, in the folder cwd. The door's pid.
pid_t StartDoorOnConnection(int connection, const std::filesystem::path& cwd, const std::filesystem::path& errors,
                            const std::vector<std::string>& args);

// A caller on a socket the door inherits, as a host that hands over the
// caller's connection writes its number into DOOR32.SYS. The door's end
// stays open across exec (doorFd()); the caller's end does not, so closing
// it is a hang-up the door sees.
class SocketCaller {
 public:
  enum class Kind { UnixPair, Tcp };
  // encoding: the caller's terminal, code page 437 or UTF-8.
  explicit SocketCaller(Kind kind = Kind::UnixPair, VtScreen::Encoding encoding = VtScreen::Encoding::Cp437);
  ~SocketCaller();
  SocketCaller(const SocketCaller&) = delete;
  SocketCaller& operator=(const SocketCaller&) = delete;

  int doorFd() const { return door_; }
  int callerFd() const { return caller_; }
  // Once the door runs: the test's copy of the door's end goes.
  void CloseDoorEnd();
  void Send(std::string_view bytes);
  // Sends as much of bytes as the connection takes within wait, and no
  // more: the count sent, 0 when it took none (a door that reads nothing).
  std::size_t Offer(std::string_view bytes, std::chrono::milliseconds wait);
  // One byte as TCP urgent data (MSG_OOB), as a telnet client's Synch sends
  // its DM.
  void SendUrgent(char byte);
  // Reads what arrived within the wait, at most most bytes; false once the
  // door's end is closed.
  bool Read(std::chrono::milliseconds wait, std::size_t most = SIZE_MAX);
  bool Sees(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // True once bytes are among the bytes received.
  bool Receives(std::string_view bytes, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Closing the caller's end: an end of file at the door; with reset, a TCP
  // reset instead (the connection torn down, not closed).
  void HangUp(bool reset = false);
  // The caller's end takes no more bytes but still sends: on a socket pair
  // the door's next write fails with EPIPE (and would raise SIGPIPE).
  void StopReading();
  const std::string& received() const { return received_; }
  const VtScreen& screen() const { return vt_; }

 private:
  int caller_ = -1;
  int door_ = -1;
  std::string received_;
  VtScreen vt_;
};

// The caller's side of a test, whichever way the caller reaches the door:
// waiting to see a text, typing, and the screen for the messages.
struct CallerSide {
  std::function<bool(std::string_view)> sees;
  std::function<void(std::string_view)> types;
  std::function<std::string()> screen;
};
CallerSide SideOf(CallerLine& caller);         // on the pty line
CallerSide SideOf(SocketCaller& caller);       // on a socket
CallerSide StdioSideOf(ConsoleSession& door);  // on the door's standard I/O

// The caller's play-through, in steps, each for ASSERT_NO_FATAL_FAILURE.
// Past the title screen (with titleKey) and the menu into a game, up to its
// first question:
void UpToTheQuestion(const CallerSide& caller, std::string_view titleKey = " ");
void UpToTheQuestion(CallerLine& caller);
void UpToTheQuestion(SocketCaller& caller);
// At a question: the right answer, then Q at the next, up to the top-ten
// table's Press-any-key pause.
void RightAnswerThenTheTable(const CallerSide& caller);

class RemoteNode {
 public:
  // drop: name and bytes of the drop file; extraArgs follow door.cfg.
  RemoteNode(std::string_view dropName, std::string_view dropBytes);

  void Start(std::vector<std::string> extraArgs = {});

  // Added to the door's small clean environment.
  std::vector<std::pair<std::string, std::string>> env;
  TempDir dir;
  CallerLine caller;
  std::unique_ptr<ConsoleSession> door;
  termios callerAtStart{};
};

// The question the node's FTRV1.DAT holds: answer 1 is right.
inline constexpr const char* kQuestion = "Which river flows through Paris?";

// The sysop's keys as a terminal sends them.
inline constexpr const char* kF8 = "\x1b[19~";
inline constexpr const char* kF10 = "\x1b[21~";

}  // namespace fenq::test
