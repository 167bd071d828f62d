// The systemd units the package ships for a bare telnet port: systemd's own
// check finds nothing in them, they carry their limits, and the door they
// start plays with a stock telnet client when the connection is handed over
// as they hand it (systemd-socket-activate --inetd: the accepted socket as
// standard input and output).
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
  EXPECT_EQ(ExecStartWords(ReadUnit("fenq@.service")).size(), 4u) << "LISTEN.CFG STDIO TELNET";
  EXPECT_EQ(ExecStartWords(ReadUnit("fenq-utf8@.service")).back(), "UTF8");
}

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

// The door's folder as the README's listener section makes it.
void SetUpListenerFolder(const TempDir& dir) {
  fs::create_directory(dir / "listen");
  dir.Write("listen/DOOR32.SYS", "0\n-1\n38400\nTCP\n1\nTelnet Guest\n\n10\n60\n1\n1\n");
  dir.Write("LISTEN.CFG", "listen/DOOR32.SYS\r\nMy BBS\r\nAnn\r\nSysop\r\n");
  fs::copy_file(fs::path(FENQ_BUILD_DIR) / "FTRV1.DAT", dir / "FTRV1.DAT");
}

TEST(ListenerUnits, ATelnetCallerPlaysOnTheDoorTheUtf8UnitStarts) {
  const char* activate = "/usr/bin/systemd-socket-activate";
  const char* telnetClient = "/usr/bin/telnet";
  if (!Installed(activate)) GTEST_SKIP() << "systemd-socket-activate is missing (Debian's systemd package)";
  ASSERT_TRUE(Installed(telnetClient)) << "telnet is missing: scripts/install-deps installs it";
  TempDir door;
  SetUpListenerFolder(door);
  const int port = FreePort();
  ASSERT_GT(port, 0);

  ProgramOptions listener;
  listener.argv = {activate, "-l", "127.0.0.1:" + std::to_string(port), "-a", "--inetd"};
  for (const std::string& w : ExecStartWords(ReadUnit("fenq-utf8@.service"))) listener.argv.push_back(w);
  listener.cwd = door.path();  // the unit's WorkingDirectory=
  listener.onTerminal = false;
  ConsoleSession activator(listener);
  ASSERT_TRUE(activator.WaitForText("Listening on")) << activator.screen().Text();

  ProgramOptions client;
  client.argv = {telnetClient, "127.0.0.1", std::to_string(port)};
  client.cwd = door.path();
  ConsoleSession telnet(client);
  ASSERT_TRUE(telnet.WaitForText("Press any key to continue.")) << telnet.screen().Text();
  EXPECT_TRUE(telnet.screen().Contains("\u2588\u2588\u2588")) << "the logo's blocks on a UTF-8 terminal";
  telnet.Type(" ");
  ASSERT_TRUE(telnet.WaitForText("[Q] Quit Game")) << telnet.screen().Text();
  telnet.Type("2");
  ASSERT_TRUE(telnet.WaitForText("Time-Out Bar")) << telnet.screen().Text();
  EXPECT_TRUE(telnet.screen().Contains("\u2588")) << "the time-out bar's first block";
  telnet.Type("Q");
  ASSERT_TRUE(telnet.WaitForText("Press [ANY KEY] to continue:")) << telnet.screen().Text();
  telnet.Type(" ");
  EXPECT_TRUE(telnet.WaitForText("Connection closed by foreign host.")) << telnet.screen().Text();
  EXPECT_TRUE(telnet.WaitExit().has_value());

  std::string log;
  ASSERT_TRUE(ReadWholeFile(door / "FENQTRV.LOG", log));
  EXPECT_NE(log.find("start: caller \"Telnet Guest\", DOOR32 " + (door / "listen/DOOR32.SYS").string() +
                     ", standard I/O at 38400, telnet, character mode proposed, UTF-8"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("end: the caller left"), std::string::npos) << log;
  EXPECT_EQ(door.Read("listen/DOOR32.SYS"), "0\n-1\n38400\nTCP\n1\nTelnet Guest\n\n10\n60\n1\n1\n");
}

}  // namespace
}  // namespace fenq::test
