// Every macro token with its value form, the proper case of @FIRST@, and the
// tokens that act instead of printing.
#include <gtest/gtest.h>

#include "door/terminal/macros.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "tests/door/door_fixture.h"

namespace fenq::test {
namespace {

class Macros : public DoorFixture {
 protected:
  Macros() {
    s.caller.userName = "TEST CALLER";
    s.caller.firstName = "TEST";
    s.setup.boardName = "The Test Board";
    s.caller.city = "DALLAS";
    s.caller.dataPhone = "214-555-0100";
    s.caller.homePhone = "214-555-0199";
    s.caller.lastDateOn = "03-01-2024";
    s.caller.downloads = 12;
    s.caller.uploads = 3;
    s.caller.timesOn = 17;
    s.caller.securityLevel = 110;
    s.caller.bytesLeft = 5000;
    s.caller.byteLimit = 1000000;
    s.caller.downloadBytes = 2048;
    s.caller.nodeNumber = 3;
  }
};

TEST_F(Macros, EveryToken) {
  struct Case {
    std::string_view token;
    std::string value;
  } const cases[] = {
      {"@BYTESLEFT@", " 5000"},
      {"@BYTELIMIT@", " 1000000"},
      {"@CITY@", "DALLAS" + std::string(18, ' ')},
      {"@DATAPHONE@", "214-555-0100 "},
      {"@DLBYTES@", " 2048"},
      {"@DLFILES@", " 12"},
      {"@EXPDATE@", std::string(20, ' ')},  // no reader fills it
      {"@FIRST@", "Test"},
      {"@FIRSTU@", "TEST"},
      {"@HOMEPHONE@", "214-555-0199 "},
      {"@KBLEFT@", " 4"},
      {"@LASTDATEON@", "03-01-2024" + std::string(10, ' ')},
      {"@LASTTIMEON@", "     "},
      {"@MINLEFT@", " 45"},
      {"@NUMTIMESON@", " 17"},
      {"@SECURITY@", " 110"},
      {"@TIMELEFT@", " 45"},
      {"@UPBYTES@", " 0"},
      {"@UPFILES@", " 3"},
      {"@USER@", "TEST CALLER"},
      {"@BOARDNAME@", "The Test Board"},
      {"@NODE@", " 3"},
      {"@SYSDATE@", "03-09-2024"},
      {"@SYSTIME@", "10:00"},
      {"@BEEP@", ""},
      {"@CLS@", ""},
      // not macros
      {"@user@", ""},
      {"@NOSUCH@", ""},
      {"@USER @", ""},
      {"@@", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandMacro(s, c.token), c.value) << c.token;
}

// The host writes what it likes into the drop file: a name that sets a
// terminal's title (OSC 0), writes its clipboard (OSC 52) or clears it
// reaches the caller with each control byte as "?", one for one, so the
// text keeps its width; the session keeps the bytes for the write-back.
TEST_F(Macros, ControlBytesFromTheDropFileReachNoTerminal) {
  const std::string evil = "EVIL\x1b]0;pwned\x07\x1b]52;c;Y2F0\x07\x1b[2J\x7f";
  const std::string shown = "EVIL?]0;pwned??]52;c;Y2F0??[2J?";
  s.caller.userName = evil;
  s.caller.firstName = evil;
  s.caller.city = evil;
  s.caller.dataPhone = "\x1b[2J\r\n";
  s.caller.homePhone = "\x1b[2J\r\n";
  s.caller.lastDateOn = "\x1b[2J";
  s.caller.lastTimeOn = "\x1b[2J";
  s.caller.expirationDate = "\x1b[2J";
  s.setup.boardName = "Board\x1b[5m";
  struct {
    std::string_view token;
    std::string value;
  } const cases[] = {
      {"@USER@", shown},
      {"@FIRSTU@", shown},
      {"@FIRST@", "Evil?]0;pwned??]52;c;y2f0??[2j?"},
      {"@CITY@", shown.substr(0, 24)},
      {"@DATAPHONE@", "?[2J??" + std::string(7, ' ')},
      {"@HOMEPHONE@", "?[2J??" + std::string(7, ' ')},
      {"@LASTDATEON@", "?[2J" + std::string(16, ' ')},
      {"@LASTTIMEON@", "?[2J "},
      {"@EXPDATE@", "?[2J" + std::string(16, ' ')},
      {"@BOARDNAME@", "Board?[5m"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandMacro(s, c.token), c.value) << c.token;
  Remote();
  PrintCoded(s, "Hi @USER@ of @CITY@ on @BOARDNAME@!");
  EXPECT_EQ(line.sent.find_first_of("\x1b\x07\x7f"), std::string::npos) << line.sent;
  EXPECT_EQ(s.caller.userName, evil) << "kept as read";
}

TEST_F(Macros, ZeroCountsPrintAsBlankZero) {
  s.caller.downloads = 0;
  EXPECT_EQ(ExpandMacro(s, "@DLFILES@"), " 0");
  s.caller.bytesLeft = 1023;
  EXPECT_EQ(ExpandMacro(s, "@KBLEFT@"), " 0");
}

TEST(ProperCase, Names) {
  struct Case {
    const char* name;
    const char* proper;
  } const cases[] = {
      {"TEST CALLER", "Test Caller"},
      {"mc'test", "Mc'Test"},
      {"j.r.", "J.R."},
      {"FIRST-LAST", "First-last"},  // only ".", "'" and a blank start a new capital
      {"  bob  ", "Bob"},
      {"o'NEIL", "O'Neil"},  // a capital after a separator stays
      {"\x8e"
       "BC",
       "\x8e"
       "bc"},  // letters outside A-Z and a-z are left alone
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProperCase(c.name), c.proper) << c.name;
}

TEST_F(Macros, FirstRunsTheNameCommand) {
  s.caller.firstName = "mc'test";
  EXPECT_EQ(ExpandMacro(s, "@FIRST@"), "Mc'Test");
  EXPECT_EQ(s.term.commandWord, "NAME");
  EXPECT_EQ(s.term.commandResult, "Mc'Test");
}

TEST_F(Macros, FirstOfAnEmptyNameIsEmpty) {
  s.term.commandResult = "Y";  // what a More prompt left behind
  s.caller.firstName = "";
  EXPECT_EQ(ExpandMacro(s, "@FIRST@"), "");
}

TEST_F(Macros, ClsClearsBetweenTheTextBeforeAndAfter) {
  Remote();
  PrintCoded(s, "ab@CLS@cd");
  EXPECT_EQ(line.sent, "ab\f\x1b[2J\x1b[Hcd");
  EXPECT_EQ(LocalRow(1), "cd");
}

TEST_F(Macros, BeepRingsWhereItStands) {
  Remote();
  PrintCoded(s, "a@BEEP@b");
  EXPECT_EQ(line.sent, "a\ab");
}

TEST_F(Macros, ActionsRunWhileMeasuringToo) {
  Remote();
  CenterNext(s, "@BEEP@abc");
  EXPECT_EQ(line.sent, "\a");
  EXPECT_EQ(s.term.centerColumn, 38);
}

}  // namespace
}  // namespace fenq::test
