#pragma once
// The local keyboard as the PC gave it: "" for no key, one character, or
// character 0 + the PC scan code for an extended key.
#include <poll.h>

#include <string>
#include <string_view>

namespace fenq {

namespace scan {
constexpr char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr char Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
constexpr char AltX = 45, AltN = 49;
}  // namespace scan

inline std::string ExtendedKey(char scanCode) { return std::string(1, '\0') + scanCode; }
// Scan code of Alt + letter, 0 when there is none.
char AltLetterScanCode(char letter);

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One non-blocking look: a key, or "" when none is there.
  virtual std::string PollKey() = 0;
  // File descriptor to wait on for keys, -1 when there is none.
  virtual int fd() const { return -1; }
  // What a wait that watched fd() found there (poll()'s revents for it). A
  // wait that found nothing has just looked, so until the next wait PollKey
  // takes its word and reads nothing new: a key typed meanwhile ends that
  // next wait at once, as the wait watches fd() too.
  virtual void Waited(short revents) { (void)revents; }
  // Keys may have come with nobody watching (a wait that left the keyboard
  // out): the next PollKey looks for itself.
  virtual void Unwatched() {}
};

// Turns the bytes a terminal sends into PC keys (escape sequences of the
// function, cursor and editing keys; ESC + letter as Alt + letter).
class KeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // Next complete key, or "" when none is ready. With flush, a pending
  // incomplete escape sequence is given up: a lone ESC becomes character 27.
  std::string Next(bool flush);
  bool pending() const { return !buffer_.empty(); }

 private:
  std::string buffer_;
};

// Reads a terminal file descriptor that the caller has put into raw mode.
class TerminalKeyboard final : public Keyboard {
 public:
  explicit TerminalKeyboard(int fd) : fd_(fd) {}
  std::string PollKey() override;
  // -1 once a wait has found the terminal closed (the sysop's window gone):
  // a closed terminal is always "ready", and waiting on it would spin.
  int fd() const override { return closed_ ? -1 : fd_; }
  void Waited(short revents) override;
  void Unwatched() override { quiet_ = false; }

 private:
  int fd_;
  KeyDecoder decoder_;
  bool quiet_ = false;   // the last wait saw no input, and none was read since
  bool closed_ = false;  // what was typed before the close is still read
};

class NoKeyboard final : public Keyboard {
 public:
  std::string PollKey() override { return ""; }
};

}  // namespace fenq
