#pragma once
// Shows a ScreenModel on the terminal with ncursesw: CP437 glyphs as their
// Unicode equivalents, the 16 PC colours, blink where the terminal has it.
// Construction takes the terminal over; destruction gives it back as found.
#include <cstdio>
#include <memory>
#include <string>

namespace fenq {

class ScreenModel;
struct CursesLibrary;

class ConsoleRenderer {
 public:
  // Returns nullptr when fd is not a terminal (the door then runs headless),
  // and also when the terminal cannot be drawn on: then with the reason in
  // problem when ncursesw itself cannot be loaded. ncursesw is loaded here,
  // so a program that never finds a terminal never loads it.
  static std::unique_ptr<ConsoleRenderer> OpenIfTerminal(int inFd, int outFd, std::string* problem = nullptr);
  virtual ~ConsoleRenderer() = default;
  // Redraws what changed since the last call.
  virtual void Render(const ScreenModel& screen) = 0;
  virtual void Bell() = 0;
  // Hands the terminal back for a while (the sysop's shell) and takes it again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

// The renderer on the given curses functions and terminal streams, which
// it closes when it goes; nullptr when curses cannot start a screen there.
std::unique_ptr<ConsoleRenderer> OpenCursesRenderer(const CursesLibrary& curses, FILE* in, FILE* out);

}  // namespace fenq
