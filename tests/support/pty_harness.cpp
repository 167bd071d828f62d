/*
 * Runs a built program on a pseudo-terminal and plays the caller on a second one, so that tests
 * can type, wait and look at what was drawn. ConsoleSession forks the program in its constructor;
 * after that, output is read only while a wait runs, when Pump moves it from the master into both
 * output_ and the emulated screen vt_. CallerLine does the same through Drain, but has no process
 * of its own and can be hung up halfway. Both masters are non-blocking, which the read loops rely
 * on to end once nothing is left.
 */
#include "tests/support/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/write_all.h"

namespace fenq::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "fenq-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// A program that takes no keys for this long fails its test anyway.
constexpr int kTypingRoomMs = 10000;

// Clamped at 0 because poll takes a negative timeout as a wait without end.
int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

ConsoleSession::ConsoleSession(const ProgramOptions& options) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  // The terminal's modes are taken before the program exists: read after
  // the fork, they could already be the program's own.
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
  tcgetattr(master_, &initial_);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(master_);
    // login_tty starts a new session with the slave as controlling terminal and as descriptors 0,
    // 1 and 2. Exit codes 125, 126 and 127 mark the set-up step that failed: terminal, folder or
    // exec.
    if (login_tty(slave) != 0) _exit(125);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    if (!options.onTerminal) {
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
    }
    clearenv();
    setenv("PATH", "/usr/local/bin:/usr/bin:/bin", 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("HOME", options.cwd.empty() ? "/tmp" : options.cwd.c_str(), 1);
    setenv("ESCDELAY", "25", 1);
    // Set last and with overwrite on, so a test can replace the defaults above.
    for (const auto& [k, v] : options.env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : options.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Both the blocked mask and a pending signal survive execv, so the program meets the signal as
    // soon as it unblocks it.
    if (options.pendingSignal != 0) {
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, options.pendingSignal);
      sigprocmask(SIG_BLOCK, &one, nullptr);
      raise(options.pendingSignal);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's copy closed, only the program's side holds the slave, so reads on the master
  // fail once that side has gone instead of looking merely idle.
  close(slave);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

ConsoleSession::~ConsoleSession() {
  // exit_ is set once the child has been reaped; its pid may belong to another process by then and
  // must not be killed.
  if (!exit_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void ConsoleSession::Pump(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return;
  char buf[8192];
  for (;;) {
    // Ends on EAGAIN when drained, and on end of file or an error when the program's side is
    // closed.
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) break;
    output_.append(buf, static_cast<std::size_t>(n));
    vt_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
  }
}

void ConsoleSession::Type(std::string_view bytes) { WriteAll(master_, bytes, kTypingRoomMs); }

bool ConsoleSession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (vt_.Contains(text)) return true;
    if (Clock::now() >= deadline) return false;
    // Waits in slices of at most 50 ms; the screen is checked again after the last one, so text
    // that arrives right at the deadline still counts.
    Pump(std::min(RemainingMs(deadline), 50));
  }
}

bool ConsoleSession::WaitUntil(const std::function<bool(const VtScreen&)>& ready, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (ready(vt_)) return true;
    if (Clock::now() >= deadline) return false;
    Pump(std::min(RemainingMs(deadline), 50));
  }
}

std::optional<int> ConsoleSession::WaitExit(std::chrono::milliseconds timeout) {
  if (exit_) return exit_;
  auto deadline = Clock::now() + timeout;
  for (;;) {
    // Output is read while waiting: a program that fills the pty's buffer would block in write and
    // never exit.
    Pump(std::min(RemainingMs(deadline), 20));
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // What the program wrote just before it ended may still sit in the pty.
      Pump(0);
      // A death by signal follows the shell's convention: SIGTERM, 15, gives 143.
      exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exit_;
    }
    if (Clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      exit_ = -1;
      return std::nullopt;
    }
  }
}

termios ConsoleSession::TermiosNow() const {
  termios t{};
  // On Linux the master answers with the modes of the slave, the side the program changes.
  tcgetattr(master_, &t);
  return t;
}

CallerLine::CallerLine() {
  char name[256] = {0};
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  slavePath_ = name;
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Close-on-exec keeps both ends out of programs started later. A program that inherited the
  // master would keep the line up after HangUp.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

CallerLine::~CallerLine() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void CallerLine::LinkAs(const fs::path& link) const {
  std::error_code ec;
  // create_symlink fails when the link exists, so an old one goes first; that there was none is no
  // error.
  fs::remove(link, ec);
  fs::create_symlink(slavePath_, link);
}

void CallerLine::Send(std::string_view bytes) {
  if (master_ >= 0) WriteAll(master_, bytes, kTypingRoomMs);
}

std::size_t CallerLine::Offer(std::string_view bytes, std::chrono::milliseconds wait) {
  if (master_ < 0 || bytes.empty()) return 0;
  pollfd p{master_, POLLOUT, 0};
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0 || (p.revents & POLLOUT) == 0) return 0;
  ssize_t n = write(master_, bytes.data(), bytes.size());
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void CallerLine::Drain() {
  if (master_ < 0) return;
  char buf[8192];
  for (;;) {
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) break;
    received_.append(buf, static_cast<std::size_t>(n));
    vt_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
  }
}

bool CallerLine::WaitForBytes(std::string_view bytes, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  std::size_t searched = 0;
  for (;;) {
    Drain();
    if (received_.find(bytes, searched) != std::string::npos) return true;
    if (Clock::now() >= deadline || master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    poll(&p, 1, std::min(RemainingMs(deadline), 50));
  }
}

termios CallerLine::Termios() const {
  termios t{};
  tcgetattr(slave_, &t);
  return t;
}

void CallerLine::HangUp() {
  if (master_ >= 0) close(master_);
  // The -1 turns Send, Offer and Drain into no-ops and keeps the destructor from closing the
  // descriptor twice.
  master_ = -1;
}

bool SameTermios(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

std::string BuiltProgram(const char* name) {
  std::string var = std::string("FENQ_PROGRAM_") + name;
  if (const char* p = std::getenv(var.c_str())) return p;
  // Each program at the path CMake builds it at (tests/CMakeLists.txt).
  static constexpr std::pair<std::string_view, const char*> kBuilt[] = {
      {"fenqtrv", FENQ_PATH_fenqtrv},     {"fenqcfg", FENQ_PATH_fenqcfg},     {"fenqnode", FENQ_PATH_fenqnode},
      {"fenqquest", FENQ_PATH_fenqquest}, {"door_demo", FENQ_PATH_door_demo}, {"render_probe", FENQ_PATH_render_probe},
  };
  // A name that is not listed is returned unchanged, so a full path can be passed too.
  for (const auto& [program, path] : kBuilt)
    if (program == name) return path;
  return name;
}

std::string RunToEnd(const std::vector<std::string>& argv, const fs::path& cwd, int& status) {
  ProgramOptions options;
  options.argv = argv;
  options.cwd = cwd;
  ConsoleSession program(options);
  status = program.WaitExit().value_or(-1);
  return program.output();
}

}  // namespace fenq::test
