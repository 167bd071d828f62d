#pragma once
// UTF-8 one character at a time, for the question tools.
#include <string>
#include <string_view>

namespace fenq {

void AppendUtf8(std::string& out, char32_t cp);

// Reads one UTF-8 character at text[i] and moves i past it; 0 (and i one
// byte on) for a malformed sequence.
char32_t NextUtf8(std::string_view text, std::size_t& i);

}  // namespace fenq
