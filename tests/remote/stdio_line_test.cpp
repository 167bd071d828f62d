// STDIO sessions: whatever the drop file says of its port and speed, the
// caller is on the door's standard input and output and the session is
// remote.
#include <gtest/gtest.h>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/session/drop_file_reader.h"
#include "door/session/stdio_line.h"
#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

std::string CallInfo(const char* speedCode, const char* where, const char* port) {
  std::string text = "JOHN SMITH\r\n" + std::string(speedCode) + "\r\n";
  const char* middle[] = {
      "SPRINGFIELD", "50",   "60",  "COLOR",        "SECRET",     "1",      "3", "14:05",      "KEPT", "ABC", "4",
      "0",           "1024", "256", "217-555-0101", "03-14-1994", "NOVICE", "Z", "12-31-1999", "57",   "24",  "9",
      "5",           "11",   "8"};
  for (const char* line : middle) text += std::string(line) + "\r\n";
  return text + where + "\r\n" + port + "\r\n";
}

// The speed line is the fifth; COM1 above it is fixed, so a case built here expects port 1.
std::string DorInfo(const char* speedLine) {
  return std::string("FENQ BBS\r\nANN\r\nSYSOP\r\nCOM1\r\n") + speedLine +
         "\r\n0\r\nJOHN\r\nSMITH\r\nSPRINGFIELD\r\n1\r\n50\r\n60\r\n";
}

struct StdioCase {
  const char* intent;
  DropLayout layout;
  std::string file;
  bool stdio;
  LineState state;
  std::int32_t baudRate;
  float comPort;
};

TEST(StdioLine, TheSessionIsRemoteWhateverThePortAndSpeedSay) {
  DoorSysCaller com0;
  com0.port = "COM0:";
  com0.speed = "0";
  // A copy keeps COM0: and changes the speed alone, so the pair shows whether a speed other than 0
  // survives.
  DoorSysCaller com0Fast = com0;
  com0Fast.speed = "115200";
  DoorSysCaller telnet;
  telnet.speed = "33600";
  // With STDIO on, a speed of 0 becomes 38400 while 115200 and 33600 stay, and COM0: becomes port
  // 1 while COM2 stays 2. The last row loads the second row's file with STDIO off: Local, port 0.
  const StdioCase cases[] = {
      {"DOOR.SYS COM0: and 0", DropLayout::DoorSys, DoorSysFile(com0), true, LineState::Remote, 38400, 1},
      {"DOOR.SYS COM0: keeps its speed", DropLayout::DoorSys, DoorSysFile(com0Fast), true, LineState::Remote, 115200,
       1},
      {"DOOR.SYS COM1: and an odd speed", DropLayout::DoorSys, DoorSysFile(telnet), true, LineState::Remote, 33600, 1},
      {"DORINFO speed 0", DropLayout::DorInfo, DorInfo("0 BAUD,N,8,1"), true, LineState::Remote, 38400, 1},
      {"CALLINFO LOCAL", DropLayout::CallInfo, CallInfo("5", "LOCAL", "COM0"), true, LineState::Remote, 38400, 1},
      {"CALLINFO REMOTE on COM2", DropLayout::CallInfo, CallInfo("3", "REMOTE", "COM2"), true, LineState::Remote, 9600,
       2},
      {"without STDIO COM0: stays local", DropLayout::DoorSys, DoorSysFile(com0Fast), false, LineState::Local, 115200,
       0},
  };
  for (const StdioCase& c : cases) {
    DoorSession s;
    s.setup.stdioLine = c.stdio;
    // A file that fails to load ends the whole test, since the line checks below would mean
    // nothing; those only record a failure and let the next case run.
    ASSERT_EQ(LoadDropFile(s, c.layout, c.file), "") << c.intent;
    // Must follow the load, whose line settings it overrides; without STDIO it has to leave them
    // alone.
    TakeStdioLine(s);
    EXPECT_EQ(s.line.state, c.state) << c.intent;
    EXPECT_EQ(s.line.baudRate, c.baudRate) << c.intent;
    EXPECT_EQ(s.line.comPort, c.comPort) << c.intent;
  }
}

}  // namespace
}  // namespace fenq::test
