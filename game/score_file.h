#pragma once
// The score file Trv1.Dat on disk. Every node of the BBS runs its own door in
// the same directory and shares this one file, so a save holds an exclusive
// lock for its whole read-modify-write and a reader takes a shared lock.
#include "game/score_ranking.h"
#include "platform/dos_file.h"

namespace fenq {

// One spelling for creating it: DOS matched "Trv1.Dat" and "Trv1.dat" as one
// name, and on Linux two nodes must never create one of each.
inline constexpr const char* kScoreFileName = "Trv1.Dat";

// Opens (creating it empty when missing) with record length 65.
bool OpenScoreFile(RecordFile& file, const char* name = kScoreFileName);

// Records 1 to 10 under a shared lock; records past the end read as empty
// ranks. Records after the tenth are never read.
TopTen ReadTopTen(const RecordFile& file);

// Ranks score for name and writes the ranks that change, under an exclusive
// lock. Returns the rank taken, 0 when the score did not rank (the file is
// then left as it was).
int RecordScore(RecordFile& file, std::string_view name, float score);

}  // namespace fenq
