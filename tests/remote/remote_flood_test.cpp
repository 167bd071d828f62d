// Callers who go for the door's memory through its line, on a TCP
// connection as a listener hands it over: one who never reads and sends
// telnet requests at full speed, one who asks for the top-ten table over and
// over without ever reading it. The door stays small, the sysop's console
// keeps answering and the session still ends in order. An honest caller on
// a slow line who types the whole game ahead still gets every byte of it,
// and a caller who floods the door's input and hangs up is seen gone at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "door/line/back_pressure.h"
#include "game/score_record.h"
#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// The door's peak resident memory so far (VmHWM), in bytes; 0 once it is gone.
long PeakRss(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A door under AddressSanitizer keeps what it frees in a quarantine of up
// to 256 MB; a small one leaves its memory the door's own.
void SmallQuarantine(RemoteNode& node) { node.env.emplace_back("ASAN_OPTIONS", "quarantine_size_mb=1"); }

// The door's memory may grow by this much over what it held at its title
// screen; a plain build also stays under it altogether. (AddressSanitizer's
// shadow memory makes a sanitized door larger from the start.)
constexpr long kMemoryBound = 16L << 20;
// A flood stops once the door holds this much: the door's memory has run
// away, and the test need not wait for the machine's to.
constexpr long kRunaway = 4 * kMemoryBound;

struct Flood {
  std::size_t sent = 0;
  bool stalled = false;  // the door took none of it for the stall time
  long peak = 0;         // the door's peak memory at the end
};

// Sends unit over and over and reads nothing, until most bytes are sent, the
// door takes nothing for stall, or its memory has run away.
Flood FloodDoor(SocketCaller& caller, pid_t door, std::string_view unit, std::size_t most,
                std::chrono::milliseconds stall) {
  std::string chunk;
  while (chunk.size() < 64 * 1024) chunk += unit;
  Flood f;
  std::size_t at = 0;
  while (f.sent < most && (f.peak = PeakRss(door)) < kRunaway) {
    std::size_t n = caller.Offer(std::string_view(chunk).substr(at), stall);
    if (n == 0) {
      f.stalled = true;
      break;
    }
    f.sent += n;
    at = (at + n) % chunk.size();
  }
  f.peak = PeakRss(door);
  return f;
}

void ExpectSmall(const Flood& f, long atTitle) {
  EXPECT_LT(f.peak - atTitle, kMemoryBound) << "peak " << f.peak << " bytes, " << atTitle << " at the title";
  if (!kSanitized) {
    EXPECT_LT(f.peak, kMemoryBound) << f.peak;
  }
}

// Ten ranks of the longest names: each top-ten table is some 1 KB.
void WriteFullTable(const TempDir& dir) {
  std::string table;
  for (int rank = 0; rank < 10; ++rank) {
    ScoreRecord r;
    r.PlayerName = std::string(40, static_cast<char>('A' + rank));
    r.PlayerScore = 1000 - rank;
    table += r.ToBytes();
  }
  dir.Write("Trv1.Dat", table);
}

void ExpectEndedInOrder(RemoteNode& node) {
  EXPECT_EQ(node.door->WaitExit(10s), 0);
  std::vector<std::string> log = DoorLogEvents(node.dir);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "node 2: end: carrier lost; DOOR32.SYS left as the host wrote it");
}

TEST(RemoteFlood, TelnetRequestsAtFullSpeedFromACallerWhoNeverReads) {
  SocketCaller caller(SocketCaller::Kind::Tcp);
  RemoteNode node("DOOR32.SYS", Door32Sys(2, caller.doorFd()));
  SmallQuarantine(node);
  node.Start();
  caller.CloseDoorEnd();
  ASSERT_TRUE(node.door->WaitForText("Press any key to continue.")) << node.door->screen().Text();
  long atTitle = PeakRss(node.door->pid());
  // Each option the door agrees to switched on and off again, and one it
  // refuses asked for: answered every time, 6 bytes out for each 6 in.
  const std::string storm = "\xff\xfd\x01\xff\xfe\x01\xff\xfd\x03\xff\xfe\x03\xff\xfb\x00\xff\xfc\x00\xff\xfd\x18"s;
  Flood f = FloodDoor(caller, node.door->pid(), storm, 16u << 20, 10s);
  EXPECT_FALSE(f.stalled) << "the door reads the storm, only never answers it for long";
  // The door has taken all of it once a key after it reaches the menu.
  caller.Send(" ");
  ASSERT_TRUE(node.door->WaitForText("[Q] Quit Game", 60s)) << node.door->screen().Text();
  f.peak = PeakRss(node.door->pid());
  ExpectSmall(f, atTitle);
  // The sysop's own key at the console.
  node.door->Type("1");
  EXPECT_TRUE(node.door->WaitForText("Top-Ten Scores")) << node.door->screen().Text();
  caller.HangUp();
  ExpectEndedInOrder(node);
}

TEST(RemoteFlood, TopTenRequestsFromACallerWhoNeverReads) {
  SocketCaller caller(SocketCaller::Kind::Tcp);
  // The caller's own kernel holds little of what it sends: the flood meets
  // the door's side at once.
  int small = 4096;
  setsockopt(caller.callerFd(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  RemoteNode node("DOOR32.SYS", Door32Sys(2, caller.doorFd()));
  WriteFullTable(node.dir);
  SmallQuarantine(node);
  node.Start({"NOTELNET"});
  caller.CloseDoorEnd();
  ASSERT_TRUE(node.door->WaitForText("Press any key to continue.")) << node.door->screen().Text();
  long atTitle = PeakRss(node.door->pid());
  caller.Send(" ");
  ASSERT_TRUE(node.door->WaitForText("[Q] Quit Game")) << node.door->screen().Text();
  // "1" at the menu draws the table, a blank ends its pause.
  Flood f = FloodDoor(caller, node.door->pid(), "1 ", 4u << 20, 2s);
  EXPECT_TRUE(f.stalled) << "the door stopped taking the caller's keys; " << f.sent << " bytes sent";
  ExpectSmall(f, atTitle);
  // The console answers the sysop: past the table's pause, if the door is
  // there, and into a game.
  node.door->Type(" 2");
  EXPECT_TRUE(node.door->WaitForText("Time-Out Bar")) << node.door->screen().Text();
  caller.HangUp();
  ExpectEndedInOrder(node);
}

// A whole session typed ahead at once: past the title, the top-ten table
// a hundred times, and quit. What the caller got, read at the given pace (at
// most so many bytes, then a pause) until the door closed the line.
std::string TypedAheadSession(std::size_t bytesPerRead, std::chrono::milliseconds pause) {
  SocketCaller caller;
  // The door's socket holds little for the caller: what the caller has not
  // read yet waits in the door.
  int small = 4096;
  setsockopt(caller.doorFd(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  RemoteNode node("DOOR32.SYS", Door32Sys(2, caller.doorFd()));
  WriteFullTable(node.dir);
  node.Start();
  caller.CloseDoorEnd();
  std::string keys = " ";
  for (int i = 0; i < 100; ++i) keys += "1 ";
  caller.Send(keys + "Q");
  auto deadline = std::chrono::steady_clock::now() + 120s;
  while (caller.Read(pause, bytesPerRead) && std::chrono::steady_clock::now() < deadline) {
    pollfd none{-1, 0, 0};
    poll(&none, 0, static_cast<int>(pause.count()));  // the slow line's pace
  }
  EXPECT_EQ(node.door->WaitExit(10s), 0);
  return caller.received();
}

TEST(RemoteFlood, AnHonestSlowReaderGetsEveryByteOfAWholeSession) {
  std::string fast = TypedAheadSession(SIZE_MAX, 1ms);
  ASSERT_GT(fast.size(), 2 * kOutputBound) << "more than the door holds for a caller at once";
  int tables = 0;
  for (std::size_t at = fast.find("Top-Ten Scores"); at != std::string::npos; at = fast.find("Top-Ten Scores", at + 1))
    ++tables;
  EXPECT_EQ(tables, 100);
  EXPECT_NE(fast.find("Come back and beat the top ten."), std::string::npos) << "to the closing's last word";
  // Some 25 KB a second: the door's queue fills to its bound while the keys
  // wait, and at the end the last 64 KB take the line a few seconds.
  std::string slow = TypedAheadSession(256, 10ms);
  EXPECT_EQ(slow.size(), fast.size());
  EXPECT_TRUE(slow == fast) << "byte for byte what a fast line gets";
}

TEST(RemoteFlood, ACallerWhoFillsTheDoorsInputAndHangsUpIsSeenGone) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  node.Start();
  CallerLine& caller = node.caller;
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(caller));
  caller.Send("1");
  ASSERT_TRUE(CallerSees(caller, "-= CORRECT =-"));
  // Keys through the verdict's pause, where the door reads none, until the
  // line takes no more of them.
  while (caller.Offer(std::string(4096, 'x'), 300ms) > 0) {
  }
  caller.HangUp();
  EXPECT_EQ(node.door->WaitExit(5s), 0);
  EXPECT_EQ(FileLines(node.dir.Read("DOOR.SYS")).size(), 31u) << "written back";
  std::vector<std::string> log = DoorLogEvents(node.dir);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("end: carrier lost"), std::string::npos) << log.back();
}

}  // namespace
}  // namespace fenq::test
