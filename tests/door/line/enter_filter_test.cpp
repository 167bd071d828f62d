// Enter as one key: the LF or NUL that telnet clients, newline-mode
// terminals and some hosts send after the CR of an Enter is dropped when it
// comes in the same burst, and only then.
#include "door/line/enter_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/support/fakes/fake_clock.h"
#include "tests/support/fakes/fake_line.h"

namespace fenq {
namespace {

struct Burst {
  std::string bytes;
  double secondsAfterThePrevious;
};

struct Case {
  const char* intent;
  std::vector<Burst> bursts;
  std::string keys;  // what the door reads
};

TEST(EnterFilter, DropsTheSecondByteOfAnEnterOnly) {
  using namespace std::string_literals;
  const Case cases[] = {
      {"CR LF in one burst is one Enter", {{"\r\n", 0}}, "\r"},
      {"CR NUL likewise", {{"\r\0"s, 0}}, "\r"},
      {"a CR alone is Enter", {{"\r", 0}}, "\r"},
      {"a LF alone is a key", {{"\n", 0}}, "\n"},
      {"a NUL alone is a key", {{"\0"s, 0}}, "\0"s},
      {"a LF before the CR stays", {{"\n\r", 0}}, "\n\r"},
      {"two Enters in one burst", {{"\r\n\r\n", 0}}, "\r\r"},
      {"CR CR LF: two Enters", {{"\r\r\n", 0}}, "\r\r"},
      {"only the byte right after the CR", {{"\r\n\n", 0}}, "\r\n"},
      {"keys around an Enter", {{"1\r\n2", 0}}, "1\r2"},
      {"a slow line brings the LF in a read of its own", {{"\r", 0}, {"\n", 0.004}}, "\r"},
      {"a LF a second after the CR is a key of its own", {{"\r", 0}, {"\n", 1.0}}, "\r\n"},
      {"a key between them ends the burst's Enter", {{"\r", 0}, {"x\n", 0.004}}, "\rx\n"},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    FakeLine line;
    EnterFilter filter(line, clock);
    std::string keys;
    for (const Burst& b : c.bursts) {
      clock.AdvanceSeconds(b.secondsAfterThePrevious);
      line.incoming += b.bytes;
      filter.Wake(0, 0);  // the door's wait: the burst is taken in as it comes
      while (filter.ReceiveCount() > 0) keys += filter.Receive(1);
    }
    EXPECT_EQ(keys, c.keys) << c.intent;
  }
}

TEST(EnterFilter, OutputPassesUntouched) {
  using namespace std::string_literals;
  FakeClock clock;
  FakeLine line;
  EnterFilter filter(line, clock);
  filter.Send("a\r\nb\r\0c"s);
  EXPECT_EQ(line.sent, "a\r\nb\r\0c"s);
}

}  // namespace
}  // namespace fenq
