#pragma once
// Drives the built programs the way a sysop and a caller would: the program
// runs on a fresh 80 x 25 pseudo-terminal (the local console), the caller
// sits on the far end of a second pty pair. Waits have deadlines, never
// fixed sleeps.
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/vt_screen.h"

namespace fenq::test {

using namespace std::chrono_literals;

// A folder of its own, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

struct ProgramOptions {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::filesystem::path cwd;
  std::vector<std::pair<std::string, std::string>> env;  // added to a small clean environment
  bool onTerminal = true;                                // false: stdin/stdout are /dev/null (no local console)
  // A signal blocked and raised just before the program starts, so that it
  // starts with the signal pending (0: none).
  int pendingSignal = 0;
};

class ConsoleSession {
 public:
  explicit ConsoleSession(const ProgramOptions& options);
  ~ConsoleSession();  // kills the program if it still runs
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  void Type(std::string_view bytes);
  // True once the text (UTF-8) is on the emulated screen.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 10s);
  // True once ready holds for the emulated screen, which is looked at after
  // every read of the program's output.
  bool WaitUntil(const std::function<bool(const VtScreen&)>& ready, std::chrono::milliseconds timeout = 10s);
  // The program's exit code, or nullopt when it has not ended by then
  // (it is then killed).
  std::optional<int> WaitExit(std::chrono::milliseconds timeout = 10s);
  const VtScreen& screen() const { return vt_; }
  std::string Row(int row) const { return vt_.Row(row); }
  // Everything the program wrote to the console.
  const std::string& output() const { return output_; }
  // The console's termios as the program found it and as it is now.
  const termios& termiosAtStart() const { return initial_; }
  termios TermiosNow() const;
  pid_t pid() const { return pid_; }

 private:
  void Pump(int timeoutMs);
  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> exit_;
  VtScreen vt_;
  std::string output_;
  termios initial_{};
};

// The caller's side of a pty pair. The door's side is slavePath(), usually
// reached through a COM1 symlink in the door's folder.
class CallerLine {
 public:
  CallerLine();
  ~CallerLine();
  CallerLine(const CallerLine&) = delete;
  CallerLine& operator=(const CallerLine&) = delete;

  const std::string& slavePath() const { return slavePath_; }
  void LinkAs(const std::filesystem::path& link) const;
  void Send(std::string_view bytes);
  // Types as much of bytes as the line takes within wait, and no more: the
  // count taken, 0 when it took none (a door that reads nothing).
  std::size_t Offer(std::string_view bytes, std::chrono::milliseconds wait);
  bool WaitForBytes(std::string_view bytes, std::chrono::milliseconds timeout = 10s);
  // Reads whatever arrived so far.
  void Drain();
  const std::string& received() const { return received_; }
  // The caller's terminal: code page 437, form feed clears.
  const VtScreen& screen() const { return vt_; }
  // The line's termios (the door's side of the pair).
  termios Termios() const;
  void HangUp();
  bool hungUp() const { return master_ < 0; }

 private:
  int master_ = -1;
  int slave_ = -1;  // held open so the line never reads as hung up by itself
  std::string slavePath_;
  std::string received_;
  VtScreen vt_{25, 80, VtScreen::Encoding::Cp437, true};
};

bool SameTermios(const termios& a, const termios& b);

// Path of a built program: FENQ_PROGRAM_<name> from the environment, else
// where the build puts it (tests/CMakeLists.txt names the programs).
std::string BuiltProgram(const char* name);

// Runs a program on a terminal in cwd until it ends: what it printed there,
// and its exit code in status (-1 when it did not end in time).
std::string RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& cwd, int& status);

}  // namespace fenq::test
