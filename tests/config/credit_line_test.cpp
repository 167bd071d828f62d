#include "config/credit_line.h"

#include <vector>

#include "tests/config/config_fixture.h"

namespace fenq::test {
namespace {

// Takes a picture of the animated row at every pause.
class PauseCamera final : public Clock {
 public:
  explicit PauseCamera(const ScreenModel& model) : model_(model) {}
  LocalTime Now() const override { return {}; }
  double MonotonicSeconds() const override { return 0; }
  void WaitForFds(const int*, int count, int timeoutMs) override {
    EXPECT_EQ(count, 0) << "a pause waits on nothing";
    waitedMs += timeoutMs;
    std::vector<Cell> row;
    for (int c = 1; c <= 80; ++c) row.push_back(model_.At(kRow, c));
    shots.push_back(row);
  }
  static constexpr int kRow = 18;
  std::vector<std::vector<Cell>> shots;
  int waitedMs = 0;

 private:
  const ScreenModel& model_;
};

constexpr CreditColours kColours{13, 11, 3, 1};
constexpr std::string_view kText = "ABCDEFGHIJ";  // ten characters
constexpr int kColumn = 10;

class CreditLineTest : public ::testing::Test {
 protected:
  CreditLineTest() : camera(model), screen({&camera, &keys, &model, nullptr}) {}

  KeyString Run() { return AnimateCreditLine(screen, kText, kColours, "", PauseCamera::kRow, kColumn); }

  // The colours of the text's cells in a picture, one letter per cell:
  // b base, s spark, t tail.
  static std::string Colours(const std::vector<Cell>& row) {
    std::string out;
    for (std::size_t i = 0; i < kText.size(); ++i) {
      const Cell& cell = row[kColumn - 1 + i];
      EXPECT_EQ(cell.ch, static_cast<std::uint8_t>(kText[i]));
      std::uint8_t a = cell.attr;
      out += a == A(13, 1) ? 'b' : a == A(11, 1) ? 's' : a == A(3, 1) ? 't' : '?';
    }
    return out;
  }

  ScreenModel model;
  ScriptKeyboard keys;
  PauseCamera camera;
  TextScreen screen;
};

TEST_F(CreditLineTest, TheSparkRunsRightWithItsTrailingCharacterFlashing) {
  keys.Empty(1).Key("x");  // polled in the third step
  EXPECT_EQ(Run(), "x");
  ASSERT_EQ(camera.shots.size(), 9u);
  const char* expected[] = {
      "sssbbbbbbb", "tssbbbbbbb", "tssbbbbbbb",  // step 1 (no poll)
      "bsssbbbbbb", "btssbbbbbb", "btssbbbbbb",  // step 2
      "bbsssbbbbb", "bbtssbbbbb", "bbtssbbbbb",  // step 3: the key read here ends it
  };
  for (std::size_t i = 0; i < camera.shots.size(); ++i) EXPECT_EQ(Colours(camera.shots[i]), expected[i]) << i;
  // Ends with the whole line in its base colour.
  for (std::size_t i = 0; i < kText.size(); ++i) EXPECT_EQ(model.At(18, kColumn + static_cast<int>(i)).attr, A(13, 1));
  EXPECT_EQ(camera.waitedMs, 9 * TextScreen::kPauseMs);
}

TEST_F(CreditLineTest, OnTheWayBackTheTailIsTheSparksLastCharacter) {
  // Forward polls come in steps 2 to 9 and at the turn (i = 10); the steps
  // back at i = 9 and i = 8 poll next.
  keys.Empty(10).Key("x");
  EXPECT_EQ(Run(), "x");
  const auto& shots = camera.shots;
  ASSERT_EQ(shots.size(), 33u);
  EXPECT_EQ(Colours(shots[27]), "bbbbbbbbss");  // back at 9: characters 9 and 10
  EXPECT_EQ(Colours(shots[28]), "bbbbbbbbss");  // character 11 does not exist
  EXPECT_EQ(Colours(shots[30]), "bbbbbbbsss");  // back at 8
  EXPECT_EQ(Colours(shots[31]), "bbbbbbbsst");
}

TEST_F(CreditLineTest, AKeyReadWhereTheSweepTurnsIsLost) {
  struct Case {
    const char* intent;
    int emptyPolls;
  } cases[] = {
      {"at the right end", 8},
      {"at the left end", 8 + 1 + 9},
  };
  for (const Case& c : cases) {
    ScreenModel m;
    ScriptKeyboard k;
    PauseCamera cam(m);
    TextScreen t({&cam, &k, &m, nullptr});
    k.Empty(c.emptyPolls).Key("lost").Key("taken");
    EXPECT_EQ(AnimateCreditLine(t, kText, kColours, "", 18, kColumn), "taken") << c.intent;
  }
}

TEST_F(CreditLineTest, ClearFirstClearsTheScreenInAnyCase) {
  model.Put(1, 1, 'z', 0x4F);
  keys.Key("k");
  AnimateCreditLine(screen, kText, kColours, "N", 18, kColumn);
  EXPECT_EQ(model.At(1, 1).ch, 'z');
  keys.Key("k");
  AnimateCreditLine(screen, kText, kColours, "y", 18, kColumn);
  EXPECT_EQ(model.At(1, 1).ch, ' ');
}

}  // namespace
}  // namespace fenq::test
