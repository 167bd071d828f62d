// The systemd units the package ships for a bare telnet port: systemd's own
// check finds nothing in them, they carry their limits, and the door they
// start plays with a stock telnet client when the connection is handed over
// as they hand it (systemd-socket-activate --inetd: the accepted socket as
// standard input and output): the caller names themselves, plays, and finds
// that name in the top ten.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "tests/package/run_program.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

const fs::path kUnits = fs::path(FENQ_SOURCE_DIR) / "data" / "systemd";
const char* const kUnitNames[] = {"fenq.socket", "fenq@.service", "fenq-utf8.socket", "fenq-utf8@.service"};

std::string ReadUnit(const std::string& name) {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(kUnits / name, text)) << name;
  return text;
}

// The words of a unit's ExecStart= line, the door's name turned into the
// built program (the package puts it where systemd looks: /usr/bin).
std::vector<std::string> ExecStartWords(const std::string& unit) {
  std::istringstream lines(unit);
  std::vector<std::string> words;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ExecStart=", 0) != 0) continue;
    std::istringstream in(line.substr(10));
    for (std::string w; in >> w;) words.push_back(w);
  }
  if (!words.empty() && words[0] == "fenqtrv") words[0] = fs::absolute(BuiltProgram("fenqtrv")).string();
  return words;
}

std::string WithBuiltDoor(const std::string& unit) {
  std::string out;
  std::istringstream lines(unit);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ExecStart=fenqtrv ", 0) == 0)
      line = "ExecStart=" + fs::absolute(BuiltProgram("fenqtrv")).string() + line.substr(17);
    out += line + "\n";
  }
  return out;
}

bool Installed(const char* program) { return access(program, X_OK) == 0; }

TEST(ListenerUnits, SystemdFindsNothingWrongInThem) {
  if (!Installed("/usr/bin/systemd-analyze"))
    GTEST_SKIP() << "systemd-analyze is missing (Debian's systemd package; scripts/install-deps installs it)";
  TempDir dir;
  std::vector<std::string> argv = {"/usr/bin/systemd-analyze", "verify"};
  for (const char* name : kUnitNames) {
    dir.Write(name, WithBuiltDoor(ReadUnit(name)));
    argv.push_back((dir / name).string());
  }
  ProgramRun verify = RunProgram(argv);
  EXPECT_EQ(verify.status, 0) << verify.output << verify.errors;
  EXPECT_EQ(verify.output + verify.errors, "") << "not even a warning";
}

// A port open to anyone: each door bounded in memory, the callers in number.
TEST(ListenerUnits, CarryTheirLimits) {
  for (const char* name : {"fenq.socket", "fenq-utf8.socket"}) {
    const std::string unit = ReadUnit(name);
    for (const char* key : {"\nAccept=yes\n", "\nMaxConnections=", "\nMaxConnectionsPerSource="})
      EXPECT_NE(unit.find(key), std::string::npos) << name << ": " << key;
  }
  for (const char* name : {"fenq@.service", "fenq-utf8@.service"}) {
    const std::string unit = ReadUnit(name);
    for (const char* key : {"\nMemoryMax=", "\nUser=", "\nWorkingDirectory=", "\nStandardInput=socket\n"})
      EXPECT_NE(unit.find(key), std::string::npos) << name << ": " << key;
  }
  EXPECT_EQ(ExecStartWords(ReadUnit("fenq@.service")),
            (std::vector<std::string>{fs::absolute(BuiltProgram("fenqtrv")).string(), "LISTEN.CFG", "STDIO", "TELNET",
                                      "ASKNAME"}))
      << "each caller names themselves: the shared DOOR32.SYS names them all alike";
  EXPECT_EQ(ExecStartWords(ReadUnit("fenq-utf8@.service")).back(), "UTF8");
}

constexpr const char* kListenerDrop = "0\n-1\n38400\nTCP\n1\nTelnet Guest\n\n10\n60\n1\n1\n";

// A port nobody listens on just now.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  int port = -1;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
    port = ntohs(addr.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

// The door's folder as the README's listener section makes it, with one
// question (answer 1 is right) made by fenqquest as a sysop makes one.
void SetUpListenerFolder(const TempDir& dir) {
  fs::create_directory(dir / "listen");
  dir.Write("listen/DOOR32.SYS", kListenerDrop);
  dir.Write("LISTEN.CFG", "listen/DOOR32.SYS\r\nMy BBS\r\nAnn\r\nSysop\r\n");
  dir.Write("questions.txt", "Question: Which river flows through Paris?\nCorrect: 1\n1: Seine\n2: Rhine\n3: Loire\n");
  ProgramRun compile = RunProgram({BuiltProgram("fenqquest"), "compile", "questions.txt", "FTRV1.DAT"}, dir.path());
  ASSERT_EQ(compile.status, 0) << compile.output << compile.errors;
}

struct UnitCase {
  const char* service;
  const char* logTail;  // the start line's end: what the line carries
  bool utf8;
};

TEST(ListenerUnits, ATelnetCallerNamesThemselvesPlaysAndIsInTheTopTen) {
  const char* activate = "/usr/bin/systemd-socket-activate";
  const char* telnetClient = "/usr/bin/telnet";
  if (!Installed(activate)) GTEST_SKIP() << "systemd-socket-activate is missing (Debian's systemd package)";
  ASSERT_TRUE(Installed(telnetClient)) << "telnet is missing: scripts/install-deps installs it";
  const UnitCase cases[] = {
      {"fenq@.service", "telnet, character mode proposed", false},
      {"fenq-utf8@.service", "telnet, character mode proposed, UTF-8", true},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.service);
    TempDir door;
    ASSERT_NO_FATAL_FAILURE(SetUpListenerFolder(door));
    const int port = FreePort();
    ASSERT_GT(port, 0);

    ProgramOptions listener;
    listener.argv = {activate, "-l", "127.0.0.1:" + std::to_string(port), "-a", "--inetd"};
    for (const std::string& w : ExecStartWords(ReadUnit(c.service))) listener.argv.push_back(w);
    listener.cwd = door.path();  // the unit's WorkingDirectory=
    listener.onTerminal = false;
    ConsoleSession activator(listener);
    ASSERT_TRUE(activator.WaitForText("Listening on")) << activator.screen().Text();

    ProgramOptions client;
    client.argv = {telnetClient, "127.0.0.1", std::to_string(port)};
    client.cwd = door.path();
    ConsoleSession telnet(client);
    ASSERT_TRUE(telnet.WaitForText("Please enter your full complete name?")) << telnet.screen().Text();
    telnet.Type("\r");  // the client's own Enter, with nothing before it
    ASSERT_TRUE(telnet.WaitForText("Sorry, a name can not be blank.")) << telnet.screen().Text();
    // The terminal's Backspace key, DEL, takes the x back.
    telnet.Type("Zelda Fitzx\x7fgerald\r");
    ASSERT_TRUE(telnet.WaitForText("Press any key to continue.")) << telnet.screen().Text();
    if (c.utf8) {
      EXPECT_TRUE(telnet.screen().Contains("\u2588\u2588\u2588")) << "the logo's blocks on a UTF-8 terminal";
    }
    telnet.Type(" ");
    ASSERT_TRUE(telnet.WaitForText("[Q] Quit Game")) << telnet.screen().Text();
    telnet.Type("2");
    ASSERT_TRUE(telnet.WaitForText("Which river flows through Paris?")) << telnet.screen().Text();
    telnet.Type("1");
    ASSERT_TRUE(telnet.WaitForText("Correct:  1")) << telnet.screen().Text();
    ASSERT_TRUE(telnet.WaitForText("Time-Out Bar")) << telnet.screen().Text();
    telnet.Type("Q");
    ASSERT_TRUE(telnet.WaitForText("Press [ANY KEY] to continue:")) << telnet.screen().Text();
    EXPECT_TRUE(telnet.screen().Contains("Top-Ten Scores")) << telnet.screen().Text();
    EXPECT_TRUE(telnet.screen().Contains("ZELDA FITZGERALD")) << telnet.screen().Text();
    EXPECT_FALSE(telnet.screen().Contains("Telnet Guest")) << telnet.screen().Text();
    telnet.Type(" ");
    EXPECT_TRUE(telnet.WaitForText("Connection closed by foreign host.")) << telnet.screen().Text();
    EXPECT_TRUE(telnet.WaitExit().has_value());

    std::string log;
    ASSERT_TRUE(ReadWholeFile(door / "FENQTRV.LOG", log));
    EXPECT_NE(log.find("start: caller \"Telnet Guest\", DOOR32 " + (door / "listen/DOOR32.SYS").string() +
                       ", standard I/O at 38400, " + c.logTail + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("caller typed the name \"ZELDA FITZGERALD\" (the drop file names \"Telnet Guest\")"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("end: the caller left"), std::string::npos) << log;
    EXPECT_EQ(door.Read("listen/DOOR32.SYS"), kListenerDrop) << "the shared drop file is never rewritten";
    ProgramRun scores = RunProgram({BuiltProgram("fenqquest"), "scores", "Trv1.Dat"}, door.path());
    EXPECT_NE(scores.output.find("ZELDA FITZGERALD"), std::string::npos) << scores.output << scores.errors;
  }
}

}  // namespace
}  // namespace fenq::test
