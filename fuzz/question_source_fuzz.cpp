// The question source of fenqquest: whatever parses cleanly formats back to
// a source that parses to the very same records.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/questions/question_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fenq::ParsedSource parsed = fenq::ParseQuestionSource(text);
  for (const fenq::SourceProblem& p : parsed.problems) (void)fenq::DescribeProblem("f", p);
  if (!parsed.ok()) return 0;
  fenq::ParsedSource again = fenq::ParseQuestionSource(fenq::FormatQuestionSource(parsed.records));
  if (!again.ok() || again.records != parsed.records) std::abort();
  return 0;
}
