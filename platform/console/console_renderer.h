#pragma once
// Shows a ScreenModel on the console with the terminal's own terminfo
// strings: CP437 glyphs as their Unicode equivalents, the 16 PC colours,
// blink where the terminal has it. Each draw writes only the cells that
// changed since the last one, in one write(). Construction takes the
// terminal over (raw modes, its own screen where it has one); destruction
// gives it back as found.
#include <memory>
#include <string>

namespace fenq {

class ScreenModel;
struct CursesLibrary;

class ConsoleRenderer {
 public:
  // Returns nullptr when fd is not a terminal (the door then runs headless),
  // and also when the terminal cannot be drawn on: then with the reason in
  // problem (the terminfo library cannot be loaded, said with the package
  // that brings it, or TERM names no terminal that can be drawn on; one
  // sentence or two, without the last full stop). The library is loaded here, so a
  // program that never finds a terminal never loads it.
  static std::unique_ptr<ConsoleRenderer> OpenIfTerminal(int inFd, int outFd, std::string* problem = nullptr);
  virtual ~ConsoleRenderer() = default;
  // Redraws what changed since the last call.
  virtual void Render(const ScreenModel& screen) = 0;
  virtual void Bell() = 0;
  // Hands the terminal back for a while (the sysop's shell) and takes it
  // again, drawing the whole screen anew.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

// The renderer on the given terminfo functions: it draws on outFd, and
// takes the terminal's modes on inFd (nothing when that is no terminal);
// neither is closed. nullptr, with why in problem, when the terminal TERM
// names cannot be drawn on.
std::unique_ptr<ConsoleRenderer> OpenTerminfoRenderer(const CursesLibrary& library, int inFd, int outFd,
                                                      std::string* problem = nullptr);

}  // namespace fenq
