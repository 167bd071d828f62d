#pragma once
// The score file Trv1.Dat on disk. Every node of the BBS runs its own door in
// the same directory and shares this one file. A save replaces the whole
// table in one step, so a kill or a crash at any moment leaves the table as
// it was or as the save made it; saves lock the folder (exclusive) for their
// whole read-modify-write and a reader takes the same lock shared.
#include "game/score_ranking.h"
#include "platform/dos_file.h"

namespace fenq {

// One spelling for creating it: DOS matched "Trv1.Dat" and "Trv1.dat" as one
// name, and on Linux two nodes must never create one of each. A file that
// exists keeps the name it has on disk.
inline constexpr const char* kScoreFileName = "Trv1.Dat";

// Opens (creating it empty when missing) with record length 65.
bool OpenScoreFile(RecordFile& file, const char* name = kScoreFileName);

// Records 1 to 10 as the file holds them now; records past the end read as
// empty ranks. Records after the tenth are never read.
TopTen ReadTopTen(const RecordFile& file);

// What a save did.
inline constexpr int kScoreNotSaved = -1;

// Ranks score for name and writes the new table. Returns the rank taken, 0
// when the score did not rank (the file is then left as it was), or
// kScoreNotSaved when the file could not be written (it is then left as it
// was too). Records after the tenth are kept as they are. file is opened
// again on the new table.
int RecordScore(RecordFile& file, std::string_view name, float score);

}  // namespace fenq
