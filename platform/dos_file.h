#pragma once
// DOS-like data files: bare names matched without regard to case, fixed-length
// records, a missing file created empty, reads past the end as zero bytes.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace fenq {

// The path as written when it exists; else the entry of its folder whose name
// matches without regard to case; else nullopt. While a FolderNamesAtStart
// lives (platform/folder_names.h), from the folder's names as they stood
// at its first look.
std::optional<std::filesystem::path> FindCaseInsensitive(const std::filesystem::path& path);
// The same, with the path as written where nothing matches.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& path);

// The folder a path is in: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path);

// What OpenRegularFile and ReadWholeFile give as the reason for refusing a
// file, beside the system's own error texts.
inline constexpr const char* kNotARegularFile = "not a regular file";
inline constexpr const char* kFileTooLarge = "too large";

// What OpenRegularFile looks at before it opens a name.
enum class NameCheck {
  Look,           // the name, with stat: a FIFO or a device is not opened at all
  AlreadyLooked,  // nothing: the caller has just looked at the name itself
                  // (and at every link on the way) and found a regular file
                  // or nothing there
};

// Every file the programs read is a regular file (a symbolic link to one is
// fine). Opens path with flags (O_RDONLY, O_RDWR, with O_CREAT) without ever
// blocking: a FIFO or a device is refused with kNotARegularFile (a folder
// with the system's "Is a directory"), before it is opened where its name
// shows what it is, and after it is opened in any case. Returns the
// descriptor (opened, when given, gets its fstat), or -1 with why (when
// given) and errno set.
int OpenRegularFile(const std::filesystem::path& path, int flags, std::string* why, struct stat* opened = nullptr,
                    NameCheck check = NameCheck::Look);

// The largest file ReadWholeFile reads unless it is told otherwise.
inline constexpr std::size_t kLargestInputFile = 64u << 20;

// Reads all of a regular file of at most limit bytes; false otherwise, with
// why (when given) saying what was wrong. identity (when given) gets the
// device and inode of the file read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why = nullptr,
                   std::size_t limit = kLargestInputFile, FileIdentity* identity = nullptr);
// The same for a file already open, from where its offset stands; opened
// (when given) is its fstat from the open, so it is not asked again.
bool ReadOpenFile(int fd, std::string& bytes, std::string* why = nullptr, std::size_t limit = kLargestInputFile,
                  const struct stat* opened = nullptr);

// The file open as fd, as a full path without links or dots, as the kernel
// found it when it was opened (/proc/self/fd); empty when it cannot tell
// (no /proc, or the file removed since).
std::filesystem::path PathOfOpenFile(int fd);

// What ReplaceFileAtomically holds a file to. The defaults are those of
// every file the programs write but the drop file.
struct ReplaceRules {
  // The file the name must still stand for (as read at the start). The name
  // is looked up without following a link, before anything is written and
  // again just before the rename: a link found there, or another file, is
  // left as it is and nothing is written. A name gone meanwhile is written
  // anew.
  std::optional<FileIdentity> expected;
  // Rewrites the file in place where no temporary file can take its place:
  // given the file (open for reading and writing, never through a link)
  // and the new bytes. OverwriteOpenFile when not set.
  std::function<bool(int fd, std::string_view bytes, std::string* error)> rewriteInPlace;
};

// Writes a whole file so that a kill at any moment leaves the old contents or
// the new ones: through a temporary file in the same folder, synced and
// renamed over the target, keeping its permissions and owner. Where the
// folder refuses a temporary file, or a rename could not keep the owner, the
// file is rewritten in place instead (rules.rewriteInPlace; by default one
// write, then cut to length), opened without following a link. A target
// that is not a regular file is refused. On failure the old file stays as
// it was and error says why.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                           const ReplaceRules& rules = {});
// A new file of the program's own under path, with the permissions mode:
// written through a temporary file, synced and renamed over the name, so it
// is there whole or not at all. Whatever had the name (a file, a link) is
// replaced, never written through; there is no rewrite in place, so a
// folder that refuses a temporary file fails it.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode, std::string* error);
// The file open as fd made to hold bytes: written from its start, cut to
// their length, synced. A kill between the steps can leave the new bytes
// followed by the end of the old ones (platform/redo_record.h guards that).
bool OverwriteOpenFile(int fd, std::string_view bytes);
// Removes what a writer killed just before its rename left beside path.
// Only for a file that no other process is writing at the same moment.
void RemoveStaleTemporaries(const std::filesystem::path& path);
// True when a temporary file of path (one that RemoveStaleTemporaries would
// remove) stands beside it.
bool HasStaleTemporaries(const std::filesystem::path& path);

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens name read-write as one of the program's own files (OpenOwnFile:
  // found without regard to case, a link followed only to an existing
  // regular file), creating it empty when missing; falls back to read-only
  // when writing is refused. Anything but a regular file is refused.
  // path() is then the file opened: a link's target, as a path without
  // links, so that a later replacement goes where the link led at the start.
  bool Open(const std::filesystem::path& name, int recordLength);
  void Close();
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  int recordLength() const { return recordLength_; }
  std::int64_t SizeBytes() const;
  // Records are numbered from 1; missing bytes read as zero.
  std::string Read(std::int64_t record) const;
  bool Write(std::int64_t record, std::string_view bytes);
  const std::filesystem::path& path() const { return path_; }
  // Why the last Open failed.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  int recordLength_ = 0;
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace fenq
