// The door's start-up: command line, door configuration file, interface and
// options, and the messages that stop it.
#include "door/session/start_door.h"

#include <gtest/gtest.h>

#include "door/session/door_options.h"
#include "door/session/local_devices.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/irregular_files.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// Feeds command tails and configuration files to PrepareDoorSession and reads back the session,
// the local screen and the message that stopped it; the last test goes through StartDoor into the
// login. Config writes a file and returns its path, which a test puts in front of the options, and
// Prepare turns the program's end into false. The DoorOptions and CutRange tests call the text
// functions directly, without a session. Many tests run a table of cases on one session, so a
// start-up must replace what the one before it left.
constexpr const char* kConfig = "/BBS/NODE1/DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n";

class StartDoorTest : public DoorInFixture {
 protected:
  // Writes the door configuration file and returns the path to put first on
  // the command line.
  std::string Config(std::string_view name, std::string_view content = kConfig) {
    // Tests write the same name again with other content and count on the newer content being
    // read.
    dir.Write(name, content);
    return (dir.path() / name).string();
  }

  // PrepareDoorSession with the tail; false when it stopped the program.
  bool Prepare(const std::string& tail) {
    s.setup.commandTail = tail;
    // EndRequest alone is caught here; any other exception leaves Prepare and fails the test.
    try {
      PrepareDoorSession(s);
    } catch (const EndRequest& end) {
      // Kept from the latest stop; a start that succeeds does not clear it.
      endMessage = end.message;
      return false;
    }
    return true;
  }

  TempDir dir;
  std::string endMessage;
};

const char* const kExample1 = "Example: DOOR DOORCONF.CFG        (for local or remote use)";
// Nine blanks, the width of "Example: ", put the second command under the first.
const char* const kExample2 = "         DOOR DOORCONF.CFG LOCAL  (for local mode use)";

TEST_F(StartDoorTest, NoConfigurationFileGivenShowsTheExamples) {
  // A tail of blanks counts as no tail at all.
  for (std::string tail : {"", "   "}) {
    screen.ClearAll();
    EXPECT_FALSE(Prepare(tail)) << "tail '" << tail << "'";
    EXPECT_EQ(LocalRow(1), "No configuration file given!");
    EXPECT_EQ(screen.At(1, 1).attr, Attribute(12, 0));
    EXPECT_EQ(LocalRow(2), kExample1);
    EXPECT_EQ(screen.At(2, 1).attr, Attribute(14, 0));
    EXPECT_EQ(LocalRow(3), kExample2);
  }
  // The message goes with the end, to be shown again once the console is back.
  EXPECT_NE(endMessage.find("No configuration file given!\n"), std::string::npos);
}

TEST_F(StartDoorTest, LocalAsTheFirstWordIsRefused) {
  // Leading blanks and case do not matter, and a file name after the word does not help: the first
  // word has to be the file.
  for (std::string tail : {"LOCAL", "local", "LOCAL FOO", "  Local  x.cfg"}) {
    screen.ClearAll();
    // The message is printed from the cursor on, so the cursor goes back to the top for the next
    // case.
    screen.Locate(1, 1);
    EXPECT_FALSE(Prepare(tail)) << tail;
    EXPECT_EQ(LocalRow(1), "Must still include a configuration file for local mode use!") << tail;
    EXPECT_EQ(LocalRow(2), kExample1);
  }
}

TEST_F(StartDoorTest, MissingConfigurationFileIsNamedInCapitals) {
  std::string path = (dir.path() / "nosuch.cfg").string();
  EXPECT_FALSE(Prepare(path + " local"));
  // The folder's path is not known beforehand, so the expected text goes through the same
  // upper-casing as the door's own.
  std::string upper = NormalizeCommandTail(path);
  EXPECT_EQ(LocalRow(1), "Configuration file ( " + upper + " ) not found!");
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(12, 0));
  EXPECT_EQ(LocalRow(2), "");  // no example lines
  // The tail asked for local mode, but the start-up stops before that option takes effect.
  EXPECT_EQ(s.setup.bbsInterface, "PCB14");
}

TEST_F(StartDoorTest, ConfigurationFileIsFoundInWhateverCaseItHasOnDisk) {
  std::string onDisk = Config("DoorConf.Cfg");
  std::string typed = (dir.path() / "doorconf.cfg").string();
  ASSERT_TRUE(Prepare(typed + " local"));
  EXPECT_EQ(s.setup.dropFilePath, "/BBS/NODE1/DOOR.SYS");
  EXPECT_EQ(s.setup.boardName, "FENQ Test BBS");
  EXPECT_EQ(s.setup.sysopFirstName, "Ann");
  EXPECT_EQ(s.setup.sysopLastName, "Sysop");
  EXPECT_EQ(s.setup.bbsInterface, "LOCAL");  // the tail is upper-cased before it is compared
}

TEST_F(StartDoorTest, ConfigurationLinesMayEndInCrLfLfOrCr) {
  // CR LF has to count as one line end; taken as two, "A\r\nB b" would give an empty board name.
  // Ends may be mixed within a file, lines after the fourth are ignored, and so is a closing 1A,
  // the DOS end-of-file mark.
  for (std::string content : {"A\r\nB b\r\nC\r\nD\r\n", "A\nB b\nC\nD\n", "A\rB b\rC\rD\r", "A\r\nB b\nC\rD",
                              "A\nB b\nC\nD\nmore\nlines\n", "A\r\nB b\r\nC\r\nD\r\n\x1a"}) {
    ASSERT_TRUE(Prepare(Config("x.cfg", content))) << content;
    EXPECT_EQ(s.setup.dropFilePath, "A");
    EXPECT_EQ(s.setup.boardName, "B b");  // taken exactly as written
    EXPECT_EQ(s.setup.sysopFirstName, "C");
    EXPECT_EQ(s.setup.sysopLastName, "D");
  }
}

TEST_F(StartDoorTest, ShortConfigurationFileStopsWithAMessage) {
  // No lines at all, then three lines with and without a last line end: in each case the fourth is
  // missing.
  for (std::string content : {"", "A\r\nB\r\nC\r\n", "A\nB\nC"}) {
    screen.ClearAll();
    screen.Locate(1, 1);
    std::string path = Config("short.cfg", content);
    EXPECT_FALSE(Prepare(path)) << content;
    // A long path wraps onto the next row.
    EXPECT_EQ(LocalRow(1) + LocalRow(2),
              "Configuration file ( " + NormalizeCommandTail(path) + " ) has fewer than four lines!");
    // The first line may well be there, but nothing of a short file may reach the session.
    EXPECT_EQ(s.setup.dropFilePath, "");
  }
}

TEST_F(StartDoorTest, AFolderInPlaceOfTheFileStopsWithAMessage) {
  // FileExists also answers -1 for a folder, so the folder is found and it is the reading that has
  // to fail, with a message other than "not found".
  std::filesystem::create_directory(dir.path() / "folder.cfg");
  std::string path = (dir.path() / "folder.cfg").string();
  EXPECT_FALSE(Prepare(path));
  EXPECT_EQ(LocalRow(1) + LocalRow(2), "Configuration file ( " + NormalizeCommandTail(path) + " ) could not be read!");
}

// A FIFO would hold the door in open() for ever (a host's SIGTERM no
// help), a link to /dev/zero in reading until memory ran out.
TEST_F(StartDoorTest, AConfigurationFileThatIsNoRegularFileStopsWithAMessage) {
  for (IrregularFile kind : kIrregularFiles) {
    SCOPED_TRACE(IrregularFileName(kind));
    // The kinds take turns under one name, so making the next has to replace the one before.
    MakeIrregularFile(dir / "node1.cfg", kind);
    screen.ClearAll();
    screen.Locate(1, 1);
    std::string path = (dir.path() / "node1.cfg").string();
    EXPECT_FALSE(Prepare(path));
    EXPECT_EQ(LocalRow(1) + LocalRow(2),
              "Configuration file ( " + NormalizeCommandTail(path) + " ) is not a regular file!");
    EXPECT_EQ(s.setup.dropFilePath, "");
  }
}

// One start-up: the path goes into the configuration file's first line, the options onto the
// command line. The intent is shown when the case fails.
struct InterfaceCase {
  const char* intent;
  const char* dropFilePath;
  const char* options;
  const char* interface;
};

TEST_F(StartDoorTest, InterfaceFromTheDropFileNameAndTheOptions) {
  // The file name gives the first guess and an option overrides it. DORINFO in capitals counts
  // anywhere in the path, in other cases only in the file name, and door32.sys goes before it.
  // Among options a fixed rank decides, not their order on the line: WILDCAT beats RBBS and LOCAL,
  // DOOR32 beats WILDCAT, and DOORSYS beats LOCAL from either side.
  const InterfaceCase cases[] = {
      {"default", "C:\\BBS\\PCBOARD.SYS", "", "PCB14"},
      {"unknown name keeps the default", "/bbs/exitinfo.bbs", "", "PCB14"},
      {"DOOR.SYS", "/BBS/DOOR.SYS", "", "DOORSYS"},
      {"lower-case door.sys, as Linux hosts write it", "/bbs/node1/door.sys", "", "DOORSYS"},
      {"mixed-case Door.Sys", "/bbs/Door.Sys", "", "DOORSYS"},
      {"lower-case callinfo.bbs", "/bbs/callinfo.bbs", "", "WILDCAT"},
      {"lower-case dorinfo1.def", "/bbs/dorinfo1.def", "", "RBBS"},
      {"a lower-case dorinfo folder is no DORINFO file", "/bbs/dorinfo1/door.sys", "", "DOORSYS"},
      {"nor a folder dorinfo-nodes over DOOR.SYS", "/bbs/dorinfo-nodes/DOOR.SYS", "", "DOORSYS"},
      {"nor a Dorinfo folder over callinfo.bbs", "/bbs/Dorinfo/callinfo.bbs", "", "WILDCAT"},
      {"a dorinfo file in any case, in any folder", "/bbs/dorinfo-nodes/Dorinfo2.Def", "", "RBBS"},
      {"a name only ending in sys is no DOOR.SYS", "/bbs/indoor_sys", "", "PCB14"},
      {"the DOORSYS option overrides the name", "/bbs/door.sys", "DOORSYS", "DOORSYS"},
      {"CALLINFO.BBS", "/BBS/CALLINFO.BBS", "", "WILDCAT"},
      {"DORINFO anywhere, tested last", "/BBS/DORINFO1/DOOR.SYS", "", "RBBS"},
      {"DORINFO1.DEF", "/BBS/DORINFO1.DEF", "", "RBBS"},
      {"LOCAL", "/BBS/DOOR.SYS", "LOCAL", "LOCAL"},
      {"LOCAL with DOORSYS is not local", "/BBS/PCBOARD.SYS", "LOCAL DOORSYS", "DOORSYS"},
      {"DOORSYS with LOCAL, either order", "/BBS/PCBOARD.SYS", "DOORSYS LOCAL", "DOORSYS"},
      {"PCB121", "/BBS/DOOR.SYS", "PCB121", "PCB121"},
      {"PCB122 over PCB121", "/BBS/DOOR.SYS", "PCB122 PCB121", "PCB122"},
      {"WILDCAT last of all", "/BBS/DOOR.SYS", "WILDCAT RBBS LOCAL", "WILDCAT"},
      {"options in any case", "/BBS/DOOR.SYS", "rbbs", "RBBS"},
      {"DOOR32.SYS", "/bbs/node1/DOOR32.SYS", "", "DOOR32"},
      {"door32.sys in any case", "/bbs/node1/door32.sys", "", "DOOR32"},
      {"Door32.Sys", "/bbs/node1/Door32.Sys", "", "DOOR32"},
      {"the file name itself, not its end", "/bbs/node1/XDOOR32.SYS", "", "PCB14"},
      {"a DORINFO folder holding door32.sys", "/bbs/DORINFO/door32.sys", "", "DOOR32"},
      {"the DOOR32 option", "/bbs/node1/drop.txt", "door32", "DOOR32"},
      {"DOOR32 after WILDCAT", "/BBS/DOOR.SYS", "WILDCAT DOOR32", "DOOR32"},
      {"DOORSYS over the name door32.sys", "/bbs/door32.sys", "DOORSYS", "DOORSYS"},
  };
  for (const InterfaceCase& c : cases) {
    // With no options the tail ends in a blank, which must not count as a word.
    ASSERT_TRUE(Prepare(Config("i.cfg", std::string(c.dropFilePath) + "\r\nB\r\nC\r\nD\r\n") + " " + c.options))
        << c.intent;
    // The interface is worked out afresh for each start: "indoor_sys" has to give PCB14 although
    // the row before it left RBBS.
    EXPECT_EQ(s.setup.bbsInterface, c.interface) << c.intent;
  }
}

// The sysop's shell is there only for a door started with SHELL, the name
// prompt on the line only with ASKNAME.
TEST_F(StartDoorTest, TheShellAndTheNamePromptAreOptIn) {
  const struct {
    const char* options;
    bool shell;
    bool askName;
  } cases[] = {{"", false, false},      {"shell", true, false},   {"DOORSYS SHELL STDIO", true, false},
               {"LOCAL", false, false}, {"askname", false, true}, {"STDIO TELNET ASKNAME UTF8 SHELL", true, true}};
  // The rows share a session, so a flag must also be cleared: LOCAL comes right after a row that
  // switched the shell on.
  for (const auto& c : cases) {
    ASSERT_TRUE(Prepare(Config("i.cfg", "/bbs/DOOR.SYS\r\nB\r\nC\r\nD\r\n") + " " + c.options)) << c.options;
    EXPECT_EQ(s.setup.shellAllowed, c.shell) << c.options;
    EXPECT_EQ(s.setup.askName, c.askName) << c.options;
  }
}

// The expected session fields for one set of options. The IRQ and address texts keep their
// keywords, "" means not given, and a locked speed of 0 means that there is none.
struct OptionCase {
  const char* intent;
  const char* options;
  const char* irq;
  const char* addr;
  int locked;
  const char* interface;
  float network;
  bool stdio;
};

TEST_F(StartDoorTest, OptionValues) {
  // The number after LOCKED: is read up to its first non-digit, so 38400BPS gives 38400 and FAST
  // gives 0. 99999999999 is beyond the largest 32-bit number and gives 0, not a cut-off value.
  // PCB122 stands on either side of LOCKED because cutting one option out must leave the other
  // whole.
  const OptionCase cases[] = {
      {"none", "", "", "", 0, "PCB14", 0, false},
      {"LOCKED before PCB122", "LOCKED:19200 PCB122", "", "", 19200, "PCB122", 0, false},
      {"LOCKED after PCB122", "PCB122 LOCKED:19200", "", "", 19200, "PCB122", 0, false},
      {"LOCKED: without digits", "LOCKED:", "", "", 0, "PCB14", 0, false},
      {"LOCKED: with letters", "LOCKED:FAST DOORSYS", "", "", 0, "DOORSYS", 0, false},
      {"LOCKED: leading digits only", "LOCKED:38400BPS", "", "", 38400, "PCB14", 0, false},
      {"LOCKED: beyond 32 bits", "LOCKED:99999999999", "", "", 0, "PCB14", 0, false},
      {"IRQ and ADDR with their keywords", "irq=5 addr=&h3e8", "IRQ=5", "ADDR=&H3E8", 0, "PCB14", 0, false},
      {"IRQ at the end", "DOORSYS IRQ=4", "IRQ=4", "", 0, "DOORSYS", 0, false},
      {"NETWORK", "NETWORK LOCAL", "", "", 0, "LOCAL", 1, false},
      {"STDIO", "DOORSYS STDIO", "", "", 0, "DOORSYS", 0, true},
      {"everything", "PS2 NETWORK LOCKED:2400 RBBS IRQ=3 ADDR=&H2F8 STDIO", "IRQ=3", "ADDR=&H2F8", 2400, "RBBS", 1,
       true},
  };
  for (const OptionCase& c : cases) {
    // PCBOARD.SYS leads to the default PCB14, so another interface in the table can only come from
    // an option.
    ASSERT_TRUE(Prepare(Config("o.cfg", "C:\\PCB\\PCBOARD.SYS\r\nB\r\nC\r\nD\r\n") + " " + c.options)) << c.intent;
    EXPECT_EQ(s.setup.irqOption, c.irq) << c.intent;
    EXPECT_EQ(s.setup.addrOption, c.addr) << c.intent;
    EXPECT_EQ(s.setup.lockedSpeed, c.locked) << c.intent;
    EXPECT_EQ(s.setup.bbsInterface, c.interface) << c.intent;
    EXPECT_EQ(s.setup.networkMode, c.network) << c.intent;
    EXPECT_EQ(s.setup.stdioLine, c.stdio) << c.intent;
  }
}

TEST(DoorOptions, EachOptionIsCutOutWithItsBlank) {
  DoorOptions o = ParseDoorOptions("FOO LOCKED:2400 BAR IRQ=5 PS2 BAZ LOCAL");
  // An option takes the blank after it along. LOCAL stands last and has none, so the blank after
  // BAZ stays at the end.
  EXPECT_EQ(o.rest, "FOO BAR BAZ ");
  EXPECT_TRUE(o.ps2);
  EXPECT_EQ(o.interfaceWord, "LOCAL");
  // Found anywhere: a keyword inside a longer word is still that option.
  o = ParseDoorOptions("XLOCALX");
  EXPECT_EQ(o.interfaceWord, "LOCAL");
  EXPECT_EQ(o.rest, "XX");
}

TEST(DoorOptions, TheLineWords) {
  struct Case {
    const char* intent;
    const char* text;
    bool telnet, noTelnet, utf8;
    const char* rest;
  };
  // TELNET is also the tail of NOTELNET, so the longer word has to be cut out before the shorter
  // one is looked for; otherwise the second row would report both. STDIO and DOOR32 are options
  // themselves and leave nothing in the rest.
  const Case cases[] = {
      {"TELNET", "STDIO TELNET", true, false, false, ""},
      {"NOTELNET is not TELNET as well", "DOOR32 NOTELNET", false, true, false, ""},
      {"both", "NOTELNET TELNET", true, true, false, ""},
      {"UTF8 with the others", "TELNET UTF8 FOO", true, false, true, "FOO"},
      {"none", "FOO", false, false, false, "FOO"},
  };
  for (const Case& c : cases) {
    DoorOptions o = ParseDoorOptions(c.text);
    EXPECT_EQ(o.telnet, c.telnet) << c.intent;
    EXPECT_EQ(o.noTelnet, c.noTelnet) << c.intent;
    EXPECT_EQ(o.utf8, c.utf8) << c.intent;
    EXPECT_EQ(o.rest, c.rest) << c.intent;
  }
}

TEST(DoorOptions, CommandTailSplitsAtItsFirstBlank) {
  // Leading blanks go and a to z are raised; the byte E4 is no ASCII letter and must come through
  // unchanged, or a file name holding it would no longer match.
  EXPECT_EQ(NormalizeCommandTail("  door.cfg local \xe4"), "DOOR.CFG LOCAL \xe4");
  CommandWords w = SplitCommandTail("DOOR.CFG  LOCAL");
  EXPECT_EQ(w.firstWord, "DOOR.CFG");
  // The split uses up one blank; the second one stays with the options.
  EXPECT_EQ(w.optionText, " LOCAL");
  w = SplitCommandTail("DOOR.CFG");
  EXPECT_EQ(w.firstWord, "DOOR.CFG");
  EXPECT_EQ(w.optionText, "");
}

TEST(DoorOptions, NoConsoleOnStandardIoWhenTheCallerIsThere) {
  // ConsoleFor takes the tail as typed, so it has to find the option in either case. With STDIO
  // the standard input and output belong to the caller, and the local console must not draw there.
  EXPECT_EQ(ConsoleFor("door.cfg doorsys stdio"), Console::None);
  EXPECT_EQ(ConsoleFor("DOOR.CFG STDIO"), Console::None);
  EXPECT_EQ(ConsoleFor("door.cfg local"), Console::OnStandardIo);
  EXPECT_EQ(ConsoleFor("stdio.cfg"), Console::OnStandardIo);  // the file name is no option
  // An empty tail keeps the console, where the message about the missing configuration file is
  // shown.
  EXPECT_EQ(ConsoleFor(""), Console::OnStandardIo);
}

TEST(CutRange, KeepsWhatStandsBeforeAndAfter) {
  // Positions count from 1 and both ends are cut: 2 to 3 takes out B and C.
  EXPECT_EQ(CutRange("ABCDEF", 2, 3), "ADEF");
  EXPECT_EQ(CutRange("ABCDEF", 1, 3), "DEF");
  // A start of 0 works like 1.
  EXPECT_EQ(CutRange("ABCDEF", 0, 3), "DEF");
  EXPECT_EQ(CutRange("ABCDEF", 4, 6), "ABC");
  // An end beyond the text is taken as the text's last character.
  EXPECT_EQ(CutRange("ABCDEF", 4, 60), "ABC");
  EXPECT_EQ(CutRange("", 1, 1), "");
}

TEST_F(StartDoorTest, FileExistsMatchesWithoutRegardToCase) {
  Config("Found.Cfg");
  // Found is -1 and not found 0, so a caller must not compare the result with 1.
  EXPECT_EQ(FileExists((dir.path() / "FOUND.CFG").string()), -1);
  EXPECT_EQ(FileExists((dir.path() / "found.cfg").string()), -1);
  EXPECT_EQ(FileExists(dir.path().string()), -1);  // a folder is an entry too
  EXPECT_EQ(FileExists((dir.path() / "missing.cfg").string()), 0);
  // A missing folder on the way is an ordinary "not found", not an error.
  EXPECT_EQ(FileExists((dir.path() / "nofolder" / "x.cfg").string()), 0);
  EXPECT_EQ(FileExists(""), 0);
}

TEST_F(StartDoorTest, WindowsFollowTheStatusMode) {
  for (float mode : {1.0f, 0.0f}) {
    // Set before Prepare, because the start-up lays out the windows from it.
    s.setup.statusMode = mode;
    ASSERT_TRUE(Prepare(Config("w.cfg") + " LOCAL"));
    // With a status mode the main window ends at row 22 and window 2 starts at row 23; without one
    // they meet a row lower, at 23 and 24.
    int mainBottom = mode != 0 ? 22 : 23;
    EXPECT_EQ(s.term.currentWindow, 1);
    EXPECT_EQ(screen.currentWindow(), 1);
    // The main window's cursor cannot leave its rows.
    screen.Locate(25, 90);
    EXPECT_EQ(screen.cursorRow(), mainBottom) << mode;
    EXPECT_EQ(screen.cursorColumn(), 80);
    screen.SelectWindow(2);
    screen.Locate(1, 1);
    // Row 1 is asked for, yet the cursor lands on the first row of window 2.
    EXPECT_EQ(screen.cursorRow(), mainBottom + 1) << mode;
    // The main window is selected again before the next round sets the windows up anew.
    screen.SelectWindow(1);
  }
}

TEST_F(StartDoorTest, SessionDefaults) {
  // The seven seconds must not show in the logon time, and the hour keeps its leading zero.
  clock.SetTimeOfDay(9, 41, 7);
  // Emptied so that the characters counted below can only come from the start-up.
  s.term.allowedChars.clear();
  ASSERT_TRUE(Prepare(Config("d.cfg") + " LOCAL"));
  EXPECT_EQ(s.term.inputColor, 11);
  EXPECT_EQ(s.term.inactivitySeconds, 300);
  // An ASSERT, because front and back must not be called on an empty string. The length and the
  // two ends fit the byte values 1 to 255, without the zero byte.
  ASSERT_EQ(s.term.allowedChars.size(), 255u);
  EXPECT_EQ(s.term.allowedChars.front(), '\x01');
  EXPECT_EQ(s.term.allowedChars.back(), '\xff');
  EXPECT_EQ(s.term.singleKeyLength, -1);
  EXPECT_EQ(s.caller.logonTime.str(), "09:41");
  EXPECT_EQ(s.setup.networkMode, 0);
}

TEST_F(StartDoorTest, LocalSessionRunsTheLocalLogin) {
  // The answers are queued first, since StartDoor runs the login itself and does not return before
  // it is done.
  keyboard.Type("jane doe\ry\r");
  s.setup.commandTail = Config("l.cfg") + " LOCAL";
  // Any value but 0 would do; it makes the reset visible.
  s.time.minutesAdjust = 7;
  StartDoor(s);
  EXPECT_EQ(s.caller.userName, "JANE DOE");
  EXPECT_EQ(s.line.state, LineState::Local);
  EXPECT_EQ(s.setup.sysopName, "Ann Sysop");
  EXPECT_EQ(s.time.minutesAdjust, 0);
  EXPECT_EQ(s.setup.dropFilePath, "/BBS/NODE1/DOOR.SYS");  // read, but no drop file is opened
}

}  // namespace
}  // namespace fenq::test
