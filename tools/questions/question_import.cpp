/*
 * Turns imported questions into records, refusing an item rather than cutting it to fit. For each
 * item BuildRecords converts the texts through an ItemBuilder, checks them, places the right
 * answer and has CheckRecord judge the finished record. The builder writes problems and character
 * replacements straight into the shared ImportResult and remembers whether its own item has
 * failed. The checks go on after an error, so one run can report several faults of an item.
 */
#include "tools/questions/question_import.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "tools/questions/cp437_stand_ins.h"
#include "tools/questions/question_rules.h"

namespace fenq {

namespace {

// A builder serves a single item. It holds references to that item and to the result, so both must
// outlive it.
class ItemBuilder {
 public:
  ItemBuilder(const ImportItem& item, ImportResult& result, bool keepCodes)
      : item_(item), result_(result), keepCodes_(keepCodes) {}

  // One text of the item in code page 437, trimmed; "" with an error when it
  // is not UTF-8. Unless the codes are kept, no "@" is left for the door to
  // read as a code: a downloaded set can then never clear, beep at or stall
  // a caller's screen.
  std::string Text(const std::string& utf8, const std::string& field) {
    Cp437Conversion c = ConvertToCp437(utf8);
    if (!c.validUtf8) Error(field + " is not valid UTF-8");
    for (const StandIn& s : c.replaced) Note(s);
    if (keepCodes_) return TrimBlanks(c.bytes);
    std::string shown;
    // Each replaced "@" makes the text three bytes longer: "a@b" becomes "a(at)b". BuildRecords
    // measures lengths after this step, so a text that would have fitted as written can still be
    // refused as too long.
    for (char ch : c.bytes) {
      if (ch != '@') {
        shown.push_back(ch);
        continue;
      }
      shown += kAtStandIn;
      Note({U'@', kAtStandIn});
    }
    return TrimBlanks(shown);
  }

  void Error(const std::string& text) {
    result_.problems.push_back({item_.line, item_.where, text, false});
    failed_ = true;
  }
  void Warning(const std::string& text) { result_.problems.push_back({item_.line, item_.where, text, true}); }
  bool failed() const { return failed_; }

  // Bytes equal characters here because code page 437 uses one byte for each. A category of 63
  // bytes against a width of 60 is reported as 3 more than it can show.
  void FitsIn(const std::string& bytes, std::size_t width, const std::string& field, const char* holds = "holds") {
    if (bytes.size() > width)
      Error(field + " is " + std::to_string(bytes.size()) + " characters, " + std::to_string(bytes.size() - width) +
            " more than the " + std::to_string(width) + " it " + holds);
  }

 private:
  void Note(const StandIn& s) {
    auto& uses = result_.standIns;
    auto it = std::find_if(uses.begin(), uses.end(), [&](const StandInUse& u) { return u.from == s.from; });
    if (it == uses.end()) {
      // The count starts at 0 because the increment below adds this use too. The iterator is set
      // again since push_back may move the vector's storage.
      uses.push_back({s.from, s.to, 0, item_.where});
      it = uses.end() - 1;
    }
    ++it->count;
  }

  const ImportItem& item_;
  ImportResult& result_;
  bool keepCodes_;
  bool failed_ = false;
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

ImportResult BuildRecords(const std::vector<ImportItem>& items, const ImportOptions& options) {
  ImportResult result;
  std::mt19937 random(options.seed);  // the same seed places the answers the same way everywhere
  for (const ImportItem& item : items) {
    ItemBuilder b(item, result, options.keepCodes);
    std::string question = b.Text(item.question, "the question");
    std::string correct = b.Text(item.correct, "the correct answer");
    std::vector<std::string> wrong;
    for (std::size_t k = 0; k < item.wrong.size(); ++k)
      wrong.push_back(b.Text(item.wrong[k], "wrong answer " + std::to_string(k + 1)));
    std::string episode = options.categoryAsEpisode ? b.Text(item.category, "the category") : "";

    if (question.empty()) b.Error("the question is empty");
    if (correct.empty()) b.Error("the correct answer is empty");
    for (std::size_t k = 0; k < wrong.size(); ++k)
      if (wrong[k].empty()) b.Error("wrong answer " + std::to_string(k + 1) + " is empty");
    std::size_t count = 1 + wrong.size();
    if (count < 2) b.Error("has fewer than two answers");
    if (count > static_cast<std::size_t>(QuestionRecord::kAnswerCount))
      b.Error("has " + std::to_string(count) + " answers, more than the " +
              std::to_string(QuestionRecord::kAnswerCount) + " a question holds");
    b.FitsIn(question, decltype(QuestionRecord::QuestionText)::size(), "the question");
    b.FitsIn(correct, decltype(QuestionRecord::Answer1)::size(), "the correct answer");
    for (std::size_t k = 0; k < wrong.size(); ++k)
      b.FitsIn(wrong[k], decltype(QuestionRecord::Answer1)::size(), "wrong answer " + std::to_string(k + 1));
    b.FitsIn(episode, kEpisodeShown, "the category", "can show as the episode line");
    // The converted texts are compared, so two source answers that come out as the same bytes
    // count as equal; letter case still matters. Empty answers were reported above and are
    // skipped.
    for (std::size_t k = 0; k < wrong.size(); ++k)
      if (!wrong[k].empty() && wrong[k] == correct)
        b.Error("wrong answer " + std::to_string(k + 1) + " is the correct answer again");
    if (b.failed()) {
      ++result.refused;
      continue;
    }

    // The answers as the caller sees them: the right one at a random place,
    // the wrong ones in their order around it; True before False.
    std::vector<std::string> answers = wrong;
    // count is at least 2 here, as smaller items were refused above. With wrong answers A, B, C
    // and a draw of 10, at is 10 % 4 = 2, the order becomes A, B, correct, C, and CorrectAnswer is
    // 3. The C++ standard fixes the numbers mt19937 yields but not what its distributions make of
    // them, so the plain remainder keeps the places the same with every library.
    std::size_t at = random() % count;
    // The draw above is made for these items too, so each uses up one random number. A pair other
    // than true and false keeps its random place.
    if (item.trueFalse && count == 2) {
      bool correctIsTrue = Lower(correct) == "true" && Lower(wrong[0]) == "false";
      bool correctIsFalse = Lower(correct) == "false" && Lower(wrong[0]) == "true";
      if (correctIsTrue) at = 0;
      if (correctIsFalse) at = 1;
    }
    answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(at), correct);

    QuestionRecord q;
    q.Episode = episode;
    q.QuestionText = question;
    q.CorrectAnswer = static_cast<std::int16_t>(at + 1);
    for (std::size_t k = 0; k < answers.size(); ++k) q.Answer(static_cast<int>(k + 1)) = answers[k];
    // What check would say of the record: only warnings can be left here.
    bool sound = true;
    for (const RecordProblem& p : CheckRecord(q)) {
      if (p.warning) {
        b.Warning(p.field + " " + p.text);
      } else {
        b.Error(p.field + " " + p.text);
        sound = false;
      }
    }
    if (!sound) {
      ++result.refused;
      continue;
    }
    result.records.push_back(q);
  }
  return result;
}

std::string DescribeImportProblem(const std::string& file, const ImportProblem& p) {
  std::string out = file;
  // A line of 0 and an empty where are left out. With everything set the message reads "set.csv:7:
  // warning: row 2: " and then the text.
  if (p.line > 0) out += ":" + std::to_string(p.line);
  out += ": ";
  if (p.warning) out += "warning: ";
  if (!p.where.empty()) out += p.where + ": ";
  return out + p.text;
}

std::string DescribeStandIn(const StandInUse& use) {
  std::string to = use.to.empty() ? "nothing (dropped)" : use.to == " " ? "a blank" : "\"" + use.to + "\"";
  return DescribeCharacter(use.from) + " replaced by " + to + " (" + std::to_string(use.count) +
         (use.count == 1 ? " time" : " times") + ", first in " + use.firstWhere + ")";
}

}  // namespace fenq
