/*
 * Turns the two record layouts into structs and back. Decoding accepts a record of whatever length
 * and a length word of whatever value, while encoding returns exactly one full record. Site texts
 * are cut to their length on decoding; a node keeps its raw length word and 40 bytes, and
 * DropFilePathText applies the length when the text is wanted.
 */
#include "config/config_records.h"

#include <algorithm>

namespace fenq {

namespace {

// Each offset is that of a length word, with the text two bytes on: 0 + 2 + 40 = 42, and 126 + 2 +
// 3 = 131 ends the record.
constexpr int kBbsNameAt = 0;
constexpr int kFirstNameAt = 42;
constexpr int kLastNameAt = 84;
constexpr int kSpareAt = 126;

std::int16_t ReadWord(std::string_view bytes, std::size_t at) {
  // The cast to unsigned char stops a byte such as FF from sign-extending into the high half.
  auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(byte(at) | (byte(at + 1) << 8)));
}

std::string_view Slice(std::string_view bytes, std::size_t at, std::size_t width) {
  // substr throws when it starts past the end, so a short record is caught here.
  if (at >= bytes.size()) return {};
  return bytes.substr(at, width);
}

// The field's bytes, zero-filled where the record is short.
std::string FieldBytes(std::string_view record, std::size_t at, std::size_t width) {
  std::string field(Slice(record, at, width));
  field.resize(width, '\0');
  return field;
}

// The length is taken after the cut, so 45 characters are stored as 40. Replacing width bytes by
// width bytes keeps the later offsets in place.
void PutField(std::string& record, std::size_t at, int width, std::string_view text) {
  std::string_view cut = text.substr(0, static_cast<std::size_t>(width));
  auto length = static_cast<std::uint16_t>(cut.size());
  record[at] = static_cast<char>(length & 0xFF);
  record[at + 1] = static_cast<char>(length >> 8);
  std::string field(cut);
  field.resize(static_cast<std::size_t>(width), ' ');
  record.replace(at + 2, static_cast<std::size_t>(width), field);
}

std::string GetField(std::string_view record, std::size_t at, int width) {
  return FieldText(FieldBytes(record, at + 2, static_cast<std::size_t>(width)), ReadWord(record, at));
}

}  // namespace

std::string FieldText(std::string_view field, int length) {
  length = std::clamp(length, 0, static_cast<int>(field.size()));
  return std::string(field.substr(0, static_cast<std::size_t>(length)));
}

std::string EncodeSiteConfig(const SiteTexts& texts) {
  std::string record(kSiteRecordLength, ' ');
  PutField(record, kBbsNameAt, kSiteNameWidth, texts.BbsName);
  PutField(record, kFirstNameAt, kSiteNameWidth, texts.SysopFirstName);
  PutField(record, kLastNameAt, kSiteNameWidth, texts.SysopLastName);
  PutField(record, kSpareAt, kSpareWidth, texts.Spare);
  return record;
}

SiteTexts DecodeSiteConfig(std::string_view record) {
  SiteTexts t;
  t.BbsName = GetField(record, kBbsNameAt, kSiteNameWidth);
  t.SysopFirstName = GetField(record, kFirstNameAt, kSiteNameWidth);
  t.SysopLastName = GetField(record, kLastNameAt, kSiteNameWidth);
  t.Spare = GetField(record, kSpareAt, kSpareWidth);
  return t;
}

// The length word goes out unclamped, so a full record that is decoded and encoded again keeps its
// 42 bytes.
std::string EncodeNodeConfig(const NodeConfig& node) {
  std::string record(kNodeRecordLength, '\0');
  auto length = static_cast<std::uint16_t>(node.DropFilePathLength);
  record[0] = static_cast<char>(length & 0xFF);
  record[1] = static_cast<char>(length >> 8);
  std::string field = node.DropFilePath.substr(0, kDropFilePathWidth);
  field.resize(kDropFilePathWidth, ' ');
  record.replace(2, kDropFilePathWidth, field);
  return record;
}

NodeConfig DecodeNodeConfig(std::string_view record) {
  NodeConfig node;
  node.DropFilePathLength = ReadWord(record, 0);
  node.DropFilePath = FieldBytes(record, 2, kDropFilePathWidth);
  return node;
}

std::string DropFilePathText(const NodeConfig& node) { return FieldText(node.DropFilePath, node.DropFilePathLength); }

void SetDropFilePath(NodeConfig& node, std::string_view text) {
  std::string field(text.substr(0, kDropFilePathWidth));
  // Must come before the padding, or each path would count as 40 long.
  node.DropFilePathLength = static_cast<std::int16_t>(field.size());
  field.resize(kDropFilePathWidth, ' ');
  node.DropFilePath = field;
}

}  // namespace fenq
