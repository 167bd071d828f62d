#pragma once
// The game's fixed texts.
namespace fenq {

inline constexpr const char* GameTitle = "Fenquarrow Trivia";
// The title bar at the top of the game's screens: the title centred in 64
// columns.
inline constexpr const char* GameTitleBar = "                       Fenquarrow Trivia                        ";
inline constexpr const char* GameVersion = "1.1 (WB)";
inline constexpr const char* CreditLine = "A timed trivia door for your BBS, written for the Fenquarrow boards";
inline constexpr const char* ClosingCreditLine =
    "@X0AThanks for playing @X0EFenquarrow Trivia@X0A! Come back and beat the top ten.";
// The top-ten table's title and the rule under it, in the door and in the
// bulletins made of the table.
inline constexpr const char* TopTenTitle = "Fenquarrow  Top-Ten Scores";
inline constexpr const char* TopTenRule =
    "-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-";

// Code page 437 blocks the screens are drawn with.
inline constexpr char kLowerHalfBlock = static_cast<char>(220);
inline constexpr char kUpperHalfBlock = static_cast<char>(223);
inline constexpr char kFullBlock = static_cast<char>(219);

}  // namespace fenq
