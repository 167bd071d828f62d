#include "door/record/session_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/held_signal.h"
#include "platform/own_file.h"
#include "platform/text/cp437_utf8.h"
#include "platform/text/printable_text.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

// Longer texts (a drop file's absurd name, a deep path) are cut here.
constexpr std::size_t kLongestText = 400;

std::string NodeText(float node) {
  if (!(node >= 1 && node <= 99999) || node != RoundDown(node)) return "-";
  return std::to_string(static_cast<int>(node));
}

// One write of the whole line. A file-size limit would end the process with
// SIGXFSZ; with the signal defused the write only fails.
bool WriteWhole(int fd, std::string_view line) {
  DefuseSignal(SIGXFSZ);
  ssize_t n;
  do {
    n = write(fd, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(line.size());
}

}  // namespace

std::string DoorLogLine(const LocalTime& t, float node, std::string_view text) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", t.year % 10000, t.month % 100, t.day % 100,
                t.hour % 100, t.minute % 100, t.second % 100);
  std::string clean = PrintableText(text.substr(0, kLongestText));
  if (text.size() > kLongestText) clean += "...";
  return std::string(stamp) + "node " + NodeText(node) + ": " + Cp437ToUtf8(clean) + "\n";
}

bool AppendDoorLog(const std::filesystem::path& file, std::string_view line) {
  // Opened without blocking, so that a FIFO put in the log's place cannot
  // hold the door; a link to nothing is never created through (its target
  // would get the callers' names), one to a regular file is followed.
  int fd = OpenOwnFile(file, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) return false;
  bool ok = WriteWhole(fd, line);
  close(fd);
  return ok;
}

void LogEvent(DoorSession& s, std::string_view text) {
  if (!s.devices.clock || s.setup.logFile.empty()) return;
  AppendDoorLog(s.setup.logFile, DoorLogLine(s.devices.clock->Now(), s.caller.nodeNumber, text));
}

}  // namespace fenq
