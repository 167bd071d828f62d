// FENQTRV.LOG: the form of a line, the events of a session in order, why
// each end came, a start-up failure, two doors writing at once, and logs
// that cannot be written.
#include "door/session/door_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "door/session/close_door.h"
#include "door/session/door_options.h"
#include "door/session/start_door.h"
#include "door/sysop/chat.h"
#include "door/sysop/sysop_keys.h"
#include "door/terminal/carrier.h"
#include "door/terminal/input.h"
#include "door/terminal/input_line.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "door/terminal/time_limit.h"
#include "platform/console/keyboard.h"
#include "platform/signal_events.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// Drives a door session through its events on a settable clock and compares the log it leaves in a
// temporary folder, line by line. The fixture points both the log and the drop file into that
// folder, so an end can be checked together with its write-back. Other tests call DoorLogLine and
// AppendDoorLog directly, from two processes at once or on paths that must be refused. Lines
// splits the log without its newlines and marks a last line that lacks one, so a line cut short
// cannot pass for a whole one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start) + "(no line end)");
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

TEST(DoorLogLine, DateTimeNodeThenTheText) {
  // The last field is 999999 and the expected time still ends in 03: the fraction is dropped, not
  // rounded up.
  const LocalTime t{2024, 3, 9, 7, 5, 3, 999999};
  // Each control byte becomes one question mark, so CR LF gives two. The limit of 400 applies to
  // the text alone: 1000 letters keep their first 400 and gain three dots, with the date and node
  // in front not counted.
  struct {
    const char* intent;
    float node;
    std::string text;
    std::string line;
  } cases[] = {
      {"a node", 3, "start", "2024-03-09 07:05:03 node 3: start\n"},
      {"node 255", 255, "x", "2024-03-09 07:05:03 node 255: x\n"},
      {"no node known", 0, "x", "2024-03-09 07:05:03 node -: x\n"},
      {"a node that is no whole number", 2.5f, "x", "2024-03-09 07:05:03 node -: x\n"},
      {"a line break or an escape in a name cannot start a line of its own", 1, "a\r\nb\x1b[2Jc\x7f",
       "2024-03-09 07:05:03 node 1: a??b?[2Jc?\n"},
      {"code page 437 as UTF-8", 1, "J\x81rgen \xdb", "2024-03-09 07:05:03 node 1: Jürgen █\n"},
      {"a long text is cut", 1, std::string(1000, 'x'),
       "2024-03-09 07:05:03 node 1: " + std::string(400, 'x') + "...\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoorLogLine(t, c.node, c.text), c.line) << c.intent;
}

class DoorLogTest : public DoorInFixture {
 protected:
  DoorLogTest() {
    s.setup.logFile = (dir / "FENQTRV.LOG").string();
    s.caller.nodeNumber = 2;
    s.setup.bbsInterface = "DOORSYS";
    s.setup.dropFilePath = "/BBS/DOOR.SYS";
    // A DOOR.SYS the door read, to be written back into the test's folder.
    dir.Write("DOOR.SYS", "COM1:\r\n2400\r\n");
    // The drop file's record is filled in by hand with the path, the bytes on disk and their line
    // end, so that closing the door can write it back without a start-up having run.
    s.dropFile.loaded = true;
    s.dropFile.resolved = (dir / "DOOR.SYS").string();
    s.dropFile.bytes = dir.Read("DOOR.SYS");
    s.dropFile.lineEnd = "\r\n";
    NoClosingText();
  }
  std::vector<std::string> Log() const { return Lines(dir.Read("FENQTRV.LOG")); }

  // GoogleTest builds a new fixture for each test, so no log or drop file carries over to the
  // next.
  TempDir dir;
};

TEST_F(DoorLogTest, ASessionFromStartToEnd) {
  // Comes before LogStart because the start line names the port and speed; without this call it
  // ends in "local session".
  Remote();
  LogStart(s);
  clock.AdvanceSeconds(60);
  InputLineState st;
  StartChat(s, st);
  clock.AdvanceSeconds(30);
  EndChat(s, st);
  // By 10:50 the caller's time is used up, so this one check writes both the "time up" line and
  // the end line.
  clock.SetTimeOfDay(10, 50, 0);
  EXPECT_TRUE(Ends([&] { TimeWarnings(s, MinutesLeft(s)); }));
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "2024-03-09 10:00:00 node 2: start: caller \"JOHN SMITH\", DOORSYS " + s.dropFile.resolved +
                           ", COM1 at 2400",
                       "2024-03-09 10:01:00 node 2: sysop started chat",
                       "2024-03-09 10:01:30 node 2: sysop ended chat",
                       "2024-03-09 10:50:00 node 2: time up",
                       "2024-03-09 10:50:00 node 2: end: time up; drop file written back",
                   }));
}

// The host's signal as the door's waits see it, at the next check.
void HostSignal(DoorSession& s, int signal) {
  SignalEvents events;
  // Nothing may be raised before this holds, as the default action of SIGTERM and SIGHUP would end
  // the test process.
  ASSERT_TRUE(events.installed());
  s.devices.signals = &events;
  raise(signal);
  try {
    CheckCarrier(s);
  } catch (...) {
    // The session's end arrives here as an exception. The pointer is cleared on this way out too,
    // since events is a local about to be destroyed, and the exception goes on to Ends.
    s.devices.signals = nullptr;
    throw;
  }
  s.devices.signals = nullptr;
}

// One way for a session to end and the log lines it must leave last. An empty lastLines stands for
// a failed write-back, where only the beginning of the end line is compared and the reason after
// it is left open.
struct EndCase {
  const char* intent;
  std::function<void(DoorSession&, FakeLine&, const TempDir&)> end;
  std::vector<std::string> lastLines;  // without the date, time and node
};

TEST_F(DoorLogTest, EveryEndSaysWhy) {
  const EndCase cases[] = {
      {"the caller quits",
       [](DoorSession& ds, FakeLine&, const TempDir&) { CloseDoor(ds); },
       {"end: the caller left; drop file written back"}},
      {"the carrier drops",
       [](DoorSession& ds, FakeLine& fake, const TempDir&) {
         fake.carrier = false;
         CheckCarrier(ds);
       },
       {"carrier lost", "end: carrier lost; drop file written back"}},
      {"the host sends SIGTERM",
       [](DoorSession& ds, FakeLine&, const TempDir&) { HostSignal(ds, SIGTERM); },
       {"SIGTERM from the host", "end: SIGTERM from the host; drop file written back"}},
      {"the host hangs up with SIGHUP",
       [](DoorSession& ds, FakeLine&, const TempDir&) { HostSignal(ds, SIGHUP); },
       {"SIGHUP from the host", "end: SIGHUP from the host; drop file written back"}},
      {"the sysop sends the caller back",
       [](DoorSession& ds, FakeLine&, const TempDir&) {
         double deadline = 0;
         SysopKey(ds, ExtendedKey(scan::F8), deadline);
       },
       {"sysop sent the caller back", "end: sent back by the sysop; drop file written back"}},
      {"nobody types at a prompt",
       [](DoorSession& ds, FakeLine&, const TempDir&) { InputLine(ds, "Answer: ", 0, 1, 14); },
       {"inactivity: no key for 300 seconds", "end: inactivity; drop file written back"}},
      {"a local login has no drop file",
       [](DoorSession& ds, FakeLine&, const TempDir&) {
         ds.setup.bbsInterface = "LOCAL";
         CloseDoor(ds);
       },
       {"end: the caller left; no drop file"}},
      {"DOOR32.SYS is left alone",
       [](DoorSession& ds, FakeLine&, const TempDir&) {
         ds.setup.bbsInterface = "DOOR32";
         CloseDoor(ds);
       },
       {"end: the caller left; DOOR32.SYS left as the host wrote it"}},
      {"a write-back that fails",
       [](DoorSession& ds, FakeLine&, const TempDir& folder) {
         // The folder "gone" does not exist, so the write-back has nowhere to put the file.
         ds.dropFile.resolved = (folder / "gone" / "DOOR.SYS").string();
         CloseDoor(ds);
       },
       {}},
  };
  // Rows change the interface and the drop file's path, so each starts from this copy; otherwise
  // LOCAL or DOOR32 would carry over into later rows. The copy predates Remote(), which is why the
  // loop calls it again.
  const DoorSession atStart = s;
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.intent);
    s = atStart;
    line = FakeLine();
    Remote();
    std::filesystem::remove(dir / "FENQTRV.LOG");
    EXPECT_TRUE(Ends([&] { c.end(s, line, dir); }));
    std::vector<std::string> log = Log();
    // At least one entry is needed even for an empty lastLines, because log.back() and the step
    // back from log.end() below rely on it.
    ASSERT_GE(log.size(), std::max<std::size_t>(c.lastLines.size(), 1));
    // The prefix is cut by length, not by content, so the time in it is not compared. The length
    // holds for a node of one digit.
    for (std::string& entry : log) entry.erase(0, std::string("2024-03-09 10:00:00 node 2: ").size());
    if (c.lastLines.empty()) {
      // rfind from position 0 can match only at the very start, which makes this a test of the
      // prefix.
      EXPECT_EQ(log.back().rfind("end: the caller left; drop file not written back: ", 0), 0u) << log.back();
    } else {
      EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(c.lastLines.size()), log.end()), c.lastLines);
    }
  }
}

TEST_F(DoorLogTest, AStartUpFailureIsLoggedWithItsWholeMessage) {
  s.caller.nodeNumber = 0;
  std::string missing = (dir / std::string(70, 'd') / "DOOR.CFG").string();  // wraps on the screen
  s.setup.commandTail = missing;
  EXPECT_TRUE(Ends([&] { PrepareDoorSession(s); }));
  std::vector<std::string> log = Log();
  // The message takes more than one row on the screen but must be a single entry in the log.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "2024-03-09 10:00:00 node -: start-up failed: Configuration file ( " +
                        NormalizeCommandTail(missing) + " ) not found!");
  std::filesystem::remove(dir / "FENQTRV.LOG");
  screen.ClearAll();
  screen.Locate(1, 1);
  s.setup.commandTail = "";
  EXPECT_TRUE(Ends([&] { PrepareDoorSession(s); }));
  EXPECT_EQ(Log(), std::vector<std::string>{
                       "2024-03-09 10:00:00 node -: start-up failed: No configuration file given! Example: DOOR "
                       "DOORCONF.CFG        (for local or remote use) DOOR DOORCONF.CFG LOCAL  (for local mode use)"});
}

TEST(DoorLog, TwoDoorsLoggingAtOnceLoseAndMixNoLine) {
  TempDir dir;
  const std::string file = (dir / "FENQTRV.LOG").string();
  constexpr int kLines = 3000;
  const std::string padding(300, '=');
  // Node and number make each text unique, so a line lost or mixed with another shows up in the
  // set below.
  auto text = [&](int node, int n) {
    return "line " + std::to_string(n) + " of node " + std::to_string(node) + padding;
  };
  const LocalTime t{2024, 3, 9, 10, 0, 0, 0};
  std::vector<pid_t> doors;
  for (int node = 1; node <= 2; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int n = 0; n < kLines; ++n)
        if (!AppendDoorLog(file, DoorLogLine(t, static_cast<float>(node), text(node, n)))) _exit(1);
      // _exit ends the child on the spot, so it never goes on into the parent's part of the test
      // or runs its exit handlers.
      _exit(0);
    }
    doors.push_back(pid);
  }
  for (pid_t pid : doors) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> expected;
  for (int node = 1; node <= 2; ++node)
    for (int n = 0; n < kLines; ++n) {
      std::string line = DoorLogLine(t, static_cast<float>(node), text(node, n));
      // Lines strips the newline from what it reads, so it comes off here too.
      line.pop_back();
      expected.insert(line);
    }
  std::vector<std::string> log = Lines(dir.Read("FENQTRV.LOG"));
  // The count finds a doubled line, which the set would fold into one. The set in turn ignores
  // order, since the two doors may interleave in any way.
  EXPECT_EQ(log.size(), 2u * kLines);
  EXPECT_EQ(std::set<std::string>(log.begin(), log.end()), expected) << "a line lost, doubled or mixed";
}

// The soft file-size limit for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lower = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without privileges.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(DoorLog, ALogThatCannotBeWrittenIsPassedOver) {
  TempDir dir;
  const std::string line = DoorLogLine({2024, 3, 9, 10, 0, 0, 0}, 1, "start");
  EXPECT_FALSE(AppendDoorLog(dir / "no folder" / "FENQTRV.LOG", line));
  std::filesystem::create_directory(dir / "folder");
  EXPECT_FALSE(AppendDoorLog(dir / "folder", line)) << "a folder in the log's place";
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A plain open for writing waits until a FIFO has a reader, so an append that did so would hang
  // the test here.
  EXPECT_FALSE(AppendDoorLog(dir / "fifo", line)) << "a FIFO nobody reads: no wait";
  // With O_NONBLOCK the reading end opens at once although nobody is writing.
  int reader = open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(AppendDoorLog(dir / "fifo", line)) << "a FIFO somebody reads is no log either";
  char buf[256];
  EXPECT_LE(read(reader, buf, sizeof buf), 0) << "nothing was written into it";
  close(reader);

  // A file at its size limit: the write is refused, and the signal the
  // kernel sends for it does not end the process.
  dir.Write("FENQTRV.LOG", std::string(100, 'x'));
  signal(SIGXFSZ, SIG_DFL);  // as a door starts: the default action ends the process
  {
    // The file already holds 100 bytes, so the first byte appended would pass the limit. The block
    // ends before the last append, which needs the old limit back to succeed.
    FileSizeLimit limit(100);
    EXPECT_FALSE(AppendDoorLog(dir / "FENQTRV.LOG", line));
  }
  // Not even part of the line may have been added.
  EXPECT_EQ(dir.Read("FENQTRV.LOG"), std::string(100, 'x'));
  EXPECT_TRUE(AppendDoorLog(dir / "FENQTRV.LOG", line));
}

TEST_F(DoorLogTest, TheDropFileIsNamedAsOpenedWithoutDots) {
  std::filesystem::create_directory(dir / "sub");
  // This path and dir / "DOOR.SYS" name the same file; the log must show the short form.
  s.dropFile.resolved = (dir / "sub" / ".." / "." / "DOOR.SYS").string();
  LogStart(s);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], "2024-03-09 10:00:00 node 2: start: caller \"JOHN SMITH\", DOORSYS " +
                          (dir / "DOOR.SYS").string() + ", local session");
}

TEST_F(DoorLogTest, TheDoorEndsAsEverWhenItsLogCannotBeWritten) {
  // A folder in the log's place makes each append fail for the whole session.
  std::filesystem::create_directory(dir / "FENQTRV.LOG");
  Remote();
  LogStart(s);
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_NE(dir.Read("DOOR.SYS"), "COM1:\r\n2400\r\n") << "written back all the same";
  // The caller must see nothing of the failure, so the log's name is looked for in what went over
  // the line.
  EXPECT_EQ(line.sent.find("FENQTRV"), std::string::npos);
}

}  // namespace
}  // namespace fenq::test
