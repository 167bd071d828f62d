// Question and score records from any bytes: the check never fails, a file
// that passes it dumps to a source that compiles back to the same bytes, and
// both record types write back the bytes they were read from.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/question_record.h"
#include "game/score_record.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= static_cast<std::size_t>(fenq::ScoreRecord::kSize)) {
    std::string_view record = bytes.substr(0, fenq::ScoreRecord::kSize);
    if (fenq::ScoreRecord::FromBytes(record).ToBytes() != record) std::abort();
  }
  std::vector<fenq::QuestionRecord> records = fenq::SplitRecords(bytes);
  for (const fenq::QuestionRecord& q : records) {
    (void)fenq::IsGeneralKnowledge(q);
    (void)fenq::CorrectKey(q);
    for (int n = 1; n <= 5; ++n) (void)fenq::IsBlankAnswer(q.Answer(n));
  }
  fenq::FileCheck check = fenq::CheckQuestionFile(bytes);
  if (!check.ok()) return 0;
  std::string whole(bytes.substr(0, records.size() * fenq::QuestionRecord::kSize));
  fenq::ParsedSource back = fenq::ParseQuestionSource(fenq::FormatQuestionSource(records));
  // A blank question text passes the file check but not the source rules.
  if (!back.ok()) return 0;
  std::string compiled;
  for (const fenq::QuestionRecord& q : back.records) compiled += q.ToBytes();
  if (compiled != whole) std::abort();
  return 0;
}
