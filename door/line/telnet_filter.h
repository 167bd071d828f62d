#pragma once
// A telnet line's bytes, both ways. Input: the caller's data with the telnet
// commands taken out, as a state machine fed one read at a time, so a
// command or a CR LF split between two reads is still one. Output: the
// door's bytes with every 255 doubled, so none is taken for a command.
#include <string>
#include <string_view>

#include "door/line/telnet_options.h"

namespace fenq {

class TelnetFilter {
 public:
  explicit TelnetFilter(TelnetPolicy policy = DoorTelnetPolicy()) : options_(policy) {}

  // The opening proposals of the policy; for the door's, IAC WILL ECHO and
  // IAC WILL SUPPRESS-GO-AHEAD, which take a stock client out of line mode.
  // Sent at the start, and only on a line declared telnet; a second call
  // proposes nothing again.
  std::string Start();

  struct Decoded {
    std::string keys;     // the caller's data bytes
    std::string replies;  // negotiation answers to send to the caller
  };
  // One read's bytes. IAC IAC is the data byte 255. WILL, WONT, DO and DONT
  // with their option, a subnegotiation from IAC SB to IAC SE (an IAC IAC
  // inside it included) and the other commands (NOP, GA, AYT ...) never
  // become keys. CR LF and CR NUL are one CR, which is passed on at once:
  // the LF or NUL may come in the next read and is dropped then. now is
  // when the bytes came (monotonic seconds), for the answers' loop guard
  // (door/line/telnet_options.h).
  Decoded Take(std::string_view bytes, double now = 0);

  const TelnetOptions& options() const { return options_; }

 private:
  enum class State { Data, Command, Option, Sub, SubCommand };
  void Command(unsigned char b, Decoded& out);

  TelnetOptions options_;
  State state_ = State::Data;
  unsigned char verb_ = 0;
  bool afterCr_ = false;
};

// The door's bytes for a telnet line: every byte 255 doubled.
std::string TelnetEncode(std::string_view bytes);

}  // namespace fenq
