#include "config/credit_line.h"

#include <string>

namespace fenq {

namespace {

// Characters i to i + 2 of text, counted from 1, as many as exist.
std::string_view Spark(std::string_view text, int i) { return text.substr(static_cast<std::size_t>(i - 1), 3); }

}  // namespace

KeyString AnimateCreditLine(TextScreen& t, std::string_view text, const CreditColours& colours,
                            std::string_view clearFirst, int row, int column) {
  if (UpperKey(std::string(clearFirst)) == "Y") t.Clear();
  t.Locate(row, column);
  t.SetColor(colours.base, colours.background);
  t.WriteLine(text);

  const int length = static_cast<int>(text.size());
  int i = 0;
  int c = column;
  KeyString k;
  bool firstStep = true;
  // The position c always equals column + i - 1.
  for (;;) {
    // Forward along the text.
    for (;;) {
      if (!firstStep) {
        k = t.PollKey();
        ++c;
      }
      firstStep = false;
      ++i;
      if (i == length) break;  // the key just read is dropped at the turn
      t.SetColor(colours.spark, colours.background);
      t.WriteLineAt(row, c, Spark(text, i));
      t.Pause();
      t.SetColor(colours.tail, colours.background);
      t.WriteLineAt(row, c, text.substr(static_cast<std::size_t>(i - 1), 1));
      t.Pause();
      t.Pause();
      t.SetColor(colours.base, colours.background);
      t.WriteLineAt(row, c, Spark(text, i));
      if (!k.empty()) return k;
    }
    // And back.
    for (;;) {
      k = t.PollKey();
      --c;
      --i;
      if (i < 1) break;  // the forward step's own poll replaces this key
      t.SetColor(colours.spark, colours.background);
      t.WriteLineAt(row, c, Spark(text, i));
      t.Pause();
      t.SetColor(colours.tail, colours.background);
      if (i + 2 <= length) t.WriteLineAt(row, c + 2, text.substr(static_cast<std::size_t>(i) + 1, 1));
      t.Pause();
      t.Pause();
      t.SetColor(colours.base, colours.background);
      t.WriteLineAt(row, c, Spark(text, i));
      if (!k.empty()) return k;
    }
  }
}

}  // namespace fenq
