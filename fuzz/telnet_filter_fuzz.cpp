// The telnet filter on arbitrary bytes: read whole or split into reads at
// the sizes the first byte gives, the keys and replies are the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "door/line/telnet_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t slice = data[0] % 7 + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  fenq::TelnetFilter whole, split;
  (void)whole.Start();
  (void)split.Start();
  fenq::TelnetFilter::Decoded once = whole.Take(bytes);
  std::string keys, replies;
  for (std::size_t i = 0; i < bytes.size(); i += slice) {
    fenq::TelnetFilter::Decoded part = split.Take(bytes.substr(i, slice));
    keys += part.keys;
    replies += part.replies;
  }
  if (keys != once.keys || replies != once.replies) std::abort();
  return 0;
}
