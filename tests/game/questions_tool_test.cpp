/*
 * Checks question data on its way between editable source text and the packed records that the
 * game reads. Some tests call the parser, formatter and checker directly. Others run the command
 * line through Quest and judge its exit status, its output and the files left in a temporary
 * folder. Two small helpers supply the records: one makes a question with no problems, which a
 * test then spoils in one field, and the other packs records into file bytes. Round trips are
 * compared byte for byte, so padding and unprintable characters count as well as visible text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/question_record.h"
#include "platform/dos_file.h"
#include "tests/game/quest_command.h"
#include "tests/support/irregular_files.h"
#include "tests/support/pty_harness.h"
#include "tools/questions/cp437_text.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_source.h"

namespace fenq::test {
namespace {

// Records are joined with no header or separator, so an empty list gives an empty file, and
// appending a few characters to the result makes a partial last record.
std::string Bytes(const std::vector<QuestionRecord>& records) {
  std::string bytes;
  for (const QuestionRecord& q : records) bytes += q.ToBytes();
  return bytes;
}

// Answers 3 to 5 and the episode stay unset, and the right answer is one that is filled in. A test
// that changes one field can therefore put the resulting message down to that change alone.
QuestionRecord Sound(const std::string& text = "Which river flows through Paris?") {
  QuestionRecord q;
  q.QuestionText = text;
  q.CorrectAnswer = 1;
  q.Answer1 = "Seine";
  q.Answer2 = "Rhine";
  return q;
}

TEST(QuestionsTool, ShippedQuestionsCompileAndCoverEveryScreen) {
  std::string text;
  ASSERT_TRUE(ReadWholeFile(std::string(FENQ_SOURCE_DIR) + "/data/questions.txt", text));
  ParsedSource parsed = ParseQuestionSource(text);
  // ADD_FAILURE does not stop the test, so one run lists every problem in the shipped text.
  for (const SourceProblem& p : parsed.problems) ADD_FAILURE() << DescribeProblem("questions.txt", p);
  ASSERT_GE(parsed.records.size(), 150u);
  // answerCounts is indexed by the number of answers shown, from 2 to 5, which is why it has six
  // slots.
  int general = 0, answerCounts[6] = {}, gaps = 0;
  for (const QuestionRecord& q : parsed.records) {
    general += IsGeneralKnowledge(q);
    // Answers 1 and 2 are always offered, so the count starts at 2 and only answers 3 to 5 are
    // examined.
    int shown = 2;
    bool gap = false;
    for (int n = 3; n <= 5; ++n) {
      if (IsBlankAnswer(q.Answer(n))) {
        // A blank answer 3 or 4 is a gap when answer 5 is filled. With answers 1, 2 and 5 set,
        // shown ends at 3 and gap is true; with only 1 and 2 set, shown is 2 and there is no gap.
        gap = gap || (n < 5 && !IsBlankAnswer(q.Answer(5)));
      } else {
        ++shown;
      }
    }
    ++answerCounts[shown];
    gaps += gap;
  }
  // Integer division still demands a true majority: for 151 records the half is 75, so at least 76
  // must be general.
  EXPECT_GT(general, static_cast<int>(parsed.records.size()) / 2) << "mostly general knowledge";
  EXPECT_GE(static_cast<int>(parsed.records.size()) - general, 10) << "some about an episode";
  for (int n = 2; n <= 5; ++n) EXPECT_GT(answerCounts[n], 0) << n << " answers";
  EXPECT_GT(gaps, 0) << "a question with a blank answer between two others";
}

TEST(QuestionsTool, BuiltQuestionFileDumpsAndCompilesBackToTheSameBytes) {
  TempDir dir;
  std::string built;
  ASSERT_TRUE(ReadWholeFile(FENQ_QUESTION_FILE, built)) << "the build makes FTRV1.DAT";
  EXPECT_TRUE(CheckQuestionFile(built).ok());
  dir.Write("FTRV1.DAT", built);
  // Each command must succeed before the next step, because compile reads the text that dump has
  // just written.
  ASSERT_EQ(Quest({"dump", (dir / "FTRV1.DAT").string(), (dir / "back.txt").string()}).status, 0);
  ASSERT_EQ(Quest({"compile", (dir / "back.txt").string(), (dir / "AGAIN.DAT").string()}).status, 0);
  EXPECT_EQ(dir.Read("AGAIN.DAT"), built);
}

TEST(QuestionsTool, OddBytesSurviveTheRoundTrip) {
  QuestionRecord q = Sound();
  // These are code page 437 bytes: accented letters, angle quotes, block characters and literal
  // backslashes, ending in 0xFF, which has to come back from the text as an escape.
  q.Episode =
      "Caf\x82 \xAE"
      "Ol\x82"
      "\xAF \\ back\\slash \xDB\xDC\xDF \xFF";
  // The zero byte is added as a single char because a string built from a plain literal would end
  // at the first zero.
  q.QuestionText = std::string("  leading blanks, a tab\there, ") + '\0' + " a zero byte";
  q.Answer2 = std::string(40, '\0');  // zero-filled, not blank-padded
  q.Answer3 = "ends in control \x1A";
  q.Answer5 = "\x7F";
  q.CorrectAnswer = 1;
  // A second, ordinary record follows, so a field that changed length in the odd one would also
  // shift the bytes after it.
  std::string bytes = Bytes({q, Sound("Second")});
  std::string text = FormatQuestionSource(SplitRecords(bytes));
  ParsedSource back = ParseQuestionSource(text);
  ASSERT_TRUE(back.ok()) << text;
  EXPECT_EQ(Bytes(back.records), bytes) << text;
  // The readable characters appear as UTF-8, each backslash is doubled, and 0xFF is spelled out.
  // Four backslashes in this literal are two in the text.
  EXPECT_NE(text.find("Episode: Café «Olé» \\\\ back\\\\slash █▄▀ \\xFF"), std::string::npos) << text;
}

TEST(QuestionsTool, FieldTextEscapes) {
  std::string bytes, error;
  EXPECT_TRUE(TextToField("½ \\x41\\\\", bytes, error));
  EXPECT_EQ(bytes, "\xAB A\\");
  // Each error is only a fragment that the message must contain. The inputs are an unknown escape,
  // a hex escape one digit short, a raw tab, a character that the code page lacks, and a UTF-8
  // lead byte with nothing after it.
  struct Case {
    const char* text;
    const char* error;
  } bad[] = {{"\\q", "backslash"},
             {"\\x4", "backslash"},
             {"tab\there", "control character 9"},
             {"snow ☃", "code page 437"},
             {"\xC3", "UTF-8"}};
  for (const Case& c : bad) {
    EXPECT_FALSE(TextToField(c.text, bytes, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

TEST(QuestionsTool, CheckReportsEachFault) {
  QuestionRecord outOfRange = Sound(), zero = Sound(), blankRight = Sound(), longEpisode = Sound(), blankTwo = Sound(),
                 at = Sound();
  outOfRange.CorrectAnswer = 6;
  zero.CorrectAnswer = 0;
  // 3 is within the range 1 to 5, but the base question leaves Answer3 blank, so this reaches the
  // blank-answer check and not the range check.
  blankRight.CorrectAnswer = 3;
  longEpisode.Episode = std::string(61, 'e');
  // Answer 1 is still the right one, so the question can be answered and the blank is only a
  // warning.
  blankTwo.Answer2 = "";
  at.QuestionText = "Mail me @ home";
  struct Case {
    std::string bytes;
    bool ok;
    std::string message;
  } cases[] = {
      {"", false, "F.DAT: the file holds no whole record: the game has no question to offer"},
      {Bytes({Sound()}) + "xyz", false,
       "F.DAT: the file ends in a partial record of 3 bytes after record 1 (the game never draws it)"},
      {Bytes({Sound(), outOfRange}), false, "F.DAT: record 2: CorrectAnswer is 6, not a number from 1 to 5"},
      {Bytes({zero}), false, "F.DAT: record 1: CorrectAnswer is 0, not a number from 1 to 5"},
      {Bytes({blankRight}), false,
       "F.DAT: record 1: CorrectAnswer is 3 but Answer3 is blank: the right answer is never shown"},
      {Bytes({longEpisode}), false,
       "F.DAT: record 1: Episode is 61 characters; the question screen shows only the first 60"},
      {Bytes({blankTwo}), true, "F.DAT: warning: record 1: Answer2 is blank but is always offered"},
      {Bytes({at}), true,
       "F.DAT: warning: record 1: QuestionText holds \"@\", which the door reads as a colour code or macro"},
  };
  for (const Case& c : cases) {
    FileCheck check = CheckQuestionFile(c.bytes);
    // ok() stays true when the only problems are warnings, although they are still listed in
    // problems.
    EXPECT_EQ(check.ok(), c.ok) << c.message;
    std::string all;
    for (const SourceProblem& p : check.problems) all += DescribeProblem("F.DAT", p) + "\n";
    // The added line end makes the expected message match through to the end of its line, so extra
    // words after it would fail.
    EXPECT_NE(all.find(c.message + "\n"), std::string::npos) << all;
  }
}

TEST(QuestionsTool, CheckCommandCountsRecordsAndFailsOnErrors) {
  TempDir dir;
  dir.Write("GOOD.DAT", Bytes({Sound(), Sound("Two")}));
  dir.Write("BAD.DAT", Bytes({Sound()}) + "x");
  Result good = Quest({"check", (dir / "GOOD.DAT").string()});
  EXPECT_EQ(good.status, 0);
  EXPECT_NE(good.out.find("2 records, no problems found"), std::string::npos) << good.out;
  Result bad = Quest({"check", (dir / "BAD.DAT").string()});
  EXPECT_EQ(bad.status, 1);
  // The count covers whole records only, and it is printed to standard output even when the check
  // fails; the fault itself goes to standard error.
  EXPECT_NE(bad.out.find(": 1 record\n"), std::string::npos) << bad.out;
  EXPECT_NE(bad.err.find("partial record of 1 bytes"), std::string::npos) << bad.err;
  EXPECT_EQ(Quest({"check", (dir / "NONE.DAT").string()}).status, 1);
  // Status 2 marks a command line that cannot be understood, either an unknown command or none at
  // all, while status 1 means that a known command failed on its file.
  EXPECT_EQ(Quest({"frobnicate"}).status, 2);
  EXPECT_EQ(Quest({}).status, 2);
}

TEST(QuestionsTool, SourceErrorsNameLineRecordAndField) {
  std::string longAnswer(41, 'a');
  struct Case {
    std::string source;
    std::string message;
  } cases[] = {
      {"Question: Q\nCorrect: 1\n1: a\n2: b\nHint: no\n", "S:5: record 1: line 5 has the unknown key \"Hint\""},
      {"Question: Q\nCorrect: 1\n1: a\n1: again\n2: b\n",
       "S:4: record 1: Answer1 is given twice in one question (first on line 3)"},
      {"Correct: 1\n1: a\n2: b\n", "S:1: record 1: QuestionText is missing"},
      {"Question: Q\n1: a\n2: b\n", "S:1: record 1: CorrectAnswer is missing"},
      {"Question: Q\nCorrect: 1\n1: a\n", "S:1: record 1: Answer2 is missing"},
      {"Question:\nCorrect: 1\n1: a\n2: b\n", "S:1: record 1: QuestionText is empty"},
      {"Question: Q\nCorrect: one\n1: a\n2: b\n", "S:2: record 1: CorrectAnswer \"one\" is not a whole number"},
      {"Question: Q\nCorrect: 7\n1: a\n2: b\n", "S:2: record 1: CorrectAnswer is 7, not a number from 1 to 5"},
      {"Question: Q\nCorrect: 4\n1: a\n2: b\n3: c\n", "S:2: record 1: CorrectAnswer is 4 but Answer4 is blank"},
      {"Question: Q\nCorrect: 1\n1: " + longAnswer + "\n2: b\n",
       "S:3: record 1: Answer1 is 41 characters, 1 more than the 40 it holds"},
      {"Episode: " + std::string(61, 'e') + "\nQuestion: Q\nCorrect: 1\n1: a\n2: b\n",
       "S:1: record 1: Episode is 61 characters; the question screen shows only the first 60"},
      {"Question: Q\nCorrect: 1\n1: a\n2: \\z\n", "S:4: record 1: Answer2 a backslash starts"},
      {"Question: Q\nCorrect: 1\n1: a\n2: b\n\nQuestion: R\nno colon here\n",
       "S:7: record 2: line 7 is not a \"Key: value\" line"},
      {"# only a comment\n\n", "S:2: the file holds no question"},
  };
  for (const Case& c : cases) {
    ParsedSource parsed = ParseQuestionSource(c.source);
    EXPECT_FALSE(parsed.ok()) << c.source;
    std::string all;
    for (const SourceProblem& p : parsed.problems) all += DescribeProblem("S", p) + "\n";
    // The search has no line end here, so a case may give just the start of a message, as the one
    // about the backslash does.
    EXPECT_NE(all.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << all;
  }
}

TEST(QuestionsTool, SourceFormatDetails) {
  // Comments, CR LF line ends, several blank lines, keys in any case, a
  // blank kept after the first one, and an answer 5 without a 4.
  std::string source =
      "# heading\r\n\r\n\r\nquestion:   three blanks\r\nCORRECT: 5\r\n1: a\r\n2: b\r\n5: e\r\n\r\n\r\n"
      "Episode: Arena\nQuestion: Q\nCorrect: 2\n1: a\n# a comment inside\n2: b\n";
  ParsedSource parsed = ParseQuestionSource(source);
  ASSERT_TRUE(parsed.ok());
  // Runs of blank lines make no empty records, and the comment line inside the second question
  // does not split it.
  ASSERT_EQ(parsed.records.size(), 2u);
  EXPECT_EQ(TrimBlanks(parsed.records[0].QuestionText), "three blanks");
  // Three blanks follow the colon in the source. The first separates key from value and the other
  // two belong to the text.
  EXPECT_EQ(parsed.records[0].QuestionText.str().substr(0, 3), "  t");
  EXPECT_EQ(parsed.records[0].CorrectAnswer, 5);
  EXPECT_TRUE(IsBlankAnswer(parsed.records[0].Answer4));
  EXPECT_EQ(TrimBlanks(parsed.records[0].Answer5), "e");
  EXPECT_EQ(TrimBlanks(parsed.records[1].Episode), "Arena");
  EXPECT_TRUE(IsGeneralKnowledge(parsed.records[0]));
}

TEST(QuestionsTool, ABadSourceWritesNothing) {
  TempDir dir;
  // 9 is outside the range 1 to 5, which is an error and not a warning, so compile has to refuse
  // the whole source.
  dir.Write("bad.txt", "Question: Q\nCorrect: 9\n1: a\n2: b\n");
  Result r = Quest({"compile", (dir / "bad.txt").string(), (dir / "FTRV1.DAT").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "FTRV1.DAT"));
  EXPECT_NE(r.err.find("was not written"), std::string::npos) << r.err;

  // The second run has an existing target, which must keep its old content after the failed
  // compile.
  dir.Write("FTRV1.DAT", "old file");
  EXPECT_EQ(Quest({"compile", (dir / "bad.txt").string(), (dir / "FTRV1.DAT").string()}).status, 1);
  EXPECT_EQ(dir.Read("FTRV1.DAT"), "old file");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  // The two files are bad.txt and the old FTRV1.DAT.
  EXPECT_EQ(files, 2) << "no temporary file left behind";
}

// A FIFO or a link to /dev/zero as the source or the question file: a clear
// message and exit status 1 at once, nothing written.
TEST(QuestionsTool, AnInputFileThatIsNoRegularFileIsRefused) {
  for (IrregularFile kind : kIrregularFiles) {
    SCOPED_TRACE(IrregularFileName(kind));
    TempDir dir;
    MakeIrregularFile(dir / "in", kind);
    const std::string in = (dir / "in").string();
    // This table is well formed, so in the append case the only thing to refuse is the question
    // file being added to.
    dir.Write("quiz.csv", "question,correct,wrong1\nWho?,Me,You\n");
    const std::string csv = (dir / "quiz.csv").string();
    // The irregular file stands in each input position in turn: as the source of compile, dump,
    // check and import, and last as the existing question file that import would append to.
    const std::vector<std::vector<std::string>> commands = {{"compile", in, (dir / "FTRV1.DAT").string()},
                                                            {"dump", in},
                                                            {"check", in},
                                                            {"import", in, (dir / "FTRV1.DAT").string()},
                                                            {"import", "--append", csv, in}};
    for (const auto& args : commands) {
      Result r = Quest(args);
      EXPECT_EQ(r.status, 1) << args[0];
      // The message must name the irregular path itself, which in the append case tells it apart
      // from the good table given beside it.
      EXPECT_NE(r.err.find(in + ": cannot be read: not a regular file"), std::string::npos) << args[0] << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "FTRV1.DAT"));
  }
}

TEST(QuestionsTool, WarningsDoNotStopACompile) {
  TempDir dir;
  dir.Write("q.txt", "Question: Mail @ me\nCorrect: 1\n1: a\n2: b\n");
  Result r = Quest({"compile", (dir / "q.txt").string(), (dir / "FTRV1.DAT").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The warning is still printed to standard error although the status is 0.
  EXPECT_NE(r.err.find("warning: record 1: QuestionText holds \"@\""), std::string::npos) << r.err;
  // One question compiles to one record of 537 bytes, with nothing before or after it.
  EXPECT_EQ(dir.Read("FTRV1.DAT").size(), 537u);
}

}  // namespace
}  // namespace fenq::test
