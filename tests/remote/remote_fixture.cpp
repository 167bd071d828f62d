/*
 * Sets up the folder a door process runs in and plays its caller over a pty, a socket or standard
 * I/O. RemoteNode writes the files and links the caller's line, and Start then launches the door,
 * so whatever the door reads at start-up must be in place before that call. The waiting functions
 * share one loop: take in what has arrived, look for the text, and only then give up on a deadline
 * or, on the pty line and sockets, a hang-up. CallerSide reduces the three kinds of connection to
 * the same callbacks, so the play-through steps are written once.
 */
#include "tests/remote/remote_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "door/dropfiles/drop_file_lines.h"
#include "game/question_record.h"

namespace fenq::test {

std::string DoorSysFile(const DoorSysCaller& c) {
  const std::vector<std::string> lines = {c.port,
                                          c.speed,
                                          "8",
                                          "1",
                                          "N",
                                          "Y",
                                          "N",
                                          c.pageBell,
                                          c.callerAlarm,
                                          c.name,
                                          "SPRINGFIELD, IL",
                                          "217-555-0101",
                                          "217-555-0102",
                                          "SECRET",
                                          "110",
                                          "57",
                                          "03-14-1994",
                                          std::to_string(c.minutes * 60),
                                          std::to_string(c.minutes),
                                          c.graphics,
                                          "24",
                                          "N",
                                          "ABC",
                                          "2",
                                          "12-31-1999",
                                          "42",
                                          "Z",
                                          "5",
                                          "11",
                                          "128",
                                          "2048"};
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string Door32Sys(int commType, int handle) {
  return std::to_string(commType) + "\n" + std::to_string(handle) +
         "\n38400\nTest Host 1.0\n17\nJohn Smith\nZORRO\n100\n45\n1\n2\n";
}

std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> out;
  // The temporary result lives until the loop ends, because the loop is bound to its member. Each
  // piece is copied into a string of its own.
  for (auto line : SplitLines(bytes).lines) out.emplace_back(line);
  return out;
}

std::vector<std::string> DoorLogEvents(const TempDir& dir) {
  std::vector<std::string> out;
  for (const std::string& line : FileLines(dir.Read("FENQTRV.LOG"))) {
    // "YYYY-MM-DD HH:MM:SS " and then the node and the event.
    const std::string form = "dddd-dd-dd dd:dd:dd ";
    // The stamp is 20 characters, and a line must be longer, so a stamp with no event after it is
    // malformed. This also keeps line[i] in range below. Only the shape is checked: "9999-99-99
    // 99:99:99 x" passes and gives "x".
    bool ok = line.size() > form.size();
    for (std::size_t i = 0; ok && i < form.size(); ++i)
      ok = form[i] == 'd' ? (line[i] >= '0' && line[i] <= '9') : line[i] == form[i];
    out.push_back(ok ? line.substr(form.size()) : "(malformed) " + line);
  }
  return out;
}

bool CallerSees(CallerLine& caller, std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    caller.Drain();
    if (caller.screen().Contains(text)) return true;
    // Tested after the search, so a text that came just before the hang-up is still found, and a
    // timeout of zero still gets one look.
    if (std::chrono::steady_clock::now() >= deadline || caller.hungUp()) return false;
    // Nothing matches this: it is only a wait for more bytes.
    caller.WaitForBytes("\x01\x02\x03", std::chrono::milliseconds(20));
  }
}

bool StdioCallerSees(ConsoleSession& door, std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // A fresh screen is fed the door's whole output in each round, so no state carries over
    // between rounds. The door's exit is not noticed here: a text that does not come costs the
    // full timeout.
    VtScreen vt(25, 80, VtScreen::Encoding::Cp437, true);
    vt.Feed(door.output());
    if (vt.Contains(text)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    door.WaitForText("\x01\x02\x03", std::chrono::milliseconds(20));  // only to read more of its output
  }
}

// Returns without waiting for the door, so the caller has to reap the pid; it is -1 when fork
// fails.
pid_t StartDoorOnConnection(int connection, const std::filesystem::path& cwd, const std::filesystem::path& errors,
                            const std::vector<std::string>& args) {
  std::string program = BuiltProgram("fenqtrv");
  pid_t pid = fork();
  if (pid == 0) {
    // Opened before chdir, so a relative errors path is taken from the test's folder and not from
    // cwd.
    int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips the exit handlers and stdio buffers that the child copied from the test process.
    // Status 126 means the set-up failed, 127 below that the program could not be run.
    if (chdir(cwd.c_str()) != 0 || err < 0) _exit(126);
    // dup2 leaves close-on-exec off on the new descriptor, so the door keeps the connection even
    // if the original is marked to close.
    dup2(connection, 0);
    dup2(connection, 1);
    dup2(err, 2);
    std::vector<char*> argv{program.data()};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The door gets PATH and nothing else, so variables set for the test run cannot change its
    // behaviour.
    char path[] = "PATH=/usr/bin:/bin";
    char* env[] = {path, nullptr};
    execve(argv[0], argv.data(), env);
    _exit(127);
  }
  return pid;
}

SocketCaller::SocketCaller(Kind kind, VtScreen::Encoding encoding) : vt_(25, 80, encoding, true) {
  if (kind == Kind::UnixPair) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) throw std::runtime_error("socketpair");
    caller_ = pair[0];
    door_ = pair[1];
  } else {
    // The port is left at 0, so the kernel picks a free one and parallel tests do not collide.
    // getsockname then writes the chosen port into addr for the connect below.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
      throw std::runtime_error("tcp listener");
    caller_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Connecting before accepting works in one thread, because the kernel completes the connection
    // in the listener's backlog.
    if (connect(caller_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("connect");
    door_ = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    close(listener);
    if (door_ < 0) throw std::runtime_error("accept");
  }
  // The door's end is inherited by the door, as a host leaves it.
  fcntl(door_, F_SETFD, 0);
  // Lets Read stop when nothing is left and Offer send only what fits. The flag belongs to this
  // end alone; the door's end stays blocking.
  fcntl(caller_, F_SETFL, fcntl(caller_, F_GETFL) | O_NONBLOCK);
}

SocketCaller::~SocketCaller() {
  if (caller_ >= 0) close(caller_);
  CloseDoorEnd();
}

// Can be called repeatedly: the -1 keeps the destructor from closing a number that may by then
// belong to another file.
void SocketCaller::CloseDoorEnd() {
  if (door_ >= 0) close(door_);
  door_ = -1;
}

// Returns once everything is sent or the connection fails. It has no time limit, so for a door
// that may stop reading, use Offer.
void SocketCaller::Send(std::string_view bytes) {
  while (caller_ >= 0 && !bytes.empty()) {
    ssize_t n = send(caller_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{caller_, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    // A broken connection drops the rest without a report. MSG_NOSIGNAL makes it an error here and
    // not a SIGPIPE that would end the test process.
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::size_t SocketCaller::Offer(std::string_view bytes, std::chrono::milliseconds wait) {
  if (caller_ < 0 || bytes.empty()) return 0;
  pollfd p{caller_, POLLOUT, 0};
  // poll also wakes for an error or a hang-up, so POLLOUT is checked by itself.
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0 || (p.revents & POLLOUT) == 0) return 0;
  ssize_t n = send(caller_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void SocketCaller::SendUrgent(char byte) {
  if (caller_ >= 0) send(caller_, &byte, 1, MSG_OOB | MSG_NOSIGNAL);
}

// The wait covers only the first bytes; after that it takes what is already there, up to most.
// With most = 10000 the first read asks for 8192 bytes and, if that is filled, the next for 1808.
bool SocketCaller::Read(std::chrono::milliseconds wait, std::size_t most) {
  if (caller_ < 0) return false;
  pollfd p{caller_, POLLIN, 0};
  poll(&p, 1, static_cast<int>(wait.count()));
  char buf[8192];
  for (std::size_t got = 0; got < most;) {
    ssize_t n = read(caller_, buf, std::min(sizeof buf, most - got));
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      received_.append(buf, static_cast<std::size_t>(n));
      vt_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
      continue;
    }
    // EAGAIN means no more for now and an interrupted read says nothing about the line, so both
    // count as open. End of file and other errors count as closed.
    return !(n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR));
  }
  return true;
}

// Looks at the screen as it stands: a text left from an earlier step matches at once, and one
// already erased is not found. Receives searches everything received since the start instead.
bool SocketCaller::Sees(std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    bool open = Read(std::chrono::milliseconds(20));
    if (vt_.Contains(text)) return true;
    if (!open || std::chrono::steady_clock::now() >= deadline) return false;
  }
}

bool SocketCaller::Receives(std::string_view bytes, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    bool open = Read(std::chrono::milliseconds(20));
    if (received_.find(bytes) != std::string::npos) return true;
    if (!open || std::chrono::steady_clock::now() >= deadline) return false;
  }
}

void SocketCaller::HangUp(bool reset) {
  if (caller_ < 0) return;
  if (reset) {
    linger hard{1, 0};  // close at once with a reset
    setsockopt(caller_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  }
  close(caller_);
  // Makes later sends and reads do nothing, while received() and screen() keep what came before
  // the hang-up.
  caller_ = -1;
}

void SocketCaller::StopReading() {
  if (caller_ >= 0) shutdown(caller_, SHUT_RD);
}

// The callbacks hold a reference, so the caller must outlive the CallerSide. They pass no timeout,
// so each wait has the default of ten seconds.
CallerSide SideOf(CallerLine& caller) {
  return {[&caller](std::string_view text) { return CallerSees(caller, text); },
          [&caller](std::string_view bytes) { caller.Send(bytes); }, [&caller] { return caller.screen().Text(); }};
}

CallerSide SideOf(SocketCaller& caller) {
  return {[&caller](std::string_view text) { return caller.Sees(text); },
          [&caller](std::string_view bytes) { caller.Send(bytes); }, [&caller] { return caller.screen().Text(); }};
}

// sees searches a code page 437 rendering of the output, while screen gives the session's own
// screen, so a failure message may not show exactly what was searched.
CallerSide StdioSideOf(ConsoleSession& door) {
  return {[&door](std::string_view text) { return StdioCallerSees(door, text); },
          [&door](std::string_view bytes) { door.Type(bytes); }, [&door] { return door.screen().Text(); }};
}

// Each key is sent only after its prompt is on the screen, so none is typed ahead into the wrong
// one. A failed ASSERT leaves only this function, and the test itself must check for it.
void UpToTheQuestion(const CallerSide& caller, std::string_view titleKey) {
  ASSERT_TRUE(caller.sees("Press any key to continue.")) << caller.screen();
  caller.types(titleKey);
  ASSERT_TRUE(caller.sees("[Q] Quit Game")) << caller.screen();
  caller.types("2");
  ASSERT_TRUE(caller.sees("Time-Out Bar")) << caller.screen();
}

void UpToTheQuestion(CallerLine& caller) { UpToTheQuestion(SideOf(caller)); }
void UpToTheQuestion(SocketCaller& caller) { UpToTheQuestion(SideOf(caller)); }

void RightAnswerThenTheTable(const CallerSide& caller) {
  // Right because RemoteNode stores CorrectAnswer = 1; the two must change together.
  caller.types("1");
  ASSERT_TRUE(caller.sees("-= CORRECT =-")) << caller.screen();
  ASSERT_TRUE(caller.sees("Time-Out Bar")) << caller.screen();
  caller.types("Q");
  ASSERT_TRUE(caller.sees("Press [ANY KEY] to continue:")) << caller.screen();
}

RemoteNode::RemoteNode(std::string_view dropName, std::string_view dropBytes) {
  // The first line of the configuration names the drop file, so dropName is used both here and as
  // the file's own name.
  dir.Write("door.cfg", std::string(dropName) + "\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  dir.Write(dropName, dropBytes);
  QuestionRecord q;
  q.QuestionText = kQuestion;
  q.CorrectAnswer = 1;
  q.Answer1 = "Seine";
  q.Answer2 = "Rhine";
  q.Answer3 = "Loire";
  dir.Write("FTRV1.DAT", q.ToBytes());
  caller.LinkAs(dir / "COM1");
  // Taken before a door can touch the line; tests compare against it to see that the modes were
  // given back.
  callerAtStart = caller.Termios();
}

// Returns as soon as the session exists, so tests wait for a text before they type. env is copied
// here, and later changes do not reach the door. Start({"STDIO"}) runs the door with the arguments
// door.cfg STDIO.
void RemoteNode::Start(std::vector<std::string> extraArgs) {
  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg"};
  options.argv.insert(options.argv.end(), extraArgs.begin(), extraArgs.end());
  options.cwd = dir.path();
  options.env = env;
  door = std::make_unique<ConsoleSession>(options);
}

}  // namespace fenq::test
