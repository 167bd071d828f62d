#include "game/question_file.h"

#include "door/door.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/whole_number.h"

namespace fenq {

bool OpenQuestionFile(QuestionFile& qf, const char* name) {
  qf.QuestionCount = 0;
  if (!qf.file.Open(name, QuestionRecord::kSize)) return false;
  qf.QuestionCount = static_cast<float>(qf.file.SizeBytes()) / static_cast<float>(QuestionRecord::kSize);
  return true;
}

std::int64_t DrawRecordNumber(Clock& clock, Random& random, float questionCount) {
  double lastSeed = -1;
  for (;;) {
    double seed = clock.SecondsSinceMidnight();
    // Seeding again with the same time of day would give the same number
    // again; until the clock moves on, the generator just goes on drawing.
    if (seed != lastSeed) random.Seed(seed);
    lastSeed = seed;
    double r = random.Next();
    auto n = static_cast<std::int64_t>(RoundDown(r * questionCount)) + 1;
    if (n >= 1 && static_cast<double>(n) <= questionCount) return n;
  }
}

QuestionRecord PickQuestion(Clock& clock, Random& random, const QuestionFile& qf) {
  std::int64_t n = DrawRecordNumber(clock, random, qf.QuestionCount);
  return QuestionRecord::FromBytes(qf.file.Read(n));
}

QuestionRecord PickQuestion(DoorSession& s, const QuestionFile& qf) {
  return PickQuestion(*s.devices.clock, *s.devices.random, qf);
}

}  // namespace fenq
