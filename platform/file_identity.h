#pragma once
// Which file a name stood for when it was opened: its device and inode. A
// name that is pointed elsewhere later (a link put in its place, another
// file renamed over it) no longer gives them, so a writer can tell the file
// it read from whatever has taken its name since.
#include <sys/stat.h>

#include <cstdint>

namespace fenq {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool known = false;  // false: no file was opened

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

inline FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), true};
}

}  // namespace fenq
