#pragma once
// The question file FTRV1.DAT, opened for a game, and the random draw of one
// question from it. The draw reads the one record it picks, so a file of any
// length costs the same per question.
#include <cstdint>

#include "game/question_record.h"
#include "platform/dos_file.h"

namespace fenq {

class Clock;
class Random;
struct DoorSession;

inline constexpr const char* kQuestionFileName = "FTRV1.DAT";

struct QuestionFile {
  RecordFile file;
  // File length / 537; a partial record at the end makes it fractional.
  float QuestionCount = 0;

  // A missing, empty or too short file holds no whole record; the draw would
  // never find one, so the game checks this before the first draw.
  bool HasQuestions() const { return file.isOpen() && QuestionCount >= 1.0f; }
};

// Opens name in the current directory (any case) with record length 537 and
// counts its records. A missing file is created empty, as DOS files are.
bool OpenQuestionFile(QuestionFile& qf, const char* name = kQuestionFileName);

// Draws a record number from 1 to QuestionCount, re-seeding the generator
// from the time of day before every try; a number that falls on the partial
// record at the end is drawn again. Needs HasQuestions().
std::int64_t DrawRecordNumber(Clock& clock, Random& random, float questionCount);

QuestionRecord PickQuestion(Clock& clock, Random& random, const QuestionFile& qf);
QuestionRecord PickQuestion(DoorSession& s, const QuestionFile& qf);

}  // namespace fenq
