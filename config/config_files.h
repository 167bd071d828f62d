#pragma once
// FQ.CFG and Node.cfg in the utility's folder (the current one when folder
// is empty). Bare names are matched without regard to case, as DOS did; a
// missing file is created empty. Every failure of the file system throws
// ConfigFileError naming the file.
#include <filesystem>
#include <string>

#include "config/config_records.h"
#include "platform/dos_file.h"

namespace fenq {

inline constexpr const char* kSiteFileName = "FQ.CFG";
inline constexpr const char* kNodeFileName = "Node.cfg";

// Opens FQ.CFG for reading and writing (creating it empty) and reads record
// 1; a file shorter than one record gives empty texts.
SiteTexts LoadSiteConfig(const std::filesystem::path& folder);
// Writes the texts as record 1 of FQ.CFG. What follows record 1 is left as
// it is; the file is never shortened.
void SaveSiteConfig(const std::filesystem::path& folder, const SiteTexts& texts);

// Node.cfg, held open while the node screen is in use.
class NodeFile {
 public:
  void Open(const std::filesystem::path& folder);
  void Close() { file_.Close(); }
  bool isOpen() const { return file_.isOpen(); }
  // A record past the end of the file reads as zero bytes (an empty node).
  NodeConfig ReadNodeConfig(int node) const;
  // Stored at once; writing past the end extends the file, and the records
  // in between read as zero bytes.
  void WriteNodeConfig(int node, const NodeConfig& record);

 private:
  RecordFile file_;
};

// Opens name in folder read-write, creating it when missing. Throws when the
// file cannot be created or written (a read-only file included).
void OpenForWriting(RecordFile& file, const std::filesystem::path& folder, const char* name, int recordLength);
// Writes one record and forces it to the disk, so that a full disk shows now
// and not as a silent loss later. Throws on failure.
void WriteRecordOrThrow(RecordFile& file, std::int64_t record, const std::string& bytes);

}  // namespace fenq
