/*
 * Converts one rank between its disk bytes and the struct, with the same offsets both ways, so the
 * reserved bytes come through unchanged.
 */
#include "game/score_record.h"

#include <algorithm>

namespace fenq {

namespace {
constexpr std::size_t kNameAt = 0, kScoreAt = 41, kReservedAt = 45;
}

ScoreRecord ScoreRecord::FromBytes(std::string_view bytes) {
  std::string record(bytes.substr(0, kSize));
  record.resize(kSize, '\0');
  ScoreRecord r;
  r.PlayerName = std::string_view(record).substr(kNameAt, 41);
  std::uint32_t v = 0;
  // From the highest byte down, each step shifting the earlier ones up: 10 27 00 00 (hex) gives
  // 0x2710, 10000.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(record[kScoreAt + i]);
  r.PlayerScore = static_cast<std::int32_t>(v);
  std::copy_n(record.begin() + kReservedAt, kReservedSize, r.Reserved.begin());
  return r;
}

std::string ScoreRecord::ToBytes() const {
  std::string record(kSize, '\0');
  record.replace(kNameAt, 41, PlayerName.str());
  // Unsigned, so the shifts work on the plain bit pattern of a negative score.
  auto v = static_cast<std::uint32_t>(PlayerScore);
  for (int i = 0; i < 4; ++i) record[kScoreAt + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  std::copy(Reserved.begin(), Reserved.end(), record.begin() + kReservedAt);
  return record;
}

}  // namespace fenq
