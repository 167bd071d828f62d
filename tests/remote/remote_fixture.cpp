#include "tests/remote/remote_fixture.h"

#include "door/dropfiles/drop_file_lines.h"
#include "game/question_record.h"

namespace fenq::test {

std::string DoorSysFile(const DoorSysCaller& c) {
  const std::vector<std::string> lines = {
      c.port, c.speed, "8", "1", "N", "Y", "N", c.pageBell, c.callerAlarm, c.name,
      "SPRINGFIELD, IL", "217-555-0101", "217-555-0102", "SECRET", "110", "57", "03-14-1994",
      std::to_string(c.minutes * 60), std::to_string(c.minutes), c.graphics, "24", "N", "ABC", "2",
      "12-31-1999", "42", "Z", "5", "11", "128", "2048"};
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> out;
  for (auto line : SplitLines(bytes).lines) out.emplace_back(line);
  return out;
}

bool CallerSees(CallerLine& caller, std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    caller.Drain();
    if (caller.screen().Contains(text)) return true;
    if (std::chrono::steady_clock::now() >= deadline || caller.hungUp()) return false;
    // Nothing matches this: it is only a wait for more bytes.
    caller.WaitForBytes("\x01\x02\x03", std::chrono::milliseconds(20));
  }
}

RemoteNode::RemoteNode(std::string_view dropName, std::string_view dropBytes) {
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
  callerAtStart = caller.Termios();
}

void RemoteNode::Start(std::vector<std::string> extraArgs) {
  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg"};
  options.argv.insert(options.argv.end(), extraArgs.begin(), extraArgs.end());
  options.cwd = dir.path();
  door = std::make_unique<ConsoleSession>(options);
}

}  // namespace fenq::test
