#pragma once
// The node information generator: from the site record in FQ.CFG and the
// node's record in Node.cfg it writes the four-line door configuration file
// that fenqtrv reads (drop-file path, BBS name, sysop first name, sysop last
// name, each line ending in CR LF).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/config_records.h"

namespace fenq {

// Decimal digits only, 1 to 255.
std::optional<int> ParseNodeNumber(std::string_view text);
// NODE<n>.CFG, n without leading zeros.
std::string DoorConfigFileName(int node);
std::string DoorConfigText(const SiteTexts& site, std::string_view dropFilePath);

struct NodeInfoResult {
  bool ok = false;
  // What was done, or why nothing was written.
  std::string message;
  std::filesystem::path written;
};

// The longest drop-file path taken from a command line: what Linux takes
// for a path (PATH_MAX less its terminating zero).
constexpr std::size_t kLongestGivenPath = 4095;

// Reads FQ.CFG and Node.cfg in folder (creating neither) and writes the door
// configuration file of node there, replacing an older one whole. A
// dropFilePath given (a host that hands the door its drop file's path) is
// used instead of the node's record in Node.cfg, whose 40 characters hold
// fewer than many hosts' paths; Node.cfg is then not read.
NodeInfoResult WriteDoorConfig(const std::filesystem::path& folder, int node,
                               const std::optional<std::string>& dropFilePath = std::nullopt);

}  // namespace fenq
