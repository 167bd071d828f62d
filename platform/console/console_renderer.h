#pragma once
// Shows a ScreenModel on the terminal with ncursesw: CP437 glyphs as their
// Unicode equivalents, the 16 PC colours, blink where the terminal has it.
// Construction takes the terminal over; destruction gives it back as found.
#include <cstdint>
#include <memory>

namespace fenq {

class ScreenModel;

class ConsoleRenderer {
 public:
  // Returns nullptr when fd is not a terminal (the door then runs headless).
  static std::unique_ptr<ConsoleRenderer> OpenIfTerminal(int inFd, int outFd);
  virtual ~ConsoleRenderer() = default;
  // Redraws what changed since the last call.
  virtual void Render(const ScreenModel& screen) = 0;
  virtual void Bell() = 0;
  // Hands the terminal back for a while (the sysop's shell) and takes it again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace fenq
