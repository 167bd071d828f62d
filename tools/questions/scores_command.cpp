#include "tools/questions/scores_command.h"

#include <optional>

#include "game/score_file.h"
#include "platform/dos_file.h"
#include "platform/program_info.h"
#include "tools/questions/fenqquest_help.h"
#include "tools/questions/score_formats.h"

namespace fenq {

namespace {

struct ScoresCommandLine {
  ScoreFormat format = ScoreFormat::Text;
  std::string output;  // "": standard output
  std::string table = kScoreFileName;
};

std::optional<ScoresCommandLine> Parse(const std::vector<std::string>& args) {
  ScoresCommandLine c;
  bool tableNamed = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--format" || a == "-o") {
      if (i + 1 == args.size()) return std::nullopt;
      const std::string& value = args[++i];
      if (a == "-o") {
        if (value.empty()) return std::nullopt;
        c.output = value;
        continue;
      }
      std::optional<ScoreFormat> format = ScoreFormatNamed(value);
      if (!format) return std::nullopt;
      c.format = *format;
    } else if (a.empty() || a[0] == '-' || tableNamed) {
      return std::nullopt;
    } else {
      c.table = a;
      tableNamed = true;
    }
  }
  return c;
}

}  // namespace

int RunScoresCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<ScoresCommandLine> c = Parse(args);
  if (!c) {
    err << UsageOf(kFenqquestHelp);
    return 2;
  }
  TopTen table;
  std::string why;
  // Read under the door's score lock, so a save that rewrites the table in
  // place is never seen half done.
  if (!ReadScoreTable(c->table, table, &why)) {
    err << c->table << ": cannot be read: " << why << "\n";
    return 1;
  }
  const std::string bytes = FormatScores(table, c->format);
  if (c->output.empty()) {
    out << bytes;
    return out ? 0 : 1;
  }
  // Whole, by a temporary file and a rename: a web server or a BBS reading
  // the file meanwhile gets the old one or the new one, never half a file.
  std::string error;
  if (!ReplaceFileAtomically(c->output, bytes, &error)) {
    err << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace fenq
