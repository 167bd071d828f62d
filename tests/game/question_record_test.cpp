/*
 * Pins the fixed 537-byte form of a question record and the rules for reading its fields. ToBytes
 * and FromBytes are checked against exact offsets and against each other, including input that is
 * too short. The remaining tests set single fields and ask the helpers which episode, answers and
 * key they amount to.
 */
#include "game/question_record.h"

#include <gtest/gtest.h>

#include <string>

namespace fenq {
namespace {

TEST(QuestionRecord, FieldsSitAtTheirOffsets) {
  QuestionRecord q;
  q.Episode = "Space Seed";
  q.QuestionText = "Who?";
  // Two different bytes, so that a swapped byte order would show.
  q.CorrectAnswer = 0x0102;
  q.Answer1 = "a";
  q.Answer5 = "e";
  std::string bytes = q.ToBytes();
  // The sizes add up: episode 80, question 255, number 2 and five answers of 40 make 537. Answer 5
  // starts at 337 + 4 * 40 = 497.
  ASSERT_EQ(bytes.size(), 537u);
  EXPECT_EQ(bytes.substr(0, 11), "Space Seed ");
  EXPECT_EQ(bytes.substr(80, 5), "Who? ");
  EXPECT_EQ(bytes[335], '\x02');  // little-endian
  EXPECT_EQ(bytes[336], '\x01');
  EXPECT_EQ(bytes.substr(337, 2), "a ");
  EXPECT_EQ(bytes.substr(497, 2), "e ");
  EXPECT_EQ(bytes.substr(536), " ");
  EXPECT_EQ(QuestionRecord::FromBytes(bytes), q);
}

TEST(QuestionRecord, NegativeCorrectAnswerAndShortBytes) {
  // Answer 2 covers bytes 377 to 416, so 400 bytes leave it 23 blanks.
  std::string bytes(400, ' ');
  bytes[335] = '\xFD';
  bytes[336] = '\xFF';
  QuestionRecord q = QuestionRecord::FromBytes(bytes);
  // 0xFFFD read as a signed 16-bit number.
  EXPECT_EQ(q.CorrectAnswer, -3);
  // Bytes past the end read as zero: answers 2 onwards are zero-filled.
  EXPECT_EQ(q.Answer2.str(), std::string(23, ' ') + std::string(17, '\0'));
  EXPECT_EQ(q.Answer5.str(), std::string(40, '\0'));
}

TEST(QuestionRecord, GeneralKnowledgeOnlyForAnAllBlankEpisode) {
  QuestionRecord q;
  EXPECT_TRUE(IsGeneralKnowledge(q));
  q.Episode = std::string(80, ' ');
  EXPECT_TRUE(IsGeneralKnowledge(q));
  q.Episode = "  .";
  EXPECT_FALSE(IsGeneralKnowledge(q));
  q.Episode = std::string(80, '\0');  // not a blank: it names an (odd) episode
  EXPECT_FALSE(IsGeneralKnowledge(q));
}

TEST(QuestionRecord, BlankAnswers) {
  struct Case {
    std::string field;
    bool blank;
    const char* why;
  } cases[] = {
      {std::string(40, ' '), true, "all blanks"},
      {std::string(40, '\0'), true, "zero-filled"},
      {"\x01"
       "abc",
       true, "starts with a control character"},
      {"   \x1f", true, "a control character after the blanks"},
      {"  x", false, "text after blanks"},
      {"!", false, "the first character after the blank"},
      {"\xDB\xDB", false, "a code-page-437 block sorts after the blank"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBlankAnswer(c.field), c.blank) << c.why;
}

TEST(QuestionRecord, CorrectKeyIsTheFirstDigitWithoutSign) {
  struct Case {
    int value;
    const char* key;
  } cases[] = {{1, "1"}, {5, "5"}, {0, "0"}, {-3, "3"}, {12, "1"}, {-32768, "3"}, {9, "9"}};
  // The sign is dropped, then the first digit taken: -32768 gives "3" and 12 gives "1".
  for (const Case& c : cases) {
    QuestionRecord q;
    q.CorrectAnswer = static_cast<std::int16_t>(c.value);
    EXPECT_EQ(CorrectKey(q), c.key) << c.value;
  }
}

TEST(QuestionRecord, CorrectKeyStandsEvenWhenThatAnswerIsBlank) {
  QuestionRecord q;
  q.Answer1 = "a";
  q.Answer2 = "b";
  q.CorrectAnswer = 3;
  EXPECT_TRUE(IsBlankAnswer(q.Answer3));
  EXPECT_EQ(CorrectKey(q), "3");
}

}  // namespace
}  // namespace fenq
