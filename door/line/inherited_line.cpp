#include "door/line/inherited_line.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace fenq {

bool SameOpenFile(int a, int b) {
  struct stat sa {
  }, sb{};
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && sa.st_rdev == sb.st_rdev;
}

bool Door32Line(const DoorSession& s) {
  // Only the DOOR32.SYS reader sets a comm type other than 0.
  return !s.stdioLine && (s.commType == 1 || s.commType == 2);
}

std::optional<InheritedFds> InheritedLine(const DoorSession& s) {
  if (s.stdioLine) return InheritedFds{0, 1};
  if (Door32Line(s) && s.commHandle > 0) return InheritedFds{s.commHandle, s.commHandle};
  return std::nullopt;
}

std::string TakeDoor32Line(const DoorSession& s) {
  if (s.stdioLine || s.commType == 0) return "";
  std::string type = std::to_string(s.commType);
  if (s.commType != 1 && s.commType != 2) return "comm type " + type + " is none of 0, 1 and 2";
  std::string handle = std::to_string(s.commHandle);
  // Hosts that run the door on standard I/O write a handle of 0 or -1.
  if (s.commHandle <= 0)
    return "comm type " + type + " needs a handle above 0, not " + handle + " (STDIO for standard I/O)";
  int flags = fcntl(s.commHandle, F_GETFD);
  if (flags < 0) return "comm handle " + handle + " is not open in the door";
  // With the sysop's console on standard I/O the caller's keys would reach
  // the sysop's keyboard as well (F5 is a shell).
  if (s.devices.renderer && (SameOpenFile(s.commHandle, 0) || SameOpenFile(s.commHandle, 1)))
    return "comm handle " + handle + " is the console itself (STDIO for standard I/O)";
  fcntl(s.commHandle, F_SETFD, flags | FD_CLOEXEC);
  return "";
}

}  // namespace fenq
