// fenqquest import of JSON: any bytes give items or problems, never a crash,
// and every record built from them passes the question file's check.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/questions/question_check.h"
#include "tools/questions/question_import.h"
#include "tools/questions/trivia_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<fenq::ImportItem> items;
  std::vector<fenq::ImportProblem> problems;
  fenq::ReadTriviaJson(text, items, problems);
  fenq::ImportResult result = fenq::BuildRecords(items, {true, 1});
  std::string bytes;
  for (const fenq::QuestionRecord& q : result.records) bytes += q.ToBytes();
  if (!result.records.empty() && !fenq::CheckQuestionFile(bytes).ok()) std::abort();
  return 0;
}
