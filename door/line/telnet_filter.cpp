#include "door/line/telnet_filter.h"

namespace fenq {

using namespace telnet;

std::string TelnetFilter::Start() {
  std::string out;
  options_.Start(out);
  return out;
}

TelnetFilter::Decoded TelnetFilter::Take(std::string_view bytes, double now) {
  Decoded out;
  for (unsigned char b : bytes) {
    switch (state_) {
      case State::Data:
        if (b == kIac) {
          state_ = State::Command;
        } else if (afterCr_ && (b == '\n' || b == '\0')) {
          afterCr_ = false;  // the second half of an Enter
        } else {
          afterCr_ = b == '\r';
          out.keys.push_back(static_cast<char>(b));
        }
        break;
      case State::Command: Command(b, out); break;
      case State::Option:
        options_.Receive(verb_, b, out.replies, now);
        state_ = State::Data;
        break;
      case State::Sub:
        if (b == kIac) state_ = State::SubCommand;
        break;
      case State::SubCommand:
        if (b == kSe) {
          state_ = State::Data;
        } else if (b == kIac) {
          state_ = State::Sub;  // a 255 inside the subnegotiation's data
        } else {
          // A client that never closed its subnegotiation: this command ends
          // it, so the keys after it are not swallowed.
          Command(b, out);
        }
        break;
    }
  }
  return out;
}

void TelnetFilter::Command(unsigned char b, Decoded& out) {
  if (b == kIac) {
    afterCr_ = false;
    out.keys.push_back(static_cast<char>(kIac));
    state_ = State::Data;
  } else if (b >= kWill && b <= kDont) {
    verb_ = b;
    state_ = State::Option;
  } else if (b == kSb) {
    state_ = State::Sub;
  } else {
    state_ = State::Data;  // NOP, GA, AYT, a stray SE ...: nothing for the door
  }
}

std::string TelnetEncode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    out.push_back(c);
    if (static_cast<unsigned char>(c) == kIac) out.push_back(c);
  }
  return out;
}

}  // namespace fenq
