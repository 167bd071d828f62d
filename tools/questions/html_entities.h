#pragma once
// HTML character references in UTF-8 text, as trivia sites deliver their
// questions: &quot; &amp; &eacute; &#039; &#x2019; and the like.
#include <string>
#include <string_view>
#include <vector>

namespace fenq {

struct DecodedText {
  std::string text;  // UTF-8
  // References that were left as they stood: an unknown name, or a number
  // that is no character (&#0;, &#xD800;, beyond U+10FFFF).
  std::vector<std::string> unknown;
};

// Decodes every named and numeric reference. A reference must end in ";":
// a bare "&" or "AT&T" stays as it is.
DecodedText DecodeHtmlEntities(std::string_view text);

}  // namespace fenq
