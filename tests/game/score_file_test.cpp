#include "game/score_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

#include "tests/game/game_fixture.h"
#include "tests/support/killed_writer.h"

namespace fenq::test {
namespace {

using ScoreFile = GameFixture;

TEST_F(ScoreFile, EmptyFileAndAScoreOfZeroStaysEmpty) {
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  EXPECT_EQ(RecordScore(f, "JOHN SMITH", 0), 0);
  EXPECT_EQ(f.SizeBytes(), 0);
}

TEST_F(ScoreFile, FirstScoreWritesTenRecords) {
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  EXPECT_EQ(RecordScore(f, "JOHN SMITH", 164), 1);
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(TrimBlanks(r[0].PlayerName), "JOHN SMITH");
  EXPECT_EQ(r[0].PlayerScore, 164);
  for (int i = 1; i < 10; ++i) {
    EXPECT_EQ(r[i].PlayerScore, 0);
    EXPECT_EQ(r[i].PlayerName.str(), std::string(41, '\0')) << "an empty rank keeps its zero name";
  }
}

TEST_F(ScoreFile, RecordsAfterTheTenthAreLeftAlone) {
  std::vector<std::pair<std::string, int>> table;
  table.reserve(12);
  for (int i = 0; i < 12; ++i) table.push_back({"P" + std::to_string(i), 1200 - 100 * i});
  WriteScores(table);
  std::string before = dir.Read("Trv1.Dat");
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  EXPECT_EQ(RecordScore(f, "NEW", 1150), 2);
  std::string after = dir.Read("Trv1.Dat");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(650), before.substr(650));
  EXPECT_EQ(ReadScores()[9].PlayerScore, 400);  // 300 dropped off rank 10
}

// A file of one to nine records is taken as a table whose missing ranks are
// empty: the score is saved, never silently lost.
TEST_F(ScoreFile, ShortFileHasEmptyRanksAtItsEnd) {
  WriteScores({{"A", 300}, {"B", 200}, {"C", 100}});
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  EXPECT_EQ(RecordScore(f, "NEW", 50), 4);
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[3].PlayerScore, 50);
  EXPECT_EQ(r[2].PlayerScore, 100);
}

TEST_F(ScoreFile, AnExistingFileIsFoundInAnyCase) {
  dir.Write("TRV1.DAT", "");
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  RecordScore(f, "A", 10);
  EXPECT_EQ(dir.Read("TRV1.DAT").size(), 650u);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "no second score file beside the first";
}

// A score file too large to be a table (a sparse one here) is not replaced
// by a table built as if it were empty.
TEST_F(ScoreFile, AFileThatCannotBeReadWholeIsNotSavedOver) {
  dir.Write("Trv1.Dat", "");
  const auto size = static_cast<std::uintmax_t>(kLargestInputFile) + 1;
  std::filesystem::resize_file(dir / "Trv1.Dat", size);
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  EXPECT_EQ(RecordScore(f, "NEW", 500), kScoreNotSaved);
  EXPECT_EQ(std::filesystem::file_size(dir / "Trv1.Dat"), size);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save stopped at any step (a kill, a crash) leaves the table as it was or
// as the save makes it, never a mix of the two; the next save clears away
// whatever the stopped one left beside the file.
TEST_F(ScoreFile, ASaveKilledAtAnyStepLeavesTheOldTableOrTheNewOne) {
  std::vector<std::pair<std::string, int>> table;
  table.reserve(10);
  for (int i = 0; i < 10; ++i) table.push_back({"P" + std::to_string(i + 1), 1000 - 100 * i});
  WriteScores(table);
  const std::string before = dir.Read("Trv1.Dat");
  TopTen old;
  for (int i = 0; i < 10; ++i) old[i] = ScoreRecord::FromBytes(before.substr(65 * i, 65));
  std::string after;
  for (const ScoreRecord& r : InsertAtRank(old, 2, "NEW", 950)) after += r.ToBytes();

  int kills = 0;
  for (int n = 1; n < 100; ++n) {
    dir.Write("Trv1.Dat", before);
    std::optional<WriteStep> step = RunKilledAtStep(n, [] {
      RecordFile f;
      OpenScoreFile(f);
      RecordScore(f, "NEW", 950);
    });
    const std::string now = dir.Read("Trv1.Dat");
    const char* at = step ? StepName(*step) : "none";
    EXPECT_TRUE(now == before || now == after) << "killed at step " << n << " (" << at << ")";
    if (!step) {
      EXPECT_EQ(now, after);
      break;
    }
    ++kills;
    RecordFile next;
    ASSERT_TRUE(OpenScoreFile(next));
    RecordScore(next, "LOW", 1);  // ranks nowhere, but saves under the lock all the same
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"Trv1.Dat"}) << "after a kill at step " << n;
  }
  EXPECT_GT(kills, 0);
}

// Lines of /proc/locks that wait for a lock on path, a file or a folder ("->" entries).
int WaitersOn(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  std::ifstream locks("/proc/locks");
  if (!locks) return -1;
  // /proc/locks names a file as major:minor:inode, the device numbers in hex;
  // the inode alone may stand for a file on another file system.
  std::ostringstream tail;
  tail << " " << std::hex << std::setw(2) << std::setfill('0') << major(st.st_dev) << ":" << std::setw(2)
       << minor(st.st_dev) << ":" << std::dec << st.st_ino << " ";
  int n = 0;
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(tail.str()) != std::string::npos) ++n;
  return n;
}

// Two nodes of the BBS save their scores into the one file at the same
// moment: neither save may be lost.
TEST_F(ScoreFile, TwoNodesSavingAtOnceBothRank) {
  // The test holds the lock while both nodes start, so both are inside
  // their save, waiting on the lock, before either may go on.
  auto lock = std::make_unique<FolderLock>(dir.path(), FileLock::Mode::Exclusive);
  ASSERT_TRUE(lock->locked());

  pid_t nodes[2];
  for (int node = 0; node < 2; ++node) {
    nodes[node] = fork();
    ASSERT_GE(nodes[node], 0);
    if (nodes[node] == 0) {
      RecordFile f;
      if (!OpenScoreFile(f)) _exit(3);
      // Five saves each, interleaving with the other node's.
      for (int i = 0; i < 5; ++i)
        if (RecordScore(f, "NODE " + std::to_string(node + 1), static_cast<float>(1000 + 10 * i + node)) == 0) _exit(4);
      _exit(0);
    }
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int waiting = 0;
  while ((waiting = WaitersOn(dir.path())) >= 0 && waiting < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  if (waiting >= 0) {
    EXPECT_EQ(waiting, 2) << "both nodes should be waiting on the lock at once";
  }
  lock.reset();

  for (pid_t pid : nodes) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  int expected[] = {1041, 1040, 1031, 1030, 1021, 1020, 1011, 1010, 1001, 1000};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(r[i].PlayerScore, expected[i]) << "rank " << i + 1;
    EXPECT_EQ(TrimBlanks(r[i].PlayerName), expected[i] % 2 ? "NODE 2" : "NODE 1");
  }
}

TEST_F(ScoreFile, ReaderWaitsForASaveInProgress) {
  WriteScores({{"A", 300}});
  auto lock = std::make_unique<FolderLock>(dir.path(), FileLock::Mode::Exclusive);
  pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    RecordFile f;
    OpenScoreFile(f);
    TopTen t = ReadTopTen(f);
    // Sees the table as the save left it, never the one before it.
    _exit(t[0].PlayerScore == 500 && t[1].PlayerScore == 300 ? 0 : 1);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int waiting = 0;
  while ((waiting = WaitersOn(dir.path())) >= 0 && waiting < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  // The save, done by hand under the held lock.
  TopTen t = InsertAtRank(TopTen{ScoreRecord::FromBytes(dir.Read("Trv1.Dat"))}, 1, "B", 500);
  std::string table;
  for (const ScoreRecord& r : t) table += r.ToBytes();
  ASSERT_TRUE(ReplaceFileAtomically(dir / "Trv1.Dat", table));
  lock.reset();
  int status = 0;
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace fenq::test
