#pragma once
// The built-in documentation: a title page and nine text pages, one screen
// at a time, forward only.
#include <string>
#include <string_view>

namespace fenq {

struct ConfigState;

inline constexpr std::string_view kPagePrompt = " Press [ENTER] to continue or [ESC] to quit ";
inline constexpr std::string_view kDocHeader =
    "               FENQTRV Quolvane Documentation                             ";
inline constexpr std::string_view kDocTitleName = "Fenquarrow Trivia";

// Shows the pages from the first; returns on Esc at any prompt or Enter at
// the last one.
void ShowDocumentation(ConfigState& s);
// The framed header on rows 1 to 3.
void DrawDocHeader(ConfigState& s);
// The page prompt; true for Enter (go on), false for Esc (leave).
bool WaitPageKey(ConfigState& s);

}  // namespace fenq
