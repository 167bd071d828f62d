// fenqquest import of CSV: any bytes give rows or one problem, never a
// crash, and every record built from them passes the question file's check.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/questions/question_check.h"
#include "tools/questions/question_import.h"
#include "tools/questions/trivia_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<fenq::ImportItem> items;
  std::vector<fenq::ImportProblem> problems;
  fenq::ReadTriviaCsv(text, size % 2 == 0, items, problems);
  fenq::ImportResult result = fenq::BuildRecords(items, {size % 2 == 0, 7});
  std::string bytes;
  for (const fenq::QuestionRecord& q : result.records) bytes += q.ToBytes();
  if (!result.records.empty() && !fenq::CheckQuestionFile(bytes).ok()) std::abort();
  return 0;
}
