/*
 * Builds a node's door configuration file from stored settings. WriteDoorConfig reads the site
 * record for the names and, unless a path was given, the node's record for the drop-file path; it
 * checks these values and only then formats them with DoorConfigText and replaces the target. A
 * refusal goes back as a NodeInfoResult with ok false and a message, which main prints or logs.
 * ParseNodeNumber checks the number typed on the command line; WriteDoorConfig tests the range
 * again, so it does not depend on its caller for that.
 */
#include "tools/node/node_info.h"

#include <charconv>

#include "config/config_files.h"
#include "platform/dos_file.h"

namespace fenq {

namespace fs = std::filesystem;

// Takes digits only, so signs and spaces are refused; leading zeros pass, "007" being 7. At most
// five digits keep the value within 99999, so from_chars cannot overflow.
std::optional<int> ParseNodeNumber(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int node = 0;
  std::from_chars(text.data(), text.data() + text.size(), node);
  if (node < kFirstNode || node > kLastNode) return std::nullopt;
  return node;
}

std::string DoorConfigFileName(int node) { return "NODE" + std::to_string(node) + ".CFG"; }

// An empty name still gets its line, so those after it keep their places. Nothing is escaped: the
// caller must have refused line breaks.
std::string DoorConfigText(const SiteTexts& site, std::string_view dropFilePath) {
  std::string out;
  for (std::string_view line : {dropFilePath, std::string_view(site.BbsName), std::string_view(site.SysopFirstName),
                                std::string_view(site.SysopLastName)}) {
    out += line;
    out += "\r\n";
  }
  return out;
}

namespace {

// FQ.CFG is one record and Node.cfg 255; a file far larger is neither.
constexpr std::size_t kLargestConfigFile = 1 << 20;

NodeInfoResult Refuse(std::string message) { return {false, std::move(message), {}}; }

// The file under its bare name, found without regard to case.
fs::path Find(const fs::path& folder, const char* name) { return ResolveCaseInsensitive(folder / name); }

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool HasControlCharacter(std::string_view text) {
  // Unsigned, since bytes from 128 up, as in UTF-8 names, would be negative in a signed char and
  // count as below 32.
  for (unsigned char c : text)
    if (c < 32 || c == 127) return true;
  return false;
}

}  // namespace

NodeInfoResult WriteDoorConfig(const fs::path& folder, int node, const std::optional<std::string>& dropFilePath) {
  if (node < kFirstNode || node > kLastNode) return Refuse("the node number must be 1 to 255");

  const fs::path sitePath = Find(folder, kSiteFileName);
  std::error_code ec;
  if (!fs::exists(sitePath, ec))
    return Refuse(std::string(kSiteFileName) + " not found: run fenqcfg here first and save the BBS and sysop names");
  // A FIFO or a device in place of either file is refused, not waited on.
  std::string siteBytes, why;
  if (!ReadWholeFile(sitePath, siteBytes, &why, kLargestConfigFile))
    return Refuse(sitePath.string() + ": cannot be read: " + why);
  // A longer file is accepted, and only its first record is decoded.
  if (siteBytes.size() < static_cast<std::size_t>(kSiteRecordLength))
    return Refuse(std::string(kSiteFileName) +
                  " holds no saved configuration: run fenqcfg and answer Y when it asks to save");
  const SiteTexts site = DecodeSiteConfig(std::string_view(siteBytes).substr(0, kSiteRecordLength));

  const std::string nodeName = "node " + std::to_string(node);
  std::string path;
  if (dropFilePath) {
    path = *dropFilePath;
    // Spaces alone count as empty, for a given path as for a stored one.
    if (path.find_first_not_of(' ') == std::string::npos) return Refuse("the drop-file path given is empty");
    if (path.size() > kLongestGivenPath)
      return Refuse("the drop-file path given is " + std::to_string(path.size()) + " characters, more than the " +
                    std::to_string(kLongestGivenPath) + " of a Linux path");
  } else {
    const fs::path nodePath = Find(folder, kNodeFileName);
    std::string nodeBytes;
    // A missing Node.cfg is no error here: nodeBytes stays empty, and so does the record taken
    // from it.
    if (fs::exists(nodePath, ec) && !ReadWholeFile(nodePath, nodeBytes, &why, kLargestConfigFile))
      return Refuse(nodePath.string() + ": cannot be read: " + why);
    // Records follow each other from node 1 at offset 0, so node 3 starts after two of them. The
    // comparison with the file's size keeps substr from throwing on a file that ends earlier.
    const std::size_t at = static_cast<std::size_t>(node - 1) * kNodeRecordLength;
    const std::string_view record =
        at < nodeBytes.size() ? std::string_view(nodeBytes).substr(at, kNodeRecordLength) : std::string_view{};
    path = DropFilePathText(DecodeNodeConfig(record));
    if (path.find_first_not_of(' ') == std::string::npos)
      return Refuse(nodeName + " has no drop-file path in " + kNodeFileName +
                    ": enter one in fenqcfg under Node Setup, or give it with --drop-file");
  }

  // Each value is one line of the door's file: a line break inside one would
  // shift every line after it, and a control character in a path (an arrow
  // key typed into the editor leaves character 0 there) names no real file.
  if (HasControlCharacter(path))
    return Refuse(dropFilePath
                      ? "the drop-file path given holds a control character (a line break, a tab ...)"
                      : "the drop-file path of " + nodeName + " holds a control character: type it again in fenqcfg");
  struct Named {
    const char* what;
    const std::string& text;
  } names[] = {
      {"BBS name", site.BbsName}, {"sysop first name", site.SysopFirstName}, {"sysop last name", site.SysopLastName}};
  for (const Named& n : names)
    if (HasLineBreak(n.text))
      return Refuse(std::string("the ") + n.what + " in " + kSiteFileName +
                    " holds a line break: type it again in fenqcfg");

  const fs::path target = folder / DoorConfigFileName(node);
  std::string error;
  if (!ReplaceFileAtomically(target, DoorConfigText(site, path), &error)) return Refuse(error);
  return {true, "wrote " + target.filename().string() + " for " + nodeName + " (drop file " + path + ")", target};
}

}  // namespace fenq
