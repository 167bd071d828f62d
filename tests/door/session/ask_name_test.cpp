// ASKNAME: the caller on the line types the name to play under, before the
// title screen, with the local login's prompt and rules.
#include "door/session/ask_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "door/session/door_log.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/fakes/timed_line.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// The prompt is 38 characters long with its trailing blank, so the typed name starts in column 39.
// The colour check below reads that column and must move if this text changes length.
constexpr const char* kPrompt = "Please enter your full complete name? ";
constexpr const char* kBlank = "Sorry, a name can not be blank.";
constexpr const char* kControl = "Sorry, a name can not hold control characters.";

// A bare listener's caller: the shared DOOR32.SYS names everyone alike.
class AskNameTest : public DoorInFixture {
 protected:
  AskNameTest() {
    Remote();
    s.setup.bbsInterface = "DOOR32";
    s.setup.askName = true;
    s.caller.userName = "Telnet Guest";
    s.caller.firstName = "Telnet";
    s.caller.lastName = "Guest";
    // Set on purpose, so that the check that a typed name clears the flag has something to clear.
    s.caller.userIsSysop = true;
    s.setup.logFile = (dir / kDoorLogName).string();
  }
  std::string Log() const { return dir.Read(kDoorLogName); }
  TempDir dir;
};

// The keys include the Enter that ends the name; the other fields are what the session must hold
// afterwards.
struct TakenCase {
  const char* intent;
  std::string keys;
  std::string userName, firstName, lastName;
};

TEST_F(AskNameTest, TheTypedNameIsTheCallersInCapitals) {
  // In the second case 0x08 removes the x and 0x7f the o, which leaves "j" for "im smith" to
  // follow. In the 300-key case the first 255 are kept and the Enter still ends the name. The byte
  // 0x82 stays as typed while the plain letters around it become capitals.
  const TakenCase cases[] = {
      {"two words", "jim smith\r", "JIM SMITH", "JIM", "SMITH"},
      {"Backspace, and DEL as a Unix terminal's Backspace key sends it", "jox\x08\x7fim smith\r", "JIM SMITH", "JIM",
       "SMITH"},
      {"one word: the first name alone", "cher\r", "CHER", "CHER", ""},
      {"the blanks around it go", "   ann lee  \r", "ANN LEE", "ANN", "LEE"},
      {"a control byte taken back is no refusal",
       "a\x1b\x08"
       "b\r",
       "AB", "AB", ""},
      {"code page 437 letters kept as they are", "\x82mile\r", "\x82MILE", "\x82MILE", ""},
      {"keys past the longest name do nothing", std::string(300, 'x') + "\r", std::string(255, 'X'),
       std::string(255, 'X'), ""},
  };
  for (const TakenCase& c : cases) {
    SCOPED_TRACE(c.intent);
    // One session serves all the cases, so the drop file's name is put back and the saved copy
    // emptied; otherwise the last case's typed name would be the one saved. The first and last
    // names are left as they were, so "cher" after "SMITH" also shows that an old last name is
    // cleared.
    s.caller.userName = "Telnet Guest";
    s.caller.dropFileUserName.reset();
    line.incoming = c.keys;
    AskCallerName(s);
    EXPECT_EQ(s.caller.userName, c.userName);
    EXPECT_EQ(s.caller.firstName, c.firstName);
    EXPECT_EQ(s.caller.lastName, c.lastName);
    EXPECT_EQ(s.caller.dropFileUserName, "Telnet Guest") << "kept for the write-back";
    EXPECT_EQ(line.incoming, "") << "every key taken";
  }
}

TEST_F(AskNameTest, BothSidesSeeThePromptAndTheEchoAndTheLogNamesTheName) {
  line.incoming = "jox\x08\x7fim smith\r";
  AskCallerName(s);
  // The screens show the name as typed and after the corrections; only the stored name and the log
  // have it in capitals.
  EXPECT_EQ(CallerRow(1), std::string(kPrompt) + "jim smith");
  EXPECT_EQ(LocalRow(1), std::string(kPrompt) + "jim smith");
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(14, 0)) << "the prompt in yellow, as at the local login";
  EXPECT_EQ(screen.At(1, 39).attr, Attribute(11, 0)) << "the typed name in the input colour";
  EXPECT_FALSE(s.caller.userIsSysop) << "a name typed on the line is never the sysop";
  EXPECT_NE(Log().find("caller typed the name \"JIM SMITH\" (the drop file names \"Telnet Guest\")"), std::string::npos)
      << Log();
}

struct RefusalCase {
  const char* intent;
  std::string keys;
  std::string echoed;  // as both screens show it
  const char* refusal;
};

TEST_F(AskNameTest, ARefusedNameSaysWhyAndAsksAgain) {
  const RefusalCase cases[] = {
      {"Enter alone", "\r", "", kBlank},
      {"blanks only", "   \r", "", kBlank},
      {"an arrow key's escape sequence, shown without acting", "bob\x1b[A\r", "bob?[A", kControl},
      {"a tab", "ann\tlee\r", "ann?lee", kControl},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.intent);
    // The rows are counted from the top, so both the local screen and the record of what was sent
    // must start each case empty.
    screen.ClearAll();
    line.sent.clear();
    // The good name behind the refused one lets the call return. It fixes the layout too: first
    // prompt and echo on row 1, the refusal on row 2, the second prompt with "ann" on row 3.
    line.incoming = c.keys + "ann\r";
    AskCallerName(s);
    EXPECT_EQ(s.caller.userName, "ANN");
    const std::string rows[] = {std::string(kPrompt) + c.echoed, c.refusal, std::string(kPrompt) + "ann"};
    for (int row = 1; row <= 3; ++row) {
      std::string want = rows[row - 1];
      // The expected text can end in blanks, from the prompt itself or from the "blanks only"
      // keys, while the rows read back carry none.
      want.erase(want.find_last_not_of(' ') + 1);
      EXPECT_EQ(CallerRow(row), want) << "caller's row " << row;
      EXPECT_EQ(LocalRow(row), want) << "local row " << row;
    }
  }
  // Asked directly, because a DEL typed at the prompt acts as Backspace and does not stay in the
  // name.
  EXPECT_EQ(NameRefusal("\x7f"), kControl) << "DEL is a control byte where it is not Backspace";
  EXPECT_EQ(NameRefusal("\xff \xff"), kBlank) << "code page 437's no-break space shows as a blank";
}

// The script plans the caller's keys or hang-up in seconds from start. The shown text must appear
// on the local screen and the logged text in the door's log.
struct EndCase {
  const char* intent;
  int minutesLeft;
  std::function<void(TimedLine&, double start)> script;
  const char* shown;
  const char* logged;
};

// Every wait at the prompt is a wait for a key: the session ends there as
// everywhere, with the drop file's name still the caller's.
TEST_F(AskNameTest, ThePromptEndsInOrderAsEveryWaitForAKeyDoes) {
  // The limits are chosen so that one end comes first in each case. With 45 minutes left, 300
  // seconds of silence run out long before the time does. With 2 minutes left, a key every 10
  // seconds up to second 190 keeps the inactivity limit away until the 120 seconds are over, and
  // no Enter is among them.
  const EndCase cases[] = {
      {"nobody types for the inactivity limit", 45, [](TimedLine&, double) {},
       "Sorry, but your keyboard time has expired!", "inactivity: no key for 300 seconds"},
      {"a hang-up half-way through the name", 45,
       [](TimedLine& caller, double start) {
         caller.At(start + 2, "bo");
         caller.HangUpAt(start + 10);
       },
       "Carrier Dropped...", "carrier lost"},
      {"typing on past the time limit", 2,
       [](TimedLine& caller, double start) {
         for (int t = 10; t < 200; t += 10) caller.At(start + t, "x");
       },
       "Sorry, but your time is up!", "time up"},
  };
  NoClosingText();
  // Each ending changes the session, so every case starts from this copy. The clock is not turned
  // back, which is why the end minute below is worked out from the present time: at 10:05 with 45
  // minutes left it is 650.
  const DoorSession before = s;
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.intent);
    s = before;
    TimedLine caller(clock);
    s.devices.line = &caller;
    s.time.endMinute = static_cast<float>(clock.Now().hour * 60 + clock.Now().minute + c.minutesLeft);
    s.time.entryTime.clear();
    // A line left by the case before could satisfy the search for the reason, so the log starts
    // afresh.
    std::filesystem::remove(dir / kDoorLogName);
    double start = Seconds();
    c.script(caller, start);
    clock.WakeWhenDue([&] { return caller.NextDue(); });
    EXPECT_TRUE(Ends([&] { AskCallerName(s); }));
    // The callback refers to this pass's caller, which is gone when the pass ends, so the clock
    // must let go of it first.
    clock.WakeWhenDue(nullptr);
    EXPECT_TRUE(LocalShows(c.shown)) << LocalText();
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    EXPECT_EQ(Log().find("typed the name"), std::string::npos) << Log();
    EXPECT_EQ(s.caller.userName, "Telnet Guest");
  }
  // The last caller went out of scope with the loop; the session is pointed at the fixture's line
  // again.
  s.devices.line = &line;
}

TEST_F(AskNameTest, NobodyIsAskedWithoutTheOptionOrAfterTheLocalLogin) {
  // Each case fails just one of the two conditions: the first has a remote interface without the
  // option, the second the option with LOCAL.
  const struct {
    const char* intent;
    bool askName;
    const char* bbsInterface;
  } cases[] = {{"no ASKNAME", false, "DOOR32"}, {"LOCAL has asked at the console already", true, "LOCAL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    s.setup.askName = c.askName;
    s.setup.bbsInterface = c.bbsInterface;
    // A whole name is waiting, so an unwanted prompt would take it and change the caller. Finding
    // it untouched, with nothing sent, shows that the call returned without reading or printing on
    // the line.
    line.incoming = "bob\r";
    AskCallerName(s);
    EXPECT_EQ(s.caller.userName, "Telnet Guest");
    EXPECT_EQ(line.sent, "");
    EXPECT_EQ(line.incoming, "bob\r");
    EXPECT_FALSE(s.caller.dropFileUserName.has_value());
  }
}

}  // namespace
}  // namespace fenq::test
