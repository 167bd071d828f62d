#pragma once
// The names in a folder, read once. A door's start looks up several files of
// its folder by name in any case (its configuration, the drop file, the COMn
// entry, the log, the score table) and looks for what killed writers left
// beside three of them; each of those looks would read the whole folder
// again. While a FolderNamesAtStart lives, the looks of ResolveCaseInsensitive
// and of the stale temporaries (platform/dos_file.h) read each folder once
// and answer from its names as they stood then. It lives for a start only,
// which takes a few milliseconds and makes no file of another spelling
// itself: every look after it reads the folder as it is, so a file another
// node or the sysop puts there later is found.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenq {

// One folder's entries, as they stood when it was read.
class FolderNames {
 public:
  // A folder of more names than this is read again at every look instead
  // of being held (a door's folder holds a few dozen).
  static constexpr std::size_t kMostNames = 20000;

  // Reads folder's entries ("." and ".." among them); nullopt when it
  // cannot be read or holds more than kMostNames.
  static std::optional<FolderNames> Read(const std::filesystem::path& folder);

  // The entry named name exactly, else the first that matches it without
  // regard to case; nullptr when none does.
  const std::string* Find(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }
  // The entry is gone (the program removed it).
  void Forget(std::string_view name);
  // The folder itself: its device and inode.
  bool IsFolder(std::uint64_t device, std::uint64_t inode) const { return device_ == device && inode_ == inode; }

 private:
  std::vector<std::string> names_;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
};

// While one lives, the folders' names are read at their first look and kept
// (FolderNamesAtStart::Of). One made while another lives adds nothing: the
// outer one keeps the names until it goes. Single-threaded use.
class FolderNamesAtStart {
 public:
  FolderNamesAtStart();
  ~FolderNamesAtStart();
  FolderNamesAtStart(const FolderNamesAtStart&) = delete;
  FolderNamesAtStart& operator=(const FolderNamesAtStart&) = delete;

  // The names of folder ("" is the current folder) as they stood at its
  // first look; the same folder under another path (".", its full path) is
  // the same names. nullptr when none lives or the folder cannot be read:
  // the caller then reads the folder itself.
  static FolderNames* Of(const std::filesystem::path& folder);

 private:
  bool outermost_ = false;
};

}  // namespace fenq
