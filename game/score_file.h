#pragma once
// The score file Trv1.Dat on disk. Every node of the BBS runs its own door
// in the same folder and shares this one file; a link in its place shares
// the table of another folder (the file it leads to at the start is the
// one saved). A save replaces the whole table in one step, so a kill or a
// crash at any moment leaves the table as it was or as the save made it.
// Saves hold the score lock (exclusive) for their whole read-modify-write,
// the rename included, and a reader takes it shared: an fcntl lock on the
// lock file Trv1.Lck beside the table, which holds between the machines
// that share one folder over NFS or SMB (platform/file_lock.h).
#include <chrono>
#include <filesystem>
#include <string>

#include "game/score_ranking.h"
#include "platform/dos_file.h"

namespace fenq {

// One spelling for creating each: DOS matched "Trv1.Dat" and "Trv1.dat" as
// one name, and on Linux two nodes must never create one of each. A file
// that exists keeps the name it has on disk.
inline constexpr const char* kScoreFileName = "Trv1.Dat";
inline constexpr const char* kScoreLockName = "Trv1.Lck";

// The longest wait for the score lock. A save holds it for milliseconds
// (a few seconds when 255 nodes end their games at the same moment on a
// slow network folder); one held longer belongs to a door that is stopped
// or stuck, and the caller then hears that the score could not be saved
// rather than waiting on for ever.
inline constexpr std::chrono::milliseconds kScoreLockWait{30'000};

// Opens (creating it empty when missing) with record length 65.
bool OpenScoreFile(RecordFile& file, const char* name = kScoreFileName);

// Records 1 to 10 as the file holds them now; records past the end read as
// empty ranks. Records after the tenth are never read.
TopTen ReadTopTen(const RecordFile& file);

// The same for the table at name, for a tool: false, with why, when it
// cannot be read (a missing file included).
bool ReadScoreTable(const std::filesystem::path& name, TopTen& table, std::string* why);

// What a save did.
inline constexpr int kScoreNotSaved = -1;

// Ranks score for name and writes the new table. Returns the rank taken, 0
// when the score did not rank (the file is then left as it was), or
// kScoreNotSaved when the file could not be written (it is then left as it
// was too, and why says what was wrong). Records after the tenth are kept
// as they are. file is opened again on the new table.
int RecordScore(RecordFile& file, std::string_view name, float score, std::string* why = nullptr,
                std::chrono::milliseconds wait = kScoreLockWait);

// For a door's start: removes the temporary tables that a save killed
// before its rename left beside the table, under the score lock. A save
// that holds the lock at that moment is not waited for, and the temporary
// it is writing never touched: it cleans up after itself, and the next
// start or save takes what is left.
void RemoveStaleScoreTemporaries(const char* name = kScoreFileName);

}  // namespace fenq
