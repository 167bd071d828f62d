// The telnet and UTF-8 stages as start-up stacks them on a driver port,
// watched from the fake device below: which stages a session gets, the
// bytes on the wire and the keys the door reads, Enter as one key with and
// without telnet, and a screen that still leaves in one write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "door/line/line_stack.h"
#include "door/line/line_stages.h"
#include "door/session/serial_line.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/output.h"
#include "platform/serial/serial_driver.h"
#include "tests/door/door_fixture.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq::test {
namespace {

using namespace std::string_literals;

// These sets serve two ways: as input to BuildPortLine in the wire tests and as the answer
// expected of StagesOf in the last one. A stage not named in the braces keeps its default.
constexpr LineStages kPlain{};
constexpr LineStages kTelnetSocket{.telnet = true};
// Differs from kTelnetSocket only in negotiate, which makes the door send kProposals ahead of its
// own bytes.
constexpr LineStages kTelnetOption{.telnet = true, .negotiate = true};
constexpr LineStages kUtf8{.utf8 = true};
constexpr LineStages kTelnetUtf8{.telnet = true, .negotiate = true, .utf8 = true};

// The door's proposals: IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD.
const std::string kProposals = "\xff\xfb\x01\xff\xfb\x03";
// A client's commands, and the door's answer.
const std::string kWillNaws = "\xff\xfb\x1f";
const std::string kDontNaws = "\xff\xfe\x1f";
// The s suffix is needed: without it the string would end at the first zero byte, after three
// bytes.
const std::string kNawsReport = "\xff\xfa\x1f\x00\x50\x00\x19\xff\xf0"s;  // 80 x 25
// A command that calls for no answer, so the cases can put it inside a CR LF or a character
// without changing the wire.
const std::string kNop = "\xff\xf1";

class Stages : public DoorFixture {
 protected:
  Stages() {
    auto ports = std::make_unique<FakeSerialPorts>();
    // The pointer is taken before the move. The driver owns the ports from then on, so wire() is
    // valid only while the driver lives.
    ports_ = ports.get();
    driver = std::make_unique<SerialDriver>(std::move(ports));
    EXPECT_EQ(driver->SerialOpen(1, 2400, 0, 1, 8), 0);
  }
  FakeSerialLine& wire() { return ports_->line(1); }

  std::unique_ptr<SerialDriver> driver;

 private:
  FakeSerialPorts* ports_;
};

struct WireCase {
  const char* intent;
  LineStages stages;
  std::string doorSends;
  // Each entry gets a Wake of its own, so a pair such as CR and NUL can be split between two
  // reads.
  std::vector<std::string> reads;  // what the caller's side delivers, one read each
  std::string keys;                // what the door reads
  std::string wire;                // what the caller gets
};

TEST_F(Stages, TheBytesOnTheWireAndTheKeysTheDoorReads) {
  // Some literals are broken up because a hex escape takes in every hex digit after it: \xa9
  // followed directly by 1 would be one escape. In that case C3 and A9 join to é, key 82, and the
  // euro sign, which has no glyph, gives no key before the 2.
  const WireCase cases[] = {
      {"a plain line: bytes as they are, CR LF one Enter", kPlain, "A\xdb\xff", {"1\r\n2"}, "1\r2", "A\xdb\xff"},
      {"a comm type 2 socket: commands out, 255 doubled, requests answered, nothing proposed",
       kTelnetSocket,
       "A\xff",
       {kWillNaws + "1", kNawsReport + "2"},
       "12",
       "A\xff\xff" + kDontNaws},
      {"TELNET: character mode proposed ahead of the door's first bytes; the answers answered by nothing",
       kTelnetOption,
       "Hi",
       {"\xff\xfd\x01\xff\xfd\x03"},
       "",
       kProposals + "Hi"},
      {"telnet Enter: CR NUL across two reads is one CR", kTelnetSocket, "", {"\r", "\0"s, "1"}, "\r1", ""},
      {"telnet Enter: a LF typed right after a CR LF stays a key", kTelnetSocket, "", {"\r\n\n"}, "\r\n", ""},
      {"telnet Enter: CR LF split by a command", kTelnetSocket, "", {"\r" + kNop + "\n"}, "\r", ""},
      {"UTF8: each glyph its character, controls and sequences as they are",
       kUtf8,
       "\xdb\xdc\x82\x1b[0m\r\n\f",
       {},
       "",
       "\u2588\u2584\u00e9\x1b[0m\r\n\f"},
      {"UTF8: a character split across reads is one key, one without a glyph none",
       kUtf8,
       "",
       {"\xc3", "\xa9"s + "1", "\u20ac2"},
       "\x82"s + "12",
       ""},
      {"UTF8: CR LF is one Enter", kUtf8, "", {"\r\n"}, "\r", ""},
      {"telnet and UTF-8: 255 leaves as U+00A0, a command inside a character is taken out",
       kTelnetUtf8,
       "\xff\xdb",
       {"\xc3" + kNop + "\xa9", "\r\0"s},
       "\x82\r",
       kProposals + "\u00a0\u2588"},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.intent);
    // The cases share one driver and one port, so the last case's bytes must go. This comes before
    // the stack is built, so that the proposals count whenever they are sent.
    wire().sent.clear();
    LineStack stack;
    RemoteLine& top = BuildPortLine(stack, *driver, 1, clock, c.stages);
    // The door sends before it reads, so answers to the caller's commands come after its own
    // bytes: A, the doubled 255, then kDontNaws.
    top.Send(c.doorSends);
    std::string keys;
    for (const std::string& read : c.reads) {
      wire().incoming += read;
      top.Wake(0, 0);
      while (top.ReceiveCount() > 0) keys += top.Receive(1);
    }
    // Output may still be held in the stack, so it is pushed out before the wire is compared.
    top.Flush();
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(wire().sent, c.wire);
  }
}

TEST_F(Stages, AScreenWithTelnetAndUtf8StillLeavesInOneWrite) {
  s.line.state = LineState::Remote;
  s.line.baudRate = 2400;
  s.line.comPort = 1;
  s.devices.serial = driver.get();
  LineStack stack;
  s.devices.line = &BuildPortLine(stack, *driver, 1, clock, kTelnetUtf8);
  // Counting starts once the line is built, so only writes made from the screen onwards are
  // counted.
  wire().writes = 0;
  ClearScreen(s);
  for (int i = 0; i < 8; ++i) DoorPrint(s, "@X1D" + std::string(20, '\xdb') + " \xff", {.lineFeeds = 1});
  EXPECT_EQ(wire().writes, 0);
  // The wait for a key is what lets the held screen go, so the count moves from 0 to 1 here.
  WaitForInput(s, 1000);
  EXPECT_EQ(wire().writes, 1);
  EXPECT_EQ(wire().sent.substr(0, kProposals.size()), kProposals);
  EXPECT_NE(wire().sent.find("\u2588\u2588 \u00a0"), std::string::npos);
  // The search starts behind the proposals, which contain 255 themselves. UTF-8 has no such byte,
  // so one found later would be an unconverted glyph.
  EXPECT_EQ(wire().sent.find('\xff', kProposals.size()), std::string::npos) << "no 255 in UTF-8 text";
}

struct StagesCase {
  const char* intent;
  bool stdio;
  int commType;  // as DOOR32.SYS wrote it (0 for the other drop files)
  bool telnetWord, noTelnetWord, utf8Word;
  LineStages stages;
};

// The rows fix an order of precedence: TELNET gives telnet with proposals whatever else is set;
// without it, STDIO or NOTELNET gives none, and only then does comm type 2 count. UTF8 is
// independent and adds its stage to either result.
TEST(LineStages, WhichLineSpeaksTelnetAndWhichNegotiates) {
  const StagesCase cases[] = {
      {"a serial port", false, 0, false, false, false, kPlain},
      {"STDIO: the host took telnet out", true, 0, false, false, false, kPlain},
      {"STDIO TELNET: a bare TCP listener", true, 0, true, false, false, kTelnetOption},
      {"STDIO wins over a comm type 2 the host wrote", true, 2, false, false, false, kPlain},
      {"a DOOR32.SYS socket speaks telnet without proposing", false, 2, false, false, false, kTelnetSocket},
      {"NOTELNET: a host's clean socket passthru", false, 2, false, true, false, kPlain},
      {"TELNET wins over NOTELNET", false, 2, true, true, false, kTelnetOption},
      {"a DOOR32.SYS tty carries no telnet", false, 1, false, false, false, kPlain},
      {"TELNET on a tty", false, 1, true, false, false, kTelnetOption},
      {"UTF8 on a serial port", false, 0, false, false, true, kUtf8},
      {"UTF8 on a comm type 2 socket", false, 2, false, false, true, LineStages{.telnet = true, .utf8 = true}},
  };
  for (const StagesCase& c : cases) {
    SCOPED_TRACE(c.intent);
    DoorSession s;
    s.setup.stdioLine = c.stdio;
    s.line.commType = c.commType;
    // Any handle that is not negative will do, as no line is opened here; -1 stands for none.
    s.line.commHandle = c.commType == 0 ? -1 : 5;
    s.setup.telnetLine = c.telnetWord;
    s.setup.noTelnetLine = c.noTelnetWord;
    s.setup.utf8Line = c.utf8Word;
    LineStages got = StagesOf(s);
    // Compared field by field, so a failure names the stage that differs.
    EXPECT_EQ(got.telnet, c.stages.telnet);
    EXPECT_EQ(got.negotiate, c.stages.negotiate);
    EXPECT_EQ(got.utf8, c.stages.utf8);
  }
}

}  // namespace
}  // namespace fenq::test
