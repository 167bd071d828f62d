#pragma once
// The utility's screen and keyboard: an 80 x 25 colour text screen written at
// a cursor in the current colours, and one keyboard poll at a time. A thin
// layer on the platform's ScreenModel; every poll and pause shows what
// changed through the console renderer, when there is one.
#include <cstdint>
#include <string>
#include <string_view>

namespace fenq {

class Clock;
class ConsoleRenderer;
class Keyboard;
class ScreenModel;

// The devices the utility talks to. Tests hand in fakes; main() the real
// ones. renderer may be null (tests).
struct ConfigDevices {
  Clock* clock = nullptr;
  Keyboard* keyboard = nullptr;
  ScreenModel* screen = nullptr;
  ConsoleRenderer* renderer = nullptr;
};

// What one keyboard poll gives: "" for none, one character, or character 0
// followed by the PC scan code.
using KeyString = std::string;

namespace key {
constexpr char Enter = 13, Esc = 27, Backspace = 8;
}  // namespace key

// The attribute byte a colour pair is shown with. The PC's colour text mode
// has eight backgrounds: with blinking enabled the top attribute bit makes a
// cell blink, so backgrounds 8-15 show as their dim twins 0-7. The highlight
// pair 1 on 15 is thus blue on light grey, clearly apart from the white on
// blue menu bar around it, and never blinks.
constexpr std::uint8_t CellAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 0x07) << 4) | (foreground & 0x0F));
}

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  // How long one step of an animation waits.
  static constexpr int kPauseMs = 5;
  // How long a key wait blocks between two polls.
  static constexpr int kKeyWaitMs = 50;

  explicit TextScreen(const ConfigDevices& devices);

  // All cells blank in the current colours, the cursor to row 1, column 1.
  void Clear();
  void SetColor(int foreground, int background);
  // Leaves the background as it is.
  void SetForeground(int foreground);
  void Locate(int row, int column);
  // Writes at the cursor; the cursor advances and wraps after column 80.
  // Every byte is drawn as its code-page-437 glyph, control characters too.
  void Write(std::string_view text);
  // Write, then the cursor goes to column 1 of the next row. Text that ends
  // exactly in column 80 advances one row only.
  void WriteLine(std::string_view text);
  // Locate + Write, and Locate + WriteLine.
  void WriteAt(int row, int column, std::string_view text);
  void WriteLineAt(int row, int column, std::string_view text);

  // One poll without waiting.
  KeyString PollKey();
  // Blocks (without spinning) until the keyboard gives a key.
  KeyString WaitKey();
  // One animation pause.
  void Pause();
  // Shows what changed on the console.
  void Present();

  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  ScreenModel& model() { return *devices_.screen; }

 private:
  void NewLine();
  void SyncCursor();

  ConfigDevices devices_;
  int foreground_ = 7;
  int background_ = 0;
  int row_ = 1;
  // 81 after a glyph in column 80: the wrap waits for the next glyph.
  int column_ = 1;
};

// The upper-case form of a key (ASCII letters only).
KeyString UpperKey(const KeyString& k);
inline bool Contains(const KeyString& k, char c) { return k.find(c) != std::string::npos; }

}  // namespace fenq
