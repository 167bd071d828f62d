// Keys from both sides, the carrier, InputLine and DelaySeconds.
#include "door/terminal/input.h"

#include <gtest/gtest.h>

#include <csignal>

#include "door/session/local_login.h"
#include "door/terminal/carrier.h"
#include "door/terminal/input_line.h"
#include "platform/console/keyboard.h"
#include "platform/signal_events.h"
#include "tests/door/doorin_fixture.h"

namespace fenq::test {
namespace {

using InputTest = DoorInFixture;

// The session stays local because Remote() is not called. The line holds a dropped carrier and a
// waiting byte, so a look at it would show: CarrierDetect would give 0, or "x" would come out as a
// key.
TEST_F(InputTest, LocalSessionNeverTouchesTheLine) {
  s.devices.line = &line;  // there, but the session is local
  line.incoming = "x";
  line.carrier = false;
  EXPECT_EQ(RemoteKey(s), "");
  EXPECT_EQ(CarrierDetect(s), 1);
  EXPECT_EQ(RemoteKeysWaiting(s), 0);
  keyboard.Type("a");
  EXPECT_EQ(GetKey(s), "a");
  EXPECT_EQ(GetKey(s), "");
  EXPECT_EQ(line.carrierChecks, 0);
  EXPECT_EQ(line.incoming, "x");
}

// GetKey takes one key per call and leaves it in inputText as well. A poll that finds nothing
// empties inputText, so an old key cannot be taken for a new one.
TEST_F(InputTest, GetKeyReturnsKeysFromEitherSide) {
  Remote();
  line.incoming = "12";
  EXPECT_EQ(GetKey(s), "1");
  EXPECT_EQ(s.term.inputText, "1");
  EXPECT_EQ(GetKey(s), "2");
  EXPECT_EQ(GetKey(s), "");
  EXPECT_EQ(s.term.inputText, "");
  EXPECT_EQ(line.sent, "");  // no echo
}

// The keyboard is looked at before the line, and the look stops at the first key, so "r" is still
// queued for the second call.
TEST_F(InputTest, LocalKeyWinsAndTheCallersKeyWaitsForTheNextPoll) {
  Remote();
  line.incoming = "r";
  keyboard.Type("l");
  EXPECT_EQ(GetKey(s), "l");
  EXPECT_EQ(GetKey(s), "r");
}

TEST_F(InputTest, GetKeyHandsOutExtendedKeysAsTheyAre) {
  keyboard.Press(ExtendedKey(scan::F1));
  keyboard.Press(ExtendedKey(scan::F8));
  // An extended key is two bytes, a zero and the scan code. The length 2 is needed because a
  // string built from the bare literal would end at the zero and be empty.
  EXPECT_EQ(GetKey(s), std::string("\0\x3b", 2));
  EXPECT_EQ(GetKey(s), std::string("\0\x42", 2));  // no sysop action: the session goes on
}

TEST_F(InputTest, GetKeyWaitsForAKeyUpToTheNextSecondAndNeverPastIt) {
  // The wait starts 30 ms before the second turns and ends exactly on it, at 10:00:01.000000. The
  // next call starts on a boundary and so runs to 10:00:02.
  clock.SetTimeOfDay(10, 0, 0, 970000);
  EXPECT_EQ(GetKey(s), "");
  EXPECT_EQ(clock.Now().second, 1);
  EXPECT_EQ(clock.Now().microsecond, 0);
  // A whole second when nothing comes: the game's loops watch no finer time.
  EXPECT_EQ(GetKey(s), "");
  EXPECT_EQ(clock.Now().second, 2);
  EXPECT_EQ(clock.Now().microsecond, 0);
}

TEST_F(InputTest, CarrierLossWhilePollingEndsTheSession) {
  Remote();
  line.carrier = false;
  EXPECT_TRUE(Ends([&] { GetKey(s); }));
  EXPECT_EQ(s.line.state, LineState::Lost);
  EXPECT_TRUE(LocalShows("Carrier Dropped..."));
}

TEST_F(InputTest, CarrierDetectReadsTheLine) {
  Remote();
  EXPECT_EQ(CarrierDetect(s), 1);
  line.carrier = false;
  EXPECT_EQ(CarrierDetect(s), 0);
}

// The key comes back through the reference, which is written to just when a byte waits, so an old
// value survives an empty poll.
TEST_F(InputTest, ReadRemoteKeyLeavesTheKeyWhenNoneWaits) {
  Remote();
  std::string key = "old";
  ReadRemoteKey(s, key);
  EXPECT_EQ(key, "old");
  line.incoming = "n";
  ReadRemoteKey(s, key);
  EXPECT_EQ(key, "n");
}

TEST_F(InputTest, HangUpOrTerminateSignalEndsTheSessionAsALostCarrier) {
  // The handlers must be in place before the raise, since the default action of SIGTERM would kill
  // the test program itself.
  SignalEvents signals;
  ASSERT_TRUE(signals.installed());
  s.devices.signals = &signals;
  NoClosingText();
  EXPECT_EQ(GetKey(s), "");
  std::raise(SIGTERM);
  EXPECT_TRUE(Ends([&] { GetKey(s); }));
  EXPECT_TRUE(LocalShows("Carrier Dropped..."));
  EXPECT_EQ(s.line.state, LineState::Lost);
}

TEST_F(InputTest, SignalDuringTheLocalLoginEndsTheProgram) {
  SignalEvents signals;
  ASSERT_TRUE(signals.installed());
  s.devices.signals = &signals;
  std::raise(SIGHUP);
  EXPECT_TRUE(Ends([&] { LocalLogin(s); }));
}

// --- InputLine -----------------------------------------------------------

TEST_F(InputTest, SingleKeyIsTakenAndEchoedOnBothSides) {
  Remote();
  line.incoming = "x";
  // After the prompt come the line feeds to print behind it, then -1 for a single key or 0 for a
  // whole line, then the prompt's colour.
  InputLine(s, "Pick: ", 0, -1, 14);
  EXPECT_EQ(s.term.inputText, "x");
  EXPECT_EQ(LocalRow(1), "Pick: x");
  EXPECT_EQ(screen.At(1, 7).attr, Attribute(11, 0));  // typed text in inputColor
  EXPECT_EQ(CallerRow(1), "Pick: x");
  EXPECT_EQ(screen.cursorRow(), 2);  // ends with a line feed
}

TEST_F(InputTest, SingleKeyPromptTakesEnterAsEmptyAndIgnoresBackspace) {
  keyboard.Type("\x08\r");
  InputLine(s, "", 0, -1, 14);
  EXPECT_EQ(s.term.inputText, "");
  EXPECT_TRUE(keyboard.empty());
}

TEST_F(InputTest, AnsweredPromptEndsWithoutALineFeed) {
  // The flag suppresses the closing line feed for one prompt: InputLine clears it, so the setting
  // does not carry over to the next one.
  s.term.promptAnswered = 1;
  keyboard.Type("k");
  InputLine(s, "", 0, -1, 14);
  EXPECT_EQ(s.term.promptAnswered, 0);
  EXPECT_EQ(screen.cursorRow(), 1);
}

TEST_F(InputTest, LineInputCollectsUntilEnterWithBackspace) {
  Remote();
  keyboard.Type("ab");
  // Local keys are taken first, so the text runs "abc", "ab", "a", "ad". The literal is split
  // because "d" is a hex digit and would become part of the \x08 escape.
  line.incoming =
      "c\x08\x08"
      "d\r";
  InputLine(s, "", 0, 0, 14);
  EXPECT_EQ(s.term.inputText, "ad");
  EXPECT_EQ(LocalRow(1), "ad");
  EXPECT_EQ(CallerRow(1), "ad");
}

TEST_F(InputTest, KeysOutsideAllowedCharsAreNeitherEchoedNorStored) {
  s.term.allowedChars = "0123456789";
  keyboard.Type("a7");
  InputLine(s, "", 0, -1, 14);
  EXPECT_EQ(s.term.inputText, "7");
  EXPECT_EQ(LocalRow(1), "7");
}

TEST_F(InputTest, PromptLineFeedsComeBeforeTheTypedText) {
  keyboard.Type("z");
  InputLine(s, "Q?", 2, -1, 14);
  EXPECT_EQ(LocalRow(1), "Q?");
  EXPECT_EQ(LocalRow(3), "z");
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(14, 0));
}

TEST_F(InputTest, InactivityLogsTheCallerOffAfter300Seconds) {
  NoClosingText();
  double start = Seconds();
  EXPECT_TRUE(Ends([&] { InputLine(s, "", 0, -1, 14); }));
  EXPECT_NEAR(Seconds() - start, 300, 1);
  EXPECT_TRUE(LocalShows("Sorry, but your keyboard time has expired!"));
  EXPECT_EQ(screen.bellCount, 0);  // the console bell rings only with pageBell set
}

TEST_F(InputTest, IgnoredKeysDoNotRestartTheInactivityClock) {
  NoClosingText();
  TimedKeyboard timed(clock);
  s.devices.keyboard = &timed;
  s.term.allowedChars = "0123456789";
  double start = Seconds();
  // A refused key comes every 50 seconds. If one restarted the clock, the prompt would still be
  // open at 300 seconds.
  for (int t = 50; t < 400; t += 50) timed.At(start + t, "x");  // never accepted
  EXPECT_TRUE(Ends([&] { InputLine(s, "", 0, 0, 14); }));
  EXPECT_NEAR(Seconds() - start, 300, 1);
}

TEST_F(InputTest, AnAcceptedKeyRestartsTheInactivityClock) {
  NoClosingText();
  TimedKeyboard timed(clock);
  s.devices.keyboard = &timed;
  double start = Seconds();
  // The limit moves to 200 + 300 = 500 seconds. Had the Backspace at 450 counted, the end would
  // come at 750.
  timed.At(start + 200, "a");
  timed.At(start + 450, "\x08");  // Backspace is not an accepted character
  EXPECT_TRUE(Ends([&] { InputLine(s, "", 0, 0, 14); }));
  EXPECT_NEAR(Seconds() - start, 500, 1);
}

TEST_F(InputTest, InactivityLimitRunsOnAcrossMidnight) {
  NoClosingText();
  clock.SetTimeOfDay(23, 58, 0);
  s.time.entryTime = "23:00";
  // endMinute may pass 1440: 1580 is 02:20 the next day, well after the 00:03 at which inactivity
  // ends the prompt.
  s.time.endMinute = 23 * 60 + 200;
  double startDay = clock.Now().day;
  EXPECT_TRUE(Ends([&] { InputLine(s, "", 0, -1, 14); }));
  EXPECT_EQ(clock.Now().day, startDay + 1);
  EXPECT_EQ(clock.Now().hour, 0);
  EXPECT_EQ(clock.Now().minute, 3);
  EXPECT_TRUE(LocalShows("Sorry, but your keyboard time has expired!"));
}

TEST_F(InputTest, TimeRunningOutAtAPromptEndsTheSession) {
  NoClosingText();
  // Minute 602 is 10:02, two minutes after the start, so the session's time ends before the 300
  // seconds of inactivity do.
  s.time.endMinute = 10 * 60 + 2;
  EXPECT_TRUE(Ends([&] { InputLine(s, "", 0, -1, 14); }));
  EXPECT_TRUE(LocalShows("Sorry, but your time is up!"));
  EXPECT_TRUE(LocalShows("You have 1 minute remaining."));
  EXPECT_NEAR(Seconds(), 10 * 3600 + 120, 1);
}

TEST_F(InputTest, StatusLineIsRedrawnWhenTheMinuteChangesNotOnEveryPass) {
  RecordingRenderer console;
  s.devices.renderer = &console;
  s.caller.userName = "TEST CALLER";
  TimedKeyboard timed(clock);
  s.devices.keyboard = &timed;
  timed.At(Seconds() + 90, "k");
  InputLine(s, "", 0, -1, 14);
  EXPECT_NE(screen.RowText(23).find("TEST CALLER"), std::string::npos);
  EXPECT_NE(screen.RowText(24).find("10:01"), std::string::npos);
  // About 900 passes waited for the key; the console was redrawn for the
  // prompt, the echo and the two minutes shown, not for every pass.
  EXPECT_LT(console.renders, 20);
}

// --- DelaySeconds --------------------------------------------------------

TEST_F(InputTest, DelaySecondsWaitsWholeSecondsAndLeavesKeysAlone) {
  // The delay counts turns of the second, not elapsed time: from 5.5 the turns to 6 and 7 make
  // two, after 1.5 seconds.
  clock.SetTimeOfDay(10, 0, 5, 500000);
  keyboard.Type("q");
  DelaySeconds(s, 2);
  EXPECT_EQ(clock.Now().second, 7);
  EXPECT_EQ(clock.Now().microsecond, 0);
  EXPECT_FALSE(keyboard.empty());
}

TEST_F(InputTest, DelaySecondsWaitsItsFullTimeAcrossMidnight) {
  // Seconds since midnight fall back to 0 on the way, so a plain comparison with 86398 + 5 would
  // never be met; the delay still ends at 00:00:03.
  clock.SetTimeOfDay(23, 59, 58);
  int day = clock.Now().day;
  DelaySeconds(s, 5);
  EXPECT_EQ(clock.Now().day, day + 1);
  EXPECT_EQ(clock.Now().hour, 0);
  EXPECT_EQ(clock.Now().second, 3);
}

TEST_F(InputTest, DelaySecondsWatchesTheCarrier) {
  Remote();
  DelaySeconds(s, 1);
  int checks = line.carrierChecks;
  EXPECT_GE(checks, 2);
  line.carrier = false;
  double start = Seconds();
  EXPECT_TRUE(Ends([&] { DelaySeconds(s, 30); }));
  EXPECT_LT(Seconds() - start, 30);
  EXPECT_TRUE(LocalShows("Carrier Dropped..."));
}

TEST_F(InputTest, EchoAndBackspaceGoToBothSides) {
  Remote();
  EchoKey(s, "h");
  std::string text = "h";
  BackspaceInput(s, text);
  EXPECT_EQ(text, "");
  // Each removal sends back, blank, back, which wipes the character and leaves the cursor in its
  // place. With no text left nothing is sent, so Backspace cannot eat into a prompt.
  EXPECT_EQ(line.sent, "h\b \b");
  BackspaceInput(s, text);  // nothing left: nothing happens
  EXPECT_EQ(line.sent, "h\b \b");
  EXPECT_EQ(LocalRow(1), "");
  EXPECT_EQ(screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace fenq::test
