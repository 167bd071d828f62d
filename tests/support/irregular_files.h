#pragma once
// Input files that are no regular files, for the tests that every program
// refuses them in order: a FIFO, whose open() waits for a writer for ever,
// and a link to /dev/zero, whose reads never end. And a file-size limit,
// under which a write fails part-way, even for root.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

namespace fenq::test {

enum class IrregularFile { Fifo, LinkToDevZero };
inline constexpr IrregularFile kIrregularFiles[] = {IrregularFile::Fifo, IrregularFile::LinkToDevZero};

inline const char* IrregularFileName(IrregularFile kind) {
  return kind == IrregularFile::Fifo ? "a FIFO" : "a link to /dev/zero";
}

// Puts a file of that kind at path, in place of anything there.
inline void MakeIrregularFile(const std::filesystem::path& path, IrregularFile kind) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (kind == IrregularFile::Fifo) {
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << path;
  } else {
    std::filesystem::create_symlink("/dev/zero", path);
  }
}

// Writes past bytes fail with EFBIG while this lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lower = saved_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t old_;
};

}  // namespace fenq::test
