#pragma once
// The text of the built-in documentation: the title page's art and credit
// line, and the nine text pages.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fenq {

struct DocRow {
  int row;
  std::string_view text;
};

struct DocPage {
  std::string_view title;
  std::vector<DocRow> body;  // rows 9 to 21; rows not listed are blank
};

// The nine text pages in their order.
const std::vector<DocPage>& DocPages();
// Rows 2 to 7 of the title page: F.E.N.Q. in block characters.
const std::array<std::string, 6>& DocTitleArt();
// The line under the title on row 14 of the title page.
std::string_view DocCreditLine();

}  // namespace fenq
