#pragma once
// The built-in documentation: a title page and nine text pages, one screen
// at a time, forward only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fenq {

struct ConfigState;

struct DocRow {
  int row;
  std::string_view text;
};

struct DocPage {
  std::string_view title;
  std::vector<DocRow> body;  // rows 9 to 21; rows not listed are blank
};

inline constexpr std::string_view kPagePrompt = " Press [ENTER] to continue or [ESC] to quit ";
inline constexpr std::string_view kDocHeader =
    "               FENQTRV Quolvane Documentation                             ";
inline constexpr std::string_view kDocTitleName = "Fenquarrow Trivia";

// The nine text pages in their order.
const std::vector<DocPage>& DocPages();
// Rows 2 to 7 of the title page: F.E.N.Q. in block characters.
const std::array<std::string, 6>& DocTitleArt();
// The line under the title on row 14 of the title page.
std::string_view DocCreditLine();

// Shows the pages from the first; returns on Esc at any prompt or Enter at
// the last one.
void ShowDocumentation(ConfigState& s);
// The framed header on rows 1 to 3.
void DrawDocHeader(ConfigState& s);
// The page prompt; true for Enter (go on), false for Esc (leave).
bool WaitPageKey(ConfigState& s);

}  // namespace fenq
