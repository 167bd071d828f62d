// How a session ends when its line goes: the closing stays local and takes no
// pauses, so the drop file is back long before a host that saw the hang-up
// gives up on the door. A sysop's F8 still closes at the normal pace.
#include <gtest/gtest.h>

#include <functional>

#include "door/session/close_door.h"
#include "door/sysop/sysop_keys.h"
#include "door/terminal/input.h"
#include "door/terminal/output.h"
#include "platform/console/keyboard.h"
#include "tests/door/doorin_fixture.h"

namespace fenq::test {
namespace {

// One fresh session per case of a table.
class LineLossTest : public DoorInFixture {
 public:
  void TestBody() override {}
  using DoorInFixture::Ends;
  using DoorInFixture::line;
  using DoorInFixture::LocalShows;
  using DoorInFixture::LocalText;
  using DoorInFixture::Remote;
  using DoorInFixture::s;
  using DoorInFixture::Seconds;
};

struct EndCase {
  const char* intent;
  bool remote;
  std::function<void(LineLossTest&)> end;
  bool pauses;      // the closing waits between its dots
  bool callerSees;  // the closing text goes to the caller too
};

TEST(LineLoss, ClosingPaceByTheWayTheSessionEnds) {
  const EndCase cases[] = {
      {"carrier drop found by a send", true,
       [](LineLossTest& t) {
         t.line.carrier = false;
         SendRemote(t.s, "x");
       },
       false, false},
      {"carrier drop found by a key poll", true,
       [](LineLossTest& t) {
         t.line.carrier = false;
         GetKey(t.s);
       },
       false, false},
      {"sysop's F8 on a remote caller", true,
       [](LineLossTest& t) {
         double deadline = 0;
         SysopKey(t.s, ExtendedKey(scan::F8), deadline);
       },
       true, true},
      {"sysop's F8 in a local session", false,
       [](LineLossTest& t) {
         double deadline = 0;
         SysopKey(t.s, ExtendedKey(scan::F8), deadline);
       },
       true, false},
  };
  for (const EndCase& c : cases) {
    LineLossTest t;
    if (c.remote) t.Remote();
    double start = t.Seconds();
    EXPECT_TRUE(t.Ends([&] { c.end(t); })) << c.intent;
    double took = t.Seconds() - start;
    if (c.pauses)
      EXPECT_GE(took, 2) << c.intent;
    else
      EXPECT_LT(took, 0.5) << c.intent;
    EXPECT_TRUE(t.LocalShows("Closing Door . . . Click!")) << c.intent << "\n" << t.LocalText();
    EXPECT_EQ(t.line.sent.find("Click!") != std::string::npos, c.callerSees) << c.intent;
    EXPECT_EQ(t.LocalShows("Carrier Dropped..."), !c.pauses) << c.intent;
  }
}

}  // namespace
}  // namespace fenq::test
