#include "game/score_ranking.h"

#include "platform/text/printable_text.h"
#include "platform/whole_number.h"

namespace fenq {

int FindRank(const TopTen& table, float score) {
  for (int i = 0; i < kTopTenRanks; ++i)
    if (static_cast<double>(score) > table[i].PlayerScore) return i + 1;
  return 0;
}

TopTen InsertAtRank(const TopTen& table, int rank, std::string_view name, float score) {
  TopTen out = table;
  if (rank < 1 || rank > kTopTenRanks) return out;
  const auto& reserved = table[kTopTenRanks - 1].Reserved;
  for (int i = kTopTenRanks - 1; i >= rank; --i) {
    out[i].PlayerName = table[i - 1].PlayerName;
    out[i].PlayerScore = table[i - 1].PlayerScore;
  }
  // The name goes to every caller who opens the table: a host's drop file
  // may hold control bytes in it (an escape sequence that sets a window
  // title or the clipboard, clears a screen), which are stored as '?'.
  out[rank - 1].PlayerName = PrintableText(name);
  // Kept inside the field's range; no game comes near it.
  double rounded = RoundHalfEven(static_cast<double>(score));
  if (rounded > 2147483647.0) rounded = 2147483647.0;
  if (rounded < -2147483648.0) rounded = -2147483648.0;
  out[rank - 1].PlayerScore = static_cast<std::int32_t>(rounded);
  for (int i = rank - 1; i < kTopTenRanks; ++i) out[i].Reserved = reserved;
  return out;
}

}  // namespace fenq
