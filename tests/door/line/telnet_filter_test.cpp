// The telnet filter: what of a client's bytes become keys, what is answered,
// read by read; and two ends negotiating until both fall silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/line/telnet_filter.h"

namespace fenq {
namespace {

using namespace std::string_literals;

// Each string in reads goes to one Take call on the same filter. The keys and replies are what all
// the calls gave joined together, so a case fixes the totals and not which read produced what.
struct FilterCase {
  const char* intent;
  bool offered;  // the door has sent its opening offers first
  std::vector<std::string> reads;
  std::string keys;
  std::string replies;
};

// Two habits of these literals matter when adding a case. A hex escape swallows every hex digit
// after it, so "\xff" and "b" stay separate pieces; written together they would be one oversized
// escape. A string holding a zero byte needs the s suffix, or it would be cut there:
// "\xff\xfd\x00"s keeps all three bytes, while without the s only two would arrive.
const FilterCase kFilterCases[] = {
    {"plain keys pass", true, {"12Q "}, "12Q ", ""},
    {"IAC IAC is the byte 255",
     true,
     {"a\xff\xff"
      "b"},
     "a\xff"
     "b",
     ""},
    {"IAC IAC split between reads", true, {"\xff", "\xff"}, "\xff", ""},
    {"a lone IAC ends a read, its command comes in the next",
     true,
     {"1\xff",
      "\xfd\x01"
      "2"},
     "12",
     ""},
    {"DO ECHO split three ways after the offer: nothing more", true, {"\xff", "\xfd", "\x01"}, "", ""},
    {"DO SGA after the offer: nothing more", true, {"\xff\xfd\x03"}, "", ""},
    {"DO ECHO not offered yet: agreed", false, {"\xff\xfd\x01"}, "", "\xff\xfb\x01"},
    {"DO TERMINAL-TYPE refused", true, {"\xff\xfd\x18"}, "", "\xff\xfc\x18"},
    {"DO BINARY agreed, not offered", true, {"\xff\xfd\x00"s}, "", "\xff\xfb\x00"s},
    {"WILL BINARY agreed", true, {"\xff\xfb\x00"s}, "", "\xff\xfd\x00"s},
    {"WILL SGA: DO SGA", true, {"\xff\xfb\x03"}, "", "\xff\xfd\x03"},
    {"WILL SGA twice: answered once", true, {"\xff\xfb\x03\xff\xfb\x03"}, "", "\xff\xfd\x03"},
    {"WILL NAWS: DONT", true, {"\xff\xfb\x1f"}, "", "\xff\xfe\x1f"},
    {"WONT and DONT of what is off: nothing", true, {"\xff\xfc\x18\xff\xfe\x18\xff\xfc\x03"}, "", ""},
    {"DONT ECHO once it is on: WONT ECHO", true, {"\xff\xfd\x01", "\xff\xfe\x01"}, "", "\xff\xfc\x01"},
    {"DONT ECHO to the offer itself: no answer", true, {"\xff\xfe\x01"}, "", ""},
    {"a subnegotiation with IAC IAC inside never becomes keys",
     true,
     {"a\xff\xfa\x18\x00xterm\xff\xff\xff\xf0"
      "b"s},
     "ab",
     ""},
    {"a subnegotiation split across reads",
     true,
     {"a\xff\xfa\x1f\x00"s, "\x50\x00\x19\xff"s,
      "\xf0"
      "b"},
     "ab",
     ""},
    {"an unclosed subnegotiation ends at the next command",
     true,
     {"\xff\xfa\x18junk\xff\xfd\x18"
      "k"},
     "k",
     "\xff\xfc\x18"},
    {"NOP, GA, AYT and a stray SE are no keys",
     true,
     {"1\xff\xf1"
      "2\xff\xf9"
      "3\xff\xf6\xff\xf0"
      "4"},
     "1234",
     ""},
    {"CR LF is one CR", true, {"\r\n"}, "\r", ""},
    {"CR NUL is one CR", true, {"\r\0"s}, "\r", ""},
    {"CR ends a read, LF comes in the next", true, {"1\r", "\n2"}, "1\r2", ""},
    {"CR ends a read, NUL comes in the next", true, {"\r", "\0"s}, "\r", ""},
    {"two Enters", true, {"\r\n\r\0"s}, "\r\r", ""},
    {"CR CR LF is two CRs", true, {"\r\r\n"}, "\r\r", ""},
    {"a LF on its own is a key", true, {"\n"}, "\n", ""},
    {"CR then IAC IAC: the 255 is data", true, {"\r\xff\xff\n"}, "\r\xff\n", ""},
};

TEST(TelnetFilter, DecodesReadByRead) {
  for (const FilterCase& c : kFilterCases) {
    SCOPED_TRACE(c.intent);
    TelnetFilter f;
    if (c.offered) {
      // The two offers, WILL ECHO and WILL SUPPRESS-GO-AHEAD, are checked here and kept out of
      // replies, which holds only answers. Whether they were made changes the outcome: DO ECHO
      // after the offer accepts it and gets nothing back, while the same bytes without the offer
      // are a fresh request and get WILL ECHO.
      EXPECT_EQ(f.Start(), "\xff\xfb\x01\xff\xfb\x03");
    }
    std::string keys, replies;
    for (const std::string& read : c.reads) {
      // The filter lives through the whole case, so a command cut anywhere must carry over: with
      // "1\xff" first, the next read's "\xfd\x01" completes DO ECHO and only its "2" is a key.
      TelnetFilter::Decoded d = f.Take(read);
      keys += d.keys;
      replies += d.replies;
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(replies, c.replies);
  }
}

TEST(TelnetFilter, TheOffersAreMadeOnce) {
  TelnetFilter f;
  EXPECT_EQ(f.Start(), "\xff\xfb\x01\xff\xfb\x03");
  EXPECT_EQ(f.Start(), "");
  // The client's DO for both options completes the offers; from then on both count as on at the
  // door's end.
  f.Take("\xff\xfd\x01\xff\xfd\x03");
  EXPECT_TRUE(f.options().OnHere(telnet::kEcho));
  EXPECT_TRUE(f.options().OnHere(telnet::kSuppressGoAhead));
}

TEST(TelnetFilter, OutputDoublesEvery255AndReadsBackTheSame) {
  EXPECT_EQ(TelnetEncode("a\xff"
                         "b\xff\xff"),
            "a\xff\xff"
            "b\xff\xff\xff\xff");
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string encoded = TelnetEncode(all);
  // Of the 256 values only 255 is doubled, which makes 257 bytes.
  EXPECT_EQ(encoded.size(), 257u);
  TelnetFilter f;
  EXPECT_EQ(f.Take(encoded).keys, all);  // CR is followed by 0x0E here, not by LF or NUL
}

// The search resumes one byte after each hit. The commands counted here start with 0xff and hold
// it nowhere else, so no two hits can overlap.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(TelnetFilter, AStormOfRequestsIsAnsweredOnlyAFewTimesAWhile) {
  const std::string doEcho = "\xff\xfd\x01", dontEcho = "\xff\xfe\x01";
  const std::string doTerminalType = "\xff\xfd\x18";
  const std::string willEcho = "\xff\xfb\x01", wontEcho = "\xff\xfc\x01";
  const std::string wontTerminalType = "\xff\xfc\x18";
  std::string storm;
  // Each pass adds nine bytes. DO and DONT ECHO undo each other, so each of them is a real change
  // as long as the one before it was answered, and the terminal type is refused anew every time.
  for (int i = 0; i < 1000; ++i) storm += doEcho + dontEcho + doTerminalType;
  TelnetFilter f;
  // All of it at one moment, and split across reads.
  std::string replies = f.Take(storm.substr(0, 1001), 5).replies;
  // The cut at 1001 falls inside a command: 111 passes fill 999 bytes, so the first read ends with
  // the 0xff 0xfd of a DO ECHO and this one begins with its option byte. The second argument is
  // the time in seconds; 5.5 must still fall in the while that began at 5, or more answers would
  // be allowed.
  replies += f.Take(storm.substr(1001), 5.5).replies;
  const int most = TelnetOptions::kAnswersPerWhile;
  // WILL and WONT ECHO draw on one allowance for that option, and the terminal type has its own.
  // That gives twice the allowance in replies of three bytes each.
  EXPECT_EQ(Count(replies, willEcho) + Count(replies, wontEcho), most) << "each change of ECHO answered a few times";
  EXPECT_EQ(Count(replies, wontTerminalType), most) << "the refusal too";
  EXPECT_EQ(replies.size(), 3u * 2 * most) << "and nothing else";
  // Answers to ECHO alternate WILL, WONT from an option that starts off, so ending off needs an
  // even kAnswersPerWhile. An odd value would break this check and also the WILL ECHO expected
  // first in the next while.
  EXPECT_FALSE(f.options().OnHere(telnet::kEcho)) << "the last change answered was a DONT";
  // Later the same requests are answered again, a few times.
  std::string later = f.Take(storm, 5 + TelnetOptions::kWhileSeconds).replies;
  EXPECT_EQ(later.substr(0, 9), willEcho + wontEcho + wontTerminalType);
  EXPECT_EQ(later.size(), 3u * 2 * most);
  // A request that changes nothing is never answered, so it uses up nothing.
  TelnetFilter quiet;
  // ECHO is off in a new filter, so a hundred DONTs change nothing. The DO behind them, at the
  // same moment, must still find the allowance whole.
  std::string offs;
  for (int i = 0; i < 100; ++i) offs += dontEcho;
  EXPECT_EQ(quiet.Take(offs + doEcho, 0).replies, willEcho);
}

// Runs two ends against each other until neither has anything to say.
// Returns the number of rounds, or -1 when they never fell silent.
int Negotiate(TelnetFilter& door, TelnetFilter& client, std::string toClient, std::string toDoor) {
  // Twenty rounds is the ceiling that turns an endless exchange into a failure instead of a hang.
  for (int round = 0; round < 20; ++round) {
    if (toClient.empty() && toDoor.empty()) return round;
    // Both ends take what was said in the round before, and the new replies are swapped in only
    // afterwards. Messages therefore cross as on a real connection, where each end may make an
    // offer before hearing the other's.
    std::string fromClient = client.Take(toClient).replies;
    std::string fromDoor = door.Take(toDoor).replies;
    toClient = fromDoor;
    toDoor = fromClient;
  }
  return -1;
}

TEST(TelnetFilter, AStockClientSettlesIntoCharacterMode) {
  // A client that will send terminal type and window size, wants the far
  // end to echo and both ends to suppress go-aheads, and says so at once.
  TelnetPolicy clientPolicy;
  // Options 24 and 31 are terminal type and window size, the 0x18 and 0x1f of the table above.
  // Since offer and request repeat the full sets, this client opens with all five of its wishes,
  // and the door has to turn down two of them.
  clientPolicy.weWill.set(telnet::kSuppressGoAhead).set(24).set(31);
  clientPolicy.heMay.set(telnet::kEcho).set(telnet::kSuppressGoAhead);
  clientPolicy.offer = clientPolicy.weWill;
  clientPolicy.request = clientPolicy.heMay;
  TelnetFilter client(clientPolicy);
  TelnetFilter door;
  int rounds = Negotiate(door, client, door.Start(), client.Start());
  ASSERT_GE(rounds, 0) << "the two ends never fell silent";
  EXPECT_TRUE(door.options().OnHere(telnet::kEcho));
  EXPECT_TRUE(door.options().OnHere(telnet::kSuppressGoAhead));
  EXPECT_TRUE(door.options().OnThere(telnet::kSuppressGoAhead));
  // The client offered both, but the door refuses them, so they must stay off at the client's end
  // as the door sees it.
  EXPECT_FALSE(door.options().OnThere(24));
  EXPECT_FALSE(door.options().OnThere(31));
  EXPECT_TRUE(client.options().OnThere(telnet::kEcho));
  EXPECT_TRUE(client.options().OnThere(telnet::kSuppressGoAhead));
}

TEST(TelnetFilter, TwoEndsThatRefuseEachOtherStillFallSilent) {
  // Each end offers and asks for everything the other refuses.
  TelnetFilter door;
  TelnetFilter other;  // the same rules: another door
  std::string fromDoor = door.Start();
  std::string fromOther = other.Start();
  // These 512 commands, a WILL and a DO for every option code, are put on the wire by the test and
  // not by the other filter. That end then gets answers to things it never said, and the exchange
  // must still die down.
  for (int o = 0; o < 256; ++o) {
    fromOther += "\xff\xfb"s + static_cast<char>(o);
    fromOther += "\xff\xfd"s + static_cast<char>(o);
  }
  EXPECT_GE(Negotiate(door, other, fromDoor, fromOther), 0);
  EXPECT_TRUE(door.options().OnThere(telnet::kSuppressGoAhead));
  EXPECT_TRUE(other.options().OnThere(telnet::kSuppressGoAhead));
  EXPECT_FALSE(door.options().OnThere(telnet::kEcho)) << "neither end lets the other echo";
}

}  // namespace
}  // namespace fenq
