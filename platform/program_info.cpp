/*
 * Builds the reply as one string, writes it and flushes, so a returned number is a finished exit
 * code and nullopt means the program goes on.
 */
#include "platform/program_info.h"

#include <string>

namespace fenq {

std::string_view ProjectVersion() { return FENQ_VERSION; }

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, std::string_view program, std::string_view help,
                                       std::FILE* out) {
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  std::string_view word = argv[1];
  std::string text;
  if (word == "--help") {
    text = help;
  } else if (word == "--version") {
    text = std::string(program) + " (FENQ Trivia) " + std::string(ProjectVersion()) + "\n";
  } else {
    return std::nullopt;
  }
  std::fwrite(text.data(), 1, text.size(), out);
  // A closed or full standard output is an error to report, as any tool would.
  return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

std::string_view UsageOf(std::string_view help) {
  std::size_t end = help.find("\n\n");
  // Keeps the newline that ends the last usage line: "usage: x\n\nMore" gives "usage: x\n". Help
  // without a blank line comes back whole.
  return end == std::string_view::npos ? help : help.substr(0, end + 1);
}

}  // namespace fenq
