// Enter sent as two bytes reaches the door as one key: CR LF over a serial
// line (a pty behind COM1, as a telnet host's bridge passes it) and CR NUL
// on standard I/O. At a question an Enter is a wrong answer; it must be
// judged once, and the next question must wait for the next key.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(RemoteEnter, CrLfAtAQuestionIsJudgedOnce) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  node.Start();
  CallerLine& caller = node.caller;
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(caller));
  caller.Send("\r\n");
  ASSERT_TRUE(CallerSees(caller, "-= IN-CORRECT =-")) << caller.screen().Text();
  // The next question stands with one wrong answer counted; a LF taken as a
  // key of its own would have answered it at once.
  ASSERT_TRUE(CallerSees(caller, "In-Correct: 1")) << caller.screen().Text();
  ASSERT_TRUE(CallerSees(caller, "Time-Out Bar"));
  caller.Send("1");
  ASSERT_TRUE(CallerSees(caller, "-= CORRECT =-")) << caller.screen().Text();
  ASSERT_TRUE(CallerSees(caller, "Correct:  1"));
  EXPECT_TRUE(caller.screen().Contains("In-Correct: 1")) << caller.screen().Text();
  caller.Send("Q");
  ASSERT_TRUE(CallerSees(caller, "Press [ANY KEY] to continue:"));
  caller.Send(" ");
  EXPECT_EQ(node.door->WaitExit(), 0);
  caller.Drain();
  EXPECT_EQ(Count(caller.received(), "-= IN-CORRECT =-"), 1);
}

TEST(RemoteEnter, CrNulOnStandardIoIsJudgedOnce) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  node.Start({"STDIO"});
  ConsoleSession& door = *node.door;
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(StdioSideOf(door)));
  door.Type(std::string("\r\0", 2));
  ASSERT_TRUE(StdioCallerSees(door, "In-Correct: 1"));
  door.Type("1");
  ASSERT_TRUE(StdioCallerSees(door, "Correct:  1"));
  door.Type("Q");
  ASSERT_TRUE(StdioCallerSees(door, "Press [ANY KEY] to continue:"));
  door.Type(" ");
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_EQ(Count(door.output(), "-= IN-CORRECT =-"), 1);
}

}  // namespace
}  // namespace fenq::test
