/*
 * Translates between the text source of questions and their records, in both directions.
 * ParseQuestionSource feeds lines to a BlockParser, which gathers keys and values until a blank
 * line or the end of the text, then builds and checks one record. Faults are collected as
 * SourceProblems instead of stopping the parse, so a single run covers the whole text.
 * FormatQuestionSource goes the other way and leaves out blank optional fields, which the parser
 * takes as blank when their keys are missing.
 */
#include "tools/questions/question_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "tools/questions/cp437_text.h"
#include "tools/questions/question_rules.h"

namespace fenq {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Field name as a problem names it, from a source key.
std::string FieldName(const std::string& key) {
  if (key == "episode") return "Episode";
  if (key == "question") return "QuestionText";
  if (key == "correct") return "CorrectAnswer";
  return "Answer" + key;
}

std::string SourceKey(const std::string& field) {
  if (field == "Episode") return "episode";
  if (field == "QuestionText") return "question";
  if (field == "CorrectAnswer") return "correct";
  return field.substr(6);  // "AnswerN"
}

// Line fills lines_ and values_ under the lower-case source key, and End reads them, using the
// line numbers to point each problem at its place. The maps are cleared when the next block opens,
// not when one ends.
class BlockParser {
 public:
  explicit BlockParser(ParsedSource& out) : out_(out) {}

  void Line(int lineNo, std::string_view line) {
    // Whatever line comes first opens the block, even a malformed one, so record numbers count
    // blocks and not accepted records.
    if (!open_) {
      open_ = true;
      start_ = lineNo;
      lines_.clear();
      values_.clear();
      ++record_;
    }
    // The first colon parts key from value, so "Question: Who said: no?" keeps its second colon.
    // One blank after it is dropped below; further ones stay in the value.
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      Problem(lineNo, "", "is not a \"Key: value\" line");
      return;
    }
    std::string key = Lower(TrimBlanks(line.substr(0, colon)));
    std::string_view value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    static const char* kKeys[] = {"episode", "question", "correct", "1", "2", "3", "4", "5"};
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
      Problem(
          lineNo, "",
          "has the unknown key \"" + std::string(line.substr(0, colon)) + "\" (Episode, Question, Correct, 1 to 5)");
      return;
    }
    if (lines_.count(key)) {
      Problem(lineNo, FieldName(key),
              "is given twice in one question (first on line " + std::to_string(lines_[key]) + ")");
      return;
    }
    lines_[key] = lineNo;
    values_[key] = std::string(value);
  }

  void End() {
    if (!open_) return;
    open_ = false;
    // Marks where this call's own problems begin, so that errors of earlier blocks do not hold
    // back this record. Errors that Line found lie before the mark as well; they still make ok()
    // false, and Compile then writes nothing.
    std::size_t before = out_.problems.size();
    QuestionRecord q;
    bool built = true;
    for (const char* required : {"question", "correct", "1", "2"})
      if (!lines_.count(required)) {
        Problem(start_, FieldName(required), "is missing");
        built = false;
      }
    if (lines_.count("question") && TrimBlanks(values_["question"]).empty()) {
      Problem(lines_["question"], "QuestionText", "is empty");
      built = false;
    }
    // Text stands to the left of && so that it runs even after an earlier failure. The other way
    // round, the first bad field would hide the problems of later ones.
    built = Text("episode", q.Episode) && built;
    built = Text("question", q.QuestionText) && built;
    for (int n = 1; n <= QuestionRecord::kAnswerCount; ++n) built = Text(std::to_string(n), q.Answer(n)) && built;
    built = Correct(q) && built;
    if (built) {
      for (const RecordProblem& p : CheckRecord(q)) {
        std::string key = SourceKey(p.field);
        Problem(lines_.count(key) ? lines_[key] : start_, p.field, p.text, p.warning);
      }
    }
    bool failed = std::any_of(out_.problems.begin() + static_cast<std::ptrdiff_t>(before), out_.problems.end(),
                              [](const SourceProblem& p) { return !p.warning; });
    if (!failed) out_.records.push_back(q);
  }

 private:
  template <std::size_t N>
  bool Text(const std::string& key, FixedText<N>& field) {
    if (!values_.count(key)) return true;  // stays blank
    std::string bytes, error;
    if (!TextToField(values_[key], bytes, error)) {
      Problem(lines_[key], FieldName(key), error);
      return false;
    }
    // The size is taken after conversion, so the limit applies to what the field stores and not to
    // the length in the source.
    if (bytes.size() > N) {
      Problem(lines_[key], FieldName(key),
              "is " + std::to_string(bytes.size()) + " characters, " + std::to_string(bytes.size() - N) +
                  " more than the " + std::to_string(N) + " it holds");
      return false;
    }
    field = bytes;
    return true;
  }

  bool Correct(QuestionRecord& q) {
    if (!values_.count("correct")) return false;
    std::string text = TrimBlanks(values_["correct"]);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "3x" stops at the x and is refused. 70000 fits an int
    // but not the 16-bit field, while 9 passes here and is refused by CheckRecord.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < -32768 || value > 32767) {
      Problem(lines_["correct"], "CorrectAnswer", "\"" + text + "\" is not a whole number");
      return false;
    }
    q.CorrectAnswer = static_cast<std::int16_t>(value);
    return true;
  }

  void Problem(int lineNo, const std::string& field, const std::string& text, bool warning = false) {
    out_.problems.push_back({record_, lineNo, field, text, warning});
  }

  ParsedSource& out_;
  bool open_ = false;
  int start_ = 0;
  int record_ = 0;
  std::map<std::string, int> lines_;
  std::map<std::string, std::string> values_;
};

}  // namespace

bool ParsedSource::ok() const {
  return std::none_of(problems.begin(), problems.end(), [](const SourceProblem& p) { return !p.warning; });
}

ParsedSource ParseQuestionSource(std::string_view text) {
  ParsedSource out;
  BlockParser parser(out);
  int lineNo = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    // If the last line has no newline, nl is npos: substr takes all that is left, and the next
    // statement empties the text, which ends the loop.
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a DOS editor's line end
    // A comment has to start in the first column. It is skipped before the blank-line test, so it
    // does not end a block, yet it still counts in lineNo.
    if (!line.empty() && line.front() == '#') continue;
    if (IsBlankLine(line))
      parser.End();
    else
      parser.Line(lineNo, line);
  }
  parser.End();
  if (out.ok() && out.records.empty()) out.problems.push_back({0, lineNo, "", "holds no question", false});
  return out;
}

namespace {

bool AllBlanks(std::string_view field) { return field.find_first_not_of(' ') == std::string_view::npos; }

std::string Value(std::string_view field) {
  std::size_t end = field.find_last_not_of(' ');
  return FieldToText(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

std::string FormatQuestionSource(const std::vector<QuestionRecord>& records) {
  std::string out = "# FENQ Trivia questions: " + std::to_string(records.size()) + " in all.\n";
  for (const QuestionRecord& q : records) {
    out += "\n";
    if (!AllBlanks(q.Episode)) out += "Episode: " + Value(q.Episode) + "\n";
    out += "Question: " + Value(q.QuestionText) + "\n";
    out += "Correct: " + std::to_string(q.CorrectAnswer) + "\n";
    // Answers 1 and 2 are written even when blank, because the parser requires their keys; 3 to 5
    // may be missing.
    for (int n = 1; n <= QuestionRecord::kAnswerCount; ++n)
      if (n <= 2 || !AllBlanks(q.Answer(n))) out += std::to_string(n) + ": " + Value(q.Answer(n)) + "\n";
  }
  return out;
}

std::string DescribeProblem(const std::string& file, const SourceProblem& p) {
  std::string out = file;
  if (p.line > 0) out += ":" + std::to_string(p.line);
  out += ": ";
  if (p.warning) out += "warning: ";
  if (p.record > 0) out += "record " + std::to_string(p.record) + ": ";
  if (!p.field.empty())
    out += p.field + " ";
  else
    out += p.record > 0 ? "line " + std::to_string(p.line) + " " : "the file ";
  out += p.text;
  return out;
}

}  // namespace fenq
