#include "platform/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/descriptor.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

struct Cache {
  // Each path looked at, with its folder's names (nullptr: not readable).
  std::vector<std::pair<std::string, FolderNames*>> byPath;
  std::vector<std::unique_ptr<FolderNames>> folders;
};

// Set while the outermost FolderNamesAtStart lives.
std::unique_ptr<Cache> gCache;

}  // namespace

std::optional<FolderNames> FolderNames::Read(const fs::path& folder) {
  // getdents64 itself: a DIR stream would cost two fcntl calls and a
  // second fstat more, for the same entries. A door's folder fits in one
  // small buffer; a larger one takes more calls.
  Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || fstat(fd.get(), &st) != 0) return std::nullopt;
  FolderNames out;
  out.device_ = static_cast<std::uint64_t>(st.st_dev);
  out.inode_ = static_cast<std::uint64_t>(st.st_ino);
  alignas(dirent64) char buffer[4096];
  for (;;) {
    ssize_t got = getdents64(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      unsigned short length = 0;
      std::memcpy(&length, buffer + at + offsetof(dirent64, d_reclen), sizeof length);
      if (length <= offsetof(dirent64, d_name) || at + length > static_cast<std::size_t>(got)) return std::nullopt;
      const char* name = buffer + at + offsetof(dirent64, d_name);
      out.names_.emplace_back(name, strnlen(name, length - offsetof(dirent64, d_name)));
      if (out.names_.size() > kMostNames) return std::nullopt;
      at += length;
    }
  }
  return out;
}

const std::string* FolderNames::Find(std::string_view name) const {
  for (const std::string& entry : names_)
    if (entry == name) return &entry;
  const std::string wanted(name);
  for (const std::string& entry : names_)
    if (entry.size() == wanted.size() && strcasecmp(entry.c_str(), wanted.c_str()) == 0) return &entry;
  return nullptr;
}

void FolderNames::Forget(std::string_view name) {
  names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
}

FolderNamesAtStart::FolderNamesAtStart() {
  if (gCache) return;
  gCache = std::make_unique<Cache>();
  outermost_ = true;
}

FolderNamesAtStart::~FolderNamesAtStart() {
  if (!outermost_) return;
  gCache.reset();
}

FolderNames* FolderNamesAtStart::Of(const fs::path& folder) {
  if (!gCache) return nullptr;
  const std::string path = folder.empty() ? std::string(".") : folder.string();
  for (const auto& [seen, names] : gCache->byPath)
    if (seen == path) return names;
  // Another path to a folder read already (".", and the drop file's folder
  // in full) costs one stat, not a second read.
  FolderNames* names = nullptr;
  struct stat st {};
  if (!gCache->folders.empty() && stat(path.c_str(), &st) == 0)
    for (const auto& f : gCache->folders)
      if (f->IsFolder(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino))) names = f.get();
  if (!names) {
    if (std::optional<FolderNames> read = FolderNames::Read(path)) {
      gCache->folders.push_back(std::make_unique<FolderNames>(std::move(*read)));
      names = gCache->folders.back().get();
    }
  }
  gCache->byPath.emplace_back(path, names);
  return names;
}

}  // namespace fenq
