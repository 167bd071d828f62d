// The readers and writers on real files: finding the file, refusing a file
// that is not whole, and replacing it in one step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/record/session_end.h"
#include "door/session/drop_file_reader.h"
#include "door/session/drop_file_writer.h"
#include "door/terminal/time_limit.h"
#include "tests/door/drop_file_fixture.h"
#include "tests/support/door_test_session.h"
#include "tests/support/irregular_files.h"
#include "tests/support/killed_writer.h"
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
  return Squeezed(text).find(Squeezed(message)) != std::string::npos;
}

class DropFileOnDisk : public DropFileTest {
 protected:
  void Place(std::string_view fixture, std::string_view nameOnDisk, std::string_view nameConfigured) {
    dir.Write(nameOnDisk, FixtureBytes(fixture));
    s.setup.dropFilePath = (dir / nameConfigured).string();
  }
  // The reader's message when it ends the program, "" when it returns.
  std::string Ended(DropLayout layout) {
    try {
      ReadDropFile(s, layout, "", "");
    } catch (const EndRequest& e) {
      return e.message.empty() ? "(ended)" : e.message;
    }
    return "";
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir;
};

TEST_F(DropFileOnDisk, AMissingFileEndsTheProgramWithItsName) {
  s.setup.dropFilePath = (dir / "DOOR.SYS").string();
  std::string message = Ended(DropLayout::DoorSys);
  EXPECT_TRUE(Shows(message, "Could not find ( " + s.setup.dropFilePath + " )!")) << message;
  EXPECT_EQ(screen.At(1, 1).ch, 'C');
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(12, 0));
  EXPECT_FALSE(s.dropFile.loaded);
  EXPECT_TRUE(Entries().empty());  // nothing created
}

TEST_F(DropFileOnDisk, TheNameIsFoundInAnyCase) {
  struct {
    const char* fixture;
    const char* onDisk;
    const char* configured;
    DropLayout read;
  } cases[] = {
      {"doorsys_local_mixed.sys", "door.sys", "DOOR.SYS", DropLayout::DoorSys},
      {"dorinfo1_local.def", "Dorinfo1.Def", "DORINFO1.DEF", DropLayout::DorInfo},
      {"dorinfo1_local.def", "DORINFOa.DEF", "DORINFOA.DEF", DropLayout::DorInfo},
      {"callinfo_local_lf.bbs", "callinfo.bbs", "CALLINFO.BBS", DropLayout::CallInfo},
      {"pcboard14_local.sys", "pcboard.sys", "PCBOARD.SYS", DropLayout::PcbBinary14},
      {"door32_local.sys", "door32.sys", "DOOR32.SYS", DropLayout::Door32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onDisk);
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    FreshSession();
    Place(c.fixture, c.onDisk, c.configured);
    ASSERT_EQ(Ended(c.read), "");
    EXPECT_EQ(s.line.state, LineState::Local);
    EXPECT_EQ(s.dropFile.resolved, (dir / c.onDisk).string());
    EXPECT_EQ(Entries(), std::vector<std::string>{c.onDisk});
  }
}

TEST_F(DropFileOnDisk, AShortFileEndsTheProgramAndIsNotWrittenBack) {
  struct {
    const char* fixture;
    const char* name;
    DropLayout read;
    const char* missing;
  } cases[] = {
      {"doorsys_short.sys", "DOOR.SYS", DropLayout::DoorSys, "31 lines expected, 12 found"},
      {"callinfo_short.bbs", "CALLINFO.BBS", DropLayout::CallInfo, "29 lines expected, 28 found"},
      {"dorinfo1_short.def", "DORINFO1.DEF", DropLayout::DorInfo, "12 lines expected, 11 found"},
      {"pcboard14_short.sys", "PCBOARD.SYS", DropLayout::PcbBinary14, "128 bytes expected, 100 found"},
      {"pcboard14_short.sys", "PCBOARD.SYS", DropLayout::PcbBinary12, "128 bytes expected, 100 found"},
      {"door32_short.sys", "DOOR32.SYS", DropLayout::Door32, "11 lines expected, 10 found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    Place(c.fixture, c.name, c.name);
    std::string message = Ended(c.read);
    EXPECT_TRUE(Shows(message, "Drop file ( " + s.setup.dropFilePath + " ) is incomplete: " + c.missing + "!"))
        << message;
    EXPECT_FALSE(s.dropFile.loaded);
    EXPECT_EQ(s.line.baudRate, 0);
    s.setup.bbsInterface = "DOORSYS";
    WriteBackDropFile(s);
    EXPECT_EQ(dir.Read(c.name), FixtureBytes(c.fixture));
  }
}

TEST_F(DropFileOnDisk, Door32HandlesThatGiveNoLineStopTheDoor) {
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
      {"comm type 2 with handle 0",
       {{1, "2"}, {2, "0"}},
       "comm type 2 needs a handle above 0, not 0 (STDIO for standard I/O)"},
      {"comm type 1 with handle -1",
       {{1, "1"}, {2, "-1"}},
       "comm type 1 needs a handle above 0, not -1 (STDIO for standard I/O)"},
      {"a handle that is not open",
       {{2, std::to_string(closed)}},
       "comm handle " + std::to_string(closed) + " is not open in the door"},
      {"comm type 3", {{1, "3"}}, "comm type 3 is none of 0, 1 and 2"},
      {"the sysop's console as the caller's line",
       {{2, std::to_string(console)}},
       "comm handle " + std::to_string(console) + " is the console itself (STDIO for standard I/O)",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    FreshSession();
    s.devices.renderer = c.withConsole ? &renderer : nullptr;
    s.setup.bbsInterface = "DOOR32";
    screen.ClearAll();
    screen.Locate(1, 1);
    std::string bytes = Patched(FixtureBytes("door32_socket.sys"), DropLayout::Door32, c.patches);
    dir.Write("DOOR32.SYS", bytes);
    s.setup.dropFilePath = (dir / "DOOR32.SYS").string();
    std::string message = Ended(DropLayout::Door32);
    EXPECT_TRUE(Shows(message, "Drop file ( " + s.setup.dropFilePath + " ): " + c.wrong + "!")) << message;
    EXPECT_EQ(s.time.minutesLeft, 0) << "no session was started";
    WriteBackDropFile(s);
    EXPECT_EQ(dir.Read("DOOR32.SYS"), bytes);
  }
  close(console);
}

TEST_F(DropFileOnDisk, Door32SysIsNeverWrittenBack) {
  const struct {
    const char* fixture;
    const char* configured;
    float minutes;
  } cases[] = {
      {"door32_local.sys", "DOOR32.SYS", 60},
      // WWIV's own, as its %E names it: its seconds read as minutes, and the
      // file, seconds and all, left as WWIV wrote it.
      {"door32_wwiv.sys", "door32.sys", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    FreshSession();
    s.setup.bbsInterface = "DOOR32";
    Place(c.fixture, "door32.sys", c.configured);
    ASSERT_EQ(Ended(DropLayout::Door32), "");
    EXPECT_EQ(s.time.minutesLeft, c.minutes);
    s.caller.userName = "SOMEONE ELSE";
    s.caller.securityLevel = 1;
    clock.AdvanceSeconds(60);
    WriteBackDropFile(s);
    EXPECT_EQ(dir.Read("door32.sys"), FixtureBytes(c.fixture));
    EXPECT_EQ(Entries(), std::vector<std::string>{"door32.sys"});
  }
}

TEST_F(DropFileOnDisk, AFileFarTooLargeForADropFileIsRefused) {
  dir.Write("DOOR.SYS", std::string(2 << 20, 'x'));
  s.setup.dropFilePath = (dir / "DOOR.SYS").string();
  EXPECT_TRUE(Shows(Ended(DropLayout::DoorSys), "is too large!"));
}

TEST_F(DropFileOnDisk, ADropFileThatIsNoRegularFileEndsTheProgram) {
  for (IrregularFile kind : kIrregularFiles) {
    SCOPED_TRACE(IrregularFileName(kind));
    MakeIrregularFile(dir / "DOOR.SYS", kind);
    s.setup.dropFilePath = (dir / "DOOR.SYS").string();
    std::string message = Ended(DropLayout::DoorSys);
    EXPECT_TRUE(Shows(message, "Drop file ( " + s.setup.dropFilePath + " ) is not a regular file!")) << message;
    EXPECT_FALSE(s.dropFile.loaded);
  }
}

TEST_F(DropFileOnDisk, TheWriteBackReplacesTheFileAndKeepsItsPermissions) {
  Place("doorsys_local_mixed.sys", "DOOR.SYS", "DOOR.SYS");
  fs::permissions(dir / "DOOR.SYS", fs::perms(0640));
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  WriteBackDropFile(s);
  EXPECT_EQ(fs::status(dir / "DOOR.SYS").permissions(), fs::perms(0640));
  EXPECT_NE(dir.Read("DOOR.SYS"), FixtureBytes("doorsys_local_mixed.sys"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"});  // no temporary file left
}

TEST_F(DropFileOnDisk, AHostsSymbolicLinkStaysALink) {
  dir.Write("node1.sys", FixtureBytes("doorsys_local_mixed.sys"));
  fs::create_symlink(dir / "node1.sys", dir / "DOOR.SYS");
  s.setup.dropFilePath = (dir / "DOOR.SYS").string();
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  WriteBackDropFile(s);
  EXPECT_TRUE(fs::is_symlink(dir / "DOOR.SYS"));
  EXPECT_NE(dir.Read("node1.sys"), FixtureBytes("doorsys_local_mixed.sys"));
}

// The write-back killed at any step: the host finds its old file or the
// whole new one. A kill while the new contents are written leaves nothing
// beside the file; one between naming them and the rename leaves a name that
// the next start clears away.
TEST_F(DropFileOnDisk, AWriteBackKilledAtAnyStepLeavesNoTemporaryFile) {
  Place("doorsys_local_mixed.sys", "DOOR.SYS", "DOOR.SYS");
  const std::string before = dir.Read("DOOR.SYS");
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  const std::string after = FormatDoorSys(DropFileOf(s), MinutesLeft(s));
  ASSERT_NE(after, before);

  int kills = KillAtEveryStep([&] { dir.Write("DOOR.SYS", before); }, [&] { WriteBackDropFile(s); },
                              [&](WriteStep step, const std::string& at) {
                                const std::string now = dir.Read("DOOR.SYS");
                                EXPECT_TRUE(now == before || now == after) << at;
                                if (step != WriteStep::Rename) {
                                  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"}) << at;
                                }
                                DoorSession next;
                                next.devices = s.devices;
                                next.setup.dropFilePath = s.setup.dropFilePath;
                                try {
                                  ReadDropFile(next, DropLayout::DoorSys, "", "");
                                } catch (const EndRequest&) {
                                  ADD_FAILURE() << "the next start should read the file";
                                }
                                EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"})
                                    << "after the next start, " << at;
                              },
                              [&] { EXPECT_EQ(dir.Read("DOOR.SYS"), after); });
  EXPECT_GT(kills, 0);
}

// In a child process: goes on as the user uid when the test runs as root
// (otherwise as the test's own user).
void BecomeUser(uid_t uid) {
  if (geteuid() == 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(2);
}

// Runs work in a child process as the user uid (BecomeUser) and gives its
// exit status.
int RunAsUser(uid_t uid, const std::function<void()>& work) {
  pid_t child = fork();
  if (child == 0) {
    BecomeUser(uid);
    try {
      work();
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr uid_t kOtherUser = 65534;

// A host that keeps the node folder its own and the drop file open to all:
// the door may not make a file beside it, so it rewrites the file in place.
TEST_F(DropFileOnDisk, AFolderTheDoorMayNotWriteGetsTheFileRewrittenInPlace) {
  Place("doorsys_local_mixed.sys", "DOOR.SYS", "DOOR.SYS");
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  const std::string after = FormatDoorSys(DropFileOf(s), MinutesLeft(s));
  fs::permissions(dir / "DOOR.SYS", fs::perms(0666));
  fs::permissions(dir.path(), fs::perms(0555));
  struct stat before {};
  ASSERT_EQ(stat((dir / "DOOR.SYS").c_str(), &before), 0);
  EXPECT_EQ(RunAsUser(kOtherUser, [&] { WriteBackDropFile(s); }), 0);
  fs::permissions(dir.path(), fs::perms(0700));
  EXPECT_EQ(dir.Read("DOOR.SYS"), after);
  struct stat now {};
  ASSERT_EQ(stat((dir / "DOOR.SYS").c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, before.st_ino) << "the same file, rewritten";
  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"});
}

// A door that runs as another user than the drop file's owner: a rename
// would make the file the door's own, and the host might not rewrite it for
// the next caller; the file is rewritten in place and keeps its owner.
TEST_F(DropFileOnDisk, AFileOfAnotherOwnerKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file another owner";
  Place("doorsys_local_mixed.sys", "DOOR.SYS", "DOOR.SYS");
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  const std::string after = FormatDoorSys(DropFileOf(s), MinutesLeft(s));
  constexpr uid_t kHost = 4242;
  ASSERT_EQ(chown((dir / "DOOR.SYS").c_str(), kHost, kHost), 0);
  fs::permissions(dir / "DOOR.SYS", fs::perms(0666));
  fs::permissions(dir.path(), fs::perms(0777));
  EXPECT_EQ(RunAsUser(kOtherUser, [&] { WriteBackDropFile(s); }), 0);
  EXPECT_EQ(dir.Read("DOOR.SYS"), after);
  struct stat now {};
  ASSERT_EQ(stat((dir / "DOOR.SYS").c_str(), &now), 0);
  EXPECT_EQ(now.st_uid, kHost);
  EXPECT_EQ(now.st_gid, kHost);
  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"});
}

// Someone who may write the node's folder puts a link (or another file) in
// the drop file's place while the caller plays, to have the write-back land
// where the link points: a user's own files, or any file when the door runs
// as root. The write-back goes to the file read at the start, or nowhere.
TEST_F(DropFileOnDisk, ALinkOrAnotherFilePutInTheDropFilesPlaceIsNeverWritten) {
  TempDir elsewhere;  // a folder the door may look into but not write
  fs::permissions(elsewhere.path(), fs::perms(0755));
  const std::string precious = "root:x:0:0:root:/root:/bin/sh\n";
  const fs::path name = dir / "DOOR.SYS";
  auto linkToVictim = [&] {
    fs::remove(name);
    fs::create_symlink(elsewhere / "victim", name);
  };
  struct {
    const char* intent;
    bool hostsLink;  // DOOR.SYS is the host's link to node1.sys from the start
    bool inPlace;    // the door may not create a file in the node's folder
    std::function<void()> swap;
    const char* refusal;  // what the write-back says; "" when it writes the file read
  } cases[] = {
      {"a link to another file", false, false, linkToVictim, "is a symbolic link now"},
      {"a link, where the door rewrites in place", false, true, linkToVictim, "is a symbolic link now"},
      {"another file renamed over it", false, false,
       [&] {
         dir.Write("NEW.SYS", "the host's own\r\n");
         fs::rename(dir / "NEW.SYS", name);
       },
       "is another file now"},
      {"the host's link pointed elsewhere: the file read is still the one written", true, false, linkToVictim, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    fs::permissions(dir.path(), fs::perms(0700));
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    FreshSession();
    elsewhere.Write("victim", precious);
    fs::permissions(elsewhere / "victim", fs::perms(0666));
    const std::string start = FixtureBytes("doorsys_local_mixed.sys");
    if (c.hostsLink) {
      dir.Write("node1.sys", start);
      fs::create_symlink(dir / "node1.sys", name);
    } else {
      dir.Write("DOOR.SYS", start);
    }
    s.setup.dropFilePath = name.string();
    ASSERT_EQ(Ended(DropLayout::DoorSys), "");
    s.setup.bbsInterface = "DOORSYS";
    c.swap();
    const std::string nameHeld = fs::is_symlink(name) ? "" : dir.Read("DOOR.SYS");
    std::string said;
    if (c.inPlace) {
      fs::permissions(dir.path(), fs::perms(0555));
      EXPECT_EQ(RunAsUser(kOtherUser,
                          [&] {
                            if (WriteBackDropFile(s).find(c.refusal) == std::string::npos) _exit(4);
                          }),
                0);
      fs::permissions(dir.path(), fs::perms(0700));
      said = c.refusal;
    } else {
      said = WriteBackDropFile(s);
    }
    EXPECT_EQ(elsewhere.Read("victim"), precious);
    if (*c.refusal) {
      EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
      EXPECT_TRUE(Shows(ScreenText(), "Could not write back ( " + s.setup.dropFilePath + " )")) << ScreenText();
      if (nameHeld.empty())
        EXPECT_TRUE(fs::is_symlink(name));
      else
        EXPECT_EQ(dir.Read("DOOR.SYS"), nameHeld);
    } else {
      EXPECT_EQ(said, "");
      EXPECT_NE(dir.Read("node1.sys"), start);
      EXPECT_EQ(SplitLines(dir.Read("node1.sys")).lines.size(), 31u);
    }
  }
}

// Where the door may not create a file in the node's folder it rewrites the
// drop file in place, with a redo record in its own folder meanwhile. Killed
// at any step, it leaves the old file, the new one, or the new lines over
// the end of the old ones (a 31-line write over a 52-line file); the next
// start finishes that last one, so it reads the old file or the new one,
// and nothing is left beside either.
TEST_F(DropFileOnDisk, AnInPlaceWriteBackKilledAtAnyStepIsWholeAfterTheNextStart) {
  TempDir doorFolder;
  fs::permissions(doorFolder.path(), fs::perms(0777));
  const std::string before = Patched(FixtureBytes("doorsys_52_lf.sys"), DropLayout::DoorSys, {{1, "COM0:"}});
  dir.Write("DOOR.SYS", before);
  s.setup.dropFilePath = (dir / "DOOR.SYS").string();
  s.setup.doorFolder = doorFolder.path().string();
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  const std::string after = FormatDoorSys(DropFileOf(s), MinutesLeft(s));
  ASSERT_LT(after.size(), before.size());
  fs::permissions(dir / "DOOR.SYS", fs::perms(0666));
  fs::permissions(dir.path(), fs::perms(0555));

  int cutShort = 0;
  int kills = KillAtEveryStep([&] { dir.Write("DOOR.SYS", before); },
                              [&] {
                                BecomeUser(kOtherUser);
                                WriteBackDropFile(s);
                              },
                              [&](WriteStep, const std::string& at) {
                                const std::string now = dir.Read("DOOR.SYS");
                                if (now != before && now != after) ++cutShort;
                                DoorSession next;
                                next.devices = s.devices;
                                next.setup.dropFilePath = s.setup.dropFilePath;
                                next.setup.doorFolder = s.setup.doorFolder;
                                try {
                                  ReadDropFile(next, DropLayout::DoorSys, "", "");
                                } catch (const EndRequest&) {
                                  ADD_FAILURE() << "the next start should read the file, " << at;
                                }
                                const std::string then = dir.Read("DOOR.SYS");
                                EXPECT_TRUE(then == before || then == after) << at;
                                if (now != before) {
                                  EXPECT_EQ(then, after) << at;
                                }
                                EXPECT_TRUE(fs::is_empty(doorFolder.path())) << at;
                                EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"}) << at;
                              },
                              [&] { EXPECT_EQ(dir.Read("DOOR.SYS"), after); });
  fs::permissions(dir.path(), fs::perms(0700));
  EXPECT_GT(kills, 0);
  EXPECT_GT(cutShort, 0) << "no kill left the new lines over the end of the old ones";
}

// The same kill between the write and the cut to length, and then the door
// itself started for the next caller, who plays and quits: that start
// finishes the cut-short write-back before it reads the file (and logs it),
// and what is left is a whole 31-line DOOR.SYS and nothing beside it.
TEST_F(DropFileOnDisk, AWriteBackCutShortIsFinishedByTheNextDoorThatPlays) {
  const std::string door = BuiltProgram("fenqtrv");
  if (!fs::exists(door)) GTEST_SKIP() << "fenqtrv is not built";
  TempDir doorFolder;
  fs::permissions(doorFolder.path(), fs::perms(0777));
  dir.Write("DOOR.SYS", Patched(FixtureBytes("doorsys_52_lf.sys"), DropLayout::DoorSys, {{1, "COM0:"}}));
  s.setup.dropFilePath = (dir / "DOOR.SYS").string();
  s.setup.doorFolder = doorFolder.path().string();
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  fs::permissions(dir / "DOOR.SYS", fs::perms(0666));
  fs::permissions(dir.path(), fs::perms(0555));
  const bool killed = KillAtFirst(WriteStep::Truncate, [&] {
    BecomeUser(kOtherUser);
    WriteBackDropFile(s);
  });
  fs::permissions(dir.path(), fs::perms(0700));
  ASSERT_TRUE(killed);
  ASSERT_GT(SplitLines(dir.Read("DOOR.SYS")).lines.size(), 31u) << "the new lines over the end of the old";

  doorFolder.Write("DOOR.CFG", s.setup.dropFilePath + "\r\nThe Board\r\nJane\r\nDoe\r\n");
  ConsoleSession trv({{door, "DOOR.CFG"}, doorFolder.path(), {}});
  ASSERT_TRUE(trv.WaitForText("Press any key to continue")) << trv.screen().Text();
  trv.Type(" ");
  ASSERT_TRUE(trv.WaitForText("Quit Game")) << trv.screen().Text();
  trv.Type("q");
  ASSERT_EQ(trv.WaitExit(20s), 0);
  EXPECT_EQ(SplitLines(dir.Read("DOOR.SYS")).lines.size(), 31u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"});
  for (const auto& e : fs::directory_iterator(doorFolder.path()))
    EXPECT_NE(e.path().filename().string().rfind("FENQREDO.", 0), 0u) << e.path();
  EXPECT_NE(doorFolder.Read("FENQTRV.LOG").find("a write-back cut short by a kill was finished from its redo record"),
            std::string::npos)
      << doorFolder.Read("FENQTRV.LOG");
}

// Two nodes share the door's folder, each with its own drop file, and both
// are killed in the middle of a rewrite in place: each start finishes its
// own node's write-back (and logs it), and leaves the other's record alone.
TEST_F(DropFileOnDisk, NodesSharingTheDoorsFolderEachFinishTheirOwnWriteBack) {
  TempDir doorFolder;
  fs::permissions(doorFolder.path(), fs::perms(0777));
  fs::permissions(dir.path(), fs::perms(0755));
  const std::string before = Patched(FixtureBytes("doorsys_52_lf.sys"), DropLayout::DoorSys, {{1, "COM0:"}});
  struct Node {
    fs::path folder;
    std::string after;
    std::string cutShort;
  };
  std::vector<Node> nodes;
  for (const char* folder : {"node1", "node2"}) {
    Node node{dir / folder, "", ""};
    fs::create_directory(node.folder);
    std::ofstream(node.folder / "DOOR.SYS", std::ios::binary) << before;
    FreshSession();
    s.setup.dropFilePath = (node.folder / "DOOR.SYS").string();
    s.setup.doorFolder = doorFolder.path().string();
    ASSERT_EQ(Ended(DropLayout::DoorSys), "");
    s.setup.bbsInterface = "DOORSYS";
    node.after = FormatDoorSys(DropFileOf(s), MinutesLeft(s));
    fs::permissions(node.folder / "DOOR.SYS", fs::perms(0666));
    fs::permissions(node.folder, fs::perms(0555));
    // Killed at the cut to length: the new lines over the end of the old.
    ASSERT_TRUE(KillAtFirst(WriteStep::Truncate, [&] {
      BecomeUser(kOtherUser);
      WriteBackDropFile(s);
    }));
    std::ifstream in(node.folder / "DOOR.SYS", std::ios::binary);
    node.cutShort.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_NE(node.cutShort, before);
    ASSERT_NE(node.cutShort, node.after);
    nodes.push_back(node);
  }
  auto records = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(doorFolder.path()))
      if (e.path().filename().string().rfind("FENQREDO.", 0) == 0) ++n;
    return n;
  };
  auto fileOf = [](const Node& node) {
    std::ifstream in(node.folder / "DOOR.SYS", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(records(), 2);
  for (std::size_t start : {1u, 0u}) {
    DoorSession next;
    next.devices = s.devices;
    next.setup.dropFilePath = (nodes[start].folder / "DOOR.SYS").string();
    next.setup.doorFolder = doorFolder.path().string();
    next.setup.logFile = (doorFolder / "FENQTRV.LOG").string();
    ASSERT_NO_THROW(ReadDropFile(next, DropLayout::DoorSys, "", ""));
    EXPECT_EQ(fileOf(nodes[start]), nodes[start].after);
    EXPECT_EQ(fileOf(nodes[1 - start]), start == 1 ? nodes[0].cutShort : nodes[1].after);
  }
  EXPECT_EQ(records(), 0);
  std::string log = doorFolder.Read("FENQTRV.LOG");
  EXPECT_NE(log.find(fs::canonical(nodes[0].folder / "DOOR.SYS").string() + ": a write-back cut short by a kill was "
                                                                            "finished from its redo record"),
            std::string::npos)
      << log;
  for (const Node& node : nodes) fs::permissions(node.folder, fs::perms(0700));
}

// The sysop changes the drop file from the shell while the caller plays: the
// write-back reads it again and keeps what the door does not rewrite. A file
// gone or cut short by then gets the bytes read at the start.
TEST_F(DropFileOnDisk, TheWriteBackBuildsOnTheFileAsItIsAtTheClose) {
  struct {
    const char* intent;
    const char* fixture;
    const char* name;
    const char* interface;
    DropLayout read;
    std::function<std::string(const std::string&)> change;  // the file as the sysop leaves it; "" removes it
    std::function<void(const std::string& written)> check;
  } cases[] = {
      {"DOOR.SYS: the port and lock lines as the sysop set them", "doorsys_local_mixed.sys", "DOOR.SYS", "DOORSYS",
       DropLayout::DoorSys,
       [](const std::string& start) {
         return Patched(start, DropLayout::DoorSys, {{1, "COM3:"}, {5, "Y"}});
       },
       [](const std::string& written) {
         EXPECT_EQ(KeptLine(SplitLines(written), 1), "COM3:");
         EXPECT_EQ(KeptLine(SplitLines(written), 5), "Y");
       }},
      {"PCBOARD.SYS: a byte the door does not write", "pcboard14_local.sys", "PCBOARD.SYS", "PCB14",
       DropLayout::PcbBinary14, [](std::string start) { return start.replace(30, 3, "ABC"); },
       [](const std::string& written) { EXPECT_EQ(written.substr(30, 3), "ABC"); }},
      {"CALLINFO.BBS: a line after the ones rewritten", "callinfo_local_lf.bbs", "CALLINFO.BBS", "WILDCAT",
       DropLayout::CallInfo,
       [](const std::string& start) {
         return Patched(start, DropLayout::CallInfo, {{11, "EDITED"}});
       },
       [](const std::string& written) { EXPECT_EQ(KeptLine(SplitLines(written), 11), "EDITED"); }},
      {"a file removed meanwhile is written from the bytes of the start", "doorsys_local_mixed.sys", "DOOR.SYS",
       "DOORSYS", DropLayout::DoorSys, [](const std::string&) { return std::string(); },
       [](const std::string& written) {
         EXPECT_EQ(KeptLine(SplitLines(written), 1), KeptLine(SplitLines(FixtureBytes("doorsys_local_mixed.sys")), 1));
         EXPECT_EQ(SplitLines(written).lines.size(), 31u);
       }},
      {"a file cut short meanwhile: the bytes of the start", "doorsys_local_mixed.sys", "DOOR.SYS", "DOORSYS",
       DropLayout::DoorSys, [](const std::string&) { return std::string("COM3:\r\n 0 \r\n"); },
       [](const std::string& written) {
         EXPECT_EQ(KeptLine(SplitLines(written), 1), "COM0:");
         EXPECT_EQ(SplitLines(written).lines.size(), 31u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    FreshSession();
    Place(c.fixture, c.name, c.name);
    ASSERT_EQ(Ended(c.read), "");
    s.setup.bbsInterface = c.interface;
    std::string changed = c.change(dir.Read(c.name));
    if (changed.empty())
      fs::remove(dir / c.name);
    else
      dir.Write(c.name, changed);
    WriteBackDropFile(s);
    c.check(dir.Read(c.name));
  }
}

// A write that fails halfway: the file-size limit stops the new file after
// a few bytes, which even root cannot write past.
TEST_F(DropFileOnDisk, AFailedWriteBackLeavesTheFileAsItWasAndIsReported) {
  Place("doorsys_local_mixed.sys", "DOOR.SYS", "DOOR.SYS");
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  s.setup.bbsInterface = "DOORSYS";
  {
    FileSizeLimit limit(16);
    WriteBackDropFile(s);  // returns: the door still ends in order
  }
  EXPECT_EQ(dir.Read("DOOR.SYS"), FixtureBytes("doorsys_local_mixed.sys"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"DOOR.SYS"});
  EXPECT_TRUE(Shows(ScreenText(), "Could not write back ( " + s.setup.dropFilePath + " )")) << ScreenText();
}

TEST_F(DropFileOnDisk, AFolderGoneByTheEndIsReported) {
  TempDir other;
  other.Write("DOOR.SYS", FixtureBytes("doorsys_local_mixed.sys"));
  s.setup.dropFilePath = (other / "DOOR.SYS").string();
  ASSERT_EQ(Ended(DropLayout::DoorSys), "");
  fs::remove_all(other.path());
  s.setup.bbsInterface = "DOORSYS";
  WriteBackDropFile(s);
  EXPECT_TRUE(Shows(ScreenText(), "Could not write back"));
}

}  // namespace
}  // namespace fenq::test
