// The local login: name and graphics questions on the local console, and
// the session a LOCAL run gets.
#include "door/session/local_login.h"

#include <gtest/gtest.h>

#include "door/terminal/time_limit.h"
#include "tests/door/doorin_fixture.h"

namespace fenq::test {
namespace {

// Answers the local login from the fixture's keyboard and checks the session, the screen and the
// clock values it leaves behind. The constructor blanks the caller's name and the times first, so
// a value found there afterwards was put there by LocalLogin. A test queues both answers, name and
// graphics, before it calls LocalLogin, which returns once they are read or ends the program when
// nobody types.
class LocalLoginTest : public DoorInFixture {
 protected:
  LocalLoginTest() {
    s.setup.sysopFirstName = "Ann";
    s.setup.sysopLastName = "Sysop";
    s.line.baudRate = 0;
    s.caller.userName.clear();
    s.time.entryTime.clear();
    s.time.endMinute = 0;
    // What the login must leave alone is line-only: nothing may reach it.
    s.devices.line = &line;
  }
};

struct NameCase {
  const char* typed;
  const char* userName;
  const char* firstName;
  const char* lastName;
};

TEST_F(LocalLoginTest, NameIsStoredInCapitalsAndSplitAtItsFirstBlank) {
  const NameCase cases[] = {
      {"john smith", "JOHN SMITH", "JOHN", "SMITH"},
      {"cher", "CHER", "CHER", ""},
      {"mary ann van dyke", "MARY ANN VAN DYKE", "MARY", "ANN VAN DYKE"},
      {"", "", "", ""},
      {"o'neil, pat", "O'NEIL, PAT", "O'NEIL,", "PAT"},
  };
  // One session serves the whole table, so a login has to overwrite the names of the one before:
  // "cher" must clear the last name SMITH left by the first row.
  for (const NameCase& c : cases) {
    // The first Enter closes the name, the second the graphics question; for the empty name a lone
    // Enter is the answer.
    keyboard.Type(std::string(c.typed) + "\rn\r");
    LocalLogin(s);
    EXPECT_EQ(s.caller.userName, c.userName) << c.typed;
    EXPECT_EQ(s.caller.firstName, c.firstName) << c.typed;
    EXPECT_EQ(s.caller.lastName, c.lastName) << c.typed;
  }
}

TEST_F(LocalLoginTest, GraphicsAnswer) {
  constexpr Graphics kPlain = Graphics::Plain, kAnsi = Graphics::Ansi;
  const std::pair<const char*, Graphics> cases[] = {{"yes", kAnsi}, {"Y", kAnsi}, {"y", kAnsi},
                                                    {"N", kPlain},  {"", kPlain}, {"maybe", kPlain}};
  for (auto [answer, mode] : cases) {
    keyboard.Type(std::string("a b\r") + answer + "\r");
    LocalLogin(s);
    EXPECT_EQ(s.caller.graphicsMode, mode) << answer;
  }
}

TEST_F(LocalLoginTest, QuestionsAreShownInTheirColoursAndEchoed) {
  // The literal is split because a hex escape takes in the hex digits after it: "\x08e" in one
  // piece would be the single character 8E, not Backspace and e.
  keyboard.Type(
      "jo\x08"
      "e\ry\r");
  // Text is on the screen beforehand, so finding the question alone on row 1 shows that the login
  // starts on a cleared screen.
  screen.Print("old text");
  LocalLogin(s);
  EXPECT_EQ(LocalRow(1), "Please enter your full complete name? je");
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(14, 0));
  EXPECT_EQ(LocalRow(2), "Do you want ANSI graphics (Y/N)? y");
  EXPECT_EQ(screen.At(2, 1).attr, Attribute(10, 0));
  EXPECT_EQ(s.caller.userName, "JE");  // Backspace took the o back
  EXPECT_EQ(line.sent, "");
  EXPECT_EQ(line.carrierChecks, 0);
}

TEST_F(LocalLoginTest, FixedSessionValues) {
  // Late enough for the allowance to cross midnight: 23 * 60 = 1380, and 1380 + 500 = 1880. The 30
  // seconds do not count.
  clock.SetTimeOfDay(23, 0, 30);
  keyboard.Type("a b\ry\r");
  LocalLogin(s);
  EXPECT_EQ(s.line.state, LineState::Local);
  EXPECT_EQ(s.line.dataBits, 8);
  EXPECT_EQ(s.line.connectSpeed, 0);
  EXPECT_EQ(s.setup.sysopName, "Ann Sysop");
  // The blanks belong to the value: nine letters and three blanks make twelve characters.
  EXPECT_EQ(s.caller.password.str(), "LOCALMODE   ");
  EXPECT_EQ(s.caller.byteLimit, 999);
  EXPECT_EQ(s.caller.dropMinutesLeft, 500);
  EXPECT_EQ(s.line.comPort, 0);
  EXPECT_EQ(s.time.endMinute, 1880);  // 23:00 plus 500 minutes, not reduced below 1440
  EXPECT_EQ(s.time.minutesLeft, 500);
  EXPECT_EQ(s.time.entryTime, "23:00");
  EXPECT_EQ(s.caller.pageBell, -1);
  EXPECT_EQ(s.caller.callerAlarm, -1);
  EXPECT_EQ(s.caller.screenDisplay, 0);
  EXPECT_EQ(s.caller.printerOn, 0);
  EXPECT_EQ(s.caller.nodeNumber, 1);
  EXPECT_EQ(s.term.textColor, 7);
  // The allowance carries on past midnight: at 00:00 the next day 440 are left.
  clock.AdvanceSeconds(3600);
  // The clock now shows minute 0, below the start, so it has to count as minute 1440 of the
  // session's day: 1880 - 1440 = 440.
  EXPECT_EQ(MinutesLeft(s), 440);
}

TEST_F(LocalLoginTest, WhoCountsAsTheSysop) {
  struct Case {
    const char* typed;
    const char* sysopFirst;
    const char* sysopLast;
    bool isSysop;
  } cases[] = {
      {"Sysop", "Ann", "Sysop", 0},      // typed in capitals: SYSOP is not "Sysop"
      {"ann sysop", "Ann", "Sysop", 0},  // the configured name is not in capitals
      {"ann sysop", "ANN", "SYSOP", 1},
      {"someone else", "ANN", "SYSOP", 0},
  };
  for (const Case& c : cases) {
    s.setup.sysopFirstName = c.sysopFirst;
    s.setup.sysopLastName = c.sysopLast;
    // The second Enter leaves the graphics question empty, which has no bearing on who is the
    // sysop.
    keyboard.Type(std::string(c.typed) + "\r\r");
    LocalLogin(s);
    EXPECT_EQ(s.caller.userIsSysop, c.isSysop) << c.typed << " / " << c.sysopFirst;
  }
}

TEST_F(LocalLoginTest, NobodyAtTheConsoleEndsTheProgram) {
  s.term.inactivitySeconds = 300;
  double start = Seconds();
  // No key is queued, so the inactivity limit is the only way out of LocalLogin.
  EXPECT_TRUE(Ends([&] { LocalLogin(s); }));
  EXPECT_GE(Seconds() - start, 300);
  EXPECT_TRUE(LocalShows("Sorry, but your keyboard time has expired!"));
}

}  // namespace
}  // namespace fenq::test
