// The sysop's chat inside a prompt: start and end, both sides' colours,
// the word wrap, the minutes given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "door/line/remote_line.h"
#include "door/sysop/chat.h"
#include "door/sysop/sysop_keys.h"
#include "door/terminal/input.h"
#include "door/terminal/input_line.h"
#include "door/terminal/output.h"
#include "platform/console/keyboard.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/fakes/timed_line.h"

namespace fenq::test {
namespace {

class ChatTest : public DoorInFixture {
 protected:
  ChatTest() {
    Remote();
    s.caller.userName = "JOHN SMITH";
    s.setup.sysopName = "Ann Sysop";
  }
  // F10 at a single-key prompt, the caller's bytes, then ESC and the key k.
  void ChatWhileTheCallerTypes(const std::string& callerBytes) {
    TimedKeyboard local(clock);
    s.devices.keyboard = &local;
    double t = Seconds();
    local.At(t, F10);
    local.At(t + 5, Esc);
    local.At(t + 6, "k");
    line.incoming = callerBytes;
    InputLine(s, "", 0, -1, 14);
    s.devices.keyboard = &keyboard;
  }

  static constexpr const char* kGreeting = "Hello, JOHN SMITH. This is Ann Sysop. ";
  const std::string F10 = ExtendedKey(scan::F10);
  const std::string Esc = "\x1b";
};

// A caller who sends bell after bell in chat rings the sysop's console at
// most once a second (50 sent rang it 54 times: once each, and again for
// each bell in a word the wrap moved). The sysop's keys and the caller's
// text are served as ever.
TEST_F(ChatTest, TheCallersBellsRingTheConsoleAtMostOnceASecond) {
  const std::string word = "abcdefghij\aklmnopqrst ";  // the second one reaches the line's end
  struct {
    const char* intent;
    int pieces;
    double apart;  // seconds between two pieces
    std::string piece;
    int rings;
  } cases[] = {
      {"fifty at once", 1, 0, std::string(50, '\a'), 1},
      {"fifty, four a second", 50, 0.25, "\a", 13},
      {"ten, one every second and a half", 10, 1.5, "\a", 10},
      {"bells inside words that wrap, a second and a half apart", 2, 1.5, word, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    screen.ClearAll();
    screen.Locate(1, 1);
    screen.bellCount = 0;
    TimedLine caller(clock);
    s.devices.line = &caller;
    TimedKeyboard local(clock);
    s.devices.keyboard = &local;
    double t = Seconds();
    local.At(t, F10);
    for (int i = 0; i < c.pieces; ++i) caller.At(t + 0.5 + c.apart * i, c.piece);
    local.At(t + 20, Esc);
    local.At(t + 21, "k");
    clock.WakeWhenDue([&] { return caller.NextDue(); });
    InputLine(s, "", 0, -1, 14);
    clock.WakeWhenDue(nullptr);
    EXPECT_EQ(screen.bellCount, c.rings);
    EXPECT_EQ(s.term.inputText, "k");
    if (c.piece == word) {
      EXPECT_EQ(LocalRow(6), "Hello, JOHN SMITH. This is Ann Sysop. abcdefghijklmnopqrst");
      EXPECT_EQ(LocalRow(7), "abcdefghijklmnopqrst");
    }
  }
  s.devices.line = &line;
  s.devices.keyboard = &keyboard;
}

TEST_F(ChatTest, F10AtAPromptStartsTheChatWithTheGreeting) {
  keyboard.Press(F10);
  keyboard.Press(Esc);
  keyboard.Type("k");
  InputLine(s, "Press: ", 0, -1, 14);
  EXPECT_EQ(LocalRow(1), "Press:");
  EXPECT_EQ(LocalRow(4), "Sysop started chat at 10:00");
  EXPECT_EQ(screen.At(4, 1).attr, Attribute(15, 0));
  EXPECT_EQ(LocalRow(5), "");
  EXPECT_EQ(LocalRow(6) + " ", kGreeting);  // ends in a blank
  EXPECT_EQ(screen.At(6, 1).attr, Attribute(10, 0));
  EXPECT_EQ(CallerRow(6) + " ", kGreeting);
  EXPECT_EQ(LocalRow(9), "Sysop ended chat at 10:00");
  // After the chat the prompt's own (empty) text is printed again and the
  // wait goes on: the next key answers the prompt.
  EXPECT_EQ(s.term.inputText, "k");
  EXPECT_EQ(LocalRow(12), "Press: k");
}

TEST_F(ChatTest, BothSidesTypeAndEnterStartsANewChatLine) {
  TimedKeyboard local(clock);
  s.devices.keyboard = &local;
  double t = Seconds();
  local.At(t, F10);
  local.At(t + 1, "s");  // the sysop types
  local.At(t + 3, "\r");
  local.At(t + 4, "y");
  local.At(t + 6, Esc);
  local.At(t + 7, "k");
  line.incoming = "c";  // the caller's key, read when the sysop's keyboard is quiet
  line.sent.clear();
  InputLine(s, "", 0, -1, 14);
  std::string sent = line.sent;
  // The caller's "c" in inputColor, the sysop's "s" in light green.
  EXPECT_NE(sent.find(Sgr("1;36;40") + "c"), std::string::npos);
  EXPECT_NE(sent.find(Sgr("1;32;40") + "s"), std::string::npos);
  int row = 6;  // the greeting's row: three line feeds, the start line, a blank line
  EXPECT_EQ(LocalRow(row), std::string(kGreeting) + "cs");
  EXPECT_EQ(screen.At(row, 39).attr, Attribute(11, 0));
  EXPECT_EQ(screen.At(row, 40).attr, Attribute(10, 0));
  EXPECT_EQ(LocalRow(row + 1), "y");
  EXPECT_EQ(s.term.inputText, "k");
}

TEST_F(ChatTest, CallersEscapeIsAnOrdinaryCharacterAndF10DoesNothingMore) {
  TimedKeyboard local(clock);
  s.devices.keyboard = &local;
  double t = Seconds();
  local.At(t, F10);
  local.At(t + 2, F10);  // a chat is running: nothing
  local.At(t + 5, Esc);
  local.At(t + 6, "k");
  line.incoming = "\x1b";
  InputLine(s, "", 0, -1, 14);
  EXPECT_EQ(LocalText().find("Sysop started chat"), LocalText().rfind("Sysop started chat"));
  EXPECT_EQ(screen.At(6, 39).ch, 27);  // the caller's ESC echoed in the chat
  EXPECT_EQ(s.term.inputText, "k");
}

TEST_F(ChatTest, ChatMinutesAreGivenBackAndTheLimitsStayInForce) {
  TimedKeyboard local(clock);
  s.devices.keyboard = &local;
  double t = Seconds();
  local.At(t, F10);
  local.At(t + 250, "a");  // keeps the inactivity limit away
  local.At(t + 500, "b");
  local.At(t + 630, Esc);  // a chat of 10 minutes 30 seconds
  local.At(t + 631, "k");
  float endMinute = s.time.endMinute;
  InputLine(s, "", 0, -1, 14);
  EXPECT_EQ(s.time.endMinute, endMinute + 10);
  EXPECT_EQ(s.time.minutesAdjust, 10);
  EXPECT_EQ(s.term.inputText, "k");
}

TEST_F(ChatTest, InactivityEndsASilentChat) {
  NoClosingText();
  keyboard.Press(F10);
  double start = Seconds();
  EXPECT_TRUE(Ends([&] { InputLine(s, "", 0, -1, 14); }));
  EXPECT_NEAR(Seconds() - start, 300, 1);
  EXPECT_TRUE(LocalShows("Sorry, but your keyboard time has expired!"));
}

TEST_F(ChatTest, LastWordMovesToTheNextLineAtColumn79) {
  // Greeting (38 characters) + typed text = 78: the cursor reaches column 79.
  std::string typed = "one two three four five six seven wrapme";
  ASSERT_EQ(38 + typed.size(), 78u);
  ChatWhileTheCallerTypes(typed + "!");
  const int row = 6;
  std::string kept = std::string(kGreeting) + "one two three four five six seven";
  EXPECT_EQ(LocalRow(row), kept);
  EXPECT_EQ(LocalRow(row + 1), "wrapme!");
  EXPECT_EQ(CallerRow(row), kept);
  EXPECT_EQ(CallerRow(row + 1), "wrapme!");
}

TEST_F(ChatTest, LineWithoutABlankIsNotWrappedAndDoesNotStall) {
  std::string typed = "\r" + std::string(78, 'x') + "yz+";
  ChatWhileTheCallerTypes(typed);
  const int row = 7;  // after the greeting's line
  EXPECT_EQ(LocalRow(row), std::string(78, 'x') + "yz");
  EXPECT_EQ(LocalRow(row + 1), "+");  // the screen's own wrap
  EXPECT_TRUE(line.incoming.empty());
}

// The greeting names the caller as the drop file does: its control bytes
// show as "?" on both screens.
TEST_F(ChatTest, TheGreetingShowsNoControlByteOfTheName) {
  s.caller.userName = "JOHN\x1b[2J\x07SMITH";
  ChatWhileTheCallerTypes("");
  EXPECT_EQ(LocalRow(6), "Hello, JOHN?[2J?SMITH. This is Ann Sysop.");
  EXPECT_EQ(CallerRow(6), "Hello, JOHN?[2J?SMITH. This is Ann Sysop.");
  EXPECT_EQ(line.sent.find("\x1b[2J"), std::string::npos);
}

TEST_F(ChatTest, CallersWordsAreShownLiterallyAlsoWhenWrapped) {
  s.caller.userName = "@X4F@WAIT@";
  std::string greeting = "Hello, @X4F@WAIT@. This is Ann Sysop. ";  // 38 characters as well
  // 40 characters bring the cursor to column 79 with "@X1" as the last word:
  // it moves to the next line as typed, not as a colour code.
  std::string typed = std::string(36, 'a') + " @X1F";
  ChatWhileTheCallerTypes(typed + "Z");
  EXPECT_EQ(LocalRow(6), greeting + std::string(36, 'a'));
  EXPECT_EQ(LocalRow(7), "@X1FZ");
  EXPECT_EQ(CallerRow(7), "@X1FZ");
  EXPECT_EQ(screen.At(6, 8).attr, Attribute(10, 0));  // no colour code ran
  EXPECT_EQ(s.term.inputText, "k");                   // and no prompt macro took a key
}

TEST_F(ChatTest, RunChatServesAChatAndReturnsWhenTheSysopEndsIt) {
  TimedKeyboard local(clock);
  s.devices.keyboard = &local;
  local.At(Seconds() + 1, "h");
  local.At(Seconds() + 2, Esc);
  RunChat(s);
  EXPECT_TRUE(LocalShows("Sysop started chat at 10:00"));
  EXPECT_TRUE(LocalShows(std::string(kGreeting) + "h"));
  EXPECT_TRUE(LocalShows("Sysop ended chat at 10:00"));
}

}  // namespace
}  // namespace fenq::test
