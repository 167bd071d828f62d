#include "game/score_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "tests/game/game_fixture.h"
#include "tests/support/killed_writer.h"
#include "tests/support/lock_waiters.h"

namespace fenq::test {
namespace {

using ScoreFile = GameFixture;

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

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

// The table and its lock file, as a sysop copied them in from DOS.
TEST_F(ScoreFile, AnExistingFileIsFoundInAnyCase) {
  dir.Write("TRV1.DAT", "");
  dir.Write("trv1.lck", "");
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  RecordScore(f, "A", 10);
  EXPECT_EQ(dir.Read("TRV1.DAT").size(), 650u);
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"TRV1.DAT", "trv1.lck"}))
      << "no second score file or lock file beside the first";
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

// A save stopped at any step (a kill, a crash) leaves the table as it was or
// as the save makes it, never a mix of the two; the next door's start
// clears away whatever the stopped one left beside the file, and the next
// save goes on from the table as it stands.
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

  int kills = KillAtEveryStep([&] { dir.Write("Trv1.Dat", before); },
                              [] {
                                RecordFile f;
                                OpenScoreFile(f);
                                RecordScore(f, "NEW", 950);
                              },
                              [&](WriteStep, const std::string& at) {
                                const std::string now = dir.Read("Trv1.Dat");
                                EXPECT_TRUE(now == before || now == after) << at;
                                const std::vector<std::string> clean{"Trv1.Dat", "Trv1.Lck"};
                                RemoveStaleScoreTemporaries();
                                EXPECT_EQ(FolderEntries(dir.path()), clean) << "at the start after a kill, " << at;
                                EXPECT_EQ(dir.Read("Trv1.Dat"), now) << "the start leaves the table itself alone";
                                RecordFile next;
                                ASSERT_TRUE(OpenScoreFile(next));
                                EXPECT_EQ(RecordScore(next, "LOW", 1), 0);
                                EXPECT_EQ(FolderEntries(dir.path()), clean);
                              },
                              [&] { EXPECT_EQ(dir.Read("Trv1.Dat"), after); });
  EXPECT_GT(kills, 0);
}

// A temporary table beside the file while another node holds the lock is
// that node's save under way: a door starting then leaves it alone, and
// clears it at a start when no save is under way.
TEST_F(ScoreFile, AStartClearsATemporaryOnlyWhenNoSaveIsUnderWay) {
  WriteScores({{"A", 300}});
  dir.Write(".Trv1.Dat.fenq-a1B2c3", "a save's new table");
  dir.Write(".Trv1.Dat.fenq-toolong7", "not a temporary of the door");
  {
    HeldLock saving(dir / "Trv1.Lck", true);
    RemoveStaleScoreTemporaries();
    EXPECT_EQ(dir.Read(".Trv1.Dat.fenq-a1B2c3"), "a save's new table");
  }
  RemoveStaleScoreTemporaries();
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{".Trv1.Dat.fenq-toolong7", "Trv1.Dat", "Trv1.Lck"}));
}

// Nodes that end their games at the same moment, each a process that runs
// save (its exit code; 0 when all went well). The test holds the lock while
// they start, so all of them are inside their save, waiting on the lock,
// before any may go on.
void SaveAtOnce(const std::filesystem::path& folder, int count, const std::function<int(int node, RecordFile&)>& save) {
  HeldLock lock(folder / "Trv1.Lck", true);
  ASSERT_TRUE(lock.locked());
  std::vector<pid_t> nodes;
  nodes.reserve(count);
  for (int node = 0; node < count; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      lock.Release();
      RecordFile f;
      _exit(OpenScoreFile(f) ? save(node, f) : 3);
    }
    nodes.push_back(pid);
  }
  EXPECT_TRUE(WaitForLockWaiters(nodes)) << "every node should be waiting on the lock at once";
  lock.Release();
  for (pid_t pid : nodes) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

// Two nodes of the BBS save their scores into the one file at the same
// moment: neither save may be lost.
TEST_F(ScoreFile, TwoNodesSavingAtOnceBothRank) {
  SaveAtOnce(dir.path(), 2, [](int node, RecordFile& f) {
    // Five saves each, interleaving with the other node's.
    for (int i = 0; i < 5; ++i)
      if (RecordScore(f, "NODE " + std::to_string(node + 1), static_cast<float>(1000 + 10 * i + node)) <= 0) return 4;
    return 0;
  });
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  int expected[] = {1041, 1040, 1031, 1030, 1021, 1020, 1011, 1010, 1001, 1000};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(r[i].PlayerScore, expected[i]) << "rank " << i + 1;
    EXPECT_EQ(TrimBlanks(r[i].PlayerName), expected[i] % 2 ? "NODE 2" : "NODE 1");
  }
}

// 255 nodes end their games at the same moment: every save is made in turn,
// none waits past its bound, and the table holds the ten best of them all.
TEST_F(ScoreFile, AllNodesSavingAtOnceKeepTheTenBest) {
  constexpr int kNodes = 255;
  // Scores in an order of their own, none equal: 7 and 256 share no factor.
  auto Score = [](int node) { return 1 + (node * 7) % 256; };
  SaveAtOnce(dir.path(), kNodes, [&](int node, RecordFile& f) {
    return RecordScore(f, "NODE " + std::to_string(node + 1), static_cast<float>(Score(node))) == kScoreNotSaved ? 4
                                                                                                                 : 0;
  });
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  std::vector<int> all(kNodes);
  for (int node = 0; node < kNodes; ++node) all[node] = Score(node);
  std::sort(all.rbegin(), all.rend());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(r[i].PlayerScore, all[i]) << "rank " << i + 1;
    int node = 0;
    while (Score(node) != all[i]) ++node;
    EXPECT_EQ(TrimBlanks(r[i].PlayerName), "NODE " + std::to_string(node + 1));
  }
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"Trv1.Dat", "Trv1.Lck"}));
}

TEST_F(ScoreFile, ReaderWaitsForASaveInProgress) {
  WriteScores({{"A", 300}});
  HeldLock lock(dir / "Trv1.Lck", true);
  pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    lock.Release();
    RecordFile f;
    OpenScoreFile(f);
    TopTen t = ReadTopTen(f);
    // Sees the table as the save left it, never the one before it.
    _exit(t[0].PlayerScore == 500 && t[1].PlayerScore == 300 ? 0 : 1);
  }
  EXPECT_TRUE(WaitForLockWaiters({reader}));
  // The save, done by hand under the held lock.
  TopTen t = InsertAtRank(TopTen{ScoreRecord::FromBytes(dir.Read("Trv1.Dat"))}, 1, "B", 500);
  std::string table;
  for (const ScoreRecord& r : t) table += r.ToBytes();
  ASSERT_TRUE(ReplaceFileAtomically(dir / "Trv1.Dat", table));
  lock.Release();
  int status = 0;
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The lock is a file beside the table that no save replaces: one node holds
// it while its rename puts a new table in place, and the node waiting
// behind it saves into that new table, never into the one it had opened.
TEST_F(ScoreFile, TheLockHoldsAcrossTheRenameOfTheTable) {
  WriteScores({{"A", 300}});
  RecordFile late;
  ASSERT_TRUE(OpenScoreFile(late));  // opened on the table before the rename
  HeldLock holder(dir / "Trv1.Lck", true);
  ASSERT_TRUE(holder.locked());
  pid_t node = fork();
  ASSERT_GE(node, 0);
  if (node == 0) {
    holder.Release();
    _exit(RecordScore(late, "LATE", 400) == 2 ? 0 : 1);
  }
  EXPECT_TRUE(WaitForLockWaiters({node}));
  TopTen t = InsertAtRank(TopTen{ScoreRecord::FromBytes(dir.Read("Trv1.Dat"))}, 1, "FIRST", 500);
  std::string table;
  for (const ScoreRecord& r : t) table += r.ToBytes();
  ASSERT_TRUE(ReplaceFileAtomically(dir / "Trv1.Dat", table));
  EXPECT_TRUE(WaitsForALock(node)) << "the rename let no one in";
  holder.Release();
  int status = 0;
  ASSERT_EQ(waitpid(node, &status, 0), node);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(TrimBlanks(r[0].PlayerName), "FIRST");
  EXPECT_EQ(TrimBlanks(r[1].PlayerName), "LATE");
  EXPECT_EQ(TrimBlanks(r[2].PlayerName), "A");
}

// A door stopped (or stuck on a dead network folder) while it holds the
// lock: a save waits no longer than its bound, then gives up with the
// reason and leaves the table alone.
TEST_F(ScoreFile, ASaveGivesUpOnALockHeldTooLong) {
  WriteScores({{"A", 300}});
  const std::string before = dir.Read("Trv1.Dat");
  HeldLock stuck(dir / "Trv1.Lck", true);
  RecordFile f;
  ASSERT_TRUE(OpenScoreFile(f));
  std::string why;
  EXPECT_EQ(RecordScore(f, "NEW", 500, &why, std::chrono::milliseconds(100)), kScoreNotSaved);
  EXPECT_NE(why.find("Trv1.Lck: locked by another program for 0.1 seconds"), std::string::npos) << why;
  EXPECT_EQ(dir.Read("Trv1.Dat"), before);
  stuck.Release();
  EXPECT_EQ(RecordScore(f, "NEW", 500, &why), 1) << "saved once the lock is free";
}

}  // namespace
}  // namespace fenq::test
