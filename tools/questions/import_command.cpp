/*
 * Carries out an import from the arguments to the finished question file. The source becomes
 * items, the items become records, and the target is written in one replacement at the very end,
 * so a refusal on the way leaves it untouched. Problems from the reader and from BuildRecords are
 * gathered in one list, printed in line order, and then decide, together with --skip-bad, whether
 * anything is written. Complaints go to err, the closing summary to out.
 */
#include "tools/questions/import_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <system_error>

#include "platform/dos_file.h"
#include "platform/program_info.h"
#include "tools/questions/fenqquest_help.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_import.h"
#include "tools/questions/trivia_csv.h"
#include "tools/questions/trivia_json.h"

namespace fenq {

namespace {

namespace fs = std::filesystem;

struct ImportCommandLine {
  bool append = false;
  bool category = false;
  bool skipBad = false;
  bool keepCodes = false;
  // Empty means no seed was given; 0 is a valid seed and could not serve as that sign.
  std::optional<std::uint32_t> seed;
  std::string source;
  std::string target;
};

// Takes digits only and the whole text: "12x" stops early at the x, "-1" has a sign that an
// unsigned number does not accept, and 4294967296 is out of range. All three give nullopt.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A wrong number of names returns false without a message of its own, since the caller prints the
// usage after every failure.
bool ParseCommandLine(const std::vector<std::string>& args, ImportCommandLine& c, std::ostream& err) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--append") {
      c.append = true;
    } else if (a == "--category") {
      c.category = true;
    } else if (a == "--skip-bad") {
      c.skipBad = true;
    } else if (a == "--keep-codes") {
      c.keepCodes = true;
    } else if (a == "--seed" || a.rfind("--seed=", 0) == 0) {
      // The value after a separate --seed is consumed here, so it is not taken for a file name.
      // "--seed=42" is cut after its seven leading characters. A --seed at the end gets an empty
      // value, which ParseSeed refuses.
      std::string value = a == "--seed" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(7);
      c.seed = ParseSeed(value);
      if (!c.seed) {
        err << "fenqquest: --seed takes a whole number from 0 to 4294967295, not \"" << value << "\"\n";
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      err << "fenqquest: import has no option " << a << "\n";
      return false;
    } else {
      names.push_back(a);
    }
  }
  if (names.size() != 2) return false;
  c.source = names[0];
  c.target = names[1];
  return true;
}

// The extension decides when it is .json or .csv in any case; otherwise the first byte after a
// byte order mark and blanks does. Blank text counts as CSV.
bool LooksLikeJson(const std::string& path, std::string_view bytes) {
  std::string ext = fs::path(path).extension().string();
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".json") return true;
  if (ext == ".csv") return false;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '[');
}

}  // namespace

int RunImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ImportCommandLine c;
  if (!ParseCommandLine(args, c, err)) {
    err << UsageOf(kFenqquestHelp);
    return 2;
  }
  // Only regular files are read: a FIFO or a device would hold the tool in
  // open() or in reading for ever.
  std::string text, why;
  if (!ReadWholeFile(c.source, text, &why)) {
    err << c.source << ": cannot be read: " << why << "\n";
    return 1;
  }

  // What the question file holds now; without --append there must be none.
  std::string old;
  std::error_code ec;
  bool exists = fs::exists(c.target, ec);
  if (exists && !c.append) {
    err << c.target << ": already exists; --append adds the questions to it\n";
    return 1;
  }
  if (exists) {
    if (!ReadWholeFile(c.target, old, &why)) {
      err << c.target << ": cannot be read: " << why << "\n";
      return 1;
    }
    FileCheck check = CheckQuestionFile(old);
    if (check.strayBytes > 0) {
      err << c.target << ": ends in a partial record of " << check.strayBytes
          << " bytes; questions appended after it would never be read right (see fenqquest check)\n";
      return 1;
    }
  }

  std::vector<ImportItem> items;
  std::vector<ImportProblem> problems;
  bool readable = LooksLikeJson(c.source, text) ? ReadTriviaJson(text, items, problems)
                                                : ReadTriviaCsv(text, c.category, items, problems);

  ImportOptions options;
  options.categoryAsEpisode = c.category;
  options.seed = c.seed ? *c.seed : std::random_device{}();
  options.keepCodes = c.keepCodes;
  ImportResult result = BuildRecords(items, options);
  problems.insert(problems.end(), result.problems.begin(), result.problems.end());
  // The sort is stable, so on the same line the reader's problems stay ahead of those from
  // BuildRecords.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });

  int errors = 0;
  // Kept as a set because one item can have several errors: two with the same where raise errors
  // by 2 but count as one item left out.
  std::set<std::string> leftOut;  // the items with an error
  for (const ImportProblem& p : problems) {
    err << DescribeImportProblem(c.source, p) << "\n";
    if (p.warning) continue;
    ++errors;
    leftOut.insert(p.where);
  }
  for (const StandInUse& use : result.standIns) {
    err << c.source << ": " << DescribeStandIn(use);
    if (use.from == U'@') err << "; the door would read it as a colour code or macro (--keep-codes keeps it)";
    err << "\n";
  }

  // --skip-bad excuses single items only; a source that could not be read as a whole is refused
  // even then.
  if (!readable || (errors > 0 && !c.skipBad)) {
    err << c.source << ": not imported; " << c.target << (exists ? " was left as it was\n" : " was not written\n");
    return 1;
  }
  if (result.records.empty()) {
    err << c.source << ": holds no question to import; " << c.target
        << (exists ? " was left as it was\n" : " was not written\n");
    return 1;
  }

  // The old records come first and unchanged, and the replacement holds old and new together.
  std::string bytes = old;
  for (const QuestionRecord& q : result.records) bytes += q.ToBytes();
  std::string error;
  if (!ReplaceFileAtomically(c.target, bytes, &error)) {
    err << error << "\n";
    return 1;
  }
  // The division is exact, as an old file with a partial record was refused above.
  std::size_t total = bytes.size() / QuestionRecord::kSize;
  out << c.target << ": " << result.records.size() << (result.records.size() == 1 ? " question" : " questions")
      << " imported";
  if (exists) out << ", " << total << " in all";
  if (!leftOut.empty()) out << "; " << leftOut.size() << (leftOut.size() == 1 ? " item" : " items") << " left out";
  out << "\n";
  return 0;
}

}  // namespace fenq
