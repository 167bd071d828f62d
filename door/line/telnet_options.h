#pragma once
// Telnet option negotiation: which options are on at each end, and what to
// answer the far end's WILL, WONT, DO and DONT. Each side of each option is
// off, on, or asked to turn on. A request is answered once (agreed or
// refused) and an answer never, so two ends that both keep these rules
// cannot talk themselves into a loop. (The door never turns an
// option off of its own accord, so it needs no "asked to turn off".)
//
// A far end that breaks those rules can still make the door answer for
// ever: DO ECHO, DONT ECHO, DO ECHO ... each switches the option and is
// answered, and a request the door refuses is refused each time it comes.
// A caller who sends such a storm and reads nothing would have the door
// queue an answer for every request. So each side of each option is
// answered at most kAnswersPerWhile times in kWhileSeconds; what comes
// beyond that is left unanswered and changes nothing, as RFC 1143 advises
// for a request that could only be a loop. No client that means well asks
// about one option more than once or twice in a session.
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
  static constexpr int kAnswersPerWhile = 4;
  static constexpr double kWhileSeconds = 10;

  // One WILL, WONT, DO or DONT from the far end, come at now (monotonic
  // seconds); the reply, if any is due, is appended to out.
  void Receive(unsigned char verb, unsigned char option, std::string& out, double now);

  bool OnHere(unsigned char option) const { return us_[option] == State::Yes; }
  bool OnThere(unsigned char option) const { return him_[option] == State::Yes; }

 private:
  enum class State : std::uint8_t { No, Yes, WantYes };
  // The answers given about one side of one option lately.
  struct Answered {
    double since = 0;  // the start of the while they are counted in
    int count = 0;
  };
  static void Reply(std::string& out, unsigned char verb, unsigned char option);
  // True when one more answer may be given now, and counts it.
  static bool MayAnswer(Answered& answered, double now);

  TelnetPolicy policy_;
  std::array<State, 256> us_{};   // our side of each option
  std::array<State, 256> him_{};  // the far end's side
  std::array<Answered, 256> usAnswered_{};
  std::array<Answered, 256> himAnswered_{};
};

}  // namespace fenq
