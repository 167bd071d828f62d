#include "config/field_editor.h"

namespace fenq {

std::string EditField(TextScreen& t, std::string_view text, int row, int column, int colour, int maxLength,
                      const std::function<void()>& onFull) {
  std::string working(text);
  const auto width = static_cast<std::size_t>(maxLength);
  t.SetColor(10, 0);
  for (;;) {
    t.SetForeground(colour);
    t.WriteLineAt(row, column, std::string(width, ' '));
    // Only the field's own cells are drawn: the character past a full field
    // that an extended key adds would land on the panel's frame.
    t.WriteAt(row, column, std::string_view(working).substr(0, width));
    KeyString k = t.WaitKey();
    if (k.size() == 1 && k[0] == key::Backspace && working.empty()) continue;
    if (k.size() == 1 && k[0] == key::Enter) return working;
    if (k.size() == 1 && k[0] == key::Backspace) {
      working.pop_back();
      continue;
    }
    if (working.size() >= width) {
      if (onFull) onFull();
      continue;
    }
    working += k;
  }
}

}  // namespace fenq
