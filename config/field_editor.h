#pragma once
// The one-line editor behind every value the sysop types: it adds at the end
// and Backspace takes from the end; Enter gives the text back.
#include <functional>
#include <string>
#include <string_view>

#include "config/text_screen.h"

namespace fenq {

// Edits a copy of text in the field of maxLength cells at (row, column),
// drawn in colour on black. Every key but Enter and Backspace is added as it
// comes while the text is shorter than maxLength; an extended key adds both
// of its characters, so the result can be one longer than maxLength (the
// callers cut it). There is no cancel: the text at Enter is the result.
// onFull, when given, runs each time a key is refused because the field is
// full, so the caller can tell the sysop what did not fit.
std::string EditField(TextScreen& t, std::string_view text, int row, int column, int colour, int maxLength,
                      const std::function<void()>& onFull = {});

}  // namespace fenq
