#include "platform/serial/serial_tty_device.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/held_signal.h"
#include "platform/serial/serial_codes.h"
#include "platform/serial/serial_custom_speed.h"
#include "platform/signal_events.h"

namespace fenq {

struct TtyDevice::SerialInfo {
  serial_struct info;
};

namespace {

struct SpeedConstant {
  int bitsPerSecond;
  speed_t constant;
};
constexpr SpeedConstant kSpeedConstants[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},       {150, B150},   {300, B300},
    {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400},     {4800, B4800}, {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

// 0 when termios has no constant for the rate.
speed_t SpeedConstantFor(int bitsPerSecond) {
  for (const SpeedConstant& s : kSpeedConstants)
    if (s.bitsPerSecond == bitsPerSecond) return s.constant;
  return 0;
}

tcflag_t DataBitsFlag(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

tcflag_t ParityFlags(int parity) {
  switch (parity) {
    case 1: return PARENB | PARODD;
    case 2: return PARENB;
    case 3: return PARENB | CMSPAR | PARODD;  // mark
    case 4: return PARENB | CMSPAR;           // space
    default: return 0;
  }
}

// Byte-transparent both ways: no echo, no line editing, no signals from the
// caller's Ctrl-C, no CR/LF translation. The door sends CR LF itself.
void MakeRaw(termios& t) {
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | IMAXBEL);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
}

bool SameFile(int a, int b) {
  struct stat sa {
  }, sb{};
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && sa.st_rdev == sb.st_rdev;
}

}  // namespace

std::unique_ptr<TtyDevice> TtyDevice::OpenPath(const std::filesystem::path& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The modes as found, read once: that read is also the test for a tty.
  termios found{};
  if (tcgetattr(fd, &found) != 0) {
    close(fd);
    return nullptr;
  }
  // The 8250 driver keeps a node for every possible port; an empty slot is
  // of type "unknown" and is the PC's "no UART answers".
  serial_struct info{};
  if (ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN) {
    close(fd);
    return nullptr;
  }
  std::unique_ptr<TtyDevice> dev(new TtyDevice);
  dev->owned_ = true;
  dev->inFd_ = dev->outFd_ = fd;
  // A set HUPCL would drop DTR on the last close, hanging up the caller the
  // BBS is handing back to. It is never put back, so even a crash that
  // leaves the kernel to close the port does not hang up.
  if (!dev->SaveFd(fd, dev->in_, {.settings = true, .flags = false, .clearHupcl = true}, &found)) {
    dev->restored_ = true;
    close(fd);
    return nullptr;
  }
  int bits = 0;
  // A pty has no modem lines: its carrier is "the far end is still there".
  if (ioctl(fd, TIOCMGET, &bits) == 0) {
    dev->hasModemLines_ = true;
    dev->foundModemBits_ = bits;
  }
  return dev;
}

std::unique_ptr<TtyDevice> TtyDevice::Adopt(int inFd, int outFd) {
  std::unique_ptr<TtyDevice> dev(new TtyDevice);
  dev->inFd_ = inFd;
  dev->outFd_ = outFd;
  // Both saved before either is changed: 0 and 1 usually share one open file,
  // and with it the O_NONBLOCK flag.
  dev->SaveFd(inFd, dev->in_, {.settings = true, .flags = true, .clearHupcl = false});
  // One tty on both: its settings are kept and put back once, through in_.
  if (outFd != inFd)
    dev->SaveFd(outFd, dev->out_, {.settings = !SameFile(inFd, outFd), .flags = true, .clearHupcl = false});
  TakeUrgentInline(dev->in_);
  int bits = 0;
  if (dev->in_.isTty && ioctl(inFd, TIOCMGET, &bits) == 0) {
    dev->hasModemLines_ = true;
    dev->foundModemBits_ = bits;
  }
  // A caller who hangs up on a pipe or socket must end the session in order,
  // not kill the door before it writes the drop file back.
  dev->pipeHandlerSet_ = DefuseSignal(SIGPIPE, &dev->oldPipe_);
  return dev;
}

TtyDevice::~TtyDevice() { Restore(); }

bool TtyDevice::SaveFd(int fd, SavedFd& saved, SaveWhat what, const termios* found) {
  saved.fd = fd;
  // tcgetattr fails on anything but a tty: it is isatty() itself.
  if (what.settings && (found || tcgetattr(fd, &saved.found) == 0)) {
    if (found) saved.found = *found;
    saved.isTty = true;
    saved.restore = saved.found;
    if (what.clearHupcl) saved.restore.c_cflag &= ~HUPCL;
  }
  if (what.flags) saved.flags = fcntl(fd, F_GETFL);
  if (!saved.isTty && saved.flags < 0) return false;
  saved.emergencySlot = RegisterEmergencyRestore(fd, saved.isTty ? &saved.restore : nullptr, saved.flags);
  return true;
}

void TtyDevice::TakeUrgentInline(SavedFd& saved) {
  // A telnet client's Synch sends its DM as TCP urgent data. Taken out of
  // band (the kernel's default), the DM never reaches the telnet stage, and
  // the IAC before it swallows the caller's next key as a command. In the
  // stream, IAC DM is a command like any other, and is dropped as one.
  int found = 0;
  socklen_t size = sizeof found;
  if (getsockopt(saved.fd, SOL_SOCKET, SO_OOBINLINE, &found, &size) != 0) return;  // no socket
  saved.oobInline = found;
  int on = 1;
  setsockopt(saved.fd, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
}

bool TtyDevice::Configure(const LineSettings& settings) {
  if (owned_) {
    termios t = in_.found;
    MakeRaw(t);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | HUPCL | CRTSCTS);
    t.c_cflag |= DataBitsFlag(settings.dataBits) | ParityFlags(settings.parity) | CREAD;
    if (settings.stopBits == 2) t.c_cflag |= CSTOPB;
    // The door watches DCD itself; with CLOCAL off the kernel would hang the
    // tty up on a carrier drop before the door could end in order.
    t.c_cflag |= CLOCAL;
    t.c_cflag |= ctsFlow_ ? CRTSCTS : 0;
    speed_t speed = SpeedConstantFor(settings.bitsPerSecond);
    cfsetispeed(&t, speed ? speed : B38400);
    cfsetospeed(&t, speed ? speed : B38400);
    if (tcsetattr(inFd_, TCSANOW, &t) != 0) return false;
    if (!speed && !SetCustomSpeed(inFd_, settings.bitsPerSecond)) return false;
    if (hasModemLines_) {
      int up = TIOCM_DTR | TIOCM_RTS;
      ioctl(inFd_, TIOCMBIS, &up);
    }
    return true;
  }
  // An adopted line keeps the speed and framing its host gave it (a pty has
  // none that matter); only the line discipline goes raw.
  for (SavedFd* saved : {&in_, &out_}) {
    if (saved->isTty) {
      termios t = saved->found;
      MakeRaw(t);
      if (tcsetattr(saved->fd, TCSANOW, &t) != 0) return false;
    }
    if (saved->flags >= 0) fcntl(saved->fd, F_SETFL, saved->flags | O_NONBLOCK);
  }
  return true;
}

void TtyDevice::SetCtsFlow(bool on) {
  ctsFlow_ = on;
  // Only a port with modem lines has a CTS to follow.
  if (!hasModemLines_ || restored_) return;
  termios t{};
  if (tcgetattr(inFd_, &t) != 0) return;
  if (on)
    t.c_cflag |= CRTSCTS;
  else
    t.c_cflag &= ~CRTSCTS;
  tcsetattr(inFd_, TCSANOW, &t);
}

void TtyDevice::SetResources(int baseAddress, int irq) {
  if (!owned_ || restored_) return;
  serial_struct info{};
  if (ioctl(inFd_, TIOCGSERIAL, &info) != 0) return;
  if (info.port == static_cast<unsigned>(baseAddress) && info.irq == irq) return;
  auto found = std::make_unique<SerialInfo>(SerialInfo{info});
  info.port = static_cast<unsigned>(baseAddress);
  info.irq = irq;
  if (ioctl(inFd_, TIOCSSERIAL, &info) != 0) return;  // needs CAP_SYS_ADMIN; the kernel keeps its own
  foundSerial_ = std::move(found);
  serialChanged_ = true;
}

long TtyDevice::Read(char* buffer, std::size_t size) {
  if (hungUp_ || restored_ || size == 0) return hungUp_ ? -1 : 0;
  ssize_t n = read(inFd_, buffer, size);
  if (n > 0) return n;
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  // 0 is end of file (a pipe's writer or a hung-up pty); EIO a vanished tty.
  MarkHungUp();
  return -1;
}

long TtyDevice::Write(const char* buffer, std::size_t size) {
  if (hungUp_ || restored_ || size == 0) return hungUp_ ? -1 : 0;
  ssize_t n = write(outFd_, buffer, size);
  if (n >= 0) return n;
  if (errno == EAGAIN || errno == EINTR) return 0;
  MarkHungUp();  // EIO after a hangup, EPIPE on a closed pipe or socket
  return -1;
}

bool TtyDevice::WaitWritable(int timeoutMs) {
  if (hungUp_ || restored_) return false;
  pollfd p{outFd_, POLLOUT, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    MarkHungUp();
    return false;
  }
  return true;
}

int TtyDevice::ModemLines() {
  if (hungUp_ || restored_) return 0;
  // The first status is the one the open found: the lines read just then,
  // or, without lines, a far end that no read or write has found gone.
  const bool fromOpen = !linesAsked_;
  linesAsked_ = true;
  if (hasModemLines_) {
    int bits = foundModemBits_;
    if (!fromOpen && ioctl(inFd_, TIOCMGET, &bits) != 0) {
      MarkHungUp();
      return 0;
    }
    int status = 0;
    if (bits & TIOCM_CTS) status |= modem_status::kCts;
    if (bits & TIOCM_DSR) status |= modem_status::kDsr;
    if (bits & TIOCM_RNG) status |= modem_status::kRing;
    if (bits & TIOCM_CAR) status |= modem_status::kDcd;
    return status;
  }
  if (fromOpen) return modem_status::kCts | modem_status::kDsr | modem_status::kDcd;
  // A status query, not a wait: the door's loop blocks elsewhere.
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {outFd_, POLLOUT, 0}};
  int count = outFd_ == inFd_ ? 1 : 2;
  if (poll(fds, count, 0) > 0)
    for (int i = 0; i < count; ++i)
      if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) MarkHungUp();
  return hungUp_ ? 0 : modem_status::kCts | modem_status::kDsr | modem_status::kDcd;
}

int TtyDevice::PollFd() const { return restored_ || hungUp_ ? -1 : inFd_; }

int TtyDevice::WriteFd() const { return restored_ || hungUp_ ? -1 : outFd_; }

void TtyDevice::WaitForOutputToLeave() {
  // Bytes the kernel still holds go out at the session's speed before the
  // old settings come back; a stalled line is given up on after 2 seconds.
  for (int i = 0; i < 200 && !hungUp_; ++i) {
    int queued = 0;
    if (ioctl(outFd_, TIOCOUTQ, &queued) != 0 || queued <= 0) return;
    timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

void TtyDevice::RestoreFd(SavedFd& saved) {
  if (saved.fd < 0) return;
  if (saved.isTty) tcsetattr(saved.fd, TCSANOW, &saved.restore);
  if (saved.flags >= 0) fcntl(saved.fd, F_SETFL, saved.flags);
  if (saved.oobInline >= 0) setsockopt(saved.fd, SOL_SOCKET, SO_OOBINLINE, &saved.oobInline, sizeof saved.oobInline);
  UnregisterEmergencyRestore(saved.emergencySlot);
  saved.emergencySlot = -1;
}

void TtyDevice::Restore() {
  if (restored_) return;
  WaitForOutputToLeave();
  restored_ = true;
  if (owned_) {
    if (serialChanged_) ioctl(inFd_, TIOCSSERIAL, &foundSerial_->info);
    RestoreFd(in_);
    if (hasModemLines_) {
      // DTR and RTS as the BBS left them: the call stays up.
      int up = foundModemBits_ & (TIOCM_DTR | TIOCM_RTS);
      int down = ~foundModemBits_ & (TIOCM_DTR | TIOCM_RTS);
      if (up) ioctl(inFd_, TIOCMBIS, &up);
      if (down) ioctl(inFd_, TIOCMBIC, &down);
    }
    close(inFd_);
  } else {
    RestoreFd(out_);
    RestoreFd(in_);
    if (pipeHandlerSet_) sigaction(SIGPIPE, &oldPipe_, nullptr);
  }
}

}  // namespace fenq
