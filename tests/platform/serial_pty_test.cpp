// The driver on real ttys: the slave of a pty pair stands in for the node's
// serial port, reached through a COMn link in the door's folder, and for the
// STDIO line the door is handed by a telnet or ssh host.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include "platform/serial/serial_driver.h"
#include "platform/serial/serial_real_ports.h"
#include "platform/signal_events.h"
#include "tests/support/pty_harness.h"

namespace fenq {
namespace {

using namespace serial_result;
using namespace std::chrono_literals;
using test::CallerLine;
using test::SameTermios;
using test::TempDir;

// Bytes the driver has received, waiting on its poll descriptor up to a
// deadline.
std::string ReceiveAtLeast(SerialDriver& driver, int port, std::size_t count, std::chrono::milliseconds timeout = 5s) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string got;
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    got += driver.SerialReceive(port, 8192);
    if (got.size() >= count) break;
    pollfd p{driver.PollFd(port), POLLIN, 0};
    if (p.fd < 0) break;
    poll(&p, 1, 50);
  }
  return got;
}

std::string AllByteValues() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

class PtyPortTest : public ::testing::Test {
 protected:
  PtyPortTest() : driver(std::make_unique<RealSerialPorts>(dir.path())) {}
  TempDir dir;
  CallerLine caller;
  SerialDriver driver;
};

TEST_F(PtyPortTest, BytesPassBothWaysAndTheTtyIsGivenBackAsFound) {
  caller.LinkAs(dir / "com1");  // the name is matched in any case
  termios before = caller.Termios();
  ASSERT_EQ(driver.SerialOpen(1, -384, 0, 1, 8), kOk);
  ASSERT_EQ(driver.SerialCtsFlow(1, true), kOk);

  termios open = caller.Termios();
  EXPECT_EQ(cfgetospeed(&open), static_cast<speed_t>(B38400));
  EXPECT_EQ(open.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(open.c_oflag & OPOST, 0u);
  EXPECT_EQ(open.c_cflag & HUPCL, 0u);
  EXPECT_EQ(open.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));

  // Every byte value reaches the caller unchanged: no LF to CR LF.
  std::string all = AllByteValues();
  ASSERT_EQ(driver.SerialSend(1, all), kOk);
  ASSERT_TRUE(caller.WaitForBytes(all));
  EXPECT_EQ(caller.received(), all);

  // The caller's Enter stays CR and Ctrl-C is a plain byte, not a signal.
  caller.Send(std::string("y\r\x03\x7f", 4));
  EXPECT_EQ(ReceiveAtLeast(driver, 1, 4), std::string("y\r\x03\x7f", 4));
  EXPECT_EQ(driver.SerialModemStatus(1) & 0x80, 0x80);

  ASSERT_EQ(driver.SerialClose(1), kOk);
  EXPECT_TRUE(SameTermios(before, caller.Termios()));
}

TEST_F(PtyPortTest, HangingUpTheFarEndClearsTheCarrier) {
  caller.LinkAs(dir / "COM2");
  ASSERT_EQ(driver.SerialOpen(2, 2400, 0, 1, 8), kOk);
  EXPECT_EQ(driver.SerialModemStatus(2) & 0x80, 0x80);
  EXPECT_GE(driver.PollFd(2), 0);
  caller.HangUp();
  EXPECT_EQ(driver.SerialModemStatus(2) & 0x80, 0);
  // Nothing left to wait for on the line.
  EXPECT_EQ(driver.PollFd(2), -1);
  EXPECT_EQ(driver.SerialSend(2, "lost"), kOk);  // queued; nobody is there
  EXPECT_EQ(driver.SerialClose(2), kOk);
}

TEST_F(PtyPortTest, SevenDataBitsEvenParityAndAnUnusualSpeed) {
  caller.LinkAs(dir / "COM1");
  termios before = caller.Termios();
  // 2000 bit/s has no termios constant and goes through the kernel's
  // arbitrary-rate interface.
  // (A pty keeps CS8 without parity whatever it is told, so the framing
  // itself is checked on the fake device.)
  ASSERT_EQ(driver.SerialOpen(1, 2000, 2, 1, 7), kOk);
  EXPECT_FALSE(SameTermios(before, caller.Termios()));
  EXPECT_EQ(driver.PortState(1)->lineControl, 0x1A);
  ASSERT_EQ(driver.SerialClose(1), kOk);
  EXPECT_TRUE(SameTermios(before, caller.Termios()));
}

TEST_F(PtyPortTest, APortWithNothingBehindItIsNoUart) {
  // A dangling link is the sysop's choice of device: no fallback to ttyS.
  std::filesystem::create_symlink(dir / "missing-tty", dir / "COM3");
  EXPECT_EQ(RealSerialPorts(dir.path()).DevicePath(3), dir / "COM3");
  EXPECT_EQ(driver.SerialOpen(3, 2400, 0, 1, 8), kNoUart);
  // A plain file is not a line.
  dir.Write("COM4", "not a tty");
  EXPECT_EQ(driver.SerialOpen(4, 2400, 0, 1, 8), kNoUart);
  // No entry: the kernel's port.
  EXPECT_EQ(RealSerialPorts(dir.path()).DevicePath(5), "/dev/ttyS4");
  // The device is found before the speed is checked.
  caller.LinkAs(dir / "COM6");
  EXPECT_EQ(driver.SerialOpen(6, 57600, 0, 1, 8), kBadSpeed);
  EXPECT_EQ(driver.SerialOpen(7, 57600, 0, 1, 8), kNoUart);
}

TEST_F(PtyPortTest, AnAdoptedTtyGoesRawAndIsGivenBackOpen) {
  int fd = open(caller.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  termios before = caller.Termios();
  int flagsBefore = fcntl(fd, F_GETFL);
  driver.SerialAdoptFds(1, fd, fd);
  ASSERT_EQ(driver.SerialOpen(1, 2400, 0, 1, 8), kOk);
  termios open = caller.Termios();
  EXPECT_EQ(open.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);

  ASSERT_EQ(driver.SerialSend(1, "Hello\r\n"), kOk);
  ASSERT_TRUE(caller.WaitForBytes("Hello\r\n"));
  caller.Send("\r");
  EXPECT_EQ(ReceiveAtLeast(driver, 1, 1), "\r");

  ASSERT_EQ(driver.SerialClose(1), kOk);
  EXPECT_TRUE(SameTermios(before, caller.Termios()));
  EXPECT_EQ(fcntl(fd, F_GETFL), flagsBefore);  // the host's open file is not left non-blocking
  EXPECT_EQ(close(fd), 0);                     // and it was not closed
}

TEST(PipeLine, AnAdoptedPipePairEndsWithoutKillingTheDoor) {
  int toDoor[2], fromDoor[2];
  ASSERT_EQ(pipe(toDoor), 0);
  ASSERT_EQ(pipe(fromDoor), 0);
  {
    SerialDriver driver(std::make_unique<RealSerialPorts>());
    driver.SerialAdoptFds(1, toDoor[0], fromDoor[1]);
    ASSERT_EQ(driver.SerialOpen(1, 2400, 0, 1, 8), kOk);
    ASSERT_EQ(write(toDoor[1], "k", 1), 1);
    EXPECT_EQ(ReceiveAtLeast(driver, 1, 1), "k");
    EXPECT_EQ(driver.SerialModemStatus(1) & 0x80, 0x80);
    // The reader goes away: a write gets EPIPE, not a fatal SIGPIPE.
    close(fromDoor[0]);
    EXPECT_EQ(driver.SerialSend(1, "anyone?"), kOk);
    EXPECT_EQ(driver.SerialModemStatus(1) & 0x80, 0);
    EXPECT_EQ(driver.SerialClose(1), kOk);
  }
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);  // given back as found
  close(toDoor[0]);
  close(toDoor[1]);
  close(fromDoor[1]);
}

TEST(SocketLine, UrgentDataComesInTheStreamWhileTheSocketIsTheLine) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  auto inlineUrgent = [&] {
    int on = -1;
    socklen_t size = sizeof on;
    getsockopt(pair[0], SOL_SOCKET, SO_OOBINLINE, &on, &size);
    return on;
  };
  ASSERT_EQ(inlineUrgent(), 0);
  {
    SerialDriver driver(std::make_unique<RealSerialPorts>());
    driver.SerialAdoptFds(1, pair[0], pair[0]);
    ASSERT_EQ(driver.SerialOpen(1, 2400, 0, 1, 8), kOk);
    EXPECT_EQ(inlineUrgent(), 1);
  }
  EXPECT_EQ(inlineUrgent(), 0) << "given back as found";
  close(pair[0]);
  close(pair[1]);
}

TEST(PipeLine, EndOfInputIsALostCarrier) {
  int toDoor[2], fromDoor[2];
  ASSERT_EQ(pipe(toDoor), 0);
  ASSERT_EQ(pipe(fromDoor), 0);
  SerialDriver driver(std::make_unique<RealSerialPorts>());
  driver.SerialAdoptFds(1, toDoor[0], fromDoor[1]);
  ASSERT_EQ(driver.SerialOpen(1, 2400, 0, 1, 8), kOk);
  close(toDoor[1]);
  EXPECT_EQ(driver.SerialReceiveCount(1), 0);
  EXPECT_EQ(driver.SerialModemStatus(1) & 0x80, 0);
  EXPECT_EQ(driver.SerialClose(1), kOk);
  close(toDoor[0]);
  close(fromDoor[0]);
  close(fromDoor[1]);
}

// A crash skips every destructor; the crash path still puts the line back.
TEST_F(PtyPortTest, ACrashStillGivesTheTtyBack) {
  caller.LinkAs(dir / "COM1");
  termios before = caller.Termios();
  for (int sig : {SIGABRT, SIGSEGV}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SerialDriver crashing(std::make_unique<RealSerialPorts>(dir.path()));
      if (crashing.SerialOpen(1, -1152, 0, 1, 8) != kOk) _exit(3);
      InstallCrashHandlers();
      raise(sig);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << sig << " exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_TRUE(SameTermios(before, caller.Termios())) << sig;
  }
}

}  // namespace
}  // namespace fenq
