#pragma once
// Text from outside the door (a drop file, a caller, a stored table) shown
// on someone's terminal: its control bytes must never act as controls.
#include <string>
#include <string_view>

namespace fenq {

// text with every byte 0-31 and 127 replaced by '?', one for one, so a
// fixed-width column keeps its width. Bytes 128-255 (code page 437's
// letters and boxes) are kept.
std::string PrintableText(std::string_view text);

}  // namespace fenq
