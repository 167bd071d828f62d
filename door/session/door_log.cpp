#include "door/session/door_log.h"

#include <signal.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "door/line/line_stages.h"
#include "door/record/session_end.h"
#include "door/session/inherited_line.h"
#include "door/session/serial_line.h"
#include "platform/console/screen_model.h"

namespace fenq {

namespace {

std::string SpeedText(const DoorSession& s) { return " at " + std::to_string(s.line.baudRate); }

// What the line carries besides the door's bytes: ", telnet", ", UTF-8".
std::string StagesText(const DoorSession& s) {
  LineStages stages = StagesOf(s);
  std::string out;
  if (stages.telnet) out += stages.negotiate ? ", telnet, character mode proposed" : ", telnet";
  if (stages.utf8) out += ", UTF-8";
  return out;
}

std::string LineText(const DoorSession& s) {
  if (s.line.state != LineState::Remote) return "local session";
  std::string line;
  if (s.setup.stdioLine)
    line = "standard I/O";
  else if (Door32Line(s))
    line = std::string(s.line.commType == 2 ? "socket " : "tty ") + std::to_string(s.line.commHandle);
  else
    line = "COM" + std::to_string(s.line.comPort);
  return line + SpeedText(s) + StagesText(s);
}

void EndsBecause(DoorSession& s, std::string_view why) {
  if (s.endReason.empty()) s.endReason = why;
}

}  // namespace

void LogStart(DoorSession& s) {
  // The file found on disk, in full: a path relative to the door's folder
  // means little to a sysop reading the log of many doors later.
  std::filesystem::path file = s.dropFile.resolved.empty() ? s.setup.dropFilePath : s.dropFile.resolved;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  // The path as the door opened it, without the "." and ".." a host's
  // relative name or the sysop's configuration put in it.
  if (!ec) file = full.lexically_normal();
  std::string from = s.setup.bbsInterface == "LOCAL" ? "local login" : s.setup.bbsInterface + " " + file.string();
  LogEvent(s, "start: caller \"" + s.caller.userName + "\", " + from + ", " + LineText(s));
}

void LogStartupFailure(DoorSession& s, std::string_view message) {
  // The message as the local screen showed it, one row per line: a full
  // row ran on into the next (a long path wraps), any other ended its line.
  std::string joined;
  bool ranOn = false;
  for (std::size_t start = 0; start < message.size();) {
    std::size_t end = std::min(message.find('\n', start), message.size());
    std::string_view row = message.substr(start, end - start);
    std::size_t first = ranOn ? 0 : row.find_first_not_of(' ');
    if (first != std::string_view::npos && first < row.size()) {
      if (!joined.empty() && !ranOn) joined += ' ';
      joined += row.substr(first);
    }
    ranOn = row.size() >= static_cast<std::size_t>(ScreenModel::kColumns);
    start = end + 1;
  }
  LogEvent(s, "start-up failed: " + joined);
}

void LogSentBack(DoorSession& s) {
  EndsBecause(s, EndWords(EndReason::SentBack));
  LogEvent(s, "sysop sent the caller back");
}

void LogTimeUp(DoorSession& s) {
  EndsBecause(s, EndWords(EndReason::TimeUp));
  LogEvent(s, EndWords(EndReason::TimeUp));
}

void LogInactivity(DoorSession& s) {
  EndsBecause(s, EndWords(EndReason::Inactivity));
  LogEvent(s, "inactivity: no key for " + std::to_string(static_cast<long>(s.term.inactivitySeconds)) + " seconds");
}

void LogCarrierLoss(DoorSession& s) {
  // The host's signal ends the session as a lost line does, but a sysop
  // looking for why a caller was cut off needs to tell the two apart.
  std::string cause(EndWords(EndReason::CarrierLost));
  if (s.line.lostSignal == SIGHUP)
    cause = "SIGHUP from the host";
  else if (s.line.lostSignal == SIGTERM)
    cause = "SIGTERM from the host";
  else if (s.line.lostSignal != 0)
    cause = "signal " + std::to_string(s.line.lostSignal) + " from the host";
  EndsBecause(s, cause);
  LogEvent(s, cause);
}

void LogEnd(DoorSession& s, std::string_view writeBackError) {
  std::string written;
  if (s.setup.bbsInterface == "LOCAL")
    written = "no drop file";
  else if (s.setup.bbsInterface == "DOOR32")
    written = "DOOR32.SYS left as the host wrote it";
  else if (!writeBackError.empty())
    written = "drop file not written back: " + std::string(writeBackError);
  else if (!s.dropFile.loaded)
    written = "drop file not written back";
  else
    written = "drop file written back";
  LogEvent(
      s, "end: " + (s.endReason.empty() ? std::string(EndWords(EndReason::CallerLeft)) : s.endReason) + "; " + written);
}

void LogWriteBackFinished(DoorSession& s, std::string_view file) {
  LogEvent(s,
           "drop file " + std::string(file) + ": a write-back cut short by a kill was finished from its redo record");
}

}  // namespace fenq
