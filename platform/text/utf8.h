#pragma once
// UTF-8 one character at a time: the one encoder and the one strict decoder
// of the door, the tools and the tests.
#include <cstddef>
#include <string>
#include <string_view>

namespace fenq {

// Appends the UTF-8 form of cp (up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

// Reads one UTF-8 character at text[i] and moves i past it; 0 (and i one
// byte on) for a malformed sequence: a stray or missing continuation byte, a
// sequence cut short by the end, an overlong form, a surrogate half, or a
// value past U+10FFFF.
char32_t NextUtf8(std::string_view text, std::size_t& i);

}  // namespace fenq
