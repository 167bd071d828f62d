#include "config/save_prompt.h"

#include <string>

#include "config/config_state.h"

namespace fenq {

KeyString AskSaveConfig(ConfigState& s) {
  TextScreen& t = s.screen;
  const std::string rule(26, '\xC4');
  t.SetColor(11, 1);
  t.WriteLineAt(5, 26, "\xC9" + rule + "\xBB");
  t.WriteLineAt(6, 26, "\xBA Save configuration (Y/N) \xBA");
  t.WriteLineAt(7, 26, "\xC8" + rule + "\xBC");
  // Only Y or N, in either case, answers; Esc included, the rest is ignored.
  for (;;) {
    KeyString k = UpperKey(t.WaitKey());
    if (k == "Y" || k == "N") return k;
  }
}

}  // namespace fenq
