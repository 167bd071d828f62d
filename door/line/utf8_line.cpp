/*
 * Recodes output call by call, and input through one decoder kept across bursts.
 */
#include "door/line/utf8_line.h"

namespace fenq {

void Utf8Line::Send(std::string_view bytes) { inner().Send(Cp437ToUtf8(bytes)); }

std::string Utf8Line::FilterInput(std::string_view burst) { return keys_.Take(burst); }

}  // namespace fenq
