/*
 * Shows the documentation one screen at a time. Each page is drawn whole and then waits in
 * WaitPageKey, whose answer travels back up: true moves on to the next page, false ends the tour.
 */
#include "config/documentation.h"

#include <string>

#include "config/config_state.h"
#include "config/doc_pages.h"

namespace fenq {

void DrawDocHeader(ConfigState& s) {
  TextScreen& t = s.screen;
  // 74 dashes fill columns 4 to 77, between the corners at 3 and 78.
  const std::string rule(74, '\xC4');
  // Top and left edges black, bottom and right light cyan: a raised box.
  t.SetColor(0, 1);
  t.WriteAt(1, 3, "\xDA" + rule);
  t.SetColor(11, 1);
  t.WriteAt(1, 78, "\xBF");
  t.SetColor(0, 1);
  t.WriteAt(2, 3, "\xB3");
  t.SetColor(14, 1);
  t.WriteAt(2, 4, kDocHeader);
  t.SetColor(11, 1);
  t.WriteAt(2, 78, "\xB3");
  t.SetColor(0, 1);
  t.WriteAt(3, 3, "\xC0");
  t.SetColor(11, 1);
  t.WriteAt(3, 4, rule + "\xD9");
  t.SetColor(11, 0);
}

bool WaitPageKey(ConfigState& s) {
  TextScreen& t = s.screen;
  t.SetColor(15, 4);
  t.WriteAt(22, 18, kPagePrompt);
  t.SetColor(8, 0);
  // The prompt is 44 characters from column 18, so this lands on column 62; the row below starts
  // one column to the right, which makes a drop shadow.
  t.WriteLine("\xDC");
  t.WriteAt(23, 19, std::string(44, '\xDF'));
  // Other keys are ignored.
  for (;;) {
    KeyString k = t.WaitKey();
    if (k == std::string(1, key::Enter)) {
      t.SetColor(11, 0);
      return true;
    }
    if (k == std::string(1, key::Esc)) return false;
  }
}

namespace {

bool ShowTitlePage(ConfigState& s) {
  TextScreen& t = s.screen;
  t.SetColor(1, 0);
  t.Clear();
  // The empty line puts the art on rows 2 to 7; four more put the name on row 12.
  t.WriteLine("");
  t.SetColor(13, 0);
  for (const std::string& row : DocTitleArt()) t.WriteLine(row);
  t.SetColor(1, 0);
  for (int i = 0; i < 4; ++i) t.WriteLine("");
  t.SetColor(11, 0);
  t.WriteLine(std::string(23, ' ') + std::string(kDocTitleName));
  t.WriteLine("");
  t.SetColor(10, 0);
  t.WriteLine(DocCreditLine());
  return WaitPageKey(s);
}

bool ShowTextPage(ConfigState& s, const DocPage& page) {
  TextScreen& t = s.screen;
  t.SetColor(11, 0);
  t.Clear();
  DrawDocHeader(s);
  t.SetColor(15, 0);
  t.WriteLineAt(7, 1, page.title);
  t.SetColor(13, 0);
  t.WriteLine(std::string(48, '\xDF'));
  t.SetColor(11, 0);
  int row = 9;
  for (const DocRow& r : page.body) {
    // Fills skipped rows, keeping row equal to the cursor's line.
    for (; row < r.row; ++row) t.WriteLine("");
    t.WriteLine(r.text);
    ++row;
  }
  return WaitPageKey(s);
}

}  // namespace

void ShowDocumentation(ConfigState& s) {
  if (!ShowTitlePage(s)) return;
  for (const DocPage& page : DocPages())
    if (!ShowTextPage(s, page)) return;
}

}  // namespace fenq
