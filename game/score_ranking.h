#pragma once
// Ranking a finished game's score into the top ten, apart from any file, so
// the rules can be checked case by case.
#include <array>
#include <string_view>

#include "game/score_record.h"

namespace fenq {

inline constexpr int kTopTenRanks = 10;
using TopTen = std::array<ScoreRecord, kTopTenRanks>;

// The first rank from the top whose score is strictly lower than score, 1 to
// 10; 0 when the score does not rank. An equal score ranks below the one
// already there.
int FindRank(const TopTen& table, float score);

// The table after inserting name and score at rank (1 to 10): ranks above it
// stay as they were, the entries from rank move down one and the tenth is
// dropped. Every rank from rank down carries the Reserved bytes that rank 10
// had. The name is cut or padded to 41 characters, with its control bytes
// as '?' (PrintableText), the score rounded to the nearest whole number.
TopTen InsertAtRank(const TopTen& table, int rank, std::string_view name, float score);

}  // namespace fenq
