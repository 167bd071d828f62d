/*
 * Negotiates telnet options with two state tables, one for our side and one for the far end's,
 * both indexed by option number. Start moves the proposed options to WantYes, and Receive settles
 * them to Yes or No when the answer comes. Bytes to send are only appended to the string passed
 * in, so whoever calls must put them on the line.
 */
#include "door/line/telnet_options.h"

namespace fenq {

using namespace telnet;

TelnetPolicy DoorTelnetPolicy() {
  TelnetPolicy p;
  p.weWill.set(kEcho);
  p.weWill.set(kSuppressGoAhead);
  p.heMay.set(kSuppressGoAhead);
  // Copied before binary is added, so this policy agrees to binary when asked but does not propose
  // it.
  p.offer = p.weWill;
  p.weWill.set(kBinary);
  p.heMay.set(kBinary);
  return p;
}

void TelnetOptions::Start(std::string& out) {
  for (int o = 0; o < 256; ++o)
    if (policy_.offer[o]) Offer(static_cast<unsigned char>(o), out);
  for (int o = 0; o < 256; ++o)
    if (policy_.request[o]) Request(static_cast<unsigned char>(o), out);
}

void TelnetOptions::Reply(std::string& out, unsigned char verb, unsigned char option) {
  out.push_back(static_cast<char>(kIac));
  out.push_back(static_cast<char>(verb));
  out.push_back(static_cast<char>(option));
}

void TelnetOptions::Offer(unsigned char option, std::string& out) {
  if (us_[option] != State::No) return;
  us_[option] = State::WantYes;
  Reply(out, kWill, option);
}

void TelnetOptions::Request(unsigned char option, std::string& out) {
  if (him_[option] != State::No) return;
  him_[option] = State::WantYes;
  Reply(out, kDo, option);
}

bool TelnetOptions::MayAnswer(Answered& answered, double now) {
  // The while is fixed from its first answer and does not slide: after answers at 0, 1, 2 and 3
  // seconds, a request at 9 is left unanswered, and one at 10 opens a new while and is answered.
  if (answered.count == 0 || now - answered.since >= kWhileSeconds) {
    answered.since = now;
    answered.count = 0;
  }
  if (answered.count >= kAnswersPerWhile) return false;
  ++answered.count;
  return true;
}

void TelnetOptions::Receive(unsigned char verb, unsigned char option, std::string& out, double now) {
  // WILL and WONT speak of the far end's side, DO and DONT of ours.
  bool aboutHim = verb == kWill || verb == kWont;
  bool on = verb == kWill || verb == kDo;
  State& state = aboutHim ? him_[option] : us_[option];
  Answered& answered = aboutHim ? himAnswered_[option] : usAnswered_[option];
  bool agreed = aboutHim ? policy_.heMay[option] : policy_.weWill[option];
  unsigned char yes = aboutHim ? kDo : kWill;
  unsigned char no = aboutHim ? kDont : kWont;

  switch (state) {
    case State::No:
      if (!on) return;  // already off: nothing to say
      if (!MayAnswer(answered, now)) return;
      if (agreed) {
        state = State::Yes;
        Reply(out, yes, option);
      } else {
        Reply(out, no, option);  // refused; the state stays off
      }
      return;
    case State::Yes:
      if (on) return;  // already on
      // Checked before the state changes: switching off without a reply would leave the two ends
      // with different views of the option.
      if (!MayAnswer(answered, now)) return;
      state = State::No;
      Reply(out, no, option);  // the far end may always turn an option off
      return;
    case State::WantYes:
      // The answer to our own request: taken, never answered.
      state = on ? State::Yes : State::No;
      return;
  }
}

}  // namespace fenq
