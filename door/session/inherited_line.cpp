#include "door/session/inherited_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fenq {

bool SameOpenFile(int a, int b) {
  struct stat sa {
  }, sb{};
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && sa.st_rdev == sb.st_rdev;
}

bool Door32Line(const DoorSession& s) {
  // Only the DOOR32.SYS reader sets a comm type other than 0.
  return !s.setup.stdioLine && (s.line.commType == 1 || s.line.commType == 2);
}

std::optional<InheritedFds> InheritedLine(const DoorSession& s) {
  if (s.setup.stdioLine) return InheritedFds{0, 1};
  if (Door32Line(s) && s.line.commHandle > 0) return InheritedFds{s.line.commHandle, s.line.commHandle};
  return std::nullopt;
}

namespace {

// What a descriptor is, as a line for the caller.
struct HandleKind {
  bool open = false;
  bool console = false;  // the sysop's console, on standard I/O
  bool socket = false;
  bool terminal = false;
  int access = -1;   // O_RDONLY, O_WRONLY or O_RDWR
  std::string name;  // in words, for the sysop
};

HandleKind KindOf(const DoorSession& s, int fd) {
  HandleKind kind;
  struct stat st {};
  int status = fcntl(fd, F_GETFL);
  if (status < 0 || fstat(fd, &st) != 0) return kind;
  kind.open = true;
  kind.access = status & O_ACCMODE;
  // With the sysop's console on standard I/O the caller's keys would reach
  // the sysop's keyboard as well (F5 is a shell).
  kind.console = s.devices.renderer && (SameOpenFile(fd, 0) || SameOpenFile(fd, 1));
  kind.socket = S_ISSOCK(st.st_mode);
  kind.terminal = isatty(fd) != 0;
  if (kind.socket)
    kind.name = "a socket";
  else if (kind.terminal)
    kind.name = "a terminal";
  else if (S_ISREG(st.st_mode))
    kind.name = "a regular file";
  else if (S_ISFIFO(st.st_mode))
    kind.name = "a pipe";
  else if (S_ISDIR(st.st_mode))
    kind.name = "a folder";
  else
    kind.name = "a device";
  return kind;
}

}  // namespace

std::string TakeDoor32Line(const DoorSession& s) {
  if (s.setup.stdioLine || s.line.commType == 0) return "";
  std::string type = std::to_string(s.line.commType);
  if (s.line.commType != 1 && s.line.commType != 2) return "comm type " + type + " is none of 0, 1 and 2";
  std::string handle = std::to_string(s.line.commHandle);
  // Hosts that run the door on standard I/O write a handle of 0 or -1.
  if (s.line.commHandle <= 0)
    return "comm type " + type + " needs a handle above 0, not " + handle + " (STDIO for standard I/O)";
  HandleKind kind = KindOf(s, s.line.commHandle);
  if (!kind.open) return "comm handle " + handle + " is not open in the door";
  if (kind.console) return "comm handle " + handle + " is the console itself (STDIO for standard I/O)";
  if (s.line.commType == 2 && !kind.socket)
    return "comm type 2 needs a socket, and handle " + handle + " is " + kind.name;
  if (s.line.commType == 1 && !kind.terminal)
    return "comm type 1 needs a terminal, and handle " + handle + " is " + kind.name;
  if (kind.access != O_RDWR) return "comm handle " + handle + " is not open for reading and writing";
  fcntl(s.line.commHandle, F_SETFD, fcntl(s.line.commHandle, F_GETFD) | FD_CLOEXEC);
  return "";
}

bool Door32HandleReachesCaller(const DoorSession& s) {
  if (!Door32Line(s) || s.line.commHandle <= 0) return false;
  HandleKind kind = KindOf(s, s.line.commHandle);
  return kind.open && !kind.console && (kind.socket || kind.terminal) && kind.access != O_RDONLY;
}

}  // namespace fenq
