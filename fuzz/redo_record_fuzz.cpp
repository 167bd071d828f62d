// The redo record reader on arbitrary bytes (a record a kill or a stranger
// left in the door's folder): a record it takes is the one its bytes hold,
// written back the same; and the test of a rewrite cut short never reads
// past what it is given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/redo_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<fenq::RedoRecord> r = fenq::ParseRedoRecord(bytes)) {
    if (fenq::RedoRecordBytes(*r) != bytes) std::abort();
    (void)fenq::IsCutShortRewrite(r->target, r->before, r->after);
  }
  // Three pieces of the bytes as a file now, before and after.
  std::size_t a = size / 3, b = 2 * size / 3;
  (void)fenq::IsCutShortRewrite(bytes.substr(0, a), bytes.substr(a, b - a), bytes.substr(b));
  return 0;
}
