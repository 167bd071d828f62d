#include "door/dropfiles/drop_file_door32.h"

// DOOR32.SYS, the drop file of the hosts that hand a native door its line
// as an open descriptor: 11 lines, one item each. It is never written back.
#include <cctype>
#include <cmath>

#include "door/basic/basic_number.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

// A whole line without the blanks around it: hosts pad names, and an alias
// may hold a comma ("Bob, the Great").
std::string_view Trimmed(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// Minutes left, held within a day. Hosts write placeholders here (a fixed
// 546, 255): no caller is granted more than a day, so such a figure gives a
// day's play at most, and the inactivity limit still ends a session nobody
// attends. Nothing below 0: a caller with no time left is told so and sent
// back at once.
constexpr double kLongestMinutes = 1440;
float HeldDoor32Minutes(double minutes) {
  if (std::isnan(minutes) || minutes < 0) return 0;
  return static_cast<float>(std::min(minutes, kLongestMinutes));
}

// The emulation line. The door speaks plain text or ANSI. Avatar, RIP and
// "max graphics" terminals all show ANSI colour and cursor sequences (RIP
// draws its vectors over an ANSI text screen, Avatar terminal programs take
// ANSI as well, "max graphics" is ANSI with more), so each gets ANSI; an
// unknown number gets plain text, which every terminal shows.
struct Emulation {
  int value;
  Graphics graphicsMode;
};
constexpr Emulation kEmulations[] = {
    {0, Graphics::Plain},  // ASCII
    {1, Graphics::Ansi},   // ANSI
    {2, Graphics::Ansi},   // Avatar
    {3, Graphics::Ansi},   // RIP
    {4, Graphics::Ansi},   // max graphics
};

Graphics GraphicsOfEmulation(double value) {
  for (const Emulation& e : kEmulations)
    if (value == e.value) return e.graphicsMode;
  return Graphics::Plain;
}

// WWIV 5 writes the time left in seconds where the layout has minutes (a
// caller with 2 minutes gets 120), and names itself on line 4 ("WWIV 5.x",
// its version after the name). Every other host writes minutes.
bool WrittenByWwiv(std::string_view hostLine) {
  constexpr std::string_view kName = "WWIV";
  std::string_view host = Trimmed(hostLine);
  if (host.size() < kName.size()) return false;
  for (std::size_t i = 0; i < kName.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(host[i])) != kName[i]) return false;
  // The name itself, not a longer word that starts with it.
  return host.size() == kName.size() || !std::isalpha(static_cast<unsigned char>(host[kName.size()]));
}

// Whole minutes: a WWIV caller with less than a minute left has none, and
// is told the time is up as a grant of 0 is.
double MinutesOfTimeLine(std::string_view hostLine, double timeLeft) {
  return WrittenByWwiv(hostLine) ? RoundDown(timeLeft / 60) : timeLeft;
}

}  // namespace

std::string TakeDoor32(DropFileRecord& r, std::string_view bytes) {
  TextLines t = SplitLines(bytes);
  if (t.lines.size() < kDoor32Lines) return LinesMissing(kDoor32Lines, t.lines.size());
  auto line = [&](std::size_t n) { return t.lines[n - 1]; };
  r.line.state = LineState::Remote;

  r.line.commType = ToInt32(FieldNumber(line(1)));
  r.line.commHandle = ToInt32(FieldNumber(line(2)));
  std::int32_t speed = ToInt32(FieldNumber(line(3)));
  r.line.connectSpeed = speed;
  if (r.line.commType == 0) {
    r.line.state = LineState::Local;  // the caller is at the host's own keyboard
    r.line.comPort = 0;
  } else {
    // The line is the descriptor, not a port: the number stands for it in
    // the serial driver. A telnet host's speed is whatever it likes to show.
    r.line.baudRate = speed > 1 ? speed : kStdioShownSpeed;
    r.line.comPort = 1;
  }
  // Line 4 names the host's software: it tells how line 9 counts the time.
  r.caller.userRecord = ToSingle(FieldNumber(line(5)));
  // The alias is the name other callers know: the top-ten table is shown
  // to all of them, and a real name is a host's private record. A host that
  // keeps no alias leaves the line empty, and the real name stands in.
  std::string_view alias = Trimmed(line(7));
  r.caller.userName = std::string(alias.empty() ? Trimmed(line(6)) : alias);
  r.caller.securityLevel = ToInt32(FieldNumber(line(8)));
  r.caller.dropMinutesLeft = HeldDoor32Minutes(MinutesOfTimeLine(line(4), FieldNumber(line(9))));
  r.caller.graphicsMode = GraphicsOfEmulation(FieldNumber(line(10)));
  r.caller.nodeNumber = ToSingle(FieldNumber(line(11)));
  return "";
}

}  // namespace fenq
