#pragma once
// What the console renderer writes to a terminal, from the terminal's own
// terminfo description (TERM): the cursor's moves, each PC attribute's
// colours and video attributes, taking the terminal and giving it back.
// Read once when the console opens; the description itself is let go
// again at once, and the strings with parameters are built from the kept
// formats whenever they are needed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fenq {

struct CursesLibrary;

class TerminalStrings {
 public:
  // TERM's description, read for the terminal on fd (its size, when the
  // library finds one there); nullopt, with why in problem, when the
  // console cannot be drawn on: no TERM, a terminal the database does not
  // know or only names generically, or one that cannot move its cursor.
  static std::optional<TerminalStrings> Read(const CursesLibrary& library, int fd, std::string& problem);

  // The cursor to a row and column, both 1-based.
  std::string Move(int row, int column) const;
  // Draws what follows in a PC attribute (background * 16 + foreground,
  // + 128 for blink), starting from plain text: the 8 background colours,
  // the 16 foreground ones (the bright 8 as bold where the terminal has
  // fewer than 16 colours, bold alone without colours), blink, or reverse
  // video where the terminal cannot blink.
  std::string Attribute(std::uint8_t attr) const;

  // Blanks in a PC attribute from the cursor on, the cursor staying: to
  // the end of the line, or n of them (empty without that capability).
  // Only where erasing keeps the colour drawn in ("bce"); never for an
  // attribute shown in reverse video, whose blanks are not its background.
  bool ErasesBlanksOf(std::uint8_t attr) const;
  std::string eraseLine;
  std::string EraseCharacters(int n) const;
  bool canEraseCharacters = false;

  std::string enter;  // its own screen (where it has one), no insert mode, plain text, cleared
  std::string leave;  // plain text, its own colours, the cursor shown, the screen it had before
  std::string hideCursor, showCursor;
  std::string bell;
  int rows = 0, columns = 0;  // the description's size, 0 when it has none
  // Writing in the last column moves the cursor to the next line at once
  // (no "newline glitch"): in the last row that scrolls the screen.
  bool scrollsAtTheCorner = false;

 private:
  explicit TerminalStrings(char* (*tiparm)(const char*, ...)) : tiparm_(tiparm) {}

  char* (*tiparm_)(const char*, ...);
  std::string cup_, sgr0_, bold_, blink_, reverse_, ech_;
  std::string setForeground_, setBackground_;  // empty without colours
  bool ansiColours_ = true;                    // setaf/setab, else setf/setb with the PC's own numbers
  bool sixteenColours_ = false;
};

// A capability string without its padding ($<5>, $<2*/>): the console is a
// terminal emulator or a virtual console, which never needs delays.
std::string WithoutPadding(std::string_view capability);

}  // namespace fenq
