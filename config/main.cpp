// FENQCFG: the sysop's set-up utility, on the local console.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "config/config_error.h"
#include "config/config_menu.h"
#include "config/config_state.h"
#include "config/fenqcfg_help.h"
#include "platform/clock.h"
#include "platform/console/console_renderer.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "platform/program_info.h"

int main(int argc, char** argv) {
  // Answered before the screen is opened or any file is made.
  if (auto code = fenq::AnswerHelpOrVersion(argc, argv, "fenqcfg", fenq::kFenqcfgHelp)) return *code;
  std::string failure;
  {
    fenq::RealClock clock;
    fenq::TerminalKeyboard keyboard(STDIN_FILENO);
    fenq::ScreenModel screen;
    std::unique_ptr<fenq::ConsoleRenderer> renderer =
        fenq::ConsoleRenderer::OpenIfTerminal(STDIN_FILENO, STDOUT_FILENO);
    if (!renderer) {
      std::fprintf(stderr, "FENQCFG: runs on a terminal only\n");
      return 1;
    }
    fenq::ConfigState state({&clock, &keyboard, &screen, renderer.get()});
    try {
      fenq::RunConfigUtility(state);
    } catch (const fenq::ConfigFileError& e) {
      failure = e.what();
    } catch (const std::exception& e) {
      failure = std::string("stopped: ") + e.what();
    }
    // Leaving this scope closes the files and gives the terminal back as it
    // was found, before anything is said on it.
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "FENQCFG: %s\n", failure.c_str());
    return 1;
  }
  // The exit screen went with the screen the utility drew on; its credit
  // line stays where the sysop sees it.
  std::fputs(fenq::ExitCreditLineText().c_str(), stdout);
  return 0;
}
