/*
 * Works on a copy; without the cast, bytes 128-255 could compare as negative.
 */
#include "platform/text/printable_text.h"

namespace fenq {

std::string PrintableText(std::string_view text) {
  std::string clean(text);
  for (char& c : clean)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return clean;
}

}  // namespace fenq
