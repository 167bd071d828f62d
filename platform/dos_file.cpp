#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <functional>
#include <system_error>
#include <vector>

#include "platform/descriptor.h"
#include "platform/folder_names.h"
#include "platform/own_file.h"
#include "platform/write_all.h"
#include "platform/write_observer.h"

namespace fenq {

namespace fs = std::filesystem;

std::optional<fs::path> FindCaseInsensitive(const fs::path& path) {
  const std::string wanted = path.filename().string();
  if (wanted.empty()) return std::nullopt;
  const fs::path folder = path.parent_path();
  const auto inFolder = [&](const std::string& name) { return folder.empty() ? fs::path(name) : folder / name; };
  if (FolderNames* names = FolderNamesAtStart::Of(folder)) {
    const std::string* found = names->Find(wanted);
    if (!found) return std::nullopt;
    return inFolder(*found);
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) return path;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() == wanted.size() && strcasecmp(name.c_str(), wanted.c_str()) == 0) return inFolder(name);
  }
  return std::nullopt;
}

fs::path ResolveCaseInsensitive(const fs::path& path) { return FindCaseInsensitive(path).value_or(path); }

int OpenRegularFile(const fs::path& path, int flags, std::string* why, struct stat* opened, NameCheck check) {
  // A FIFO's open() waits for a writer for ever, and a device may act on
  // being opened (a modem port raises DTR): neither is opened at all when
  // the name already shows what it is. One swapped in after this look is
  // opened without waiting and then refused.
  auto refuse = [why](const struct stat& st) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (why) *why = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : kNotARegularFile;
    return -1;
  };
  struct stat st {};
  if (check == NameCheck::Look && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refuse(st);
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return refuse(st);
  }
  // Blocking again from here on, as the file was asked for: F_SETFL sets
  // the status flags the open was given (O_APPEND) and leaves the rest.
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (opened) *opened = st;
  return fd;
}

namespace {

// Reads fd to its end, at most limit bytes; size is what fstat gave.
bool ReadUpTo(int fd, std::string& bytes, std::string* why, std::size_t limit, off_t size) {
  bytes.clear();
  bool ok = size >= 0 && static_cast<std::uintmax_t>(size) <= limit;
  char buf[65536];
  // The size is looked at again while reading: a file that grows meanwhile
  // is still read no further than the bound.
  while (ok) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (why) *why = std::strerror(errno);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    ok = bytes.size() <= limit;
  }
  if (!ok) {
    bytes.clear();
    if (why) *why = kFileTooLarge;
    errno = EFBIG;
  }
  return ok;
}

}  // namespace

bool ReadOpenFile(int fd, std::string& bytes, std::string* why, std::size_t limit, const struct stat* opened) {
  if (opened) return ReadUpTo(fd, bytes, why, limit, opened->st_size);
  struct stat st {};
  if (fstat(fd, &st) != 0) st.st_size = -1;
  return ReadUpTo(fd, bytes, why, limit, st.st_size);
}

fs::path PathOfOpenFile(int fd) {
  // One readlink, where following the name's links one by one would take a
  // getcwd and a readlink for every part of the path.
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  char target[PATH_MAX];
  ssize_t n = readlink(entry.c_str(), target, sizeof target);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target || target[0] != '/') return {};
  std::string path(target, static_cast<std::size_t>(n));
  // A file removed since it was opened reads as its old path and this.
  constexpr std::string_view kRemoved = " (deleted)";
  if (path.size() > kRemoved.size() && path.compare(path.size() - kRemoved.size(), kRemoved.size(), kRemoved) == 0)
    return {};
  return path;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string* why, std::size_t limit,
                   FileIdentity* identity) {
  struct stat st {};
  int fd = OpenRegularFile(path, O_RDONLY, why, &st);
  if (fd < 0) return false;
  if (identity) *identity = IdentityOf(st);
  bool ok = ReadUpTo(fd, bytes, why, limit, st.st_size);
  int saved = errno;
  close(fd);
  errno = saved;
  return ok;
}

namespace {

// A crash before the file's data goes out is one of the moments the tests
// stop a writer at.
bool WriteFileData(int fd, std::string_view bytes) {
  ObserveWrite(WriteStep::Write);
  return WriteAll(fd, bytes);
}

bool WriteFileDataAt(int fd, std::string_view bytes, off_t offset) {
  ObserveWrite(WriteStep::Write);
  return WriteAllAt(fd, bytes, offset);
}

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

// Temporary files are named "." + the target's name + ".fenq-" + six
// letters or digits, so that one a killed writer left can be told from
// anything a host keeps beside its files.
constexpr std::string_view kTemporaryTag = ".fenq-";
constexpr std::size_t kTemporaryRandom = 6;

std::string TemporaryPrefix(std::string_view target) { return "." + std::string(target) + std::string(kTemporaryTag); }

bool IsTemporaryOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTemporaryRandom || name.substr(0, prefix.size()) != prefix) return false;
  for (char c : name.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string TemporaryName(std::string_view target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[kTemporaryRandom] = {};
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    static unsigned counter = 0;
    unsigned long mix = static_cast<unsigned long>(getpid()) * 2654435761u + ++counter * 40503u +
                        static_cast<unsigned long>(time(nullptr));
    for (unsigned char& r : random) {
      r = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005ul + 1442695040888963407ul;
    }
  }
  std::string name = TemporaryPrefix(target);
  for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
  return name;
}

// Removes (or, with remove false, only finds) the temporaries of target in
// folder; true when there was one.
bool RemoveTemporariesIn(int folder, std::string_view target, bool remove = true) {
  int listing = dup(folder);
  if (listing < 0) return false;
  DIR* d = fdopendir(listing);
  if (!d) {
    close(listing);
    return false;
  }
  rewinddir(d);
  const std::string prefix = TemporaryPrefix(target);
  bool found = false;
  while (dirent* e = readdir(d)) {
    if (!IsTemporaryOf(e->d_name, prefix)) continue;
    struct stat st {};
    if (fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    found = true;
    if (!remove) break;
    unlinkat(folder, e->d_name, 0);
  }
  closedir(d);
  return found;
}

// The new contents on their way into the folder. An unnamed file
// (O_TMPFILE) vanishes with the process that made it, so a kill while it is
// written leaves nothing behind; it gets a name only for the rename. Where
// the file system has no unnamed files, it is named from the start. Either
// name is removed again unless the rename has taken it.
class Temporary {
 public:
  Temporary(int folder, std::string target) : folder_(folder), target_(std::move(target)) {
    fd_ = openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL && errno != ENOENT) return;
    for (int tries = 0; tries < 100; ++tries) {
      std::string name = TemporaryName(target_);
      fd_ = openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        name_ = name;
        return;
      }
      if (errno != EEXIST) return;
    }
  }
  ~Temporary() {
    if (fd_ >= 0) close(fd_);
    if (!name_.empty() && !renamed_) unlinkat(folder_, name_.c_str(), 0);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd() const { return fd_; }

  // Names an unnamed file beside the target (linkat); a named one has its name.
  bool Name() {
    if (!name_.empty()) return true;
    std::string viaProc = "/proc/self/fd/" + std::to_string(fd_);
    for (int tries = 0; tries < 100; ++tries) {
      std::string name = TemporaryName(target_);
      ObserveWrite(WriteStep::Link);
      // AT_EMPTY_PATH needs a privilege most doors lack; the descriptor's
      // entry in /proc does the same for anyone.
      int rc = linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH);
      if (rc != 0 && errno != EEXIST) rc = linkat(AT_FDCWD, viaProc.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
      if (rc == 0) {
        name_ = name;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  bool RenameOverTarget() {
    ObserveWrite(WriteStep::Rename);
    if (renameat(folder_, name_.c_str(), folder_, target_.c_str()) != 0) return false;
    renamed_ = true;
    return true;
  }

 private:
  int folder_;
  std::string target_;
  int fd_ = -1;
  std::string name_;
  bool renamed_ = false;
};

bool RefusedByPermissions(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// "" while name in folder still stands for the file expected (or stands for
// nothing: a file removed meanwhile is written anew); otherwise why not. The
// name is looked up without following a link: someone who may write the
// folder could have put one there, to have the program write where the link
// points.
std::string NameChangedSince(int folder, const std::string& name, const FileIdentity& expected, const fs::path& path) {
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return "";
  if (S_ISLNK(st.st_mode)) return path.string() + " is a symbolic link now, not the file read at the start";
  if (IdentityOf(st) != expected) return path.string() + " is another file now, not the one read at the start";
  return "";
}

// Writes bytes over the file itself (rules.rewriteInPlace, by default
// OverwriteOpenFile). Used only where no temporary file can take the new
// contents' place (see ReplaceFileAtomically). The file is opened without
// following a link, and must be the one expected.
bool RewriteInPlace(int folder, const fs::path& path, std::string_view bytes, const ReplaceRules& rules,
                    std::string* error) {
  const std::string name = path.filename().string();
  const int access = rules.rewriteInPlace ? O_RDWR : O_WRONLY;
  Descriptor fd(openat(folder, name.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 && errno == ELOOP) {
    if (error) *error = path.string() + " is a symbolic link, not a regular file";
    return false;
  }
  if (fd.get() < 0 || fstat(fd.get(), &st) != 0) {
    SetError(error, "cannot write " + path.string());
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = path.string() + " is not a regular file";
    return false;
  }
  if (rules.expected && IdentityOf(st) != *rules.expected) {
    if (error) *error = path.string() + " is another file now, not the one read at the start";
    return false;
  }
  if (rules.rewriteInPlace) return rules.rewriteInPlace(fd.get(), bytes, error);
  if (!OverwriteOpenFile(fd.get(), bytes)) {
    SetError(error, "cannot write " + path.string());
    return false;
  }
  return true;
}

// The finished temporary file's bytes, synced, its name, and the rename over
// name; lastLook, when given, runs just before the rename and may stop it
// with why. The rename reaches the disk with the folder.
bool PutInPlaceOf(int folder, Temporary& temp, std::string_view bytes, const fs::path& path, std::string* error,
                  const std::function<std::string()>& lastLook = {}) {
  if (!WriteFileData(temp.fd(), bytes) || fsync(temp.fd()) != 0) {
    SetError(error, "cannot write a temporary file beside " + path.string());
    return false;
  }
  if (!temp.Name()) {
    SetError(error, "cannot name a temporary file beside " + path.string());
    return false;
  }
  if (lastLook) {
    std::string why = lastLook();
    if (!why.empty()) {
      if (error) *error = why;
      return false;
    }
  }
  if (!temp.RenameOverTarget()) {
    SetError(error, "cannot replace " + path.string());
    return false;
  }
  fsync(folder);
  return true;
}

}  // namespace

fs::path FolderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

bool OverwriteOpenFile(int fd, std::string_view bytes) {
  // The write comes first: a kill between the steps leaves the new contents
  // followed by the end of the old ones, never a file cut short of the new
  // contents.
  if (!WriteFileDataAt(fd, bytes, 0)) return false;
  ObserveWrite(WriteStep::Truncate);
  if (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return false;
  ObserveWrite(WriteStep::Sync);
  return fsync(fd) == 0;
}

namespace {

// The temporaries of path that a start's names of its folder hold, looked
// at now: those still there as regular files. Removed (and forgotten) too
// when remove is true. Nullopt when no such names are held.
std::optional<bool> ListedTemporaries(const fs::path& path, bool remove) {
  const fs::path folder = FolderOf(path);
  FolderNames* names = FolderNamesAtStart::Of(path.parent_path());
  if (!names) return std::nullopt;
  const std::string prefix = TemporaryPrefix(path.filename().string());
  std::vector<std::string> listed;
  for (const std::string& name : names->names())
    if (IsTemporaryOf(name, prefix)) listed.push_back(name);
  bool found = false;
  for (const std::string& name : listed) {
    struct stat st {};
    const fs::path entry = folder / name;
    if (lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    found = true;
    if (!remove) break;
    unlink(entry.c_str());
    names->Forget(name);
  }
  return found;
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& path) {
  if (ListedTemporaries(path, true).has_value()) return;
  Descriptor dir(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) RemoveTemporariesIn(dir.get(), path.filename().string());
}

bool HasStaleTemporaries(const fs::path& path) {
  if (std::optional<bool> listed = ListedTemporaries(path, false)) return *listed;
  Descriptor dir(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && RemoveTemporariesIn(dir.get(), path.filename().string(), false);
}

bool ReplaceFileAtomically(const fs::path& path, std::string_view bytes, std::string* error,
                           const ReplaceRules& rules) {
  const std::string name = path.filename().string();
  Descriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) {
    SetError(error, "cannot replace " + path.string());
    return false;
  }
  std::function<std::string()> lastLook;
  if (rules.expected) {
    lastLook = [&] { return NameChangedSince(folder.get(), name, *rules.expected, path); };
    std::string changed = lastLook();
    if (!changed.empty()) {
      if (error) *error = changed;
      return false;
    }
  }
  struct stat st {};
  const bool exists = fstatat(folder.get(), name.c_str(), &st, 0) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    if (error) *error = path.string() + " is not a regular file";
    return false;
  }
  RemoveTemporariesIn(folder.get(), name);

  Temporary temp(folder.get(), name);
  if (temp.fd() < 0) {
    // A folder the program may not write (a host that keeps the node folder
    // its own and the file open to all): the file itself takes the bytes.
    if (exists && RefusedByPermissions(errno)) return RewriteInPlace(folder.get(), path, bytes, rules, error);
    SetError(error, "cannot create a temporary file beside " + path.string());
    return false;
  }
  if (exists) {
    fchmod(temp.fd(), st.st_mode & 07777);
    struct stat mine {};
    fstat(temp.fd(), &mine);
    if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) && fchown(temp.fd(), st.st_uid, st.st_gid) != 0) {
      // A rename would hand the file to this program's user (a door that
      // runs as another user than the host), and the host might then not
      // write it for the next caller: rewrite it in place instead, where
      // the file lets us; otherwise replace it all the same.
      std::string inPlaceError;
      if (RewriteInPlace(folder.get(), path, bytes, rules, &inPlaceError)) return true;
    }
  }
  return PutInPlaceOf(folder.get(), temp, bytes, path, error, lastLook);
}

bool WriteNewFile(const fs::path& path, std::string_view bytes, mode_t mode, std::string* error) {
  const std::string name = path.filename().string();
  Descriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) {
    SetError(error, "cannot write " + path.string());
    return false;
  }
  RemoveTemporariesIn(folder.get(), name);
  Temporary temp(folder.get(), name);
  if (temp.fd() < 0) {
    SetError(error, "cannot create a temporary file beside " + path.string());
    return false;
  }
  fchmod(temp.fd(), mode);
  return PutInPlaceOf(folder.get(), temp, bytes, path, error);
}

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), recordLength_(other.recordLength_), path_(std::move(other.path_)),
      error_(std::move(other.error_)) {
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    recordLength_ = other.recordLength_;
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
    other.fd_ = -1;
  }
  return *this;
}

bool RecordFile::Open(const fs::path& name, int recordLength) {
  Close();
  if (recordLength <= 0) return false;
  path_ = ResolveCaseInsensitive(name);
  error_.clear();
  fd_ = OpenOwnFile(path_, O_RDWR | O_CREAT, &path_, &error_);
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd_ = OpenOwnFile(path_, O_RDONLY, &path_, &error_);
  recordLength_ = recordLength;
  if (fd_ >= 0) error_.clear();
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
  return WriteFileDataAt(fd_, data, static_cast<off_t>((record - 1) * recordLength_));
}

}  // namespace fenq
