#include "door/session/startup_failure.h"

#include <unistd.h>

#include <optional>

#include "door/session/door_options.h"
#include "door/session/inherited_line.h"
#include "platform/held_signal.h"
#include "platform/write_all.h"

namespace fenq {

namespace {

// How long a caller's line that takes nothing is given for the one line.
constexpr int kLineWaitMs = 2000;

// The caller's line as far as start-up has got. STDIO is known from the
// command line before the options are read (a missing configuration file
// stops the door before that); a DOOR32.SYS handle once the drop file is
// read and its handle found to be a line (even one of the wrong kind).
std::optional<InheritedFds> CallersLine(const DoorSession& s) {
  if (s.setup.stdioLine || StdioRequested(s.setup.commandTail)) return InheritedFds{0, 1};
  if (Door32HandleReachesCaller(s)) return InheritedLine(s);
  return std::nullopt;
}

void WriteLine(int fd, std::string_view text) {
  // Before the line is taken over nothing keeps a caller who is already gone
  // from ending the door with SIGPIPE. A line the door already made
  // non-blocking may be full for now; a caller who is gone, or a broken
  // line, leaves nothing more to do.
  HeldSignal brokenPipe(SIGPIPE);
  (void)WriteAll(fd, text, kLineWaitMs);
}

}  // namespace

void TellCallerOfStartupFailure(const DoorSession& s, std::string& message) {
  std::optional<InheritedFds> line = CallersLine(s);
  if (!line) return;
  WriteLine(line->out, kNotAvailableLine);
  if (SameOpenFile(2, line->in) || SameOpenFile(2, line->out)) message.clear();
}

}  // namespace fenq
