#pragma once
// The top-ten table for the places a board shows it outside the game: an
// ANSI bulletin for a bulletin menu and a plain one (code page 437, CR LF,
// as BBS text files are), JSON for a feed and a stand-alone HTML page
// (UTF-8). Every name passes the door's one rule for outside text first
// (control bytes as '?', PrintableText), so no table can send a terminal, a
// page or a feed anything but text.
#include <optional>
#include <string>
#include <string_view>

#include "game/score_ranking.h"

namespace fenq {

enum class ScoreFormat { Ansi, Text, Json, Html };

// "ans", "txt", "json" or "html".
std::optional<ScoreFormat> ScoreFormatNamed(std::string_view name);

// The ranks that hold a score (above 0), each with its number (the record
// it is in), its name without its padding and its score.
std::string FormatScores(const TopTen& table, ScoreFormat format);

}  // namespace fenq
