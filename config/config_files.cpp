#include "config/config_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "config/config_error.h"

namespace fenq {

namespace fs = std::filesystem;

void OpenForWriting(RecordFile& file, const fs::path& folder, const char* name, int recordLength) {
  fs::path path = ResolveCaseInsensitive(folder.empty() ? fs::path(name) : folder / name);
  // RecordFile falls back to reading only when writing is refused; this
  // utility must write, so ask for that first and keep the reason.
  std::string why;
  int fd = OpenRegularFile(path, O_RDWR | O_CREAT, &why);
  if (fd < 0) throw ConfigFileError(path.string(), "cannot be created or opened for writing", why);
  ::close(fd);
  errno = 0;
  if (!file.Open(path, recordLength)) throw ConfigFileError(path.string(), "cannot be opened", errno);
}

void WriteRecordOrThrow(RecordFile& file, std::int64_t record, const std::string& bytes) {
  errno = 0;
  if (!file.Write(record, bytes)) throw ConfigFileError(file.path().string(), "cannot be written", errno);
  if (::fdatasync(file.fd()) != 0 && errno != EINVAL)
    throw ConfigFileError(file.path().string(), "cannot be written", errno);
}

SiteTexts LoadSiteConfig(const fs::path& folder) {
  RecordFile file;
  OpenForWriting(file, folder, kSiteFileName, kSiteRecordLength);
  // Less than one whole record: nothing is read, the texts stay empty.
  if (file.SizeBytes() < kSiteRecordLength) return {};
  return DecodeSiteConfig(file.Read(1));
}

void SaveSiteConfig(const fs::path& folder, const SiteTexts& texts) {
  RecordFile file;
  OpenForWriting(file, folder, kSiteFileName, kSiteRecordLength);
  WriteRecordOrThrow(file, 1, EncodeSiteConfig(texts));
}

void NodeFile::Open(const fs::path& folder) { OpenForWriting(file_, folder, kNodeFileName, kNodeRecordLength); }

NodeConfig NodeFile::ReadNodeConfig(int node) const { return DecodeNodeConfig(file_.Read(node)); }

void NodeFile::WriteNodeConfig(int node, const NodeConfig& record) {
  WriteRecordOrThrow(file_, node, EncodeNodeConfig(record));
}

}  // namespace fenq
