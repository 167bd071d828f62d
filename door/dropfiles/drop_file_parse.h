#pragma once
// A drop file's bytes as a record of the caller, in any layout, and the
// record as bytes again: the steps every layout shares around its own items.
#include <optional>
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_record.h"

namespace fenq {

// True when bytes hold all the lines (or bytes) the layout needs.
bool HoldsWholeLayout(DropLayout layout, std::string_view bytes);

// The record of a layout's bytes, or what they lack ("31 lines expected, 12
// found"): a file shorter than its layout gives no record at all.
struct ParsedDropFile {
  std::optional<DropFileRecord> record;
  std::string missing;
};
ParsedDropFile ParseDropFile(DropLayout layout, std::string_view bytes, const DropFileContext& context);

// The layout's new bytes for a record as the session ends ("" for DOOR32,
// which is never written back).
std::string FormatDropFile(DropLayout layout, const DropFileRecord& r, float minutesLeft, float minutesAdjust);

// A layout of text lines (all but the two PCBOARD.SYS records).
bool IsTextLayout(DropLayout layout);

}  // namespace fenq
