#pragma once
// DOS-like data files: bare names matched without regard to case, fixed-length
// records, a missing file created empty, reads past the end as zero bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fenq {

// The path as written when it exists; else the entry of its folder whose name
// matches without regard to case; else the path as written.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& path);

// What OpenRegularFile and ReadWholeFile give as the reason for refusing a
// file, beside the system's own error texts.
inline constexpr const char* kNotARegularFile = "not a regular file";
inline constexpr const char* kFileTooLarge = "too large";

// Every file the programs read is a regular file (a symbolic link to one is
// fine). Opens path with flags (O_RDONLY, O_RDWR, with O_CREAT) without ever
// blocking: a FIFO or a device is refused with kNotARegularFile (a folder
// with the system's "Is a directory"), before it is opened where its name
// shows what it is. Returns the descriptor, or -1
// with why (when given) and errno set.
int OpenRegularFile(const std::filesystem::path& path, int flags, std::string* why);

// The largest file ReadWholeFile reads unless it is told otherwise.
inline constexpr std::size_t kLargestInputFile = 64u << 20;

// Reads all of a regular file of at most limit bytes; false otherwise, with
// why (when given) saying what was wrong.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why = nullptr,
                   std::size_t limit = kLargestInputFile);
// Writes a whole file so that a kill at any moment leaves the old contents or
// the new ones: through a temporary file in the same folder, synced and
// renamed over the target, keeping its permissions and owner. Where the
// folder refuses a temporary file, or a rename could not keep the owner, the
// file is rewritten in place instead (one write, then cut to length). A
// target that is not a regular file is refused. On failure the old file
// stays as it was and error says why.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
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
