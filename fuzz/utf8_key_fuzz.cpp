// The UTF-8 key decoder on arbitrary bytes: read whole or split into reads
// at the sizes the first byte gives, the keys are the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/cp437_utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t slice = data[0] % 5 + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  fenq::Utf8KeyDecoder whole, split;
  std::string once = whole.Take(bytes);
  std::string keys;
  for (std::size_t i = 0; i < bytes.size(); i += slice) keys += split.Take(bytes.substr(i, slice));
  if (keys != once || keys.size() > bytes.size()) std::abort();
  return 0;
}
