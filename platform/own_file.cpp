#include "platform/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/dos_file.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

// More hops than any sysop's layout needs; the kernel itself gives up at 40.
constexpr int kMostLinkHops = 40;

bool Refuse(std::string* why, int error, const std::string& what) {
  if (why) *why = what;
  errno = error;
  return false;
}

bool MayFollow(const fs::path& link, const struct stat& st) {
  if (st.st_uid == geteuid() || st.st_uid == 0) return true;
  struct stat folder {};
  return stat(FolderOf(link).c_str(), &folder) == 0 && folder.st_uid == st.st_uid;
}

struct Resolved {
  fs::path file;
  bool viaLink = false;
};

bool Resolve(const fs::path& name, Resolved& out, std::string* why) {
  fs::path at = ResolveCaseInsensitive(name);
  struct stat st {};
  if (lstat(at.c_str(), &st) != 0) {
    // Not there yet (or in a folder that cannot be searched, which the
    // open then reports).
    out = {at, false};
    return true;
  }
  if (!S_ISLNK(st.st_mode)) {
    if (!S_ISREG(st.st_mode)) return Refuse(why, S_ISDIR(st.st_mode) ? EISDIR : EINVAL, kNotARegularFile);
    out = {at, false};
    return true;
  }
  // Every hop of the chain is looked at: a link may be followed only as far
  // as each link on the way may be.
  for (int hops = 0; S_ISLNK(st.st_mode); ++hops) {
    if (hops == kMostLinkHops) return Refuse(why, ELOOP, "a link that leads round in a circle");
    if (!MayFollow(at, st))
      return Refuse(why, EPERM, "a link of another user (uid " + std::to_string(st.st_uid) + "), not followed");
    std::error_code ec;
    fs::path target = fs::read_symlink(at, ec);
    if (ec) return Refuse(why, ec.value(), ec.message());
    at = target.is_absolute() || at.parent_path().empty() ? target : at.parent_path() / target;
    if (lstat(at.c_str(), &st) != 0) {
      int error = errno;
      if (error == ENOENT) return Refuse(why, ENOENT, "a link to nothing (" + at.string() + ")");
      return Refuse(why, error, "a link to " + at.string() + ": " + std::strerror(error));
    }
  }
  if (!S_ISREG(st.st_mode)) return Refuse(why, EINVAL, "a link to " + at.string() + ", which is not a regular file");
  std::error_code ec;
  fs::path file = fs::canonical(at, ec);
  if (ec) return Refuse(why, ec.value(), "a link to " + at.string() + ": " + ec.message());
  out = {file, true};
  return true;
}

}  // namespace

bool ResolveOwnFile(const fs::path& name, fs::path& file, std::string* why) {
  Resolved r;
  if (!Resolve(name, r, why)) return false;
  file = r.file;
  return true;
}

int OpenOwnFile(const fs::path& name, int flags, fs::path* opened, std::string* why) {
  Resolved r;
  if (!Resolve(name, r, why)) return -1;
  // The file a link led to is only ever opened, never made again should it
  // vanish meanwhile; and no link is followed that was not looked at.
  if (r.viaLink) flags &= ~O_CREAT;
  // Resolve has just looked at the name and every link on the way; the
  // open itself follows none, and the file opened is checked all the same.
  int fd = OpenRegularFile(r.file, flags | O_NOFOLLOW, why, nullptr, NameCheck::AlreadyLooked);
  if (fd < 0 && errno == ELOOP && why) *why = "a link put in its place meanwhile, not followed";
  if (fd >= 0 && opened) *opened = r.file;
  return fd;
}

}  // namespace fenq
