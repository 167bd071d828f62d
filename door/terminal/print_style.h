#pragma once
// How DoorPrint shows a text: in which colour, with a bell after it, and how
// many line feeds end it. A call reads as what it shows:
//
//   DoorPrint(s, "Sorry, but your time is up!", {.colour = kLightRed, .bell = true, .lineFeeds = 1});
namespace fenq {

// The PC's sixteen text colours (0-7 are the backgrounds too; a foreground
// of 16-31 blinks), as @X codes and DoorPrint take them.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
// Not a colour: the one in force stays.
inline constexpr int kKeepColour = -5;

struct PrintStyle {
  int colour = kKeepColour;
  bool bell = false;  // the caller's bell (and the sysop's, with the page bell on) after the text
  int lineFeeds = 0;
};

}  // namespace fenq
