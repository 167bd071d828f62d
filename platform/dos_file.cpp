#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <system_error>

namespace fenq {

namespace fs = std::filesystem;

fs::path ResolveCaseInsensitive(const fs::path& path) {
  std::error_code ec;
  if (path.empty() || fs::exists(fs::symlink_status(path, ec))) return path;
  fs::path folder = path.parent_path();
  std::string wanted = path.filename().string();
  fs::path searchIn = folder.empty() ? fs::path(".") : folder;
  for (fs::directory_iterator it(searchIn, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() == wanted.size() && strcasecmp(name.c_str(), wanted.c_str()) == 0)
      return folder.empty() ? fs::path(name) : folder / name;
  }
  return path;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Removes the temporary file unless it has been renamed into place.
class TempFile {
 public:
  explicit TempFile(std::string pattern) : path_(std::move(pattern)) {
    fd_ = mkstemp(path_.data());
    created_ = fd_ >= 0;
  }
  ~TempFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !kept_) unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool CloseFile() {
    int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool kept_ = false;
};

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
  fs::path folder = path.parent_path();
  std::string pattern = ((folder.empty() ? fs::path(".") : folder) / ("." + path.filename().string() + ".XXXXXX")).string();
  TempFile temp(pattern);
  if (temp.fd() < 0) {
    SetError(error, "cannot create a temporary file beside " + path.string());
    return false;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    fchmod(temp.fd(), st.st_mode & 07777);
    // Keep the owner too where we may (a BBS running the door as root);
    // a plain user may not, and the file is then simply ours.
    if (fchown(temp.fd(), st.st_uid, st.st_gid) != 0) errno = 0;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(temp.fd(), 0666 & ~mask);
  }
  if (!WriteAll(temp.fd(), bytes) || fsync(temp.fd()) != 0) {
    SetError(error, "cannot write " + temp.path());
    return false;
  }
  if (!temp.CloseFile()) {
    SetError(error, "cannot write " + temp.path());
    return false;
  }
  if (rename(temp.path().c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path.string());
    return false;
  }
  temp.Keep();
  return true;
}

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), recordLength_(other.recordLength_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    recordLength_ = other.recordLength_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

bool RecordFile::Open(const fs::path& name, int recordLength) {
  Close();
  if (recordLength <= 0) return false;
  path_ = ResolveCaseInsensitive(name);
  fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  recordLength_ = recordLength;
  return fd_ >= 0;
}

void RecordFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::int64_t RecordFile::SizeBytes() const {
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

std::string RecordFile::Read(std::int64_t record) const {
  std::string bytes(static_cast<std::size_t>(recordLength_), '\0');
  if (fd_ < 0 || record < 1) return bytes;
  off_t offset = static_cast<off_t>((record - 1) * recordLength_);
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = pread(fd_, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

bool RecordFile::Write(std::int64_t record, std::string_view bytes) {
  if (fd_ < 0 || record < 1) return false;
  std::string data(bytes.substr(0, static_cast<std::size_t>(recordLength_)));
  data.resize(static_cast<std::size_t>(recordLength_), '\0');
  off_t offset = static_cast<off_t>((record - 1) * recordLength_);
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = pwrite(fd_, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

FileLock::FileLock(int fd, Mode mode) : fd_(fd) {
  if (fd_ < 0) return;
  int op = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
  int rc;
  do rc = flock(fd_, op);
  while (rc != 0 && errno == EINTR);
  locked_ = rc == 0;
}

FileLock::~FileLock() {
  if (locked_) flock(fd_, LOCK_UN);
}

}  // namespace fenq
