#include "game/score_file.h"

#include <cerrno>
#include <string>

#include "platform/file_lock.h"
#include "platform/own_file.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kTableBytes = static_cast<std::size_t>(kTopTenRanks) * ScoreRecord::kSize;

// The file as it is on disk now: since this node opened it, another node's
// save may have put a new file in its place. A file gone meanwhile is an
// empty table; one that cannot be read (or is far too large) is no table to
// save over.
bool CurrentBytes(const fs::path& path, std::string& bytes, std::string* why) {
  if (ReadWholeFile(path, bytes, why)) return true;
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

// The lock file of the table at path: beside it, in any case.
fs::path ScoreLockPath(const fs::path& table) {
  fs::path folder = table.parent_path();
  return ResolveCaseInsensitive(folder.empty() ? fs::path(kScoreLockName) : folder / kScoreLockName);
}

int NotSaved(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return kScoreNotSaved;
}

}  // namespace

bool OpenScoreFile(RecordFile& file, const char* name) { return file.Open(name, ScoreRecord::kSize); }

TopTen ReadTopTen(const RecordFile& file) {
  if (!file.isOpen()) return TableOf("");
  // Without the lock (none there yet, or held too long) the table is read
  // all the same: a save by rename always leaves a whole file to read, and
  // the lock only keeps a reader off a table being rewritten in place.
  FileLock lock(ScoreLockPath(file.path()), FileLock::Mode::Shared, kScoreLockWait);
  std::string bytes;
  CurrentBytes(file.path(), bytes, nullptr);
  return TableOf(bytes);
}

bool ReadScoreTable(const fs::path& name, TopTen& table, std::string* why) {
  fs::path file;
  if (!ResolveOwnFile(name, file, why)) return false;
  FileLock lock(ScoreLockPath(file), FileLock::Mode::Shared, kScoreLockWait);
  std::string bytes;
  if (!ReadWholeFile(file, bytes, why)) return false;
  table = TableOf(bytes);
  return true;
}

int RecordScore(RecordFile& file, std::string_view name, float score, std::string* why,
                std::chrono::milliseconds wait) {
  const fs::path path = file.path();
  if (!file.isOpen()) return NotSaved(why, path.string() + ": " + (file.error().empty() ? "not open" : file.error()));
  FileLock lock(ScoreLockPath(path), FileLock::Mode::Exclusive, wait);
  if (!lock.locked()) return NotSaved(why, "no score lock: " + lock.why());
  // A save of another node killed just before its rename left its table
  // under a temporary name; under the lock no save is under way.
  RemoveStaleTemporaries(path);
  std::string bytes, readError;
  if (!CurrentBytes(path, bytes, &readError)) return NotSaved(why, path.string() + ": cannot be read: " + readError);
  TopTen table = TableOf(bytes);
  int rank = FindRank(table, score);
  if (rank == 0) return 0;
  std::string updated;
  for (const ScoreRecord& r : InsertAtRank(table, rank, name, score)) updated += r.ToBytes();
  if (bytes.size() > kTableBytes) updated.append(bytes, kTableBytes);
  std::string error;
  bool saved = ReplaceFileAtomically(path, updated, &error);
  file.Open(path, ScoreRecord::kSize);
  return saved ? rank : NotSaved(why, error);
}

void RemoveStaleScoreTemporaries(const char* name) {
  fs::path table;
  // Looked for first without the lock: a start with nothing to clear takes
  // no lock and makes no lock file.
  if (!ResolveOwnFile(name, table) || !HasStaleTemporaries(table)) return;
  FileLock lock(ScoreLockPath(table), FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
  if (lock.locked()) RemoveStaleTemporaries(table);
}

}  // namespace fenq
