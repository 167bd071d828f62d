#pragma once
// The game on fake devices: a remote session on a fake caller's line (every
// byte the game sends is kept), the game's two windows on an 80 x 25 screen
// model, a fake clock that waits by moving on, and a keyboard whose keys come
// at given times of that clock. Each test runs in a folder of its own, since
// the game opens its files by bare name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "door/record/door_session.h"
#include "door/record/session_end.h"
#include "game/game_state.h"
#include "game/question_record.h"
#include "game/score_record.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "platform/random.h"
#include "tests/support/door_test_session.h"
#include "tests/support/fakes/fake_line.h"
#include "tests/support/pty_harness.h"
#include "tests/support/vt_screen.h"

namespace fenq::test {

// Thrown when the game still waits long after the last scripted key: a test
// that forgot a key fails instead of hanging.
struct ScriptExhausted {};

class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(const Clock& clock) : clock_(clock) {}

  // key becomes available once the clock reads at least hh:mm:ss.
  void At(int hour, int minute, double second, std::string key, std::function<void()> onTaken = {}) {
    keys_.push_back({hour * 3600.0 + minute * 60.0 + second, std::move(key), std::move(onTaken)});
  }
  // Available at once (from the time of the key before it).
  void Type(std::string key, std::function<void()> onTaken = {}) {
    double at = keys_.empty() ? 0 : keys_.back().at;
    keys_.push_back({at, std::move(key), std::move(onTaken)});
  }

  std::string PollKey() override {
    double now = clock_.SecondsSinceMidnight();
    if (keys_.empty()) {
      if (now > lastAt_ + 3600) throw ScriptExhausted{};
      return "";
    }
    if (keys_.front().at > now) return "";
    Key k = std::move(keys_.front());
    keys_.pop_front();
    lastAt_ = now;
    taken.push_back(now);
    if (k.onTaken) k.onTaken();
    return k.key;
  }
  bool empty() const { return keys_.empty(); }
  // When the next key falls due (-1 when none is left).
  double NextDue() const { return keys_.empty() ? -1 : keys_.front().at; }
  std::vector<double> taken;  // clock time at which each key was handed out

 private:
  struct Key {
    double at;
    std::string key;
    std::function<void()> onTaken;
  };
  const Clock& clock_;
  std::deque<Key> keys_;
  double lastAt_ = 0;
};

// A question whose right answer is correct; answers 3 to 5 are given only
// when answers says so.
inline QuestionRecord MakeQuestion(const std::string& text, int correct, int answers = 4,
                                   const std::string& episode = "") {
  QuestionRecord q;
  q.Episode = episode;
  q.QuestionText = text;
  q.CorrectAnswer = static_cast<std::int16_t>(correct);
  for (int n = 1; n <= answers && n <= 5; ++n) q.Answer(n) = "Answer " + std::to_string(n) + " of " + text;
  return q;
}

class GameFixture : public DoorTestSession {
 protected:
  GameFixture() : keyboard(clock) {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    s.devices.keyboard = &keyboard;
    // A key ends a wait when it falls due, as a real key ends a poll.
    clock.WakeWhenDue([this] { return keyboard.NextDue(); });
    Remote();
    s.line.comName = "COM0:";  // no serial port to hand back at the end
    s.setup.boardName = "FENQ Test BBS";
    s.caller.userName = "JOHN SMITH";
    s.setup.doorName = "Fenquarrow Trivia";
    s.time.endMinute = 23 * 60;  // time enough for any test
  }
  ~GameFixture() override { std::filesystem::current_path(saved_); }

  void WriteQuestions(const std::vector<QuestionRecord>& records, std::string_view extra = "") {
    std::string bytes;
    for (const QuestionRecord& q : records) bytes += q.ToBytes();
    bytes += extra;
    dir.Write("FTRV1.DAT", bytes);
  }

  void WriteScores(const std::vector<std::pair<std::string, int>>& table) {
    std::string bytes;
    for (const auto& [name, score] : table) {
      ScoreRecord r;
      r.PlayerName = name;
      r.PlayerScore = score;
      bytes += r.ToBytes();
    }
    dir.Write("Trv1.Dat", bytes);
  }

  std::vector<ScoreRecord> ReadScores() const {
    std::string bytes = dir.Read("Trv1.Dat");
    std::vector<ScoreRecord> out;
    for (std::size_t at = 0; at + ScoreRecord::kSize <= bytes.size(); at += ScoreRecord::kSize)
      out.push_back(ScoreRecord::FromBytes(bytes.substr(at, ScoreRecord::kSize)));
    return out;
  }

  static int Count(std::string_view haystack, std::string_view needle) {
    int n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
  }

  TempDir dir;
  ScriptedKeyboard keyboard;
  GameState g;

 private:
  std::filesystem::path saved_;
};

}  // namespace fenq::test
