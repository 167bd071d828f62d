#pragma once
// Telnet option negotiation: which options are on at each end, and what to
// answer the far end's WILL, WONT, DO and DONT. Each side of each option is
// off, on, or asked to turn on. A request is answered once (agreed or
// refused) and an answer never, so two ends that both keep these rules
// cannot talk themselves into a loop. (The door never turns an
// option off of its own accord, so it needs no "asked to turn off".)
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace fenq {

namespace telnet {
inline constexpr unsigned char kSe = 240;  // end of a subnegotiation
inline constexpr unsigned char kNop = 241;
inline constexpr unsigned char kSb = 250;    // start of a subnegotiation
inline constexpr unsigned char kWill = 251;  // the sender will do an option (or does it)
inline constexpr unsigned char kWont = 252;
inline constexpr unsigned char kDo = 253;  // the sender asks the receiver to do it
inline constexpr unsigned char kDont = 254;
inline constexpr unsigned char kIac = 255;  // "interpret as command"

inline constexpr unsigned char kBinary = 0;  // 8-bit data, no CR NUL after a CR
inline constexpr unsigned char kEcho = 1;    // the end that does it echoes what the other types
inline constexpr unsigned char kSuppressGoAhead = 3;
}  // namespace telnet

// The options one end agrees to (those it will do itself, those it lets the
// far end do), and those it proposes at the start.
struct TelnetPolicy {
  std::bitset<256> weWill;
  std::bitset<256> heMay;
  std::bitset<256> offer;    // IAC WILL at the start
  std::bitset<256> request;  // IAC DO at the start
};

// The door's: it offers to echo the caller's keys itself and to send no
// go-aheads, which takes a stock client out of line mode; the caller may
// suppress go-aheads too. Binary is agreed both ways when the client asks
// (an 8-bit client, or one that asks for the code page's high half): the
// door's bytes are 8-bit anyway, and a client's CR alone is Enter as well.
// Anything else either end asks for is refused.
TelnetPolicy DoorTelnetPolicy();

class TelnetOptions {
 public:
  explicit TelnetOptions(TelnetPolicy policy) : policy_(policy) {}

  // The policy's proposals: Offer for each option to offer, then Request
  // for each to request.
  void Start(std::string& out);
  // Asks to turn one of our own options on (IAC WILL option), unless it is
  // on or asked for already; the bytes to send are appended to out.
  void Offer(unsigned char option, std::string& out);
  // Asks the far end to turn one of its options on (IAC DO option).
  void Request(unsigned char option, std::string& out);
  // One WILL, WONT, DO or DONT from the far end; the reply, if any is due,
  // is appended to out.
  void Receive(unsigned char verb, unsigned char option, std::string& out);

  bool OnHere(unsigned char option) const { return us_[option] == State::Yes; }
  bool OnThere(unsigned char option) const { return him_[option] == State::Yes; }

 private:
  enum class State : std::uint8_t { No, Yes, WantYes };
  static void Reply(std::string& out, unsigned char verb, unsigned char option);

  TelnetPolicy policy_;
  std::array<State, 256> us_{};   // our side of each option
  std::array<State, 256> him_{};  // the far end's side
};

}  // namespace fenq
