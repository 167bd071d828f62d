#pragma once
// The two record layouts of the utility's files, as bytes. Integers are
// 16-bit signed little-endian; every text field is left-justified, filled
// with blanks, and the length word before it says how much of it is text.
#include <cstdint>
#include <string>
#include <string_view>

namespace fenq {

// FQ.CFG: one 131-byte record.
//   0 BbsNameLength, 2 BbsName (40), 42 SysopFirstNameLength,
//   44 SysopFirstName (40), 84 SysopLastNameLength, 86 SysopLastName (40),
//   126 SpareLength, 128 Spare (3).
constexpr int kSiteRecordLength = 131;
constexpr int kSiteNameWidth = 40;
constexpr int kSpareWidth = 3;

// The four site texts as the utility holds them.
struct SiteTexts {
  std::string BbsName;
  std::string SysopFirstName;
  std::string SysopLastName;
  // Never edited here; written back as it was read.
  std::string Spare;
  bool operator==(const SiteTexts&) const = default;
};

std::string EncodeSiteConfig(const SiteTexts& texts);
// record may be short; missing bytes count as zero.
SiteTexts DecodeSiteConfig(std::string_view record);

// Node.cfg: record n (from 1) at byte (n - 1) * 42 belongs to node n.
constexpr int kNodeRecordLength = 42;
constexpr int kDropFilePathWidth = 40;
constexpr int kFirstNode = 1;
constexpr int kLastNode = 255;

struct NodeConfig {
  std::int16_t DropFilePathLength = 0;
  // Always exactly 40 bytes, as stored (all zero for a node never written).
  std::string DropFilePath = std::string(kDropFilePathWidth, '\0');
};

std::string EncodeNodeConfig(const NodeConfig& node);
NodeConfig DecodeNodeConfig(std::string_view record);
// The text of the path: its first DropFilePathLength characters.
std::string DropFilePathText(const NodeConfig& node);
// Stores text cut to 40 characters, filled with blanks, with its length.
void SetDropFilePath(NodeConfig& node, std::string_view text);

// The text of one field: the first `length` bytes, a length word larger than
// the field taking the whole field and a negative one none of it.
std::string FieldText(std::string_view field, int length);

}  // namespace fenq
