#pragma once
// The game's fixed texts.
namespace fenq {

inline constexpr const char* GameTitle = "Fenquarrow Trivia";
inline constexpr const char* GameVersion = "1.1 (WB)";
inline constexpr const char* CreditLine = "A timed trivia door for your BBS, written for the Fenquarrow boards";
inline constexpr const char* ClosingCreditLine =
    "@X0AThanks for playing @X0EFenquarrow Trivia@X0A! Come back and beat the top ten.";

// Code page 437 blocks the screens are drawn with.
inline constexpr char kLowerHalfBlock = static_cast<char>(220);
inline constexpr char kUpperHalfBlock = static_cast<char>(223);
inline constexpr char kFullBlock = static_cast<char>(219);

}  // namespace fenq
