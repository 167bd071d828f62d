/*
 * Converts a question between its flat disk record and the struct, and reads meaning out of single
 * fields. FromBytes and ToBytes use the same offsets through Take and Put, so a field moved in one
 * has to move in the other. Both blank tests build on TrimBlanks, which strips spaces only and
 * leaves zero bytes standing.
 */
#include "game/question_record.h"

#include <cstdlib>

namespace fenq {

namespace {

// Answers lie 40 bytes apart: answer 3 starts at 337 + 2 * 40 = 417, and answer 5 ends at 537, the
// record's end.
constexpr std::size_t kEpisodeAt = 0, kQuestionAt = 80, kCorrectAt = 335, kAnswersAt = 337, kAnswerWidth = 40;

template <std::size_t N>
void Take(FixedText<N>& field, std::string_view record, std::size_t at) {
  field = record.substr(at, N);
}

// The record keeps its length only while str() gives exactly N characters; otherwise the fields
// behind it would shift.
template <std::size_t N>
void Put(std::string& record, std::size_t at, const FixedText<N>& field) {
  record.replace(at, N, field.str());
}

}  // namespace

QuestionRecord QuestionRecord::FromBytes(std::string_view bytes) {
  std::string record(bytes.substr(0, kSize));
  // Padding comes before the first Take: on a short record, substr past the end would throw.
  record.resize(kSize, '\0');
  QuestionRecord q;
  Take(q.Episode, record, kEpisodeAt);
  Take(q.QuestionText, record, kQuestionAt);
  // Unsigned, so a byte from 0x80 up does not spread its sign over the other: FF FF gives 65535,
  // then -1.
  auto lo = static_cast<unsigned char>(record[kCorrectAt]);
  auto hi = static_cast<unsigned char>(record[kCorrectAt + 1]);
  q.CorrectAnswer = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  for (int n = 1; n <= kAnswerCount; ++n) Take(q.Answer(n), record, kAnswersAt + (n - 1) * kAnswerWidth);
  return q;
}

std::string QuestionRecord::ToBytes() const {
  std::string record(kSize, '\0');
  Put(record, kEpisodeAt, Episode);
  Put(record, kQuestionAt, QuestionText);
  auto v = static_cast<std::uint16_t>(CorrectAnswer);
  record[kCorrectAt] = static_cast<char>(v & 0xFF);
  record[kCorrectAt + 1] = static_cast<char>(v >> 8);
  for (int n = 1; n <= kAnswerCount; ++n) Put(record, kAnswersAt + (n - 1) * kAnswerWidth, Answer(n));
  return record;
}

// A number outside 1 to 5 also ends at Answer5.
const FixedText<40>& QuestionRecord::Answer(int number) const {
  switch (number) {
    case 1: return Answer1;
    case 2: return Answer2;
    case 3: return Answer3;
    case 4: return Answer4;
    default: return Answer5;
  }
}

FixedText<40>& QuestionRecord::Answer(int number) {
  return const_cast<FixedText<40>&>(static_cast<const QuestionRecord&>(*this).Answer(number));
}

std::string TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // Without this return, substr would get npos as its start and throw.
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool IsGeneralKnowledge(const QuestionRecord& q) { return TrimBlanks(q.Episode).empty(); }

bool IsBlankAnswer(std::string_view answer) {
  std::string trimmed = TrimBlanks(answer);
  // Byte-wise, anything that starts below the blank sorts before " ".
  return trimmed.empty() || static_cast<unsigned char>(trimmed[0]) < 0x20;
}

std::string CorrectKey(const QuestionRecord& q) {
  // Widened to int first, so that -32768 has a magnitude. 12 gives "1", -3 gives "3" and 0 gives
  // "0".
  int magnitude = std::abs(static_cast<int>(q.CorrectAnswer));
  return std::string(1, std::to_string(magnitude)[0]);
}

}  // namespace fenq
