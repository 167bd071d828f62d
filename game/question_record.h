#pragma once
// One question of the question file FTRV1.DAT: a flat 537-byte record, text
// fields in code page 437, left-aligned and padded to their width, the
// correct answer's number as a 16-bit little-endian integer.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_text.h"

namespace fenq {

struct QuestionRecord {
  static constexpr int kSize = 537;
  static constexpr int kAnswerCount = 5;

  FixedText<80> Episode;           // offset 0; all blank for general knowledge
  FixedText<255> QuestionText;     // offset 80
  std::int16_t CorrectAnswer = 0;  // offset 335; 1 to 5
  FixedText<40> Answer1;           // offset 337; always offered
  FixedText<40> Answer2;           // offset 377; always offered
  FixedText<40> Answer3;           // offset 417; offered when not blank
  FixedText<40> Answer4;           // offset 457
  FixedText<40> Answer5;           // offset 497

  // bytes shorter than a record reads as if padded with zero bytes.
  static QuestionRecord FromBytes(std::string_view bytes);
  std::string ToBytes() const;

  // number 1 to 5.
  const FixedText<40>& Answer(int number) const;
  FixedText<40>& Answer(int number);

  bool operator==(const QuestionRecord&) const = default;
};

// Blanks off both ends, as TrimSpaces does on screen.
std::string TrimBlanks(std::string_view text);

// General knowledge: the episode field holds nothing but blanks.
bool IsGeneralKnowledge(const QuestionRecord& q);

// An answer is blank when, trimmed, it does not sort after a single blank:
// empty, or starting with a control character (a zero-filled field too).
bool IsBlankAnswer(std::string_view answer);

// The one key that counts as right: the first digit of the number without
// its sign ("1" to "5" for a sound record).
std::string CorrectKey(const QuestionRecord& q);

}  // namespace fenq
