#pragma once
// CALLINFO.BBS: its lines into the record and back.
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_record.h"

namespace fenq {

// Take and Format as drop_file_layouts.h says.
std::string TakeCallInfo(DropFileRecord& r, std::string_view bytes);
std::string FormatCallInfo(const DropFileRecord& r, float minutesLeft);

}  // namespace fenq
