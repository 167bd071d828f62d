#include "game/score_file.h"

namespace fenq {

namespace {

TopTen ReadRecords(const RecordFile& file) {
  TopTen table;
  for (int i = 0; i < kTopTenRanks; ++i) table[i] = ScoreRecord::FromBytes(file.Read(i + 1));
  return table;
}

}  // namespace

bool OpenScoreFile(RecordFile& file, const char* name) { return file.Open(name, ScoreRecord::kSize); }

TopTen ReadTopTen(const RecordFile& file) {
  FileLock lock(file.fd(), FileLock::Mode::Shared);
  return ReadRecords(file);
}

int RecordScore(RecordFile& file, std::string_view name, float score) {
  FileLock lock(file.fd(), FileLock::Mode::Exclusive);
  TopTen table = ReadRecords(file);
  int rank = FindRank(table, score);
  if (rank == 0) return 0;
  TopTen updated = InsertAtRank(table, rank, name, score);
  for (int i = rank; i <= kTopTenRanks; ++i) file.Write(i, updated[i - 1].ToBytes());
  return rank;
}

}  // namespace fenq
