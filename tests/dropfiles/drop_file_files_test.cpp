// The readers and writers on real files: finding the file, refusing a file
// that is not whole, and replacing it in one step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "door/dropfiles/drop_files.h"
#include "door/session/session_end.h"
#include "tests/dropfiles/drop_file_fixture.h"
#include "tests/support/door_test_session.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// A text with its blanks and line breaks taken out: a message on the screen
// wraps at 80 columns, and the screen drops the blank at a wrap.
std::string Squeezed(std::string text) {
  std::erase(text, '\n');
  std::erase(text, ' ');
  return text;
}

// True when the message, wrapped or not, is in text.
bool Shows(const std::string& text, const std::string& message) {
  // Both sides are squeezed, so only the other characters and their order count, not where the
  // screen broke the line.
  return Squeezed(text).find(Squeezed(message)) != std::string::npos;
}

// Runs the readers on real files in a temporary folder. Place may store a fixture under another
// name than the one configured, which is how the search by name is tested, and Ended turns the end
// of the program into a text to compare.
class DropFileOnDisk : public DropFileTest {
 protected:
  void Place(std::string_view fixture, std::string_view nameOnDisk, std::string_view nameConfigured) {
    dir.Write(nameOnDisk, FixtureBytes(fixture));
    s.dropFilePath = (dir / nameConfigured).string();
  }
  // The reader's message when it ends the program, "" when it returns.
  template <typename Reader>
  std::string Ended(Reader read) {
    try {
      read(s, "", "");
    } catch (const SessionEnded& e) {
      // An end without a message gets a text of its own, so that "" can only mean that the reader
      // returned.
      return e.message.empty() ? "(ended)" : e.message;
    }
    return "";
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before a test compares
    // them.
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir;
};

TEST_F(DropFileOnDisk, AMissingFileEndsTheProgramWithItsName) {
  s.dropFilePath = (dir / "DOOR.SYS").string();
  std::string message = Ended(ReadDoorSys);
  EXPECT_TRUE(Shows(message, "Could not find ( " + s.dropFilePath + " )!")) << message;
  EXPECT_EQ(screen.At(1, 1).ch, 'C');
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(12, 0));
  EXPECT_FALSE(s.dropFileLoaded);
  EXPECT_TRUE(Entries().empty());  // nothing created
}

TEST_F(DropFileOnDisk, TheNameIsFoundInAnyCase) {
  struct {
    const char* fixture;
    const char* onDisk;
    const char* configured;
    void (*read)(DoorSession&, std::string_view, std::string_view);
  } cases[] = {
      {"doorsys_local_mixed.sys", "door.sys", "DOOR.SYS", ReadDoorSys},
      {"dorinfo1_local.def", "Dorinfo1.Def", "DORINFO1.DEF", ReadDorInfo},
      {"dorinfo1_local.def", "DORINFOa.DEF", "DORINFOA.DEF", ReadDorInfo},
      {"callinfo_local_lf.bbs", "callinfo.bbs", "CALLINFO.BBS", ReadCallInfo},
      {"pcboard14_local.sys", "pcboard.sys", "PCBOARD.SYS", ReadPcbBinary14},
      {"door32_local.sys", "door32.sys", "DOOR32.SYS", ReadDoor32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onDisk);
    // The folder is emptied for each case, or a file from an earlier one would spoil the list of
    // entries checked at the end.
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    DoorSession fresh;
    // A fresh session drops the fixture's devices and window as well, so those the reader needs
    // are set again.
    s = fresh;
    s.devices.clock = &clock;
    s.devices.screen = &screen;
    s.currentWindow = 1;
    Place(c.fixture, c.onDisk, c.configured);
    ASSERT_EQ(Ended(c.read), "");
    EXPECT_EQ(s.baudRate, 1);
    // The resolved path has the name as it is on disk, while dropFilePath keeps the configured
    // spelling.
    EXPECT_EQ(s.dropFileResolved, (dir / c.onDisk).string());
    // Finding the file neither renames it nor puts a second one beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{c.onDisk});
  }
}

TEST_F(DropFileOnDisk, AShortFileEndsTheProgramAndIsNotWrittenBack) {
  struct {
    const char* fixture;
    const char* name;
    void (*read)(DoorSession&, std::string_view, std::string_view);
    const char* missing;
  } cases[] = {
      {"doorsys_short.sys", "DOOR.SYS", ReadDoorSys, "31 lines expected, 12 found"},
      {"callinfo_short.bbs", "CALLINFO.BBS", ReadCallInfo, "29 lines expected, 28 found"},
      {"dorinfo1_short.def", "DORINFO1.DEF", ReadDorInfo, "12 lines expected, 11 found"},
      {"pcboard14_short.sys", "PCBOARD.SYS", ReadPcbBinary14, "128 bytes expected, 100 found"},
      {"pcboard14_short.sys", "PCBOARD.SYS", ReadPcbBinary12, "128 bytes expected, 100 found"},
      {"door32_short.sys", "DOOR32.SYS", ReadDoor32, "11 lines expected, 10 found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    Place(c.fixture, c.name, c.name);
    std::string message = Ended(c.read);
    EXPECT_TRUE(Shows(message, "Drop file ( " + s.dropFilePath + " ) is incomplete: " + c.missing + "!")) << message;
    EXPECT_FALSE(s.dropFileLoaded);
    // Still 0: nothing of the short file has reached the session's speed.
    EXPECT_EQ(s.baudRate, 0);
    // With this interface a loaded file would be written back, so the unchanged bytes below show
    // that a refused file is left alone.
    s.bbsInterface = "DOORSYS";
    WriteBackDropFile(s);
    EXPECT_EQ(dir.Read(c.name), FixtureBytes(c.fixture));
  }
}

TEST_F(DropFileOnDisk, Door32HandlesThatGiveNoLineStopTheDoor) {
  // The console's copy is taken first and stays open. dup gives the lowest free number, so a copy
  // made after the close below could get the very number that has to stay unused.
  int console = dup(1);
  ASSERT_GE(console, 0);
  int closed = dup(0);
  ASSERT_GE(closed, 0);
  close(closed);  // a descriptor number nothing holds
  RecordingRenderer renderer;
  struct {
    const char* intent;
    Patches patches;
    std::string wrong;
    bool withConsole = false;
  } cases[] = {
      {"comm type 2 with handle 0", {{1, "2"}, {2, "0"}},
       "comm type 2 needs a handle above 0, not 0 (STDIO for standard I/O)"},
      {"comm type 1 with handle -1", {{1, "1"}, {2, "-1"}},
       "comm type 1 needs a handle above 0, not -1 (STDIO for standard I/O)"},
      {"a handle that is not open", {{2, std::to_string(closed)}},
       "comm handle " + std::to_string(closed) + " is not open in the door"},
      {"comm type 3", {{1, "3"}}, "comm type 3 is none of 0, 1 and 2"},
      {"the sysop's console as the caller's line", {{2, std::to_string(console)}},
       "comm handle " + std::to_string(console) + " is the console itself (STDIO for standard I/O)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    DoorSession fresh;
    s = fresh;
    s.devices.clock = &clock;
    s.devices.screen = &screen;
    // Only the last case has a renderer, and so a console that the handle could turn out to be.
    s.devices.renderer = c.withConsole ? &renderer : nullptr;
    s.bbsInterface = "DOOR32";
    screen.ClearAll();
    screen.Locate(1, 1);
    std::string bytes = Patched(FixtureBytes("door32_socket.sys"), DropLayout::Door32, c.patches);
    dir.Write("DOOR32.SYS", bytes);
    s.dropFilePath = (dir / "DOOR32.SYS").string();
    std::string message = Ended(ReadDoor32);
    EXPECT_TRUE(Shows(message, "Drop file ( " + s.dropFilePath + " ): " + c.wrong + "!")) << message;
    EXPECT_EQ(s.minutesLeft, 0) << "no session was started";
    WriteBackDropFile(s);
    EXPECT_EQ(dir.Read("DOOR32.SYS"), bytes);
  }
  close(console);
}

TEST_F(DropFileOnDisk, Door32SysIsNeverWrittenBack) {
  Place("door32_local.sys", "door32.sys", "DOOR32.SYS");
  ASSERT_EQ(Ended(ReadDoor32), "");
  s.bbsInterface = "DOOR32";
  // The name and the level are changed so that a write-back would show in the bytes.
  s.userName = "SOMEONE ELSE";
  s.securityLevel = 1;
  WriteBackDropFile(s);
  EXPECT_EQ(dir.Read("door32.sys"), FixtureBytes("door32_local.sys"));
  // The list would also show a second file written under the configured upper-case name.
  EXPECT_EQ(Entries(), std::vector<std::string>{"door32.sys"});
}

TEST_F(DropFileOnDisk, AFileFarTooLargeForADropFileIsRefused) {
  // 2 << 20 is 2,097,152 bytes. The refusal has to name the size, not missing lines.
  dir.Write("DOOR.SYS", std::string(2 << 20, 'x'));
  s.dropFilePath = (dir / "DOOR.SYS").string();
  EXPECT_TRUE(Shows(Ended(ReadDoorSys), "is too large!"));
}

TEST_F(DropFileOnDisk, TheWriteBackReplacesTheFileAndKeepsItsPermissions) {
  Place("doorsys_local_mixed.sys", "DOOR.SYS", "DOOR.SYS");
  fs::permissions(dir / "DOOR.SYS", fs::perms(0640));
  ASSERT_EQ(Ended(ReadDoorSys), "");
  s.bbsInterface = "DOORSYS";
  WriteBackDropFile(s);
  EXPECT_EQ(fs::status(dir / "DOOR.SYS").permissions(), fs::perms(0640));
  // The bytes must differ, or the permissions would pass just because nothing had been written.
  EXPECT_NE(dir.Read("DOOR.SYS"), FixtureBytes("doorsys_local_mixed.sys"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"});  // no temporary file left
}

TEST_F(DropFileOnDisk, AHostsSymbolicLinkStaysALink) {
  dir.Write("node1.sys", FixtureBytes("doorsys_local_mixed.sys"));
  // Renaming a new file over the link's own path would turn the link into a plain file. The
  // write-back has to replace the file the link points to, so the link stays and node1.sys
  // changes.
  fs::create_symlink(dir / "node1.sys", dir / "DOOR.SYS");
  s.dropFilePath = (dir / "DOOR.SYS").string();
  ASSERT_EQ(Ended(ReadDoorSys), "");
  s.bbsInterface = "DOORSYS";
  WriteBackDropFile(s);
  EXPECT_TRUE(fs::is_symlink(dir / "DOOR.SYS"));
  EXPECT_NE(dir.Read("node1.sys"), FixtureBytes("doorsys_local_mixed.sys"));
}

// A write that fails halfway: the file-size limit stops the new file after
// a few bytes, which even root cannot write past.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Writing past the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
    // the write fail with an error instead, so it has to be set before the limit is lowered.
    old_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lower = saved_;
    // Only the soft limit goes down. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    // Undone in reverse order: the limit is lifted before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_;
};

TEST_F(DropFileOnDisk, AFailedWriteBackLeavesTheFileAsItWasAndIsReported) {
  Place("doorsys_local_mixed.sys", "DOOR.SYS", "DOOR.SYS");
  ASSERT_EQ(Ended(ReadDoorSys), "");
  s.bbsInterface = "DOORSYS";
  {
    // Sixteen bytes are far fewer than the file needs, so the write stops partway. The limit holds
    // for the whole process, and the block ends it before the checks run.
    FileSizeLimit limit(16);
    WriteBackDropFile(s);  // returns: the door still ends in order
  }
  EXPECT_EQ(dir.Read("DOOR.SYS"), FixtureBytes("doorsys_local_mixed.sys"));
  // The half-written new file must be gone too, not only the old one kept.
  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"});
  EXPECT_TRUE(Shows(ScreenText(), "Could not write back ( " + s.dropFilePath + " )")) << ScreenText();
}

TEST_F(DropFileOnDisk, AFolderGoneByTheEndIsReported) {
  // A folder of its own, since the test deletes it while the session still holds its path.
  TempDir other;
  other.Write("DOOR.SYS", FixtureBytes("doorsys_local_mixed.sys"));
  s.dropFilePath = (other / "DOOR.SYS").string();
  ASSERT_EQ(Ended(ReadDoorSys), "");
  // The file was read without trouble; only the write-back finds the folder gone, and it must
  // report that on the screen and return.
  fs::remove_all(other.path());
  s.bbsInterface = "DOORSYS";
  WriteBackDropFile(s);
  EXPECT_TRUE(Shows(ScreenText(), "Could not write back"));
}

}  // namespace
}  // namespace fenq::test
