// A tiny console program for the renderer's end-to-end tests. Without
// arguments: draws a model screen, echoes the keys it gets as their codes,
// ends on 'q'. With "steps": draws the first of the console steps
// (tests/platform/console_steps.h) and the next one at every key, ends on
// 'q'.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console/console_renderer.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "tests/platform/console_steps.h"

int main(int argc, char** argv) {
  using namespace fenq;
  const bool steps = argc > 1 && std::string_view(argv[1]) == "steps";
  ScreenModel screen;
  auto renderer = ConsoleRenderer::OpenIfTerminal(0, 1);
  if (!renderer) return 3;
  TerminalKeyboard keyboard(0);
  RealClock clock;
  int step = 0;
  if (steps) {
    ApplyConsoleStep(screen, step++);
  } else {
    screen.SetAttribute(Attribute(12, 1));
    screen.Print("Hello \xDB\xB0 world");
    screen.Locate(3, 1);
    screen.SetAttribute(Attribute(15, 0));
    screen.Print("keys:");
  }
  renderer->Render(screen);
  for (;;) {
    int fd = keyboard.fd();
    clock.WaitForFds(&fd, 1, 100);
    std::string key = keyboard.PollKey();
    if (key.empty()) continue;
    if (key == "q") break;
    if (steps) {
      if (step < kConsoleSteps) ApplyConsoleStep(screen, step++);
    } else {
      for (unsigned char c : key) screen.Print(" " + std::to_string(c));
    }
    renderer->Render(screen);
  }
  return 0;
}
