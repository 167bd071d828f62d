#include "game/score_file.h"

#include <cerrno>
#include <string>

namespace fenq {

namespace {

constexpr std::size_t kTableBytes = static_cast<std::size_t>(kTopTenRanks) * ScoreRecord::kSize;

std::filesystem::path FolderOf(const RecordFile& file) { return file.path().parent_path(); }

// The file as it is on disk now: since this node opened it, another node's
// save may have put a new file in its place. A file gone meanwhile is an
// empty table; one that cannot be read (or is far too large) is no table to
// save over.
bool CurrentBytes(const RecordFile& file, std::string& bytes) {
  if (ReadWholeFile(file.path(), bytes)) return true;
  bytes.clear();
  return errno == ENOENT;
}

TopTen TableOf(std::string_view bytes) {
  TopTen table;
  for (int i = 0; i < kTopTenRanks; ++i) {
    std::size_t at = static_cast<std::size_t>(i) * ScoreRecord::kSize;
    table[i] = ScoreRecord::FromBytes(at < bytes.size() ? bytes.substr(at, ScoreRecord::kSize) : std::string_view{});
  }
  return table;
}

}  // namespace

bool OpenScoreFile(RecordFile& file, const char* name) { return file.Open(name, ScoreRecord::kSize); }

TopTen ReadTopTen(const RecordFile& file) {
  if (!file.isOpen()) return TableOf("");
  FolderLock lock(FolderOf(file), FileLock::Mode::Shared);
  std::string bytes;
  CurrentBytes(file, bytes);
  return TableOf(bytes);
}

int RecordScore(RecordFile& file, std::string_view name, float score) {
  if (!file.isOpen()) return kScoreNotSaved;
  FolderLock lock(FolderOf(file), FileLock::Mode::Exclusive);
  // A save of another node killed just before its rename left its table
  // under a temporary name; under the lock no save is under way.
  RemoveStaleTemporaries(file.path());
  std::string bytes;
  if (!CurrentBytes(file, bytes)) return kScoreNotSaved;
  TopTen table = TableOf(bytes);
  int rank = FindRank(table, score);
  if (rank == 0) return 0;
  std::string updated;
  for (const ScoreRecord& r : InsertAtRank(table, rank, name, score)) updated += r.ToBytes();
  if (bytes.size() > kTableBytes) updated.append(bytes, kTableBytes);
  const std::filesystem::path path = file.path();
  bool saved = ReplaceFileAtomically(path, updated);
  file.Open(path, ScoreRecord::kSize);
  return saved ? rank : kScoreNotSaved;
}

}  // namespace fenq
