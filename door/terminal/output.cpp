#include "door/terminal/output.h"

#include <algorithm>
#include <string>

#include "door/basic/basic_number.h"
#include "door/terminal/carrier.h"
#include "door/terminal/color_codes.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/macros.h"
#include "door/terminal/prompts.h"
#include "door/terminal/remote_io.h"
#include "door/terminal/status_line.h"
#include "door/terminal/time_limit.h"
#include "platform/console/screen_model.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

constexpr std::string_view kBlinkSequence = "\x1b[5m";
constexpr std::string_view kInverseSequence = "\x1b[7m";
constexpr std::string_view kNormalSequence = "\x1b[0m";

// PC colour 0-7 -> ANSI colour digit (30-37): the PC counts blue, green, red
// as bits 0, 1, 2; ANSI counts red, green, blue.
constexpr int kAnsiOfPc[8] = {30, 34, 32, 36, 31, 35, 33, 37};

bool AnsiMode(const DoorSession& s) { return s.caller.graphicsMode != Graphics::Plain; }

std::string Decimal(int v) { return TrimSpaces(FormatNumber(v)); }

void PrintColourCode(DoorSession& s, const CodePiece& piece) {
  switch (piece.kind) {
    case CodeKind::Blink:
      LocalColor(s, s.term.textColor + 16, s.term.textBackground);
      if (AnsiMode(s)) SendRemote(s, kBlinkSequence);
      break;
    case CodeKind::Inverse:
      LocalColor(s, s.term.textBackground, s.term.textColor);
      if (AnsiMode(s)) SendRemote(s, kInverseSequence);
      break;
    case CodeKind::Normal:
      LocalColor(s, s.term.textColor, s.term.textBackground);
      // ESC [0m also drops the caller's colours back to the terminal's own;
      // the colour in force follows, so both screens show the same again.
      if (AnsiMode(s)) SendRemote(s, std::string(kNormalSequence) + AnsiColor(s.term.textColor, s.term.textBackground));
      break;
    case CodeKind::Colour: SendRemote(s, SetColor(s, piece.foreground, piece.background)); break;
    default: break;
  }
}

}  // namespace

int AnsiColorNumber(int pcColour) {
  int c = pcColour;
  return c >= 0 && c <= 7 ? kAnsiOfPc[c] : c;
}

std::string AnsiColor(int foreground, int background) {
  int fg = foreground;
  int bg = background;
  // A blinking foreground (16-31) or a background of 8-15 sets the blink bit
  // of the PC's attribute; the caller gets the same as SGR 5 instead of a
  // colour number no terminal knows.
  bool blink = false;
  if (fg >= 16 && fg <= 31) {
    fg -= 16;
    blink = true;
  }
  if (bg >= 8 && bg <= 15) {
    bg -= 8;
    blink = true;
  }
  int bold = 0;
  if (fg > 7) {
    fg -= 8;
    bold = 1;
  }
  std::string out = "\x1b[" + std::to_string(bold) + ";" + std::to_string(AnsiColorNumber(fg)) + ";" +
                    std::to_string(AnsiColorNumber(bg) + 10);
  if (blink) out += ";5";
  return out + "m";
}

std::string SetColor(DoorSession& s, int foreground, int background) {
  if (foreground == kKeepColour) return "";
  std::string sequence = AnsiColor(foreground, background);
  LocalColor(s, foreground, background);
  if (!AnsiMode(s)) sequence.clear();
  s.term.textColor = foreground;
  s.term.textBackground = background;
  return sequence;
}

void SendRemote(DoorSession& s, std::string_view text) {
  if (!IsRemote(s)) return;
  CheckCarrier(s);
  RemoteSend(s, text);
}

void PrintLiteral(DoorSession& s, std::string_view text) {
  SendRemote(s, text);
  LocalWrite(s, text);
}

void PrintCoded(DoorSession& s, std::string_view text) {
  DrawStatusLine(s);
  for (std::size_t p = 0; p < text.size();) {
    CodePiece piece = NextCodePiece(text, p);
    switch (piece.kind) {
      case CodeKind::Plain: {
        std::string_view run = text.substr(p, piece.length);
        // Plain text goes straight into the line's queue; the carrier is
        // checked once for the whole text, below.
        if (IsRemote(s)) RemoteSend(s, run);
        LocalWrite(s, run);
        break;
      }
      case CodeKind::Macro: {
        // The value is printed as it is: a caller's name is never run as codes.
        std::string value = ExpandMacro(s, text.substr(p, piece.length));
        SendRemote(s, value);
        LocalWrite(s, value);
        break;
      }
      case CodeKind::At:
      case CodeKind::Dropped: break;
      default: PrintColourCode(s, piece);
    }
    p += piece.length;
  }
  CheckCarrier(s);
}

std::string StripColorCodes(DoorSession& s, std::string_view text) {
  std::string visible;
  for (std::size_t p = 0; p < text.size();) {
    CodePiece piece = NextCodePiece(text, p);
    if (piece.kind == CodeKind::Plain)
      visible.append(text.substr(p, piece.length));
    else if (piece.kind == CodeKind::Macro)
      visible += ExpandMacro(s, text.substr(p, piece.length));
    p += piece.length;
  }
  return visible;
}

namespace {

std::string CenteredText(DoorSession& s, std::string_view text) {
  if (s.term.centerColumn == 0) return std::string(text);
  std::string padded(static_cast<std::size_t>(CenterPad(s)), ' ');
  padded.append(text);
  s.term.centerColumn = 0;
  return padded;
}

}  // namespace

void DoorPrint(DoorSession& s, std::string_view text, const PrintStyle& style) {
  if (style.colour != kKeepColour) SendRemote(s, SetColor(s, style.colour, s.term.textBackground));
  std::string line = CenteredText(s, text);
  if (!s.time.skipTimeCheck) {
    s.time.minutesLeft = MinutesLeft(s);
    TimeWarnings(s, s.time.minutesLeft);
  } else {
    s.time.skipTimeCheck = false;
  }
  PrintCoded(s, line);
  if (style.bell) Beep(s);
  if (style.lineFeeds > 0) NewLines(s, style.lineFeeds);
}

void PrintText(DoorSession& s, std::string_view text, int lineFeeds) {
  PrintCoded(s, CenteredText(s, text));
  if (lineFeeds > 0) NewLines(s, lineFeeds);
}

void ClearScreen(DoorSession& s) {
  s.term.currentWindow = 1;
  SetColor(s, s.term.textColor, s.term.textBackground);  // renews the local attribute only
  if (s.devices.screen) {
    s.devices.screen->SelectWindow(1);
    s.devices.screen->ClearWindow();
  }
  // The form feed clears the screen in a BBS terminal program; an ordinary
  // terminal takes it for a line feed, so an ANSI caller gets the erase and
  // the cursor's way home after it. A plain caller's terminal may know no
  // escape sequences: the form feed alone.
  SendRemote(s, AnsiMode(s) ? "\f\x1b[2J\x1b[H" : "\f");
  DrawStatusLine(s);
}

void GotoXY(DoorSession& s, int row, int column) {
  if (s.caller.graphicsMode != Graphics::Ansi) return;  // colours alone otherwise
  std::string sequence = "\x1b[" + Decimal(row) + ";" + Decimal(column) + "f";
  LocalLocate(s, std::min(row, 23), std::min(column, 80));
  SendRemote(s, sequence);  // the caller gets the position as asked
}

void Beep(DoorSession& s) {
  if (s.caller.pageBell == -1) LocalWrite(s, "\a");
  SendRemote(s, "\a");
}

void CenterNext(DoorSession& s, std::string_view text) {
  double length = static_cast<double>(StripColorCodes(s, text).size());
  s.term.centerColumn = static_cast<int>(RoundDown((80 - length) / 2));
}

int CenterPad(DoorSession& s) {
  int pad = s.term.centerColumn - LocalCursorColumn(s);
  return pad < 0 ? 0 : pad;
}

std::string TrimSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace fenq
