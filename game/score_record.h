#pragma once
// One rank of the score file Trv1.Dat: 65 bytes, the player's name cut or
// padded to 41 characters, the score as a 32-bit little-endian integer and 20
// bytes the game does not interpret but carries along.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_text.h"

namespace fenq {

struct ScoreRecord {
  static constexpr int kSize = 65;
  static constexpr int kReservedSize = 20;

  FixedText<41> PlayerName;                    // offset 0
  std::int32_t PlayerScore = 0;                // offset 41; 0 or less: an empty rank
  std::array<char, kReservedSize> Reserved{};  // offset 45

  // bytes shorter than a record reads as if padded with zero bytes, as a
  // record past the end of the file does.
  static ScoreRecord FromBytes(std::string_view bytes);
  std::string ToBytes() const;

  bool operator==(const ScoreRecord&) const = default;
};

}  // namespace fenq
