/*
 * Draws a framed panel on rows 6 to 15 and lets the sysop edit three names held in s.site. The key
 * loop steps FieldSelection, and DrawSiteFields brings it back to 1 to 4 before the entry table is
 * indexed with it. An edit goes through EditField, is stored straight into s.site and moves the
 * selection on to the next entry. Enter on the exit entry, or Esc on any entry, hands over to
 * ReturnToMenu.
 */
#include "config/site_info_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "config/config_menu.h"
#include "config/config_state.h"
#include "config/field_editor.h"

namespace fenq {

namespace {

struct SiteEntry {
  std::string_view label;
  int row;
  int column;
  std::string_view prompt;  // empty for the exit entry
  int promptColumn;
  int next;  // FieldSelection after an edit
};

constexpr std::array<SiteEntry, 4> kSiteEntries = {{
    {"SysOp First Name:", 7, 7, "Enter SysOp's first name (No Alias)", 23, 2},
    {"SysOp Last Name :", 9, 7, "Enter SysOp's last name (No Alias)", 23, 3},
    {"BBS Name        :", 11, 7, "Enter Bulletin Board name", 28, 4},
    {" Exit configuration ", 14, 31, "", 0, 0},
}};
constexpr int kValueColumn = 25;

// Gives a reference into s.site, so assigning through it changes the configuration in memory.
// Entry 4 has no value of its own and would fall to the BBS name; callers pass 1 to 3 only.
std::string& SiteValue(ConfigState& s, int entry) {
  switch (entry) {
    case 1: return s.site.SysopFirstName;
    case 2: return s.site.SysopLastName;
    default: return s.site.BbsName;
  }
}

// selection must be 1 to 4: the index is not checked, and 0 would become a huge std::size_t.
const SiteEntry& Entry(int selection) { return kSiteEntries[static_cast<std::size_t>(selection - 1)]; }

void ClearPromptRow(TextScreen& t) {
  t.SetColor(1, 0);
  t.WriteLineAt(22, 1, std::string(80, ' '));
}

void ShowSelected(TextScreen& t, const SiteEntry& e) {
  t.SetColor(1, 15);
  t.WriteAt(e.row, e.column, e.label);
  if (!e.prompt.empty()) {
    t.SetColor(11, 0);
    t.WriteAt(22, e.promptColumn, e.prompt);
  }
}

void DrawSitePanel(ConfigState& s) {
  TextScreen& t = s.screen;
  t.SetColor(15, 0);
  t.WriteAt(5, 35, "Site Info");
  const std::string rule(70, '\xC4');
  const std::string blank(70, ' ');
  t.SetColor(9, 1);
  t.WriteLineAt(6, 5, "\xC9" + rule + "\xBB");
  for (int row = 7; row <= 14; ++row) {
    std::string inner = blank;
    if (row == 7 || row == 9 || row == 11) {
      // Rows 7, 9 and 11 give entries 1, 2 and 3; row 9, for one, is (9 - 5) / 2 = 2.
      const SiteEntry& e = Entry((row - 5) / 2);
      inner = " " + std::string(e.label);
      inner.resize(70, ' ');
    } else if (row == 14) {
      inner = std::string(26, ' ') + "Exit configuration" + std::string(26, ' ');
    }
    t.SetColor(9, 1);
    t.WriteLineAt(row, 5, "\xBA" + inner + "\xBA");
    if (row == 7 || row == 9 || row == 11) {
      t.SetColor(11, 1);
      t.WriteAt(row, kValueColumn, SiteValue(s, (row - 5) / 2));
    }
  }
  t.SetColor(9, 1);
  t.WriteLineAt(15, 5, "\xC8" + rule + "\xBC");
}

void EditSiteEntry(ConfigState& s, KeyString& k) {
  TextScreen& t = s.screen;
  const int entry = s.FieldSelection;
  const SiteEntry& e = Entry(entry);
  // The caller tests the same k for leaving right after this call. After the BBS name the
  // selection is 4, so an Enter still held in k would close the panel at once.
  k.clear();
  s.ConfigChanged = true;
  std::string& value = SiteValue(s, entry);
  // EditField can return 41 characters when an extended key comes at 39, hence the cut.
  value = EditField(t, value, e.row, kValueColumn, 11, 40).substr(0, 40);
  // The editor leaves the field on black, so all 40 cells go back to blue before the value, which
  // may be shorter, is drawn.
  t.SetColor(11, 1);
  t.WriteAt(e.row, kValueColumn, std::string(40, ' '));
  t.WriteAt(e.row, kValueColumn, value);
  s.FieldSelection = e.next;
  DrawSiteFields(s);
}

}  // namespace

void DrawSiteFields(ConfigState& s) {
  TextScreen& t = s.screen;
  ClearPromptRow(t);
  if (s.FieldSelection > 4) s.FieldSelection = 1;
  if (s.FieldSelection < 1) s.FieldSelection = 4;
  for (int entry = 1; entry <= 4; ++entry) {
    if (entry == s.FieldSelection) continue;
    const SiteEntry& e = Entry(entry);
    t.SetColor(9, 1);
    t.WriteAt(e.row, e.column, e.label);
    if (entry <= 3) {
      t.SetColor(11, 1);
      t.WriteAt(e.row, kValueColumn, SiteValue(s, entry));
    }
  }
  ShowSelected(t, Entry(s.FieldSelection));
}

void RunSiteInfo(ConfigState& s) {
  TextScreen& t = s.screen;
  DrawSitePanel(s);
  ClearPromptRow(t);
  s.FieldSelection = 1;
  ShowSelected(t, Entry(1));
  for (;;) {
    KeyString k = t.WaitKey();
    // An extended key is character 0 and a scan code, so Contains finds the arrows by their codes:
    // P is down, H is up.
    if (k == "2" || Contains(k, 'P')) {
      ++s.FieldSelection;
      DrawSiteFields(s);
    }
    if (k == "8" || Contains(k, 'H')) {
      --s.FieldSelection;
      DrawSiteFields(s);
    }
    const bool enter = k == std::string(1, key::Enter);
    if (enter && s.FieldSelection >= 1 && s.FieldSelection <= 3) EditSiteEntry(s, k);
    if ((k == std::string(1, key::Enter) && s.FieldSelection == 4) || k == std::string(1, key::Esc)) {
      ReturnToMenu(s);
      return;
    }
  }
}

}  // namespace fenq
